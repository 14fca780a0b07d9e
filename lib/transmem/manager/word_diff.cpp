/*
 * Compares two texts token by token and reports, as byte offsets and lengths, which stretches were
 * kept, replaced, added or removed. str_sepa cuts each text into tokens, build aligns the two
 * lists with a cost table, traces the cheapest path back and groups its steps into portions.
 * portions1_ and portions2_ run in parallel: entry k of one is the counterpart of entry k of the
 * other. word_diff, column_diff and portion_diff read those lists, so an alignment has to come
 * first; the latter two reuse the previous one when a text is null. The free functions at the end
 * build a fresh aligner per call.
 */
#include "transmem/manager/word_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "transmem/regexp/char_class.h"

namespace quintaris::wordalign {

namespace {

using tallvane::Ctype;
using tallvane::isSjisLead;
using Byte = unsigned char;

constexpr int kTokensBeforeRest = 508;  // after these, the rest of the text is one token

// Kanji numerals as Shift-JIS codes: one to nine, ten, hundred, thousand (these may start a
// number), then ten thousand, hundred million, trillion and zero (these only continue one).
constexpr uint16_t k_digit[16] = {0x88EA, 0x93F1, 0x8E4F, 0x8E6C, 0x8CDC, 0x985A, 0x8EB5, 0x94AA,
                                  0x8BE3, 0x8F5C, 0x9553, 0x90E7, 0x969C, 0x89AD, 0x929B, 0x815A};
// Counts the leading entries of k_digit, so the order of that table matters: moving 0x969C into
// the first twelve would let it begin a number.
constexpr int kNumeralStarters = 12;

constexpr uint16_t kIdeographicSpace = 0x8140;
constexpr uint16_t kIdeographicComma = 0x8141;  // 、
constexpr uint16_t kFullWidthComma = 0x8143;    // ，

bool isBlank(Byte c) { return c == ' ' || c == '\t'; }
bool isSeparator(Byte c) { return c == '-' || c == ',' || c == ';' || c == ':'; }
bool isDigit(Byte c) { return c >= '0' && c <= '9'; }
bool isFinalMark(Byte c) { return c == '.' || c == '?' || c == '!'; }

uint16_t codeAt(const Byte* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// The test of p[1] keeps a lead byte just before the terminator from counting as a pair; stepping
// two bytes there would pass the end of the text.
bool isDoubleByteAt(const Byte* p) { return isSjisLead(p[0]) && p[1]; }

// Full-width digit or kanji numeral at p; `starting` limits the numerals to those that may
// begin a number.
bool isNumeralAt(const Byte* p, bool starting) {
    if (!isDoubleByteAt(p)) return false;
    const uint16_t code = codeAt(p);
    // The full-width digits 0 to 9 are contiguous in Shift-JIS, so a range test covers them.
    if (code >= 0x824F && code <= 0x8258) return true;
    const int n = starting ? kNumeralStarters : 16;
    for (int i = 0; i < n; ++i)
        if (k_digit[i] == code) return true;
    return false;
}

// "<" followed by "$" or by a letter (optionally after "/") starts a tag.
bool startsTag(const Byte* p) {
    if (p[0] != '<') return false;
    if (p[1] == '$') return true;
    // "</b>" is judged by its "b", while "<3" and "< x" are no tags and fall to the ordinary token
    // rules. p[2] is read only after p[1] proved to be "/", so the read stays within the
    // terminated text.
    const Byte c = p[1] == '/' ? p[2] : p[1];
    return Ctype::isAlpha(c);
}

// End (one past) of the tag at p: the ">" that balances it, or the end of the text.
int tagEnd(const Byte* text, int p) {
    // Counts the "<" at p itself. In "<a<b>>c" the count goes 1, 2, 1, 0 and the result is 6, the
    // offset of "c". Scanning single bytes works in Shift-JIS too, because second bytes start at
    // 0x40, above both "<" and ">".
    int open = 1;
    int q = p + 1;
    while (text[q]) {
        if (text[q] == '<') ++open;
        if (text[q] == '>' && --open == 0) return q + 1;
        ++q;
    }
    return q;
}

// An ASCII number at p (a digit, or "$" and a digit; "," and "." only before a digit), or p.
int asciiNumberEnd(const Byte* text, int p) {
    // Returning p means "no number here", which callers test with number > p. In "$1,234, " the
    // first comma is taken because a digit follows; the second is left to become a separator
    // token.
    int q = p;
    if (text[q] == '$') {
        if (!isDigit(text[q + 1])) return p;
        ++q;
    }
    if (!isDigit(text[q])) return p;
    while (text[q]) {
        if (isDigit(text[q])) {
            ++q;
        } else if ((text[q] == ',' || text[q] == '.') && isDigit(text[q + 1])) {
            ++q;
        } else {
            break;
        }
    }
    return q;
}

// A run of separators, else a run of angle brackets (a run that ends in "<" leaves it).
int separatorRunEnd(const Byte* text, int p) {
    int q = p;
    while (isSeparator(text[q])) ++q;
    if (q > p) return q;
    while (text[q] == '<' || text[q] == '>') ++q;
    // Gives a closing "<" back so that it can open a tag: ">><b>" yields ">>" and then "<b>". A
    // lone "<" is kept, since the token must not be empty.
    if (q - p > 1 && text[q - 1] == '<') --q;
    // The result is at least p + 1, so the tokenizing loop moves forward whatever byte it meets.
    return q > p ? q : p + 1;
}

int englishTokenEnd(const Byte* text, int p) {
    // Numbers are tried first, so "3rd" splits into "3" and "rd", whereas "abc3" stays whole
    // because the word scan does not stop at digits.
    const int number = asciiNumberEnd(text, p);
    if (number > p) return number;
    int q = p;
    while (text[q] && !isBlank(text[q]) && !isSeparator(text[q]) && text[q] != '<' &&
           text[q] != '>')
        ++q;
    if (q > p) return q;
    return separatorRunEnd(text, p);
}

int japaneseTokenEnd(const Byte* text, int p) {
    const Byte c = text[p];
    // Single-byte text follows the English rules, except that a word also ends where a byte of
    // 0x81 or more begins, so Latin words and Japanese characters that touch become separate
    // tokens.
    if (c < 0x81) {
        const int number = asciiNumberEnd(text, p);
        if (number > p) return number;
        int q = p;
        while (text[q] && text[q] < 0x81 && !isBlank(text[q]) && !isSeparator(text[q]) &&
               text[q] != '<' && text[q] != '>')
            ++q;
        if (q > p) return q;
        return separatorRunEnd(text, p);
    }
    // A run of numerals is one token, so a changed figure is reported whole. The full-width comma
    // joins only when another numeral follows it: five characters of the form digit, comma, digit,
    // digit, digit give one token of 10 bytes, but a comma after the last digit stays outside.
    if (isNumeralAt(text + p, true)) {
        int q = p + 2;
        for (;;) {
            if (isNumeralAt(text + q, false)) {
                q += 2;
            } else if (isDoubleByteAt(text + q) && codeAt(text + q) == kFullWidthComma &&
                       isNumeralAt(text + q + 2, false)) {
                q += 2;
            } else {
                break;
            }
        }
        return q;
    }
    // Outside numbers each double-byte character is its own token, as Japanese has no blanks to
    // mark words. A byte that forms no pair becomes a token of one byte.
    return isDoubleByteAt(text + p) ? p + 2 : p + 1;
}

bool isTwoByteToken(const Byte* text, const WordPosInfo& w, uint16_t code) {
    return w.length == 2 && codeAt(text + w.start) == code;
}

// Folds ASCII letters only; the bytes of double-byte characters compare exactly.
bool foldedPrefixEqual(const Byte* a, const Byte* b, int n) {
    for (int i = 0; i < n; ++i) {
        // Pairs are stepped over together because a second byte can look like an ASCII letter:
        // folding would make 0x8341 and 0x8361 equal, 0x41 and 0x61 being "A" and "a". A lead byte
        // at the very end of the prefix is compared alone.
        if (isSjisLead(a[i]) && i + 1 < n) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (Ctype::toLower(a[i]) != Ctype::toLower(b[i])) return false;
    }
    return true;
}

bool sameLetter(Byte c, char letter) { return Ctype::toLower(c) == letter; }

// Alignment table entries.
enum StepFlag : uint8_t {
    // Tells the trace which of the two entries of the preceding cell this entry was built on. An
    // entry with neither kInsertStep nor kDeleteStep is a match.
    kFromRunnerUp = 0x1,
    kTagStep = 0x2,
    kInsertStep = 0x4,
    kDeleteStep = 0x8,
};
// Far above the cost of a real path, yet low enough that adding step costs to it does not overflow
// an int.
constexpr int kImpossible = 1 << 28;

// The default entry has cost 0 and counts as a match, which is what the origin of the table, cell
// (0, 0), relies on.
struct Entry {
    int cost = 0;
    uint8_t flags = 0;
    bool isInsert() const { return flags & kInsertStep; }
    bool isDelete() const { return flags & kDeleteStep; }
    bool isMatch() const { return !(flags & (kInsertStep | kDeleteStep)); }
};
// Keeps the two cheapest ways to reach a cell, because the price of the next step depends on the
// kind of the last one. If an insertion and a match both arrive at cost 4, a following match makes
// them 5 and 4, so discarding the second could lose the cheapest path.
struct Cell {
    Entry best;
    Entry second;
};

enum class Step { Match, Insert, Delete };

// Cost of inserting (or deleting) a token after `from`: the gap, the tag penalty for a run of
// the same kind next to a tag, or 1 for opening a run.
int gapCost(const Entry& from, bool sameKindStep, const WordPosInfo& token, bool otherKindStep) {
    // Replacing one ordinary token by another between matches costs 3 for the deletion, 3 for the
    // insertion and 1 for the match after them, 7 in all. A further token of the same kind in a
    // run adds 2, or 7 when it or the one before it is a tag. An ignorable token after a match is
    // free.
    int cost = from.cost + (token.ignorable ? 0 : 2);
    if (sameKindStep && ((from.flags & kTagStep) || token.tag)) {
        cost += 5;
    } else if (otherKindStep || (from.isMatch() && !token.ignorable)) {
        cost += 1;
    }
    return cost;
}

}  // namespace

WordAligner::WordAligner(Variant variant) : WordAligner(variant, Options{}) {}

WordAligner::WordAligner(Variant variant, Options options) : variant_(variant), options_(options) {
    // Whatever the caller asks for, English tokens are compared by the equal-length branch of
    // tokensEqual.
    if (variant_ == Variant::English) options_.ignoreInflection = false;
}

int WordAligner::str_sepa(const char* source, std::vector<WordPosInfo>& records) const {
    const auto* text = reinterpret_cast<const Byte*>(source);
    const int length = static_cast<int>(std::strlen(source));
    const bool japanese = variant_ == Variant::Japanese;
    // Record 0 is a placeholder, so token i sits at index i and lines up with row or column i of
    // the cost table. It also lets records.back() be read before the first token is stored.
    records.assign(1, WordPosInfo{});
    int p = 0;
    while (isBlank(text[p])) ++p;
    while (text[p] && static_cast<int>(records.size()) - 1 < kMaxTokens - 1) {
        WordPosInfo w;
        w.start = p;
        int end;
        // Token 509 takes everything left, blanks included, which ends the loop. A difference
        // anywhere in that remainder makes the whole of it differ.
        if (static_cast<int>(records.size()) - 1 == kTokensBeforeRest) {
            end = length;
        } else if (startsTag(text + p)) {
            end = tagEnd(text, p);
            // Only "<$" tags carry the tag penalty in the alignment; "<b>" is one token too but is
            // priced like a word.
            w.tag = text[p + 1] == '$';
        } else {
            end = japanese ? japaneseTokenEnd(text, p) : englishTokenEnd(text, p);
        }
        w.length = end - p;
        // records.back() is still the preceding token here. Separators right after a "<$" tag
        // therefore keep their normal cost, while others become free to insert or delete.
        if (options_.ignorePunctuation && !records.back().tag) {
            const bool commaToken = isTwoByteToken(text, w, kIdeographicComma) ||
                                    isTwoByteToken(text, w, kFullWidthComma);
            bool separators = w.length > 0;
            for (int i = 0; i < w.length && separators; ++i)
                separators = isSeparator(text[w.start + i]);
            w.ignorable = commaToken || separators;
        }
        records.push_back(w);
        p = end;
        while (isBlank(text[p])) ++p;
    }

    // Trailing ideographic spaces go.
    while (records.size() > 1 && isTwoByteToken(text, records.back(), kIdeographicSpace))
        records.pop_back();
    // Sentence-final ".", "?" and "!" come off the last token.
    if (records.size() > 1) {
        // With "Stop?!" marks is 2 and the token shrinks to "Stop"; "?!" then becomes a token of
        // its own at offset 4, or vanishes when punctuation is ignored. The backward byte scan
        // cannot hit half a character, as these marks lie below 0x40, where Shift-JIS second bytes
        // begin.
        WordPosInfo& last = records.back();
        int marks = 0;
        while (marks < last.length && isFinalMark(text[last.start + last.length - 1 - marks]))
            ++marks;
        if (marks > 0) {
            if (marks == last.length) {
                // This can leave no token at all: "..." then counts as an empty text in build.
                if (options_.ignorePunctuation) records.pop_back();
            } else {
                last.length -= marks;
                if (!options_.ignorePunctuation) {
                    WordPosInfo mark;
                    // The new record is filled before push_back, which may move the storage and
                    // leave last dangling.
                    mark.start = last.start + last.length;
                    mark.length = marks;
                    records.push_back(mark);
                }
            }
        }
    }
    if (options_.ignorePunctuation) {
        static constexpr uint16_t finals[] = {0x8140, 0x8142, 0x8144, 0x8148, 0x8149};
        // The bound is 2 because of the placeholder: one real token is kept even if it is itself a
        // final mark.
        while (records.size() > 2) {
            const WordPosInfo& last = records.back();
            const bool final = std::any_of(std::begin(finals), std::end(finals), [&](uint16_t c) {
                return isTwoByteToken(text, last, c);
            });
            if (!final) break;
            records.pop_back();
        }
    }
    // Taken before the terminator is added, so the count covers real tokens only.
    const int count = static_cast<int>(records.size()) - 1;
    WordPosInfo terminator;
    // Gives index count + 1 a valid start, so build can look up "the next token" after the last
    // one and get the end of the text.
    terminator.start = length;
    records.push_back(terminator);
    return count;
}

bool WordAligner::tokensEqual(const char* text1, const WordPosInfo& a, const char* text2,
                              const WordPosInfo& b) const {
    const auto* pa = reinterpret_cast<const Byte*>(text1) + a.start;
    const auto* pb = reinterpret_cast<const Byte*>(text2) + b.start;
    if (!options_.ignoreInflection) {
        if (a.length != b.length) return false;
        // Case folding applies only if both tokens begin with a single-byte character; otherwise
        // ignoreCase has no effect and the bytes must be identical.
        if (options_.ignoreCase && pa[0] <= 0x80 && pb[0] <= 0x80)
            return foldedPrefixEqual(pa, pb, a.length);
        return std::memcmp(pa, pb, static_cast<std::size_t>(a.length)) == 0;
    }
    // Ordering the pair by length lets one set of tests serve both directions. Letter case is
    // folded here regardless of ignoreCase. "walk" matches "walks", and "box" matches "boxes".
    const Byte* shorter = a.length <= b.length ? pa : pb;
    const Byte* longer = a.length <= b.length ? pb : pa;
    const int ns = std::min(a.length, b.length);
    const int nl = std::max(a.length, b.length);
    if (foldedPrefixEqual(shorter, longer, ns)) {
        const int extra = nl - ns;
        if (extra == 0) return true;
        if (extra == 1 && sameLetter(longer[ns], 's')) return true;
        if (extra == 2 && sameLetter(longer[ns], 'e') && sameLetter(longer[ns + 1], 's'))
            return true;
    }
    // y -> ies
    if (ns >= 1 && nl == ns + 2 && foldedPrefixEqual(shorter, longer, ns - 1) &&
        sameLetter(shorter[ns - 1], 'y') && sameLetter(longer[ns - 1], 'i') &&
        sameLetter(longer[ns], 'e') && sameLetter(longer[ns + 1], 's'))
        return true;
    return false;
}

int WordAligner::do_word_diff(const char* text1, const char* text2) {
    try {
        return build(text1, text2);
    } catch (const std::bad_alloc&) {
        // Marks the stored result as unusable, so that a later column_diff or portion_diff with
        // null texts returns -1 instead of reading half-built portions.
        nDPInfo_ = ndiff_ = -1;
        return -1;
    }
}

int WordAligner::build(const char* text1, const char* text2) {
    length1_ = static_cast<int>(std::strlen(text1));
    length2_ = static_cast<int>(std::strlen(text2));
    const int c1 = str_sepa(text1, words1_);
    const int c2 = str_sepa(text2, words2_);
    portions1_.clear();
    portions2_.clear();
    // Texts without tokens count as equal even if their blanks differ; there are no portions at
    // all.
    if (c1 == 0 && c2 == 0) {
        nDPInfo_ = ndiff_ = 0;
        return 0;
    }
    if (c1 == 0 || c2 == 0) {
        // One side empty: one portion, the other text whole as a single token.
        auto wholeText = [](std::vector<WordPosInfo>& words, int length) {
            WordPosInfo whole;
            whole.length = length;
            WordPosInfo terminator;
            terminator.start = length;
            words.assign({WordPosInfo{}, whole, terminator});
        };
        DiffPosInfo empty{0, 0, kPortionEmpty, 1};
        if (c1 == 0) {
            wholeText(words2_, length2_);
            portions1_.push_back(empty);
            portions2_.push_back({0, length2_, kPortionChanged, 1});
        } else {
            wholeText(words1_, length1_);
            portions1_.push_back({0, length1_, kPortionChanged, 1});
            portions2_.push_back(empty);
        }
        nDPInfo_ = ndiff_ = 1;
        return 1;
    }

    // cell(i, j) holds the cheapest alignments of the first i tokens of text 1 with the first j of
    // text 2, stored row by row.
    const int width = c2 + 1;
    std::vector<Cell> table(static_cast<std::size_t>(c1 + 1) * width);
    auto cell = [&](int i, int j) -> Cell& {
        return table[static_cast<std::size_t>(i) * width + j];
    };
    const auto& w1 = words1_;
    const auto& w2 = words2_;

    // Along this edge there is nothing but deletions. Opening the run is free here, so two
    // ordinary tokens cost 4, not 5. Both entries are the same, and without kFromRunnerUp the
    // trace stays on best.
    for (int i = 1; i <= c1; ++i) {
        int cost = cell(i - 1, 0).best.cost + (w1[i].ignorable ? 0 : 2);
        if (i > 1 && (w1[i].tag || w1[i - 1].tag)) cost += 5;
        cell(i, 0).best = cell(i, 0).second = Entry{cost, kDeleteStep};
    }
    for (int j = 1; j <= c2; ++j) {
        int cost = cell(0, j - 1).best.cost + (w2[j].ignorable ? 0 : 2);
        if (j > 1 && (w2[j].tag || w2[j - 1].tag)) cost += 5;
        cell(0, j).best = cell(0, j).second = Entry{cost, kInsertStep};
    }

    for (int i = 1; i <= c1; ++i) {
        for (int j = 1; j <= c2; ++j) {
            // The row-by-row order guarantees that these three neighbours are filled in already.
            const Cell& diagonal = cell(i - 1, j - 1);
            const Cell& left = cell(i, j - 1);
            const Cell& upper = cell(i - 1, j);
            const bool equal = tokensEqual(text1, w1[i], text2, w2[j]);
            auto matchFrom = [&](const Entry& e, uint8_t flag) {
                // Unequal tokens are never paired; a replacement appears as a deletion plus an
                // insertion. The gap candidates taken from left.best and upper.best are real
                // paths, so an impossible entry does not remain in the cell.
                if (!equal) return Entry{kImpossible, flag};
                return Entry{e.cost + (e.isMatch() ? 0 : 1), flag};
            };
            const uint8_t insertTag = w2[j].tag ? kTagStep : 0;
            const uint8_t deleteTag = w1[i].tag ? kTagStep : 0;
            // The order decides ties, because a later candidate must be strictly cheaper to become
            // best: a match beats a gap, and an insertion beats a deletion from the same rank.
            const Entry candidates[6] = {
                matchFrom(diagonal.best, 0),
                matchFrom(diagonal.second, kFromRunnerUp),
                {gapCost(left.best, left.best.isInsert(), w2[j], left.best.isDelete()),
                 static_cast<uint8_t>(kInsertStep | insertTag)},
                {gapCost(upper.best, upper.best.isDelete(), w1[i], upper.best.isInsert()),
                 static_cast<uint8_t>(kDeleteStep | deleteTag)},
                {gapCost(left.second, left.second.isInsert(), w2[j], left.second.isDelete()),
                 static_cast<uint8_t>(kInsertStep | kFromRunnerUp | insertTag)},
                {gapCost(upper.second, upper.second.isDelete(), w1[i], upper.second.isInsert()),
                 static_cast<uint8_t>(kDeleteStep | kFromRunnerUp | deleteTag)},
            };
            Entry best = candidates[0];
            Entry second{kImpossible, 0};
            for (int k = 1; k < 6; ++k) {
                const Entry& c = candidates[k];
                // The old best moves down to second, so the cell ends up with the two lowest
                // costs. A tie for second place keeps the earlier candidate, except that the last
                // one (k == 5) displaces it.
                if (c.cost < best.cost) {
                    second = best;
                    best = c;
                } else if (c.cost < second.cost || (k == 5 && c.cost <= second.cost)) {
                    second = c;
                }
            }
            cell(i, j) = Cell{best, second};
        }
    }

    // A tag at the very end of either text makes a final run next to it dearer.
    Cell& last = cell(c1, c2);
    for (Entry* e : {&last.best, &last.second}) {
        if (e->isDelete() && w1[c1].tag) e->cost += 5;
        if (e->isInsert() && w2[c2].tag) e->cost += 5;
    }
    // The surcharge may have reversed the order of the two entries, so they are compared again; a
    // tie stays with best.
    bool fromSecond = last.second.cost < last.best.cost;

    // Trace back.
    std::vector<Step> path;
    // Each step consumes a token of at least one text, so the path has at most c1 + c2 steps.
    path.reserve(static_cast<std::size_t>(c1 + c2));
    int i = c1, j = c2;
    while (i > 0 || j > 0) {
        const Cell& here = cell(i, j);
        const Entry& e = fromSecond ? here.second : here.best;
        Step step = e.isInsert() ? Step::Insert : e.isDelete() ? Step::Delete : Step::Match;
        const int ni = step == Step::Insert ? i : i - 1;
        const int nj = step == Step::Delete ? j : j - 1;
        if (ni < 0 || nj < 0) {
            nDPInfo_ = ndiff_ = -1;
            return -1;
        }
        path.push_back(step);
        // The flag of the entry just used selects the entry to read in the preceding cell. Taking
        // best there regardless would follow a different path from the one that was priced.
        fromSecond = (e.flags & kFromRunnerUp) != 0;
        i = ni;
        j = nj;
    }
    std::reverse(path.begin(), path.end());

    // Walk forward and gather portions: equal runs, and changed portions made of at most one
    // run of deletions and one run of insertions.
    struct Side {
        int first = 0;
        int count = 0;
    };
    Side side1, side2;
    bool open = false;
    bool openEqual = false;
    int runs = 0;  // runs of the open changed portion: 1 or 2
    Step previous = Step::Match;
    bool any = false;
    auto sideRecord = [](const std::vector<WordPosInfo>& words, const Side& s, int emptyAt,
                         int flag) {
        // A side without tokens still needs a position: the start of the token that follows the
        // portion, or the end of the text. For "a b" against "a x b" the added "x" gives text 1 an
        // empty portion at offset 2, where "b" begins.
        if (s.count == 0) return DiffPosInfo{emptyAt, 0, kPortionEmpty, s.first};
        const WordPosInfo& firstWord = words[s.first];
        const WordPosInfo& lastWord = words[s.first + s.count - 1];
        return DiffPosInfo{firstWord.start, lastWord.start + lastWord.length - firstWord.start,
                           flag, s.first};
    };
    auto close = [&](int emptyAt1, int emptyAt2) {
        if (!open) return;
        const int flag = openEqual ? kPortionEqual : kPortionChanged;
        portions1_.push_back(sideRecord(w1, side1, emptyAt1, flag));
        portions2_.push_back(sideRecord(w2, side2, emptyAt2, flag));
        open = false;
    };
    auto startPortion = [&](bool equalPortion, int next1, int next2) {
        // The open portion must be stored before side1 and side2 are reset. The starts of the next
        // tokens are also where an empty side of it is placed.
        close(w1[next1].start, w2[next2].start);
        open = true;
        openEqual = equalPortion;
        side1 = Side{next1, 0};
        side2 = Side{next2, 0};
        runs = 0;
    };
    auto addToken = [&](std::vector<WordPosInfo>& words, Side& s, int index) {
        if (s.count == 0) s.first = index;
        // The open portion is not in the list yet, so the current size is the index it will get on
        // closing.
        words[index].portion = static_cast<int>(portions1_.size());
        words[index].indexInPortion = s.count++;
    };
    i = 0;
    j = 0;
    // The walk stops when a new portion would pass the limit.
    auto full = [&] { return static_cast<int>(portions1_.size()) + 1 >= kMaxPortions; };
    for (const Step step : path) {
        if (step == Step::Match) {
            ++i;
            ++j;
            // Consecutive matches extend the same equal portion; a match after a gap begins a new
            // one.
            if (!(any && previous == Step::Match)) {
                if (any && full()) break;
                startPortion(true, i, j);
            }
            addToken(words1_, side1, i);
            addToken(words2_, side2, j);
        } else {
            const bool insert = step == Step::Insert;
            Side& own = insert ? side2 : side1;
            if (insert) {
                ++j;
            } else {
                ++i;
            }
            // A new portion after a match, or when this would be a third run.
            const bool newPortion =
                !any || previous == Step::Match || (own.count > 0 && previous != step && runs == 2);
            if (newPortion) {
                if (any && full()) break;
                // The side that has not moved has its next token one past its index, hence the + 1
                // on the opposite side. For steps delete, insert, delete the first two share a
                // portion and the third opens another.
                startPortion(false, insert ? i + 1 : i, insert ? j : j + 1);
                runs = 1;
            } else if (previous != step) {
                ++runs;
            }
            if (insert) {
                addToken(words2_, side2, j);
            } else {
                addToken(words1_, side1, i);
            }
        }
        previous = step;
        any = true;
    }
    close(length1_, length2_);

    nDPInfo_ = static_cast<int>(portions1_.size());
    // Counting on text 1 is enough, since a portion is equal on both sides or on neither.
    ndiff_ = static_cast<int>(std::count_if(portions1_.begin(), portions1_.end(),
                                            [](const DiffPosInfo& d) { return d.flag != 0; }));
    return nDPInfo_;
}

int WordAligner::word_diff(const char* text1, const char* text2, int* out1, int* out2, int n) {
    const bool outputs = out1 || out2;
    if (out1 && out2 && n < 4) return -1;
    // The outputs hold pairs of start and length, so n ints make room for n / 2 differences.
    // Without outputs the call merely counts, up to 50.
    const int most = outputs ? n / 2 : 50;
    if (do_word_diff(text1, text2) < 0) return 0;
    int reported = 0;
    for (int k = 0; k < nDPInfo_; ++k) {
        if (portions1_[k].flag == kPortionEqual) continue;
        if (reported >= most) {
            // The pairs that fit have been written by the time this is returned.
            if (outputs) return -1002;
            break;
        }
        if (out1) {
            out1[2 * reported] = portions1_[k].start;
            out1[2 * reported + 1] = portions1_[k].length;
        }
        if (out2) {
            out2[2 * reported] = portions2_[k].start;
            out2[2 * reported + 1] = portions2_[k].length;
        }
        ++reported;
    }
    return reported;
}

int WordAligner::mapPosition(int p, int* flag) const {
    *flag = kPortionEqual;
    for (int k = 0; k < nDPInfo_; ++k) {
        const DiffPosInfo& d1 = portions1_[k];
        const DiffPosInfo& d2 = portions2_[k];
        if (p < d1.start) {
            // In the blank before this portion: the end of the earlier portion in text 2.
            return k > 0 ? portions2_[k - 1].start + portions2_[k - 1].length : 0;
        }
        // A position in a changed portion has no exact counterpart and maps to the start of the
        // other side. An empty portion has length 0, so no position falls inside it and the search
        // goes on.
        if (d1.flag != kPortionEqual) {
            if (p < d1.start + d1.length) {
                *flag = d1.flag;
                return d2.start;
            }
            continue;
        }
        // The blank after an equal portion is treated as part of it, up to the start of the next
        // portion.
        const int nextStart = k + 1 < nDPInfo_ ? portions1_[k + 1].start : d1.start + d1.length;
        if (p >= nextStart) continue;
        // Inside an equal portion: the same offset in the corresponding token of text 2.
        const int firstWord = d1.firstToken;
        int w = firstWord;
        // Finds the last token of this portion that starts at or before p; the size() - 1 bound
        // leaves out the terminator.
        while (w + 1 < static_cast<int>(words1_.size()) - 1 && words1_[w + 1].start <= p &&
               words1_[w + 1].portion == k)
            ++w;
        const WordPosInfo& a = words1_[w];
        const WordPosInfo& b = words2_[d2.firstToken + (w - firstWord)];
        // The cap handles blanks of different width. With "cat  dog" against "cat dog", position 4
        // lies in the wider gap and maps to 3, the end of "cat", while position 6 maps to 5, the
        // "o" of "dog".
        return b.start + std::min(p - a.start, b.length);
    }
    return length2_;  // past the last token
}

int WordAligner::column_diff(const char* text1, const char* text2, int* position, int* result) {
    // With a null text the alignment of the previous call is used again, which saves work when
    // several positions of the same pair are asked for.
    if (text1 && text2 && do_word_diff(text1, text2) < 0) return -1;
    if (nDPInfo_ < 0) return -1;
    int flag = kPortionEqual;
    result[0] = mapPosition(position[0], &flag);
    result[1] = flag;
    // position is both input and output: the offset is read from [0] and the flag is stored in
    // [1], as it is in result[1].
    position[1] = flag;
    return ndiff_;
}

int WordAligner::portion_diff(const char* text1, const char* text2, const int* ranges, int* out,
                              int capacity) {
    if (text1 && text2 && do_word_diff(text1, text2) < 0) return -1;
    if (nDPInfo_ < 0 || capacity < 1) return -1;
    int entries = 0;
    bool overflow = false;
    auto emit = [&](int kind, int start, int length) {
        // One int for the count plus three per entry: a capacity of 7 holds two entries, and a
        // third would need 10.
        if (entries >= kMaxRangeEntries || 1 + 3 * (entries + 1) > capacity) {
            overflow = true;
            return;
        }
        out[1 + 3 * entries] = kind;
        out[2 + 3 * entries] = start;
        out[3 + 3 * entries] = length;
        ++entries;
    };
    // ranges holds a count followed by pairs of start and length in text 1.
    const int count = ranges[0];
    for (int r = 0; r < count && !overflow; ++r) {
        const int s = ranges[1 + 2 * r];
        const int e = s + ranges[2 + 2 * r];
        for (int k = 0; k < nDPInfo_ && !overflow; ++k) {
            const DiffPosInfo& d1 = portions1_[k];
            const DiffPosInfo& d2 = portions2_[k];
            if (d1.flag == kPortionEmpty) {
                // Text that only text 2 has: just before the range, or inside it.
                if (d1.start == s) {
                    emit(kRangeAddedBefore, d2.start, d2.length);
                } else if (d1.start > s && d1.start < e) {
                    emit(kRangeChanged, d2.start, d2.length);
                }
                continue;
            }
            // Clips the portion to the range, so an equal portion is reported only as far as the
            // range covers it.
            const int lo = std::max(s, d1.start);
            const int hi = std::min(e, d1.start + d1.length);
            if (lo >= hi) continue;
            if (d1.flag == kPortionEqual) {
                int flag = 0;
                const int from = mapPosition(lo, &flag);
                const int to = mapPosition(hi - 1, &flag) + 1;  // an end maps by its last byte
                emit(kRangeEqual, from, std::max(to - from, 0));
            } else if (d2.flag == kPortionEmpty) {
                emit(kRangeNothing, d2.start, 0);
            } else {
                // A changed portion touched even partly is reported with its entire text 2 side,
                // and again for another range that touches it.
                emit(kRangeChanged, d2.start, d2.length);
            }
        }
    }
    // Written on overflow too, so the caller can still read the entries that fitted.
    out[0] = entries;
    return overflow ? -1002 : ndiff_;
}

namespace {
int runDiff(WordAligner::Variant variant, WordAligner::Options options, const char* text1,
            const char* text2, int* out1, int* out2, int n) {
    // The aligner lives for this call only, so nothing carries over from one comparison to the
    // next.
    WordAligner aligner(variant, options);
    return aligner.word_diff(text1, text2, out1, out2, n);
}
}  // namespace

int word_diff(const char* text1, const char* text2, int* out1, int* out2, int n) {
    return runDiff(WordAligner::Variant::English, WordAligner::Options{}, text1, text2, out1, out2,
                   n);
}

int word_diff_option(const char* text1, const char* text2, int* out1, int* out2, int n,
                     bool ignoreCase, bool ignorePunctuation) {
    // The flags fill Options by position, and as all are bool the compiler would not notice two of
    // them swapped.
    return runDiff(WordAligner::Variant::English, {ignoreCase, ignorePunctuation, false}, text1,
                   text2, out1, out2, n);
}

int jword_diff(const char* text1, const char* text2, int* out1, int* out2, int n) {
    return runDiff(WordAligner::Variant::Japanese, WordAligner::Options{}, text1, text2, out1, out2,
                   n);
}

int column_diff(const char* text1, const char* text2, int* position, int* result) {
    // The member function takes a null text as a request to reuse its last alignment, and a newly
    // built aligner has none. The three wrappers below check for the same reason.
    if (!text1 || !text2) return -1;
    return WordAligner(WordAligner::Variant::English).column_diff(text1, text2, position, result);
}

int jcolumn_diff(const char* text1, const char* text2, int* position, int* result) {
    if (!text1 || !text2) return -1;
    return WordAligner(WordAligner::Variant::Japanese).column_diff(text1, text2, position, result);
}

int portion_diff(const char* text1, const char* text2, const int* ranges, int* out, int capacity) {
    if (!text1 || !text2) return -1;
    return WordAligner(WordAligner::Variant::English)
        .portion_diff(text1, text2, ranges, out, capacity);
}

int jportion_diff(const char* text1, const char* text2, const int* ranges, int* out, int capacity) {
    if (!text1 || !text2) return -1;
    return WordAligner(WordAligner::Variant::Japanese)
        .portion_diff(text1, text2, ranges, out, capacity);
}

int jword_diff_option(const char* text1, const char* text2, int* out1, int* out2, int n,
                      bool ignoreCase, bool ignorePunctuation, bool ignoreInflection) {
    return runDiff(WordAligner::Variant::Japanese,
                   {ignoreCase, ignorePunctuation, ignoreInflection}, text1, text2, out1, out2, n);
}

}  // namespace quintaris::wordalign
