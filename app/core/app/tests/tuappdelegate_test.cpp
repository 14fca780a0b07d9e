/*
 * Drives the application delegate through launch, menus, notifications and quit, with recording
 * fakes for the subsystems around it. The fakes write their calls into one shared log, so a test
 * can compare what was called and in which order. Editors, documents and the translation-memory
 * window reach the delegate through global objects, which the fixture sets before each test and
 * clears afterwards. Work that the delegate puts off to the event loop is waited for with QTest
 * before its effect is checked.
 */
#include "wb/app/tuappdelegate.h"

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "wb/alert.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/apptest/recording_app_subsystems.h"
#include "wb/app/tuprogram_subsystems.h"
#include "wb/edition.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon_editmode.h"
#include "wb/editor/tupairwin_toolbar.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/server_services.h"
#include "wb/trapppreference.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

namespace wb {
namespace {

using apptest::CallLog;
using apptest::FakePairCon;
using apptest::RecordingAppSubsystems;
using apptest::RecordingPortWindow;
using apptest::RecordingTransMemWindow;

// Makes the application object once for all tests and keeps it to the end of the run. The static
// argc and argv have to outlive it, since QApplication refers to them.
void ensureApp() {
    static int argc = 1;
    static char name[] = "app_delegate_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
}

// The members are destroyed from the bottom up, so the delegate goes before the documents, the
// fakes and the preferences it was given. log comes before subsystems because that fake is built
// on it.
class DelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        Edition::set(EditionKind::EJ);
        // The document context is one object for the whole process; a pointer left by another test
        // would lead to a fake that is gone.
        TUDocumentContext::instance().reset();
        TUDocumentContext::instance().managerFactory = &managers;
        TUDocumentContext::instance().appPreference = &pref;
        // Made anew for each test and installed as the shared controller, so the delegate's calls
        // to the translation memory end up in the log as "tm." lines.
        memory = std::make_shared<RecordingTransMemWindow>(log);
        TransMemController::setSharedTransMemController(memory);
    }
    void TearDown() override {
        // The delegate goes first, while the objects it works with still exist. The documents
        // follow before the context is reset, because they were made with the factories it points
        // to.
        delegate.reset();
        TransMemController::setSharedTransMemController(nullptr);
        documents.clear();
        TUDocumentContext::instance().reset();
        // The edition is global too, and several tests switch it to JE.
        Edition::set(EditionKind::EJ);
    }
    TUAppDelegate& make() {
        // A second call builds the new delegate before the assignment destroys the old one, and
        // any reference from an earlier make() is invalid afterwards.
        delegate = std::make_unique<TUAppDelegate>(subsystems, pref, dir.filePath("NetworkSettings"));
        return *delegate;
    }
    // A document with a fake editor, made current as its window would make it.
    TUDocument* openDocument() {
        // Has to be in place before the document is made, so that its editor is a fake one.
        TUDocumentContext::instance().editorFactory = &editors;
        documents.push_back(std::make_unique<TUDocument>());
        TUDocument* d = documents.back().get();
        // Making the document main is what turns it into the current document that the delegate
        // looks for.
        TUDocument::documentWindowDidBecomeMain(d);
        return d;
    }
    // The log without the calls named in except, in their order; duplicates stay.
    QStringList calls(const QStringList& except = {}) const {
        QStringList out;
        for (const QString& c : log.calls)
            if (!except.contains(c)) out.append(c);
        return out;
    }

    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    TRAppPreference pref{defaults};
    CallLog log;
    RecordingAppSubsystems subsystems{log};
    apptest::FakeManagerFactory managers;
    apptest::FakeEditorFactory editors;
    std::shared_ptr<RecordingTransMemWindow> memory;
    std::vector<std::unique_ptr<TUDocument>> documents;
    std::unique_ptr<TUAppDelegate> delegate;
};

