/*
 * Pins the feature tree, its flat row table and the look-ups over them to fixed counts, codes and
 * labels. One test walks the tree recursively from the root; the other runs the look-ups through a
 * single shared buffer, so each buffer check belongs to the call just before it. Japanese labels
 * are converted to Shift-JIS before they are compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "wb/dicsource/feat_tables.h"
#include "wb/sjis_convert.h"

namespace {

std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    // A trailing NUL would count in the std::string length and make equality with a label fail.
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// Visits a node before its children, so codes come out in preorder; nodes with an empty code are
// counted but not listed. A sibling array ends at a null label, and a leaf may have no array.
void walk(const FeatNode* node, int depth, int& count, int& deepest, std::vector<std::string>& codes) {
    ++count;
    deepest = std::max(deepest, depth);
    if (node->code[0]) codes.push_back(node->code);
    for (const FeatNode* c = node->children; c && c->label; ++c) walk(c, depth + 1, count, deepest, codes);
}

TEST(FeatTables, TaxonomyShape) {
    int count = 0, deepest = 0;
    std::vector<std::string> codes;
    walk(featListRoot(), 0, count, deepest, codes);
    EXPECT_EQ(count, 116);
    EXPECT_EQ(featListNodeCount(), 116);
    EXPECT_EQ(deepest, 6);
    EXPECT_EQ(std::string(featListRoot()->label), S("意味素性"));
    EXPECT_EQ(codes.front(), "DIV");
    EXPECT_EQ(codes.back(), "XLOC");
    // Children before their parent; an "other" code repeats its parent's label.
    const FeatRow* t = featTable();
    EXPECT_STREQ(t[5].code, "XANI");
    EXPECT_EQ(std::string(t[5].label), S("動物"));
    EXPECT_STREQ(t[6].code, "ANI");
    EXPECT_EQ(t[0].parent, 6);
    EXPECT_EQ(t[6].firstChild, 0);
    // One less than the 116 nodes of the walk, which counts the root too.
    EXPECT_EQ(featTableCount(), 115);
}

TEST(FeatTables, LookUps) {
    char buf[128];
    EXPECT_EQ(EjFeatWordToCode(buf, S("人間").c_str()), 3);
    EXPECT_STREQ(buf, "HUMAN");
    EXPECT_EQ(EjFeatWordToCode(buf, S("追加...").c_str()), -1);
    EXPECT_EQ(EjFeatCodeToWord(buf, "it"), 35);
    EXPECT_STREQ(buf, "it");
    // The beginning of a code is no match: "HUMAN" exists, "HUM" is not found.
    EXPECT_EQ(EjFeatCodeToWord(buf, "HUM"), -1);
    EXPECT_EQ(OptWordToCode(buf, S("人間").c_str(), ejFeatTbl()), 3);
    EXPECT_EQ(OptWordToCode(buf, "none", ejFeatTbl()), -1);
    // A miss here empties the buffer, whereas tr_patt_word below leaves it untouched for an
    // unknown kind.
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(tr_feat_sword(buf, "ORG"), 1);
    EXPECT_EQ(std::string(buf), S("組織"));
    EXPECT_EQ(tr_feat_sword(buf, nullptr), -1);
    EXPECT_GE(tr_feat_word(buf, "TAT"), 0);
    EXPECT_EQ(std::string(buf), S("時刻"));
    EXPECT_GE(tr_feat_code(buf, S("乗用車・タクシー").c_str()), 0);
    EXPECT_STREQ(buf, "GIN");
    EXPECT_GE(tr_data_word(buf, "K5"), 0);
    EXPECT_EQ(std::string(buf), S("カ五"));
    EXPECT_EQ(tr_SPdata_word(buf, "CPA"), 1);
    EXPECT_EQ(tr_patt_word(buf, 'S', S("を").c_str()), 1);
    EXPECT_EQ(std::string(buf), S("…ことを"));
    EXPECT_EQ(tr_patt_word(buf, 'S', S("の").c_str()), 1);
    EXPECT_EQ(std::string(buf), S("…こと"));
    EXPECT_EQ(tr_patt_word(buf, 'A', "x"), 1);
    EXPECT_EQ(std::string(buf), S("(形容詞)"));
    std::strcpy(buf, "keep");
    EXPECT_EQ(tr_patt_word(buf, 'Q', "x"), -1);
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(tr_hit_filt("comma"), 0);
    EXPECT_EQ(tr_hit_filt("COMMA"), 1);
    int rows = 0;
    for (const FeatPair* p = dataList(); p->label; ++p) ++rows;
    EXPECT_EQ(rows, 45);
    rows = 0;
    // This table ends at an empty label, dataList at a null one, so the two loop conditions are
    // not interchangeable.
    for (const _jeOptInfo* r = ejFeatTbl(); r->label[0]; ++r) ++rows;
    EXPECT_EQ(rows, 36);
}

}  // namespace
