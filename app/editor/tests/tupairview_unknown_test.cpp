/*
 * Checks that the unknown-word walk, started through the bridge, finds the next word in the pairs,
 * selects it in the grid and replaces it there. A simple search stands in for the engine, so the
 * outcome depends only on the texts set here.
 */
#include "wb/editor/tupairview_unknown.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"

namespace wb::editor {
namespace {

using UnknownBridgeTest = PairDocTest;

// Unknown words: those starting with "qq".
QString searchQq(const QString& text, TUTextRange* range) {
    // The search begins at the location passed in and overwrites the range on a hit; an empty
    // result means no word, and the range is left as it was.
    const qsizetype at = text.indexOf(QStringLiteral("qq"), range->location);
    if (at < 0) return {};
    qsizetype end = at;
    while (end < text.size() && text.at(end).isLetter()) ++end;
    *range = {at, end - at};
    return text.mid(at, end - at);
}

TEST_F(UnknownBridgeTest, TheWalkSelectsTheNextUnknownWordInTheGrid) {
    setPairs({QStringLiteral("all known|"), QStringLiteral("a qqfoo here|")});
    TUPairViewUnknownBridge bridge(con(doc()), searchQq);
    view().endEditing();
    bridge.showUnknownPanel();  // nothing edited: not valid
    EXPECT_FALSE(view().editor());
    view().startEditing(TUMakeGrid(3, 0), nullptr);
    view().setSelectedRange({0, 0});
    ASSERT_TRUE(view().checkStatusUnknown());
    bridge.showUnknownPanel();
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(3, 1)));
    // Row 0 has no match, so the walk moves the edit to row 1, where "qqfoo" starts at 2 and is 5
    // long.
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{2, 5}));
    EXPECT_EQ(bridge.walker().sharedUnknownCtlr().wordField()->text(), QStringLiteral("qqfoo"));
    bridge.walker().replaceUnknown(QStringLiteral("food"));
    EXPECT_EQ(doc().pair(1)->origString(), QStringLiteral("a food here"));
    bridge.walker().sharedUnknownCtlr().close();
}

}  // namespace
}  // namespace wb::editor
