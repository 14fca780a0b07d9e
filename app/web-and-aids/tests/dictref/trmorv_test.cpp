// The outside dictionary: the connection to a stand-in server program and the reference pane's
// logic over a fake web page.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "web/fake_webpage.h"
#include "wb/editor/tudicview.h"
#include "wb/notification_center.h"
#include "wb/webaids/dictref/trmorvdicrefcontorller.h"
#include "wb/webaids/dictref/trmorvsrvcontroller.h"

namespace {

using namespace wb::webaids::dictref;
using wb::webaids::web::FakeWebPages;

// Builds one entry for the server's JSON. The title repeats the word and the index adds "-idx", so
// "cat" gets "cat-idx". The page holds the viewpos element and the two functions that the pane's
// scripts name.
QJsonObject entry(const char* word, int dicID, int keyID) {
    return {{"word", QLatin1String(word)},
            {"title", QLatin1String(word)},
            {"index", QStringLiteral("%1-idx").arg(QLatin1String(word))},
            {"dicID", dicID},
            {"keyID", keyID},
            {"html", QStringLiteral("<html><body><p id=viewpos>%1</p>"
                                    "<script>function SetShowLayers(n){} function HideLayer(){}</script>"
                                    "</body></html>").arg(QLatin1String(word))}};
}

// A folder holding the stand-in server program, its settings and pages; the server is ended
// with the folder.
class ServerFolder {
public:
    // Puts in place all that the server needs but does not start it; that is left to a
    // controller's launcher. The values in "broken" name the messages that the server answers
    // badly.
    explicit ServerFolder(const QJsonObject& broken = {}) {
        static int serial = 0;
        // The process id keeps test programs running side by side apart, and the serial number
        // keeps the folders within one program apart. Sharing a name would connect a controller to
        // another test's server.
        port = QStringLiteral("wb-morv-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        program = dir.filePath(QStringLiteral("Morvik"));
        // The program is copied because it looks for its JSON, log and pid file in the folder it
        // is run from.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/fake_morv_server"), program);
        QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(QStringLiteral("Morvik.ini"), "");
        // The history test looks for this page's text to tell that a search found nothing.
        write(QStringLiteral("NotFound.html"), "<html><body>Not found</body></html>");
        write(QStringLiteral("picture.png"), "png");
        // The order of the entries matters, since neighbours are found by position: dog follows
        // cat and eel follows dog. Only cat has a sound. The ids of "jumped" are those that the
        // link test writes in hex: 0x1A times 256 is 6656, and 0x2F is 47.
        const QJsonObject config{
            {"portName", port},
            {"dicts", QJsonArray{QJsonObject{{"name", "Fake English"}, {"id", 256}},
                                 QJsonObject{{"name", "Fake Idioms"}, {"id", 512}}}},
            {"entries", QJsonArray{entry("cat", 256, 5), entry("dog", 256, 6), entry("eel", 256, 7),
                                   entry("ice cream", 256, 9), entry("jumped", 6656, 47)}},
            {"sounds", QJsonObject{{"256:5", true}}},
            {"broken", broken}};
        write(QStringLiteral("fake-morvik.json"), QJsonDocument(config).toJson());
    }
    // The server is started detached and would outlive the test. It is stopped in the destructor's
    // body, which runs before the member dir removes the folder that the pid file is in.
    ~ServerFolder() { stop(); }
    TRMorvConfig config() const { return {program, dir.filePath(QStringLiteral("Morvik.ini")), port}; }
    // A controller of this folder that waits at most 10 s for the server.
    std::unique_ptr<TRMorvSrvController> controller() const {
        auto morv = std::make_unique<TRMorvSrvController>(config());
        morv->setConnectLimitMs(10000);
        return morv;
    }
    // One string for each logged message, oldest first. Before the first message there is no log
    // file, and the list is empty.
    QStringList requests() const {
        QFile file(dir.filePath(QStringLiteral("requests.log")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Ends the server at once, without giving it a chance to say goodbye. Without a pid file it
    // does nothing, so it may be called in a test and again by the destructor.
    void stop() {
        QFile file(dir.filePath(QStringLiteral("pid")));
        if (!file.open(QIODevice::ReadOnly)) return;
        const pid_t pid = file.readAll().toInt();
        file.close();
        // An unreadable number becomes 0, and kill() with 0 would signal the test's own process
        // group.
        if (pid > 0) ::kill(pid, SIGKILL);
        // With the file gone, a later call cannot signal another process that has since been given
        // the same id.
        QFile::remove(dir.filePath(QStringLiteral("pid")));
        // Let the process go before anything checks the process list again.
        QTest::qWaitFor([&] { return !QFile::exists(QStringLiteral("/proc/%1/exe").arg(pid)) ||
                                     QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).isEmpty(); },
                        5000);
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    QString program;
    QString port;

private:
    // The file is closed on return, so the content is complete on disk before a server is started.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

// Two controllers of the same folder share one port name. The first finds nobody listening and
// starts the program; the second must find that server and leave the launcher alone.
TEST(TRMorvSrvControllerTest, ConnectsToTheServerItStartsOnce) {
    ServerFolder folder;
    auto firstOwned = folder.controller();
    TRMorvSrvController& first = *firstOwned;
    int launches = 0;
    // Starts the real program but counts the calls, and both controllers use it, so the count
    // covers the two together.
    auto counting = [&launches](const QString& program) {
        ++launches;
        return QProcess::startDetached(program, {});
    };
    first.setLauncher(counting);
    EXPECT_TRUE(first.isAvailable());
    first.initialize();
    ASSERT_TRUE(first.isConnectedMorvSrv());
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(first.dicNames(), QStringList({"Fake English", "Fake Idioms"}));
    EXPECT_EQ(first.dicIDs(), QList<int>({256, 512}));
    // The slash at the end makes this a folder, so that relative addresses in a page resolve
    // inside it and not beside it.
    EXPECT_EQ(first.baseURL(), QUrl::fromLocalFile(folder.dir.path() + u'/'));

    auto secondOwned = folder.controller();
    TRMorvSrvController& second = *secondOwned;
    second.setLauncher(counting);
    second.initialize();
    EXPECT_TRUE(second.isConnectedMorvSrv());
    EXPECT_EQ(launches, 1) << "a second server was started";
    first.terminate();
    EXPECT_FALSE(first.isConnectedMorvSrv());
    const QStringList requests = folder.requests();
    // These are the first controller's opening messages. The protocol handshake goes before them
    // but is not logged.
    EXPECT_EQ(requests.mid(0, 2), QStringList({"registerClient", "prepare"}));
    EXPECT_TRUE(requests.contains(QStringLiteral("unregisterClient")));
}

// The launcher claims success without starting anything, so the controller has to keep trying
// until its limit. The calls that follow must give false, 0 or empty results.
TEST(TRMorvSrvControllerTest, WithoutAServerGivesUpAtTheLimitAndAnswersAtOnce) {
    ServerFolder folder;
    TRMorvSrvController morv(folder.config());
    morv.setLauncher([](const QString&) { return true; });  // started, yet never listening
    morv.setConnectLimitMs(500);
    QElapsedTimer clock;
    clock.start();
    morv.initialize();
    EXPECT_FALSE(morv.isConnectedMorvSrv());
    // The number of attempts within 500 ms depends on timing, so a range is checked: at least 3
    // shows that it retries, at most 6 that it pauses between tries.
    EXPECT_GE(morv.connectAttempts(), 3);
    EXPECT_LE(morv.connectAttempts(), 6);
    morv.terminate();  // nothing to end
    EXPECT_FALSE(morv.search(QStringLiteral("cat"), 0, kMorvSearchOption));
    EXPECT_FALSE(morv.jump(1, 2));
    EXPECT_EQ(morv.getResultDicID(), 0);
    EXPECT_TRUE(morv.getResultHtml().isEmpty());
    EXPECT_TRUE(morv.dicNames().isEmpty());
    // There is no log file at all, which shows that no server ran behind the test's back.
    EXPECT_TRUE(folder.requests().isEmpty());
}

// The three ways to lose a connection must end alike. Only jump is answered badly, so connecting
// still works and the failure falls on the one call under test.
TEST(TRMorvSrvControllerTest, BrokenConnectionsMakeItUnconnected) {
    struct Case {
        const char* name;
        QJsonObject broken;
        bool killServer;
    } cases[] = {
        {"server killed", {}, true},
        {"oversized frame", {{"jump", "oversized"}}, false},
        {"malformed frame", {{"jump", "malformed"}}, false},
    };
    for (const Case& c : cases) {
        ServerFolder folder(c.broken);
        auto owned = folder.controller();
        TRMorvSrvController& morv = *owned;
        morv.initialize();
        ASSERT_TRUE(morv.isConnectedMorvSrv()) << c.name;
        // stop() waits for the process to go, so the jump below meets a dead server and not one
        // about to die.
        if (c.killServer) folder.stop();
        // The entry 256, 5 is cat and does exist, so a false here comes from the connection and
        // not from a failed lookup.
        EXPECT_FALSE(morv.jump(256, 5)) << c.name;
        EXPECT_FALSE(morv.isConnectedMorvSrv()) << c.name;
        // The server has no fault set for search, so this false shows that the broken connection
        // is not used again.
        EXPECT_FALSE(morv.search(QStringLiteral("cat"), 0, kMorvSearchOption)) << c.name;
    }
}

// Gives each test a running server, a connected controller and a pane over a fake page. Members
// are destroyed in reverse order: ref goes first, before the page maker, the container and the
// controller it was given, and folder goes last, so the server outlives its client.
class MorvRefTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = folder.controller();
        server->initialize();
        // A failed ASSERT in SetUp keeps the test's body from running, so the tests need not check
        // page or ref for null.
        ASSERT_TRUE(server->isConnectedMorvSrv());
        ref = std::make_unique<TRMorvDicRefContorller>(&container, *server, pages.factory());
        ASSERT_TRUE(ref->setup());
        page = pages.last;
    }
    void search(const char* word) { ref->searchKeyword(QLatin1String(word)); }
    // Acts as a click on a link in the main frame, which the last argument says. The result tells
    // whether the page may go on to load the address.
    bool link(const char* url) {
        return page->acceptNavigation(QUrl(QLatin1String(url)), wb::webaids::web::WebPage::NavigationType::Link, true);
    }
    ServerFolder folder;
    std::unique_ptr<TRMorvSrvController> server;
    QWidget container;
    FakeWebPages pages;
    wb::webaids::web::FakeWebPage* page = nullptr;
    std::unique_ptr<TRMorvDicRefContorller> ref;
};

// A second pane is built on a controller that has an empty configuration and was never
// initialized. The member page was taken in SetUp, so the last check is about the fixture's own
// pane.
TEST_F(MorvRefTest, WithoutServerThereIsNoPane) {
    TRMorvSrvController none(TRMorvConfig{});
    TRMorvDicRefContorller off(&container, none, pages.factory());
    EXPECT_FALSE(off.setup());
    EXPECT_EQ(off.dicNames().size(), 1);
    EXPECT_FALSE(page->contextMenu) << "the dictionary's pages offer no context menu";
}

// The same word twice makes one page. After cat, dog and eel there are three; two steps back lead
// to cat at index 0, and "ice cream" then drops dog and eel, which leaves cat and "ice cream".
TEST_F(MorvRefTest, HistoryKeepsOnePageEachAndCutsAfterABackMove) {
    search("cat");
    search("cat");
    EXPECT_EQ(ref->pageHistory().size(), 1);
    EXPECT_FALSE(ref->canGoBackHistory());
    EXPECT_FALSE(ref->canGoForwardHistory());
    search("dog");
    search("eel");
    ref->goBackHistory();
    ref->goBackHistory();
    EXPECT_EQ(ref->pageIndex(), 0);
    EXPECT_TRUE(ref->canGoForwardHistory());
    search("ice cream");
    ASSERT_EQ(ref->pageHistory().size(), 2);
    EXPECT_EQ(ref->pageHistory().last().keyID, 9);
    EXPECT_FALSE(ref->canGoForwardHistory());
    // A word the server lacks: the not-found page, history as it was.
    search("zebra");
    EXPECT_EQ(ref->pageHistory().size(), 2);
    EXPECT_TRUE(page->lastHtml.contains(QStringLiteral("Not found")));
    // Neighbouring entries and the sound of the current one.
    ref->goBackHistory();  // cat, key 5
    EXPECT_TRUE(ref->canPlaySound());
    // With false the step goes forward, so from cat, key 5, it reaches dog, key 6. The sounds list
    // has "256:5" but no "256:6", which turns the sound off.
    ref->goNextWord(false);
    EXPECT_EQ(ref->pageHistory().last().keyID, 6);
    EXPECT_FALSE(ref->canPlaySound());
}

// Each address is checked by its effect on the server's log and on the history. The dictionary
// field is hex and is multiplied by 256: 1 gives 256 and 1A gives 6656.
TEST_F(MorvRefTest, AppLinksDoTheirFourThingsWithCheckedArguments) {
    struct Case {
        const char* name;
        const char* url;
        const char* request;  // the server's log line, or empty for none
        bool recorded;
    } cases[] = {
        {"jump by ids", "app:indexlink.keyid.1A.2F", "jump 6656,47", true},
        {"search a word", "app:indexlink.index.1.ice%20cream", "search ice cream,256,1058", true},
        {"a bad hex field", "app:indexlink.keyid.1Z.2F", "", false},
        {"too few fields", "app:indexlink.keyid.1A", "", false},
        {"sound", "app:datalink.audio.1.5", "canPlaySoundVic 256,5", false},
        {"an image outside the folder", "app:datalink.image./etc/passwd", "", false},
        {"another form", "app:other.thing.1.2", "", false},
    };
    for (const Case& c : cases) {
        // The log and the history grow from case to case, so only what is added after this point
        // is compared.
        const qsizetype before = folder.requests().size();
        const qsizetype pagesBefore = ref->pageHistory().size();
        EXPECT_FALSE(link(c.url)) << c.name << ": an app link is never loaded";
        const QStringList after = folder.requests().mid(before);
        if (*c.request)
            EXPECT_TRUE(after.contains(QLatin1String(c.request))) << c.name << ": " << after.join(u';').toStdString();
        else
            EXPECT_TRUE(after.isEmpty()) << c.name << ": " << after.join(u';').toStdString();
        // Recorded means that the history grew. A jump and a search add a page, while playing a
        // sound or refusing a link leaves it alone.
        EXPECT_EQ(ref->pageHistory().size() > pagesBefore, c.recorded) << c.name;
    }
    // An image inside the server's folder is shown from the folder's scheme.
    const QString image = QStringLiteral("app:datalink.image.") + folder.path("picture.png");
    // The type is Other, not Link, so an image address has to be handled even when it does not
    // come from a click.
    EXPECT_FALSE(page->acceptNavigation(QUrl(image), wb::webaids::web::WebPage::NavigationType::Other, true));
    EXPECT_EQ(ref->pageHistory().last().imagePath, folder.path("picture.png"));
    EXPECT_TRUE(page->lastHtml.contains(QStringLiteral("wbdict:/picture.png"))) << page->lastHtml.toStdString();
    // From an inner frame nothing is done.
    const qsizetype before = folder.requests().size();
    // In the main frame this address would ask for 256, 5, which is a real entry, so the unchanged
    // log shows that the frame alone decides.
    EXPECT_FALSE(page->acceptNavigation(QUrl(QStringLiteral("app:indexlink.keyid.1.5")),
                                        wb::webaids::web::WebPage::NavigationType::Link, false));
    EXPECT_EQ(folder.requests().size(), before);
    // Local files are not navigated to.
    EXPECT_FALSE(link("file:///etc/passwd"));
    EXPECT_TRUE(link("https://example.org/"));
}

// Only pages of entries get the scripts, while the notification is posted for the not-found and
// image pages as well.
TEST_F(MorvRefTest, EntryPagesGetTheirScriptsThenTheChangeIsPosted) {
    int changes = 0;
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(wb::webaids::kTRMorvDicRefPageChangeNotification), &container,
        [&](const wb::Notification&) { ++changes; });
    // The whole list is compared, so the order counts as well as the text.
    const QStringList scripts = {
        QStringLiteral("script SetShowLayers(5);"), QStringLiteral("script HideLayer();"),
        QStringLiteral("script var elmViewPos = document.getElementById('viewpos');elmViewPos.scrollIntoView(true);")};
    struct Case {
        const char* name;
        std::function<void()> show;
        bool scripted;
    } cases[] = {
        {"entry page", [&] { search("cat"); }, true},
        {"not-found page", [&] { search("zebra"); }, false},
        {"image page", [&] { ref->showImage(folder.path("picture.png")); }, false},
    };
    for (const Case& c : cases) {
        // Clearing the log first keeps the scripts of the case before out of the comparison.
        page->log.clear();
        c.show();
        page->finishLoad();
        const QStringList ran = page->log.filter(QStringLiteral("script "));
        EXPECT_EQ(ran, c.scripted ? scripts : QStringList()) << c.name;
    }
    // One change for each of the three loads, whatever kind of page it was.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(ref->curHeaderText().isEmpty(), false);
}

}  // namespace

namespace dicview {

using wb::editor::TUDicViewAgent;

// Services whose outside dictionary is the test's server, over fake pages.
class MorvServices : public wb::webaids::TRWebAndAidsServices {
public:
    // Not owned, and it must be set before a pane is asked for, since the method below
    // dereferences it without a check.
    TRMorvSrvController* server = nullptr;
    FakeWebPages pages;
    std::unique_ptr<wb::webaids::TRMorvDicRefContorller> makeMorvDicRefContorller(QWidget* webView) override {
        return std::make_unique<TRMorvDicRefContorller>(webView, *server, pages.factory());
    }
};

// Runs the whole view: no tab without a connection, then the buttons following the pages, then a
// lost server.
TEST(MorvDicViewTabTest, TheTabIsThereWithTheServerAndFollowsItsPages) {
    ServerFolder folder;
    auto owned = folder.controller();
    TRMorvSrvController& server = *owned;
    MorvServices services;
    services.server = &server;
    wb::webaids::TRWebAndAidsServices::install(&services);
    // The installed services are global, so they are taken out again even when an ASSERT ends the
    // test early. Being declared after services and before the agent, this runs once the agent is
    // gone and while services still exists.
    struct Restore {
        ~Restore() { wb::webaids::TRWebAndAidsServices::install(nullptr); }
    } restore;
    QWidget parent;
    {
        // Built before initialize(), so the controller is not connected and the dictionary's tab
        // is left out. The agent made after connecting has three.
        TUDicViewAgent without(&parent, nullptr);
        EXPECT_EQ(without.tabCount(), 2) << "a tab without a server";
        EXPECT_EQ(without.morvButton(QStringLiteral("MorvSpeech")), nullptr);
    }
    server.initialize();
    ASSERT_TRUE(server.isConnectedMorvSrv());
    TUDicViewAgent agent(&parent, nullptr);
    ASSERT_EQ(agent.tabCount(), 3);
    agent.selectTab(2);
    for (const char* name : {"MorvHistoryBack", "MorvHistoryForward", "MorvPrevWord", "MorvNextWord", "MorvSpeech"})
        EXPECT_FALSE(agent.morvButton(QLatin1String(name))->isEnabled()) << name;
    agent.setSearchKeyword(QStringLiteral("cat"), true);
    // The second word gives the history a page to go back to. Dog has eel after it but no sound,
    // which is what the button checks below expect.
    agent.setSearchKeyword(QStringLiteral("dog"), true);
    // The buttons follow when the page has loaded.
    EXPECT_FALSE(agent.morvButton(QStringLiteral("MorvHistoryBack"))->isEnabled());
    services.pages.last->finishLoad();
    EXPECT_TRUE(agent.morvButton(QStringLiteral("MorvHistoryBack"))->isEnabled());
    EXPECT_TRUE(agent.morvButton(QStringLiteral("MorvNextWord"))->isEnabled());
    EXPECT_FALSE(agent.morvButton(QStringLiteral("MorvSpeech"))->isEnabled());
    EXPECT_FALSE(agent.morvHeader()->text().isEmpty());
    // Back leads to cat, the one entry with a sound, and leaves dog ahead, so both the sound and
    // the forward button come on.
    QTest::mouseClick(agent.morvButton(QStringLiteral("MorvHistoryBack")), Qt::LeftButton);
    EXPECT_TRUE(agent.morvButton(QStringLiteral("MorvSpeech"))->isEnabled()) << "cat has a sound";
    EXPECT_TRUE(agent.morvButton(QStringLiteral("MorvHistoryForward"))->isEnabled());
    QTest::mouseClick(agent.morvButton(QStringLiteral("MorvSpeech")), Qt::LeftButton);
    EXPECT_TRUE(folder.requests().contains(QStringLiteral("playSound 256,5")));
    // A server that goes away: the next request answers NO, the controls disable.
    folder.stop();
    // The controller only learns of the dead server when it sends something, and this click is
    // what makes it send.
    QTest::mouseClick(agent.morvButton(QStringLiteral("MorvNextWord")), Qt::LeftButton);
    EXPECT_FALSE(server.isConnectedMorvSrv());
    agent.updateMorvUI();
    for (const char* name : {"MorvHistoryBack", "MorvHistoryForward", "MorvPrevWord", "MorvNextWord", "MorvSpeech"})
        EXPECT_FALSE(agent.morvButton(QLatin1String(name))->isEnabled()) << name;
}

}  // namespace dicview
