// The memory controller in the running program: the objects runWorkbench makes, offscreen.
#include <QApplication>
#include <future>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QRegularExpression>
#include <QSplitter>
#include <set>
#include "wb/trprogress.h"
#include <QLabel>
#include <QTableWidget>
#include <QMenuBar>
#include <QTextCursor>
#include <QTest>
#include <gtest/gtest.h>

#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/editor/tupairwin.h"
#include "wb/tmwindow/tm_search_job.h"
#include "wb/tmwindow/tm_window.h"
#include <QPlainTextEdit>
#include "wb/app/workbench_program.h"
#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/transmem_window_controller.h"
#include "wb/transmem_controller.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"
#include "wb/trsentence.h"
#include "wb/document_managers.h"
#include "memory_fixture.h"
#include "wb/notification_center.h"
#include "wb/tmwindow/tm_port_windows.h"
#include "wb/tmwindow/tm_regist_windows.h"
#include "wb/tmwindow/tm_registration.h"
#include "wb/trpreference.h"
#include "wb/trdocpreference.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"
#include "wb/string_tables.h"
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

using namespace wb;

// Every test calls this first, as widgets need a QApplication. The application and its home folder
// are made on the first call and shared by the tests that run in the same process, so what one
// test leaves in the home can be met by the next.
QApplication& app() {
    // A home of this process's own: the user memory these tests change is not another
    // process's (CTest runs the cases side by side).
    static QTemporaryDir home;
    // The lambda runs once, as the initialiser of a static. It has to come before the QApplication
    // is constructed, so that code which looks up the data, config or cache folder already finds
    // the temporary one. The variables then stay set for the life of the process.
    static const bool isolated = [] {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
        return true;
    }();
    (void)isolated;
    // QApplication keeps a reference to argc and uses argv for as long as it exists, so both are
    // static and outlive this call. The array ends with a null pointer, as argv does in main, and
    // argc leaves that entry out.
    static int argc = 1;
    static char name[] = "tmwindow_program_tests";
    static char* argv[] = {name, nullptr};
    // The object is not deleted, so no QApplication destructor runs among the static destructors
    // at process exit.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The memory controller runWorkbench installed (null when another one is).
tmwindow::TransMemWindowController* installedMemory() {
    // The cast doubles as the check: a controller of another type gives null, which the tests
    // assert on before they use the pointer. The pointer is borrowed from the shared controller
    // and must not be kept beyond the WorkbenchProgram that installed it.
    return dynamic_cast<tmwindow::TransMemWindowController*>(
        TransMemController::sharedTransMemController().get());
}

// Walks one stored pair through the program: Translate All takes it, the memory window finds it, a
// double-click copies it, and Delete removes it. The steps build on each other, so the window's
// texts and hits at one step are the input of the next. The program lives in an inner block, so
// that the controller left after its destruction can be checked at the end.
TEST(TransMemProgram, ATranslationRunTakesTheUserMemorysPair) {
    app();
    Edition::set(EditionKind::EJ);
    QStringList alerts;
    int answer = 0;
    // The presenter logs the alert and returns `answer` as the pressed button. It captures by
    // reference, so the value at the moment of the alert counts: the delete steps below set it to
    // 1 for Cancel and to 0 for OK just before the command.
    setAlertPresenter([&alerts, &answer](const Alert& alert) {
        alerts << alert.message + u'|' + alert.informativeText;
        return answer;
    });
    QTemporaryDir dir;
    {
        WorkbenchProgram program;
        program.finishLaunching();
        auto* memory = installedMemory();
        // A failed ASSERT returns from the test at once, which is needed here because the pointer
        // is dereferenced in the next check. EXPECT is used where the test can go on.
        ASSERT_TRUE(memory) << "runWorkbench's controller is installed";
        // A fresh install: the user memory the default style names is made, with no alert.
        ASSERT_TRUE(QFile::exists(memory->userDatabasePath()));
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
        // The pair is written through a separate manager while the program is already running. Its
        // original must equal the line of the source file below, since the test expects an exact
        // hit.
        tmwindow::testing::storePairs(memory->userDatabasePath(),
                                      {{"The weather is fine today.", "今日は晴天です。"}});

        const QString source = dir.filePath("weather.txt");
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("The weather is fine today.\n");
        // Closing flushes the buffered text to disk. The document opens the file by its path next
        // and would otherwise find it empty or cut short.
        file.close();
        QString error;
        TUDocument* document =
            program.documents().openDocumentWithContentsOfFile(source, true, &error);
        ASSERT_TRUE(document) << error.toStdString();
        TUDocument::setCurrentDocument(document);
        // The document hands out its pair controller by a more general type. The cast is
        // unchecked, so it relies on the program having made an editor::TUPairCon for the
        // document.
        auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
        // The menu's Translate All.
        ASSERT_TRUE(con.performMenuItem(QStringLiteral("doTranslate:"), 300));
        // The translation run advances through the event loop, which qWaitFor keeps turning until
        // isLoop() is false or 20 seconds have passed. The short wait after it lets events still
        // queued at the end of the run be handled before the pair is read.
        ASSERT_TRUE(QTest::qWaitFor([&con] { return !con.isLoop(); }, 20000));
        QTest::qWait(20);
        const TUPair& pair = document->pairByGridIndex(0);
        EXPECT_EQ(pair.tranString(), "今日は晴天です。");
        // The mask keeps bits 8 to 11 of the status and drops the rest, such as the lock bit. 512
        // is 0x200, so bit 9 must be the one set within the mask.
        EXPECT_EQ(pair.status() & 0xF00, 512) << "an exact memory hit";
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        // The memory window from the menus: the selected pair's texts, an exact search.
        con.pairWin()->activateWindow();
        (void)QTest::qWaitForWindowActive(con.pairWin());
        // The result of the wait for activation is ignored, so the test does not depend on the
        // platform reporting the editor as active. This call tells the program directly which
        // document is the main one, and the memory commands take their pair from it.
        TUDocument::documentWindowDidBecomeMain(document);
        TUAppDelegate& delegate = program.delegate();
        ASSERT_TRUE(delegate.validateMenuItem("tmShowTransMem:", 601));
        delegate.performMenuItem("tmShowTransMem:", 601);
        tmwindow::TransMemWindow* window = memory->window();
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(window->originalEditor()->toPlainText(), "The weather is fine today.");
        ASSERT_TRUE(delegate.validateMenuItem("tmPerfectAgreeSearch:", 605));
        delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
        // The search runs beside the event loop, so the hits cannot be read right after the
        // command. The loop turns until the search is reported as over, then 10 ms more for events
        // still queued, and then the table is read. The later searches follow the same pattern.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        ASSERT_EQ(window->results()->count(), 1);
        EXPECT_EQ(window->results()->index(0, 0).data().toString(), "100%");
        EXPECT_EQ(window->results()->index(0, 2).data().toString(), "今日は晴天です。");
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        // A double-click on a translation cell copies it into its editor, unchecked and
        // without editing the cell; the translation's human-or-machine state stays.
        memory->setTranslated(true);
        // The editor is emptied first, so a text found in it after the double-click must have come
        // from the cell. The machine mark set just before has to survive the copy, which is why
        // bTranslateHumanOrMachine() is expected to be false.
        memory->setTranslateText(QString());
        const QModelIndex cell = window->results()->index(0, 2);
        // The cell has to be scrolled into view before its rectangle is taken, or the click could
        // land outside the visible part. visualRect gives viewport coordinates, so the clicks go
        // to the table's viewport and not to the table itself.
        window->table()->scrollTo(cell);
        const QPoint at = window->table()->visualRect(cell).center();
        QTest::mouseClick(window->table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->table()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(window->translationEditor()->toPlainText(), "今日は晴天です。");
        EXPECT_FALSE(memory->bTranslateHumanOrMachine());
        // Two checks cover the absence of a cell editor: no widget sits on the index, and the
        // table has no QLineEdit among its descendants, which is what Qt's default delegate
        // creates for editing text.
        EXPECT_FALSE(window->table()->indexWidget(cell)) << "no cell editor";
        EXPECT_EQ(window->table()->findChildren<QLineEdit*>().size(), 0);
        // Column 0 holds the agreement percentage and must give an invalid QVariant, the model's
        // way of saying there is no hint. Column 2, the translation, must give a text.
        EXPECT_EQ(window->results()->index(0, 0).data(Qt::ToolTipRole), QVariant())
            << "hints on the sentence columns only";
        EXPECT_FALSE(cell.data(Qt::ToolTipRole).toString().isEmpty());
        // The label starts with the count padded to four places: one hit gives three spaces and
        // then the 1.
        EXPECT_TRUE(window->searchResultCount()->text().startsWith("   1"));

        // A search without hits after one with hits: an empty table, no alert.
        window->originalEditor()->setPlainText("Nothing like this is stored.");
        ASSERT_TRUE(delegate.validateMenuItem("tmPerfectAgreeSearch:", 605));
        delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        EXPECT_EQ(window->results()->count(), 0) << "the earlier search's hits are not shown again";
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        // The editors: pasted tabs and line feeds become spaces; Return searches.
        tmwindow::TMTextView* original = window->originalEditor();
        // The clipboard text has one tab and one line feed, and each becomes one space: "a\tb\nc"
        // turns into "a b c". The block count of 1 shows that the line feed did not split the text
        // into two paragraphs.
        QGuiApplication::clipboard()->setText("a\tb\nc");
        original->clear();
        original->paste();
        EXPECT_EQ(original->toPlainText(), "a b c");
        EXPECT_EQ(original->document()->blockCount(), 1);
        original->setPlainText("weather");
        // The table is emptied before Return is pressed, so the row seen afterwards can only come
        // from the search that the key started.
        window->clearHits();
        QTest::keyClick(original, Qt::Key_Return);
        EXPECT_EQ(original->toPlainText(), "weather") << "Return adds no line";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        ASSERT_GE(window->results()->count(), 1) << "a keyword search ran";
        EXPECT_EQ(window->results()->index(0, 1).data().toString(), "The weather is fine today.");

        // Delete from the menu: Cancel keeps the row; OK removes the pair from the user memory.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The test selects no row here, so the enabled action shows that the keyword search left a
        // hit selected. Delete works on the selected row, and the same command is refused further
        // down once the table is empty.
        ASSERT_TRUE(window->deleteAction()->isEnabled());
        ASSERT_TRUE(delegate.validateMenuItem("tmDelete:", 615));
        answer = 1;
        delegate.performMenuItem("tmDelete:", 615);
        // The list was empty until now, so the count follows the dialogs exactly: one question
        // that is cancelled, then a second that is confirmed. A total of 2 also means that a
        // successful deletion raises no alert of its own.
        EXPECT_EQ(alerts.size(), 1) << "the question";
        EXPECT_EQ(window->results()->count(), 1);
        answer = 0;
        delegate.performMenuItem("tmDelete:", 615);
        EXPECT_EQ(alerts.size(), 2) << alerts.join(u'\n').toStdString();
        EXPECT_EQ(window->results()->count(), 0) << alerts.join(u'\n').toStdString();
        EXPECT_FALSE(delegate.validateMenuItem("tmDelete:", 615)) << "no row selected";
        EXPECT_FALSE(window->deleteAction()->isEnabled());
        alerts.clear();
        // The original editor still holds "weather", the word that found the pair before. The same
        // search coming back empty shows that the pair left the memory, and not just the table.
        delegate.performMenuItem("tmKeywordSearch:", 603);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        EXPECT_EQ(window->results()->count(), 0) << "the deleted pair is no longer found";
        EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();

        // The translation run changed the document, so it is marked as unchanged before the
        // program goes away. The current document is reset first, so that the shared pointer does
        // not outlast the document.
        window->close();
        TUDocument::setCurrentDocument(nullptr);
        document->updateChangeCount(DocumentBase::ChangeType::Cleared);
    }
    EXPECT_TRUE(dynamic_cast<TransMemControllerWithoutDatabases*>(
        TransMemController::sharedTransMemController().get()))
        << "removed with the program";
    // The presenter refers to local variables of this test by reference, so it has to be taken out
    // before they go out of scope.
    setAlertPresenter({});
}

// Opens a text file of the given lines as the current document, its editor the key window.
TUDocument* openCurrent(WorkbenchProgram& program, const QString& path, const QByteArray& text) {
    QFile file(path);
    // A null result stands for every failure here, whether the file could not be written or the
    // document could not be opened. The callers assert on it before they use the document.
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write(text);
    file.close();
    QString error;
    TUDocument* document = program.documents().openDocumentWithContentsOfFile(path, true, &error);
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function with a result. The explicit return below does their job.
    EXPECT_TRUE(document) << error.toStdString();
    if (!document) return nullptr;
    // The order matters: the document becomes current, its editor window is activated, and then it
    // is announced as main. After that the memory commands act on this document's selected pair.
    TUDocument::setCurrentDocument(document);
    auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
    con.pairWin()->activateWindow();
    (void)QTest::qWaitForWindowActive(con.pairWin());
    TUDocument::documentWindowDidBecomeMain(document);
    return document;
}

// The pairs the memory at `path` holds for the original (exact search, English originals).
std::vector<TaiyakuInfo> storedPairs(const QString& path, const QString& original) {
    // A manager of its own opens the file afresh, so the result shows what was really stored and
    // not what the running program's manager holds in its memory.
    NTMMgr m;
    // The array passed to SetSearchDB holds a bare pointer into this byte array, so the byte array
    // needs a name and has to live through the call.
    const QByteArray base = tmwindow::databasePathForManager(path);
    const char* list[] = {base.constData()};
    // A memory that cannot be opened gives an empty list, the same result as a search without
    // hits.
    if (m.SetSearchDB(list, 1) < 0) return {};
    // The memory holds Shift-JIS text, so the original is converted first. The temporary byte
    // array lives until the end of the full expression, which covers the whole call.
    const int n = m.TMSearch(tmwindow::String2SJIS(original).constData(), 0x100, 1, nullptr);
    std::vector<TaiyakuInfo> hits = m.GetAllTaiyaku();
    // The list is cut to the number of hits the search reported. The clamp matters for a negative
    // result: -1 becomes 0 and gives an empty list, while casting it directly to size_t would ask
    // for an enormous size.
    hits.resize(std::size_t(std::max(0, n)));
    m.CloseAll();
    return hits;
}

// Covers the three ways into registration: at once from the window, through the sheet, and in bulk
// from the editor's locked pairs. After each one the memory file is read back with storedPairs.
// The alerts add up over the whole test, so the expected counts do too: 1 after the first
// registration and 3 after the sheet.
TEST(TransMemProgram, RegistersTheWindowsPairAndAnEditorsLockedPairs) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    // A fresh user memory (the test folders outlive a run): made at launch.
    QDir common(TRWorkspace().userCommonFolderPath());
    // This has to run before the program launches, because a memory that already exists would be
    // kept together with the pairs of an earlier test. The trailing star also catches companion
    // files whose names begin with that of the memory.
    for (const QString& name : common.entryList({QStringLiteral("user.ty2*")}, QDir::Files))
        ASSERT_TRUE(common.remove(name));
    WorkbenchProgram program;
    program.finishLaunching();
    auto* memory = installedMemory();
    ASSERT_TRUE(memory);
    const QString user = memory->userDatabasePath();
    ASSERT_TRUE(QFile::exists(user));

    // Five lines give five pairs with the grid indexes 0 to 4. The comments below count from 1, so
    // "the 3rd" is index 2. The first pair is registered from the window, the others in bulk.
    TUDocument* document = openCurrent(program, dir.filePath("pets.txt"),
                                       "The dog barks.\nThe cat sleeps.\nThe bird sings.\n"
                                       "The fish swims.\nThe cow eats.\n");
    ASSERT_TRUE(document);
    auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
    TUAppDelegate& delegate = program.delegate();
    delegate.performMenuItem("tmShowTransMem:", 601);
    tmwindow::TransMemWindow* window = memory->window();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(window->originalEditor()->toPlainText(), "The dog barks.");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Nothing to register without a translation; with the focus in the table neither.
    window->translationEditor()->setFocus();
    EXPECT_FALSE(delegate.validateMenuItem("tmRegist:", 611));
    // Inserting into the editor counts as typing, so the pair is stored with info 1, a human
    // translation. The sheet part below sets the text from the program and marks it as the
    // machine's, which gives info 0.
    window->translationEditor()->insertPlainText("犬が吠える。");
    window->table()->setFocus();
    EXPECT_FALSE(delegate.validateMenuItem("tmRegist:", 611));
    window->translationEditor()->setFocus();
    ASSERT_TRUE(delegate.validateMenuItem("tmRegist:", 611));
    EXPECT_TRUE(window->registAction()->isEnabled());

    // The default style registers at once: stored, the success alerted, found by a search.
    delegate.performMenuItem("tmRegist:", 611);
    // ASSERT guards the index in the next line, as reading element 0 of an empty list is
    // undefined. The same holds for the checks on `hits` before hits[0] is read.
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].informativeText, localizedString("Localizable", "Regist Complete"));
    std::vector<TaiyakuInfo> hits = storedPairs(user, "The dog barks.");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(sjis2unicode(QByteArray::fromStdString(hits[0].traSent)), "犬が吠える。");
    EXPECT_EQ(hits[0].info, 1) << "typed: a human translation";
    EXPECT_EQ(sjis2unicode(QByteArray::fromStdString(hits[0].title)), con.pairWin()->windowTitle());
    delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
    QTest::qWait(10);
    ASSERT_EQ(window->results()->count(), 1);
    EXPECT_EQ(window->results()->index(0, 2).data().toString(), "犬が吠える。");

    // With the sheet: a machine translation preselects its button; OK asks before replacing.
    document->pref().setBool(false, "TRRegistInfo", "TRRegistConfirmChkBtn");
    // The same translation is set again, so the pair in the memory and the one to register have
    // equal texts. The later differences in comment, kind and date can then only come from the
    // sheet. The machine mark is set after the text.
    memory->setTranslateText("犬が吠える。");
    memory->setTranslated(true);
    window->translationEditor()->setFocus();
    ASSERT_TRUE(delegate.validateMenuItem("tmRegist:", 611));
    // The command is given through the toolbar this time. trigger() returns while the sheet is
    // still open, so the test can inspect it, fill it in and press its button in plain sequence.
    window->registAction()->trigger();
    tmwindow::TMRegistSheet* sheet = memory->registSheet();
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_EQ(sheet->rjstTransFlag()->checkedId(), tmwindow::TMRegistSheet::kMachineTag);
    EXPECT_EQ(sheet->rjstDataBase()->text(), localizedString("Localizable", "DbKindUser"))
        << "the name in the memory's header, read through the program's open manager";
    EXPECT_FALSE(delegate.validateMenuItem("tmRegist:", 611)) << "the sheet is open";
    sheet->rjstComment()->setPlainText("from the sheet");
    // A day beyond the end of the month is carried over and not refused. February 2024 has 29
    // days, so the 30th is one day past it and is stored as 2024/03/01, with the time of day
    // unchanged.
    sheet->rjstDate()->setText("2024/02/30 10:00:00");
    // The answer is queued before the click, because the question comes up inside it. 0 agrees to
    // the replacement: the pair count stays at 1 while the comment, kind and date change.
    alerts.answer(0);
    sheet->okButton()->click();
    EXPECT_FALSE(sheet->isVisible());
    ASSERT_EQ(alerts.shown().size(), 3) << "the question, then the success";
    EXPECT_TRUE(alerts.shown()[1].informativeText.contains(con.pairWin()->windowTitle()))
        << "the question names the stored pair";
    hits = storedPairs(user, "The dog barks.");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(sjis2unicode(QByteArray::fromStdString(hits[0].comment)), "from the sheet");
    EXPECT_EQ(hits[0].info, 0);
    EXPECT_EQ(tmwindow::dateText(long(hits[0].date)), "2024/03/01 10:00:00");

    // Bulk: pairs 2 to 5 locked, the 3rd also ignored, the 4th machine translated.
    const char* translations[] = {"", "猫が眠る。", "鳥が歌う。", "魚が泳ぐ。", "牛が食べる。"};
    // Index 0 is left out, so its empty entry in the array is unused. Index 1 gets the lock alone,
    // 2 the lock and ignore, 3 the lock and 0x100 for a machine translation, and 4 the lock alone.
    // Without the ignored pair three remain to register, hence the "/ 3" on the pages.
    for (int i = 1; i < 5; ++i) {
        TUPair& pair = document->pairByGridIndex(i);
        pair.setTranslate(QString::fromUtf8(translations[i]), false);
        pair.setStatus(uint16_t((i == 3 ? 0x100 : 0) | kTUStatusLock | (i == 2 ? kTUStatusIgnore : 0)));
    }
    QStringList pages;
    // One answer is taken for each page shown. The first pair is registered singly, and the second
    // answer covers all that remain, so the third pair is stored without a page of its own. The
    // list is empty by the time the end page asks, which then gets the default kRegister.
    QList<int> answers = {tmwindow::TMAllRegistWindow::kRegister,
                          tmwindow::TMAllRegistWindow::kRegisterAll};
    // The asker takes the place of a user at the window: it is called with each page and returns
    // the button. It captures local variables by reference, so it is cleared again at the end of
    // the test.
    memory->setAllRegAsker([&](tmwindow::TMAllRegistWindow& w) {
        pages << w.allRegPageStr()->text();
        EXPECT_FALSE(delegate.validateMenuItem("tmShowTransMem:", 601)) << "menu off meanwhile";
        return answers.isEmpty() ? int(tmwindow::TMAllRegistWindow::kRegister) : answers.takeFirst();
    });
    con.pairWin()->activateWindow();
    (void)QTest::qWaitForWindowActive(con.pairWin());
    TUDocument::documentWindowDidBecomeMain(document);
    ASSERT_TRUE(delegate.validateMenuItem("tmAllLockRegist:", 612));
    // The alert count is taken before the command, so the check below sees what the bulk run adds
    // and does not depend on the alerts shown earlier.
    const qsizetype before = alerts.shown().size();
    delegate.performMenuItem("tmAllLockRegist:", 612);
    EXPECT_EQ(pages, QStringList({"Register: 1 / 3", "Register: 2 / 3", "Registration finished."}));
    EXPECT_EQ(memory->allRegWin()->allRegProgressBar()->value(), 3);
    EXPECT_EQ(alerts.shown().size(), before) << "nothing alerted";
    EXPECT_EQ(storedPairs(user, "The cat sleeps.").size(), 1u);
    EXPECT_TRUE(storedPairs(user, "The bird sings.").empty()) << "ignored";
    hits = storedPairs(user, "The fish swims.");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].info, 0) << "machine translated";
    hits = storedPairs(user, "The cow eats.");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].info, 1);
    EXPECT_FALSE(memory->isVisibleAllRegWin());

    // Cancel at the first pair: nothing more, no end screen.
    pages.clear();
    // A new translation is put on the second pair so that a registration would be visible. After
    // the cancel the memory must still hold the earlier 猫が眠る。 for it.
    answers = {tmwindow::TMAllRegistWindow::kCancel};
    document->pairByGridIndex(1).setTranslate(QStringLiteral("猫は眠ります。"), false);
    delegate.performMenuItem("tmAllLockRegist:", 612);
    EXPECT_EQ(pages, QStringList({"Register: 1 / 3"}));
    EXPECT_EQ(sjis2unicode(QByteArray::fromStdString(storedPairs(user, "The cat sleeps.").at(0).traSent)),
              "猫が眠る。");

    // No bookmarked pair: the message line says so, nobody is asked.
    QStringList messages;
    QObject observer;
    // The message line is driven by a notification, so the test listens for that notification and
    // collects its text. The observer is added just before the command, so messages from the
    // earlier steps are not in the list.
    NotificationCenter::defaultCenter().addObserver(
        &observer, QString::fromLatin1(kShowMessageNotification), nullptr,
        [&messages](const Notification& n) {
            messages << n.userInfo.value(QString::fromLatin1(kMessageKey)).toString();
        });
    pages.clear();
    // The tag 612 is the one used for the locked pairs as well, so it is the selector that tells
    // the two commands apart.
    delegate.performMenuItem("tmAllBookmarkRegist:", 612);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(messages, QStringList({localizedString("Message", "Not bookmark sentence")}));

    memory->setAllRegAsker({});
    window->close();
    TUDocument::setCurrentDocument(nullptr);
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
}

