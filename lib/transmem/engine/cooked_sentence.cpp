/*
 * Turns sentences into the form the search compares: a list of morphs, a sorted word list and a
 * feature vector. English text is split into words, blanks and punctuation, and its words are
 * lower-cased, normalized and stripped of stop words. Japanese text is widened to two-byte
 * characters, stripped of tags, spaces and some punctuation, and cut into overlapping pairs of
 * characters. Both leave out pattern tags that start with a bracket and a dollar sign. The result
 * is built in a new data object that replaces the old one at the end; the serializers store the
 * morphs and feature vector, and the sorted lists are derived again on reading.
 */
#include "transmem/engine/cooked_sentence.h"

#include <algorithm>

#include "transmem/engine/word_normalizer.h"
#include "transmem/regexp/mbcs_util.h"
#include "transmem/regexp/regexp.h"

namespace quintaris::engine::tm {

namespace mb = tallvane::regexp::helper;
using tallvane::regexp::Regexp;

const std::string BLANK = " \t\r\n";
const std::string SEPARATOR = [] {
    std::string s;
    for (int c = 0x21; c <= 0x7E; ++c)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            s += static_cast<char>(c);
    return s;
}();
// Has to stay below the two strings it joins: within one source file, globals are initialized in
// the order they are written.
const std::string BLANK_or_SEPARATOR = BLANK + SEPARATOR;

ICookedSentence::~ICookedSentence() = default;

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isSeparator(unsigned char c) {
    // The same 32 characters as SEPARATOR, as ranges. Bytes from 0x80 up are in none of them, so
    // two-byte characters stay inside words.
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// EUC-JP full-width brackets and dollar sign.
constexpr unsigned char kFull = 0xA1;
constexpr unsigned char kFullOpen = 0xE3;
constexpr unsigned char kFullClose = 0xE4;
constexpr unsigned char kFullDollar = 0xF0;

bool at(const std::string& s, std::size_t i, unsigned char a, unsigned char b) {
    return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == a &&
           static_cast<unsigned char>(s[i + 1]) == b;
}

// Where the contents of a tag starting at `position` begin, or kNoTag.
std::size_t tagContentStart(const std::string& text, std::size_t position) {
    // Both characters must be of the same width: "<$" takes two bytes, the full-width pair four. A
    // half-width bracket before a full-width dollar sign starts no tag.
    if (at(text, position, '<', '$')) return position + 2;
    if (position + 3 < text.size() && at(text, position, kFull, kFullOpen) &&
        at(text, position + 2, kFull, kFullDollar))
        return position + 4;
    return kNoTag;
}

// The bracket pattern [<>＜＞] in EUC-JP bytes, compiled once per thread.
Regexp& bracketRegexp() {
    // The match is read back from the object after regexec, so threads must not share it. Within a
    // thread, getMatchedRange has to be called before the next regexec.
    thread_local Regexp re(std::string("[<>\xA1\xE3\xA1\xE4]"), tallvane::regexp::kReEUC);
    return re;
}

bool isOpening(const std::string& text, std::size_t pos) {
    // Anything else counts as closing, so callers may ask only at a position where the bracket
    // pattern matched.
    return text[pos] == '<' || at(text, pos, kFull, kFullOpen);
}

// Every bracket of a text with its matching closing bracket, found in one pass, so that tags
// are resolved in linear time however they nest. Parts of the text may be removed later (whole
// tags, which are balanced, or characters that are no brackets); brackets inside a removed
// range are marked dead. A lookup that finds no live bracket falls back to the plain scan.
class TagScanner {
public:
    explicit TagScanner(const std::string& text) {
        // Keeps the indexes of open brackets on a stack. In "<$a<b>c>" the brackets lie at 0, 3, 5
        // and 7: the one at 5 closes 3, and the one at 7 closes 0. A closing bracket with an empty
        // stack gets no partner.
        Regexp& re = bracketRegexp();
        std::vector<std::size_t> open;
        std::size_t pos = 0;
        while (pos < text.size() && re.regexec(text.data() + pos, text.size() - pos)) {
            // Ranges are relative to the pointer given to regexec, so `pos` is added to get
            // offsets in the text.
            const auto r = re.getMatchedRange(0);
            const std::size_t start = pos + static_cast<std::size_t>(r.start);
            const std::size_t end = pos + static_cast<std::size_t>(r.end);
            brackets_.push_back({start, end, kNoTag, false});
            if (isOpening(text, start)) {
                open.push_back(brackets_.size() - 1);
            } else if (!open.empty()) {
                brackets_[open.back()].match = brackets_.size() - 1;
                open.pop_back();
            }
            pos = end;
        }
    }

    // The end of a tag whose opening bracket is at `start` and whose contents begin at `from`.
    std::size_t tagEnd(const std::string& text, std::size_t start, std::size_t from) const {
        // The binary search needs the brackets in rising position, which the single left-to-right
        // pass gives.
        const auto it = std::lower_bound(brackets_.begin(), brackets_.end(), start,
                                         [](const Bracket& b, std::size_t p) { return b.pos < p; });
        if (it != brackets_.end() && it->pos == start && !it->dead) {
            // An opening bracket without a partner is answered at once. Scanning the rest of the
            // text for each of them would make the cost quadratic.
            if (it->match == kNoTag) return kNoTag;
            return brackets_[it->match].end;
        }
        // Reached when setSentence has moved a bracket to a new place. With a full-width "<", a
        // space, then "$x>", removing the space moves the "<" from 0 to 2, where no bracket was
        // recorded.
        return find_tag_end_position(text, from);
    }

    void removed(std::size_t begin, std::size_t end) {
        auto it = std::lower_bound(brackets_.begin(), brackets_.end(), begin,
                                   [](const Bracket& b, std::size_t p) { return b.pos < p; });
        for (; it != brackets_.end() && it->pos < end; ++it) it->dead = true;
    }

    std::size_t matchTag(const std::string& text, std::size_t position) const {
        // kNoTag means either that no tag begins here or that it is never closed; callers treat
        // the two alike.
        const std::size_t from = tagContentStart(text, position);
        if (from == kNoTag) return kNoTag;
        return tagEnd(text, position, from);
    }

private:
    struct Bracket {
        std::size_t pos;
        std::size_t end;
        std::size_t match;  // index of the matching closing bracket
        bool dead;
    };
    std::vector<Bracket> brackets_;
};

void morphEuc(const std::string& text, std::vector<EnMorph>& morphs, bool& pattern) {
    morphs.clear();
    pattern = false;
    TagScanner tags(text);
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        std::size_t q = pos;
        while (q < n && isBlank(static_cast<unsigned char>(text[q]))) ++q;
        if (q > pos) {
            morphs.push_back({text.substr(pos, q - pos), kCategoryBlank, pos, q - pos});
            pos = q;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[pos]);
        if (isSeparator(c)) {
            // An unclosed "<$" yields kNoTag and falls through, so its "<" and "$" become ordinary
            // punctuation.
            const std::size_t end = c == '<' ? tags.matchTag(text, pos) : kNoTag;
            if (end != kNoTag) {
                pattern = true;
                pos = end;
                continue;
            }
            morphs.push_back({text.substr(pos, 1), kCategoryPunctuation, pos, 1});
            ++pos;
            continue;
        }
        q = pos;
        // A word ends at any separator, so "don't" becomes "don", "'" and "t".
        while (q < n && !isBlank(static_cast<unsigned char>(text[q])) &&
               !isSeparator(static_cast<unsigned char>(text[q])))
            ++q;
        morphs.push_back({text.substr(pos, q - pos), kCategoryWord, pos, q - pos});
        pos = q;
    }
}

}  // namespace

