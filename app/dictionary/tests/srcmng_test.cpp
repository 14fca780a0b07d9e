/*
 * Tests the line buffer between the editor and the user dictionary. EJS_srcmng_get loads a
 * headword's lines into one global buffer with an index, the edit calls change lines there, and
 * EJS_srcmng_put writes the buffer back as the whole entry. Because buffer and dictionary path are
 * global, the fixture sets and clears them around each test. Failing calls are expected to leave
 * the buffer as it was, which many checks confirm by comparing it before and after.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "wb/dicej/egdic.h"
#include "wb/dictionary/srcmng.h"
#include "wb/sjis_convert.h"

namespace {

// Converts to the dictionary's Shift_JIS and drops a trailing zero byte, which would upset
// comparisons by length.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// The used size includes the terminating zero, so the text is one byte shorter; an empty buffer
// has a used size of 1.
std::string buffer() { return std::string(EJS_SrcBuffer, static_cast<size_t>(UsrSrcUsesiz - 1)); }

// Gives "<err>" on failure, so that an error cannot be mistaken for an empty line.
std::string line(int i) {
    char buf[kSrcBufferSize];
    return EJS_srcmng_getsrc(i, buf, sizeof buf) == 0 ? std::string(buf) : std::string("<err>");
}

class SrcMng : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "wb-srcmng-XXXXXX").string();
        dir_ = ::mkdtemp(t.data());
        base_ = dir_ + "/user";
        // Mode 0 creates the dictionary, which has to exist before the path is registered for the
        // calls under test.
        IEGDic* d = DICEJ_open(base_.c_str(), 0);
        ASSERT_EQ(d->geterror(), 0);
        DICEJ_close(d);
        gDicEJReg.setPath(base_);
        // The buffer outlives a test, so lines left by the previous one are cleared here.
        EJS_srcmng_clear();
    }
    void TearDown() override {
        // The path is unset before the files go, so the global state does not point to a removed
        // directory.
        gDicEJReg.setPath("");
        EJS_srcmng_clear();
        std::filesystem::remove_all(dir_);
    }
    // Writes through the engine, past the line buffer, so that a test starts from an entry the
    // buffer code did not produce.
    void store(const char* headword, const std::string& text) {
        IEGDic* d = DICEJ_open(base_.c_str(), 1);
        ASSERT_EQ(DICEJ_putword(d, headword, text.c_str(), nullptr), 0) << text;
        DICEJ_close(d);
    }
    // Reads the entry from the dictionary itself, not from the buffer. An error code comes back as
    // text, such as "<-4016>" for a headword without an entry.
    std::string stored(const char* headword) {
        IEGDic* d = DICEJ_open(base_.c_str(), 2);
        static char buf[65536];
        int size = sizeof buf;
        const int rc = DICEJ_getrec(d, headword, &size, buf);
        DICEJ_close(d);
        return rc == 0 ? std::string(buf) : "<" + std::to_string(rc) + ">";
    }

    std::string dir_, base_;
};

TEST_F(SrcMng, FetchReadEditAndStore) {
    const std::string three = S("go(v,*):行く (K)\ngo(v,*):進む (M)\ngo(v,*):出向く (K)\n");
    store("go", three);
    ASSERT_EQ(EJS_srcmng_get("go"), 3);
    EXPECT_EQ(line(1), S("go(v,*):進む (M)\n"));
    char small[8];
    // Too little room gives -1002. The next call uses the same small buffer with an index past the
    // end and gets -1001, so the two errors can be told apart.
    EXPECT_EQ(EJS_srcmng_getsrc(1, small, sizeof small), -1002);
    EXPECT_EQ(EJS_srcmng_getsrc(3, small, sizeof small), -1001);
    char disp[128];
    ASSERT_EQ(EJS_srcmng_displine(0, disp, sizeof disp), 0);
    EXPECT_EQ(std::string(disp), S("行く（動詞）(K)"));
    // The spaced form counts as the same line.
    EXPECT_EQ(EJS_srcmng_sameline(S("go(v,*) : 進む(M)").c_str()), 1);
    EXPECT_EQ(EJS_srcmng_sameline(S("go(v,*):歩む (M)").c_str()), 0);

    // Replace with a shorter line, insert before 0, insert at the count (appends), delete.
    ASSERT_EQ(EJS_srcmng_updateline(2, S("go(v,*):去る (R)").c_str()), 0);
    EXPECT_EQ(buffer(), S("go(v,*):行く (K)\ngo(v,*):進む (M)\ngo(v,*):去る (R)\n"));
    // The terminating zero must move along when a shorter line shrinks the text.
    EXPECT_EQ(EJS_SrcBuffer[UsrSrcUsesiz - 1], '\0');
    ASSERT_EQ(EJS_srcmng_insline(0, S("go(v,*) : 向かう(W)").c_str()), 0);
    ASSERT_EQ(EJS_srcmng_insline(4, S("go(v,*):通う (W)").c_str()), 0);
    EXPECT_EQ(EJS_srcmng_lineno(), 5);
    // An inserted line is stored in the normal form: the blanks around the colon are gone, one
    // stands before the code, and a line feed is added.
    EXPECT_EQ(line(0), S("go(v,*):向かう (W)\n"));
    EXPECT_EQ(line(1), S("go(v,*):行く (K)\n"));
    EXPECT_EQ(line(4), S("go(v,*):通う (W)\n"));
    // Leaves four lines, so index 4 below is the first one out of range.
    ASSERT_EQ(EJS_srcmng_delline(1), 0);
    // A bad index changes nothing.
    const std::string before = buffer();
    EXPECT_EQ(EJS_srcmng_delline(4), -1001);
    EXPECT_EQ(EJS_srcmng_delline(-1), -1001);
    EXPECT_EQ(EJS_srcmng_updateline(9, S("go(v,*):行く (K)").c_str()), -1001);
    EXPECT_EQ(EJS_srcmng_addline(S("go(q):x").c_str()), -10000);
    EXPECT_EQ(buffer(), before);
    ASSERT_EQ(EJS_srcmng_put("go"), 0);
    EXPECT_EQ(stored("go"), before);

    // A headword without an entry: -4016, an empty buffer and no lines.
    EXPECT_EQ(EJS_srcmng_get("went"), -4016);
    EXPECT_EQ(EJS_srcmng_lineno(), 0);
    EXPECT_EQ(buffer(), "");
    // Deletes the entry in the dictionary; the second call finds nothing left and returns -4016.
    EXPECT_EQ(EJS_srcmng_del("go"), 0);
    EXPECT_EQ(EJS_srcmng_del("go"), -4016);
}

TEST_F(SrcMng, LimitsLeaveTheBufferAsItWas) {
    // Line lengths while indexing.
    const std::string ok = "a(n):" + std::string(1017, 'x') + "\n";
    // 5 + 1017 + 1 = 1023 bytes, the longest line accepted; one more letter is refused.
    ASSERT_EQ(ok.size(), 1023u);
    EXPECT_EQ(EJS_srcmng_setbuf(ok.c_str()), 1);
    const std::string tooLong = "a(n):" + std::string(1018, 'x') + "\n";
    EXPECT_EQ(EJS_srcmng_setbuf(tooLong.c_str()), -1002);
    // The 129th line, and a text past 32,768 bytes.
    std::string many;
    for (int i = 0; i < 128; ++i) many += "a(n):" + std::to_string(i) + "\n";
    ASSERT_EQ(EJS_srcmng_setbuf(many.c_str()), 128);
    EXPECT_EQ(EJS_srcmng_addline("a(n):new"), -1002);
    EXPECT_EQ(EJS_srcmng_insline(0, "a(n):new"), -1002);
    EXPECT_EQ(buffer(), many);
    std::string big;
    // Each line has 5 + 1000 + 1 = 1006 bytes, so 32 of them take 32,192. One more would make
    // 33,198, past the limit in bytes while the number of lines is still far below 128.
    for (int i = 0; i < 32; ++i) big += "a(n):" + std::string(1000, 'y') + "\n";
    ASSERT_EQ(EJS_srcmng_setbuf(big.c_str()), 32);
    EXPECT_EQ(EJS_srcmng_addline(("a(n):" + std::string(1000, 'z')).c_str()), -1002);
    // 5 + 1020 = 1025 bytes is too long for a single line, which is reported with a code of its
    // own.
    EXPECT_EQ(EJS_srcmng_updateline(0, ("a(n):" + std::string(1020, 'z')).c_str()), -4007);
    EXPECT_EQ(buffer(), big);
    // Deleting the only line; deleting with none.
    ASSERT_EQ(EJS_srcmng_setbuf("a(n):x\n"), 1);
    EXPECT_EQ(EJS_srcmng_delline(0), 0);
    EXPECT_EQ(buffer(), "");
    EXPECT_EQ(EJS_srcmng_delline(0), -1001);
    // Empty lines belong to no line; a last line gets its line feed.
    ASSERT_EQ(EJS_srcmng_setbuf("a(n):x\n\n\na(n):y"), 2);
    EXPECT_EQ(buffer(), "a(n):x\na(n):y\n");
}

TEST_F(SrcMng, ContinuedLinesAndLongEntriesSurviveEdits) {
    const std::string continued = S("go(v,*):行く \\\n(K)\n");
    store("go", S("go(v,*):進む (M)\n") + continued);
    ASSERT_EQ(EJS_srcmng_get("go"), 2);
    // The backslash before the line feed joins two physical lines into one entry of the index, and
    // the tag marks it.
    EXPECT_EQ(UsrSrcLineTag[1], 1);
    char buf[256];
    // A continued line cannot be fetched or shown singly, yet it has to survive edits of its
    // neighbours unchanged.
    EXPECT_EQ(EJS_srcmng_getsrc(1, buf, sizeof buf), -4007);
    EXPECT_EQ(EJS_srcmng_displine(1, buf, sizeof buf), -4007);
    ASSERT_EQ(EJS_srcmng_updateline(0, S("go(v,*):歩む (M)").c_str()), 0);
    ASSERT_EQ(EJS_srcmng_put("go"), 0);
    EXPECT_EQ(stored("go"), S("go(v,*):歩む (M)\n") + continued);

    // 130 lines: the two past the index stay, byte for byte, through an edit and a store.
    std::string text;
    for (int i = 0; i < 130; ++i) text += "w(n):" + S("語") + std::to_string(i) + "\n";
    store("w", text);
    // The index stops at 128 lines although the entry has 130.
    ASSERT_EQ(EJS_srcmng_get("w"), 128);
    ASSERT_EQ(EJS_srcmng_updateline(0, ("w(n):" + S("言葉")).c_str()), 0);
    // The deletion must come before the insertion: with 128 lines indexed, another one would be
    // refused.
    ASSERT_EQ(EJS_srcmng_delline(5), 0);
    ASSERT_EQ(EJS_srcmng_insline(1, ("w(n):" + S("単語")).c_str()), 0);
    ASSERT_EQ(EJS_srcmng_put("w"), 0);
    std::string expected = "w(n):" + S("言葉") + "\n" + "w(n):" + S("単語") + "\n";
    for (int i = 1; i < 130; ++i)
        if (i != 5) expected += "w(n):" + S("語") + std::to_string(i) + "\n";
    EXPECT_EQ(stored("w"), expected);
}

// Storing a headword whose lines were all deleted removes its entry; one that had none
// stays without.
TEST_F(SrcMng, StoringNoLinesRemovesTheEntry) {
    store("go", S("go(v,*):行く (K)\n"));
    ASSERT_EQ(EJS_srcmng_get("go"), 1);
    ASSERT_EQ(EJS_srcmng_delline(0), 0);
    EXPECT_EQ(EJS_srcmng_put("go"), 0);
    EXPECT_EQ(stored("go"), "<-4016>");
    EJS_srcmng_clear();
    // Storing nothing for a headword that has no entry counts as success, although deleting such a
    // headword gives -4016.
    EXPECT_EQ(EJS_srcmng_put("went"), 0);
    EXPECT_EQ(stored("went"), "<-4016>");
}

TEST_F(SrcMng, WithoutAWritableDictionaryEverythingGivesMinusOne) {
    store("go", S("go(v,*):行く (K)\n"));
    ASSERT_EQ(EJS_srcmng_get("go"), 1);
    // An empty path takes the dictionary away, while the line already loaded stays in the buffer.
    gDicEJReg.setPath("");
    char buf[128];
    EXPECT_EQ(EJS_srcmng_get("go"), -1);
    EXPECT_EQ(EJS_srcmng_lineno(), 1);  // a failed probe leaves the buffer as it was
    EXPECT_EQ(EJS_srcmng_put("go"), -1);
    EXPECT_EQ(EJS_srcmng_del("go"), -1);
    EXPECT_EQ(EJS_srcmng_addline(S("go(v,*):進む (M)").c_str()), -1);
    EXPECT_EQ(EJS_srcmng_displine(0, buf, sizeof buf), -1);
    EXPECT_EQ(gDicEJReg.setup(true), -1);
}

// Within a look-up's probe scope the dictionary is opened once: its lines are shown from
// the buffer even when the files went meanwhile; outside one every probe opens it again.
TEST_F(SrcMng, AProbeScopeAnswersTheLookUpsProbesFromOneOpening) {
    store("go", S("go(v,*):行く (K)\n"));
    char buf[1024];
    {
        // Keeps the dictionary's probe result for as long as it lives, so the calls in this block
        // do not depend on the files removed below.
        DicEJReg::ProbeScope probes(gDicEJReg);
        ASSERT_EQ(EJS_srcmng_get("go"), 1);
        std::filesystem::remove(base_ + ".udc");
        std::filesystem::remove(base_ + ".key");
        EXPECT_EQ(EJS_srcmng_displine(0, buf, sizeof buf), 0);
        EXPECT_EQ(gDicEJReg.setup(false), 1);
    }
    // The scope has ended, so the dictionary is probed again; its files are gone and the call
    // fails.
    EXPECT_EQ(EJS_srcmng_displine(0, buf, sizeof buf), -1);
    EXPECT_EQ(gDicEJReg.setup(false), -1);
    EXPECT_EQ(EJS_srcmng_get("go"), -1);
    // The failed fetch did not clear the line that was loaded inside the scope.
    EXPECT_EQ(EJS_srcmng_lineno(), 1);
}

}  // namespace
