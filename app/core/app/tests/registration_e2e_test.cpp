// Word registration in the running program, on our real engine and a fresh install: a word the
// engine leaves in English is registered from the pair editor's Word menu, and the next
// translation uses it.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QCheckBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stdexcept>

#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/workbench_program.h"
#include "wb/document_engine_adapters.h"
#include "wb/apptest/checking_transrv.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/dictionary/trdetail_pane.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/dictionary/trdicmain_window.h"
#include "wb/dictionary/trdicsearch.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/dictionary/trselectuserdic.h"
#include "wb/textconv.h"
#include "wb/edition.h"
#include "wb/panes/trprefpane.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/prefwindow/trstylesetupwindowcontroller.h"
#include "wb/trdocpreference.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tusidepanel.h"
#include "wb/trdicmanager.h"
#include "wb/trpreference.h"
#include "wb/user_defaults.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tudocument.h"
#include "wb/webaids/unknown/trunknownbatchsearchcontroller.h"

namespace wb {
namespace {

// Built on the first call and shared by the tests after it, since a process may hold one
// QApplication at a time. Qt keeps a reference to argc and the argv pointers for the application's
// whole life, so they are static here, and the object itself is not deleted.
QApplication& app() {
    static int argc = 1;
    static char name[] = "registration_e2e_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Every dictionary list the engine is given, in order.
class ListRecorder : public apptest::CheckingTranSrv {
public:
    using CheckingTranSrv::CheckingTranSrv;
    // Notes the list before handing it on, so a list the engine refuses is recorded as well, and
    // the engine's own result goes back to the caller. The text is decoded into a QString, so the
    // record does not depend on the caller's buffer.
    int TS_setDictName(int client, const char* list) override {
        {
            // The lock ends with this block, before the call into the engine, so a slow engine
            // call does not hold up recorded() on another thread.
            std::lock_guard lock(mutex);
            lists << QString::fromLocal8Bit(list);
        }
        return CheckingTranSrv::TS_setDictName(client, list);
    }
    // Hands out a copy made under the lock. A test can index it or ask for last() while further
    // lists come in, but has to call again to see them.
    QStringList recorded() {
        std::lock_guard lock(mutex);
        return lists;
    }
    // Guards lists, which grows by one for each call and is not cleared. SetUp makes a new
    // recorder, so the entries belong to one test, those sent during SetUp included.
    std::mutex mutex;
    QStringList lists;
};

// Each test gets its own home folder, recorder and program with one document open. The
// application, the registration dialog and the engine's holder are shared objects that outlive a
// test, so whatever a test or SetUp puts into them has to be taken out again.
class RegistrationTest : public ::testing::Test {
protected:
    // The order matters: folders first, then the recorder in front of the engine, then the
    // program, then the document, and last the user dictionary. userList can be read only after
    // all of these, as it is the list the tests expect the engine to end with.
    void SetUp() override {
        // A fresh install: the user's folders are empty.
        ASSERT_TRUE(home.isValid());
        // Set before the application and the program are made, so that paths looked up from here
        // on fall under this test's home and not in the folders of whoever runs the test.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        app();
        Edition::set(EditionKind::EJ);
        TRTranSrvController& holder = TRTranSrvControllerEJ::sharedTranSrvController();
        // Fetched before the recorder takes its place, because the recorder passes its calls on to
        // this object.
        TRTranSrv* real = holder.tranSrvProxy();
        ASSERT_TRUE(real);
        // The fixture owns the recorder and the holder gets a bare pointer to it, so TearDown must
        // take it out of the holder before the fixture's members are destroyed.
        engine = std::make_unique<ListRecorder>(*real);
        holder.setTranSrvProxyForTesting(engine.get());
        // Points the dialog's fallback folder into the temporary home. The deletion test looks
        // into this same folder to see that no file was left there.
        TRDicMain::setFallbackFolder(home.filePath(QStringLiteral("Documents")));
        program = std::make_unique<WorkbenchProgram>();
        program->finishLaunching();

        // One short sentence with an invented word, so pair 0 is the whole translation, and the
        // word can show up in it either unchanged or as the registered text.
        const QString text = home.filePath(QStringLiteral("blorp.txt"));
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("The blorp is red.\n");
        file.close();
        QString error;
        document = program->documents().openDocumentWithContentsOfFile(text, true, &error);
        ASSERT_TRUE(document) << error.toStdString();
        // Events left by the opening are handled first. The window is then reported as main by a
        // direct call, so the test does not depend on a window system giving it the focus.
        QCoreApplication::processEvents();
        TUDocument::documentWindowDidBecomeMain(document);

        // The style names a writable user dictionary, made by the engine.
        TRDicManager* dictionaries = TRDicManager::currentDicManager();
        ASSERT_TRUE(dictionaries);
        ASSERT_TRUE(dictionaries->makeDefaultUserDic());
        const QString section = dictionaries->sectionDictionary();
        // Counts up to the first number without a record, which is where the new one goes: with
        // records at 0 and 1 the loop stops at n = 2. The records have to be numbered without
        // gaps, since a loop like this one ends at the first hole.
        int n = 0;
        while (dictionaries->pref()->currentObjectForSection(section, TRPreference::numberedEntry(QStringLiteral("TRDic"), n)).isDict())
            ++n;
        const QString path = dictionaries->defaultUserDic();
        dictionaries->pref()->setObject(PlistDict{{TRDicKeyPath, path},
                                                  {TRDicKeyKind, 2},
                                                  {TRDicKeyName, QFileInfo(path).completeBaseName()},
                                                  {TRDicKeyColor, QStringLiteral("0x00000000")},
                                                  {TRDicKeyUse, true}},
                                        section, TRPreference::numberedEntry(QStringLiteral("TRDic"), n));
        // Sends the list with the new record to the engine; 0 means success. The list read back
        // next is the one the tests compare with the recorder's last entry, and the \tW in it
        // shows that a writable dictionary is there.
        ASSERT_EQ(dictionaries->setDictName(), 0);
        userList = dictionaries->restoredDictName();
        ASSERT_TRUE(userList.contains(QLatin1String("\tW"))) << userList.toStdString();
        ASSERT_FALSE(dictionaries->writeUserDicDesc().isEmpty());
    }
    // GoogleTest calls this even when SetUp stopped at a failed ASSERT, so program may still be
    // null here.
    void TearDown() override {
        if (program) {
            // Translating and registering can leave a document changed. Marking each one as
            // unchanged first means the program is not destroyed with edits that count as unsaved.
            for (const auto& d : program->documents().documents())
                d->updateChangeCount(DocumentBase::ChangeType::Cleared);
        }
        // The program goes while the recorder is still installed, so a call it makes to the engine
        // on its way out still reaches a live object. The shared holder is reset after that.
        program.reset();
        TRDicMain::setFallbackFolder({});
        TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(nullptr);
    }

    // Needs the document opened by SetUp, as neither the document nor its pairCon() is checked for
    // null.
    editor::TUPairCon& con() { return static_cast<editor::TUPairCon&>(*document->pairCon()); }
    // Translates the whole document again and returns the text of pair 0. The saver lives until
    // the return, so it covers both steps. The check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value; after a failure the text is still returned.
    QString translation() {
        CurrentDocumentSaver current(document);
        EXPECT_EQ(document->translateAll(), 0);
        return document->pair(0)->tranString();
    }
    // The document window's menu item sending selector (its menus validated as when opened).
    QAction* menuItem(const char* selector) {
        QMenuBar& bar = *con().pairWin()->menuBar();
        // Goes depth first and returns the first match, or null. It is a std::function because the
        // lambda calls itself by name.
        std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
            for (QAction* a : actions) {
                if (a->menu()) {
                    // Sent before the menu's actions are read, so that items filled in or enabled
                    // on opening are in their opened state when found. The tests' isEnabled()
                    // checks rest on this. Menus after the match are not sent the signal.
                    emit a->menu()->aboutToShow();
                    if (QAction* found = find(a->menu()->actions())) return found;
                } else if (editor::TUMenuItemSelector(*a) == QLatin1String(selector)) {
                    return a;
                }
            }
            return nullptr;
        };
        return find(bar.actions());
    }
    // In the open dialog: the translation typed, Register, and the dialog closed by Escape.
    static void registerTranslation(TRDicMainWindow& dialog, const QString& translation) {
        // The events are worked off between the steps, so the dialog has taken in the typed text
        // before Register is clicked and has finished registering before the key arrives. Escape
        // ends the dialog's modal loop, which the waiting test needs in order to go on.
        dialog.translationField()->setFocus();
        typeText(dialog.translationField(), translation);
        settle();
        static_cast<QPushButton*>(dialog.control(TRDicMainView::Control::Register))->click();
        settle();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    // Selects the word in the original of pair 0.
    void selectWord(const QString& word) {
        editor::TUPairView& view = *con().gridView();
        // In "The blorp is red." the word starts at 4 and has 5 characters, so the range set below
        // is {4, 5}. A failed ASSERT here leaves this helper but not the test that called it.
        const int at = int(document->pair(0)->origString().indexOf(word));
        ASSERT_GE(at, 0);
        // The cell of row 0 is put into editing first, and the range is then set on its text.
        view.startEditing(TUMakeGrid(kTUColumnOriginal, 0), nullptr);
        view.setSelectedRange({at, int(word.size())});
    }
    // Runs script once a modal window of the class is up (inside its modal loop).
    template <typename Window>
    static void whenShown(std::function<void(Window&)> script) {
        // Must be called before the action that opens the window: a modal window's call does not
        // return until it closes, and the timer keeps firing inside that loop. The script should
        // close the window at its end, or the opener stays blocked.
        auto* timer = new QTimer(&app());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, script] {
            // Another modal window on top gives null from the cast, so the timer goes on polling
            // until one of the wanted class is active. That lets several of these wait at once for
            // different classes.
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) return;
            // Stopped before the script runs, because scripts process events themselves and a
            // further timeout would start the script a second time. deleteLater is used because
            // the timer is still inside its own signal here.
            timer->stop();
            timer->deleteLater();
            script(*window);
        });
        timer->start();
    }
    // Runs script once the registration window is up.
    void whenDialogOpens(std::function<void(TRDicMainWindow&)> script) { whenShown(std::move(script)); }
    // Typed text as an input method commits it.
    static void typeText(QWidget* field, const QString& text) {
        // One key press carries the whole string, so the four characters of "ブロープ" arrive
        // together. Key_unknown keeps the event from matching an editing key. sendEvent delivers
        // before it returns, which is why the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(field, &press);
    }
    // Handling one event often posts another, hence several passes. It does not wait: work on a
    // timer or another thread may still be under way afterwards, and the tests use qWaitFor for
    // that.
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // Declared first and so destroyed last, after the program and the recorder: the folder is
    // removed when nothing in the fixture uses it any more.
    QTemporaryDir home;
    std::unique_ptr<ListRecorder> engine;
    std::unique_ptr<WorkbenchProgram> program;
    // Borrowed from the program's documents, so it must not be used once the program has been
    // reset.
    TUDocument* document = nullptr;
    // The full dictionary list with the user's own dictionary in it, as it was at the end of
    // SetUp.
    QString userList;
};

