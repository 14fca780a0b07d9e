// The another-interpretation pane over a real pair editor (fake engine managers, a scripted
// source of other translations): its ticks, its rows and what Apply writes.
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <mutex>
#include <thread>

#include "pair_con_fixture.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupairview.h"
#include "wb/webaids/aids/tranotherinterpretcontroller.h"
#include "wb/webaids/webaids_program.h"

namespace wb::editor {
namespace {

using Pane = wb::webaids::aids::TRAnotherInterpretController;

class AnotherInterpretTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        wb::webaids::TRInstallProgramWebAndAidsServices();
        Pane::setSolver([this](const wb::webaids::aids::TRAnotherInterpretRequest& r) {
            while (hold) std::this_thread::yield();
            std::lock_guard lock(mutex);
            ++runs;
            return solutions.value(r.original.text());
        });
        setPairs({QStringLiteral("I am here."), QStringLiteral("You are there.|あなたはそこ。")});
        TUPairCon& c = con(doc());
        c.pairWin()->resize(700, 500);
        c.pairWin()->show();
        c.baseSplitView()->showHideWorkSpace(true, false);
        c.baseSplitView()->setSizes({200, 250});
        c.workSpaceViewController()->switchViewByIdentifier(
            QString::fromLatin1(kTRWorkSpaceAnotherInterpretIdentifier));
        pane = dynamic_cast<Pane*>(c.workSpaceViewController()->activeController());
        ASSERT_TRUE(pane);
        pane->setAsk([this](const QString& title, const QString&) {
            asked << title;
            return answer;
        });
    }
    void TearDown() override {
        hold = false;
        if (pane) pane->forceStopCurrentTask();
        PairDocTest::TearDown();
        Pane::setSolver({});
        wb::webaids::TRUninstallProgramWebAndAidsServices();
    }
    void editRow(int row, int column = kTUColumnOriginal) {
        view().endEditing();
        view().startEditing(TUMakeGrid(column, row), nullptr);
    }
    void waitForWorker() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->isNowTranslating(); }, 10000));
    }
    // Runs the current pair through the pane's ticks until its rows show.
    void showRowsOf(int row) {
        editRow(row);
        pane->forceTranslate();
        waitForWorker();
        pane->observingTask();
    }
    TUPair& pair(int row) { return *doc().pairsOfGrid().at(row); }

    std::mutex mutex;
    QHash<QString, QStringList> solutions;  // protected by mutex
    int runs = 0;                           // protected by mutex
    std::atomic_bool hold = false;          // the worker waits while set
    Pane* pane = nullptr;
    QStringList asked;
    bool answer = true;
};

TEST_F(AnotherInterpretTest, QueuedByOneTickStartedByTheNextShownAfter) {
    solutions[QStringLiteral("You are there.")] = {QStringLiteral("君はそこにいる。"),
                                                   QStringLiteral("あなたはそこです。")};
    pane->autoTranslateCheckBox()->setChecked(true);
    editRow(1);
    pane->observingTask();
    EXPECT_EQ(pane->queuedCount(), 1);
    EXPECT_FALSE(pane->isNowTranslating() || pane->isNeedUpdateDisplay());
    pane->observingTask();
    EXPECT_EQ(pane->queuedCount(), 0);
    waitForWorker();
    EXPECT_EQ(pane->tableView()->rowCount(), 0);
    pane->observingTask();
    ASSERT_EQ(pane->tableView()->rowCount(), 2);
    EXPECT_EQ(pane->tableView()->item(1, 0)->text(), QStringLiteral("あなたはそこです。"));
    EXPECT_EQ(pane->tableView()->currentRow(), 0);
    EXPECT_TRUE(pane->applyButton()->isEnabled());
    EXPECT_EQ(pane->originalTextView()->toPlainText(), QStringLiteral("You are there."));
    // The same pair again: the run is not repeated.
    pane->observingTask();
    pane->observingTask();
    EXPECT_EQ(runs, 1);
    // Automatic off: nothing follows the editor.
    pane->autoTranslateCheckBox()->click();
    editRow(0);
    pane->observingTask();
    EXPECT_EQ(pane->queuedCount(), 0);
    // On again: the current pair at once.
    pane->autoTranslateCheckBox()->click();
    waitForWorker();
    EXPECT_EQ(runs, 2);
}

