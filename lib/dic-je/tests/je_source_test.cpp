/*
 * Runs je_parse_dictionary_source over short sources and compares what it reports. readSource puts
 * the source into a temporary stream, passes a callback to the parser and gathers return code,
 * counters, printed entries and log in an Outcome. The callback finds that Outcome through gSeen
 * and gStopAfter, which readSource sets for one run, so runs must not nest or overlap. Later tests
 * swap in callbacks that write to a user dictionary or merge into an empty record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/decode.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/srctool.h"
#include "wb/dicje/uijd.h"

#include <unistd.h>
#include <filesystem>

using wb::dicje::test::memFile;
using wb::dicje::test::sj;
using wb::dicje::test::streamText;
using wb::dicje::test::u8;

namespace {

// Results of one run. Entries follow the order of the callbacks, not source lines: a failed entry
// keeps its place as "FAILED", while an entry dropped without a callback leaves no trace here and
// shows up just in info and log.
struct Outcome {
    int rc = 0;
    DicProcInfo_t info{};
    std::vector<std::string> entries;  // decone lines (UTF-8) of each accepted entry, or "FAILED"
    std::string log;                   // UTF-8
};

// Points into the Outcome of the running readSource and is null between runs, so collect works
// only as a callback inside such a run.
std::vector<std::string>* gSeen = nullptr;
// 0 lets a run go to its end. With 2, collect returns 1 at the second callback; failed entries
// count too.
int gStopAfter = 0;

// Default callback. It turns the record back into source text with decone_buffer, so the tests
// compare readable lines rather than record fields. A nonzero result asks the parser to stop.
int collect(UdRecord* rec, int, DicProcInfo_t*, int failed) {
    if (failed) {
        gSeen->push_back("FAILED");
    } else {
        std::vector<char> buf(65536);
        decone_buffer(rec, buf.data(), int(buf.size()));
        gSeen->push_back(u8(buf.data()));
    }
    return gStopAfter && int(gSeen->size()) >= gStopAfter ? 1 : 0;
}

// Reads a source given in UTF-8 (converted to Shift-JIS) or as raw bytes.
Outcome readSource(const std::string& sjisSource, int mode = 0, int stopAfter = 0, int dic = -1,
                   JeSourceCallback cb = collect) {
    Outcome o;
    // Must be set before the parser runs, since collect writes through it, and is cleared again
    // before the Outcome is handed back.
    gSeen = &o.entries;
    gStopAfter = stopAfter;
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    FILE* src = memFile(sjisSource);
    FILE* log = std::tmpfile();
    o.rc = je_parse_dictionary_source("/dir/test.jsrc", src, log, dic, rec.get(), cb, mode, &o.info);
    // The log has to be read before fclose, because a tmpfile stream vanishes when it is closed.
    o.log = u8(streamText(log));
    std::fclose(src);
    std::fclose(log);
    gSeen = nullptr;
    return o;
}

void dump(const Outcome& o) {
    for (const auto& e : o.entries) std::printf("ENTRY[%s]\n", e.c_str());
    std::printf("LOG[%s] rc=%d h=%d t=%d e=%d w=%d\n", o.log.c_str(), o.rc, o.info.headwords, o.info.translations,
                o.info.errors, o.info.warnings);
}

// Looks for a substring of the UTF-8 log, so an expected "test.jsrc:5 ..." matches with or without
// the directory in front.
bool logHas(const Outcome& o, const char* text) { return o.log.find(text) != std::string::npos; }

TEST(JeSource, EntriesWithoutPatternsQuotesCommentsAndFullWidthSymbols) {
    const Outcome o = readSource(sj("# comment\n\n*りんご/N/ =apple/IT=apples/\n"
                                    "　＊　なし　＝　”a＊b”　＝ pear／ＩＴ＝pears／\n"
                                    "*x =y *z\n"));
    EXPECT_EQ(o.rc, 0);
    ASSERT_EQ(o.entries.size(), 3u) << o.log;
    // The printed form is filled in: apple takes N although the source gives no part of speech for
    // it, and the word with a plural under IT= also gains C.
    EXPECT_EQ(o.entries[0], "*りんご/N/ + =apple/N/IT=apples/C/\n");
    // Inside quotes the full-width asterisk stays; outside, full-width symbols are ASCII.
    EXPECT_EQ(o.entries[1], "*なし/N/ + =\"a＊b\"/N/\n*なし/N/ + =pear/N/IT=pears/C/\n");
    // A "*" inside a line is no entry start: it ends the translation and is a syntax error.
    EXPECT_EQ(o.entries[2], "FAILED");
    EXPECT_TRUE(logHas(o, "test.jsrc:5 文法エラーです")) << o.log;
    EXPECT_EQ(o.info.headwords, 2);
    // One translation from the first entry and two from the second; the failed third adds neither
    // a translation nor a headword.
    EXPECT_EQ(o.info.translations, 3);
    EXPECT_EQ(o.info.errors, 1);
    EXPECT_EQ(o.info.linesTotal, 5);
}

TEST(JeSource, TextBeforeTheFirstEntryIsReportedOnceAndReadingGoesOn) {
    const Outcome o = readSource(sj("前置き\nもう一行\n*りんご/N/ =apple\n"));
    ASSERT_EQ(o.entries.size(), 2u);
    EXPECT_EQ(o.entries[0], "FAILED");
    EXPECT_EQ(o.entries[1], "*りんご/N/ + =apple/N/\n");
    EXPECT_EQ(o.info.errors, 1);
    // The marker is indented by the bytes scanned so far: 前置き is three two-byte characters in
    // Shift-JIS, hence six blanks after the bar's column.
    EXPECT_TRUE(logHas(o, "test.jsrc:1 見出し語の先頭が * で始まっていません\n|前置き\n|      <---\n")) << o.log;
}

TEST(JeSource, PatternsCasesAndLinks) {
    const Outcome o = readSource(sj("*見る/V/UL/ +2を 1/HUM/が =1 look (at 2)\n"
                                    "*見る/V/UL/ +1が 3を =1 look 3\n"
                                    "*見る/V/UL/ +(1が) (2/HUM/を) =1 see (2)\n"
                                    "*見る/V/UL/ +1が 2を =1 see 2 2\n"
                                    "*見る/V/UL/ +1が 2を =see\n"
                                    "*見る/V/UL/ +1が 2ほげ =see 2\n"
                                    "*見る/V/UL/ +1が =see +1が\n"));
    ASSERT_EQ(o.entries.size(), 7u) << o.log;
    // Case 2 given first is ordered after case 1; the case's feature comes with its particle.
    EXPECT_EQ(o.entries[0], "*見る/V/UL/ +1/HUM/が 2/を =1 look/V/ (at 2)\n");
    // Cases 1 and 3 without a 2 leave a gap in the numbering. Order alone is no error, as the
    // first entry shows with 2 before 1.
    EXPECT_EQ(o.entries[1], "FAILED");
    EXPECT_TRUE(logHas(o, "test.jsrc:2 格番号の順序が変です")) << o.log;
    // Parentheses round a whole case are accepted. Only acceptance matters here; the printed form
    // is covered by the test that reads records back.
    EXPECT_NE(o.entries[2], "FAILED") << o.log;
    for (int i = 3; i < 7; ++i) EXPECT_EQ(o.entries[size_t(i)], "FAILED") << i;
    EXPECT_TRUE(logHas(o, "test.jsrc:4 格番号 2 が二重に参照されています")) << o.log;
    EXPECT_TRUE(logHas(o, "test.jsrc:5 格番号 2 が訳語に存在しません")) << o.log;
    EXPECT_TRUE(logHas(o, "test.jsrc:6 格助詞 `ほげ' はサポートしていません")) << o.log;
    EXPECT_TRUE(logHas(o, "test.jsrc:7 パターンに訳が存在しません")) << o.log;
    EXPECT_EQ(o.info.errors, 5);
}

TEST(JeSource, PartOfSpeechAndConjugationType) {
    const Outcome o = readSource(sj("*食べる/V/ =eat\n"          // two types fit: message 19
                                    "*見る/V/UL/K1/ =see\n"      // a second type: message 17
                                    "*幸せ/A/ =happy\n"          // adjective: be and case 1
                                    "*歩く/V/ =walk\n"           // the type from the estimate
                                    "*本/X/ =book\n"));         // an unknown code
    ASSERT_EQ(o.entries.size(), 5u) << o.log;
    EXPECT_EQ(o.entries[0], "FAILED");
    EXPECT_TRUE(logHas(o, "test.jsrc:1 活用型が推定出来ませんでした")) << o.log;
    EXPECT_EQ(o.entries[1], "FAILED");
    EXPECT_TRUE(logHas(o, "test.jsrc:2 活用型が二重に定義されています")) << o.log;
    // For an adjective with a bare translation the reader supplies the pattern +1/が and puts the
    // verb be, linked to case 1, in front of happy.
    EXPECT_EQ(o.entries[2], "*幸せ/A/OO/ +1/が =1 be/V/ happy/A/\n");
    EXPECT_EQ(o.entries[3], "*歩く/V/K5/ +1/が =1 walk/V/\n");
    EXPECT_EQ(o.entries[4], "FAILED");
    EXPECT_TRUE(logHas(o, "test.jsrc:5 `X' は存在しないコードです")) << o.log;
}

TEST(JeSource, ReadingForEjAcceptsOnlyFourPartsOfSpeech) {
    // Both entries are fine for mode 0. Mode 1 refuses the particle entry and warns about the
    // 101-byte word, but a warning does not fail its entry.
    const std::string src = sj("*は/JSKAK/ =x\n*りんご =") + std::string(101, 'a') + "\n";
    const Outcome ej = readSource(src, 1);
    ASSERT_EQ(ej.entries.size(), 2u);
    EXPECT_EQ(ej.entries[0], "FAILED");
    EXPECT_TRUE(logHas(ej, "test.jsrc:1 格助詞／連体助詞は変換できません")) << ej.log;
    EXPECT_NE(ej.entries[1], "FAILED");
    EXPECT_EQ(ej.info.warnings, 1);  // a word over 100 bytes
    // The same source in mode 0 is the control: both entries pass and the length warning stays
    // away, so the two checks depend on the mode.
    const Outcome je = readSource(src, 0);
    ASSERT_EQ(je.entries.size(), 2u);
    EXPECT_NE(je.entries[0], "FAILED") << je.log;
    EXPECT_EQ(je.info.warnings, 0);
}

TEST(JeSource, OverlongLinesAndStops) {
    // The long line costs one error and one failed callback, after which reading resumes at the
    // next entry.
    const Outcome o = readSource(std::string(1100, 'a') + "\n*x =y\n");
    ASSERT_EQ(o.entries.size(), 2u);
    EXPECT_EQ(o.entries[0], "FAILED");
    EXPECT_EQ(o.entries[1], "*x/N/ + =y/N/\n");
    EXPECT_EQ(o.info.errors, 1);
    EXPECT_TRUE(logHas(o, "test.jsrc:1 辞書ソース行が長過ぎます")) << o.log;
    // An over-long line inside an entry abandons it; one met while skipping is reported too.
    const Outcome in = readSource("*x =y\n" + std::string(1030, 'b') + "\n*z =w\n");
    ASSERT_EQ(in.entries.size(), 2u);
    EXPECT_EQ(in.entries[1], "*z/N/ + =w/N/\n");
    // The second callback returns 1, so the parser ends with -3001 and the third entry is never
    // delivered; the two entries already accepted stay counted.
    const Outcome stopped = readSource(sj("*a =b\n*c =d\n*e =f\n"), 0, 2);
    EXPECT_EQ(stopped.rc, -3001);
    EXPECT_EQ(stopped.entries.size(), 2u);
    EXPECT_EQ(stopped.info.headwords, 2);
}

TEST(JeSource, HugeCaseNumbersAreRefused) {
    // 40000 is beyond a signed 16-bit number and 99999999999 beyond a 32-bit one. Each source must
    // end in exactly one failed callback, whether the number stands in the pattern or in the
    // translation.
    for (const char* src : {"*a =b 40000\n", "*a =b 99999999999\n", "*a/N/ +1 99999999 =b 1\n"}) {
        const Outcome o = readSource(src);
        ASSERT_EQ(o.entries.size(), 1u) << src;
        EXPECT_EQ(o.entries[0], "FAILED") << src;
    }
}

TEST(JeSource, BadBytesNeverCrash) {
    // Unclosed quotes, a lone lead byte at the end, groups without items, unbalanced links.
    for (const std::string src : {std::string("*\"abc =d\n"), std::string("*a =b\x81"), std::string("*a/ =b\n"),
                                  std::string("*a =(b (c\n"), std::string("*a =b)\n"), std::string("*a +(\n=b\n"),
                                  std::string("*a =b/IT=\n"), std::string("*a =b/,/\n"), std::string("\x1a*a =b\n")}) {
        const Outcome o = readSource(src);
        // Only a normal end of the run is required; whether an entry is accepted or failed is left
        // open.
        EXPECT_EQ(o.rc, 0) << src;
    }
}

TEST(JeSource, RecordsPrintedBackReadToTheSameRecords) {
    const Outcome first = readSource(sj("*見る/V/UL/ +2を 1/HUM/が =1 look (at 2)\n"
                                        "*見る/V/UL/ +(1が) (2/HUM/を) =1 see (2)\n"
                                        "*りんご/N/ +$/HUM/ =apple/IT=apples/ =\"big apple\"/N/\n"
                                        "*速く/D/ =very fast/D/IT=faster,fastest/\n"
                                        "*幸せ/A/ =happy\n"
                                        "*家/N/ =house/DE=\"at home\"/\n"));
    // Needed before printing back: a failed entry would put the word FAILED into the second
    // source.
    ASSERT_EQ(first.info.errors, 0) << first.log;
    std::string printed;
    for (const auto& e : first.entries) printed += e;
    // collect delivers UTF-8, so the text goes back to Shift-JIS before it is read again.
    const Outcome second = readSource(sj(printed.c_str()));
    EXPECT_EQ(second.info.errors, 0) << second.log;
    std::string again;
    for (const auto& e : second.entries) again += e;
    // The first pass may reorder cases and fill in codes; the second must change nothing more.
    EXPECT_EQ(again, printed);
    EXPECT_EQ(printed.find("*見る/V/UL/ +1/HUM/が 2/を =1 look/V/ (at 2)\n"), 0u) << printed;
}

// Slot number from uijd_open, handed to the parser as its dictionary. -1, the default of
// readSource, means no dictionary.
int gSlot = -1;
// Writes each accepted record under its own headword before recording it, which gives a later run
// something to collide with.
int collectAndStore(UdRecord* rec, int dic, DicProcInfo_t* info, int failed) {
    if (!failed) uijd_write(dic, ud_text(rec, rec->headword), rec);
    return collect(rec, dic, info, failed);
}

TEST(JeSource, TheSamePairAsInTheDictionaryIsReportedAndDropped) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("lexshift-jesrc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string base = (dir / "user").string();
    ASSERT_EQ(uijd_create(base.c_str(), 1), 0);
    gSlot = uijd_open(base.c_str());
    ASSERT_GE(gSlot, 0);
    const Outcome stored = readSource(sj("*りんご =apple\n"), 0, 0, gSlot, collectAndStore);
    ASSERT_EQ(stored.entries.size(), 1u);
    const Outcome again = readSource(sj("*りんご + =apple\n*りんご + =pear\n"), 0, 0, gSlot, collect);
    ASSERT_EQ(again.entries.size(), 1u) << again.log;  // the duplicate is dropped without a callback
    EXPECT_EQ(again.entries[0], "*りんご/N/ + =apple/N/\n*りんご/N/ + =pear/N/\n");
    EXPECT_EQ(again.info.headwords, 1);
    EXPECT_EQ(again.info.errors, 1);
    EXPECT_NE(again.log.find("test.jsrc:1 同じ見出し・同じ訳語の登録がすでにあります"), std::string::npos) << again.log;

    // The same checks for one headword and one word.
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    init_error_environment(nullptr, "", nullptr, nullptr, nullptr, 1);
    // 1 reports a pair that is already stored, 0 a new one: apple was written by the first run,
    // pome was not.
    EXPECT_EQ(make_uijd_record_from_entry_and_equiv(gSlot, rec.get(), sj("りんご").c_str(), "apple"), 1);
    EXPECT_EQ(make_uijd_record_from_entry_and_equiv(gSlot, rec.get(), sj("りんご").c_str(), "pome"), 0);
    EXPECT_EQ(uijd_close(gSlot), 0);
    fs::remove_all(dir);
}

// One line per accepted entry, appended by mergeIntoFresh; the test clears it first.
std::vector<std::string> gMerged;
// Merges an accepted record into an empty one without a dictionary, then prints both. The line
// holds the merge's count and whether the texts agree, with the rebuilt text added when they
// differ.
int mergeIntoFresh(UdRecord* rec, int, DicProcInfo_t*, int failed) {
    if (failed) return 0;
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> fresh(ud_alloc(), ud_free);
    const int n = merge_uijd_record_from_dictionary(-1, fresh.get(), rec);
    std::vector<char> a(65536), b(65536);
    decone_buffer(rec, a.data(), int(a.size()));
    decone_buffer(fresh.get(), b.data(), int(b.size()));
    gMerged.push_back(std::to_string(n) + (std::string(a.data()) == b.data() ? " same" : " differs: " + u8(b.data())));
    return 0;
}

TEST(JeSource, StoredRecordsRebuildThroughTheSameChecks) {
    gMerged.clear();
    const Outcome o = readSource(sj("*見る/V/UL/ +2を 1/HUM/が =1 look (at 2) =1 watch 2\n"
                                    "*りんご/N/HUM/ +$/XART/ =apple/IT=apples/ =\"big apple\"/N/\n"
                                    "*速く/D/ =very fast/D/IT=faster,fastest/\n"
                                    "*大きい/A/A1/ +1が =1 be/V/ big/A/IT=bigger,biggest/\n"
                                    "*家/N/ =house/DE=\"at home\"/NI=home/\n"),
                                 0, 0, -1, mergeIntoFresh);
    EXPECT_EQ(o.info.errors, 0) << o.log;
    // The number is the count of translations: look and watch for the first entry, apple and big
    // apple for the second, one for each of the others.
    const std::vector<std::string> expected = {"2 same", "2 same", "1 same", "1 same", "1 same"};
    EXPECT_EQ(gMerged, expected);
}

}  // namespace
