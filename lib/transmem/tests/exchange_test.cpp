// Exchange files: writers and readers of every kind, imports with their duplicate answers and
// skip rules, and damaged input.
#include "transmem/manager/exchange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sjis.h"
#include "test_files.h"
#include "transmem/database/taiyaku_db1.h"
#include "transmem/manager/oxu.h"
#include "transmem/manager/tm_mgr.h"

namespace {

namespace fs = std::filesystem;
using namespace ntaiyaku;

// Changes the time zone of the whole process for one scope. The destructor puts back the earlier
// value, or removes the variable if there was none, so that a test run later does not inherit this
// zone.
class TZ {
public:
    explicit TZ(const char* zone) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may stop being valid once the environment changes. had_ tells a variable that was
        // set but empty from one that was not set.
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone rules, and tzset makes it read TZ again.
        // The destructor needs the same call after restoring the variable.
        tzset();
    }
    ~TZ() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// Builds a pair whose file name and comment derive from the person: "ann" gives "file ann.txt" and
// "comment of ann", the strings the tagged output is later compared with. The text goes in as raw
// bytes, so callers wrap Japanese in sjis().
TaiyakuInput pair(const std::string& en, const std::string& ja, const std::string& person,
                  std::int32_t date, int info) {
    TaiyakuInput in;
    in.original = Sentence(en.c_str(), kEnglish, 1);
    in.translated = Sentence(ja.c_str(), kJapanese, 1);
    in.person = person;
    in.filename = "file " + person + ".txt";
    in.comment = "comment of " + person;
    in.date = date;
    in.info = info;
    return in;
}

// Collects pairs until GetNextPair answers something other than 1, and passes that answer out
// through last: 0 is a normal end, -1 badly formed input. The "dflt" person shows up in pairs
// whose format stores no person. Checks here use EXPECT, since ASSERT cannot be used in a function
// that returns a value.
std::vector<TaiyakuInput> readAll(const std::string& path, int kind, int* last = nullptr) {
    NFileReader reader;
    EXPECT_EQ(reader.SetSrcFile(path.c_str(), "src.txt", kind, "dflt", "dc", 5, 1), 0);
    std::vector<TaiyakuInput> pairs;
    if (reader.BeginReading() < 0) {
        // -2 is this helper's own code for a reader that could not begin, kept apart from the -1
        // of a bad pair.
        if (last) *last = -2;
        return pairs;
    }
    TaiyakuInput p;
    int r;
    while ((r = reader.GetNextPair(p)) == 1) pairs.push_back(p);
    if (last) *last = r;
    reader.EndReading();
    return pairs;
}

// A manager with a fresh register database.
struct Register {
    // Creates the database files, makes them the one entry of the search list, then selects number
    // 0 for registering. base carries no extension; the file on disk that a test names directly is
    // base plus ".ty2". A constructor cannot use ASSERT, so a failed step is reported but does not
    // stop the test.
    Register(const fs::path& dir, const std::string& name) : base((dir / name).string()) {
        const char* paths[] = {base.c_str()};
        EXPECT_EQ(mgr.CreateDB(base.c_str(), nullptr), 0);
        EXPECT_EQ(mgr.SetSearchDB(paths, 1), 1);
        EXPECT_EQ(mgr.SetRegistDB(0), 0);
        mgr.SetSentLang(1);
    }
    std::string base;
    NTMMgr mgr;
};

// Writes the same three pairs in each text format and reads them back with kind 26, which is 2 + 8
// + 16, so the reader has to find out the format from the content. What must survive differs: kind
// 16 keeps the person, file name, comment, info and date, while kind 2 is checked for text and
// info, and kind 8 for text.
TEST(Exchange, EveryWriterKindRoundTripsWhatItHolds) {
    const fs::path dir = scratchDir();
    // The zone must have summer time and be set before mktime, because the tagged format stores
    // the date as local clock time. Reading it back without regard to summer time would shift it
    // by an hour.
    TZ tz("Europe/Berlin");
    std::tm summer{};
    // tm counts years from 1900 and months from 0, so month 6 is July, matching the 2021/07/01
    // expected in the tagged file.
    summer.tm_year = 2021 - 1900;
    summer.tm_mon = 6;
    summer.tm_mday = 1;
    summer.tm_hour = 12;
    summer.tm_min = 34;
    summer.tm_sec = 56;
    // -1 lets mktime work out whether summer time applies. With 0 the time would count as standard
    // time, and 12:34:56 in July would become 13:34:56.
    summer.tm_isdst = -1;
    const std::int32_t summerDate = static_cast<std::int32_t>(std::mktime(&summer));
    const std::vector<TaiyakuInput> pairs = {
        pair("The cat sat.", sjis("猫が座った。"), "ann", summerDate, 1),
        pair("Tabs\tin the translation", sjis("訳\tの中"), "bob", 86400, 0),
        pair("Comment with %% inside", sjis("注釈"), "cy", 0, 1),
    };
    for (int kind : {2, 8, 16}) {
        const std::string path = (dir / ("out" + std::to_string(kind))).string();
        NFileWriter writer;
        ASSERT_EQ(writer.SetSrcFile(path.c_str(), kind, 0x74747874), 0);
        ASSERT_EQ(writer.BeginWriting("My memory"), 0);
        int written = 0;
        // WriteTaiyaku answers 1 for a pair it wrote and 0 for one it refused, so the sum is the
        // number written. Together with GetSkipped it must account for the three pairs: for kind 8
        // that is 2 + 1.
        for (const auto& p : pairs) written += writer.WriteTaiyaku(p);
        ASSERT_EQ(writer.EndWriting(), 0);
        const int expected = kind == 8 ? 2 : 3;  // a tab in the original cannot be tab-separated
        EXPECT_EQ(written + writer.GetSkipped(), 3) << kind;
        int last = 0;
        const auto back = readAll(path, 26, &last);  // sniffed
        EXPECT_EQ(last, 0) << kind;
        ASSERT_EQ(static_cast<int>(back.size()), kind == 8 ? 3 - writer.GetSkipped() : expected) << kind;
        // i walks the input and j what was read back. For kind 8 the pair with the tab moves i
        // alone, so back[1] is compared with pairs[2].
        for (std::size_t i = 0, j = 0; i < pairs.size() && j < back.size(); ++i) {
            if (kind == 8 && pairs[i].original.text.find('\t') != std::string::npos) continue;
            const TaiyakuInput& p = pairs[i];
            const TaiyakuInput& b = back[j++];
            EXPECT_EQ(b.original.text, p.original.text) << kind;
            EXPECT_EQ(b.translated.text, p.translated.text) << kind;
            if (kind == 2) {
                EXPECT_EQ(b.info, p.info) << kind;
            }
            if (kind == 16) {
                EXPECT_EQ(b.person, p.person);
                EXPECT_EQ(b.filename, p.filename);
                EXPECT_EQ(b.comment, p.comment);
                EXPECT_EQ(b.info, p.info);
                EXPECT_EQ(b.date, p.date) << "the summer hour survives";
                EXPECT_EQ(b.translated.lang, kJapanese);
            } else {
                EXPECT_EQ(b.person, "dflt") << "the reader's default";
            }
        }
    }
    // The tagged writer's first lines, byte for byte.
    const std::string tagged = readFile(dir / "out16");
    // 55 characters cover the first two lines, 13 and 37 with their newlines, and the first five
    // of the third.
    EXPECT_EQ(tagged.substr(0, 55),
              "<VeskTMData>\n<Description>My memory</Description>\n<Orig");
    // The fields are separated by " %% " in a fixed order, which is why a person containing that
    // mark cannot be written. The info value 1 appears as H, here and in the "--/H" line that
    // opens the kind 2 file.
    EXPECT_NE(tagged.find("<Information>2021/07/01 12:34:56 %% ann %% H %% file ann.txt %% E %% J %% comment of ann</Information>\n"),
              std::string::npos);
    EXPECT_EQ(readFile(dir / "out2").substr(0, 5), "--/H\n");
}

TEST(Exchange, WritersSkipWhatTheirFormatCannotHoldAndKeepTheOldFileOnFailure) {
    const fs::path dir = scratchDir();
    // Each text collides with the syntax of its format: tab and newline separate fields and pairs
    // in kind 8, "--" begins the line before a kind 2 pair, and kind 16 relies on its tags and on
    // " %% ".
    struct Case {
        int kind;
        TaiyakuInput pair;
    } cases[] = {
        {8, pair("tab\there", "x", "p", 0, 1)},
        {8, pair("line\nbreak", "x", "p", 0, 1)},
        {2, pair("--leading", "x", "p", 0, 1)},
        {16, pair("<Original>", "x", "p", 0, 1)},
        {16, pair("a", "</Translation>", "p", 0, 1)},
        {16, pair("a", "b", "p %% q", 0, 1)},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / "skip";
        NFileWriter writer;
        ASSERT_EQ(writer.SetSrcFile(path.string().c_str(), c.kind), 0);
        // A null description is accepted by the three kinds used here. A refused pair is counted
        // and is no error, so EndWriting still answers 0 for a file without pairs.
        ASSERT_EQ(writer.BeginWriting(nullptr), 0);
        EXPECT_EQ(writer.WriteTaiyaku(c.pair), 0) << c.pair.original.text;
        EXPECT_EQ(writer.GetSkipped(), 1);
        EXPECT_EQ(writer.EndWriting(), 0);
    }
    NFileWriter bad;
    // Kind 4 can be read, as the import of translated documents shows, but the writer refuses it
    // at setup.
    EXPECT_EQ(bad.SetSrcFile("x", 4), -1);
    EXPECT_EQ(fromSjis(bad.GetInfo()), "サポート外のファイル形式です。");

    // A writer that never finishes leaves the old file as it was.
    const fs::path keep = dir / "keep.txt";
    writeFile(keep, "old\tcontent\n");
    {
        // The inner block destroys the writer without EndWriting before the file is read again.
        // One pair was already accepted, so this shows that accepting a pair does not touch the
        // target file.
        NFileWriter writer;
        ASSERT_EQ(writer.SetSrcFile(keep.string().c_str(), 8), 0);
        ASSERT_EQ(writer.BeginWriting(nullptr), 0);
        EXPECT_EQ(writer.WriteTaiyaku(pair("new", "x", "p", 0, 1)), 1);
    }
    EXPECT_EQ(readFile(keep), "old\tcontent\n");
}

TEST(Exchange, LinesEndAtCrLfAndLongLinesKeepLaterPairsAligned) {
    const fs::path dir = scratchDir();
    const fs::path crlf = dir / "crlf.txt";
    // Mixes CRLF line ends, an empty line and a last line without a newline. The empty line yields
    // no pair, and "B" would compare as "B\r" if the carriage return were kept.
    writeFile(crlf, "one\tA\r\ntwo\tB\r\n\r\nthree\tC");
    const auto pairs = readAll(crlf.string(), 8);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1].original.text, "two");
    EXPECT_EQ(pairs[1].translated.text, "B");

    // The reader returns 3000 characters whole. The limit that drops a 1025-character original in
    // the import test belongs to the import, not to reading.
    const std::string longLine(3000, 'x');
    writeFile(dir / "long.txt", "a\tA\n" + longLine + "\tL\nb\tB\n");
    auto withLong = readAll((dir / "long.txt").string(), 8);
    ASSERT_EQ(withLong.size(), 3u);
    EXPECT_EQ(withLong[1].original.text, longLine);
    EXPECT_EQ(withLong[2].original.text, "b") << "later pairs stay aligned";

    // Beyond kMaxLine the original comes back empty, yet the line still counts as one pair. If the
    // rest of it were taken for a new line, the count would exceed three and "b" would move.
    std::string huge(NFileReader::kMaxLine + 10, 'y');
    writeFile(dir / "huge.txt", "a\tA\n" + huge + "\tH\nb\tB\n");
    auto withHuge = readAll((dir / "huge.txt").string(), 8);
    ASSERT_EQ(withHuge.size(), 3u);
    EXPECT_EQ(withHuge[1].original.text, "") << "consumed whole, counted, empty";
    EXPECT_EQ(withHuge[2].translated.text, "B");

    writeFile(dir / "pairs.txt", "\nnoise\n--/M\nan original\na translation\n");
    std::FILE* f = std::fopen((dir / "pairs.txt").string().c_str(), "rb");
    // Detection is more lenient than reading: it passes over the empty line and the noise to find
    // "--/M" and answers 2, while the reader then stops at the noise with -1 and no pairs.
    EXPECT_EQ(NFileReader::GetTextFileKind(f), 2);
    std::fclose(f);
    int last = 0;
    EXPECT_TRUE(readAll((dir / "pairs.txt").string(), 26, &last).empty());
    EXPECT_EQ(last, -1) << "the noise line before the first pair is badly formed pair text";
}

