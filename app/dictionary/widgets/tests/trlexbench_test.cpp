// The dictionary tool's Browser over real user dictionaries in a fresh user folder.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "test_app.h"

#include <functional>
#include <optional>

#include "wb/alert.h"
#include "wb/dicej/egdic.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/dictionary/trdicmain_window.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/dictionary/trselectuserdic.h"
#include "wb/sjis_convert.h"
#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

namespace {

// Runs the dictionary tool's shared window against real files: dictionaries are made through the
// DICEJ calls, the window is driven through its controls and path setters, and results are read
// back from widgets and disk. Export, registration and conversion run as jobs, so a test starts
// one, turns the event loop until the job has ended, and then checks. Questions are answered in
// advance through a ScriptedAlerts object, which also records what was shown. The window keeps its
// state between tests, so they refresh the Browser and empty paths and lists they filled. Japanese
// text is written in UTF-8 and converted here to Shift-JIS, less one closing zero byte.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

class LexbenchTest : public ::testing::Test {
protected:
    // The environment is changed before the workspace is asked for its user folder, so the path it
    // gives lies in this test's own folder. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The user folder of the workspace lies in the data folder: a fresh one per test.
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        // The jobs' logs in a folder of this test alone.
        savedTmp = qgetenv("TMPDIR");
        // The folder has to exist before TMPDIR points to it, since files are created in it during
        // the jobs.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("tmp")));
        qputenv("TMPDIR", home.filePath(QStringLiteral("tmp")).toLocal8Bit());
        app();
        folder = TRWorkspaceEJ::sharedWorkspace().userFolderPath();
        ASSERT_TRUE(QDir().mkpath(folder));
        tool = TRLexbenchWindowController::sharedWindowController();
        ASSERT_TRUE(tool);
    }
    // Opens the dictionary with 0 and closes it at once, then opens it again with 1 to put the
    // entries. Texts are given in UTF-8 and converted here, so bytes that are already Shift-JIS
    // must not be passed in. It returns void because ASSERT_EQ leaves a function by a plain
    // return.
    void makeDictionary(const char* name, std::initializer_list<std::pair<const char*, const char*>> entries) {
        const std::string base = QDir(folder).filePath(QString::fromLatin1(name)).toStdString();
        DICEJ_close(DICEJ_open(base.c_str(), 0));
        IEGDic* d = DICEJ_open(base.c_str(), 1);
        for (const auto& [headword, text] : entries) ASSERT_EQ(DICEJ_putword(d, headword, S(text).c_str(), nullptr), 0);
        DICEJ_close(d);
    }
    // Reads one column through the view's own model, so the rows come as displayed, with the
    // search and the sort order applied. Column 0 holds the number, 1 the headword and 3 the
    // translation.
    QStringList shown(int column) {
        QStringList out;
        auto* model = tool->dicTableView()->model();
        for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, column).data().toString();
        return out;
    }

    // Whether a shown translation begins with text (the listing adds the part of speech).
    bool showsTranslation(const char* text) {
        for (const QString& t : shown(3))
            if (t.startsWith(QString::fromUtf8(text))) return true;
        return false;
    }

    // Writes the bytes by their count, with no text conversion, so broken Shift-JIS and control
    // codes reach the disk unchanged.
    void writeFile(const QString& path, const std::string& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // The records of a dictionary of the user folder: headword -> its lines.
    std::string record(const char* name, const char* headword) {
        const std::string base = QDir(folder).filePath(QString::fromLatin1(name)).toStdString();
        IEGDic* d = DICEJ_open(base.c_str(), 2);
        std::vector<char> buffer(65536);
        // The capacity goes in through the size argument, which is passed by pointer.
        int size = int(buffer.size());
        const int rc = DICEJ_getrec(d, headword, &size, buffer.data());
        DICEJ_close(d);
        // An empty string stands for a headword that could not be read, which is how the tests
        // check that a word is gone.
        return rc == 0 ? std::string(buffer.data()) : std::string();
    }
    std::string description(const char* name) {
        const std::string base = QDir(folder).filePath(QString::fromLatin1(name)).toStdString();
        IEGDic* d = DICEJ_open(base.c_str(), 2);
        char text[256] = {};
        d->get_desc(text, sizeof text);
        DICEJ_close(d);
        return text;
    }

    // What the result panel showed when it came up (it is closed at once), after the job.
    struct Result {
        // Stays false when the wait runs out before the panel appears; the texts are then empty as
        // well.
        bool shown = false;
        QString title, message, log;
        bool logShown = false;
        int height = 0;
    };
    // Waits for the job's result panel, copies what it shows, closes it, and returns once the job
    // is over too. It has to be called after each job that ends in this panel, or the panel stays
    // open.
    Result waitForResult() {
        Result r;
        QDialog* panel = tool->resultAlertPanel();
        QMetaObject::Connection c;
        bool done = false;
        // The function captures itself by reference in order to post itself again, so it has to
        // stay in place until the panel has been seen.
        std::function<void()> poll = [&] {
            if (!panel->isVisible()) {
                // A zero timer lets other events run between two looks, among them those that
                // bring up the panel.
                QTimer::singleShot(0, panel, poll);
                return;
            }
            r.shown = true;
            r.title = tool->resultAlertTitle()->text();
            r.message = tool->resultAlertMessage()->text();
            r.log = tool->resultLogTextView()->toPlainText();
            // isHidden gives the log view's own setting, whether or not the widgets around it are
            // on screen.
            r.logShown = !tool->resultLogTextView()->isHidden();
            r.height = panel->height();
            // Everything is copied before this, because the panel is shared and its next opening
            // writes over the texts.
            tool->closeResultAlert();
            done = true;
        };
        QTimer::singleShot(0, panel, poll);
        // Both conditions are needed: the panel must have been read and closed, and the window
        // must be free for the next job.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done && !tool->isJobRunning(); }, 60000));
        return r;
    }

    void TearDown() override {
        // qgetenv gives an empty value for a variable that is not set, so in that case it is
        // removed again and not set to an empty path.
        if (savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }

    QTemporaryDir home;
    QByteArray savedTmp;
    QString folder;
    // Shared by the tests and not deleted here; the selected pane, lists, paths and sort order
    // last beyond a single test.
    TRLexbenchWindowController* tool = nullptr;
};

// A known extension wins over the content and in either letter case: a.tsv has a comma first and
// is still 1, b.CSV has a tab first and is still 2. Without one, or with .txt, the content
// decides: "a,b\tc" gives 2, "a\tb,c" gives 1, and text with neither mark gives 1.
TEST(LexbenchSourceType, TheExtensionElseTheFirstCommaBeforeTheFirstTab) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        // A null text means that the file is not created; the expected type is then 1.
        const char* text;
        int type;
    } cases[] = {
        {"a.tsv", "x,y\tz", 1}, {"b.CSV", "x\ty", 2},     {"c.opt", "x,y", 0},        {"d.DIC", "", 0},
        {"words", "a,b\tc", 2}, {"words2", "a\tb,c", 1}, {"words3", "a,b,c", 2},     {"words4", "abc", 1},
        {"e.txt", "a\tb", 1},   {"f.txt", "a,b", 2},      {"missing.txt", nullptr, 1},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (c.text) {
            // The file object ends with this block, which closes it, so the text is on disk before
            // the type is asked.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        EXPECT_EQ(TRLexbenchWindowController::sourceTypeOf(path), c.type) << c.name;
    }
}