TEST_F(DelegateTest, LaunchAndQuitRunInTheirOrder) {
    // Both editions run the same steps apart from two: at launch EJ sets up the decoder where JE
    // starts the EJ server, and at quit EJ sets the dictionary where JE ends that server.
    for (EditionKind edition : {EditionKind::EJ, EditionKind::JE}) {
        SCOPED_TRACE(Edition::suffix(edition).toStdString());
        Edition::set(edition);
        log.clear();
        // The host and the timeout come back in the "configureEngine host||45" line, which shows
        // that the preferences are read before the engine is connected.
        pref.setObject(QStringLiteral("host"), QStringLiteral("TRSystem"), QStringLiteral("TRHostName"));
        pref.setInt(45, QStringLiteral("TRSystem"), QStringLiteral("TRTimeout"));
        TUAppDelegate& d = make();
        d.applicationWillFinishLaunching();
        d.applicationDidFinishLaunching();
        d.applicationWillTerminate();
        // Destroyed before the comparison, so calls made by the destructor would show up in the
        // log too.
        delegate.reset();
        const bool ej = edition == EditionKind::EJ;
        const QStringList expected = {
            "makeWorkspaces", "makeServiceProvider", "initEngineLock", "makeDocumentController",
            "dicSearchSetFrameFromReference", "makePreferenceWindow",
            "prefPaneWithDescription TRPageFontsColors", "prefPaneWithDescription TRPageLookFeel",
            "configureEngine host||45", "connectEngine", ej ? "initDecoder" : "launchEJServer",
            "tm.checkUserDatabase", "tm.dbCorrect 1", "tm.doSearchSetting", "makeGhostDocument",
            "updateCheck",
            // Quit: the system dictionary alone before the disconnect, the preferences after.
            ej ? "setDictNameOfCurrent \tS01" : "quitEJServerIfNeed", "disconnectEngine",
            "releaseServiceProvider", "tm.windowClose", "synchronizePreferences",
            "releasePreferenceWindow", "terminateOuterDictionary", "exitEngineLock"};
        // The whole list is compared, so an extra, missing or swapped call fails the test.
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(DelegateTest, PreparingTheMemoryAtLaunchOffSkipsOnlyTheSearchSettings) {
    pref.setBool(false, QStringLiteral("TRSystem"), QStringLiteral("TRTransMemPrepareOnAppLaunch"));
    // With an outer dictionary present the launch initializes it. The order test leaves this flag
    // alone, and its list has no such call.
    subsystems.outerDictionary = true;
    make().applicationWillFinishLaunching();
    // The preference holds back the search settings; the user database is still checked and
    // corrected.
    EXPECT_EQ(log.count("tm.doSearchSetting"), 0);
    EXPECT_EQ(log.count("tm.checkUserDatabase"), 1);
    EXPECT_EQ(log.count("tm.dbCorrect 1"), 1);
    EXPECT_EQ(log.count("initializeOuterDictionary"), 1);
}

TEST_F(DelegateTest, SplashStaysItsTimeWhileTheLaunchGoesOn) {
    QWidget panel;
    qint64 now = 0;
    bool shownDuringLaunch = false;
    // Runs in the middle of the launch, at the connect step. It notes that the panel is already up
    // and moves the clock from 0 to 400.
    subsystems.onConnectEngine = [&] {
        shownDuringLaunch = panel.isVisible();
        now = 400;  // the launch's own work takes time
    };
    TUAppDelegate& d = make();
    d.setSplashWindow(&panel);
    // The splash reads this clock instead of real time, which makes the delay below exact.
    d.setSplashClock([&now] { return now; });
    d.applicationWillFinishLaunching();
    EXPECT_TRUE(shownDuringLaunch);
    // The launch returned at once; the panel goes 1.5 s after step 1, by a timer.
    EXPECT_TRUE(panel.isVisible());
    // 1500 - 400 = 1100: the launch's own work counts towards the time the panel stays.
    EXPECT_EQ(d.splash()->hideDelayMs(), 1100);
    EXPECT_EQ(log.count("updateCheck"), 0);
    d.applicationDidFinishLaunching();
    EXPECT_EQ(log.count("updateCheck"), 1);

    // Without the preference nothing is shown and nothing waits.
    panel.hide();
    pref.setBool(false, QStringLiteral("TRSystem"), QStringLiteral("TRShowSplashWindow"));
    TUAppDelegate& off = make();
    off.setSplashWindow(&panel);
    off.applicationWillFinishLaunching();
    EXPECT_FALSE(panel.isVisible());
    // -1 stands for no hide timer at all.
    EXPECT_EQ(off.splash()->hideDelayMs(), -1);
}

TEST_F(DelegateTest, QuitAsksTheReviewAndCancelKeepsRunning) {
    TUAppDelegate& d = make();
    int reviews = 0;
    // Returning false is the user's cancel. The quit must then stop before anything is shut down,
    // which the missing disconnect shows.
    d.setQuitReview([&reviews] {
        ++reviews;
        return false;
    });
    EXPECT_FALSE(d.terminate());
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(log.count("disconnectEngine"), 0);
    // The Quit item goes through the same review.
    QMenuBar bar;
    d.installMenus(bar);
    QMenu* app = bar.actions().first()->menu();
    ASSERT_TRUE(app);
    // Menu items carry their selector as data, so the Quit item is found by that and not by its
    // title, which may differ by language.
    QAction* quit = nullptr;
    for (QAction* a : app->actions())
        if (a->data().toString() == QLatin1String("terminate:")) quit = a;
    ASSERT_TRUE(quit);
    quit->trigger();
    EXPECT_EQ(reviews, 2);
}

TEST_F(DelegateTest, RecentEditorsNameOnlySurvivingOnes) {
    TUAppDelegate& d = make();
    d.applicationWillFinishLaunching();
    RecordingPortWindow importWindow, exportWindow;
    subsystems.importWindow = &importWindow;
    subsystems.exportWindow = &exportWindow;
    // Showing the windows makes them known to the delegate, which from then on keeps their client
    // in step with the current editor.
    d.tmShowImportWindow();
    d.tmShowExportWindow();
    // Does the same for the translation-memory window.
    d.trSetTransMemControllerNotification(memory.get());
    auto a = std::make_unique<FakePairCon>(log);
    auto b = std::make_unique<FakePairCon>(log);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    const QString change = QString::fromLatin1(kTMKeyWindowChangeNotification);
    const QString close = QString::fromLatin1(kTMKeyWindowCloseNotification);
    // The order a, b, a leaves b, a: an editor that becomes key again moves to the end and is not
    // listed twice, and the last entry is the current one.
    center.post(change, static_cast<::TUPairCon*>(a.get()));
    center.post(change, static_cast<::TUPairCon*>(b.get()));
    center.post(change, static_cast<::TUPairCon*>(a.get()));
    EXPECT_EQ(d.recentEditors(), (QList<::TUPairCon*>{b.get(), a.get()}));
    EXPECT_EQ(d.currentTUPairCon(), a.get());
    EXPECT_EQ(memory->client, a.get());

    // Closing the current editor hands its place to the one used before it, and the three windows
    // must follow.
    center.post(close, static_cast<::TUPairCon*>(a.get()));
    EXPECT_EQ(d.recentEditors(), (QList<::TUPairCon*>{b.get()}));
    EXPECT_EQ(d.currentTUPairCon(), b.get());
    for (::TUPairCon* client : {memory->client, importWindow.client, exportWindow.client})
        EXPECT_EQ(client, b.get());

    // A closing editor that becomes key again after its close notification, then goes
    // without one: it is never named once gone.
    center.post(change, static_cast<::TUPairCon*>(a.get()));
    EXPECT_EQ(memory->client, a.get());
    // Destroyed with no close notification, so the delegate has to notice the end of the object
    // itself; otherwise the list and the clients would keep a dangling pointer.
    a.reset();
    EXPECT_EQ(d.recentEditors(), (QList<::TUPairCon*>{b.get()}));
    EXPECT_EQ(d.currentTUPairCon(), b.get());
    EXPECT_EQ(memory->client, b.get());

    center.post(close, static_cast<::TUPairCon*>(b.get()));
    EXPECT_TRUE(d.recentEditors().isEmpty());
    EXPECT_EQ(d.currentTUPairCon(), nullptr);
    // With the last editor gone the windows get a null client, not the former one.
    EXPECT_EQ(memory->client, nullptr);
    EXPECT_EQ(importWindow.client, nullptr);
}

TEST_F(DelegateTest, ServicesTextIsGivenOnceThenNothing) {
    TUAppDelegate& d = make();
    // Keeps the text until a document asks for it and counts one pending hand-over.
    d.newDocumentWihtString(QStringLiteral("Hello."));
    EXPECT_EQ(d.serviceCounter(), 1);
    EXPECT_EQ(d.stringForService(), QStringLiteral("Hello."));
    // The first read takes the text away, so a second document cannot receive the same text.
    EXPECT_TRUE(d.stringForService().isNull());
    // The launch's untitled document counts as the pending hand-over.
    EXPECT_FALSE(d.applicationOpenUntitledFile());
    d.newDocumentWihtString(QStringLiteral("Later."));
    // A later text goes through the same way; the earlier reads have left nothing behind.
    EXPECT_EQ(d.stringForService(), QStringLiteral("Later."));
    EXPECT_TRUE(d.stringForService().isNull());
}

TEST_F(DelegateTest, ValidationFollowsWindowsAndTheDocumentsMode) {
    TUAppDelegate& d = make();
    d.applicationWillFinishLaunching();
    RecordingPortWindow importWindow;
    RecordingPortWindow exportWindow;
    subsystems.importWindow = &importWindow;
    subsystems.exportWindow = &exportWindow;
    d.tmShowImportWindow();
    // The memory window has to be announced for its state to count in the validation below.
    d.trSetTransMemControllerNotification(memory.get());
    struct Case {
        const char* selector;
        int tag;
    };
    const Case cases[] = {{"showAppPreference:", 0}, {"showSerialTransWindow:", 702},
                          {"tmShowTransMem:", 601},   {"tmLikeSearch:", 602},
                          {"tmShowExportWindow:", 613}, {"tmDelete:", 615}};
    // The import window is known to the delegate but hidden, and a hidden window does not turn the
    // items off.
    for (const Case& c : cases) EXPECT_TRUE(d.validateMenuItem(c.selector, c.tag)) << c.selector;
    // Registering needs an editor to take the pairs from, and no document is open yet.
    EXPECT_FALSE(d.validateMenuItem("tmAllLockRegist:", 612));  // no editor
    // While the import window is up, all the items in the table are off, the preferences included;
    // the same holds for the memory's registration window below.
    importWindow.visible = true;
    for (const Case& c : cases) EXPECT_FALSE(d.validateMenuItem(c.selector, c.tag)) << c.selector;
    importWindow.visible = false;
    memory->allRegVisible = true;
    EXPECT_FALSE(d.validateMenuItem("showAppPreference:", 0));
    memory->allRegVisible = false;

    // An Asian document: the batch commands and the memory's items are off, others stay.
    TUDocument* document = openDocument();
    document->setUseMultiLangAsia(true);
    EXPECT_TRUE(d.validateMenuItem("showAppPreference:", 0));
    for (const char* batch : {"showSerialTransWindow:", "addSerialTransFile:", "trstTranslate:", "showLexbench:"})
        EXPECT_FALSE(d.validateMenuItem(batch, 0)) << batch;
    // The selector stays the same while the tag runs from 601 to 615, so this checks that the tag
    // alone is enough to turn an item of the memory off.
    for (int tag = 601; tag <= 615; ++tag) EXPECT_FALSE(d.validateMenuItem("tmLikeSearch:", tag)) << tag;
}

TEST_F(DelegateTest, TheEditorsCommandChainEndsHereForTheApplicationsOwnSelectors) {
    TUAppDelegate& d = make();
    // Building the delegate installs it as the end of the editor's command chain; no launch step
    // is needed for that.
    ASSERT_EQ(editor::TUApplicationResponderInstance(), &d);
    for (const char* s : {"tmShowTransMem:", "showHideBookmarkPalette:", "tmAllBookmarkRegist:",
                          "showAppPreference:", "tmShowImportWindow:"})
        EXPECT_EQ(editor::TUApplicationResponderFor(QString::fromLatin1(s)), &d) << s;
    // No selector of the editor's own menus and toolbar is taken from the windows.
    QStringList windowSelectors;
    for (const editor::TUMenuSpec& menu : editor::TUDocumentMenuSpecs())
        for (const editor::TUMenuItemSpec& item : menu.items) windowSelectors << item.selector;
    for (const EditionKind edition : {EditionKind::EJ, EditionKind::JE})
        for (const editor::TUToolbarItemSpec& item : editor::TUToolbarItemTable(edition))
            if (item.action != QLatin1String("tmShowTransMem:")) windowSelectors << item.action;
    for (const QString& s : windowSelectors) EXPECT_FALSE(d.respondsToSelector(s)) << s.toStdString();
    // The open command is the document controller's, behind the delegate.
    subsystems.hasDocuments = true;
    ASSERT_TRUE(d.respondsToSelector(QStringLiteral("openDocument:")));
    editor::TUApplicationResponderFor(QStringLiteral("openDocument:"))->performMenuItem(QStringLiteral("openDocument:"), 0);
    editor::TUApplicationResponderFor(QStringLiteral("showHideBookmarkPalette:"))
        ->performMenuItem(QStringLiteral("showHideBookmarkPalette:"), 0);
    // The three names left out are logged when the delegate is built; what remains are the two
    // commands sent above, in that order.
    EXPECT_EQ(calls({QStringLiteral("makeWorkspaces"), QStringLiteral("makeServiceProvider"),
                     QStringLiteral("initEngineLock")}),
              (QStringList{QStringLiteral("openDocument"), QStringLiteral("showBookmarkPalette")}));
    // The palette is now visible, so its item must offer to close it. decorateMenuItem() finds the
    // item by the selector in its data.
    subsystems.paletteVisible = true;
    QAction item;
    item.setData(QStringLiteral("showHideBookmarkPalette:"));
    d.decorateMenuItem(item);
    EXPECT_EQ(item.text(), localizedString(QStringLiteral("Bookmark"), QStringLiteral("Close BookmarkPalette")));
    // A change to an Asian edit mode closes the translation-memory window, only when shown.
    editor::TUEditModeHooksInstance().closeTransMemWindow();
    memory->visible = true;
    editor::TUEditModeHooksInstance().closeTransMemWindow();
    EXPECT_EQ(log.calls.count(QStringLiteral("tm.closeWindow")), 1);
    // The destructor has to take the delegate out of the command chain, or the editor would call
    // into a destroyed object.
    delegate.reset();
    EXPECT_EQ(editor::TUApplicationResponderInstance(), nullptr);
}

TEST_F(DelegateTest, RegistrationWithoutADocumentOpensOneAndTheDialogOnce) {
    int made = 0;
    // Stands in for the application's way of opening a document. This one becomes current, so the
    // repeated request finds it.
    TUDocumentContext::instance().newDocument = [&] {
        ++made;
        return openDocument();
    };
    // Names a dictionary that can be written to; without one the user would get an alert instead
    // of the dialog.
    subsystems.userDictionary = QStringLiteral("user");
    TUAppDelegate& d = make();
    d.applicationDidFinishLaunching();
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kTRDicRegNotification), nullptr,
                                             {{QString::fromLatin1(kTRWordKey), QStringLiteral("cat")},
                                              {QString::fromLatin1(kTRHinshiKey), 3}});
    // The document is made while the notification is being posted; the dialog comes later, from
    // the event loop.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.count("showRegistrationDialog") > 0; }, 2000));
    // Gives a second request time to arrive, so that a repeated document or dialog would be seen
    // by the checks that follow.
    QTest::qWait(20);
    EXPECT_EQ(made, 1);
    // The line holds the title, the dictionary, the word and the part of speech from the
    // notification, and there must be exactly one.
    EXPECT_EQ(log.matching("showRegistrationDialog"),
              QStringList{"showRegistrationDialog " +
                          wb::localizedString(QStringLiteral("DicReg"),
                                              QStringLiteral("EJ Dictionary registration")) +
                          "|user|cat|3"});
    // The dialog looks words up in the system dictionary alone; the list comes back after.
    EXPECT_EQ(log.matching("setDictNameOfCurrent"),
              (QStringList{"setDictNameOfCurrent \tS01", "setDictNameOfCurrent \tU10\tS01"}));
}