TEST(Exchange, SettingUpAReaderWritesNothingToStandardOutput) {
    const fs::path dir = scratchDir();
    writeFile(dir / "pairs.txt", "one\tA\n");
    NFileReader reader;
    testing::internal::CaptureStdout();
    const std::string path = (dir / "pairs.txt").string();
    // The result is kept and checked after the capture ends, so that a failure report is not
    // swallowed by the captured output.
    const int set = reader.SetSrcFile(path.c_str(), "pairs.txt", 8, "", "", 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(set, 0);
}

TEST(Exchange, ImportSkipsAndAnswersAsTheUserSays) {
    const fs::path dir = scratchDir();
    Register reg(dir, "reg");
    ASSERT_EQ(reg.mgr.RegistTaiyaku(pair("apples", "A1", "p", 0, 1), false), 1);
    ASSERT_EQ(reg.mgr.RegistTaiyaku(pair("pears", "P1", "p", 0, 1), false), 1);
    const std::string source = (dir / "in.txt").string();
    // Two duplicates of stored pairs, an original one character past what the import takes, a new
    // pair, and a line without a tab. All five count in the message total, though the third and
    // fifth are not entered.
    writeFile(source, "apples\tA1\npears\tP1\n" + std::string(1025, 'z') + "\tlong\nplums\tU1\nnotab\n");

    struct Case {
        const char* name;
        // Holds one answer for each expected question, as the callback reads the next entry
        // without a bounds check. With 0 or 1 the question about "apples" also settles "pears", so
        // one entry is enough; 2, 3 and 9 need two.
        std::vector<int> answers;
        int expectedApples;  // stored translations of "apples" afterwards
        int asked;
    } cases[] = {
        {"0 skips this and all later", {0}, 1, 1},
        {"1 replaces this and all later", {1}, 1, 1},
        {"2 skips this and asks again", {2, 2}, 1, 2},
        {"3 replaces this and asks again", {3, 3}, 1, 2},
        {"9 enters beside", {9, 9}, 2, 2},
    };
    // Static, so that the lambda can use them without a capture and still convert to a plain
    // function pointer. They outlive a case, so both are reset before each import.
    static std::vector<int> script;
    static int asked = 0;
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, giving reg-0 to reg-4. Separate
        // databases keep the answers of one case from changing the counts of the next.
        Register fresh(dir, std::string("reg-") + std::to_string(&c - cases));
        ASSERT_EQ(fresh.mgr.RegistTaiyaku(pair("apples", "A1", "p", 0, 1), false), 1);
        ASSERT_EQ(fresh.mgr.RegistTaiyaku(pair("pears", "P1", "p", 0, 1), false), 1);
        script = c.answers;
        asked = 0;
        NFileReader reader;
        ASSERT_EQ(reader.SetSrcFile(source.c_str(), "in.txt", 8, "", "", 0, 1), 0);
        NFileReader* readers[] = {&reader};
        const char* names[] = {"in.txt"};
        auto ask = [](const char*) { return script[static_cast<std::size_t>(asked++)]; };
        EXPECT_EQ(fresh.mgr.Import(readers, 1, ask, 0, names), 0) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        const std::string msg = fromSjis(fresh.mgr.GetMessage());
        EXPECT_NE(msg.find("組（5組中）"), std::string::npos) << c.name << ": " << msg;
        ASSERT_EQ(fresh.mgr.TMSearch("apples", 0x100), c.expectedApples) << c.name;
        EXPECT_EQ(fresh.mgr.TMSearch(std::string(1025, 'z').c_str(), 0x100), 0) << c.name;
        EXPECT_EQ(fresh.mgr.TMSearch("plums", 0x100), 1) << c.name;
    }

    // The register database through another spelling of its path: message 14, then the next.
    NFileReader self, other;
    // Joining paths does not remove the "." part, so this string differs from the register
    // database's own path while naming the same file. Comparing the strings alone would not
    // recognise it.
    const std::string spelled = (dir / "." / "reg.ty2").string();
    ASSERT_EQ(self.SetSrcFile(spelled.c_str(), "reg", 1, "", "", 0, 1), 0);
    ASSERT_EQ(other.SetSrcFile(source.c_str(), "in.txt", 8, "", "", 0, 1), 0);
    NFileReader* readers[] = {&self, &other};
    const char* names[] = {"reg", "in.txt"};
    // The result is -1 because one source was refused, although the second was still imported.
    // Without a callback, "apples" and "pears" are taken too and make three with "plums".
    EXPECT_EQ(reg.mgr.Import(readers, 2, nullptr, 1, names), -1);
    const std::string msg = fromSjis(reg.mgr.GetMessage());
    EXPECT_NE(msg.find("書き込みメモリがインポート元に指定されています。"), std::string::npos) << msg;
    EXPECT_NE(msg.find("in.txt から3組（5組中）"), std::string::npos) << msg;
    EXPECT_EQ(reg.mgr.TMSearch("plums", 0x100), 1);
}

