#pragma once
// Shift-JIS texts an engine receives, decoded to the UTF-8 its transfer core works on, with
// the offset maps between the two.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wb::engine {

struct SjisText {
    std::string sjis;                // as received, without its NUL
    std::string utf8;
    std::vector<uint32_t> sjisAt;    // utf8.size() + 1 entries: Shift-JIS offset of each byte
    std::vector<uint32_t> utf8At;    // sjis.size() + 1 entries: UTF-8 offset of each byte

    static SjisText decode(std::string_view sjis);
};

// The Shift-JIS form of a UTF-8 text (no NUL).
std::string toSjis(std::string_view utf8);
// The same added to the end of out.
void appendSjis(std::string& out, std::string_view utf8);
// The UTF-8 form of a Shift-JIS text.
std::string toUtf8(std::string_view sjis);

// Length of a NUL-terminated text in a buffer of at most capacity bytes; -1 when no NUL.
long boundedLength(const char* text, std::size_t capacity);

}  // namespace wb::engine
