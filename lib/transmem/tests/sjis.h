/*
 * Converts whole strings between UTF-8, CP932 and EUC-JP with one iconv call per string, and
 * prints bytes in hexadecimal; a failed conversion throws, so a bad literal ends the test instead
 * of yielding a wrong expectation.
 */
#pragma once
// Test helpers: Shift-JIS (CP932) and EUC-JP bytes from UTF-8 literals, through glibc iconv.
#include <iconv.h>

#include <stdexcept>
#include <string>

inline std::string convertText(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    // Four output bytes per input byte leave room for the growth of one call: a halfwidth katakana
    // is one byte in CP932 and three in UTF-8.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) throw std::runtime_error("iconv: " + text);
    // outLeft is the unused tail, so this cuts the padding NULs off.
    out.resize(out.size() - outLeft);
    return out;
}

inline std::string sjis(const std::string& utf8) { return convertText(utf8, "CP932", "UTF-8"); }
inline std::string euc(const std::string& utf8) { return convertText(utf8, "EUC-JP", "UTF-8"); }
inline std::string fromSjis(const std::string& s) { return convertText(s, "UTF-8", "CP932"); }

// Bytes as "83 4B" for failure messages.
inline std::string hexBytes(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
