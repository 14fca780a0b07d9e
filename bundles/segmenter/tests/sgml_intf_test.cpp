/*
 * Checks how inline tags are taken out of a sentence and put back, and how a whole page is
 * converted, parsed and cut into typed lines. The sentence tests run the phrase analysis alone,
 * then a round trip: the interface strips the tags into a position table, remembers their text,
 * and rebuilds the sentence from both. The page tests name the tables, set the page, then parse,
 * in that order, since parsing without tables or data throws. Parsed lines carry a two-character
 * prefix, and a first character of 'I' marks text kept as it is.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sgml_ctrl.h"
#include "sgml_intf.h"
#include "tag_phrase.h"
#include "temp_dir.h"

using namespace fendrel;

namespace {

// WB_DTD_DIR and WB_DATA_DIR have to be defined as macros that give directory paths without a
// trailing slash, since the users below add "/name".
const std::string kDtdDir = WB_DTD_DIR;
const std::string kAbbrevDir = WB_DATA_DIR;

// Drops the two-character prefix of each line and glues the rest together, so a test can show that
// parsing lost no byte of the page. A line shorter than two characters makes substr throw, which
// fails the test as well.
std::string join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l.substr(2);
    return all;
}

// An interface set up with the installed DTD and tables.
void setUp(Tf::CSgmlIntf& intf, const std::string& log) {
    // Each path is a temporary string that ends with the call, so this works only as long as the
    // interface does not hold on to the pointers for the later Parse.
    intf.SetExtraFiles((kAbbrevDir + "/non_end_abbrev.tbl").c_str(),
                       (kAbbrevDir + "/gen_abbrev.tbl").c_str(), log.c_str(),
                       (kDtdDir + "/qx_html.dtd").c_str());
    intf.SetFilterFiles((kDtdDir + "/corvel.tbl").c_str(), (kDtdDir + "/htmlrmv.tbl").c_str(),
                        (kDtdDir + "/htmlignr.tbl").c_str());
}

// Owns copies of the three parts, so results can be compared after the analysed sentence and its
// phrase list are gone.
struct Phrase {
    std::string opening, text, closing;
    bool operator==(const Phrase& o) const {
        return opening == o.opening && text == o.text && closing == o.closing;
    }
};

// The phrases are copied out as strings before info goes out of scope. A missing part has a null
// text and is read as ""; its length must then be 0, because the string constructor reads exactly
// that many bytes.
std::vector<Phrase> analyse(const std::string& sentence, const CExtTagSet& set) {
    CTagPhraseInfo info(sentence.data(), sentence.size(), set);
    std::vector<Phrase> out;
    auto str = [](const CPosData& p) { return std::string(p.text ? p.text : "", p.length); };
    for (const CTagPhrase& p : info.phrases()) out.push_back({str(p.opening), str(p.text), str(p.closing)});
    return out;
}

}  // namespace

TEST(TagPhrase, Analysis) {
    TempDir dir;
    // A table line holds either a start and end tag pair or a lone tag such as <BR>. A null file
    // name stands for an empty table, so the set none knows no tags.
    CExtTagSet set(dir.write("t.tbl", "<B></B>\n<I></I>\n<BR>\n").c_str(), nullptr);
    CExtTagSet none(nullptr, nullptr);
    EXPECT_TRUE(analyse("<b>x</b>", none).empty());
    EXPECT_EQ(analyse("<B>bold</B> more", set), (std::vector<Phrase>{{"<B>", "bold", "</B>"}}));
    // The inner phrase comes first because it is closed first, and the outer text still contains
    // the inner tags.
    EXPECT_EQ(analyse("<B>a <I>i</I> c</B>", set),
              (std::vector<Phrase>{{"<I>", "i", "</I>"}, {"<B>", "a <I>i</I> c", "</B>"}}));
    EXPECT_EQ(analyse("a<BR>b", set), (std::vector<Phrase>{{"<BR>", "", ""}}));
    // Tags match the table whatever their case, but the phrase keeps the spelling of the sentence.
    EXPECT_EQ(analyse("<b>x</B>", set), (std::vector<Phrase>{{"<b>", "x", "</B>"}}));
    EXPECT_TRUE(analyse("a < b", set).empty());
    // A start tag without its end tag runs to the end of the sentence and gets an empty closing
    // part.
    EXPECT_EQ(analyse("<B>never closed", set), (std::vector<Phrase>{{"<B>", "never closed", ""}}));
    EXPECT_EQ(analyse("<B>x</B>y</I>", set).size(), 2u) << "an end tag alone makes a phrase";
}

// The first string opens 100000 elements and closes none, so each start tag still makes a phrase.
// The second never finishes a tag and makes none. Time is not asserted: a search to the end of the
// text for every tag would take around 10 thousand million steps and show as a test that hardly
// ends.
TEST(TagPhrase, DeepAndUnfinishedTagsInLinearTime) {
    TempDir dir;
    CExtTagSet set(dir.write("t.tbl", "<B></B>\n").c_str(), nullptr);
    std::string nested, open;
    for (int i = 0; i < 100000; ++i) nested += "<b>";
    nested += "x";
    for (int i = 0; i < 100000; ++i) open += "<a ";
    EXPECT_EQ(CTagPhraseInfo(nested.data(), nested.size(), set).phrases().size(), 100000u);
    EXPECT_TRUE(CTagPhraseInfo(open.data(), open.size(), set).phrases().empty());
}

TEST(SgmlIntf, TagsToPhrasesAndBack) {
    TempDir dir;
    Tf::CSgmlIntf intf;
    intf.SetFilterFiles(dir.write("t.tbl", "<B></B>\n<I></I>\n<BR>\n").c_str(), nullptr, nullptr);
    TRPhrase phrase{};
    // Without tags the sentence passes through unchanged and the count is set to 0, so putting
    // tags back is a plain copy.
    EXPECT_EQ(intf.TagToPhrase("No tags here.", &phrase), "No tags here.");
    EXPECT_EQ(phrase.count, 0);
    EXPECT_EQ(intf.AddTagsToTran("Translated.", &phrase), "Translated.");

    EXPECT_EQ(intf.TagToPhrase("A <B>bold</B> word.", &phrase), "A bold word.");
    ASSERT_EQ(phrase.count, 1);
    EXPECT_EQ(phrase.entries[0].level, 5);
    // Places count bytes of the stripped sentence, and the end is inclusive: in "A bold word." the
    // word bold covers 2 to 5.
    EXPECT_EQ(phrase.entries[0].start, 2);
    EXPECT_EQ(phrase.entries[0].end, 5);
    // The table holds only places. The tag text comes from what the interface remembered in the
    // last TagToPhrase call, so the table and the object must be used together.
    EXPECT_EQ(intf.AddTagsToTran("A bold word.", &phrase), "A <B>bold</B> word.");

    // Both entries cover the same single letter, so only their order tells which tag is outside.
    // The outer one comes first here, the reverse of the order the phrase analysis gives.
    EXPECT_EQ(intf.TagToPhrase("<B><I>x</I></B>y", &phrase), "xy");
    ASSERT_EQ(phrase.count, 2);
    EXPECT_EQ(intf.tags()[0].startTag, "<B>") << "the outer tag first";
    EXPECT_EQ(intf.AddTagsToTran("xy", &phrase), "<B><I>x</I></B>y");

    EXPECT_EQ(intf.TagToPhrase("<B>x</B> <I>yy</I><BR>z", &phrase), "x yyz");
    ASSERT_EQ(phrase.count, 3);
    EXPECT_EQ(intf.AddTagsToTran("x yyz", &phrase), "<B>x</B> <I>yy</I><BR>z");

    EXPECT_EQ(intf.TagToPhrase("a<BR>b", &phrase), "ab");
    ASSERT_EQ(phrase.count, 1);
    // A lone tag has equal start and end. As the end is inclusive, a one-letter element has such a
    // span too, so the span alone cannot tell the two apart.
    EXPECT_EQ(phrase.entries[0].start, phrase.entries[0].end);
    EXPECT_EQ(intf.AddTagsToTran("ab", &phrase), "a<BR>b");
}

// A sentence that does not fit the table must be refused as a whole, and a table with impossible
// values must not lead to reads or writes outside the text.
TEST(SgmlIntf, TooManyTagsAndLyingTables) {
    TempDir dir;
    Tf::CSgmlIntf intf;
    intf.SetFilterFiles(dir.write("t.tbl", "<B></B>\n").c_str(), nullptr, nullptr);
    TRPhrase phrase{};
    ASSERT_EQ(intf.TagToPhrase("<B>a</B> <B>b</B>", &phrase), "a b");
    // The later memcmp covers unused entries too, so a refused sentence may not write even one
    // entry beyond count.
    TRPhrase before = phrase;
    std::string many;
    for (int i = 0; i < 33; ++i) many += "<B>w</B> ";
    // 33 phrases are more than a table takes. The empty result is the sign of refusal.
    EXPECT_EQ(intf.TagToPhrase(many.c_str(), &phrase), "");
    EXPECT_EQ(std::memcmp(&before, &phrase, sizeof phrase), 0) << "the table is untouched";
    // If the remembered tags changed while the table did not, the caller's old table would be
    // filled with the wrong tags.
    EXPECT_EQ(intf.tags().size(), 2u) << "and so are the remembered tags";
    // Places beyond 16 bits are refused in the same way.
    std::string longSentence = std::string(40000, 'a') + "<B>b</B>";
    // The tag would stand at 40000, above 32767, the largest value of a signed 16-bit place.
    EXPECT_EQ(intf.TagToPhrase(longSentence.c_str(), &phrase), "");
    EXPECT_EQ(std::memcmp(&before, &phrase, sizeof phrase), 0);

    // The tables claim a count of 40 with only two tags remembered, places past a two-letter text,
    // an end before its start, negative places, and a negative count.
    for (auto lie : {TRPhrase{40, {}}, TRPhrase{2, {{5, 100, 120}, {5, 3, 1}}},
                     TRPhrase{2, {{5, -5, -1}, {5, 0, 32767}}}, TRPhrase{-3, {}}}) {
        std::string out = intf.AddTagsToTran("ab", &lie);
        // The bound is the two letters of the text plus 7 bytes of "<B></B>" for each of the two
        // remembered tags, 16 in all.
        EXPECT_LE(out.size(), 2u + 7 * 2) << "no overrun";
    }
    EXPECT_THROW(intf.AddTagsToTran(nullptr, &phrase), std::invalid_argument);
    EXPECT_THROW(intf.AddTagsToTran("x", nullptr), std::invalid_argument);
}

TEST(SgmlIntf, TrimAndBrackets) {
    TempDir dir;
    Tf::CSgmlIntf intf;
    // The third table lists bare names without brackets, unlike the first.
    intf.SetFilterFiles(dir.write("t.tbl", "<B></B>\n").c_str(), nullptr,
                        dir.write("i.tbl", "SCRIPT\n").c_str());
    // The tail ends in a full-width blank, bytes 0x81 0x40, between ordinary ones. It has to be
    // cut as one character, because 0x40 alone is an at sign.
    std::string s = "\r\nword  \x81\x40 ";
    TRPhrase phrase{2, {{5, 2, 9}, {5, 8, 8}}};
    intf.TrimLeftRight(s, &phrase);
    EXPECT_EQ(s, "word");
    // Two bytes are cut in front, so 2 becomes 0. The end would be 9 - 2 = 7, beyond the remaining
    // text, and is pulled back to 3, the last letter of "word". The second entry, 8 - 2 = 6, is
    // pulled back to 4, the length of the text.
    EXPECT_EQ(phrase.entries[0].start, 0);
    EXPECT_EQ(phrase.entries[0].end, 3);
    // A tag in the cut tail stays at the end.
    EXPECT_EQ(phrase.entries[1].start, 4);
    EXPECT_EQ(phrase.entries[1].end, 4);
    // Known tags survive while stray brackets and the unknown <X> are escaped. <td> is in neither
    // table and stays too, so the tables are not the only source of known names.
    std::string text = "if 1 < 2 and <B>x</B> > <X> <td> <script>";
    intf.ConvertBracket(text);
    EXPECT_EQ(text, "if 1 &lt; 2 and <B>x</B> &gt; &lt;X&gt; <td> <script>");
}

TEST(SgmlIntf, PreparingPages) {
    Tf::CSgmlIntf intf;
    // Plain text gets a <plaintext> mark, and a page without an html tag is wrapped in one. In a
    // head, the new charset line goes straight after the start tag and the old meta tags are
    // dropped, while one in the body stays. The last case makes sure that <header> is not taken
    // for <head>.
    struct Case {
        std::string in;
        bool textOnly;
        std::string out;
    } cases[] = {
        {"plain", true, "<plaintext>plain"},
        {"<p>x", false, "<html><p>x</html>"},
        {"<HTML><Head><meta charset=utf-8><title>t</title><META name=x></head><body><meta x>",
         false,
         "<HTML><Head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">"
         "<title>t</title></head><body><meta x>"},
        {"<html><header>h</header>", false, "<html><header>h</header>"},
    };
    for (const Case& c : cases) {
        intf.SetData(c.in.c_str(), c.textOnly);
        EXPECT_EQ(intf.text(), c.out);
    }
    // A head tag that never ends leaves no place for the charset line, so the page is refused.
    EXPECT_THROW(intf.SetData("<html><head", false), std::runtime_error);
    // Codes: UTF-8, EUC-JP (half-width katakana too) and a short JIS text.
    intf.SetData("<html>\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e caf\xc3\xa9 \xf0\x9f\x98\x80</html>", false);
    EXPECT_EQ(intf.text(), "<html>\x93\xfa\x96\x7b\x8c\xea caf&#233; &#128512;</html>");
    // In EUC-JP the byte 0x8E introduces a half-width katakana. It is dropped, and the single byte
    // 0xB1 is left.
    intf.SetData("<html>\xc6\xfc\xcb\xdc\xb8\xec\xa4\xc7\xa4\xb9\xa1\xa3\x8e\xb1</html>", false);
    EXPECT_EQ(intf.text(), "<html>\x93\xfa\x96\x7b\x8c\xea\x82\xc5\x82\xb7\x81\x42\xb1</html>");
    EXPECT_EQ(intf.GetLanguage(), 1);
    // ESC $ B switches to two-byte characters and ESC ( B back to ASCII. Neither sequence may
    // remain in the text.
    intf.SetData("<html>\x1b$B\x24\x22\x1b(B</html>", false);
    EXPECT_EQ(intf.text(), "<html>\x82\xa0</html>");
    EXPECT_THROW(intf.SetData(nullptr, false), std::invalid_argument);
}

TEST(SgmlIntf, Utf8PagesKeepTheBackslash) {
    // In code page 932 the byte 0x5C is the backslash, not the yen sign: a backslash stays
    // 0x5C rather than becoming the full-width 0x815F, and a trail byte 0x5C is left alone.
    Tf::CSgmlIntf intf;
    // The last input is split into two literals because a hex escape takes every hex digit that
    // follows, and "\xa5100" would be one number.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\dir \xe8\xa1\xa8", "C:\\dir \x95\x5c"},  // a backslash, then a trail byte 0x5C
        {"\xe8\xa1\xa8\\n", "\x95\x5c\\n"},            // a trail byte 0x5C before a backslash
        {"\xef\xbc\xbc\\", "\x81\x5f\\"},              // full-width and ASCII backslash
        // the yen sign and the overline are not in the code page: references, not the
        // backslash and the tilde they would be squeezed into
        {"\xc2\xa5" "100 \xe2\x80\xbe", "&#165;100 &#8254;"},
    };
    for (const Case& c : cases) {
        intf.SetData((std::string("<html>") + c.in + "</html>").c_str(), false);
        EXPECT_EQ(intf.text(), std::string("<html>") + c.out + "</html>") << c.in;
    }
}

TEST(SgmlIntf, AUtf8PageWithABadByteStaysUtf8) {
    // One stray byte in a UTF-8 page: the page is still read as UTF-8, the byte becomes the
    // replacement character, and the log says so.
    TempDir dir;
    Tf::CSgmlIntf intf;
    setUp(intf, dir.path("log"));
    const std::string sentence = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xa7\xe3\x81\x99\xe3\x80\x82";
    const std::string sjis = "\x93\xfa\x96\x7b\x8c\xea\x82\xc5\x82\xb7\x81\x42";  // 日本語です。
    // The byte 0xFF cannot occur in UTF-8. It sits between two good sentences so that both sides
    // show the right decoding, and U+FFFD appears as reference 65533 since the code page lacks it.
    intf.SetData(("<html><body><p>" + sentence + "\xff" + sentence + "</p></body></html>").c_str(), false);
    EXPECT_EQ(intf.text(), "<html><body><p>" + sjis + "&#65533;" + sjis + "</p></body></html>");
    std::vector<std::string> lines;
    intf.Parse(lines);
    EXPECT_EQ(join(lines), intf.text());
    EXPECT_NE(TempDir::read(dir.path("log")).find("replaced by U+FFFD"), std::string::npos);
}

TEST(SgmlIntf, TextOnlyPagesParseWithoutAWord) {
    // A text read as plain text is marked as such for the parser: the mark is declared, so
    // no page of this kind fills the log.
    TempDir dir;
    Tf::CSgmlIntf intf;
    setUp(intf, dir.path("log"));
    intf.SetData("First sentence of a note. Second one here.\nA line of its own", true);
    std::vector<std::string> lines;
    intf.Parse(lines);
    EXPECT_EQ(join(lines), intf.text());
    int sentences = 0;
    // Adds 1 for each line that is not marked 'I'.
    for (const std::string& l : lines) sentences += l[0] != 'I';
    EXPECT_GE(sentences, 2) << ::testing::PrintToString(lines);
    EXPECT_EQ(TempDir::read(dir.path("log")), "");
    EXPECT_EQ(intf.errorCount(), 0);
}

TEST(SgmlIntf, ArgumentsAndFiles) {
    TempDir dir;
    Tf::CSgmlIntf intf;
    // Language 2 is refused with an exception, while -1 is accepted and leaves the language at 1.
    EXPECT_THROW(intf.SetLanguage(2), std::invalid_argument);
    intf.SetLanguage(1);
    intf.SetLanguage(-1);
    EXPECT_EQ(intf.GetLanguage(), 1);
    EXPECT_THROW(intf.SetExtraFiles(nullptr, "a", "b", "c"), std::invalid_argument);
    EXPECT_THROW(intf.SetExtraFiles("a", "b", "c", nullptr), std::invalid_argument);
    std::vector<std::string> lines;
    // Parse needs both the data and the tables: it throws first with neither, then again with a
    // page set but no tables.
    EXPECT_THROW(intf.Parse(lines), std::logic_error);
    intf.SetData("<p>x", false);
    EXPECT_THROW(intf.Parse(lines), std::logic_error);
    // The length of 6 is given because a string built from the literal alone would end at the NUL.
    // The file and string entry points see the whole length and refuse such a page.
    std::string withNul = dir.write("nul.htm", std::string("<p>a\0b", 6));
    EXPECT_THROW(intf.SetDataFile(withNul.c_str(), false), std::runtime_error);
    EXPECT_THROW(intf.SetPageData(std::string("<p>a\0b", 6), false), std::runtime_error);
    EXPECT_THROW(intf.SetDataFile(dir.path("none.htm").c_str(), false), std::runtime_error);
    EXPECT_THROW(intf.SetDataFile(nullptr, false), std::invalid_argument);
    struct stat st;
    ASSERT_EQ(stat(intf.tempFolder().c_str(), &st), 0);
    // The private folder exists as soon as the object does, and only its owner may enter it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(SgmlIntf, TheFilterWritesNoFiles) {
    // The removal table is a FIFO: the filter opens it while it works on the page, and the
    // writer looks into the private folder then. Neither the page nor the filter's output is
    // written anywhere: nothing of a page reaches a file another user might read.
    TempDir dir;
    Tf::CSgmlIntf intf;
    setUp(intf, dir.path("log"));
    const std::string fifo = dir.path("rmv.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    intf.SetFilterFiles((kDtdDir + "/corvel.tbl").c_str(), fifo.c_str(),
                        (kDtdDir + "/htmlignr.tbl").c_str());
    // The real table is read beforehand, since the writer must send it through the FIFO for the
    // filter to work as usual.
    const std::string table = TempDir::read(kDtdDir + "/htmlrmv.tbl");
    const std::string folder = intf.tempFolder();
    std::vector<unsigned> modes;
    bool opened = false;
    // Opening a FIFO for writing without blocking fails until someone reads it, so success means
    // the filter is at work. It is tried 1000 times, 10 ms apart, about ten seconds. The reader
    // then waits for data, which gives a steady moment to look into the folder.
    std::thread writer([&] {
        int fd = -1;
        for (int i = 0; i < 1000 && fd < 0; ++i) {
            fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // fails until the filter reads
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0) return;
        opened = true;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat st;
            if (stat(entry.path().c_str(), &st) == 0) modes.push_back(st.st_mode & 07777);
        }
        // Back to blocking mode, so that a table larger than the pipe's buffer is written in full
        // instead of being cut short.
        fcntl(fd, F_SETFL, 0);
        EXPECT_EQ(write(fd, table.data(), table.size()), static_cast<ssize_t>(table.size()));
        // Closing the write end gives the filter its end of file; without it the read would go on
        // waiting.
        close(fd);
    });
    // With no mask, a file would show exactly the mode it was created with. The mask belongs to
    // the whole process, so it is put back after the parse.
    const mode_t before = umask(0);
    intf.SetData("<html><body><p>One <nobr>two</nobr>.</p></body></html>", false);
    std::vector<std::string> lines;
    // An exception must not leave the test here: the mask would stay changed, and destroying a
    // thread that was not joined ends the process.
    EXPECT_NO_THROW(intf.Parse(lines));
    umask(before);
    // opened and modes are shared without a lock, so they may be read only after the join.
    writer.join();
    ASSERT_TRUE(opened) << "the filter never read its table";
    EXPECT_TRUE(modes.empty()) << "the page and the filter's output stay in memory";
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(SgmlIntf, ParsesPagesIntoTypedLines) {
    TempDir dir;
    std::string folder;
    {
        Tf::CSgmlIntf intf;
        // Copied out because the last check, after the inner block, needs the path when the object
        // and its folder are gone.
        folder = intf.tempFolder();
        setUp(intf, dir.path("log"));
        intf.SetData("<html><head><title>The Title</title><script>var a = 1 < 2;</script></head>"
                     "<body><h1>Heading</h1><p>First sentence here. A <b>bold</b> word. "
                     "<nobr>x</nobr><p>Second paragraph<br>with a break.</body></html>",
                     false);
        std::vector<std::string> lines;
        intf.Parse(lines);
        std::string filtered = intf.text();
        // The removal table takes the nobr tags out during the parse while text() still has them,
        // so they are cut from the expected text. Each occurs once; if one were absent, erase
        // would throw.
        for (const char* tag : {"<nobr>", "</nobr>"}) filtered.erase(filtered.find(tag), std::strlen(tag));
        EXPECT_EQ(join(lines), filtered);
        std::vector<std::string> sentences;
        for (const std::string& l : lines) {
            if (l[0] != 'I') sentences.push_back(l);
        }
        bool bold = false;
        // rfind with position 0 tests for a prefix. "A." is the line's type and separator, and the
        // sentence starts after it.
        for (const std::string& l : sentences) bold = bold || l.rfind("A.A <b>bold</b> word.", 0) == 0;
        EXPECT_TRUE(bold) << ::testing::PrintToString(lines);
        for (const std::string& l : sentences) EXPECT_EQ(l.find("var a"), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no temporary file is left";
        EXPECT_EQ(intf.errorCount(), 0) << TempDir::read(dir.path("log"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The lines of a page that are not kept as they are (sentences to translate).
std::vector<std::string> sentencesOf(const std::string& page, int* errors = nullptr, std::string* text = nullptr,
                                     std::string* log = nullptr) {
    // Every call works with its own folder, interface and log, so no page influences another. The
    // three output pointers are optional and are filled after the parse, the log while its folder
    // is still there.
    TempDir dir;
    Tf::CSgmlIntf intf;
    setUp(intf, dir.path("log"));
    intf.SetData(page.c_str(), false);
    std::vector<std::string> lines;
    intf.Parse(lines);
    std::vector<std::string> sentences;
    for (const std::string& l : lines)
        if (l[0] != 'I') sentences.push_back(l.substr(2));
    if (errors) *errors = intf.errorCount();
    if (text) *text = intf.text();
    if (log) *log = TempDir::read(dir.path("log"));
    return sentences;
}

// If an end tag with a blank or newline before the bracket were not recognised, the rest of the
// page would count as script or style and its sentences would be lost.
TEST(SgmlIntf, ScriptAndStyleEndTagsMayHaveBlanks) {
    struct Case {
        const char* name;
        const char* page;
    } cases[] = {
        {"script", "<html><head><title>T</title><script>var a = 1;</script ></head>"
                   "<body><p>First one here. Second one here.</p></body></html>"},
        {"style", "<html><head><title>T</title><style>p { color: red; }</style\n></head>"
                  "<body><p>First one here. Second one here.</p></body></html>"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> sentences = sentencesOf(c.page);
        bool first = false, second = false;
        for (const std::string& l : sentences) {
            first = first || l.find("First one here.") != std::string::npos;
            second = second || l.find("Second one here.") != std::string::npos;
        }
        EXPECT_TRUE(first && second) << c.name << ": " << ::testing::PrintToString(sentences);
    }
}

// End tags of p, body and html say nothing about the sentence and must stay out of the last one,
// even with a <u> still open. An inline </b> belongs to the text and must remain.
TEST(SgmlIntf, StructuralEndTagsAreNotSentWithTheSentence) {
    struct Case {
        const char* name;
        const char* page;
        const char* last;  // the last sentence
    } cases[] = {
        {"an unclosed inline element", "<p>First <u>one.<p>Second.<p>Third.</body></html>", "Third."},
        {"no html element", "<p>Hello.<p>Bye.", "Bye."},
        {"inline end tags stay", "<html><body><p>A <b>bold word</b></p></body></html>", "A <b>bold word</b>"},
    };
    for (const Case& c : cases) {
        int errors = -1;
        const std::vector<std::string> sentences = sentencesOf(c.page, &errors);
        ASSERT_FALSE(sentences.empty()) << c.name;
        EXPECT_EQ(sentences.back(), c.last) << c.name << ": " << ::testing::PrintToString(sentences);
    }
}

TEST(SgmlIntf, OmittedStartTagsAreImpliedWithoutWarnings) {
    for (const char* page : {"<table><tr><td>Cell one.</td></tr></table>", "<p>Hello.<p>Bye.",
                             "<html><body><table><tr><td>Cell one.</td></tr></table></body></html>"}) {
        // Starts at -1 so that a result of 0 can only come from the helper.
        int errors = -1;
        std::string log;
        const std::vector<std::string> sentences = sentencesOf(page, &errors, nullptr, &log);
        EXPECT_EQ(errors, 0) << page << "\n" << log;
        EXPECT_FALSE(sentences.empty()) << page;
    }
}

TEST(SgmlIntf, TheWrapperGoesAfterTheProlog) {
    std::string text;
    // Only the start and the spot right after the comment are checked: a wrapper placed before the
    // DOCTYPE would push the declaration off the start of the page.
    sentencesOf("<!DOCTYPE html>\n<!-- a page -->\n<p>Hello.<p>Bye.", nullptr, &text);
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u) << text;
    EXPECT_NE(text.find("-->\n<html>"), std::string::npos) << text;
}

TEST(SgmlIntf, AByteOrderMarkIsDropped) {
    int errors = -1;
    std::string text;
    // The three bytes are U+FEFF, or 65279. As code page 932 lacks it, it would otherwise turn
    // into a reference in front of the DOCTYPE.
    sentencesOf("\xEF\xBB\xBF<!DOCTYPE html><html><head><title>T</title></head>"
                "<body><p>Hello there.</p></body></html>",
                &errors, &text);
    EXPECT_EQ(text.rfind("<!DOCTYPE", 0), 0u) << text;
    EXPECT_EQ(text.find("&#65279;"), std::string::npos);
}

TEST(SgmlIntf, InstalledDtdParsesCleanly) {
    TempDir dir;
    CSgmlCtrl ctrl;
    std::string log = dir.path("log");
    SGMLFileSet files;
    std::string dtd = kDtdDir + "/qx_html.dtd";
    // The file set holds bare pointers, so dtd and log are named strings that outlive the parse.
    files.dtd[0] = dtd.c_str();
    files.errorLog = log.c_str();
    // Only the DTD is given, with no document, so any message in the log comes from the
    // declarations themselves.
    ASSERT_EQ(ctrl.parse(files, nullptr, nullptr, false), 0);
    EXPECT_EQ(TempDir::read(log), "");
    EXPECT_EQ(ctrl.errors.errors, 0);
    for (const char* name : {"P", "SECTION", "ARTICLE", "MARK", "TIME", "TD", "LI", "SUMMARY"}) {
        EXPECT_NE(ctrl.elements.find(name), nullptr) << name;
    }
    // The end tag of P may be left out, which pages such as "<p>Hello.<p>Bye." depend on.
    EXPECT_EQ(ctrl.elements.find("P")->etago, 'o');
}


TEST(SgmlIntf, AFailedParseLeavesNoTemporaryFile) {
    TempDir dir;
    Tf::CSgmlIntf intf;
    setUp(intf, dir.path("log"));
    std::string nested = "<html>";
    // Puts 60 marked section starts in front of the page and closes none. SetData accepts this,
    // and the failure comes only in Parse.
    for (int i = 0; i < 60; ++i) nested.insert(0, "<![ INCLUDE [");
    intf.SetData(nested.c_str(), false);
    std::vector<std::string> lines;
    EXPECT_THROW(intf.Parse(lines), std::runtime_error);
    // The object is still alive here, so the folder has to be empty after the failure itself and
    // not only after destruction.
    EXPECT_TRUE(std::filesystem::is_empty(intf.tempFolder()));
}

TEST(SgmlIntf, AKeptDtdGivesTheLinesOfAFreshParse) {
    TempDir dir;
    Tf::CSgmlIntf kept;
    setUp(kept, dir.path("kept.log"));
    // The order matters: the second page brings its own DTD, and the third must again be read by
    // the installed one. The broken page comes before a correct one, so errors carried over would
    // show.
    const char* pages[] = {
        "<html><p>One. Two.<p>Three <b>four</b>.</html>",
        "<!DOCTYPE x [<!ELEMENT x - - (#PCDATA)>]><x>Own declarations. Here.</x>",
        "<html><body><p>After a page of its own. <i>More</i>.</body></html>",
        "<html><p>Broken <b>tags</i> here.</p></html>",
        "no tags at all. Really.",
    };
    for (const char* page : pages) {
        // A new object for each page is the yardstick; kept has already parsed all the pages
        // before it.
        Tf::CSgmlIntf fresh;
        setUp(fresh, dir.path("fresh.log"));
        fresh.SetData(page, false);
        kept.SetData(page, false);
        std::vector<std::string> a, b;
        fresh.Parse(a);
        kept.Parse(b);
        EXPECT_EQ(b, a) << page;
        // Logs are compared after every page, so a message from an earlier page left in just one
        // of them fails the test.
        EXPECT_EQ(TempDir::read(dir.path("kept.log")), TempDir::read(dir.path("fresh.log"))) << page;
    }
}
