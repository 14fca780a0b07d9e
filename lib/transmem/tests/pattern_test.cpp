// Pattern tags: parsing, checks, phrase tables, dummy tags and fitting a query into a pattern.
#include "transmem/manager/pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sjis.h"

namespace {

// Each tag gets a plain word in front of it, so that no two tags touch; tags(2) gives w0, tag $t0,
// w1, tag $t1. Callers use it to reach the limit of ten tags without meeting the adjacency error
// first.
std::string tags(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "w" + std::to_string(i) + " <$t" + std::to_string(i) + "=x> ";
    return s;
}

TEST(Pattern, ParsesTagsWithBalancedBrackets) {
    CPattern p;
    // The text of $n holds a bracket pair of its own, so the tag must end at the outer closing
    // bracket and not at the first one. The unclosed $open at the end is not counted, which leaves
    // two tags.
    ASSERT_EQ(p.GetTags("a <$n/VP=b <c> d> e <$m> f <$open"), 2);
    EXPECT_EQ(p.m_Tags[0].name, "$n");
    EXPECT_EQ(p.m_Tags[0].attr, "/VP");
    EXPECT_EQ(p.m_Tags[0].text, "b <c> d");
    // Both offsets belong to the brackets themselves and end is inclusive: the opening bracket is
    // at 2 and the closing one at 16.
    EXPECT_EQ(p.m_Tags[0].start, 2);
    EXPECT_EQ(p.m_Tags[0].end, 16);
    EXPECT_EQ(p.m_Tags[1].name, "$m");
    EXPECT_EQ(p.m_Tags[1].text, "");
    std::string s = "I have <$n=3> apples and <$m> pears";
    long ranges[4];
    // ranges receives a start and an inclusive end for each tag, as offsets in the cleaned string.
    // The text of $n is the single character at 7, so both values are 7. $m has no text and is
    // marked by an end of -1, while the spaces around it stay and leave two in a row.
    EXPECT_EQ(p.ClearTags(s, ranges), 2);
    EXPECT_EQ(s, "I have 3 apples and  pears");
    EXPECT_EQ(ranges[0], 7);
    EXPECT_EQ(ranges[1], 7);
    EXPECT_EQ(ranges[3], -1);
}

TEST(Pattern, RegistrationChecksGiveTheirCodes) {
    // A code of zero or more is the number of tags and a negative one is the failure. The rows
    // with a repeated name and with adjacent tags have a translation without tags, yet they expect
    // -2 and -3, so those checks must come before the count comparison that gives -1. The name
    // length includes the dollar sign: with 62 letters it is 63 bytes and passes, one more letter
    // gives -5.
    struct Case {
        const char* name;
        std::string org;
        std::string tra;
        int code;
    } cases[] = {
        {"no tags", "apples", "x", 0},
        {"ten tags", tags(10), tags(10), 10},
        {"eleven tags", tags(11), tags(11), -7},
        {"63-byte name", "a <$" + std::string(62, 'n') + "=1> b", "c <$" + std::string(62, 'n') + "=1> d", 1},
        {"64-byte name", "a <$" + std::string(63, 'n') + "=1> b", "c <$" + std::string(63, 'n') + "=1> d", -5},
        {"name twice", "<$a=1> x <$a=2>", "y", -2},
        {"adjacent", "<$a=1>  <$b=2> x", "y", -3},
        {"counts differ", "<$a=1> x", "y", -1},
        {"names differ", "<$a=1> x", "<$b=1> y", -4},
        {"case differs", "<$a=1> x", "<$A=1> y", -4},
        {"reordered", "<$1=a> x <$2=b>", "<$2=b> y <$1=a>", 2},
    };
    // One object serves all rows, so tags parsed for one row must not influence the next.
    CPattern p;
    for (const Case& c : cases) EXPECT_EQ(p.CheckRegTags(c.org.c_str(), c.tra.c_str()), c.code) << c.name;
    EXPECT_EQ(fromSjis(CPattern::GetTagCheckError(-7)), "これ以上タグを指定できません。");
    EXPECT_EQ(fromSjis(CPattern::GetTagCheckError(-1)), "原文と訳文のタグの数が一致しません。");
    // Numbers without a message of their own, including the success value 0, get the fallback text
    // instead of a null pointer.
    EXPECT_EQ(fromSjis(CPattern::GetTagCheckError(-8)), "不明なタグチェックエラーです。");
    EXPECT_EQ(fromSjis(CPattern::GetTagCheckError(0)), "不明なタグチェックエラーです。");
}

// The result is 1 for the samples without Japanese and 2 as soon as a Japanese character occurs,
// whether in the plain text or in the text of a tag. The empty string counts as 1.
TEST(Pattern, LanguageIgnoresTagMarkupButNotTagTexts) {
    EXPECT_EQ(CPattern::CheckLang(""), 1);
    EXPECT_EQ(CPattern::CheckLang("I have <$n=3> apples"), 1);
    EXPECT_EQ(CPattern::CheckLang("I have <$n=" + sjis("三") + "> apples"), 2);
    EXPECT_EQ(CPattern::CheckLang(sjis("りんご")), 2);
}

TEST(Pattern, PhraseTablesInTextAndSlotMode) {
    CPattern p;
    // The table starts with the number of entries, followed by three shorts for each entry: a
    // code, a start and an inclusive end. Entry k therefore begins at index 1 + 3k.
    short table[CPattern::kPhraseTableSize] = {};
    std::vector<std::string> names;
    std::string s = "I <$v/VP=eat> <$o=apples> now";
    // With false as last argument a tag is replaced by its attribute, with true by its text. Here
    // /VP takes offsets 2 to 4, and $o has no attribute and leaves nothing, hence the two spaces
    // before now.
    ASSERT_EQ(p.GetPhraseOne(s, table, names, false), 2);
    EXPECT_EQ(s, "I /VP  now");
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(table[1], 9);
    EXPECT_EQ(table[2], 2);
    EXPECT_EQ(table[3], 4);
    EXPECT_EQ(table[4], 0);
    EXPECT_EQ(table[6], -1) << "a tag without attribute is an empty phrase";
    EXPECT_EQ(names, (std::vector<std::string>{"$v", "$o"}));

    s = "I <$v/VP=eat> apples";
    ASSERT_EQ(p.GetPhraseOne(s, table, names, true), 1);
    EXPECT_EQ(s, "I eat apples");
    // The same tag has code 9 in slot mode above and code 5 here, so the mode decides the code as
    // well as the text.
    EXPECT_EQ(table[1], 5);
    s = sjis("<$a/AP=赤い>りんご");
    ASSERT_EQ(p.GetPhraseOne(s, table, names, false), 1);
    EXPECT_EQ(table[1], 5) << "Japanese slots take the default";

    // Eleven tags: the first ten entries are kept, the rest still become text.
    s = tags(11);
    // The three extra shorts are room for exactly one more entry. An eleventh entry written by
    // mistake would land there and destroy the fill value.
    short guarded[CPattern::kPhraseTableSize + 3];
    std::fill(std::begin(guarded), std::end(guarded), short{0x5A5A});
    // The return value counts all eleven tags, whereas the first element of the table stops at
    // ten. Code that walks the table has to use the table's own count.
    ASSERT_EQ(p.GetPhraseOne(s, guarded, names, true), 11);
    EXPECT_EQ(guarded[0], 10);
    EXPECT_EQ(guarded[CPattern::kPhraseTableSize], 0x5A5A) << "nothing written past the table";
    EXPECT_EQ(s.find("<$"), std::string::npos);
}

TEST(Pattern, PhraseInfoPairsTagsByNameInTheOriginalsOrder) {
    CPattern p;
    short org[CPattern::kPhraseTableSize] = {}, tra[CPattern::kPhraseTableSize] = {};
    std::vector<std::string> names;
    std::string o = "<$1=John> gave <$2=Mary> a book";
    std::string t = sjis("<$2>に<$1>が本をあげた");
    // Both strings are rewritten in place, which is why o and t are set again before each further
    // call.
    ASSERT_EQ(p.GetPhraseInfo(o, t, org, tra, names), 2);
    EXPECT_EQ(o, "John gave Mary a book");
    EXPECT_EQ(names, (std::vector<std::string>{"$1", "$2"}));
    // Translation entry 0 pairs with $1, which stands second in the translation.
    const long second = static_cast<long>(sjis("に").size());
    // $2 leaves no text, so only the two bytes of に stand before $1 and its start is 2. Index 2 is
    // the start in the first entry and index 5 the start in the second.
    EXPECT_EQ(tra[2], second);
    EXPECT_EQ(tra[5], 0);

    o = "<$a=x> and <$b=y>";
    t = sjis("<$A>と<$B>");
    EXPECT_EQ(p.GetPhraseInfo(o, t, org, tra, names), 2) << "pairing ignores case";
    // When the two sides spell a name differently, the translation's spelling is the one returned.
    EXPECT_EQ(names, (std::vector<std::string>{"$A", "$B"}));
    EXPECT_EQ(tra[3], -1) << "slots without attribute are empty";

    // Unpaired tags: (0, -1, -1) entries, the original's first and the translation's after,
    // never more than ten.
    o = "<$a=1> x <$b=2>";
    t = "<$a> y <$c>";
    // Only $a has a partner. $b and $c become the second and third entries, whose starts in the
    // translation table are at indexes 5 and 8.
    ASSERT_EQ(p.GetPhraseInfo(o, t, org, tra, names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"$a", "$b", "$c"}));
    EXPECT_EQ(tra[5], -1);
    EXPECT_EQ(tra[8], -1);
    o = "";
    t = "";
    // No name occurs on both sides, so ten and ten unpaired tags would need twenty entries. This
    // drives the limit through the path for unpaired tags.
    for (int i = 0; i < 10; ++i) {
        o += "<$o" + std::to_string(i) + "=v> w ";
        t += "<$t" + std::to_string(i) + "> w ";
    }
    short guarded[CPattern::kPhraseTableSize + 3];
    std::fill(std::begin(guarded), std::end(guarded), short{0x5A5A});
    EXPECT_EQ(p.GetPhraseInfo(o, t, org, guarded, names), 10);
    EXPECT_EQ(guarded[CPattern::kPhraseTableSize], 0x5A5A) << "nothing written past the table";