TEST_F(AnotherInterpretTest, EveryRowAsTallAsTheTallestResult) {
    const int oneLine = pane->tableView()->verticalHeader()->defaultSectionSize();
    const int width = pane->tableView()->viewport()->width();
    ASSERT_GT(width, 100);
    const QFontMetrics metrics(pane->tableView()->font());
    QString wrapping;
    while (metrics.horizontalAdvance(wrapping) < 2.4 * width) wrapping += QStringLiteral("word ");
    solutions[QStringLiteral("I am here.")] = {QStringLiteral("short"), wrapping};
    showRowsOf(0);
    ASSERT_EQ(pane->tableView()->rowCount(), 2);
    const int first = pane->tableView()->rowHeight(0);
    EXPECT_EQ(pane->tableView()->rowHeight(1), first);
    EXPECT_GE(first, 3 * metrics.lineSpacing());
    EXPECT_LT(first, 5 * metrics.lineSpacing());

    // No result: back to the table's own row height.
    solutions[QStringLiteral("You are there.")] = {};
    showRowsOf(1);
    EXPECT_EQ(pane->tableView()->rowCount(), 0);
    EXPECT_EQ(pane->tableView()->verticalHeader()->defaultSectionSize(), oneLine);
    EXPECT_FALSE(pane->applyButton()->isEnabled());
}

TEST_F(AnotherInterpretTest, ApplyWritesTheSelectedRowAsOneStep) {
    solutions[QStringLiteral("I am here.")] = {QStringLiteral("私はここにいる。"),
                                               QStringLiteral("ここにいます。")};
    solutions[QStringLiteral("You are there.")] = {QStringLiteral("君はそこにいる。")};
    showRowsOf(0);
    // No row: NO, nothing written.
    pane->tableView()->clearSelection();
    EXPECT_FALSE(pane->applyToDocument());
    EXPECT_TRUE(pair(0).tranString().isEmpty());
    // An empty translation: no question, written, locked; one undo step.
    pane->tableView()->selectRow(1);
    doc().updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    EXPECT_TRUE(pane->applyToDocument());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(pair(0).tranString(), QStringLiteral("ここにいます。"));
    EXPECT_TRUE(pair(0).isLock());
    EXPECT_TRUE(doc().isDocumentEdited());
    undo().undo();
    EXPECT_TRUE(pair(0).tranString().isEmpty());

    // A translated pair: asked first; Cancel leaves it.
    showRowsOf(1);
    answer = false;
    EXPECT_FALSE(pane->applyToDocument());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Overwrite Translated Text Title")});
    EXPECT_EQ(pair(1).tranString(), QStringLiteral("あなたはそこ。"));
    // The candidates of pair 1 offered for pair 0: asked even with the messages hidden.
    TUDocumentContext::instance().appPref().setBool(true, QString::fromLatin1(kTRWorkSpaceSection),
                                                    QStringLiteral("TRHideApplyMessage"));
    asked.clear();
    editRow(0);
    EXPECT_FALSE(pane->applyToDocument());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Different Original Text Title")});
    EXPECT_TRUE(pair(0).tranString().isEmpty());
    // In the translation column, the cell's editor shows what was written.
    answer = true;
    editRow(1, kTUColumnTranslation);
    EXPECT_TRUE(pane->applyToDocument());
    EXPECT_EQ(pair(1).tranString(), QStringLiteral("君はそこにいる。"));
    ASSERT_TRUE(view().editor());
    EXPECT_EQ(view().editor()->toPlainText(), QStringLiteral("君はそこにいる。"));
}

// The list belongs to the run that made it: while another runs, Apply writes nothing.
TEST_F(AnotherInterpretTest, ApplyRefusedWhileAWorkerRuns) {
    solutions[QStringLiteral("I am here.")] = {QStringLiteral("私はここにいる。")};
    showRowsOf(0);
    ASSERT_EQ(pane->tableView()->rowCount(), 1);
    hold = true;
    pane->forceTranslate();
    EXPECT_TRUE(pane->isNowTranslating());
    EXPECT_FALSE(pane->applyToDocument());
    EXPECT_TRUE(pair(0).tranString().isEmpty());
    hold = false;
    waitForWorker();
    pane->observingTask();
    EXPECT_TRUE(pane->applyToDocument());
    EXPECT_EQ(pair(0).tranString(), QStringLiteral("私はここにいる。"));
}

// The Japanese-to-English edition's work space has the reading aid alone.
TEST_F(AnotherInterpretTest, NoPaneInTheJapaneseToEnglishEdition) {
    wb::Edition::set(wb::EditionKind::JE);
    TUDocument& je = newDocument();
    je.makeWindowControllers();
    auto* workSpace = con(je).workSpaceViewController();
    ASSERT_TRUE(workSpace);
    workSpace->switchViewByIdentifier(QString::fromLatin1(kTRWorkSpaceAnotherInterpretIdentifier));
    EXPECT_FALSE(dynamic_cast<Pane*>(workSpace->activeController()));
    EXPECT_TRUE(workSpace->activeController());
    wb::Edition::set(wb::EditionKind::EJ);
}

}  // namespace
}  // namespace wb::editor
