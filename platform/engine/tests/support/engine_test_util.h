#pragma once
// Helpers of the tests that drive the engine object: Shift-JIS conversions and the fixture
// lexicon of the transfer core's sentence table. REQUIRES: WB_TRANSFER_TEST_DIR defined.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "wb/engine/tran_engine_ej.h"
#include "wb/engine/transfer.h"
#include "wb/sjis_convert.h"

namespace wb::engine::testing {

inline std::string sjis(const std::string& utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

inline std::string utf8(const std::string& sjisText) { return wb::text::sjisToUtf8(sjisText); }

// The engine's translation of a sentence (UTF-8 both ways); empty, and a failure, when the
// engine answers an error.
inline std::string translateSimple(TRTranEngineEJ& engine, const std::string& english) {
    TRText out;
    uint32_t length = sizeof(TRText);
    TRPhrase origPhrase{}, tranPhrase{};
    const int r = engine.TS_translateSimple(0, 0, sjis(english).c_str(), "", &length, out,
                                            &origPhrase, &tranPhrase);
    EXPECT_GE(r, 0) << english;
    return r >= 0 ? utf8(out) : std::string();
}

inline std::shared_ptr<const Lexicon> fixtureLexicon() {
    std::string error;
    auto lex = lexiconFromTsvFile(WB_TRANSFER_TEST_DIR "/fixture-lexicon.tsv", kDictSystem,
                                  &error);
    EXPECT_TRUE(lex) << error;
    return lex;
}

}  // namespace wb::engine::testing
