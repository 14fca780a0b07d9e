#pragma once
// Helpers of the Lexshift tests.

#include <cstdio>
#include <string>

#include "wb/sjis_convert.h"

namespace wb::dicje::test {

// Shift-JIS of a UTF-8 literal, without the conversion's NUL.
inline std::string sj(const char* utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// UTF-8 of Shift-JIS bytes (for readable failure messages and comparisons).
inline std::string u8(const std::string& sjis) { return wb::text::sjisToUtf8(sjis); }

// The whole content of a stream written so far.
inline std::string streamText(FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

inline FILE* memFile(const std::string& bytes) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

}  // namespace wb::dicje::test
