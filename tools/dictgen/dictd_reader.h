#pragma once
// Reading dictd dictionaries (Debian's FreeDict packages): the gzip'd data, the index of
// base64 offsets, and each entry's lines once. Shared by dictgen and dictgen-je.

#include <zlib.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text_util.h"

namespace wb::dictd {

namespace text = wb::engine::text;

inline bool readGzip(const std::string& path, std::string* out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[1 << 16];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out->append(buf, static_cast<size_t>(n));
    bool ok = n == 0;
    gzclose(f);
    return ok;
}

// dictd index numbers: base64 digits, most significant first.
inline uint64_t b64(std::string_view s) {
    static const std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    uint64_t v = 0;
    for (char c : s) {
        auto pos = alphabet.find(c);
        if (pos == std::string_view::npos) return UINT64_MAX;
        v = v * 64 + pos;
    }
    return v;
}

struct IndexLine {
    std::string headword;
    uint64_t offset, length;
};

inline std::vector<IndexLine> readIndex(const std::string& text) {
    std::vector<IndexLine> out;
    for (auto line : text::split(text, '\n')) {
        auto f = text::split(line, '\t');
        if (f.size() != 3) continue;
        uint64_t off = b64(f[1]), len = b64(f[2]);
        if (off == UINT64_MAX || len == UINT64_MAX) continue;
        out.push_back({std::string(f[0]), off, len});
    }
    return out;
}

// Calls fn with the lines of each entry of a dictd dictionary once (several index lines may
// point to one entry); entries outside the data are skipped.
template <typename Fn>
void forEachEntry(const std::string& index, const std::string& dict, Fn fn) {
    std::set<std::pair<uint64_t, uint64_t>> seen;
    for (const auto& il : readIndex(index)) {
        if (!seen.insert({il.offset, il.length}).second) continue;
        if (il.offset >= dict.size() || il.length > dict.size() - il.offset) continue;
        auto lines = text::split(std::string_view(dict.data() + il.offset, il.length), '\n');
        if (!lines.empty()) fn(lines);
    }
}

}  // namespace wb::dictd
