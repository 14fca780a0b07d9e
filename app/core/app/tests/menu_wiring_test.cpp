// The menus and toolbars of the running program, walked on a real document: the objects are
// the ones runWorkbench makes (WorkbenchProgram), offscreen, in both editions.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "fake_soap_server.h"
#include "wb/apptest/fake_webaids.h"
#include "wb/apptest/private_runtime_folder.h"
#include "wb/alert.h"
#include "wb/server_services.h"
#include "wb/editor/tuphrase.h"
#include "wb/document_engine_adapters.h"
#include "wb/editor/trworkspace.h"
#include "wb/string_tables.h"
#include "wb/trtranmanager.h"
#include "wb/trapppreference.h"
#include "wb/tupair.h"
#include "wb/webaids/aids/tranotherinterpretcontroller.h"
#include "wb/webaids/aids/trrodevuracontroller.h"
#include "wb/webaids/aids/trrodevuratextview.h"
#include "wb/webaids/aids/turodevuraviewcontroller.h"
#include "wb/webaids/batch/trbatchphrasewindowcontroller.h"
#include "wb/webaids/unknown/trunknownbatchsearchcontroller.h"
#include "wb/webaids/verify/trjeverifytransexecutor.h"
#include "wb/string_tables.h"
#include "wb/webaids/webaids_program.h"
#include "wb/webaids/web/trwebsearchcontroller.h"
#include "web/fake_webpage.h"
#include "wb/system_log.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/app/main_window.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/tuprogram_subsystems.h"
#include "wb/app/workbench_program.h"
#include "wb/edition.h"
#include "wb/notification_center.h"
#include "wb/panes/trprefpane.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/prefwindow/trstylesetupwindowcontroller.h"
#include "wb/trdocpreference.h"
#include "wb/trstylemanager.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tupairwin_toolbar.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_export.h"

namespace wb {
namespace {

// The JE edition starts the built translation server at launch: it serves a runtime folder of
// this test program's own and ends with the program's tests.
[[maybe_unused]] ::testing::Environment* const kOwnRuntimeFolder =
    ::testing::AddGlobalTestEnvironment(new apptest::PrivateRuntimeFolderEnvironment);

using editor::TUMenuItemSelector;
using editor::TUMenuItemTag;

QApplication& app() {
    static int argc = 1;
    static char name[] = "menu_wiring_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Every dialog run modally while it is set is noted and dismissed (a file dialog may be
// answered first by `answerFileDialog`).
class ModalWatcher {
public:
    ModalWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!dismiss) return;
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) modal = QApplication::activePopupWidget();
            if (!modal || modal == last_) return;
            last_ = modal;
            seen << QString::fromLatin1(modal->metaObject()->className()) + u' ' + modal->windowTitle();
            if (auto* files = qobject_cast<QFileDialog*>(modal); files && answerFileDialog) {
                answerFileDialog(*files);
                return;
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
        });
        timer_.start();
    }
    QStringList seen;
    bool dismiss = true;
    std::function<void(QFileDialog&)> answerFileDialog;

private:
    QTimer timer_;
    QPointer<QWidget> last_;
};

class MenuWiringTest : public ::testing::TestWithParam<EditionKind> {
protected:
    void SetUp() override {
        app();
        Edition::set(GetParam());
        setAlertPresenter([this](const Alert& alert) {
            alerts << alert.message + u'|' + alert.informativeText;
            // The last button: Cancel, Don't Save, OK.
            return alert.buttons.isEmpty() ? 0 : int(alert.buttons.size() - 1);
        });
        TUExportPanelRunner = [this](const QString&, const QString& name, int encoding) {
            // A new file each time: a write is seen even when the text is the same.
            return TUExportPanelAnswer{dir.filePath(QString::number(++exports) + name), encoding};
        };
        TUMailHandOff::shared().defaultMailer = [] { return QStringLiteral("mailer"); };
        TUMailHandOff::shared().launch = [this](const QString& program, const QStringList& arguments) {
            mails << program + u' ' + arguments.join(u' ');
            return true;
        };
        // The application's store lives for the process: each case starts from the values it
        // had before the first one, so templates a case adds do not reach the next.
        static const std::optional<PlistDict> startingPreferences = [] {
            const std::optional<PlistDict>& values = TRAppPreference::sharedInstance().values();
            return values ? std::optional<PlistDict>(values->deepCopy()) : std::nullopt;
        }();
        TRAppPreference::sharedInstance().setValues(startingPreferences);
        program = std::make_unique<WorkbenchProgram>();
        program->finishLaunching();
        source = dir.filePath(QStringLiteral("licence.txt"));
        QFile::copy(QStringLiteral("/usr/share/common-licenses/GPL-3"), source);
        QString error;
        document = program->documents().openDocumentWithContentsOfFile(source, true, &error);
        ASSERT_TRUE(document) << error.toStdString();
        QCoreApplication::processEvents();
        con().pairWin()->activateWindow();
        (void)QTest::qWaitForWindowActive(con().pairWin());
        TUDocument::documentWindowDidBecomeMain(document);
        ASSERT_GT(document->pairsOfGrid().size(), 200);
    }
    void TearDown() override {
        if (program) {
            for (const auto& d : program->documents().documents()) d->updateChangeCount(DocumentBase::ChangeType::Cleared);
        }
        program.reset();
        setAlertPresenter({});
        TUExportPanelRunner = nullptr;
        TUMailHandOff::shared() = {};
    }

    QList<TUDocument*> otherDocuments() {
        QList<TUDocument*> out;
        for (const auto& d : program->documents().documents())
            if (d.get() != document) out << d.get();
        return out;
    }
    editor::TUPairCon& con() { return static_cast<editor::TUPairCon&>(*document->pairCon()); }
    editor::TUPairView& view() { return *con().gridView(); }
    QMenuBar& bar() { return *con().pairWin()->menuBar(); }

    // Opens every menu of the bar the way a user does (each validates its items).
    void openMenus() {
        std::function<void(QMenu&)> open = [&open](QMenu& menu) {
            emit menu.aboutToShow();
            for (QAction* a : menu.actions())
                if (a->menu()) open(*a->menu());
        };
        for (QAction* a : bar().actions())
            if (a->menu()) open(*a->menu());
        if (editor::TUPairWinToolbar* toolbar = con().windowPart().toolbar()) toolbar->validateVisibleItems();
    }

    // Closes the window's work space and keeps it so (the next window opens as this one left
    // it): for tests that open it.
    void closeWorkSpace() {
        if (auto* split = con().baseSplitView()) {
            split->showHideWorkSpace(false, false);
            split->saveWorkSpacePref();
        }
    }

    // Chooses View > Reading Aid until the work space shows the reading-aid pane (the item
    // closes the work space when that pane is already shown, and a window opens its work space
    // as the last one left it); the pane, or null.
    webaids::aids::TURodevuraViewController* openReadingAidPane() {
        QAction* toggle = nullptr;
        for (QAction* a : items())
            if (!toggle && selectorOf(*a) == QLatin1String("toggleRodevura:")) toggle = a;
        auto* workSpace = con().workSpaceViewController();
        if (!toggle || !workSpace) return nullptr;
        for (int i = 0; i < 3; ++i) {
            auto* pane = dynamic_cast<webaids::aids::TURodevuraViewController*>(workSpace->activeController());
            if (pane && workSpace->isShowWorkSpace()) return pane;
            openMenus();
            if (!toggle->isEnabled()) return nullptr;
            toggle->trigger();
            settle();
        }
        return nullptr;
    }

    // The leaf items of the bar and of the window's toolbar (with their pull-down menus).
    QList<QAction*> items() {
        QList<QAction*> out;
        std::function<void(QMenu&)> walk = [&](QMenu& menu) {
            for (QAction* a : menu.actions()) {
                if (a->isSeparator()) continue;
                if (a->menu()) walk(*a->menu());
                else out << a;
            }
        };
        for (QAction* a : bar().actions())
            if (a->menu()) walk(*a->menu());
        if (editor::TUPairWinToolbar* toolbar = con().windowPart().toolbar()) {
            for (QAction* a : toolbar->toolbar()->actions()) {
                if (a->isSeparator()) continue;
                if (a->menu() && a->isEnabled()) walk(*a->menu());
                out << a;
            }
        }
        return out;
    }

    static QString selectorOf(const QAction& a) {
        const QVariant toolbar = a.property("selector");
        return toolbar.isValid() ? toolbar.toString() : TUMenuItemSelector(a);
    }

