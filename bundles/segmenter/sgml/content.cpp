/*
 * Turns the scanner's token positions into a content tree, and the tree into joined stretches of
 * text. stack_pos_data() collects tags and text runs in m_stock in input order, make_tree() builds
 * the tree from them, supplying tags that the DTD lets a page leave out, and GetDataPos() walks
 * the result. Nodes live in blocks that the next tree reuses, while tags and runs are recorded in
 * m_made and stay until clear(). The stretches GetDataPos() returns are therefore good only until
 * clear().
 */
#include "content.h"

#include <cstring>
#include <set>
#include <string>

#include "sgml_ctrl.h"

namespace fendrel {

namespace {

bool sameName(const char* a, const char* b) { return a && b && CSpObj::namecmp(a, b, 1) == 0; }

bool textBearing(long kind) { return kind >= kKindData && kind <= 8; }

// Declared content, or a model that is one keyword ((#PCDATA), ANY): no element inside.
bool closedContent(const CSgmlElement* e) {
    if (!e) return false;
    if (e->kind == kElmDeclared) return true;
    const SGML_GROUP* m = e->model;
    // Looks through one enclosing group only. A model with a second member is not closed, and
    // neither is an undeclared element.
    if (m && !m->next && m->type == kGrpGroup) m = m->group();
    return m && !m->next && m->type == kGrpKeyword;
}

bool inAny(const std::vector<const CModelindex*>& indexes, const char* name) {
    for (const CModelindex* index : indexes) {
        if (index && index->findStored(name)) return true;
    }
    return false;
}

}  // namespace

CSgmlTag* CContentMgr::makeTag(CSgmlElmMgr& elements, long offset, long length, long kind,
                               const char* name) {
    CSgmlElement* element = elements.find(name);
    const char* stored = element ? element->name : m_names.set(name);
    CSgmlTag* tag = m_pools.make<CSgmlTag>(kCountTag, offset, length, kind, stored ? stored : "",
                                           element);
    // clear() destroys what m_made lists, so a tag or run made without being recorded here would
    // miss its destruction.
    if (tag) m_made.push_back(tag);
    return tag;
}

CSgmlPos* CContentMgr::makePos(long offset, long length, long kind) {
    CSgmlPos* pos = m_pools.make<CSgmlPos>(kCountPos, offset, length, kind);
    if (pos) m_made.push_back(pos);
    return pos;
}

void CContentMgr::tag_error(TagError kind, const char* name) {
    // Indexed by TagError, so the order must follow that enum. Each text needs its %s: without
    // one, find() gives npos and replace() throws.
    static const char* const formats[] = {"DTDで未定義のタグ(%s)\r\n", "開始タグの構造(%s)!\r\n",
                                          "終了タグの構造(%s)!\r\n"};
    if (!m_errors) return;
    std::string message = formats[kind];
    message.replace(message.find("%s"), 2, name ? name : "");
    ++m_errors->warnings;
    m_errors->warning(message);
}

void CContentMgr::stack_pos_data(CSgmlElmMgr& elements, const TOKEN_POS* piece) {
    if (!piece) {
        cat_tmp_stock();
        return;
    }
    if (!m_pending.empty()) {
        long p = m_pending.front()->kind;
        long c = piece->kind;
        // Neighbouring pieces wait together only while all are text or all are markup; otherwise
        // the waiting ones are closed first, which keeps the stock in input order.
        bool keep = (textBearing(p) && textBearing(c)) || (p == kKindMarkup && c == kKindMarkup);
        if (!keep) cat_tmp_stock();
    }
    if (piece->kind == kKindStartTag || piece->kind == kKindEndTag) {
        const char* name = reinterpret_cast<const char*>(piece->value);
        if (!name) return;
        CSgmlTag* tag = makeTag(elements, piece->offset, piece->length, piece->kind, name);
        if (!tag) return;
        // An undeclared tag is reported but still stocked, so make_node() gets to place it in the
        // tree.
        if (!tag->element) tag_error(kUndeclared, name);
        m_stock.push_back(tag);
        return;
    }
    // Only the pointer is kept: the piece must stay valid until cat_tmp_stock() has run.
    m_pending.push_back(piece);
}

// The pending pieces become text runs: one run, split wherever the scanner skipped bytes
// between two pieces (a processing instruction), so that no run covers what it did not read.
void CContentMgr::cat_tmp_stock() {
    // Waiting markup makes no run and is simply dropped by the clear() at the end. Text pieces at
    // 10 (length 5), 15 (3) and 30 (4) give two runs, 10 with length 8 and 30 with length 4.
    if (!m_pending.empty() && textBearing(m_pending.front()->kind)) {
        long start = m_pending.front()->offset;
        long end = start;
        for (const TOKEN_POS* p : m_pending) {
            if (p->offset != end) {
                if (CSgmlPos* run = makePos(start, end - start, kKindData)) m_stock.push_back(run);
                start = p->offset;
            }
            end = p->offset + p->length;
        }
        if (CSgmlPos* run = makePos(start, end - start, kKindData)) m_stock.push_back(run);
    }
    m_pending.clear();
}

void CContentMgr::appendChild(CContentNode* parent, CContentNode* child) {
    if (!child) return;
    if (parent->lastChild) {
        parent->lastChild->next = child;
    } else {
        parent->child = child;
    }
    // The child itself becomes the last one, so it must be a single node; siblings already chained
    // to it would be cut off by the next append.
    parent->lastChild = child;
}

// Text outside any element gets an element node without a start tag. GetDataPos() finds no flags
// for such a node and just goes down to the text.
CContentNode* CContentMgr::make_node_oo(CSgmlPos& run) {
    CContentNode* node = newNode();
    node->kind = 1;
    CContentNode* text = newNode();
    text->pos = &run;
    appendChild(node, text);
    return node;
}

// Answers whether some open element, innermost first, could take the tag, either directly or
// through one element of its sequence whose start tag may be left out. make_node() uses this only
// to decide on a warning; the tree does not depend on it.
bool CContentMgr::b_nest_parent_elm(CSgmlElmMgr& elements, const CSgmlTag& tag) const {
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
        const CSgmlElement* e = (*it)->element;
        if (!e) continue;
        if (e->modelIndex.findStored(tag.name)) return true;
        if (!e->modelIndex.sequence || !e->model) continue;
        const SGML_GROUP* chain = e->model;
        if (!chain->next && chain->type == kGrpGroup) chain = chain->group();
        for (const SGML_GROUP* m = chain; m; m = m->next) {
            if (m->type != kGrpName) continue;
            const CSgmlElement* candidate = elements.find(m->text());
            if (candidate && candidate->stago == 'o' && candidate->modelIndex.findStored(tag.name)) {
                return true;
            }
        }
    }
    return false;
}

