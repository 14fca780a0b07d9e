#pragma once
// State and helpers shared by the boundary scanners. Every scan owns one ScanContext (the
// scanner's extra data), so two scans on two threads share nothing.

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "fast_span.h"
#include "line_spec.h"
#include "sp_vector.h"

namespace fendrel {

class CAbbrevMgr;

// A scanner fault that would otherwise end the process (condition stack overflow, no rule for
// a state, scanner memory exhausted). Caught at the bundle boundary.
class ScanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Handed to the scanner on every call.
struct SEGMENT_INFO {
    uint32_t first;     // not set by this bundle's scanners
    uint32_t tag_mode;  // tagged mode (inline tags are edge marks)
    const char* text;   // memory input still to be read, or null
    std::size_t left;   // bytes left
};

// The token value: where the last returned token lies in the input.
struct TokenValue {
    uint32_t start;
    uint32_t length;
    uint32_t extra;
};

// One scanner token.
struct CTokenPos {
    const void* source;  // input stream, null for memory input
    uint32_t start;      // byte offset in the scanned input
    uint32_t length;
    uint32_t flags;  // TokenKind bits
    uint32_t extra;  // position attribute of an edge mark: 1 may close, 2 may open, 3 both
};

struct CondStack {
    static constexpr int kDepth = 100;
    int entries[kDepth];
    int top;
    int current;
    // Bit c is set for each condition c below 32 on the stack (and may stay set for one no
    // longer there): a condition whose bit is clear is pushed without a search.
    uint32_t present;
};

struct ScanContext {
    LINE_SPEC spec;
    CondStack stack;
    TokenValue yylval;
    uint32_t pos;      // bytes consumed so far
    int current_mode;  // mode letter of an in-text marker, 0 otherwise
    bool inline_tab;   // the current line holds a TAB between non-blank characters
    bool prev_inline_tab;
    bool bol_before;  // at a line start before the current match
    bool bol_after;   // at a line start after it
    bool finished;    // end of input handled
    bool jis;         // stopped at a JIS escape sequence
    bool fast;        // the fast paths of fast_scan.h are used
    // With them, English prose counted 64 bytes at a time where not null (fast_span.h).
    fast::SpanFunction spans;
    SEGMENT_INFO* info;
    std::FILE* stream;         // line input when no memory text is set
    const CAbbrevMgr* abbrev;  // English only
    // The segment manager's pending tokens: the fast paths append a token that asks nothing of
    // the manager but to be kept there, and scan on instead of returning it.
    CSegVector<CTokenPos>* tokens;
    // Memory input scanned in place (null for a stream), and a point before which every line
    // from the current position on holds no TAB or NUL and ends before the input does.
    const char* text;
    const char* textEnd;
    const char* tabFree;
    // Points of the memory text from which no "\\]" (0) or "\\}" (1) follows, or null.
    const char* unclosed[2];
};

// The point before which every line of the text (length bytes) holds no TAB or NUL and ends
// before the text does: the last line end before the first TAB or NUL; text if none.
const char* tabFreeEnd(const char* text, std::size_t length);

// Whether the manager does no more with a token of this kind than keep it.
inline bool onlyKept(uint32_t kind) {
    return kind != 0 && kind != kTokNoText && !(kind & kTokClose) &&
           (kind & (kTokLine | kTokHead)) != (kTokLine | kTokHead);
}

// The token the scanner has made of its last match, as the manager keeps it.
inline CTokenPos keptToken(const ScanContext& context, uint32_t kind) {
    const TokenValue& value = context.yylval;
    return CTokenPos{context.stream, value.start, value.length, kind,
                     (kind & kTokEdge) ? value.extra : 0};
}

inline void yyh_lexinitcond(CondStack* stack) {
    stack->top = 0;
    stack->current = 0;
    stack->present = 0;
}
// Throw ScanError on overflow and underflow.
void pushstack(CondStack* stack, int condition);
int popstack(CondStack* stack);
// Pushes a condition, or, when it is on the stack already, pops the conditions above it (a
// return to it leaves them), so that going back and forth between conditions never fills the
// stack. Inline: the scanners enter a condition at almost every token.
inline void enterCondition(CondStack* stack, int condition) {
    const uint32_t bit = condition >= 0 && condition < 32 ? 1u << condition : 0u;
    if (!bit || (stack->present & bit)) {
        for (int i = stack->top - 1; i >= 0; --i) {
            if (stack->entries[i] == condition) {
                stack->top = i + 1;
                uint32_t present = 0;  // those left on the stack
                for (int k = 0; k <= i; ++k) {
                    const int c = stack->entries[k];
                    if (c >= 0 && c < 32) present |= 1u << c;
                }
                stack->present = present;
                return;
            }
        }
    }
    if (stack->top < CondStack::kDepth) {
        stack->entries[stack->top++] = condition;
        stack->present |= bit;
    } else {
        pushstack(stack, condition);  // reports the overflow
    }
}

void yyh_error_msg(const char* text);
void yyh_warning_msg(const char* text);

// Line breaks in text: the larger of the counts of LF and of CR.
inline int yyh_num_crlf(const char* text, int length) {
    if (length == 1) return text[0] == '\n' || text[0] == '\r';  // the most common
    int lf = 0, cr = 0;
    for (int i = 0; i < length; ++i) {
        lf += text[i] == '\n';
        cr += text[i] == '\r';
    }
    return lf > cr ? lf : cr;
}
// LF and CR bytes at the end of text.
int yyh_num_crlf2(const char* text, int length);
int yyh_num_head_blank(const char* text, int length);
int yyh_num_tail_blank(const char* text, int length);

// Scanner input: copies up to size bytes of the memory text (advancing it), or reads one
// non-empty line from the stream. 0 at the end. A read error is written and ends the input.
int syyh_yyinput(std::FILE* stream, char* buffer, int size, SEGMENT_INFO* info);

// Whether text starts with a list head; *headLength receives its length in bytes (the blank
// after a numbering form included).
int syyh_lsth_lexscan(int* headLength, const char* text, int length);
// The same from the scanner's rules alone (for comparing both).
int syyh_lsth_rules(int* headLength, const char* text, int length);

// Scanner fatal errors become exceptions.
[[noreturn]] void scannerFatal(const char* message);

}  // namespace fendrel
