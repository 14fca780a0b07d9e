/*
 * Runs the DICEJ_* calls against real files in throw-away directories and compares return codes
 * and stored lines with fixed expectations. fixtures() builds its files largely through the
 * lower-level DIC_* engine; the tests then open them with DICEJ_open, which hands back an object
 * even when the open fails, and read records back through getrec(). The system dictionary path,
 * the sync switch, the fault budget, the start count and the list of open objects belong to the
 * process, so what one test leaves set can reach the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/store.h"
#include "wb/sjis_convert.h"

using namespace wb::dicej;

namespace {

// Turns a UTF-8 literal into the Shift_JIS bytes the dictionaries hold. A trailing NUL from the
// converter is dropped, because S("x") + "\n" would otherwise carry it before the newline and
// c_str() would end there.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// Owns a fresh directory and removes the whole tree when it goes out of scope. Hand it on by
// reference, as fixtures() does: a copy would delete the directory when the copy dies.
class TempDir {
public:
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "wb-dicej-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of t and not a
        // literal.
        path_ = ::mkdtemp(t.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& n) const { return path_ + "/" + n; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Puts a failure into the returned text, so one EXPECT_EQ can check either outcome: a missing
// headword compares as "<-4016>". The record has to fit in 4096 bytes; the test with the long
// entry uses its own larger buffer.
std::string getrec(IEGDic* d, const char* headword) {
    char buf[4096];
    int size = sizeof buf;
    const int rc = DICEJ_getrec(d, headword, &size, buf);
    return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
}

// Makes a fixture file of each engine kind in dir; returns their paths by name.
std::map<std::string, std::string> fixtures(const TempDir& dir) {
    std::map<std::string, std::string> f;
    f["system"] = dir / "sys.dbs";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line uses it.
    std::ofstream(f["system"]) << "system";
    // The contents are as plain as those of notes.txt; naming the file here is what makes it the
    // system kind. The setting outlives this function, and KindsAgainstModes clears it with
    // nullptr.
    wb::dicstore::setSystemDictionaryPath(f["system"].c_str());
    f["user"] = dir / "user";
    // The extension is passed separately, so the stored path "user" has none. Version "6.0" gives
    // engine kind 2, while the null version of "bare" below gives kind 3.
    int h = DIC_open1(0, f["user"].c_str(), 0, ".udc", "6.0");
    DIC_putword(h, "apple", (S("apple(n):りんご") + "\n").c_str(), nullptr);
    DIC_close(h);
    f["bare"] = dir / "bare";
    DIC_close(DIC_open1(0, f["bare"].c_str(), 0, ".udc", nullptr));
    f["learning"] = dir / "learn.tsv";
    // The first line alone is enough for the file to be recognised as a learning file.
    std::ofstream(f["learning"]) << wb::dicstore::kLearningFileFirstLine << "\n";
    f["text"] = dir / "notes.txt";
    std::ofstream(f["text"]) << "text\n";
    // Just a path: nothing is created there, which is what the "missing" rows rely on.
    f["missing"] = dir / "missing";
    f["old"] = dir / "old";
    h = DIC_open1(0, f["old"].c_str(), 0, ".udc", "6.0");
    // The dictionary is made as 6.0 and then marked 5.0. The engine reports that as kind 5, yet
    // the library opens it as kind 2 like "user".
    DIC_setuserver(h, "5.0");
    DIC_close(h);
    return f;
}

TEST(Wordkeep, KindsAgainstModes) {
    wb::dicstore::setSyncToDisk(false);  // 42 sets of fixtures; no machine crashes here
    // 9 and 10 are 1 and 2 with 8 added, and dicmode() reports them without the 8. Mode 3 is
    // refused with -16 for each fixture.
    const int modes[] = {0, 1, 2, 9, 10, 3};
    const struct {
        const char* fixture;
        int engineKind;
        int libraryKind;
        // One expected result per entry of modes[]: a positive number is the kind of the opened
        // object, a negative one the error held by an error object. For "bare", modes 2 and 10
        // give kind 1 and modes 0, 1 and 9 give -6.
        int cells[6];
    } rows[] = {
        {"system", 1, 0, {-5, -5, -5, -5, -5, -16}},
        {"user", 2, 2, {2, 2, 2, 2, 2, -16}},
        {"bare", 3, 1, {-6, -6, 1, -6, 1, -16}},
        {"learning", 4, 3, {-7, -7, -7, -7, -7, -16}},
        {"text", 0, 4, {2, -8, -8, -8, -8, -16}},
        {"missing", -2000, 5, {2, -1, -1, -1, -1, -16}},
        {"old", 5, 6, {2, 2, 2, 2, 2, -16}},
    };
    for (const auto& row : rows) {
        for (int m = 0; m < 6; ++m) {
            // Files are built anew for each cell because an open can change them: mode 0 on
            // "missing" or "text" yields a kind 2 dictionary, which would spoil the cells after
            // it.
            TempDir dir;
            const auto f = fixtures(dir);
            const std::string path = f.at(row.fixture);
            EXPECT_EQ(DIC_getkind(path.c_str()), row.engineKind) << row.fixture;
            EXPECT_EQ(DICEJ_getkind(path.c_str(), false), row.libraryKind) << row.fixture;
            IEGDic* d = DICEJ_open(path.c_str(), modes[m]);
            ASSERT_NE(d, nullptr);
            // Kind 4 is the error object, whose kind says nothing about the cause, so its error
            // code is compared instead.
            const int cell = d->dickind() == 4 ? d->geterror() : d->dickind();
            EXPECT_EQ(cell, row.cells[m]) << row.fixture << " mode " << modes[m];
            if (d->dickind() != 4) {
                // For mode 10, 10 % 8 = 2 is expected.
                EXPECT_EQ(d->dicmode(), modes[m] % 8) << row.fixture;
            }
            DICEJ_close(d);
            // Cleared before dir removes the file that the path names; the next round's fixtures()
            // sets it again.
            wb::dicstore::setSystemDictionaryPath(nullptr);
        }
    }
    wb::dicstore::setSyncToDisk(true);
}

TEST(Wordkeep, HoldersShareOneObjectAndEachCloseReleasesOne) {
    TempDir dir;
    const auto f = fixtures(dir);
    // The order matters: the read-only open comes first, so the later mode 1 request joins that
    // object and its writes are refused with -4.
    IEGDic* reader = DICEJ_open(f.at("user").c_str(), 2);
    IEGDic* writer = DICEJ_open(f.at("user").c_str(), 1);
    ASSERT_EQ(reader, writer);  // the read-only object, whatever the mode asked
    EXPECT_EQ(DICEJ_putword(writer, "pear", (S("pear(n):梨") + "\n").c_str(), nullptr), -4);
    EXPECT_EQ(DICEJ_delword(writer, "apple"), -4);
    EXPECT_EQ(DICEJ_getkind(f.at("user").c_str(), true), 2);
    EXPECT_NE(DICEJ_close(writer), 0);
    // The other holder still reads.
    EXPECT_EQ(getrec(reader, "apple"), S("apple(n):りんご") + "\n");
    // The second close releases the last holder; neither pointer may be used after it.
    EXPECT_NE(DICEJ_close(reader), 0);
    EXPECT_EQ(DICEJ_getkind(f.at("user").c_str(), true), 2);  // from the engine now

    // An object that is not listed is left alone.
    auto* own = new EjUsrDicRO(f.at("user"));
    EXPECT_EQ(DICEJ_close(own), 0);
    EXPECT_EQ(getrec(own, "apple"), S("apple(n):りんご") + "\n");
    delete own;

    // Error objects: no engine handle.
    IEGDic* err = DICEJ_open(f.at("missing").c_str(), 2);
    EXPECT_EQ(err->geterror(), -1);
    // The C calls answer -1001 for an error object, not the -1 that the object itself reports.
    // Null size and buffer pointers do not change that answer.
    EXPECT_EQ(DICEJ_getrec(err, "apple", nullptr, nullptr), -1001);
    EXPECT_EQ(DICEJ_putword(err, "a", "a(n):x\n", nullptr), -1001);
    EXPECT_EQ(DICEJ_close(err), 4);

    // Writing through a read-write object.
    IEGDic* w = DICEJ_open(f.at("user").c_str(), 1);
    long n = 0;
    EXPECT_EQ(DICEJ_putword(w, "pear", (S("pear(n):梨") + "\n").c_str(), &n), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(DICEJ_delword(w, "apple"), 0);
    // The word is already gone, so the second deletion reports -4016, the code that getrec() also
    // shows for an unknown headword.
    EXPECT_EQ(DICEJ_delword(w, "apple"), -4016);
    DICEJ_close_all();
    EXPECT_EQ(DICEJ_getkind(f.at("user").c_str(), true), 2);
}

// Expects a count of zero on entry. If the two early DICEJ_end calls took it to -2, the two inits
// would only bring it back to 0; the answers 1, 0, -1 show that it started from 0 and reached 2.
TEST(Wordkeep, StartCountNeverGoesBelowZero) {
    EXPECT_EQ(DICEJ_end(), -1);
    EXPECT_EQ(DICEJ_end(), -1);
    EXPECT_EQ(DICEJ_init("/nonexistent", "/tmp"), 0);
    EXPECT_EQ(DICEJ_init("/nonexistent", "/tmp"), 0);
    EXPECT_EQ(DICEJ_end(), 1);
    EXPECT_EQ(DICEJ_end(), 0);
    EXPECT_EQ(DICEJ_end(), -1);
}

TEST(Wordkeep, ForwardedLineServices) {
    char buf[64];
    int size = sizeof buf;
    ASSERT_EQ(DICEJ_dispsrc(S("go(v,*):行く (K)").c_str(), &size, buf), 0);
    // The size comes back as the bytes used, with the terminating NUL counted.
    EXPECT_EQ(size, static_cast<int>(std::strlen(buf)) + 1);
    EXPECT_EQ(DICEJ_checksrc(S("go(x):行く").c_str()), -10000);
    EXPECT_EQ(DICEJ_srcmng_check(S("go(v,*):行く (R)").c_str()), 1);
    // The conjugation field "*" compares equal to "0000".
    EXPECT_EQ(DICEJ_srccmp(S("go(v,*):行く").c_str(), S("go(v,0000):行く").c_str()), 0);
    static char out[16400];
    // Spacing is normalised: the blanks around the colon go, and one blank is put before "(K)".
    EXPECT_EQ(DICEJ_reform(S("go(v,*) : 行く(K)").c_str(), out), 0);
    EXPECT_EQ(std::string(out), S("go(v,*):行く (K)"));
    // The word is inflected in its own buffer, so the array has to be larger than the literal.
    char word[128] = "carry";
    const char* star = "*";
    const char* empty = "";
    EXPECT_EQ(DICEJ_ifxmain(word, 9, 1, &star, &empty), 0);
    EXPECT_STREQ(word, "carried");
    const std::string text = S("eat(v,*):食べる (I)::[ON]{を}") + "\nnext";
    const char* cursor = text.c_str();
    static char f1[4097], f2[256], f3[256], f4[256], f5[8194], f6[256], f7[4097], f8[256], f9[256];
    // The cursor is moved past the line and its newline, so it is left on "next". It points into
    // text, which has to stay alive and unchanged.
    ASSERT_EQ(DICEJ_parseline(&cursor, f1, f2, f3, f4, f5, f6, f7, f8, f9), 0);
    EXPECT_STREQ(f1, "eat");
    EXPECT_STREQ(f2, "v");
    EXPECT_STREQ(f4, "*");
    EXPECT_EQ(std::string(f7), S("食べる"));
    EXPECT_STREQ(f8, "I");
    EXPECT_STREQ(cursor, "next");
}

// The slots of the objects that refuse: the kind-1 object, an error object, a mode-10 one.
TEST(Wordkeep, RefusingObjects) {
    TempDir dir;
    const auto f = fixtures(dir);
    IEGDic* exp = DICEJ_open(f.at("bare").c_str(), 10);
    IEGDic* err = DICEJ_open(f.at("missing").c_str(), 10);
    IEGDic* ro = DICEJ_open(f.at("user").c_str(), 10);
    DicProcInfo_t info{};
    // Expected answers per object. The refusal code tells the reason: -6 for the kind 1 object,
    // the stored open error -1 for the error object, -4 for the read-only one. Note that count()
    // gives 0 on the read-only object although wordnum() gives 1.
    const struct {
        IEGDic* dic;
        int logfile, concat, clear, count, setDesc, kind, mode;
    } rows[] = {
        {exp, -6, -6, -6, -6, -6, 1, 2},
        {err, -1, -1, -1, -1, -1, 4, 2},
        {ro, -4, -4, -4, 0, -4, 2, 2},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.dic->set_logfile((dir / "log.txt").c_str()), r.logfile);
        // "old" is an existing dictionary, so the refusal comes from the target object and not
        // from a missing source.
        EXPECT_EQ(r.dic->concat(f.at("old").c_str(), nullptr, info), r.concat);
        EXPECT_EQ(r.dic->clear(), r.clear);
        EXPECT_EQ(r.dic->count(), r.count);
        EXPECT_EQ(r.dic->set_desc("x"), r.setDesc);
        EXPECT_EQ(r.dic->dickind(), r.kind);
        EXPECT_EQ(r.dic->dicmode(), r.mode);
    }
    _DIC_REC rec;
    // The kind 1 object answers -4 here, unlike the -6 of its other slots. The casts are
    // unchecked, so err, which is an error object, is left out.
    EXPECT_EQ(static_cast<IEjOptDic*>(exp)->set_rec(rec, nullptr), -4);
    EXPECT_EQ(static_cast<IEjOptDic*>(ro)->set_rec(rec, nullptr), -4);
    char name[8];
    // A failing dicname still has to write an empty string, since name holds nothing defined
    // before the call.
    EXPECT_EQ(err->dicname(name, sizeof name), -1);
    EXPECT_STREQ(name, "");
    // The size includes the terminating NUL: 1 leaves room for an empty string, and 8 gives the
    // first 7 bytes of the path.
    ro->dicname(name, 1);
    EXPECT_STREQ(name, "");
    ro->dicname(name, sizeof name);
    EXPECT_EQ(std::string(name), f.at("user").substr(0, 7));
    EXPECT_EQ(ro->wordnum(), 1);
    EXPECT_EQ(ro->yakunum(), 1);
    // Exhausted: -13 and a cleared header.
    auto* opt = static_cast<IEjOptDic*>(ro);
    EXPECT_EQ(opt->get_rec(rec), 0);
    EXPECT_EQ(opt->get_rec(rec), -13);
    EXPECT_EQ(rec.header[0] | rec.header[10], 0);
    DICEJ_close(err);
    DICEJ_close_all();
}

TEST(Wordkeep, ListingAndDeletingLines) {
    TempDir dir;
    const std::string base = dir / "user";
    IEGDic* d = DICEJ_open(base.c_str(), 0);
    ASSERT_EQ(d->geterror(), 0);
    auto* opt = static_cast<IEjOptDic*>(d);
    ASSERT_EQ(DICEJ_putword(d, "go", (S("go(v,*):行く (K)\ngo(v,*):進む (M)\ngo(v,*):出向く (K)") + "\n").c_str(), nullptr), 0);
    // Entry 0 of "apple" no longer parses (written by an older version): marked, passed over.
    ASSERT_EQ(wb::dicstore::replaceLines(opt->handle(), "apple", "apple(zz):old\n" + S("apple(n):りんご") + "\n"), 0);
    char line[10000];
    std::vector<std::string> listed;
    // Index 0 starts the listing and -1 asks for the next line, until a non-zero code ends the
    // loop.
    for (int rc = d->getrecord(0, 0, line, sizeof line); rc == 0; rc = d->getrecord(-1, 0, line, sizeof line))
        listed.push_back(line);
    EXPECT_EQ(d->getrecord(-1, 0, line, sizeof line), -13);
    EXPECT_STREQ(line, "");
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], "apple\t" + S("名詞") + "\t" + S("りんご（名詞）") + "\t1");
    EXPECT_EQ(listed[1], "go\t" + S("動詞") + "\t" + S("行く（動詞）(K)") + "\t0");
    EXPECT_EQ(listed[3].substr(listed[3].size() - 2), "\t2");
    // A buffer too small: -16.
    EXPECT_EQ(d->getrecord(0, 0, line, 5), -16);

    // Deleting the listed entry 1 of apple removes exactly that line; go's lines 0 and 2 go
    // in one rewrite; a line without tabs is passed over.
    const char* del[] = {listed[0].c_str(), listed[1].c_str(), listed[3].c_str(), "no tabs"};
    ASSERT_EQ(d->delrecord(0, del, 4), 0);
    EXPECT_EQ(getrec(d, "apple"), "apple(zz):old\n");
    EXPECT_EQ(getrec(d, "go"), S("go(v,*):進む (M)") + "\n");

    // A failing write leaves the headword whole.
    const std::string before = getrec(d, "go");
    // Empty middle fields are accepted: the headword and the final position are enough to pick the
    // line.
    const std::string go = "go\t\t\t0";
    const char* one[] = {go.c_str()};
    wb::dicstore::setFaultBudget(0, wb::dicstore::FaultKind::Fail);
    EXPECT_EQ(d->delrecord(0, one, 1), -3);
    // -1 lifts the fault; the deletion below needs working writes again.
    wb::dicstore::setFaultBudget(-1, wb::dicstore::FaultKind::Fail);
    EXPECT_EQ(getrec(d, "go"), before);
    // Deleting every line leaves no record.
    ASSERT_EQ(d->delrecord(0, one, 1), 0);
    EXPECT_EQ(getrec(d, "go"), "<-4016>");
    DICEJ_close(d);
}

// An entry longer than the first read's 16,384 bytes is read again whole, so deleting lines at
// both ends keeps every line between them.
TEST(Wordkeep, DeletingFromAnEntryLongerThanTheFirstRead) {
    TempDir dir;
    IEGDic* d = DICEJ_open((dir / "user").c_str(), 0);
    ASSERT_EQ(d->geterror(), 0);
    std::vector<std::string> lines;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        lines.push_back("long(n):" + S("長い") + std::string(60, 'a') + std::to_string(i) + "\n");
        text += lines.back();
    }
    ASSERT_GT(text.size(), 16384u);
    ASSERT_EQ(DIC_putword(static_cast<IEjOptDic*>(d)->handle(), "long", text.c_str(), nullptr), 0);
    const auto whole = [&] {
        std::string buf(65536, '\0');
        int size = static_cast<int>(buf.size());
        const int rc = DICEJ_getrec(d, "long", &size, buf.data());
        return rc == 0 ? std::string(buf.c_str()) : "<" + std::to_string(rc) + ">";
    };
    ASSERT_EQ(whole(), text);
    const std::string first = "long\t\t\t0", last = "long\t\t\t299";
    const char* del[] = {first.c_str(), last.c_str()};
    ASSERT_EQ(d->delrecord(0, del, 2), 0);
    std::string kept;
    for (int i = 1; i < 299; ++i) kept += lines[i];
    EXPECT_EQ(whole(), kept);
    DICEJ_close(d);
}

// A file of record images whose second record is damaged: the first reads, the second gives -8
// with a cleared header.
TEST(Wordkeep, DamagedRecordImagesReadAsMinusEight) {
    TempDir dir;
    IEGDic* d = DICEJ_open((dir / "user").c_str(), 0);
    ASSERT_EQ(DICEJ_putword(d, "go", (S("go(v,*):行く (K)\ngo(v,*):進む (M)") + "\n").c_str(), nullptr), 0);
    _DIC_REC good;
    ASSERT_EQ(static_cast<IEjOptDic*>(d)->get_rec(good), 0);
    DICEJ_close(d);
    // Header bytes 0 and 1 hold the pool length, low byte first, and 16 is the header size. Bytes
    // 0x34 0x01 would mean a pool of 308 bytes and an image of 324.
    const size_t length = 16 + (good.header[0] | good.header[1] << 8);
    const size_t entries = good.header[2] | good.header[3] << 8;
    // Copies header and pool in one go, which relies on the pool following the header directly in
    // _DIC_REC.
    const std::string image(reinterpret_cast<const char*>(&good), length);
    const struct {
        const char* what;
        size_t at;  // in the image: header, then pool
        unsigned char value;
        // The "pool cut short" case writes byte 0 back with its own value, so its damage is just
        // the four missing bytes: the header still announces the full length.
        size_t cut;  // bytes of the damaged image kept
    } cases[] = {
        {"group's first entry past the entries", 16 + 11, 200, length},
        {"group's count past the entries", 16 + 10, 9, length},
        {"translation offset past the pool", 16 + entries + 19, 0x7F, length},
        {"headword offset before the codes", 8, 0, length},
        {"pool cut short", 0, good.header[0], length - 4},
    };
    for (const auto& c : cases) {
        std::string damaged = image;
        damaged[c.at] = static_cast<char>(c.value);
        damaged.resize(c.cut);
        // The intact image goes first, so the 0 from the first get_rec proves the file itself is
        // readable and the -8 belongs to the damaged copy.
        std::ofstream(dir / "images.rec", std::ios::binary | std::ios::trunc) << image << damaged;
        EjUdcDic images(dir / "images.rec", true);
        _DIC_REC rec;
        EXPECT_EQ(images.get_rec(rec), 0) << c.what;
        EXPECT_EQ(images.get_rec(rec), -8) << c.what;
        EXPECT_EQ(rec.header[0] | rec.header[10] | rec.header[13], 0) << c.what;
    }
    DICEJ_close_all();
}

TEST(Wordkeep, RecordsMoveBetweenDictionaries) {
    TempDir dir;
    IEGDic* from = DICEJ_open((dir / "from").c_str(), 0);
    IEGDic* to = DICEJ_open((dir / "to").c_str(), 0);
    ASSERT_EQ(DICEJ_putword(from, "go", (S("go(v,*):行く (K)") + "\n").c_str(), nullptr), 0);
    ASSERT_EQ(DICEJ_putword(to, "go", (S("go(v,*):進む (M)") + "\n").c_str(), nullptr), 0);
    auto* src = static_cast<IEjOptDic*>(from);
    auto* dst = static_cast<IEjOptDic*>(to);
    _DIC_REC rec;
    ASSERT_EQ(src->get_rec(rec), 0);
    int added = 0;
    // The headword exists in the target, so the record is merged: its line goes after the one
    // already there, and added counts lines, not headwords.
    EXPECT_EQ(dst->set_rec(rec, &added), 0);  // no new headword
    EXPECT_EQ(added, 1);
    EXPECT_EQ(getrec(to, "go"), S("go(v,*):進む (M)\ngo(v,*):行く (K)") + "\n");
    // The same line again is refused and stores nothing.
    EXPECT_EQ(dst->set_rec(rec, &added), -16);
    EXPECT_EQ(getrec(to, "go"), S("go(v,*):進む (M)\ngo(v,*):行く (K)") + "\n");
    EXPECT_EQ(check_dicrec(rec.header, rec.pool), 0);
    // Header bytes 8 and 9 give the headword's offset in the pool, low byte first. A tab written
    // over its first character is enough for check_dicrec to reject the record.
    rec.pool[rec.header[8] | rec.header[9] << 8] = '\t';
    EXPECT_EQ(check_dicrec(rec.header, rec.pool), -1);
    DICEJ_close_all();
}

}  // namespace
