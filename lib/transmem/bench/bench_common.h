#pragma once
// What the translation-memory benchmarks share: timing, resident memory, and the peer they are
// measured against, a plain edit-distance scan.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace tmbench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

inline long residentMiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

inline double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Units of the peer: word ids for English, character codes for Japanese.
inline std::vector<uint32_t> units(const std::string& s, bool english,
                                   std::unordered_map<std::string, uint32_t>& ids) {
    std::vector<uint32_t> out;
    if (english) {
        std::istringstream in(s);
        std::string w;
        while (in >> w) out.push_back(ids.emplace(w, static_cast<uint32_t>(ids.size())).first->second);
    } else {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            const bool two = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < s.size();
            out.push_back(two ? (c << 8 | static_cast<unsigned char>(s[i + 1])) : c);
            i += two ? 2 : 1;
        }
    }
    return out;
}

// The peer's distance, one row of the table at a time (row is the caller's scratch).
inline int editDistance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                        std::vector<int>& row) {
    row.resize(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace tmbench
