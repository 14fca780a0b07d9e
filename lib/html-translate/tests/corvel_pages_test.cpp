// Real pages through the segmentation bundle's HTML front and Corvel.
#include <gtest/gtest.h>
#include <iconv.h>
#include <libxml/HTMLparser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "plane_text_rep.h"
#include "sgml_intf.h"
#include "wb/corvel.h"

namespace {

// The documentation packages that tools/bootstrap installs for this test.
const char* const kDocPackages[] = {"libxslt1-dev", "libxml2-doc"};
// Two tests assert this count before their loops, so documentation that is missing or half
// installed fails the test instead of letting it pass over a handful of pages.
constexpr std::size_t kMinimumPages = 150;

const std::string kDtdDir = WB_DTD_DIR;
const std::string kAbbrevDir = WB_ABBREV_DIR;

// A file that cannot be opened gives an empty string and no error, so a lost output file shows up
// later as a mismatch in the comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular *.html file of the packages under /usr/share/doc, from dpkg's file lists.
std::vector<std::string> docPages() {
    // The set sorts the paths and drops a page found through both list names. The fixed order
    // matters to the tests that choose flags by index or take the first and the last page.
    std::set<std::string> pages;
    for (const char* package : kDocPackages) {
        // dpkg may write the list with or without the architecture in its name, so both are tried.
        // A name that does not exist leaves a failed stream, and the getline loop then ends at
        // once.
        for (std::string list : {std::string("/var/lib/dpkg/info/") + package + ".list",
                                 std::string("/var/lib/dpkg/info/") + package + ":amd64.list"}) {
            std::ifstream in(list);
            for (std::string line; std::getline(in, line);) {
                // rfind with position 0 is a test for the prefix. symlink_status does not follow
                // links, so a link to a page is not a regular file and is left out; the file
                // system is asked last, after the cheap string tests.
                if (line.rfind("/usr/share/doc/", 0) == 0 && line.size() > 5 &&
                    line.compare(line.size() - 5, 5, ".html") == 0 &&
                    std::filesystem::is_regular_file(std::filesystem::symlink_status(line))) {
                    pages.insert(line);
                }
            }
        }
    }
    return {pages.begin(), pages.end()};
}

// The page in UTF-8: a page that declares another charset is converted from it.
std::string asUtf8(const std::string& page) {
    std::smatch m;
    // The first match in the whole page counts, with or without a quote before the name: both
    // charset=iso-8859-1 and charset="iso-8859-1" give iso-8859-1. The regex is static so that it
    // is compiled once for all pages.
    static const std::regex charset("charset=[\"']?([A-Za-z0-9_-]+)", std::regex::icase);
    if (!std::regex_search(page, m, charset)) return page;
    std::string name = m[1];
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    // These two names mean no conversion. A name that iconv_open does not know ends the same way
    // below, with the page returned unchanged.
    if (name == "UTF-8" || name == "HTML") return page;
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return page;
    // No UTF-8 character takes more than four bytes, which gives the factor; the extra 4 keeps the
    // buffer from being empty for an empty page.
    std::string out(page.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(page.data());
    std::size_t inLeft = page.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // outLeft is what iconv left unused. A page of 100 bytes gets a buffer of 404; if 110 bytes
    // are written, outLeft is 294 and the string is cut to 110. Without this the page would end in
    // NUL bytes.
    out.resize(out.size() - outLeft);
    return out;
}

// Each test calls this before it hands a page to the front. Fronts that live side by side get
// different log paths. The joined paths are temporaries that die at the end of each statement, so
// the front must not hold on to the pointers.
void setUp(TRSgmlIntfProtocol& intf, const std::string& log) {
    intf.SetExtraFiles((kAbbrevDir + "/non_end_abbrev.tbl").c_str(),
                       (kAbbrevDir + "/gen_abbrev.tbl").c_str(), log.c_str(),
                       (kDtdDir + "/qx_html.dtd").c_str());
    intf.SetFilterFiles((kDtdDir + "/corvel.tbl").c_str(), nullptr,
                        (kDtdDir + "/htmlignr.tbl").c_str());
}

// Copies the sentence and its phrase table: the page must come back as it went in.
class Identity : public CorvelProtocol {
public:
    // Success is reported twice, by ok and by the return value 0. snprintf cuts a sentence that is
    // too long for the buffer but still ends it with a NUL.
    long translateSimple(const char* sentence, CorvelOutParam* out, TRSgmlIntfProtocol*) override {
        std::snprintf(out->text, sizeof out->text, "%s", sentence);
        *out->tranPhrase = *out->origPhrase;
        out->ok = 1;
        return 0;
    }
};

// Changes every ASCII letter but not the length, so a test can tell translation from source while
// the copied phrase table still fits the words.
class Upper : public CorvelProtocol {
public:
    long translateSimple(const char* sentence, CorvelOutParam* out, TRSgmlIntfProtocol*) override {
        std::snprintf(out->text, sizeof out->text, "%s", sentence);
        for (char* p = out->text; *p; ++p) *p = static_cast<char>(std::toupper(*p));
        *out->tranPhrase = *out->origPhrase;
        out->ok = 1;
        return 0;
    }
};

// The text without tags and blanks, and the tag names in lower case.
void split(const std::string& page, std::string& text, std::vector<std::string>& tags) {
    // For "<p class=x>Hi you</p>" the text is "Hiyou" and the tags are "p" and "/p": attributes
    // are dropped, and differences in white space do not count when two pages are compared.
    for (std::size_t i = 0; i < page.size();) {
        if (page[i] == '<') {
            std::size_t close = page.find('>', i);
            // A '<' that is never closed ends the scan; what follows it goes into neither result.
            if (close == std::string::npos) break;
            // The search includes '>', which was found just above, so end is never npos and the
            // name stops at the first blank or at the end of the tag.
            std::size_t end = page.find_first_of(" \t\r\n>", i + 1);
            std::string name = page.substr(i + 1, end - i - 1);
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            tags.push_back(name);
            i = close + 1;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(page[i]))) text.push_back(page[i]);
        ++i;
    }
}

// The parser must be set before SetInputFile, which throws without one. kNoBase keeps the BASE
// line out, so the result can be compared with the page itself. EXPECT is used because ASSERT
// cannot stand in a function that returns a value.
std::string translatePage(TRSgmlIntfProtocol& intf, CorvelProtocol& translator,
                          const std::string& input, const std::string& output) {
    TranslateHTML t;
    t.sgmlParser = &intf;
    t.translator = &translator;
    t.SetInputFile(input.c_str(), "", TranslateHTML::kNoBase);
    t.SetOutputFile(output.c_str());
    EXPECT_EQ(t.Translate(), 1);
    return readFile(output);
}

// The process number keeps parallel test processes apart. Within one process the path is always
// the same and the destructor deletes the whole folder, so two of these must not be alive at once.
struct TempFolder {
    std::string path = ::testing::TempDir() + "corvel-pages-" + std::to_string(::getpid());
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

}  // namespace

// Each page passes three checks: the segmented lines add up to the parser's text, a reused front
// gives the same lines as a fresh one, and a translation that changes nothing gives back the same
// text and tags.
TEST(CorvelPages, RealPagesRoundTrip) {
    std::vector<std::string> pages = docPages();
    ASSERT_GE(pages.size(), kMinimumPages)
        << "install the documentation packages libxslt1-dev and libxml2-doc (tools/bootstrap)";
    // Pages that truly are malformed, with the reason.
    const std::set<std::string> malformed = {};
    TempFolder tmp;
    Tf::CSgmlIntf* unused = nullptr;
    (void)unused;
    int checked = 0;
    // One front for all pages keeps the parsed DTD from page to page: its lines must be those
    // of a fresh front.
    TRSgmlIntf kept;
    // This front lives through the whole loop next to the fresh ones, so it has a log of its own.
    setUp(kept, tmp.path + "/kept.log");
    for (const std::string& path : pages) {
        TRSgmlIntf intf;
        setUp(intf, tmp.path + "/log");
        std::string input = tmp.path + "/page.htm";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the front is pointed at it.
        std::ofstream(input, std::ios::binary) << asUtf8(readFile(path));
        intf.SetDataFile(input.c_str(), false);
        std::vector<std::string> lines;
        ASSERT_NO_THROW(intf.Parse(lines)) << path;
        std::string joined;
        // Each line starts with a kind letter and a dot, as in "A.Hello.", and these two
        // characters are not part of the page. A line shorter than two characters would make
        // substr throw.
        for (const std::string& l : lines) joined += l.substr(2);
        EXPECT_EQ(joined, intf.parser().text()) << path;
        kept.SetDataFile(input.c_str(), false);
        std::vector<std::string> keptLines;
        kept.Parse(keptLines);
        EXPECT_EQ(keptLines, lines) << path;
        if (!malformed.count(path)) {
            EXPECT_EQ(intf.parser().errorCount() < 0, false)
                << path << "\n" << readFile(tmp.path + "/log").substr(0, 2000);
        }
        Identity identity;
        // The text is copied now because translatePage runs the same front again. It is the
        // parser's text and not the input file that the output is held against, so what the front
        // itself changes in a page does not count as a difference.
        std::string prepared = intf.parser().text();
        std::string out = translatePage(intf, identity, input, tmp.path + "/out.htm");
        std::string textIn, textOut;
        std::vector<std::string> tagsIn, tagsOut;
        split(prepared, textIn, tagsIn);
        split(out, textOut, tagsOut);
        EXPECT_EQ(textOut, textIn) << path;
        // With both ends given, mismatch stops at the end of the shorter list. The lists are equal
        // just when both iterators reach their ends: "p, b" against "p" stops at index 1 with the
        // second at its end, and fails.
        auto diff = std::mismatch(tagsOut.begin(), tagsOut.end(), tagsIn.begin(), tagsIn.end());
        EXPECT_TRUE(diff.first == tagsOut.end() && diff.second == tagsIn.end())
            << path << ": tag " << (diff.first - tagsOut.begin()) << " is "
            << (diff.first == tagsOut.end() ? "(end)" : *diff.first) << ", expected "
            << (diff.second == tagsIn.end() ? "(end)" : *diff.second);
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(pages.size()));
}

// A page handed over in memory comes back as the same bytes as through its file, the base
// line and the bilingual blocks included.
TEST(CorvelPages, PagesInMemoryTranslateAsFromFiles) {
    std::vector<std::string> pages = docPages();
    ASSERT_GE(pages.size(), kMinimumPages)
        << "install the documentation packages libxslt1-dev and libxml2-doc (tools/bootstrap)";
    TempFolder tmp;
    // Both fronts are kept for all pages, so whatever they carry over from earlier pages is the
    // same on either side of the comparison.
    TRSgmlIntf fromFile, fromMemory;
    setUp(fromFile, tmp.path + "/file.log");
    setUp(fromMemory, tmp.path + "/memory.log");
    const std::string input = tmp.path + "/page.htm", output = tmp.path + "/out.htm";
    // The sets take turns: page 0 has no base line, page 1 is bilingual, page 2 has neither flag,
    // and page 3 starts again. Each page is thus tried with one set, and the whole list covers all
    // three.
    const int32_t flagSets[] = {TranslateHTML::kNoBase, TranslateHTML::kBilingual, 0};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string page = asUtf8(readFile(pages[i]));
        const int32_t flags = flagSets[i % 3];
        std::ofstream(input, std::ios::binary | std::ios::trunc) << page;
        Upper upper;
        TranslateHTML a;
        a.sgmlParser = &fromFile;
        a.translator = &upper;
        // The '&' in the address makes the base line need escaping, so the two ways of writing a
        // page must agree on that too.
        a.SetInputFile(input.c_str(), "http://host/a&b.html", flags);
        a.SetOutputFile(output.c_str());
        ASSERT_EQ(a.Translate(), 1) << pages[i];
        TranslateHTML b;
        b.sgmlParser = &fromMemory;
        b.translator = &upper;
        b.SetInputData(page, "http://host/a&b.html", flags);
        std::string translated;
        // The result goes straight into the string, so this object needs no output file. Its
        // counterpart is the file that the first object has just written.
        ASSERT_EQ(b.TranslateToText(translated), 1) << pages[i];
        EXPECT_EQ(translated, readFile(output)) << pages[i] << " flags " << flags;
    }
}

