/*
 * Matches the item codes found in up to three positions of a source line against a
 * per-part-of-speech table of patterns, giving a 1-based row number. Verb rows added for
 * alternative readings are then folded onto the pattern they stand for. Separately, counts the
 * flag letters written between colons in a line.
 */
#include "wb/dictionary/detail_patterns.h"

#include <algorithm>

#include "wb/dictionary/text_helpers.h"

namespace {

constexpr PanelPatternRow kNever{99, 99, 99};
constexpr PanelPatternRow kEnd{-1, -1, -1};

constexpr PanelPatternRow kNounPat[] = {{1, 0, 0}, {1, 2, 0}, {1, 3, 0}, kNever, kEnd};

// Row positions are the pattern numbers, so new rows may only go at the end. kNever holds number
// 20, which puts the alternatives at 21 to 24, the numbers verbShownPattern expects.
constexpr PanelPatternRow kVerbPat[] = {
    {0, 0, 0},   {1, 0, 0},  {9, 0, 0},   {15, 0, 0},  {15, 9, 0}, {4, 0, 0},  {7, 0, 0},
    {3, 2, 0},   {1, 9, 0},  {15, 1, 0},  {1, 5, 0},   {1, 8, 0},  {1, 7, 0},  {16, 13, 0},
    {17, 12, 0}, {13, 0, 0}, {11, 0, 0},  {6, 0, 0},   {14, 0, 0}, kNever,
    // The orders in which the reader's lowest-panel-first rule meets patterns 8, 11, 14, 15.
    {3, 1, 0},   {1, 4, 0},  {3, 13, 0},  {1, 12, 0},  kEnd};

constexpr PanelPatternRow kAdjPat[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                                       {5, 0, 0}, {6, 0, 0}, kNever,    kEnd};

constexpr PanelPatternRow kPrepPat[] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, kNever, kEnd};

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

const PanelPatternRow* nounPat() { return kNounPat; }
const PanelPatternRow* verbPat() { return kVerbPat; }
const PanelPatternRow* adjPat() { return kAdjPat; }
const PanelPatternRow* prepPat() { return kPrepPat; }

// Order is ignored because both sides are sorted: found {0, 2, 3} matches verb row {3, 2, 0} and
// gives 8. Skipped kNever rows still count in the numbering.
int ParsePttn(const PanelPatternRow* table, const std::array<short, 3>& found) {
    if (!table) return -1;
    std::array<short, 3> want = found;
    std::sort(want.begin(), want.end());
    for (int n = 0; table[n] != kEnd; ++n) {
        if (table[n] == kNever) continue;
        std::array<short, 3> row = table[n];
        std::sort(row.begin(), row.end());
        if (row == want) return n + 1;
    }
    return -1;
}

int verbShownPattern(int row) {
    switch (row) {
    case 21: return 8;
    case 22: return 11;
    case 23: return 14;
    case 24: return 15;
    default: return row;
    }
}

int HasDicFlag(const std::string& line) {
    // A plain byte search is enough here, as ')' (0x29) is never the second byte of a Shift-JIS
    // character.
    const auto close = line.find(')');
    int from = close == std::string::npos ? 0 : static_cast<int>(close);
    int count = 0;
    for (;;) {
        const int colon = RealPos(line, ":", from);
        if (colon < 0) break;
        size_t i = static_cast<size_t>(colon) + 1;
        int letters = 0;
        while (i < line.size() && isAsciiLetter(line[i])) {
            ++letters;
            ++i;
        }
        count += letters;
        // Past the closing colon of a flag field, or past the byte after a bare colon.
        from = letters ? static_cast<int>(i) + 1 : colon + 2;
    }
    return count;
}