std::size_t find_tag_end_position(const std::string& text, std::size_t from) {
    Regexp& re = bracketRegexp();
    // Starts at 1 because the caller has already passed the opening bracket. For "<$a<b>c>" and
    // `from` = 2 the depth goes 2, 1, 0, and the result is 8, just past the last bracket.
    std::size_t depth = 1;
    std::size_t pos = from;
    while (pos < text.size()) {
        if (!re.regexec(text.data() + pos, text.size() - pos)) return kNoTag;
        const auto r = re.getMatchedRange(0);
        const std::size_t start = pos + static_cast<std::size_t>(r.start);
        pos += static_cast<std::size_t>(r.end);
        if (isOpening(text, start)) {
            ++depth;
        } else if (--depth == 0) {
            return pos;
        }
    }
    return kNoTag;
}

std::size_t match_old_format_pattern_tag(const std::string& text, std::size_t position) {
    // Scans afresh on each call, unlike TagScanner, so it suits single lookups better than a walk
    // over a whole text.
    const std::size_t from = tagContentStart(text, position);
    if (from == kNoTag) return kNoTag;
    return find_tag_end_position(text, from);
}

void english_simple_morpher(const std::string& text, std::vector<EnMorph>& morphs,
                            bool& pattern) {
    std::string euc;
    // Needed before splitting: the second byte of a Shift-JIS character can equal an ASCII
    // separator such as "[" or "|", while EUC bytes of such characters are above 0x7F. Morph words
    // and positions therefore refer to the EUC text.
    mb::strSJIStoEUC(text, euc);
    morphEuc(euc, morphs, pattern);
}

