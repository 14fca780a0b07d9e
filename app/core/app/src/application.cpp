#include "wb/app/application.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "wb/alert.h"
#include "wb/app/command_line.h"
#include "wb/app/display_check.h"
#include "wb/app/document_arguments.h"
#include "wb/app/main_window.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/trservices_launch.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/tuprogram_subsystems.h"
#include "wb/app/workbench_program.h"
#include "wb/panes/trprefpane.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tueditor_setup.h"
#include "wb/editor/tusidepanel_engine.h"
#include "wb/editor/tuwordengine_tran.h"
#include "wb/editor/tupaircon.h"
#include "wb/tudocument_divide.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tmwindow/transmem_window_controller.h"
#include "wb/transmem_controller.h"
#include "wb/app/stack_limit.h"
#include "wb/install_paths.h"
#include "wb/server_services.h"
#include "wb/webaids/server/soap_tran_manager.h"
#include "wb/webaids/verify/trjeverifytransexecutor.h"
#include "wb/webaids/webaids_program.h"
#include "wb/webaids/web/trwebenginepage.h"
#include "wb/plugin_loader.h"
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
        // Document windows close after their own events (a window that defers its close
        // would otherwise refuse the quit); the program ends then.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// What --smoke-test reports once the window is shown: enough for a check to see that the
// program runs from its own installation (folders, plug-ins that load).
void printSmokeTestReport(const QWidget& window) {
    std::printf("window: %s\nstack limit: %llu\n", qUtf8Printable(window.windowTitle()),
                static_cast<unsigned long long>(currentStackLimit()));
    std::printf("data folder: %s\nplug-in folder: %s\n", qUtf8Printable(dataFolder()),
                qUtf8Printable(pluginFolder()));
    // The program the verify mode's back-translations run in.
    std::printf("translation server: %s\n",
                qUtf8Printable(QDir::cleanPath(webaids::verify::TRJEVerifyTransExecutor::ejServerPath())));
    const QStringList plugins =
        QDir(pluginFolder()).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    for (const QString& file : plugins) {
        const QString name = file.chopped(3);
        QString error;
        const bool loaded = PluginLoader::load(name, &error) != nullptr;
        std::printf("plug-in %s: %s\n", qUtf8Printable(name),
                    loaded ? "loaded" : qUtf8Printable(error));
    }
    std::fflush(stdout);
}

