/*
 * Runs dictionary source lines through parsing, compact rewriting, comparison, checking and
 * display, and English words through regular inflection, against tables of expected results. A
 * good line is parsed with parseSourceLine, written back by EJS_reform and compared by EJS_srccmp,
 * so the three must agree on what a line means; a bad line must give the same code from the parser
 * and from DIC_checksrc. Japanese text goes through S first, which yields characters whose second
 * byte can equal a backslash, so escapes have to be read by character. IFX_main overwrites the
 * word it is given, so each call on a table row starts from a fresh copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_util.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;
using namespace wb::dicstore::test;

namespace {

// The lines the registration dialog writes, and the fields the parser gives for them.
TEST(SourceLine, TheDialogsLinesParse) {
    // Each row holds a source line and the fields expected from it; an empty string means the
    // field must come out empty. The irregular forms have no column here and are checked on their
    // own after the tables.
    const struct {
        const char* line;
        // Expected with its escapes removed: the line's "e.g.\," gives "e.g.,", and a backslash
        // before a line break vanishes together with the break.
        const char* headword;
        const char* tag;
        const char* infl;
        // Only the bracket in front of the translation counts, without its brackets: "[HUMAN]少年"
        // gives "HUMAN". A feature inside an item, as in "[ON<IDEA>]", leaves this field empty.
        const char* features;
        // When nothing stands between the colons, as in the "although" row, the translation is the
        // particle of the item: "[VV]S{けれども}" gives けれども.
        const char* translation;
        const char* conj;
        const char* flags;
        // A particle belongs to the item before it and adds nothing to the count, even when empty:
        // "[QN<HUMAN>]{に}[ON]{を}" is 2 and "[P(of)N]{}" is 1.
        size_t items;
    } cases[] = {
        {"inch(unit):インチ", "inch", "unit", "", "", "インチ", "", "", 0},
        {"although(conj):::[VV]S{けれども}", "although", "conj", "", "", "けれども", "", "", 1},
        {"beside(prep):のそばに", "beside", "prep", "", "", "のそばに", "", "", 0},
        {"about(prep):について::[-N<ACTION>][ON<IDEA>]", "about", "prep", "", "", "について", "", "", 2},
        {"about(prep):について::[-V][ON]", "about", "prep", "", "", "について", "", "", 2},
        {"fast(adv,*):速く:N", "fast", "adv", "*", "", "速く", "", "N", 0},
        {"big(a,*):大きい (A)", "big", "a", "*", "", "大きい", "A", "", 0},
        {"big(a,*):大きい (A):N", "big", "a", "*", "", "大きい", "A", "N", 0},
        {"afraid(a):恐れている::[P(of)N]{}", "afraid", "a", "", "", "恐れている", "", "", 1},
        {"give(v,*):与える (I)::[QN<HUMAN>]{に}[ON]{を}", "give", "v", "*", "", "与える", "I", "", 2},
        {"give(v,*):与える (I):P:[QN<HUMAN>]{に}", "give", "v", "*", "", "与える", "I", "P", 1},
        {"put(v,*):置く (K)::[ON]{を}[P(on)N]{に}", "put", "v", "*", "", "置く", "K", "", 2},
        {"give(v,*):諦める (I)::[D(up)D]", "give", "v", "*", "", "諦める", "I", "", 1},
        {"say(v,*):言う (W)::[OC]S{と}", "say", "v", "*", "", "言う", "W", "", 1},
        {"wonder(v,*):思う (W)::[OW]", "wonder", "v", "*", "", "思う", "W", "", 1},
        {"boy(n,*):[HUMAN]少年", "boy", "n", "*", "HUMAN", "少年", "", "", 0},
        {"boy(n,*):[HUMAN]少年:N:[=N]{も}", "boy", "n", "*", "HUMAN", "少年", "", "N", 1},
        {"interest(n,*):[IDEA]興味::[P(in)N]{に}", "interest", "n", "*", "IDEA", "興味", "", "", 1},
        {"ability(n,*):能力::[PV]T{}", "ability", "n", "*", "", "能力", "", "", 1},
        {"e.g.\\,(n):例えば", "e.g.,", "n", "", "", "例えば", "", "", 0},
        // The spaced form of converted sources, and "( )" for no letter.
        {"eat(v,*) : 食べる(I) :: [ON] {を}", "eat", "v", "*", "", "食べる", "I", "", 1},
        {"table(n,*) : 机( )", "table", "n", "*", "", "机", "", "", 0},
        {"go(v,9900,went,gone):行く (K)", "go", "v", "9900", "", "行く", "K", "", 0},
        {"walk(vt,*):歩く (K)", "walk", "vt", "*", "", "歩く", "K", "", 0},
        // Escapes, and a translation ending in a character whose second byte is 0x5C.
        {"a\\:b(n):ソ\\:x", "a:b", "n", "", "", "ソ:x", "", "", 0},
        {"long \\\nline(n):長い", "long line", "n", "", "", "長い", "", "", 0},
    };
    for (const auto& c : cases) {
        SourceLine out;
        const std::string line = S(c.line);
        // Stops the test at a line that does not parse, since the field checks below would have
        // nothing meaningful to compare.
        ASSERT_EQ(parseSourceLine(line, out), 0) << c.line;
        EXPECT_EQ(out.headword, S(c.headword)) << c.line;
        EXPECT_EQ(out.tag, c.tag) << c.line;
        EXPECT_EQ(out.inflFlags, c.infl) << c.line;
        EXPECT_EQ(out.features, c.features) << c.line;
        EXPECT_EQ(out.translation, S(c.translation)) << c.line;
        EXPECT_EQ(out.conjType, c.conj) << c.line;
        EXPECT_EQ(out.flags, c.flags) << c.line;
        EXPECT_EQ(out.items.size(), c.items) << c.line;
        // The compact form of a line the dialog wrote is that line.
        static char reformed[16400];
        ASSERT_EQ(EJS_reform(line.c_str(), reformed), 0) << c.line;
        // The row's index, which works because c is a reference into cases. Rows 0 to 19, "inch"
        // to "e.g.", are already compact and must come back byte for byte; from row 20, the spaced
        // "eat", only equal meaning is required. A row added or removed above that point means
        // changing the 20.
        if (&c - cases < 20) {
            EXPECT_EQ(std::string(reformed), line) << c.line;
        }
        // Holds for every row, including those whose spacing or escapes may change in the compact
        // form.
        EXPECT_EQ(EJS_srccmp(reformed, line.c_str()), 0) << c.line;
    }
    static char reformed[16400];
    // A conjunction whose translation stands before the colons keeps it there (found by fuzzing).
    ASSERT_EQ(EJS_reform("though(conj):x", reformed), 0);
    EXPECT_STREQ(reformed, "though(conj):x");
    // A headword starting with ";" stays escaped, or the line would be a comment.
    ASSERT_EQ(EJS_reform("\\;x(n):y", reformed), 0);
    EXPECT_STREQ(reformed, "\\;x(n):y");
    // Items whose code or particle holds "[", "{", ":" or "}" survive the compact form: the
    // reformed line reads back to the same items (a particle's "}" is escaped).
    const struct {
        const char* line;
        // The code keeps its escapes: "[D(a\]b)D]" is expected with the backslash still in it.
        const char* code;
        // Unlike the code, the particle is expected unescaped: "{\}]{x}" gives "}]{x", where the
        // escaped brace does not end the particle and the later "{" is plain text.
        const char* particle;
    } items[] = {
        {"go(v,*):行く (K)::[D(a[b)D]", "D(a[b)D", ""},
        {"go(v,*):行く (K)::[D(a{b)D]", "D(a{b)D", ""},
        {"go(v,*):行く (K)::[D(a:b)D]{x}", "D(a:b)D", "x"},
        {"go(v,*):行く (K)::[D(a\\]b)D]", "D(a\\]b)D", ""},
        {"go(v,*):行く (K)::[ON]{\\}]{x}", "ON", "}]{x"},
        {"go(v,*):行く (K)::[ON]{a\\:[b}", "ON", "a:[b"},
        {"a(conj):::[VV]S{\\}に}", "VV", "}に"},
    };
    for (const auto& c : items) {
        const std::string line = S(c.line);
        SourceLine first, again;
        ASSERT_EQ(parseSourceLine(line, first), 0) << c.line;
        ASSERT_EQ(EJS_reform(line.c_str(), reformed), 0) << c.line;
        ASSERT_EQ(parseSourceLine(reformed, again), 0) << c.line << " -> " << reformed;
        EXPECT_TRUE(sameLine(first, again)) << c.line << " -> " << reformed;
        // An unescaped bracket or brace in the output could split one item into several, so the
        // count is checked before the item is indexed.
        ASSERT_EQ(again.items.size(), 1u) << reformed;
        EXPECT_EQ(again.items[0].code, c.code) << reformed;
        EXPECT_EQ(again.items[0].particle, S(c.particle)) << reformed;
        static char twice[16400];
        // Rewriting a compact line must change nothing. The second result needs a buffer of its
        // own, because the first is both the input and the text to compare with.
        ASSERT_EQ(EJS_reform(reformed, twice), 0);
        EXPECT_STREQ(twice, reformed);
    }
    ASSERT_EQ(EJS_reform(S("eat(v,*) : 食べる(I) :: [ON] {を}").c_str(), reformed), 0);
    // The spaces around the colons and before the particle go, while one space is put before the
    // conjugation letter: "食べる(I)" becomes "食べる (I)".
    EXPECT_EQ(std::string(reformed), S("eat(v,*):食べる (I)::[ON]{を}"));
    SourceLine meet;
    ASSERT_EQ(parseSourceLine(S("meet(v,*):会う (W)::[ON]{に}"), meet), 0);
    ASSERT_EQ(meet.items.size(), 1u);
    EXPECT_EQ(meet.items[0].code, "ON");
    EXPECT_EQ(meet.items[0].particle, S("に"));
    SourceLine went;
    ASSERT_EQ(parseSourceLine(S("go(v,9900,went,gone):行く (K)"), went), 0);
    // Both irregular forms stay in one string with the comma between them; the "9900" in front of
    // them is not part of it.
    EXPECT_EQ(went.forms, "went,gone");
}

// Several rows are one step away from a line that parses above: "N" is refused on a verb though
// "P" is accepted there, "inch(unit,*)" fails where "inch(unit)" passes, and a feature bracket
// before the translation is accepted on a noun but not on a verb.
TEST(SourceLine, BadLinesGiveTheirCodes) {
    const struct {
        const char* line;
        int code;
    } cases[] = {
        {"; a comment", kParseComment},
        {"apple(x):りんご", kParsePos},
        {"run(v,*):走る (F)", kParseConjType},
        {"run(v,*):走る::[ON]X{を}", kParseItems},
        {"run(v,*):走る::[ON]M", kParseConjForm},
        {"run(v,*):走る::[ZZ]", kParseItems},
        {"run(v,*):走る::ON", kParseItems},
        {"run(v,*):走る::[ON<bad>]", kParseFeature},
        {"run(v):[HUMAN]走る", kParseFeature},
        {"run(v,*):走る::[P(1)N]", kParsePrep},
        {"run(v,*):走る::[D(up)X]", kParseMark},
        {"run(v,*):走る:N", kParseFlag},
        {"inch(unit,*):インチ", kParseInflection},
        {"go(v,9x):行く", kParseInflection},
        {"go(v,99,went):行く", kParseIrregular},
        {"go(v,99,went,gone\\,been):行く", kParseIrregular},  // a comma inside a form
        {"apple:りんご", kParseNoDivision},
        {"apple(n)りんご", kParseNoDivision},
        {"(n):りんご", kParseHeadword},
        {"ap\tple(n):りんご", kParseHeadword},
        {"apple(n):", kParseNoTranslation},
        {"apple(n):りん(ご)", kParseWrong},
        {"apple(n):りん{ご", kParseWrong},
        {"ab\\\xfc(n):x", kParseWrong},  // an escaped lead byte (found by fuzzing)
        {"ab(n):x\ry", kParseWrong},       // a control character inside the line
    };
    for (const auto& c : cases) {
        SourceLine out;
        EXPECT_EQ(parseSourceLine(S(c.line), out), c.code) << c.line;
        // The C entry point must hand on the parser's code unchanged, so both are checked on the
        // same row.
        EXPECT_EQ(DIC_checksrc(S(c.line).c_str()), c.code) << c.line;
    }
    // The length is reported, not some fault in the headword. The temporary SourceLine lives until
    // the end of the full expression, so the reference passed to the parser stays valid during the
    // call.
    EXPECT_EQ(parseSourceLine(std::string(20000, 'a') + "(n):x", *std::make_unique<SourceLine>()), kParseTooLong);
}

TEST(SourceLine, EscapesAreReadOnCharacterBoundaries) {
    // "ソ" ends in 0x5C: it escapes nothing, and a backslash before ":" is added once.
    const std::string so = S("ソ");
    // Stops here if the conversion gave another length, as the next line reads the second byte and
    // the positions below count on two.
    ASSERT_EQ(so.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(so[1]), 0x5C);
    EXPECT_EQ(insertBackslash(so + ":"), so + "\\:");
    // The bytes are lead, 0x5C, 0x5C, ":". Read byte by byte, the first 0x5C would escape the
    // second and the colon at 3 would be found; read by character, the real backslash escapes the
    // colon.
    EXPECT_EQ(realPos(so + "\\:", ':'), std::string::npos);
    // The opposite case: taking the trail byte for a backslash would hide this colon, which stands
    // unescaped at byte 2.
    EXPECT_EQ(realPos(so + ":", ':'), 2u);
    EXPECT_EQ(realPos("x\\:y:z", ':'), 4u);
    // The first backslash escapes the second, so the colon at 3 is free.
    EXPECT_EQ(realPos("x\\\\:y", ':'), 3u);
    EXPECT_EQ(removeBackslash("a\\\\b\\:c"), "a\\b:c");
    // Escaping and then unescaping must give the text back. 表, 能 and 十 also end in 0x5C, and the
    // rest mixes in separators and a plain backslash.
    EXPECT_EQ(removeBackslash(insertBackslash(S("表:能,十(x|y<z[w{v\\u"))), S("表:能,十(x|y<z[w{v\\u"));

    char head[16];
    EXPECT_EQ(EJS_getmidashi("give up(v,*):x", head, sizeof head), 7);
    EXPECT_STREQ(head, "give up");
    // The size counts the terminator and the result counts unescaped characters: "a\(b" becomes
    // "a(b", 3 characters that just fit in 4 bytes.
    EXPECT_EQ(EJS_getmidashi("a\\(b(n):x", head, 4), 3);
    // Six characters and a terminator do not fit in 4 bytes, which gives an error code and not a
    // shortened length.
    EXPECT_EQ(EJS_getmidashi("abcdef(n):x", head, 4), -1002);
}

TEST(SourceLine, TextsSplitIntoLogicalLines) {
    const std::string text = "a(n):x\r\n\nb(n):y \\\nz\nc(n):" + S("ソ") + "\n";
    const auto lines = sourceLines(text);
    // The blank line gives no entry, and neither does the end of the text after the last line
    // break.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a(n):x");
    // A continued line keeps its backslash and line break here; removing them is left to the
    // parser.
    EXPECT_EQ(lines[1], "b(n):y \\\nz");
    // The 0x5C that ends ソ stands right before the line break and must not be taken for a
    // continuation.
    EXPECT_EQ(lines[2], "c(n):" + S("ソ"));
}

}  // namespace

namespace {

// Only regular rules apply, hence "gived up". In a phrase, a verb changes its first word ("gives
// up") and a noun its last ("tea cups").
TEST(SourceServices, RegularEnglishForms) {
    const struct {
        const char* word;
        // 0 makes a plural, 3 and 6 compare adjectives and adverbs, and 9 makes verb forms.
        int mode;
        int form;
        const char* result;
    } cases[] = {
        {"apple", 0, 1, "apples"},   {"box", 0, 1, "boxes"},      {"city", 0, 1, "cities"},
        {"day", 0, 1, "days"},       {"tomato", 0, 1, "tomatoes"}, {"tea cup", 0, 1, "tea cups"},
        {"big", 3, 1, "bigger"},     {"big", 3, 2, "biggest"},    {"happy", 3, 1, "happier"},
        {"nice", 3, 2, "nicest"},    {"fast", 6, 1, "faster"},    {"stop", 9, 1, "stopped"},
        {"stop", 9, 2, "stopped"},   {"stop", 9, 3, "stops"},     {"stop", 9, 4, "stopping"},
        {"try", 9, 1, "tried"},      {"try", 9, 3, "tries"},      {"make", 9, 4, "making"},
        {"die", 9, 4, "dying"},      {"see", 9, 4, "seeing"},     {"visit", 9, 1, "visited"},
        {"give up", 9, 1, "gived up"}, {"give up", 9, 3, "gives up"}, {"watch", 9, 3, "watches"},
    };
    for (const auto& c : cases) {
        char word[128];
        std::strcpy(word, c.word);
        const char* star = "*";
        const char* empty = "";
        ASSERT_EQ(IFX_main(word, c.mode, c.form, &star, &empty), 0) << c.word;
        EXPECT_STREQ(word, c.result) << c.word << " " << c.mode << " " << c.form;
        // Callers need room for growth, since the result replaces the word in place: "stop" to
        // "stopping" adds 4.
        EXPECT_LE(std::strlen(word), std::strlen(c.word) + 4);
    }
    int index = -1;
    EXPECT_EQ(EJS_encodekform(3, &index), 0);
    EXPECT_EQ(EJS_Kforms[index][0], 'S');
    EXPECT_EQ(EJS_encodekform(9, &index), -1);
    char word[16] = "go";
    EXPECT_EQ(IFX_main(word, 1, 1, nullptr, nullptr), -1001);
    EXPECT_EQ(IFX_main(word, 0, 2, nullptr, nullptr), -1001);
    // Verbs have forms 1 to 4. The two calls before this one fail likewise, for an unknown mode
    // and for a second plural form.
    EXPECT_EQ(IFX_main(word, 9, 5, nullptr, nullptr), -1001);
}

// The forms a dictionary gives: verbs (past = past participle, third person, -ing), then
// adjectives and adverbs (comparative, superlative).
TEST(SourceServices, RegularFormsAsADictionaryGivesThem) {
    const struct {
        const char* word;
        int mode;
        // Verbs list three forms for four calls, because the past also serves as the participle;
        // adjectives and adverbs list two.
        std::vector<std::string> forms;
    } cases[] = {
        // Regular verbs, stressed before their last syllable or not closed by one consonant.
        {"walk", 9, {"walked", "walks", "walking"}},
        {"open", 9, {"opened", "opens", "opening"}},
        {"visit", 9, {"visited", "visits", "visiting"}},
        {"happen", 9, {"happened", "happens", "happening"}},
        {"listen", 9, {"listened", "listens", "listening"}},
        {"offer", 9, {"offered", "offers", "offering"}},
        {"enter", 9, {"entered", "enters", "entering"}},
        {"limit", 9, {"limited", "limits", "limiting"}},
        {"edit", 9, {"edited", "edits", "editing"}},
        {"profit", 9, {"profited", "profits", "profiting"}},
        {"develop", 9, {"developed", "develops", "developing"}},
        {"travel", 9, {"traveled", "travels", "traveling"}},
        {"cancel", 9, {"canceled", "cancels", "canceling"}},
        {"interpret", 9, {"interpreted", "interprets", "interpreting"}},
        {"exit", 9, {"exited", "exits", "exiting"}},
        {"fix", 9, {"fixed", "fixes", "fixing"}},
        {"wash", 9, {"washed", "washes", "washing"}},
        {"echo", 9, {"echoed", "echoes", "echoing"}},
        {"show", 9, {"showed", "shows", "showing"}},
        {"reopen", 9, {"reopened", "reopens", "reopening"}},
        // The last consonant doubles: one syllable, or a stressed last one.
        {"stop", 9, {"stopped", "stops", "stopping"}},
        {"plan", 9, {"planned", "plans", "planning"}},
        {"quiz", 9, {"quizzed", "quizzes", "quizzing"}},
        {"admit", 9, {"admitted", "admits", "admitting"}},
        {"submit", 9, {"submitted", "submits", "submitting"}},
        {"permit", 9, {"permitted", "permits", "permitting"}},
        {"omit", 9, {"omitted", "omits", "omitting"}},
        {"prefer", 9, {"preferred", "prefers", "preferring"}},
        {"refer", 9, {"referred", "refers", "referring"}},
        {"transfer", 9, {"transferred", "transfers", "transferring"}},
        {"occur", 9, {"occurred", "occurs", "occurring"}},
        {"control", 9, {"controlled", "controls", "controlling"}},
        {"compel", 9, {"compelled", "compels", "compelling"}},
        {"regret", 9, {"regretted", "regrets", "regretting"}},
        {"equip", 9, {"equipped", "equips", "equipping"}},
        {"deter", 9, {"deterred", "deters", "deterring"}},
        {"unplug", 9, {"unplugged", "unplugs", "unplugging"}},
        {"debug", 9, {"debugged", "debugs", "debugging"}},
        {"remap", 9, {"remapped", "remaps", "remapping"}},
        {"format", 9, {"formatted", "formats", "formatting"}},
        {"reformat", 9, {"reformatted", "reformats", "reformatting"}},
        {"program", 9, {"programmed", "programs", "programming"}},
        // -y
        {"try", 9, {"tried", "tries", "trying"}},
        {"carry", 9, {"carried", "carries", "carrying"}},
        {"study", 9, {"studied", "studies", "studying"}},
        {"apply", 9, {"applied", "applies", "applying"}},
        {"enjoy", 9, {"enjoyed", "enjoys", "enjoying"}},
        {"play", 9, {"played", "plays", "playing"}},
        // -e
        {"like", 9, {"liked", "likes", "liking"}},
        {"change", 9, {"changed", "changes", "changing"}},
        {"agree", 9, {"agreed", "agrees", "agreeing"}},
        {"free", 9, {"freed", "frees", "freeing"}},
        {"die", 9, {"died", "dies", "dying"}},
        {"dye", 9, {"dyed", "dyes", "dyeing"}},
        // -ic
        {"panic", 9, {"panicked", "panics", "panicking"}},
        {"picnic", 9, {"picnicked", "picnics", "picnicking"}},
        {"mimic", 9, {"mimicked", "mimics", "mimicking"}},
        {"traffic", 9, {"trafficked", "traffics", "trafficking"}},
        // Adjectives: -er and -est for short words, more and most for long ones.
        {"big", 3, {"bigger", "biggest"}},
        {"hot", 3, {"hotter", "hottest"}},
        {"large", 3, {"larger", "largest"}},
        {"new", 3, {"newer", "newest"}},
        {"cool", 3, {"cooler", "coolest"}},
        {"quiet", 3, {"quieter", "quietest"}},
        {"happy", 3, {"happier", "happiest"}},
        {"easy", 3, {"easier", "easiest"}},
        {"early", 3, {"earlier", "earliest"}},
        {"simple", 3, {"simpler", "simplest"}},
        {"narrow", 3, {"narrower", "narrowest"}},
        {"clever", 3, {"cleverer", "cleverest"}},
        {"unhappy", 3, {"unhappier", "unhappiest"}},
        {"beautiful", 3, {"more beautiful", "most beautiful"}},
        {"important", 3, {"more important", "most important"}},
        {"expensive", 3, {"more expensive", "most expensive"}},
        {"difficult", 3, {"more difficult", "most difficult"}},
        {"famous", 3, {"more famous", "most famous"}},
        {"careful", 3, {"more careful", "most careful"}},
        {"modern", 3, {"more modern", "most modern"}},
        {"tired", 3, {"more tired", "most tired"}},
        {"boring", 3, {"more boring", "most boring"}},
        {"user friendly", 3, {"more user friendly", "most user friendly"}},
        // Adverbs.
        {"fast", 6, {"faster", "fastest"}},
        {"hard", 6, {"harder", "hardest"}},
        {"early", 6, {"earlier", "earliest"}},
        {"quickly", 6, {"more quickly", "most quickly"}},
        {"often", 6, {"more often", "most often"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        const std::vector<int> forms = c.mode == 9 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 2};
        for (int form : forms) {
            char word[128];
            std::strcpy(word, c.word);
            ASSERT_EQ(IFX_main(word, c.mode, form, nullptr, nullptr), 0) << c.word;
            // One more than in the test above, because "more " and "most " add 5 characters:
            // "beautiful" grows from 9 to 14.
            EXPECT_LE(std::strlen(word), std::strlen(c.word) + 5) << c.word;
            got.emplace_back(word);
        }
        std::vector<std::string> want = c.forms;
        // For "walk" the list becomes walked, walked, walks, walking, matching forms 1 to 4.
        // Inserting an element of the vector into itself is allowed by the standard library.
        if (c.mode == 9) want.insert(want.begin() + 1, want[0]);  // the participle is the past
        EXPECT_EQ(got, want) << c.word;
    }
}

TEST(SourceServices, ChecksAndDisplayForms) {
    EXPECT_EQ(EJS_srccheck(S("go(v,*):行く (K)").c_str()), 0);
    // The line parses, but R does not suit 行く as K does, which gives 1; a line that does not parse
    // gives the parser's code, as the "x" tag shows.
    EXPECT_EQ(EJS_srccheck(S("go(v,*):行く (R)").c_str()), 1);
    EXPECT_EQ(EJS_srccheck(S("big(a,*):大きい (A)").c_str()), 0);
    EXPECT_EQ(EJS_srccheck(S("go(x):行く").c_str()), kParsePos);
    // "*" and "0000" count as the same inflection.
    EXPECT_EQ(EJS_srccmp(S("go(v,*):行く (K)").c_str(), S("go(v,0000):行く (K)").c_str()), 0);
    EXPECT_EQ(EJS_srccmp(S("go(v,*):行く (K)").c_str(), S("go(v,*) : 行く(K)").c_str()), 0);
    EXPECT_EQ(EJS_srccmp(S("go(v,*):行く (K)").c_str(), S("go(v,*):出向く (K)").c_str()), 1);
    char buf[64];
    int size = sizeof buf;
    ASSERT_EQ(DIC_dispsrc(S("go(v,*):行く (K)").c_str(), &size, buf), 0);
    EXPECT_EQ(std::string(buf), S("行く（動詞）(K)"));
    // The size goes in as the buffer's capacity and comes back as the bytes used, terminator
    // included, so it has to be set again before the next call.
    EXPECT_EQ(size, static_cast<int>(std::strlen(buf)) + 1);
    size = sizeof buf;
    ASSERT_EQ(DIC_dispsrc(S("although(conj):::[VV]S{けれども}").c_str(), &size, buf), 0);
    EXPECT_EQ(std::string(buf), S("けれども（従属接続詞）"));
    size = 4;
    EXPECT_EQ(DIC_dispsrc(S("inch(unit):インチ").c_str(), &size, buf), kErrTooSmall);
    // On failure the size tells how much is needed, so a caller can try again: seven double-byte
    // characters and the terminator make 15.
    EXPECT_EQ(size, static_cast<int>(S("インチ（単位）").size()) + 1);
}

}  // namespace
