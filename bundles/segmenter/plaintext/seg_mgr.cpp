/*
 * Runs a boundary scanner over a text and turns its tokens into segments. Memory text is copied
 * with two NULs behind it and scanned in place; it takes the same path as a stream, through the
 * manager's stream overload of segment into run. There each token is either kept in m_tokens or
 * closes the unit gathered so far, and mark then labels the newest segment. add_sent splits a run
 * of tokens into leading blank, body and trailing blank. Segments pile up in m_segments over
 * several calls until clear, and without flush the pending tokens stay too.
 */
#include "seg_mgr.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "fast_span.h"

// The size given to these two counts the two NUL bytes that must end the buffer, as flex asks of a
// buffer scanned in place.
extern yy_buffer_state* seg_yy_scan_buffer(char* base, std::size_t size, void* scanner);
extern yy_buffer_state* jseg_yy_scan_buffer(char* base, std::size_t size, void* scanner);
extern int seg_yylex_init_extra(fendrel::ScanContext* context, void** scanner);
extern int seg_yylex_destroy(void* scanner);
extern int seg_yylexscan(void* scanner);
extern int jseg_yylex_init_extra(fendrel::ScanContext* context, void** scanner);
extern int jseg_yylex_destroy(void* scanner);
extern int jseg_yylexscan(void* scanner);

