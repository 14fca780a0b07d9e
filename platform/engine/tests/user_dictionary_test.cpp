// The engine over user dictionaries of the store: registered words reach the next
// translation, list order decides, the writable dictionary is made when missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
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

class UserDictionaryEngine : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/wb-engine-user-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        engine_.setSystemLexicon(fixtureLexicon());
        ASSERT_EQ(engine_.TS_init(home_), 0);
    }
    void TearDown() override { fs::remove_all(home_); }

    std::string translate(const std::string& english) {
        TRText out;
        uint32_t length = sizeof(TRText);
        TRPhrase origPhrase{}, tranPhrase{};
        const int r = engine_.TS_translateSimple(0, 0, sjis(english).c_str(), "", &length, out,
                                                 &origPhrase, &tranPhrase);
        EXPECT_GE(r, 0) << english;
        return r >= 0 ? utf8(out) : std::string();
    }
    // Registers lines (UTF-8) for a headword through the engine's dictionary layer.
    void registerWord(const std::string& base, const std::string& headword, const std::string& lines) {
        const int h = DIC_open1(1, base.c_str(), 0, ".udc", nullptr);
        ASSERT_GE(h, 0) << base;
        EXPECT_EQ(DIC_putword(h, headword.c_str(), sjis(lines).c_str(), nullptr), 0) << lines;
        DIC_close(h);
    }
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
    const std::string before = translate("The blorp is red.");
    EXPECT_EQ(before.find("ブロープ"), std::string::npos) << before;
    // Registered with the list unchanged; the cached translation of the sentence must go.
    registerWord(user, "blorp", "blorp(n):ブロープ\n");
    const std::string after = translate("The blorp is red.");
    EXPECT_NE(after.find("ブロープ"), std::string::npos) << after;
    EXPECT_NE(after.find("赤い"), std::string::npos) << after;
    // And removed again.
    const int h = DIC_open1(1, user.c_str(), 0, ".udc", nullptr);
    ASSERT_EQ(DIC_delword(h, "blorp"), 0);
    DIC_close(h);
    EXPECT_EQ(translate("The blorp is red.").find("ブロープ"), std::string::npos);
}

TEST_F(UserDictionaryEngine, UserDictionariesWinInListOrder) {
    const std::string first = makeDictionary("first");
    const std::string second = makeDictionary("second");
    registerWord(second, "apple", "apple(n):林檎\n");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tU0A" + first + "\tU0B" + second + "\tS01").c_str()), 0);
    EXPECT_NE(translate("The apple is red.").find("林檎"), std::string::npos);
    registerWord(first, "apple", "apple(n):アップル\n");
    const std::string out = translate("The apple is red.");
    EXPECT_NE(out.find("アップル"), std::string::npos) << out;
    // The other order.
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tU0B" + second + "\tU0A" + first + "\tS01").c_str()), 0);
    EXPECT_NE(translate("The apple is red.").find("林檎"), std::string::npos);
    // An option dictionary opens too; a file that is no dictionary is reported.
    fs::create_directories(home_ + "/text");
    std::ofstream(home_ + "/text/notes.udc") << "not a dictionary";
    EXPECT_EQ(engine_.TS_setDictName(0, ("\tU0C" + home_ + "/text/notes\tS01").c_str()), 1);
}

TEST_F(UserDictionaryEngine, SpelledOutFormsAndConjugationLetters) {
    const std::string user = makeDictionary("user");
    registerWord(user, "go", "go(v,9900,went,gone):出向く (K)\n");
    registerWord(user, "return", "return(v,*):帰る (R)\n");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);
    const std::string went = translate("He went.");
    EXPECT_NE(went.find("出向いた"), std::string::npos) << went;
    const std::string ret = translate("He returned.");
    EXPECT_NE(ret.find("帰った"), std::string::npos) << ret;
    const std::string neg = translate("He does not return.");
    EXPECT_NE(neg.find("帰らない"), std::string::npos) << neg;
}

// Workers translate with a user dictionary in the list while the main thread registers words.
TEST_F(UserDictionaryEngine, WorkersTranslateWhileWordsAreRegistered) {
    const std::string user = makeDictionary("user");
    ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user + "\tS01").c_str()), 0);
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&] {
            while (!stop) {
                TRText out;
                uint32_t length = sizeof(TRText);
                TRPhrase a{}, b{};
                engine_.TS_translateSimple(0, 0, "The zeppo is red.", "", &length, out, &a, &b);
            }
        });
    for (int i = 0; i < 20; ++i)
        registerWord(user, "zeppo", "zeppo(n):ゼッポ" + std::to_string(i) + "\n");
    stop = true;
    for (auto& w : workers) w.join();
    EXPECT_NE(translate("The zeppo is red.").find("ゼッポ19"), std::string::npos);
}

}  // namespace