TEST_F(DelegateTest, RequestsThatFindNoDocumentArePostedAgainOnlyOnce) {
    // The document made never becomes current (it has no window): no loop.
    int made = 0;
    TUDocumentContext::instance().newDocument = [&] {
        ++made;
        // Made without a window, so it does not become the current document and the request posted
        // again still finds none.
        documents.push_back(std::make_unique<TUDocument>(TUDocument::WithoutWindow{}));
        return documents.back().get();
    };
    TUAppDelegate& d = make();
    d.applicationDidFinishLaunching();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(QString::fromLatin1(kTRDicRegNotification), nullptr,
                {{QString::fromLatin1(kTRWordKey), QStringLiteral("cat")}});
    // The first try opens a document and posts the request once more; that second try must give up
    // instead of opening another.
    EXPECT_EQ(made, 1);
    center.post(QString::fromLatin1(kTROpenPrePanefNotification), nullptr,
                {{QString::fromLatin1(kTRPaneLabelKey), QStringLiteral("PageLexiconEJ")}});
    // The pane request has its own single repeat, so it adds one more document and no further
    // ones.
    EXPECT_EQ(made, 2);
    // Lets any request still queued run before the log is checked.
    QTest::qWait(20);
    EXPECT_EQ(log.count("showRegistrationDialog"), 0);
}

