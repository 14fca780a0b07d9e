/*
 * Checks the list that offers words to pick from, first through its model alone and then through
 * the real panel. The model tests fix how a row becomes an answer code, what text it shows, which
 * row a digit picks at a scroll offset and where the list opens. The panel test drives digits,
 * scrolling and closing, and a callback stores the code that comes back. Word strings carry a
 * two-digit prefix, which is cut from the shown text and can add a note after it.
 */
#include "wb/editor/tuwordlistcon.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "wb/string_tables.h"

namespace wb::editor {
namespace {

TEST(WordListModelTest, ExtraLinesFollowTheEntriesInTheirOrder) {
    TUWordListModel m;
    m.setWordList({QStringLiteral("00a"), QStringLiteral("00b"), QStringLiteral("00c")},
                  kTUWordListChangeLine | kTUWordListRegisterLine);
    // Three entries take rows 0 to 2, so the two extra lines land on rows 3 and 4. An entry row
    // answers its own index, an extra line its named constant.
    EXPECT_EQ(m.numItems(), 5);
    EXPECT_EQ(m.changeLine(), 3);
    EXPECT_EQ(m.codeForRow(4), kTUWordListRegister);
    EXPECT_EQ(m.codeForRow(3), kTUWordListChange);
    EXPECT_EQ(m.codeForRow(2), 2);
    m.setWordList({QStringLiteral("00a")},
                  kTUWordListDeleteLearnLine | kTUWordListChangeLine | kTUWordListRegisterLine);
    // The second call replaces entries and flags alike: with one entry the extra lines start at
    // row 1.
    EXPECT_EQ(m.deleteLearnLine(), 1);
    EXPECT_EQ(m.changeLine(), 2);
    EXPECT_EQ(m.registerLine(), 3);
    EXPECT_EQ(m.codeForRow(1), kTUWordListDeleteLearned);
    EXPECT_FALSE(m.displayText(1).isEmpty());
    EXPECT_NE(m.displayText(2), m.displayText(1));
    EXPECT_EQ(m.codeForRow(9), kTUWordListCancel);
}

TEST(WordListModelTest, EntryTexts) {
    TUWordListModel m;
    const QHash<QString, QString> names = {{QStringLiteral("05"), QStringLiteral("Medical")}};
    m.setWordList({QStringLiteral("02word"), QStringLiteral("77bare"), QStringLiteral("05term"),
                   QStringLiteral("01plain")},
                  kTUWordListYakugo | kTUWordListChangeLine, names);
    EXPECT_TRUE(m.displayText(0).startsWith(QStringLiteral("word ")));
    EXPECT_TRUE(m.displayText(0).contains(
        wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("<-[Learn]"))));
    // Prefix 77 has no name in the map, so nothing follows the word, not even a space.
    EXPECT_EQ(m.displayText(1), QStringLiteral("bare"));
    EXPECT_TRUE(m.displayText(2).startsWith(QStringLiteral("term ")));
    EXPECT_TRUE(m.displayText(2).endsWith(QStringLiteral("Medical")));
    EXPECT_EQ(m.displayText(3), QStringLiteral("plain"));
    // Parts of speech show the bare text.
    m.setWordList({QStringLiteral("05noun")}, kTUWordListHinshi, names);
    EXPECT_EQ(m.displayText(0), QStringLiteral("noun"));
}

TEST(WordListModelTest, DigitsPickRowsFromTheTopOfTheVisibleArea) {
    TUWordListModel m;
    QStringList many;
    for (int i = 0; i < 100; ++i) many << QStringLiteral("00w%1").arg(i);
    m.setWordList(many, 0);
    EXPECT_EQ(m.rowForDigit(0, 16, 3), 3);
    // Rows are 18 apart, 2 more than the 16 passed in: 1440 / 18 = 80, and digit 3 gives row 83.
    EXPECT_EQ(m.rowForDigit(80 * 18, 16, 3), 83);  // far beyond the first screens
    EXPECT_EQ(m.rowForDigit(98 * 18, 16, 3), -1);  // past the end: nothing
    m.setWordList({QStringLiteral("00a"), QStringLiteral("00b"), QStringLiteral("00c")},
                  kTUWordListChangeLine | kTUWordListRegisterLine);
    EXPECT_EQ(m.rowForDigit(0, 16, 7), -1);
    // Digits reach the extra lines too: row 4 is the register line.
    EXPECT_EQ(m.rowForDigit(0, 16, 4), 4);
}

TEST(WordListModelTest, OpensAboveTheWordNearTheScreenBottom) {
    const QRect screen(0, 0, 1000, 800);
    EXPECT_EQ(TUWordListModel::placement({100, 200}, {150, 120}, 14, screen), QPoint(88, 195));
    // Opening at 745 would end at 865, below the screen's 800, so the list goes up by its height
    // and the 14 passed in, to y = 611.
    EXPECT_EQ(TUWordListModel::placement({100, 750}, {150, 120}, 14, screen), QPoint(88, 745 - 14 - 120));
}

TEST(WordListPanelTest, AnswersCodesAndShowsTenRowsAtMost) {
    TUWordListCon panel;
    QStringList many;
    for (int i = 0; i < 25; ++i) many << QStringLiteral("00word%1").arg(i);
    panel.setWordList(many, {100, 100}, kTUWordListEnableLearn | kTUWordListCheckLearn);
    EXPECT_TRUE(panel.wantLearn());
    EXPECT_EQ(panel.numberColumn()->rowCount(), 10);
    EXPECT_EQ(panel.list()->rowCount(), 25);
    // Per-item scrolling makes the scroll bar's value a row index, which the checks on 15 and 12
    // below rely on.
    EXPECT_EQ(panel.list()->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
    int answer = 99;
    panel.showDialogAsync([&](int code) { answer = code; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QTest::keyClick(&panel, Qt::Key_3);
    EXPECT_EQ(answer, 3);
    // Scrolled to row 12: digit 2 is entry 14; ten rows are visible, so at most row 15 is at the top.
    panel.showDialogAsync([&](int code) { answer = code; });
    EXPECT_EQ(panel.list()->verticalScrollBar()->maximum(), 15);
    panel.list()->verticalScrollBar()->setValue(12);
    panel.hitSelNumber(2);
    EXPECT_EQ(answer, 14);
    // Closing answers -1, not the first entry.
    panel.showDialogAsync([&](int code) { answer = code; });
    panel.close();
    EXPECT_EQ(answer, kTUWordListCancel);
    panel.showDialogAsync([&](int code) { answer = code; });
    panel.forceClosePanel();
    EXPECT_EQ(answer, kTUWordListCancel);

    panel.setWordList({QStringLiteral("00a")}, {100, 100}, kTUWordListCheckLearn);
    EXPECT_FALSE(panel.wantLearn());  // checked but not enabled
}

}  // namespace
}  // namespace wb::editor
