// The Japanese-to-English engine through its messages, over the generated home.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "wb/engine/je/tran_engine_je.h"
#include "wb/sjis_convert.h"

namespace wb::engine::je {
namespace {

std::string sj(const std::string& utf8) {
    std::string s = text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}
std::string u8(const std::string& sjis) { return text::sjisToUtf8(sjis); }

constexpr const char* kDefaultMode = "A0:X1:10111:,I,we,you,he,she,it,they:0:,it,them";

class JeEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.TS_init(WB_ENGINE_HOME_JE), 0);
        ASSERT_EQ(engine.TS_setmode(0, sj(kDefaultMode).c_str()), 0);
    }
    std::string translate(const std::string& japanese, uint16_t kind = 0) {
        TRText out{};
        uint32_t length = sizeof out;
        TRPhrase a{}, b{};
        if (engine.TS_translateSimple(0, kind, sj(japanese).c_str(), "", &length, out, &a, &b) < 0)
            return "<error>";
        return u8(std::string(out, strnlen(out, sizeof out)));
    }
    TRTranEngineJE engine;
};

TEST(JeEngineInit, AnswersNotInstalledWithoutItsFilesOrMecab) {
    const auto empty = std::filesystem::temp_directory_path() / ("je-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty / "sys");
    TRTranEngineJE engine;
    EXPECT_EQ(engine.TS_init(empty.string()), kTSErrNotInstalled);
    TRTranEngineJE noMecab("/nonexistent/mecab-dic");
    EXPECT_EQ(noMecab.TS_init(WB_ENGINE_HOME_JE), kTSErrNotInstalled);
    // Nothing was written into the home.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(empty / "sys"),
                            std::filesystem::directory_iterator()), 0);
    std::filesystem::remove_all(empty);
}

TEST_F(JeEngine, TranslatesSentences) {
    struct Case {
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {"私は本を読みます。", "I read a book."},
    };
    for (const auto& c : cases) EXPECT_EQ(translate(c.japanese), c.english) << c.japanese;
}

}  // namespace
}  // namespace wb::engine::je
