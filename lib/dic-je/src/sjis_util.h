#pragma once
// Shift-JIS helpers of the library's sources.

#include <string>
#include <string_view>

#include "wb/sjis_convert.h"

namespace wb::dicje {

// The Shift-JIS bytes of a UTF-8 text, without the NUL the conversion appends.
inline std::string sjisOf(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

}  // namespace wb::dicje
