#pragma once
// Action helpers shared by the boundary scanners' rule files. Included only from there, after
// the scanner's own definitions (yyextra, yytext, yyleng, yyless, BEGIN are in scope).

#include <cstring>

#include "fast_scan.h"
#include "scan_support.h"

// Every match: count the bytes consumed and whether the scanner now stands at a line start.
#define YY_USER_ACTION                                   \
    {                                                    \
        yyextra->bol_before = yyextra->bol_after;        \
        yyextra->pos += yyleng;                          \
        yyextra->bol_after = yytext[yyleng - 1] == '\n'; \
    }

#define YY_INPUT(buf, result, max_size) \
    result = fendrel::syyh_yyinput(yyextra->stream, buf, static_cast<int>(max_size), yyextra->info)

#define YY_FATAL_ERROR(msg) fendrel::scannerFatal(msg)

// Gives back all but the first n bytes of the match to be scanned again.
#define RESCAN(n)                                                                         \
    do {                                                                                  \
        int keep_ = (n);                                                                  \
        yyextra->pos -= static_cast<uint32_t>(yyleng - keep_);                            \
        yyextra->bol_after = keep_ > 0 ? yytext[keep_ - 1] == '\n' : yyextra->bol_before; \
        yyless(keep_);                                                                    \
        yy_set_bol(yyextra->bol_after);                                                   \
    } while (0)

// Enters a start condition; condition 0 empties the condition stack, and a condition already on
// the stack is returned to by leaving those above it.
#define ENTER(cond)                                         \
    do {                                                    \
        if ((cond) == INITIAL) {                            \
            fendrel::yyh_lexinitcond(&yyextra->stack);      \
        } else {                                            \
            fendrel::enterCondition(&yyextra->stack, cond); \
        }                                                   \
        yyextra->stack.current = (cond);                    \
        BEGIN(cond);                                        \
    } while (0)

#define SPEC (yyextra->spec)

// For the fast paths at scanner entry (fast_scan.h): the text from the current position to the
// end of what the scanner holds, with the byte under the position put back.
#define FAST_TEXT_BEGIN (*yyg->yy_c_buf_p = yyg->yy_hold_char, yyg->yy_c_buf_p)
#define FAST_TEXT_END (YY_CURRENT_BUFFER_LVALUE->yy_ch_buf + yyg->yy_n_chars)

// Makes the len bytes at cur (the current position) the current match, as the automaton and
// YY_USER_ACTION would have.
#define FAST_TAKE(cur, len)                          \
    do {                                             \
        int len_ = (len);                            \
        bool bol_ = (cur)[len_ - 1] == '\n';         \
        yyg->yytext_r = (cur);                       \
        yyg->yyleng_r = len_;                        \
        yyg->yy_hold_char = (cur)[len_];             \
        (cur)[len_] = '\0';                          \
        yyg->yy_c_buf_p = (cur) + len_;              \
        YY_CURRENT_BUFFER_LVALUE->yy_at_bol = bol_;  \
        yyextra->bol_before = yyextra->bol_after;    \
        yyextra->pos += static_cast<uint32_t>(len_); \
        yyextra->bol_after = bol_;                   \
    } while (0)

// Ends a fast path with the token kind: a token the manager would only keep is appended to
// its list, and the fast paths go on with the next token (they run in a loop); any other is
// returned. A block rather than a do-while, whose own loop would take the continue.
#define FAST_RETURN(kind)                                                                       \
    {                                                                                           \
        int kind_ = (kind);                                                                     \
        if (!fendrel::onlyKept(static_cast<uint32_t>(kind_))) return kind_;                     \
        yyextra->tokens->push_back(fendrel::keptToken(*yyextra, static_cast<uint32_t>(kind_))); \
        yyextra->yylval = fendrel::TokenValue{};                                                \
        continue;                                                                               \
    }

// The lazy form of FAST_TAKE and FAST_RETURN, for fast paths that keep cur, bol (whether cur is
// at a line start), tok and tokLen (the last token taken) in local variables: a token is taken
// without telling the automaton, and FAST_SYNC tells it where the fast paths stopped before it
// runs again or the scanner returns. The bytes of the buffer are never changed.
#define FAST_STEP(len)                       \
    do {                                     \
        int len_ = (len);                    \
        tok = cur;                           \
        tokLen = len_;                       \
        cur += len_;                         \
        yyextra->pos += len_;                \
        bol = tok[len_ - 1] == '\n';         \
    } while (0)

#define FAST_SYNC()                                    \
    do {                                               \
        yyg->yy_c_buf_p = cur;                         \
        yyg->yy_hold_char = *cur;                      \
        YY_CURRENT_BUFFER_LVALUE->yy_at_bol = bol;     \
        yyextra->bol_after = bol;                      \
        if (tok) {                                     \
            yyg->yytext_r = tok;                       \
            yyg->yyleng_r = tokLen;                    \
        }                                              \
    } while (0)

