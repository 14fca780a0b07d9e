#pragma once
// The element tree of a page: the tags and text runs stacked while the instance grammar reads
// the page become a tree under the DTD's rules (omitted tags inferred, misplaced tags kept with
// a warning), and the tree yields the stretches of the file that are cut into sentences.
// Building and collecting use bounded recursion or explicit stacks; the nodes are released as a
// whole, never one by one.

#include <cstdio>
#include <memory>
#include <vector>

#include "decl.h"
#include "doc_value.h"
#include "sgml_types.h"

namespace fendrel {

class CSpErrorMgr;

// A stretch of the page.
class CSgmlPos {
public:
    CSgmlPos(long at, long bytes, long posKind) : offset(at), length(bytes), kind(posKind) {}
    virtual ~CSgmlPos() = default;
    std::FILE* stream = nullptr;
    long offset;
    long length;
    long kind;  // kKindStartTag, kKindEndTag or kKindData
};

// A start or end tag, or a start tag the tree implies (no stretch).
class CSgmlTag : public CSgmlPos {
public:
    CSgmlTag(long at, long bytes, long tagKind, const char* tagName, CSgmlElement* declared)
        : CSgmlPos(at, bytes, tagKind), name(tagName), element(declared) {}
    const char* name;
    CSgmlElement* element;  // null when the DTD does not declare the name
};

struct CContentNode {
    CContentNode* next = nullptr;
    CSgmlTag* startTag = nullptr;  // null for an anonymous element
    int kind = 0;                  // 1 element, 0 text
    CContentNode* child = nullptr;  // element: first child
    CSgmlPos* pos = nullptr;        // text: the stretch
    CSgmlTag* endTag = nullptr;
    CContentNode* lastChild = nullptr;
};

class CContentMgr {
public:
    enum TagError { kUndeclared = 0, kStartTag = 1, kEndTag = 2 };
    // Elements nest at most this deep; deeper start tags stay text of the deepest element.
    static constexpr int kMaxDepth = 1000;

    CContentMgr(CSpErrorMgr* errors, CountedPools& pools, CNameStrMgr& names)
        : m_errors(errors), m_pools(pools), m_names(names) {}
    CContentMgr(const CContentMgr&) = delete;
    CContentMgr& operator=(const CContentMgr&) = delete;
    ~CContentMgr() { clear(); }

    // Stacks one classified piece; null flushes the pending text.
    void stack_pos_data(CSgmlElmMgr& elements, const TOKEN_POS* piece);
    // Builds the tree from the stock, replacing any tree built before.
    void make_tree(CSgmlElmMgr& elements, const char* doctype);
    // The stretches to segment, joined where they touch, in document order.
    void GetDataPos(const CSgmlElmMgr& elements, const CContentNode* node,
                    std::vector<CSgmlPos*>& list);
    void clear();

    const CContentNode* root() const { return m_root; }
    const std::vector<CSgmlPos*>& stock() const { return m_stock; }

private:
    CSgmlTag* makeTag(CSgmlElmMgr& elements, long offset, long length, long kind, const char* name);
    CSgmlPos* makePos(long offset, long length, long kind);
    void cat_tmp_stock();
    void add_pos(std::vector<CSgmlPos*>& list, const CSgmlPos& stretch);
    CContentNode* make_node(CSgmlElmMgr& elements, const char* doctype);
    CContentNode* make_node(CSgmlElmMgr& elements, long& cursor, CSgmlTag& tag,
                            CContentNode* parent, int depth);
    CContentNode* make_node_oo(CSgmlPos& run);
    bool b_nest_parent_elm(CSgmlElmMgr& elements, const CSgmlTag& tag) const;
    void tag_error(TagError kind, const char* name);
    static void appendChild(CContentNode* parent, CContentNode* child);
    // A fresh node from the node blocks; null never (a failed allocation throws).
    CContentNode* newNode();
    // Releases every node at once: a tree is never taken apart node by node.
    void releaseNodes();

    CSpErrorMgr* m_errors;
    CountedPools& m_pools;
    CNameStrMgr& m_names;
    std::vector<const TOKEN_POS*> m_pending;
    std::vector<CSgmlPos*> m_stock;
    std::vector<CSgmlPos*> m_made;  // every stretch and tag made, destroyed by clear()
    // The pending work of GetDataPos, kept for the next call.
    struct CollectItem {
        const CContentNode* node;
        const CSgmlPos* endTag;
    };
    std::vector<CollectItem> m_collect;
    CContentNode* m_root = nullptr;
    CSgmlTag* m_documentTag = nullptr;
    std::vector<CSgmlTag*> m_open;
    std::vector<const CModelindex*> m_inclusions;
    std::vector<const CModelindex*> m_exclusions;
    bool m_depthWarned = false;
    // The nodes of the tree, carved from blocks kept for the next tree.
    static constexpr std::size_t kNodeBlock = 1024;
    std::vector<std::unique_ptr<CContentNode[]>> m_nodeBlocks;
    std::size_t m_nodeBlock = 0;  // the block being carved
    std::size_t m_nodeUsed = 0;   // nodes carved from it
};

}  // namespace fendrel
