#pragma once
// Shift-JIS byte classifiers, half-width katakana helpers, the input filter of imported text
// and the vk_ code-point functions. Plain functions over bytes, no state, safe on any thread.
// Shift-JIS here is JIS X 0208 with the JIS X 0201 single-byte set: a lead byte 0x81..0x9F or
// 0xE0..0xFC starts a two-byte character, every other byte is a character by itself.

#include <cstdint>

extern "C" {

// Byte classes of GetType.
enum : uint16_t {
    kSjisClassPrintable = 0x0000,  // 0x21..0x7E
    kSjisClassLead = 0x1000,       // 0x81..0x9F, 0xE0..0xFC
    kSjisClassControl = 0x3000,    // 0x7F, 0x80, 0xFD..0xFF and the other control bytes
    kSjisClassSpace = 0x4000,      // TAB, LF, VT, FF, CR, space
    kSjisClassEscape = 0x5000,     // 0x1A, 0x1B
    kSjisClassKana = 0x6000,       // 0xA0..0xDF
};

// Byte classifiers: 1 for yes, 0 for no.
int IsKana(unsigned char c);      // 0xA0..0xDF
int vk_IsKana(unsigned char c);   // same as IsKana
int IsKaigyo(unsigned char c);    // LF, VT, FF, CR
int IsSpace(unsigned char c);     // TAB, LF, VT, FF, CR, space
int IsSjis1(unsigned char c);     // lead byte
int vk_IsSjis1(unsigned char c);  // same as IsSjis1
int IsSjis2(unsigned char c);     // trail byte 0x40..0x7E, 0x80..0xFC
int IsGraph(unsigned char c);     // CR, LF, TAB, 0x20..0x7E, 0xA0..0xDF
// White space and the ASCII punctuation that ends a word; [ ] { } too unless mode is 1.
int IsBreak(unsigned char c, int16_t mode);
uint16_t GetType(unsigned char c);

// Phrase-marking type of the editor to the engine's phrase code and back. table non-zero
// chooses the English-to-Japanese table, 0 the Japanese-to-English one.
uint16_t GetTHint(uint16_t type, uint16_t table);
uint16_t GetEHint(uint16_t code, uint16_t table);

// 2 when the NUL-terminated text holds a "<...>" tag that begins "<$", 1 for other tags, 0
// when it holds no "<" or no ">" after one. Reads at most 32,768 bytes.
int TagCheck(const char* text);

// Full-width code of a byte 0xA0..0xDF (0 for other bytes).
uint16_t HanKana2Zen(unsigned char c);
// The full-width Shift-JIS code of a byte: >= 256 (two bytes) for a half-width katakana byte,
// the byte itself otherwise.
uint16_t vk_SjisHanToZen(unsigned char c);
// UTF-8 to Shift-JIS (code page 932) into dst of size bytes, NUL-terminated and cut at a
// character boundary when it does not fit. The bytes written (without the NUL), or -1 for
// bad arguments.
int wqUTF8TOSJIS(const char* utf8, char* dst, int size);
// Widens half-width katakana byte c after the full-width code *prev. Returns the full-width
// code, c itself when it is not katakana, or 0 when c was a sound mark that was merged into
// *prev (which is then the combined code).
uint16_t KanaConv(uint16_t* prev, unsigned char c);

// Cleans imported text: line ends become LF (CR LF becomes one), eight-bit text is
// transliterated to ASCII (eightBit non-zero) or Shift-JIS is checked and its half-width
// katakana widened. Reads at most length bytes, stopping at a NUL. direction has no effect.
// REQUIRES: out has room for 8 * length bytes. Returns the bytes written (no NUL added).
int InFilter(char* out, const char* in, int length, int16_t direction, int eightBit);

// 1 when the bytes are Shift-JIS text (every lead byte followed by a trail byte, no control
// byte outside a pair), else 0. When midFlag is not null it receives 1 when the walk ended
// right after a lead byte or the last byte is CR (the text was cut mid-character or
// mid-line), else 0.
int IsText(const unsigned char* bytes, int length, int* midFlag);

// Code points of single bytes: 0x5C is the yen sign, 0x7E the overline, 0xA1..0xDF the
// half-width katakana; any other byte is the code point of the same value.
uint16_t vk_AscToUni(unsigned char c);
// Code point of a Shift-JIS code (one byte up to 0xFF, lead * 256 + trail above); 0 when the
// table does not know it.
uint16_t vk_SjisToUni(uint16_t code);
// Shift-JIS code of a code point: backslash gives 0x815F, other ASCII stays; 0 when unknown.
uint16_t vk_UniToSjis(uint16_t codePoint);

// Copies src (length bytes or up to a NUL) to dst without its half-width katakana and ends
// dst with a NUL; with dst null only counts. Returns the number of bytes removed.
// REQUIRES: dst, when given, has room for length + 1 bytes.
int vk_StrDelHanKana(char* dst, const char* src, uint16_t length);
// Copies src to dst with each half-width katakana widened to two bytes, a following sound
// mark merged where the kana takes it. Returns the bytes written (0 when dst is null); a NUL
// in src ends the output and is copied.
// REQUIRES: dst has room for 2 * length + 1 bytes.
int vk_StrTransHanKana(char* dst, const char* src, uint16_t length);

}  // extern "C"

// Byte length of the character that starts with byte c: 2 for a lead byte, else 1.
inline int sjisCharLength(unsigned char c) {
    return ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
}
