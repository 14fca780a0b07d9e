/*
 * Tests TranslateHTML with all its partners faked, so that each expected page can be written out
 * by hand. The parser hands out fixed lines, each with a kind letter and a dot; the text of "I."
 * lines is copied to the output, and "A." lines go through a table of translations. The input file
 * has to exist, because SetInputFile checks for it, but its contents never reach the output. The
 * parser must be set before SetInputFile, and both paths before Translate.
 */
#include "wb/corvel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A parser that hands out fixed lines and keeps tags out of the way: TagToPhrase returns the
// text as it is, with no phrase.
class FakeParser : public TRSgmlIntfProtocol {
public:
    explicit FakeParser(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    void SetLanguage(int language) override { m_language = language; }
    int GetLanguage() const override { return m_language; }
    void SetFilterFiles(const char*, const char*, const char*) override {}
    void SetExtraFiles(const char*, const char*, const char*, const char*) override {}
    void SetDataFile(const char* path, bool textOnly) override {
        loaded = path;
        loadedTextOnly = textOnly;
    }
    void SetPageData(std::string page, bool textOnly) override {
        loaded = std::move(page);
        loadedTextOnly = textOnly;
    }
    // Copies the lines whatever was loaded, so one parser can serve several runs.
    void Parse(std::vector<std::string>& lines) override { lines = m_lines; }
    std::string TagToPhrase(const char* sentence, TRPhrase* phrase) override {
        // A count of zero tells the caller that there are no tags to put back. The phrase may be
        // null.
        if (phrase) phrase->count = 0;
        return sentence;
    }
    void TrimLeftRight(std::string&, TRPhrase*) override {}
    std::string AddTagsToTran(const char* translation, TRPhrase*) override { return translation; }
    void ConvertBracket(std::string&) override {}

    // Holds the path after SetDataFile, but the page itself after SetPageData.
    std::string loaded;
    bool loadedTextOnly = false;

private:
    std::vector<std::string> m_lines;
    int m_language = 0;
};

// Translates by a table of sentences; anything else stays untranslated.
class TableTranslator : public CorvelProtocol {
public:
    std::vector<std::pair<std::string, std::string>> table;
    bool noNul = false;
    long translateSimple(const char* sentence, CorvelOutParam* out, TRSgmlIntfProtocol*) override {
        for (const auto& [from, to] : table) {
            if (from == sentence) {
                std::snprintf(out->text, sizeof out->text, "%s", to.c_str());
                // Overwrites the whole buffer, the final NUL included, while ok still reports
                // success.
                if (noNul) std::memset(out->text, 'x', sizeof out->text);
                out->ok = 1;
                return 0;
            }
        }
        // A sentence missing from the table fails and leaves out untouched.
        return -1;
    }
};

// Gives a fixed answer to isContinue and keeps the reported pairs in order, so a test can compare
// the whole sequence.
class Progress : public CorvelGUIProtocol {
public:
    bool answer = true;
    std::vector<std::pair<int, int>> calls;
    bool isContinue() override { return answer; }
    void updateProgress(int done, int total) override { calls.emplace_back(done, total); }
};

struct Fixture : ::testing::Test {
    // CTest runs the cases of this file in parallel processes: each has its own names.
    std::string dir = ::testing::TempDir() + "corvel-" + std::to_string(::getpid()) + "-";
    std::string input = dir + "corvel_in.htm";
    std::string output = dir + "corvel_out.htm";
    void SetUp() override { std::ofstream(input) << "<p>page</p>"; }
    void TearDown() override {
        std::remove(input.c_str());
        std::remove(output.c_str());
    }

    // red is set to 255 so that the bilingual pages show a colour that can be recognised, #ff0000.
    // A base address is given by tests that leave out flag 16.
    std::string run(FakeParser& parser, TableTranslator& translator, int flags,
                    const char* base = "", Progress* progress = nullptr) {
        TranslateHTML t;
        t.translator = &translator;
        t.progress = progress;
        t.sgmlParser = &parser;
        t.SetInputFile(input.c_str(), base, flags);
        t.SetOutputFile(output.c_str());
        t.red = 255;
        EXPECT_EQ(t.Translate(), 1);
        return readFile(output);
    }
};

using Corvel = Fixture;

}  // namespace

