/*
 * Finds literal keywords in Shift-JIS or EUC-JP text. Compiling turns the keywords into skip
 * tables, plus a trie with failure links when there are several, and the searches only read these.
 * A candidate is first matched byte by byte and then checked with scanJCharPart, which looks back
 * through the text to see whether it begins inside a double-byte character. ASCII case is folded
 * by storing both forms of each single byte, so the text itself is never converted.
 */
#include "transmem/regexp/keyword_search.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "transmem/regexp/char_class.h"
#include "transmem/regexp/mbcs_util.h"

namespace tallvane::regexp {

namespace helper {
// Bytes not set here keep weight 0 and so count as the rarest. The space, at 163, lies above the
// limit of 100 that compile() starts from, so it is never picked as the byte to scan for.
const std::array<int16_t, 128> FrequencyTable = [] {
    std::array<int16_t, 128> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = 1;
    for (int c = '2'; c <= '9'; ++c) t[c] = 1;
    t['0'] = 3;
    t['1'] = 3;
    t[' '] = 163;
    const struct {
        char c;
        int16_t w;
    } letters[] = {{'e', 93}, {'t', 70}, {'a', 66}, {'i', 59}, {'o', 58}, {'n', 57}, {'s', 56},
                   {'r', 53}, {'l', 33}, {'h', 32}, {'d', 30}, {'c', 28}, {'u', 22}, {'m', 20},
                   {'f', 18}, {'p', 17}, {'g', 15}, {'w', 14}, {'y', 13}, {'b', 11}, {'v', 8},
                   {'k', 5},  {'x', 2},  {'j', 1},  {'q', 1},  {'z', 1},  {'.', 6},  {',', 6}};
    for (const auto& l : letters) t[static_cast<unsigned char>(l.c)] = l.w;
    return t;
}();
}  // namespace helper

namespace {

using helper::kIgnoreCase;
using helper::kJCodeEUC;
using helper::kJCodeSJIS;

// Resolves a default code once, at construction; a later change of the default does not reach a
// searcher already built.
int codeOf(int options) { return helper::MBCSUtil(options & 0xF).code(); }

unsigned char otherCase(unsigned char c) {
    if (Ctype::isUpper(c)) return static_cast<unsigned char>(Ctype::toLower(c));
    if (Ctype::isLower(c)) return static_cast<unsigned char>(Ctype::toUpper(c));
    return c;
}

// Marks the bytes of a text that belong to double-byte characters, reading from its start.
std::vector<bool> doubleByteMap(int code, const std::string& text) {
    // In Shift-JIS a lead byte claims whatever byte follows, while EUC needs both bytes in range.
    // For the Shift-JIS bytes 83 41 41 the map is true, true, false: the first 41 is a trail byte
    // and must not be case-folded, the second is a letter.
    std::vector<bool> map(text.size(), false);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool pair = i + 1 < text.size() &&
                          (code == kJCodeSJIS ? Ctype::isSJIS1(c)
                                              : Ctype::isEUC1(c) && Ctype::isEUC1(text[i + 1]));
        if (pair) {
            map[i] = map[i + 1] = true;
            i += 2;
        } else {
            ++i;
        }
    }
    return map;
}

}  // namespace

MBCSSearch::MBCSSearch(const std::string& keyword, int options)
    : keyword_(keyword), ignoreCase_((options & kIgnoreCase) != 0), code_(codeOf(options)) {
    compile();
}

MBCSSearch::MBCSSearch(const char* keyword, std::size_t length, int options)
    : MBCSSearch(std::string(keyword, length ? length : std::strlen(keyword)), options) {}