// Runs `drive` on the modal window the next menu command opens.
template <typename Window>
void whenModal(std::function<void(Window&)> drive) {
    // Has to be called before the command that opens the dialog. That command blocks in the
    // dialog's own event loop, and the zero timer fires there, once the dialog is up. `drive` is
    // captured by value because this function has returned by then.
    QTimer::singleShot(0, [drive] {
        // The cast gives null when no modal window is up or when it is of another type, so a wrong
        // dialog fails the assertion and is not driven by mistake.
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window) << "the modal window is up";
        drive(*window);
        // An assertion that fails inside `drive` returns from `drive` alone and leaves the dialog
        // open. Rejecting it ends its event loop, so the menu command returns and the test cannot
        // hang.
        if (window->isVisible()) window->reject();
    });
}

// Sends a pair out to a text file, brings a new one in, and then imports a file that overlaps with
// the memory. The file dialogs are replaced through setChooser, and the modal windows are driven
// by whenModal, which is set up before the command that opens them.
TEST(TransMemProgram, ExportsAndImportsFromTheMenus) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    WorkbenchProgram program;
    program.finishLaunching();
    auto* memory = installedMemory();
    ASSERT_TRUE(memory);
    const QString user = memory->userDatabasePath();
    tmwindow::testing::storePairs(user, {{"The export works.", "書き出しが働く。"}});
    TUAppDelegate& delegate = program.delegate();
    ASSERT_TRUE(delegate.validateMenuItem("tmShowExportWindow:", 613));
    ASSERT_TRUE(delegate.validateMenuItem("tmShowImportWindow:", 614));

    // Export the user memory as tab-separated text.
    const QString exported = dir.filePath("exported.txt");
    // Starts as true, so the check after the dialog also fails when the callback did not run at
    // all.
    bool enabledMeanwhile = true;
    whenModal<tmwindow::TMExportWindow>([&](tmwindow::TMExportWindow& w) {
        enabledMeanwhile = delegate.validateMenuItem("tmShowTransMem:", 601);
        int row = -1;
        // The row is looked up by path, as the order of the listed memories is not fixed by the
        // test. It stays -1 when the user memory is missing, and the assertion below stops before
        // -1 is used as an index.
        for (int r = 0; r < w.rows().size(); ++r)
            if (w.rows()[r].dbItemPath == user) row = r;
        ASSERT_GE(row, 0) << "the user memory is listed";
        EXPECT_FALSE(w.execBtn()->isEnabled());
        w.dbTableView()->selectRow(row);
        // The chooser returns a path without an ending, together with the choice 2. The window is
        // expected to complete the name, so its field shows "exported.txt", which is also the file
        // read back below.
        w.setChooser([&](QWidget*, const QString&, const QString& name) {
            EXPECT_EQ(name, w.rows()[row].dbItemName) << "proposed: the memory's name";
            return std::optional<std::pair<QString, int>>({dir.filePath("exported"), 2});
        });
        w.createBtn();
        EXPECT_EQ(w.filePathEdFld()->text(), "exported.txt");
        ASSERT_TRUE(w.execBtn()->isEnabled());
        w.execBtn()->click();
    });
    delegate.performMenuItem("tmShowExportWindow:", 613);
    EXPECT_FALSE(enabledMeanwhile) << "the menu is off while the dialog runs";
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, localizedString("Localizable", "Export Title"));
    QFile out(exported);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray written = out.readAll();
    EXPECT_TRUE(sjis2unicode(written).contains("書き出しが働く。")) << written.toHex().toStdString();

    // Import a pair text into the user memory.
    const QString source = dir.filePath("more.tsv");
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // An import line is the original, a tab and the translation, in Shift-JIS. The file is closed
    // before the dialog opens it, so the whole line is on disk.
    in.write(tmwindow::String2SJIS("The import works.\t取り込みが働く。\n"));
    in.close();
    whenModal<tmwindow::TMImportWindow>([&](tmwindow::TMImportWindow& w) {
        int row = -1;
        for (int r = 0; r < w.rows().size(); ++r)
            if (w.rows()[r].dbItemPath == user) row = r;
        ASSERT_GE(row, 0);
        w.dbTableView()->selectRow(row);
        w.setChooser([&](QWidget*, const QString&) { return source; });
        w.openBtn();
        ASSERT_TRUE(w.execBtn()->isEnabled());
        w.execBtn()->click();
    });
    delegate.performMenuItem("tmShowImportWindow:", 614);
    ASSERT_EQ(alerts.shown().size(), 2);
    // The alert gives the pairs taken in and the pairs in the file, here one of one.
    EXPECT_TRUE(alerts.shown()[1].informativeText.contains("1組（1組中）"))
        << alerts.shown()[1].informativeText.toStdString();
    const std::vector<TaiyakuInfo> hits = storedPairs(user, "The import works.");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(sjis2unicode(QByteArray::fromStdString(hits[0].traSent)), "取り込みが働く。");

    // Three pairs, two of them stored: the question window asks for each stored one, naming
    // it; Skip keeps the stored pair as it was, Overwrite replaces it (its document now the
    // source's name).
    const QString secondSource = dir.filePath("again.tsv");
    QFile again(secondSource);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.write(tmwindow::String2SJIS("The import works.\t取り込みが働く。\n"
                                      "The export works.\t書き出しが働く。\n"
                                      "A third pair.\t三番目の組。\n"));
    again.close();
    using Question = tmwindow::ImportOverwriteMessageWindowController;
    QStringList asked;
    // Prepares the reply to one question window. `next` runs before the button is pressed, so the
    // reply to the following question is already queued when this window closes and the import
    // goes on to open the next one. `code` and `next` are copied, because the callback runs after
    // this call has returned.
    const auto answer = [&](Question::Answer code, std::function<void()> next) {
        whenModal<Question>([&asked, code, next](Question& q) {
            asked << q.messageText()->text();
            if (next) next();
            q.button(code)->click();
        });
    };
    whenModal<tmwindow::TMImportWindow>([&](tmwindow::TMImportWindow& w) {
        int row = -1;
        for (int r = 0; r < w.rows().size(); ++r)
            if (w.rows()[r].dbItemPath == user) row = r;
        ASSERT_GE(row, 0);
        w.dbTableView()->selectRow(row);
        w.setChooser([&](QWidget*, const QString&) { return secondSource; });
        w.openBtn();
        // Queued before the Execute button is pressed, since the click runs the import and its
        // questions come up inside it. The replies follow the order of the file: Skip for "The
        // import works." and then Overwrite for "The export works.". The third pair is new and
        // asks nothing.
        answer(Question::kSkip, [&] { answer(Question::kOverwrite, {}); });
        w.execBtn()->click();
    });
    delegate.performMenuItem("tmShowImportWindow:", 614);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains("The import works.")) << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains("The export works.")) << asked[1].toStdString();
    ASSERT_EQ(alerts.shown().size(), 3);
    // Of the three pairs in the file, the overwritten one and the new one count as imported and
    // the skipped one does not, which makes two of three.
    EXPECT_TRUE(alerts.shown()[2].informativeText.contains("2組（3組中）"))
        << alerts.shown()[2].informativeText.toStdString();
    // Gives the document name stored with the pair, which tells which import wrote it. Anything
    // but exactly one hit gives "?", so a pair that was stored twice or lost fails the comparison
    // as well.
    const auto documentOf = [&](const char* original) {
        const std::vector<TaiyakuInfo> found = storedPairs(user, original);
        return found.size() == 1 ? QString::fromStdString(found[0].title) : QStringLiteral("?");
    };
    EXPECT_EQ(documentOf("The import works."), "more.tsv") << "skipped";
    EXPECT_EQ(documentOf("The export works."), "again.tsv") << "overwritten";
    EXPECT_EQ(documentOf("A third pair."), "again.tsv");
}

