// The scanners' fast paths must not change a single segment or record: random texts built from
// the pieces that the rules treat specially are segmented with and without them.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "abbrev.h"
#include "fast_span.h"
#include "plane_text_rep.h"
#include "seg_mgr.h"
#include "test_text.h"
#include "wb/trsdata.h"

using namespace fendrel;

namespace {

// randomText() may join neighbours with nothing between them, so the pieces also fuse into tokens
// that are not listed. The piece with a NUL is built with its length, 8, because a plain C string
// would end at the NUL; texts that contain it are compared from memory only.
const std::vector<std::string> kEnglishPieces = {
    "the",
    "quick",
    "Brown",
    "fox",
    "jumps",
    "I",
    "No.",
    "Mr.",
    "Dr.",
    "e.g.",
    "U.S.",
    "etc.",
    "A.",
    "b.",
    "x",
    "1.",
    "2)",
    "(a)",
    "[1]",
    "12",
    "1,234",
    "$5",
    "3.14",
    "10:30",
    "12:00:00",
    "don't",
    "x_y",
    "'quoted'",
    "well-known",
    "line-\nbreak",
    "http://example.com/a/b.",
    "foo@bar.org",
    "<foo@bar.org>",
    "<b>",
    "</b>",
    "&amp;",
    ",",
    ";",
    ":",
    ".",
    "!",
    "?",
    "...",
    ". . .",
    "\"",
    "'",
    "(",
    ")",
    "[",
    "]",
    "-",
    "/",
    "*",
    "#",
    "%",
    "=",
    "@",
    "|",
    "~",
    "Files:",
    "Copyright:",
    "License",
    "GPL-2+",
    "abc123:",
    "ALLCAPS",
    "The End",
    "Section 2.1",
    "word,\"",
    "said.\" he",
    "\\|",
    "\\B{",
    "\\}",
    "\\[x\\]",
    "\\_.",
    "\\q",
    "Version 1.2.3",
    "www.example.com",
    "a.b.c",
    "2nd",
    "1st.",
    "CHAPTER ONE",
    "verylongwordthatgoesonandonandon",
    "12345678901234567890x",
    "1234567890123456789012345678901:",
    "-x",
    "$5a",
    "+3",
    "-7",
    "$-2",
    "ABC. 5",
    "No. x",
    "see p. 12",
    "end. 3 more",
    "Etc. etc.",
    "Stop!\" he",
    "main.c",
    "debian.org>",
    "www.example.org.",
    "e.g.x",
    "Mr.Smith",
    "foo.c2.x",
    "v2.1x",
    "No.x",
    ".cpp",
    "What?' she",
    "Note: see",
    "v2: now",
    "\x81\x40",
    "\x93\xfa\x96\x7b",
    "\x81\x42",
    "a-b-1",
    "3rd-party-x_y",
    "Non-Free-Software-Licence",
    "x--y",
    "2004,",
    "1999.",
    "2:x",
    "7.b",
    std::string("nul\0byte", 8),
    "https://example.org/a_(b)?!",
    "ftp://",
    "x2://y",
    "mailto://x\"y",
    "\x1b[0m",
    "\x1b$B",
};

// The Japanese pieces are written in UTF-8 and converted by sjis() when the list is built, as the
// scanner is fed Shift-JIS bytes.
std::vector<std::string> japanesePieces() {
    std::vector<std::string> pieces;
    for (const char* utf8 :
         {"日本語", "です",       "ます", "は",     "の",   "、", "。",     "？",   "！",
          "（",     "）",         "・",   "「",     "」",   "１", "２",     "．",   "：",
          "ー",     "カタカナ",   "漢字", "①",      "●",    "■",  "（？）", "。）", "。）で",
          "１．５", "１２：３０", "　",   "ＡＢＣ", "Ｘ．", "※"}) {
        pieces.push_back(sjis(utf8));
    }
    for (
        const char* ascii :
        {"English words", "Mr.",        "No. 5", "1.",      "(1)", "a)", "*", "#",   "x",    "12",
         "3.5",           "10:30",      "\\|",   "\\[z\\]", ".",   "!",  "?", "<i>", "</i>", "&lt;",
         "A.B.",          "well-known", "US. 2", "'tis",   "don't", "'!", "Co.", "2nd", "x_y",
         "12,345",        "x-",         "a.b",   "No.5",    "x\x81\x40", "/usr/bin", "-a", "--help",
         "-5",            "+x",         "a=b",   "[x]",     "{y}",  "50%", "a|b", "~/", "x>y"}) {
        // Added without conversion: ASCII needs none, and the one piece with an ideographic space
        // already spells out its Shift-JIS bytes.
        pieces.push_back(ascii);
    }
    return pieces;
}

// Repeated entries set the odds: of 23 separators 3 are empty and 5 are a single blank, so most
// joins stay on one line while line ends with blanks around them still come up often.
const std::vector<std::string> kSeparators = {
    "",   "",   "",     " ",    " ",   " ",    " ",    " ",      "  ",     "   ", "    ", "\t",
    "\n", "\n", "\n\n", "\r\n", " \n", "\n  ", "\n\t", "\n    ", "\n\n  ", ",",   " - "};

// Joins 1 to 120 pieces, each followed by a separator. The generator is passed by reference, so
// successive calls go on in its sequence and give different texts, while the fixed seeds of the
// tests make a run repeatable. pieces must not be empty, because size() - 1 would wrap.
std::string randomText(std::mt19937& random, const std::vector<std::string>& pieces) {
    std::uniform_int_distribution<std::size_t> count(1, 120);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<std::size_t> separator(0, kSeparators.size() - 1);
    std::string text;
    // The count is drawn once, in the initializer; the loop then draws one piece and one separator
    // per round.
    for (std::size_t i = count(random); i > 0; --i) {
        text += pieces[piece(random)];
        text += kSeparators[separator(random)];
    }
    return text;
}

// A plain copy of what is compared of a segment, so that results outlive the manager they came
// from. segment() also uses it to carry the line statistics, where the fields have other meanings.
struct Seg {
    uint32_t start, length, flags;
    int mode;
    bool operator==(const Seg& o) const {
        return start == o.start && length == o.length && flags == o.flags && mode == o.mode;
    }
};

std::string show(const std::vector<Seg>& segs, const std::string& text) {
    std::string out;
    for (const Seg& s : segs) {
        out += "{" + std::to_string(s.start) + "," + std::to_string(s.length) + "," +
               std::to_string(s.flags) + "," + std::to_string(s.mode) + " \"" +
               text.substr(s.start, s.length) + "\"} ";
    }
    return out;
}

std::vector<Seg> segmentsOf(const CSegMgrBase& mgr) {
    std::vector<Seg> out;
    for (int i = 0; i < mgr.count(); ++i) {
        out.push_back({mgr[i].start, mgr[i].length, mgr[i].flags, mgr[i].mode});
    }
    return out;
}

// Fast paths at a span level (fast_span.h); -1 for the rules alone.
std::unique_ptr<CSegMgrBase> manager(bool english, CAbbrevLists& lists, uint32_t mode,
                                     int fastPaths) {
    std::unique_ptr<CSegMgrBase> mgr;
    if (english) {
        // The abbreviation lists belong to the caller and are shared by all the managers of a
        // test, so they must outlive each of them.
        mgr = std::make_unique<CSegmentMgr_E>(WB_DATA_DIR "/non_end_abbrev.tbl",
                                              WB_DATA_DIR "/gen_abbrev.tbl", &lists);
    } else {
        mgr = std::make_unique<CSegmentMgr_J>();
    }
    mgr->m_mode = mode;
    // Level 0 turns the fast paths on without vector spans, and higher levels add those; -1
    // switches the fast paths off altogether.
    mgr->m_fastPaths = fastPaths >= 0;
    mgr->m_vectorSpans = fastPaths;
    return mgr;
}

// Segments of the text from memory, or from a stream read line by line (where the scanner
// knows only the line it has read), followed by the line statistics the scan ended with as one
// more pseudo-segment: the fast paths must count what the rules count.
std::vector<Seg> segment(const std::string& text, bool english, CAbbrevLists& lists, uint32_t mode,
                         int fastPaths, bool stream) {
    std::unique_ptr<CSegMgrBase> mgr = manager(english, lists, mode, fastPaths);
    if (stream) {
        // The stream is opened for reading only, so the text is not written to in spite of the
        // cast.
        std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
        if (!file) return {};
        mgr->segment(file, 1);
        std::fclose(file);
    } else {
        mgr->segment(text.data(), text.size(), 1);
    }
    std::vector<Seg> out = segmentsOf(*mgr);
    // The statistics are a reference obtained from the manager, so they are folded into values
    // before it goes out of scope.
    const LINE_SPEC& spec = mgr->lastStatistics();
    const SpecCounts& line = spec.line;
    uint32_t sum = 0;
    for (int32_t counter : {line.nonblank_len, line.upper, line.lower, line.number_len,
                            line.japanese_len, line.symbol_len, line.blank_len, line.nonblank,
                            line.capitalised, line.short_words, line.long_words, line.long_tokens,
                            line.one_char_words, line.numbers, line.symbols, line.japanese}) {
        // Multiplying by 31 makes the sum depend on the order of the counters as well as their
        // values: 1 then 2 gives 33, but 2 then 1 gives 63. The sum is unsigned, so overflow
        // simply wraps.
        sum = sum * 31 + static_cast<uint32_t>(counter);
    }
    // Both totals share one number: 3 and 7 become 3007. The fields are borrowed for equality
    // alone; this last element is no segment of the text.
    out.push_back({static_cast<uint32_t>(spec.line_number), static_cast<uint32_t>(spec.line_len),
                   sum, spec.ordinary.total * 1000 + spec.sentence.total});
    return out;
}

// Every span level this CPU offers, and none.
std::vector<int> spanLevels() {
    std::vector<int> levels;
    // The upper bound is included, so a CPU that offers levels up to 2 gives 0, 1 and 2, and one
    // that offers none still gives 0.
    for (int level = 0; level <= fast::spanLevels(); ++level) levels.push_back(level);
    return levels;
}

// Segments the text by the rules once for each mode and source, and compares every fast variant
// with that result. With span levels up to 2, an English text is segmented 3 x 2 x (1 + 3) = 24
// times. A failed assertion leaves just this function, so the callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void expectSameAsRules(const std::string& text, bool english, CAbbrevLists& lists) {
    for (uint32_t mode : {0u, 1u, 3u}) {
        for (bool stream : {false, true}) {
            // The memory call is given the length, so a NUL is one more byte there; the stream run
            // is left out for such texts.
            if (stream && text.find('\0') != std::string::npos) continue;
            std::vector<Seg> rules = segment(text, english, lists, mode, -1, stream);
            // The Japanese manager is compared at level 0 alone, that is with fast paths but
            // without vector spans.
            for (int level : english ? spanLevels() : std::vector<int>{0}) {
                std::vector<Seg> fast = segment(text, english, lists, mode, level, stream);
                ASSERT_EQ(fast, rules)
                    << "mode " << mode << (stream ? " stream" : " memory") << " spans " << level
                    << "\ntext: " << text << "\nfast:  " << show(fast, text)
                    << "\nrules: " << show(rules, text);
            }
        }
    }
}

