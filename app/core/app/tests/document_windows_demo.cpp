// Shows one of the document windows until SIGTERM, for a screenshot under a real X server
// (tools/screenshot): "open-panel" (the open panel with its accessory), "progress" (the shared
// progress window) or "batch" (the batch translation window with three files).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "wb/apptest/demo_shell.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/trserial_trans.h"
#include "wb/trprogress.h"

// Fills a temporary folder with sample files, builds the one window that the first argument picks,
// and hands control to the event loop, which keeps that window on screen.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app, wb::apptest::OnSigterm::Exit);
    // With no argument the batch window is shown, and an unknown name ends there too, through the
    // last branch below.
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("batch");
    QTemporaryDir dir;
    // Each file gets the same plain text whatever its extension; one that cannot be opened is
    // skipped silently.
    for (const char* name : {"Report.txt", "Manual.pdf", "Notes.rtf", "Letter.doc", "image.png"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly)) f.write("The cat sat.\n");
    }
    // Locals are destroyed in reverse order, so the windows declared below go before this
    // controller, and the temporary folder goes after both.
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
        // Advances the started progress 400 steps before the event loop below begins, so the
        // screenshot catches it under way.
        for (int i = 0; i < 400; ++i) progress->continueProgress();
    } else {
        batch = std::make_unique<TRSerialTrans>(controller);
        // Only three of the five sample files are queued here.
        for (const char* name : {"Report.txt", "Manual.pdf", "Notes.rtf"})
            batch->addFilePath(dir.filePath(QLatin1String(name)));
        batch->showWindow();
        batch->window()->move(40, 40);
    }
    return app.exec();
}
