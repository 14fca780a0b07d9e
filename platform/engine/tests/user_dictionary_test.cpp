// The engine over user dictionaries of the store: registered words reach the next
// translation, list order decides, the writable dictionary is made when missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_test_util.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/store.h"
#include "wb/engine/tran_engine_ej.h"

namespace fs = std::filesystem;
using namespace wb::engine;
using namespace wb::engine::testing;

namespace {

// Drives the engine against real dictionary files in a temporary folder. A test writes source
// lines through the DIC_ calls, names the dictionary in the engine's list with TS_setDictName,
// then checks a translation or the answer of a TS_ call. The files on disk are the state both
// sides share, so a change made through DIC_ must show in the engine without the list being set
// again. List items are separated by tabs and give a dictionary's path without its extension.
// Translations are mostly checked by substring, so wording the test is not about may vary.
class UserDictionaryEngine : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/wb-engine-user-XXXXXX";
        // mkdtemp writes the final name over the X's, so the template must be a writable array and
        // not a string literal.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        engine_.setSystemLexicon(fixtureLexicon());
        ASSERT_EQ(engine_.TS_init(home_), 0);
    }
    // engine_ is a member and still alive here, so the files are unlinked before the engine is
    // destroyed.
    void TearDown() override { fs::remove_all(home_); }

    std::string translate(const std::string& english) { return translateSimple(engine_, english); }
    // Registers lines (UTF-8) for a headword through the engine's dictionary layer.
    void registerWord(const std::string& base, const std::string& headword, const std::string& lines) {
        // Every line is one a user could register: its conjugation letter fits its ending.
        for (size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1)
            EXPECT_EQ(EJS_srccheck(sjis(lines.substr(at, end - at)).c_str()), 0) << lines;
        // Mode 1 is used on dictionaries that exist already; makeDictionary uses mode 0 to make
        // one. Opening and closing on each call ends the write before the next translation. A
        // failed ASSERT returns from this helper only, and the calling test goes on.
        const int h = DIC_open1(1, base.c_str(), 0, ".udc", nullptr);
        ASSERT_GE(h, 0) << base;
        EXPECT_EQ(DIC_putword(h, headword.c_str(), sjis(lines).c_str(), nullptr), 0) << lines;
        DIC_close(h);
    }
    // Returns the path without extension, the form that list items and DIC_open1 take. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value. The "6.0"
    // matters: DictionaryMessages makes a dictionary with nullptr there, and that one refuses a
    // description.
    std::string makeDictionary(const std::string& name) {
        const std::string base = home_ + "/" + name;
        const int h = DIC_open1(0, base.c_str(), 0, ".udc", "6.0");
        EXPECT_GE(h, 0);
        DIC_close(h);
        return base;
    }

    std::string home_;
    TRTranEngineEJ engine_;
};

TEST_F(UserDictionaryEngine, ARegisteredWordReachesTheNextTranslation) {
    const std::string user = home_ + "/user";
    // The list's writable dictionary is made when it does not exist.
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);
    EXPECT_EQ(wb::dicstore::kindOf(user, ""), wb::dicstore::kKindUser);
    EXPECT_EQ(engine_.TS_getDicKind(0, (user + ".key").c_str()), 2);
    // This translation must come before the word is registered: it gives the engine a result to
    // cache, which the next check needs to be stale.
    const std::string before = translate("The blorp is red.");
    EXPECT_EQ(before.find("ブロープ"), std::string::npos) << before;
    // Registered with the list unchanged; the cached translation of the sentence must go.
    registerWord(user, "blorp", "blorp(n):ブロープ\n");
    const std::string after = translate("The blorp is red.");
    EXPECT_NE(after.find("ブロープ"), std::string::npos) << after;
    // The adjective shows that the rest of the sentence is still translated around the new noun.
    EXPECT_NE(after.find("赤い"), std::string::npos) << after;
    // And removed again.
    const int h = DIC_open1(1, user.c_str(), 0, ".udc", nullptr);
    // Deleting must drop the cached result just as registering does, again with the list left as
    // it was.
    ASSERT_EQ(DIC_delword(h, "blorp"), 0);
    DIC_close(h);
    EXPECT_EQ(translate("The blorp is red.").find("ブロープ"), std::string::npos);
}

