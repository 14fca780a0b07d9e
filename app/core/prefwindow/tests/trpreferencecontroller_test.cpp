// The preference windows' protocol, on recording pane plug-ins loaded from the plug-in folder.
#include "wb/prefwindow/trpreferencecontroller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "plugin/recording_pane.h"
#include "wb/alert.h"
#include "wb/install_paths.h"
#include "wb/notification_center.h"
#include "wb/panes/trprefpane.h"
#include "wb/plist_xml.h"
#include "wb/plugin_loader.h"
#include "wb/settings_resources.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"
#include "wb/user_defaults.h"

using wb::prefs::TRAppPrefController;
using wb::prefs::TRPreferenceController;
using DocPrefController = wb::prefs::TRDocPrefController;

// Checks the preference windows by comparing whole call sequences, not just end states. The
// fixture points the resources at a temporary folder, hands one log to the recording pane plug-ins
// and adds the store's synchronize() and the notifications to it, so the order between panes,
// store and notifications shows in a single list. Tests build a controller, act on it and call
// take() to get the lines since the previous take. The log has to be handed over before a
// controller is built, since panes write their first line when constructed.
int main(int argc, char** argv) {
    // Qt reads the platform when QApplication is constructed, so this must come first. A platform
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// A document store that records its synchronize().
class RecordingDocPreference : public TRDocPreference {
public:
    RecordingDocPreference(TRAppPreference& app, QStringList& log)
        : TRDocPreference(nullptr, app), log_(log) {}
    bool synchronize() override {
        // Logged before the base call, so the line stands ahead of anything the base call might
        // add to the log.
        log_.append(QStringLiteral("store synchronize"));
        return TRDocPreference::synchronize();
    }

private:
    // Refers to the fixture's own list, so store lines interleave with pane lines in the order
    // they happen.
    QStringList& log_;
};

// The shipped resources with the label lists replaced; a log of the panes, the store, the system
// log and the notifications.
class PrefWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString source = qEnvironmentVariable("WB_SOURCE_DIR") + QStringLiteral("/resources");
        for (const char* f : {"PrefDefaultValues.plist", "styles/SystemStyleList.plist",
                              "styles/NoStyle.trStyle", "styles/Default.trStyle",
                              "styles/Business.trStyle", "styles/Technical.trStyle",
                              "styles/Casual.trStyle"}) {
            const QString from = source + QLatin1Char('/') + QLatin1String(f);
            // Only the file name is kept, so "styles/Default.trStyle" lands as "Default.trStyle"
            // directly in the temporary folder.
            QFile::copy(from, dir.filePath(QFileInfo(from).fileName()));
        }
        setLabels({"PrefTestPaneA", "PrefTestPaneB"});
        wb::setResourceOverrideDirectory(dir.path());
        wb::setSystemLogSinkForTesting([this](const QString& line) { systemLog.append(line); });
        for (const char* label : {"PrefTestPaneA", "PrefTestPaneB"}) {
            auto* recorder = wb::PluginLoader::load<PrefTestRecorder>(QString::fromLatin1(label));
            ASSERT_NE(recorder, nullptr);
            // The plug-in keeps this pointer in a global of its library, so the panes that
            // controllers make later write to the same list, including their "init" line.
            recorder->setLog(&log);
        }
        for (const char* name : {kDocPrefChangedNotification, kAppPrefChangedNotification,
                                 wb::prefs::kAppPrefCanceledNotification}) {
            tokens.push_back(wb::NotificationCenter::defaultCenter().observe(
                QString::fromLatin1(name), nullptr,
                [this](const wb::Notification& n) { log.append("notify " + n.name); }));
        }
    }
    void TearDown() override {
        for (const char* label : {"PrefTestPaneA", "PrefTestPaneB"}) {
            // The plug-in's global would otherwise still point at this fixture's log after the
            // fixture is gone.
            wb::PluginLoader::load<PrefTestRecorder>(QString::fromLatin1(label))->setLog(nullptr);
        }
        wb::setSystemLogSinkForTesting({});
        wb::setResourceOverrideDirectory({});
        // The tab indexes live in the standard defaults, not in the fixture's own file, so a
        // leftover value would decide which tab the next test opens on.
        wb::UserDefaults::standard().removeObject(QStringLiteral("TRAppPrefTabIndex"));
        wb::UserDefaults::standard().removeObject(QStringLiteral("TRDocPrefTabIndex"));
    }
    // Writes the same list for the document and the application window, replacing the earlier
    // files. A test that wants other labels calls it before building its controller.
    void setLabels(const QStringList& labels) {
        wb::PlistArray array;
        for (const QString& l : labels) array.append(l);
        for (const char* name : {"PrefDocLabels.plist", "PrefAppLabels.plist"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(wb::writePlistXml(wb::PlistValue(array)));
        }
    }
    // Empties the log as it returns it, so each comparison covers only what happened since the
    // last call. Some tests call it just to drop lines they don't check.
    QStringList take() {
        QStringList out = log;
        log.clear();
        return out;
    }

    // Members are built in this order: the defaults need the folder's path and the application
    // store needs the defaults.
    QTemporaryDir dir;
    wb::UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    TRAppPreference app{defaults};
    QStringList log;
    QStringList systemLog;
    // Declared last and so destroyed first, while the log that the observers append to still
    // exists.
    std::vector<wb::ObserverToken> tokens;
};