// Checks that the window's open manager notices a pattern which another manager adds to the same
// file. The document's original "5 apples." stays the query throughout, so the change from 0 hits
// to 1 comes from the stored pattern alone.
TEST(TransMemProgram, APatternSearchFindsAPatternStoredMeanwhile) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    WorkbenchProgram program;
    program.finishLaunching();
    auto* memory = installedMemory();
    ASSERT_TRUE(memory);
    TUDocument* document = openCurrent(program, dir.filePath("fruit.txt"), "5 apples.\n");
    ASSERT_TRUE(document);
    TUAppDelegate& delegate = program.delegate();
    delegate.performMenuItem("tmShowTransMem:", 601);
    tmwindow::TransMemWindow* window = memory->window();
    ASSERT_TRUE(window);
    // Runs a search command to its end and gives the number of rows. The checks inside are
    // EXPECTs, because a lambda with a result cannot use ASSERT.
    const auto search = [&](const char* selector, int tag) {
        delegate.performMenuItem(selector, tag);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        return window->results()->count();
    };
    // A first search opens the memory; the pattern is stored by another manager afterwards
    // (the window's manager takes it in from the records).
    EXPECT_EQ(search("tmSentenceAgreeSearch:", 604), 0);
    // In the pattern the tag <$1=3> stands for the part that may differ, so "<$1=3> apples." also
    // matches the query "5 apples.". The tag with the same number marks where that part belongs in
    // the translation.
    tmwindow::testing::storePairs(memory->userDatabasePath(),
                                  {{"<$1=3> apples.", "りんご<$1=3>個。"}});
    ASSERT_EQ(search("tmSentenceAgreeSearch:", 604), 1) << "the pattern is found";
    EXPECT_TRUE(window->results()->index(0, 2).data().toString().contains("りんご"))
        << window->results()->index(0, 2).data().toString().toStdString();
    EXPECT_TRUE(alerts.shown().isEmpty());
    window->close();
    TUDocument::setCurrentDocument(nullptr);
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
}

