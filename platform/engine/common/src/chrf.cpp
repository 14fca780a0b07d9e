/*
 * Scores a translation against its references by the character n-grams they share, on a scale of 0
 * to 100. Text is decoded to code points, stripped of spaces and counted into a Stats for each
 * order of n-gram; chrf then turns those counts into one number. A Stats holds plain sums, so
 * several sentences can be added with += and scored once, which weighs long sentences more than a
 * mean of their scores would.
 */
#include "wb/engine/common/chrf.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace wb::engine::eval {

namespace {
using Counts = std::map<std::u32string, int>;
constexpr double kBeta = 2.0;
}  // namespace

// The lead byte gives the length and the continuation bytes add six bits each: E3 81 82 goes 0x3,
// 0xC1, 0x3042. A sequence cut off by the end of the string gives a value from the bytes there
// are.
std::u32string toU32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        out += cp;
    }
    return out;
}

std::u32string chars(const std::string& s) {
    std::u32string out;
    for (char32_t c : toU32(s))
        if (c != U' ' && c != U'\t' && c != 0x3000) out += c;
    return out;
}

Stats& Stats::operator+=(const Stats& o) {
    for (int n = 0; n < kOrder; ++n) {
        match[n] += o.match[n];
        hyp[n] += o.hyp[n];
        ref[n] += o.ref[n];
    }
    return *this;
}

Stats stats(const std::u32string& hyp, const std::u32string& ref) {
    Stats st;
    for (int n = 1; n <= kOrder; ++n) {
        Counts h, r;
        for (size_t i = 0; i + n <= hyp.size(); ++i) ++h[hyp.substr(i, n)];
        for (size_t i = 0; i + n <= ref.size(); ++i) ++r[ref.substr(i, n)];
        double m = 0;
        for (const auto& [g, c] : h) {
            auto it = r.find(g);
            // A shared n-gram counts only as often as the rarer side has it, so "aaa" against "a"
            // matches once, not three times.
            if (it != r.end()) m += std::min(c, it->second);
        }
        st.match[n - 1] = m;
        // The sizes are unsigned: without the test, a text shorter than n would wrap round to a
        // huge count.
        st.hyp[n - 1] = hyp.size() >= size_t(n) ? double(hyp.size() - n + 1) : 0;
        st.ref[n - 1] = ref.size() >= size_t(n) ? double(ref.size() - n + 1) : 0;
    }
    return st;
}

double chrf(const Stats& st) {
    double p = 0, r = 0;
    int pn = 0, rn = 0;
    for (int n = 0; n < kOrder; ++n) {
        if (st.hyp[n] > 0) {
            p += st.match[n] / st.hyp[n];
            ++pn;
        }
        if (st.ref[n] > 0) {
            r += st.match[n] / st.ref[n];
            ++rn;
        }
    }
    // The mean runs over the orders that side has n-grams for, so a short sentence loses nothing
    // for orders longer than itself.
    p = pn ? p / pn : 0;
    r = rn ? r / rn : 0;
    if (p + r == 0) return 0;
    const double b2 = kBeta * kBeta;
    // Recall weighs more than precision: p = 0.5 with r = 1 gives 83.3, while p = 1 with r = 0.5
    // gives 55.6.
    return 100.0 * (1 + b2) * p * r / (b2 * p + r);
}

std::vector<Row> readTable(const std::string& path, std::string* error) {
    std::vector<Row> rows;
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return rows;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t'))
            if (!field.empty()) f.push_back(field);
        if (f.size() < 2) {
            *error = path + ":" + std::to_string(n) + ": a sentence needs a reference";
            return {};
        }
        rows.push_back({f[0], {f.begin() + 1, f.end()}});
    }
    return rows;
}

Scored scoreAgainstBest(const std::string& output, const std::vector<std::string>& refs) {
    const std::u32string hyp = chars(output);
    Scored best;
    for (std::size_t k = 0; k < refs.size(); ++k) {
        const Stats st = stats(hyp, chars(refs[k]));
        if (const double s = chrf(st); s > best.score) best = Scored{st, s, k};
    }
    return best;
}

}  // namespace wb::engine::eval
