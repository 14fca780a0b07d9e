/*
 * Handles Shift-JIS and EUC-JP text at the byte level: character boundaries, case-blind
 * comparison, conversion between the two codes, and conversion between half-width and full-width
 * forms. The static helpers take the code as an argument; the MBCSUtil methods pass the code fixed
 * at construction, and the free functions with a code in their name pass their own. The only
 * mutable shared state is the default code, which is atomic. The keyword searches build an
 * MBCSSearch, which in turn uses scanJCharPart from here to reject matches inside a character.
 */
#include "transmem/regexp/mbcs_util.h"

#include <array>
#include <atomic>
#include <cstring>

#include "transmem/regexp/char_class.h"
#include "transmem/regexp/keyword_search.h"

namespace tallvane::regexp::helper {

namespace {

// EUC applies until SetDefaultJCode is called; the value is read whenever a default code is
// resolved.
std::atomic<int> g_defaultCode{kJCodeEUC};

int resolveCode(int code) {
    // Drops option bits such as kIgnoreCase, which share the integer with the code.
    code &= 0xF;
    return code == kJCodeDefault ? g_defaultCode.load() : code;
}

// Every code other than Shift-JIS is treated as EUC.
bool isLeadOf(int code, unsigned char c) {
    return code == kJCodeSJIS ? Ctype::isSJIS1(c) : Ctype::isEUC1(c);
}

// Tells the role of *p: 2 for the second byte of a pair, 1 for a lead byte, 0 for a single byte. A
// byte that is not a lead byte always ends a character, so it is enough to count the lead-type
// bytes directly before p: an odd run leaves the last one paired with p. For Shift-JIS 83 41 the
// run before 41 is 1, so the result is 2; for 83 83 41 it is 2, so 41 stands alone. `begin` must
// be a character boundary.
int scanPart(int code, const unsigned char* begin, const unsigned char* p) {
    int run = 0;
    for (const unsigned char* q = p; q > begin && isLeadOf(code, q[-1]); --q) ++run;
    if (run & 1) return 2;
    return isLeadOf(code, *p) ? 1 : 0;
}

// Moves by n characters, forward up to the NUL or backward down to offset 0. The offset must lie
// on a character boundary. Going back needs scanPart, since a byte alone does not show whether it
// is a trail byte.
int movePointIn(int code, const unsigned char* text, int offset, int n) {
    if (n > 0) {
        while (n-- > 0 && text[offset]) {
            // A lead byte directly before the NUL counts as one byte, so the terminator is not
            // stepped over.
            if (isLeadOf(code, text[offset]) && text[offset + 1]) {
                offset += 2;
            } else {
                offset += 1;
            }
        }
        return offset;
    }
    while (n++ < 0 && offset > 0) {
        if (offset >= 2 && scanPart(code, text, text + offset - 1) == 2) {
            offset -= 2;
        } else {
            offset -= 1;
        }
    }
    return offset;
}

// With n == 0 the comparison runs to the NUL; otherwise n counts bytes, not characters. The result
// is negative, 0 or positive.
int compareIcaseIn(int code, const unsigned char* a, const unsigned char* b, std::size_t n) {
    std::size_t i = 0;
    while (n == 0 || i < n) {
        const unsigned char ca = a[i], cb = b[i];
        if (ca == 0) return cb == 0 ? 0 : -1;
        // Both bytes of a pair are compared exactly. Folding the trail byte would make 83 41 and
        // 83 61, two different characters, equal.
        if (isLeadOf(code, ca)) {
            if (ca != cb) return ca - cb;
            ++i;
            // The limit may fall between the two bytes of a pair; equal lead bytes then count as
            // equal.
            if (n != 0 && i >= n) return 0;
            if (a[i] != b[i]) return a[i] - b[i];
            // Both texts end after a lone lead byte; going on would read past the terminators.
            if (a[i] == 0) return 0;
            ++i;
            continue;
        }
        const int la = Ctype::toLower(ca), lb = Ctype::toLower(cb);
        if (Ctype::isAlpha(ca) && Ctype::isAlpha(cb)) {
            if (la != lb) return la - lb;
        } else if (ca != cb) {
            return ca - cb;
        }
        ++i;
    }
    return 0;
}

// `from` must be a character boundary. A pair that straddles `to` is counted as a whole character.
int countChars(int code, const char* text, int from, int to) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    int count = 0;
    int i = from;
    while (i < to && t[i]) {
        i += (isLeadOf(code, t[i]) && t[i + 1]) ? 2 : 1;
        ++count;
    }
    return count;
}

// Half-width katakana 0xA0-0xDF to full-width Shift-JIS: the JIS X 0201 order, with the voiced
// and semi-voiced marks as the full-width marks.
constexpr unsigned short kKanaToZen[64] = {
    0x8140, 0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340,  // A0-A7 　。「」、・ヲァ
    0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362,  // A8-AF ィゥェォャュョッ
    0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C,  // B0-B7 ーアイウエオカキ
    0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C,  // B8-BF クケコサシスセソ
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B,  // C0-C7 タチツテトナニヌ
    0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D,  // C8-CF ネノハヒフヘホマ
    0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389,  // D0-D7 ミムメモヤユヨラ
    0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,  // D8-DF リルレロワン゛゜
};

// Printable ASCII 0x20-0x7E to full-width Shift-JIS.
constexpr unsigned short kAsciiToZen[95] = {
    0x8140, 0x8149, 0x818D, 0x8194, 0x8190, 0x8193, 0x8195, 0x818C,  // 20-27
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // 28-2F
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 30-37
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 38-3F
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // 40-47
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // 48-4F
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // 50-57
    0x8277, 0x8278, 0x8279, 0x816D, 0x815F, 0x816E, 0x814F, 0x8151,  // 58-5F
    0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // 60-67
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // 68-6F
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // 70-77
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160,          // 78-7E
};

// Full-width Shift-JIS punctuation with an ASCII form (digits and letters are ranges).
struct ZenToHan {
    // Lead byte in the high half, trail byte in the low half.
    unsigned short zen;
    unsigned char han;
};
// Several full-width forms share one ASCII byte, for example 0x8150 and 0x8160 both give 0x7E, so
// narrowing cannot be undone exactly.
constexpr ZenToHan kZenToHan[] = {
    {0x8140, 0x20}, {0x8141, 0x2C}, {0x8142, 0x2E}, {0x8143, 0x2C}, {0x8144, 0x2E}, {0x8146, 0x3A},
    {0x8147, 0x3B}, {0x8148, 0x3F}, {0x8149, 0x21}, {0x814C, 0x27}, {0x814D, 0x60}, {0x814F, 0x5E},
    {0x8150, 0x7E}, {0x8151, 0x5F}, {0x815C, 0x2D}, {0x815D, 0x2D}, {0x815E, 0x2F}, {0x815F, 0x5C},
    {0x8160, 0x7E}, {0x8162, 0x7C}, {0x8165, 0x27}, {0x8166, 0x27}, {0x8167, 0x22}, {0x8168, 0x22},
    {0x8169, 0x28}, {0x816A, 0x29}, {0x816D, 0x5B}, {0x816E, 0x5D}, {0x816F, 0x7B}, {0x8170, 0x7D},
    {0x8171, 0x3C}, {0x8172, 0x3E}, {0x817B, 0x2B}, {0x817C, 0x2D}, {0x8181, 0x3D}, {0x8183, 0x3C},
    {0x8184, 0x3E}, {0x818C, 0x27}, {0x818D, 0x22}, {0x818F, 0x5C}, {0x8190, 0x24}, {0x8193, 0x25},
    {0x8194, 0x23}, {0x8195, 0x26}, {0x8196, 0x2A}, {0x8197, 0x40},
};

// Digits, capitals and small letters are contiguous and are computed: 0x8263 gives 0x41 + 3, 'D'.
// The rest is looked up, and -1 means there is no ASCII form.
int zenToHanSJIS(unsigned short zen) {
    if (zen >= 0x824F && zen <= 0x8258) return 0x30 + (zen - 0x824F);
    if (zen >= 0x8260 && zen <= 0x8279) return 0x41 + (zen - 0x8260);
    if (zen >= 0x8281 && zen <= 0x829A) return 0x61 + (zen - 0x8281);
    for (const ZenToHan& e : kZenToHan)
        if (e.zen == zen) return e.han;
    return -1;
}

void appendPosition(std::vector<int>* positions, int offset) {
    if (positions) positions->push_back(offset);
}

// Both directions keep the length, so the buffered forms share one loop.
template <class PairRule>
long convertPairs(const char* source, unsigned long length, char* target, unsigned long capacity,
                  PairRule rule) {
    // The rule gets the bytes left and returns how many it took, 1 or 2, having written the same
    // number to `out`. The length is checked against the capacity before anything is written, so a
    // result that is too large leaves the target untouched.
    const auto* s = reinterpret_cast<const unsigned char*>(source);
    if (length == 0) length = std::strlen(source);
    if (length > capacity) return kResultTooLarge;
    unsigned long i = 0;
    while (i < length) {
        unsigned char out[2];
        int taken = rule(s + i, length - i, out);
        // The source may be the target: read both bytes before writing.
        std::memcpy(target + i, out, taken);
        i += taken;
    }
    // When the length equals the capacity no NUL is added. The in-place forms rely on this: they
    // pass the length as capacity, so nothing is written behind the text.
    if (length < capacity) target[length] = '\0';
    return static_cast<long>(length);
}

// A lead byte without a valid trail byte is copied alone, and the next byte is then judged by
// itself.
int sjisToEucStep(const unsigned char* p, unsigned long left, unsigned char* out) {
    if (left >= 2 && Ctype::isSJIS1(p[0]) && Ctype::isSJIS2(p[1])) {
        unsigned short e = charSJIStoEUC(static_cast<unsigned short>(p[0] << 8 | p[1]));
        out[0] = e >> 8;
        out[1] = e & 0xFF;
        return 2;
    }
    // Half-width katakana takes two bytes in EUC-JP, which would break the equal length, so '#'
    // stands in for it.
    out[0] = Ctype::isHankaku(p[0]) ? '#' : p[0];
    return 1;
}

int eucToSjisStep(const unsigned char* p, unsigned long left, unsigned char* out) {
    if (left >= 2 && Ctype::isEUC1(p[0]) && Ctype::isEUC1(p[1])) {
        unsigned short s = charEUCtoSJIS(static_cast<unsigned short>(p[0] << 8 | p[1]));
        out[0] = s >> 8;
        out[1] = s & 0xFF;
        return 2;
    }
    out[0] = p[0];
    return 1;
}

}  // namespace