// The stored sentence and the query differ only in one figure, 1,200 against 1,500. The similar
// search must find the pair and show its translation with the query's figure put in.
TEST(TransMemProgram, ASimilarHitKeepsTheQuerysFigureInItsTranslation) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    WorkbenchProgram program;
    program.finishLaunching();
    auto* memory = installedMemory();
    ASSERT_TRUE(memory);
    TUDocument* document = openCurrent(program, dir.filePath("sales.txt"), "Sales.\n");
    ASSERT_TRUE(document);
    tmwindow::testing::storePairs(memory->userDatabasePath(),
                                  {{"Sales of the new model were 1,200 units in March.",
                                    "新型の3月の売上は1200台でした。"}});
    TUAppDelegate& delegate = program.delegate();
    delegate.performMenuItem("tmShowTransMem:", 601);
    tmwindow::TransMemWindow* window = memory->window();
    ASSERT_TRUE(window);
    // The query is set straight into the window. The document serves just to have an editor open,
    // and its text "Sales." is not what is searched for.
    memory->setOriginalText("Sales of the new model were 1,500 units in March.");
    delegate.performMenuItem("tmLikeSearch:", 602);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
    QTest::qWait(10);
    ASSERT_EQ(window->results()->count(), 1);
    const QString translation = window->results()->index(0, 2).data().toString();
    // Both ways of writing the figure are accepted, with and without the comma, since the stored
    // translation writes 1200 without one. The check that 1200 is gone shows that the figure was
    // replaced and not added beside the old one.
    EXPECT_TRUE(translation.contains("1500") || translation.contains("1,500"))
        << translation.toStdString();
    EXPECT_TRUE(translation.contains("売上")) << translation.toStdString();
    EXPECT_FALSE(translation.contains("1200")) << translation.toStdString();
    EXPECT_TRUE(alerts.shown().isEmpty());
    window->close();
    TUDocument::setCurrentDocument(nullptr);
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
}

