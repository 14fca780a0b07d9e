// The web search over a real pair editor, with fake web pages and a loopback web server.
#include <QLabel>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QImage>
#include <QTest>
#include <atomic>
#include <thread>
#include <QToolButton>

#include "pair_con_fixture.h"
#include "wb/apptest/fake_document_managers.h"
#include "web/fake_webpage.h"
#include "wb/editor/tupairview.h"
#include "wb/notification_center.h"
#include "wb/webaids/web/trwebsearchbuttoncell.h"
#include "wb/webaids/web/trwebsearchcontroller.h"
#include "wb/webaids/web/trwebsearchpalettecontroller.h"

namespace wb::editor {
namespace {

using namespace wb::webaids::web;

// The two ways to place a keyword: One has it appended to the search address, Two has it put where
// %@ stands, with the rest of the address kept after it.
const QList<TRWebSearchEngine> kEngines = {
    {QStringLiteral("One"), QStringLiteral("https://one.example/"),
     QStringLiteral("https://one.example/?q=")},
    {QStringLiteral("Two"), QStringLiteral("https://two.example/"),
     QStringLiteral("https://two.example/search?q=%@&x=1")},
};

TEST(TRMakeNavigateURLStrTest, BuildsTheSearchURL) {
    // Each UTF-8 byte becomes % and two lower-case hex digits, plain letters included: "a b" is 61
    // 20 62, and é is the two bytes c3 a9. Without a keyword the engine's home address is used.
    // With two engines the valid indexes are 0 and 1, and others give an empty string.
    struct Case {
        const char* name;
        int index;
        QString keyword;
        QString expected;
    } cases[] = {
        {"every byte escaped", 0, QStringLiteral("a b"), QStringLiteral("https://one.example/?q=%61%20%62")},
        {"UTF-8 bytes", 0, QStringLiteral("é"), QStringLiteral("https://one.example/?q=%c3%a9")},
        {"no keyword", 0, QString(), QStringLiteral("https://one.example/")},
        {"a placeholder", 1, QStringLiteral("a"), QStringLiteral("https://two.example/search?q=%61&x=1")},
        {"index equal to the count", 2, QStringLiteral("a"), QString()},
        {"negative index", -1, QStringLiteral("a"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRMakeNavigateURLStr(kEngines, c.index, c.keyword), c.expected) << c.name;
    // With no engines even index 0 is out of range, and that comes before the rule for an empty
    // keyword.
    EXPECT_TRUE(TRMakeNavigateURLStr({}, 0, QString()).isEmpty());
}

// Serves one page on 127.0.0.1 to every request.
class LoopbackWebServer : public QTcpServer {
public:
    // Read when a request is answered, so a test can set body and contentType after the server has
    // begun to listen.
    QByteArray body;
    QByteArray contentType = "text/html";
    LoopbackWebServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                                  "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    // Each connection ends after its answer. Bytes still waiting to be written are
                    // sent first.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/page.html").arg(serverPort())); }
};

// Upper-cases every sentence.
class UpperTranslator : public TRCorvelTranslator {
public:
    // Gives -1 and leaves the buffers alone, so upper-case text in a result can come only from
    // translateSimple.
    int tmTranslateOrigText(const char*, char*, char*, TRPhrase*, TRPhrase*, uint16_t*) override {
        return -1;
    }
    int translateSimple(const char* orig, const char*, int, char* tran, TRPhrase* op,
                        TRPhrase* tp) override {
        // The copy is cut to kTRTextSize with its closing zero, so tran must have room for that
        // many bytes.
        std::snprintf(tran, kTRTextSize, "%s", orig);
        // toupper is undefined for negative values, which bytes above 127 are where char is
        // signed, hence the cast.
        for (char* p = tran; *p; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
        *tp = *op;
        return 0;
    }
};

// The controller with a translation manager and a page reader of the test's.
class TestController : public TRWebSearchController {
public:
    using TRWebSearchController::TRWebSearchController;
    // Held by the controller and handed out as the same shared object at each call.
    std::shared_ptr<TRCorvelTranslator> translator = std::make_shared<UpperTranslator>();
    std::shared_ptr<TRCorvelTranslator> tranManager() override { return translator; }

protected:
    // Gives the worker an empty parser factory and a function that points the parser at the test's
    // own tables, with its log in the temporary folder.
    std::unique_ptr<TRWebSearchTranController> makeWorker() override {
        return std::make_unique<TRWebSearchTranController>(
            *this, TRWebSearchTranController::ParserFactory{}, [](TRSgmlIntfProtocol& intf) {
                const std::string dtd = WB_DTD_DIR, abbrev = WB_ABBREV_DIR;
                const std::string log = QDir::temp().filePath(QStringLiteral("wb-websearch-test.err")).toStdString();
                // The pointers come from strings local to this lambda and are good only until it
                // returns.
                intf.SetExtraFiles((abbrev + "/non_end_abbrev.tbl").c_str(),
                                   (abbrev + "/gen_abbrev.tbl").c_str(), log.c_str(),
                                   (dtd + "/qx_html.dtd").c_str());
                intf.SetFilterFiles((dtd + "/corvel.tbl").c_str(), nullptr,
                                    (dtd + "/htmlignr.tbl").c_str());
            });
    }
};

class WebSearchTest : public PairDocTest {
protected:
    // The controller comes last, as it is built on the loaded document's con. The window is shown
    // beforehand because isVisible() is false for a child of a hidden window.
    void SetUp() override {
        PairDocTest::SetUp();
        load(doc(), {QStringLiteral("One."), QStringLiteral("Two.")});
        window = view().window();
        window->resize(800, 600);
        window->show();
        web = std::make_unique<TestController>(con(doc()), pages.factory(), kEngines);
    }
    void TearDown() override {
        // The controller refers to the document's con, so it must go before the base class takes
        // the document down.
        web.reset();
        PairDocTest::TearDown();
    }
    QWidget* window = nullptr;
    FakeWebPages pages;
    std::unique_ptr<TestController> web;
};

TEST_F(WebSearchTest, OverlayShowsTheSearchOverThePairViewAndGoes) {
    QStringList posted;
    // Tied to this document's con. The two observers add to one list, which therefore also shows
    // the order of the posts.
    auto shown = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TRWebSearchShowOnEditorNotification"), static_cast<::TUPairCon*>(&con(doc())),
        [&](const wb::Notification&) { posted << QStringLiteral("show"); });
    auto hidden = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TRWebSearchHideOnEditorNotification"), static_cast<::TUPairCon*>(&con(doc())),
        [&](const wb::Notification&) { posted << QStringLiteral("hide"); });

    web->setSearchEngineIndex(0);
    web->setSearchKeyword(QStringLiteral("a b"));
    web->showSearchResult();
    ASSERT_TRUE(web->isShowOnEditor());
    // Null until the factory has been asked for a page, so showing the search must have made one.
    ASSERT_NE(pages.last, nullptr);
    EXPECT_EQ(web->baseView()->parentWidget(), &view());
    EXPECT_TRUE(web->baseView()->isVisible());
    // The history is emptied before the search is shown, each time.
    EXPECT_EQ(pages.last->log, QStringList({"load about:blank", "clearHistory",
                                            "load https://one.example/?q=a%20b"}));
    // Showing again while already shown repeats the clearing and the "show" post, which is why
    // "show" stands twice in the list below.
    web->showOnEditor(true);
    EXPECT_EQ(pages.last->log.count(QStringLiteral("clearHistory")), 2);

    web->closeWebSearch();
    EXPECT_FALSE(web->isShowOnEditor());
    EXPECT_FALSE(web->baseView()->isVisible());
    EXPECT_TRUE(web->searchKeyword().isEmpty());
    EXPECT_EQ(posted, QStringList({"show", "show", "hide"}));
}

TEST_F(WebSearchTest, WebViewIsAtMost1024High) {
    web->showOnEditor(true);
    view().resize(900, 2000);
    // Lets the resize and the layout that follows from it take effect before the height is read.
    QCoreApplication::processEvents();
    // Of the 2000 available the web view takes no more than its limit.
    EXPECT_EQ(pages.last->view()->height(), 1024);
    view().resize(900, 400);
    QCoreApplication::processEvents();
    // At 400 the limit plays no part. The view stays lower than the pair view, since the overlay
    // needs room for more than the page.
    EXPECT_LT(pages.last->view()->height(), 400);
    EXPECT_GT(pages.last->view()->height(), 0);
}

TEST_F(WebSearchTest, BackgroundClickClosesButtonClickDoesNot) {
    web->showOnEditor(true);
    QToolButton* reload = web->button(QStringLiteral("Reload"));
    ASSERT_NE(reload, nullptr);
    // The button lies on the overlay, so its click must not reach the background, which would
    // close the search.
    QTest::mouseClick(reload, Qt::LeftButton);
    EXPECT_TRUE(web->isShowOnEditor());
    EXPECT_TRUE(pages.last->log.contains(QStringLiteral("reload")));
    QWidget* base = web->baseView();
    // Two pixels from the left and the bottom edge, where the background itself is hit and no
    // control.
    QTest::mouseClick(base, Qt::LeftButton, {}, QPoint(2, base->height() - 2));
    EXPECT_FALSE(web->isShowOnEditor());
}

TEST_F(WebSearchTest, PaletteInterfaceTypeRemovesTheOverlayAtTheNextPreferenceChange) {
    web->showOnEditor(true);
    // 1 chooses the palette in place of the overlay. Setting the value changes nothing by itself;
    // the controller looks at it when the notification is posted.
    TUDocumentContext::instance().appPref().setInt(1, QStringLiteral("TRWebSearch"),
                                                   QStringLiteral("TRUserInterfaceType"));
    EXPECT_TRUE(web->isShowOnEditor());
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kAppPrefChangedNotification));
    EXPECT_FALSE(web->isShowOnEditor());
}

TEST_F(WebSearchTest, ControlsFollowTheLoads) {
    web->showOnEditor(true);
    FakeWebPage& page = *pages.last;
    // The steps build on each other and must run in this order. During a load only stopping is
    // possible. After it Reload and Translate come on, and GoBack follows the page's history,
    // which the second step allows before it reports the end.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool back, reload, stop, translate;
    } steps[] = {
        {"load started", [&] { page.loadStarted(); }, false, false, true, false},
        {"load finished, history", [&] { page.backAllowed = true; page.loadFinished(true); },
         true, true, false, true},
    };
    for (const Step& s : steps) {
        s.act();
        // Checked directly after the step with no event loop between, so the controls must follow
        // within the page's callback.
        EXPECT_EQ(web->button(QStringLiteral("GoBack"))->isEnabled(), s.back) << s.name;
        EXPECT_EQ(web->button(QStringLiteral("Reload"))->isEnabled(), s.reload) << s.name;
        EXPECT_EQ(web->button(QStringLiteral("StopLoading"))->isEnabled(), s.stop) << s.name;
        EXPECT_EQ(web->button(QStringLiteral("Translate"))->isEnabled(), s.translate) << s.name;
    }
    web->makeTextLarger();
    EXPECT_GT(page.zoom, 1.0);
    EXPECT_TRUE(web->searchFor(QStringLiteral("word"), false, true));
    EXPECT_EQ(page.log.last(), QStringLiteral("find word 1 1"));
    page.selection = QStringLiteral("picked");
    EXPECT_EQ(web->selectedString(), QStringLiteral("picked"));
}

