// vornje_check_dicsrc: one line of the simple JE dictionary-source format.

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "sjis_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/compile.h"

namespace {

// The read position in one Shift-JIS line, passed by reference through the functions below. They
// move it past what they accept and answer false at the first mismatch; it may then stand
// anywhere, because check drops the whole line.
struct Cursor {
    std::string s;
    size_t i = 0;
    // The position must not pass the end of the string, where compare throws std::out_of_range.
    bool at(const std::string& t) const { return s.compare(i, t.size(), t) == 0; }
    bool eat(const std::string& t) {
        if (!at(t)) return false;
        i += t.size();
        return true;
    }
    void blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool end() const { return i >= s.size(); }
    char peek() const { return i < s.size() ? s[i] : '\0'; }
    // Length of the character at the position, so that no step lands on a trail byte: 2 at a
    // Shift-JIS lead byte, otherwise 1. A lead byte with nothing after it counts 1, which keeps
    // the position inside the string.
    size_t charLen() const {
        const unsigned char c = (unsigned char)peek();
        return ((c >= 0x80 && c <= 0x9F) || c >= 0xE0) && i + 1 < s.size() ? 2 : 1;
    }
    // A run up to one of the stop bytes (or the end).
    std::string run(const char* stops) {
        const size_t st = i;
        while (!end() && !std::strchr(stops, peek())) i += charLen();
        return s.substr(st, i - st);
    }
};

const std::vector<std::string>& featureNames() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> out;
        const CdKind* k = cd_get_kind_bycode(IDX_FEAT);
        // An item must be the beginning of a listed name, so without HUMDR in the list "HUMDR" is
        // refused while "HUM" still passes.
        for (int c = k->first; c < k->first + k->count; ++c)
            if (std::strcmp(cdtab_valtab[c].name, "HUMDR") != 0) out.push_back(cdtab_valtab[c].name);
        return out;
    }();
    return v;
}

// The item may be shorter than the name but not longer: "PROP" passes for PROPER, "PROPERS" does
// not. An empty item would be a prefix of every name, so it is refused first.
bool prefixOfAny(const std::string& item, const std::vector<std::string>& names) {
    if (item.empty()) return false;
    for (const auto& n : names)
        if (n.compare(0, item.size(), item) == 0) return true;
    return false;
}

// Items each followed by "/": names (prefixes accepted), and "IT=" with its number of words
// (0: not allowed), "DE=" and "NI=" (one word) when allowed. Stops before anything else.
// false when an item is malformed or there are more features than five.
bool items(Cursor& c, const std::vector<std::string>& names, int itWords, bool deNi, bool features,
           bool stopAtOther = false) {
    int feats = 0;
    for (;;) {
        const size_t save = c.i;
        if (itWords && c.eat("IT=")) {
            for (int k = 0; k < itWords; ++k) {
                if (c.run(",/= ").empty()) return false;
                if (k + 1 < itWords && !c.eat(",")) return false;
            }
            if (!c.eat("/")) return false;
            continue;
        }
        if (deNi && (c.eat("DE=") || c.eat("NI="))) {
            if (c.run(",/= ").empty() || !c.eat("/")) return false;
            continue;
        }
        const std::string item = c.run("/= ");
        if (item.empty() || c.peek() != '/') {
            // Hands back the text that is no item, so the caller goes on from its first byte.
            c.i = save;
            return true;
        }
        // Features are tried first, so an item that fits both lists counts towards the five: "COM"
        // is taken as a feature, "COMM" fits only COMMON.
        const bool isFeature = features && prefixOfAny(item, featureNames());
        if (!isFeature && !prefixOfAny(item, names)) {
            if (stopAtOther) {
                c.i = save;
                return true;
            }
            return false;
        }
        if (isFeature && ++feats > 5) return false;
        ++c.i;  // "/"
    }
}

bool wordNoDigit(Cursor& c, const char* stops) {
    if (c.end() || (c.peek() >= '0' && c.peek() <= '9')) return false;
    return !c.run(stops).empty();
}

// The cases of a verb or adjective up to "=".
bool cases(Cursor& c, int most, bool adjective) {
    const std::string ga = wb::dicje::sjisOf("が"), wo = wb::dicje::sjisOf("を"), ni = wb::dicje::sjisOf("に"),
                      to = wb::dicje::sjisOf("と");
    int n = 0, nga = 0, nwo = 0, nni = 0, nto = 0;
    for (;;) {
        if (n > 0) c.blanks();
        if (c.at("=")) break;
        // Case numbers must run 1, 2, 3 without a gap, and after the last allowed case only "=" is
        // accepted.
        if (n == most || c.peek() != char('1' + n)) return false;
        ++c.i;
        ++n;
        if (c.eat("/") && !items(c, {}, 0, false, true, true)) return false;
        if (c.eat(ga)) ++nga;
        else if (c.eat(wo)) ++nwo;
        else if (c.eat(ni)) ++nni;
        else if (c.eat(to)) ++nto;
        else return false;
        if (c.peek() != ' ') return false;
    }
    // What passes these tests, in any order: が alone, with に or with と, and for verbs also が with
    // を or with both を and に.
    if (nga != 1 || nwo > 1 || nni > 1 || nto > 1) return false;
    if (nto && (nwo || nni)) return false;
    if (adjective && nwo) return false;
    return n > 0;
}

