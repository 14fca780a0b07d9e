/*
 * Checks splitting, joining and the log lines of dictionary sources in both source forms. A table
 * of records shows where the Lexshift and Wordkeep splitters differ, joined records are split
 * again to prove that nothing is lost, and the log header is compared only after its time stamp,
 * which changes from run to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wb/dicsource/source_tool.h"
#include "wb/sjis_convert.h"

using wb::dicsource::SourceForm;

namespace {

std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

TEST(SourceTool, SplittingInEachForm) {
    using V = std::vector<std::string>;
    struct Case {
        const char* record;
        char sep;
        SourceForm form;
        V fields;
    } cases[] = {
        // Lexshift trims, reads a quote after leading blanks, and loses empty tab fields.
        {" \"x, \"\"y\"\" \" ,  z w  ,", ',', SourceForm::Lexshift, {"x, \"y\" ", "z w", ""}},
        {"a\t\tb\n", '\t', SourceForm::Lexshift, {"a", "b"}},
        // Wordkeep keeps every byte and every field; a quote not first in its field is text.
        {" a ,b", ',', SourceForm::Wordkeep, {" a ", "b"}},
        {"a\t\tb\n", '\t', SourceForm::Wordkeep, {"a", "", "b"}},
        {"5\" disk,x", ',', SourceForm::Wordkeep, {"5\" disk", "x"}},
        {"he said \"hi\",x", ',', SourceForm::Wordkeep, {"he said \"hi\"", "x"}},
        {"\"a,\"\"b\"\"\",c", ',', SourceForm::Wordkeep, {"a,\"b\"", "c"}},
        {"\"ab\"cd,e", ',', SourceForm::Wordkeep, {"abcd", "e"}},
        {"\"unclosed, c", ',', SourceForm::Wordkeep, {"unclosed, c"}},
        {" \"a\",b", ',', SourceForm::Wordkeep, {" \"a\"", "b"}},
        {"\"a\"\tb", '\t', SourceForm::Wordkeep, {"\"a\"", "b"}},
        {"a,", ',', SourceForm::Wordkeep, {"a", ""}},
    };
    // The record is streamed on failure, since the loop itself does not tell which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(wb::dicsource::split_fields(c.record, c.sep, c.form), c.fields) << c.record;
    // The field limit drops the rest: "c" is neither returned nor appended to "b".
    EXPECT_EQ(wb::dicsource::split_fields("a,b,c", ',', SourceForm::Wordkeep, 2), (V{"a", "b"}));
}

TEST(SourceTool, JoinedRecordsSplitBackInTheWordkeepForm) {
    // Each record has two fields, covering inner quotes, a separator inside a field, an empty
    // field and outer blanks.
    const std::vector<std::vector<std::string>> records = {
        {"5\" disk", S("円盤")}, {"a,b", "\"q\""}, {"", " x "}, {S("表"), "c\"\"d"}};
    for (const auto& r : records) {
        const std::string line = wb::dicsource::join_fields({r[0], r[1]}, ',');
        // Comma joining quotes every field, even an empty one, so the line starts with a quote for
        // each record.
        EXPECT_EQ(line.front(), '"');
        EXPECT_EQ(wb::dicsource::split_fields(line, ',', SourceForm::Wordkeep), r) << line;
    }
    EXPECT_EQ(wb::dicsource::join_fields({"a", "b\"c"}, ','), "\"a\",\"b\"\"c\"");
    // With a tab, fields are joined as they stand, and the quote is not doubled.
    EXPECT_EQ(wb::dicsource::join_fields({"a", "b\"c"}, '\t'), "a\tb\"c");
}

TEST(SourceTool, LogHeaderAndTrailerOfEachForm) {
    const std::string lex = wb::dicsource::time_stamp_line("/d/src.txt", SourceForm::Lexshift);
    // The stamp with its dashes takes 25 bytes, the last a blank; position 24 is that blank, so
    // the rest is independent of the clock.
    EXPECT_EQ(lex.substr(24), " src.txt -----------\n\n");
    // Wordkeep cuts the path at the last backslash, Lexshift at the last slash.
    const std::string wk = wb::dicsource::time_stamp_line("c:\\d\\src.txt", SourceForm::Wordkeep);
    EXPECT_EQ(wk.substr(24), " src.txt -----------\n\n");
    // Two headwords, one error, three warnings; the negative translation count keeps that item out
    // of the trailer.
    const DicProcInfo_t info{2, -1, 0, 0, 1, 3};
    EXPECT_EQ(wb::dicsource::proc_info_trailer(info, SourceForm::Lexshift),
              S("見出し語数=2 エラー数=1 警告数=3\n\n"));
    EXPECT_EQ(wb::dicsource::proc_info_trailer(info, SourceForm::Wordkeep), S("見出し語数=2 エラー数=1\n\n"));
}

}  // namespace