void english_simple_morpher(const std::vector<std::string>& words, std::vector<EnMorph>& morphs,
                            bool& pattern) {
    morphs.clear();
    // Ready-made words are neither converted nor searched for tags, so they never make a pattern.
    pattern = false;
    std::size_t offset = 0;
    for (const std::string& w : words) {
        if (!w.empty()) {
            int category = kCategoryWord;
            if (w.size() == 1 && isBlank(static_cast<unsigned char>(w[0])))
                category = kCategoryBlank;
            else if (w.size() == 1 && isSeparator(static_cast<unsigned char>(w[0])))
                category = kCategoryPunctuation;
            morphs.push_back({w, category, offset, w.size()});
        }
        // Offsets are those of the words joined with one space. An empty word gives no morph but
        // still counts: in "a", "", "b" the last lies at 3.
        offset += w.size() + 1;
    }
}

void english_exact_morpher(const std::string& text, std::vector<EnMorph>& morphs, bool& pattern) {
    english_simple_morpher(text, morphs, pattern);
}

void english_exact_morpher(const std::vector<std::string>& words, std::vector<EnMorph>& morphs,
                           bool& pattern) {
    english_simple_morpher(words, morphs, pattern);
}

void utyCopyMorphsWithNormalized(const std::vector<PlainMorphDataE>& morphs,
                                 std::vector<PlainMorphDataE>& normalized) {
    WordNormalizer normalizer;
    // The output is cleared before the input is read, so the two must be different vectors. Blanks
    // and punctuation are kept as well, because utySortAndUniqueMorphs pairs both lists by index.
    normalized.clear();
    normalized.reserve(morphs.size());
    for (const PlainMorphDataE& m : morphs) {
        std::string w = m.word;
        WordNormalizer::toLower(w);
        normalized.push_back({normalizer.normalize(w), m.category});
    }
}

