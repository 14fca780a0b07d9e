// Token positions of the instance grammar, and its hand-over to the content manager.
#include <algorithm>

#include "seg_mgr.h"
#include "sgml_ctrl.h"

namespace fendrel {

// Hands write() the message in both codes and returns null, so that create_TOKEN_POS() can pass
// the result straight on. The error count is not raised here.
TOKEN_POS* noTokenMemory(CSgmlCtrl* ctrl) {
    ctrl->errors.write("error", "\x83\x81\x83\x82\x83\x8a\x81\x5b\x95\x73\x91\xab", "メモリー不足");
    return nullptr;
}

// Walks the chain for the smallest offset and the largest end, the end being one past the last
// byte: (10, 5) and (20, 3) give 10 and 23. The outputs need no starting values; a null chain sets
// both to 0.
void getpos(long* start, long* end, const TOKEN_POS* chain) {
    bool any = false;
    for (const TOKEN_POS* p = chain; p; p = p->next) {
        if (!any || p->offset < *start) *start = p->offset;
        if (!any || p->offset + p->length > *end) *end = p->offset + p->length;
        any = true;
    }
    if (!any) *start = *end = 0;
}

void multisum_TOKEN_POS(long* offset, long* length, int count, TOKEN_POS* const* chains) {
    *offset = *length = 0;
    bool any = false;
    long low = 0, high = 0;
    for (int i = 0; i < count; ++i) {
        // getpos() would report a null chain as 0 to 0 and so pull the low end down to 0.
        if (!chains[i]) continue;
        long start = 0, end = 0;
        getpos(&start, &end, chains[i]);
        if (!any || start < low) low = start;
        if (!any || end > high) high = end;
        any = true;
    }
    if (any) {
        *offset = low;
        *length = high - low;
    }
}

// Makes a new position and leaves both operands as they are: (10, 5) and (15, 3) give offset 10
// and length 8. With one null operand the span is that of the other; with two it is offset 0,
// length 0.
TOKEN_POS* create_pos(CSgmlCtrl* ctrl, TOKEN_POS* first, TOKEN_POS* second, long kind, long value) {
    if (first && second && !first->next && !second->next) {
        // Two single positions, as the grammar's spans mostly are: the sum without the walk.
        long offset = std::min(first->offset, second->offset);
        long end = std::max(first->offset + first->length, second->offset + second->length);
        return create_TOKEN_POS(ctrl, offset, end - offset, kind, value);
    }
    TOKEN_POS* chains[2] = {first, second};
    long offset = 0, length = 0;
    multisum_TOKEN_POS(&offset, &length, 2, chains);
    return create_TOKEN_POS(ctrl, offset, length, kind, value);
}

void stack_pos_data(CSgmlCtrl* ctrl, const TOKEN_POS* piece) {
    if (!ctrl || !ctrl->building()) return;
    ctrl->content.stack_pos_data(ctrl->elements, piece);
}

// The tree is made with the doctype that set_doctype() stored during the DTD pass.
void make_elmtree(CSgmlCtrl* ctrl) {
    if (!ctrl || !ctrl->building()) return;
    ctrl->content.make_tree(ctrl->elements, ctrl->doctype);
}

std::vector<CSgmlPos*> CSgmlCtrl::dataPositions() {
    std::vector<CSgmlPos*> list;
    content.GetDataPos(elements, content.root(), list);
    return list;
}

int CSgmlCtrl::segment(CSegMgrBase& segmenter, const char*& text, unsigned long length) {
    if (!text || length == 0) return -1;
    segmenter.m_mode |= kModeTagged;
    for (CSgmlPos* p : dataPositions()) {
        // The whole stretch must lie in the text, not only its start.
        if (p->offset < 0 || p->length < 0 || static_cast<unsigned long>(p->offset) > length ||
            static_cast<unsigned long>(p->length) > length - static_cast<unsigned long>(p->offset)) {
            // Subtracting once the offset is known to fit cannot wrap, where adding offset and
            // length could. In a text of 100 bytes, offset 90 with length 20 fails, as 10 bytes
            // are left. Stretches before the failing one have already gone to the segmenter.
            return -1;
        }
        segmenter.segment(static_cast<uint32_t>(p->offset), text + p->offset,
                          static_cast<std::size_t>(p->length), 1);
    }
    return 0;
}

// A stretch that cannot be read in full is skipped and the others go on; -1 is for an empty path
// or a file that does not open.
int CSgmlCtrl::segment(CSegMgrBase& segmenter, const char*& path) {
    if (!path || !*path) return -1;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return -1;
    segmenter.m_mode |= kModeTagged;
    std::string buffer;
    for (CSgmlPos* p : dataPositions()) {
        if (p->length < 0) continue;
        buffer.resize(static_cast<std::size_t>(p->length));
        if (std::fseek(file, p->offset, SEEK_SET) != 0) continue;
        if (std::fread(buffer.data(), 1, buffer.size(), file) != buffer.size()) continue;
        segmenter.segment(static_cast<uint32_t>(p->offset), buffer.c_str(), buffer.size(), 1);
    }
    std::fclose(file);
    return 0;
}

}  // namespace fendrel