TEST_F(UserDictionaryEngine, UserDictionariesWinInListOrder) {
    const std::string first = makeDictionary("first");
    const std::string second = makeDictionary("second");
    registerWord(second, "apple", "apple(n):林檎\n");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tU0A" + first + "\tU0B" + second + "\tS01").c_str()), 0);
    // The first dictionary is still empty, so the look-up falls through to the second one.
    EXPECT_NE(translate("The apple is red.").find("林檎"), std::string::npos);
    registerWord(first, "apple", "apple(n):アップル\n");
    const std::string out = translate("The apple is red.");
    // Both dictionaries now hold apple; the second keeps its line but the first in the list is
    // used.
    EXPECT_NE(out.find("アップル"), std::string::npos) << out;
    // The other order.
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tU0B" + second + "\tU0A" + first + "\tS01").c_str()), 0);
    EXPECT_NE(translate("The apple is red.").find("林檎"), std::string::npos);
    // An option dictionary opens too; a file that is no dictionary is reported.
    fs::create_directories(home_ + "/text");
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before the engine opens it.
    std::ofstream(home_ + "/text/notes.udc") << "not a dictionary";
    // The item names notes without .udc, like any other. The call gives 1 here, where usable lists
    // give 0.
    EXPECT_EQ(engine_.TS_setDictName(0, ("\tU0C" + home_ + "/text/notes\tS01").c_str()), 1);
}

TEST_F(UserDictionaryEngine, HeadwordsOfSeveralWordsMatchAsOneUnit) {
    const std::string user = makeDictionary("user");
    // The sentence has "blorps up", so the first word must be reduced to its base before the two
    // words can match this headword. Only the stem 片付け is checked, which leaves the ending free.
    registerWord(user, "blorp up", "blorp up(v,*):片付ける (I)\n");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);
    const std::string out = translate("He blorps up the book.");
    EXPECT_NE(out.find("片付け"), std::string::npos) << out;
}

TEST_F(UserDictionaryEngine, SpelledOutFormsAndConjugationLetters) {
    const std::string user = makeDictionary("user");
    // "went" has no regular ending to strip, so it reaches this entry through the forms spelled
    // out in the line. 出向く with letter K then gives 出向いた.
    registerWord(user, "go", "go(v,9900,went,gone):出向く (K)\n");
    // 帰る looks like an ichidan verb, which would give 帰た and 帰ない. The letter R makes it godan,
    // hence 帰った and 帰らない below.
    registerWord(user, "return", "return(v,*):帰る (R)\n");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);
    const std::string went = translate("He went.");
    EXPECT_NE(went.find("出向いた"), std::string::npos) << went;
    const std::string ret = translate("He returned.");
    EXPECT_NE(ret.find("帰った"), std::string::npos) << ret;
    const std::string neg = translate("He does not return.");
    EXPECT_NE(neg.find("帰らない"), std::string::npos) << neg;
}

// The particle of a verb's object item ("[ON]{に}") is the particle its object takes.
TEST_F(UserDictionaryEngine, AVerbsObjectTakesTheParticleOfItsItem) {
    const std::string user = makeDictionary("user");
    registerWord(user, "meet", "meet(v,*):会う (W)::[ON]{に}\n");
    registerWord(user, "see", "see(v,*):会う (W)::[ON]{に}\n");
    // This verb asks for と while the two above ask for に, so one fixed particle could not satisfy
    // all three sentences.
    registerWord(user, "face", "face(v,*):直面する (X)::[ON]{と}\n");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);
    for (const auto& [english, japanese] : std::vector<std::pair<std::string, std::string>>{
             {"He meets him.", "彼に会う"}, {"She sees him.", "彼に会う"}, {"We face him.", "彼と直面する"}}) {
        const std::string out = translate(english);
        EXPECT_NE(out.find(japanese), std::string::npos) << english << " -> " << out;
    }
}

// Workers translate with a user dictionary in the list while the main thread registers words.
TEST_F(UserDictionaryEngine, WorkersTranslateWhileWordsAreRegistered) {
    const std::string user = makeDictionary("user");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);
    // Written by the main thread and read by the workers, so a plain bool would be a data race.
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&] {
            // The result is not checked, since a pass may see any of the registrations made so
            // far. Buffers are local to the pass and length is set anew each time, because the
            // call receives its address.
            while (!stop) {
                TRText out;
                uint32_t length = sizeof(TRText);
                TRPhrase a{}, b{};
                engine_.TS_translateSimple(0, 0, "The zeppo is red.", "", &length, out, &a, &b);
            }
        });
    // The same headword is written twenty times, from ゼッポ0 to ゼッポ19. If an open fails,
    // registerWord returns only from itself, so stop is still set and the workers are still
    // joined.
    for (int i = 0; i < 20; ++i)
        registerWord(user, "zeppo", "zeppo(n):ゼッポ" + std::to_string(i) + "\n");
    stop = true;
    // Joining has to follow stop, or it would wait forever, and must finish before stop and the
    // engine go out of scope.
    for (auto& w : workers) w.join();
    // With no writer left, the last registration must be the one in use.
    EXPECT_NE(translate("The zeppo is red.").find("ゼッポ19"), std::string::npos);
}

}  // namespace