// The code is resolved here once; changing the default later does not affect existing objects.
MBCSUtil::MBCSUtil(int code) : code_(resolveCode(code)) {}

void MBCSUtil::SetDefaultJCode(int code) { g_defaultCode = code & 0xF; }
int MBCSUtil::defaultJCode() { return g_defaultCode; }

// Judges the byte value alone, so a trail byte that lies in the lead range also gives true.
bool MBCSUtil::isJChar(unsigned char byte) const { return isLeadOf(code_, byte); }

bool MBCSUtil::isWordChar(unsigned int byte) const {
    // The range test must come first: the cast would turn 0x141 into 0x41, the letter 'A'.
    return byte < 256 &&
           (Ctype::isAlnum(static_cast<int>(byte)) || isJChar(static_cast<unsigned char>(byte)));
}

int MBCSUtil::scanJCharPart(const unsigned char* begin, const unsigned char* p) const {
    return scanPart(code_, begin, p);
}

int MBCSUtil::movePoint(const unsigned char* text, int offset, int n) const {
    return movePointIn(code_, text, offset, n);
}

int MBCSUtil::compareIcase(const unsigned char* a, const unsigned char* b, std::size_t n) const {
    return compareIcaseIn(code_, a, b, n);
}

// Compiles the keyword on every call; for repeated searches with the same keyword, keeping one
// MBCSSearch saves that work. A keywordLength of 0 means up to the NUL.
const char* MBCSUtil::search(const char* text, std::size_t length, const char* keyword,
                             std::size_t keywordLength) const {
    MBCSSearch searcher(keyword, keywordLength, code_);
    return searcher.search(text, length);
}

