// The batch phrase panel over a real pair editor (fake engine managers).
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tuphrase.h"
#include "wb/string_tables.h"
#include "wb/webaids/batch/trbatchphrasewindowcontroller.h"

namespace wb::editor {
namespace {

using Panel = wb::webaids::batch::TRBatchPhraseWindowController;

// Each test gets a new panel but opens it itself, after setPairs, so that the panel works on the
// rows the test has set up.
class BatchPhraseTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        panel = std::make_unique<Panel>();
    }
    void TearDown() override {
        // The panel goes before the base fixture takes down the document and view that the panel
        // was opened on.
        panel.reset();
        PairDocTest::TearDown();
    }
    // Puts the editor into one cell with a given selection, ending any current editing first. Rows
    // count from 0, and the default length of 0 leaves just a caret at the location.
    void edit(int column, int row, qsizetype location, qsizetype length = 0) {
        view().endEditing();
        view().startEditing(TUMakeGrid(column, row), nullptr);
        view().setSelectedRange({location, length});
    }
    // Runs steps until the run ends (at most `limit`); the number of steps.
    int run(bool set, const QString& strings, int limit = 50) {
        // The strings have to be in place before the action is called, because the action already
        // performs the first step with them.
        panel->textView().setPlainText(strings);
        if (set)
            panel->setAllPhraseAction();
        else
            panel->removeAllPhraseAction();
        // Counting starts at 1 for the step that the action itself has made.
        int steps = 1;
        // The steps are called by hand, so the test does not wait for the panel's timer. The limit
        // keeps a run that does not end from hanging the test; isBatchPhrasing is then still true
        // for the caller to check.
        while (panel->isBatchPhrasing() && steps < limit) {
            panel->batchPhraseTask();
            ++steps;
        }
        return steps;
    }
    // The phrases of the pair's original, as "location:length@level".
    QStringList phrases(int row) {
        // Editing ends here, so checks of the edit cell or the selection belong before a call to
        // this helper.
        view().endEditing();
        const wb::AttributedText text = doc().pairs().at(row)->originalString();
        QStringList out;
        for (const TUPhraseInfo& p : TUScanPhrase(text, {0, text.length()}, 1))
            out << QStringLiteral("%1:%2@%3")
                       .arg(p.range.location)
                       .arg(p.range.length)
                       .arg(p.level);
        return out;
    }
    std::unique_ptr<Panel> panel;
};

// In "One apple here." the word "apple" starts at offset 4 and has 5 characters, hence 4:5@1;
// "pear" opens its row, hence 0:4@1. The strings are given one per line, and the spaces around "
// apple " must not count as part of the search text.
TEST_F(BatchPhraseTest, RunsMarkEveryOccurrenceOnceAndPutTheEditorBack) {
    struct Case {
        const char* name;
        QString strings;
        QStringList row0;  // phrases of each row after the run
        QStringList row1;
    } cases[] = {
        {"blank text", QStringLiteral("  \n\n \u3000"), {}, {}},
        {"one occurrence", QStringLiteral("apple"), {QStringLiteral("4:5@1")}, {}},
        {"two strings over two rows",
         QStringLiteral(" apple \npear"),
         {QStringLiteral("4:5@1")},
         {QStringLiteral("0:4@1")}},
    };
    for (const Case& c : cases) {
        setPairs({QStringLiteral("One apple here."), QStringLiteral("pear and plum."),
                  QStringLiteral("Last.")});
        // The panel is opened and closed again within each case, since setPairs has just put new
        // rows into the document.
        panel->openPanelWithPairCon(con(doc()));
        // The editor starts in row 2, "Last.", with "as" selected. No case has a string that
        // occurs there, so the cell and selection found after the run show a real return and not
        // just the place of the last hit.
        edit(kTUColumnOriginal, 2, 1, 2);
        run(true, c.strings);
        // False here means that the run came to its own end and was not cut off by the limit in
        // run().
        EXPECT_FALSE(panel->isBatchPhrasing()) << c.name;
        EXPECT_FALSE(panel->timer().isActive()) << c.name;
        // The editor is back where it was.
        EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 2))) << c.name;
        EXPECT_EQ(view().selectedRange(), (wb::TextRange{1, 2})) << c.name;
        EXPECT_TRUE(panel->findButton().isEnabled()) << c.name;
        // The phrases are read last because phrases() ends the editing that the checks above look
        // at.
        EXPECT_EQ(phrases(0), c.row0) << c.name;
        EXPECT_EQ(phrases(1), c.row1) << c.name;
        panel->closePanel();
    }
}