TEST(Exchange, DatabasesExportAndImportThroughTheManager) {
    const fs::path dir = scratchDir();
    Register reg(dir, "reg");
    ASSERT_EQ(reg.mgr.RegistTaiyaku(pair("apples", sjis("りんご"), "ann", 100, 1), false), 1);
    ASSERT_EQ(reg.mgr.RegistTaiyaku(pair("tab\tin original", "x", "ann", 100, 1), false), 1);
    const std::string out = (dir / "export.txt").string();
    // The tab in the second original cannot go into kind 8. Convert still answers 0 and reports
    // the one dropped pair in its message, so a caller that looks at the result alone would miss
    // it.
    EXPECT_EQ(reg.mgr.Convert(reg.base.c_str(), 1, out.c_str(), 8, 0x74747874), 0);
    const std::string msg = fromSjis(reg.mgr.GetMessage());
    EXPECT_EQ(msg, "1組は書き出せませんでした。\rファイル変換が終了しました。");
    EXPECT_EQ(readFile(out), "apples\t" + sjis("りんご") + "\n");
    const std::string tagged = (dir / "export.xml").string();
    // The answer is 1 although two pairs are written, as the read-back below shows, so it must not
    // be taken for the total.
    EXPECT_EQ(reg.mgr.Export(tagged.c_str(), 16), 1) << "the count of the last group";
    int last = 0;
    const auto back = readAll(tagged, 16, &last);
    EXPECT_EQ(last, 0);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].person, "ann");
}