// A file that can't be opened reads as empty, the same as an empty file.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList tabTitles(const TRPreferenceController& c) {
    QStringList titles;
    for (int i = 0; i < c.tabView()->count(); ++i) titles.append(c.tabView()->tabText(i));
    return titles;
}

}  // namespace

TEST_F(PrefWindowTest, AMissingPanePlugInGivesLogLinesAndNoTab) {
    setLabels({"PrefTestPaneA", "PrefTestMissing", "PrefTestNoClass", "PrefTestNoPane",
               "PrefTestPaneB"});
    RecordingDocPreference pref(app, log);
    DocPrefController controller(pref);
    // Three labels fail at three different stages. PrefTestMissing has no plug-in to load and
    // gives two lines, PrefTestNoClass loads but answers for another class, and PrefTestNoPane has
    // the right class but its makePane returns null.
    EXPECT_EQ(systemLog, QStringList({
                             "[TRPreferenceController]: Failed to load PrefTestMissing.bundle.",
                             "prefPaneClass : Failed to nil. PrefTestMissing",
                             "prefPaneClass : Failed to nil. PrefTestNoClass",
                             "prefPane : Failed to nil. PrefTestNoPane",
                         }));
    // Failed labels leave no gap: PrefTestPaneB is fifth in the list but becomes pane 1. This is
    // an ASSERT because paneAt(1) is used below.
    ASSERT_EQ(controller.paneCount(), 2);
    controller.loadWindow();
    // No title in the table: the pane's label (its table has none either: the key).
    EXPECT_EQ(controller.tabView()->count(), 2);
    EXPECT_EQ(controller.paneAt(0)->description(), "TRPrefTestPaneA");
    EXPECT_EQ(controller.paneAt(1)->description(), "TRPrefTestPaneB");
    EXPECT_EQ(tabTitles(controller), QStringList({"label", "label"}));
}

TEST_F(PrefWindowTest, ASecondControllerTakesThePaneClassesFromTheCache) {
    RecordingDocPreference pref(app, log);
    DocPrefController first(pref);
    QTemporaryDir empty;
    // With an empty plug-in folder, a fresh load would fail and write to the system log. Two panes
    // and a silent log therefore show that the second controller did not need the folder.
    wb::setPluginFolderForTesting(empty.path());
    DocPrefController second(pref);
    wb::setPluginFolderForTesting({});
    EXPECT_EQ(second.paneCount(), 2);
    EXPECT_TRUE(systemLog.isEmpty()) << systemLog.join('\n').toStdString();
}

