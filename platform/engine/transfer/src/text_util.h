#pragma once
// Small UTF-8 and ASCII helpers shared by the transfer sources.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace wb::engine::text {

inline std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

inline std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(sep, start);
        if (pos == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, pos - start));
        start = pos + 1;
    }
}

// (Both are asked of nearly every word, mostly with a literal of a few letters: these are
// compared in place, most words failing at the first.)
inline bool endsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    const char* tail = s.data() + (s.size() - suffix.size());
    for (size_t k = 0; k < suffix.size(); ++k)
        if (tail[k] != suffix[k]) return false;
    return true;
}

inline bool startsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t k = 0; k < prefix.size(); ++k)
        if (s[k] != prefix[k]) return false;
    return true;
}

inline bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Decodes the code point starting at s[i] and advances i; malformed bytes give U+FFFD and
// advance by one.
inline char32_t decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

inline void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

inline std::u32string toU32(std::string_view s) {
    std::u32string r;
    for (size_t i = 0; i < s.size();) r += decode(s, i);
    return r;
}

inline std::string toU8(std::u32string_view s) {
    std::string r;
    for (char32_t c : s) append(r, c);
    return r;
}

inline bool isKana(char32_t c) { return c >= 0x3041 && c <= 0x30FF; }
inline bool isJapanese(char32_t c) {
    return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005;
}

}  // namespace wb::engine::text

namespace wb::engine {

// A word against a literal ("norm(i) == \"left\""), asked millions of times a second by the
// grammar. The library's own operator measures the literal and compares through compare();
// this one checks the lengths first, so a word of another length costs one comparison and a
// literal's length is known when the call is compiled (hence always inlined). Found before
// the library's for every comparison written inside wb::engine.
[[gnu::always_inline]] inline bool operator==(const std::string& word, const char* literal) {
    const size_t length = std::strlen(literal);
    return word.size() == length && std::memcmp(word.data(), literal, length) == 0;
}

}  // namespace wb::engine
