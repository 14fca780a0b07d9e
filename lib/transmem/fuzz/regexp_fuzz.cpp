// Fuzz target: compiles a pattern and runs it over a text, with substitution and group ranges.
// Input: one byte of option choices, the pattern up to the first NUL, then the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "transmem/regexp/re_cache.h"
#include "transmem/regexp/regexp.h"

using namespace tallvane::regexp;

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
// A negative start stands for a group that took no part, and then the end must be negative too.
// Otherwise 0 <= start <= end <= length: for a text of 3 bytes, 1 to 3 passes and 2 to 4 aborts.
void checkRange(const REMatchRange& r, std::size_t length) {
    if (r.start < 0) return check(r.end < 0);
    check(r.start <= r.end && static_cast<std::size_t>(r.end) <= length);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const uint8_t choice = data[0];
    // Bit 2 picks one of two encodings, while the other bits each add a flag: 5 gives
    // kReIgnoreCase with kReSJIS, 0 gives kReEUC alone.
    int options = (choice & 1 ? kReIgnoreCase : 0) | (choice & 2 ? kReMultiLine : 0) |
                  (choice & 4 ? kReSJIS : kReEUC) | (choice & 8 ? kReDelimited : 0) |
                  (choice & 16 ? kReSubstForm : 0) | (choice & 32 ? kReGlobal : 0) |
                  (choice & 64 ? kReTrackGroups : 0);
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const std::size_t restSize = size - 1;
    // Without a NUL the whole rest is the pattern and the text is empty.
    const void* nul = std::memchr(rest, 0, restSize);
    const std::size_t patternSize = nul ? static_cast<const char*>(nul) - rest : restSize;
    const std::string pattern(rest, patternSize);
    const std::string text = nul ? std::string(rest + patternSize + 1, restSize - patternSize - 1)
                                 : std::string();

    Regexp re(pattern, options);
    if (re.failed()) {
        // A pattern that did not compile must match nothing.
        check(!re.regexec(text));
        return 0;
    }
    if (re.regexec(text)) {
        const std::size_t length = text.size();
        checkRange(re.getMatchedRange(0), length);
        check(re.getMatchedRange(0).start >= 0);
        // Numbers the pattern may have no group for are asked too; they must still give an unset
        // or valid range.
        for (unsigned long n : {1ul, 2ul, 9ul, 10ul, 35ul, 107ul})
            checkRange(re.getMatchedRange(n), length);
    }
    std::string out;
    if (!re.regsubst(text.c_str(), text.size(), out, options & kReGlobal)) check(out == text);
    // The encoding goes to the constructor and the other options to match(), so kReCodeMask splits
    // them.
    REMatcher matcher(options & kReCodeMask);
    if (matcher.match(pattern.c_str(), text.c_str(), options & ~kReCodeMask))
        check(matcher[0].size() <= text.size());
    return 0;
}