// The parameter is true for English and false for Japanese; it selects the manager as well as the
// pieces.
class FastPaths : public ::testing::TestWithParam<bool> {};

TEST_P(FastPaths, SegmentsAreThoseOfTheRulesAlone) {
    bool english = GetParam();
    std::vector<std::string> pieces = english ? kEnglishPieces : japanesePieces();
    CAbbrevLists lists;
    // A fixed seed for each language, so a failing text comes up again at the same round.
    std::mt19937 random(english ? 20261214 : 1214);
    for (int i = 0; i < 600; ++i) {
        ASSERT_NO_FATAL_FAILURE(expectSameAsRules(randomText(random, pieces), english, lists));
    }
}

// Stretches marked to be kept run to the first closing marker after them, across lines and
// other markers; one never closed leaves its opening pair to the rules, however many follow.
TEST_P(FastPaths, MarkedStretchesAreTakenAsTheRulesTakeThem) {
    const bool english = GetParam();
    const std::string japanese = sjis("日本語の文です。");
    // A NUL inside a stretch is one more byte of it.
    const char kWithNul[] = "a \\[ b\0 c \\] d \\[ e";
    // Besides nested and unclosed markers, some texts end right after an opening one. In one of
    // them 0x95 stands before the backslash of a closing marker: 0x95 is a Shift-JIS lead byte and
    // the backslash a possible trail byte, so the two can be read as one character. The text with
    // the NUL is built with sizeof less 1, which keeps the inner NUL and drops the literal's
    // terminator.
    const std::vector<std::string> texts = {
        "a \\[ b\nc. \\] d.\n",
        "x \\[\\] y \\[\\\\\\] z \\[ a ] b \\]\n",
        "open \\[ and \\[ again \\[ and never closed.\nNext line.\n",
        "open \\{ and \\{ again, never closed \\} \\{ x\n",
        "\\[",
        "end \\[",
        "\\[\n\n\\]\n\\[" + japanese + "\x95\\]" + japanese,
        japanese + "\\[" + japanese + "\\]" + japanese + "\\[" + japanese,
        "\\{x\\} \\[\\}\\] \\{\\]\\}.\n",
        std::string(kWithNul, sizeof kWithNul - 1),
    };
    CAbbrevLists lists;
    for (const std::string& text : texts) {
        ASSERT_NO_FATAL_FAILURE(expectSameAsRules(text, english, lists));
    }
}

