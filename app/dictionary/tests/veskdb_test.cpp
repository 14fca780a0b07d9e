/*
 * Checks the irregular-form database from the look-up call down to its parts: the writer that
 * makes the index and data files, the key index with its seek and walk, the file layer with its
 * optional memory image, and the sorted list. Tests that need a database write a small one into a
 * temporary directory and read it back. Others patch single header bytes or make writes fail, and
 * expect a particular negative code. Results of 0 and above are counts or found/not found answers,
 * so the two kinds must not be mixed up.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wb/dictionary/irreg.h"
#include "wb/dictionary/irreg_writer.h"
#include "wb/dictionary/veskdb.h"

namespace {

// Gives each test its own directory and removes it with its contents afterwards, so damaged or
// deleted files cannot leak into another test.
class Vesk : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable string and not a literal.
        std::string t = (std::filesystem::temp_directory_path() / "wb-vesk-XXXXXX").string();
        dir_ = ::mkdtemp(t.data());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& n) const { return dir_ + "/" + n; }
    std::string read(const std::string& n) const {
        std::ifstream in(path(n), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& n, const std::string& bytes) const {
        std::ofstream(path(n), std::ios::binary) << bytes;
    }
    // A key is a class letter followed by the word, as in "Vgo". That letter keeps "good" (A) and
    // "well" (D) apart although their forms are the same.
    void makeIrreg() {
        ASSERT_EQ(writeIrregFiles(path("irreg.skx"), path("irreg.skd"),
                                  {{"Vgo", {"went", "gone", "goes", "going"}},
                                   {"Nchild", {"children"}},
                                   {"Agood", {"better", "best"}},
                                   {"Dwell", {"better", "best"}},
                                   {"Vbe", {"was", "been", "is", "being"}}}),
                  0);
    }
    // GetIrregForm packs its answer as n strings, each ended by a NUL, one behind the other; they
    // are unpacked by stepping over each terminator. A count of 0 or an error code gives an empty
    // vector, with the code itself in rc.
    std::vector<std::string> forms(const char* word, char pos, bool withWord, int size = 256, int* rc = nullptr) {
        // Filled with 'x' and not zeros, so that a terminator the call forgot to write is not
        // hidden by the buffer's own content.
        std::vector<char> buf(static_cast<size_t>(size), 'x');
        const int n = GetIrregForm(word, pos, buf.data(), size, withWord);
        if (rc) *rc = n;
        std::vector<std::string> out;
        const char* p = buf.data();
        for (int i = 0; i < n; ++i, p += std::strlen(p) + 1) out.emplace_back(p);
        return out;
    }

    std::string dir_;
};

TEST_F(Vesk, IrregularFormsLookUp) {
    makeIrreg();
    ASSERT_EQ(InitGetIrregForm(path("irreg.skx").c_str(), path("irreg.skd").c_str()), 1);
    EXPECT_EQ(forms("go", 'V', true), (std::vector<std::string>{"go", "went", "gone", "goes", "going"}));
    EXPECT_EQ(forms("go", 'v', false), (std::vector<std::string>{"went", "gone", "goes", "going"}));
    EXPECT_EQ(forms("GO", 'v', false).size(), 4u);  // "vGO" finds "Vgo"
    EXPECT_EQ(forms("child", 'N', false), (std::vector<std::string>{"children"}));
    EXPECT_EQ(forms("good", 'A', false), (std::vector<std::string>{"better", "best"}));
    EXPECT_EQ(forms("well", 'd', false), (std::vector<std::string>{"better", "best"}));
    int rc = 0;
    // A word without an entry is an ordinary miss, 0; a class letter that is not known is an
    // error, -1.
    forms("walk", 'V', false, 256, &rc);
    EXPECT_EQ(rc, 0);
    forms("go", 'X', false, 256, &rc);
    EXPECT_EQ(rc, -1);
    // A record of n bytes needs n + 1 bytes of room.
    const int record = static_cast<int>(std::string("went\tgone\tgoes\tgoing\n").size());
    forms("go", 'V', false, record, &rc);
    EXPECT_EQ(rc, -1002);
    forms("go", 'V', false, record + 1, &rc);
    EXPECT_EQ(rc, 4);
    // A word of 33 bytes: no look-up, copied, even without files; too small a buffer: -1002.
    const std::string longWord(33, 'w');
    std::filesystem::remove(path("irreg.skd"));
    EXPECT_EQ(forms(longWord.c_str(), 'V', true), std::vector<std::string>{longWord});
    char small[8];
    EXPECT_EQ(GetIrregForm(longWord.c_str(), 'V', small, sizeof small, true), -1002);
    // "go" is short enough to be looked up, so the removed data file now shows as -2000, although
    // the initialization had succeeded.
    forms("go", 'V', false, 256, &rc);
    EXPECT_EQ(rc, -2000);
    EXPECT_EQ(InitGetIrregForm(std::string(300, 'p').c_str(), "x"), -1002);
}

TEST_F(Vesk, ManyKeysSplitIntoBlocksAndStayInOrder) {
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;
    for (int i = 0; i < 3000; ++i) {
        char key[32];
        // Five digits with leading zeros make the byte order equal to the number order, so the
        // entries are already sorted when they are written.
        std::snprintf(key, sizeof key, "Vword%05d", i);
        // key + 1 skips the class letter: "Vword00042" gets the form "word00042ed".
        entries.push_back({key, {std::string(key + 1) + "ed"}});
    }
    ASSERT_EQ(writeIrregFiles(path("big.skx"), path("big.skd"), entries), 0);
    CIrregKeyData db;
    ASSERT_EQ(db.open(path("big.skx").c_str(), "r"), 0);
    EXPECT_GT(db.index1().list.count(), 3u);  // split into several blocks
    for (int i = 0; i < 3000; i += 97) {
        char key[32];
        // The case of each letter is reversed against the stored key, so these seeks also show
        // that the comparison ignores case across block borders.
        std::snprintf(key, sizeof key, "vWORD%05d", i);
        ASSERT_EQ(db.seek(key), 1) << key;
    }
    // A walk gives every key in order.
    int n = 0;
    std::string previous;
    // The counter rises only after a step that found a key, so n ends as the number of keys
    // visited.
    for (int rc = db.seekhead(); rc == 1; rc = db.seeknext(), ++n) {
        char key[64];
        // Set anew on each turn, because getkey takes the room available here and writes the
        // length needed back into it.
        uint32_t length = sizeof key;
        ASSERT_EQ(db.getkey(&length, key), 1);
        // Strictly less, so a key given twice where two blocks meet would fail as well as one out
        // of order.
        EXPECT_LT(previous, std::string(key));
        previous = key;
    }
    EXPECT_EQ(n, 3000);
    EXPECT_EQ(db.istail(), 1);
    // Below every key: a miss in the first block; above every key: seeknext gives 0.
    EXPECT_EQ(db.seek("A"), 0);
    EXPECT_EQ(db.seek("Vzzz"), 0);
    EXPECT_EQ(db.seeknext(), 0);
    ASSERT_EQ(db.seek("Vword00001"), 1);
    char key[4];
    uint32_t length = sizeof key;
    EXPECT_EQ(db.getkey(&length, key), -1002);
    // The ten characters of "Vword00001" and the terminator. The needed length is reported even
    // though the buffer of 4 was refused.
    EXPECT_EQ(length, 11u);
    EXPECT_EQ(db.close(), 0);
}

// Gives the lowest byte first, as the header stores its numbers: 300, which is 0x12C, becomes 2C
// 01 00 00.
std::string le32(size_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

TEST_F(Vesk, HeadersAndDamagedFiles) {
    makeIrreg();
    const std::string good = read("irreg.skx");
    CIrregKeyData db;
    write("empty", "");
    // An empty file is no database for a reader, but opening it with "r+" writes a fresh header
    // into it.
    EXPECT_EQ(db.open(path("empty").c_str(), "r"), -2002);
    ASSERT_EQ(db.open(path("empty").c_str(), "r+"), 0);
    // Read while the database is still open, so the header has to be on disk as soon as open
    // returns.
    const std::string header = read("empty");
    ASSERT_EQ(header.size(), 36u);
    EXPECT_EQ(header.substr(0, 4), "DBII");
    EXPECT_EQ(header[4], 1);
    // The offset of the first index block: 36, directly behind the 36-byte header.
    EXPECT_EQ(static_cast<unsigned char>(header[32]), 36);
    EXPECT_EQ(db.close(), 0);

    const struct {
        const char* what;
        size_t at;
        std::string bytes;
        int code;
    } cases[] = {
        {"version 2", 4, std::string("\x02", 1), -9998},
        {"magic", 0, "XXXX", -9998},
        {"magic DBMM", 0, "DBMM", 0},
        {"list size past the file", 8, std::string("\xff\xff\x00\x00", 4), -2002},
        {"index-1 offset past the file", 32, std::string("\xff\xff\x00\x00", 4), -2002},
        // Every look-up would allocate and clear a block of that size.
        {"block size past the file", 16, std::string("\x00\x00\x00\x04", 4), -2002},
        {"block size of the whole file", 16, le32(good.size()), 0},
    };
    // Each case patches one field in a fresh copy of the good file and keeps its length. Wrong
    // magic or version gives -9998; sizes and offsets that do not fit the file give -2002.
    for (const auto& c : cases) {
        std::string bytes = good;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        write("damaged.skx", bytes);
        EXPECT_EQ(db.open(path("damaged.skx").c_str(), "r"), c.code) << c.what;
        // The same object is used for the next case, so it is closed whether or not open
        // succeeded.
        db.close();
    }
    // A block whose entries point outside it is refused when it is read.
    std::string bytes = good;
    // Byte 8 of the block behind the header. open still answers 0, as the damage shows only when
    // seek reads the block.
    bytes[36 + 8] = '\x7f';  // the first block's entry count
    write("damaged.skx", bytes);
    ASSERT_EQ(db.open(path("damaged.skx").c_str(), "r"), 0);
    EXPECT_EQ(db.seek("Vgo"), -2002);
    db.close();
}

TEST(VeskFile, ImagesAndModes) {
    const std::string p = (std::filesystem::temp_directory_path() / "wb-vesk-image.bin").string();
    // The temporary stream is destroyed at the end of this statement, so the 1000 bytes are in the
    // file before it is opened below.
    std::ofstream(p, std::ios::binary) << std::string(1000, 'a');
    CDBFile f;
    ASSERT_EQ(f.open(p.c_str(), "r4096"), 0);
    EXPECT_EQ(f.write("b", 1), 0);  // read-only
    char buf[10];
    EXPECT_EQ(f.read(buf, 10), 10);
    EXPECT_EQ(f.seekhead(5000), -1);
    EXPECT_EQ(f.close(), 0);
    ASSERT_EQ(f.open(p.c_str(), "r+4096"), 0);
    // The end of the file is a valid position, unlike 5000 above; writing two bytes there makes
    // the file grow from 1000 to 1002.
    EXPECT_EQ(f.seekhead(1000), 1000);
    EXPECT_EQ(f.write("bb", 2), 2);
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(std::filesystem::file_size(p), 1002u);
    EXPECT_EQ(f.open(p.c_str(), "r+0123456789012345"), -1);  // a mode text over 15 characters
    std::filesystem::remove(p);
}

// A write-back that cannot reach the disk is an error of close, never a silent loss.
TEST_F(Vesk, CloseReportsAFailedWriteBack) {
    // /dev/full takes every write into the stream's buffer and refuses it when it is flushed.
    const struct {
        const char* mode;
        bool writeFirst;
    } files[] = {{"r+", true}, {"r+4096", true}, {"r+4096", false}};
    for (const auto& c : files) {
        CDBFile f;
        ASSERT_EQ(f.open("/dev/full", c.mode), 0) << c.mode;
        if (c.writeFirst) {
            // The write still reports its 4 bytes, as they have only reached a buffer. The failure
            // can first be seen in close.
            EXPECT_EQ(f.write("abcd", 4), 4) << c.mode;
        }
        // The third case opens an image and changes nothing, so there is nothing to write back and
        // close succeeds.
        EXPECT_EQ(f.close(), c.writeFirst ? -1 : 0) << c.mode;
    }
    // The database's own flush fails: no byte may grow any file while it closes.
    makeIrreg();
    const std::string before = read("irreg.skx");
    CIrregKeyData db;
    ASSERT_EQ(db.open(path("irreg.skx").c_str(), "r+"), 0);
    ASSERT_EQ(db.seek("Vgo"), 1);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that close can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = old;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    // Kept in a variable and checked after the limit is restored, so that the test's own output is
    // not caught by the limit.
    const int rc = db.close();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(rc, -2004);
    EXPECT_EQ(read("irreg.skx"), before);
    // The flush went into the image, but the image's write-back failed when the file closed.
    ASSERT_EQ(db.open("/dev/full", "r+4096"), 0);
    // A different code from the -2004 above: this tells a failed write-back by the file from a
    // failed flush by the database.
    EXPECT_EQ(db.close(), -2001);
}

// A list of 4-byte integers, the smallest entry that lets the cursor and the order be tested
// without a file.
class Keys : public CSortList {
public:
    Keys() : CSortList(4) { alloc(8 + 4 * 16); }
    // Negative when the key sorts before the entry, 0 when equal. The entry is a raw byte pointer,
    // so its value is copied out and not read through an int pointer.
    int compare(const void* key, const unsigned char* e) override {
        int v;
        std::memcpy(&v, e, 4);
        return *static_cast<const int*>(key) - v;
    }
    void add(int v) { insert(&v); }
};

TEST(VeskList, SearchInsertDelete) {
    Keys l;
    for (int v : {5, 5, 5, 5, 5}) l.add(v);
    int five = 5;
    // Positions count from 1, and among equal entries the search settles on the first.
    EXPECT_EQ(l.seek(&five), 1u);
    Keys m;
    for (int v : {1, 2, 4, 5}) {
        // Moves the cursor to the end, so that each larger key is added behind the ones before it.
        m.seektail();
        m.add(v);
    }
    int three = 3;
    EXPECT_EQ(m.seek(&three), 0u);
    // A miss leaves the cursor on the last smaller entry, here 2 at position 2, so the next step
    // lands on 4 at position 3.
    EXPECT_EQ(m.seeknext(), 1);
    EXPECT_EQ(m.position(), 3u);
    // The step above moved the cursor to 4; searching again brings it back to 2 before 3 is
    // inserted.
    EXPECT_EQ(m.seek(&three), 0u);
    m.add(3);  // in sorted place after the miss
    std::vector<int> got;
    for (int rc = m.seekhead(); rc; rc = m.seeknext()) {
        int v;
        m.getobj(&v);
        got.push_back(v);
    }
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5}));
    Keys one;
    one.add(7);
    one.seekhead();
    EXPECT_EQ(one.del(), 0);
    EXPECT_EQ(one.count(), 0u);
    // With its last entry gone the list has no current position, which reads as 0, and another
    // deletion answers -1001.
    EXPECT_EQ(one.position(), 0u);
    EXPECT_EQ(one.del(), -1001);
}

}  // namespace