// Builds one element and everything in it. The cursor comes in on the first entry to read and goes
// out on the last one taken, since the caller's loop steps on by itself. A tag that belongs
// further out is given back with --cursor: when entry 5 ends the element, the cursor leaves as 4
// and the caller reads 5 again.
CContentNode* CContentMgr::make_node(CSgmlElmMgr& elements, long& cursor, CSgmlTag& tag,
                                     CContentNode* parent, int depth) {
    CSgmlElement* decl = tag.element;
    const bool omissible = decl && decl->etago == 'o';
    CContentNode* node = newNode();
    node->kind = 1;
    node->startTag = &tag;
    // Paired with the pops at the end of the method. The loop below is therefore left by break and
    // not by return, or the stacks would keep entries of a finished element.
    m_open.push_back(&tag);
    // Only exceptions that name something are stacked: every start tag is looked up in each.
    const bool hasInclusions = decl && !decl->inclusions.empty();
    const bool hasExclusions = decl && !decl->exclusions.empty();
    if (hasInclusions) m_inclusions.push_back(&decl->inclusions);
    if (hasExclusions) m_exclusions.push_back(&decl->exclusions);
    CStrPtrContainer expected;
    const bool sequence = decl && decl->modelIndex.sequence;
    // The null name seeds the expected names before any child is seen; later calls move them on
    // past the child just built or passed over.
    if (sequence) decl->find_next_tag(expected, static_cast<const char*>(nullptr));
    const bool closed = closedContent(decl);
    const long count = static_cast<long>(m_stock.size());

    // A start tag that would nest deeper than the limit stays text of this element.
    auto asText = [&](CSgmlPos* entry) {
        // Only the first tag beyond the limit is reported, until clear() resets the mark.
        if (!m_depthWarned) {
            m_depthWarned = true;
            tag_error(kStartTag, static_cast<CSgmlTag*>(entry)->name);
        }
        CContentNode* text = newNode();
        text->pos = entry;
        appendChild(node, text);
    };
    // Builds the element of a start tag in the stock as a child.
    auto buildChild = [&](CSgmlTag* child) {
        if (depth + 1 >= kMaxDepth) {
            asText(child);
            return;
        }
        // Steps past the start tag before its content is read. An implied element skips this step,
        // because its tag has no entry of its own and the current entry is its first content.
        ++cursor;
        appendChild(node, make_node(elements, cursor, *child, node, depth + 1));
    };
    // Builds an implied element for name with the cursor left on the entry; false when it
    // cannot be made or took nothing.
    auto implied = [&](const char* name) {
        if (depth + 1 >= kMaxDepth) return false;
        CSgmlTag* impliedTag = makeTag(elements, 0, 0, kKindStartTag, name);
        if (!impliedTag) return false;
        long before = cursor;
        CContentNode* child = make_node(elements, cursor, *impliedTag, node, depth + 1);
        // An element that gives back its very first entry leaves the cursor one lower, 11 instead
        // of 12, and that is how an empty result shows.
        if (cursor < before) {
            // It took nothing (its exclusions forbid the tag): dropped, so nothing loops. Its
            // nodes go with the tree.
            cursor = before;
            return false;
        }
        appendChild(node, child);
        return true;
    };
    // Tries the expected names for an implied start tag of an element that can take tagName.
    auto tryImplied = [&](const char* tagName) {
        for (const char* n : std::vector<const char*>(expected.names())) {
            const CSgmlElement* e = elements.find(n);
            // Serves tags the current model does not list itself. If a table expects a tbody whose
            // start tag may be left out, a bare tr gets an implied tbody around it. Only the first
            // fitting name is tried.
            if (e && e->stago == 'o' && e->modelIndex.findStored(tagName)) {
                if (implied(n)) {
                    decl->find_next_tag(expected, n);
                    return true;
                }
                return false;
            }
        }
        return false;
    };
    // The sequence step: true when an expected name accepted the tag.
    auto sequenceStep = [&](CSgmlTag* entry) {
        std::set<const char*, CaseLess> passed;
        for (bool restart = true; restart;) {
            restart = false;
            // A copy, because find_next_tag() changes expected while these names are being gone
            // through.
            std::vector<const char*> names = expected.names();
            for (const char* n : names) {
                if (sameName(n, entry->name)) {
                    buildChild(entry);
                    decl->find_next_tag(expected, entry->name);
                    return true;
                }
                const CSgmlElement* e = elements.find(n);
                if (e && e->stago == 'o' && e->modelIndex.findStored(entry->name)) {
                    // On false the main loop builds the tag as a direct child instead.
                    if (!implied(n)) return false;
                    decl->find_next_tag(expected, n);
                    return true;
                }
                // A sole expected element that may hold text and needs no start tag is taken as
                // absent, and the names after it are tried. The passed set ends the loop when the
                // same name comes round again.
                if (names.size() == 1 && e && e->stago == 'o' && e->modelIndex.find("#PCDATA") &&
                    passed.insert(n).second) {
                    decl->find_next_tag(expected, n);  // passed over, each name once per tag
                    restart = true;
                    break;
                }
            }
        }
        return false;
    };

    bool done = false;
    // An EMPTY element takes nothing. With its tag at entry 7 the cursor came in as 8, goes back
    // to 7, and the caller continues at 8.
    if (omissible && decl->kind == kElmDeclared && decl->declared == kConEmpty) {
        --cursor;
        done = true;
    }
    for (; !done && cursor < count; ++cursor) {
        CSgmlPos* entry = m_stock[static_cast<std::size_t>(cursor)];
        if (entry->kind == kKindData) {
            CContentNode* text = newNode();
            text->pos = entry;
            appendChild(node, text);
            continue;
        }
        CSgmlTag* t = static_cast<CSgmlTag*>(entry);
        if (entry->kind == kKindEndTag) {
            if (sameName(t->name, tag.name)) {
                node->endTag = t;
                break;
            }
            // Decides whether a foreign end tag ends this element too. In a ul, an li that may go
            // unclosed ends at the ul's end tag and gives it back, so the ul can close. An element
            // that needs its own end tag yields only to its direct parent's, unless its content is
            // closed; otherwise the tag is reported and kept as text.
            bool parentHas = parent && parent->startTag && sameName(parent->startTag->name, t->name) &&
                             (!omissible || parent->startTag->element);
            bool ancestorHas = false;
            if (omissible) {
                for (CSgmlTag* open : m_open) ancestorHas = ancestorHas || sameName(open->name, t->name);
            }
            if (closed || parentHas || ancestorHas) {
                --cursor;
                break;
            }
            tag_error(kEndTag, t->name);
            CContentNode* text = newNode();
            text->pos = entry;
            appendChild(node, text);
            continue;
        }
        // A start tag.
        if (!omissible && !decl) {
            --cursor;
            break;
        }
        if (omissible && closed) {
            --cursor;
            break;
        }
        // Exclusions of all open elements count and are tested before inclusions, so an exclusion
        // wins. The tag is handed outward until the excluding element has closed: a link that
        // excludes links ends where the next one starts, even from within an inner element.
        if (inAny(m_exclusions, t->name)) {
            --cursor;
            break;
        }
        if (inAny(m_inclusions, t->name)) {
            // An included element stands outside the sequence, so the expected names are not moved
            // on.
            buildChild(t);
            continue;
        }
        if (decl && decl->modelIndex.findStored(t->name)) {
            if (!sequence || expected.size() == 0 || !sequenceStep(t)) {
                buildChild(t);  // also when the sequence step accepted nothing
            }
            continue;
        }
        // Tested after the exceptions, unlike the omissible case above, so an included element can
        // still open inside closed content that needs its end tag.
        if (!omissible && closed) {
            --cursor;
            break;
        }
        // A second li ends the first one. This has to come before tryImplied(), which might
        // otherwise wrap the new element in an implied one inside the old.
        if (omissible && sameName(t->name, tag.name)) {
            --cursor;
            break;
        }
        if (sequence && expected.size() != 0 && tryImplied(t->name)) continue;
        if (!omissible) {
            if (sameName(t->name, tag.name)) {
                --cursor;
                break;
            }
            // Nothing here accepts the tag, but this element waits for its end tag, so the child
            // is reported and nested all the same.
            tag_error(kStartTag, t->name);
            buildChild(t);
            continue;
        }
        // The element ends here and an outer one gets the tag. That is normal where an end tag was
        // left out, so it is reported only if no open element could take it.
        if (!b_nest_parent_elm(elements, *t)) tag_error(kStartTag, t->name);
        --cursor;
        break;
    }
    m_open.pop_back();
    if (hasInclusions) m_inclusions.pop_back();
    if (hasExclusions) m_exclusions.pop_back();
    return node;
}

