/*
 * Checks the commands that join, split, paste and delete pairs, run against a fixture document
 * with a view. Each test fills the document with setPairs, where a bar parts the original from the
 * translation, posts a command for a grid cell and compares pairs(), which prints the list in the
 * same form. A lone bar there is a pair with two empty texts, while an empty string is a paragraph
 * gap. Undo then has to bring back the old list, and in some tests the edited cell or the
 * selection too.
 */
#include "wb/editor/tupairscmd.h"

#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tuphrase.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

using PairsCmdTest = PairDocTest;

TEST_F(PairsCmdTest, JoinAddsOneSpaceBetweenOriginalsInEJAndUndoResumesInTheSecond) {
    // The third original already ends in a space, so joining it with "B" must give "A B" and not
    // two spaces.
    setPairs({QStringLiteral("A|あ"), QStringLiteral("B|い"), QStringLiteral("A |う"),
              QStringLiteral("B|え")});
    post<TUConcatenateCmd>(TUMakeGrid(3, 0));
    // The first join left three pairs, so row 1 is now "A |う", which was row 2 when the text was
    // set.
    post<TUConcatenateCmd>(TUMakeGrid(3, 1));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("A B|あい"), QStringLiteral("A B|うえ")}));
    EXPECT_EQ(undo().count(), 1);  // the stack is emptied before each structural command
    undo().undo();
    EXPECT_EQ(pairs().size(), 3);
    // The command was given at row 1, but the undo reopens the edit in row 2, the second of the
    // two pairs it parts again.
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 2)));
    EXPECT_EQ(undo().text(0),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("Concatenate")));

    // In this edition the translation is the English side, so the space goes between "A" and "B"
    // there and the Japanese originals are joined without one.
    wb::Edition::set(wb::EditionKind::JE);
    setPairs({QStringLiteral("あ|A"), QStringLiteral("い|B")});
    post<TUConcatenateCmd>(TUMakeGrid(4, 0));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("あい|A B")}));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{2, 0}));
}

TEST_F(PairsCmdTest, SeparateSplitsOrInsertsAnEmptyPair) {
    setPairs({QStringLiteral("x|ab")});
    post<TUSeparateCmd>(TUMakeGrid(4, 0), wb::TextRange{1, 0});
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("x|a"), QStringLiteral("|b")}));
    // A split inside the translation leaves both halves locked, and the edit moves on to the
    // second half in the same column.
    EXPECT_TRUE(doc().pair(0)->isLock());
    EXPECT_TRUE(doc().pair(1)->isLock());
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(4, 1)));

    setPairs({QStringLiteral("abc")});
    // Text selected at the time of the split is dropped: {1,1} covers "b", so only "a" and "c"
    // remain. The undo has to bring back both the letter and its selection.
    post<TUSeparateCmd>(TUMakeGrid(3, 0), wb::TextRange{1, 1});
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|"), QStringLiteral("c|")}));
    undo().undo();
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("abc|")}));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{1, 1}));

    // Return at the start of an empty original: the new pair after it; of a non-empty one:
    // before it.
    setPairs({QStringLiteral("|t")});
    const auto* after = post<TUSeparateCmd>(TUMakeGrid(3, 0), wb::TextRange{0, 0});
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("|t"), QStringLiteral("|")}));
    // Nothing is divided when the caret is at the start, so the command goes by the name of an
    // insertion.
    EXPECT_EQ(after->text(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("Insert")));
    setPairs({QStringLiteral("o|t")});
    post<TUSeparateCmd>(TUMakeGrid(3, 0), wb::TextRange{0, 0});
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("|"), QStringLiteral("o|t")}));
}

TEST_F(PairsCmdTest, PasteReplacesAnEmptyPairElseGoesBehindIt) {
    // Each call makes new pair objects, so the two pastes below share none of them.
    auto pasted = [] {
        TUDocument::PairList list;
        list << std::make_shared<TUPair>(TUPair::pairWithStrings(QStringLiteral("p1"), QString()));
        list << std::make_shared<TUPair>(TUPair::pairWithStrings(QStringLiteral("p2"), QString()));
        auto gap = std::make_shared<TUPair>(TUPair::pairWithStrings(QString(), QString()));
        // This status is what makes the empty pair a paragraph gap: it prints as an empty string
        // and takes no row in the grid.
        gap->setStatus(kTUStatusIgnore);
        list << gap;
        return list;
    };
    setPairs({QStringLiteral("|")});
    post<TUInsertCmd>(pasted(), TUMakeGrid(3, 0));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("p1|"), QStringLiteral("p2|"), QString()}));

    setPairs({QStringLiteral("a|"), QStringLiteral("b|")});
    post<TUInsertCmd>(pasted(), TUMakeGrid(3, 0));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|"), QStringLiteral("p1|"),
                                    QStringLiteral("p2|"), QString(), QStringLiteral("b|")}));
    // Editing in the last pasted pair that is shown, the caret at its end.
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 2)));
    // Rows count only the pairs that are shown: "a", "p1" and "p2" are rows 0 to 2, and the gap
    // behind them has none. The caret at 2 is the end of "p2".
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{2, 0}));
    undo().undo();
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|"), QStringLiteral("b|")}));
}

