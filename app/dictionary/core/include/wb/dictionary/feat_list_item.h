#pragma once
// The feature taxonomy as a tree model for an outline view: one item per node, children made
// on first use.

#include <memory>
#include <string>
#include <vector>

#include "wb/dicsource/feat_tables.h"

class FeatListItem {
public:
    FeatListItem(const FeatNode* node, FeatListItem* parent) : _featList(node), parent_(parent) {}
    // The item of the taxonomy's root, made once.
    static FeatListItem* rootItem();
    // -1 for a leaf.
    int numberOfChildren();
    FeatListItem* childAtIndex(int i);
    FeatListItem* parent() const { return parent_; }
    const FeatNode* featList() const { return _featList; }
    std::string featString() const { return _featList->label; }  // Shift-JIS
    std::string featCode() const { return _featList->code; }

private:
    const FeatNode* _featList;
    FeatListItem* parent_;
    bool built_ = false;
    std::vector<std::unique_ptr<FeatListItem>> children_;
};
