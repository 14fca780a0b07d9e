#pragma once
// The name a new database gets from its base path: the last "/" component, converted from
// UTF-8 to Shift-JIS (CP932) and cut at a character boundary so that it fits the header's
// 32-byte field. A component "user" gets the format's own user-memory name instead.

#include <cstddef>
#include <string>

namespace ntaiyaku {

// Writes the name and its NUL into `out` (capacity at least 33). Characters that have no
// Shift-JIS form become "?".
void DatabaseNameFromPath(const std::string& basePath, const char* userName, char* out,
                          std::size_t capacity);

// The Shift-JIS form of a UTF-8 text, unmappable characters as "?".
std::string Utf8ToSjis(const std::string& utf8);

}  // namespace ntaiyaku