namespace {

// The steps build on one dictionary and depend on their order: the counts near the end include the
// words registered here and those TS_setDict adds later.
TEST_F(UserDictionaryEngine, DictionaryMessages) {
    const std::string user = makeDictionary("user");
    registerWord(user, "apple", "apple(n):林檎\napple(n):アップル\n");
    registerWord(user, "go", "go(v,9900,went,gone):出向く (K)\n");
    registerWord(user, "apricot", "apricot(n):杏\n");
    // size is the buffer's capacity on the way in and a length on the way out, so it is set again
    // before each call. Otherwise a call after a failed look-up would start with a capacity of 0.
    uint32_t size = 0;
    unsigned char buf[4096];
    // No W dictionary in the list.
    ASSERT_EQ(engine_.TS_setDictName(0, "\tS01"), 0);
    size = sizeof buf;
    // Without a W item there is no dictionary to read or delete from. The same -2000 comes back
    // below for a path that names no dictionary.
    EXPECT_EQ(engine_.TS_getDict("apple", &size, buf), -2000);
    EXPECT_EQ(engine_.TS_delDict("apple"), -2000);
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);

    // Descriptions, by any spelling of the dictionary's path.
    EXPECT_EQ(engine_.TS_setDictDesc((user + ".udc").c_str(), sjis("私の辞書").c_str()), 0);
    char desc[300];
    uint32_t dlen = sizeof desc;
    // The description was set through the .udc path and is read through the .key path; both lead
    // to the same dictionary.
    EXPECT_EQ(engine_.TS_getDictDesc((user + ".key").c_str(), &dlen, desc), 0);
    EXPECT_EQ(utf8(desc), "私の辞書");
    dlen = sizeof desc;
    EXPECT_EQ(engine_.TS_getDictDesc((home_ + "/none").c_str(), &dlen, desc), -2000);
    EXPECT_EQ(engine_.TS_setDictDesc((home_ + "/none").c_str(), "x"), -2000);
    // Made without the version argument. Such a dictionary refuses a description with -1007, reads
    // back an empty one without error, and is of kind 3.
    const int bare = DIC_open1(0, (home_ + "/option").c_str(), 0, ".udc", nullptr);
    DIC_close(bare);
    EXPECT_EQ(engine_.TS_setDictDesc((home_ + "/option").c_str(), "x"), -1007);
    dlen = sizeof desc;
    EXPECT_EQ(engine_.TS_getDictDesc((home_ + "/option").c_str(), &dlen, desc), 0);
    EXPECT_STREQ(desc, "");
    EXPECT_EQ(engine_.TS_getDicKind(0, (home_ + "/option").c_str()), 3);

