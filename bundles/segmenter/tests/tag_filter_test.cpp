/*
 * Checks the tag tables, the tag filter and get_tag_name through real files in a TempDir. The
 * table tests cover how lines become entries and how a lookup fills in the pairing flag of its
 * key. The filter tests write a page, run filter() with a table and compare the output byte for
 * byte, then hold mayChange() against what really happened. One CTagFilter is reused for many
 * runs, so the tests also depend on a run leaving nothing behind that spoils the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "tag_filter.h"
#include "tag_table.h"
#include "temp_dir.h"

using namespace fendrel;

TEST(TagTable, LinesAndLookUp) {
    TempDir dir;
    std::string longLine(299, 'x');
    longLine[256] = 'y';  // the second piece of the long line starts here
    std::string path = dir.write("tags.tbl",
                                 "# inline tags\r\n"
                                 "<B></b>\r\n"
                                 "\n"
                                 "<td>\n"
                                 "  <I> </SPAN>\n"
                                 "<BR/>\n" +
                                     longLine + "\n");
    CSpExtTagTbl table(path.c_str());
    // Six entries: B, td, I, BR and the two pieces of the long line. The comment line and the
    // blank line add none.
    EXPECT_EQ(table.count(), 6);
    CExtTag key("b");
    // The lookup ignores case and also writes to its argument: paired becomes true because the
    // line holds both <B> and </b>.
    EXPECT_TRUE(table.find(key));
    EXPECT_TRUE(key.paired);
    CExtTag td("Td");
    EXPECT_TRUE(table.find(td));
    EXPECT_FALSE(td.paired);
    CExtTag italic("i");
    EXPECT_TRUE(table.find(italic));
    EXPECT_FALSE(italic.paired) << "a second token of another name does not pair";
    EXPECT_TRUE(table.find("br"));
    // SPAN stands second on the line of <I>, and a second token gets no entry of its own.
    EXPECT_TRUE(table.find("SPAN") == false);
    // The 299 characters split into 255 and 44, so the second entry is an x, the y and 42 more x.
    EXPECT_TRUE(table.find(std::string(longLine.substr(0, 255)).c_str()));
    EXPECT_TRUE(table.find(std::string(longLine.substr(255)).c_str()))
        << "a line of 300 bytes is read as two";
    EXPECT_FALSE(table.find(static_cast<const char*>(nullptr)));
}

TEST(TagTable, EmptyMissingAndPairs) {
    TempDir dir;
    CSpExtTagTbl comments(dir.write("c.tbl", "# one\n#two\n\n").c_str());
    EXPECT_EQ(comments.count(), 0);
    EXPECT_FALSE(comments.find("B"));
    // A table file that does not exist gives an empty table, not an error.
    CSpExtTagTbl missing(dir.path("none.tbl").c_str());
    EXPECT_EQ(missing.count(), 0);
    // The first path fills translate and the second ignore; a null path leaves its table pointer
    // null.
    CExtTagSet set(dir.write("t.tbl", "<a></A>\n").c_str(), nullptr);
    ASSERT_NE(set.translate, nullptr);
    EXPECT_EQ(set.ignore, nullptr);
    CExtTag a("A");
    EXPECT_TRUE(set.translate->find(a));
    EXPECT_TRUE(a.paired);
}

TEST(TagFilter, RemovesListedTagsAndCopiesTheRest) {
    TempDir dir;
    std::string table = dir.write("rmv.tbl", "# removed\nspan\n<FONT>\nbr\n");
    std::string longTag = "<span title=\"" + std::string(5000, 'a') + "\">";
    // Names are compared whole and without case: SPAN and Span go, while spanner and fonts stay.
    // Only the tags are removed, not the text between them, and a '>' inside quotes does not end a
    // tag. The case with a NUL passes its length, 3 + 6 + 3 + 7 = 19 bytes, because a plain
    // literal would stop at the NUL; 3 + 3 = 6 bytes remain.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"<p>A <span class=\"x\">word</span>.</p>", "<p>A word.</p>"},
        {"<P><SPAN title='a>b'>x</Span></P>", "<P>x</P>"},
        {"a<br/>b<br />c<BR>d", "abcd"},  // a slash before '>' does not end the tag early
        {"<font\r\ncolor=red>x</font >\r\n", "x\r\n"},
        {"<!-- <span> --> <? x ?> <!DOCTYPE html> < span> a/b", "<!--  -->"
                                                                " <? x ?> <!DOCTYPE html> < span> a/b"},
        {longTag + "x</span>", longTag + "x"},  // a tag too long to be one is copied
        {"text <span class=\"open", "text <span class=\"open"},  // ends inside a tag
        {"text <span", "text <span"},
        {std::string("a\0b<span>\xe3\x81\x82</span>", 19), std::string("a\0b\xe3\x81\x82", 6)},
        {"<a href=\"http://x.org/a.html\">l</a><spanner>", "<a href=\"http://x.org/a.html\">l</a><spanner>"},
        {"<p>No <b>listed</b> tag, a < b and a <fonts>.</p>", "<p>No <b>listed</b> tag, a < b and a <fonts>.</p>"},
        {"", ""},
    };
    CTagFilter filter;
    for (const Case& c : cases) {
        std::string in = dir.write("in.htm", c.in);
        std::string out = dir.path("out.htm");
        ASSERT_EQ(filter.filter(out.c_str(), table.c_str(), in.c_str()), 0);
        EXPECT_EQ(TempDir::read(out), c.out) << c.in.substr(0, 80);
        // Pages the filter would change are never passed over.
        EXPECT_TRUE(filter.mayChange(c.in) || c.out == c.in) << c.in.substr(0, 80);
        // The check above lets mayChange() answer true for a page that stays the same. These
        // pages, with no '<' or with no listed name after one, must get a definite false.
        if (c.in.find('<') == std::string::npos || c.in.rfind("<p>No", 0) == 0)
            EXPECT_FALSE(filter.mayChange(c.in)) << c.in.substr(0, 80);
    }
    EXPECT_TRUE(filter.find(nullptr, "Span"));
}

TEST(TagFilter, MissingTablesAndFiles) {
    TempDir dir;
    std::string page = "<p>\r\nA <span>b</span>\n</p>";
    std::string in = dir.write("in.htm", page);
    std::string out = dir.path("out.htm");
    CTagFilter filter;
    // Without usable entries the page is still copied and the call succeeds; the mixed line ends
    // show that the copy is binary.
    for (std::string table : {dir.path("missing.tbl"), dir.write("empty.tbl", "")}) {
        ASSERT_EQ(filter.filter(out.c_str(), table.c_str(), in.c_str()), 0);
        EXPECT_EQ(TempDir::read(out), page);
    }
    EXPECT_EQ(filter.filter(nullptr, "x", in.c_str()), -1);
    EXPECT_EQ(filter.filter(out.c_str(), nullptr, in.c_str()), -1);
    std::string noOutput = dir.path("never.htm");
    // A missing input must be noticed before the output is created, or an empty file would be left
    // behind.
    EXPECT_EQ(filter.filter(noOutput.c_str(), "x", dir.path("absent.htm").c_str()), -1);
    EXPECT_FALSE(std::filesystem::exists(noOutput));
    EXPECT_EQ(filter.filter(dir.path("no/such/dir.htm").c_str(), "x", in.c_str()), -1);
    // On Linux /dev/full opens normally but refuses the data, so the error may appear only when
    // buffered output is flushed.
    EXPECT_EQ(filter.filter("/dev/full", "x", in.c_str()), -1) << "a failed write is a failure";
}

TEST(TagFilter, TagNames) {
    char name[8];
    get_tag_name(name, "</p class=x>", sizeof name);
    EXPECT_STREQ(name, "p");
    get_tag_name(name, "<br/>", sizeof name);
    EXPECT_STREQ(name, "br");
    // The size counts the terminating NUL: 8 bytes hold 7 letters, so blockquote is cut to
    // blockqu.
    get_tag_name(name, "<blockquote>", sizeof name);
    EXPECT_STREQ(name, "blockqu");
}