// The tabs of the first document's preference window, by pane class, when a document is open:
// a check sees that the panes load from the installation in the running program.
void printDocumentWindowTabs(::TRDocumentController& documents) {
    if (documents.documents().empty()) return;
    auto* controller = dynamic_cast<prefs::TRDocPrefController*>(&documents.documents().front()->docPrefController());
    if (!controller) return;
    controller->loadWindow();
    QStringList tabs;
    for (int i = 0; i < controller->paneCount(); ++i)
        if (TRPrefPane* pane = controller->paneAt(i)) tabs.append(pane->description());
    std::printf("document window tabs: %s\n", qUtf8Printable(tabs.join(QStringLiteral(", "))));
    std::fflush(stdout);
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
    const QString program = Edition::programName();

    // The command line and the display are checked before QApplication exists: it would need a
    // display for --help, and abort without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine =
        parseCommandLine(arguments, program, QStringLiteral(WB_VERSION));
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
        case CommandLine::Action::ShowVersion:
            std::fputs(qUtf8Printable(commandLine.text), stdout);
            return 0;
        case CommandLine::Action::Fail:
            std::fputs(qUtf8Printable(commandLine.text), stderr);
            return kUsageExitStatus;
        case CommandLine::Action::Run:
            break;
    }
    // Services: the requesting side needs no display of its own (only for the clipboard).
    if (commandLine.serviceTranslate)
        return TRRunServiceTranslate(executableFolder() + u'/' + program);
    const QString problem =
        displayProblem(DisplaySettings::fromEnvironment(commandLine.platform, commandLine.display));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program), qUtf8Printable(problem));
        return kNoDisplayExitStatus;
    }

    // Web views need their scheme and shared contexts before the application object exists.
    webaids::web::TRPrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(program);
    QApplication::setApplicationDisplayName(program);
    QApplication::setApplicationVersion(QStringLiteral(WB_VERSION));
    QApplication::setOrganizationName(QStringLiteral("workbench"));
    // Lets the desktop match the windows with the installed WorkbenchEJ.desktop entry.
    QGuiApplication::setDesktopFileName(program);
    installWidgetAlertPresenter();
    if (commandLine.smokeTest) {
        // A check runs unattended: each alert is written out and answered with its default
        // button, so an alert is seen and never waits for a click.
        setAlertPresenter([](const Alert& alert) {
            std::fprintf(stderr, "alert: %s\n%s\n", qUtf8Printable(alert.message),
                         qUtf8Printable(alert.informativeText));
            std::fflush(stderr);
            return 0;
        });
    }
    quitOnSignals(app);

    // Without web views the web search stays off (its commands disabled), said once.
    QString webOff;
    if (webaids::web::TRWebEngineUsable(&webOff))
        webaids::web::TRSetWebPageFactory(webaids::web::TRMakeWebEnginePage);
    else
        systemLog(QStringLiteral("TRApp : ") + webOff);

    UserDefaults& defaults = UserDefaults::standard();
    if (!defaults.loadError().isEmpty())
        systemLog(QStringLiteral("TRApp : ") + defaults.loadError());

    WorkbenchProgram running(commandLine.serviceStarted);
    TUAppDelegate& delegate = running.delegate();
    MainWindow& window = running.mainWindow();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&defaults] {
        QString error;
        if (!defaults.synchronize(&error))
            systemLog(QStringLiteral("TRApp : cannot save the defaults: ") + error);
    });
    // Files named on the command line; without any, the untitled document when the
    // preferences ask for one (not in a program started for a Services request: closing the
    // request's panel then ends it).
    if (!commandLine.documents.isEmpty()) {
        for (const QString& failure : delegate.openFiles(commandLine.documents))
            std::fprintf(stderr, "%s: cannot open %s\n", qUtf8Printable(program),
                         qUtf8Printable(failure));
        std::fflush(stderr);
    } else if (!commandLine.serviceStarted && delegate.applicationShouldOpenUntitledFile() &&
               !delegate.applicationOpenUntitledFile()) {
        running.documents().makeUntitledDocument(true);
    }
    running.finishLaunching();

    if (commandLine.smokeTest) {
        QTimer::singleShot(0, &app, [&window, &running] {
            printSmokeTestReport(window);
            printDocumentWindowTabs(running.documents());
            // Document windows opened from the command line close too (their reviews run
            // after the close events), then the program ends.
            QApplication::closeAllWindows();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
    }
    const int status = app.exec();
    setAlertPresenter({});
    webaids::web::TRSetWebPageFactory({});
    return status;
}

namespace {
std::function<void()>& editionInstaller() {
    static std::function<void()> installer;
    return installer;
}
}  // namespace

void WorkbenchProgram::setEditionInstaller(std::function<void()> installer) {
    editionInstaller() = std::move(installer);
}

WorkbenchProgram::WorkbenchProgram(bool serviceStarted)
    : subsystems_(std::make_unique<TUProgramSubsystems>()) {
    // The delegate builds the process-wide services in its fixed order; at quit it releases
    // them (the preferences handed to the defaults) before the defaults are written.
    subsystems_->setServiceStartedForRequest(serviceStarted);
    delegate_ = std::make_unique<TUAppDelegate>(*subsystems_, TRAppPreference::sharedInstance());
    TUAppDelegate& delegate = *delegate_;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, delegate_.get(),
                     [&delegate] {
                         delegate.applicationWillTerminate();
                         TransMemController::setSharedTransMemController(nullptr);
                     });

    // Documents get the pair editor; every window carries the application's menus.
    editor::TUInstallPairEditor(TRAppPreference::sharedInstance());
    // Word choice and the side panes ask the documents' engine.
    editor::TUInstallTranManagerWordEngine();
    editor::TUInstallEngineSidePanes();
    if (editionInstaller()) editionInstaller()();
    // Documents in a multi-language mode reach the translation server through this client.
    SoapTranManager::setFactory([](TRDocPreference& pref) -> std::unique_ptr<SoapTranManager> {
        return std::make_unique<webaids::TRSoapTranManager>(&pref);
    });
    webaids::TRInstallProgramWebAndAidsServices();
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(
        &webaids::verify::TRJEVerifyTransExecutor::programExecutor());
    editor::TUSetApplicationMenuInstaller([&delegate](QMenuBar& bar) { delegate.installMenus(bar); });
    window_ = std::make_unique<MainWindow>();
    // One Quit and one About for every window: the delegate's.
    window_->setApplicationQuit(delegate.quitAction());
    window_->setAboutHandler([&delegate] { delegate.showAboutPanel(); });
    delegate.installMenus(*window_->menuBar());
    // The memory controller answers from the launch (the user memory, the database list) to
    // the quit.
    auto memoryController = std::make_shared<tmwindow::TransMemWindowController>();
    // The memory window carries the application's menus, its own menu among them.
    memoryController->setMenuInstaller([&delegate](QMenuBar& bar) { delegate.installMenus(bar); });
    TransMemController::setSharedTransMemController(memoryController);
    delegate.applicationWillFinishLaunching();

    // The document controller owns the documents (File > New makes one).
    TRDocumentController& documents = *subsystems_->documentController();
    editor::TUPairCon::setCloseHandler(
        [&documents](TUDocument& document) { return documents.closeDocument(&document); });
    // Pasted plain text is cut into sentences as loaded text is.
    editor::TUPairCon::setPlainTextDivider(
        [](TUDocument& document, const QString& text) { return pairsFromString(document, text, 1); });
    const auto review = [&documents] { return documents.reviewUnsavedDocumentsForQuit(); };
    delegate.setQuitReview(review);
    window_->setQuitReview(review);
    QObject::connect(window_.get(), &MainWindow::newDocumentRequested,
                     [&documents] { documents.makeUntitledDocument(true); });
    QObject::connect(window_.get(), &MainWindow::openDocumentRequested, window_.get(), [this] {
        if (delegate_->validateMenuItem(QStringLiteral("openDocument:"), 0))
            delegate_->performMenuItem(QStringLiteral("openDocument:"), 0);
    });
    window_->setRecentDocuments([&documents] { return documents.recentDocuments(); });
    QObject::connect(window_.get(), &MainWindow::openRecentRequested,
                     [this](const QString& path) { subsystems_->openRecentDocument(path); });
}

void WorkbenchProgram::finishLaunching() {
    window_->followDocumentWindows(
        [](const QWidget* w) { return qobject_cast<const editor::TUPairWin*>(w) != nullptr; });
    delegate_->applicationDidFinishLaunching();
}

TRDocumentController& WorkbenchProgram::documents() { return *subsystems_->documentController(); }

WorkbenchProgram::~WorkbenchProgram() {
    TransMemController::setSharedTransMemController(nullptr);
    window_.reset();
    editor::TUPairCon::setCloseHandler({});
    editor::TUPairCon::setPlainTextDivider({});
    editor::TUSetApplicationMenuInstaller({});
    SoapTranManager::setFactory({});
    webaids::TRUninstallProgramWebAndAidsServices();
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(nullptr);
}

}  // namespace wb
