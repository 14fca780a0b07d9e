/*
 * Compares, classifies and rewrites NUL-terminated Shift-JIS texts, and separates pattern tags
 * from the words they hold. The case-blind and space-blind comparisons step through both texts one
 * unit at a time, so that a double-byte character is never folded or split, while the
 * difference-tolerant ones count plain bytes. Functions that produce text write through a bounded
 * writer, whose closing call decides between success and -1002. Nothing is kept between calls, and
 * the caller owns every buffer.
 */
#include "transmem/manager/string_utility.h"

#include <cstring>
#include <string>

#include "transmem/regexp/char_class.h"

namespace {

using tallvane::Ctype;
using tallvane::isSjisLead;

using Byte = unsigned char;

// Plain char may be signed, so without this view bytes from 0x80 up could turn negative and break
// range tests and ordering.
const Byte* bytes(const char* p) { return reinterpret_cast<const Byte*>(p); }

// NUL is not a space, so loops that skip spaces stop at the end of the text without a bounds
// check.
bool isSpaceByte(Byte c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool isIdeographicSpace(const Byte* p) { return p[0] == 0x81 && p[1] == 0x40; }

// Writes into a caller's buffer and remembers whether everything fitted.
class BoundedWriter {
public:
    BoundedWriter(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    void put(char c) {
        // One byte stays reserved for the NUL: capacity 4 takes 3 characters. Writing the test as
        // an addition keeps capacity 0 from wrapping around.
        if (length_ + 1 < capacity_) {
            buffer_[length_++] = c;
        } else {
            overflow_ = true;
        }
    }
    void put(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) put(p[i]);
    }
    // NUL-terminates; false (and an empty text) when something did not fit.
    bool finish() {
        // With no room even for the NUL, the buffer must not be touched.
        if (capacity_ == 0) return false;
        if (overflow_) length_ = 0;
        buffer_[length_] = '\0';
        return !overflow_;
    }
    std::size_t length() const { return length_; }

private:
    char* buffer_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    bool overflow_ = false;
};

// A copy with single-byte letters upper-cased and double-byte characters unchanged.
std::string upperSjis(const char* text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Byte c = out[i];
        // The trail byte is skipped because it can have the value of a lower-case letter, and
        // changing it would produce another character.
        if (isSjisLead(c) && i + 1 < out.size()) {
            ++i;
        } else {
            out[i] = static_cast<char>(Ctype::toUpper(c));
        }
    }
    return out;
}

// One character as a comparable unit: a double-byte character as lead * 256 + trail (a lead
// byte at the end counts alone), a single byte optionally upper-cased. Advances p.
int takeUnit(const Byte*& p, bool fold) {
    // The test of p[1] keeps a lead byte at the end from carrying p past the NUL.
    if (isSjisLead(p[0]) && p[1]) {
        const int v = p[0] << 8 | p[1];
        p += 2;
        return v;
    }
    const int v = fold ? Ctype::toUpper(p[0]) : p[0];
    ++p;
    return v;
}

// For the space-blind comparisons: the next unit, a run of spaces as one space, or -1 at the
// end (spaces at the end of the text are ignored).
int takeSpacedUnit(const Byte*& p, bool fold) {
    // Returning -1 for a run that reaches the end makes "a  b " equal to "a b". Only single-byte
    // spaces are merged; the ideographic space is compared as an ordinary double-byte unit.
    if (isSpaceByte(*p)) {
        while (isSpaceByte(*p)) ++p;
        return *p ? ' ' : -1;
    }
    if (!*p) return -1;
    return takeUnit(p, fold);
}

int spaceBlindCompare(const char* a, const char* b, bool fold) {
    const Byte* pa = bytes(a);
    const Byte* pb = bytes(b);
    while (isSpaceByte(*pa)) ++pa;
    while (isSpaceByte(*pb)) ++pb;
    // Gives 0 when both texts are empty or all spaces, and a negative value when only a is.
    if (!*pa) return -static_cast<int>(*pb);
    if (!*pb) return 1;
    for (;;) {
        const int ua = takeSpacedUnit(pa, fold);
        const int ub = takeSpacedUnit(pb, fold);
        if (ua < 0 && ub < 0) return 0;
        if (ua < 0) return -1;
        if (ub < 0) return 1;
        if (ua != ub) return ua < ub ? -1 : 1;
    }
}

// Equal here means that the common start and end together reach leastCommon bytes and that what
// remains between them is at most greatestDifference bytes in each text. Negative limits count as
// 0. A double-byte character counts as two bytes.
bool differenceEqual(const Byte* a, const Byte* b, int leastCommon, int greatestDifference) {
    const std::size_t la = std::strlen(reinterpret_cast<const char*>(a));
    const std::size_t lb = std::strlen(reinterpret_cast<const char*>(b));
    std::size_t p = 0;
    while (p < la && p < lb && a[p] == b[p]) ++p;
    const std::size_t least = leastCommon > 0 ? static_cast<std::size_t>(leastCommon) : 0;
    const std::size_t most =
        greatestDifference > 0 ? static_cast<std::size_t>(greatestDifference) : 0;
    if (p == la) {  // a is a prefix of b
        // Below the minimum only identical texts pass, so short equal texts still match.
        if (p < least) return lb == p;
        return lb - p <= most;
    }
    if (p == lb) {  // b is a prefix of a
        // Here a is longer than b, so the texts cannot be identical and no exception is needed.
        if (p < least) return false;
        return la - p <= most;
    }
    // Common suffix, counted back at most to the first differing byte of a.
    std::size_t s = 0;
    while (s < la - p && s < lb - p && a[la - 1 - s] == b[lb - 1 - s]) ++s;
    // For "abcd" and "abXd", p is 2 and s is 1: the common part is 3 and each text has 1 byte
    // left, so limits of 3 and 1 accept the pair.
    return p + s >= least && la - p - s <= most && lb - p - s <= most;
}

}  // namespace