// Reads the line strictly from left to right. For example "*犬/N/+$/ANI/ =dog/N/C/" passes: the
// conjugation type is left out, ANI is a feature of the noun, C a property of the English word,
// and nothing remains at the end.
bool check(const std::string& line) {
    Cursor c{line.substr(0, 2047)};
    c.blanks();
    if (!c.eat("*")) return false;
    // A quoted headword may hold characters that would end a plain one, such as "/" or a blank;
    // the same quote must close it.
    if (c.peek() == '"' || c.peek() == '\'') {
        const size_t close = c.s.find(c.peek(), c.i + 1);
        if (close == std::string::npos || close == c.i + 1) return false;
        c.i = close + 1;
    } else {
        const std::string fullSlash = wb::dicje::sjisOf("／");
        const size_t st = c.i;
        while (!c.end() && !std::strchr("/()+= ", c.peek()) && !c.at(fullSlash)) c.i += c.charLen();
        if (c.i == st) return false;
    }
    if (!c.eat("/")) return false;
    std::string pos;
    for (const char* p : {"JSKAK", "JSTAI", "N", "V", "A", "D"})
        if (c.eat(p)) {
            pos = p;
            break;
        }
    if (pos.empty() || !c.eat("/")) return false;
    const bool noType = pos == "N" || pos == "D" || pos[0] == 'J';
    if (!(noType && (c.peek() == ' ' || c.peek() == '+'))) {
        const std::string type = c.s.substr(c.i, 2);
        static const char* const verbTypes[] = {"K1", "K2", "K3", "K5", "G5", "S1", "S5", "Z1", "T5",
                                                "N5", "B5", "M5", "R5", "RR", "W5", "UL", "OO"};
        static const char* const adjTypes[] = {"OO", "AX", "A1", "D1", "D2", "D3", "DN"};
        bool ok = false;
        if (pos == "V")
            for (const char* t : verbTypes) ok = ok || type == t;
        else if (pos == "A")
            for (const char* t : adjTypes) ok = ok || type == t;
        else
            ok = type == "OO";
        // A type cut short by the end of the line puts the position past the end here. It matches
        // no known type, so ok is false and the next test returns before eat can look at the
        // string.
        c.i += 2;
        if (!ok || !c.eat("/")) return false;
    }
    c.blanks();
    if (!c.eat("+")) return false;
    if (pos == "N" || pos == "D") {
        if (c.eat("$/")) {
            const std::vector<std::string> n = pos == "N"
                ? std::vector<std::string>{"COMMON", "PROPER", "FIR", "SEC", "THI", "MAS", "FEM", "NEU"}
                : std::vector<std::string>{"M_S", "M_V", "M_A", "M_N", "REL_NEG"};
            if (!items(c, n, 0, false, pos == "N")) return false;
        } else if (!c.end()) {
            // Without "$/" one character of any sort has to stand between "+" and "=".
            c.i += c.charLen();
        }
        c.blanks();
        if (!c.eat("=")) return false;
        if (!wordNoDigit(c, "/ ")) return false;
        if (pos == "N") {
            if (!c.eat("/N/") || !items(c, {"C", "UC", "PL", "DEF", "INDEF", "NODEF", "NOINDEF"}, 1, true, false))
                return false;
        } else {
            if (!c.eat("/D/") || !items(c, {"predend", "jprep", "jpost", "sentbeg", "sentend"}, 2, false, false))
                return false;
        }
    } else if (pos == "V" || pos == "A") {
        if (!cases(c, pos == "V" ? 3 : 2, pos == "A")) return false;
        if (!c.eat("=") || !c.eat("1 ")) return false;
        if (pos == "V") {
            if (c.run("/ ").empty() || !c.eat("/V/") || !items(c, {"PAS"}, 4, false, false)) return false;
        } else {
            if (!c.eat("be/V/ ") || c.run("/ ").empty() || !c.eat("/A/") ||
                !items(c, {"PRED", "ATTR", "PREP", "POST"}, 2, false, false))
                return false;
        }
        c.blanks();
        // One further word may follow the translation and is skipped without a check, unless it
        // begins with 2 or 3. A 3 is accepted only for verbs and only after a 2.
        if (!c.end() && c.peek() != '2' && c.peek() != '3') {
            c.run(" ");
            c.blanks();
        }
        if (c.eat("2")) {
            c.blanks();
            if (pos == "V" && c.eat("3")) c.blanks();
        }
    } else {  // the particles
        // A particle line that passes: "*で/JSKAK/+1/LOC/ =at/P/ 1".
        if (!c.eat("1")) return false;
        if (c.eat("/") && !items(c, {}, 0, false, true, true)) return false;
        c.blanks();
        if (!c.eat("=") || !wordNoDigit(c, "/ ") || !c.eat("/P/ 1")) return false;
    }
    c.blanks();
    return c.end();
}

}  // namespace

// Returns 0 for an accepted line and -1 for a rejected one, for null and when memory runs out.
extern "C" int vornje_check_dicsrc(const char* line) {
    if (!line) return -1;
    try {
        // Reads at most 2047 bytes; a longer line is judged by that part alone.
        std::string s(line, strnlen(line, 2047));
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return check(s) ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}