TEST_F(LexbenchTest, TheBrowserCoversAnEmptyFolderAndListsSearchesAndDeletesTranslations) {
    // The shared window may still list the dictionaries of an earlier test; only a refresh makes
    // it look at this test's empty folder.
    tool->refreshBrowser();
    EXPECT_FALSE(tool->shadeMessageView()->isHidden());
    EXPECT_FALSE(tool->registerUserDicButton()->isEnabled());
    EXPECT_FALSE(tool->searchField()->isEnabled());

    makeDictionary("words", {{"ABC", "ABC(n,*):エービーシー\n"},
                             {"abroad", "abroad(adv):外国へ\n"},
                             {"a", "a(n,*):エー\n"},
                             {"cat", "cat(n,*):猫\ncat(n,*):ねこ\n"}});
    tool->refreshBrowser();
    EXPECT_TRUE(tool->shadeMessageView()->isHidden());
    EXPECT_TRUE(tool->registerUserDicButton()->isEnabled());
    ASSERT_EQ(tool->userDicInfo().size(), 1u);
    // Five rows from four headwords: the two lines of "cat" are listed as two translations.
    ASSERT_EQ(tool->dicTableView()->model()->rowCount(), 5);
    for (const auto& r : tool->userDicInfo()[0].records) EXPECT_TRUE(r.fourFields) << r.number;
    EXPECT_TRUE(shown(1).contains(QStringLiteral("cat")));
    EXPECT_TRUE(showsTranslation("猫"));

    // "ab" finds the headwords beginning so, in any letter case, and not "a".
    tool->searchField()->setText(QStringLiteral("ab"));
    QStringList found = shown(1);
    // Sorted first, so that the check does not depend on the order in which the listing shows
    // them.
    found.sort();
    EXPECT_EQ(found, (QStringList{"ABC", "abroad"}));
    EXPECT_TRUE(tool->recordCountText()->text().contains(u'2')) << tool->recordCountText()->text().toStdString();
    // Else the translation.
    tool->searchField()->setText(QString::fromUtf8("ね"));
    // No headword begins with this text, so the translations are searched, and of the two for
    // "cat" only the second begins with it.
    ASSERT_EQ(shown(3).size(), 1);
    EXPECT_TRUE(showsTranslation("ねこ"));

    // Deleting the selected translation, after the question; Cancel keeps it.
    wb::ScriptedAlerts alerts;
    // With the search in force the single row is the second translation of "cat", so row 0 is that
    // record.
    tool->dicTableView()->selectRow(0);
    ASSERT_TRUE(tool->deleteRecordButton()->isEnabled());
    // The answer is queued before the click because the question is asked and answered within it.
    // Here 1 cancels and 0 deletes.
    alerts.answer(1);
    tool->deleteRecordButton()->click();
    ASSERT_EQ(tool->userDicInfo()[0].records.size(), 5u);
    tool->dicTableView()->selectRow(0);
    alerts.answer(0);
    tool->deleteRecordButton()->click();
    // One record goes, not the headword: "cat" keeps its other translation, as the list shows once
    // the search is cleared.
    EXPECT_EQ(tool->userDicInfo()[0].records.size(), 4u);
    EXPECT_EQ(tool->dicTableView()->model()->rowCount(), 0);  // the search still applies
    tool->searchField()->clear();
    EXPECT_TRUE(showsTranslation("猫"));
    EXPECT_FALSE(showsTranslation("ねこ"));
    // One question for each of the two clicks.
    EXPECT_EQ(alerts.shown().size(), 2);
}