TEST(TransMemProgram, ASearchForAClosedEditorIsNeverShown) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    WorkbenchProgram program;
    program.finishLaunching();
    auto* memory = installedMemory();
    ASSERT_TRUE(memory);
    // Both documents hold the stored sentence, so a search from either would find one pair. A
    // count of 0 below therefore means that the hits were dropped, not that there were none.
    tmwindow::testing::storePairs(memory->userDatabasePath(), {{"7 pears.", "梨7個。"}});
    TUDocument* first = openCurrent(program, dir.filePath("one.txt"), "7 pears.\n");
    ASSERT_TRUE(first);
    TUDocument* second = openCurrent(program, dir.filePath("two.txt"), "7 pears.\n");
    ASSERT_TRUE(second);
    TUAppDelegate& delegate = program.delegate();
    delegate.performMenuItem("tmShowTransMem:", 601);
    tmwindow::TransMemWindow* window = memory->window();
    ASSERT_TRUE(window && window->isVisible());
    // Runs `meanwhile` while a search is certain to be under way. The hook blocks the search until
    // the promise is fulfilled, so the order does not depend on timing. The rows present at the
    // end are the result, and the table is cleared first so that they cannot be old ones.
    const auto held = [&](auto&& meanwhile) {
        std::promise<void> release;
        // A shared_future can be copied, so the lambda that captures it by value can be copied
        // too. A plain future can only be moved.
        std::shared_future<void> released = release.get_future().share();
        memory->job().setBeforeSearch([released] { released.wait(); });
        window->clearHits();
        delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
        // Confirms that the search really is being held before `meanwhile` acts, as otherwise the
        // case would test nothing.
        EXPECT_TRUE(memory->isSearching());
        meanwhile();
        release.set_value();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
        QTest::qWait(10);
        // The hook is removed once the search is over, so that it is not changed while the search
        // may still be using it.
        memory->job().setBeforeSearch({});
        return window->results()->count();
    };
    auto& firstCon = static_cast<editor::TUPairCon&>(*first->pairCon());
    auto& secondCon = static_cast<editor::TUPairCon&>(*second->pairCon());
    // Another editor becoming key leaves the search alone.
    EXPECT_EQ(held([&] {
                  firstCon.pairWin()->activateWindow();
                  (void)QTest::qWaitForWindowActive(firstCon.pairWin());
                  TUDocument::documentWindowDidBecomeMain(first);
              }),
              1);
    // The editor the search was asked for closes (the first one, another still open; then
    // the last one): its hits never appear and the toolbar is idle again.
    TUDocument::documentWindowDidBecomeMain(first);
    // The window is shown again so that it takes its text from the first editor, and the next
    // search then belongs to that editor.
    delegate.performMenuItem("tmShowTransMem:", 601);
    EXPECT_EQ(held([&] {
                  firstCon.pairWin()->close();
                  // The close is worked off by the event loop while the search is still blocked,
                  // so the editor is already gone when the hits arrive.
                  QTest::qWait(20);
              }),
              0);
    EXPECT_FALSE(window->stopAction()->isEnabled());
    // The first editor is closed by now, so the second has to be made current and main before the
    // window can be tied to it.
    TUDocument::setCurrentDocument(second);
    TUDocument::documentWindowDidBecomeMain(second);
    delegate.performMenuItem("tmShowTransMem:", 601);
    EXPECT_EQ(held([&] {
                  secondCon.pairWin()->close();
                  QTest::qWait(20);
              }),
              0);
    EXPECT_TRUE(alerts.shown().isEmpty());
    window->close();
    TUDocument::setCurrentDocument(nullptr);
}