const char* MBCSUtil::searchIcase(const char* text, std::size_t length, const char* keyword,
                                  std::size_t keywordLength) const {
    // The code occupies the low four bits, so adding kIgnoreCase sets the flag without disturbing
    // it.
    MBCSSearch searcher(keyword, keywordLength, code_ + kIgnoreCase);
    return searcher.search(text, length);
}

long MBCSUtil::search(const std::string& text, const std::string& keyword) const {
    MBCSSearch searcher(keyword, code_);
    return searcher.search(text);
}

long MBCSUtil::searchIcase(const std::string& text, const std::string& keyword) const {
    MBCSSearch searcher(keyword, code_ + kIgnoreCase);
    return searcher.search(text);
}

// Two JIS rows of 94 characters share one Shift-JIS lead byte: trail bytes below 0x9F hold the odd
// row, the others the even row. For 0x82A0, j1 is 0x23, raised to 0x24, and j2 is 0x22; with the
// high bits set this gives 0xA4A2. The argument must be a valid pair.
unsigned short charSJIStoEUC(unsigned short sjis) {
    int s1 = sjis >> 8, s2 = sjis & 0xFF;
    // Closes the gap between the two lead ranges, so that 0xE0 follows directly on 0x9F.
    if (s1 >= 0xE0) s1 -= 0x40;
    int j1 = (s1 - 0x81) * 2 + 0x21;
    int j2;
    if (s2 >= 0x9F) {
        j1 += 1;
        j2 = s2 - 0x9F + 0x21;
    } else {
        j2 = s2 - 0x40 + 0x21;
        // Trail byte 0x7F is unused in Shift-JIS, so the values above it are one too high.
        if (s2 >= 0x80) j2 -= 1;
    }
    return static_cast<unsigned short>(((j1 | 0x80) & 0xFF) << 8 | ((j2 | 0x80) & 0xFF));
}