// A double click on a translation opens the registration dialog on its headword and part of
// speech, writing the chosen dictionary; afterwards the writable dictionary is the former one.
TEST_F(LexbenchTest, ADoubleClickEditsTheTranslationInTheChosenDictionary) {
    makeDictionary("words", {{"cat", "cat(n,*):猫\n"}, {"run", "run(v,*):走る (R)\n"}});
    tool->refreshBrowser();
    // The dialog is installed for this test; the last two statements of the test take the view and
    // its factory away again.
    TRDicMainWindow::install();
    const QString writableBefore = TRDicMain::writableUserDictPath(QStringLiteral("TRDictionaryEJ"));
    QString headword, writable;
    int partOfSpeech = -1;
    bool ran = false;
    // The timer is started before the double click, because a modal dialog can hold that call in
    // its own event loop; the timer still fires there and can read and close the dialog.
    auto* timer = new QTimer(tool);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        // The cast gives null while no modal widget is up or while it is of another type; the next
        // tick then tries again.
        auto* dialog = qobject_cast<TRDicMainWindow*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before the dialog is touched, so events handled during the Escape key cannot
        // start this body a second time.
        timer->stop();
        timer->deleteLater();
        ran = true;
        headword = dialog->headwordField()->text();
        partOfSpeech = dialog->partOfSpeechPopUp()->currentIndex();
        // Read while the dialog is open, since the chosen dictionary is the writable one only for
        // that time.
        writable = TRDicMain::writableUserDictPath(QStringLiteral("TRDictionaryEJ"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    timer->start();
    // The row is looked up in the displayed order; indexOf gives -1 for a missing headword, which
    // the next check catches.
    const int row = int(shown(1).indexOf(QStringLiteral("run")));
    ASSERT_GE(row, 0);
    tool->dicTableView()->selectRow(row);
    // The signal is emitted directly, without mouse events, so the row has to be selected
    // beforehand.
    emit tool->dicTableView()->doubleClicked(tool->dicTableView()->model()->index(row, 1));
    // Waiting for the dialog to disappear as well matters for the last comparison, as the former
    // dictionary is put back after it closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(headword, QStringLiteral("run"));
    EXPECT_EQ(partOfSpeech, 1);  // the verb's place in the part-of-speech list
    // The writable dictionary is named without the .udc that the paths in the tool's panes carry.
    EXPECT_EQ(writable, QDir(folder).filePath(QStringLiteral("words")));
    EXPECT_EQ(TRDicMain::writableUserDictPath(QStringLiteral("TRDictionaryEJ")), writableBefore);
    TRDicMain::sharedInstanse().setView(nullptr);
    TRDicMain::setViewFactory({});
}

// A column sorts by its own values (numbers as numbers), each way; the selected translation
// stays selected through a sort, and a new search keeps the column's order.
TEST_F(LexbenchTest, ColumnsSortTheirOwnWayAndTheSelectionFollowsItsRecord) {
    // Eleven records cannot all have one-digit numbers, so a sort of the numbers as text would
    // show: it puts 10 before 2.
    makeDictionary("words", {{"ant", "ant(n,*):蟻\n"}, {"bee", "bee(n,*):蜂\n"}, {"cat", "cat(n,*):猫\n"},
                             {"dog", "dog(n,*):犬\n"}, {"eel", "eel(n,*):鰻\n"}, {"fox", "fox(n,*):狐\n"},
                             {"gnu", "gnu(n,*):ヌー\n"}, {"hen", "hen(n,*):雌鶏\n"}, {"ibis", "ibis(n,*):朱鷺\n"},
                             {"jay", "jay(n,*):懸巣\n"}, {"kiwi", "kiwi(n,*):キーウィ\n"}});
    tool->refreshBrowser();
    ASSERT_EQ(tool->dicTableView()->model()->rowCount(), 11);
    QStringList numbers, headwords;
    // The expected orders come from the stored records, whose numbers are taken to rise in the
    // order they are held.
    for (const auto& r : tool->userDicInfo()[0].records) {
        numbers << QString::number(r.number);
        headwords << r.midashi;
    }
    // Takes the list by value, so the original stays in its order for the other cases.
    auto reversed = [](QStringList l) {
        std::reverse(l.begin(), l.end());
        return l;
    };
    QStringList byHeadword = headwords;
    byHeadword.sort();
    const struct {
        int column;
        Qt::SortOrder order;
        int shownColumn;
        QStringList expected;
    } cases[] = {
        {0, Qt::DescendingOrder, 0, reversed(numbers)},
        {0, Qt::AscendingOrder, 0, numbers},
        {1, Qt::DescendingOrder, 1, reversed(byHeadword)},
        {1, Qt::AscendingOrder, 1, byHeadword},
    };
    // Descending comes before ascending for each column, so that every step has to reorder the
    // rows.
    for (const auto& c : cases) {
        tool->dicTableView()->sortByColumn(c.column, c.order);
        EXPECT_EQ(shown(c.shownColumn), c.expected) << c.column << " " << c.order;
    }

    // Gives the headword of the first selected row, or an empty string when the selection is lost.
    auto selectedHeadword = [&] {
        const QModelIndexList rows = tool->dicTableView()->selectionModel()->selectedRows(1);
        return rows.isEmpty() ? QString() : rows.first().data().toString();
    };
    tool->dicTableView()->selectRow(int(shown(1).indexOf(QStringLiteral("cat"))));
    ASSERT_EQ(selectedHeadword(), QStringLiteral("cat"));
    // Sorting by translation moves the rows; a selection kept by row number would now lie on
    // whichever record took that place.
    tool->dicTableView()->sortByColumn(3, Qt::DescendingOrder);
    EXPECT_EQ(selectedHeadword(), QStringLiteral("cat"));
    EXPECT_TRUE(tool->editRecordButton()->isEnabled());

    tool->dicTableView()->sortByColumn(1, Qt::DescendingOrder);
    // "bee" and "hen" contain the letter too, but the headword has to begin with it.
    tool->searchField()->setText(QStringLiteral("e"));
    EXPECT_EQ(shown(1), (QStringList{"eel"}));
    tool->searchField()->clear();
    // The descending order set before the search is still in force once all rows are back.
    EXPECT_EQ(shown(1), reversed(byHeadword));
    // Puts the shared window back to ascending numbers for the tests that follow.
    tool->dicTableView()->sortByColumn(0, Qt::AscendingOrder);
}

// Source export from the toolbar's pane: the method's extension offered for a name without
// one or with another, the job on the worker with the window's controls disabled until its
// result, and the failures reported as such.
TEST_F(LexbenchTest, TheSourceExportPaneWritesTheChosenFormatAndAsksAboutExtensions) {
    makeDictionary("words", {{"cat", "cat(n,*):猫\n"}, {"dog", "dog(n,*):犬\n"}});
    tool->refreshBrowser();
    QAction* item = tool->toolbarItem(QStringLiteral("LexbenchSrcExport"));
    ASSERT_TRUE(item);
    // Triggering the toolbar item switches the pane, as a click on it would.
    item->trigger();
    EXPECT_EQ(tool->selectedPaneIdentifier(), QStringLiteral("LexbenchSrcExport"));
    EXPECT_FALSE(tool->srcExportButton()->isEnabled());  // no dictionary yet
    tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("words.udc")));
    EXPECT_TRUE(tool->srcExportButton()->isEnabled());

    const QString out = home.filePath(QStringLiteral("out"));
    struct Case {
        // Method 0 writes .opt, 1 writes .tsv and 2 writes .csv.
        int method;
        const char* chosen;   // the name given in the save panel
        // None is asked when the name already ends in the method's extension, whatever its letter
        // case: "d.TSV" with method 1 goes through unasked.
        int questions;        // extension questions asked
        int answer;           // 0 take the method's extension, 1 keep the name
        // A foreign extension is replaced and not added to: "c.txt" with method 2 and answer 0
        // becomes "c.csv".
        const char* written;
    } cases[] = {
        {0, "a", 1, 0, "a.opt"},  {1, "b", 1, 1, "b"},         {2, "c.txt", 1, 0, "c.csv"},
        {1, "d.TSV", 0, 0, "d.TSV"}, {2, "e.txt", 1, 1, "e.txt"},
    };
    ASSERT_TRUE(QDir().mkpath(out));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        tool->srcExportMethodMatrix()->button(c.method)->setChecked(true);
        wb::ScriptedAlerts alerts;
        alerts.answer(c.answer);
        // The path is handed over directly, without the save panel. True means that the job has
        // started, not that it has succeeded.
        ASSERT_TRUE(tool->exportSourceTo(QDir(out).filePath(QString::fromLatin1(c.chosen))));
        // The worker has the dictionary: nothing else of the window can be used.
        EXPECT_TRUE(tool->isJobRunning());
        // Checked before the event loop turns again; the wait below is what lets the job's end
        // reach the window.
        EXPECT_FALSE(tool->toolbar()->isEnabled());
        EXPECT_FALSE(tool->srcExportButton()->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tool->isJobRunning(); }, 10000));
        EXPECT_TRUE(tool->toolbar()->isEnabled());
        EXPECT_TRUE(tool->srcExportButton()->isEnabled());
        // The one alert beyond the questions is the closing report.
        ASSERT_EQ(alerts.shown().size(), c.questions + 1);
        EXPECT_EQ(alerts.shown().last().message, QStringLiteral("The export has finished."));
        EXPECT_TRUE(alerts.shown().last().informativeText.contains(QLatin1String("2 headwords")))
            << alerts.shown().last().informativeText.toStdString();
        QFile written(QDir(out).filePath(QString::fromLatin1(c.written)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        EXPECT_TRUE(text.contains("cat") && text.contains("dog")) << text.toStdString();
    }

    // A name changed to one that exists is not written over unasked.
    {
        // The file carries the name that "keep" gets once the extension is added, so the clash
        // arises only after the first question.
        QFile existing(QDir(out).filePath(QStringLiteral("keep.opt")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        tool->srcExportMethodMatrix()->button(0)->setChecked(true);
        wb::ScriptedAlerts alerts;
        // The answers are used in the order of the questions: first the extension, then the
        // replacement.
        alerts.answer(0);  // append the extension
        alerts.answer(1);  // but do not replace
        EXPECT_FALSE(tool->exportSourceTo(QDir(out).filePath(QStringLiteral("keep"))));
        EXPECT_EQ(alerts.shown().size(), 2);
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), QByteArray("mine"));
    }
    // A target that cannot be written is a failure, not an end.
    {
        wb::ScriptedAlerts alerts;
        // The name already ends in the extension of method 0, so no question is asked. The job
        // does start, and the failure comes as its closing alert.
        ASSERT_TRUE(tool->exportSourceTo(home.filePath(QStringLiteral("no/such/folder/x.opt"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tool->isJobRunning(); }, 10000));
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().message, QStringLiteral("The source could not be exported."));
    }
    // A dictionary that cannot be opened: the alert, and no job.
    {
        tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("missing.udc")));
        wb::ScriptedAlerts alerts;
        // Unlike an unwritable target, this is found before any job starts, so the call itself
        // returns false and there is nothing to wait for.
        EXPECT_FALSE(tool->exportSourceTo(QDir(out).filePath(QStringLiteral("m.opt"))));
        EXPECT_FALSE(tool->isJobRunning());
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().informativeText, QStringLiteral("The user dictionary could not be opened."));
    }
    // Returns the shared window to the Browser and leaves the export pane without a dictionary,
    // the state this test began from.
    tool->changeToolbarSelection(QStringLiteral("LexbenchBrowser"));
    tool->setInputDicPathForSrcExport(QString());
}