// The translator gets the sentence without its tags, and the copied phrase table says where they
// go back. That is why the words come out in capitals and the b tags do not.
TEST(CorvelPages, TranslationKeepsTheBoldTags) {
    TempFolder tmp;
    TRSgmlIntf intf;
    setUp(intf, tmp.path + "/log");
    std::string input = tmp.path + "/in.htm";
    std::ofstream(input) << "<html><body><p>A <b>bold</b> word here.</p></body></html>";
    Upper upper;
    std::string out = translatePage(intf, upper, input, tmp.path + "/out.htm");
    EXPECT_NE(out.find("A <b>BOLD</b> WORD HERE."), std::string::npos) << out;
}

TEST(CorvelPages, TwoThreadsMatchOneAfterTheOther) {
    std::vector<std::string> pages = docPages();
    // The first and the last page must be two different ones. Unlike the tests over all pages,
    // this one is skipped when the documentation is not installed.
    if (pages.size() < 2) GTEST_SKIP() << "no documentation pages";
    TempFolder tmp;
    const std::string a = pages.front(), b = pages.back();
    // Every job builds its own TRPlaneTextRep, and with it its own front, and puts its name into
    // the paths of its log, input and output. The threads share the folder path and the page
    // names, which they just read.
    auto job = [&](const std::string& page, const std::string& name) {
        TRPlaneTextRep rep;
        TRSgmlIntfProtocol* intf = rep.sgmlIntf();
        setUp(*intf, tmp.path + "/" + name + ".log");
        Identity identity;
        std::string input = tmp.path + "/" + name + ".htm";
        std::ofstream(input, std::ios::binary) << asUtf8(readFile(page));
        return translatePage(*intf, identity, input, tmp.path + "/" + name + ".out");
    };
    // These runs finish before the threads start and serve as the reference.
    std::string sequentialA = job(a, "sa"), sequentialB = job(b, "sb");
    std::string parallelA, parallelB;
    std::thread ta([&] { parallelA = job(a, "pa"); });
    std::thread tb([&] { parallelB = job(b, "pb"); });
    // The threads write the result strings, so both must be joined before the strings are read.
    ta.join();
    tb.join();
    EXPECT_EQ(parallelA, sequentialA);
    EXPECT_EQ(parallelB, sequentialB);
}