// Runs the program three times in one process and looks at the frames kept in the user defaults
// between the runs. The first run writes them, the second restores them, and the third starts from
// values that the test has damaged on purpose.
TEST(TransMemProgram, TheWindowsFramesAreKeptForTheNextRun) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    UserDefaults& defaults = UserDefaults::standard();
    // These strings are the keys under which the frames are stored, so their spelling must stay
    // exactly as it is. A changed spelling would read an entry that nothing writes.
    const QString windowKey = QStringLiteral("Windoe Rect TransMem");
    const QString originalKey = QStringLiteral("Windoe Rect Original Text");
    const QString translationKey = QStringLiteral("Windoe Rect Translate Text");
    const QString tableKey = QStringLiteral("Windoe Rect TransMem Table");
    // Runs the program, opens the memory window from the menu and hands it to `use`; the
    // window is closed from its title bar afterwards.
    const auto run = [&](auto&& use) {
        // The program is local to the lambda, so each call starts it and takes it down again. What
        // carries over to the next call is what the defaults hold.
        WorkbenchProgram program;
        program.finishLaunching();
        auto* memory = installedMemory();
        ASSERT_TRUE(memory);
        program.delegate().performMenuItem("tmShowTransMem:", 601);
        tmwindow::TransMemWindow* window = memory->window();
        ASSERT_TRUE(window && window->isVisible());
        use(*window);
        window->close();
    };
    run([&](tmwindow::TransMemWindow& window) {
        window.setGeometry(QRect(30, 40, 700, 520));
        // The heights are for the original, the translation and the table, in this order. The
        // splitter has to fill its own height, so the three need not come out exactly as given.
        // The table takes up the difference, and below it is checked with a lower bound only.
        window.splitter()->setSizes({100, 120, 200});
        // The new geometry and the pane sizes have to be worked off by the event loop before the
        // window is closed, as the closed window's frames are what the checks read.
        QApplication::processEvents();
    });
    EXPECT_EQ(defaults.string(windowKey), "{{30, 40}, {700, 520}}");
    const QList<int> kept = [&] {
        QList<int> heights;
        // The pattern takes the last number before the closing braces, which is the height: "{{0,
        // 0}, {640, 90}}" gives 90. A value that does not match gives an empty capture, which
        // toInt() turns into 0, and the checks below then fail and print the text.
        for (const QString& key : {originalKey, translationKey, tableKey})
            heights << QRegularExpression(QStringLiteral(R"(, (\d+)\}\}$)"))
                           .match(defaults.string(key)).captured(1).toInt();
        return heights;
    }();
    EXPECT_EQ(kept.at(0), 100) << defaults.string(originalKey).toStdString();
    EXPECT_EQ(kept.at(1), 120) << defaults.string(translationKey).toStdString();
    EXPECT_GE(kept.at(2), 150) << defaults.string(tableKey).toStdString();
    // The next run opens the window as it was left.
    run([&](tmwindow::TransMemWindow& window) {
        EXPECT_EQ(window.geometry(), QRect(30, 40, 700, 520));
        // Just the first two panes are compared, since the table takes whatever height is left.
        EXPECT_EQ(window.splitter()->sizes().mid(0, 2), (QList<int>{100, 120}));
    });
    // Only a window frame (too low) and an original pane kept, the others unreadable: only
    // those are used, the window no lower than its least height.
    defaults.setObject(windowKey, QStringLiteral("{{50, 60}, {640, 300}}"));
    defaults.setObject(originalKey, QStringLiteral("{{0, 0}, {640, 90}}"));
    // The two remaining entries fail in different ways: one holds text that is no frame, and the
    // other does not exist at all.
    defaults.setObject(translationKey, QStringLiteral("nonsense"));
    defaults.removeObject(tableKey);
    run([&](tmwindow::TransMemWindow& window) {
        EXPECT_EQ(window.geometry().topLeft(), QPoint(50, 60));
        // The kept height of 300 is raised to the window's least height of 417, while the position
        // is taken over as it is.
        EXPECT_EQ(window.geometry().height(), 417);
        const QList<int> sizes = window.splitter()->sizes();
        EXPECT_EQ(sizes.at(0), 90);
        // 120 was the translation pane's height in the earlier runs. Any other value shows that it
        // was not restored.
        EXPECT_NE(sizes.at(1), 120);
    });
    EXPECT_TRUE(alerts.shown().isEmpty());
}

// The window's menu item that performs `selector`, from the menus the window carries.
QAction* windowMenuItem(QMainWindow& window, const QString& selector) {
    // Looks one level deep, at the items directly in each menu of the bar, and compares the
    // selector kept in the item's data. Gives null when no item carries it.
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->data().toString() == selector) return item;
    return nullptr;
}