// Builds the top level. The document element is made as an implied one at the first start tag that
// is not its own: with html at entry 0 and head at 1, entry 0 is passed over and html is built
// with the cursor on 1.
CContentNode* CContentMgr::make_node(CSgmlElmMgr& elements, const char* doctype) {
    m_inclusions.clear();
    m_exclusions.clear();
    CContentNode* first = nullptr;
    CContentNode* last = nullptr;
    auto append = [&](CContentNode* n) {
        if (!n) return;
        if (last) {
            last->next = n;
        } else {
            first = n;
        }
        last = n;
    };
    const long count = static_cast<long>(m_stock.size());
    for (long cursor = 0; cursor < count; ++cursor) {
        CSgmlPos* entry = m_stock[static_cast<std::size_t>(cursor)];
        if (entry->kind == kKindStartTag) {
            CSgmlTag* t = static_cast<CSgmlTag*>(entry);
            if (!m_documentTag && doctype && *doctype) {
                if (sameName(t->name, doctype)) continue;
                CSgmlTag* documentTag = makeTag(elements, 0, 0, kKindStartTag, doctype);
                if (!documentTag) continue;
                // Set before the build, so if the document element gives the tag back, the next
                // pass builds that tag by itself instead of making another document element.
                m_documentTag = t;
                append(make_node(elements, cursor, *documentTag, nullptr, 0));
                continue;
            }
            ++cursor;
            append(make_node(elements, cursor, *t, nullptr, 0));
        } else if (entry->kind == kKindData) {
            // End tags left over at the top level match neither branch and are passed over.
            append(make_node_oo(*entry));
        }
    }
    m_inclusions.clear();
    m_exclusions.clear();
    return first;
}