// The inverse of charSJIStoEUC. 0xA4A2 has the even row 0x24, which gives lead 0x82 and trail 0x22
// - 0x21 + 0x9F = 0xA0. Odd rows start at trail 0x40 and step over 0x7F.
unsigned short charEUCtoSJIS(unsigned short euc) {
    const int j1 = (euc >> 8) & 0x7F, j2 = euc & 0x7F;
    int s1 = ((j1 - 0x21) >> 1) + 0x81;
    if (s1 > 0x9F) s1 += 0x40;
    int s2;
    if (j1 & 1) {
        s2 = j2 - 0x21 + 0x40;
        if (s2 >= 0x7F) s2 += 1;
    } else {
        s2 = j2 - 0x21 + 0x9F;
    }
    return static_cast<unsigned short>((s1 & 0xFF) << 8 | (s2 & 0xFF));
}

long strSJIStoEUC(const char* source, unsigned long length, char* target, unsigned long capacity) {
    return convertPairs(source, length, target, capacity, sjisToEucStep);
}

// Converts in place, which works because a character never changes its length. A length of 0 means
// up to the NUL.
long strSJIStoEUC(char* text, unsigned long length) {
    if (length == 0) length = std::strlen(text);
    return convertPairs(text, length, text, length, sjisToEucStep);
}

void strSJIStoEUC(const std::string& source, std::string& target) {
    target = source;
    strSJIStoEUC(target);
}

// The string keeps its size, and NUL bytes inside it do not end the conversion.
void strSJIStoEUC(std::string& text) {
    if (!text.empty())
        convertPairs(text.data(), text.size(), text.data(), text.size(), sjisToEucStep);
}

long strEUCtoSJIS(const char* source, unsigned long length, char* target, unsigned long capacity) {
    return convertPairs(source, length, target, capacity, eucToSjisStep);
}

