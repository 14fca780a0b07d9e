// Shows web-page translation and the outside dictionary's tab on the real web views until
// SIGTERM, for screenshots under a real X server (tools/screenshot):
//   webpage_demo translated   a documentation page served on loopback, translated by our own
//                             engine through the page worker, shown bilingual
//   webpage_demo dictionary   the dictionary pane's tab with an entry of the stand-in server
//   webpage_demo overlay      an editor window with the web search over its pairs, showing a
//                             documentation page served on loopback
//   webpage_demo palette      the web search palette showing that page
// The window is laid out off the screen, where the web view paints; it moves onto the screen a
// second after its page has loaded, so the grab sees it finished; "shown: ..." is printed then.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <mutex>

#include "wb/apptest/demo_shell.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"
#include "wb/webaids/web/trwebsearchcontroller.h"
#include "wb/webaids/web/trwebsearchpalettecontroller.h"
#include "wb/editor/tudicview.h"
#include "wb/notification_center.h"
#include "web/doc_pages.h"
#include "wb/webaids/dictref/trmorvdicrefcontorller.h"
#include "wb/webaids/dictref/trmorvsrvcontroller.h"
#include "wb/webaids/web/trwebenginepage.h"
#include "wb/webaids/web/trwebsearchtrancontroller.h"

using namespace wb::webaids;

namespace {

void parkOffScreen(QWidget& window) {
    // Moved before it is shown, so the window does not flash up on the screen first.
    window.move(4000, 40);
    window.show();
}

void bringOnScreen(QWidget& window) {
    // The window is the timer's context object: if it is destroyed within the second, the call is
    // dropped and the captured reference is not used.
    QTimer::singleShot(1000, &window, [&window] { window.move(40, 30); });
}

const std::string kDtdDir = WB_DTD_DIR;
const std::string kAbbrevDir = WB_ABBREV_DIR;

// The smallest owner that lets the worker run. It hands over the engine's translator, keeps the
// continue flag in step with each run and passes the finished file to the page, whose loadFinished
// then brings the window up.
class Owner : public web::TRWebSearchControllerProtocol {
public:
    std::shared_ptr<web::TRCorvelTranslator> manager;
    // Set after the worker is made, because the worker's constructor needs the owner first.
    web::TRWebSearchTranController* worker = nullptr;
    web::WebPage* page = nullptr;
    std::shared_ptr<web::TRCorvelTranslator> tranManager() override { return manager; }
    void willTranslation() override { worker->setContinue(true); }
    void didTranslation() override { worker->setContinue(false); }
    void updateTranProgress(double) override {}
    void showTranslatedPage(const QString& path) override { page->loadTranslatedPage(path); }
    void translationFailed(const QString& message) override {
        std::fprintf(stderr, "webpage_demo: %s\n", qUtf8Printable(message));
    }
};

// Puts a page view in a window, runs one file through the engine and the page worker, and leaves
// the rest to callbacks inside app.exec. The locals are declared so that the engine and the owner
// outlive the worker that uses them.
int translatedScene(QApplication& app) {
    wb::engine::TRTranEngineEJ engine;
    if (engine.TS_init(WB_ENGINE_HOME) != 0) {
        std::fprintf(stderr, "webpage_demo: the engine does not start\n");
        return 1;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Translated page"));
    window.resize(1180, 760);
    auto* box = new QVBoxLayout(&window);
    box->setContentsMargins(0, 0, 0, 0);
    std::unique_ptr<web::WebPage> page = web::TRMakeWebEnginePage(&window);
    box->addWidget(page->view());
    Owner owner;
    owner.page = page.get();
    owner.manager = std::make_shared<web::TREngineCorvelTranslator>(engine);
    // The third path is the parser's log, which is thrown away here.
    web::TRWebSearchTranController worker(owner, {}, [](TRSgmlIntfProtocol& intf) {
        intf.SetExtraFiles((kAbbrevDir + "/non_end_abbrev.tbl").c_str(), (kAbbrevDir + "/gen_abbrev.tbl").c_str(),
                           "/dev/null", (kDtdDir + "/qx_html.dtd").c_str());
        intf.SetFilterFiles((kDtdDir + "/corvel.tbl").c_str(), nullptr, (kDtdDir + "/htmlignr.tbl").c_str());
    });
    owner.worker = &worker;
    QFile file(QStringLiteral(WB_DEMO_PAGE));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "webpage_demo: no page %s\n", WB_DEMO_PAGE);
        return 1;
    }
    // Set before the translation starts, so that the load cannot be missed. Loads under another
    // scheme than the translated page's are passed over.
    page->loadFinished = [&](bool ok) {
        if (!page->url().scheme().startsWith(QLatin1String("wbtranslated"))) return;
        bringOnScreen(window);
        std::printf("shown: translated page %s\n", ok ? "loaded" : "failed");
        // Output to a pipe or a file is buffered in blocks; without the flush a script waiting for
        // this line would not see it while the demo keeps running.
        std::fflush(stdout);
    };
    parkOffScreen(window);
    worker.setAvailable(true);
    web::TRWebTranSettings settings;
    settings.blue = 128;  // the preferences' default colour
    // The page's bytes come straight from the file and the address is merely handed along with
    // them; this scene starts no server.
    worker.translateHTMLData(file.readAll(), QStringLiteral("http://127.0.0.1/doc/page.html"), {}, settings);
    const int status = app.exec();
    // Comes before the page is reset, so that the worker cannot hand a translation to a view that
    // is gone.
    worker.forceStop();
    page.reset();  // web views go before the application object
    return status;
}