TEST_F(DelegateTest, PaneRequestGoesToTheCurrentEditorAndNoUserDictionaryOffersThePane) {
    TUAppDelegate& d = make();
    d.applicationDidFinishLaunching();
    openDocument();
    FakePairCon* editor = editors.lastPairCon;
    ASSERT_TRUE(editor);
    // No user dictionary is set in the subsystems, so the request leads to an alert; answer 0
    // picks its first button.
    ScriptedAlerts alerts;
    alerts.answer(0);  // "Set"
    d.showRegisterWindow({{QString::fromLatin1(kTRWordKey), QStringLiteral("cat")}});
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().message,
              wb::localizedString(QStringLiteral("Localizable"),
                                  QStringLiteral("A rewritable user's dictionary isn't set.")));
    // The pane is opened from the event loop after the alert is closed, hence the wait. It is the
    // current editor's log that gets the call, not the subsystems' one.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return editors.log.count("showDocPreferenceWithLabel PageLexiconEJ") == 1; }, 2000));
    // Choosing to set a dictionary ends the request; the registration dialog does not follow.
    EXPECT_EQ(log.count("showRegistrationDialog"), 0);
}

TEST_F(DelegateTest, TheDictionaryPaneButtonsOpenTheLexiconPaneOfTheCurrentEditor) {
    TUAppDelegate& d = make();
    d.applicationDidFinishLaunching();
    openDocument();
    QWidget drawer;
    // The pane gets no reference to the delegate, so its buttons have to reach it through
    // notifications or the command chain.
    editor::TUDicViewAgent pane(&drawer, nullptr);
    for (QPushButton* button : {pane.prefButton(), pane.listButton()}) {
        // Cleared for each button, so the second one cannot pass on the call made by the first.
        editors.log.clear();
        button->click();
        EXPECT_EQ(editors.log.matching("showDocPreferenceWithLabel"),
                  QStringList{"showDocPreferenceWithLabel PageLexiconEJ"})
            << button->text().toStdString();
    }
}