TEST_F(Corvel, ArgumentsAndFlags) {
    FakeParser parser({});
    TranslateHTML t;
    t.sgmlParser = &parser;
    try {
        // The flags fill five bits, so 31 is the highest value accepted and 32 the first one
        // refused.
        t.SetInputFile(input.c_str(), "", 32);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "a_nFlags");
    }
    EXPECT_THROW(t.SetInputFile(input.c_str(), "", -1), std::invalid_argument);
    try {
        t.SetInputFile((dir + "missing.htm").c_str(), "", 31);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "input file");
    }
    // The call threw for the missing file, yet the flags are already stored: they are checked and
    // set before the file is looked at.
    EXPECT_EQ(t.flags, 31);
    EXPECT_THROW(t.SetOutputFile((dir + "no/such/out.htm").c_str()), std::invalid_argument);
    // Flag 2 reaches the parser as textOnly.
    t.SetInputFile(input.c_str(), "", 2);
    EXPECT_EQ(parser.loaded, input);
    EXPECT_TRUE(parser.loadedTextOnly);
    TranslateHTML noParser;
    EXPECT_THROW(noParser.Translate(), std::logic_error);
    EXPECT_THROW(noParser.SetInputFile(input.c_str(), "", 0), std::logic_error);
}

TEST_F(Corvel, ReplacingAndBilingualPages) {
    TableTranslator tr;
    tr.table = {{"Hello.", "X"}, {"Title", "T"}};
    FakeParser p({"I.<p>", "A.Hello.", "I.</p>"});
    // Flag 16 leaves out the BASE line; the next run, without it, starts with one.
    EXPECT_EQ(run(p, tr, 16), "<p>X</p>");
    EXPECT_EQ(run(p, tr, 0, "http://a/"), "<BASE HREF=\"http://a/\">\n<p>X</p>");
    EXPECT_EQ(run(p, tr, 0, "http://a/?x=\"<1>&y\""),
              "<BASE HREF=\"http://a/?x=&quot;&lt;1&gt;&amp;y&quot;\">\n<p>X</p>");
    // The address is 409 characters long and must come out uncut.
    std::string longBase = "http://a/" + std::string(400, 'b');
    EXPECT_EQ(run(p, tr, 0, longBase.c_str()), "<BASE HREF=\"" + longBase + "\">\n<p>X</p>");
    // Tag names are lower-cased as lines are written: only a tag left unscanned (no '>' on its
    // line) can still start the output in capitals.
    FakeParser based({"I.<BASE HREF=x", "A.Hello."});
    // The output already starts with "<BASE HREF", so no second one is put before it. The
    // lower-case tag in the next case does not count as one, and the line is added.
    EXPECT_EQ(run(based, tr, 0, "http://a/"), "<BASE HREF=xX");
    FakeParser lower({"I.<base href=\"x\">"});
    EXPECT_EQ(run(lower, tr, 0, "http://a/"), "<BASE HREF=\"http://a/\">\n<base href=\"x\">");

    // No break before the first paragraph: nothing waits to be written there.
    FakeParser bi({"I.<p>", "A.Hello.", "I.<p>"});
    EXPECT_EQ(run(bi, tr, 1 | 16), "<p>Hello.<br><font color=\"#ff0000\">X</font><p>");
    FakeParser title({"I.<title>", "A.Title", "I.</title></head>"});
    // Inside the title the translation follows the original after " - ", with no break or font
    // tag.
    EXPECT_EQ(run(title, tr, 1 | 16), "<title>Title - T</title></head>");
    FakeParser span({"I.<p>", "A.Hello.", "I.</p>"});
    // Flag 8 wraps the translation in a span and drops the original.
    EXPECT_EQ(run(span, tr, 8 | 16), "<p><span class=\"WQ_LOCAL_TRANS_EJ\">X</span></p>");
    FakeParser tail({"I.<p>", "A.Hello."});
    EXPECT_EQ(run(tail, tr, 1 | 16), "<p>Hello.<br><font color=\"#ff0000\">X</font>");
    // Translations still pending after the last line are written.
    FakeParser pending({"I.<p>", "A.Hello.", "I.<b>"});
    EXPECT_EQ(run(pending, tr, 1 | 16),
              "<p>Hello.<b><br><font color=\"#ff0000\">X</font>");
    FakeParser japanese({"A.Hello.", "I.x"});
    japanese.SetLanguage(1);
    EXPECT_EQ(run(japanese, tr, 16), "X  x");
    FakeParser skip({"A.Hello.", "T.Title"});
    // With flag 4 the "A." sentence stays as it is, though the table has it, while the "T." line
    // is still translated.
    EXPECT_EQ(run(skip, tr, 4 | 16), "Hello.T");
}

