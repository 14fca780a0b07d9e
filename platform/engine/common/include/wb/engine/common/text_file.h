#pragma once
// The file side of a dictionary the engine writes itself (the learning dictionary): read
// whole, rewritten atomically (a temporary file beside it, synced, then renamed into place),
// so that a failed write leaves the old file whole.

#include <string>
#include <vector>

namespace wb::engine {

// The lines of path without their line ends. A file that does not exist gives no lines and
// true; one that cannot be read gives false with *error.
bool readTextLines(const std::string& path, std::vector<std::string>* lines, std::string* error);

// Replaces path with bytes, creating its folder; false with *error when it cannot, the old
// file then unchanged.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace wb::engine