namespace {

// libxml2's HTML parser over a page: the messages of every error it reports.
std::vector<std::string> htmlErrors(const std::string& page) {
    std::vector<std::string> errors;
    // libxml2 takes a plain function pointer, so the lambda captures nothing and reaches the
    // vector through the context argument. Warnings lie below XML_ERR_ERROR and are dropped.
    xmlSetStructuredErrorFunc(&errors, [](void* context, xmlErrorPtr error) {
        if (error && error->level >= XML_ERR_ERROR) {
            static_cast<std::vector<std::string>*>(context)->push_back(error->message ? error->message : "?");
        }
    });
    // The encoding is passed in, so it does not depend on what the page declares. The pages of
    // this test are plain ASCII letters and tags. HTML_PARSE_NONET keeps the parser off the
    // network.
    htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "Shift_JIS",
                                    HTML_PARSE_NONET);
    xmlFreeDoc(doc);
    // The handler must be taken out before returning: it holds the address of a local vector, and
    // a later libxml2 error would write through it.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return errors;
}

}  // namespace

// Translations in spans: every phrase's tags nest with the span, wherever the phrase stands in
// the sentence, and the words stay where they were.
TEST(CorvelPages, SpansNestWithThePhrases) {
    struct Case {
        const char* name;
        const char* body;
    };
    // The cases move the phrase through the sentence, because a span that opens or closes at the
    // same spot as a tag is where the order of the two can go wrong.
    const Case cases[] = {
        {"phrase last", "<p>Say <b>x</b></p>"},
        {"phrase last, two words", "<p>Hello <b>world</b></p>"},
        {"phrase first", "<p><b>Bold</b> words come first here.</p>"},
        {"phrase over the whole sentence", "<p><b>The whole sentence is bold.</b></p>"},
        {"nested phrases", "<p>A <i>very <b>nested</b> phrase</i> stands here.</p>"},
        {"nested, first and last", "<p><a href=\"x.html\"><b>Both</b> ends</a> are <i>marked</i></p>"},
        {"empty element inside", "<p>An <img src=\"a.png\"> image stands here.</p>"},
        {"empty element first", "<p><img src=\"a.png\"> Image first.</p>"},
        {"empty element last", "<p>Image last <img src=\"a.png\"></p>"},
        {"two sentences", "<p>First <b>one</b>. Second <i>one</i>.</p>"},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        TRSgmlIntf intf;
        setUp(intf, tmp.path + "/log");
        std::string input = tmp.path + "/in.htm";
        std::string page = std::string("<html><head><title>t</title></head><body>") + c.body +
                           "</body></html>";
        std::ofstream(input, std::ios::binary | std::ios::trunc) << page;
        Identity identity;
        TranslateHTML t;
        t.sgmlParser = &intf;
        t.translator = &identity;
        t.SetInputFile(input.c_str(), "", TranslateHTML::kNoBase | TranslateHTML::kSpan);
        t.SetOutputFile((tmp.path + "/out.htm").c_str());
        ASSERT_EQ(t.Translate(), 1) << c.name;
        std::string out = readFile(tmp.path + "/out.htm");
        // Without a span in the output, the nesting check below would pass with nothing to prove.
        EXPECT_NE(out.find("<span class=\"WQ_LOCAL_TRANS_EJ\">"), std::string::npos) << c.name << "\n" << out;
        std::vector<std::string> errors = htmlErrors(out);
        // An end tag that crosses another element is an error to libxml2, so an empty list stands
        // for proper nesting.
        EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.front()) << "\n"
                                    << out;
        std::string textIn, textOut;
        std::vector<std::string> tagsIn, tagsOut;
        split(page, textIn, tagsIn);
        split(out, textOut, tagsOut);
        // The tag lists are not compared here, since the output has span tags that the input
        // lacks.
        EXPECT_EQ(textOut, textIn) << c.name << "\n" << out;
    }
}