TEST_F(BatchPhraseTest, AHitInsideAMarkChangesItsKindWithoutNesting) {
    setPairs({QStringLiteral("One apple here.")});
    panel->openPanelWithPairCon(con(doc()));
    edit(kTUColumnOriginal, 0, 0);
    panel->phraseTypePopup().setCurrentIndex(0);
    run(true, QStringLiteral("apple"));
    // Offset 4 is the first letter of "apple", so this reads the type of the mark just set.
    const int firstType = TUGetPhrase(doc().pairs().at(0)->originalString(), 4).type;
    edit(kTUColumnOriginal, 0, 0);
    panel->phraseTypePopup().setCurrentIndex(1);
    run(true, QStringLiteral("apple"));
    // Still one phrase at level 1: a nested second mark would have added another entry to the
    // list. The next check shows that the second run did have an effect, as the type has changed.
    EXPECT_EQ(phrases(0), QStringList{QStringLiteral("4:5@1")});
    EXPECT_NE(TUGetPhrase(doc().pairs().at(0)->originalString(), 4).type, firstType);
    // Remove all takes the mark away again.
    edit(kTUColumnOriginal, 0, 0);
    run(false, QStringLiteral("apple"));
    EXPECT_TRUE(phrases(0).isEmpty());
}

TEST_F(BatchPhraseTest, StopEndsAfterTheStepAndRestoresTheEditor) {
    setPairs({QStringLiteral("a x"), QStringLiteral("b x"), QStringLiteral("c x"),
              QStringLiteral("d x")});
    panel->openPanelWithPairCon(con(doc()));
    // The editor starts in the last row with its first letter selected, away from row 0, which the
    // first step marks.
    edit(kTUColumnOriginal, 3, 0, 1);
    panel->textView().setPlainText(QStringLiteral("x"));
    panel->setAllPhraseAction();  // the first step marks row 0
    ASSERT_TRUE(panel->isBatchPhrasing());
    // While a run is on, the set button doubles as the stop button. It therefore stays enabled and
    // changes its title, while Find is disabled.
    EXPECT_EQ(panel->setAllPhraseButton().text(),
              wb::localizedString("Message", "BatchPhraseStop"));
    EXPECT_FALSE(panel->findButton().isEnabled());
    EXPECT_TRUE(panel->setAllPhraseButton().isEnabled());
    panel->setAllPhraseButton().click();  // stop
    // This stands in for the step the timer would bring after the click; by its end the run has to
    // be over.
    panel->batchPhraseTask();
    EXPECT_FALSE(panel->isBatchPhrasing());
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 3)));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{0, 1}));
    EXPECT_EQ(panel->setAllPhraseButton().text(), wb::localizedString("Message", "BatchPhraseSet"));
    int marked = 0;
    for (int row = 0; row < 4; ++row) marked += int(phrases(row).size());
    // Each of the four rows holds one "x", so a total of 1 is the mark of the first step alone and
    // shows that the step after the click marked nothing more.
    EXPECT_EQ(marked, 1);
}

TEST_F(BatchPhraseTest, OpeningOverATranslationEditsTheOriginalOfThatRow) {
    setPairs({QStringLiteral("a|t"), QStringLiteral("b|u")});
    // Editing starts in the translation column before the panel opens; opening has to change the
    // column and keep row 1.
    edit(kTUColumnTranslation, 1, 0);
    panel->openPanelWithPairCon(con(doc()));
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 1)));
    EXPECT_TRUE(panel->window().isModal());
    EXPECT_GE(panel->phraseTypePopup().count(), 8);
    // The type number travels as item data and differs from the index: the item at index 0 carries
    // 100.
    EXPECT_EQ(panel->phraseTypePopup().itemData(0).toInt(), 100);
}

TEST_F(BatchPhraseTest, ReturnGoesToTheInputMethodWhileItHoldsText) {
    setPairs({QStringLiteral("one"), QStringLiteral("two one")});
    panel->openPanelWithPairCon(con(doc()));
    edit(kTUColumnOriginal, 0, 0);
    panel->textView().setPlainText(QStringLiteral("two"));
    // A preedit string without a commit leaves the text view in the middle of a composition, the
    // state in which Return must not trigger the default button.
    QInputMethodEvent preedit(QStringLiteral("ka"), {});
    QCoreApplication::sendEvent(&panel->textView(), &preedit);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&panel->textView(), &enter);
    EXPECT_EQ(view().editGrid().y, 0);  // no search: the key went to the text
    EXPECT_EQ(panel->textView().toPlainText().count(QLatin1Char('\n')), 1);
    // An event with an empty preedit and an empty commit string ends the composition without
    // adding text.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QString());
    QCoreApplication::sendEvent(&panel->textView(), &commit);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&panel->textView(), &again);
    // Only row 1 contains "two", so the move from row 0 to row 1 shows that the search ran.
    EXPECT_EQ(view().editGrid().y, 1);  // the default button, Find
    // The count is still the one line break from the first Return, so the second Return was not
    // typed into the text as well.
    EXPECT_EQ(panel->textView().toPlainText().count(QLatin1Char('\n')), 1);
}

}  // namespace
}  // namespace wb::editor
