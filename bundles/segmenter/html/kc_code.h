#pragma once
// Detection and conversion of the three Japanese byte codes of web pages: Shift-JIS, EUC-JP and
// JIS (ISO-2022-JP). Plain functions over NUL-terminated byte strings; no state between calls
// (except the JIS state word a caller hands to kcStrConvert) and no allocation. Safe on any
// thread with the caller's own buffers.

#include <cstddef>

// Codes answered by kcCheckEucJisSjisCode.
enum KcCode { kKcUnknown = 0, kKcSjis = 1, kKcJis = 2, kKcEuc = 3 };
// Code letters of kcCheckKnjCode and kcStrConvert.
enum KcLetter { kKcNone = 0, kKcLetterEuc = 69 /* 'E' */, kKcLetterSjis = 83 /* 'S' */ };

extern "C" {

// 1 for a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC), else 0.
int kcIsSjis(int byte);
// 1 for an EUC byte (0xA1-0xFE), else 0.
int kcIsEuc(int byte);
// 1 for a JIS byte (0x21-0x7F), else 0.
int kcIsJis(int byte);
int kcIsJis2(int byte);

// Converts the two bytes at pair in place from EUC (JIS X 0208 with the high bits) to Shift-JIS.
void kcEuc2Sjis(unsigned char* pair);

// The code of text, looked at up to its NUL and at most length bytes: kKcSjis, kKcJis, kKcEuc,
// or kKcUnknown when no double-byte code has at least six pairs and the most of them. When
// manyDoubleByte is given it receives 1 when more than one byte in 52 belongs to a counted pair.
int kcCheckEucJisSjisCode(const char* text, long length, int* manyDoubleByte);

// Converts the NUL-terminated JIS or EUC text to Shift-JIS in out, which needs room for
// twice the source length plus one byte (the output is never longer than the source plus one).
// Escape sequences leave no trace; CR LF, LF CR and a lone CR become LF; EUC half-width katakana
// become their one byte, and JIS X 0212 characters the geta mark. Answers the bytes written,
// without the NUL that ends them.
int kcStr2Sjis(const char* source, char* out);

// As kcStr2Sjis, between the codes named by their letters: the double-byte state of JIS text
// is kept in *state so that a text cut in pieces converts piece by piece.
int kcStrConvert(char* state, const char* source, int sourceCode, char* out, int targetCode);

// 1 when the first length bytes of text are valid UTF-8 holding at least one non-ASCII
// character (pages in UTF-8 are converted before the Japanese codes are looked for), else 0.
int kcIsUtf8Text(const char* text, long length);

// Which of Shift-JIS (83) and EUC (69) the first length bytes of buffer look like by a score of
// their pairs, 0 when neither. Reads at most length bytes and writes nothing.
int kcCheckKnjCode(const char* buffer, long length);
}

// What a whole page is read as, by the HTML front.
enum class KcPageCode { Ascii, Utf8, Sjis, Euc, Jis };

struct KcPageDetection {
    KcPageCode code = KcPageCode::Ascii;
    // The runs of bytes that start no valid UTF-8 character, in a page read as UTF-8 (each run
    // becomes one U+FFFD when it is decoded).
    long invalidUtf8 = 0;
};

// The code of the first length bytes of a page. UTF-8 wins when the page holds valid UTF-8
// characters and at most one run of stray bytes for every eight of them (a page damaged in a few places
// is still UTF-8). Otherwise kcCheckEucJisSjisCode decides; the short texts it leaves unknown
// (fewer than six double-byte characters) go to the code they can be read in, and when they can
// be read in both Shift-JIS and EUC-JP, to EUC-JP when its reading as Shift-JIS would be mostly
// half-width katakana (which EUC-JP kana and kanji bytes look like). Reads at most length bytes.
KcPageDetection kcDetectPageCode(const char* text, long length);