TEST(Exchange, AnImportGoesOnAfterADamagedSourceAndReportsIt) {
    const fs::path dir = scratchDir();
    Register reg(dir, "reg");
    const std::string old = (dir / "old").string();
    {
        // The block ends the database object before its file is read and cut below.
        NTaiyakuDB1 db;
        ASSERT_EQ(db.Open(old.c_str(), 1), 0);
        ASSERT_EQ(db.Enter(pair("first old", "x", "p", 0, 1)), 0);
        ASSERT_EQ(db.Enter(pair("second old", "y", "p", 0, 1)), 0);
    }
    // The second record runs past the end of the file.
    std::string tyd = readFile(old + ".tyd");
    // Cutting three bytes damages the second record and leaves the first one readable, so the
    // import can take one pair before it fails.
    tyd.resize(tyd.size() - 3);
    writeFile(old + ".tyd", tyd);
    const std::string text = (dir / "in.txt").string();
    writeFile(text, "plums\tU1\n");
    NFileReader damaged, good, missing;
    ASSERT_EQ(damaged.SetSrcFile((old + ".tyd").c_str(), "old", 32, "", "", 0, 1), 0);
    ASSERT_EQ(missing.SetSrcFile((dir / "none.txt").string().c_str(), "none", 8, "", "", 0, 1), 0);
    ASSERT_EQ(good.SetSrcFile(text.c_str(), "in.txt", 8, "", "", 0, 1), 0);
    // Two different failures, a damaged file and an absent one, come before the good source. The
    // import must get past both, name each in the message, and still answer -1.
    NFileReader* readers[] = {&damaged, &missing, &good};
    const char* names[] = {"old", "none", "in.txt"};
    EXPECT_EQ(reg.mgr.Import(readers, 3, nullptr, 1, names), -1);
    const std::string msg = fromSjis(reg.mgr.GetMessage());
    EXPECT_NE(msg.find("old：\rファイルの書式に誤りがあるようです。"), std::string::npos) << msg;
    EXPECT_NE(msg.find("none：\rファイルがオープンできませんでした。"), std::string::npos) << msg;
    EXPECT_NE(msg.find("in.txt から1組（1組中）"), std::string::npos) << msg;
    EXPECT_EQ(reg.mgr.TMSearch("first old", 0x100), 1) << "pairs before the damage are kept";
    EXPECT_EQ(reg.mgr.TMSearch("plums", 0x100), 1);
    EXPECT_EQ(readFile(old + ".tyd"), tyd) << "the source is read only";
}