void CContentMgr::make_tree(CSgmlElmMgr& elements, const char* doctype) {
    // The last text may still be waiting, as only a following piece of another kind or a null
    // piece would have closed it.
    cat_tmp_stock();
    releaseNodes();  // a second tree replaces the first
    m_root = nullptr;
    m_documentTag = nullptr;
    m_open.clear();
    m_root = make_node(elements, doctype);
    // Only the pointers go; the tree goes on using the tags and runs, which m_made still lists.
    m_stock.clear();
}

void CContentMgr::add_pos(std::vector<CSgmlPos*>& list, const CSgmlPos& stretch) {
    // Only stretches that touch are joined. Text at 0 (length 5), an inline start tag at 5 (3),
    // text at 8 (4) and the end tag at 12 (4) become one stretch of length 16; any gap starts a
    // new one.
    if (!list.empty() && list.back()->offset + list.back()->length == stretch.offset) {
        list.back()->length += stretch.length;
        return;
    }
    // The list gets stretches of its own: joining never changes the tree's runs.
    if (CSgmlPos* copy = makePos(stretch.offset, stretch.length, kKindData)) list.push_back(copy);
}

namespace {

// A misplaced end tag kept as text (a </p> inside <b>) of a known element that is not inline:
// it ends the sentence and stays in the page as it is, never sent with the text. Inline and
// unknown ones go on as text of the sentence.
bool strayBlockEnd(const CSgmlElmMgr& elements, const CSgmlPos& pos) {
    if (pos.kind != kKindEndTag) return false;
    const CSgmlTag& tag = static_cast<const CSgmlTag&>(pos);
    const CSgmlElement* known = tag.element ? tag.element : elements.find(tag.name);
    return known && !(known->flags & CSgmlElement::kTranslate);
}

}  // namespace