    // What a user could see change: windows, the document, the editor, the message line, the
    // find panel, alerts, mails, files written, the clipboard, modal dialogs.
    QString fingerprint() {
        QStringList parts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) parts << QString::fromLatin1(w->metaObject()->className()) + w->objectName() + w->windowTitle() + QString::number(w->isMinimized());
        parts.sort();
        TUDocument* d = document;
        parts << QString::number(program->documents().documents().size());
        if (d) {
            parts << QString::number(d->changeCount()) << QString::number(d->pairsOfGrid().size())
                  << QString::number(d->undoManager().index()) << QString::number(d->undoManager().count())
                  << d->editModeString();
            for (const auto& p : d->pairsOfGrid().mid(0, 40))
                parts << p->origString() + u'|' + p->tranString() + QString::number(p->isLock()) +
                             QString::number(p->isEnglishTrnsLock()) + QString::number(p->hasBookmark());
            editor::TUPairConWindowServices& panes = editor::TUPairConWindowServicesInstance();
            parts << QString::number(panes.isShowWorkSpace(con())) << panes.activeWorkSpaceIdentifier(con());
            // The window's own panes and views.
            for (const QWidget* w : con().pairWin()->findChildren<QWidget*>())
                if (w->isVisible()) parts << QString::fromLatin1(w->metaObject()->className()) + w->objectName();
            const editor::TUPairView& v = view();
            parts << QString::number(v.editGrid().x) << QString::number(v.editGrid().y)
                  << QString::number(v.selectedRange().location) << QString::number(v.selectedRange().length)
                  << QString::number(v.pairSelection().loc.y) << QString::number(v.pairSelection().sz.h)
                  << QString::number(v.pairSelection().sz.w) << con().messageText()
                  << QString::number(con().isLoop()) << QString::number(con().isSidePanelOpened())
                  << QString::number(con().getSidePanelInfo().yakugoVisible)
                  << QString::number(con().getSidePanelInfo().dicVisible) << QString::number(con().isSpeaking());
            if (v.editor()) parts << v.editor()->toPlainText();
        }
        parts << editor::TRFindCtlr::sharedInstance().statusField()->text()
              << editor::TRFindCtlr::sharedInstance().findString() << alerts.join(u'\n') << mails.join(u'\n')
              << QDir(dir.path()).entryList(QDir::Files).join(u',') << QGuiApplication::clipboard()->text()
              << watcher.seen.join(u',');
        return parts.join(u'\x1f');
    }

    // Lets timers and queued work run; a translation run is stopped and waited for.
    void settle() {
        for (int i = 0; i < 5; ++i) QTest::qWait(5);
        if (document && con().isLoop()) {
            con().stopTranslate();
            (void)QTest::qWaitFor([this] { return !con().isLoop(); }, 5000);
        }
        QTest::qWait(20);
    }

    // Top-level windows opened by an item are closed again, so that the next item starts
    // from the document window.
    void closeNewWindows(const QSet<QWidget*>& before) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !qobject_cast<editor::TUPairWin*>(w) &&
                !qobject_cast<MainWindow*>(w))
                w->close();
    }

    // The application before the objects that need it.
    struct AppFirst {
        AppFirst() { app(); }
    } appFirst;
    QTemporaryDir dir;
    QStringList alerts;
    QStringList mails;
    int exports = 0;
    ModalWatcher watcher;
    std::unique_ptr<WorkbenchProgram> program;
    QString source;
    TUDocument* document = nullptr;
};

// Commands that end the program or this window: tested on their own below.
bool endsTheSession(const QString& selector) {
    return selector == QLatin1String("terminate:") || selector == QLatin1String("performClose:") ||
           selector == QLatin1String("hide:");
}

TEST_P(MenuWiringTest, EveryEnabledItemDoesSomethingObservable) {
    // The states the items are tried in: a translated original being edited with a word
    // selected; two rows selected in the grid.
    con().translateRange({0, 1}, -1);
    settle();
    // Before each item: this document in front, no message, a find string set.
    const auto common = [this] {
        // Documents an item opened go again; this one is the front one and the application's
        // current editor.
        for (TUDocument* d : otherDocuments()) {
            d->updateChangeCount(DocumentBase::ChangeType::Cleared);
            program->documents().closeDocument(d);
        }
        TUDocument::documentWindowDidBecomeMain(document);
        NotificationCenter::defaultCenter().post(QStringLiteral("TMKeyWindowChangeNotification"),
                                                 static_cast<::TUPairCon*>(&con()));
        con().clearMessage();
        editor::TRFindCtlr::sharedInstance().setFindString(QStringLiteral("license"));
        editor::TRFindCtlr::sharedInstance().statusField()->clear();
        editor::TUPairConWindowServicesInstance().showWorkSpace(con(), false);
    };
    const std::function<void()> states[] = {
        [this, common] {
            common();
            view().setEmptySelection();
            view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
            view().setSelectedRange({0, 4});
        },
        [this, common] {
            common();
            view().endEditing();
            view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 2, 2, 2));
        },
    };
    QStringList idle;
    int tried = 0;
    for (const auto& state : states) {
        state();
        openMenus();
        QList<QPointer<QAction>> actions;
        for (QAction* a : items()) actions << a;
        for (const QPointer<QAction>& a : actions) {
            if (!a || !document) continue;
            state();
            openMenus();
            const QString selector = selectorOf(*a);
            if (!a->isEnabled() || a->menu() || endsTheSession(selector)) continue;
            // The toolbar's spaces are no commands.
            if (a->text().isEmpty() && selector.isEmpty()) continue;
            // Choosing the mode the document is in already changes nothing, as it should.
            if (a->isCheckable() && a->isChecked() && selector.startsWith(QLatin1String("goTo"))) continue;
            QSet<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) before << w;
            const QString was = fingerprint();
            // The item may go with its menu when that is rebuilt.
            const QString what = QStringLiteral("%1 (%2, tag %3)").arg(a->text(), selector).arg(TUMenuItemTag(*a));
            if (qEnvironmentVariableIsSet("WB_WIRING_TRACE"))
                std::fprintf(stderr, "trying %s %s\n", qPrintable(selector), qPrintable(a->text()));
            a->trigger();
            settle();
            ++tried;
            if (fingerprint() == was)
                idle << what;
            closeNewWindows(before);
            settle();
        }
    }
    EXPECT_GT(tried, 40);
    EXPECT_TRUE(idle.isEmpty()) << "enabled items that did nothing:\n" << idle.join(u'\n').toStdString();
}

// The program's verify executor stands behind the documents' interface, and the launch and quit
// steps of the subsystems reach it (the launch is logged, whether it starts the built server or
// finds it running).
TEST_P(MenuWiringTest, TheVerifyExecutorIsTheProgramsAndLaunchAndQuitReachIt) {
    EXPECT_EQ(&JEVerifyTransExecutor::sharedJEVerifyTransExecutor(),
              &webaids::verify::TRJEVerifyTransExecutor::programExecutor());
    QStringList log;
    setSystemLogSinkForTesting([&log](const QString& line) { log << line; });
    program->subsystems().launchEJServer();
    setSystemLogSinkForTesting({});
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(webaids::verify::TRJEVerifyTransExecutor::ejServerPath()));
    EXPECT_TRUE(log.first().contains(QLatin1String("launchEJServer")));
}

// The translation options: every one is offered in the normal mode and none in an Asian mode,
// where the Translate menu's passive, title, item and normal items are told by their localized
// title; the other translate commands stay.
TEST_P(MenuWiringTest, TranslationOptionsAreOffInAnAsianMode) {
    const bool je = GetParam() == EditionKind::JE;
    const QSet<int> optionTags = je ? QSet<int>({1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 304, 310})
                                    : QSet<int>({302, 303, 310});
    QList<QAction*> optionItems, otherTranslateItems;
    for (QAction* a : items()) {
        if (a->menu() || selectorOf(*a) != QLatin1String("doTranslate:") || a->property("selector").isValid())
            continue;
        (optionTags.contains(TUMenuItemTag(*a)) ? optionItems : otherTranslateItems) << a;
    }
    QSet<int> tags;
    for (QAction* a : optionItems) tags << TUMenuItemTag(*a);
    EXPECT_EQ(tags, optionTags);
    EXPECT_EQ(optionItems.size(), optionTags.size());
    ASSERT_FALSE(otherTranslateItems.isEmpty());
    auto enabled = [](const QList<QAction*>& list) {
        return std::count_if(list.begin(), list.end(), [](QAction* a) { return a->isEnabled(); });
    };
    view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 0, 1, 1));
    openMenus();
    EXPECT_EQ(enabled(optionItems), optionItems.size());
    con().changeEditMode(7);
    ASSERT_TRUE(document->useMultiLangAsia());
    openMenus();
    for (QAction* a : optionItems)
        EXPECT_FALSE(a->isEnabled()) << TUMenuItemTag(*a) << ' ' << a->text().toStdString();
    EXPECT_EQ(enabled(otherTranslateItems), otherTranslateItems.size());
    con().changeEditMode(0);
}