TEST_F(RegistrationTest, AWordRegisteredFromTheWordMenuIsUsedByTheNextTranslation) {
    // The text before registration must still hold the English word; otherwise finding the
    // Japanese one later would prove nothing.
    const QString before = translation();
    ASSERT_TRUE(before.contains(QLatin1String("blorp"))) << before.toStdString();
    selectWord(QStringLiteral("blorp"));
    QAction* item = menuItem("doRegister:");
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());

    // The script fills these in and the test checks them once the dialog has closed. A failed
    // ASSERT inside the script would leave just the script, with the dialog still open.
    // partOfSpeech starts at -1 so that the expected 0 cannot come from a script that did not run.
    QString headword;
    int partOfSpeech = -1;
    QStringList listsWhileOpen;
    bool ran = false;
    ScriptedAlerts alerts;
    whenDialogOpens([&](TRDicMainWindow& window) {
        ran = true;
        settle();
        headword = window.headwordField()->text();
        partOfSpeech = window.partOfSpeechPopUp()->currentIndex();
        listsWhileOpen = engine->recorded();
        registerTranslation(window, QString::fromUtf8("ブロープ"));
    });
    // SetUp and the first translation have already sent lists, so the count is taken right before
    // the dialog opens. A larger count seen inside it shows that opening the dialog sent a list of
    // its own.
    const qsizetype listsBefore = engine->recorded().size();
    item->trigger();
    // Both conditions are needed: before the dialog appears there is no modal widget either, and
    // ran alone turns true while it is still open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    settle();
    EXPECT_EQ(headword, QStringLiteral("blorp"));
    EXPECT_EQ(partOfSpeech, 0);
    // The engine had the system dictionary alone while the dialog was open, and the user's
    // list again afterwards.
    ASSERT_GT(listsWhileOpen.size(), listsBefore);
    EXPECT_EQ(listsWhileOpen.last(), QStringLiteral("\tS01"));
    ASSERT_FALSE(engine->recorded().isEmpty());
    EXPECT_EQ(engine->recorded().last(), userList);
    // No alert is expected in this run. Each one shown becomes a failure with its message, so the
    // log says what went wrong.
    for (const Alert& a : alerts.shown()) ADD_FAILURE() << a.message.toStdString();

    const QString after = translation();
    EXPECT_TRUE(after.contains(QString::fromUtf8("ブロープ"))) << after.toStdString();
}

