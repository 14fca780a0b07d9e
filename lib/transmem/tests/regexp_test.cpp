/*
 * Tests the regular expression engine from pattern text to match ranges, substitution and caching.
 * A Regexp compiles its pattern on construction or in regcomp, and only a program that succeeded
 * can find anything with regexec. Ranges are read from the same object afterwards, and reading a
 * group may run the match a second time. The tables cover syntax and error positions, while the
 * later tests bound the memory and work spent on oversized patterns and long texts. The last test
 * changes a process-wide default and has to put it back.
 */
#include "transmem/regexp/regexp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc_probe.h"
#include "sjis.h"
#include "transmem/regexp/re_cache.h"

namespace {

using namespace tallvane::regexp;

// The value -1 is already taken by groups that did not take part in a match, so the marker has to
// be another number.
constexpr int kNoMatch = -2;  // expected start when the text holds no match

// Ranges are byte offsets with an exclusive end. Groups lists only the numbers worth checking in a
// row, so an empty list makes no statement about groups.
struct MatchCase {
    const char* name;
    std::string pattern;
    int options;
    std::string text;
    int start;  // kNoMatch: no match
    int end;
    std::vector<std::pair<int, REMatchRange>> groups;
};

// Unnamed groups are numbered up to 9, and a tenth one captures nothing. Letters name the groups
// from 10 on, regardless of case: a is 10, k is 20 and Z is 35. A repeated group reports its last
// round, so (ab|c)* on abcabd gives 3 to 5 for group 1.
std::vector<MatchCase> matchCases() {
    // Rows with this option count a double-byte character as one unit in the pattern but as two in
    // the offsets. In アい the second character is therefore reported as 2 to 4.
    const int s = kReSJIS;
    // Among matches with the same start the longest wins unless a quantifier is lazy, so a|ab on
    // xab ends at 3. In (a*)\1 on aaaa the group has to give back half of the text, 0 to 2, for
    // the reference to fit. The row at offset 70,000 lies beyond 65,535 and so rules out positions
    // kept in 16 bits.
    return {
        {"bound takes the longest", "a{2,4}", 0, "aaaaa", 0, 4, {}},
        {"tenth group captures nothing", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", 0, "abcdefghij", 0, 10,
         {{9, {8, 9}}, {10, {-1, -1}}}},
        {"backslash k is the letter", "({k}x)y\\k", 0, "xyk", 0, 3, {{20, {0, 1}}}},
        {"dollar brace k refers back", "({k}x)${k}", 0, "xx", 0, 2, {{20, {0, 1}}}},
        {"dollar brace k needs the same text", "({k}x)${k}", 0, "xy", kNoMatch, 0, {}},
        {"quantified alternatives", "(ab|c)*d", 0, "abcabd", 0, 6, {{1, {3, 5}}}},
        {"hyphen last is a member", "[a-]+", 0, "x-a-", 1, 4, {}},
        {"empty class matches nothing", "[]x", 0, "x", kNoMatch, 0, {}},
        {"negated empty class takes a line feed", "[^]", 0, "\n", 0, 1, {}},
        {"double-byte range", sjis("[ぁ-ん]"), s, sjis("アい"), 2, 4, {}},
        {"mixed range holds its ends only", sjis("[a-あ]+"), s, sjis("bあa"), 1, 4, {}},
        {"mixed range holds its ends only: b", sjis("[a-あ]"), s, "b", kNoMatch, 0, {}},
        {"delimited with i, small", "/AbC/i", kReDelimited, "abc", 0, 3, {}},
        {"delimited with i, capital", "/AbC/i", kReDelimited, "xABC", 1, 4, {}},
        {"trailing CR LF is cut", "a\r\n", 0, "ba\r", 1, 2, {}},
        {"trailing LF is cut", "a$\n", 0, "ba", 1, 2, {}},
        {"earlier alternative loses to the leftmost", "a|ab", 0, "xab", 1, 3, {}},
        {"lazy plus", "a+?", 0, "aaa", 0, 1, {}},
        {"greedy plus", "a+", 0, "aaa", 0, 3, {}},
        {"optional group unset", "(a)(b)?", kReTrackGroups, "a", 0, 1, {{1, {0, 1}}, {2, {-1, -1}}}},
        {"back reference", "(a)\\1", 0, "aa", 0, 2, {{1, {0, 1}}}},
        {"back reference differs", "(a)\\1", 0, "ab", kNoMatch, 0, {}},
        {"back reference ignoring case", "(a)\\1", kReIgnoreCase, "aA", 0, 2, {}},
        {"back reference to a starred group", "(a*)\\1", 0, "aaaa", 0, 4, {{1, {0, 2}}}},
        {"positive look-ahead", "x(?=y)", 0, "xy", 0, 1, {}},
        {"positive look-ahead fails", "x(?=y)", 0, "xz", kNoMatch, 0, {}},
        {"negative look-ahead", "x(?!y)", 0, "xyx", 2, 3, {}},
        {"dollar before a final line feed", "$", 0, "a\n", 1, 1, {}},
        {"dollar at the end", "$", 0, "a", 1, 1, {}},
        {"caret only at the start", "^b", 0, "a\nb", kNoMatch, 0, {}},
        {"caret at a line start with m", "^b", kReMultiLine, "a\nb", 2, 3, {}},
        {"dot takes a double-byte character", sjis("a.b"), s, sjis("aあb"), 0, 4, {}},
        {"dot stops at a line feed", "a.b", 0, "a\nb", kNoMatch, 0, {}},
        {"word boundary", "\\bis\\b", 0, "this is", 5, 7, {}},
        {"non-boundary", "\\Bis", 0, "is this", 5, 7, {}},
        {"double-byte class \\j", "\\j+", s, "a" + sjis("日本") + "b", 1, 5, {}},
        {"octal code", "\\101", 0, "xA", 1, 2, {}},
        {"hexadecimal code", "\\x41\\xg", 0, "Axg", 0, 3, {}},
        {"escapes of control characters", "\\t\\n", 0, "a\t\n", 1, 3, {}},
        {"class escapes", "\\d\\s\\w\\D", 0, "x1 _y", 1, 5, {}},
        {"bound with no maximum", "a{2,}", 0, "aaaaaa", 0, 6, {}},
        {"bound with no minimum", "ba{,2}", 0, "baaa", 0, 3, {}},
        {"lazy bound", "a{2,4}?", 0, "aaaa", 0, 2, {}},
        {"lazy star before a literal", "a.*?b", 0, "axbxb", 0, 3, {}},
        {"greedy star before a literal", "a.*b", 0, "axbxb", 0, 5, {}},
        {"brace outside a bound is literal", "a}", 0, "a}", 0, 2, {}},
        {"dollar brace other character", "a${-}", kReMultiLine, "a\n-}", kNoMatch, 0, {}},
        {"text end then literals", "a$", 0, "xa", 1, 2, {}},
        {"ignore case on the class", "[A-C]+", kReIgnoreCase, "xBcA", 1, 4, {}},
        {"keywords of alternatives", "foo|bar", 0, "xxbarfoo", 2, 5, {}},
        {"keyword ignoring case", "Hello", kReIgnoreCase, "say hELLO", 4, 9, {}},
        {"named group by letter", "({a}x)({Z}y)", 0, "xy", 0, 2, {{10, {0, 1}}, {35, {1, 2}}}},
        {"a match at offset 70,000", "a(b)c", 0, std::string(70000, 'x') + "abc", 70000, 70003,
         {{1, {70001, 70002}}}},
    };
}

TEST(RegexpTest, EdgeCaseTable) {
    for (const MatchCase& c : matchCases()) {
        SCOPED_TRACE(c.name);
        Regexp re(c.pattern, c.options);
        ASSERT_TRUE(re.succeeded()) << "error at " << re.getErrorPos();
        const bool found = re.regexec(c.text);
        // regexec also answers false when it gives up. This check makes sure that a row without a
        // match is a real no.
        EXPECT_FALSE(re.tooComplex());
        if (c.start == kNoMatch) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(re.getMatchedRange(0), (REMatchRange{c.start, c.end}));
        // Most rows compile without kReTrackGroups, so asking for a group here also exercises the
        // second run that fills in the groups.
        for (const auto& [n, range] : c.groups) EXPECT_EQ(re.getMatchedRange(n), range) << n;
    }
}

TEST(RegexpTest, CompileFailuresAndPositions) {
    // Positions are zero-based byte offsets that include the delimiters: in a{1,x} the x is at 4.
    // A position equal to the length means that the pattern ended too early, as with ${k at 3.
    // Failures reported without a place have -1, for example a bound of 101 or a star on a group
    // that can be empty.
    const struct {
        std::string pattern;
        int options;
        int errorPos;
    } cases[] = {
        {"a{101}", 0, -1},   {"a{3,2}", 0, -1},   {"(a*)*", 0, -1},   {"(^)*", 0, -1},
        {"a)", 0, -1},       {"a||b", 0, -1},     {"()", 0, -1},      {"(a|)", 0, -1},
        {"(a", 0, -1},       {"*a", 0, 0},        {"a|*", 0, 2},      {"^*", 0, 1},
        {"a**", 0, 2},       {"a(?x)", 0, 3},     {"a\\", 0, 1},      {"[abc", 0, 0},
        {"a{1,x}", 0, 4},    {"({1}a)", 0, 2},    {"({ab)", 0, 3},    {"${k", 0, 3},
        {"/*a/", kReDelimited, 1},                {"/a)/g", kReDelimited, -1},
        {std::string("a\x82"), kReSJIS, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        Regexp re(c.pattern, c.options);
        EXPECT_TRUE(re.failed());
        EXPECT_EQ(re.getErrorPos(), c.errorPos);
        EXPECT_FALSE(re.regexec("aaa"));  // a failed program answers false
    }
    // The same object is compiled again and again, so a failure must replace the earlier success.
    Regexp ok("(ab|c)*", 0);
    EXPECT_TRUE(ok.succeeded());
    // An empty pattern fails and leaves the position as it was.
    EXPECT_FALSE(ok.regcomp("a|*", 0));
    EXPECT_EQ(ok.getErrorPos(), 2);
    EXPECT_FALSE(ok.regcomp("", 0));
    // The line end is cut from the pattern before compiling, which makes this an empty pattern as
    // well.
    EXPECT_FALSE(ok.regcomp("\r\n", 0));
    EXPECT_EQ(ok.getErrorPos(), 2);
    // A null pattern leaves a failed object with position 0.
    Regexp none(static_cast<const char*>(nullptr), 0);
    EXPECT_TRUE(none.failed());
    EXPECT_EQ(none.getErrorPos(), 0);
}

TEST(RegexpTest, SubstitutionFormAndOptionLetters) {
    Regexp re("/a(b)/x\\1y/g", kReSubstForm);
    ASSERT_TRUE(re.succeeded());
    const auto& blocks = re.program().substBlocks();
    // The replacement is split into blocks of literal text, each followed by a group number. x\1y
    // becomes x with group 1 and then y with -1, which stands for no group.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].text, "x");
    EXPECT_EQ(blocks[0].group, 1);
    EXPECT_EQ(blocks[1].text, "y");
    EXPECT_EQ(blocks[1].group, -1);
    EXPECT_TRUE(re.program().options() & kReGlobal);
    // The caller passes only kReSubstForm; the delimited form is switched on along with it.
    EXPECT_TRUE(re.program().options() & kReDelimited);

    // Group references insert their text only with the letter p: x\1y gives xy without it and xby
    // with it. With x* and g an empty match is replaced before each character but not at the end
    // of the text. A delimiter inside a class does not end the pattern, and any character in first
    // place, such as a bar, can be the delimiter.
    const struct {
        std::string pattern;
        int options;
        std::string text;
        bool replaced;
        std::string result;
    } cases[] = {
        {"/x*/-/g", kReSubstForm, "abc", true, "-a-b-c"},
        {"/b/[$]/", kReSubstForm, "abc", true, "a[$]c"},
        {"/a(b)/x\\1y/", kReSubstForm, "ab", true, "xy"},
        {"/a(b)/x\\1y/p", kReSubstForm, "ab", true, "xby"},
        {"/a(b)/x${1}y/p", kReSubstForm, "zabab", true, "zxbyab"},
        {"/a(b)/<\\1>/gp", kReSubstForm, "zabab", true, "z<b><b>"},
        {"/q/r/", kReSubstForm, "abc", false, "abc"},
        {"/b/\\t\\101/", kReSubstForm, "abc", true, "a\tAc"},
        {"|a/b|c|", kReSubstForm, "xa/b", true, "xc"},
        {"/[/]/-/g", kReSubstForm, "a/b/", true, "a-b-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        Regexp r(c.pattern, c.options);
        ASSERT_TRUE(r.succeeded()) << r.getErrorPos();
        // The old content shows that the string form always writes its result: without a match out
        // becomes a copy of the text. The buffer form below behaves differently.
        std::string out = "junk";
        EXPECT_EQ(r.regsubst(c.text.c_str(), c.text.size(), out), c.replaced);
        EXPECT_EQ(out, c.result);
    }
    // Into a caller's buffer: cut to fit, untouched on no match.
    Regexp r("/b/XYZ/", kReSubstForm);
    // The full result aXYZc would need six bytes with its terminator, so five bytes keep aXYZ.
    char buffer[5] = "????";
    EXPECT_FALSE(r.regsubst("aaa", 3, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "????");
    EXPECT_TRUE(r.regsubst("abc", 3, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "aXYZ");
}

TEST(RegexpTest, GroupsAreTrackedOnDemand) {
    // Compiled without group tracking, the first run finds only the whole match. The first
    // question about a group repeats the match with tracking, so the option bits of a program can
    // change through a getter.
    Regexp re("(a)(b)?", 0);
    ASSERT_TRUE(re.regexec("a"));
    EXPECT_FALSE(re.program().options() & kReTrackGroups);
    EXPECT_EQ(re.getMatchedRange(2), (REMatchRange{-1, -1}));
    EXPECT_TRUE(re.program().options() & kReTrackGroups);  // the re-run leaves it on
    EXPECT_EQ(re.getMatchedRange(1), (REMatchRange{0, 1}));
    // Letters and numbers beyond 35.
    Regexp named("({c}x)", 0);
    ASSERT_TRUE(named.regexec("yx"));
    // A group can be asked for by letter in either case or by its number, here 12. Character codes
    // of letters lie above 35, so they cannot be confused with group numbers; 40 is neither and
    // gives an unset range.
    EXPECT_EQ(named.getMatchedRange('c'), (REMatchRange{1, 2}));
    EXPECT_EQ(named.getMatchedRange('C'), (REMatchRange{1, 2}));
    EXPECT_EQ(named.getMatchedRange(12), (REMatchRange{1, 2}));
    EXPECT_EQ(named.getMatchedRange(40), (REMatchRange{-1, -1}));
    // 0x40000 given to regexec stays on.
    Regexp later("(a)", 0);
    ASSERT_TRUE(later.regexec("a", 1, kReTrackGroups));
    EXPECT_TRUE(later.program().options() & kReTrackGroups);
}

TEST(RegexpTest, MatcherAndCache) {
    REMatcher m(kReEUC);
    // A pattern that does not compile is reported as no match, and reading the match afterwards
    // gives an empty string.
    EXPECT_FALSE(m.match("a(", "a("));
    EXPECT_EQ(m[0], "");
    const std::string brackets = euc("[<>＜＞]");
    const std::string text = "ab" + euc("＜") + "c";
    ASSERT_TRUE(m.match(brackets.c_str(), text.c_str()));
    // The bracket takes two bytes in EUC, so the match runs from 2 to 4. Taken byte by byte, the
    // class would match only half of the character.
    EXPECT_EQ(m.range(0), (REMatchRange{2, 4}));
    EXPECT_EQ(m[0], euc("＜"));
    EXPECT_EQ(m[1], "");

    // The key is the pattern and its options: a case-sensitive request gets its own program.
    RECache cache;
    Regexp* folded = cache.getRegexp("abc", kReIgnoreCase);
    ASSERT_NE(folded, nullptr);
    EXPECT_TRUE(folded->regexec("ABC"));
    Regexp* exact = cache.getRegexp("abc", 0);
    ASSERT_NE(exact, nullptr);
    EXPECT_NE(folded, exact);
    EXPECT_FALSE(exact->regexec("ABC"));
    EXPECT_EQ(cache.getRegexp("abc", 0), exact);
    // The cache answers null for a pattern that fails and keeps the error position for the caller.
    // Position 2 is the end of the pattern, where the bound breaks off.
    EXPECT_EQ(cache.getRegexp("a{", 0), nullptr);
    EXPECT_EQ(cache.getErrorPos(), 2);
    EXPECT_NE(cache.regMatch("b+", "abbc", 0), nullptr);
    EXPECT_EQ(cache.regMatch("d", "abbc", 0), nullptr);
    // All thousand patterns are distinct, so the size must stop at the limit. The pointers fetched
    // earlier are not used after this point.
    for (int k = 0; k < 1000; ++k) cache.getRegexp("p" + std::to_string(k), 0);
    EXPECT_EQ(cache.size(), kReMaxCachedPrograms);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

TEST(RegexpTest, HostilePatternsFailToCompile) {
    alloc_probe::reset();
    const std::string longPattern(65536, 'a');
    std::string manyOptionals;
    for (int k = 0; k < 30000; ++k) manyOptionals += "a?";
    // Length is not the only reason to fail. The nested bounds are short but stand for 100 * 100 *
    // 100 = 1,000,000 copies, and the optional letters are 60,000 bytes, fewer than the longest
    // pattern accepted below. Each case must fail without a large allocation on the way.
    const std::string cases[] = {
        longPattern,
        std::string(100000, '('),
        std::string(60000, '('),
        "((a{100}){100}){100}",
        manyOptionals,
        std::string(300, '(') + "a" + std::string(300, ')'),
    };
    for (const std::string& p : cases) {
        SCOPED_TRACE(p.substr(0, 30));
        Regexp re(p, 0);
        EXPECT_TRUE(re.failed());
        EXPECT_FALSE(re.regexec("aaaa"));
    }
    // These patterns sit just inside the limits. A single class of 65,535 bytes in all and 65,532
    // plain letters compile, where 65,536 letters fail; 255 nested groups compile, where 300 fail.
    EXPECT_TRUE(Regexp("[" + std::string(65533, 'a') + "]", 0).succeeded());
    EXPECT_TRUE(Regexp(std::string(65532, 'a'), 0).succeeded());
    EXPECT_TRUE(Regexp(std::string(255, '(') + "a" + std::string(255, ')'), 0).succeeded());
    // The probe was reset at the start of the test, so the bound of 16 MiB holds for each single
    // allocation made in it.
    EXPECT_LT(alloc_probe::largest(), std::size_t(16) << 20);
}

TEST(RegexpTest, HostileTextsEndRightOrTooComplex) {
    alloc_probe::reset();
    {
        const std::string as(100000, 'a');
        // The look-ahead reads to the end of the text in every round, which would add up to about
        // 5,000,000,000 steps for 100,000 letters. Giving up is therefore allowed, but a finished
        // run must give the full range.
        Regexp re("((?=a*$)a)*", 0);
        ASSERT_TRUE(re.succeeded());
        const bool found = re.regexec(as);
        if (!re.tooComplex()) {
            ASSERT_TRUE(found);
            EXPECT_EQ(re.getMatchedRange(0), (REMatchRange{0, 100000}));
        } else {
            EXPECT_FALSE(found);
        }
    }
    for (const char* pattern : {"(a*)\\1", "(a*)\\1(a*)\\2(a*)\\3", "((a*)\\2)*b"}) {
        SCOPED_TRACE(pattern);
        const std::string as(5000, 'a');
        Regexp re(pattern, 0);
        ASSERT_TRUE(re.succeeded());
        const bool found = re.regexec(as);
        // The pattern that ends in b cannot match a text of only a, so it is left out here. The
        // others can match from offset 0, if need be with empty groups.
        if (!re.tooComplex() && std::string(pattern).find('b') == std::string::npos) {
            EXPECT_TRUE(found);
            EXPECT_EQ(re.getMatchedRange(0).start, 0);
        }
        if (re.tooComplex()) {
            // Giving up must never be reported as a match.
            EXPECT_FALSE(found);
        }
    }
    {
        // The keyword prefilter starts one run, so this stays linear.
        std::string as(1 << 20, 'a');
        Regexp re("a.*b", 0);
        EXPECT_FALSE(re.regexec(as));
        EXPECT_FALSE(re.tooComplex());
        as += 'b';
        EXPECT_TRUE(re.regexec(as));
        // Once b is appended the greedy star reaches it from offset 0, so the match covers all
        // 1,048,577 bytes.
        EXPECT_EQ(re.getMatchedRange(0), (REMatchRange{0, static_cast<int32_t>(as.size())}));
    }
    EXPECT_LT(alloc_probe::largest(), std::size_t(16) << 20);
}

TEST(RegexpTest, SubRunsDeeperThanTheLimitAreTooComplex) {
    // Each iteration of a back-referenced group nests one more run.
    Regexp re("((a)\\2)*c", 0);
    ASSERT_TRUE(re.succeeded());
    EXPECT_TRUE(re.regexec("aaaac"));
    // Each round takes two letters, so two rounds and the c make 0 to 5.
    EXPECT_EQ(re.getMatchedRange(0), (REMatchRange{0, 5}));
    // 400 letters make 200 rounds. The run may find the match or give up, but it must not claim
    // that there is none.
    const std::string deep = std::string(400, 'a') + "c";
    const bool found = re.regexec(deep);
    EXPECT_TRUE(found || re.tooComplex());
}

TEST(RegexpTest, DefaultCodeIsUsedWithoutCodeBits) {
    const std::string pattern = sjis("あ.");
    const std::string text = sjis("あい");
    // The default is shared by the whole process and is read when a pattern is compiled. It is put
    // back before the first assertion, because a failing ASSERT leaves the test at once and later
    // patterns would inherit the setting.
    Regexp::SetDefaultJCode(2);
    Regexp sj(pattern, 0);
    Regexp::SetDefaultJCode(0);
    ASSERT_TRUE(sj.regexec(text));
    // The dot takes い as one character of two bytes and ends at 4. Read byte by byte it would end
    // at 3.
    EXPECT_EQ(sj.getMatchedRange(0), (REMatchRange{0, 4}));
    Regexp explicitCode(pattern, kReSJIS);
    ASSERT_TRUE(explicitCode.regexec(text));
    EXPECT_EQ(explicitCode.getMatchedRange(0), (REMatchRange{0, 4}));
}

}  // namespace