TEST_F(DelegateTest, NetworkSettingsReachTheServerClientWithoutThePasswordOnDisk) {
    const QString path = dir.filePath("NetworkSettings");
    TRNetworkSettings settings(path);
    settings.connectionTimeOut = 5;
    settings.useProxy = true;
    settings.proxyHost = QStringLiteral("proxy.example");
    settings.proxyPort = QStringLiteral("3128");
    settings.usePassword = true;
    settings.proxyAccount = QStringLiteral("me");
    // Goes into the object and must stay there: synchronize() writes the other settings and leaves
    // this one out.
    settings.setSessionProxyPassword(QStringLiteral("s3cret"));
    ASSERT_TRUE(settings.synchronize());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Readable and writable by the owner alone, since the file holds the proxy account.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret"));

    TUAppDelegate& d = make();
    EXPECT_FALSE(SoapTranManager::settings().entryPoint.isEmpty());
    // The launch reads the file and passes the values to the server client. The port is kept as
    // text in the settings and arrives as the number 3128.
    d.applicationWillFinishLaunching();
    EXPECT_EQ(SoapTranManager::settings().proxyHost, QStringLiteral("proxy.example"));
    EXPECT_EQ(SoapTranManager::settings().proxyPort, 3128);
    EXPECT_EQ(SoapTranManager::settings().proxyAccount, QStringLiteral("me"));
    EXPECT_EQ(SoapTranManager::settings().connectionTimeOut, 5);
    // The password is held for the session only.
    d.networkSettings().setSessionProxyPassword(QStringLiteral("s3cret"));
    // Passes the delegate's settings to the client again; setting the password alone does not do
    // that in this test.
    d.applyRelayne();
    EXPECT_EQ(SoapTranManager::settings().proxyPassword, QStringLiteral("s3cret"));

    // A change of the file reaches the client.
    QSignalSpy applied(&d, &TUAppDelegate::networkSettingsApplied);
    // With the proxy switched off, host, port and password must all be emptied in the client,
    // although the host is still filled in the settings object.
    settings.useProxy = false;
    ASSERT_TRUE(settings.synchronize());
    ASSERT_TRUE(applied.wait(5000));
    EXPECT_TRUE(SoapTranManager::settings().proxyHost.isEmpty());
    EXPECT_EQ(SoapTranManager::settings().proxyPort, 0);
    EXPECT_TRUE(SoapTranManager::settings().proxyPassword.isEmpty());
    d.applicationWillTerminate();
    // Opened anew to read the file as it stands after the quit, so a password written while
    // running or at shutdown would be found.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret"));
}

