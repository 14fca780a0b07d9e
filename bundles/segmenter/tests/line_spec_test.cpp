/*
 * Feeds tokens, indents and lengths into a LINE_SPEC and checks the counters, averages and line
 * verdicts that come out, then does the same for list heads, line-end helpers and a condition
 * stack. Tests that need a LINE_SPEC or a CondStack build their own and run its init function
 * first, so nothing carries over from one test to the next. Inside a test the order of calls
 * matters, since counters add up until a reset clears them. Two tests set a fast path against a
 * slow one, and the others compare with numbers worked out by hand.
 */
#include "line_spec.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "scan_support.h"

using namespace fendrel;

namespace {

// Adds the words of a line as word tokens, separated by one-space blanks.
void addLine(LINE_SPEC* spec, const std::string& line) {
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        std::string token = line.substr(i, end - i);
        // An empty token would pass as digits, since it holds no character outside the set, so
        // lines given here keep to single spaces.
        bool digits = token.find_first_not_of("0123456789") == std::string::npos;
        bool word = token.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                    std::string::npos;
        // One letter is enough for a word, so a token like "A1" is a word, "12" a number and "---"
        // a symbol.
        uint32_t kind = digits ? kTokNumber : word ? kTokWord : kTokSymbol;
        syyh_add_spec_num(kind, token.c_str(), static_cast<int>(token.size()), spec);
        // The last token gets no blank after it, so a line of n words adds n - 1 blanks.
        if (end < line.size()) syyh_add_spec_num(kTokBlank, " ", 1, spec);
        i = end + 1;
    }
}

}  // namespace

TEST(LineSpec, SentenceLineAgainstFreshAverages) {
    LINE_SPEC spec;
    syyh_init_LINE_SPEC(&spec);
    EXPECT_EQ(spec.line_number, 1);
    // The length is set by hand, so only the comparison with the starting averages is tested, not
    // the counting of tokens.
    spec.line_len = 30;  // not below 20 + 6, but below 70 / 2
    EXPECT_TRUE(syyh_is_sent_line(&spec));
    spec.line_len = 60;
    EXPECT_FALSE(syyh_is_sent_line(&spec));
}

TEST(LineSpec, TitleAndIgnoreLines) {
    struct Case {
        const char* line;
        char firstChar;
        bool title;
        bool ignore;
    } cases[] = {
        {"INTRODUCTION TO THE SYSTEM", 'I', true, false},
        {"the Introduction To The System", 't', false, false},
        {"--- 12 -- 34 ---", '-', false, true},
        {"The quick brown fox jumps over the lazy dog", 'T', false, false},
    };
    for (const Case& c : cases) {
        LINE_SPEC spec;
        syyh_init_LINE_SPEC(&spec);
        // addLine passes tokens only, so the class of the first character is set here: 3 for a
        // lower-case letter, 4 for everything else, the '-' row included.
        spec.first_char = (c.firstChar >= 'a' && c.firstChar <= 'z') ? 3 : 4;
        addLine(&spec, c.line);
        EXPECT_EQ(is_title_line(&spec), c.title) << c.line;
        EXPECT_EQ(is_ignore_line(&spec), c.ignore) << c.line;
        // The flag word has to agree with is_ignore_line on every row, not just on the one that is
        // ignored.
        EXPECT_EQ((get_tok_flag(&spec) & kTokIgnore) != 0, c.ignore) << c.line;
    }
}

TEST(LineSpec, UnitResetKeepsTheLineCounters) {
    LINE_SPEC spec;
    syyh_init_LINE_SPEC(&spec);
    addLine(&spec, "Hello world");
    // Kind 0 with no text clears the unit counters alone; the line keeps its two words.
    syyh_add_spec_num(0, nullptr, 0, &spec);
    EXPECT_EQ(spec.unit.nonblank, 0);
    EXPECT_EQ(spec.line.nonblank, 2);
    // The length is 5 + 5: the blank between the words adds nothing to it.
    EXPECT_EQ(spec.line_len, 10);
    // Moving on by two lines takes the number from 1 to 3 and starts the line's own counters again
    // from zero.
    syyh_add_line_number(&spec, 2);
    EXPECT_EQ(spec.line_number, 3);
    EXPECT_EQ(spec.line.nonblank, 0);
    EXPECT_EQ(spec.line_len, 0);
}

TEST(LineSpec, WordRunCountsAsItsWordsAndSpaces) {
    // Word lengths go from 1 to 24. The run has to end in a space, because the loop below adds a
    // word only when it reaches the space after it.
    const std::string run = "a quick brownish fox jumpsoverthelazydogagain x ";
    LINE_SPEC byRun, byToken;
    syyh_init_LINE_SPEC(&byRun);
    syyh_init_LINE_SPEC(&byToken);
    syyh_add_word_run(run.data(), static_cast<int>(run.size()), &byRun);
    std::size_t start = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i] != ' ') continue;
        syyh_add_spec_num(kTokWord, run.data() + start, static_cast<int>(i - start), &byToken);
        syyh_add_spec_num(kTokBlank, run.data() + i, 1, &byToken);
        start = i + 1;
    }
    // All bytes of the structs are compared, so a field that only one of the two paths updates
    // fails the test without being named here. Padding is compared too.
    EXPECT_EQ(std::memcmp(&byRun, &byToken, sizeof byRun), 0);
}