namespace fendrel {

namespace {

// Owns one scanner for one run, destroyed also when the run throws.
class ScannerHandle {
public:
    ScannerHandle(int (*init)(ScanContext*, void**), int (*destroy)(void*), ScanContext* context)
        : m_destroy(destroy) {
        // When init fails the constructor throws, so the destructor does not run and destroy is
        // never called for a scanner that was not made.
        if (init(context, &m_scanner) != 0) throw std::bad_alloc();
    }
    ScannerHandle(const ScannerHandle&) = delete;
    ScannerHandle& operator=(const ScannerHandle&) = delete;
    ~ScannerHandle() { m_destroy(m_scanner); }
    void* get() const { return m_scanner; }

private:
    int (*m_destroy)(void*);
    void* m_scanner = nullptr;
};

}  // namespace

CSegMgrBase::CSegMgrBase() { CSegMgrBase::init(); }

void CSegMgrBase::init() {
    m_mode = 0;
    m_info = SEGMENT_INFO{};
    m_jis = false;
}

void CSegMgrBase::clear() {
    m_segments.clear();
    m_tokens.clear();
}

// Answers the index of the first token that is not a leading blank. The blank is left untouched
// when there is none, so the caller passes it zeroed and a length of 0 means no blank.
int CSegMgrBase::get_head_blank(CSegPos& blank, int first) {
    int i = first;
    while (i < m_tokens.size() && isBlank(m_tokens[i], true)) ++i;
    if (i > first) {
        blank.start = m_tokens[first].start;
        blank.length = m_tokens[i - 1].start + m_tokens[i - 1].length - blank.start;
        blank.flags = kSegBlankEdge;
    }
    return i;
}

int CSegMgrBase::get_tail_blank(CSegPos& blank, int /*first*/, int head) {
    int n = m_tokens.size();
    // Walks back from the last token but not past head, so a token already counted as leading
    // blank is not counted again. When all tokens are blank the head takes them and the tail stays
    // empty.
    int j = n;
    while (j > head && isBlank(m_tokens[j - 1], false)) --j;
    if (j < n) {
        blank.start = m_tokens[j].start;
        blank.length = m_tokens[n - 1].start + m_tokens[n - 1].length - blank.start;
        blank.flags = kSegBlankEdge;
    }
    return j;
}

// Cuts the tokens from first on into up to three segments. With a blank at 0 of length 2, text at
// 2 of length 5 and a blank at 7 of length 1, it makes 0+2, 2+5 and 7+1; plain mode keeps only
// 2+5. The blank searches read m_tokens, so tokens has to be that same list.
void CSegMgrBase::add_sent(CSegVector<CTokenPos>& tokens, int first, int clear) {
    if (first >= tokens.size()) {
        if (clear) tokens.clear();
        return;
    }
    CSegPos head{}, body{}, tail{};
    int h = get_head_blank(head, first);
    int t = get_tail_blank(tail, first, h);
    if (h < t) {
        body.start = tokens[h].start;
        uint32_t end = body.start;
        bool onlyEdges = true;
        for (int i = h; i < t; ++i) {
            // The furthest end counts, not the end of the last token, so a token without length or
            // one lying inside another cannot shorten the body.
            end = std::max(end, tokens[i].start + tokens[i].length);
            if (tokens[i].length > 0 && !(tokens[i].flags & (kTokBlank | kTokLineEnd | kTokEdge))) {
                onlyEdges = false;
            }
        }
        body.length = end - body.start;
        // In tagged mode a body of nothing but edge marks, blanks and line ends gets length 0,
        // which kept then drops.
        if ((m_mode & kModeTagged) && onlyEdges) body.length = 0;
    }
    // Only segments that add_sent keeps are handed to it: none of no length, and no blank edge
    // in plain mode.
    auto kept = [this](const CSegPos& segment) {
        return segment.length > 0 &&
               !((m_mode & kModePlain) && (segment.flags & kSegBlankEdge));
    };
    if (kept(head)) add_sent(head);
    if (kept(body)) add_sent(body);
    if (kept(tail)) add_sent(tail);
    if (clear) tokens.clear();
}

void CSegMgrBase::add_sent(const CSegPos& segment) {
    if (segment.length == 0) return;
    if ((m_mode & kModePlain) && (segment.flags & kSegBlankEdge)) return;
    m_segments.push_back(segment);
}

int CSegMgrBase::segment(const char* text, std::size_t length, int flush) {
    if (!text || length == 0) return 0;
    m_copy.resize(length + 2);
    std::memcpy(m_copy.data(), text, length);
    // The scanner needs two NULs after the text; length itself does not count them.
    m_copy[length] = m_copy[length + 1] = '\0';
    return segmentInPlace(m_copy.data(), length, flush);
}

// Scans the caller's own buffer, which must be writable and hold NULs at text[length] and
// text[length + 1], since run hands the scanner length + 2 bytes.
int CSegMgrBase::segmentInPlace(char* text, std::size_t length, int flush) {
    if (!text || length == 0) return 0;
    m_info.text = text;
    m_info.left = length;
    m_inPlace = text;
    int result;
    try {
        result = segment(static_cast<std::FILE*>(nullptr), flush);
    } catch (...) {
        // The pointers into the caller's buffer are dropped on failure as well as on success, so
        // that a later stream run does not take them for memory input. The tag mode is kept.
        m_info = SEGMENT_INFO{0, m_info.tag_mode, nullptr, 0};
        m_inPlace = nullptr;
        throw;
    }
    m_info = SEGMENT_INFO{0, m_info.tag_mode, nullptr, 0};
    m_inPlace = nullptr;
    return result;
}

int CSegMgrBase::segment(uint32_t offset, const char* text, std::size_t length, int flush) {
    int before = m_segments.size();
    int result = segment(text, length, flush);
    // Only segments added by this call are moved: with offset 100 one starting at 5 ends up at
    // 105, and earlier ones stay.
    for (int i = before; i < m_segments.size(); ++i) m_segments[i].start += offset;
    return result;
}

// Labels the newest segment, so it must follow the closeUnit that made it. The flags are replaced,
// not combined, and ignore is tested last, so it wins over title. Mode and title are set for
// English only.
void CSegMgrBase::mark(uint32_t kind, int mode, bool english) {
    if (m_segments.size() == 0) return;
    CSegPos& last = m_segments[m_segments.size() - 1];
    if (english) {
        last.mode = mode;
        if (kind & kTokTitle) last.flags = kSegTitle;
    }
    if (kind & kTokIgnore) last.flags = kSegIgnore;
}

int CSegMgrBase::run(const Lexer& lexer, std::FILE* stream, int flush, const CAbbrevMgr* abbrev,
                     bool english) {
    if (!m_info.text && !stream) return -1;
    m_info.tag_mode = (m_mode & kModeTagged) ? 1 : 0;
    ScanContext context{};
    syyh_init_LINE_SPEC(&context.spec);
    yyh_lexinitcond(&context.stack);
    // The input begins at a line start, though no line end has been read.
    context.bol_after = true;
    context.info = &m_info;
    context.stream = stream;
    context.abbrev = abbrev;
    context.fast = m_fastPaths;
    context.spans = m_fastPaths ? fast::spanFunction(m_vectorSpans) : nullptr;
    context.tokens = &m_tokens;
    if (m_inPlace) {
        // tabFree starts at the beginning of the text, meaning that no line is known to be free of
        // TABs yet.
        context.text = context.tabFree = m_inPlace;
        context.textEnd = m_inPlace + m_info.left;
    }
    // Declared after context, so the scanner, which holds a pointer to it, is destroyed first.
    ScannerHandle scanner(lexer.init, lexer.destroy, &context);
    // Memory input is scanned where it lies; the scanner's own buffer is only for streams.
    if (m_inPlace && !lexer.scanBuffer(m_inPlace, m_info.left + 2, scanner.get())) {
        throw std::bad_alloc();
    }

    while (int result = lexer.lex(scanner.get())) {
        auto kind = static_cast<uint32_t>(result);
        CTokenPos token = keptToken(context, kind);
        // Cleared once the token is made, so a later token that sets no value does not inherit
        // this position.
        context.yylval = TokenValue{};
        if (kind & kTokClose) {
            if (kind & kTokNoText) {
                // Such a close may find nothing pending. Marking only when a segment was added
                // keeps the label off an older one.
                int before = m_segments.size();
                closeUnit();
                if (m_segments.size() > before) mark(kind, context.current_mode, english);
            } else if (kind & kTokEnd) {
                // The end token itself is not kept; it only closes and labels the unit before it.
                closeUnit();
                mark(kind, context.current_mode, english);
            } else if (kind & (kTokBlank | kTokLineEnd)) {
                // A blank or line end that closes a unit is pushed after the close and so opens
                // the next one, while in the branch below the closing token is pushed first and
                // belongs to the unit it ends.
                closeUnit();
                m_tokens.push_back(token);
                mark(kind, context.current_mode, english);
            } else {
                m_tokens.push_back(token);
                closeUnit();
                mark(kind, context.current_mode, english);
            }
        } else if ((kind & (kTokLine | kTokHead)) == (kTokLine | kTokHead)) {
            // A line of its own. The unit before it is marked only when it made a segment.
            int before = m_segments.size();
            closeUnit();
            // The ignore bit is taken out because it concerns the line itself, not the unit before
            // it.
            if (m_segments.size() > before) mark(kind & ~kTokIgnore, context.current_mode, english);
            m_tokens.push_back(token);
            before = m_segments.size();
            closeUnit();
            if (m_segments.size() > before && (english || (kind & kTokIgnore))) {
                m_segments[m_segments.size() - 1].flags = kSegIgnore;
            }
        } else if (onlyKept(kind)) {  // as the fast paths keep such tokens themselves
            m_tokens.push_back(token);
        }
    }
    m_jis = context.jis;
    m_statistics = context.spec;
    // Without flush, tokens after the last boundary stay in m_tokens and join the unit of the next
    // run.
    if (flush) closeUnit();
    return 0;
}

CSegmentMgr_E::CSegmentMgr_E(const char* nonEndPath, const char* generalPath, CAbbrevLists* lists)
    : CAbbrevMgr(lists) {
    prepare_data(nonEndPath, generalPath);
}

int CSegmentMgr_E::segment(std::FILE* stream, int flush) {
    static const Lexer lexer{seg_yylex_init_extra, seg_yylex_destroy, seg_yylexscan,
                             seg_yy_scan_buffer};
    // The manager passes itself as the abbreviation source; the other language passes null, and
    // its false keeps mark from setting mode or title.
    return run(lexer, stream, flush, this, true);
}

int CSegmentMgr_J::segment(std::FILE* stream, int flush) {
    static const Lexer lexer{jseg_yylex_init_extra, jseg_yylex_destroy, jseg_yylexscan,
                             jseg_yy_scan_buffer};
    return run(lexer, stream, flush, nullptr, false);
}

}  // namespace fendrel