TEST_P(MenuWiringTest, ThePreferenceWindowsOpenFromTheMenusAndTheToolbar) {
    // The launch made the application window's controller; Preferences... shows it.
    TUProgramSubsystems& subsystems = program->subsystems();
    ASSERT_NE(subsystems.preferenceWindow(), nullptr);
    QAction* preferences = nullptr;
    for (QAction* a : items())
        if (selectorOf(*a) == QLatin1String("showAppPreference:")) preferences = a;
    ASSERT_NE(preferences, nullptr);
    openMenus();
    ASSERT_TRUE(preferences->isEnabled());
    preferences->trigger();
    ASSERT_NE(subsystems.preferenceWindow()->window(), nullptr);
    EXPECT_TRUE(subsystems.preferenceWindow()->window()->isVisible());
    // Its two panes, from their plug-in files.
    QTabWidget* tabs = subsystems.preferenceWindow()->tabView();
    ASSERT_EQ(tabs->count(), 2);
    // A "&" of a title is doubled, so that the tab shows it.
    const auto shown = [](const char* key) {
        return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key)).replace("&", "&&");
    };
    EXPECT_EQ(tabs->tabText(0), shown("TRPageFontsColors"));
    EXPECT_EQ(tabs->tabText(1), shown("TRPageLookFeel"));
    subsystems.preferenceWindow()->buttonCancel();

    // The document's sheet: from the toolbar's "Pref", and from a pane request.
    auto* sheet = dynamic_cast<prefs::TRDocPrefController*>(&document->docPrefController());
    ASSERT_NE(sheet, nullptr);
    QAction* pref = nullptr;
    if (editor::TUPairWinToolbar* toolbar = con().windowPart().toolbar())
        for (QAction* a : toolbar->toolbar()->actions())
            if (selectorOf(*a) == QLatin1String("showDocPreference:")) pref = a;
    ASSERT_NE(pref, nullptr);
    openMenus();
    ASSERT_TRUE(pref->isEnabled());
    pref->trigger();
    ASSERT_NE(sheet->window(), nullptr);
    EXPECT_TRUE(sheet->window()->isVisible());
    EXPECT_EQ(sheet->window()->parentWidget(), con().pairWin());
    EXPECT_EQ(sheet->window()->windowModality(), Qt::WindowModal);
    sheet->buttonCancel();
    EXPECT_FALSE(sheet->window()->isVisible());

    NotificationCenter::defaultCenter().post(QString::fromLatin1(kTROpenPrePanefNotification), nullptr,
                                             {{QString::fromLatin1(kTRPaneLabelKey), QStringLiteral("PageMemoryStore")}});
    EXPECT_TRUE(sheet->window()->isVisible());
    sheet->buttonCancel();
}

TEST_P(MenuWiringTest, TheStyleSheetManagesTheDocumentsTemplates) {
    ScriptedAlerts alerts;
    watcher.dismiss = false;
    QAction* styleSetup = nullptr;
    for (QAction* a : items())
        if (selectorOf(*a) == QLatin1String("showStyleSetup:")) styleSetup = a;
    ASSERT_NE(styleSetup, nullptr);
    openMenus();
    ASSERT_TRUE(styleSetup->isEnabled());
    const QStringList namesAtOpen = document->pref().styleTemplateNameArray();
    // The selected template's registration details take the user and the window's title.
    std::optional<PlistDict> data = document->pref().styleDataAtIndex(document->pref().selectedStyleTemplateIndex());
    ASSERT_TRUE(data);
    PlistDict regist = data->ensureDict(QStringLiteral("TRRegistInfo"));
    regist.set(QStringLiteral("TRMakePersonChkBtn"), true);
    regist.set(QStringLiteral("TRDocNameChkBtn"), true);
    data->ensureDict(QStringLiteral("TRSearchMode")).set(QStringLiteral("TRAgreeRatioSlider"), 80);
    con().pairWin()->setWindowTitle(QStringLiteral("Quarterly report"));
    styleSetup->trigger();
    auto* sheet = dynamic_cast<prefs::TRStyleSetupWindowController*>(document->styleSetupSheet());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->window()->isVisible());
    EXPECT_EQ(sheet->window()->parentWidget(), con().pairWin());
    EXPECT_EQ(sheet->window()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->styleTableView()->rowCount(), namesAtOpen.size());

    // One category per pane of the document window, in its order and with its titles.
    bool found = false;
    const PlistValue labels = readPlistXml(readResource(QStringLiteral("PrefDocLabels"), QStringLiteral("plist"), &found));
    QStringList expectedTitles;
    for (const PlistValue& label : labels.toDict().value(Edition::suffix()).toArray())
        expectedTitles.append(
            localizedString(QStringLiteral("Localizable"), QStringLiteral("TR") + label.toString()).replace("&", "&&"));
    QStringList titles;
    for (int i = 0; i < sheet->settingCategoryTabView()->count(); ++i)
        titles.append(sheet->settingCategoryTabView()->tabText(i));
    EXPECT_EQ(titles, expectedTitles);
    EXPECT_EQ(sheet->searchModeSettingTableView()->item(5, 1)->text(),
              localizedString(QStringLiteral("TRStyle"), QStringLiteral("Search %d or more percent")).replace("%d", "80"));
    EXPECT_EQ(sheet->summaryFieldText(QStringLiteral("regInfoDocumentName")), QStringLiteral("Quarterly report"));
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const QString gecos = QString::fromLocal8Bit(account->pw_gecos).section(',', 0, 0);
    EXPECT_EQ(sheet->summaryFieldText(QStringLiteral("regInfoAuthor")),
              gecos.isEmpty() ? QString::fromLocal8Bit(account->pw_name) : gecos);
    // The edition's translation tables: EJ's pop-up pages, JE's one table.
    if (GetParam() == EditionKind::EJ) {
        ASSERT_NE(sheet->specificationTableView(), nullptr);
        EXPECT_EQ(sheet->specificationTableView()->rowCount(), 44);
        EXPECT_EQ(sheet->tranSettingTableView(), nullptr);
        sheet->translateEJPopup()->setCurrentIndex(1);
        EXPECT_EQ(sheet->translateEJTabView()->currentWidget(), sheet->specificationTableView());
    } else {
        EXPECT_EQ(sheet->specificationTableView(), nullptr);
        ASSERT_NE(sheet->tranSettingTableView(), nullptr);
        EXPECT_EQ(sheet->tranSettingTableView()->rowCount(), 8);
    }

    // New twice, a copy of the first; the names are unique.
    const QString base = localizedString(QStringLiteral("TRStyle"), QStringLiteral("NewStyle"));
    sheet->newStyleAction();
    sheet->newStyleAction();
    const QStringList names = sheet->workDocPref()->styleTemplateNameArray();
    EXPECT_EQ(names.mid(names.size() - 2), (QStringList{base, base + "1"}));
    EXPECT_EQ(sheet->selectedStyleTemplate()->value("StyleType").toString(), "User");
    EXPECT_TRUE(sheet->deleteButton()->isEnabled());
    EXPECT_EQ(sheet->makeDuplicatedName(base), base + localizedString(QStringLiteral("TRStyle"), QStringLiteral("Of Copy")));
    // A shipped preset cannot be deleted.
    sheet->styleTableView()->setCurrentCell(0, 0);
    EXPECT_EQ(sheet->deleteButton()->isEnabled(),
              TRStyleManager::styleTypeWithStyleTemplate(sheet->selectedStyleTemplate()) >= TRStyleManager::kStyleTypeUser);
    // Delete the last one (confirmed): the row before it is selected.
    sheet->styleTableView()->setCurrentCell(names.size() - 1, 0);
    alerts.answer(0);
    sheet->deleteStyleAction();
    EXPECT_EQ(sheet->workDocPref()->styleTemplateCount(), names.size() - 1);
    EXPECT_EQ(sheet->styleTableView()->currentRow(), names.size() - 2);

    // Edit: the document's preference window on the working copy, modal; OK there stores a
    // change into the template; the window is given back as it was.
    auto* prefsWindow = dynamic_cast<prefs::TRDocPrefController*>(&document->docPrefController());
    ASSERT_NE(prefsWindow, nullptr);
    const int modeBefore = prefsWindow->controllerMode();
    TRPreference* storeBefore = prefsWindow->pref();
    const bool kanzenBefore = sheet->selectedStyleData()->value("TRTranslateGenerateMethod").toDict().value("TRKanzenChkBtn").toBool();
    // Edit opens the window on the pane of the sheet's category.
    sheet->settingCategoryTabView()->setCurrentIndex(2);
    const QString machineMarkBefore = sheet->generateMethodSettingTableView()->item(0, 1)->text();
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(prefsWindow->selectedTabIndex(), prefsWindow->paneIndexWithLabel(QStringLiteral("PageOutputMethod")));
        EXPECT_EQ(prefsWindow->pref(), sheet->workDocPref());
        EXPECT_EQ(prefsWindow->window()->windowTitle(), localizedString(QStringLiteral("TRStyle"), QStringLiteral("EditStyle")));
        TRPrefPane* pane = dynamic_cast<TRPrefPane*>(prefsWindow->prefPaneWithDescription(QStringLiteral("TRPageOutputMethod")));
        if (pane) pane->view()->findChild<QCheckBox*>(QStringLiteral("TRKanzenChkBtn"))->click();
        prefsWindow->okButton()->click();
    });
    sheet->editStyleAction();
    EXPECT_EQ(prefsWindow->lastModalResult(), 1);
    EXPECT_NE(sheet->selectedStyleData()->value("TRTranslateGenerateMethod").toDict().value("TRKanzenChkBtn").toBool(),
              kanzenBefore);
    // The summary shows the edited template.
    EXPECT_NE(sheet->generateMethodSettingTableView()->item(0, 1)->text(), machineMarkBefore);
    EXPECT_EQ(prefsWindow->controllerMode(), modeBefore);
    EXPECT_EQ(prefsWindow->pref(), storeBefore);

    // Cancel: the document's templates as they were.
    sheet->cancelAction();
    EXPECT_EQ(sheet->returnCode(), 0);
    EXPECT_FALSE(sheet->window()->isVisible());
    EXPECT_EQ(document->pref().styleTemplateNameArray(), namesAtOpen);

    // New, then OK: the document holds it and uses it.
    sheet->showWindow();
    sheet->newStyleAction();
    sheet->okAction();
    EXPECT_EQ(sheet->returnCode(), 1);
    EXPECT_EQ(document->pref().styleTemplateNameArray(), namesAtOpen + QStringList{base});
    EXPECT_EQ(document->pref().selectedStyleTemplateIndex(), namesAtOpen.size());
}