// The Register pane: the input list refuses a file twice; the target is chosen from the user
// dictionaries; adding keeps what is there, replacing keeps the description; a stopped
// replacement leaves the dictionary exactly as it was; the log is private and goes after the run.
TEST_F(LexbenchTest, TheRegisterPaneAddsAndReplacesAndAStoppedReplacementLosesNothing) {
    makeDictionary("words", {{"cat", "cat(n,*):猫\n"}, {"dog", "dog(n,*):犬\n"}});
    {
        const std::string base = QDir(folder).filePath(QStringLiteral("words")).toStdString();
        IEGDic* d = DICEJ_open(base.c_str(), 1);
        // The description is kept apart from the entries, so it can show later whether a
        // replacement carries it over.
        ASSERT_EQ(d->set_desc("My words"), 0);
        DICEJ_close(d);
    }
    tool->refreshBrowser();
    tool->toolbarItem(QStringLiteral("LexbenchRegister"))->trigger();
    EXPECT_EQ(tool->selectedPaneIdentifier(), QStringLiteral("LexbenchRegister"));
    EXPECT_FALSE(tool->registerButton()->isEnabled());

    const QString formal = home.filePath(QStringLiteral("more.opt"));
    const QString commas = home.filePath(QStringLiteral("plain"));  // no extension: read as CSV
    // Two sources of different kinds, formal lines here and comma-separated ones below, go into
    // one run.
    writeFile(formal, S("bird(n,*):鳥\nfish(n,*):魚\n"));
    writeFile(commas, S("horse,馬\n"));
    {
        wb::ScriptedAlerts alerts;
        tool->addInputFiles({formal});
        // One call with a new file and a known one: the new file is added, and only the known one
        // brings up the alert.
        tool->addInputFiles({commas, formal});
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().message, QStringLiteral("The file is already in the list."));
        EXPECT_EQ(tool->inputDics(), (QStringList{formal, commas}));
        // The list shows the file's name alone, while inputDics keeps the full path.
        EXPECT_EQ(tool->inputDicTableView()->model()->index(1, 0).data().toString(), QStringLiteral("plain"));
    }

    // The target from the user dictionaries: Cancel keeps none, OK the chosen one.
    TRSelectUserDicWinController* sheet = tool->selectUserDicWindowController();
    // Queued beforehand, because specfyOutputUserDic returns only when the sheet has ended; the
    // timer fires inside the sheet's event loop.
    QTimer::singleShot(0, sheet, [sheet] { sheet->cancelAction(); });
    tool->specfyOutputUserDic();
    EXPECT_TRUE(tool->outputDicPathForRegister().isEmpty());
    QTimer::singleShot(0, sheet, [this, sheet] {
        EXPECT_EQ(sheet->dicTableView()->rowCount(), 1);
        EXPECT_EQ(sheet->dicTableView()->item(0, 0)->text(), tool->userDicInfo()[0].desc);
        EXPECT_TRUE(sheet->okButton()->isEnabled());
        sheet->okButton()->click();
    });
    tool->specfyOutputUserDic();
    // The chosen path includes the .udc extension, though the dictionary was made under the bare
    // name "words".
    EXPECT_EQ(tool->outputDicPathForRegister(), QDir(folder).filePath(QStringLiteral("words.udc")));
    ASSERT_TRUE(tool->registerButton()->isEnabled());

    // Add.
    const QStringList logsBefore = QDir::temp().entryList({QStringLiteral("TRLexbenchLog*")});
    ASSERT_TRUE(tool->execRegister());
    EXPECT_FALSE(tool->toolbar()->isEnabled());
    Result added = waitForResult();
    ASSERT_TRUE(added.shown);
    EXPECT_EQ(added.title, QStringLiteral("The registration has finished."));
    // The count is that of the whole dictionary after the run: cat and dog from before with bird,
    // fish and horse make five, though the files brought three.
    EXPECT_TRUE(added.message.contains(QStringLiteral("5 headwords"))) << added.message.toStdString();
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("TRLexbenchLog*")}), logsBefore);
    EXPECT_FALSE(record("words", "cat").empty());
    // Finding the kanji as Shift-JIS bytes shows that the comma file was split at its comma and
    // its text kept.
    EXPECT_NE(record("words", "horse").find(S("馬")), std::string::npos);
    EXPECT_EQ(tool->userDicInfo()[0].records.size(), 5u);  // the Browser read it again

    // Replace with the formal file alone: the old words go, the description stays.
    tool->inputDicTableView()->clearSelection();
    tool->removeInputDic();  // nothing selected: nothing removed
    EXPECT_EQ(tool->inputDics().size(), 2);
    // Row 1 is the comma file, so the formal one with its two headwords remains.
    tool->inputDicTableView()->selectRow(1);
    tool->removeInputDic();
    EXPECT_EQ(tool->inputDics(), QStringList{formal});
    // Button 1 chooses Replace and button 0 Add.
    tool->outputDicMethodMatrix()->button(1)->setChecked(true);
    ASSERT_TRUE(tool->execRegister());
    Result replaced = waitForResult();
    EXPECT_EQ(replaced.title, QStringLiteral("The registration has finished."));
    EXPECT_TRUE(replaced.message.contains(QStringLiteral("2 headwords"))) << replaced.message.toStdString();
    // "cat" was in the old dictionary but not in the source, so a replacement must lose it where
    // adding kept it.
    EXPECT_TRUE(record("words", "cat").empty());
    EXPECT_FALSE(record("words", "bird").empty());
    EXPECT_EQ(description("words"), "My words");

    // A large replacement (100,000 lines) stopped from this thread as it runs on the worker: the
    // dictionary is the one before, whole, and the window goes on working.
    std::string many;
    // Counting from 100000 keeps the headwords distinct and equally long, from w100000 to w199999.
    for (int i = 0; i < 100000; ++i) many += "w" + std::to_string(100000 + i) + "\t" + S("語") + "\n";
    const QString big = home.filePath(QStringLiteral("big.tsv"));
    writeFile(big, many);
    tool->inputDicTableView()->selectRow(0);
    tool->removeInputDic();
    tool->addInputFiles({big});
    ASSERT_TRUE(tool->execRegister());
    // Asked for right after the start, without turning the event loop in between. The size of the
    // source is what keeps the job running until the request arrives.
    tool->stopJob();
    Result stopped = waitForResult();
    EXPECT_EQ(stopped.title, QStringLiteral("The registration was stopped."));
    EXPECT_TRUE(stopped.message.contains(QStringLiteral("not replaced"))) << stopped.message.toStdString();
    // Both words of the former content are still there and the first of the new ones is not, so no
    // part of the unfinished dictionary took its place.
    EXPECT_FALSE(record("words", "bird").empty());
    EXPECT_FALSE(record("words", "fish").empty());
    EXPECT_TRUE(record("words", "w100000").empty());
    EXPECT_EQ(description("words"), "My words");
    // The log is removed after a stopped run just as after a finished one.
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("TRLexbenchLog*")}), logsBefore);

    // A file that is not Shift-JIS: Skip leaves it out.
    const QString broken = home.filePath(QStringLiteral("broken.tsv"));
    // The length is given as 7 bytes: four for "owl" and its tab, the lead byte 82, the byte FF,
    // which cannot follow it in Shift-JIS, and the line break.
    writeFile(broken, std::string("owl\t\x82\xff\n", 7));
    tool->inputDicTableView()->selectRow(0);
    tool->removeInputDic();
    tool->addInputFiles({broken});
    tool->outputDicMethodMatrix()->button(0)->setChecked(true);
    {
        // With Replace, every file skipped: nothing runs and the dictionary stays.
        tool->outputDicMethodMatrix()->button(1)->setChecked(true);
        wb::ScriptedAlerts alerts;
        alerts.answer(0);  // Skip
        // Skipping the single file leaves no input, so the call returns false and no result panel
        // comes up to be waited for.
        EXPECT_FALSE(tool->execRegister());
        EXPECT_FALSE(record("words", "bird").empty());
        tool->outputDicMethodMatrix()->button(0)->setChecked(true);
    }
    {
        const QString good = home.filePath(QStringLiteral("good.tsv"));
        writeFile(good, "owl\t" + S("ふくろう") + "\n");
        tool->addInputFiles({good});
        wb::ScriptedAlerts alerts;
        // The answer applies to the broken file; the good one beside it raises no question and is
        // registered.
        alerts.answer(0);  // Skip
        ASSERT_TRUE(tool->execRegister());
        waitForResult();
        EXPECT_FALSE(record("words", "owl").empty());
        // Row 1 is the good file; the broken one stays in row 0 until it is removed below.
        tool->inputDicTableView()->selectRow(1);
        tool->removeInputDic();
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().message, QString::fromUtf8("“broken.tsv” may not be Shift-JIS text"));
    }
    // A file the compiler refuses (a control code) is reported, not counted as registered.
    const QString binary = home.filePath(QStringLiteral("binary.tsv"));
    // The text is proper Shift-JIS followed by the control code 01, so it is not stopped by the
    // question about the encoding and is refused only in the job.
    writeFile(binary, std::string("owl\t", 4) + S("ふくろう") + std::string("\x01\n", 2));
    tool->inputDicTableView()->selectRow(0);
    tool->removeInputDic();
    tool->addInputFiles({binary});
    ASSERT_TRUE(tool->execRegister());
    Result refused = waitForResult();
    EXPECT_TRUE(refused.message.contains(QStringLiteral("could not be registered"))) << refused.message.toStdString();
    tool->inputDicTableView()->selectRow(0);
    tool->removeInputDic();
    // Leaves the Register pane without files and target for the tests that use the shared window
    // next.
    tool->setOutputDicPathForRegister(QString());
    tool->changeToolbarSelection(QStringLiteral("LexbenchBrowser"));
}