// Texts of a page as the HTML front hands them over: tags, line ends with blanks around them,
// and the unfinished last line of a run (mode 3 reads them as tagged text).
TEST(FastPaths, TaggedTextIsSegmentedAsTheRulesSegmentIt) {
    // The lone 0x81 is a lead byte that pairs with whatever byte follows it, which may be the '<'
    // of the next piece when the separator is empty. The unfinished and malformed tags test where
    // a tag is taken to end.
    const std::vector<std::string> pieces = {
        "<b>", "</b>", "<a href=\"x.html\">", "</a>", "<br>", "<code>", "</code>", "<", ">", "</",
        "<1>", "<b\nclass=x>", "< b>", "</ b >", "<b<i>", "a<b", "</>", "\x81\x40", "\r\n\x81\x40 ",
        "\x81", "\n\t", "\r", "text", "Words here.", "e.g.", "End.</b>", "Stop!</a></b>", "?", "x\t",
        "\tx", "&amp;"};
    CAbbrevLists lists;
    std::mt19937 random(1215);
    for (int i = 0; i < 300; ++i) {
        ASSERT_NO_FATAL_FAILURE(expectSameAsRules(randomText(random, pieces), true, lists));
    }
}

// Prose: long stretches of plain words, which the span functions count 64 bytes at a time,
// with every kind of piece that they count apart or stop at, at every place in the window.
TEST(FastPaths, ProseIsCountedAsTheRulesCountIt) {
    // The first 11 words are the plain ones that the loop below prefers, so new words belong after
    // them. Further down, words of 16, 17 and 18 letters and numbers of 16 and 17 digits lie on
    // both sides of a 16-byte boundary.
    const std::vector<std::string> words = {
        "the",   "software", "is",      "provided", "as",        "a",        "I",
        "GNU",   "General",  "Public",  "License",  "iPhone",    "mp3player", "don't",
        "x_y",   "'quoted'", "_",       "'",        "1999",      "2",        "3rd",
        "A1",    "b2b",      "abcdef",  "abcde",    "Abcdef",    "ab'cdefg", "a1b2c3d4",
        "sixteencharacter", "seventeencharacte", "eighteencharacters", "1234567890123456",
        "12345678901234567",
        ",",     "\"",       "#",       "%",        "*",         "/",        "=",
        ">",     "@",        "^",       "`",        "{",         "|",        "}",
        "~",     "word,",    "word,\"", "1,",       "1,234",     "x,'y",     "50%",
        "a/b",   "end.",     "well-known", "note:",  "(a)",       "$5",       "<b>",
        "e.g.",  "Mr.",      "x;",      "y!",       "z?",        "\x81\x40",  "&amp;"};
    // 8 of the 15 gaps are a single blank, which keeps the stretches of plain words long.
    const std::vector<std::string> gaps = {" ", " ", " ", " ", " ", " ", " ", " ", "",
                                           "  ", "   ", "    ", "\n", "\n  ", "\t"};
    CAbbrevLists lists;
    std::mt19937 random(64);
    std::uniform_int_distribution<std::size_t> count(10, 200);
    std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
    std::uniform_int_distribution<std::size_t> gap(0, gaps.size() - 1);
    // Mostly the plain words at the head of the list, so that stretches grow long.
    std::uniform_int_distribution<int> plain(0, 3);
    for (int i = 0; i < 300; ++i) {
        std::string text;
        for (std::size_t n = count(random); n > 0; --n) {
            // In three draws out of four the remainder by 11 picks a plain word; the fourth draws
            // from the whole list.
            text += words[plain(random) ? word(random) % 11 : word(random)];
            text += gaps[gap(random)];
        }
        ASSERT_NO_FATAL_FAILURE(expectSameAsRules(text, true, lists));
    }
}

