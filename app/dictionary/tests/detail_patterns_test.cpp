/*
 * Pins down how panel selections map to pattern rows, how verb rows map to the pattern shown, and
 * how flag letters in a dictionary line are counted. The first two parts belong together:
 * ParsePttn can answer rows 21 to 24 for a verb, and verbShownPattern turns these into the
 * ordinary pattern numbers. The cases are tables of input and expected result.
 */
#include <gtest/gtest.h>

#include <string>

#include "wb/dictionary/detail_patterns.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/sjis_convert.h"

namespace {

// Drops the zero byte the converter may leave at the end, so that the lines given to HasDicFlag
// hold text only.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// found holds the item numbers in the order given, with 0 for an empty place, and row is the
// expected answer, -1 for no match. view names the case when it fails.
struct PatternCase {
    const char* view;
    const PanelPatternRow* table;
    std::array<short, 3> found;
    int row;
};

// The order of a pair does not matter where both orders are listed: {1, 9} and {9, 1} give row 9,
// {3, 1} and {1, 3} give row 21. The item numbers do matter, since {3, 2} gives row 8 instead. The
// same numbers also mean different rows in different tables: {1, 2, 0} is row 2 for a noun and no
// match for an adjective.
TEST(DetailPatterns, RecognisesThePatternFromThePanelsInAnyOrder) {
    const PatternCase cases[] = {
        {"verb, no items", verbPat(), {0, 0, 0}, 1},
        {"verb, object", verbPat(), {1, 0, 0}, 2},
        {"verb, object and preposition", verbPat(), {1, 9, 0}, 9},
        {"verb, preposition and object", verbPat(), {9, 1, 0}, 9},
        {"verb, indirect then direct object", verbPat(), {3, 2, 0}, 8},
        {"verb, the objects as the reader meets them", verbPat(), {3, 1, 0}, 21},
        {"verb, the objects the other way round", verbPat(), {1, 3, 0}, 21},
        {"verb, object and noun complement as read", verbPat(), {1, 4, 0}, 22},
        {"verb, object and that-clause as read", verbPat(), {3, 13, 0}, 23},
        {"verb, object and to-infinitive as read", verbPat(), {1, 12, 0}, 24},
        {"verb, that-clause and object match nothing", verbPat(), {13, 1, 0}, -1},
        {"verb, three items match nothing", verbPat(), {1, 9, 15}, -1},
        {"noun, head features only", nounPat(), {1, 0, 0}, 1},
        {"noun, prepositional phrase", nounPat(), {1, 2, 0}, 2},
        {"noun, to-infinitive", nounPat(), {1, 3, 0}, 3},
        {"noun, nothing at all", nounPat(), {0, 0, 0}, -1},
        {"adjective, none", adjPat(), {0, 0, 0}, 1},
        {"adjective, interrogative clause", adjPat(), {6, 0, 0}, 7},
        {"adjective, two items", adjPat(), {1, 2, 0}, -1},
        {"preposition, modifies a noun", prepPat(), {2, 1, 0}, 2},
        {"preposition, modifies a verb", prepPat(), {2, 0, 0}, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsePttn(c.table, c.found), c.row) << c.view;
}

TEST(DetailPatterns, TheNeverRowMatchesNothingAndEndsNoTable) {
    for (const auto* table : {nounPat(), verbPat(), adjPat(), prepPat()})
        EXPECT_EQ(ParsePttn(table, {99, 99, 99}), -1);
    // A null table gives the same -1 as a selection that matches nothing.
    EXPECT_EQ(ParsePttn(nullptr, {0, 0, 0}), -1);
}

// Rows 21 to 24 become 8, 11, 14 and 15, while ordinary rows and the -1 of a failed match pass
// through unchanged. So {3, 1} is found as row 21 but shown as 8, the row that {3, 2} gives
// directly.
TEST(DetailPatterns, TheReadOrdersOfAVerbShowAsTheirPatterns) {
    const std::pair<int, int> cases[] = {{21, 8}, {22, 11}, {23, 14}, {24, 15}, {1, 1}, {19, 19}, {-1, -1}};
    for (const auto& [row, shown] : cases) EXPECT_EQ(verbShownPattern(row), shown) << row;
}

// The flag field runs from the first unescaped colon after the word part to the next colon or the
// end of the line, so "x(n)y:NP" counts 2 and "x(n)y::" counts 0. Letters in later fields, such as
// the S after [OC], are not counted.
TEST(DetailPatterns, CountsTheFlagLettersAfterTheWordPart) {
    // The edition is a setting shared by the text helpers, so it is fixed here and the counts do
    // not depend on which tests ran before.
    wb::dictionary::setTextEdition(wb::dictionary::TextEdition::EJ);
    const std::pair<std::string, int> cases[] = {
        {"x(n)y:N:", 1},
        {"x(v)y:P:", 1},
        {"x(n)y:N", 1},
        {"x(n)y::", 0},
        {"x(n)y", 0},
        {S("book(n)本:N:[=N]{も}"), 1},
        {S("give(v)与える::[ON]{を}[QN]{に}"), 0},
        {S("think(v)思う:P:[OC]S{と}"), 1},
        {"x(n)y:NP", 2},
        {"x(n)a\\:N", 0},  // an escaped colon opens no flag field
        {"a:N(n)y", 0},    // nothing before the word part's ")" counts
        {S("x(n)ソ:N"), 1},  // the second byte of a double-byte character escapes nothing
    };
    for (const auto& [line, count] : cases) EXPECT_EQ(HasDicFlag(line), count) << line;
}

}  // namespace