    // Source lines of the W dictionary.
    size = sizeof buf;
    ASSERT_EQ(engine_.TS_getDict("apple", &size, buf), 0);
    EXPECT_EQ(utf8(reinterpret_cast<char*>(buf)), "apple(n):林檎\napple(n):アップル\n");
    size = 4;
    EXPECT_EQ(engine_.TS_getDict("apple", &size, buf), -1002);
    // On -1002 size holds the room needed, in Shift-JIS bytes with the terminator: 14 + 18 bytes
    // for the two lines, plus 1, is 33.
    EXPECT_EQ(size, sjis("apple(n):林檎\napple(n):アップル\n").size() + 1);
    size = sizeof buf;
    EXPECT_EQ(engine_.TS_getDict("pear", &size, buf), -4016);
    EXPECT_EQ(size, 0u);
    size = sizeof buf;
    // The status says not found, yet the buffer is filled with the lines of go, the base of
    // "went".
    EXPECT_EQ(engine_.TS_getDict("went", &size, buf), -4016);  // only its base has lines
    EXPECT_EQ(utf8(reinterpret_cast<char*>(buf)), "go(v,9900,went,gone):出向く (K)\n");
    std::vector<std::string> walk;
    size = sizeof buf;
    for (int rc = engine_.TS_getDictTop("", &size, buf); rc == 0;) {
        walk.push_back(utf8(reinterpret_cast<char*>(buf)).substr(0, 3));
        // TS_getDictNext wants the headword just read, picked here by how many were read: after
        // one it is apple, after two apricot, then go. The walk follows headword order, as go was
        // registered before apricot but comes last.
        std::string hw = walk.size() == 1 ? "apple" : walk.size() == 2 ? "apricot" : "go";
        size = sizeof buf;
        rc = engine_.TS_getDictNext(hw.c_str(), &size, buf);
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"app", "apr", "go("}));
    size = sizeof buf;
    // The loop above ends on any non-zero code; this pins the end of the walk to -4016.
    EXPECT_EQ(engine_.TS_getDictNext("go", &size, buf), -4016);

    // Look-ups across the list.
    TRTranInfo info;
    size = kTRInfoSize;
    // The plural must be reduced to apple. The answer is grouped by dictionary, each group headed
    // by a short name and not a path.
    ASSERT_EQ(engine_.TS_referDict("apples", &size, info.info(), 1), 0);
    const std::string refer = utf8(reinterpret_cast<char*>(info.info()->data));
    EXPECT_NE(refer.find("user\n\t林檎（名詞）\n\tアップル（名詞）\n"), std::string::npos) << refer;
    EXPECT_NE(refer.find("sys\n\tりんご"), std::string::npos) << refer;
    size = kTRInfoSize;
    EXPECT_EQ(engine_.TS_referDict("zzz", &size, info.info(), 1), -4016);
    size = sizeof buf;
    ASSERT_EQ(engine_.TS_browseDict("ap", &size, buf), 0);
    // The exact match also shows that system readings are left out: りんご, which TS_referDict gave
    // for apple, is not among the rows.
    EXPECT_EQ(utf8(reinterpret_cast<char*>(buf)),
              "apple\tn\t林檎（名詞）\t10\napple\tn\tアップル（名詞）\t10\napricot\tn\t杏（名詞）\t10\n");
    size = sizeof buf;
    EXPECT_EQ(engine_.TS_browseDict("zz", &size, buf), -4016);
    size = sizeof buf;
    ASSERT_EQ(engine_.TS_dispSrc(sjis("go(v,*):行く (K)").c_str(), &size, buf), 0);
    EXPECT_EQ(utf8(reinterpret_cast<char*>(buf)), "行く（動詞）(K)");
    EXPECT_EQ(engine_.TS_checkSrc(sjis("go(x):行く").c_str()), -10000);
    // A verb line without a conjugation letter is accepted; only the unknown class x above is
    // refused.
    EXPECT_EQ(engine_.TS_checkSrc(sjis("go(v):行く").c_str()), 0);

    // Registration in one commit; a bad line stores nothing.
    TRTranInfo lines;
    // The first line is good and the second has an unknown class. lineNum counts from 1, so it
    // must be 2, and pear must be absent afterwards although its line came first.
    const std::string bad = sjis("pear(n):梨\npear(q):洋梨\n");
    std::memcpy(lines.info()->data, bad.c_str(), bad.size() + 1);
    lines.info()->length = uint32_t(bad.size());
    int lineNum = 0;
    EXPECT_EQ(engine_.TS_setDict("", lines.info(), &lineNum), -10000);
    EXPECT_EQ(lineNum, 2);
    size = sizeof buf;
    EXPECT_EQ(engine_.TS_getDict("pear", &size, buf), -4016);
    const std::string good = sjis("pear(n):梨\nplum(n):梅\n");
    std::memcpy(lines.info()->data, good.c_str(), good.size() + 1);
    lines.info()->length = uint32_t(good.size());
    EXPECT_EQ(engine_.TS_setDict("", lines.info(), &lineNum), 0);
    int16_t words = 0, yaku = 0;
    EXPECT_EQ(engine_.TS_getDicInfo(&words, &yaku), 0);
    // Headwords are apple, go, apricot, pear and plum. Translations number six because apple has
    // two.
    EXPECT_EQ(words, 5);
    EXPECT_EQ(yaku, 6);
    EXPECT_EQ(engine_.TS_delDict("plum"), 0);
    EXPECT_EQ(engine_.TS_delDict("plum"), -4016);

    // Regular forms.
    size = kTRInfoSize;
    // The return value is the number of forms, which lie in data one after another, each with its
    // own terminator.
    ASSERT_EQ(engine_.TS_getConjList(0, "V", "stop", &size, info.info()), 5);
    const char* p = reinterpret_cast<const char*>(info.info()->data);
    std::vector<std::string> forms;
    // Each step passes one form and its terminator, for example 5 bytes for "stop". The order is
    // base, past, past participle, -s form, -ing form.
    for (int i = 0; i < 5; ++i, p += std::strlen(p) + 1) forms.push_back(p);
    EXPECT_EQ(forms, (std::vector<std::string>{"stop", "stopped", "stopped", "stops", "stopping"}));
    size = kTRInfoSize;
    ASSERT_EQ(engine_.TS_getConjList(0, "A", "beautiful", &size, info.info()), 3);
    p = reinterpret_cast<const char*>(info.info()->data);
    forms.clear();
    for (int i = 0; i < 3; ++i, p += std::strlen(p) + 1) forms.push_back(p);
    EXPECT_EQ(forms, (std::vector<std::string>{"beautiful", "more beautiful", "most beautiful"}));
    // "box" and "boxes" with their terminators need 4 + 6 bytes, more than the 6 offered.
    size = 6;
    EXPECT_EQ(engine_.TS_getConjList(0, "N", "box", &size, info.info()), -1002);
}

