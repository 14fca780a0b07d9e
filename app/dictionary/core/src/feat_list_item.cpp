/*
 * Builds a tree of list items over a node table on demand, each parent owning its children and the
 * root living until the program ends.
 */
#include "wb/dictionary/feat_list_item.h"

FeatListItem* FeatListItem::rootItem() {
    static FeatListItem root(featListRoot(), nullptr);
    return &root;
}

// Returns -1 for a leaf, which makes childAtIndex answer null for any index. A node without a
// label ends the child list.
int FeatListItem::numberOfChildren() {
    if (!_featList->children) return -1;
    if (!built_) {
        for (const FeatNode* c = _featList->children; c->label; ++c)
            children_.push_back(std::make_unique<FeatListItem>(c, this));
        built_ = true;
    }
    return static_cast<int>(children_.size());
}

FeatListItem* FeatListItem::childAtIndex(int i) {
    if (numberOfChildren() <= i || i < 0) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}