// Follows the editing commands of the memory window on one document: setting and removing tags,
// machine translation, applying the texts to the selected pair, and the length limit. `before` and
// the alert list run through several parts, so a new step that raises an alert shifts the counts
// after it.
TEST(TransMemProgram, TagsTranslatesAndAppliesFromTheWindowsMenu) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    WorkbenchProgram program;
    program.finishLaunching();
    auto* memory = installedMemory();
    ASSERT_TRUE(memory);
    TUDocument* document =
        openCurrent(program, dir.filePath("dogs.txt"), "A big dog.\nThe cat sleeps.\n");
    ASSERT_TRUE(document);
    auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
    TUAppDelegate& delegate = program.delegate();
    delegate.performMenuItem("tmShowTransMem:", 601);
    tmwindow::TransMemWindow* window = memory->window();
    ASSERT_TRUE(window && window->isVisible());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The window carries the memory menu: its items are the ones validated below.
    for (const char* selector : {"tmDecision:", "tmTranslate:", "tmTagSet:", "tmTagDelete:"})
        EXPECT_TRUE(windowMenuItem(*window, QString::fromLatin1(selector))) << selector;

    // Tags in the original: "big dog" selected → tag 1, the caret at its "<", the original's
    // earlier steps forgotten; the caret inside it → removed, the caret before "big".
    tmwindow::TMTextView* original = window->originalEditor();
    ASSERT_EQ(original->toPlainText(), "A big dog.");
    original->setFocus();
    // Typing a space and undoing it leaves the text as it was but gives the editor a history,
    // which the check after the tag command needs.
    original->insertPlainText(" ");
    original->undo();
    QTextCursor cursor = original->textCursor();
    // Counted from 0, the "b" of "A big dog." is at 2 and the full stop at 9, so moving the anchor
    // to 2 and the caret to 9 selects "big dog".
    cursor.setPosition(2);
    original->setTextCursor(cursor);
    EXPECT_FALSE(delegate.validateMenuItem("tmTagSet:", 609)) << "an empty selection";
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    original->setTextCursor(cursor);
    ASSERT_TRUE(delegate.validateMenuItem("tmTagSet:", 609));
    EXPECT_TRUE(window->tagAction()->isEnabled());
    delegate.performMenuItem("tmTagSet:", 609);
    EXPECT_EQ(original->toPlainText(), "A <$1=big dog>.");
    EXPECT_EQ(original->textCursor().position(), 2);
    EXPECT_FALSE(original->textCursor().hasSelection());
    EXPECT_FALSE(original->document()->isUndoAvailable() && original->document()->isRedoAvailable());
    EXPECT_FALSE(delegate.validateMenuItem("tmTagDelete:", 610)) << "the caret before the tag";
    cursor = original->textCursor();
    // In "A <$1=big dog>." the "<" is at 2 and the tagged words begin at 6, so position 8 lies
    // inside "big". Removing the tag works from any such place, while position 2, just before the
    // tag, was refused above.
    cursor.setPosition(8);
    original->setTextCursor(cursor);
    ASSERT_TRUE(delegate.validateMenuItem("tmTagDelete:", 610));
    EXPECT_TRUE(window->tagDeleteAction()->isEnabled());
    delegate.performMenuItem("tmTagDelete:", 610);
    EXPECT_EQ(original->toPlainText(), "A big dog.");
    EXPECT_EQ(original->textCursor().position(), 2);
    // A selection the library refuses: its message, the text unchanged.
    original->setPlainText("<$1=A> big dog.");
    cursor = original->textCursor();
    // In "<$1=A> big dog." the positions 7 to 10 hold "big". The text already has tag 1 in front
    // of the selection.
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    original->setTextCursor(cursor);
    // A disabled QAction ignores trigger(), so the action is enabled by hand. This makes sure that
    // the command reaches the library and that its refusal is what is tested.
    window->tagAction()->setEnabled(true);
    window->tagAction()->trigger();
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_FALSE(alerts.shown()[0].informativeText.isEmpty());
    EXPECT_EQ(original->toPlainText(), "<$1=A> big dog.");
    // With the focus in the table neither tag command is offered.
    original->selectAll();
    window->table()->setFocus();
    EXPECT_FALSE(delegate.validateMenuItem("tmTagSet:", 609));
    EXPECT_FALSE(delegate.validateMenuItem("tmTranslate:", 608));
    EXPECT_FALSE(window->tagAction()->isEnabled());

    // Machine translation of the original into the translation editor, marked as the
    // machine's: what the document's engine gives for it.
    original->setPlainText("A big dog.");
    original->setFocus();
    TRSentence expected;
    expected.setOrigString("A big dog.");
    // The document's own engine translates the same sentence first, and the command must give the
    // same text. No wording is fixed in the test, so it does not depend on the engine's
    // dictionary. The code must be 0 and the text not empty, or the comparison would prove little.
    const int code = document->tranManager()->translateSentence(expected, -1, true);
    ASSERT_TRUE(delegate.validateMenuItem("tmTranslate:", 608));
    // A known text is put in first, so the check cannot pass on something that was already in the
    // editor.
    window->translationEditor()->setPlainText("untouched");
    delegate.performMenuItem("tmTranslate:", 608);
    ASSERT_EQ(code, 0);
    ASSERT_FALSE(expected.tranString().isEmpty());
    EXPECT_EQ(window->translationEditor()->toPlainText(), expected.tranString());
    EXPECT_FALSE(memory->bTranslateHumanOrMachine());

    // Applying the editors' texts to the selected pair: locked, its tables empty, its kind 0,
    // the translation cell edited; one undo gives the old pair back.
    ASSERT_EQ(con.gridView()->getSelectedSent().location, 0);
    // The status is kept from before the pair is changed, so that the undo can be checked for
    // restoring it as well as the text.
    const uint16_t oldStatus = document->pairByGridIndex(0).status();
    window->translationEditor()->setPlainText("大きな犬。");
    window->translationEditor()->setFocus();
    ASSERT_TRUE(delegate.validateMenuItem("tmDecision:", 607));
    EXPECT_TRUE(window->decisionAction()->isEnabled());
    const qsizetype before = alerts.shown().size();
    delegate.performMenuItem("tmDecision:", 607);
    EXPECT_EQ(alerts.shown().size(), before) << "an unchanged original asks nothing";
    {
        // The reference stays inside its own block, and the pair is fetched again after the undo.
        const TUPair& pair = document->pairByGridIndex(0);
        EXPECT_EQ(pair.origString(), "A big dog.");
        EXPECT_EQ(pair.tranString(), "大きな犬。");
        EXPECT_TRUE(pair.isLock());
        EXPECT_EQ(pair.hint(), 0);
        TRPhrase phrase{};
        pair.sentence().getTranPhrase(&phrase);
        EXPECT_EQ(phrase.count, 0);
        EXPECT_EQ(con.gridView()->editGrid().x, kTUColumnTranslation);
        EXPECT_EQ(con.gridView()->editGrid().y, 0);
        EXPECT_TRUE(document->isDocumentEdited());
    }
    ASSERT_TRUE(con.performMenuItem(QStringLiteral("undo:"), 99));
    EXPECT_EQ(document->pairByGridIndex(0).tranString(), "");
    EXPECT_EQ(document->pairByGridIndex(0).status(), oldStatus);
    EXPECT_FALSE(document->pairByGridIndex(0).isLock());

    // A changed original asks: keep the document's original, or cancel with a message.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    con.gridView()->startEditing(TUGrid{kTUColumnOriginal, 0});
    original->setPlainText("A small dog.");
    // The answers to the question are 0 to take over the changed original, 1 to keep the
    // document's, and 2 to cancel. With 1 the translation is still applied: the pair keeps "A big
    // dog." and gets 大きな犬。, which the undo had taken away.
    alerts.answer(1);
    delegate.performMenuItem("tmDecision:", 607);
    ASSERT_EQ(alerts.shown().size(), before + 1);
    EXPECT_EQ(document->pairByGridIndex(0).origString(), "A big dog.");
    EXPECT_EQ(document->pairByGridIndex(0).tranString(), "大きな犬。");
    window->translationEditor()->setPlainText("小さな犬。");
    // The translation editor now holds another text, so a cancel that still changed the pair would
    // show. The same texts are then applied with the answer 0, and both sides of the pair change.
    alerts.answer(2);
    delegate.performMenuItem("tmDecision:", 607);
    EXPECT_EQ(document->pairByGridIndex(0).tranString(), "大きな犬。") << "cancelled";
    EXPECT_EQ(con.messageText(), localizedString("Localizable", "decision cancel"));
    alerts.answer(0);
    delegate.performMenuItem("tmDecision:", 607);
    EXPECT_EQ(document->pairByGridIndex(0).origString(), "A small dog.");
    EXPECT_EQ(document->pairByGridIndex(0).tranString(), "小さな犬。");

    // Without a translation there is nothing to apply.
    window->translationEditor()->clear();
    EXPECT_FALSE(delegate.validateMenuItem("tmDecision:", 607));

    // Typed or pasted text stays within 1,024 Shift-JIS bytes: beyond, the editor goes back to
    // its last text with the alert. Texts the program sets are not checked.
    const struct {
        // The cases sit on both sides of the limit, which counts bytes and not characters. An "a"
        // takes one byte, so 1,024 fit and 1,025 do not. The character U+65E5 takes two, so 512
        // make exactly 1,024 bytes and 513 make 1,026.
        tmwindow::TMTextView* editor;
        QString added;
        bool accepted;
    } lengths[] = {{original, QString(1024, u'a'), true},
                   {original, QString(1025, u'a'), false},
                   {window->translationEditor(), QString(512, QChar(0x65E5)), true},
                   {window->translationEditor(), QString(513, QChar(0x65E5)), false}};
    for (const auto& c : lengths) {
        // Both editors start from the same known text, which is also the text a refused insertion
        // has to fall back to.
        memory->setOriginalText("before");
        memory->setTranslateText("before");
        c.editor->selectAll();
        const qsizetype shown = alerts.shown().size();
        // The insertion replaces the selected "before", so the length checked is that of the added
        // text alone.
        c.editor->insertPlainText(c.added);
        EXPECT_EQ(c.editor->toPlainText(), c.accepted ? c.added : QStringLiteral("before"))
            << c.added.size();
        ASSERT_EQ(alerts.shown().size(), shown + (c.accepted ? 0 : 1)) << c.added.size();
        if (!c.accepted)
            EXPECT_EQ(alerts.shown().back().informativeText,
                      localizedString("Localizable", "Max sentence length error"));
    }
    // 600 characters of two bytes make 1,200 bytes, more than typing would allow, yet the text
    // must stay whole.
    memory->setTranslateText(QString(600, QChar(0x65E5)));
    EXPECT_EQ(window->translationEditor()->toPlainText().size(), 600) << "set by the program";
    window->close();
    TUDocument::setCurrentDocument(nullptr);
    document->updateChangeCount(DocumentBase::ChangeType::Cleared);
}

