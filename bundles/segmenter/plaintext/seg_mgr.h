#pragma once
// Segment managers: turn the token stream of a boundary scanner into segments, byte ranges of
// the input that are sentences, titles, lines of their own or blank stretches.
// A manager lives for one segmentation and owns its scanner state; managers on different
// threads share nothing but the read-only abbreviation lists. A manager itself is not safe
// for concurrent use.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "abbrev.h"
#include "scan_support.h"

struct yy_buffer_state;

namespace fendrel {

// Segment flags beside those copied from tokens.
enum SegFlag : uint32_t {
    kSegTitle = 16,
    kSegBlankEdge = 128,
    kSegLine = 256,
    kSegIgnore = 32768,
};

// One segment.
struct CSegPos {
    const void* source;
    uint32_t start;
    uint32_t length;
    uint32_t flags;
    int mode;  // mode letter of an in-text marker when the segment was marked (English), or 0
    uint32_t size() const { return length; }
};

// Mode word bits.
enum SegMode : uint32_t {
    kModePlain = 1,   // leading and trailing blank segments are not kept
    kModeTagged = 2,  // edge marks count as blanks; units of edge marks and blanks are dropped
};

class CSegMgrBase {
public:
    CSegMgrBase();
    CSegMgrBase(const CSegMgrBase&) = delete;
    CSegMgrBase& operator=(const CSegMgrBase&) = delete;
    virtual ~CSegMgrBase() = default;

    virtual void init();
    // Builds the leading blank segment of the pending tokens from index first; answers the
    // index of the first non-blank token.
    virtual int get_head_blank(CSegPos& blank, int first);
    // Builds the trailing blank segment (back to index head); answers one past the last
    // non-blank token.
    virtual int get_tail_blank(CSegPos& blank, int first, int head);
    // Closes the unit of pending tokens from index first; empties the list when clear is set.
    virtual void add_sent(CSegVector<CTokenPos>& tokens, int first, int clear);
    // Appends a segment (none of length 0; no blank edge in plain mode).
    virtual void add_sent(const CSegPos& segment);
    virtual void clear();
    virtual CSegPos& operator[](int index) { return m_segments[index]; }
    virtual const CSegPos& operator[](int index) const { return m_segments[index]; }
    // Runs the scanner over the memory text, or else over the stream line by line.
    // Answers 0, or -1 without input. Throws ScanError and std::bad_alloc.
    virtual int segment(std::FILE* stream, int flush) = 0;

    // Memory segmentation of the whole text; 0 (no segments for an empty or null text).
    int segment(const char* text, std::size_t length, int flush);
    // The same over a buffer the scanner reads in place, without a copy: text[length] and
    // text[length + 1] must be NUL. The bytes are as they were when it returns.
    int segmentInPlace(char* text, std::size_t length, int flush);
    // As above, with every segment made by this call shifted by offset.
    int segment(uint32_t offset, const char* text, std::size_t length, int flush);

    int count() const { return m_segments.size(); }
    // Exchanges the segment and token lists (their storage too) with the given ones, so that a
    // caller can keep grown lists for the next manager.
    void swapLists(CSegVector<CSegPos>& segments, CSegVector<CTokenPos>& tokens) {
        m_segments.swap(segments);
        m_tokens.swap(tokens);
    }
    // Whether the last run stopped at a JIS escape sequence (the rest was not scanned).
    bool stoppedAtJis() const { return m_jis; }
    // The line statistics as the last run left them (for comparing the scanners' paths).
    const LINE_SPEC& lastStatistics() const { return m_statistics; }

    uint32_t m_mode = 0;
    // The scanners' fast paths; turned off, the automaton alone scans (for comparing both).
    bool m_fastPaths = true;
    // With them, English prose counted 64 bytes at a time with the vector instructions of this
    // level or below, as far as the CPU has them (fast_span.h); 0: piece by piece (for comparing).
    int m_vectorSpans = 2;

protected:
    struct Lexer {
        int (*init)(ScanContext*, void**);
        int (*destroy)(void*);
        int (*lex)(void*);
        yy_buffer_state* (*scanBuffer)(char*, std::size_t, void*);
    };
    // The scanner loop. english selects the English rules for lines and marks.
    int run(const Lexer& lexer, std::FILE* stream, int flush, const CAbbrevMgr* abbrev,
            bool english);

    CSegVector<CSegPos> m_segments;
    CSegVector<CTokenPos> m_tokens;
    SEGMENT_INFO m_info{};
    bool m_jis = false;
    LINE_SPEC m_statistics{};
    char* m_inPlace = nullptr;  // the memory text, with two NUL bytes after it

private:
    void closeUnit() { add_sent(m_tokens, 0, 1); }
    void mark(uint32_t kind, int mode, bool english);
    std::vector<char> m_copy;  // segment(text, ...) scans a copy of the text in place
    bool isBlank(const CTokenPos& token, bool leading) const {
        if (token.flags & (kTokBlank | kTokLineEnd)) return true;
        if ((m_mode & kModeTagged) && (token.flags & kTokEdge)) {
            return token.extra == 3 || token.extra == (leading ? 2u : 1u);
        }
        return false;
    }
};

class CSegmentMgr_E : public CAbbrevMgr, public virtual CSegMgrBase {
public:
    // Loads the two abbreviation lists once per process (null paths leave a list unloaded).
    CSegmentMgr_E(const char* nonEndPath, const char* generalPath, CAbbrevLists* lists = nullptr);
    using CSegMgrBase::segment;
    int segment(std::FILE* stream, int flush) override;
};

class CSegmentMgr_J : public virtual CSegMgrBase {
public:
    using CSegMgrBase::segment;
    int segment(std::FILE* stream, int flush) override;
};

}  // namespace fendrel