// The length includes both brackets, 4 for "<$x>", and is written only when a tag is found; the
// pointer may be null.
int NPatternTagChecker::GetTag(const char* p, unsigned long* length) {
    if (p[0] != '<' || p[1] != '$') return 0;
    const char* end = std::strchr(p + 2, '>');
    if (!end) return 0;
    if (length) *length = static_cast<unsigned long>(end - p + 1);
    return 1;
}

bool NPatternTagChecker::IsTag(const char* p, unsigned long length) {
    // The length test comes first because it guards the three reads. Bytes between the opening and
    // the last one are not examined.
    return length >= 3 && p[0] == '<' && p[1] == '$' && p[length - 1] == '>';
}

bool NPatternTagChecker::IsTag(const char* p) { return IsTag(p, std::strlen(p)); }

// Builds two readings of src in one pass: "a<$x=b>c" gives "a<$x>c" and "abc". Returns 1 when
// there is a tag and every tag has text, 0 otherwise, and -1002 when either output does not fit.
int NPatternTagChecker::ReplaceTagWithValue(const char* src, char* tagForm, std::size_t tagCapacity,
                                            char* valueForm, std::size_t valueCapacity) {
    BoundedWriter tag(tagForm, tagCapacity);
    BoundedWriter value(valueForm, valueCapacity);
    bool anyTag = false;
    bool everyTagHasText = true;
    const char* p = src;
    while (*p) {
        // Testing single bytes is enough, since Shift-JIS trail bytes start at 0x40, above "<",
        // "=", ">" and "$".
        if (!(p[0] == '<' && p[1] == '$')) {
            tag.put(*p);
            value.put(*p);
            ++p;
            continue;
        }
        const char* tagStart = p;
        anyTag = true;
        // Name (with its attribute) up to "=" or ">".
        const char* name = p + 2;
        const char* q = name;
        while (*q && *q != '=' && *q != '>') ++q;
        bool closed = false;
        bool hasText = false;
        std::string text;
        if (*q == '>') {
            closed = true;
            p = q + 1;
        } else if (*q == '=') {
            const char* r = q + 1;
            while (isSpaceByte(static_cast<Byte>(*r))) text += *r++;
            // A value of spaces alone goes into the value form but does not count as text.
            if (*r == '>') {
                closed = true;
                p = r + 1;
            } else {
                // The count starts at 1 for the tag itself, so in "<$a=x<b>y>" the first ">"
                // lowers it from 2 to 1 and the text becomes "x<b>y".
                int open = 1;
                while (*r) {
                    if (*r == '<') ++open;
                    if (*r == '>' && --open == 0) break;
                    text += *r++;
                }
                if (*r == '>') {
                    closed = true;
                    hasText = true;
                    p = r + 1;
                }
            }
        }
        if (!closed) {
            // The text ends inside the tag: both outputs keep the rest unchanged.
            tag.put(tagStart, std::strlen(tagStart));
            value.put(tagStart, std::strlen(tagStart));
            everyTagHasText = false;
            break;
        }
        tag.put("<$", 2);
        tag.put(name, static_cast<std::size_t>(q - name));
        tag.put('>');
        value.put(text.data(), text.size());
        if (!hasText) everyTagHasText = false;
    }
    // Both writers are finished before either result is tested, so that each buffer gets its NUL
    // even when the other overflowed.
    const bool tagFits = tag.finish();
    const bool valueFits = value.finish();
    if (!tagFits || !valueFits) return -1002;
    return anyTag && everyTagHasText ? 1 : 0;
}

