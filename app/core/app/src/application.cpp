#include "wb/app/application.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "wb/alert.h"
#include "wb/app/main_window.h"
#include "wb/app/stack_limit.h"
#include "wb/system_log.h"
#include "wb/user_defaults.h"

namespace wb {
namespace {

// SIGTERM (logout, shutdown, kill) and SIGINT quit like the Quit command: windows close, the
// defaults are written. The handler only writes a byte; the event loop does the rest.
int gSignalFds[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalFds[0], &byte, 1);
}

void quitOnSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalFds) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(gSignalFds[1], &byte, 1);
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

void installWidgetAlertPresenter() {
    setAlertPresenter([](const Alert& alert) {
        QWidget* window = qobject_cast<QWidget*>(alert.window);
        QMessageBox box(window);
        switch (alert.style) {
            case Alert::Style::Informational:
                box.setIcon(QMessageBox::Information);
                break;
            case Alert::Style::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case Alert::Style::Critical:
                box.setIcon(QMessageBox::Critical);
                break;
        }
        box.setWindowTitle(Edition::programName());
        box.setText(alert.message);
        box.setInformativeText(alert.informativeText);
        box.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        const QStringList titles =
            alert.buttons.isEmpty() ? QStringList{QObject::tr("OK")} : alert.buttons;
        QList<QPushButton*> buttons;
        for (const QString& title : titles)
            buttons.append(box.addButton(title, QMessageBox::ActionRole));
        box.setDefaultButton(buttons.first());
        if (buttons.size() > 1) box.setEscapeButton(buttons.last());
        box.exec();
        const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
        return chosen >= 0 ? static_cast<int>(chosen) : static_cast<int>(buttons.size() - 1);
    });
}

int runWorkbench(int argc, char** argv, EditionKind edition) {
    Edition::set(edition);
    ensureStackLimit(argv);

    bool smokeTest = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke-test") == 0) smokeTest = true;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(Edition::programName());
    QApplication::setApplicationDisplayName(Edition::programName());
    QApplication::setOrganizationName(QStringLiteral("workbench"));
    installWidgetAlertPresenter();
    quitOnSignals(app);

    UserDefaults& defaults = UserDefaults::standard();
    if (!defaults.loadError().isEmpty())
        systemLog(QStringLiteral("TRApp : ") + defaults.loadError());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&defaults] {
        QString error;
        if (!defaults.synchronize(&error))
            systemLog(QStringLiteral("TRApp : cannot save the defaults: ") + error);
    });

    MainWindow window;
    window.show();

    if (smokeTest) {
        QTimer::singleShot(0, &app, [&window] {
            std::printf("window: %s\nstack limit: %llu\n", qUtf8Printable(window.windowTitle()),
                        static_cast<unsigned long long>(currentStackLimit()));
            std::fflush(stdout);
            window.close();
        });
    }
    const int status = app.exec();
    setAlertPresenter({});
    return status;
}

}  // namespace wb
