// Shows one of the document windows until SIGTERM, for a screenshot under a real X server
// (tools/screenshot): "open-panel" (the open panel with its accessory), "progress" (the shared
// progress window) or "batch" (the batch translation window with three files).
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <csignal>

#include "wb/app/trdocument_controller.h"
#include "wb/app/trserial_trans.h"
#include "wb/trprogress.h"

namespace {
int gFds[2] = {-1, -1};
void onTerm(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gFds[0], &byte, 1);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gFds) == 0) {
        auto* notifier = new QSocketNotifier(gFds[1], QSocketNotifier::Read, &app);
        // exit, not quit: quit asks every window to close, and the progress window refuses while
        // its session runs.
        QObject::connect(notifier, &QSocketNotifier::activated, &app,
                         [] { QCoreApplication::exit(0); });
        struct sigaction sa {};
        sa.sa_handler = onTerm;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGTERM, &sa, nullptr);
    }
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("batch");
    QTemporaryDir dir;
    for (const char* name : {"Report.txt", "Manual.pdf", "Notes.rtf", "Letter.doc", "image.png"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly)) f.write("The cat sat.\n");
    }
    TRDocumentController controller;
    std::unique_ptr<QFileDialog> panel;
    std::unique_ptr<TRSerialTrans> batch;
    std::unique_ptr<TRDocumentProgress> progress;
    if (which == QLatin1String("open-panel")) {
        panel = controller.makeOpenPanel();
        panel->setDirectory(dir.path());
        panel->move(40, 40);
        panel->show();
    } else if (which == QLatin1String("progress")) {
        progress = std::make_unique<TRDocumentProgress>(0, nullptr);
        progress->setTitle(QStringLiteral("Data Loading"));
        progress->setMessage(QStringLiteral("Reading the pairs of the document..."));
        progress->setTotalValue(1000);
        progress->setEffectiveValue(50);
        progress->setAnimeImageArray(TRCommServerImageProvider::commServerImageArray());
        progress->startProgress();
        for (int i = 0; i < 400; ++i) progress->continueProgress();
    } else {
        batch = std::make_unique<TRSerialTrans>(controller);
        for (const char* name : {"Report.txt", "Manual.pdf", "Notes.rtf"})
            batch->addFilePath(dir.filePath(QLatin1String(name)));
        batch->showWindow();
        batch->window()->move(40, 40);
    }
    return app.exec();
}
