#pragma once
// What every translation result must satisfy, whatever the input: words name their exact
// source bytes, terms name existing words, nodes nest.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "wb/engine/transfer.h"

// A lexicon of this folder's test data, the test failing when it cannot be read.
inline std::shared_ptr<wb::engine::MemoryLexicon> testLexicon(const std::string& name) {
    std::string error;
    auto lex = wb::engine::lexiconFromTsvFile(std::string(WB_TRANSFER_TEST_DIR "/") + name,
                                              wb::engine::kDictSystem, &error);
    EXPECT_TRUE(lex) << name << ": " << error;
    return lex;
}

inline void expectConsistent(std::string_view english, const wb::engine::TransferResult& r) {
    using wb::engine::Node;
    for (const auto& w : r.words) {
        ASSERT_LE(w.srcStart, w.srcEnd) << english;
        ASSERT_LE(w.srcEnd, english.size()) << english;
        EXPECT_EQ(english.substr(w.srcStart, w.srcEnd - w.srcStart), w.surface) << english;
        EXPECT_GE(w.node, 0) << english;
        EXPECT_LT(w.node, static_cast<int>(r.nodes.size())) << english;
        EXPECT_LT(w.chosen, static_cast<int>(w.candidates.size())) << english;
    }
    for (const auto& term : r.terms) {
        EXPECT_GE(term.word, -1) << english;
        EXPECT_LT(term.word, static_cast<int>(r.words.size())) << english;
        EXPECT_FALSE(term.text.empty()) << english;
    }
    for (size_t k = 0; k < r.nodes.size(); ++k) {
        const Node& n = r.nodes[k];
        EXPECT_LT(n.parent, static_cast<int>(k)) << english;  // parents come first
        EXPECT_LE(n.firstWord, n.lastWord) << english;
        if (n.parent < 0) continue;
        // A phrase lies inside its parent.
        EXPECT_GE(n.firstWord, r.nodes[n.parent].firstWord) << english;
        EXPECT_LE(n.lastWord, r.nodes[n.parent].lastWord) << english;
    }
}

// A sentence and the Japanese it gives in the polite style.
struct PoliteCase {
    const char* english;
    const char* japanese;
};

// Each sentence of the table translated in the polite style gives its Japanese, and the
// result is consistent.
inline void expectPoliteTranslations(wb::engine::Transfer& t, const PoliteCase* begin,
                                     const PoliteCase* end) {
    wb::engine::TransferOptions polite;
    polite.polite = true;
    for (const PoliteCase* c = begin; c != end; ++c) {
        auto r = t.translate(c->english, polite);
        EXPECT_EQ(r.output(), c->japanese) << c->english;
        expectConsistent(c->english, r);
    }
}