// The export stops inside a large dictionary when asked.
TEST_F(LexbenchTest, AStoppedExportSaysSo) {
    // The 40,000 entries give the export enough work that it is still running when the stop
    // arrives.
    std::string many;
    for (int i = 0; i < 40000; ++i) many += "w" + std::to_string(100000 + i) + "\t" + S("語") + "\n";
    const QString big = home.filePath(QStringLiteral("big.tsv"));
    writeFile(big, many);
    // Starts without entries; the registration below fills it from the file.
    makeDictionary("words", {});
    tool->refreshBrowser();
    tool->addInputFiles({big});
    tool->setOutputDicPathForRegister(QDir(folder).filePath(QStringLiteral("words.udc")));
    ASSERT_TRUE(tool->execRegister());
    // The registration must be over and its panel closed before the export can start, since the
    // window runs one job at a time.
    waitForResult();
    tool->inputDicTableView()->selectRow(0);
    tool->removeInputDic();
    tool->setOutputDicPathForRegister(QString());

    tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("words.udc")));
    // Method 1 matches the name out.tsv, so no extension question is asked and the closing alert
    // is the only one.
    tool->srcExportMethodMatrix()->button(1)->setChecked(true);
    wb::ScriptedAlerts alerts;
    ASSERT_TRUE(tool->exportSourceTo(home.filePath(QStringLiteral("out.tsv"))));
    tool->stopJob();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tool->isJobRunning(); }, 60000));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown().first().message, QStringLiteral("The export was stopped."));
    // A stopped job has to free the window just as a finished one does.
    EXPECT_TRUE(tool->toolbar()->isEnabled());
    tool->setInputDicPathForSrcExport(QString());
}