TEST_F(PrefWindowTest, TheDocumentWindowDrivesItsPanesInOrder) {
    RecordingDocPreference pref(app, log);
    DocPrefController controller(pref);
    // The panes are made in the controller's constructor; their views are made only when the
    // window is first shown, as the loadUI lines further down show.
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA init", "PrefTestPaneB init"}));
    // The document's hand-over comes before any view.
    controller.prefPaneWithDescription("TRPrefTestPaneA")->setOption("__EDITOR__", "TRUE");
    EXPECT_TRUE(controller.prefPaneWithDescription("TRPrefTestPaneA")->setDicManager(nullptr));
    EXPECT_TRUE(controller.prefPaneWithDescription("TRPrefTestPaneB")->initDB());
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA setOption __EDITOR__=TRUE",
                                   "PrefTestPaneA setDicManager", "PrefTestPaneB initDB"}));

    QWidget pairWindow;
    controller.showWindow(&pairWindow, QString());
    // All views are loaded before the store is synchronized, and the panes fill their controls
    // only after that.
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA loadUI", "PrefTestPaneB loadUI",
                                   "store synchronize", "PrefTestPaneA updateUI",
                                   "PrefTestPaneB updateUI"}));
    EXPECT_TRUE(controller.window()->isVisible());
    EXPECT_EQ(controller.window()->parentWidget(), &pairWindow);
    EXPECT_EQ(controller.window()->windowModality(), Qt::WindowModal);

    // Default and font changes go to the selected pane only, the font only when it takes them.
    controller.buttonDefault();
    controller.changeFont(QFont("Serif"));
    controller.tabView()->setCurrentIndex(1);
    controller.buttonDefault();
    // PrefTestPaneB's changeFont writes no line, so this call adds nothing to the expected log.
    controller.changeFont(QFont("Serif"));
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA revertToDefault", "PrefTestPaneA updateUI",
                                   "PrefTestPaneA changeFont Serif",
                                   "PrefTestPaneB revertToDefault", "PrefTestPaneB updateUI"}));

    // OK: the panes in order, then the notification and the store.
    controller.prefPaneWithDescription("TRPrefTestPaneA")->setOption("commit", "a1");
    take();
    controller.okButton()->click();
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA commitDisplayedValues",
                                   "PrefTestPaneB commitDisplayedValues",
                                   "notify DocPref Changed Notification", "store synchronize"}));
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_EQ(controller.lastModalResult(), 1);
    // OK stored the index of the tab selected above, and the next showing opens on it.
    EXPECT_EQ(wb::UserDefaults::standard().integer("TRDocPrefTabIndex"), 1);

    // Shown again (the stored tab): no second loadUI. Cancel gives the values at open back.
    controller.showWindow(&pairWindow, QString());
    EXPECT_EQ(controller.tabView()->currentIndex(), 1);
    EXPECT_EQ(take(), QStringList({"store synchronize", "PrefTestPaneA updateUI",
                                   "PrefTestPaneB updateUI"}));
    // Changes the store behind the panes' backs. Their cancel only logs, so the return to "a1"
    // checked below is not their doing.
    pref.setObject(wb::PlistValue("changed"), "PrefTest", "PrefTestPaneA");
    controller.cancelButton()->click();
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA cancel a1", "PrefTestPaneB cancel ",
                                   "notify AppPref Canceled Notification"}));
    EXPECT_EQ(pref.stringForSection("PrefTest", "PrefTestPaneA"), "a1");
    EXPECT_EQ(controller.lastModalResult(), 0);
}

TEST_F(PrefWindowTest, OKAndDefaultFollowTheSelectedPane) {
    RecordingDocPreference pref(app, log);
    DocPrefController controller(pref);
    // Set before the window exists: each pane keeps its own button states, and the window takes
    // over those of the selected pane.
    controller.prefPaneWithDescription("TRPrefTestPaneB")->setOption("OK", "NO");
    controller.prefPaneWithDescription("TRPrefTestPaneA")->setOption("Default", "NO");
    controller.showWindow(nullptr, 0);
    EXPECT_TRUE(controller.okButton()->isEnabled());
    EXPECT_FALSE(controller.initButton()->isEnabled());
    controller.tabView()->setCurrentIndex(1);
    EXPECT_FALSE(controller.okButton()->isEnabled());
    EXPECT_TRUE(controller.initButton()->isEnabled());
    controller.tabView()->setCurrentIndex(0);
    controller.prefPaneWithDescription("TRPrefTestPaneA")->setOption("Default", "YES");
    // The option changed while its tab was already selected, so no tab switch follows to refresh
    // the button; the test calls this handler itself instead.
    controller.windowDidBecomeKey();
    EXPECT_TRUE(controller.initButton()->isEnabled());
    controller.buttonCancel();
}

TEST_F(PrefWindowTest, ModeFifteenRunsModallyWithoutStoringOrNotifying) {
    RecordingDocPreference pref(app, log);
    DocPrefController controller(pref);
    controller.setControllerMode(15);
    // A known index, so that the check after OK can tell: the tab moves to 1 while the window
    // runs, yet the stored value must remain 0.
    wb::UserDefaults::standard().setObject("TRDocPrefTabIndex", wb::PlistValue(0));
    take();
    // In this mode showWindow returns only once the window is closed, so the clicks have to be
    // queued beforehand; they run inside its event loop.
    QTimer::singleShot(0, [&] {
        controller.tabView()->setCurrentIndex(1);
        controller.okButton()->click();
    });
    controller.showWindow(nullptr, 0);
    EXPECT_EQ(controller.lastModalResult(), 1);
    // The panes still commit, but unlike the normal OK there is neither a "store synchronize" nor
    // a "notify" line.
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA loadUI", "PrefTestPaneB loadUI",
                                   "PrefTestPaneA updateUI", "PrefTestPaneB updateUI",
                                   "PrefTestPaneA commitDisplayedValues",
                                   "PrefTestPaneB commitDisplayedValues"}));
    EXPECT_EQ(wb::UserDefaults::standard().integer("TRDocPrefTabIndex"), 0);

    // A style edit: the panes switch stores and keep their view state around it.
    RecordingDocPreference working(app, log);
    controller.setPref(&working);
    // Tab 1 is still selected from the modal run. saveUI remembers it, resetUI goes to tab 0 and
    // restoreUI comes back to 1.
    controller.saveUI();
    controller.resetUI();
    EXPECT_EQ(controller.tabView()->currentIndex(), 0);
    controller.restoreUI();
    EXPECT_EQ(controller.tabView()->currentIndex(), 1);
    EXPECT_EQ(controller.paneAt(0)->pref(), &working);
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA saveUI", "PrefTestPaneB saveUI",
                                   "PrefTestPaneA resetUI", "PrefTestPaneB resetUI",
                                   "PrefTestPaneA restoreUI", "PrefTestPaneB restoreUI"}));
}