TEST(Exchange, ImportsTranslatedDocumentsOfTheManagersDirectionOnly) {
    // An import succeeds when file direction 1 meets EJ or 2 meets JE. In the two crossed cases it
    // answers -1 and nothing is entered, which the search for "plums" confirms.
    const struct {
        int fileDirection;  // header byte 5
        TMDirection manager;
        int result;
    } cases[] = {
        {1, TMDirection::EJ, 0},
        {2, TMDirection::EJ, -1},
        {1, TMDirection::JE, -1},
        {2, TMDirection::JE, 0},
    };
    for (const auto& c : cases) {
        const fs::path dir = scratchDir();
        const std::string path = (dir / "doc.oxu").string();
        oxu_handle* h = oxu_new();
        oxu_set_direction(h, c.fileDirection);
        ASSERT_EQ(oxu_create(h, path.c_str()), 1);
        const unsigned char info[4] = {};
        ASSERT_EQ(oxu_write_sentence(h, 0, "plums", sjis("すもも").c_str(), info, nullptr, 0,
                                     nullptr, 0),
                  1);
        ASSERT_EQ(oxu_write_close(h), 1);
        oxu_release(h);
        // Makes sure the direction really reached the file. Otherwise the cases would not differ
        // in what the import sees.
        ASSERT_EQ(readFile(path)[5], char(c.fileDirection));
        Register reg(dir, "reg");
        reg.mgr.SetDirection(c.manager);
        NFileReader reader;  // left at its default direction: the manager decides
        ASSERT_EQ(reader.SetSrcFile(path.c_str(), "doc", 4, "", "", 0, 1), 0);
        NFileReader* readers[] = {&reader};
        const char* names[] = {"doc"};
        EXPECT_EQ(reg.mgr.Import(readers, 1, nullptr, 1, names), c.result)
            << c.fileDirection << " " << fromSjis(reg.mgr.GetMessage());
        EXPECT_EQ(reg.mgr.TMSearch("plums", 0x100), c.result == 0 ? 1 : 0) << c.fileDirection;
    }
}