TEST_P(MenuWiringTest, ADocumentOpenedWithTheWorkSpaceLeftOpenShowsItAtItsHeight) {
    // The work space was left open, 240 high (above its panes' least height); the next document
    // window opens with it.
    TRAppPreference& prefs = TUDocumentContext::instance().appPref();
    const QString section = QString::fromLatin1(editor::kTRWorkSpaceSection);
    prefs.setBool(true, section, QStringLiteral("TROpened"));
    prefs.setInt(240, section, QStringLiteral("TRViewHeight"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/common-licenses/GPL-2"), other));
    const auto expectOpenAt240 = [&](const char* how) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(document);
        editor::TRPairWinSplitView* split = con().baseSplitView();
        ASSERT_NE(split, nullptr);
        // Until the opening movement ends.
        for (int i = 0; i < 200 && split->workSpaceHeight() < 240; ++i) QTest::qWait(10);
        settle();
        EXPECT_TRUE(split->isShowWorkSpace());
        EXPECT_EQ(split->workSpaceHeight(), 240);
        EXPECT_GT(split->editorHeight(), 0);
        EXPECT_EQ(prefs.intForSection(section, QStringLiteral("TRViewHeight")), 240);
    };
    // A second document through the running program.
    QString error;
    document = program->documents().openDocumentWithContentsOfFile(other, true, &error);
    ASSERT_TRUE(document) << error.toStdString();
    expectOpenAt240("second document");

    // A new program, the work space left open by the one before.
    const auto relaunch = [&] {
        for (const auto& d : program->documents().documents()) d->updateChangeCount(DocumentBase::ChangeType::Cleared);
        program.reset();
        document = nullptr;
        prefs.setBool(true, section, QStringLiteral("TROpened"));
        prefs.setInt(240, section, QStringLiteral("TRViewHeight"));
        program = std::make_unique<WorkbenchProgram>();
    };
    // A document named at launch.
    relaunch();
    EXPECT_TRUE(program->delegate().openFiles({other}).isEmpty());
    program->finishLaunching();
    QCoreApplication::processEvents();
    ASSERT_EQ(program->documents().documents().size(), 1);
    document = program->documents().documents().front().get();
    expectOpenAt240("at launch");

    // The untitled document of the launch, then a file read into its window.
    relaunch();
    document = program->documents().makeUntitledDocument(true);
    program->finishLaunching();
    QCoreApplication::processEvents();
    document = program->documents().openDocumentWithContentsOfFile(other, true, &error);
    ASSERT_TRUE(document) << error.toStdString();
    expectOpenAt240("into the untitled window");
}

TEST_P(MenuWiringTest, TheStyleSheetNamesCopiesAndKeepsThePresets) {
    ScriptedAlerts alerts;
    document->styleSetupSheet()->showWindow();
    auto* sheet = dynamic_cast<prefs::TRStyleSetupWindowController*>(document->styleSetupSheet());
    ASSERT_NE(sheet, nullptr);
    const auto styleText = [](const char* key) { return localizedString(QStringLiteral("TRStyle"), QString::fromLatin1(key)); };
    // The no-style template and the presets cannot be deleted.
    const int shipped = sheet->workDocPref()->styleTemplateCount();
    ASSERT_GE(shipped, 2);
    for (int row = 0; row < shipped; ++row) {
        sheet->styleTableView()->setCurrentCell(row, 0);
        EXPECT_FALSE(sheet->deleteButton()->isEnabled()) << row;
    }
    // A preset's copy: a user template with the preset's data, a signature of its own, the name
    // with " Copy"; the second copy counts on.
    sheet->styleTableView()->setCurrentCell(1, 0);
    const PlistDict preset = *sheet->selectedStyleTemplate();
    const QString copyName = preset.value("StyleName").toString() + styleText("Of Copy");
    for (const QString& expected : {copyName, copyName + "1"}) {
        sheet->styleTableView()->setCurrentCell(1, 0);
        sheet->duplicateAction();
        const PlistDict copy = *sheet->selectedStyleTemplate();
        EXPECT_EQ(copy.value("StyleName").toString(), expected);
        EXPECT_EQ(copy.value("StyleType").toString(), "User");
        EXPECT_NE(copy.value("Signature"), preset.value("Signature"));
        EXPECT_EQ(copy.value("StyleData"), preset.value("StyleData"));
        EXPECT_TRUE(sheet->deleteButton()->isEnabled());
    }
    // New after "NewStyle" and "NewStyle1" gives "NewStyle2".
    for (int i = 0; i < 3; ++i) sheet->newStyleAction();
    EXPECT_EQ(sheet->selectedStyleTemplate()->value("StyleName").toString(), styleText("NewStyle") + "2");
    sheet->cancelAction();
}

// In both editions View > Reading Aid opens the work space on the reading-aid pane, titled for
// the edition's direction; the pane hands the edited pair to the window's reading aid, whose
// run ends with a result. The JE edition's work space has that pane alone.
TEST_P(MenuWiringTest, TheReadingAidPaneOpensFromTheViewMenu) {
    const auto closeAfter = qScopeGuard([this] { closeWorkSpace(); });
    auto* pane = openReadingAidPane();
    ASSERT_TRUE(pane);
    auto* workSpace = con().workSpaceViewController();
    const bool ej = GetParam() == EditionKind::EJ;
    EXPECT_EQ(pane->label()->text(),
              wb::localizedString(QStringLiteral("TRRodevura"),
                                  ej ? QStringLiteral("EJ Rodevura:") : QStringLiteral("JE Rodevura:")));
    workSpace->switchViewByIdentifier(QStringLiteral("AnotherInterpret"));
    EXPECT_EQ(dynamic_cast<webaids::aids::TRAnotherInterpretController*>(workSpace->activeController()) != nullptr, ej);
    workSpace->switchViewByIdentifier(QStringLiteral("Rodevura"));

    auto* aid = dynamic_cast<webaids::aids::TRRodevuraController*>(&con().rodevuraController());
    ASSERT_TRUE(aid);
    // Every queued run to its end, its result shown.
    const auto drain = [&] {
        for (int i = 0; i < 10; ++i) {
            (void)QTest::qWaitFor([&] { return !aid->isNowTranslating(); }, 60000);
            aid->timerTask();
            if (!aid->isNowTranslating() && !aid->isNeedUpdateDisplay() && aid->queuedCount() == 0)
                return;
        }
    };
    drain();
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 1), nullptr);
    pane->translateButton()->click();
    drain();
    ASSERT_TRUE(aid->workPair());
    EXPECT_EQ(aid->workPair()->origString(), document->pairsOfGrid().at(1)->origString());
}