TEST_F(Corvel, LinesAndTags) {
    TableTranslator tr;
    FakeParser tags({"I.<P>a<Br >"});
    EXPECT_EQ(run(tags, tr, 16), "<p>a<br >");
    // In turn: an unknown kind letter, no dot after the letter, an empty line, and a line that
    // ends before its dot.
    for (std::vector<std::string> bad : {std::vector<std::string>{"X."}, {"T-"}, {""}, {"A"}}) {
        FakeParser p(bad);
        TranslateHTML t;
        t.sgmlParser = &p;
        t.SetInputFile(input.c_str(), "", 16);
        t.SetOutputFile(output.c_str());
        try {
            t.Translate();
            FAIL();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "invalid data");
        }
    }
    TableTranslator unterminated;
    unterminated.table = {{"Hello.", "X"}};
    unterminated.noNul = true;
    FakeParser p({"A.Hello."});
    EXPECT_EQ(run(p, unterminated, 16), "Hello.") << "a translation without its NUL is not used";
    // Two runs write the same file.
    TableTranslator tr2;
    tr2.table = {{"Hello.", "X"}};
    TranslateHTML t;
    t.translator = &tr2;
    t.sgmlParser = &p;
    t.SetInputFile(input.c_str(), "", 16);
    t.SetOutputFile(output.c_str());
    EXPECT_EQ(t.Translate(), 1);
    std::string first = readFile(output);
    // Translate can run again without new Set calls, and the second page replaces the first
    // instead of being added to it.
    EXPECT_EQ(t.Translate(), 1);
    EXPECT_EQ(readFile(output), first);
    // On Linux this device can be opened but every write fails as if the disk were full, so the
    // error has to be noticed while writing. The path is assigned directly, past the check in
    // SetOutputFile.
    t.outputPath = "/dev/full";
    try {
        t.Translate();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "file error");
    }
}

TEST_F(Corvel, Progress) {
    TableTranslator tr;
    // Progress comes at every eighth line: 8 lines give one call, at 0; 9 lines give calls at 0
    // and 8 and a closing one at 9. With no lines there is no call, and expected stays empty.
    for (int n : {0, 8, 9}) {
        FakeParser p(std::vector<std::string>(static_cast<std::size_t>(n), "I.x"));
        Progress progress;
        run(p, tr, 16, "", &progress);
        std::vector<std::pair<int, int>> expected;
        if (n == 8) expected = {{0, 8}};
        if (n == 9) expected = {{0, 9}, {8, 9}, {9, 9}};
        EXPECT_EQ(progress.calls, expected) << n;
    }
    FakeParser p({"I.x"});
    Progress no;
    no.answer = false;
    TranslateHTML t;
    t.sgmlParser = &p;
    t.progress = &no;
    t.SetInputFile(input.c_str(), "", 16);
    t.SetOutputFile(output.c_str());
    // Written after SetOutputFile, so the text still being there shows that a refused run returns
    // 0 without touching the file.
    std::ofstream(output) << "before";
    EXPECT_EQ(t.Translate(), 0);
    EXPECT_EQ(readFile(output), "before");
}