void utySortAndUniqueMorphs(const std::vector<PlainMorphDataE>& morphs,
                            const std::vector<PlainMorphDataE>& normalized,
                            std::vector<std::string>& sorted) {
    sorted.clear();
    for (std::size_t i = 0; i < normalized.size(); ++i) {
        if (normalized[i].category & kCategoryNotWord) continue;
        // The stop word test looks at the word as written and at its normalized form.
        if (is_stop_word(morphs[i].word, normalized[i].word)) continue;
        sorted.push_back(normalized[i].word);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

void utyCopyMorphsAndSort(const std::vector<PlainMorphDataJ>& morphs,
                          std::vector<std::string>& sorted) {
    sorted.clear();
    sorted.reserve(morphs.size());
    // Bigrams are four bytes: sorted as big-endian integers, which is their byte order.
    std::vector<uint32_t> keys;
    keys.reserve(morphs.size());
    for (const PlainMorphDataJ& m : morphs) {
        // One morph of another size leaves `keys` short, so the test below fails and the strings
        // themselves are sorted. Duplicates stay in either case, unlike in the English list.
        if (m.word.size() != 4) break;
        const auto* b = reinterpret_cast<const unsigned char*>(m.word.data());
        keys.push_back(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
    }
    if (keys.size() == morphs.size()) {
        std::sort(keys.begin(), keys.end());
        for (uint32_t k : keys) {
            // The bytes A4 A2 A4 A4 became the key 0xA4A2A4A4 and are taken apart again here. The
            // array has no terminator, so the length is passed along.
            const char bytes[4] = {static_cast<char>(k >> 24), static_cast<char>(k >> 16),
                                   static_cast<char>(k >> 8), static_cast<char>(k)};
            sorted.emplace_back(bytes, 4);
        }
        return;
    }
    for (const PlainMorphDataJ& m : morphs) sorted.push_back(m.word);
    std::sort(sorted.begin(), sorted.end());
}

// ---------------------------------------------------------------------------------------------
// English

void CookedSentenceDataE::cook(const std::vector<EnMorph>& made) {
    morphs.clear();
    for (const EnMorph& m : made)
        if (m.length > 0) morphs.push_back({m.word, m.category});
    // Each step feeds the next: morphs, normalized morphs, sorted words, feature bits. `sentence`
    // and `pattern` are left to the caller.
    utyCopyMorphsWithNormalized(morphs, normalizedMorphs);
    utySortAndUniqueMorphs(morphs, normalizedMorphs, sortedWords);
    featureVector = FeatureVector();
    for (const std::string& w : sortedWords) featureVector.setFeatureBitSB(w);
}

template <class Out>
void CookedSentenceDataE::serialize(Out& out) const {
    // deserialize reads the fields in this same order. The normalized morphs, the sorted words and
    // `pattern` are not written.
    out << sentence;
    featureVector.serialize(out);
    out.packULong(static_cast<uint32_t>(morphs.size()));
    for (const PlainMorphDataE& m : morphs) {
        out << m.word;
        out.packULong(static_cast<uint32_t>(m.category));
    }
}

template <class In>
void CookedSentenceDataE::deserialize(In& in, bool derive) {
    in >> sentence;
    featureVector.deserialize(in);
    const uint32_t count = in.unpackULong();
    // Checked before the reserve, so that a damaged count does not decide how much memory is asked
    // for. The product is made in 64 bits, as 0x80000000 * 2 would wrap to 0 in 32.
    in.source().requireAvailable(uint64_t(count) * 2);  // every morph takes two bytes or more
    morphs.clear();
    morphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        PlainMorphDataE m;
        in >> m.word;
        m.category = static_cast<int32_t>(in.unpackULong());
        morphs.push_back(std::move(m));
    }
    pattern = false;
    // Without `derive` the normalized morphs and sorted words are not filled; the feature vector
    // is there either way, since it was stored.
    if (!derive) return;
    utyCopyMorphsWithNormalized(morphs, normalizedMorphs);
    utySortAndUniqueMorphs(morphs, normalizedMorphs, sortedWords);
}

bool CookedSentenceE::setSentence(const std::string& text, bool, bool) {
    // Built aside and moved in last: an exception on the way leaves the former sentence in place.
    // The two flags have no effect for English.
    auto data = std::make_shared<CookedSentenceDataE>();
    data->sentence = text;
    std::vector<EnMorph> made;
    english_simple_morpher(text, made, data->pattern);
    data->cook(made);
    data_ = std::move(data);
    return true;
}

bool CookedSentenceE::setSentence(const std::vector<std::string>& words, bool, bool) {
    auto data = std::make_shared<CookedSentenceDataE>();
    std::vector<EnMorph> made;
    english_simple_morpher(words, made, data->pattern);
    for (std::size_t i = 0; i < words.size(); ++i) {
        // One space between words, which matches the offsets the morpher counts for the same list.
        if (i) data->sentence += ' ';
        data->sentence += words[i];
    }
    data->cook(made);
    data_ = std::move(data);
    return true;
}

void CookedSentenceE::deserialize(FileInputSerializer& in) {
    auto data = std::make_shared<CookedSentenceDataE>();
    data->deserialize(in);
    data_ = std::move(data);
}

void CookedSentenceE::deserialize(BufferedInputSerializer& in) {
    auto data = std::make_shared<CookedSentenceDataE>();
    data->deserialize(in);
    data_ = std::move(data);
}

void CookedSentenceE::deserializeTexts(BufferedInputSerializer& in) {
    auto data = std::make_shared<CookedSentenceDataE>();
    data->deserialize(in, false);
    data_ = std::move(data);
}

// ---------------------------------------------------------------------------------------------
// Japanese

namespace {
bool isRemovablePunctuation(const std::string& s, std::size_t i) {
    // Needs both bytes, so an odd byte at the end of the text is never taken for punctuation.
    if (i + 1 >= s.size() || static_cast<unsigned char>(s[i]) != kFull) return false;
    const auto b = static_cast<unsigned char>(s[i + 1]);
    return (b >= 0xA2 && b <= 0xAA) || (b >= 0xBC && b <= 0xBE) || b == 0xDD;
}
}  // namespace

void CookedSentenceDataJ::setSentence(const std::string& text, bool, bool second) {
    original = text;
    std::string full;
    // Widening gives the walk below its fixed step of two bytes per character. `original` keeps
    // the text as it came.
    mb::strHanToZenSJIS(text.c_str(), full);
    std::string w;
    mb::strSJIStoEUC(full, w);
    morphs.clear();
    pattern = false;
    // Fewer than two characters make no pair, so the text is kept as it is, with nothing removed.
    if (w.size() < 4) {
        sentence = std::move(w);
        finish();
        return;
    }
    // The walk removes tags, spaces and punctuation at i or i + 2. To stay linear, the text
    // before i is moved to `kept` as i advances, and the rest is w[r, end): a removal at i drops
    // bytes at r; a removal at i + 2 moves the character at i forward over the removed bytes.
    TagScanner tags(w);
    std::string kept;
    kept.reserve(w.size());
    std::size_t r = 0;
    const std::size_t n = w.size();
    // Example for the second case: with X at 0, a space at 2 and Y at 4, removing 2 to 4 copies X
    // to 2 and sets r to 2, so that X and Y are neighbours.
    const auto removeAt = [&](std::size_t begin, std::size_t end) {
        tags.removed(begin, end);
        if (begin == r) {
            r = end;
        } else {  // begin == r + 2: keep the character at r
            w[end - 2] = w[r];
            w[end - 1] = w[r + 1];
            r = end - 2;
        }
    };
    const auto advance = [&] {
        kept.append(w, r, 2);
        r += 2;
    };
    while (r + 3 < n) {
        std::size_t e = tags.matchTag(w, r);
        if (e != kNoTag) {
            removeAt(r, e);
            pattern = true;
            continue;
        }
        e = tags.matchTag(w, r + 2);
        if (e != kNoTag) {
            removeAt(r + 2, e);
            pattern = true;
            // Stepping over the character before the tag keeps pairs from spanning it: A, a tag,
            // B, C gives the sentence ABC but only the pair BC.
            advance();
            continue;
        }
        if (at(w, r, kFull, kFull)) {
            removeAt(r, r + 2);
            continue;
        }
        if (at(w, r + 2, kFull, kFull)) {
            removeAt(r + 2, r + 4);
            // `second` decides whether a space separates: A, space, B gives the pair AB when it is
            // false and none when it is true.
            if (second) advance();
            continue;
        }
        if (isRemovablePunctuation(w, r)) {
            removeAt(r, r + 2);
            continue;
        }
        if (isRemovablePunctuation(w, r + 2)) {
            // No step here whatever `second` is, so characters on both sides of removed
            // punctuation form a pair.
            removeAt(r + 2, r + 4);
            continue;
        }
        // The pair takes four bytes but the walk moves on by two, so ABC gives AB and BC.
        morphs.push_back({w.substr(r, 4), 1});
        advance();
    }
    // Adds what is too short for a pair, normally the last character.
    kept.append(w, r, std::string::npos);
    sentence = std::move(kept);
    finish();
}

void CookedSentenceDataJ::finish() {
    // Needs `sentence` and `morphs` complete, as both go into the feature vector.
    utyCopyMorphsAndSort(morphs, sortedWords);
    featureVector = FeatureVector();
    for (std::size_t i = 0; i + 1 < sentence.size(); i += 2) {
        const unsigned value = static_cast<unsigned char>(sentence[i]) << 8 |
                               static_cast<unsigned char>(sentence[i + 1]);
        // The two bytes are read as one big-endian number: 0xB0A1 sets a bit of its own, while
        // 0xA4A2 counts only through the pairs it is in.
        if (value > 0xB0A0) featureVector.setFeatureBitWB(sentence.substr(i, 2));
    }
    for (const std::string& b : sortedWords) featureVector.setFeatureBitWB(b);
}

template <class Out>
void CookedSentenceDataJ::serialize(Out& out) const {
    out << sentence << original;
    // Unlike the English form, the pattern flag is stored here, between the texts and the feature
    // vector.
    out.packULong(pattern ? 1 : 0);
    featureVector.serialize(out);
    out.packULong(static_cast<uint32_t>(morphs.size()));
    for (const PlainMorphDataJ& m : morphs) {
        out << m.word;
        out.packULong(static_cast<uint32_t>(m.flag));
    }
}

template <class In>
void CookedSentenceDataJ::deserialize(In& in, bool derive) {
    in >> sentence >> original;
    pattern = in.unpackULong() != 0;
    featureVector.deserialize(in);
    const uint32_t count = in.unpackULong();
    in.source().requireAvailable(uint64_t(count) * 2);
    morphs.clear();
    morphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        PlainMorphDataJ m;
        in >> m.word;
        m.flag = static_cast<int32_t>(in.unpackULong());
        morphs.push_back(std::move(m));
    }
    if (derive) utyCopyMorphsAndSort(morphs, sortedWords);
}

bool CookedSentenceJ::setSentence(const std::string& text, bool first, bool second) {
    auto data = std::make_shared<CookedSentenceDataJ>();
    data->setSentence(text, first, second);
    data_ = std::move(data);
    return true;
}

bool CookedSentenceJ::setSentence(const std::vector<std::string>& words, bool first,
                                  bool second) {
    std::string joined;
    // Joined without spaces, so pairs also form across the borders of the given words.
    for (const std::string& w : words) joined += w;
    return setSentence(joined, first, second);
}

void CookedSentenceJ::deserialize(FileInputSerializer& in) {
    auto data = std::make_shared<CookedSentenceDataJ>();
    data->deserialize(in);
    data_ = std::move(data);
}

void CookedSentenceJ::deserialize(BufferedInputSerializer& in) {
    auto data = std::make_shared<CookedSentenceDataJ>();
    data->deserialize(in);
    data_ = std::move(data);
}

void CookedSentenceJ::deserializeTexts(BufferedInputSerializer& in) {
    auto data = std::make_shared<CookedSentenceDataJ>();
    // Leaves sortedWords empty, which spares the sort for callers that need only the stored
    // fields.
    data->deserialize(in, false);
    data_ = std::move(data);
}

// The template bodies are in this source file, so other files can link only to the types listed
// here; a new output serializer needs its own lines. The input versions are instantiated by their
// uses above.
template void CookedSentenceDataE::serialize(FileOutputSerializer&) const;
template void CookedSentenceDataE::serialize(BufferedOutputSerializer&) const;
template void CookedSentenceDataJ::serialize(FileOutputSerializer&) const;
template void CookedSentenceDataJ::serialize(BufferedOutputSerializer&) const;

}  // namespace quintaris::engine::tm
