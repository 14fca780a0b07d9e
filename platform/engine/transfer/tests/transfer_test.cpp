#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tokenize.h"
#include "wb/engine/transfer.h"

using namespace wb::engine;

namespace {

std::string testFile(const std::string& name) { return std::string(WB_TRANSFER_TEST_DIR "/") + name; }

std::shared_ptr<MemoryLexicon> fixture() {
    std::string error;
    auto lex = lexiconFromTsvFile(testFile("fixture-lexicon.tsv"), kDictSystem, &error);
    EXPECT_TRUE(lex) << error;
    return lex;
}

}  // namespace

TEST(Lexicon, ReadsTheTextFormat) {
    std::string error;
    auto lex = lexiconFromTsv("# comment\nbook\tN\t本|書籍\nbook\tV\t予約する\nwent\t=\tgo\n",
                              5, &error);
    ASSERT_TRUE(lex) << error;
    EXPECT_EQ(lex->dictId(), 5);
    auto e = lex->lookup("book");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].wordClass, WordClass::Noun);
    EXPECT_EQ(e[0].translations, (std::vector<std::string>{"本", "書籍"}));
    EXPECT_EQ(e[1].wordClass, WordClass::Verb);
    EXPECT_EQ(lex->baseForms("went"), (std::vector<std::string>{"go"}));
    EXPECT_TRUE(lex->lookup("nothing").empty());
}

TEST(Lexicon, RejectsMalformedLinesWithTheirNumber) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"book\tN\n", "line 1: expected three tab-separated fields"},
        {"\nbook\tXX\t本\n", "line 2: unknown word class \"XX\""},
        {"book\tN\t||\n", "line 1: no translation"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(lexiconFromTsv(c.text, 1, &error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(Lexicon, PreferPutsALearnedChoiceFirst) {
    MemoryLexicon lex(kDictLearning);
    lex.add("book", WordClass::Noun, {"本", "書籍"});
    lex.prefer("book", WordClass::Noun, "書籍");
    EXPECT_EQ(lex.lookup("book")[0].translations, (std::vector<std::string>{"書籍", "本"}));
    EXPECT_TRUE(lex.remove("Book"));
    EXPECT_TRUE(lex.lookup("book").empty());
    EXPECT_FALSE(lex.remove("book"));
}

TEST(Tokenizer, SplitsContractionsAndKeepsExactRanges) {
    const struct {
        const char* text;
        std::vector<std::string> norms;
    } cases[] = {
        {"I don't know.", {"i", "do", "not", "know", "."}},
        {"She can't swim, can she?", {"she", "can", "not", "swim", ",", "can", "she", "?"}},
        {"It won't rain.", {"it", "will", "not", "rain", "."}},
        {"John's car is 3,500 dollars.", {"john", "'s", "car", "is", "3500", "dollars", "."}},
        {"I'm sure they're here.", {"i", "am", "sure", "they", "are", "here", "."}},
        {"Mr. Smith lives in the U.S. now.", {"mr.", "smith", "lives", "in", "the", "u.s.", "now", "."}},
        {"The students' books are well-known.",
         {"the", "students", "'s", "books", "are", "well-known", "."}},
        {"It\xE2\x80\x99s 3.5 kg.", {"it", "'s", "3.5", "kg", "."}},
    };
    for (const auto& c : cases) {
        auto toks = tokenize(c.text, {});
        std::vector<std::string> norms;
        std::string_view text(c.text);
        for (const auto& t : toks) {
            norms.push_back(t.norm);
            EXPECT_EQ(text.substr(t.start, t.end - t.start), t.surface) << c.text;
        }
        EXPECT_EQ(norms, c.norms) << c.text;
    }
}

TEST(Tokenizer, KeepsProtectedUnitsWhole) {
    auto toks = tokenize("I use New York City maps.", {{6, 19}});
    ASSERT_EQ(toks.size(), 5u);
    EXPECT_EQ(toks[2].surface, "New York City");
}

TEST(Transfer, EveryTermNamesTheWordItTranslates) {
    Transfer t({fixture()});
    std::string_view english = "I read a book.";
    auto r = t.translate(english, {});
    ASSERT_FALSE(r.words.empty());
    for (const auto& w : r.words)
        EXPECT_EQ(english.substr(w.srcStart, w.srcEnd - w.srcStart), w.surface);
    for (const auto& term : r.terms) {
        ASSERT_GE(term.word, -1);
        ASSERT_LT(term.word, static_cast<int>(r.words.size()));
        if (term.word < 0) continue;
        const auto& w = r.words[term.word];
        if (w.chosen >= 0) {
            EXPECT_NE(term.text.find(w.candidates[w.chosen].substr(0, 3)), std::string::npos)
                << term.text << " for " << w.surface;
        }
    }
}

namespace {

struct Row {
    int line;
    std::string english, plain, polite;
};

std::vector<Row> sentenceTable() {
    std::ifstream in(testFile("sentences.tsv"));
    std::vector<Row> rows;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        size_t a = line.find('\t'), b = line.find('\t', a + 1);
        EXPECT_NE(b, std::string::npos) << "sentences.tsv line " << n;
        if (b == std::string::npos) continue;
        rows.push_back({n, line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return rows;
}

}  // namespace

TEST(Transfer, SentenceTableInPlainAndPoliteStyle) {
    auto rows = sentenceTable();
    ASSERT_GE(rows.size(), 50u);
    Transfer t({fixture()});
    TransferOptions polite;
    polite.polite = true;
    // Failures print the Japanese as text, not escaped bytes.
    for (const auto& row : rows) {
        std::string plainOut = t.translate(row.english, {}).output();
        std::string politeOut = t.translate(row.english, polite).output();
        if (plainOut != row.plain)
            ADD_FAILURE() << "line " << row.line << ": " << row.english << "\n  plain:  " << plainOut
                          << "\n  wanted: " << row.plain;
        if (politeOut != row.polite)
            ADD_FAILURE() << "line " << row.line << ": " << row.english << "\n  polite: " << politeOut
                          << "\n  wanted: " << row.polite;
    }
}