bool NStringUtility::ExactEqual(const char* a, const char* b, int, int) {
    return std::strcmp(a, b) == 0;
}

bool NStringUtility::IgnoreCaseEqual(const char* a, const char* b, int, int) {
    const Byte* pa = bytes(a);
    const Byte* pb = bytes(b);
    while (*pa && *pb) {
        if (takeUnit(pa, true) != takeUnit(pb, true)) return false;
    }
    // The loop stops when either text ends; the two are equal only if both stand at the NUL.
    return *pa == *pb;
}

bool NStringUtility::IgnoreDifferenceEqual(const char* a, const char* b, int leastCommonLength,
                                           int greatestDifference) {
    return differenceEqual(bytes(a), bytes(b), leastCommonLength, greatestDifference);
}

bool NStringUtility::IgnoreDifferenceAndCaseEqual(const char* a, const char* b,
                                                  int leastCommonLength, int greatestDifference) {
    // Upper-casing keeps the length, so the byte limits mean the same as for the original texts.
    const std::string ua = upperSjis(a), ub = upperSjis(b);
    return differenceEqual(bytes(ua.c_str()), bytes(ub.c_str()), leastCommonLength,
                           greatestDifference);
}

int NStringUtility::LexicographicalCompare(const char* a, const char* b) {
    const int blind = SjisIgnoreCaseCompare(a, b);
    // The byte comparison breaks ties, so "A" sorts before "a" and only identical texts give 0.
    return blind != 0 ? blind : std::strcmp(a, b);
}

