#pragma once
// Small text steps the registration models share (Shift-JIS bytes).

#include <string>

#include "wb/dictionary/text_helpers.h"

namespace wb::je::detail {

inline bool contains(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

// Blanks off both ends, runs of blanks collapsed to one.
inline std::string trimmed(const std::string& s) {
    std::string a, b;
    CRmvsp(a, s);
    CTrim(b, a);
    return b;
}

inline std::string quoted(std::string s) {
    MakeQuotedStr(s, 0);
    return s;
}

inline std::string unquoted(std::string s) {
    RevertQuotedStr(s);
    return s;
}

}  // namespace wb::je::detail
