/*
 * Parses small pages against a DTD and checks the tree, the stretches of text, the warning and
 * error counts and the log that come out. Parsed does the work in its constructor: it writes the
 * page, the DTD and the tag tables to a temporary folder, runs the parse and reads the log back.
 * tree() and stretches() then cut text out of the original page by the offset and length of each
 * position. A new Parsed per page makes counts and reports start from zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "sgml_ctrl.h"
#include "abbrev.h"
#include "seg_mgr.h"
#include "temp_dir.h"

using namespace fendrel;

namespace {

// A page parsed against DTD text, with the tag tables given.
struct Parsed {
    // Declared first, so it is destroyed last: the folder outlives the controller that was given
    // paths in it.
    TempDir dir;
    std::string page;
    std::string path;
    CSgmlCtrl ctrl;
    std::vector<int> reports;
    std::string log;

    // An empty DTD or table argument means none. A page with syntax errors still has to make parse
    // return 0; the errors show in ctrl.errors, reports and log.
    Parsed(const std::string& html, const std::string& dtd, const std::string& translate = {},
           const std::string& ignore = {}, bool fastPaths = true)
        : page(html) {
        ctrl.scannerFastPaths = fastPaths;
        path = dir.write("page.htm", html);
        std::string dtdPath = dir.write("page.dtd", dtd);
        std::string logPath = dir.path("log");
        std::string t = translate.empty() ? std::string() : dir.write("t.tbl", translate);
        std::string i = ignore.empty() ? std::string() : dir.write("i.tbl", ignore);
        ctrl.elements.set_ext_tagtbl(t.empty() ? nullptr : t.c_str(), i.empty() ? nullptr : i.c_str());
        // The file set holds bare pointers, so path, dtdPath and logPath have to live until parse
        // returns.
        SGMLFileSet files;
        files.document = path.c_str();
        if (!dtd.empty()) files.dtd[0] = dtdPath.c_str();
        files.errorLog = logPath.c_str();
        // The lambda captures nothing, so that it can be passed as a plain callback; the report
        // list travels through the data pointer instead.
        EXPECT_EQ(ctrl.parse(files, [](CSgmlCtrl::SGML_Error e, void* data) {
            static_cast<std::vector<int>*>(data)->push_back(e);
        }, &reports, false), 0);
        log = TempDir::read(logPath);
    }

    std::string text(const CSgmlPos* p) const {
        return page.substr(static_cast<std::size_t>(p->offset), static_cast<std::size_t>(p->length));
    }

    // The tree as NAME(children), text nodes as their text with blanks trimmed, '-' for an
    // element without start tag position, '/' marking a recorded end tag.
    std::string tree() const {
        std::string out;
        render(ctrl.content.root(), out);
        return out;
    }

    // Siblings are walked in the loop and children by recursion, so the stack grows with the depth
    // of the tree but not with its width.
    void render(const CContentNode* n, std::string& out) const {
        for (; n; n = n->next) {
            if (n->kind == 0) {
                std::string t = text(n->pos);
                // A node of blanks alone ends up empty: the first erase removes the whole string,
                // and in the second npos + 1 wraps to 0. So the blanks between tags in "<UL> <LI>"
                // do not show in the expected trees.
                t.erase(0, t.find_first_not_of(" \r\n\t"));
                t.erase(t.find_last_not_of(" \r\n\t") + 1);
                out += t;
                continue;
            }
            // A node without a start tag holds text outside the elements, as in "_(text)P(p/)"; a
            // start tag of length 0 was implied, as H is in "H-(X(x/))".
            out += n->startTag ? std::string(n->startTag->name) : std::string("_");
            if (n->startTag && n->startTag->length == 0) out += "-";
            out += "(";
            render(n->child, out);
            out += n->endTag ? "/)" : ")";
        }
    }

    std::vector<std::string> stretches() {
        std::vector<std::string> out;
        for (CSgmlPos* p : ctrl.dataPositions()) out.push_back(text(p));
        return out;
    }
};

// The models differ in what the tests need: LI may omit its end tag, H both tags, A excludes
// itself, and S is allowed inside DIV and below it through the inclusion.
const char* const kListDtd =
    "<!ELEMENT UL - - (LI)+>\n"
    "<!ELEMENT LI - O (#PCDATA)>\n"
    "<!ELEMENT P - - (#PCDATA | B | EM)*>\n"
    "<!ELEMENT EM - - (#PCDATA | B)*>\n"
    "<!ELEMENT B - - (#PCDATA)>\n"
    "<!ELEMENT A - - (#PCDATA | B)* -(A)>\n"
    "<!ELEMENT DIV - - (#PCDATA | A | P | UL | TITLE)* +(S)>\n"
    "<!ELEMENT TITLE - - (#PCDATA)>\n"
    "<!ELEMENT S - - (#PCDATA)>\n"
    "<!ELEMENT R - - (H, B)>\n"
    "<!ELEMENT H O O (#PCDATA | X)*>\n"
    "<!ELEMENT X - - (#PCDATA)>\n"
    "<!ELEMENT Q - - (#PCDATA | B)>\n"
    "<!ELEMENT SCRIPT - - CDATA>\n";

using Strings = std::vector<std::string>;

}  // namespace

TEST(SgmlTree, OmittedTagsAndMisplacedTags) {
    // An element that the open one cannot hold ends the open one, so a second LI, A or Q becomes a
    // sibling, even where the end tag is not marked as omissible. R wants H first, so H is implied
    // around X, but it is passed over when B comes. An end tag closes one open element on its way,
    // as </DIV> does with P; with P and EM both open it stays as text and adds a warning.
    struct Case {
        const char* page;
        const char* tree;
        int warnings;
    } cases[] = {
        {"<UL> <LI> a <LI> b </UL>", "UL(LI(a)LI(b)/)", 0},
        {"<P>x</I>y</P>", "P(x</I>y/)", 2},  // I is undeclared, and misplaced
        {"<DIV><A> x <A> y </A></DIV>", "DIV(A(x)A(y/)/)", 0},
        {"<DIV><TITLE>t<S>s</S><P>p</P></DIV>", "DIV(TITLE(tS(s/))P(p/)/)", 0},
        {"<P>unclosed <B>bold", "P(unclosedB(bold))", 0},
        {"<R> <X> x </X> <B> b </B> </R>", "R(H-(X(x/))B(b/)/)", 0},
        {"<R> <B> b </B> </R>", "R(B(b/)/)", 0},
        {"<Q>a<Q>b</Q>", "Q(a)Q(b/)", 0},
        {"text <P>p</P> </UL>", "_(text)P(p/)", 0},
        {"<DIV><P>a</DIV>b</P>", "DIV(P(a)/)_(b)", 0},
        {"<DIV><P><EM>a</DIV>b</EM></P>", "DIV(P(EM(a</DIV>b/)/))", 1},
        {"<UL><LI>a</DIV></UL>", "UL(LI(a)</DIV>/)", 1},
    };
    for (const Case& c : cases) {
        Parsed parsed(c.page, kListDtd);
        EXPECT_EQ(parsed.tree(), c.tree) << c.page << "\n" << parsed.log;
        EXPECT_EQ(parsed.ctrl.errors.warnings, c.warnings) << c.page << "\n" << parsed.log;
    }
}

TEST(SgmlTree, DocumentTypeElement) {
    // The DOCTYPE name opens the root with a start tag of length 0. The page's own <DIV> adds no
    // second node, though its end tag is recorded; in the page without a DIV the root has no end
    // tag.
    Parsed parsed("<!DOCTYPE DIV>\n<DIV><P>p</P></DIV>", kListDtd);
    EXPECT_EQ(parsed.tree(), "DIV-(P(p/)/)");
    Parsed undeclared("<!DOCTYPE DIV>\n<P>p</P>", kListDtd);
    EXPECT_EQ(undeclared.tree(), "DIV-(P(p/))");
}

TEST(SgmlPositions, StretchesFollowTheTagTables) {
    const char* page = "<P>Hello <B>big</B> world</P>";
    Parsed joined(page, kListDtd, "<B></B>\n");
    EXPECT_EQ(joined.stretches(), Strings{"Hello <B>big</B> world"});
    Parsed apart(page, kListDtd);
    // A tag's close takes the blanks after it.
    EXPECT_EQ(apart.stretches(), (Strings{"Hello ", "big", "world"}));
    // The table's lower-case entry matches the upper-case tag. The ignored element leaves no
    // stretch and splits the text around it.
    Parsed script("<DIV>a<SCRIPT>x < y</SCRIPT>b</DIV>", kListDtd, "", "script\n");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(script.stretches(), (Strings{"a", "b"}));
    // Listed in both tables, B is ignored: the ignore table wins.
    Parsed both("<P>a<B>b</B>c</P>", kListDtd, "B\n", "B\n");
    EXPECT_EQ(both.stretches(), (Strings{"a", "c"}));
    // References and line ends do not split a run, and they come back as written in the page, not
    // replaced by their characters.
    Parsed refs("<P>a\r\n&amp;b&#65;</P>", kListDtd);
    EXPECT_EQ(refs.stretches(), Strings{"a\r\n&amp;b&#65;"});
    Parsed comment("<P>a<!-- c -->b</P>", kListDtd);
    EXPECT_EQ(comment.stretches(), (Strings{"a", "b"}));
    Parsed pi("<P>a<?php x ?>b</P>", kListDtd);
    EXPECT_EQ(pi.stretches(), (Strings{"a", "b"})) << "a skipped instruction splits the run";
    Parsed tail("<P>x</P>end", kListDtd);
    EXPECT_EQ(tail.stretches(), (Strings{"x", "end"}));
}

TEST(SgmlPositions, TablesApplyToUndeclaredElements) {
    // No DTD declares anything: the tables still keep the script out and the bold in.
    Parsed parsed("<html><p>a <b>b</b> c<script>var x;</script></p></html>", "", "b\n", "script\n");
    EXPECT_EQ(parsed.stretches(), Strings{"a <b>b</b> c"});
}

TEST(SgmlInstance, ScannerCases) {
    // A quoted ">" does not end the tag. Ignored sections nest: the first "]]>" closes the inner
    // one, so z is still skipped. SCRIPTS is scanned as script content but is not the listed
    // SCRIPT, so its text is kept.
    struct Case {
        const char* page;
        Strings stretches;
    } cases[] = {
        {"<P>\n  text</P>", {"text"}},
        {"<SCRIPTS>a</SCRIPTS>", {"a</SCRIPTS>"}},  // script content: the end tag is data
        // A blank before ">" still ends the script; the stray end tag after it is dropped.
        {"<SCRIPT>a</SCRIPT >b</SCRIPT>c", {"b", "c"}},
        {"<SCRIPT>a</SCRIPT\n>b", {"b"}},
        {"<P>a &b c</P>", {"a &b c"}},
        {"<P>a<!-- x -- y -->b</P>", {"a", "b"}},
        {"<P>a]]>b</P>", {"a", "b"}},
        {"<P>a<![ IGNORE [ x <![ y ]]> z ]]>b</P>", {"a", "b"}},
        {"<P title='a>b' class=x>t</P>", {"t"}},
        {"<P>a<BR/>b<br />c</P>", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Parsed parsed(c.page, kListDtd, "", "SCRIPT\n");
        EXPECT_EQ(parsed.stretches(), c.stretches) << c.page << "\n" << parsed.log;
        EXPECT_EQ(parsed.ctrl.errors.errors, 0) << c.page << "\n" << parsed.log;
    }
}

TEST(SgmlInstance, OffsetsCountFromTheStartOfTheFile) {
    Parsed parsed("<!DOCTYPE X>\n<P>abc</P>", kListDtd);
    // The DOCTYPE takes bytes 0 to 11 and the line end byte 12, so <P> starts at 13 and abc at 16.
    // The assertion also guards the index 0 below.
    ASSERT_EQ(parsed.stretches(), Strings{"abc"});
    EXPECT_EQ(parsed.ctrl.dataPositions()[0]->offset, 16);
}

TEST(SgmlSegment, RunsAreCheckedAgainstTheText) {
    Parsed parsed("<P>One sentence. Two sentences.</P>", kListDtd);
    CAbbrevLists lists;
    CSegmentMgr_E mgr(nullptr, nullptr, &lists);
    const char* text = parsed.page.c_str();
    // The page has one run, bytes 3 to 30. The sentences start at 3 and 17 and the blank between
    // them is byte 16, which makes three segments.
    EXPECT_EQ(parsed.ctrl.segment(mgr, text, parsed.page.size()), 0);
    ASSERT_EQ(mgr.count(), 3);  // two sentences and the blank between them
    EXPECT_EQ(mgr[0].start, 3u);
    EXPECT_EQ(mgr[2].start, 17u);
    CSegmentMgr_E shortText(nullptr, nullptr, &lists);
    EXPECT_EQ(parsed.ctrl.segment(shortText, text, 20), -1) << "a run ending past the text";
    // Without a text the page is read from its path, with the same result. A new manager takes the
    // segments, so its count comes from this call alone.
    CSegmentMgr_E fromFile(nullptr, nullptr, &lists);
    const char* path = parsed.path.c_str();
    EXPECT_EQ(parsed.ctrl.segment(fromFile, path), 0);
    EXPECT_EQ(fromFile.count(), 3);
}

TEST(SgmlDeep, DeepAndWidePagesParseAndFree) {
    const int n = 100000;
    std::string nested, siblings, references;
    for (int i = 0; i < n; ++i) nested += "<DIV>";
    nested += "x";
    for (int i = 0; i < n; ++i) nested += "</DIV>";
    for (int i = 0; i < n; ++i) siblings += "<P>p</P>";
    // "&r000000;" takes 9 characters and the ending null, so 16 bytes are enough for the numbers
    // here.
    char name[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "&r%06d;", i);
        references += name;
    }
    for (const std::string& page : {nested, siblings, "<P>" + references + "</P>"}) {
        Parsed parsed(page, kListDtd);
        EXPECT_EQ(parsed.ctrl.errors.errors, 0);
        EXPECT_FALSE(parsed.stretches().empty());
    }
}

TEST(SgmlDeep, TheDepthCapWarnsOnceAndKeepsDeeperTagsAsText) {
    const int cap = CContentMgr::kMaxDepth;
    const char* dtd = "<!ELEMENT DIV - - (#PCDATA | DIV)*>\n";
    struct Case {
        int depth;
        int warnings;
    } cases[] = {{cap, 0}, {cap + 1, 1}, {cap + 2, 1}, {100000, 1}};
    for (const Case& c : cases) {
        std::string page;
        for (int i = 0; i < c.depth; ++i) page += "<DIV>";
        page += "x";
        for (int i = 0; i < c.depth; ++i) page += "</DIV>";
        Parsed parsed(page, dtd);
        EXPECT_EQ(parsed.ctrl.errors.errors, 0) << c.depth;
        EXPECT_EQ(parsed.ctrl.errors.warnings, c.warnings) << c.depth;
        // The element chain: each DIV holds at most one DIV among its children.
        int nesting = 0;
        // A loop in place of tree(), whose recursion would take a frame per level. The count goes
        // up once per DIV reached, and text nodes are passed over.
        for (const CContentNode* n = parsed.ctrl.content.root(); n && n->kind == 1; ++nesting) {
            const CContentNode* inner = nullptr;
            for (const CContentNode* k = n->child; k; k = k->next)
                if (k->kind == 1) inner = k;
            n = inner;
        }
        // With cap + 1 tags the innermost <DIV> stays text, so the chain ends at cap.
        EXPECT_EQ(nesting, std::min(c.depth, cap)) << c.depth;
    }
}

TEST(SgmlTree, AnImpliedElementThatTakesNothingEndsTheSearch) {
    // H may be implied before B, but H excludes B: without a bound this would loop.
    const char* dtd =
        "<!ELEMENT R - - (H)+>\n"
        "<!ELEMENT H O O (#PCDATA | B)* -(B)>\n"
        "<!ELEMENT B - - (#PCDATA)>\n"
        "<!ELEMENT S - - (P, Q)>\n"
        "<!ELEMENT P O O (#PCDATA)>\n"
        "<!ELEMENT Q O O (#PCDATA)>\n"
        "<!ELEMENT S3 - - (P, P, Q)>\n";
    // R takes H, and B may not be in H, so B ends up directly in R with one warning.
    Parsed implied("<R><B>b</B></R>", dtd);
    EXPECT_EQ(implied.tree(), "R(B(b/)/)");
    EXPECT_EQ(implied.ctrl.errors.warnings, 1);
    Parsed passOver("<S><Q>q</Q></S>", dtd);
    EXPECT_EQ(passOver.tree(), "S(Q(q/)/)") << "P is passed over";
    // After P comes P again: each name is passed over once per tag.
    Parsed again("<S3><Q>q</Q></S3>", dtd);
    EXPECT_EQ(again.tree(), "S3(Q(q/)/)");
}

TEST(SgmlInstance, EmptyTagsAreMarkup) {
    Parsed parsed("<P>a<>b</>c</P>", kListDtd);
    // The tags split the run in three but open no element, so the tree shows the three texts side
    // by side in P.
    EXPECT_EQ(parsed.stretches(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(parsed.tree(), "P(abc/)");
}

TEST(SgmlInstance, ErrorLinesAtTheEndOfThePage) {
    // Unfinished constructs run to the end of the page; the error line there quotes nothing.
    for (const char* page : {"<P title='abc", "<P title=\"a\" class=\"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                             "<P>x<A href='y", "<P (a|b"}) {
        Parsed parsed(page, kListDtd);
        const std::string quote = "\x83\x47\x83\x89\x81\x5b\x95\xb6\x8e\x9a = ";  // the quoted-text label
        // The assertion has to stop the test here: adding to npos would give a wrong index below.
        std::size_t at = parsed.log.find(quote);
        ASSERT_NE(at, std::string::npos) << "a syntax error at the end: " << page;
        EXPECT_EQ(parsed.log[at + quote.size()], '\'') << "nothing quoted: " << page;
    }
}

TEST(SgmlInstance, FastPathsTakeTheTokensTheRulesTake) {
    // Pages built from the pieces the scanner's rules treat specially, with and without the
    // fast paths: the same tree, stretches, lines, reports and log. One long page crosses the
    // scanner's buffer inside every kind of token.
    const std::vector<std::string> pieces = {
        "<P>", "</P>", "<B>", "</B>", "<A href=x>", "</A>", "<A href = \"y z\">", "<br/>", "<BR />",
        "<P a=b/c>", "<P =x>", "<P a = =b>", "<P a/>", "<P ab/ >", "<name.with-dots:x-y>", "<_x>",
        "<P#x>", "<P/>", "<P title='q'>", "<DIV\n class=c\r\n>", "<UL><LI>x<LI>y</UL>", "text",
        "More words", " ", "  ", "\n", "\r\n", "\n\n", "\t", "&amp;", "&#32;", "&", "&#", "]]>",
        "]", "<!-- c -->", "<?pi?>", "\x1b$Bxx\x1b(B", "a\x1b(Bb", "\x1b", "<SCRIPT>if (a<b) x</SCRIPT>",
        "<", "<P", "=", ">", "/", "'", "\"", "\x82\xa0\x82\xa2", "<![ IGNORE [ x ]]>", "<STYLE>a<b</STYLE>",
        "<scripts>", "<Script>", "</ P>", "<br/ >", "<P a=\"x\ny\">", "<P a=''>", "<P a=\"\x1b$B\">",
        "<P a=\"" + std::string(1100, 'v') + "\">", "<?x?>", "<!DOCTYPE x>", "<!>", "</>"};
    // The fixed seed and the plain remainder give the same pages in each run and with each
    // standard library; the results of the standard distributions may differ between libraries.
    std::mt19937 random(7);
    std::vector<std::string> pages = {"", "<P>a</P>", "text only", "<P\n>\n", "<P a\n=\nb>"};
    for (int i = 0; i < 150; ++i) {
        std::string page;
        // 1 to 40 pieces, joined without regard to balance, so tags may stay open or close
        // nothing.
        for (int n = 1 + static_cast<int>(random() % 40); n > 0; --n) page += pieces[random() % pieces.size()];
        pages.push_back(page);
    }
    std::string longPage;
    while (longPage.size() < 70000) longPage += pieces[random() % pieces.size()];
    pages.push_back(longPage);
    for (const std::string& page : pages) {
        Parsed fast(page, kListDtd, "B\nA\n", "SCRIPT\n", true);
        Parsed rules(page, kListDtd, "B\nA\n", "SCRIPT\n", false);
        ASSERT_EQ(fast.tree(), rules.tree()) << page;
        ASSERT_EQ(fast.stretches(), rules.stretches()) << page;
        ASSERT_EQ(fast.log, rules.log) << page;
        ASSERT_EQ(fast.reports, rules.reports) << page;
        ASSERT_EQ(fast.ctrl.lineno, rules.ctrl.lineno) << page;
    }
}