    // The same spacing between two tags makes CheckRegTags answer -3, so this call must not be
    // taken as a check for registration.
    o = "<$a=1>  <$b=2> x";
    t = "<$a> y <$b>";
    EXPECT_EQ(p.GetPhraseInfo(o, t, org, tra, names), 2) << "adjacent tags are accepted here";

    // The buffer form writes back only what fits.
    char ob[64] = "<$1=John> runs", tb[8] = "<$1> x";
    EXPECT_EQ(p.GetPhraseInfo(ob, sizeof ob, tb, 2, org, tra), -1002);
    EXPECT_STREQ(ob, "<$1=John> runs");
    EXPECT_EQ(p.GetPhraseInfo(ob, sizeof ob, tb, sizeof tb, org, tra), 1);
    EXPECT_STREQ(ob, "John runs");
}

TEST(Pattern, PhraseTagsSkipBadRangesAndComeBackFromTheOriginal) {
    CPattern p;
    // The first entry covers have at 2 to 5. The name list passed below has three names for five
    // entries, so the last two have no name to look up either.
    short table[CPattern::kPhraseTableSize] = {5, 0, 2, 5, 0, 4, 0, 0, 7, 12, 0, 3, 1, 0, 40, 45};
    std::string s = "I have apples";
    // Entries: "have"; start after end, no name, start after end, beyond the end: skipped.
    p.SetPhraseTags(s, table, {"$a", "$b", ""});
    EXPECT_EQ(s, "I <$a=have> apples");

    std::string org = "I have apples";
    std::string tra = sjis("私はりんごを持つ");
    // One entry pairs apples at 7 to 12 with りんご, which takes bytes 4 to 9 of the translation.
    short op[CPattern::kPhraseTableSize] = {1, 5, 7, 12};
    short tp[CPattern::kPhraseTableSize] = {1, 5, static_cast<short>(sjis("私は").size()),
                                            static_cast<short>(sjis("私はりんご").size() - 1)};
    p.SetPhraseTagsFromOrg(org, tra, op, tp, {"$o"});
    EXPECT_EQ(tra, sjis("私は<$o=apples>を持つ"));
    EXPECT_EQ(tp[0], 1);
    EXPECT_EQ(tp[2], static_cast<short>(sjis("私は").size()));
    // The updated range describes the text without tag markup: apples is six bytes long, so it
    // runs from 4 to 9 although the opening of the tag stands before it in tra.
    EXPECT_EQ(tp[3], static_cast<short>(sjis("私は").size() + 5));
}