TEST_P(MenuWiringTest, EverySelectorTheValidationTablesAnswerHasAnItem) {
    // The selectors the editor's, the grid's, the delegate's and the memory controller's
    // validation rules answer for the document window.
    QStringList selectors = {
        // editor window
        "cut:", "copy:", "paste:", "doTranslate:", "doLock:", "doUnlock:", "doJump:", "doBatchPhrase:",
        "showDocPreference:", "showStyleSetup:", "doReffer:", "doRegister:", "doYakugoTaiou:",
        "doChooseYakugo:", "doChooseHinshi:", "toggleSidePanel:", "toggleYakugoPane:", "toggleDictPane:",
        "toggleWorkSpace:", "doEnglishTrnsLock:", "goToNormalEditMode:", "goToVerifyEditMode:",
        "goToFrenchEditMode:", "goToKoreanEditMode:", "addBookmark:", "removeAllBookmark:",
        "jumpNextBookmark:", "jumpPreviousBookmark:", "translateAtBookMark:", "removeBookmark:",
        "doWebSearch:", "stopTranslate:", "toggleRodevura:", "toggleAnotherInterpret:", "undo:", "redo:",
        "delete:", "selectAll:", "checkSpelling:", "showGuessPanel:", "setPhrase:", "resetPhrase:",
        "newDocument:", "saveDocument:", "saveDocumentAs:", "printDocument:", "doPrintOriginal:",
        "doPrintTranslate:", "startSpeaking:", "stopSpeaking:", "saveText:", "createMailWithText:",
        "createMailWithTableOfPairs:",
        // grid
        "selectBothAll:", "doEiwa:", "showUnknownPanel:", "orderFrontFindPanel:",
        "showUnknownBatchSearchPanel:",
        // delegate and memory controller
        "showAboutPanel:", "showAppPreference:", "checkVersionUpdate:", "showSerialTransWindow:",
        "addSerialTransFile:", "showHideBookmarkPalette:", "tmShowTransMem:", "tmLikeSearch:",
        "tmKeywordSearch:", "tmSentenceAgreeSearch:", "tmPerfectAgreeSearch:", "tmStop:", "tmDecision:",
        "tmTranslate:", "tmTagSet:", "tmTagDelete:", "tmRegist:", "tmDelete:", "tmAllLockRegist:",
        "tmAllBookmarkRegist:", "tmShowExportWindow:", "tmShowImportWindow:", "openDocument:"};
    if (GetParam() == EditionKind::EJ) selectors << "doSolution:";
    QSet<QString> present;
    for (QAction* a : items()) present << selectorOf(*a);
    openMenus();  // the document's submenus are filled
    for (QAction* a : items()) present << selectorOf(*a);
    QStringList missing;
    for (const QString& s : selectors)
        if (!present.contains(s)) missing << s;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

// The commands a user reaches from the menus, on the licence text.
class MenuCommandsTest : public MenuWiringTest {
protected:
    QAction* item(int menu, int submenu, int tag) {
        QMenu* sub = editor::TUSubmenuWithTag(bar(), menu, submenu);
        if (!sub) return nullptr;
        for (QAction* a : sub->actions())
            if (!a->isSeparator() && TUMenuItemTag(*a) == tag) return a;
        return nullptr;
    }
    // Validates like an opened menu, then triggers; false when the item is disabled.
    bool choose(QAction* a) {
        openMenus();
        if (!a || !a->isEnabled()) return false;
        a->trigger();
        settle();
        return true;
    }
    QString selectedText() {
        editor::TUEditView* e = view().editor();
        return e ? e->textCursor().selectedText() : QString();
    }
    // The first untranslated pair holding a sentence "The ... ." shorter than maxLength; -1.
    int untranslatedSentenceRow(qsizetype maxLength) {
        const auto& pairs = document->pairsOfGrid();
        for (int r = 0; r < pairs.size(); ++r) {
            const QString orig = pairs[r]->origString();
            if (orig.startsWith(QLatin1String("The ")) && orig.endsWith(u'.') &&
                orig.size() < maxLength && pairs[r]->tranString().isEmpty())
                return r;
        }
        return -1;
    }
};

TEST_P(MenuCommandsTest, FindReplaceAndJumpFromTheEditMenu) {
    const int first = [this] {
        for (int row = 1; row < int(document->pairsOfGrid().size()); ++row)
            if (document->pairsOfGrid().at(row)->origString().contains(QLatin1String("license"), Qt::CaseInsensitive))
                return row;
        return -1;
    }();
    ASSERT_GT(first, 0);
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    view().setSelectedRange({0, 0});
    // Find... shows the panel; Find Next selects the word in the next pair holding it.
    ASSERT_TRUE(choose(item(2, 99, 1)));
    editor::TRFindCtlr& find = editor::TRFindCtlr::sharedInstance();
    EXPECT_TRUE(find.isVisible());
    find.findTextField()->setText(QStringLiteral("license"));
    if (document->pairsOfGrid().at(0)->origString().contains(QLatin1String("license"), Qt::CaseInsensitive)) {
        ASSERT_TRUE(choose(item(2, 99, 2)));  // the hit in row 0 first
    }
    ASSERT_TRUE(choose(item(2, 99, 2)));
    EXPECT_EQ(view().editGrid().y, first);
    EXPECT_EQ(selectedText().toLower(), QStringLiteral("license"));

    // Replace All: the count in the panel's status line; Undo gives the text back.
    QStringList before;
    for (const auto& p : document->pairsOfGrid()) before << p->origString();
    view().endEditing();
    find.replaceTextField()->setText(QStringLiteral("permit"));
    ASSERT_TRUE(choose(item(2, 99, 4)));
    EXPECT_TRUE(find.statusField()->text().contains(QRegularExpression(QStringLiteral("[1-9][0-9]"))))
        << find.statusField()->text().toStdString();
    EXPECT_FALSE(document->pairsOfGrid().at(first)->origString().contains(QLatin1String("license"), Qt::CaseInsensitive));
    ASSERT_TRUE(choose(editor::TUMenuItemWithTag(bar(), 2, 99)));  // Undo
    QStringList after;
    for (const auto& p : document->pairsOfGrid()) after << p->origString();
    EXPECT_EQ(after, before);

    // Jump... to 120: row 120 (counted from 1) is edited and in view.
    watcher.dismiss = false;
    ASSERT_TRUE(choose(item(2, 99, 8)));
    QDialog* panel = con().jumpPanel();
    ASSERT_TRUE(panel);
    panel->findChild<QLineEdit*>(QStringLiteral("jumpSnoField"))->setText(QStringLiteral("120"));
    panel->accept();
    (void)QTest::qWaitFor([this] { return !con().isJumpFlashing(); }, 2000);
    settle();
    EXPECT_EQ(view().editGrid().y, 119);
    const TUPairRect bounds = con().pairBounds(119);
    const QRect visible(QPoint(0, view().verticalScrollBar()->value()), view().viewport()->size());
    EXPECT_TRUE(visible.contains(QPoint(1, int(bounds.y + 1)))) << bounds.y;
}

TEST_P(MenuCommandsTest, SaveTextAndMailSubmenusFollowTheEditModeAndWrite) {
    QMenu* save = editor::TUSubmenuWithTag(bar(), 13, 9);
    QMenu* mail = editor::TUSubmenuWithTag(bar(), 13, 10);
    ASSERT_TRUE(save && mail);
    EXPECT_EQ(save->actions().size(), 3);
    // Translated text: the translations, one per line.
    document->pairsOfGrid().at(0)->setTranslate(QStringLiteral("翻訳文"), false);
    ASSERT_TRUE(choose(save->actions().at(0)));
    const QStringList written = QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("1licence"));
    ASSERT_EQ(written.size(), 1) << QDir(dir.path()).entryList(QDir::Files).join(u' ').toStdString();
    QFile file(dir.filePath(written.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("翻訳文")));
    ASSERT_TRUE(choose(mail->actions().at(0)));
    EXPECT_EQ(mails.size(), 1);
    // Verify mode adds the verified text to both.
    con().changeEditMode(11);
    settle();
    EXPECT_EQ(save->actions().size(), 4);
    EXPECT_EQ(TUMenuItemSelector(*save->actions().last()), QStringLiteral("saveText:"));
    EXPECT_EQ(TUMenuItemTag(*save->actions().last()), 4);
    EXPECT_EQ(TUMenuItemTag(*mail->actions().at(2)), 4);
}