int dictionaryScene(QApplication& app) {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Morvik"));
    // The server program is copied in under the name the controller is given, so that it lies
    // beside the files written below.
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/fake_morv_server"), program);
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The file is closed when f goes out of scope, so its bytes are on disk before the server is
    // started.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    write(dir.filePath(QStringLiteral("Morvik.ini")), "");
    write(dir.filePath(QStringLiteral("NotFound.html")), "<html><body>Not found</body></html>");
    // The two script functions are empty, so a call to either from outside the page does nothing
    // instead of raising an error.
    const QString entry = QStringLiteral(
        "<html><head><style>body{font-family:sans-serif;margin:12px} h2{color:#225;margin:0}"
        ".pos{color:#777;font-style:italic} li{margin:4px 0}</style>"
        "<script>function SetShowLayers(n){} function HideLayer(){}</script></head><body>"
        "<h2 id=viewpos>cat <span class=pos>noun</span></h2><ol>"
        "<li>a small domesticated carnivorous mammal with soft fur &mdash; 猫</li>"
        "<li>any wild animal of the cat family &mdash; ネコ科の動物</li></ol>"
        "<p>See also: <a href=\"app:indexlink.index.1.kitten\">kitten</a>, "
        "<a href=\"app:indexlink.keyid.1.6\">next entry</a></p></body></html>");
    // The process number in the port name keeps two demos that run at once apart. The ids have to
    // agree: dicID 256 names the dictionary in the list, and the sound's key "256:5" joins that id
    // to the entry's keyID 5.
    const QJsonObject config{{"portName", QStringLiteral("wb-morv-demo-%1").arg(QCoreApplication::applicationPid())},
                             {"dicts", QJsonArray{QJsonObject{{"name", "Stand-in English"}, {"id", 256}}}},
                             {"entries", QJsonArray{QJsonObject{{"word", "cat"}, {"title", "cat"}, {"index", "cat"},
                                                                {"dicID", 256}, {"keyID", 5}, {"html", entry}}}},
                             {"sounds", QJsonObject{{"256:5", true}}}};
    write(dir.filePath(QStringLiteral("fake-morvik.json")), QJsonDocument(config).toJson());
    // The port name is read back from the configuration, so the controller and the server cannot
    // drift apart.
    dictref::TRMorvSrvController server(
        {program, dir.filePath(QStringLiteral("Morvik.ini")), config.value(QStringLiteral("portName")).toString()});
    // Set before initialize, which does the connecting, and so in force for it: ten seconds.
    server.setConnectLimitMs(10000);
    server.initialize();
    if (!server.isConnectedMorvSrv()) {
        std::fprintf(stderr, "webpage_demo: the stand-in server does not answer\n");
        return 1;
    }
    // Gives the dictionary pane a controller tied to this scene's server and to the real web view.
    struct Services : TRWebAndAidsServices {
        dictref::TRMorvSrvController* server = nullptr;
        std::unique_ptr<TRMorvDicRefContorller> makeMorvDicRefContorller(QWidget* webView) override {
            return std::make_unique<dictref::TRMorvDicRefContorller>(webView, *server, web::TRMakeWebEnginePage);
        }
    };
    Services services;
    services.server = &server;
    // Installed before the pane is made and its tab chosen, so that the pane finds these services
    // when it asks for its controller.
    TRWebAndAidsServices::install(&services);
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Dictionary"));
    window->resize(520, 620);
    auto* box = new QVBoxLayout(window.get());
    // Held by pointers, like the window, so that both can be destroyed by hand once the event loop
    // has ended.
    auto agent = std::make_unique<wb::editor::TUDicViewAgent>(window.get(), nullptr);
    box->addWidget(agent->view());
    agent->selectTab(2);
    // Shown once the entry has loaded and the tab has followed it.
    auto shown = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRMorvDicRefPageChangeNotification), nullptr, [&](const wb::Notification&) {
            // A timer of 0 runs on a later turn of the event loop, when the other observers of the
            // same notification have finished; the header read below is then the new one.
            QTimer::singleShot(0, [&] {
                bringOnScreen(*window);
                std::printf("shown: dictionary entry, header \"%s\"\n", qUtf8Printable(agent->morvHeader()->text()));
                std::fflush(stdout);
            });
        });
    parkOffScreen(*window);
    // Asked last, with the observer in place, so that the page change it causes is not missed.
    agent->setSearchKeyword(QStringLiteral("cat"), true);
    const int status = app.exec();
    agent.reset();  // web views go before the application object
    window.reset();
    // services is a local, so the installed pointer has to be taken back before this function
    // returns.
    TRWebAndAidsServices::install(nullptr);
    server.terminate();
    QFile pid(dir.filePath(QStringLiteral("pid")));
    if (pid.open(QIODevice::ReadOnly)) ::kill(pid.readAll().toInt(), SIGTERM);
    return status;
}