TEST_F(DelegateTest, MenusAreFoundByTagAndAdaptedAtLaunch) {
    // Index 1 has to come back as the check mark on the second search engine.
    pref.setInt(1, QStringLiteral("TRWebSearch"), QStringLiteral("TRSelectedEngineIndex"));
    TUAppDelegate& d = make();
    QMenuBar bar;
    // A menu that is in the bar beforehand. The application menu must still end up as the first
    // one, which the checks below rely on.
    bar.addMenu(QStringLiteral("File"))->menuAction()->setProperty("tag", 13);
    d.installMenus(bar);
    d.applicationWillFinishLaunching();
    QMenu* app = bar.actions().first()->menu();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->actions().first()->text(), QStringLiteral("About WorkbenchEJ"));
    // The first number is the tag of the menu in the bar and the second that of the item holding
    // the submenu, so titles and positions do not matter.
    QMenu* web = TUAppDelegate::submenuWithTag(bar, 2, 101);
    ASSERT_TRUE(web);
    ASSERT_EQ(web->actions().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // An engine's tag is its index, and all three share one selector, so the tag tells the
        // command which engine to use.
        EXPECT_EQ(web->actions()[i]->property("tag").toInt(), i);
        EXPECT_EQ(web->actions()[i]->data().toString(), QStringLiteral("doWebSearch:"));
        EXPECT_EQ(web->actions()[i]->isChecked(), i == 1);
    }
    // The memory's items carry their tags; the dictionary tool starts by argument vector.
    QList<int> tags;
    // 6 is the translation memory's menu. Separators carry no command and are passed over.
    for (QAction* top : bar.actions())
        if (top->property("tag").toInt() == 6)
            for (QAction* a : top->menu()->actions())
                if (!a->isSeparator()) tags.append(a->property("tag").toInt());
    EXPECT_EQ(tags.first(), 601);
    EXPECT_TRUE(tags.contains(615));
    // A failed start must end in one alert that names the program, after a single attempt.
    subsystems.launchSucceeds = false;
    ScriptedAlerts alerts;
    d.performMenuItem(QStringLiteral("launchLexbench:"), 701);
    EXPECT_EQ(log.count("launchProgram Lexbench"), 1);
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().informativeText, QStringLiteral("Lexbench"));
    // The bookmark palette item tells what it will do.
    subsystems.paletteVisible = true;
    // Titles that depend on state are refreshed by the validation, so the palette's new state
    // shows up after this call.
    d.validateMenus(bar);
    bool retitled = false;
    for (QAction* top : bar.actions())
        if (top->property("tag").toInt() == 10)
            retitled = top->menu()->actions().first()->text() ==
                       wb::localizedString(QStringLiteral("Bookmark"),
                                           QStringLiteral("Close BookmarkPalette"));
    EXPECT_TRUE(retitled);
}