TEST(Pattern, DummyTagsMarkWhereTwoSentencesDiffer) {
    CPattern p;
    std::string out;
    // The result is the number of differing portions. The output is the first sentence, with its
    // own word red inside the tag, and the second sentence serves only for comparison.
    EXPECT_EQ(p.SetDummyTagsOntoWords(out, "I have red apples", "I have green apples", false, false, false), 1);
    EXPECT_EQ(out, "I have <$0=red> apples");
    // 17 differing words: no tags at all.
    std::string a, b;
    // The shared word same after each differing word keeps the portions apart, so 17 words count
    // as at least 17 portions.
    for (int i = 0; i < 17; ++i) {
        a += "a" + std::to_string(i) + " same ";
        b += "b" + std::to_string(i) + " same ";
    }
    EXPECT_GE(p.SetDummyTagsOntoWords(out, a, b, false, false, false), 17);
    EXPECT_EQ(out, a);
    // 12 portions fit: names run on past $9 to $A and $B.
    a.clear();
    b.clear();
    for (int i = 0; i < 12; ++i) {
        a += "a" + std::to_string(i) + " same ";
        b += "b" + std::to_string(i) + " same ";
    }
    ASSERT_EQ(p.SetDummyTagsOntoWords(out, a, b, false, false, false), 12);
    // Names take the digits first and then capital letters, so index 10 is $A and index 11 is $B.
    EXPECT_NE(out.find("<$B=a11>"), std::string::npos) << out;
    EXPECT_NE(out.find("<$0=a0>"), std::string::npos) << out;
}

