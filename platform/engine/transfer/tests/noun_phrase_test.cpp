// Noun phrases, word choice and the Japanese surface of the transfer: how "or" joins nouns,
// the particle of a passive's agent, compounds and quantities, senses chosen by context.

#include <gtest/gtest.h>

#include "invariants.h"
#include "wb/engine/transfer.h"

using namespace wb::engine;

namespace {

std::shared_ptr<MemoryLexicon> lexicon(const std::string& name) {
    std::string error;
    auto lex = lexiconFromTsvFile(std::string(WB_TRANSFER_TEST_DIR "/") + name, kDictSystem, &error);
    EXPECT_TRUE(lex) << name << ": " << error;
    return lex;
}

struct Case {
    const char* english;
    const char* japanese;
};

void expectTranslations(Transfer& t, const Case* begin, const Case* end) {
    TransferOptions polite;
    polite.polite = true;
    for (const Case* c = begin; c != end; ++c) {
        auto r = t.translate(c->english, polite);
        EXPECT_EQ(r.output(), c->japanese) << c->english;
        expectConsistent(c->english, r);
    }
}

}  // namespace

TEST(Transfer, NounPhrasesAndParticles) {
    Transfer t({lexicon("noun-phrase-lexicon.tsv"), lexicon("long-prose-lexicon.tsv"),
                lexicon("prose-lexicon.tsv"), lexicon("fixture-lexicon.tsv")});
    const Case cases[] = {
        // "or" between nouns of a statement is または; a question offers a choice with か.
        {"You may copy the file or the license.",
         "あなたはファイルまたはライセンスをコピーすることができます。"},
        {"Do you want tea or coffee?", "あなたはお茶かコーヒーが欲しいですか。"},
        // The agent of a passive: によって for a cause or a maker whatever the noun, for a
        // person or a program; a means stays で.
        {"The damage was caused by misuse.", "損害は誤用によって引き起こされました。"},
        {"Every program is threatened by patents.", "すべてのプログラムは特許によって脅かされます。"},
        {"The file was copied by the user.", "ファイルはユーザーによってコピーされました。"},
        {"The file was copied by key.", "ファイルはキーでコピーされました。"},
        // A noun naming a kind of thing after a determiner and a singular noun is the
        // compound's head, not a verb; after a plural noun it is the verb.
        {"Execute the update command.", "更新コマンドを実行してください。"},
        {"The update command copies the file.", "更新コマンドはファイルをコピーします。"},
        {"The users command the program.", "ユーザーはプログラムを命じます。"},
    };
    expectTranslations(t, std::begin(cases), std::end(cases));
}