TEST_F(DelegateTest, JapaneseToEnglishTranslationOptionsComeFromTheStyle) {
    Edition::set(EditionKind::JE);
    TUAppDelegate& d = make();
    QMenuBar bar;
    d.installMenus(bar);
    d.applicationWillFinishLaunching();
    const TRPreference& style = TUDocument::currentDocument().pref();
    // Read from the style of the current document, so the test follows the shipped values instead
    // of repeating them.
    const PlistArray subjects =
        style.objectForSection(QStringLiteral("TRTranslateJE"), QStringLiteral("TRNotSubjectArray")).toArray();
    QMenu* notSubject = TUAppDelegate::submenuWithTag(bar, 3, 303);
    QMenu* omitted = TUAppDelegate::submenuWithTag(bar, 3, 305);
    ASSERT_TRUE(notSubject && omitted);
    ASSERT_EQ(notSubject->actions().size(), subjects.size());
    ASSERT_GT(subjects.size(), 1);
    EXPECT_EQ(notSubject->actions()[1]->text(), subjects.at(1).toString());
    // Tags start at 1, not 0: the item at index 0 is option 1 and the item at index 1 is option 2.
    EXPECT_EQ(notSubject->actions()[0]->property("tag").toInt(), 1);
    EXPECT_EQ(notSubject->actions()[1]->property("tag").toInt(), 2);
    // The style may come without omitted-subject forms; where there are some, their tags start at
    // 12.
    if (!omitted->actions().isEmpty()) EXPECT_EQ(omitted->actions()[0]->property("tag").toInt(), 12);
}

// The translate items of a menu: "tag title" each, none of another selector.
QStringList translateItems(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        if (a->data().toString() == QLatin1String("doTranslate:"))
            out << QString::number(a->property("tag").toInt()) + u' ' + a->text();
    return out;
}