TEST(Exchange, DamagedTextFilesGiveCodesAndNoCrash) {
    const fs::path dir = scratchDir();
    std::string good;
    {
        const std::string path = (dir / "good").string();
        NFileWriter writer;
        ASSERT_EQ(writer.SetSrcFile(path.c_str(), 16), 0);
        ASSERT_EQ(writer.BeginWriting("d"), 0);
        ASSERT_EQ(writer.WriteTaiyaku(pair("a b", "c", "p", 0, 1)), 1);
        ASSERT_EQ(writer.WriteTaiyaku(pair("d e", "f", "q", 0, 0)), 1);
        ASSERT_EQ(writer.EndWriting(), 0);
        good = readFile(path);
    }
    const fs::path p = dir / "bad";
    // Cuts the file at each length from 0 to one byte short of whole and reads it with the right
    // kind, wrong kinds and detection. The pairs and end codes are ignored, as the point is that
    // reading comes to an end at each cut.
    for (std::size_t n = 0; n < good.size(); ++n) {
        writeFile(p, good.substr(0, n));
        for (int kind : {2, 8, 16, 26}) readAll(p.string(), kind);
    }
    std::string x = good;
    x.replace(x.find(" %% H %% "), 8, " %% X %% ");
    writeFile(p, x);
    NFileReader reader;
    ASSERT_EQ(reader.SetSrcFile(p.string().c_str(), "", 16, "", "", 0, 1), 0);
    // Beginning still succeeds, because the damage lies in the first pair's information line and
    // shows when that pair is parsed.
    ASSERT_EQ(reader.BeginReading(), 0);
    TaiyakuInput got;
    EXPECT_EQ(reader.GetNextPair(got), -1);
    EXPECT_EQ(fromSjis(reader.GetInfo()), "ファイルの書式に誤りがあるようです。");
    reader.EndReading();
    char tiny[1];
    // The file is whole again, so the one-byte buffer is what is left to cause the -1002. The same
    // reader object is set up anew after EndReading.
    writeFile(p, good);
    ASSERT_EQ(reader.SetSrcFile(p.string().c_str(), "", 16, "", "", 0, 1), 0);
    EXPECT_EQ(reader.BeginReading(tiny, sizeof tiny), -1002);
    reader.EndReading();
}

}  // namespace