TEST_P(MenuCommandsTest, OpenFromThePanelAndSaveAsProposesTheDocumentsFolder) {
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("The printer is out of paper. Please call the office.\n");
    }
    watcher.answerFileDialog = [other](QFileDialog& panel) {
        panel.selectFile(other);
        QMetaObject::invokeMethod(&panel, "accept");
    };
    const size_t open = program->documents().documents().size();
    ASSERT_TRUE(choose(editor::TUMenuItemWithTag(bar(), 13, 2)));
    ASSERT_EQ(program->documents().documents().size(), open + 1);
    TUDocument* opened = program->documents().documents().back().get();
    EXPECT_EQ(QFileInfo(opened->fileName()).completeBaseName(), QStringLiteral("other"));
    EXPECT_EQ(opened->pairsOfGrid().size(), 2);
    // The window carries the document's name and marks unsaved changes.
    auto* window = qobject_cast<QWidget*>(opened->pairCon()->window());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), opened->displayName() + QStringLiteral("[*]"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("other.")));
    EXPECT_FALSE(window->isWindowModified());
    opened->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    EXPECT_TRUE(window->isWindowModified());
    opened->updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    EXPECT_FALSE(window->isWindowModified());
    // Open Recent lists it.
    QMenu* recent = editor::TUSubmenuWithTag(bar(), 13, 3);
    ASSERT_TRUE(recent);
    emit recent->aboutToShow();
    ASSERT_FALSE(recent->actions().isEmpty());
    EXPECT_EQ(recent->actions().first()->text(), QStringLiteral("other.txt"));

    // Save As proposes <folder of the document>/<name>.etf.
    QString proposed;
    watcher.answerFileDialog = [&proposed](QFileDialog& panel) {
        proposed = QDir(panel.directory()).filePath(panel.selectedFiles().value(0).section(u'/', -1));
        panel.reject();
    };
    ASSERT_TRUE(choose(editor::TUMenuItemWithTag(bar(), 13, 11)));
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("licence.etf")));
    EXPECT_EQ(editor::TUMenuItemWithTag(bar(), 13, 11)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

TEST_P(MenuCommandsTest, OneMainWindowOnlyWhileNoDocumentIsOpen) {
    auto visibleMainWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<MainWindow*>(w) || qobject_cast<editor::TUPairWin*>(w))) ++n;
        return n;
    };
    EXPECT_FALSE(program->mainWindow().isVisible());
    EXPECT_EQ(visibleMainWindows(), 1);
    // The last document window closed: the placeholder is back, the program goes on.
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    con().pairWin()->close();
    document = nullptr;
    (void)QTest::qWaitFor([this] { return program->documents().documents().empty(); }, 2000);
    EXPECT_TRUE(program->mainWindow().isVisible());
    EXPECT_EQ(visibleMainWindows(), 1);
    // Its About is the delegate's.
    for (QAction* a : program->mainWindow().menuBar()->findChildren<QAction*>())
        if (a->menuRole() == QAction::AboutRole) a->trigger();
    settle();
    bool about = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        about = about || (w->isVisible() && w->objectName().contains(QLatin1String("About")));
    EXPECT_TRUE(about);
}

// A document's server translation goes through the program's own client: an installation
// whose engines the server does not offer gets no manager, and the next request tries again.
TEST_P(MenuCommandsTest, DocumentsReachTheTranslationServerThroughTheProgramsClient) {
    FakeSoapServer server;
    bool offerFrench = false;
    server.setHandler([&offerFrench](const FakeSoapServer::Request& r) {
        if (r.operation == QLatin1String("GetEngineInfoList")) {
            return FakeSoapServer::answer(
                r.operation, "<engine><id>e1</id><title>T</title><from>EN</from><to>" +
                                 QByteArray(offerFrench ? "FR" : "XX") +
                                 "</to><flags>1024</flags></engine>");
        }
        return FakeSoapServer::answer(r.operation, "<translation>Bonjour.</translation>");
    });
    const QString entryPoint = SoapTranManager::settings().entryPoint;
    SoapTranManager::setEntryPoint(server.url());
    EXPECT_EQ(document->soapTranManager(), nullptr);
    offerFrench = true;
    SoapTranManager* manager = document->soapTranManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->allEngineSignature(), QStringList{QStringLiteral("EN-FR")});
    EXPECT_EQ(manager->translateText(QStringLiteral("Hello.")), QStringLiteral("Bonjour."));
    SoapTranManager::setEntryPoint(entryPoint);
}

// Phrase > Batch Phrase Marking... opens the program's panel on this editor; a run marks the
// word in every original holding it and gives the editor back.
TEST_P(MenuCommandsTest, BatchPhraseMarkingFromThePhraseMenu) {
    QAction* command = nullptr;
    for (QAction* a : items())
        if (!command && selectorOf(*a) == QLatin1String("doBatchPhrase:")) command = a;
    ASSERT_TRUE(command);
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
    watcher.dismiss = false;
    ASSERT_TRUE(choose(command));
    auto& panel = webaids::batch::TRBatchPhraseWindowController::sharedWinController();
    EXPECT_TRUE(panel.window().isVisible());
    EXPECT_TRUE(panel.window().isModal());
    panel.textView().setPlainText(QStringLiteral("Free Software Foundation"));
    panel.setAllPhraseAction();
    for (int step = 0; panel.isBatchPhrasing() && step < 500; ++step) panel.batchPhraseTask();
    EXPECT_FALSE(panel.isBatchPhrasing());
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
    view().endEditing();
    int marked = 0;
    for (const auto& pair : document->pairsOfGrid()) {
        const qsizetype at = pair->origString().indexOf(QLatin1String("Free Software Foundation"));
        if (at >= 0 && editor::TUGetPhrase(pair->originalString(), at).level > 0) ++marked;
    }
    EXPECT_GT(marked, 1);
    panel.closePanel();
    EXPECT_FALSE(panel.window().isVisible());
}

// Word > Find All Unknown Words... opens the program's panel on this editor; an extraction
// over the engine steps through every pair, and Jump shows a listed word in its original.
TEST_P(MenuCommandsTest, UnknownWordBatchSearchFromTheWordMenu) {
    QAction* command = nullptr;
    for (QAction* a : items())
        if (!command && selectorOf(*a) == QLatin1String("showUnknownBatchSearchPanel:")) command = a;
    ASSERT_TRUE(command);
    watcher.dismiss = false;
    ASSERT_TRUE(choose(command));
    auto& panel = webaids::unknown::TRUnknownBatchSearchController::sharedWinController();
    EXPECT_TRUE(panel.window().isVisible());
    EXPECT_TRUE(panel.window().isModal());
    panel.extractAction();
    const qsizetype pairs = document->pairsOfGrid().size();
    int steps = 0;
    for (; panel.isSearching() && steps < pairs + 5; ++steps) panel.extractTask();
    EXPECT_FALSE(panel.isSearching());
    EXPECT_EQ(steps, pairs + 1);
    ASSERT_FALSE(panel.records().isEmpty());
    panel.unknownTableView().setCurrentRow(0);
    panel.jumpAction();
    const auto& place = panel.records().first().places.first();
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, int(place.gridIndex))));
    EXPECT_EQ(view().selectedRange(), place.range);
    panel.closeAction();
    EXPECT_FALSE(panel.window().isVisible());
    EXPECT_TRUE(panel.records().isEmpty());
}