TEST(LineSpec, IndentAndAverages) {
    LINE_SPEC spec;
    syyh_init_LINE_SPEC(&spec);
    syyh_set_indent("\t  x", 4, &spec);
    // The tab counts as 8 columns and the two spaces as 2; the x ends the indent.
    EXPECT_EQ(spec.indent, 10);
    EXPECT_TRUE(syyh_is_alter_indent(&spec));
    // A call without text still moves the old indent, 10, into prev_indent.
    syyh_set_indent(nullptr, 0, &spec);
    EXPECT_EQ(spec.prev_indent, 10);
    EXPECT_FALSE(syyh_is_alter_indent(&spec));
    syyh_calc_average(&spec.sentence, 1, 40);
    // 140 / 6 is the mean of five values of 20 and one of 40, so a single new value moves the
    // average only from 20 to about 23.3.
    EXPECT_FLOAT_EQ(spec.sentence.mean, 140.0f / 6.0f);
}

TEST(LineHead, QuickAnswersAreTheRules) {
    // Texts made of bytes that start heads, end them or stop them, cut at every length up to
    // past the 40 bytes the rules look at.
    const char* pieces[] = {"Files",    "a",        "Z9",       "x1y",      "http",     ":",
                            "//",       "/",        " ",        ".",        ")",        "1",
                            "12",       "-",        "\t",       "&",        ";",        "(",
                            "[",        "{",        "#",        "*",        "+",        "\"",
                            "=",        "<",        "`",        "~",        "@",        "amp",
                            "\x81\x46", "\x81\x40", "\x82\x50", "\x87\x40", "\x81\x69", "\x81\x44",
                            "2005",     "0",        ",",        "]",        "}",        "\n",
                            "\x93\xfa"};
    // The fixed seed gives the same 4000 texts on each run, so a failure can be repeated.
    unsigned state = 1214;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        for (int k = 0; k < 12; ++k) {
            state = state * 1103515245u + 12345u;
            // The upper bits choose the piece, because the low bits of such a generator repeat
            // after a short period.
            text += pieces[(state >> 16) % (sizeof pieces / sizeof *pieces)];
        }
        // Every fourth text starts with 30 to 41 letters and a colon. The colon thus falls at
        // offsets 30 to 41, on both sides of the 40-byte limit: i = 36 puts it at 39, i = 40 at
        // 40.
        if (i % 4 == 0) text = std::string(30 + i % 48 / 4, 'w') + ":" + text;
        // The bytes after n are still in memory, so the length alone must stop both functions.
        // Some cuts also split a two-byte character.
        for (std::size_t n = 0; n <= text.size() && n <= 44; ++n) {
            // Starting both at -1 exposes a function that leaves its length unset where the other
            // writes it.
            int quick = -1, rules = -1;
            int a = syyh_lsth_lexscan(&quick, text.data(), static_cast<int>(n));
            int b = syyh_lsth_rules(&rules, text.data(), static_cast<int>(n));
            ASSERT_EQ(a, b) << text.substr(0, n);
            ASSERT_EQ(quick, rules) << text.substr(0, n);
        }
    }
}