// Compares the toolbar and the menu with a table of expected states, so that the two cannot drift
// apart unnoticed. The cases are followed by two states that cannot be reached by focus and
// selection: a modal session and a running search.
TEST(TransMemProgram, WhatTheToolbarAndTheMenuOfferInEachState) {
    app();
    Edition::set(EditionKind::EJ);
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    WorkbenchProgram program;
    program.finishLaunching();
    auto* memory = installedMemory();
    ASSERT_TRUE(memory);
    tmwindow::testing::storePairs(memory->userDatabasePath(),
                                  {{"The weather is fine today.", "今日は晴天です。"}});
    TUDocument* document =
        openCurrent(program, dir.filePath("weather.txt"), "The weather is fine today.\n");
    ASSERT_TRUE(document);
    auto& con = static_cast<editor::TUPairCon&>(*document->pairCon());
    TUAppDelegate& delegate = program.delegate();
    delegate.performMenuItem("tmShowTransMem:", 601);
    tmwindow::TransMemWindow* window = memory->window();
    ASSERT_TRUE(window && window->isVisible());
    // One hit is needed in the table, as the cases that expect Delete or a selected row depend on
    // it.
    delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
    QTest::qWait(10);
    ASSERT_EQ(window->results()->count(), 1);

    using C = tmwindow::TMCommand;
    // Ties each toolbar command to the selector and tag of its menu item, so that one loop can
    // check both. A new command has to be added here to be covered.
    const struct {
        C command;
        const char* selector;
        int tag;
    } items[] = {{C::Agree, "tmPerfectAgreeSearch:", 605}, {C::Like, "tmLikeSearch:", 602},
                 {C::Keyword, "tmKeywordSearch:", 603},    {C::Stop, "tmStop:", 606},
                 {C::Decision, "tmDecision:", 607},        {C::Translate, "tmTranslate:", 608},
                 {C::Tag, "tmTagSet:", 609},               {C::TagDelete, "tmTagDelete:", 610},
                 {C::Regist, "tmRegist:", 611},            {C::Delete, "tmDelete:", 615}};
    enum Focus { Original, Translation, Table };
    const QString stored = QStringLiteral("The weather is fine today.");
    // One row describes the whole state of the window. The selection is set in the translation
    // editor when that has the focus, and otherwise in the original. `enabled` is complete: a
    // command that is not listed must be off.
    const struct {
        const char* state;
        bool key;
        Focus focus;
        QString original;
        int selStart, selEnd;  // in the focused editor
        QString translation;
        bool row;
        std::set<C> enabled;
    } cases[] = {
        {"key, a word of the original selected", true, Original, stored, 4, 11, "今日は晴天です。", true,
         {C::Agree, C::Like, C::Keyword, C::Decision, C::Translate, C::Tag, C::Regist, C::Delete}},
        {"the focus in the table", true, Table, stored, 4, 11, "今日は晴天です。", true,
         {C::Agree, C::Like, C::Keyword, C::Decision, C::Delete}},
        {"the caret in the translation", true, Translation, stored, 2, 2, "今日は晴天です。", true,
         {C::Agree, C::Like, C::Keyword, C::Decision, C::Regist, C::Delete}},
        // Another original: the earlier hits are gone.
        {"the caret inside a tag", true, Original, "The <$1=weather> is fine.", 8, 8, "", true,
         {C::Agree, C::Like, C::Keyword, C::Translate, C::TagDelete}},
        {"both editors empty, no row", true, Original, "", 0, 0, "", false, {}},
        {"another window is key", false, Original, stored, 4, 11, "今日は晴天です。", true,
         {C::Agree, C::Like, C::Keyword}},
    };
    // The toolbar keeps its state between updates, so it is refreshed first. The menu is asked
    // afresh for each item, and both must give the same answer.
    const auto check = [&](const char* state, const std::set<C>& enabled) {
        memory->updateToolbarButton();
        for (const auto& item : items) {
            const bool expected = enabled.count(item.command) > 0;
            EXPECT_EQ(window->action(item.command)->isEnabled(), expected)
                << state << ": toolbar " << item.selector;
            EXPECT_EQ(delegate.validateMenuItem(item.selector, item.tag), expected)
                << state << ": menu " << item.selector;
        }
    };
    // The cases share one window and run in the order of the table. Those that need the hit come
    // first, because the case with another original loses it for the ones that follow.
    for (const auto& c : cases) {
        QWidget* key = c.key ? static_cast<QWidget*>(window) : con.pairWin();
        key->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(key)) << c.state;
        // The texts are set before the row is selected, since a changed original empties the
        // table. Setting the same original again keeps the hit, which the first three cases rely
        // on for Delete.
        memory->setOriginalText(c.original);
        memory->setTranslateText(c.translation);
        if (c.row) window->table()->selectRow(0);
        else window->table()->clearSelection();
        tmwindow::TMTextView* editor =
            c.focus == Translation ? window->translationEditor() : window->originalEditor();
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(c.selStart);
        // Keeping the anchor selects the range between the two positions. With 4 and 11 that is
        // "weather" in the stored sentence, and with equal positions it is just a caret. In the
        // tagged text 8 is the place right after the "=".
        cursor.setPosition(c.selEnd, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        // The focus is given last, after the selection has been set, because the tag, translate
        // and register commands depend on where it is.
        if (c.focus == Table) window->table()->setFocus();
        else editor->setFocus();
        check(c.state, c.enabled);
    }

    // While a modal session runs nothing is offered.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    memory->setOriginalText(stored);
    memory->setTranslateText("今日は晴天です。");
    window->originalEditor()->setFocus();
    // The widget is not shown. Beginning the session is enough to turn everything off, and it must
    // be ended again before the next part.
    QWidget modal;
    TRModalSession::sharedModalSession().beginWithWindow(&modal);
    check("a modal session", {});
    TRModalSession::sharedModalSession().end();

    // While a search runs: stop, and what needs no memory.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Blocks the search until the promise is fulfilled, so that the state "a search running" lasts
    // for as long as the checks take.
    memory->job().setBeforeSearch([released] { released.wait(); });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->originalEditor()->setFocus();
    // The whole original is selected, as Tag needs a selection. Together with the focus in the
    // original and a text in the translation editor this leaves Translate, Tag and Register on,
    // while the searches, Decision and Delete wait for the search to end.
    window->originalEditor()->selectAll();
    delegate.performMenuItem("tmPerfectAgreeSearch:", 605);
    ASSERT_TRUE(memory->isSearching());
    check("a search running", {C::Stop, C::Translate, C::Tag, C::Regist});
    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memory->isSearching(); }, 20000));
    // Removed after the search has ended, as the hook refers to a promise that belongs to this
    // test.
    memory->job().setBeforeSearch({});
    QTest::qWait(10);
    // Idle again when the search has ended: the notification refreshed the toolbar.
    EXPECT_TRUE(window->agreeAction()->isEnabled());
    EXPECT_FALSE(window->stopAction()->isEnabled());
    EXPECT_TRUE(alerts.shown().isEmpty());
    window->close();
    TUDocument::setCurrentDocument(nullptr);
}

}  // namespace