// An item's tag is the option it translates with: a subject beyond the ninth or an omitted-subject
// form beyond the fourth would translate with another option, so it is left out (and logged).
TEST_F(DelegateTest, TranslationOptionItemsAreTaggedByOptionAndCappedAtTheOptionsThereAre) {
    Edition::set(EditionKind::JE);
    TUAppDelegate& d = make();
    QMenuBar bar;
    d.installMenus(bar);
    d.applicationWillFinishLaunching();
    TRPreference& style = TUDocument::currentDocument().pref();
    const QString section = QStringLiteral("TRTranslateJE");
    // Wraps a string list as a property-list array, the form in which the style keeps it.
    auto strings = [](const QStringList& list) {
        PlistArray array;
        for (const QString& s : list) array.append(PlistValue(s));
        return PlistValue(array);
    };
    // Two more than the nine subjects that have an option, so "j" and "k" must be missing from the
    // menu.
    const QStringList eleven = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    const struct {
        QStringList subjects, omitted;
        QStringList items303, items305;
        // One line is logged for each list that was cut, not for each item: eleven subjects and
        // six forms give 2, not 4.
        int logLines;
    } cases[] = {
        // The empty element shows the not-subject string; an empty omit array, an empty submenu.
        {{"He", "", "They"}, {}, {"1 He", "2 someone", "3 They"}, {}, 0},
        {eleven,
         {"Be/Take", "Am/Take", "Are/Take", "Is/Takes", "Was/Took", "Were/Took"},
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 f", "7 g", "8 h", "9 i"},
         {"12 Be/Take", "13 Am/Take", "14 Are/Take", "15 Is/Takes"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subjects.join(u',').toStdString());
        style.setObject(strings(c.subjects), section, QStringLiteral("TRNotSubjectArray"));
        style.setObject(PlistValue(QStringLiteral("someone")), section, QStringLiteral("TRNotSubjectString"));
        style.setObject(strings(c.omitted), section, QStringLiteral("TROmitSubjectArray"));
        QStringList log;
        // Installed just around the menu setup, so log lines from elsewhere are not counted.
        setSystemLogSinkForTesting([&log](const QString& line) { log << line; });
        // Builds the items anew in the same menus. In the second case no item of the first one may
        // be left.
        d.setupTranOptionMenu(bar);
        setSystemLogSinkForTesting({});
        EXPECT_EQ(translateItems(TUAppDelegate::submenuWithTag(bar, 3, 303)), c.items303);
        EXPECT_EQ(translateItems(TUAppDelegate::submenuWithTag(bar, 3, 305)), c.items305);
        EXPECT_EQ(log.size(), c.logLines) << log.join(u'\n').toStdString();
    }
}

// The default style: item k of the subjects names the pronoun option k adds, and the omitted
// subject has its four verb forms.
TEST_F(DelegateTest, TheDefaultStylesTranslationOptions) {
    Edition::set(EditionKind::JE);
    TUAppDelegate& d = make();
    QMenuBar bar;
    d.installMenus(bar);
    d.applicationWillFinishLaunching();
    const QString notSubject = TUDocument::currentDocument().pref().stringForSection(
        QStringLiteral("TRTranslateJE"), QStringLiteral("TRNotSubjectString"));
    // The first item is the style's not-subject string, and the pronouns follow from tag 2. Eight
    // items stay under the limit of nine, so nothing is cut.
    EXPECT_EQ(translateItems(TUAppDelegate::submenuWithTag(bar, 3, 303)),
              QStringList({"1 " + notSubject, "2 I", "3 you", "4 it", "5 he", "6 she", "7 we", "8 they"}));
    EXPECT_EQ(translateItems(TUAppDelegate::submenuWithTag(bar, 3, 305)),
              QStringList({"12 Be/Take", "13 Am/Take", "14 Are/Take", "15 Is/Takes"}));
}

// The program's subsystems start and end the verify step's server through the installed
// executor.
TEST(ProgramSubsystems, LaunchAndQuitReachTheInstalledVerifyExecutor) {
    ensureApp();
    CallLog log;
    apptest::FakeVerifyExecutor executor(log);
    // The executor is global while this one is a local of the test, so it is taken out again below
    // before it goes out of scope.
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(&executor);
    {
        // Has its own block so that the subsystems are gone before the executor is removed, and
        // calls made by their destructor would still be logged.
        TUProgramSubsystems subsystems;
        subsystems.launchEJServer();
        subsystems.quitEJServerIfNeed();
    }
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(nullptr);
    EXPECT_EQ(log.calls, QStringList({"verify.launchEJServer", "verify.quitEJServerIfNeed"}));
    // Without an executor the stand-in does nothing.
    JEVerifyTransExecutor::launchEJServer();
    JEVerifyTransExecutor::quitEJServerIfNeed();
    // The count is still 2, so the calls without an executor did not reach the removed one.
    EXPECT_EQ(log.calls.size(), 2);
}

TEST(DelegateQueries, ModesFontAndLimits) {
    Edition::set(EditionKind::EJ);
    EXPECT_TRUE(TUAppDelegate::isModeEJ());
    // The verify step belongs to the JE edition; the two queries are opposites in both editions
    // tested here.
    EXPECT_FALSE(TUAppDelegate::isModeUseVerifyTrans());
    Edition::set(EditionKind::JE);
    EXPECT_FALSE(TUAppDelegate::isModeEJ());
    EXPECT_TRUE(TUAppDelegate::isModeUseVerifyTrans());
    // Set back because the edition is global and other tests rely on it.
    Edition::set(EditionKind::EJ);
    EXPECT_TRUE(TUAppDelegate::isOSTigerOrLater());
    EXPECT_TRUE(TUAppDelegate::isOSLeopardOrLater());
    EXPECT_EQ(TUAppDelegate::maxSentenceCount(), 49999);
    const struct {
        QStringList families;
        const char* font;
    } cases[] = {{{"DejaVu Sans", "IPAGothic", "Noto Sans CJK JP"}, "IPAGothic"},
                 {{"Noto Sans CJK JP"}, "Noto Sans CJK JP"},
                 {{"DejaVu Sans"}, "IPAGothic"}};
    // IPAGothic wins over Noto Sans CJK JP when both are installed. With neither present the
    // answer is IPAGothic again, so the caller gets a name in any of these cases.
    for (const auto& c : cases) EXPECT_EQ(TUJapaneseFontName(c.families), QString::fromLatin1(c.font));
}

}  // namespace
}  // namespace wb