TEST_F(PrefWindowTest, TheApplicationWindowOpensTheStoredTabAndWritesTheDefaultsOnOK) {
    struct Case {
        int stored;
        int opened;
    };
    // With two tabs the valid indexes are 0 and 1. A stored 2 is past the end and -1 is below the
    // start, and both open tab 0.
    for (const Case& c : {Case{1, 1}, Case{2, 0}, Case{-1, 0}}) {
        TRAppPrefController controller(&app);
        // Set after the controller is built, which works because the index is read when the window
        // is shown.
        wb::UserDefaults::standard().setObject("TRAppPrefTabIndex", wb::PlistValue(c.stored));
        controller.showWindow();
        EXPECT_EQ(controller.tabView()->currentIndex(), c.opened) << c.stored;
        EXPECT_EQ(controller.window()->height(), 448);
        EXPECT_FALSE(controller.styleNameText()->isVisible());
        EXPECT_FALSE(controller.styleTypeText()->isVisible());
        // Showing writes the store (synchronize); a change then cancelled writes nothing.
        const QByteArray atOpen = readFile(defaults.path());
        app.setObject(wb::PlistValue("changed"), "PrefTest", "PrefTestPaneA");
        controller.buttonCancel();
        EXPECT_EQ(readFile(defaults.path()), atOpen);
        // The section did not exist at open, so Cancel removes it entirely.
        EXPECT_FALSE(app.objectForSection("PrefTest").isDict());
        EXPECT_FALSE(controller.window()->isVisible());
    }
    TRAppPrefController controller(&app);
    // The last case opened tab 0, so arriving at tab 1 shows that the label given here picks the
    // tab.
    controller.showWindow("PrefTestPaneB");
    EXPECT_EQ(controller.tabView()->currentIndex(), 1);
    take();
    controller.prefPaneWithDescription("TRPrefTestPaneB")->setOption("commit", "b1");
    take();
    controller.okButton()->click();
    // The application store is not a recording one, so no "store synchronize" line can appear; the
    // written file is checked instead.
    EXPECT_EQ(take(), QStringList({"PrefTestPaneA commitDisplayedValues",
                                   "PrefTestPaneB commitDisplayedValues",
                                   "notify AppPref Changed Notification"}));
    EXPECT_TRUE(readFile(defaults.path()).contains("b1"));
}

TEST_F(PrefWindowTest, TheStyleNameIsCheckedAtOK) {
    RecordingDocPreference pref(app, log);
    const QStringList names = pref.styleTemplateNameArray();
    // The cases below use names[1] and names[2].
    ASSERT_GE(names.size(), 3);
    // A user template to rename: the selected one becomes type 2.
    pref.selectStyleTemplateAtIndex(1);
    pref.selectedStyleTemplate()->insert("StyleType", wb::PlistValue("User"));
    DocPrefController controller(pref);
    struct Case {
        QString name;
        QString message;  // empty: accepted
    };
    const QString other = names[2];
    // Ideographic and plain blanks alone count as no name. The name of another style is refused,
    // but the same name with two leading blanks passes, so the comparison does not trim, and it is
    // stored with its blanks. The last case gives the style its first name back, which is free
    // again by then.
    for (const Case& c : {Case{QString::fromUtf16(u"\u3000 \u3000 "), "A style needs a name."},
                          Case{other, "Another style is already named \"" + other + "\"."},
                          Case{"  " + other, QString()}, Case{names[1], QString()}}) {
        controller.showWindow(nullptr, 0);
        EXPECT_FALSE(controller.styleNameText()->isReadOnly());
        controller.styleNameText()->setText(c.name);
        // Made anew for each case, so shown() holds only the alerts of this OK.
        wb::ScriptedAlerts alerts;
        controller.okButton()->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(alerts.shown().isEmpty()) << c.name.toStdString();
            EXPECT_FALSE(controller.window()->isVisible());
            EXPECT_EQ(pref.selectedStyleTemplate()->value("StyleName").toString(), c.name);
        } else {
            ASSERT_EQ(alerts.shown().size(), 1) << c.name.toStdString();
            EXPECT_EQ(alerts.shown()[0].message, "The style name cannot be used");
            EXPECT_EQ(alerts.shown()[0].informativeText, c.message);
            EXPECT_TRUE(controller.window()->isVisible());
            // A refused name leaves the window open, so it is closed here before the next case
            // shows it again.
            controller.buttonCancel();
        }
    }
}