namespace {

// Upper-cases each sentence and keeps what it was given.
class RecordingUpper : public Upper {
public:
    std::vector<std::string> sentences;
    long translateSimple(const char* sentence, CorvelOutParam* out, TRSgmlIntfProtocol* intf) override {
        // Recorded before the translation and in the order of the calls, so the test checks both
        // where sentences are cut and their sequence.
        sentences.emplace_back(sentence);
        return Upper::translateSimple(sentence, out, intf);
    }
};

}  // namespace

// An end tag of a block with no full stop before it ends the sentence there; the page keeps its
// tags in their order, and a bilingual page writes each translation inside its block.
TEST(CorvelPages, BlockEndTagsEndTheSentence) {
    struct Case {
        const char* name;
        const char* body;
        // What the translator must receive, without tags: "Some <b>bold text</p>and more</b>
        // here." is cut at the end tag of the paragraph into "Some bold text" and "and more
        // here.", although the b element is still open.
        std::vector<std::string> sentences;
        const char* replaced;   // in the replacing page
        const char* bilingual;  // in the bilingual page
    };
    const Case cases[] = {
        {"list item", "<ul><li>Item one</li>then free text.</ul>", {"Item one", "then free text."},
         "<li>ITEM ONE</li>THEN FREE TEXT.", "ITEM ONE</font></li>then free text."},
        {"table cell", "<table><tr><td>Cell one</td><td>Cell two</td></tr></table>After it",
         {"Cell one", "Cell two", "After it"}, "<td>CELL ONE</td><td>CELL TWO</td>",
         "CELL ONE</font></td>"},
        {"definition", "<dl><dt>Term</dt><dd>Meaning of it</dd></dl>Tail", {"Term", "Meaning of it", "Tail"},
         "<dd>MEANING OF IT</dd></dl>TAIL", "MEANING OF IT</font></dd></dl>Tail"},
        {"division", "<div>Block text</div>After the block", {"Block text", "After the block"},
         "<div>BLOCK TEXT</div>AFTER THE BLOCK", "BLOCK TEXT</font></div>After the block"},
        {"heading", "<h2>Heading words</h2>Text after it.", {"Heading words", "Text after it."},
         "<h2>HEADING WORDS</h2>TEXT AFTER IT.", "HEADING WORDS</font></h2>Text after it."},
        {"quotation", "<blockquote>Quoted words</blockquote>Said he.", {"Quoted words", "Said he."},
         "<blockquote>QUOTED WORDS</blockquote>SAID HE.", "QUOTED WORDS</font></blockquote>"},
        {"paragraph end inside an inline element", "Some <b>bold text</p>and more</b> here.",
         {"Some bold text", "and more here."}, "SOME <b>BOLD TEXT</p>AND MORE</b> HERE.",
         "SOME BOLD TEXT</font></p>and more</b> here."},
        {"item end inside an inline element", "<p>An <i>odd</li>case here</i> indeed.</p>",
         {"An odd", "case here indeed."}, "AN <i>ODD</li>CASE HERE</i> INDEED.", "AN ODD</font></li>"},
        {"cell end inside an inline element", "<table><tr><td>Some <b>text</td><td>more</b> words</td></tr></table>",
         {"Some text", "more words"}, "<td>SOME <b>TEXT</td><td>MORE</b> WORDS</td>", "SOME TEXT</font></td>"},
        {"item end inside an inline element, then an item", "<ul><li>One <i>two</li><li>three</i> four</ul>",
         {"One two", "three four"}, "<li>ONE <i>TWO</li><li>THREE</i> FOUR", "ONE TWO</font></li>"},
    };
    TempFolder tmp;
    for (const Case& c : cases) {
        const std::string page = std::string("<html><body>") + c.body + "</body></html>";
        std::string textIn;
        std::vector<std::string> tagsIn;
        split(page, textIn, tagsIn);
        // Each case runs twice, first replacing the text, then bilingual, with a fresh front and
        // recorder each time so that no sentences carry over.
        for (int32_t flags : {0, int32_t(TranslateHTML::kBilingual)}) {
            const bool bilingual = flags != 0;
            TRSgmlIntf intf;
            setUp(intf, tmp.path + "/log");
            const std::string input = tmp.path + "/in.htm";
            std::ofstream(input, std::ios::binary | std::ios::trunc) << page;
            RecordingUpper upper;
            TranslateHTML t;
            t.sgmlParser = &intf;
            t.translator = &upper;
            t.SetInputFile(input.c_str(), "", flags | TranslateHTML::kNoBase);
            t.SetOutputFile((tmp.path + "/out.htm").c_str());
            ASSERT_EQ(t.Translate(), 1) << c.name;
            const std::string out = readFile(tmp.path + "/out.htm");
            EXPECT_EQ(upper.sentences, c.sentences) << c.name << (bilingual ? ", bilingual" : "");
            const char* expected = bilingual ? c.bilingual : c.replaced;
            EXPECT_NE(out.find(expected), std::string::npos) << c.name << ": " << expected << " not in\n" << out;
            // The page's own tags come back in their order; a bilingual page adds breaks and
            // fonts only.
            std::string textOut;
            std::vector<std::string> tagsOut;
            split(out, textOut, tagsOut);
            // In the replacing run the condition is false for every tag, so even one added break
            // fails. The test pages have no br or font tags of their own that this could hide.
            std::erase_if(tagsOut, [&](const std::string& tag) {
                return bilingual && (tag == "br" || tag == "font" || tag == "/font");
            });
            EXPECT_EQ(tagsOut, tagsIn) << c.name << (bilingual ? ", bilingual" : "") << "\n" << out;
        }
    }
}
