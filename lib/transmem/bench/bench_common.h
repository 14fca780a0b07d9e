#pragma once
// What the translation-memory benchmarks share: timing, resident memory, and the peers they are
// measured against: a plain edit-distance scan (the full table for every stored sentence) and
// the banded scan a careful implementer writes, which returns exactly the same hits.

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

// The value under which the share p of the values lies (p = 0.5: the median).
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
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

// The banded peer's distance: the edit distance when it is at most `limit`, else limit + 1.
// Only the cells within `limit` of the diagonal are computed, and a row whose every cell
// exceeds the limit ends the walk (no later row can come back under it).
inline int bandedEditDistance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                              int limit, std::vector<int>& row) {
    const int over = limit + 1;
    const long la = static_cast<long>(a.size()), lb = static_cast<long>(b.size());
    if (std::labs(la - lb) > limit) return over;
    row.assign(static_cast<std::size_t>(lb + 1), over);
    for (long j = 0; j <= std::min<long>(lb, limit); ++j) row[j] = static_cast<int>(j);
    for (long i = 1; i <= la; ++i) {
        const long first = std::max<long>(1, i - limit), last = std::min<long>(lb, i + limit);
        int diagonal = row[first - 1];
        row[first - 1] = first == 1 ? std::min<int>(static_cast<int>(i), over) : over;
        int best = row[first - 1];
        for (long j = first; j <= last; ++j) {
            const int up = row[j];
            const int v = std::min({up + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1), over});
            diagonal = up;
            row[j] = v;
            best = std::min(best, v);
        }
        if (best > limit) return over;
    }
    return std::min(row[lb], over);
}

// Whether a stored sentence of `o` scores 80 or more against `q`: 100 x (1 - d / longer length).
inline bool scoresEighty(int distance, std::size_t longer) {
    return longer != 0 && 100.0 * (1.0 - double(distance) / double(longer)) >= 80.0;
}

// The stored sentences scoring 80 or more, by the full table and by the banded scan (length
// filter |la - lb| <= L/5 with L the longer length, band L/5, early stop).
inline std::vector<uint32_t> fullScanHits(const std::vector<uint32_t>& q,
                                          const std::vector<std::vector<uint32_t>>& stored,
                                          std::vector<int>& row) {
    std::vector<uint32_t> hits;
    for (uint32_t i = 0; i < stored.size(); ++i) {
        const auto& o = stored[i];
        if (scoresEighty(editDistance(q, o, row), std::max(o.size(), q.size()))) hits.push_back(i);
    }
    return hits;
}
inline std::vector<uint32_t> bandedScanHits(const std::vector<uint32_t>& q,
                                            const std::vector<std::vector<uint32_t>>& stored,
                                            std::vector<int>& row) {
    std::vector<uint32_t> hits;
    for (uint32_t i = 0; i < stored.size(); ++i) {
        const auto& o = stored[i];
        const std::size_t longer = std::max(o.size(), q.size());
        const int limit = static_cast<int>(longer / 5);
        const int d = bandedEditDistance(q, o, limit, row);
        if (d <= limit && scoresEighty(d, longer)) hits.push_back(i);
    }
    return hits;
}

}  // namespace tmbench