// Chooses the search method by keyword length: one byte is scanned for directly, two bytes usually
// through the rarer one, and everything else uses the shift table. keyIndex_ stays -1 when the
// shift table is to be used.
void MBCSSearch::compile() {
    const std::size_t m = keyword_.size();
    doubleByte_ = doubleByteMap(code_, keyword_);
    // all_of is true for an empty range, hence the test of m.
    onlyDoubleByte_ =
        m > 0 && std::all_of(doubleByte_.begin(), doubleByte_.end(), [](bool b) { return b; });
    capital_ = keyword_;
    if (ignoreCase_) {
        for (std::size_t i = 0; i < m; ++i) {
            if (doubleByte_[i]) continue;
            keyword_[i] =
                static_cast<char>(Ctype::toLower(static_cast<unsigned char>(keyword_[i])));
            capital_[i] =
                static_cast<char>(Ctype::toUpper(static_cast<unsigned char>(keyword_[i])));
        }
    }
    const auto kw = [&](std::size_t i) { return static_cast<unsigned char>(keyword_[i]); };
    const auto keyFrom = [&](std::size_t i) {
        keyIndex_ = static_cast<int>(i);
        keyByte_ = kw(i);
        keyOther_ =
            ignoreCase_ && !doubleByte_[i] ? static_cast<unsigned char>(capital_[i]) : keyByte_;
    };
    if (m == 1) {
        keyFrom(0);
        return;
    }
    // Index 1 is tried first. A hiragana lead byte is too common to scan for and a katakana one is
    // a last resort; another high byte wins at once, and ASCII bytes compete by weight. For "th",
    // 'h' (32) beats 't' (70). Two spaces leave nothing chosen and fall through to the shift
    // table.
    if (m == 2) {
        const unsigned char hiraganaLead = code_ == kJCodeSJIS ? 0x82 : 0xA4;
        const unsigned char katakanaLead = code_ == kJCodeSJIS ? 0x83 : 0xA5;
        int best = 100;
        int chosen = -1;
        for (int i : {1, 0}) {
            const unsigned char b = kw(i);
            if (b == hiraganaLead) continue;
            if (b == katakanaLead) {
                if (chosen < 0) chosen = i;
                continue;
            }
            if (b >= 0x80) {
                chosen = i;
                break;
            }
            const int weight = helper::FrequencyTable[b];
            if (weight < best) {
                best = weight;
                chosen = i;
            }
        }
        if (chosen >= 0) {
            keyFrom(static_cast<std::size_t>(chosen));
            return;
        }
    }
    // Each entry is the distance that brings the last occurrence of that byte in the keyword under
    // the byte just after the window. For "abc": a 3, b 2, c 1, anything else 4. Later indexes
    // overwrite earlier ones, which keeps the smallest shift. Capping at 0xFFFF only shortens a
    // skip, whereas a wrapped 0 would stall the search.
    shift_.fill(static_cast<uint16_t>(std::min<std::size_t>(m + 1, 0xFFFF)));
    for (std::size_t i = 0; i < m; ++i) {
        const auto s = static_cast<uint16_t>(std::min<std::size_t>(m - i, 0xFFFF));
        shift_[kw(i)] = s;
        if (ignoreCase_ && !doubleByte_[i]) shift_[static_cast<unsigned char>(capital_[i])] = s;
    }
}

bool MBCSSearch::sameByte(std::size_t index, unsigned char textByte) const {
    if (static_cast<unsigned char>(keyword_[index]) == textByte) return true;
    return ignoreCase_ && !doubleByte_[index] &&
           static_cast<unsigned char>(capital_[index]) == textByte;
}

// Needed because Shift-JIS trail bytes overlap ASCII: in 83 41 42 the keyword "AB" matches at the
// 41, which is the second half of a character.
bool MBCSSearch::passedOver(const unsigned char* begin, const unsigned char* candidate) const {
    const std::size_t m = keyword_.size();
    const bool applies = code_ == kJCodeSJIS ? m > 1 : onlyDoubleByte_;
    return applies && helper::MBCSUtil(code_).scanJCharPart(begin, candidate) == 2;
}