// The input filter's vector copy takes whole vectors of printable ASCII, TABs and line feeds,
// and stops at the first vector that holds any other byte.
TEST(FastPaths, PlainTextIsCopiedAsFarAsWholeVectorsGo) {
    // Starts at 1 because level 0 has no vector copy; on a CPU without vector levels the loop does
    // not run.
    for (int level = 1; level <= fast::spanLevels(); ++level) {
        fast::CopyFunction copy = fast::copyFunction(level);
        ASSERT_NE(copy, nullptr);
        std::size_t vector = level == 2 ? 64 : 32;
        std::string plain;
        // The pattern is 19 bytes long, which divides neither 32 nor 64, so its line feeds and
        // TABs fall at a different place in each vector. It includes '~', the last printable ASCII
        // character.
        for (int i = 0; i < 300; ++i) plain.push_back("Plain text\n\t, ok. ~"[i % 19]);
        // The places are the first byte, one inside the first vector, that vector's last byte, the
        // first byte of the second and one inside the third.
        for (std::size_t at : {std::size_t{0}, std::size_t{5}, vector - 1, vector, 2 * vector + 7}) {
            // 0x1F and 0x7F lie just outside the printable range on either side, and a carriage
            // return is refused although line feeds pass.
            for (char other : {'\r', '\x1f', '\x7f', '\x80', '\xfc', '\0'}) {
                std::string text = plain;
                text[at] = other;
                std::string out(text.size(), '#');
                std::size_t copied = copy(out.data(), text.data(), text.size());
                // Rounds down to whole vectors: with 32 bytes, a stop byte at 31 gives 0, at 32
                // gives 32 and at 71 gives 64.
                EXPECT_EQ(copied, at / vector * vector) << "level " << level << " at " << at;
                EXPECT_EQ(out.substr(0, copied), text.substr(0, copied));
                // '#' occurs nowhere in the text, so finding it here shows that the copy wrote
                // nothing at the first byte it did not report.
                EXPECT_EQ(out[copied], '#');
            }
        }
        std::string out(plain.size(), '#');
        // Even plain text leaves a tail to the caller: of 300 bytes, 288 are copied with 32-byte
        // vectors and 256 with 64-byte ones.
        EXPECT_EQ(copy(out.data(), plain.data(), plain.size()), plain.size() / vector * vector);
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishAndJapanese, FastPaths, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

// A segmenter whose managers use the rules alone.
class RulesOnlyRep : public TRPlaneTextRep {
public:
    using TRPlaneTextRep::TRPlaneTextRep;

protected:
    // Lets the base class build the manager and changes just the one switch, so that any
    // difference in the records comes from the fast paths.
    std::unique_ptr<CSegMgrBase> makeManager(int language) override {
        std::unique_ptr<CSegMgrBase> mgr = TRPlaneTextRep::makeManager(language);
        mgr->m_fastPaths = false;
        return mgr;
    }
};

// Makes a null buffer differ from an empty one in the comparison.
std::string field(const char* text) { return text ? text : "(none)"; }

// The first entry is the return value of getSDatas(), so that is compared too, and not just the
// records.
std::vector<std::string> records(TRPlaneTextRep& rep, const std::string& text, int language) {
    std::vector<TRSData*> sdatas;
    std::vector<std::string> out{std::to_string(rep.getSDatas(sdatas, text, language))};
    for (TRSData* r : sdatas) {
        out.push_back(std::to_string(r->_kind) + "/" + std::to_string(r->_status) + " " +
                      field(r->_origTextBuffer) + " | " + field(r->_tranTextBuffer) + " | " +
                      field(r->_primTextBuffer));
        // The texts have been copied into strings by now; the pointers left in sdatas must not be
        // used after this.
        freeSData(r);
    }
    return out;
}

TEST(FastPathRecords, RecordsAreThoseOfTheRulesAlone) {
    // Declared before both segmenters, which keep a pointer to it, and so destroyed after them.
    CAbbrevLists lists;
    TRPlaneTextRep fast(&lists);
    RulesOnlyRep rules(&lists);
    fast.setAbbLibPaths(WB_DATA_DIR);
    rules.setAbbLibPaths(WB_DATA_DIR);
    std::mt19937 random(42);
    std::vector<std::string> japanese = japanesePieces();
    // Both segmenters are kept for all 600 texts and switch language on every call, so state
    // carried over from an earlier text would show up here if the two handled it differently.
    for (int i = 0; i < 300; ++i) {
        for (int language : {0, 1}) {
            std::string text = randomText(random, language == 0 ? kEnglishPieces : japanese);
            ASSERT_EQ(records(fast, text, language), records(rules, text, language)) << text;
        }
    }
}

}  // namespace