// Walks the tree in document order with a stack of its own, so depth and long sibling chains cost
// no recursion. Stretches are added to the list; what it already holds stays.
void CContentMgr::GetDataPos(const CSgmlElmMgr& elements, const CContentNode* node,
                             std::vector<CSgmlPos*>& list) {
    using Item = CollectItem;
    std::vector<Item>& pending = m_collect;
    pending.clear();
    if (node) pending.push_back({node, nullptr});
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        if (!item.node) {
            if (item.endTag) add_pos(list, *item.endTag);
            continue;
        }
        const CContentNode* n = item.node;
        // The stack gives back the last item first, so the pushes go in reverse: sibling, end tag,
        // child. Another order would bring add_pos() offsets out of sequence and break the
        // joining.
        if (n->next) pending.push_back({n->next, nullptr});
        if (n->kind == 0) {
            if (n->pos && !strayBlockEnd(elements, *n->pos)) add_pos(list, *n->pos);
            continue;
        }
        // Undeclared elements are judged by the tables too: a page whose prolog was discarded
        // keeps its scripts untranslated.
        uint32_t flags = 0;
        if (n->startTag) {
            const CSgmlElement* e = n->startTag->element;
            flags = e ? e->flags : elements.tableFlags(n->startTag->name);
        }
        // Drops the element with all its content; its sibling is already on the stack, so the walk
        // goes on after it.
        if (flags & CSgmlElement::kIgnore) continue;
        if (flags & CSgmlElement::kTranslate) {
            if (n->startTag->length > 0) add_pos(list, *n->startTag);
            if (n->endTag) pending.push_back({nullptr, n->endTag});
        }
        if (n->child) pending.push_back({n->child, nullptr});
    }
}

CContentNode* CContentMgr::newNode() {
    if (m_nodeUsed == kNodeBlock) {
        ++m_nodeBlock;
        m_nodeUsed = 0;
    }
    if (m_nodeBlock == m_nodeBlocks.size()) {
        // Each block is allocated on its own, so growing the vector moves no node and pointers
        // between nodes hold.
        m_nodeBlocks.push_back(std::make_unique<CContentNode[]>(kNodeBlock));
    }
    CContentNode* node = &m_nodeBlocks[m_nodeBlock][m_nodeUsed++];
    *node = CContentNode{};
    return node;
}

void CContentMgr::releaseNodes() {
    // A few blocks stay for the next tree; the memory of a very large tree is given back.
    constexpr std::size_t kKeptBlocks = 16;
    if (m_nodeBlocks.size() > kKeptBlocks) m_nodeBlocks.resize(kKeptBlocks);
    m_nodeBlock = 0;
    m_nodeUsed = 0;
}

// Ends the life of the tree, its tags and runs, and the stretches handed out by GetDataPos().
void CContentMgr::clear() {
    releaseNodes();
    m_root = nullptr;
    m_stock.clear();
    m_pending.clear();
    m_open.clear();
    m_inclusions.clear();
    m_exclusions.clear();
    m_documentTag = nullptr;
    m_depthWarned = false;
    for (CSgmlPos* p : m_made) {
        // The kind tells the real type, which destroy() needs: makeTag() is called with the two
        // tag kinds only, and makePos() with kKindData only.
        if (p->kind == kKindStartTag || p->kind == kKindEndTag) {
            m_pools.destroy(kCountTag, static_cast<CSgmlTag*>(p));
        } else {
            m_pools.destroy(kCountPos, p);
        }
    }
    m_made.clear();
}

}  // namespace fendrel