// The Converter: a source of the other kind is refused; a conversion ends in the result panel
// with its log; the panel opens with the log shown when it was last left so.
TEST_F(LexbenchTest, TheConverterChecksItsSourceAndReportsInTheResultPanel) {
    tool->refreshBrowser();
    tool->toolbarItem(QStringLiteral("LexbenchConverter"))->trigger();
    EXPECT_FALSE(tool->convertButton()->isEnabled());
    // Type 0 converts a source to a dictionary file and type 1 goes the other way.
    tool->changeConvertType(0);
    EXPECT_EQ(tool->convertTitle()->text(), QStringLiteral("English-to-Japanese source to convert:"));
    {
        wb::ScriptedAlerts alerts;
        // No such file is written; its .txt name is not one this type of conversion takes.
        // Afterwards both the path and the visible field are empty, so the two stay in step.
        tool->setInputSrcPathForConvert(home.filePath(QStringLiteral("words.txt")));
        tool->changeConvertType(0);
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().message, QStringLiteral("Choose the source again."));
        EXPECT_TRUE(tool->inputSrcPathForConvert().isEmpty());
        EXPECT_TRUE(tool->inputSrcTextField()->text().isEmpty());
    }
    const QString source = home.filePath(QStringLiteral("words.opt"));
    writeFile(source, S("cat(n,*):猫\ndog(n,*):犬\n"));
    tool->setInputSrcPathForConvert(source);
    ASSERT_TRUE(tool->convertButton()->isEnabled());
    const QString target = home.filePath(QStringLiteral("words.dic"));
    // As with the export, true says that the job was started; the outcome is in the panel.
    ASSERT_TRUE(tool->convertSourceTo(target));
    Result converted = waitForResult();
    EXPECT_EQ(converted.title, QStringLiteral("The conversion has finished."));
    // The target must hold something, since the way back below reads it as its source.
    EXPECT_TRUE(QFileInfo(target).size() > 0);
    EXPECT_FALSE(converted.logShown);
    // And back.
    tool->changeConvertType(1);
    tool->setInputSrcPathForConvert(target);
    const QString back = home.filePath(QStringLiteral("back.opt"));
    ASSERT_TRUE(tool->convertSourceTo(back));
    EXPECT_EQ(waitForResult().title, QStringLiteral("The conversion has finished."));
    QFile backFile(back);
    ASSERT_TRUE(backFile.open(QIODevice::ReadOnly));
    const QByteArray backText = backFile.readAll();
    // A headword and a Japanese translation are looked for, the latter as Shift-JIS bytes, so the
    // encoding is checked over both directions.
    EXPECT_TRUE(backText.contains("cat") && backText.contains(S("犬").c_str())) << backText.toStdString();
    tool->changeConvertType(0);
    // A large conversion stopped as it runs.
    std::string many;
    // (Long enough that the stop comes while it runs.)
    for (int i = 0; i < 400000; ++i) many += "w" + std::to_string(1000000 + i) + "(n,*):" + S("語") + "\n";
    const QString big = home.filePath(QStringLiteral("big.opt"));
    writeFile(big, many);
    tool->setInputSrcPathForConvert(big);
    ASSERT_TRUE(tool->convertSourceTo(home.filePath(QStringLiteral("big.dic"))));
    tool->stopJob();
    EXPECT_EQ(waitForResult().title, QStringLiteral("The conversion was stopped."));

    // The panel by itself: the log's three cases and the toggle keeping the top edge.
    bool checked = false;
    // Queued first, because openResultAlert returns only after the panel is closed, and this
    // function is what closes it.
    QTimer::singleShot(0, tool->resultAlertPanel(), [&] {
        QDialog* panel = tool->resultAlertPanel();
        // The run was given no log at all (nullopt). That differs from an empty log, which has its
        // own message further down.
        EXPECT_EQ(tool->resultLogTextView()->toPlainText(), QStringLiteral("No log could be kept for this run."));
        // The top edge is noted before the toggle: the panel has to grow downwards when the log
        // appears.
        const int top = panel->y();
        tool->toggleResultLog();
        EXPECT_EQ(panel->y(), top);
        EXPECT_FALSE(tool->resultLogTextView()->isHidden());
        EXPECT_EQ(tool->resultAlertLogButton()->text(), QStringLiteral("Hide Log"));
        EXPECT_GT(panel->height(), 300);
        checked = true;
        tool->closeResultAlert();
    });
    tool->openResultAlert(QStringLiteral("t"), QStringLiteral("m"), std::nullopt);
    // Without this flag the checks inside the timer could be left out unnoticed.
    EXPECT_TRUE(checked);
    // Last left with the log shown: it opens so.
    QTimer::singleShot(0, tool->resultAlertPanel(), [&] {
        EXPECT_FALSE(tool->resultLogTextView()->isHidden());
        EXPECT_EQ(tool->resultLogTextView()->toPlainText(), QStringLiteral("Nothing was logged."));
        // Hides the log again, because the panel remembers how it was last left and later tests
        // would open it that way.
        tool->toggleResultLog();
        tool->closeResultAlert();
    });
    tool->openResultAlert(QStringLiteral("t"), QStringLiteral("m"), QString());
    tool->setInputSrcPathForConvert(QString());
    tool->changeToolbarSelection(QStringLiteral("LexbenchBrowser"));
}

