#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicej/transfer.h"
#include "wb/dicej/transfer_files.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/source_line.h"
#include "wb/sjis_convert.h"

using namespace wb::dicej;

namespace {

// Sources and expected texts both go through this, since files and records are compared as
// Shift_JIS bytes. The NUL is removed because one inside a source file would become part of its
// data.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// Gives each test its own directory, so names such as "user" or "out.txt" can be reused from test
// to test.
class Transfer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "wb-dicej-t-XXXXXX").string();
        dir_ = ::mkdtemp(t.data());
    }
    void TearDown() override {
        // Has to come first: the open dictionaries still have their files in dir_. It also
        // invalidates each pointer that create() returned.
        DICEJ_close_all();
        std::filesystem::remove_all(dir_);
    }
    std::string path(const std::string& n) const { return dir_ + "/" + n; }
    // Replaces an existing file of that name. Binary mode keeps the bytes as given, and the
    // temporary stream has closed the file on return.
    void write(const std::string& n, const std::string& bytes) const {
        std::ofstream(path(n), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    std::string read(const std::string& n) const {
        std::ifstream in(path(n), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Mode 0 creates the dictionary if the file is missing. The object stays in the library's list
    // of open ones, so callers do not delete it.
    IEjOptDic* create(const std::string& n) {
        IEGDic* d = DICEJ_open(path(n).c_str(), 0);
        // EXPECT and not ASSERT, because gtest's fatal assertions work just in functions that
        // return void.
        EXPECT_EQ(d->geterror(), 0);
        return static_cast<IEjOptDic*>(d);
    }
    // Any failure gives an empty string, which is how tests check that a headword was not stored.
    std::string lines(IEGDic* d, const char* headword) {
        char buf[8192];
        int size = sizeof buf;
        return DICEJ_getrec(d, headword, &size, buf) == 0 ? std::string(buf) : std::string();
    }

    std::string dir_;
};

TEST_F(Transfer, CompileLogsEachErrorAndRefusesDuplicates) {
    const std::string source = path("words.txt");
    write("words.txt", S("apple(n):林檎\napple(n):林檎\napple(n):りんご\ngo(x):行く\n") +
                           std::string(3000, 'a') + "\n" + S("go(v,*):行く (K)\n"));
    IEjOptDic* d = create("user");
    ASSERT_EQ(d->set_logfile(path("compile.log").c_str()), 0);
    DicProcInfo_t info{};
    // Bad lines do not make the compile fail: it returns 0 and reports them through info.errors
    // and the log.
    EXPECT_EQ(d->compile(source.c_str(), nullptr, info, EGDicConst::FORMAL), 0);
    EXPECT_EQ(info.headwords, 2);
    EXPECT_EQ(info.translations, 3);
    EXPECT_EQ(info.errors, 3);
    // The refused duplicate is not stored; the lines around it are.
    EXPECT_EQ(lines(d, "apple"), S("apple(n):林檎\napple(n):りんご\n"));
    EXPECT_EQ(lines(d, "go"), S("go(v,*):行く (K)\n"));
    EXPECT_EQ(d->wordnum(), 2);
    // Ends logging before the log is read. The cast picks the FILE* overload; a bare nullptr would
    // fit the path overload as well.
    d->set_logfile(static_cast<FILE*>(nullptr));
    const std::string log = read("compile.log");
    const std::string expectedTail =
        " " + source + " -----------\n\n" +
        source + ":2:" + S("apple(n):林檎") + "\n\t" + S("同じ訳語が登録されています") + "\n" +
        source + ":4:" + S("go(x):行く") + "\n\t" + S("品詞の記述に誤りがあります") + "\n" +
        source + ":5:\n\t" + S("１行の文字数が多すぎます") + "\n" +
        S("見出し語数=2 訳語数=3 エラー数=3") + "\n\n";
    // Fatal, because substr(24) below would throw on a log shorter than 24 bytes.
    ASSERT_GT(log.size(), expectedTail.size());
    // The time changes from run to run, so just its shape is checked: 4 dashes, a blank, 8
    // characters of date, a blank, 5 of time, a blank and 4 dashes make 24.
    EXPECT_TRUE(std::regex_match(log.substr(0, 24), std::regex("---- \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d ----")))
        << log.substr(0, 24);
    EXPECT_EQ(log.substr(24), expectedTail);
}

// Compiles of many headwords whose lines come back far apart, first into an empty dictionary,
// then into the one it made: every line is stored once, in the order first read, and a line
// already held (read before in the same source, or in the dictionary) is refused.
TEST_F(Transfer, CompilesOfManyHeadwordsKeepEachLineOnce) {
    struct Case {
        const char* name;
        int headwords;
        int passes;  // how often the source names each headword, its lines far apart
    };
    // "few" compiles 15 lines into 9 translations and 6 errors; "many" compiles 9,000 lines into
    // 6,000 translations and 3,000 errors.
    const Case cases[] = {{"few", 3, 3}, {"many", 3000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        auto word = [](int h) { return "w" + std::to_string(h); };
        auto translation = [](int h, int p) { return "t" + std::to_string(h) + "-" + std::to_string(p); };
        // Pass p gives headword h the translation t<h>-<p>, and after the first pass t<h>-0 again.
        std::string tsv;
        // The passes form the outer loop, so a headword returns only after the other headwords of
        // the pass have been read. In "many" that puts thousands of lines between its visits.
        for (int p = 0; p < c.passes; ++p)
            for (int h = 0; h < c.headwords; ++h) {
                tsv += word(h) + "\t" + translation(h, p) + "\n";
                if (p > 0) tsv += word(h) + "\t" + translation(h, 0) + "\n";
            }
        write(name + ".tsv", tsv);
        IEjOptDic* d = create(name);
        DicProcInfo_t info{};
        EXPECT_EQ(d->compile(path(name + ".tsv").c_str(), nullptr, info, EGDicConst::TSV), 0);
        EXPECT_EQ(info.headwords, c.headwords);
        EXPECT_EQ(info.translations, c.headwords * c.passes);
        EXPECT_EQ(info.errors, c.headwords * (c.passes - 1));
        // Builds the expected record: pairs are stored as nouns, one line per pass in reading
        // order, with the repeated translation 0 appearing once.
        auto held = [&](int h, bool withNew) {
            std::string text;
            for (int p = 0; p < c.passes; ++p) text += word(h) + "(n):" + translation(h, p) + "\n";
            return withNew ? text + word(h) + "(n):new\n" : text;
        };
        // Looks at the first, middle and last headword; the totals above cover the others.
        for (int h : {0, c.headwords / 2, c.headwords - 1}) EXPECT_EQ(lines(d, word(h).c_str()), held(h, false));
        // Again into the dictionary it made, with one new line for each headword: only those go in.
        std::string more = tsv;
        // The new lines come after the complete old source, so each headword first has its known
        // lines refused and then gains one.
        for (int h = 0; h < c.headwords; ++h) more += word(h) + "\tnew\n";
        write(name + "-more.tsv", more);
        EXPECT_EQ(d->compile(path(name + "-more.tsv").c_str(), nullptr, info, EGDicConst::TSV), 0);
        // The counts start afresh with each compile. No headword is new this time, hence 0,
        // although each of them receives a line.
        EXPECT_EQ(info.headwords, 0);
        EXPECT_EQ(info.translations, c.headwords);
        EXPECT_EQ(d->wordnum(), c.headwords);
        // The dictionary's own totals cover both compiles: 3 × 4 = 12 translations for "few" and
        // 3,000 × 3 = 9,000 for "many".
        EXPECT_EQ(d->yakunum(), c.headwords * (c.passes + 1));
        for (int h : {0, c.headwords / 2, c.headwords - 1}) EXPECT_EQ(lines(d, word(h).c_str()), held(h, true));
    }
}

TEST_F(Transfer, EmptySourcesCancelsAndLongPaths) {
    IEjOptDic* d = create("user");
    d->set_logfile(path("log.txt").c_str());
    write("empty.txt", "");
    DicProcInfo_t info{};
    EXPECT_EQ(d->compile(path("empty.txt").c_str(), nullptr, info, EGDicConst::FORMAL), 0);
    d->set_logfile(static_cast<FILE*>(nullptr));
    const std::string log = read("log.txt");
    // Compared from the end, since the log starts with a time stamp. An empty source still gets
    // its summary line.
    EXPECT_EQ(log.substr(log.size() - S("見出し語数=0 訳語数=0 エラー数=0\n\n").size()),
              S("見出し語数=0 訳語数=0 エラー数=0\n\n"));
    // A callback that stops after the first record: -11, that record kept.
    write("two.txt", S("a(n):あ\nb(n):い\n"));
    EXPECT_EQ(d->compile(path("two.txt").c_str(), [](DicProcInfo_t*) { return 1; }, info,
                         EGDicConst::FORMAL),
              -11);
    EXPECT_EQ(lines(d, "a"), S("a(n):あ\n"));
    EXPECT_EQ(lines(d, "b"), "");
    // A path far longer than any fixed buffer stays one header line.
    const std::string longName = std::string(300, 'x');
    // The header ends in two newlines, so the first newline found has to be the last but one
    // character. An earlier one would mean that the path was broken over lines.
    EXPECT_EQ(log_header("/" + longName).find('\n'), log_header("/" + longName).size() - 2);
    EXPECT_NE(log_header("/" + longName).find(longName), std::string::npos);
    // Files that are not text are not opened.
    write("binary.txt", std::string("a(n):x\n\x01\x02", 9));
    EXPECT_EQ(d->compile(path("binary.txt").c_str(), nullptr, info, EGDicConst::FORMAL), -1);
}

TEST_F(Transfer, RoundTripsThroughFormalTsvAndCsv) {
    IEjOptDic* d = create("user");
    write("words.txt", S("go(v,9900,went,gone):行く (K)\ngo(v,*):進む (M)\nbig(a,*):大きい (A)\n"
                         "apple(n):林檎\nsay(v,*):言う (W)::[OC]S{と}\n"));
    DicProcInfo_t info{};
    ASSERT_EQ(d->compile(path("words.txt").c_str(), nullptr, info, EGDicConst::FORMAL), 0);
    ASSERT_EQ(d->decompile(path("out.txt").c_str(), nullptr, info, EGDicConst::FORMAL), 0);
    EXPECT_EQ(info.headwords, 4);
    EXPECT_EQ(info.translations, 5);
    IEjOptDic* again = create("again");
    ASSERT_EQ(again->compile(path("out.txt").c_str(), nullptr, info, EGDicConst::FORMAL), 0);
    ASSERT_EQ(again->decompile(path("again.txt").c_str(), nullptr, info, EGDicConst::FORMAL), 0);
    EXPECT_EQ(read("again.txt"), read("out.txt"));
    // Pairs: the translations with their conjugation endings.
    ASSERT_EQ(d->decompile(path("out.tsv").c_str(), nullptr, info, EGDicConst::TSV), 0);
    // A pair keeps neither word class, conjugation type nor the grammar part after "::". The two
    // lines of "go" stay in their stored order.
    EXPECT_EQ(read("out.tsv"), S("apple\t林檎\nbig\t大きい\ngo\t行く\ngo\t進む\nsay\t言う\n"));
    ASSERT_EQ(d->decompile(path("out.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    EXPECT_EQ(read("out.csv"), S("\"apple\",\"林檎\"\n\"big\",\"大きい\"\n\"go\",\"行く\"\n\"go\",\"進む\"\n\"say\",\"言う\"\n"));
    // And back in as nouns, half-width katakana widened.
    write("in.csv", S("\"tea, green\",緑茶\n") + "cat," + std::string("\xb6\xb2", 2) + "\n");
    IEjOptDic* pairs = create("pairs");
    ASSERT_EQ(pairs->compile(path("in.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    // The lookup uses the plain headword, while the stored source line has a backslash before its
    // comma.
    EXPECT_EQ(lines(pairs, "tea, green"), "tea\\, green(n):" + S("緑茶") + "\n");
    EXPECT_EQ(lines(pairs, "cat"), "cat(n):" + S("カイ") + "\n");
}

// The pairs carry the translation as it was written, whether or not the line's conjugation type
// fits it; a pair file read back and written again is the same file.
TEST_F(Transfer, PairsCarryTheTranslationAsWritten) {
    // Each case pairs a formal source line with the TSV line expected for it.
    struct Case {
        const char* line;
        const char* pair;
    } cases[] = {
        {"go(v,*):行く (K)", "go\t行く"},
        {"run(v,*):走る (R)", "run\t走る"},
        {"big(a,*):大きい (A)", "big\t大きい"},
        {"walk(v,9900,walked,walked):行く (A)", "walk\t行く"},    // a type whose ending does not fit
        {"large(a,*):大き (A)", "large\t大き"},
        {"study(v,*):勉強する (X)", "study\t勉強する"},
        {"come(v,*):来る (L)", "come\t来る"},
        {"tree(n,*):木", "tree\t木"},
    };
    std::string source, pairs;
    for (const auto& c : cases) source += S(c.line) + "\n";
    for (const auto& c : cases) pairs += S(c.pair) + "\n";
    write("words.txt", source);
    IEjOptDic* d = create("user");
    DicProcInfo_t info{};
    ASSERT_EQ(d->compile(path("words.txt").c_str(), nullptr, info, EGDicConst::FORMAL), 0);
    // The ill-fitting types in the table do not count as errors either.
    ASSERT_EQ(info.errors, 0);
    ASSERT_EQ(d->decompile(path("out.tsv").c_str(), nullptr, info, EGDicConst::TSV), 0);
    // Written in the dictionary's headword order.
    std::vector<std::string> want, got;
    for (const auto& c : cases) want.push_back(S(c.pair));
    // Sorting whole lines gives the headword order, as the headwords are distinct, in lower-case
    // ASCII, and none is the start of another.
    std::sort(want.begin(), want.end());
    std::istringstream in(read("out.tsv"));
    for (std::string l; std::getline(in, l);) got.push_back(l);
    EXPECT_EQ(got, want);
    IEjOptDic* again = create("again");
    ASSERT_EQ(again->compile(path("out.tsv").c_str(), nullptr, info, EGDicConst::TSV), 0);
    ASSERT_EQ(again->decompile(path("again.tsv").c_str(), nullptr, info, EGDicConst::TSV), 0);
    // The pairs went back in as nouns, so the dictionaries differ, but a pair shows neither class
    // nor type and the files come out equal.
    EXPECT_EQ(read("again.tsv"), read("out.tsv"));
    ASSERT_EQ(d->decompile(path("out.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    EXPECT_NE(read("out.csv").find(S("\"walk\",\"行く\"\n")), std::string::npos) << read("out.csv");
    IEjOptDic* fromCsv = create("fromcsv");
    ASSERT_EQ(fromCsv->compile(path("out.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    // The verb with its four-part form comes back from the pair file as a plain noun; what the
    // pair does not carry is lost.
    EXPECT_EQ(lines(fromCsv, "walk"), "walk(n):" + S("行く") + "\n");
}

TEST_F(Transfer, CsvQuotesOnlyAFieldThatStartsWithAQuote) {
    // The quoting rules traced: in 5" disk the quote is inside the field and stays as it is, in
    // "say ""yes""" the outer quotes go and each doubled one becomes one, and a third field such
    // as "extra" is ignored.
    struct Case {
        const char* line;
        const char* headword;
        const char* translation;
    } cases[] = {
        {"5\" disk,円盤", "5\" disk", "円盤"},
        {"he said \"hi\",挨拶", "he said \"hi\"", "挨拶"},
        {"\"tea, green\",緑茶", "tea, green", "緑茶"},
        {"\"say \"\"yes\"\"\",はいと言う", "say \"yes\"", "はいと言う"},
        {"\"ab\"cd,文字", "abcd", "文字"},  // the quoting ends, the byte after it is kept
        {"x,\"毛\"\"糸\",extra", "x", "毛\"糸"},
    };
    std::string text;
    for (const auto& c : cases) text += S(c.line) + "\n";
    write("in.csv", text);
    IEjOptDic* d = create("pairs");
    DicProcInfo_t info{};
    ASSERT_EQ(d->compile(path("in.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    EXPECT_EQ(info.errors, 0);
    for (const auto& c : cases) {
        char buf[4096];
        int size = sizeof buf;
        ASSERT_EQ(DICEJ_getrec(d, S(c.headword).c_str(), &size, buf), 0) << c.line;
        wb::dicstore::SourceLine got;
        // Compares parsed fields, because the stored line may hold escapes such as the backslash
        // before a comma. The parser is given the line without its newline.
        ASSERT_EQ(wb::dicstore::parseSourceLine(std::string(buf).substr(0, std::string(buf).find('\n')), got), 0);
        EXPECT_EQ(got.headword, S(c.headword)) << c.line;
        EXPECT_EQ(got.translation, S(c.translation)) << c.line;
    }
    // Written back as every field in quotes, inner quotes doubled, and read back the same.
    ASSERT_EQ(d->decompile(path("out.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    EXPECT_NE(read("out.csv").find(S("\"5\"\" disk\",\"円盤\"\n")), std::string::npos) << read("out.csv");
    IEjOptDic* again = create("again");
    ASSERT_EQ(again->compile(path("out.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    ASSERT_EQ(again->decompile(path("again.csv").c_str(), nullptr, info, EGDicConst::CSV), 0);
    EXPECT_EQ(read("again.csv"), read("out.csv"));
    EXPECT_EQ(info.translations, 6);
}

TEST_F(Transfer, SourceFilesGiveOneRecordPerRunOfAHeadword) {
    IEjOptDic* d = create("user");
    // Tied to d and handed to each get_recbin call below, which fills rec or error.
    EjDicBinOutFile sink(*d);
    EjDicRec rec;
    _egdic_error error{};
    // The third line starts the next record: it is read again, and counted once.
    write("abc.txt", S("a(n):あ\n\n  | note\na(n):い\nb(n):う"));
    EjDicSrcInFile<EjDicSrcFormal> formal(path("abc.txt"));
    // The last line has no newline and still counts. The total is known before the first record is
    // read.
    EXPECT_EQ(formal.get_maxlineno(), 5);
    // get_recbin gives 1 for a record, 0 at the end and a negative code for a bad line. The blank
    // line and the "|" line do not end the run, so both "a" lines land in one record.
    ASSERT_EQ(formal.get_recbin(rec, error, sink), 1);
    EXPECT_EQ(rec.headword, "a");
    EXPECT_EQ(rec.lines.size(), 2u);
    EXPECT_EQ(formal.get_curlineno(), 4);
    ASSERT_EQ(formal.get_recbin(rec, error, sink), 1);
    EXPECT_EQ(rec.headword, "b");
    EXPECT_EQ(formal.get_curlineno(), 5);
    EXPECT_EQ(formal.get_recbin(rec, error, sink), 0);
    // A pair line without its separator; a line of three fields uses the first two.
    write("pairs.tsv", "cat\n" + S("dog\t犬\textra\n"));
    EjDicSrcInFile<EjDicSrcTsv> tsv(path("pairs.tsv"));
    // A bad line is used up by the failing call: its text stays available for the report, and the
    // next call goes on with "dog".
    EXPECT_EQ(tsv.get_recbin(rec, error, sink), -16);
    EXPECT_EQ(tsv.get_entry(rec), "cat");
    EXPECT_EQ(tsv.get_errline(), "cat");
    ASSERT_EQ(tsv.get_recbin(rec, error, sink), 1);
    ASSERT_EQ(rec.lines.size(), 1u);
    EXPECT_EQ(rec.lines[0].source, S("dog(n):犬"));
}

TEST_F(Transfer, ErrorCallbacksReceiveEachBadLine) {
    IEjOptDic* d = create("user");
    write("words.txt", S("apple(n):林檎\napple(n):林檎\ngo(x):行く\npear(n):梨\n"));
    struct Seen {
        long code, line;
        std::string text, detail;
    };
    std::vector<Seen> seen;
    // The lambda captures nothing, so it can serve as a plain function pointer, and the results
    // travel through context. The error argument can be null, as can its text and detail, so each
    // is tested before use. Returning 0 lets the transfer go on.
    auto cb = [](void* context, int, const _egdic_error* e) {
        if (e)
            static_cast<std::vector<Seen>*>(context)->push_back(
                Seen{e->code, e->line, e->text ? e->text : "", e->detail ? e->detail : ""});
        return 0;
    };
    EXPECT_EQ(d->compile(path("words.txt").c_str(), EGDicConst::FORMAL, cb, &seen), 0);
    ASSERT_EQ(seen.size(), 2u);
    // Duplicates and malformed lines have separate codes here, and it is the duplicate that names
    // its headword in detail.
    EXPECT_EQ(seen[0].code, -1002);  // the duplicate, with its headword
    EXPECT_EQ(seen[0].line, 2);
    EXPECT_EQ(seen[0].detail, "apple");
    EXPECT_EQ(seen[1].code, -1001);  // a bad line without detail
    EXPECT_EQ(seen[1].line, 3);
    EXPECT_EQ(seen[1].text, S("go(x):行く"));
    EXPECT_EQ(lines(d, "pear"), S("pear(n):梨\n"));
    // A callback's non-zero answer ends the transfer with it.
    write("bad.txt", S("go(x):行く\nplum(n):李\n"));
    // 7 is an arbitrary non-zero answer. It comes back as the result of compile, and since the bad
    // line is the first, "plum" on the second is not reached.
    EXPECT_EQ(d->compile(path("bad.txt").c_str(), EGDicConst::FORMAL,
                         [](void*, int, const _egdic_error* e) { return e ? 7 : 0; }, nullptr),
              7);
    EXPECT_EQ(lines(d, "plum"), "");
    // A file that cannot be created: nothing is read.
    DicProcInfo_t info{};
    // The parent directory does not exist, so the output cannot be opened.
    EXPECT_EQ(d->decompile(path("no/such/dir.txt").c_str(), nullptr, info, EGDicConst::FORMAL), -1);
    EXPECT_EQ(info.linesTotal, 0);
}

TEST_F(Transfer, ConcatAndImportRefuseTheDictionaryItself) {
    IEjOptDic* d = create("user");
    ASSERT_EQ(DICEJ_putword(d, "go", (S("go(v,*):行く (K)") + "\n").c_str(), nullptr), 0);
    IEjOptDic* other = create("other");
    ASSERT_EQ(DICEJ_putword(other, "go", (S("go(v,*):行く (K)\ngo(v,*):進む (M)") + "\n").c_str(), nullptr), 0);
    ASSERT_EQ(DICEJ_putword(other, "cat", (S("cat(n):猫") + "\n").c_str(), nullptr), 0);
    DICEJ_close(other);
    // Gives the same file a second name, so a comparison of path strings would not notice that
    // source and target are one.
    std::filesystem::create_symlink(path("user.udc"), path("link.udc"));
    DicProcInfo_t info{};
    // -9 is expected for three spellings of the target: without its extension, through the link,
    // and with "./" and the extension.
    EXPECT_EQ(d->concat(path("user").c_str(), nullptr, info), -9);
    EXPECT_EQ(d->concat(path("link").c_str(), nullptr, info), -9);
    EXPECT_EQ(d->concat(path("./user.udc").c_str(), nullptr, info), -9);
    // import answers -2000 both for the dictionary itself and for a missing file, where concat
    // tells them apart with -9 and -1.
    EXPECT_EQ(d->import(path("link").c_str(), nullptr, nullptr), -2000);
    EXPECT_EQ(d->concat(path("missing").c_str(), nullptr, info), -1);
    EXPECT_EQ(d->import(path("missing").c_str(), nullptr, nullptr), -2000);
    // Concatenation adds what the dictionary does not hold yet.
    EXPECT_EQ(d->concat(path("other").c_str(), nullptr, info), 0);
    // "cat" is the one new headword. The two translations are 進む and 猫; 行く is already held and is
    // passed over without making the call fail.
    EXPECT_EQ(info.headwords, 1);
    EXPECT_EQ(info.translations, 2);
    EXPECT_EQ(lines(d, "go"), S("go(v,*):行く (K)\ngo(v,*):進む (M)\n"));
    EXPECT_EQ(lines(d, "cat"), S("cat(n):猫\n"));
    // Importing the same dictionary again finds nothing new, succeeds and leaves "go" with its two
    // lines.
    EXPECT_EQ(d->import(path("other").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(lines(d, "go"), S("go(v,*):行く (K)\ngo(v,*):進む (M)\n"));
}

}  // namespace