// An empty keyword is found at the start of any text.
const char* MBCSSearch::search(const char* text, std::size_t length) const {
    const std::size_t m = keyword_.size();
    if (length == 0) length = std::strlen(text);
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    if (m == 0 || m > length) return m == 0 ? text : nullptr;

    if (m == 1) {
        for (std::size_t i = 0; i < length; ++i)
            if (t[i] == keyByte_ || t[i] == keyOther_) return text + i;
        return nullptr;
    }
    if (keyIndex_ >= 0) {
        const std::size_t k = static_cast<std::size_t>(keyIndex_);
        const std::size_t otherIndex = 1 - k;
        for (std::size_t q = k; q < length; ++q) {
            if (t[q] != keyByte_ && t[q] != keyOther_) continue;
            const std::size_t candidate = q - k;
            // Happens when the first keyword byte is the one scanned for and it is found on the
            // last text byte; no later candidate can fit either.
            if (candidate + 2 > length) return nullptr;
            if (sameByte(otherIndex, t[candidate + otherIndex]) && !passedOver(t, t + candidate))
                return text + candidate;
        }
        return nullptr;
    }
    std::size_t i = 0;
    while (i + m <= length) {
        // Compares from the last byte backwards. With "abc" in "xxabc" the window "xxa" fails, the
        // byte after it is 'b' with shift 2, and the next window matches.
        if (sameByte(m - 1, t[i + m - 1])) {
            std::size_t j = m - 1;
            while (j > 0 && sameByte(j - 1, t[i + j - 1])) --j;
            if (j == 0 && !passedOver(t, t + i)) return text + i;
        }
        // The shift is read from the byte after the window, so a window that ends with the text
        // must stop here.
        if (i + m >= length) break;
        i += shift_[t[i + m]];
    }
    return nullptr;
}

long MBCSSearch::search(const std::string& text) const {
    if (text.empty()) return keyword_.empty() ? 0 : -1;
    const char* found = search(text.c_str(), text.size());
    return found ? found - text.c_str() : -1;
}

// Stops at the text's NUL, so a text shorter than the keyword is not read past its end. An empty
// keyword gives 0, the same as a mismatch.
std::size_t MBCSSearch::match(const char* text) const {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < keyword_.size(); ++i)
        if (t[i] == 0 || !sameByte(i, t[i])) return 0;
    return keyword_.size();
}

ACSearch::ACSearch(const std::vector<std::string>& keywords, int options)
    : ignoreCase_((options & kIgnoreCase) != 0), code_(codeOf(options)) {
    compile(keywords);
}

ACSearch::ACSearch(const char* const* keywords, int options)
    : ignoreCase_((options & kIgnoreCase) != 0), code_(codeOf(options)) {
    std::vector<std::string> list;
    for (; *keywords; ++keywords) list.emplace_back(*keywords);
    compile(list);
}

// Returns kNone rather than 0 for a missing edge, since 0 is the root.
uint32_t ACSearch::edgeOf(const State& state, unsigned char c) const {
    for (const Edge& e : state.edges)
        if (e.byte == c || e.other == c) return e.target;
    return kNone;
}

