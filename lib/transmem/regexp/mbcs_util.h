#pragma once
// Byte-level tools for the two Japanese double-byte codes: character boundaries, case-blind
// comparison, code conversion between Shift-JIS and EUC-JP (by row and cell arithmetic, no
// iconv), and half-width/full-width conversion.
//
// Character codes: 1 EUC-JP, 2 Shift-JIS, taken from the low 4 bits of an int; 0 means the
// process default (EUC-JP until SetDefaultJCode changes it). Bit value 16 of the same int asks
// the searchers for ignore case.
//
// Functions that write into a caller's buffer take its capacity and return -1002 when the
// result does not fit. Everything here is reentrant; the default code is an atomic.

#include <cstddef>
#include <string>
#include <vector>

namespace tallvane::regexp::helper {

enum JCode : int { kJCodeDefault = 0, kJCodeEUC = 1, kJCodeSJIS = 2 };
inline constexpr int kIgnoreCase = 16;
inline constexpr long kResultTooLarge = -1002;

class MBCSUtil {
public:
    // The code from the low 4 bits of `code`; 0 takes the process default.
    explicit MBCSUtil(int code = kJCodeDefault);

    static void SetDefaultJCode(int code);
    static int defaultJCode();

    int code() const { return code_; }

    // Lead byte of the code (EUC-JP 0xA1-0xFE; Shift-JIS 0x81-0x9F, 0xE0-0xFC).
    bool isJChar(unsigned char byte) const;
    // Digit, ASCII letter or lead byte of the code ("_" is not).
    bool isWordChar(unsigned int byte) const;
    // 0: p is a single-byte character; 1: first byte of a double-byte character; 2: second
    // byte. Judged from the run of lead-range bytes right before p, back to `begin`.
    int scanJCharPart(const unsigned char* begin, const unsigned char* p) const;
    // The offset n characters further (n > 0, stopping at a NUL) or back (n < 0, not below 0).
    int movePoint(const unsigned char* text, int offset, int n) const;
    // Compares at most n bytes (0: no limit) with ASCII letters folded; double-byte characters
    // exactly. The difference of the first differing bytes (letters in small form), 0 when equal
    // up to n or the end of both, -1 when a ends before b.
    int compareIcase(const unsigned char* a, const unsigned char* b, std::size_t n) const;

    // The first occurrence of the keyword, or null / -1.
    const char* search(const char* text, std::size_t length, const char* keyword,
                       std::size_t keywordLength) const;
    const char* searchIcase(const char* text, std::size_t length, const char* keyword,
                            std::size_t keywordLength) const;
    long search(const std::string& text, const std::string& keyword) const;
    long searchIcase(const std::string& text, const std::string& keyword) const;

private:
    int code_;
};

// One JIS X 0208 character between its Shift-JIS and EUC-JP codes.
unsigned short charSJIStoEUC(unsigned short sjis);
unsigned short charEUCtoSJIS(unsigned short euc);

// Shift-JIS pairs become EUC-JP pairs, a half-width katakana byte becomes "#", other bytes are
// copied. Length 0 reads up to the NUL. The target holds `capacity` bytes and is NUL-terminated
// when room is left. Returns the bytes written, or -1002 when they do not fit.
long strSJIStoEUC(const char* source, unsigned long length, char* target, unsigned long capacity);
// In place (the result has the source's length). Returns the bytes converted.
long strSJIStoEUC(char* text, unsigned long length);
void strSJIStoEUC(const std::string& source, std::string& target);
void strSJIStoEUC(std::string& text);
// EUC-JP pairs (both bytes 0xA1-0xFE) become Shift-JIS pairs; other bytes are copied.
long strEUCtoSJIS(const char* source, unsigned long length, char* target, unsigned long capacity);
long strEUCtoSJIS(char* text, unsigned long length);
void strEUCtoSJIS(const std::string& source, std::string& target);
void strEUCtoSJIS(std::string& text);

// Half-width to full-width. Printable ASCII (unless keepAscii and no positions are asked for)
// and half-width katakana become full-width Shift-JIS; a voiced or semi-voiced mark after a
// katakana that takes it is merged into that character. Double-byte characters are copied;
// other bytes are copied, or dropped when dropOthers is set or positions are asked for. With
// positions, the source offset of every character written is appended, then the source length.
void strHanToZenSJIS(const char* text, std::string& out, std::vector<int>* positions = nullptr,
                     bool keepAscii = false, bool dropOthers = false);
// The same for EUC-JP, with the ASCII part only.
void strHanToZenEUC(const char* text, std::string& out, std::vector<int>* positions = nullptr,
                    bool dropOthers = false);
// The full-width code of one half-width byte, or 0.
unsigned short hanToZenSJIS(unsigned char byte);
unsigned short hanToZenEUC(unsigned char byte);
// Full-width characters that have an ASCII form become that byte; all else is copied.
void strZenToHanSJIS(const char* text, std::string& out);
void strZenToHanEUC(const char* text, std::string& out);

// Per-code forms of the MBCSUtil operations.
int countJCharSJIS(const char* text, int from, int to);
int countJCharEUC(const char* text, int from, int to);
int movePointSJIS(const unsigned char* text, int offset, int n);
int movePointEUC(const unsigned char* text, int offset, int n);
int scanJCharPartSJIS(const unsigned char* begin, const unsigned char* p);
int scanJCharPartEUC(const unsigned char* begin, const unsigned char* p);
int compareIcaseSJIS(const unsigned char* a, const unsigned char* b, std::size_t n);
int compareIcaseEUC(const unsigned char* a, const unsigned char* b, std::size_t n);

// Appends the high byte when the value is above 255, then the low byte.
void appendChar(std::string& out, unsigned short value);
// The first occurrence of `byte` before `end`; when `end` points at a NUL, strchr from begin.
const unsigned char* my_strchr(const unsigned char* begin, const unsigned char* end, int byte);

}  // namespace tallvane::regexp::helper
