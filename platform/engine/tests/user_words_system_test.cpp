// The engine over the generated system dictionary with a user dictionary first in its list:
// what a user registers is what the next translation says, whatever the system dictionary
// knows of the word, and deleting it brings the system dictionary's reading back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "wb/dicstore/dic_api.h"
#include "wb/engine/tran_engine_ej.h"

namespace fs = std::filesystem;
using namespace wb::engine;
using namespace wb::engine::testing;

namespace {

class UserWordsOverTheSystemDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/wb-engine-userwords-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder_ = tmpl;
        user_ = folder_ + "/user";
        ASSERT_EQ(engine_.TS_init(WB_ENGINE_HOME), 0);
        ASSERT_EQ(engine_.TS_setDictName(0, ("\tW0A" + user_ + "\tS01").c_str()), 0);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string translate(const std::string& english) { return translateSimple(engine_, english); }
    // Puts the line (UTF-8) under its headword in the list's writable dictionary.
    void registerLine(const std::string& headword, const std::string& line) {
        EXPECT_EQ(EJS_srccheck(sjis(line).c_str()), 0) << line;
        const int h = DIC_open1(1, user_.c_str(), 0, ".udc", nullptr);
        ASSERT_GE(h, 0);
        EXPECT_EQ(DIC_putword(h, headword.c_str(), sjis(line + "\n").c_str(), nullptr), 0) << line;
        DIC_close(h);
    }
    void deleteWord(const std::string& headword) {
        const int h = DIC_open1(1, user_.c_str(), 0, ".udc", nullptr);
        ASSERT_GE(h, 0);
        EXPECT_EQ(DIC_delword(h, headword.c_str()), 0) << headword;
        DIC_close(h);
    }

    std::string folder_, user_;
    TRTranEngineEJ engine_;
};

TEST_F(UserWordsOverTheSystemDictionary, ARegisteredWordIsUsedAndItsDeletionRestoresTheOld) {
    const struct {
        const char* headword;
        const char* line;
        const char* sentence;
        const char* registered;  // said once the line is registered
    } cases[] = {
        // Names the system dictionary has as proper nouns.
        {"Tokyo", "Tokyo(n):東の京", "I visited Tokyo.", "東の京を訪問"},
        {"English", "English(n):英語っぽいもの", "I study English.", "英語っぽいもの"},
        {"Apple", "Apple(n):林檎社", "I visited Apple.", "林檎社"},
        // A capitalised headword of several words.
        {"Zorbo Quux", "Zorbo Quux(n):ゾルボ社", "I visited Zorbo Quux.", "ゾルボ社を訪問"},
        // Verbs whose conjugation letter says what their ending does not.
        {"blit", "blit(v,*):ぽよる (I)", "He blitted.", "彼はぽよた。"},
        {"frub", "frub(v,*):へける (R)", "He frubbed.", "彼はへけった。"},
    };
    for (const auto& c : cases) {
        const std::string before = translate(c.sentence);
        EXPECT_EQ(before.find(c.registered), std::string::npos) << c.sentence << " -> " << before;
        registerLine(c.headword, c.line);
        const std::string with = translate(c.sentence);
        EXPECT_NE(with.find(c.registered), std::string::npos) << c.line << ": " << c.sentence << " -> " << with;
        deleteWord(c.headword);
        EXPECT_EQ(translate(c.sentence), before) << c.line;
    }
}

// The letter decides the godan, ichidan or ずる forms of a registered verb in every tense.
TEST_F(UserWordsOverTheSystemDictionary, ARegisteredVerbInflectsAsItsLetterSays) {
    registerLine("blit", "blit(v,*):ぽよる (I)");
    registerLine("frub", "frub(v,*):へける (R)");
    registerLine("zorp", "zorp(v,*):信ずる (Z)");
    const struct {
        const char* sentence;
        const char* said;
    } cases[] = {
        {"He blitted.", "ぽよた"},       {"He does not blit.", "ぽよない"},
        {"Please blit it.", "ぽよて"},    {"He frubbed.", "へけった"},
        {"He does not frub.", "へけらない"}, {"Please frub it.", "へけって"},
        {"He zorped.", "信じた"},          {"He does not zorp.", "信じない"},
        {"Let's zorp it.", "信じよう"},
    };
    for (const auto& c : cases) {
        const std::string out = translate(c.sentence);
        EXPECT_NE(out.find(c.said), std::string::npos) << c.sentence << " -> " << out;
    }
}

}  // namespace
