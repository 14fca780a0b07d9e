/*
 * Scores how alike two texts are and compares texts with their punctuation left out. The English
 * path takes word lists such as the splitter produces, while the Japanese path cuts both texts
 * into character units itself. Each then runs a local alignment over two rolling rows and relates
 * the best cell to the longer side. Tables and vectors are kept between calls to spare
 * allocations, so the rows must be cleared before each alignment.
 */
#include "transmem/database/similarity_calculator.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "transmem/manager/string_utility.h"
#include "transmem/regexp/char_class.h"

namespace {

using tallvane::Ctype;
using tallvane::isSjisLead;
using Byte = unsigned char;

const Byte* bytes(const char* p) { return reinterpret_cast<const Byte*>(p); }

// The length test comes first because w[n - 1] would lie outside an empty word; it also rejects a
// lone "<$".
bool isTagWord(const char* w) {
    const std::size_t n = std::strlen(w);
    return n >= 3 && w[0] == '<' && w[1] == '$' && w[n - 1] == '>';
}

// Skips punctuation and spaces; returns the new position.
const char* skipPunctuation(const char* p) {
    while (int n = NStringUtility::IsPunctuationOrSpace(p)) p += n;
    return p;
}

// Reads one character and moves p past it. A double-byte character becomes one number above 255,
// for example 0x82 0xA0 gives 0x82A0, so it never equals a single byte; case folding applies to
// single bytes alone. The caller must have ruled out the end of the text, or p would step over the
// NUL.
int takeUnit(const char*& p, bool fold) {
    const Byte* b = bytes(p);
    // A lead byte with nothing behind it is read as a single byte, which keeps p from jumping past
    // the NUL.
    if (isSjisLead(b[0]) && b[1]) {
        p += 2;
        return b[0] << 8 | b[1];
    }
    ++p;
    return fold ? Ctype::toUpper(b[0]) : b[0];
}

int japaneseCompare(const char* a, const char* b, bool fold) {
    for (;;) {
        // Skipping comes before the end tests, so trailing punctuation on one side does not make
        // the texts differ.
        a = skipPunctuation(a);
        b = skipPunctuation(b);
        if (!*a) return *b ? -1 : 0;
        if (!*b) return 1;
        const int ua = takeUnit(a, fold);
        const int ub = takeUnit(b, fold);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
}

}  // namespace

int NInt2DArray::SetColumnSize(std::size_t n) {
    // A wider table is kept with its old column count, which is also the row stride in operator[];
    // the extra cells are simply not used.
    if (n <= columns_ && !storage_.empty()) return 1;
    // The old storage is released before the new one is requested, so the two are not held at
    // once. columns_ stays 0 until the allocation has succeeded.
    storage_.clear();
    storage_.shrink_to_fit();
    columns_ = 0;
    try {
        storage_.assign(static_cast<std::size_t>(rows_) * n, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    columns_ = n;
    return 1;
}

void NInt2DArray::Clear() { std::fill(storage_.begin(), storage_.end(), 0); }

int NEnglishWordSplitter::Split(const char* text, int* count, char*** words) {
    enum class State { Start, Separator, Sjis, Word, Symbol };
    const std::size_t length = std::strlen(text);
    // In the worst text every byte is a word of its own and needs a NUL, hence twice the length.
    // The full size must be had now, because words_ keeps pointers into the buffer that a later
    // growth could invalidate.
    char* out = buffer_.SetSize(2 * length + 1);
    if (!out) return -1000;
    words_.clear();
    std::size_t w = 0;
    State state = State::Start;
    auto startWord = [&] {
        // A word is terminated when the next one starts; the last word gets its NUL after the
        // loop.
        if (!words_.empty()) out[w++] = '\0';
        words_.push_back(out + w);
    };
    const char* p = text;
    while (*p) {
        const Byte c = static_cast<Byte>(*p);
        if (const int n = NStringUtility::IsPunctuationOrSpace(p)) {
            p += n;
            state = State::Separator;
            continue;
        }
        if (isSjisLead(c)) {
            // A lead byte at the very end has no second half and is dropped.
            if (!p[1]) break;
            if (state != State::Sjis) startWord();
            out[w++] = p[0];
            out[w++] = p[1];
            p += 2;
            state = State::Sjis;
            continue;
        }
        if (c == '<' && p[1] == '$') {
            // Without a closing bracket the text is no tag, and its first byte falls through to
            // the symbol handling below.
            if (const char* close = std::strchr(p + 2, '>')) {
                startWord();
                const std::size_t n = static_cast<std::size_t>(close - p + 1);
                std::memcpy(out + w, p, n);
                w += n;
                p += n;
                // With the state back at Start, whatever follows directly behind the tag begins a
                // new word instead of joining it.
                state = State::Start;
                continue;
            }
        }
        if (Ctype::isAlnum(c)) {
            if (state != State::Word) startWord();
            state = State::Word;
            out[w++] = *p;
            // A comma between digits is dropped: 1,000 is the word 1000.
            if (NStringUtility::IsCommaBetweenDigits(c, bytes(p + 1))) {
                // The digit has been copied already, so this steps over it and the comma; the
                // state stays Word, and the next digit joins the same word.
                p += 2;
            } else {
                ++p;
            }
            continue;
        }
        // A symbol: inside a word when a letter or digit follows, else a run of symbols.
        if (state == State::Word && Ctype::isAlnum(static_cast<Byte>(p[1]))) {
            out[w++] = *p++;
            continue;
        }
        if (state != State::Symbol) startWord();
        state = State::Symbol;
        out[w++] = *p++;
    }
    if (!words_.empty()) out[w] = '\0';
    *count = static_cast<int>(words_.size());
    *words = words_.data();
    return 0;
}

NEnglishSimilarityCalculator::NEnglishSimilarityCalculator() : equal_(NStringUtility::ExactEqual) {}

void NEnglishSimilarityCalculator::SetCompareMode(bool ignoreCase, bool ignoreSomeDifference,
                                                  int nDifference) {
    // Stored whatever the mode, since Calculate passes it to whichever equality function was
    // chosen.
    nDifference_ = nDifference;
    if (ignoreCase && ignoreSomeDifference) {
        equal_ = NStringUtility::IgnoreDifferenceAndCaseEqual;
    } else if (ignoreSomeDifference) {
        equal_ = NStringUtility::IgnoreDifferenceEqual;
    } else if (ignoreCase) {
        equal_ = NStringUtility::IgnoreCaseEqual;
    } else {
        equal_ = NStringUtility::ExactEqual;
    }
}

void NEnglishSimilarityCalculator::SetParameter(int gap, int match, int tag, int mismatch) {
    gap_ = gap;
    match_ = match;
    tag_ = tag;
    mismatch_ = mismatch;
}

void NEnglishSimilarityCalculator::GetParameter(int* gap, int* match, int* tag,
                                                int* mismatch) const {
    if (gap) *gap = gap_;
    if (match) *match = match_;
    if (tag) *tag = tag_;
    if (mismatch) *mismatch = mismatch_;
}

// A cell holds the best score of an alignment ending at that pair of words, and the best cell
// anywhere is measured against a full match of the longer list. With the default weights "open the
// file" against "open the door" reaches 4 out of 3 * 2, which gives 66 points.
int NEnglishSimilarityCalculator::Calculate(const char* const* words1, int count1,
                                            const char* const* words2, int count2) {
    // S is the shorter list (the second on a tie), L the longer.
    const bool firstShorter = count1 < count2;
    const char* const* shortWords = firstShorter ? words1 : words2;
    const char* const* longWords = firstShorter ? words2 : words1;
    const int s = firstShorter ? count1 : count2;
    const int l = firstShorter ? count2 : count1;
    // An empty longer list or a match weight of 0 would make the divisor at the end zero.
    if (l <= 0 || l * match_ == 0) return 0;
    if (!table_.SetColumnSize(static_cast<std::size_t>(l) + 1)) return -1000;
    // A kept table still holds the cells of the last call. Column 0 of both rows is never written
    // below, so clearing here also provides the zero border that the alignment starts from.
    table_.Clear();

    std::vector<char>& longIsTag = longIsTag_;
    longIsTag.resize(static_cast<std::size_t>(l));
    int tagsLong = 0;
    // Stores the flag and counts it in one step, so that the tag test runs once per long word and
    // not once per cell.
    for (int j = 0; j < l; ++j) tagsLong += longIsTag[j] = isTagWord(longWords[j]);
    int tagsShort = 0;

    int* previous = table_[0];
    int* current = table_[1];
    int best = 0;
    for (int i = 0; i < s; ++i) {
        const char* a = shortWords[i];
        const bool aTag = isTagWord(a);
        tagsShort += aTag;
        for (int j = 0; j < l; ++j) {
            const char* b = longWords[j];
            const bool bTag = longIsTag[j];
            int pair;
            if (aTag || bTag) {
                // A tag pairs with any word at the tag weight; the equality function is not asked.
                pair = tag_;
            } else {
                pair = equal_(a, b, 3, nDifference_) ? match_ : mismatch_;
            }
            const int diagonal = std::max(previous[j] + pair, 0);
            // Moving down the column of a tag adds the tag weight instead of the gap weight, so
            // one tag can stretch over several words of the other list. The horizontal step does
            // the same for a tag in the shorter list.
            const int vertical = previous[j + 1] + (bTag ? tag_ : gap_);
            const int horizontal = current[j] + (aTag ? tag_ : gap_);
            const int value = std::max({diagonal, vertical, horizontal});
            current[j + 1] = value;
            best = std::max(best, value);
        }
        std::swap(previous, current);
    }
    // Tags on one side only earn 2 more each. With the default weights "open <$x>" against "open
    // file" scores 2 for the word, 1 for the tag and 2 as bonus: 5 out of 4 is 125, which the cap
    // below turns into 100.
    int bonus = 0;
    if (tagsShort > 0 && tagsLong == 0) bonus = 2 * tagsShort;
    if (tagsLong > 0 && tagsShort == 0) bonus = 2 * tagsLong;
    const long point = static_cast<long>(best + bonus) * 100 / (static_cast<long>(l) * match_);
    return static_cast<int>(std::min(point, 100L));
}

int NEnglishSimilarityCalculator::IgnorePunctuationCompare(const char* a, const char* b,
                                                           bool foldCase) {
    // Reads one unit, folding punctuation runs into a space (or the end) and dropping a comma
    // between digits. -1 is the end.
    struct Reader {
        const char* p;
        int previous = -1;
        int next(bool fold) {
            // The comma can only be judged together with the unit before it, which is why previous
            // is kept; "1,000" reads the same as "1000".
            if (const unsigned char* digit =
                    NStringUtility::IsCommaBetweenDigits(previous, bytes(p)))
                p = reinterpret_cast<const char*>(digit);
            if (!*p) return -1;
            if (NStringUtility::IsPunctuationOrSpace(p)) {
                p = skipPunctuation(p);
                previous = ' ';
                // Punctuation that runs up to the NUL reads as the end, so "Yes." compares equal
                // to "Yes".
                return *p ? ' ' : -1;
            }
            previous = static_cast<Byte>(*p);
            return takeUnit(p, fold);
        }
    };
    Reader ra{skipPunctuation(a)};
    Reader rb{skipPunctuation(b)};
    for (;;) {
        const int ua = ra.next(foldCase);
        const int ub = rb.next(foldCase);
        if (ua < 0) return ub < 0 ? 0 : -1;
        if (ub < 0) return 1;
        if (ua != ub) return ua < ub ? -1 : 1;
    }
}

void NJapaneseSimilarityCalculator::SetCompareMode(bool ignoreCase, bool ignoreSpace) {
    ignoreCase_ = ignoreCase;
    ignoreSpace_ = ignoreSpace;
}

void NJapaneseSimilarityCalculator::SetParameter(int gap, int match, int tag, int mismatch) {
    gap_ = gap;
    match_ = match;
    tag_ = tag;
    mismatch_ = mismatch;
}

void NJapaneseSimilarityCalculator::cutUnits(const char* text, std::vector<Unit>& units) const {
    units.clear();
    const char* p = text;
    while (*p) {
        unsigned long tagLength = 0;
        // Tags are looked for before punctuation, otherwise their characters could be cut into
        // ordinary units. The value 0 of a tag unit is never compared, as the alignment looks at
        // the flag first.
        if (NPatternTagChecker::GetTag(p, &tagLength)) {
            units.push_back({0, true});
            p += tagLength;
            continue;
        }
        if (ignoreSpace_) {
            if (const int n = NStringUtility::IsPunctuationOrSpace(p)) {
                p += n;
                continue;
            }
        }
        units.push_back({takeUnit(p, ignoreCase_), false});
    }
}

// Uses the same recurrence as the English calculation, with characters as units. With the default
// weights "abc" against "abd" has a best cell of 4 out of 6, so 66 percent becomes 6600, and the 3
// units make it 6603.
int NJapaneseSimilarityCalculator::Calculate(const char* a, const char* b) {
    const std::size_t la = std::strlen(a), lb = std::strlen(b);
    // S is the shorter text by bytes (b on a tie), L the longer.
    const char* shortText = la < lb ? a : b;
    const char* longText = la < lb ? b : a;
    const std::size_t longBytes = std::max(la, lb);
    // A unit takes up at least one byte, so the byte length bounds the number of columns before
    // the texts have been cut.
    if (!table_.SetColumnSize(longBytes + 1)) return -1000;
    table_.Clear();
    try {
        cutUnits(shortText, shorter_);
        cutUnits(longText, longer_);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    // Fewer bytes need not mean fewer units: three single-byte letters are shorter than two
    // double-byte characters, so rows can exceed columns.
    const std::size_t rows = shorter_.size(), columns = longer_.size();

    int* previous = table_[0];
    int* current = table_[1];
    int best = 0;
    // What each column of the longer text adds, taken out of the inner loop: the cost of a
    // step down it and, for a tag, the pair score that any unit gets against it.
    try {
        columnValue_.resize(columns);
        columnTag_.resize(columns);
        columnStep_.resize(columns);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    for (std::size_t j = 0; j < columns; ++j) {
        columnValue_[j] = longer_[j].value;
        columnTag_[j] = longer_[j].tag ? 1 : 0;
        columnStep_[j] = longer_[j].tag ? tag_ : gap_;
    }
    const int* values = columnValue_.data();
    const uint8_t* tag = columnTag_.data();
    const int* step = columnStep_.data();
    for (const Unit& u : shorter_) {
        const int across = u.tag ? tag_ : gap_;
        // The left and diagonal neighbours travel in locals. diagonalBefore takes over the upper
        // cell at the end of each step, because that cell is the diagonal neighbour of the next
        // column.
        int left = current[0];
        int diagonalBefore = previous[0];
        for (std::size_t j = 0; j < columns; ++j) {
            // The whole test "u.tag || tag[j]" selects the tag weight; equality of values matters
            // only between two ordinary units.
            const int pair = u.tag || tag[j] ? tag_ : (u.value == values[j] ? match_ : mismatch_);
            const int up = previous[j + 1];
            const int cell = std::max({std::max(diagonalBefore + pair, 0), up + step[j], left + across});
            current[j + 1] = cell;
            left = cell;
            diagonalBefore = up;
            best = std::max(best, cell);
        }
        std::swap(previous, current);
    }
    const long denominator = static_cast<long>(columns) * match_;
    // The denominator is 0 when the longer text yields no unit, for instance when it consists of
    // spaces and these are ignored.
    const long percentage = denominator == 0 ? 0 : best * 100L / denominator;
    int value;
    if (denominator == 0) {
        value = 0;
    } else if (percentage >= 100) {
        // Units can all match although the bytes differ, for example in letter case when case is
        // ignored; such texts rank below a byte-equal one.
        value = std::strcmp(a, b) == 0 ? 10000 : 9900;
    } else {
        value = static_cast<int>(percentage * 100);
    }
    // The length only breaks ties inside one percentage: held below 100 so that it can never
    // carry the point into the next percentage (or past 16 bits).
    return value + static_cast<int>(std::min<std::size_t>(std::min(rows, columns), 99));
}

int NJapaneseSimilarityCalculator::IgnorePunctuationCompare(const char* a, const char* b) {
    return japaneseCompare(a, b, false);
}

int NJapaneseSimilarityCalculator::IgnorePunctuationAndCaseCompare(const char* a, const char* b) {
    return japaneseCompare(a, b, true);
}

long NJapaneseSimilarityCalculator::RemovePunctuationAndToUpper(char* dst, std::size_t capacity,
                                                                const char* src) {
    std::size_t n = 0;
    const char* p = src;
    for (;;) {
        p = skipPunctuation(p);
        if (!*p) break;
        const Byte c = static_cast<Byte>(*p);
        const std::size_t width = isSjisLead(c) && p[1] ? 2 : 1;
        // The extra 1 reserves room for the NUL: "a b c" becomes "ABC" and needs a capacity of 4.
        // On failure the destination is left as an empty string, not as a cut-off text.
        if (n + width + 1 > capacity) {
            if (capacity) dst[0] = '\0';
            return -1002;
        }
        if (width == 2) {
            dst[n++] = p[0];
            dst[n++] = p[1];
        } else {
            dst[n++] = static_cast<char>(Ctype::toUpper(c));
        }
        p += width;
    }
    // Reached with capacity 0 when nothing remained to copy; even the empty result needs one byte
    // for its NUL.
    if (capacity == 0) return -1002;
    dst[n] = '\0';
    return static_cast<long>(n);
}