// View > Reading Aid shows the work space; the window's reading aid translates a sentence of
// the document on the engine, links its words, takes another candidate for a word, and writes
// its translation into the editor as one undoable step, asking first when the originals differ.
TEST_P(MenuCommandsTest, ReadingAidTranslatesChoosesAndApplies) {
    QAction* toggle = nullptr;
    for (QAction* a : items())
        if (!toggle && selectorOf(*a) == QLatin1String("toggleRodevura:")) toggle = a;
    ASSERT_TRUE(choose(toggle));
    ASSERT_TRUE(con().workSpaceViewController());
    EXPECT_TRUE(con().workSpaceViewController()->isShowWorkSpace());
    auto* aid = dynamic_cast<webaids::aids::TRRodevuraController*>(&con().rodevuraController());
    ASSERT_TRUE(aid);
    QStringList asked;
    bool answer = true;
    aid->setAsk([&](const QString& title, const QString&) {
        asked << title;
        return answer;
    });
    const auto& pairs = document->pairsOfGrid();
    const int row = untranslatedSentenceRow(200);
    ASSERT_GE(row, 0);
    TUPair& pair = *pairs[row];
    const auto runToEnd = [&] {
        (void)QTest::qWaitFor([&] { return !aid->isNowTranslating(); }, 60000);
        aid->timerTask();
    };
    aid->execTranslation(pair.originalString(), true);
    EXPECT_TRUE(aid->isNowTranslating() || aid->isNeedUpdateDisplay());
    // Refused while the worker runs.
    if (aid->isNowTranslating()) {
        EXPECT_FALSE(aid->applyToPairOnEditor(&pair));
    }
    runToEnd();
    ASSERT_TRUE(aid->workPair());
    const QString first = aid->workTranslation();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, pair.origString());
    ASSERT_FALSE(aid->equivInfos().isEmpty());
    const QList<webaids::TRRodevuraBlock> blocks = aid->blocks();
    EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(),
                            [](const auto& b) { return b.wordNumber != -1; }));
    // The same text again, unforced: nothing runs.
    aid->execTranslation(pair.originalString(), false);
    aid->execTranslation();
    EXPECT_FALSE(aid->isNowTranslating());

    // Another candidate for a word with several; the engine's learning is as it was after.
    auto* engine = dynamic_cast<TRTranManagerDocumentAdapter*>(document->tranManager());
    ASSERT_TRUE(engine);
    const bool learning = engine->manager().canLearn();
    bool chose = false;
    for (const auto& info : aid->equivInfos()) {
        if (info.yakugo.size() < 2) continue;
        EXPECT_TRUE(aid->yakugoDidChange(info.wordNumber, 1));
        EXPECT_FALSE(aid->workTranslation().isEmpty());
        chose = true;
        break;
    }
    EXPECT_TRUE(chose);
    EXPECT_EQ(engine->manager().canLearn(), learning);
    EXPECT_FALSE(aid->yakugoDidChange(0, -1));

    // Another pair's original: asked, Cancel leaves it as it was.
    TUPair& other = *pairs[row == 0 ? 1 : row - 1];
    const QString otherTran = other.tranString();
    answer = false;
    EXPECT_FALSE(aid->applyToPairOnEditor(&other));
    EXPECT_EQ(asked, QStringList{wb::localizedString(QStringLiteral("TRRodevura"),
                                                     QStringLiteral("Different Original Text Title"))});
    EXPECT_EQ(other.tranString(), otherTran);
    // Hiding the messages does not hide that question.
    TUDocumentContext::instance().appPref().setBool(true, QStringLiteral("TRWorkSpace"),
                                                    QStringLiteral("TRHideApplyMessage"));
    EXPECT_FALSE(aid->applyToPairOnEditor(&other));
    EXPECT_EQ(asked.size(), 2);
    TUDocumentContext::instance().appPref().setBool(false, QStringLiteral("TRWorkSpace"),
                                                    QStringLiteral("TRHideApplyMessage"));

    // Its own pair, untranslated: written without a question, locked, one undo step.
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    pair.setStatus(uint16_t(pair.status() | 0x0100));
    asked.clear();
    const QString written = aid->workTranslation();
    EXPECT_TRUE(aid->applyToPairOnEditor(&pair));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(pair.tranString(), written);
    EXPECT_TRUE(pair.isLock());
    EXPECT_EQ(pair.status() & 0x1F00, 0);
    EXPECT_TRUE(pair.sentence().tranAttributes().isEmpty());
    EXPECT_TRUE(document->isDocumentEdited());
    document->undoManager().undo();
    EXPECT_TRUE(pair.tranString().isEmpty());
    EXPECT_FALSE(pair.isLock());

    // An empty original: no work pair, nothing shown.
    aid->execTranslation(wb::AttributedText(), true);
    runToEnd();
    EXPECT_FALSE(aid->workPair());
    EXPECT_TRUE(aid->blocks().isEmpty());
    EXPECT_TRUE(aid->workTranslation().isEmpty());

    // Closing the window while a run goes on waits for it and stops the result timer.
    aid->execTranslation(other.originalString(), true);
    aid->forceStopCurrentTask();
    EXPECT_FALSE(aid->isNowTranslating());
    EXPECT_FALSE(aid->resultTimer().isActive());
}

// View > Reading Aid shows the reading-aid pane; with automatic translation on, its tick hands
// the edited pair's original to the window's reading aid, whose result comes back as word
// blocks with ruby over the real engine; Apply writes it into the pair being edited.
TEST_P(MenuCommandsTest, ReadingAidPaneShowsBlocksAndApplies) {
    const auto closeAfter = qScopeGuard([this] { closeWorkSpace(); });
    auto* pane = openReadingAidPane();
    ASSERT_TRUE(pane);
    // Room for the result (a window opened with the work space shown may start it at no height).
    if (auto* split = con().baseSplitView()) split->setSizes({300, 200});
    EXPECT_TRUE(pane->contentView()->isVisible());
    EXPECT_TRUE(pane->observingTimer().isActive());
    auto* aid = dynamic_cast<webaids::aids::TRRodevuraController*>(&con().rodevuraController());
    ASSERT_TRUE(aid);
    aid->setAsk([](const QString&, const QString&) { return true; });
    const auto runToEnd = [&] {
        (void)QTest::qWaitFor([&] { return !aid->isNowTranslating(); }, 60000);
        aid->timerTask();
    };
    // The forced run of the menu command first.
    runToEnd();

    const auto& pairs = document->pairsOfGrid();
    const int row = untranslatedSentenceRow(200);
    ASSERT_GE(row, 0);
    TUPair& pair = *pairs[row];
    if (!pane->isAutoTranslation()) pane->autoTranslateCheckBox()->click();
    view().startEditing(TUMakeGrid(kTUColumnTranslation, row), nullptr);
    pane->rodevuraObservingTask();
    EXPECT_EQ(aid->queuedCount(), 1);
    aid->timerTask();  // the reading aid's tick starts it
    EXPECT_EQ(aid->textInTranslation().text(), pair.origString());
    runToEnd();
    const auto& cells = pane->resultTextView()->cells();
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const auto& c) { return c->hasRuby(); }));
    EXPECT_EQ(pane->translatedTextField()->text(), aid->workTranslation());
    EXPECT_FALSE(aid->workTranslation().isEmpty());
    // The same pair again: no new request.
    pane->rodevuraObservingTask();
    EXPECT_EQ(aid->queuedCount(), 0);

    // A block with ruby sits where the view finds it.
    const auto it = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c->hasRuby(); });
    const QRectF place = pane->resultTextView()->cellRect(it->get());
    ASSERT_FALSE(place.isEmpty());
    EXPECT_EQ(pane->resultTextView()->getAttachmentCellOnMouse(place.center().toPoint()), it->get());
    // The window's mouse movements reach the blocks through the pane (window coordinates).
    pane->handleMouseMoved(pane->resultTextView()->viewport()->mapTo(con().pairWin(), place.center().toPoint()));
    EXPECT_TRUE((*it)->isHovered());

    // Another candidate from a block's menu: the reading aid translates again with it.
    const auto several = std::find_if(cells.begin(), cells.end(), [](const auto& c) {
        return c->hasRuby() && c->yakugoArray().size() > 1;
    });
    ASSERT_NE(several, cells.end());
    const int word = (*several)->wordNumber();
    std::unique_ptr<QMenu> menu(
        pane->resultTextView()->yakugoMenuAt(pane->resultTextView()->cellRect(several->get()).center().toPoint()));
    ASSERT_TRUE(menu);
    QAction* other = nullptr;
    for (QAction* a : menu->actions())
        if (!other && a->data().toInt() > 0) other = a;
    ASSERT_TRUE(other);
    const int chosenIndex = other->data().toInt();
    const QStringList offered = (*several)->yakugoArray();
    const QString chosenText = offered.at(chosenIndex).mid(2);
    const wb::TextRange wordRange = [&] {
        for (const auto& info : aid->equivInfos())
            if (info.wordNumber == word) return info.orgRange;
        return wb::TextRange{};
    }();
    other->trigger();
    const auto& relaid = pane->resultTextView()->cells();
    const auto chosenCell = std::find_if(relaid.begin(), relaid.end(),
                                         [&](const auto& c) { return c->wordNumber() == word; });
    ASSERT_NE(chosenCell, relaid.end());
    EXPECT_TRUE((*chosenCell)->rubyAttrStr().text.contains(chosenText))
        << (*chosenCell)->rubyAttrStr().text.toStdString();
    EXPECT_TRUE(aid->workTranslation().contains(chosenText));
    EXPECT_EQ(pane->translatedTextField()->text(), aid->workTranslation());
    // The choice was for this sentence only: translated afresh, the word offers its candidates
    // in the same order as before (the engine learnt nothing).
    aid->execTranslation(pair.originalString(), true);
    runToEnd();
    bool found = false;
    for (const auto& info : aid->equivInfos()) {
        if (info.orgRange != wordRange) continue;
        found = true;
        EXPECT_EQ(info.yakugo, offered);
    }
    EXPECT_TRUE(found);

    // Brown ruby: kept in the preferences, and the blocks drawn again in it.
    pane->rubyColorButton()->rubyColorMenu().actions().at(5)->trigger();
    EXPECT_EQ(TUDocumentContext::instance().appPref().intForSection(
                  QStringLiteral("TRRodevura"), QStringLiteral("TRRubyColorIndex")),
              5);
    const QColor brown = webaids::aids::TRRodevuraRubyColorButtonCell::rubyColorAtIndex(5);
    const auto& recoloured = pane->resultTextView()->cells();
    ASSERT_FALSE(recoloured.empty());
    int brownPixels = 0;
    const QImage shown = pane->resultTextView()->viewport()->grab().toImage();
    for (const auto& c : recoloured) {
        if (!c->hasRuby()) continue;
        EXPECT_EQ(c->rubyAttrStr().color, brown);
        const QRect r = pane->resultTextView()->cellRect(c.get()).toAlignedRect().intersected(shown.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qAbs(QColor(shown.pixel(x, y)).hue() - brown.hue()) < 8 &&
                    QColor(shown.pixel(x, y)).saturation() > 100)
                    ++brownPixels;
    }
    EXPECT_GT(brownPixels, 20);

    // Apply writes the translation into the pair being edited; its editor shows it.
    const QString written = aid->workTranslation();
    pane->applyButton()->click();
    EXPECT_EQ(pair.tranString(), written);
    EXPECT_TRUE(pair.isLock());
    ASSERT_TRUE(view().editor());
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnTranslation, row)));
    EXPECT_EQ(view().editor()->toPlainText(), written);
    document->undoManager().undo();
    EXPECT_TRUE(pair.tranString().isEmpty());
}

