/*
 * Checks the text segmenter at several layers: the representation that turns a text into records
 * with a status, the managers that cut a text into positions, the normaliser of blanks and line
 * ends, and the input filter. The record tests call getSDatas, copy the records to plain values,
 * free them and compare the values with literal rows. The manager tests set m_mode before they
 * call segment() and then read offsets and flags. The normaliser and the filter are compared with
 * a second implementation over long inputs generated from fixed seeds, so a failure repeats on the
 * next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "abbrev.h"
#include "plane_text_rep.h"
#include "seg_mgr.h"
#include "test_text.h"
#include "wb/sjis.h"
#include "wb/trsdata.h"

using namespace fendrel;

namespace {

// A copy of a record's compared fields that stays valid after the record is freed. Because kind
// defaults to 0, an expected row that leaves it out still demands kind 0; only rows for headings
// and table cells have to name it.
struct Rec {
    int status;
    std::string orig;
    int kind = 0;
    bool operator==(const Rec& o) const {
        return status == o.status && orig == o.orig && kind == o.kind;
    }
};

// Line ends and tabs are spelled out so that a failure message shows on one line where the blanks
// differ. Other bytes, Shift-JIS ones included, go out as they are.
std::string show(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
    return out;
}

std::string show(const std::vector<Rec>& records) {
    std::string out;
    for (const Rec& r : records) {
        out += "{" + std::to_string(r.status) + ",k" + std::to_string(r.kind) + ",\"" +
               show(r.orig) + "\"} ";
    }
    return out;
}

// Maps a null field to an empty string, since a std::string must not be built from null. The
// comparisons therefore can't tell a missing buffer from an empty one.
std::string text(const char* field) { return field ? field : ""; }

// Converts the records to values and frees them.
std::vector<Rec> take(std::vector<TRSData*>& records) {
    std::vector<Rec> out;
    for (TRSData* r : records) {
        out.push_back({r->_status, text(r->_origTextBuffer), r->_kind});
        freeSData(r);
    }
    // The pointers are dangling once the records are freed, so the vector is emptied. A caller may
    // then pass it to getSDatas again.
    records.clear();
    return out;
}

// Abbreviation lists that only this test sees.
class Segmenter : public ::testing::Test {
protected:
    // Runs one text through a new representation. The lists are fixture members and so outlive the
    // representation that points to them, and gtest builds a new fixture for each test, so tables
    // loaded in one test don't reach the next. The result is checked with EXPECT because gtest's
    // ASSERT macros return without a value and can't be used in a function that returns one.
    std::vector<Rec> segment(const std::string& input, int language, bool withLists = true) {
        CAbbrevLists& lists = withLists ? m_lists : m_emptyLists;
        TRPlaneTextRep rep(&lists);
        if (withLists) rep.setAbbLibPaths(WB_DATA_DIR);
        std::vector<TRSData*> records;
        EXPECT_EQ(rep.getSDatas(records, input, language), kFendrelOK) << show(input);
        return take(records);
    }
    CAbbrevLists m_lists;
    // No path is ever set for this list, so tests that use it see how the segmenter behaves
    // without any listed abbreviation.
    CAbbrevLists m_emptyLists;
};

// One row of a table test; the name appears in the failure message so that the row can be found.
struct Case {
    const char* name;
    std::string input;
    std::vector<Rec> expected;
};

// Segments of a manager as (start, length, flags).
struct Seg {
    uint32_t start, length, flags;
    bool operator==(const Seg& o) const {
        return start == o.start && length == o.length && flags == o.flags;
    }
};
// Copies positions and flags but not the mode of a segment; the test of bold text reads the mode
// from the manager itself.
std::vector<Seg> segments(const CSegMgrBase& mgr) {
    std::vector<Seg> out;
    for (int i = 0; i < mgr.count(); ++i)
        out.push_back({mgr[i].start, mgr[i].length, mgr[i].flags});
    return out;
}
std::string show(const std::vector<Seg>& segs) {
    std::string out;
    for (const Seg& s : segs) {
        out += "{" + std::to_string(s.start) + "," + std::to_string(s.length) + "," +
               std::to_string(s.flags) + "} ";
    }
    return out;
}

}  // namespace

TEST_F(Segmenter, EnglishCases) {
    // In these rows 0 marks sentences and headings, 3 enumerators and pieces of digits and
    // punctuation, 8 white space between records, and 9 white space that runs to the end of the
    // text. A single blank between two English sentences makes no record, while an empty line, a
    // tab or four blanks do. The original text is already normalised: "John F.  Kennedy" comes
    // back with one blank.
    const Case cases[] = {
        {"listed title", "Mr. Smith came. He left.", {{0, "Mr. Smith came."}, {0, "He left."}}},
        {"empty text", "", {}},
        {"amount", "$1,234.56 paid.", {{0, "$1,234.56 paid."}}},
        {"empty line between enumerators", "A.\n\nB.", {{3, "A."}, {8, "\n\n"}, {3, "B."}}},
        {"white space only", "   \n  ", {{9, "   \n  "}}},
        {"digits and punctuation", "12-34", {{3, "12-34"}}},
        {"one space after a sentence", "One day. Two days.", {{0, "One day."}, {0, "Two days."}}},
        {"empty line closes",
         "The first sentence is here.\n\nAnother one follows.",
         {{0, "The first sentence is here."}, {8, "\n\n"}, {0, "Another one follows."}}},
        {"wrapped prose stays one sentence",
         "This is a long line of prose that goes on and on for quite a while\n"
         "and then it continues on the next line until it ends.",
         {{0,
           "This is a long line of prose that goes on and on for quite a while and then it "
           "continues on the next line until it ends."}}},
        {"hyphen at a line end",
         "This sentence has a hyphenated word that is broken at the end of the well-\n"
         "known line for a test.",
         {{0,
           "This sentence has a hyphenated word that is broken at the end of the well-known "
           "line for a test."}}},
        {"heading",
         "Overview\nThe text begins here and it goes on.",
         {{0, "Overview", 1}, {8, "\n"}, {0, "The text begins here and it goes on."}}},
        {"address",
         "http://www.example.org/licenses/\nSee http://example.org/a.html. Then stop.",
         {{0, "http://www.example.org/licenses/ See http://example.org/a.html."},
          {0, "Then stop."}}},
        {"tab closes", "Name\tAge", {{0, "Name", 1}, {8, "\t"}, {0, "Age", 1}}},
        {"four spaces close", "Name    Age", {{0, "Name", 1}, {8, "    "}, {0, "Age", 1}}},
        {"capital, period, two blanks", "John F.  Kennedy spoke.", {{0, "John F. Kennedy spoke."}}},
        {"initials",
         "J.R.R. Tolkien wrote books. Yes.",
         {{0, "J.R.R. Tolkien wrote books."}, {0, "Yes."}}},
        {"period before a lower-case word",
         "See the fig. below for more.",
         {{0, "See the fig. below for more."}}},
        {"listed general abbreviation",
         "Apples, pears, etc. are fruit.",
         {{0, "Apples, pears, etc. are fruit."}}},
        {"forced break", "one two\\|three four", {{0, "one two"}, {0, "three four"}}},
        {"question and exclamation",
         "Really? Yes! Good.",
         {{0, "Really?"}, {0, "Yes!"}, {0, "Good."}}},
        {"list heads",
         "1. Apples are red\n2. Pears are green\n",
         {{3, "1."},
          {0, "Apples are red"},
          {8, "\n"},
          {3, "2."},
          {0, "Pears are green"},
          {9, "\n"}}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that differs.
    for (const Case& c : cases) {
        std::vector<Rec> got = segment(c.input, 0);
        EXPECT_EQ(got, c.expected)
            << c.name << "\n  got:      " << show(got) << "\n  expected: " << show(c.expected);
    }
}

TEST_F(Segmenter, AbbreviationListDecidesWhetherATitleEndsASentence) {
    // With the tables loaded, the period after "Mr" doesn't end a segment and the text gives two
    // records. With the empty list it does, which makes a third.
    EXPECT_EQ(segment("Mr. Smith came. He left.", 0, true).size(), 2u);
    std::vector<Rec> unlisted = segment("Mr. Smith came. He left.", 0, false);
    EXPECT_EQ(unlisted.size(), 3u) << show(unlisted);
}

TEST_F(Segmenter, JapaneseCases) {
    // Input and expectation both pass through sjis(), so they are compared in the same encoding.
    // Unlike in English, a single blank between sentences is a record of its own, and a wrapped
    // line is joined with no blank. A bracket that follows the full stop opens the next record,
    // whereas one before the full stop stays inside its sentence. Lines wholly in English are kept
    // with status 3.
    const Case cases[] = {
        {"two sentences on a line",
         sjis("今日は晴れです。明日は雨です。"),
         {{0, sjis("今日は晴れです。")}, {0, sjis("明日は雨です。")}}},
        {"full-width decimal", sjis("値は１．５です。"), {{0, sjis("値は１．５です。")}}},
        {"closing bracket after the full stop",
         sjis("「こんにちは。」と言った。"),
         {{0, sjis("「こんにちは。")}, {0, sjis("」と言った。")}}},
        {"closing parenthesis stays",
         sjis("彼は笑った（笑）。次です。"),
         {{0, sjis("彼は笑った（笑）。")}, {0, sjis("次です。")}}},
        {"tab between phrases",
         sjis("前の句\t後の句"),
         {{0, sjis("前の句")}, {8, "\t"}, {0, sjis("後の句")}}},
        {"english line kept",
         sjis("This is English.\n日本語の文です。"),
         {{3, "This is English."}, {8, "\n"}, {0, sjis("日本語の文です。")}}},
        {"every gap is a record",
         sjis("文です。 次です。"),
         {{0, sjis("文です。")}, {8, " "}, {0, sjis("次です。")}}},
        {"wrapped paragraph",
         sjis("これは長い日本語の段落で、複数の行に\nわたって書かれています。次の文は\nここから始ま"
              "ります。"),
         {{0, sjis("これは長い日本語の段落で、複数の行にわたって書かれています。")},
          {0, sjis("次の文はここから始まります。")}}},
        {"short line closes",
         sjis("これは長い日本語の段落で、複数の行にわたって書かれています\n短い行\n"
              "これは長い日本語の段落で、複数の行にわたって書かれています。"),
         {{0, sjis("これは長い日本語の段落で、複数の行にわたって書かれています短い行")},
          {8, "\n"},
          {0, sjis("これは長い日本語の段落で、複数の行にわたって書かれています。")}}},
    };
    for (const Case& c : cases) {
        std::vector<Rec> got = segment(c.input, 1);
        EXPECT_EQ(got, c.expected)
            << c.name << "\n  got:      " << show(got) << "\n  expected: " << show(c.expected);
    }
}

TEST(Regular, JoinsLinesAndCollapsesBlanks) {
    // Language 0 turns a line end into a blank and language 1 drops it; after a hyphen it is
    // dropped in English too. Of a run of blanks the first one survives, so two tabs become one
    // tab, not a space. A text that starts with a blank is left alone as a whole, even its later
    // line end.
    struct Case {
        const char* input;
        int language;
        const char* output;
    } cases[] = {
        {"one\ntwo", 0, "one two"},
        {"one\ntwo", 1, "onetwo"},
        {"well-\nknown", 0, "well-known"},
        {"a\n\nb", 0, "a b"},
        {"a  b \t c", 0, "a b c"},
        {"a\t\tb", 1, "a\tb"},
        {"unchanged text", 0, "unchanged text"},
        {" leading blank\nkept", 0, " leading blank\nkept"},
    };
    for (const Case& c : cases) {
        std::string text = c.input;
        // The text is changed in place, which needs a writable copy of the literal. The string's
        // own size doesn't follow when the text gets shorter, so the result is read up to its NUL
        // through c_str().
        regular(text.data(), c.language);
        EXPECT_STREQ(text.c_str(), c.output) << show(c.input);
    }
}

// The two passes of regular() written out plainly, to check the single pass over long texts.
std::string plainRegular(const std::string& text, int language) {
    // A leading blank, tab or line end switches off both passes for the whole text, not just for
    // its first line.
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n') return text;
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphen swallows one line end only. In "-\n\n" the second line end is handled by the
        // next round and becomes a blank in language 0.
        if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '\n') {
            joined += '-';
            ++i;
        } else if (text[i] == '\n') {
            // Of several line ends in a row only the last counts: for "a\n\nb" the first is
            // skipped and the second gives the one blank of "a b".
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            if (language == 0) joined += ' ';
        } else {
            joined += text[i];
        }
    }
    // The second pass works on the joined text, so a blank made from a line end also merges with
    // blanks beside it: "a \nb" is first "a  b" and then "a b".
    std::string out;
    for (char c : joined) {
        bool blank = c == ' ' || c == '\t';
        if (blank && !out.empty() && (out.back() == ' ' || out.back() == '\t')) continue;
        out += c;
    }
    return out;
}

TEST(Regular, LongTextsAsTheTwoPassesGiveThem) {
    // The fixed seed gives the same 3000 texts on every run.
    std::mt19937 random(7);
    const char pieces[] = "ab -\n\t  xyz.";
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // Lengths run from 0 to 79, so empty texts are covered as well as texts that go past one
        // 64-byte block.
        std::size_t length = random() % 80;
        for (std::size_t k = 0; k < length; ++k) {
            // Mostly letters, so that long stretches need no change.
            text += random() % 4 ? 'a' + static_cast<char>(random() % 26)
                                 : pieces[random() % (sizeof pieces - 1)];
        }
        for (int language : {0, 1}) {
            std::string got = text;
            regular(got.data(), language);
            EXPECT_EQ(std::string(got.c_str()), plainRegular(text, language)) << show(text);
            // Copied out of a longer text, whose next bytes would join or collapse with it.
            const std::string longer = text + "\n\n  -x";
            // One byte more than the text is enough, because normalising never makes a text longer
            // and the extra byte takes the NUL. The '#' filling makes a terminator that wasn't
            // written show up in the check below.
            std::string copy(text.size() + 1, '#');
            const std::size_t made = regularCopy(copy.data(), longer.data(), text.size(), language);
            EXPECT_EQ(copy.substr(0, made), plainRegular(text, language)) << show(text);
            EXPECT_EQ(copy[made], '\0') << show(text);
        }
    }
}

// Texts are normalised 64 bytes at a time where the CPU allows: line ends, hyphens, blank runs
// and a NUL placed on either side of each block's edge.
TEST(Regular, BlockEdgesAsTheTwoPassesGiveThem) {
    const char* pieces[] = {"-\n", "\n\n", "\n", "  \t ", "-\n\n  ", "\n  \n", " -", "\t"};
    for (const char* piece : pieces) {
        // The offsets lie at the start of the text and on both sides of the edges at 64 and 128
        // bytes, so that a piece begins before, at and after an edge or reaches across it.
        for (std::size_t at : {0u, 1u, 61u, 62u, 63u, 64u, 65u, 126u, 127u, 128u, 190u}) {
            for (std::size_t length : {at + 2, at + 5, std::size_t{200}}) {
                // The text is made long enough for the whole piece. A five-byte piece at offset 61
                // ends at 66, so the requested length of 63 is raised to 66.
                std::string text(std::max(length, at + std::strlen(piece)), 'w');
                text.replace(at, std::strlen(piece), piece);
                // Single blanks are spread over every block. They must survive unless they touch a
                // blank of the piece, and the test for 'w' keeps them from overwriting the piece.
                for (std::size_t i = 7; i < text.size(); i += 9) {
                    if (text[i] == 'w') text[i] = ' ';  // words of eight letters
                }
                for (int language : {0, 1}) {
                    std::string copy(text.size() + 1, '#');
                    const std::size_t made =
                        regularCopy(copy.data(), text.data(), text.size(), language);
                    // Comparing made + 1 bytes includes the terminator, and so checks the returned
                    // length and the NUL together.
                    EXPECT_EQ(copy.substr(0, made + 1), plainRegular(text, language) + '\0')
                        << show(text) << " language " << language;
                    // A NUL ends the text.
                    std::string cut = text;
                    // The size passed on is still that of the full text, so the copy has to stop
                    // at the NUL by itself. With the NUL at offset 0 the result is an empty text.
                    cut[at] = '\0';
                    const std::size_t before =
                        regularCopy(copy.data(), cut.data(), cut.size(), language);
                    EXPECT_EQ(copy.substr(0, before + 1),
                              plainRegular(cut.substr(0, at), language) + '\0')
                        << show(cut) << " language " << language;
                }
            }
        }
    }
}

TEST_F(Segmenter, KeptSegmentsCarryTheOriginalAsTranslation) {
    TRPlaneTextRep rep(&m_emptyLists);
    std::vector<TRSData*> records;
    ASSERT_EQ(rep.getSDatas(records, "12-34", 0), kFendrelOK);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->_status, 3);
    // A kept segment needs no translating, so its translation and primary text are filled with the
    // same text as the original.
    EXPECT_STREQ(records[0]->_tranTextBuffer, "12-34");
    EXPECT_STREQ(records[0]->_primTextBuffer, "12-34");
    take(records);
}

TEST_F(Segmenter, EightBitConversionAppliesToTheNextCallOnly) {
    TRPlaneTextRep rep(&m_emptyLists);
    std::vector<TRSData*> records;
    // The flag is used up by the first call. Both calls append to the same vector, so the two
    // results stand side by side: 0xE9 becomes a plain "e" in the first, and in the second it is
    // dropped because the blank after it can't be a trail byte.
    rep.setNeedEightBitConversion(1);
    ASSERT_EQ(rep.getSDatas(records, "Caf\xe9 time.", 0), kFendrelOK);
    ASSERT_EQ(rep.getSDatas(records, "Caf\xe9 time.", 0), kFendrelOK);
    std::vector<Rec> got = take(records);
    ASSERT_EQ(got.size(), 2u) << show(got);
    EXPECT_EQ(got[0].orig, "Cafe time.");
    EXPECT_EQ(got[1].orig, "Caf time.") << "without the flag 0xE9 is a lead byte without trail";
}

TEST_F(Segmenter, JisTextIsReportedNotCut) {
    TRPlaneTextRep rep(&m_emptyLists);
    std::vector<TRSData*> records;
    // Leaves one record in the vector, so the loop below can show that a refused text neither
    // removes earlier records nor adds new ones.
    ASSERT_EQ(rep.getSDatas(records, "First.", 0), kFendrelOK);
    const std::string jis = "Hello. \x1b$B$3$s$K$A$O\x1b(B world.";
    for (int language : {0, 1}) {
        // The conversion flag is on for one language and off for the other; the JIS text has to be
        // reported either way.
        rep.setNeedEightBitConversion(language == 0 ? 1 : 0);
        EXPECT_EQ(rep.getSDatas(records, jis, language), kFendrelJISEncoded) << language;
        EXPECT_EQ(records.size(), 1u) << "records from before stay, none are added";
    }
    take(records);
}

TEST(JisDetection, AnyOfTheEscapeSequencesAnywhere) {
    // The last entry has an escape byte directly before the real sequence: a search that skips
    // ahead after the first escape would miss it.
    for (const char* text : {"\x1b$B", "a\x1b$@b", "x.\x1b(B", "\x1b(J.", "\x1b\x1b(H"}) {
        EXPECT_TRUE(fendrel::isJisEncoded(text)) << text + 1;
    }
    // These have an escape byte with other characters behind it, or end before the sequence is
    // complete. A sequence cut off by the end of the text must not match, nor may the search read
    // past that end.
    for (const char* text : {"", "plain", "\x1b[0m colour", "\x1b$", "end \x1b", "\x1b(C"}) {
        EXPECT_FALSE(fendrel::isJisEncoded(text)) << text;
    }
}

namespace {

// A manager that makes two segments and then fails the way a scanner or memory fault would.
template <typename Fault>
class FailingManager : public CSegmentMgr_J {
public:
    // The segments are added before the throw so that the fault finds work half done. At offsets 0
    // and 4 with length 3 they fit the words "abc" and "def" of the text the test passes, so
    // records could have been made from them.
    int segment(std::FILE*, int) override {
        add_sent(CSegPos{nullptr, 0, 3, 0, 0});
        add_sent(CSegPos{nullptr, 4, 3, 0, 0});
        throw Fault("injected");
    }
};

// std::bad_alloc has no constructor that takes a message. This one accepts and ignores it, so the
// same throw statement in FailingManager compiles for both kinds of fault, and a handler for
// std::bad_alloc still catches it.
struct BadAlloc : std::bad_alloc {
    explicit BadAlloc(const char*) {}
};

// Puts the failing manager into the normal getSDatas path by overriding the function that creates
// managers. The language argument is ignored, so the fault comes whatever language is asked for.
template <typename Fault>
class FaultyRep : public TRPlaneTextRep {
protected:
    std::unique_ptr<CSegMgrBase> makeManager(int) override {
        return std::make_unique<FailingManager<Fault>>();
    }
};

}  // namespace

TEST_F(Segmenter, ScannerAndMemoryFaultsAreErrorsWithNoPartialRecords) {
    {
        FaultyRep<ScanError> rep;
        std::vector<TRSData*> records;
        // The exception has to end inside getSDatas and come out as a result code. The vector
        // stays empty although the manager had two segments when it failed.
        EXPECT_EQ(rep.getSDatas(records, "abc def ghi", 1), kFendrelScanError);
        EXPECT_TRUE(records.empty());
    }
    {
        FaultyRep<BadAlloc> rep;
        std::vector<TRSData*> records;
        EXPECT_EQ(rep.getSDatas(records, "abc def ghi", 1), kFendrelNoMemory);
        EXPECT_TRUE(records.empty());
    }
}

TEST_F(Segmenter, KeepingRepHoldsTheLastTextsRecords) {
    TRPlaneTextRepEx rep(&m_emptyLists);
    ASSERT_EQ(rep.makeSDatas("One day. Two days.", 0), kFendrelOK);
    EXPECT_EQ(rep.numOfSData(), 2);
    // The second text replaces the records of the first instead of adding to them, so the count
    // falls from 2 to 1. The records stay with the representation, and the test therefore doesn't
    // free them as it does those from getSDatas.
    ASSERT_EQ(rep.makeSDatas("Only one.", 0), kFendrelOK);
    ASSERT_EQ(rep.numOfSData(), 1);
    EXPECT_STREQ(rep.sdataAtIndex(0)->_origTextBuffer, "Only one.");
    // An index past the end or below zero gives null, so a caller can probe without asking for the
    // count first.
    EXPECT_EQ(rep.sdataAtIndex(1), nullptr);
    EXPECT_EQ(rep.sdataAtIndex(-1), nullptr);
}

TEST(SegmentManager, BlankEdgesFollowThePlainTextBit) {
    struct Case {
        const char* name;
        uint32_t mode;
        const char* input;
        std::vector<Seg> expected;
    } cases[] = {
        {"blanks only, plain", kModePlain, "   ", {}},
        {"blanks only, kept", 0, "   ", {{0, 3, kSegBlankEdge}}},
        {"sentence, plain", kModePlain, "  Hello there.  ", {{2, 12, kSegIgnore}}},
        {"sentence, kept",
         0,
         "  Hello there.  ",
         {{0, 2, kSegBlankEdge}, {2, 12, kSegIgnore}, {14, 2, kSegBlankEdge}}},
    };
    for (const Case& c : cases) {
        CSegmentMgr_J mgr;
        mgr.m_mode = c.mode;
        ASSERT_EQ(mgr.segment(c.input, std::strlen(c.input), 1), 0);
        EXPECT_EQ(segments(mgr), c.expected) << c.name << ": " << show(segments(mgr));
    }
}

TEST(SegmentManager, LinesTitlesModesAndOffsets) {
    CAbbrevLists lists;
    {
        CSegmentMgr_E mgr(nullptr, nullptr, &lists);
        mgr.m_mode = kModePlain;
        // The first line takes bytes 0 to 15 and its line end byte 16. The enumerator "a."
        // therefore starts at 17, and the item after the blank at 20.
        const char* input = "It was long ago.\na. an item";
        mgr.segment(input, std::strlen(input), 1);
        EXPECT_EQ(segments(mgr), (std::vector<Seg>{{0, 16, 0}, {17, 2, kSegIgnore}, {20, 7, 0}}))
            << "a stand-alone line is its own kept segment: " << show(segments(mgr));
    }
    {
        CSegmentMgr_E mgr(nullptr, nullptr, &lists);
        mgr.m_mode = kModePlain;
        const char* input = "INTRODUCTION\nThe text begins here and it goes on.";
        mgr.segment(input, std::strlen(input), 1);
        ASSERT_EQ(mgr.count(), 2) << show(segments(mgr));
        EXPECT_EQ(mgr[0].flags, kSegTitle);
    }
    // A numbered heading is a title as the bare heading is.
    for (const char* input : {"Introduction\nThe text begins here and it goes on.",
                              "1. Introduction\nThe text begins here and it goes on."}) {
        CSegmentMgr_E mgr(nullptr, nullptr, &lists);
        mgr.m_mode = kModePlain;
        mgr.segment(input, std::strlen(input), 1);
        bool title = false;
        // The number may become a segment of its own, so the heading is found by its text and not
        // by its index. The flags must equal kSegTitle exactly; a further flag would fail the
        // test.
        for (const Seg& seg : segments(mgr)) {
            std::string text(input + seg.start, seg.length);
            if (text.find("Introduction") != std::string::npos) title = seg.flags == kSegTitle;
        }
        EXPECT_TRUE(title) << input << ": " << show(segments(mgr));
    }
    {
        CSegmentMgr_E mgr(nullptr, nullptr, &lists);
        mgr.m_mode = kModePlain;
        // The markers set the mode of the segments between them. Both bold sentences carry 'B',
        // not just the one next to the opening marker, and the mode is back at 0 after the closing
        // one.
        const char* input = "Plain one. \\B{Bold one. Bold two.\\} Plain two.";
        mgr.segment(input, std::strlen(input), 1);
        ASSERT_EQ(mgr.count(), 4) << show(segments(mgr));
        EXPECT_EQ(mgr[0].mode, 0);
        EXPECT_EQ(mgr[1].mode, 'B');
        EXPECT_EQ(mgr[2].mode, 'B');
        EXPECT_EQ(mgr[3].mode, 0);
    }
    {
        CSegmentMgr_J mgr;
        mgr.m_mode = kModePlain;
        mgr.segment("ab.", 3, 1);
        // The number in front is added to the positions found, so "cd." is reported at 100.
        // Segments of the earlier call are kept, which lets a caller feed one long text in pieces
        // and read a single list at the end.
        mgr.segment(100, "cd.", 3, 1);
        EXPECT_EQ(segments(mgr), (std::vector<Seg>{{0, 3, kSegIgnore}, {100, 3, kSegIgnore}}))
            << show(segments(mgr));
        // An empty text is no error even with a null pointer, but a null stream is refused with
        // -1.
        EXPECT_EQ(mgr.segment(nullptr, 0, 1), 0);
        EXPECT_EQ(mgr.segment(static_cast<std::FILE*>(nullptr), 1), -1);
    }
}

TEST(SegmenterThreads, ConcurrentSegmentationMatchesSequential) {
    std::string english;
    std::string japanese;
    for (int i = 0; i < 200; ++i) {
        english += "Mr. Smith came home at " + std::to_string(i) +
                   ":30. He read the paper, then he\nslept.\n\n";
        japanese += sjis("今日は" + std::to_string(i) + "日です。明日は雨です。\n");
    }
    // Each call builds its own representation and record vector and sets the table path again, so
    // the threads also go through the loading of the tables at the same time.
    auto run = [&](const std::string& text, int language) {
        TRPlaneTextRep rep;
        rep.setAbbLibPaths(WB_DATA_DIR);
        std::vector<TRSData*> records;
        EXPECT_EQ(rep.getSDatas(records, text, language), kFendrelOK);
        return take(records);
    };
    // The sequential results are made first and serve as the reference for the threads.
    std::vector<Rec> expectedE = run(english, 0);
    std::vector<Rec> expectedJ = run(japanese, 1);
    // Each of the 200 rounds holds two sentences, which alone make 400 records. More than that
    // shows that the gaps were cut out too, and that the comparison below isn't between two nearly
    // empty lists.
    ASSERT_GT(expectedE.size(), 400u);
    ASSERT_GT(expectedJ.size(), 400u);
    std::vector<Rec> gotE, gotJ, gotE2;
    {
        // Two threads share a language and the third uses the other one, so both equal and
        // different scanners run side by side. Each thread writes only its own vector, which is
        // read after the joins.
        std::thread a([&] { gotE = run(english, 0); });
        std::thread b([&] { gotJ = run(japanese, 1); });
        std::thread c([&] { gotE2 = run(english, 0); });
        a.join();
        b.join();
        c.join();
    }
    EXPECT_EQ(gotE, expectedE);
    EXPECT_EQ(gotE2, expectedE);
    EXPECT_EQ(gotJ, expectedJ);
}

TEST(SegmentManager, TaggedModeTreatsTagsAsEdgesAndLineEndsAsBlanks) {
    struct Case {
        const char* name;
        bool english;
        std::string input;
        std::vector<std::string> expected;
    } cases[] = {
        {"english",
         true,
         "<p>Hello <b>big</b>\nworld.</b> Next one.</p>",
         {"<p>Hello <b>big</b>\nworld.</b>", "Next one.</p>"}},
        {"english, tags only", true, "</p> <br>", {}},
        {"japanese",
         false,
         sjis("<p>今日は<b>晴れ</b>。</b>明日は\n雨です。</p>"),
         {sjis("<p>今日は<b>晴れ</b>。</b>"), sjis("明日は\n雨です。</p>")}},
    };
    CAbbrevLists lists;
    for (const Case& c : cases) {
        std::unique_ptr<CSegMgrBase> mgr;
        // Only the English manager takes abbreviation lists; the common base pointer lets both run
        // through the same checks.
        if (c.english) {
            mgr = std::make_unique<CSegmentMgr_E>(nullptr, nullptr, &lists);
        } else {
            mgr = std::make_unique<CSegmentMgr_J>();
        }
        mgr->m_mode = kModePlain | kModeTagged;
        mgr->segment(c.input.data(), c.input.size(), 1);
        std::vector<std::string> got;
        for (int i = 0; i < mgr->count(); ++i)
            got.push_back(c.input.substr((*mgr)[i].start, (*mgr)[i].length));
        EXPECT_EQ(got, c.expected) << c.name << ": " << show(segments(*mgr));
    }
}

TEST(SegmentManager, TaggedModeTakesAnyNumberOfTagsAndLines) {
    // Each tag and each line end leaves the in-line condition and comes back to it.
    std::string text;
    // Each round has two tags and a line end, so 300 rounds leave the condition and return to it
    // 900 times. If it were left without being given back, any limit on nesting would be met long
    // before the end.
    for (int i = 0; i < 300; ++i) text += "<b>word</b> and\n";
    text += "end.";
    CAbbrevLists lists;
    CSegmentMgr_E english(nullptr, nullptr, &lists);
    CSegmentMgr_J japanese;
    for (CSegMgrBase* mgr :
         {static_cast<CSegMgrBase*>(&english), static_cast<CSegMgrBase*>(&japanese)}) {
        mgr->m_mode = kModePlain | kModeTagged;
        ASSERT_NO_THROW(mgr->segment(text.data(), text.size(), 1));
        ASSERT_GT(mgr->count(), 0);
        const CSegPos& last = (*mgr)[mgr->count() - 1];
        // The last segment must end where the text ends, which shows that scanning didn't stop
        // early without an error.
        EXPECT_EQ(last.start + last.length, text.size());
    }
}

TEST(SegmentManager, ReadsAStreamLineByLine) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const char text[] = "First line here.\nSecond one.\n";
    std::fputs(text, file);
    // The stream was just written to, so it must be moved back to its start before the manager can
    // read it.
    std::rewind(file);
    CAbbrevLists lists;
    CSegmentMgr_E mgr(nullptr, nullptr, &lists);
    mgr.m_mode = kModePlain;
    EXPECT_EQ(mgr.segment(file, 1), 0);
    std::fclose(file);
    // Offsets count from the start of the stream and not from the start of each line: the first
    // line and its line end take 17 bytes, so the second starts at 17. The segments can still be
    // read after the stream is closed because only positions are compared.
    EXPECT_EQ(segments(mgr), (std::vector<Seg>{{0, 16, 0}, {17, 11, 0}})) << show(segments(mgr));
}

TEST_F(Segmenter, OddInputNeverBreaksTheSegmenter) {
    std::vector<std::string> inputs = {
        std::string(200000, 'a') + ".",  // one token longer than the buffer
        std::string(100000, ' ') + "x",    std::string(50000, '.'),
        std::string(70000, '\n'),          "\\[ never closed " + std::string(40000, 'b'),
        std::string(30000, '\t') + "a\tb",
    };
    std::string noise;
    unsigned state = 12345;
    for (int i = 0; i < 300000; ++i) {
        // Unsigned arithmetic wraps by definition, so this generator gives the same bytes on every
        // platform. The upper bits are used because the low bits of such a generator repeat
        // quickly.
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<char>((state >> 16) & 0xFF));
    }
    inputs.push_back(noise);
    for (const std::string& input : inputs) {
        for (int language : {0, 1}) {
            TRPlaneTextRep rep(&m_emptyLists);
            std::vector<TRSData*> records;
            int result = rep.getSDatas(records, input, language);
            // Random bytes may happen to hold a JIS escape sequence, so that result is accepted as
            // well. A scan or memory error is not.
            EXPECT_TRUE(result == kFendrelOK || result == kFendrelJISEncoded)
                << input.size() << " bytes, language " << language << ": " << result;
            take(records);
        }
    }
}

TEST(Filter, SameAsTheInputFilterOverTheWholeText) {
    // The bare literal with \0 in it ends at the NUL when the string is built, so it tests "plain"
    // alone. The entries with an explicit length carry the NUL and the bytes behind it into the
    // filter.
    std::vector<std::string> inputs = {
        sjis("日本語のテキスト、ASCII text。") + "\xb6\xde\xca\xdf x\r\ny\rz",
        "\x83"
        "J"
        "a b \x83",  // a trail byte that is printable ASCII
        "plain\0hidden",
        // The text ends at a NUL, which the filter sees: a lead byte before it has no trail.
        std::string("plain\0hidden", 12),
        std::string("lead \x83\0hidden", 13),
        std::string("\x83\x40\x83\0", 4),
    };
    std::string noise;
    unsigned state = 777;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        unsigned byte = (state >> 16) & 0xFF;
        // A zero byte would end the text for the filter and leave the rest of the noise untested,
        // so it is replaced by a letter.
        noise.push_back(static_cast<char>(byte == 0 ? 'a' : byte));
    }
    inputs.push_back(noise);
    // Bytes at the edges of the filter's classes, so that line ends, lead bytes, trail bytes and
    // sound marks meet in every order.
    const unsigned char edges[] = {'\r', '\n', '\t', ' ',  'a',  0x1A, 0x40, 0x7E, 0x7F, 0x80, 0x81,
                                   0x9F, 0xA0, 0xB6, 0xDE, 0xDF, 0xE0, 0xFC, 0xFD, 0x83, 0x45};
    std::string mixed;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        mixed.push_back(static_cast<char>(edges[(state >> 16) % sizeof edges]));
    }
    inputs.push_back(mixed);
    // Mostly two-byte characters, with lead and trail bytes from the edges of their ranges, so
    // that long runs of them are broken at every place by the other bytes.
    const unsigned char leads[] = {0x81, 0x83, 0x9F, 0xE0, 0xFC};
    const unsigned char trails[] = {0x40, 0x7E, 0x80, 0x9F, 0xA0, 0xDF, 0xFC};
    std::string japanese;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        unsigned pick = state >> 16;
        // One round in sixteen inserts a byte from the edge list, which breaks the run of two-byte
        // characters. Dividing the same number by different amounts picks the lead and the trail
        // byte without a further step of the generator.
        if (pick % 16 != 0) {
            japanese.push_back(static_cast<char>(leads[pick / 16 % sizeof leads]));
            japanese.push_back(static_cast<char>(trails[pick / 128 % sizeof trails]));
        } else {
            japanese.push_back(static_cast<char>(edges[pick / 16 % sizeof edges]));
        }
    }
    inputs.push_back(japanese);
    // Long stretches that pass whole, one- and two-byte characters mixed, ended now and then by
    // a half-width sound mark or a carriage return at every place of a 64-byte stretch.
    std::string stretches;
    for (int i = 0; stretches.size() < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        unsigned pick = state >> 16;
        // About one round in 97 ends the stretch, with a sound mark for odd numbers and a carriage
        // return and line feed for even ones. Other rounds add a printable ASCII byte from 0x20 to
        // 0x7E or a two-byte character.
        if (pick % 97 == 0) {
            stretches += pick % 2 ? "\xde" : "\r\n";
        } else if (pick % 3 == 0) {
            stretches.push_back(static_cast<char>(0x20 + pick / 8 % 0x5F));
        } else {
            stretches.push_back(static_cast<char>(leads[pick / 16 % sizeof leads]));
            stretches.push_back(static_cast<char>(trails[pick / 128 % sizeof trails]));
        }
    }
    inputs.push_back(stretches);
    // Mostly plain ASCII, copied whole vectors at a time, with the other bytes at every offset
    // within a vector.
    std::string plain;
    for (int i = 0; plain.size() < 20000; ++i) {
        // The plain stretch grows from 0 to 149 bytes and then starts over, which moves the byte
        // after it through the offsets of a vector. The literal has 17 characters, so k % 17 stays
        // inside it.
        for (int k = i % 150; k > 0; --k) plain.push_back("Plain text\n\t, ok."[k % 17]);
        if (i % 3 == 0) {
            plain += "\r\n";
        } else {
            plain.push_back(static_cast<char>(edges[i % sizeof edges]));
        }
    }
    inputs.push_back(plain);
    for (const std::string& input : inputs) {
        for (bool eightBit : {false, true}) {
            // InFilter gives the reference result. Both outputs get the same generous room and are
            // then cut to the length each function returns, so a wrong length fails the comparison
            // just as a wrong byte does.
            std::string whole(input.size() * 8 + 1, '\0');
            whole.resize(static_cast<std::size_t>(
                InFilter(whole.data(), input.data(), static_cast<int>(input.size()), 0, eightBit)));
            std::string pieces(input.size() * 8 + 1, '\0');
            pieces.resize(filterText(pieces.data(), input.data(), input.size(), eightBit));
            EXPECT_EQ(pieces, whole) << input.size() << " bytes, eight-bit " << eightBit;
        }
    }
}

// A kept segment's translation and primary text lose the \[ and \] markers; its original is
// that text normalised. A two-byte character whose trail byte is 0x5C is not a backslash.
TEST_F(Segmenter, KeptSegmentsLoseTheirMarkers) {
    struct KeptCase {
        const char* name;
        std::string input;
        int language;
        std::vector<std::array<std::string, 4>> expected;  // status, original, translation, primary
    };
    const std::string japanese = sjis("日本語の文です。");
    const std::array<std::string, 4> line = {"8", "\n", "\n", "\n"};
    // A sentence still to be translated has no text in its translation and primary fields; text()
    // makes null and empty look alike here.
    const std::array<std::string, 4> sentence = {"0", japanese, "", ""};
    // The original is passed separately because it alone is normalised: "Keep it  now" keeps its
    // two blanks in the translation and the primary text but has one in the original.
    auto kept = [](const std::string& orig, const std::string& tran) {
        return std::array<std::string, 4>{"3", orig, tran, tran};
    };
    // In the rows with 0x95 the backslash is the second half of a character, so the bracket after
    // it is plain text and stays, while the real closing marker is removed. A text of nothing but
    // markers still gives one record, with empty texts. Markers don't hold lines together: the
    // wrapped English line becomes two kept records with the line end between them.
    const KeptCase cases[] = {
        {"digits with markers", "12\\[34\\]", 0, {kept("1234", "1234")}},
        {"only markers", "\\[\\]", 0, {kept("", "")}},
        {"english line in japanese",
         "Keep \\[this\\] line.\n" + japanese,
         1,
         {kept("Keep this line.", "Keep this line."), line, sentence}},
        {"long english line in japanese",
         "A line kept as it stands, \\[its markers\\] gone and its words left whole.\n" + japanese,
         1,
         {kept("A line kept as it stands, its markers gone and its words left whole.",
               "A line kept as it stands, its markers gone and its words left whole."),
          line, sentence}},
        {"two-byte character before a marker",
         "\\[\x95\\ it\\]",
         0,
         {kept("\x95\\ it", "\x95\\ it")}},
        {"trail byte 0x5C before a bracket",
         "12 \x95\\[34\\]",
         0,
         {kept("12 \x95\\[34", "12 \x95\\[34")}},
        {"trail byte 0x5C far into the text",
         "1234567890 1234567890 \x95\\[34\\]",
         0,
         {kept("1234567890 1234567890 \x95\\[34", "1234567890 1234567890 \x95\\[34")}},
        {"backslash at the end", "Keep it  now\\", 1, {kept("Keep it now\\", "Keep it  now\\")}},
        {"wrapped english line",
         "Keep it\nnow \\[x\\]  too.\n" + japanese,
         1,
         {kept("Keep it", "Keep it"), line, kept("now x too.", "now x  too."), line, sentence}},
    };
    for (const KeptCase& c : cases) {
        TRPlaneTextRep rep(&m_emptyLists);
        std::vector<TRSData*> records;
        ASSERT_EQ(rep.getSDatas(records, c.input, c.language), kFendrelOK) << c.name;
        std::vector<std::array<std::string, 4>> got;
        for (TRSData* r : records) {
            got.push_back({std::to_string(r->_status), text(r->_origTextBuffer),
                           text(r->_tranTextBuffer), text(r->_primTextBuffer)});
            freeSData(r);
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// The same where the kept text is long: a marker, a two-byte character whose trail byte 0x5C
// stands before a bracket, or an escaped backslash before a bracket, at every place around the
// 64-byte steps in which markers are looked for, after one- and two-byte characters.
TEST_F(Segmenter, LongKeptStretchesLoseOnlyTheirMarkers) {
    // What goes into the stretch, and what must be left of it once the markers are gone.
    struct Piece {
        std::string text, kept;
    };
    const Piece pieces[] = {
        {"\\[", ""},                     // a marker inside the stretch
        {"\x95\\[", "\x95\\["},          // 0x5C as a trail byte, then a bracket
        {"\\\\[", "\\\\["},              // an escaped backslash, then a bracket
        {"\x81\x40\\[", "\x81\x40"},  // a marker after a two-byte character
    };
    // The fillers are one, two and three bytes long, and three of them end in 0x5C. Before a
    // marker that gives 0x95 0x5C 0x5C 0x5B, where the first 0x5C completes a character and only
    // the second opens a marker. Looking back by one byte can't settle this; the character
    // boundaries have to be known.
    const std::string fillers[] = {"a", "\x95\\", "x\x95\\", "\x83\x5c"};
    for (const std::string& filler : fillers) {
        for (const Piece& piece : pieces) {
            for (std::size_t n = 0; n < 140; ++n) {
                std::string body, kept;
                // Whole fillers are added, so the length is n rounded up: for n = 3 a two-byte
                // filler gives 4 bytes, and no character is cut in half.
                while (body.size() < n) {
                    body += filler;
                    kept += filler;
                }
                // The right side is built from the old value before it is appended, so the piece
                // ends up between two equal stretches of filler, with a "b" behind it. For n = 0
                // only the piece and the "b" are left.
                body += piece.text + "b" + body;
                kept += piece.kept + "b" + kept;
                TRPlaneTextRep rep(&m_emptyLists);
                std::vector<TRSData*> records;
                // The outer markers keep the whole stretch as a single segment in language 1, and
                // they have to vanish along with the marker inside.
                ASSERT_EQ(rep.getSDatas(records, "\\[" + body + "\\]", 1), kFendrelOK);
                std::vector<std::array<std::string, 4>> got;
                for (TRSData* r : records) {
                    got.push_back({std::to_string(r->_status), text(r->_origTextBuffer),
                                   text(r->_tranTextBuffer), text(r->_primTextBuffer)});
                    freeSData(r);
                }
                // The pieces and fillers hold no blank, tab or line end, so normalising changes
                // nothing and all three texts must be equal.
                const std::vector<std::array<std::string, 4>> expected = {{"3", kept, kept, kept}};
                EXPECT_EQ(got, expected) << show(body);
            }
        }
    }
}
