/*
 * Exercises the helpers shared by the dictionary source tools: checks on input files, quoting and
 * cutting of Shift-JIS words, joining and splitting of CSV and TSV fields, and the printing of
 * logs and messages. Most cases sit on a buffer boundary or inside a two-byte character. The
 * message printers share one environment, so init_error_environment has to run before them and
 * starts their counts afresh; tool_out likewise writes to the stream set by init_dst_environment.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "srctool_internal.h"
#include "test_util.h"
#include "wb/dicje/srctool.h"

using wb::dicje::test::memFile;
using wb::dicje::test::sj;
using wb::dicje::test::streamText;

namespace {

TEST(SrcTool, ControlCodeTest) {
    struct Case {
        const char* name;
        std::string bytes;
        int illegal;
    } cases[] = {
        {"0x1A", "abc\x1A", 0},
        {"form feed", "a\fb\r\n\tc", 0},
        {"NUL", std::string("ab\0c", 4), 1},
        {"ESC", "ab\x1b", 1},
        {"NUL at 1023", std::string(1023, 'a') + std::string(1, '\0'), 1},
        {"NUL at 1024", std::string(1024, 'a') + std::string(1, '\0'), 0},
        {"0x7F and kana", "\x7F\xB1\x82\xA0", 0},
    };
    for (const auto& c : cases) {
        FILE* f = memFile(c.bytes);
        EXPECT_EQ(has_illegal_control_code(f), c.illegal) << c.name;
        // An accepted stream must be back at its start, ready for reading.
        if (!c.illegal) {
            EXPECT_EQ(std::ftell(f), 0) << c.name;
        }
        std::fclose(f);
    }
}

TEST(SrcTool, LineCounts) {
    // A last line without a line feed still counts, and an empty file has no lines.
    for (const auto& [text, lines] : {std::pair<std::string, long>{"a\nb\n", 2}, {"a\nb", 2}, {"", 0},
                                      {"\n", 1}}) {
        FILE* f = memFile(text);
        EXPECT_EQ(count_lines_in_file(f), lines) << text;
        EXPECT_EQ(std::ftell(f), 0);
        std::fclose(f);
    }
    // Seven characters and the NUL fill the buffer with no line feed, so the rest of the line is
    // still unread. "abcdef\n" fills it as well but is complete.
    char buf[8] = "abcdefg";
    EXPECT_TRUE(is_too_long_line(buf, 8));
    std::strcpy(buf, "abcdef\n");
    EXPECT_FALSE(is_too_long_line(buf, 8));
    std::strcpy(buf, "ab\n");
    EXPECT_FALSE(is_too_long_line(buf, 8));
}

TEST(SrcTool, QuoteString) {
    struct Case {
        std::string word, want;
    } cases[] = {
        {"apple", "apple"},
        {"New York", "\"New York\""},
        {"a\"b", "'a\"b'"},
        {"3D", "\"3D\""},
        {sj("本（上）"), "\"" + sj("本（上）") + "\""},
        {sj("りんご"), sj("りんご")},
        {"\xB1\xB2", "\xB1\xB2"},
        {"it's", "\"it's\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        char dst[64];
        char* end = quote_string(c.word.c_str(), dst);
        EXPECT_EQ(std::string(dst), c.want) << c.word;
        ASSERT_NE(end, nullptr);
        // The result points at the terminating NUL, so a caller can go on appending there.
        EXPECT_EQ(end, dst + c.want.size());
    }
    // Both quote characters: no form the source reader reads back.
    char dst[16];
    EXPECT_EQ(quote_string("a\"b'c", dst), nullptr);
    EXPECT_STREQ(dst, "");
}

TEST(SrcTool, CutCountWiden) {
    std::string s = sj("日本語");
    // Byte 5 would fall inside the third two-byte character, so the cut moves back to byte 4.
    EXPECT_STREQ(cut_word_at(s.data(), 5), sj("日本").c_str());
    std::string t = "abc";
    EXPECT_STREQ(cut_word_at(t.data(), 5), "abc");
    EXPECT_EQ(count_letters_in_string((sj("日本") + "ab").c_str()), 4);
    EXPECT_EQ(count_letters_in_string("\x93"), 1);
    char out[32];
    hankaku_kana_to_zenkaku_kana(out, sizeof out, "\xB6\xDE" "a");  // ｶﾞ: two characters
    EXPECT_EQ(std::string(out), sj("カ゛") + "a");
    // 日本 needs four bytes and a NUL. With room for four in all, only the whole character 日 fits,
    // never half of the next.
    hankaku_kana_to_zenkaku_kana(out, 4, (sj("日本") + "a").c_str());
    EXPECT_EQ(std::string(out), sj("日"));
}

TEST(SrcTool, JoinFields) {
    char buf[64];
    // The list ends at a null pointer. The cast matters, since a bare null constant in variable
    // arguments need not be passed as a pointer.
    EXPECT_EQ(concat_fields_to_csv(buf, sizeof buf, "a", "b\"c", (char*)nullptr), 2);
    EXPECT_STREQ(buf, "\"a\",\"b\"\"c\"");
    EXPECT_EQ(concat_fields_to_tsv(buf, sizeof buf, "a", "", "b", (char*)nullptr), 3);
    EXPECT_STREQ(buf, "a\t\tb");
    struct Case {
        int size, count;
        const char* text;
    } cases[] = {
        {5, 1, "ab"},      // "ab\tcd" does not fit: cd and its tab dropped
        {3, 1, "ab"},      // used up by the field: stop after it
        {4, 2, "ab\t"},    // used up by the separator: cd counts, empty
        {0, 0, nullptr},
        {6, 2, "ab\tcd"},
    };
    for (const auto& c : cases) {
        char b[16] = "untouched";
        EXPECT_EQ(concat_fields_to_tsv(b, c.size, "ab", "cd", (char*)nullptr), c.count) << c.size;
        if (c.text) {
            EXPECT_STREQ(b, c.text) << c.size;
        }
    }
    char b4[4];
    // Used up exactly by the separator: the next field counts, empty.
    EXPECT_EQ(concat_fields_to_tsv(b4, 4, "abc", "d", (char*)nullptr), 1);
    EXPECT_EQ(concat_fields_to_tsv(b4, 4, "ab", "d", (char*)nullptr), 2);
    EXPECT_STREQ(b4, "ab\t");
    FILE* f = std::tmpfile();
    EXPECT_EQ(concat_fields_to_csv_file(f, "x", "y", (char*)nullptr), 2);
    EXPECT_EQ(streamText(f), "\"x\",\"y\"\n");
    std::fclose(f);
}

TEST(SrcTool, SplitFields) {
    char a[16] = "", b[16] = "", c[16] = "-";
    // Tabs in a row act as one separator, which gives two fields and leaves the third buffer
    // alone.
    EXPECT_EQ(split_tsv_into_fields("a\t\tb\n", a, 16, b, 16, c, 16, (char*)nullptr), 2);
    EXPECT_STREQ(a, "a");
    EXPECT_STREQ(b, "b");
    EXPECT_STREQ(c, "-");  // left untouched
    // Blanks outside the quotes are trimmed, those inside are kept, and a doubled quote becomes
    // one. The comma at the end opens an empty third field.
    EXPECT_EQ(split_csv_into_fields(" \"x, \"\"y\"\" \" ,  z w  ,", a, 16, b, 16, c, 16, (char*)nullptr), 3);
    EXPECT_STREQ(a, "x, \"y\" ");
    EXPECT_STREQ(b, "z w");
    EXPECT_STREQ(c, "");
    char small[3];
    // A field too long for its buffer is cut to size minus one, and the rest of it is skipped, so
    // g still lands in b. With size 0 nothing is stored, yet the field is counted.
    EXPECT_EQ(split_csv_into_fields("abcdef,g", small, 3, b, 16, (char*)nullptr), 2);
    EXPECT_STREQ(small, "ab");
    EXPECT_STREQ(b, "g");
    EXPECT_EQ(split_csv_into_fields("abc,d", small, 0, b, 16, (char*)nullptr), 2);
    EXPECT_STREQ(b, "d");
}

TEST(SrcTool, LogHeaderAndTrailer) {
    FILE* log = std::tmpfile();
    fprint_time_stamp(log, "/home/u/dic/src.txt");
    const std::string head = streamText(log);
    ASSERT_GE(head.size(), 40u);
    EXPECT_EQ(head.substr(0, 5), "---- ");
    EXPECT_EQ(head[7], '/');
    EXPECT_EQ(head[10], '/');
    EXPECT_EQ(head.substr(19, 6), " ---- ");
    // The stamp takes bytes 5 to 18, so the name starts at 25, with the directory removed.
    EXPECT_EQ(head.substr(25), "src.txt -----------\n\n");
    std::fclose(log);

    log = std::tmpfile();
    fprint_time_stamp(log, ("/x/" + std::string(600, 'n') + "\n" + "z").c_str());
    const std::string longHead = streamText(log);
    EXPECT_EQ(longHead.size(), 255u);  // the 256-byte buffer: the line, its LF, the empty line
    EXPECT_EQ(longHead.find('\n'), 253u);
    std::fclose(log);

    log = std::tmpfile();
    // A translation count of -1 leaves that item out of the summary line; 4 brings it back.
    DicProcInfo_t info{3, -1, 10, 10, 1, 2};
    fprint_DicProcInfo(log, &info);
    info.translations = 4;
    fprint_DicProcInfo(log, &info);
    EXPECT_EQ(streamText(log), sj("見出し語数=3 エラー数=1 警告数=2\n\n見出し語数=3 訳語数=4 エラー数=1 警告数=2\n\n"));
    std::fclose(log);
    fprint_time_stamp(nullptr, "x");
    fprint_DicProcInfo(nullptr, &info);
}

TEST(SrcTool, PrintersCountAndEcho) {
    FILE* log = std::tmpfile();
    int line = 7;
    const char text[] = "ab\x7F" "c\n";
    const char* scan = text + 2;
    init_error_environment(log, "/d/src.jes", &line, text, &scan, 1);
    // The second argument decides the count: 1 makes an error, 0 a warning. With output_errstr,
    // p_errno and p_errorl that gives four errors and one warning.
    EXPECT_EQ(output_err(14, 1), -1);
    EXPECT_EQ(output_err(25, 0), -1);
    EXPECT_EQ(output_errstr("plain"), 0);
    // The p_ functions write and count their message first, then throw to leave the entry being
    // read.
    EXPECT_THROW(wb::dicje::p_errno(0), wb::dicje::SourceRecovery);
    EXPECT_THROW(wb::dicje::p_errorl(3, "xy", "at %d", 5), wb::dicje::SourceRecovery);
    EXPECT_EQ(get_number_of_errors(), 4);
    EXPECT_EQ(get_number_of_warnings(), 1);
    EXPECT_EQ(get_failure_state(), 1);
    // The echo shows byte 0x7F as a double quote. Only p_errno adds the marker, indented by the
    // scan offset of 2; p_errorl uses the line number and text it is given.
    const std::string echo = "|ab\"c\n\n";
    EXPECT_EQ(streamText(log),
              "/d/src.jes:7 " + std::string(errmsgs[14]) + "\n" + echo +
              "/d/src.jes:7 " + std::string(errmsgs[25]) + "\n" + echo +
              "/d/src.jes:7 plain\n" + echo +
              "/d/src.jes:7 " + std::string(errmsgs[0]) + "\n" + echo + "|  <---\n" +
              "/d/src.jes:3 at 5\n|xy\n");
    std::fclose(log);

    // No log stream: silent, but counted.
    init_error_environment(nullptr, "x", &line, "", nullptr, 0);
    EXPECT_EQ(get_failure_state(), 0);
    output_err(1, 1);
    EXPECT_THROW(wb::dicje::p_error("m"), wb::dicje::SourceRecovery);
    // Two, not six: the second init_error_environment reset the counts.
    EXPECT_EQ(get_number_of_errors(), 2);
    EXPECT_EQ(std::string(errmsgs[15]).substr(0, 6), sj("日本語"));
}

TEST(SrcTool, ToolOut) {
    init_dst_environment(nullptr);
    // Without a stream the text is dropped and 0 returned; otherwise the result is the number of
    // bytes written.
    EXPECT_EQ(tool_out("%s", "lost"), 0);
    FILE* f = std::tmpfile();
    init_dst_environment(f);
    EXPECT_EQ(tool_out("%d-%s\n", 1, "a"), 4);
    EXPECT_EQ(streamText(f), "1-a\n");
    init_dst_environment(nullptr);
    std::fclose(f);
}

}  // namespace