// Works in three passes: the shortest length, then shifts and trie, then failure links, which need
// the finished trie. Empty keywords are skipped; if no others exist, shortest_ is 0 and search()
// finds nothing.
void ACSearch::compile(const std::vector<std::string>& keywords) {
    states_.assign(1, State{});
    rootTable_.fill(0);
    std::size_t m = 0;
    bool first = true;
    for (const std::string& k : keywords) {
        if (k.empty()) continue;
        m = first ? k.size() : std::min(m, k.size());
        first = false;
    }
    shortest_ = m;
    shift_.fill(static_cast<uint16_t>(std::min<std::size_t>(m + 1, 0xFFFF)));
    for (const std::string& k : keywords) {
        if (k.empty()) continue;
        const std::vector<bool> dbcs = doubleByteMap(code_, k);
        // Only the first m bytes of each keyword count, and the smallest shift wins, so that no
        // keyword can be jumped over. For "abcd" and "xyz", m is 3 and 'd' keeps the default shift
        // of 4.
        for (std::size_t j = 0; j < m; ++j) {
            // Capped like the single-keyword table: a wrapped 0 would stop the scan.
            const auto s = static_cast<uint16_t>(std::min<std::size_t>(m - j, 0xFFFF));
            const auto b = static_cast<unsigned char>(k[j]);
            shift_[b] = std::min(shift_[b], s);
            if (ignoreCase_ && !dbcs[j]) {
                const unsigned char o = otherCase(b);
                shift_[o] = std::min(shift_[o], s);
            }
        }
        // Insert into the trie.
        uint32_t state = 0;
        for (std::size_t j = 0; j < k.size(); ++j) {
            const auto b = static_cast<unsigned char>(k[j]);
            const unsigned char o = ignoreCase_ && !dbcs[j] ? otherCase(b) : b;
            // A missing edge shows as 0 in the root table but as kNone from edgeOf.
            uint32_t next = state == 0 ? rootTable_[b] : edgeOf(states_[state], b);
            if (next == 0 || next == kNone) {
                next = static_cast<uint32_t>(states_.size());
                // May move the states, so they are addressed by index and no reference is held
                // across this call.
                states_.emplace_back();
                if (state == 0) {
                    rootTable_[b] = next;
                    rootTable_[o] = next;
                }
                states_[state].edges.push_back(Edge{b, o, next});
            }
            state = next;
        }
        states_[state].output = static_cast<uint32_t>(k.size());
    }
    // Failure links, breadth first.
    std::deque<uint32_t> queue;
    for (const Edge& e : states_[0].edges) {
        states_[e.target].failure = 0;
        queue.push_back(e.target);
    }
    while (!queue.empty()) {
        const uint32_t s = queue.front();
        queue.pop_front();
        for (const Edge& e : states_[s].edges) {
            const uint32_t t = e.target;
            // Breadth-first order guarantees that the failure links of shallower states are
            // already set when they are followed here.
            uint32_t f = states_[s].failure;
            uint32_t target;
            for (;;) {
                if (f == 0) {
                    target = rootTable_[e.byte];
                    break;
                }
                const uint32_t n = edgeOf(states_[f], e.byte);
                if (n != kNone) {
                    target = n;
                    break;
                }
                f = states_[f].failure;
            }
            if (target == t) target = 0;
            states_[t].failure = target;
            // Lets a keyword that ends inside a longer one be seen. With "abcd" and "bc", the
            // state for "abc" takes output 2 from "bc". A state's own, longer output is kept.
            if (states_[t].output == 0) states_[t].output = states_[target].output;
            queue.push_back(t);
        }
    }
}

uint32_t ACSearch::step(uint32_t state, unsigned char c) const {
    while (state != 0) {
        const uint32_t next = edgeOf(states_[state], c);
        if (next != kNone) return next;
        state = states_[state].failure;
    }
    return rootTable_[c];
}

// After a hit the scan goes on until the automaton returns to its root, because a longer keyword
// that began earlier may still finish: with "abcd" and "bc" in "abcd", the hit at 1 gives way to
// the one at 0. For equal starts the first to finish stays, so "ab" is reported before "abc".
const char* ACSearch::search(const char* text, std::size_t length, std::size_t* matchLength) const {
    if (length == 0) length = std::strlen(text);
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    if (shortest_ == 0) return nullptr;
    const helper::MBCSUtil util(code_);
    long best = -1;
    std::size_t bestLength = 0;
    uint32_t state = 0;
    std::size_t i = 0;
    while (i < length) {
        state = step(state, t[i]);
        if (state != 0) {
            ++i;
            const uint32_t out = states_[state].output;
            if (out) {
                const std::size_t start = i - out;
                if (util.scanJCharPart(t, t + start) != 2 &&
                    (best < 0 || static_cast<long>(start) < best)) {
                    best = static_cast<long>(start);
                    bestLength = out;
                }
            }
            continue;
        }
        // At the root no partial match is pending and none starts at i, so the window may jump.
        // The next start is i + 1 at the earliest, which needs i + shortest_ to lie inside the
        // text.
        if (best >= 0 || i + shortest_ >= length) break;
        i += shift_[t[i + shortest_]];
    }
    if (best < 0) return nullptr;
    if (matchLength) *matchLength = bestLength;
    return text + best;
}

long ACSearch::search(const std::string& text, std::size_t* matchLength) const {
    if (text.empty()) return -1;
    const char* found = search(text.c_str(), text.size(), matchLength);
    return found ? found - text.c_str() : -1;
}

// When a single-keyword searcher is set, the other is not consulted, even if nothing is found.
long REKeywordSearch::search(const char* text, unsigned long length) const {
    const char* found = nullptr;
    if (single_) {
        found = single_->search(text, length);
    } else if (multiple_) {
        std::size_t n = 0;
        found = multiple_->search(text, length, &n);
    }
    return found ? found - text : -1;
}

}  // namespace tallvane::regexp