// The sheet adds the extension it was constructed with to the paths it is given: "/d/b" is listed
// and returned as "/d/b.udc".
TEST(SelectUserDic, OkNeedsADictionaryAndADoubleClickChooses) {
    app();
    TRSelectUserDicWinController sheet(QStringLiteral("udc"));
    sheet.setUserDicInfos({});
    EXPECT_FALSE(sheet.okButton()->isEnabled());
    sheet.setUserDicInfos({{QStringLiteral("A"), QStringLiteral("/d/a")}, {QStringLiteral("B"), QStringLiteral("/d/b")}});
    EXPECT_TRUE(sheet.okButton()->isEnabled());
    EXPECT_EQ(sheet.dicTableView()->item(1, 1)->text(), QStringLiteral("/d/b.udc"));
    // The current cell is set before the signal, so that the choice and the clicked row agree; the
    // signal then ends run with 1.
    QTimer::singleShot(0, &sheet, [&] {
        sheet.dicTableView()->setCurrentCell(1, 0);
        emit sheet.dicTableView()->cellDoubleClicked(1, 0);
    });
    EXPECT_EQ(sheet.run(), 1);
    EXPECT_EQ(sheet.selectedDicPath(), QStringLiteral("/d/b.udc"));
    QTimer::singleShot(0, &sheet, [&] { sheet.cancelAction(); });
    // Cancel gives 0 but leaves the path as it was, so a caller has to look at the result of run
    // before using the path.
    EXPECT_EQ(sheet.run(), 0);
    EXPECT_EQ(sheet.selectedDicPath(), QStringLiteral("/d/b.udc"));
}