TEST(Pattern, AQueryFitsIntoAPatternOnlyInsideItsTags) {
    CPattern p;
    // A fit needs the fixed words to agree and the tag to receive a real word; a lone comma is
    // refused. An older text in the pattern's tag, such as 3, is replaced by the query's word.
    struct Case {
        const char* name;
        std::string query;
        std::string pattern;
        std::string out;
        int result;
    } cases[] = {
        {"fills the tag", "I have 5 apples", "I have <$n> apples", "I have <$n=5> apples", 1},
        {"keeps the tag's name up to =", "I have 5 apples", "I have <$n=3> apples", "I have <$n=5> apples", 1},
        {"differs outside", "You have 5 pears", "I have <$n> apples", "", 0},
        {"only punctuation", "I have , apples", "I have <$n> apples", "", 0},
        {"equal texts", "I have apples", "I have apples", "I have apples", 0},
    };
    for (const Case& c : cases) {
        std::string out;
        const int r = p.SetTagsOntoWords(out, c.query, c.pattern, false, false, false);
        EXPECT_EQ(r, c.result) << c.name;
        // The out column counts only in rows with a positive result; after a 0 the content of out
        // is left open.
        if (r > 0) {
            EXPECT_EQ(out, c.out) << c.name;
        }
    }
}

TEST(Pattern, SelectionChecksForANewTag) {
    CPattern p;
    const std::string s = "I have <$n=3> red apples.";
    // A result of 1 means that the selection touches a tag, and both ends are then moved to the
    // whole tag, 7 to 12. With -1 or 0 the ends stay as given; -1 goes with the plain words and 0
    // with the places where no tag can be set.
    struct Case {
        const char* name;
        long start, end;
        int result;
        long newStart, newEnd;
    } cases[] = {
        {"inside a tag", 9, 10, 1, 7, 12},
        {"reaching into a tag", 2, 9, 1, 7, 12},
        {"a word after the tag", 14, 16, -1, 14, 16},
        {"right after the tag", 13, 13, 0, 13, 13},
        {"on the final stop", 24, 24, 0, 24, 24},
        {"a word before", 2, 5, -1, 2, 5},
    };
    for (const Case& c : cases) {
        // CheckTags changes its arguments, so it works on copies and the row keeps its input
        // values.
        long start = c.start, end = c.end;
        EXPECT_EQ(p.CheckTags(s, start, end), c.result) << c.name;
        EXPECT_EQ(start, c.newStart) << c.name;
        EXPECT_EQ(end, c.newEnd) << c.name;
    }
    long start = 0, end = 1;
    // The selection itself is plain text before the first tag. Only the number of tags stands in
    // the way, the same ten that CheckRegTags accepts at most.
    const std::string ten = "x " + tags(10);
    EXPECT_EQ(p.CheckTags(ten, start, end), 0) << "ten tags already";
}

TEST(Pattern, SpaceTests) {
    EXPECT_TRUE(CPattern::CheckAllSpace(" \t" + sjis("　") + "\r\n", false));
    EXPECT_FALSE(CPattern::CheckAllSpace(" a ", false));
    // The flag widens what counts as blank: a comma and a lone あ pass with true, while the letters
    // ab still do not.
    EXPECT_TRUE(CPattern::CheckAllSpace(" , ", true));
    EXPECT_TRUE(CPattern::CheckAllSpace(sjis(" あ "), true));
    EXPECT_FALSE(CPattern::CheckAllSpace(" ab ", true));
    // Trimming has to respect character boundaries. In the bytes 83 81 40 the first two form one
    // character and the third is @, so looking only at the last two bytes would cut that character
    // in half.
    EXPECT_EQ(CPattern::TrimRight("ab" + sjis("　") + " \n"), "ab");
    // 0x81 0x40 inside a double-byte character is not an ideographic space.
    EXPECT_EQ(CPattern::TrimRight("\x83\x81\x40"), "\x83\x81\x40") << "a trail byte and @ are no space";
    EXPECT_TRUE(CPattern::IsStringEmpty(nullptr));
    EXPECT_TRUE(CPattern::IsStringEmpty((" " + sjis("　")).c_str()));
    EXPECT_FALSE(CPattern::IsStringEmpty("a"));
    // The same offsets 0 and 0 pass when あ follows the space and fail when a does. Offsets 0 to 1,
    // which span both bytes of あ, fail too.
    EXPECT_TRUE(CPattern::CheckTagsJapNoSel(sjis(" あ"), 0, 0));
    EXPECT_FALSE(CPattern::CheckTagsJapNoSel(" a", 0, 0));
    EXPECT_FALSE(CPattern::CheckTagsJapNoSel(sjis("あ"), 0, 1));
    EXPECT_EQ(CPattern::CompareNoCase("$a", "$A"), 0);
}

}  // namespace