int NStringUtility::SjisIgnoreCaseCompare(const char* a, const char* b) {
    const Byte* pa = bytes(a);
    const Byte* pb = bytes(b);
    for (;;) {
        if (!*pa) return -static_cast<int>(*pb);
        if (!*pb) return 1;
        const int ua = takeUnit(pa, true);
        const int ub = takeUnit(pb, true);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
}

int NStringUtility::SjisLexicographicalCompare(const char* a, const char* b) {
    const Byte* pa = bytes(a);
    const Byte* pb = bytes(b);
    bool secondByte = false;
    for (std::size_t i = 0;; ++i) {
        if (!pa[i]) return -static_cast<int>(pb[i]);
        if (!pb[i]) return 1;
        if (pa[i] != pb[i]) {
            // Inside a double-byte character the trail bytes are compared raw; the case-blind
            // comparison would start in mid-character and could fold one as a letter. One flag
            // serves both texts because all earlier bytes are equal.
            if (secondByte) return pa[i] - pb[i];
            const int blind = SjisIgnoreCaseCompare(a + i, b + i);
            return blind != 0 ? blind : pa[i] - pb[i];
        }
        // A trail byte may itself lie in the lead range, so it must not start another character.
        secondByte = !secondByte && isSjisLead(pa[i]);
    }
}

int NStringUtility::SjisIgnoreSpaceCompare(const char* a, const char* b) {
    return spaceBlindCompare(a, b, false);
}

int NStringUtility::SjisIgnoreCaseAndSpaceCompare(const char* a, const char* b) {
    return spaceBlindCompare(a, b, true);
}

long NStringUtility::SjisToUpperAndCutSpace(char* dst, std::size_t capacity, const char* src) {
    BoundedWriter out(dst, capacity);
    const Byte* p = bytes(src);
    while (isSpaceByte(*p)) ++p;
    while (*p) {
        if (isSpaceByte(*p)) {
            while (isSpaceByte(*p)) ++p;
            // A space is written only when more text follows: "  ab  c " becomes "AB C" and the
            // result is 4.
            if (*p) out.put(' ');
            continue;
        }
        if (isSjisLead(*p) && p[1]) {
            out.put(static_cast<char>(p[0]));
            out.put(static_cast<char>(p[1]));
            p += 2;
            continue;
        }
        out.put(static_cast<char>(Ctype::toUpper(*p++)));
    }
    if (!out.finish()) return -1002;
    return static_cast<long>(out.length());
}

// The result is the width of the space in bytes, so a caller can advance by it.
int NStringUtility::IsZenHanSpace(const char* p) {
    const Byte* b = bytes(p);
    if (isSpaceByte(*b)) return 1;
    if (isIdeographicSpace(b)) return 2;
    return 0;
}

int NStringUtility::IsPunctuation(const char* p) {
    const Byte* b = bytes(p);
    if (b[0] == 0x81) {
        switch (b[1]) {
            case 0x41:  // 、
            case 0x42:  // 。
            case 0x43:  // ，
            case 0x45:  // ・
            case 0x5B:  // ー
            case 0x48:  // ？
            case 0x49:  // ！
                return 2;
            default:
                break;
        }
    }
    // These marks, like the double-byte ones above, count anywhere in the text, and the result is
    // their byte width.
    if (b[0] == ',' || b[0] == '-' || b[0] == ';' || b[0] == ':') return 1;
    int mark = 0;
    if (b[0] == '.' || b[0] == '?' || b[0] == '!') {
        mark = 1;
    } else if (b[0] == 0x81 && b[1] == 0x44) {  // ．
        mark = 2;
    } else {
        return 0;
    }
    // Sentence-final only: nothing but spaces may follow up to the end.
    const Byte* q = b + mark;
    for (;;) {
        if (isSpaceByte(*q)) {
            ++q;
        } else if (isIdeographicSpace(q)) {
            q += 2;
        } else {
            break;
        }
    }
    // The length covers the mark and the spaces after it: ".  " gives 3, while the point in "3.5"
    // gives 0.
    return *q ? 0 : static_cast<int>(q - b);
}

int NStringUtility::IsPunctuationOrSpace(const char* p) {
    const int space = IsZenHanSpace(p);
    return space ? space : IsPunctuation(p);
}

const unsigned char* NStringUtility::IsCommaBetweenDigits(int previous, const unsigned char* p) {
    // A value outside 0 to 255 is not a byte and is refused before the digit test sees it.
    if (previous < 0 || previous > 255 || !Ctype::isDigit(previous)) return nullptr;
    if (p[0] != ',' || !Ctype::isDigit(p[1])) return nullptr;
    // For "1,000", with previous "1" and p at the comma, the result points to "000", so the comma
    // can be passed over.
    return p + 1;
}
