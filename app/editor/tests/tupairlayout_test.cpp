#include "wb/editor/tupairlayout.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace wb::editor {
namespace {

using test::CountingMeasurer;
using test::PairList;

struct LayoutTest : ::testing::Test {
    PairList doc;
    CountingMeasurer measurer;
    TUPairLayout layout{measurer};
    void SetUp() override { layout.setViewWidth(470); }
};

TEST_F(LayoutTest, HeightsFollowTheTallestShownArea) {
    TUPair& empty = doc.add();
    EXPECT_EQ(layout.pairHeight(empty, doc), 12 + 10);
    TUPair& ignored = doc.add(QStringLiteral("a\nb\nc"), QString(), true);
    EXPECT_EQ(layout.pairHeight(ignored, doc), 0);
    TUPair& four = doc.add(QStringLiteral("a"), QStringLiteral("a\nb"));
    four.setHeadEdit(QStringLiteral("1\n2\n3\n4"), false);
    four.setTailEdit(QStringLiteral("1\n2\n3"), false);
    EXPECT_EQ(layout.pairHeight(four, doc), 12 + 20);
    doc.head = true;
    EXPECT_EQ(layout.pairHeight(four, doc), 12 + 40);
    doc.head = false;
    doc.tail = true;
    EXPECT_EQ(layout.pairHeight(four, doc), 12 + 30);
}

TEST_F(LayoutTest, IgnoredPairsTakeNoRoomAndAGrowingPairMovesTheRest) {
    for (int i = 0; i < 5; ++i) doc.add(QStringLiteral("s"));
    doc.add(QStringLiteral("gap"), QString(), true);
    TULayoutResult r = layout.updateActBounds(doc, doc.actualAllRangeForTest());
    EXPECT_TRUE(r.reachedEnd);
    EXPECT_EQ(r.y, 5 * 22);
    EXPECT_EQ(doc.pairs[5]->bounds().height, 0);
    EXPECT_EQ(doc.pairs[5]->bounds().y, 110);

    // Pair 2 grows by 10: pairs 3 and 4 move down by 10, the view grows by 10.
    doc.pairs[1]->setOrigin(QStringLiteral("s\nt"), false);
    r = layout.updateActBounds(doc, {1, 1});
    EXPECT_TRUE(r.reachedEnd);
    EXPECT_EQ(r.y, 120);
    EXPECT_EQ(doc.pairs[1]->bounds().height, 32);
    EXPECT_EQ(doc.pairs[2]->bounds().y, 54);
    EXPECT_EQ(doc.pairs[4]->bounds().y, 98);
    EXPECT_EQ(doc.pairs[4]->bounds().width, 470);

    // An unchanged height: the loop stops at the next pair, which is already in place.
    measurer.calls = 0;
    r = layout.updateActBounds(doc, {1, 1});
    EXPECT_FALSE(r.reachedEnd);
    EXPECT_EQ(r.y, 54);
    EXPECT_EQ(measurer.calls, 2);  // original and translation of pair 2 only
}

TEST_F(LayoutTest, UpdateBoundsWithPairsMeasuresOnlyThoseAndKeepsTheTrailingIgnoredPair) {
    for (int i = 0; i < 3; ++i) doc.add(QStringLiteral("s"));
    doc.add(QStringLiteral("gap"), QString(), true);
    doc.add(QStringLiteral("t"));
    layout.updateActBounds(doc, {0, 5});
    EXPECT_TRUE(layout.updateBoundsWithPairs(doc, {}).y == 0);
    doc.pairs[2]->setOrigin(QStringLiteral("a\nb\nc"), false);
    measurer.calls = 0;
    const TULayoutResult r = layout.updateBoundsWithPairs(doc, {doc.pairs[2].get()});
    EXPECT_EQ(measurer.calls, 2);
    EXPECT_EQ(doc.pairs[0]->bounds().height, 22);
    EXPECT_EQ(doc.pairs[2]->bounds().height, 42);
    EXPECT_EQ(doc.pairs[4]->bounds().y, 22 + 22 + 42);
    EXPECT_TRUE(r.reachedEnd);
}

TEST(QtTextMeasurerTest, EmptyIsOneLineAndNarrowTextWraps) {
    TUQtTextMeasurer m;
    QFont font;
    font.setPointSize(12);
    const double line = QFontMetricsF(font).lineSpacing();
    EXPECT_DOUBLE_EQ(m.textHeight(wb::AttributedText(), font, 200), line);
    const wb::AttributedText text(QStringLiteral("one two three four five six seven eight"));
    const double wide = m.textHeight(text, font, 2000);
    const double narrow = m.textHeight(text, font, 60);
    EXPECT_NEAR(wide, line, 2);
    EXPECT_GT(narrow, 2 * line);
    EXPECT_GT(m.textHeight(wb::AttributedText(QStringLiteral("a\nb")), font, 2000), 1.5 * line);
}

}  // namespace
}  // namespace wb::editor
