/*
 * Feeds a running boundary scanner its input, keeps its stack of start conditions, measures blanks
 * and line ends, and finds how far a text is free of TABs. The helpers keep no state between
 * calls; they work on the stack, input record or text passed in. A stack fault or scanner fault is
 * written to stderr and then thrown as ScanError, while a stream read error is only written and
 * ends the input.
 */
#include "scan_support.h"

#include <algorithm>
#include <cstring>

namespace fendrel {

void pushstack(CondStack* stack, int condition) {
    if (stack->top >= CondStack::kDepth) {
        yyh_error_msg("字句解析条件用スタックオーバーフロー");
        throw ScanError("scanner condition stack overflow");
    }
    stack->entries[stack->top++] = condition;
    if (condition >= 0 && condition < 32) stack->present |= 1u << condition;
}

int popstack(CondStack* stack) {
    if (stack->top <= 0) {
        yyh_error_msg("字句解析条件用スタックアンダーフロー");
        throw ScanError("scanner condition stack underflow");
    }
    // The bit in present stays set: a stale bit only costs enterCondition a search that finds
    // nothing before it pushes.
    return stack->entries[--stack->top];
}

const char* tabFreeEnd(const char* text, std::size_t length) {
    std::size_t stop = length;
    // The NUL is sought only before a TAB already found, so stop ends at the earlier of the two.
    // For "ab\ncd\tx" stop is 5 and the answer text + 2: the line at 0 is known to be plain, the
    // one at 3 is not.
    for (int c : {'\t', '\0'}) {
        if (const void* found = std::memchr(text, c, stop)) {
            stop = static_cast<std::size_t>(static_cast<const char*>(found) - text);
        }
    }
    // The last line end: a LF, or a CR after the last LF (lines are short: both looks are).
    const char* last = text;
    const auto* lf = static_cast<const char*>(memrchr(text, '\n', stop));
    const char* from = lf ? lf : text;
    const auto* cr = static_cast<const char*>(
        memrchr(from, '\r', stop - static_cast<std::size_t>(from - text)));
    if (lf && lf > last) last = lf;
    if (cr && cr > last) last = cr;
    return last;
}

void yyh_error_msg(const char* text) { std::fprintf(stderr, "error: %s\n", text); }
void yyh_warning_msg(const char* text) { std::fprintf(stderr, "warning: %s\n", text); }

int yyh_num_crlf2(const char* text, int length) {
    int n = 0;
    while (n < length && (text[length - 1 - n] == '\n' || text[length - 1 - n] == '\r')) ++n;
    return n;
}

namespace {
bool isBlankByte(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
}  // namespace

int yyh_num_head_blank(const char* text, int length) {
    int n = 0;
    while (n < length && isBlankByte(text[n])) ++n;
    return n;
}

int yyh_num_tail_blank(const char* text, int length) {
    int n = 0;
    while (n < length && isBlankByte(text[length - 1 - n])) ++n;
    return n;
}

int syyh_yyinput(std::FILE* stream, char* buffer, int size, SEGMENT_INFO* info) {
    // Memory text is preferred even when used up: text stays non-null, so n is 0 and the input
    // ends without a look at the stream.
    if (info && info->text) {
        std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), info->left);
        std::memcpy(buffer, info->text, n);
        info->text += n;
        info->left -= n;
        return static_cast<int>(n);
    }
    if (!stream) return 0;
    // A line beginning with a NUL has strlen 0, which the scanner would take for the end of input,
    // so reading goes on.
    while (std::fgets(buffer, size, stream)) {
        int n = static_cast<int>(std::strlen(buffer));
        if (n > 0) return n;
    }
    if (std::ferror(stream)) yyh_error_msg("fatal : read error!");
    return 0;
}

void scannerFatal(const char* message) {
    yyh_error_msg(message);
    throw ScanError(message);
}

}  // namespace fendrel