#define FAST_KEEP(kind)                                                                         \
    {                                                                                           \
        int kind_ = (kind);                                                                     \
        if (!fendrel::onlyKept(static_cast<uint32_t>(kind_))) {                                 \
            FAST_SYNC();                                                                        \
            return kind_;                                                                       \
        }                                                                                       \
        yyextra->tokens->push_back(fendrel::keptToken(*yyextra, static_cast<uint32_t>(kind_))); \
        yyextra->yylval = fendrel::TokenValue{};                                                \
        continue;                                                                               \
    }

namespace fendrel {

// A token made of the last len bytes consumed; it enters the line statistics.
inline int textToken(ScanContext* c, uint32_t kind, const char* text, int len) {
    c->yylval.start = c->pos - static_cast<uint32_t>(len);
    c->yylval.length = static_cast<uint32_t>(len);
    c->yylval.extra = 0;
    syyh_add_spec_num(kind, text, len, &c->spec);
    return static_cast<int>(kind);
}

// A token without text at the current position.
inline int emptyToken(ScanContext* c, uint32_t kind) {
    c->yylval.start = c->pos;
    c->yylval.length = 0;
    c->yylval.extra = 0;
    return static_cast<int>(kind);
}

inline void resetUnit(ScanContext* c, int lastEvent) {
    syyh_add_spec_num(0, nullptr, 0, &c->spec);
    c->spec.last_event = lastEvent;
}

inline bool isUpperByte(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isLowerByte(char c) { return c >= 'a' && c <= 'z'; }

// Notes the indentation of a line and whether its first character is lower-case.
inline void noteLineStart(ScanContext* c, const char* blanks, int len, char first) {
    syyh_set_indent(blanks, len, &c->spec);
    c->spec.first_char = isLowerByte(first) ? 3 : 4;
}

// Whether the line starting with first and going on at rest holds a TAB between non-blank
// characters: 1 yes, 0 no, -1 when the text ends (at a NUL) before the line does.
inline int lineHasInlineTab(char first, const char* rest) {
    if (first == '\n' || first == '\r') return 0;
    // Most lines hold no TAB: one pass finds the line end or the first TAB.
    std::size_t upTo = std::strcspn(rest, "\t\n\r");  // stops at the NUL too
    if (first != '\t' && rest[upTo] != '\t') return rest[upTo] == '\0' ? -1 : 0;
    std::size_t length = upTo + std::strcspn(rest + upTo, "\n\r");
    bool cut = rest[length] == '\0';
    bool nonBlank = false;
    bool gapHasTab = false;
    for (std::size_t i = 0; i <= length; ++i) {
        char c = i == 0 ? first : rest[i - 1];
        if (c == '\t') {
            gapHasTab = nonBlank;
        } else if (c != ' ') {
            if (gapHasTab) return 1;
            nonBlank = true;
        }
    }
    return cut ? -1 : 0;
}

// Whether the line at cur, a line start known to the fast paths, holds no inline TAB and ends
// within the text the scanner holds.
inline bool plainLine(ScanContext* c, const char* cur) {
    if (cur < c->tabFree) return true;
    // Most texts hold few TABs: one look finds where the next one is.
    if (c->text && cur >= c->text && cur < c->textEnd) {
        c->tabFree = tabFreeEnd(cur, static_cast<std::size_t>(c->textEnd - cur));
        if (cur < c->tabFree) return true;
    }
    int tab = lineHasInlineTab(cur[0], cur + 1);
    if (tab >= 0) return tab == 0;
    // The line runs to the end of what the scanner holds. When that is the end of memory input
    // (no NUL inside the text cut the look short), no more of the line can follow: the rules'
    // second look at it finds no inline TAB either, and they take the same path.
    return c->text && cur >= c->text && cur < c->textEnd &&
           !std::memchr(cur, '\0', static_cast<std::size_t>(c->textEnd - cur));
}

// A new line begins; a line with an inline TAB closes the unit before it (answers true).
inline bool startLine(ScanContext* c, bool inlineTab) {
    c->prev_inline_tab = c->inline_tab;
    c->inline_tab = inlineTab;
    if (inlineTab) resetUnit(c, c->spec.last_event);
    return inlineTab;
}

// The end of input: a pending unit closes without text; with nothing pending, 0.
// The unit kind is closeKind when the unit holds more than list heads.
inline int endOfInput(ScanContext* c, uint32_t closeKind) {
    if (c->finished) return 0;
    c->finished = true;
    const SpecCounts& u = c->spec.unit;
    int kind = 0;
    if (u.nonblank > 0) kind = static_cast<int>(u.nonblank == u.heads ? kTokClose : closeKind);
    resetUnit(c, kEventNone);
    c->spec.line_len = 0;
    c->inline_tab = c->prev_inline_tab = false;
    return kind == 0 ? 0 : emptyToken(c, static_cast<uint32_t>(kind));
}

}  // namespace fendrel