// Word > Other Solution... shows the another-interpretation pane on the edited pair: the
// engine's other translations come back as rows, and Apply writes the chosen one.
TEST_P(MenuCommandsTest, OtherInterpretationsFromTheEngineAndApply) {
    if (GetParam() != EditionKind::EJ) GTEST_SKIP() << "the EJ edition's pane";
    const auto closeAfter = qScopeGuard([this] { closeWorkSpace(); });
    const auto& pairs = document->pairsOfGrid();
    const int row = untranslatedSentenceRow(120);
    ASSERT_GE(row, 0);
    view().startEditing(TUMakeGrid(kTUColumnOriginal, row), nullptr);
    QAction* command = nullptr;
    for (QAction* a : items())
        if (!command && selectorOf(*a) == QLatin1String("doSolution:")) command = a;
    ASSERT_TRUE(choose(command));
    auto* workSpace = con().workSpaceViewController();
    ASSERT_TRUE(workSpace && workSpace->isShowWorkSpace());
    if (auto* split = con().baseSplitView()) split->setSizes({300, 200});
    auto* pane = dynamic_cast<webaids::aids::TRAnotherInterpretController*>(workSpace->activeController());
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->contentView()->isVisible());
    // The command asks for the edited pair at once; its rows show at the tick after the run.
    if (!pane->isNowTranslating() && !pane->isNeedUpdateDisplay()) pane->forceTranslate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->isNowTranslating(); }, 60000));
    pane->observingTask();
    ASSERT_GT(pane->tableView()->rowCount(), 0);
    EXPECT_LE(pane->tableView()->rowCount(), webaids::aids::kTRAnotherInterpretMaxSolutions);
    EXPECT_EQ(pane->originalTextView()->toPlainText(), pairs[row]->origString());
    EXPECT_EQ(pane->tableView()->currentRow(), 0);
    const QString chosen = pane->results().first();
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_NE(chosen, pairs[row]->origString());
    pane->setAsk([](const QString&, const QString&) { return true; });
    pane->applyButton()->click();
    EXPECT_EQ(pairs[row]->tranString(), chosen);
    EXPECT_TRUE(pairs[row]->isLock());
    document->undoManager().undo();
    EXPECT_TRUE(pairs[row]->tranString().isEmpty());
}

// A window opened by the program owns one reading-aid and one web-search controller: its
// first showing starts the observing timers once, the toolbar's web search reaches its own
// controller, and closing stops both.
TEST_P(MenuCommandsTest, EachWindowOwnsItsReadingAidAndWebSearch) {
    apptest::RecordingWebAndAidsServices aids;
    aids.webSearch = true;
    webaids::TRWebAndAidsServices::install(&aids);
    struct Restore {
        ~Restore() { webaids::TRInstallProgramWebAndAidsServices(); }
    } restore;
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("The cat sat on the mat.\n\nThe dog ran away.\n");
    }
    QString error;
    document = program->documents().openDocumentWithContentsOfFile(other, true, &error);
    ASSERT_TRUE(document) << error.toStdString();
    settle();
    EXPECT_EQ(aids.rodevuraControllersMade, 1);
    EXPECT_EQ(aids.webSearchControllersMade, 1);
    document->showWindows();
    settle();
    const QStringList& log = *aids.controllerLog;
    EXPECT_EQ(log.count(QStringLiteral("rodevura.startObservingTimer")), 1) << log.join(u',').toStdString();
    EXPECT_EQ(aids.log.count(QStringLiteral("rodevuraPane.startObservingTimer")), 1);
    EXPECT_EQ(aids.log.count(QStringLiteral("another.startObservingTimer")), 1);

    con().pairWin()->activateWindow();
    (void)QTest::qWaitForWindowActive(con().pairWin());
    view().endEditing();
    view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 0, 1, 1));
    const QString keyword = view().pairText(kTUColumnOriginal, 0);
    ASSERT_TRUE(keyword.startsWith(QLatin1String("The cat"))) << keyword.toStdString();
    QAction* search = nullptr;
    openMenus();
    for (QAction* a : items())
        if (!search && selectorOf(*a) == QLatin1String("doWebSearch:") && a->property("tag").toInt() == 1 &&
            a->isEnabled())
            search = a;
    ASSERT_TRUE(search);
    search->trigger();
    settle();
    EXPECT_TRUE(log.contains(QStringLiteral("web.search 1 ") + keyword)) << log.join(u',').toStdString();
    EXPECT_TRUE(editor::TUPairConWindowServicesInstance().isShowWebSearchOnEditor(con()));

    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    QWidget* window = con().pairWin();
    document = nullptr;  // closing lets it go
    window->close();
    settle();
    EXPECT_TRUE(log.contains(QStringLiteral("rodevura.forceStopCurrentTask")));
    EXPECT_TRUE(log.contains(QStringLiteral("web.forceStopCurrentTask")));
}

// With web pages to show, the toolbar's web search opens the real overlay over the window's
// pair view on the chosen engine's search for the selection, and closing it puts the editor
// back.
TEST_P(MenuCommandsTest, WebSearchShowsTheOverlayOfTheWindow) {
    webaids::web::FakeWebPages pages;
    webaids::web::TRSetWebPageFactory(pages.factory());
    struct Restore {
        ~Restore() { webaids::web::TRSetWebPageFactory({}); }
    } restore;
    const QString other = dir.filePath(QStringLiteral("web.txt"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Cat and dog.\n");
    }
    QString error;
    document = program->documents().openDocumentWithContentsOfFile(other, true, &error);
    ASSERT_TRUE(document) << error.toStdString();
    document->showWindows();
    settle();
    con().pairWin()->activateWindow();
    (void)QTest::qWaitForWindowActive(con().pairWin());
    view().endEditing();
    view().setPairSelection(TUMakeGRect(kTUColumnOriginal, 0, 1, 1));
    QAction* search = nullptr;
    openMenus();
    for (QAction* a : items())
        if (!search && selectorOf(*a) == QLatin1String("doWebSearch:") && a->property("tag").toInt() == 1 &&
            a->isEnabled())
            search = a;
    ASSERT_TRUE(search);
    search->trigger();
    settle();
    auto* web = dynamic_cast<webaids::web::TRWebSearchController*>(&con().webSearchController());
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->isShowOnEditor());
    ASSERT_TRUE(pages.last);
    EXPECT_TRUE(web->baseView()->isVisible());
    EXPECT_TRUE(pages.last->log.last().startsWith(QLatin1String("load http"))) << pages.last->log.join(u',').toStdString();
    EXPECT_TRUE(pages.last->log.last().contains(QLatin1String("Cat%20and%20dog"))) << pages.last->log.last().toStdString();
    web->closeWebSearch();
    EXPECT_FALSE(editor::TUPairConWindowServicesInstance().isShowWebSearchOnEditor(con()));
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    QWidget* window = con().pairWin();
    document = nullptr;
    window->close();
    settle();
}

TEST_P(MenuCommandsTest, TheQuitKeyWorksFromACell) {
    int reviews = 0;
    program->delegate().setQuitReview([&reviews] {
        ++reviews;
        return false;  // cancelled: nothing closes
    });
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 3), nullptr);
    ASSERT_TRUE(view().editor());
    view().editor()->setFocus();
    QTest::keyClick(view().editor(), Qt::Key_Q, Qt::ControlModifier);
    settle();
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(con().pairWin()->isVisible());
    // From the find panel, a window of its own, too.
    editor::TRFindCtlr& find = editor::TRFindCtlr::sharedInstance();
    find.orderFrontFindPanel();
    (void)QTest::qWaitForWindowActive(&find);
    find.findTextField()->setFocus();
    QTest::keyClick(find.findTextField(), Qt::Key_Q, Qt::ControlModifier);
    settle();
    EXPECT_EQ(reviews, 2);
}

INSTANTIATE_TEST_SUITE_P(EJ, MenuCommandsTest, ::testing::Values(EditionKind::EJ));

INSTANTIATE_TEST_SUITE_P(Editions, MenuWiringTest, ::testing::Values(EditionKind::EJ, EditionKind::JE),
                         [](const auto& info) { return Edition::suffix(info.param).toStdString(); });

}  // namespace
}  // namespace wb