TEST_F(WebSearchTest, TranslatesTheShownPageFetchedAgain) {
    LoopbackWebServer server;
    server.body = "<html><head><title>Page</title></head><body><p>Hello there.</p></body></html>";
    server.contentType = "text/html; charset=windows-1252";
    // The page object is a fake, while the server is real. The translated text can therefore come
    // only from the program's own fetch of the page's address.
    web->showOnEditor(true);
    FakeWebPage& page = *pages.last;
    page.load(server.url());
    auto& managers = static_cast<wb::apptest::FakeManagerFactory&>(*TUDocumentContext::instance().managerFactory);
    // Emptied so that the count below covers this translation alone.
    managers.log.clear();
    web->translate();
    // The path is set once the translated file is handed to the page, so it also serves as the
    // sign that the file can be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.translatedPath.isEmpty(); }, 60000));
    // The translation memory took its search settings for the page (the preference is on).
    EXPECT_EQ(managers.log.count(QStringLiteral("tm.doSearchSetting")), 1);
    QFile file(page.translatedPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray translated = file.readAll();
    // Upper case shows that the sentence went through UpperTranslator and was put back in the
    // page.
    EXPECT_TRUE(translated.contains("HELLO THERE.")) << translated.constData();
    // The page can be handed over before the worker has quite ended, so its end is awaited before
    // the controls are checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !web->worker()->isRunning(); }, 60000));
    EXPECT_FALSE(web->nowTranslating());
    EXPECT_FALSE(web->progressBar()->isVisible());
    EXPECT_TRUE(web->button(QStringLiteral("Translate"))->isEnabled());
}

TEST_F(WebSearchTest, OnlyWebPagesAreFetchedToTranslate) {
    web->showOnEditor(true);
    pages.last->load(QUrl(QStringLiteral("file:///etc/passwd")));
    web->translate();
    // A file: address is turned down before a worker is made, and the progress title is shown in
    // its place.
    EXPECT_EQ(web->worker(), nullptr);
    EXPECT_TRUE(web->progressTitle()->isVisible());
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {

using namespace wb::webaids::web;

// The palette goes at the main window's right edge and takes its top. First case: 100 + 600 = 700,
// but 700 + 400 passes 1000, so x moves back to 600. Second: 100 + 300 = 400 and the palette ends
// at 800, so it stays. Third: the screen is only 350 wide, so the palette is narrowed to 350 at x
// 0. The height stays at 500 throughout.
TEST(TRWebSearchPaletteTest, PlacedRightOfTheMainWindowInsideTheScreen) {
    struct Case {
        const char* name;
        QRect main, visible, palette, expected;
    } cases[] = {
        {"pushed back left", {100, 50, 600, 400}, {0, 0, 1000, 800}, {0, 0, 400, 500}, {600, 50, 400, 500}},
        {"room enough", {100, 50, 300, 400}, {0, 0, 1000, 800}, {0, 0, 400, 500}, {400, 50, 400, 500}},
        {"narrower screen", {0, 0, 300, 400}, {0, 0, 350, 800}, {0, 0, 400, 500}, {0, 0, 350, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRWebSearchPaletteController::placeBeside(c.main, c.visible, c.palette), c.expected) << c.name;
}

TEST(TRWebSearchButtonCellTest, DisabledToolbarButtonIsGreyWithoutFill) {
    // Paints a button into an empty image, so that a pixel's alpha tells whether the cell painted
    // there.
    auto render = [](int shape, bool enabled) {
        auto cell = std::make_unique<TRWebSearchGoBackButtonCell>();
        cell->setButtonShapeType(shape);
        TRWebSearchCellButton button(std::move(cell), nullptr);
        button.setFixedSize(24, 24);
        button.setEnabled(enabled);
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty render flags leave out the window background and the children. With the background
        // drawn, the alpha checks would find no clear pixel.
        button.render(&image, {}, {}, QWidget::RenderFlags());
        return image;
    };
    const QImage disabled = render(TRWebSearchButtonCell::kToolbar, false);
    bool grey = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const QColor c = disabled.pixelColor(x, y);
            // Only fully opaque pixels are judged. The soft edges of lines are part transparent,
            // and their colours are rounded.
            if (c.alpha() == 255) {
                EXPECT_EQ(c.red(), c.blue()) << x << "," << y << ": not grey";
                // 0.65 of 255 is 165.75, so 166, with one step either way for rounding.
                if (std::abs(c.red() - 166) <= 1) grey = true;
            }
        }
    EXPECT_TRUE(grey) << "no 0.65 grey";
    // Inside the outline, outside the glyph: nothing filled.
    EXPECT_EQ(disabled.pixelColor(5, 20).alpha(), 0);
    // The overlay's rounded buttons are filled.
    EXPECT_GT(render(TRWebSearchButtonCell::kRoundedRect, true).pixelColor(5, 20).alpha(), 0);
}

// Holds the first sentence until the worker is stopped or the test lets it go.
class HoldingTranslator : public UpperTranslator {
public:
    // Atomic, because the worker's thread and the test's thread both use these two flags.
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    // Not owned. While it is null nothing is held, as the loop below needs a worker to ask.
    TRWebSearchTranController* worker = nullptr;
    int translateSimple(const char* orig, const char* pttn, int hint, char* tran, TRPhrase* op,
                        TRPhrase* tp) override {
        // Set before the wait begins, so a test that sees it knows the translation is under way
        // and held. The wait ends when release is set or the worker is told to stop, and the
        // sentence is then translated as usual.
        entered = true;
        while (!release && worker && worker->isContinue()) std::this_thread::yield();
        return UpperTranslator::translateSimple(orig, pttn, hint, tran, op, tp);
    }
};

class TestPalette : public TRWebSearchPaletteController {
public:
    using TRWebSearchPaletteController::TRWebSearchPaletteController;
    std::shared_ptr<HoldingTranslator> translator = std::make_shared<HoldingTranslator>();
    std::shared_ptr<TRCorvelTranslator> tranManager() override { return translator; }

protected:
    std::unique_ptr<TRWebSearchTranController> makeWorker() override {
        auto worker = std::make_unique<TRWebSearchTranController>(
            *this, TRWebSearchTranController::ParserFactory{}, [](TRSgmlIntfProtocol& intf) {
                const std::string dtd = WB_DTD_DIR, abbrev = WB_ABBREV_DIR;
                const std::string log = QDir::temp().filePath(QStringLiteral("wb-palette-test.err")).toStdString();
                intf.SetExtraFiles((abbrev + "/non_end_abbrev.tbl").c_str(),
                                   (abbrev + "/gen_abbrev.tbl").c_str(), log.c_str(),
                                   (dtd + "/qx_html.dtd").c_str());
                intf.SetFilterFiles((dtd + "/corvel.tbl").c_str(), nullptr,
                                    (dtd + "/htmlignr.tbl").c_str());
            });
        // Set before the worker is handed back, so the translator knows it before the first
        // sentence can arrive.
        translator->worker = worker.get();
        return worker;
    }
};

TEST_F(WebSearchTest, PaletteTranslatesWithOnlyStopAndTextSizeEnabledAndStopsWhenClosed) {
    LoopbackWebServer server;
    server.body = "<html><head><title>Page</title></head><body><p>Hello there.</p></body></html>";
    FakeWebPages palettePages;
    // Declared after palettePages, so the palette is destroyed first, while the fake pages it was
    // given still exist.
    TestPalette palette(palettePages.factory());
    palette.showWindow();
    ASSERT_TRUE(palettePages.last);
    palettePages.last->load(server.url());
    // With a history to go back to, GoBack can be off only because of the translation.
    palettePages.last->backAllowed = true;
    palette.translate();
    // From here the worker is held in its first sentence, so the state checked below cannot change
    // under the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return palette.translator->entered.load(); }, 60000));
    const QStringList enabled = {"StopLoading", "TextSmall", "TextLarge"};
    for (const char* id : {"GoBack", "GoForward", "Reload", "Translate", "StopLoading", "TextSmall", "TextLarge"})
        EXPECT_EQ(palette.toolbarItem(QLatin1String(id))->isEnabled(), enabled.contains(QLatin1String(id))) << id;
    EXPECT_TRUE(palette.progressBar()->isVisible());
    // Closing has to stop the translation. The held translator sees isContinue() turn false and
    // lets its thread go on to the end.
    palette.window()->close();
    EXPECT_FALSE(palette.nowTranslating());
    // The thread may still be running out at this point. What must not be is a worker that runs
    // and has not been told to stop.
    EXPECT_FALSE(palette.worker()->isRunning() && palette.worker()->isContinue());
    // The stopped translation must not bring its page into the closed palette.
    EXPECT_TRUE(palettePages.last->translatedPath.isEmpty());
    // The controls are back directly after the close, with no wait for the thread.
    EXPECT_TRUE(palette.toolbarItem(QStringLiteral("Translate"))->isEnabled());
}

TEST_F(WebSearchTest, PaletteGoesWhenThePreferenceLeavesIt) {
    FakeWebPages palettePages;
    TestPalette palette(palettePages.factory());
    // Set to the palette first, so the first notification shows that a change of preferences which
    // keeps the palette leaves it open.
    TUDocumentContext::instance().appPref().setInt(1, QStringLiteral("TRWebSearch"),
                                                   QStringLiteral("TRUserInterfaceType"));
    palette.showWindow();
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kAppPrefChangedNotification));
    EXPECT_TRUE(palette.window()->isVisible());
    // 0 is the overlay. As with the overlay, the palette goes at the notification and not when the
    // value is set.
    TUDocumentContext::instance().appPref().setInt(0, QStringLiteral("TRWebSearch"),
                                                   QStringLiteral("TRUserInterfaceType"));
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kAppPrefChangedNotification));
    EXPECT_FALSE(palette.window()->isVisible());
}

}  // namespace
}  // namespace wb::editor