TEST_F(PairsCmdTest, DeleteRowsOrEmptyCells) {
    // A text that starts with a blank line: deleting every row still leaves one row.
    setPairs({QString(), QStringLiteral("a|x"), QStringLiteral("b|y")});
    // The leading gap has no row, so row 0 is "a|x" at list index 1, and two columns by two rows
    // cover all that is shown.
    post<TUDeleteCmd>(TUMakeGRect(3, 0, 2, 2));
    EXPECT_EQ(pairs(), (QStringList{QString(), QStringLiteral("|")}));
    // The count leaves the gap out: the list holds two entries, but only the fresh empty pair
    // counts.
    EXPECT_EQ(doc().numOfPairs(), 1);
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 0)));
    undo().undo();
    EXPECT_EQ(pairs(), (QStringList{QString(), QStringLiteral("a|x"), QStringLiteral("b|y")}));

    // The original column alone: originals emptied, rows and the translation's marks kept.
    setPairs({QStringLiteral("a|one two"), QStringLiteral("b|three")});
    doc().pair(0)->setLock(true);
    TUPutPhrase(doc().pair(0)->translatedString(), {0, 3}, 5, false);
    // A rectangle one column wide empties cells; only one that spans both columns, as above, takes
    // the rows out.
    post<TUDeleteCmd>(TUMakeGRect(3, 0, 1, 2));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("|one two"), QStringLiteral("|three")}));
    EXPECT_EQ(TUGetPhrase(doc().pair(0)->translatedString(), 1).type, 5);
    EXPECT_TRUE(doc().pair(0)->isLock());  // the translation stays, so does its lock
    // Emptying the translation starts the pair fresh.
    post<TUDeleteCmd>(TUMakeGRect(4, 0, 1, 1));
    EXPECT_FALSE(doc().pair(0)->isLock());
}

TEST_F(PairsCmdTest, ParagraphGapsStayThroughSplitJoinAndEmptying) {
    const QStringList start{QStringLiteral("a|"), QStringLiteral("bc|"), QString(),
                            QStringLiteral("d|"), QStringLiteral("e|")};
    setPairs(start);
    // Row 1 is "bc|". Its second half must stay in front of the gap, in the same paragraph.
    post<TUSeparateCmd>(TUMakeGrid(3, 1), wb::TextRange{1, 0});
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|"), QStringLiteral("b|"),
                                    QStringLiteral("c|"), QString(), QStringLiteral("d|"),
                                    QStringLiteral("e|")}));
    undo().undo();
    EXPECT_EQ(pairs(), start);

    post<TUConcatenateCmd>(TUMakeGrid(3, 0));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a bc|"), QString(), QStringLiteral("d|"),
                                    QStringLiteral("e|")}));
    undo().undo();
    EXPECT_EQ(pairs(), start);

    // Rows 1 and 2 are "bc" and "d", which lie on either side of the gap; the gap between them is
    // not part of the selection and stays.
    post<TUDeleteCmd>(TUMakeGRect(3, 1, 1, 2));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|"), QStringLiteral("|"), QString(),
                                    QStringLiteral("|"), QStringLiteral("e|")}));
    undo().undo();
    EXPECT_EQ(pairs(), start);

    // With both columns selected the same two rows go, yet the gap still parts "a" from "e".
    post<TUDeleteCmd>(TUMakeGRect(3, 1, 2, 2));
    EXPECT_EQ(pairs(), (QStringList{QStringLiteral("a|"), QString(), QStringLiteral("e|")}));
    undo().undo();
    EXPECT_EQ(pairs(), start);
}

TEST_F(PairsCmdTest, APasteStopsAtTheDocumentLimitAndItsUndoRemovesOnlyWhatWentIn) {
    TUDocument& d = doc();
    // The edit is closed first because the pairs are about to be replaced beneath the view.
    view().endEditing();
    d.clearDocument();
    for (int i = 0; i < 49995; ++i)
        d.pairs().append(std::make_shared<TUPair>(TUPair::pairWithStrings(QStringLiteral("s"), QString())));
    // Appending straight to the list goes past the commands, so the grid's rows and the cached
    // count have to be refreshed by hand.
    d.updatePairsOfGrid();
    d.markNumOfPairsStale();
    TUDocument::PairList ten;
    for (int i = 0; i < 10; ++i)
        ten << std::make_shared<TUPair>(TUPair::pairWithStrings(QStringLiteral("p"), QString()));
    // Row 49994 is the last one and is not empty, so the paste goes in behind it.
    const auto* cmd = post<TUInsertCmd>(ten, TUMakeGrid(3, 49994));
    EXPECT_EQ(d.numOfPairs(), 49999);
    // Only 4 of the 10 pairs fit, 49995 + 4 = 49999. The command keeps the length that really went
    // in, so its undo takes out 4 and leaves the last "s" in place.
    EXPECT_EQ(cmd->trgRange().length, 4);
    EXPECT_EQ(alerts().shown().size(), 1);
    undo().undo();
    EXPECT_EQ(d.numOfPairs(), 49995);
    EXPECT_EQ(d.pairs().back()->origString(), QStringLiteral("s"));
}

}  // namespace
}  // namespace wb::editor