// What the dictionary manager's makeDicAtPath:name: sends on a fresh install: the dictionary
// as the list's W item, then its description.
TEST_F(UserDictionaryEngine, AWritableItemIsMadeWithItsDescription) {
    const std::string folder = home_ + "/fresh";
    fs::create_directories(folder);
    // The list has no S item, so making the writable dictionary does not depend on one.
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tWFF" + folder + "/user").c_str()), 0);
    EXPECT_TRUE(fs::exists(folder + "/user.udc"));
    EXPECT_TRUE(fs::exists(folder + "/user.key"));
    ASSERT_EQ(engine_.TS_setDictDesc((folder + "/user.udc").c_str(), sjis("ユーザ辞書").c_str()), 0);
    char desc[300];
    uint32_t length = sizeof desc;
    ASSERT_EQ(engine_.TS_getDictDesc((folder + "/user.key").c_str(), &length, desc), 0);
    EXPECT_EQ(utf8(desc), "ユーザ辞書");
    EXPECT_EQ(engine_.TS_getDicKind(0, (folder + "/user.key").c_str()), 2);
}

TEST_F(UserDictionaryEngine, CompileAndDecompile) {
    const std::string formal = home_ + "/words.txt";
    // Holds one line with an unknown class and a comment between two lines for go. Neither may
    // stop the good lines from being stored.
    std::ofstream(formal) << sjis("apple(n):林檎\napple(q):bad\ngo(v,*):行く (K)\n; a comment\ngo(v,*):進む (M)\n");
    const std::string dict = home_ + "/compiled";
    EXPECT_EQ(engine_.TS_compile(formal, dict), -10000);  // the first error; the rest is stored
    EXPECT_TRUE(fs::exists(dict + ".log"));
    EXPECT_EQ(wb::dicstore::kindOf(dict, ""), wb::dicstore::kKindUser);
    ASSERT_EQ(engine_.TS_decompile(dict), 0);
    std::ifstream in(dict + ".txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The refused line and the comment are gone, and both go lines survive in their order.
    EXPECT_EQ(utf8(text), "apple(n):林檎\ngo(v,*):行く (K)\ngo(v,*):進む (M)\n");
    // Compiled again, the same records.
    const std::string again = home_ + "/again";
    EXPECT_EQ(engine_.TS_compile(dict + ".txt", again), 0);
    ASSERT_EQ(engine_.TS_decompile(again), 0);
    std::ifstream in2(again + ".txt", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in2)), {}), text);
    // Pairs by extension.
    std::ofstream(home_ + "/pairs.tsv") << sjis("cat\t猫\ndog\t犬\n");
    // The quoted headword contains a comma, which must not split the field. The second row lacks a
    // translation and gives the -10011, but the first is still stored.
    std::ofstream(home_ + "/pairs.csv") << sjis("\"cat, big\",\"大きな猫\"\nonly one field\n");
    EXPECT_EQ(engine_.TS_compile(home_ + "/pairs.tsv", home_ + "/tsv"), 0);
    EXPECT_EQ(engine_.TS_compile(home_ + "/pairs.csv", home_ + "/csv"), -10011);
    ASSERT_EQ(engine_.TS_decompile(home_ + "/csv"), 0);
    std::ifstream in3(home_ + "/csv.txt", std::ios::binary);
    // A comma within a headword is written as "\,". The backslash is joined on outside sjis() so
    // that its byte does not depend on the conversion.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in3)), {}), sjis("cat") + "\\, big(n):" + sjis("大きな猫") + "\n");
    EXPECT_EQ(engine_.TS_compile(home_ + "/missing.txt", home_ + "/x"), -2000);
}

}  // namespace