long strEUCtoSJIS(char* text, unsigned long length) {
    if (length == 0) length = std::strlen(text);
    return convertPairs(text, length, text, length, eucToSjisStep);
}

void strEUCtoSJIS(const std::string& source, std::string& target) {
    target = source;
    strEUCtoSJIS(target);
}

void strEUCtoSJIS(std::string& text) {
    if (!text.empty())
        convertPairs(text.data(), text.size(), text.data(), text.size(), eucToSjisStep);
}

// Returns 0 for bytes without a full-width form, such as control codes and lead bytes. 0x41 gives
// 0x8260.
unsigned short hanToZenSJIS(unsigned char byte) {
    if (byte >= 0x20 && byte <= 0x7E) return kAsciiToZen[byte - 0x20];
    if (byte >= 0xA0 && byte <= 0xDF) return kKanaToZen[byte - 0xA0];
    return 0;
}

// Katakana is not handled here because bytes 0xA0-0xDF are mostly halves of EUC pairs. 0x41 goes
// through 0x8260 to 0xA3C1.
unsigned short hanToZenEUC(unsigned char byte) {
    if (byte >= 0x20 && byte <= 0x7E) return charSJIStoEUC(kAsciiToZen[byte - 0x20]);
    return 0;
}

// With `positions`, every output character is two bytes wide, so keepAscii is overridden and bytes
// that cannot be widened are dropped. Output character k, at byte 2k, then comes from source byte
// positions[k]. The vector is appended to, not cleared, so that indexing holds only if it is empty
// at the start.
void strHanToZenSJIS(const char* text, std::string& out, std::vector<int>* positions,
                     bool keepAscii, bool dropOthers) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const bool dropping = dropOthers || positions;
    // `text` must not point into `out`, which is emptied before the text is read.
    out.clear();
    int i = 0;
    for (; t[i];) {
        const unsigned char c = t[i];
        if (c >= 0x20 && c <= 0x7E) {
            appendPosition(positions, i);
            if (keepAscii && !positions) {
                out += static_cast<char>(c);
            } else {
                appendChar(out, hanToZenSJIS(c));
            }
            ++i;
        } else if (Ctype::isHankaku(c)) {
            const unsigned char next = t[i + 1];
            // Only these kana have voiced forms, and only the second group has semi-voiced ones.
            // The full-width codes follow the plain kana directly: B6 DE becomes 0x834A + 1, and
            // CA DF becomes 0x836E + 2. After any other kana the mark is converted as a character
            // of its own.
            const bool takesVoiced = (c >= 0xB6 && c <= 0xC4) || (c >= 0xCA && c <= 0xCE);
            const bool takesSemiVoiced = c >= 0xCA && c <= 0xCE;
            unsigned short zen = hanToZenSJIS(c);
            int used = 1;
            if (next == 0xDE && takesVoiced) {
                zen += 1;
                used = 2;
            } else if (next == 0xDF && takesSemiVoiced) {
                zen += 2;
                used = 2;
            }
            appendPosition(positions, i);
            appendChar(out, zen);
            i += used;
        } else if (Ctype::isSJIS1(c)) {
            if (!t[i + 1]) {
                ++i;  // a lead byte without its trail byte is dropped
                continue;
            }
            appendPosition(positions, i);
            out += static_cast<char>(c);
            out += static_cast<char>(t[i + 1]);
            i += 2;
        } else {
            // Control codes and bytes that are neither ASCII, katakana nor a lead byte end up
            // here.
            if (!dropping) {
                appendPosition(positions, i);
                out += static_cast<char>(c);
            }
            ++i;
        }
    }
    // One more entry, the end offset of the source, closes the range of the last character.
    appendPosition(positions, i);
}