// The registered translation deleted again in the dialog: the next translation is the
// engine's own once more.
TEST_F(RegistrationTest, DeletingTheRegisteredTranslationBringsTheFormerOneBack) {
    // Kept whole, since the end of the test compares the complete text and not just the presence
    // of a word.
    const QString before = translation();
    // Runs one full round of the dialog and returns when it has closed, so the script may refer to
    // the caller's variables. Failed ASSERTs in here end this round but not the test.
    auto openDialog = [&](std::function<void(TRDicMainWindow&)> script) {
        selectWord(QStringLiteral("blorp"));
        QAction* item = menuItem("doRegister:");
        ASSERT_TRUE(item);
        bool ran = false;
        whenDialogOpens([&](TRDicMainWindow& window) {
            ran = true;
            settle();
            script(window);
        });
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
        settle();
    };
    // Covers both rounds of the dialog, so the single alert expected below also means that the
    // registration showed none.
    ScriptedAlerts alerts;
    openDialog([](TRDicMainWindow& window) { registerTranslation(window, QString::fromUtf8("ブロープ")); });
    // Shows that there is something to delete; without it the test would also pass if the
    // registration had done nothing.
    ASSERT_TRUE(translation().contains(QString::fromUtf8("ブロープ")));

    int lines = 0;
    openDialog([&](TRDicMainWindow& window) {
        // Counted before the deletion: the one line is the translation registered in the first
        // round. The row is then selected and the events handled, so the dialog knows its line
        // when the delete button is clicked.
        lines = window.lineTable()->model()->rowCount();
        window.lineTable()->selectRow(0);
        settle();
        static_cast<QPushButton*>(window.control(TRDicMainView::Control::DeleteLine))->click();  // OK to the question
        settle();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(lines, 1);
    // The question alone: no failed store, no file of unstored lines.
    EXPECT_EQ(alerts.shown().size(), 1);
    // Fails only when the folder exists and has something in it; a missing folder and an empty one
    // both pass.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Documents"))).exists() &&
                 !QDir(home.filePath(QStringLiteral("Documents"))).isEmpty());
    EXPECT_EQ(translation(), before);
    EXPECT_EQ(engine->recorded().last(), userList);
}

// In the detailed layout a pattern chosen from its pop-up shows its panels, and their controls
// write the items of the line.
TEST_F(RegistrationTest, TheDetailedLayoutWritesThePatternChosenWithItsPanels) {
    selectWord(QStringLiteral("blorp"));
    QAction* item = menuItem("doRegister:");
    ASSERT_TRUE(item);
    QString written, withParticle;
    bool panelShown = false;
    bool ran = false;
    ScriptedAlerts alerts;
    whenDialogOpens([&](TRDicMainWindow& window) {
        ran = true;
        settle();
        window.translationField()->setFocus();
        typeText(window.translationField(), QString::fromUtf8("ブロープ"));
        settle();
        // The button switches between the two layouts and the dialog is shared between tests, so
        // it is clicked only if the detail part is hidden. A click in the detailed layout would
        // take the panels away.
        if (!window.detailPart()->isVisible()) window.layoutButton()->click();
        settle();
        TRDetailPane& pane = *window.detailPane();
        // Changing a combo box from code does not send activated, which Qt keeps for a choice by
        // the user, so the signal is sent by hand. The same goes for the preposition below: the
        // text is set first, then activated is sent with the resulting index.
        pane.patternPopUp()->activated(1);  // noun + prepositional phrase
        settle();
        TRPropertyPanelWidget& phrase = *pane.positionPanel(2);
        panelShown = phrase.isVisible() && phrase.prepPopUp()->isVisible();
        phrase.prepPopUp()->setCurrentText(QStringLiteral("in"));
        phrase.prepPopUp()->activated(phrase.prepPopUp()->currentIndex());
        settle();
        // Read before the particle is touched, so it shows what the choice of "in" alone writes:
        // P(in) in the pattern and に in the braces.
        written = window.sourceField()->text();
        phrase.particleField()->setFocus();
        // The field already holds に. With its text selected the typed で replaces it, which gives
        // {で}; otherwise the new character would be added to the old one.
        phrase.particleField()->selectAll();
        typeText(phrase.particleField(), QString::fromUtf8("で"));
        settle();
        withParticle = window.sourceField()->text();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    settle();
    EXPECT_TRUE(panelShown);
    // Just the end of the line is compared: the translation, then ::[P(in)N] from the chosen
    // pattern and preposition, then the particle in braces.
    EXPECT_TRUE(written.endsWith(QString::fromUtf8("ブロープ::[P(in)N]{に}"))) << written.toStdString();
    EXPECT_TRUE(withParticle.endsWith(QString::fromUtf8("::[P(in)N]{で}"))) << withParticle.toStdString();
    for (const Alert& a : alerts.shown()) ADD_FAILURE() << a.message.toStdString();
}

TEST_F(RegistrationTest, TheReferenceWindowRegistersAndShowsTheRegisteredLineAsThePaneDoes) {
    // The Tool menu's item opens the window.
    QAction* reference = menuItem("showDicReference:");
    ASSERT_TRUE(reference);
    ASSERT_TRUE(reference->isEnabled());
    // This window is not modal, so the call returns with the window open and the test works on it
    // directly, without a script.
    reference->trigger();
    settle();
    TRDicSearchController& window = TRDicSearchController::sharedInstanse();
    ASSERT_TRUE(window.isVisible());
    window.searchTextField()->setText(QStringLiteral("blorp"));
    window.refButton()->click();
    // Looked up once before registering, so that the hit found later must come from the new line.
    const QString unknown = window.resultTextView()->toPlainText();
    EXPECT_FALSE(unknown.contains(QString::fromUtf8("ブロープ"))) << unknown.toStdString();

    // Register from the window: the dialog opens on its word.
    QString headword;
    bool ran = false;
    ScriptedAlerts alerts;
    whenDialogOpens([&](TRDicMainWindow& dialog) {
        ran = true;
        settle();
        headword = dialog.headwordField()->text();
        registerTranslation(dialog, QString::fromUtf8("ブロープ"));
    });
    window.regButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    settle();
    EXPECT_EQ(headword, QStringLiteral("blorp"));
    EXPECT_EQ(engine->recorded().last(), userList);

    // The registered line, Japanese intact, in the window and in the editor's pane.
    window.refButton()->click();
    // The result view still held the first search until the second click, so the text is read
    // again here.
    const QString found = window.resultTextView()->toPlainText();
    EXPECT_TRUE(found.contains(QString::fromUtf8("ブロープ"))) << found.toStdString();
    // Brings the side panel up to date before it is asked for. With no panel the pointer stays
    // null and the ASSERT stops the test before it is used.
    con().syncSidePanel();
    editor::TUDicViewAgent* pane = con().sidePanel() ? con().sidePanel()->dicViewAgent() : nullptr;
    ASSERT_TRUE(pane);
    pane->searchFromDicWithString(QStringLiteral("blorp"));
    EXPECT_TRUE(pane->searchResultString().contains(QString::fromUtf8("ブロープ")))
        << pane->searchResultString().toStdString();
    for (const Alert& a : alerts.shown()) ADD_FAILURE() << a.message.toStdString();
    // The window is a shared instance that outlives this test, so it is closed and not left open
    // for the next one.
    window.close();
}

TEST_F(RegistrationTest, TheToolWindowRegistersIntoTheChosenDictionaryAndListsIt) {
    QAction* item = menuItem("showLexbench:");
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());

    ScriptedAlerts alerts;
    QStringList listedBefore, listedAfter;
    QString listWhileOpen;
    // The sheet registers with the document's translation manager, not one a former opener
    // left in the shared dialog.
    auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(document->tranManager());
    ASSERT_TRUE(adapter);
    // Cleared beforehand, so that the manager seen while the dialog is open can only have been set
    // by this opening.
    TRDicMain::sharedInstanse().setTranManager(nullptr);
    TRTranManager* managerWhileOpen = nullptr;
    bool ran = false;
    auto* timer = new QTimer(&app());
    timer->setInterval(5);
    // Two modal loops are nested here: the menu item opens the tool, and the tool's button opens
    // the registration dialog. This timer drives the tool, and inside its handler a second one is
    // started for the dialog.
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* tool = qobject_cast<TRLexbenchWindowController*>(QApplication::activeModalWidget());
        if (!tool || !tool->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        ran = true;
        listWhileOpen = engine->recorded().last();
        for (const auto& d : tool->userDicInfo())
            for (const auto& r : d.records) listedBefore << r.midashi;
        // Set up before the click on the tool's register button, because that click returns only
        // after the dialog has closed. The records read right after the click are therefore those
        // after the registration.
        whenDialogOpens([&](TRDicMainWindow& dialog) {
            settle();
            managerWhileOpen = TRDicMain::sharedInstanse().tranManager();
            dialog.headwordField()->setFocus();
            typeText(dialog.headwordField(), QStringLiteral("blorp"));
            settle();
            // The tool hands over no word, so the headword is typed and looked up first; the
            // translation is entered for that word afterwards.
            static_cast<QPushButton*>(dialog.control(TRDicMainView::Control::LookUp))->click();
            settle();
            registerTranslation(dialog, QString::fromUtf8("ブロープ"));
        });
        // EXPECT and not ASSERT: leaving the handler here would skip closeWindow() and keep the
        // tool's modal loop running.
        EXPECT_EQ(tool->userDicInfo().size(), 1u);
        EXPECT_TRUE(tool->registerUserDicButton()->isEnabled());
        tool->registerUserDicButton()->click();
        for (const auto& d : tool->userDicInfo())
            for (const auto& r : d.records) listedAfter << r.midashi;
        tool->closeWindow();
    });
    timer->start();
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    settle();
    EXPECT_EQ(listWhileOpen, QStringLiteral("\tS01"));
    // Compares addresses: the dialog must have been given this document's own manager object, not
    // an equal one.
    EXPECT_EQ(managerWhileOpen, &adapter->manager());
    EXPECT_FALSE(listedBefore.contains(QStringLiteral("blorp")));
    EXPECT_TRUE(listedAfter.contains(QStringLiteral("blorp"))) << listedAfter.join(u' ').toStdString();
    EXPECT_EQ(engine->recorded().last(), userList);
    for (const Alert& a : alerts.shown()) ADD_FAILURE() << a.message.toStdString();
    const QString after = translation();
    EXPECT_TRUE(after.contains(QString::fromUtf8("ブロープ"))) << after.toStdString();
}

// What the registration dialog and the reference window keep of themselves (frames, layout)
// is written when the program quits, for its next start.
TEST_F(RegistrationTest, TheWindowsFramesAndLayoutAreWrittenWhenTheProgramQuits) {
    selectWord(QStringLiteral("blorp"));
    QAction* item = menuItem("doRegister:");
    ASSERT_TRUE(item);
    bool detailed = false;
    bool ran = false;
    whenDialogOpens([&](TRDicMainWindow& window) {
        ran = true;
        settle();
        // Switches the layout, and the state it ends in is noted, so that the saved setting can be
        // compared with what was really on screen.
        window.layoutButton()->click();
        settle();
        detailed = window.detailPart()->isVisible();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_TRUE(detailed);  // a fresh install opens the simple layout
    QAction* reference = menuItem("showDicReference:");
    ASSERT_TRUE(reference);
    reference->trigger();
    settle();
    TRDicSearchController& window = TRDicSearchController::sharedInstanse();
    // Gives the window a definite place before it closes; the events are handled so that the move
    // has taken effect.
    window.move(60, 70);
    settle();
    window.close();
    settle();

    const QString path = UserDefaults::standard().path();
    // In a fresh home the settings folder may not exist yet, and the file could then not be
    // written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Called directly so that the program saves as it does when quitting, while the test keeps
    // running and can read the file.
    TUAppDelegate::sharedDelegate()->applicationWillTerminate();
    // A second object on the same path reads what was written to disk. The shared one would answer
    // from memory even if nothing had been saved.
    const UserDefaults written(path);
    EXPECT_EQ(written.boolean(QStringLiteral("TRShousai")), detailed);
    EXPECT_FALSE(written.windowFrame(QStringLiteral("DicRegWindow")).isEmpty());
    EXPECT_FALSE(written.string(QStringLiteral("DicRefWindowFrame")).isEmpty());
    EXPECT_EQ(written.string(QStringLiteral("DicRefWindowFrame")),
              UserDefaults::standard().string(QStringLiteral("DicRefWindowFrame")));
}

TEST_F(RegistrationTest, TheStartSetsTheHelpersEditionAndTheToolsDictionaryNames) {
    EXPECT_EQ(dictionary::textEdition(), dictionary::TextEdition::EJ);
    TRDicManager* dictionaries = TRDicManager::currentDicManager();
    const QString path = dictionaries->defaultUserDic();
    EXPECT_EQ(sharedEGDicController()->userDicDescAtPath(path), dictionaries->nameAtPath(path, 2));
    // Two empty names would also be equal, so the name is checked for content as well.
    EXPECT_FALSE(sharedEGDicController()->userDicDescAtPath(path).isEmpty());
}

TEST_F(RegistrationTest, AnExceptionOutOfTheDialogStillGivesTheEngineItsList) {
    selectWord(QStringLiteral("blorp"));
    QAction* item = menuItem("doRegister:");
    ASSERT_TRUE(item);
    // The window throws as it is about to be shown.
    struct Throwing : TRDicMainWindow {
        using TRDicMainWindow::TRDicMainWindow;
        // Stands in for the modal loop: the exception comes at the point where the engine already
        // has the dialog's list and the user's has not been given back.
        void runModal(QWidget*) override { throw std::runtime_error("window failed"); }
    };
    TRDicMain& dialog = TRDicMain::sharedInstanse();
    Throwing window(dialog);
    // The shared dialog now points to a window on this test's stack, so the view is set back to
    // null before the checks that could leave the test early.
    dialog.setView(&window);
    bool thrown = false;
    try {
        // The delegate's opener, as the notification calls it.
        TUAppDelegate::sharedDelegate()->showRegisterWindow(
            {{QStringLiteral("TRWord"), QStringLiteral("blorp")}, {QStringLiteral("TRHinshi"), 0}});
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    EXPECT_FALSE(dialog.isOpen());
    dialog.setView(nullptr);
    EXPECT_TRUE(thrown);
    // Makes sure that the last two entries exist. With five lists recorded, index 3 must be the
    // dialog's and index 4 the user's again, so nothing else was sent between them.
    ASSERT_GE(engine->recorded().size(), 2);
    EXPECT_EQ(engine->recorded()[engine->recorded().size() - 2], QStringLiteral("\tS01"));
    EXPECT_EQ(engine->recorded().last(), userList);
}

// Word > Find All Unknown Words...: Register on a listed word opens the registration dialog
// over the panel with the engine on the system dictionary alone; when it ends the engine has
// the user's list again and the next translation uses the word.
TEST_F(RegistrationTest, TheUnknownWordSearchRegistersAListedWordThroughTheDialog) {
    const QString before = translation();
    ASSERT_TRUE(before.contains(QLatin1String("blorp"))) << before.toStdString();
    QAction* item = menuItem("showUnknownBatchSearchPanel:");
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto& panel = webaids::unknown::TRUnknownBatchSearchController::sharedWinController();
    ASSERT_TRUE(panel.window().isVisible());
    panel.extractAction();
    // The search is driven step by step from here instead of by waiting. The limit of 100 turns a
    // search that does not end into a failed ASSERT and not a hang.
    for (int steps = 0; panel.isSearching() && steps < 100; ++steps) panel.extractTask();
    ASSERT_FALSE(panel.isSearching());
    // Stays -1 if the word was not listed, which the ASSERT catches. The index into the records is
    // also used as the table's row.
    int row = -1;
    for (int i = 0; i < panel.records().size(); ++i)
        if (panel.records()[i].word == QLatin1String("blorp")) row = i;
    ASSERT_GE(row, 0);
    panel.unknownTableView().setCurrentRow(row);
    ASSERT_TRUE(panel.dicRegButton().isEnabled());

    QString headword, title;
    QStringList listsWhileOpen;
    bool ran = false;
    ScriptedAlerts alerts;
    whenDialogOpens([&](TRDicMainWindow& window) {
        ran = true;
        settle();
        headword = window.headwordField()->text();
        title = window.windowTitle();
        listsWhileOpen = engine->recorded();
        registerTranslation(window, QString::fromUtf8("ブロープ"));
    });
    const qsizetype listsBefore = engine->recorded().size();
    // Unlike a modal call this click returns with the dialog still open, so the script has not
    // finished here and runs while qWaitFor below handles events. The end is therefore read from
    // isOpen().
    panel.dicRegButton().click();
    TRDicMain& dialog = TRDicMain::sharedInstanse();
    EXPECT_TRUE(dialog.isOpen());  // a sheet: the panel's call has returned
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !dialog.isOpen(); }, 10000));
    settle();
    EXPECT_EQ(headword, QStringLiteral("blorp"));
    EXPECT_FALSE(title.isEmpty());
    ASSERT_GT(listsWhileOpen.size(), listsBefore);
    EXPECT_EQ(listsWhileOpen.last(), QStringLiteral("\tS01"));
    ASSERT_FALSE(engine->recorded().isEmpty());
    EXPECT_EQ(engine->recorded().last(), userList);
    for (const Alert& a : alerts.shown()) ADD_FAILURE() << a.message.toStdString();
    panel.closeAction();

    const QString after = translation();
    EXPECT_TRUE(after.contains(QString::fromUtf8("ブロープ"))) << after.toStdString();
}

// A sheet that cannot be shown ends at once, with the engine's list as it was.
TEST_F(RegistrationTest, ARegistrationSheetThatCannotOpenEndsAtOnceWithTheListBack) {
    TRDicMain& dialog = TRDicMain::sharedInstanse();
    struct Failing : TRDicMainWindow {
        using TRDicMainWindow::TRDicMainWindow;
        // Throws in place of showing the sheet, so neither a window nor an event loop is involved
        // in this case.
        void runSheet(QWidget*) override { throw std::runtime_error("window failed"); }
    };
    Failing window(dialog);
    dialog.setView(&window);
    // Counts the calls of the end handler. A plain flag would miss a second call, and the sheet
    // must report its end exactly once even though the exception also reaches the caller.
    int ends = 0;
    bool thrown = false;
    try {
        webaids::TRDicRegSheet::instance().showRegistrationSheet(QStringLiteral("t"), QStringLiteral("d"),
                                                                 QStringLiteral("blorp"), 0, nullptr,
                                                                 [&](int) { ++ends; });
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(engine->recorded().isEmpty());
    EXPECT_EQ(engine->recorded().last(), userList);
    dialog.setView(nullptr);
}

// Tool > the dictionary tool, its toolbar's Source export: the user dictionary chosen in the
// open panel and the source written where the save panel says, on the worker.
TEST_F(RegistrationTest, TheToolWindowExportsTheUserDictionaryAsSourceFromItsToolbar) {
    QAction* item = menuItem("showLexbench:");
    ASSERT_TRUE(item);
    QString dictionary = TRDicManager::currentDicManager()->defaultUserDic();
    // The manager may give the path without a suffix, so "user" becomes "user.udc", the file that
    // the open panel has to select.
    if (QFileInfo(dictionary).suffix().isEmpty()) dictionary += QStringLiteral(".udc");
    ASSERT_TRUE(QFileInfo::exists(dictionary)) << dictionary.toStdString();
    const QString target = home.filePath(QStringLiteral("exported.opt"));
    // Answers the next file panel with path.
    auto answerPanel = [](const QString& path) {
        // The file is picked and the panel accepted from inside its own loop. The cast is needed
        // because accept() is protected in QFileDialog but public in QDialog.
        whenShown<QFileDialog>([path](QFileDialog& panel) {
            panel.selectFile(path);
            static_cast<QDialog&>(panel).accept();
        });
    };

    ScriptedAlerts alerts;
    bool ran = false, finished = false;
    QString shownPath;
    whenShown<TRLexbenchWindowController>([&](TRLexbenchWindowController& tool) {
        ran = true;
        QAction* exportItem = tool.toolbarItem(QStringLiteral("LexbenchSrcExport"));
        // Closes the tool before leaving, as its modal loop would otherwise keep the test waiting.
        // finished then stays false and reports the failure.
        if (!exportItem) return tool.closeWindow();
        static_cast<QToolButton*>(tool.toolbar()->widgetForAction(exportItem))->click();
        EXPECT_EQ(tool.selectedPaneIdentifier(), QStringLiteral("LexbenchSrcExport"));
        answerPanel(dictionary);
        // Other panes have buttons with the same label, so only the visible one is clicked. The
        // answer to the file panel is set up before the click that opens it.
        for (auto* b : tool.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Choose...") && b->isVisible()) b->click();
        shownPath = tool.inputDicPathForSrcExport();
        answerPanel(target);
        tool.srcExportButton()->click();
        // The export runs on a worker, so the button's click returns early. Waiting here keeps the
        // tool open until the job is done.
        finished = QTest::qWaitFor([&] { return !tool.isJobRunning(); }, 10000);
        tool.changeToolbarSelection(QStringLiteral("LexbenchBrowser"));
        tool.closeWindow();
    });
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    settle();
    EXPECT_TRUE(finished);
    // QFileInfo compares the files meant and not the spelling of their paths.
    EXPECT_EQ(QFileInfo(shownPath), QFileInfo(dictionary));
    EXPECT_TRUE(QFileInfo::exists(target));
    // Exactly one alert is right here: the notice that the export has ended.
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().message, localizedString(QStringLiteral("Lexbench"), QStringLiteral("SrcExport End Title")));
    // The document's dictionaries again once the window has closed.
    EXPECT_EQ(engine->recorded().last(), userList);
}

// Tool > the dictionary tool, its toolbar's Register: a source file added by the open panel,
// the document's dictionary chosen from the user dictionaries, Register; the result panel
// reports the run and the next translation uses the word.
TEST_F(RegistrationTest, TheToolWindowRegistersASourceFileFromItsToolbar) {
    QAction* item = menuItem("showLexbench:");
    ASSERT_TRUE(item);
    const QString source = home.filePath(QStringLiteral("words.opt"));
    {
        // The block closes the file, so its contents are on disk before the tool reads them.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray line = unicode2sjis(QString::fromUtf8("blorp(n,*):ブロープ\n"));
        // The converted text may carry a closing NUL, which is cut off so that the file ends with
        // the line break.
        if (line.endsWith('\0')) line.chop(1);
        f.write(line);
    }
    ScriptedAlerts alerts;
    bool ran = false, finished = false;
    QString title;
    whenShown<TRLexbenchWindowController>([&](TRLexbenchWindowController& tool) {
        ran = true;
        QAction* registerItem = tool.toolbarItem(QStringLiteral("LexbenchRegister"));
        if (!registerItem) return tool.closeWindow();
        static_cast<QToolButton*>(tool.toolbar()->widgetForAction(registerItem))->click();
        // Both answers are set up in advance. Each waits for its own window class, so they do not
        // get in each other's way, and each is used once.
        whenShown<QFileDialog>([source](QFileDialog& panel) {
            panel.selectFile(source);
            static_cast<QDialog&>(panel).accept();
        });
        whenShown<TRSelectUserDicWinController>([](TRSelectUserDicWinController& sheet) { sheet.okButton()->click(); });
        for (auto* b : tool.findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            // The label is fetched from the same string table, so the button is found whatever
            // language the table gives.
            if (b->text() == localizedString(QStringLiteral("Lexbench"), QStringLiteral("Add..."))) b->click();
        }
        for (auto* b : tool.findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            if (b->text() == localizedString(QStringLiteral("Lexbench"), QStringLiteral("User Dictionaries..."))) b->click();
        }
        auto* watch = new QTimer(&tool);
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, [&, watch] {
            // The result panel is asked for directly and not through the active modal widget. Its
            // title must be read before it is closed.
            if (!tool.resultAlertPanel()->isVisible()) return;
            watch->stop();
            watch->deleteLater();
            title = tool.resultAlertTitle()->text();
            tool.closeResultAlert();
        });
        watch->start();
        tool.registerButton()->click();
        // The title fills only when the result panel has been seen, so both the worker and the
        // panel are finished before the tool is closed.
        finished = QTest::qWaitFor([&] { return !tool.isJobRunning() && !title.isEmpty(); }, 10000);
        tool.changeToolbarSelection(QStringLiteral("LexbenchBrowser"));
        tool.closeWindow();
    });
    item->trigger();
    // Longer than in the other tests, because the script inside may itself wait up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 20000));
    settle();
    EXPECT_TRUE(finished);
    EXPECT_EQ(title, localizedString(QStringLiteral("Lexbench"), QStringLiteral("Register End Title")));
    for (const Alert& a : alerts.shown()) ADD_FAILURE() << a.message.toStdString();
    EXPECT_EQ(engine->recorded().last(), userList);
    const QString after = translation();
    EXPECT_TRUE(after.contains(QString::fromUtf8("ブロープ"))) << after.toStdString();
}

// The document window's dictionary pane, from its plug-in, on the real engine: New makes a user
// dictionary the engine writes to, a rename is the dictionary's own description, and Delete
// moves its files into the Trash, out of the list even after Cancel.
TEST_F(RegistrationTest, TheDictionaryPaneMakesRenamesAndDeletesAUserDictionary) {
    auto* sheet = dynamic_cast<prefs::TRDocPrefController*>(&document->docPrefController());
    ASSERT_TRUE(sheet);
    auto* pane = dynamic_cast<TRPrefPane*>(sheet->prefPaneWithDescription(QStringLiteral("TRPageLexiconEJ")));
    ASSERT_TRUE(pane);
    TRDicManager* dictionaries = TRDicManager::currentDicManager();
    // The path without a suffix; the dictionary is a pair of files, .udc and .key. The name holds
    // an apostrophe and a space, so both pass through the list, the rename and the Trash.
    const QString base = QFileInfo(dictionaries->defaultUserDic()).absolutePath() + QStringLiteral("/user's dic");
    ScriptedAlerts alerts;

    sheet->showWindow(con().pairWin(), QStringLiteral("PageLexiconEJ"));
    pane->view()->findChild<QPushButton*>(QStringLiteral("newDic"))->click();
    EXPECT_TRUE(QFile::exists(base + ".udc"));
    EXPECT_TRUE(QFile::exists(base + ".key"));
    sheet->okButton()->click();
    // The engine's list names it as the writable user dictionary.
    const QString list = engine->recorded().last();
    const qsizetype at = list.indexOf(base);
    ASSERT_GE(at, 0) << list.toStdString();
    // The flag is the character after the last tab before the path: in "\tW/x/user's dic" the tab
    // is at 0 and the character at 1 is W.
    EXPECT_EQ(list.mid(list.lastIndexOf(QLatin1Char('\t'), at) + 1, 1), "W") << list.toStdString();
    EXPECT_EQ(dictionaries->writeUserDicDesc(), "user's dic");

    // A rename is what the dictionary answers for its description.
    sheet->showWindow(con().pairWin(), QStringLiteral("PageLexiconEJ"));
    auto* table = pane->view()->findChild<QTableWidget*>(QStringLiteral("dicTableView"));
    ASSERT_TRUE(table);
    // The new dictionary is expected in the first row, with its name in column 2; the rename and
    // the deletion below use that row.
    ASSERT_EQ(table->item(0, 2)->text(), "user's dic");
    table->item(0, 2)->setText(QStringLiteral("my words"));
    sheet->okButton()->click();
    // Asked of the dictionary file itself, so the new name must have been stored there and not
    // just in the preferences.
    EXPECT_EQ(dictionaries->nameAtPath(base + ".key", 3), "my words");

    // Delete, then Cancel: the files are in the Trash and the list does not name it.
    sheet->showWindow(con().pairWin(), QStringLiteral("PageLexiconEJ"));
    table->setCurrentCell(0, 2);
    // Sets the reply to the question that Delete asks, and so must come before the click.
    alerts.answer(0);
    pane->view()->findChild<QPushButton*>(QStringLiteral("deleteDic"))->click();
    // The desktop Trash lies under XDG_DATA_HOME, which SetUp placed in the home folder. Each
    // trashed file has a copy in files and a note of the same name with .trashinfo in info.
    const QString trash = home.filePath(QStringLiteral("data/Trash"));
    for (const char* ext : {".udc", ".key"}) {
        EXPECT_FALSE(QFile::exists(base + ext)) << ext;
        EXPECT_TRUE(QFile::exists(trash + "/files/user's dic" + ext)) << ext;
        EXPECT_TRUE(QFile::exists(trash + "/info/user's dic" + ext + ".trashinfo")) << ext;
    }
    sheet->cancelButton()->click();
    const QString section = dictionaries->sectionDictionary();
    // Goes through the numbered records up to the first missing one; none of them may still point
    // to the deleted dictionary, although the window was cancelled.
    for (int n = 0;; ++n) {
        const PlistValue record = dictionaries->pref()->currentObjectForSection(section, TRPreference::numberedEntry("TRDic", n));
        if (!record.isDict()) break;
        EXPECT_FALSE(record.toDict().value(TRDicKeyPath).toString().startsWith(base)) << n;
    }
}

// The style sheet on the real engine: a new template edited in the borrowed preference window
// (Cancel there keeps it, OK there stores the change), then OK of the sheet: the document's next
// translation follows the template.
TEST_F(RegistrationTest, TheStyleSheetsTemplateDecidesTheNextTranslation) {
    const QString polite = translation();
    ASSERT_TRUE(polite.contains(QStringLiteral("です"))) << polite.toStdString();
    QAction* setup = menuItem("showStyleSetup:");
    ASSERT_NE(setup, nullptr);
    setup->trigger();
    auto* sheet = dynamic_cast<prefs::TRStyleSetupWindowController*>(document->styleSetupSheet());
    ASSERT_NE(sheet, nullptr);
    sheet->newStyleAction();
    auto* prefsWindow = dynamic_cast<prefs::TRDocPrefController*>(&document->docPrefController());
    ASSERT_NE(prefsWindow, nullptr);
    // Looks the box up anew on each call and gives null if the pane is not there, so the caller
    // has to check.
    const auto politeBox = [prefsWindow] {
        TRPrefPane* pane = prefsWindow->paneAt(prefsWindow->paneIndexWithLabel(QStringLiteral("PageRenderEJ")));
        return pane ? pane->view()->findChild<QCheckBox*>(QStringLiteral("TRDesumasu")) : nullptr;
    };
    // A deep copy, so that later edits of the template cannot change the value it is compared
    // with.
    const PlistDict atNew = sheet->selectedStyleData()->deepCopy();
    ASSERT_TRUE(atNew.value("TRTranslateEJ").toDict().value("TRDesumasu").toBool());

    // Cancel has to come first. The setting starts as true; the Cancel round clicks the box and
    // must leave it true, and the OK round clicks it again and must store false. Hence the
    // expected value is !ok.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Queued before the edit call, because that call keeps the preference window open until
        // one of its buttons is clicked, and the queued script does that.
        QTimer::singleShot(0, [&] {
            QCheckBox* box = politeBox();
            ASSERT_NE(box, nullptr);
            box->click();
            (ok ? prefsWindow->okButton() : prefsWindow->cancelButton())->click();
        });
        sheet->editStyleAction();
        EXPECT_EQ(sheet->selectedStyleData()->value("TRTranslateEJ").toDict().value("TRDesumasu").toBool(), !ok);
        if (!ok) {
            EXPECT_EQ(*sheet->selectedStyleData(), atNew);
        }
    }
    sheet->okAction();
    // A new template is added at the end, so with three templates the selected index must be 2.
    EXPECT_EQ(document->pref().selectedStyleTemplateIndex(), document->pref().styleTemplateCount() - 1);
    const QString plain = translation();
    EXPECT_FALSE(plain.contains(QStringLiteral("です"))) << plain.toStdString();
    EXPECT_NE(plain, polite);
}

}  // namespace
}  // namespace wb