TEST(LineHead, ListHeads) {
    struct Case {
        const char* text;
        int result;
        // Bytes taken by the head. The blank after a full stop is included, so "1. " gives 3, but
        // not the one after a bracket, colon or bullet: "(3)" gives 3 and "*" gives 1. Two-byte
        // characters count as 2, so the full-width (1) gives 6.
        int length;
    } cases[] = {
        {"1. Overview", 512, 3},
        {"a. first", 512, 3},
        {"1.2. Scope", 0, 0},
        {"12:30 meeting", 0, 0},
        {"(3) third", 512, 3},
        {"* bullet", 512, 1},
        {"**** rule", 0, 0},
        {"&amp; more", 0, 0},
        {"Note: text", 512, 5},
        {"http://example.org", 0, 0},
        {"x1y://z", 512, 4},  // digits: not an address
        {"http:/x", 512, 5},
        {"\x81\x45 item", 640, 2},                  // middle dot
        {"\x81\x69\x82\x50\x81\x6a item", 640, 6},  // full-width (1)
        {"\x87\x40 item", 640, 2},                  // circled one
        {"\x82\x50\x81\x44\x82\x54", 0, 0},         // full-width 1.5
        {"plain words", 0, 0},
        {"b.\tsecond", 512, 3},
        {"word. next", 0, 0},
        {"iv) fourth", 512, 3},
        {"2005-2010 Someone", 0, 0},
        {"2005 Someone", 0, 0},
    };
    for (const Case& c : cases) {
        // Text without a head must still set the length, to 0, or the -1 would remain.
        int length = -1;
        EXPECT_EQ(syyh_lsth_lexscan(&length, c.text, static_cast<int>(std::strlen(c.text))),
                  c.result)
            << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
}

TEST(ScanSupport, LineEndCountsAndBlanks) {
    // A CR LF pair is one line end here, so four bytes give 2.
    EXPECT_EQ(yyh_num_crlf("a\r\n\r\nb", 6), 2);
    EXPECT_EQ(yyh_num_crlf("a\n\n\nb", 5), 3);
    // CR, LF, LF gives 3, one for each byte, where counting the pair as one would give 2.
    EXPECT_EQ(yyh_num_crlf2("ab\r\n\n", 5), 3);
    EXPECT_EQ(yyh_num_head_blank(" \t\nab ", 6), 3);
    EXPECT_EQ(yyh_num_tail_blank(" \t\nab \r", 7), 2);
}

TEST(ScanSupport, TabFreeEndIsTheLastLineEndBeforeTheFirstTabOrNul) {
    struct Case {
        const char* text;
        // Given explicitly because one text has a NUL inside, where strlen would stop.
        std::size_t length;
        // Offset of the line-end byte itself, the LF in a CR LF pair; 0 means the start of the
        // text when there is no line end.
        std::ptrdiff_t end;
    } cases[] = {
        {"ab\ncd\tef", 8, 2},
        {"ab\r\ncd\tef", 9, 3},
        {"ab\rcd\tef", 8, 2},
        {"a\nb\rc\td", 7, 3},    // a CR after the last LF
        {"a\rb\nc\td", 7, 3},    // a LF after the last CR
        {"a\nb\nc\0d\n", 8, 3},  // a NUL ends the lines looked at too
        {"abc\tdef", 7, 0},       // no line end before the TAB
        {"a\nbc", 4, 1},          // no TAB: the last line end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tabFreeEnd(c.text, c.length) - c.text, c.end) << c.text;
    }
}

TEST(ScanSupport, ConditionStackFaultsThrowInsteadOfEndingTheProcess) {
    CondStack stack;
    yyh_lexinitcond(&stack);
    // Exactly kDepth pushes must fit, and pushstack accepts the same condition again and again,
    // unlike enterCondition.
    for (int i = 0; i < CondStack::kDepth; ++i) pushstack(&stack, 2);
    EXPECT_THROW(pushstack(&stack, 2), ScanError);
    // The stack is full at this point; init empties it so that the pop finds nothing.
    yyh_lexinitcond(&stack);
    EXPECT_THROW(popstack(&stack), ScanError);
}

// Entering a condition pushes it, or returns to it where it is on the stack already.
TEST(ScanSupport, EnteringAConditionPushesItOrReturnsToIt) {
    struct Step {
        int condition;
        std::vector<int> stack;  // after the step
    } steps[] = {
        {3, {3}},          {5, {3, 5}},         {7, {3, 5, 7}},     {5, {3, 5}},
        {9, {3, 5, 9}},    {3, {3}},            {40, {3, 40}},      {40, {3, 40}},
        {5, {3, 40, 5}},   {7, {3, 40, 5, 7}},  {40, {3, 40}},      {7, {3, 40, 7}},
    };
    CondStack stack;
    yyh_lexinitcond(&stack);
    // All steps share one stack, so each row starts from the result of the row before. Entering 5
    // on {3, 5, 7} drops the 7, and entering 40 when it is already on top changes nothing.
    for (const Step& step : steps) {
        enterCondition(&stack, step.condition);
        // top is the number of entries in use, and entries run from the bottom up.
        EXPECT_EQ(std::vector<int>(stack.entries, stack.entries + stack.top), step.stack)
            << "entering " << step.condition;
    }
    // A condition pushed on its own is returned to as well.
    yyh_lexinitcond(&stack);
    pushstack(&stack, 4);
    pushstack(&stack, 6);
    enterCondition(&stack, 4);
    EXPECT_EQ(std::vector<int>(stack.entries, stack.entries + stack.top), std::vector<int>{4});
}

// The line's token count leaves list heads out and counts sentence-final groups once more.
TEST(LineSpec, ListHeadsAndSentenceEndsInTheLineTokenCount) {
    LINE_SPEC spec;
    syyh_init_LINE_SPEC(&spec);
    syyh_add_spec_num(kTokLine | kTokHead, "1. ", 3, &spec);
    syyh_add_spec_num(kTokWord, "Introduction", 12, &spec);
    EXPECT_EQ(spec.line.nonblank, 1);
    // Asked before the full stop is added, while the line holds one counted word.
    EXPECT_TRUE(is_title_line(&spec));
    syyh_add_spec_num(kTokClose, ".", 1, &spec);
    // The head adds 0, the word 1 and the closing full stop 2.
    EXPECT_EQ(spec.line.nonblank, 3);
    EXPECT_EQ(spec.unit.nonblank, 3);
}