// Follows strHanToZenSJIS without the katakana step. A high byte directly before the NUL is
// treated like a control code: copied, or dropped when dropping.
void strHanToZenEUC(const char* text, std::string& out, std::vector<int>* positions,
                    bool dropOthers) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const bool dropping = dropOthers || positions;
    out.clear();
    int i = 0;
    for (; t[i];) {
        const unsigned char c = t[i];
        if (c >= 0x20 && c <= 0x7E) {
            appendPosition(positions, i);
            appendChar(out, hanToZenEUC(c));
            ++i;
        } else if (Ctype::isEUC1(c) && t[i + 1]) {
            appendPosition(positions, i);
            out += static_cast<char>(c);
            out += static_cast<char>(t[i + 1]);
            i += 2;
        } else {
            if (!dropping) {
                appendPosition(positions, i);
                out += static_cast<char>(c);
            }
            ++i;
        }
    }
    appendPosition(positions, i);
}

// Pairs without an ASCII form, kana and kanji among them, are copied unchanged, so the output is
// never longer than the input.
void strZenToHanSJIS(const char* text, std::string& out) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    out.clear();
    for (int i = 0; t[i];) {
        if (Ctype::isSJIS1(t[i]) && t[i + 1]) {
            const int han = zenToHanSJIS(static_cast<unsigned short>(t[i] << 8 | t[i + 1]));
            if (han >= 0) {
                out += static_cast<char>(han);
            } else {
                out.append(text + i, 2);
            }
            i += 2;
        } else {
            out += static_cast<char>(t[i++]);
        }
    }
}

void strZenToHanEUC(const char* text, std::string& out) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    out.clear();
    for (int i = 0; t[i];) {
        if (Ctype::isEUC1(t[i]) && t[i + 1]) {
            const unsigned short euc = static_cast<unsigned short>(t[i] << 8 | t[i + 1]);
            // Goes through Shift-JIS to share one table: 0xA3C1 becomes 0x8260 and then 'A'. A
            // second byte outside the EUC range is not converted, and the pair is copied as it
            // stands.
            const int han = Ctype::isEUC1(t[i + 1]) ? zenToHanSJIS(charEUCtoSJIS(euc)) : -1;
            if (han >= 0) {
                out += static_cast<char>(han);
            } else {
                out.append(text + i, 2);
            }
            i += 2;
        } else {
            out += static_cast<char>(t[i++]);
        }
    }
}

int countJCharSJIS(const char* text, int from, int to) {
    return countChars(kJCodeSJIS, text, from, to);
}
int countJCharEUC(const char* text, int from, int to) {
    return countChars(kJCodeEUC, text, from, to);
}
int movePointSJIS(const unsigned char* text, int offset, int n) {
    return movePointIn(kJCodeSJIS, text, offset, n);
}
int movePointEUC(const unsigned char* text, int offset, int n) {
    return movePointIn(kJCodeEUC, text, offset, n);
}
int scanJCharPartSJIS(const unsigned char* begin, const unsigned char* p) {
    return scanPart(kJCodeSJIS, begin, p);
}
int scanJCharPartEUC(const unsigned char* begin, const unsigned char* p) {
    return scanPart(kJCodeEUC, begin, p);
}
int compareIcaseSJIS(const unsigned char* a, const unsigned char* b, std::size_t n) {
    return compareIcaseIn(kJCodeSJIS, a, b, n);
}
int compareIcaseEUC(const unsigned char* a, const unsigned char* b, std::size_t n) {
    return compareIcaseIn(kJCodeEUC, a, b, n);
}

// Writes the high byte first and leaves it out for values up to 255, so a value of 0 appends a NUL
// byte.
void appendChar(std::string& out, unsigned short value) {
    if (value > 255) out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}

// Reads *end, which must therefore be readable. If it is NUL, strchr does the work: it stops at
// the first NUL, and searching for byte 0 finds that terminator. Otherwise only [begin, end) is
// examined.
const unsigned char* my_strchr(const unsigned char* begin, const unsigned char* end, int byte) {
    if (*end == 0) {
        return reinterpret_cast<const unsigned char*>(
            std::strchr(reinterpret_cast<const char*>(begin), byte));
    }
    for (const unsigned char* p = begin; p < end; ++p)
        if (*p == static_cast<unsigned char>(byte)) return p;
    return nullptr;
}

}  // namespace tallvane::regexp::helper