// A dictionary exported in each format and registered with Replace into a new one: the Browser
// lists the same records, and the formal source gives the same lines.
TEST_F(LexbenchTest, ExportedSourcesRegisterBackToTheSameRecords) {
    std::string many;
    // One headword with 130 translations, each distinct by its number.
    for (int i = 1; i <= 130; ++i) many += "many(n,*):" + S("訳") + std::to_string(i) + "\n";
    makeDictionary("words", {{"cat", "cat(n,*):猫\n"},
                             {"give", "give(v,*):与える (I)::[QN<HUMAN>]{に}[ON]{を}\n"},
                             {"go", "go(v,9900,went,gone):行く (A)\n"},
                             {"time", "time(n,*):時刻10\\:30\n"}});
    {
        const std::string base = QDir(folder).filePath(QStringLiteral("words")).toStdString();
        IEGDic* d = DICEJ_open(base.c_str(), 1);
        // Put directly and not through makeDictionary, which would convert these bytes to
        // Shift-JIS a second time.
        ASSERT_EQ(DICEJ_putword(d, "many", many.c_str(), nullptr), 0);
        DICEJ_close(d);
    }
    // Joins the fields of each record and sorts the lines. The record number is left out, so two
    // dictionaries compare equal even if they hold the same records in another order.
    auto records = [&](int dic) {
        QStringList out;
        for (const auto& r : tool->userDicInfo()[size_t(dic)].records)
            out << QStringList{r.midashi, r.hinshi, r.yakugo, r.yakuID}.join(u'|');
        out.sort();
        return out;
    };
    const char* const formats[] = {"opt", "tsv", "csv"};
    for (int method = 0; method < 3; ++method) {
        SCOPED_TRACE(formats[method]);
        const QString name = QStringLiteral("copy%1").arg(method);
        // The entry "old" is not in the source, so it has to disappear for the records to match.
        makeDictionary(name.toLatin1().constData(), {{"old", "old(n,*):古い\n"}});
        tool->refreshBrowser();
        tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("words.udc")));
        tool->srcExportMethodMatrix()->button(method)->setChecked(true);
        // The extension fits the method, so the export asks nothing and the alerts object only
        // takes its closing report.
        const QString exported = home.filePath(QStringLiteral("words.%1").arg(QLatin1String(formats[method])));
        {
            wb::ScriptedAlerts alerts;
            ASSERT_TRUE(tool->exportSourceTo(exported));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !tool->isJobRunning(); }, 60000));
        }
        tool->addInputFiles({exported});
        tool->setOutputDicPathForRegister(QDir(folder).filePath(name + QStringLiteral(".udc")));
        tool->outputDicMethodMatrix()->button(1)->setChecked(true);
        ASSERT_TRUE(tool->execRegister());
        const Result result = waitForResult();
        EXPECT_EQ(result.title, QStringLiteral("The registration has finished.")) << result.message.toStdString();
        tool->inputDicTableView()->selectRow(0);
        tool->removeInputDic();
        // One copy is added with each round: two dictionaries for method 0, three for method 1 and
        // four for method 2.
        ASSERT_EQ(tool->userDicInfo().size(), size_t(method + 2));
        // The Browser's dictionaries in the folder's order: copies first, then "words".
        const int copy = method, original = method + 1;
        if (method == 0) {
            EXPECT_EQ(records(copy), records(original));
        } else {
            // The separated formats hold headword and translation only: the nouns come back
            // as they were, the verbs as nouns with their translations as written (the
            // conjugation type of "go" does not fit its translation and adds nothing).
            const auto nouns = [](QStringList r) {
                // The bar after the headword makes the match exact, as the headword is the first
                // of the joined fields.
                r.removeIf([](const QString& x) { return x.startsWith(QLatin1String("give|")) || x.startsWith(QLatin1String("go|")); });
                return r;
            };
            EXPECT_EQ(nouns(records(copy)), nouns(records(original)));
            // The verbs come back changed but not lost, so the number of records stays the same.
            EXPECT_EQ(records(copy).size(), records(original).size());
            // The part of speech is now n, and the forms and the "(A)" of the original line are
            // gone.
            EXPECT_EQ(record(name.toLatin1().constData(), "go"), "go(n):" + S("行く") + "\n");
            // Everything from "(I)" on, with the patterns after the double colon, does not come
            // back from a separated file.
            EXPECT_EQ(record(name.toLatin1().constData(), "give"), "give(n):" + S("与える") + "\n");
        }
        // 130 translations of "many" and one each for cat, give, go and time make 134; the exports
        // and registrations must not have touched the original.
        EXPECT_EQ(tool->userDicInfo()[size_t(original)].records.size(), 134u);
        if (method == 0) {
            for (const char* headword : {"cat", "give", "go", "time", "many"})
                EXPECT_EQ(record(name.toLatin1().constData(), headword), record("words", headword)) << headword;
            // The same file added again stores nothing twice; the refusals are in the log.
            const QStringList before = records(copy);
            // Button 0 below switches from Replace to Add, so the file meets records that are
            // already there.
            tool->addInputFiles({exported});
            tool->outputDicMethodMatrix()->button(0)->setChecked(true);
            ASSERT_TRUE(tool->execRegister());
            const Result again = waitForResult();
            tool->inputDicTableView()->selectRow(0);
            tool->removeInputDic();
            EXPECT_EQ(records(copy), before);
            // The log is read from the result panel, because its file is removed after the run; it
            // has to name the source.
            EXPECT_TRUE(again.log.contains(QLatin1String("words.opt"))) << again.log.toStdString();
        }
    }
    tool->setOutputDicPathForRegister(QString());
    tool->setInputDicPathForSrcExport(QString());
    // Puts the method back to Add, the setting other tests start from without choosing it.
    tool->outputDicMethodMatrix()->button(0)->setChecked(true);
}


// Each file panel's folder is kept on disk under its own context when the panel ends (Cancel
// too), so that the panel opens there again after a restart.
TEST_F(LexbenchTest, EachFilePanelsFolderIsOnDiskForTheNextStart) {
    struct Case {
        // Serves three times: as the label of a failure, as the name of the folder the panel is
        // moved to, and, with "Path" added, as the key in the user defaults.
        const char* context;
        std::function<void()> open;
    };
    const QString source = home.filePath(QStringLiteral("source.opt"));
    const std::vector<Case> cases = {
        {"specifyInputDic", [&] { tool->specifyInputDic(); }},
        {"addInputDic", [&] { tool->addInputDic(); }},
        {"specfyOutputDic", [&] { tool->specfyOutputDic(); }},
        {"specifyInputSrc", [&] { tool->specifyInputSrc(); }},
        {"execConvert",
         [&] {
             // Convert is enabled only when a source is set, so the path is given each time before
             // the panel is opened.
             tool->setInputSrcPathForConvert(source);
             tool->execConvert();
         }},
        {"execSrcExport",
         [&] {
             // Likewise for the export, which needs a dictionary before its panel is of use.
             tool->setInputDicPathForSrcExport(QDir(folder).filePath(QStringLiteral("words.udc")));
             tool->execSrcExport();
         }},
    };
    // Opens the panel, moves it to folder (when given), cancels it; the folder it opened in.
    auto throughPanel = [&](const std::function<void()>& open, const QString& folder) {
        QString openedIn;
        bool ran = false;
        // A modal panel keeps open from returning until it is closed, so the timer started
        // beforehand has to find it and cancel it.
        auto* timer = new QTimer(tool);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            // This relies on the panel being a Qt widget; a panel of the platform would not appear
            // as a QFileDialog in activeModalWidget.
            auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!panel || !panel->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            ran = true;
            // Read before the panel is moved, so it is the folder the tool chose for the opening.
            openedIn = panel->directory().absolutePath();
            if (!folder.isEmpty()) panel->setDirectory(folder);
            // The panel is left as by Cancel: even then the folder it was moved to has to be kept.
            panel->reject();
        });
        timer->start();
        open();
        // The panel has to be gone as well, since the folder is stored when it ends.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
        return openedIn;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        const QString key = QString::fromLatin1(c.context) + QStringLiteral("Path");
        const QString kept = home.filePath(QString::fromLatin1(c.context));
        // The folder must exist for the panel to be moved into it.
        ASSERT_TRUE(QDir().mkpath(kept));
        throughPanel(c.open, kept);
        // What the next start reads.
        const wb::UserDefaults written(wb::UserDefaults::standard().path());
        EXPECT_EQ(written.string(key), kept);
        // The second opening gets no folder, so the panel is only read and cancelled, and has to
        // come up where the first one was left.
        EXPECT_EQ(throughPanel(c.open, QString()), kept);
    }
    // Empties the paths that the last two cases set in the shared window.
    tool->setInputSrcPathForConvert(QString());
    tool->setInputDicPathForSrcExport(QString());
}
}  // namespace
