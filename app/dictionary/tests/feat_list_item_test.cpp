/*
 * Checks the feature taxonomy's tree: one shared root, parent links, and the item count.
 */
#include <gtest/gtest.h>

#include "wb/dictionary/feat_list_item.h"

namespace {

// Counts the item and everything below it. A leaf reports -1 children, so its loop never runs and
// it counts as 1.
int countItems(FeatListItem* item) {
    int n = 1;
    for (int i = 0; i < item->numberOfChildren(); ++i) n += countItems(item->childAtIndex(i));
    return n;
}

TEST(FeatListItem, TheTaxonomyAsATree) {
    FeatListItem* root = FeatListItem::rootItem();
    EXPECT_EQ(root, FeatListItem::rootItem());
    ASSERT_EQ(root->numberOfChildren(), 3);
    EXPECT_EQ(root->childAtIndex(1)->featCode(), "TIM");
    EXPECT_EQ(root->childAtIndex(1)->parent(), root);
    EXPECT_EQ(root->childAtIndex(3), nullptr);
    EXPECT_EQ(countItems(root), 116);
    FeatListItem* tim = root->childAtIndex(1);
    EXPECT_EQ(tim->childAtIndex(1)->numberOfChildren(), -1);  // DUR is a leaf
}

}  // namespace