// Serves the demonstration page on 127.0.0.1, whatever the path asked.
class PageServer : public QTcpServer {
public:
    explicit PageServer(QByteArray body) : body_(std::move(body)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes all the waiting connections, since several may have come in by the time the
            // signal is handled.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    // The length is that of the body alone. The head announces that the connection
                    // closes, which the disconnect below then does.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                  QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
                    // Closes after the bytes still waiting have been sent, so the answer is not
                    // cut short.
                    socket->disconnectFromHost();
                });
                // The sockets belong to the server and would otherwise pile up until it is
                // destroyed.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // With no port given the system picks a free one, so url() has to ask for it and is of use
        // only after this call.
        listen(QHostAddress::LocalHost);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/doc/XMLinfo.html").arg(serverPort()); }

private:
    QByteArray body_;
};

// The web search over an editor window ("overlay") or in its palette ("palette").
int searchScene(QApplication& app, bool onPalette) {
    QFile file(QStringLiteral(WB_DEMO_PAGE));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "webpage_demo: no page %s\n", WB_DEMO_PAGE);
        return 1;
    }
    PageServer server(file.readAll());
    QTemporaryDir dir;
    // Kept in the temporary folder, so the user's own preferences are neither read nor changed.
    wb::UserDefaults defaults(dir.path() + QStringLiteral("/prefs.plist"));
    TRAppPreference prefs(defaults);
    wb::apptest::FakeManagerFactory managers;
    wb::editor::TUPairEditorFactory editors;
    // One shared context that holds bare pointers to locals of this function; the reset at the end
    // clears them before those locals are gone.
    TUDocumentContext& c = TUDocumentContext::instance();
    c.appPreference = &prefs;
    c.editorFactory = &editors;
    c.managerFactory = &managers;
    int status = 0;
    {
        // Lives in an inner block, so the document is destroyed while the context's factories and
        // preferences are still in place.
        TUDocument document;
        for (const char* o : {"Libxml2 is the XML C parser and toolkit.", "XML is a metalanguage."})
            document.pairs().append(
                std::make_shared<TUPair>(TUPair::pairWithStrings(QString::fromLatin1(o), QString())));
        // Comes after the pairs have been added, so that the grid and the pair count take them in.
        document.updatePairsOfGrid();
        document.markNumOfPairsStale();
        document.makeWindowControllers();
        c.currentDocument = &document;
        // The cast is unchecked and holds because the document's controller comes from the
        // TUPairEditorFactory set above.
        auto& con = static_cast<wb::editor::TUPairCon&>(*document.pairCon());
        QWidget& editorWindow = *con.pairWin();
        editorWindow.resize(1000, 680);
        std::unique_ptr<web::TRWebSearchController> search;
        std::unique_ptr<web::TRWebSearchPaletteController> palette;
        QWidget* shownWindow = nullptr;
        web::WebPage* page = nullptr;
        if (onPalette) {
            parkOffScreen(editorWindow);
            document.showWindows();
            // Moved once more, in case showing the document's windows has placed this one
            // elsewhere.
            editorWindow.move(4000, 40);
            palette = std::make_unique<web::TRWebSearchPaletteController>(web::TRMakeWebEnginePage);
            palette->showWindow();
            shownWindow = palette->window();
            shownWindow->resize(760, 640);
            shownWindow->move(4000, 60);
            // Borrowed from the palette controller and not to be used after that is reset.
            page = palette->page();
        } else {
            parkOffScreen(editorWindow);
            document.showWindows();
            editorWindow.move(4000, 40);
            search = std::make_unique<web::TRWebSearchController>(con, web::TRMakeWebEnginePage);
            search->showOnEditor(true);
            shownWindow = &editorWindow;
            page = search->page();
        }
        if (!page) {
            std::fprintf(stderr, "webpage_demo: the web search has no page\n");
            status = 1;
        } else {
            bool done = false;
            // After the controller's own handler, which sets its buttons.
            page->loadFinished = [&, controllers = page->loadFinished](bool ok) {
                // The handler set by the controller was replaced by this one, so it is called from
                // here, and first.
                if (controllers) controllers(ok);
                // Lets the first http load through and no other, so an empty start page does not
                // bring the window up and a later load does not print a second line.
                if (done || page->url().scheme() != u"http") return;
                done = true;
                if (onPalette)
                    QTimer::singleShot(1000, shownWindow, [&editorWindow, shownWindow] {
                        // The editor is 1000 wide and starts at 0; the palette is 760 wide and
                        // starts at 440, so it covers the editor's right part and reaches to 1200.
                        editorWindow.move(0, 0);
                        shownWindow->move(440, 60);
                    });
                else
                    bringOnScreen(*shownWindow);
                // 200 ms after the move, which waits 1000 ms, so the line is printed when the
                // window is already on the screen.
                QTimer::singleShot(1200, shownWindow, [ok, onPalette] {
                    std::printf("shown: web search %s, page %s\n", onPalette ? "palette" : "overlay",
                                ok ? "loaded" : "failed");
                    std::fflush(stdout);
                });
            };
            if (onPalette)
                palette->navigateWithURLStr(server.url());
            else
                search->navigateWithURLStr(server.url());
            status = app.exec();
        }
        search.reset();  // web views go before the application object
        palette.reset();
    }
    // After the block, when the document that used the context is gone.
    c.reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, as Qt WebEngine needs its set-up made by then.
    web::TRPrepareWebEngine();
    QApplication app(argc, argv);
    // SIGTERM ends the event loop instead of killing the process, so app.exec returns and the
    // scenes can take down their web views in order.
    wb::apptest::endOnSigterm(app);
    QString why;
    if (!web::TRWebEngineUsable(&why)) {
        std::fprintf(stderr, "webpage_demo: %s\n", qUtf8Printable(why));
        return 1;
    }
    const QString scene = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("translated");
    if (scene == u"overlay" || scene == u"palette") return searchScene(app, scene == u"palette");
    // A name that is not known falls through to the translated page, the same as no name.
    return scene == u"dictionary" ? dictionaryScene(app) : translatedScene(app);
}
