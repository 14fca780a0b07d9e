#pragma once
// English headwords with Japanese translations from the installed FreeDict dictionaries
// (/usr/share/dictd: the first Japanese sense of each eng-jpn entry and the reversed glosses of
// jpn-eng), in Shift-JIS: the source of the benchmarks' large user dictionaries.

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "wb/sjis_convert.h"

namespace wb::bench {

inline std::string sjis(const std::string& utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

inline bool readGzip(const std::string& path, std::string& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[1 << 16];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    gzclose(f);
    return true;
}

inline uint64_t b64(const std::string& s) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    uint64_t v = 0;
    for (char c : s) v = v * 64 + alphabet.find(c);
    return v;
}

inline bool japanese(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0xE3) return true;
    return false;
}

inline bool english(const std::string& s) {
    if (s.empty() || s.size() > 40) return false;
    for (char c : s)
        if (!(std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '\'')) return false;
    return true;
}

inline std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Entries (headword, text) of a dictd dictionary.
inline std::vector<std::pair<std::string, std::string>> dictd(const std::string& base) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string data, index;
    if (!readGzip(base + ".dict.dz", data)) return out;
    std::ifstream in(base + ".index");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string word, off, len;
        if (!std::getline(f, word, '\t') || !std::getline(f, off, '\t') || !std::getline(f, len)) continue;
        const uint64_t o = b64(off), l = b64(len);
        if (o + l <= data.size()) out.emplace_back(word, data.substr(o, l));
    }
    return out;
}

// Up to n (headword, translation) pairs in Shift-JIS, none with a '?' (a character Shift-JIS
// lacks); when the rows run out they come again, the headword numbered. Empty when the
// dictionaries are not installed.
inline std::vector<std::pair<std::string, std::string>> freedictTranslations(size_t n) {
    std::vector<std::pair<std::string, std::string>> rows;  // UTF-8 english, japanese
    for (const auto& [word, text] : dictd("/usr/share/dictd/freedict-eng-jpn")) {
        std::istringstream lines(text);
        std::string l;
        while (std::getline(lines, l)) {
            if (!japanese(l)) continue;
            std::string tr = trim(l.substr(0, l.find_first_of(",;")));
            while (!tr.empty() && (std::isdigit(static_cast<unsigned char>(tr[0])) || tr[0] == '.' || tr[0] == ' '))
                tr.erase(0, 1);
            if (english(word) && japanese(tr) && tr.find('\t') == std::string::npos) rows.emplace_back(word, tr);
            break;
        }
    }
    for (const auto& [word, text] : dictd("/usr/share/dictd/freedict-jpn-eng")) {
        if (!japanese(word) || word.find('\t') != std::string::npos) continue;
        std::istringstream lines(text);
        std::string l;
        std::getline(lines, l);  // the headword line
        while (std::getline(lines, l)) {
            std::stringstream glosses(l);
            std::string g;
            while (std::getline(glosses, g, ',')) {
                g = trim(g.substr(0, g.find_first_of(";(")));
                if (english(g)) rows.emplace_back(g, trim(word.substr(0, word.find(' '))));
            }
        }
    }
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; out.size() < n && !rows.empty(); ++i) {
        const auto& [e, j] = rows[i % rows.size()];
        const std::string head = sjis(i < rows.size() ? e : e + std::to_string(i / rows.size()));
        const std::string tr = sjis(j);
        if (head.find('?') != std::string::npos || tr.find('?') != std::string::npos) continue;
        out.emplace_back(head, tr);
    }
    return out;
}

}  // namespace wb::bench
