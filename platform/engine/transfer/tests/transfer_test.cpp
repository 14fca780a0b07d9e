#include "wb/engine/transfer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "invariants.h"
#include "japanese.h"
#include "katakana.h"
#include "tokenize.h"

using namespace wb::engine;

namespace {

std::string testFile(const std::string& name) {
    return std::string(WB_TRANSFER_TEST_DIR "/") + name;
}

// A lexicon of the tests folder.
std::shared_ptr<MemoryLexicon> fixture() { return testLexicon("fixture-lexicon.tsv"); }

}  // namespace

TEST(Lexicon, ReadsTheTextFormat) {
    std::string error;
    auto lex =
        lexiconFromTsv("# comment\nbook\tN\t本|書籍\nbook\tV\t予約する\nwent\t=\tgo\n", 5, &error);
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
        {"Mr. Smith lives in the U.S. now.",
         {"mr.", "smith", "lives", "in", "the", "u.s.", "now", "."}},
        {"The students' books are well-known.",
         {"the", "students", "'s", "books", "are", "well-known", "."}},
        {"It\xE2\x80\x99s 3.5 kg.", {"it", "'s", "3.5", "kg", "."}},
        // Options, URLs and paths are code, one token each as written; a dash between words
        // is punctuation.
        {"Use --recursive or -i with grep.", {"use", "--recursive", "or", "-i", "with", "grep", "."}},
        {"See http://mozilla.org/MPL/2.0/ and /usr/share/doc.",
         {"see", "http://mozilla.org/MPL/2.0/", "and", "/usr/share/doc", "."}},
        {"A fast - and non-free - tool.", {"a", "fast", "-", "and", "non-free", "-", "tool", "."}},
        // A file name with its extension is code too; letters joined by periods and a word
        // ending the sentence are not.
        {"Edit config.h, then foo.tar.gz.", {"edit", "config.h", ",", "then", "foo.tar.gz", "."}},
        {"Use e.g. README.md or a.out.", {"use", "e.g.", "README.md", "or", "a.out", "."}},
        // So is a file suffix standing alone; a period before a space or a capital is not.
        {"The .xz and .tar.gz files (.lzma).",
         {"the", ".xz", "and", ".tar.gz", "files", "(", ".lzma", ")", "."}},
        {"It ends. Then .", {"it", "ends", ".", "then", "."}},
        // An e-mail address, an address in angle brackets and a file name with a longer
        // extension in lower case are code too.
        {"Mail bug-grep@gnu.org or <bug-make@gnu.org>, see <https://gnu.org/> and cron.service.",
         {"mail", "bug-grep@gnu.org", "or", "<bug-make@gnu.org>", ",", "see", "<https://gnu.org/>",
          "and", "cron.service", "."}},
        // A part in figures after a name with a letter, and a path from the current folder,
        // belong to the name; a sentence end after them stays one.
        {"Move file.0 to libreadline.so.8 in v5.15, then run ./configure.",
         {"move", "file.0", "to", "libreadline.so.8", "in", "v5.15", ",", "then", "run",
          "./configure", "."}},
        // (so does a setting's key in camel case after its section)
        {"Set stash.showIncludeUntracked here.", {"set", "stash.showIncludeUntracked", "here", "."}},
        // (a file name may begin with a digit; a number with a decimal point stays a number)
        {"Use 8859-1.txt, not 3.5 kg.", {"use", "8859-1.txt", ",", "not", "3.5", "kg", "."}},
        // A postal address is one token as written; a number before a word is not.
        {"Write to Foo, Inc., 51 Franklin Street, Fifth Floor, Boston, MA 02110-1301 USA.",
         {"write", "to", "foo", ",", "inc.", ",",
          "51 Franklin Street, Fifth Floor, Boston, MA 02110-1301 USA", "."}},
        {"It has 51 Franklin files.", {"it", "has", "51", "franklin", "files", "."}},
        // A language or a compiler named with ++ and its standard is one name as written.
        {"Use a C++11 compiler or g++.", {"use", "a", "C++11", "compiler", "or", "g++", "."}},
        // A quote closing a quoted word is no plural possessive.
        {"Use 'compress' or the users' files.",
         {"use", "'", "compress", "'", "or", "the", "users", "'s", "files", "."}},
        // A manual page with its section and capitals joined by a slash are one name each;
        // a function call in a sentence and words joined by a slash are not.
        {"See chattr(1) and isatty(3), for disk I/O over TCP/IP.",
         {"see", "chattr(1)", "and", "isatty(3)", ",", "for", "disk", "I/O", "over", "TCP/IP",
          "."}},
        {"Call f(x) for input/output.",
         {"call", "f", "(", "x", ")", "for", "input", "/", "output", "."}},
        // A plural in brackets written onto a word is part of it; one standing apart is not.
        {"Remove FILE(s) and DIRECTORY(ies), not (s).",
         {"remove", "file", "and", "directory", ",", "not", "(", "s", ")", "."}},
        // A name joined by underscores is one name; a trailing underscore is not part of it.
        {"Set CAP_LINUX_IMMUTABLE or max_size, not foo_.",
         {"set", "CAP_LINUX_IMMUTABLE", "or", "max_size", ",", "not", "foo", "_", "."}},
        // A name qualified with :: is one name; a colon after a word is not part of it.
        {"Use Text::Tabs or std::vector, note: Foo::.",
         {"use", "Text::Tabs", "or", "std::vector", ",", "note", ":", "foo", ":", ":", "."}},
        // A character class of a pattern is one token; brackets around other text are not.
        {"Use [:lower:] and [:upper:], not [x].",
         {"use", "[:lower:]", "and", "[:upper:]", ",", "not", "[", "x", "]", "."}},
        // A file name in a folder is one name; words joined by a slash without an extension
        // are not.
        {"See googletest/README.md for input/output.",
         {"see", "googletest/README.md", "for", "input", "/", "output", "."}},
        // (without one, a path of three parts or more, or ending in a name in capitals, is
        // one name too)
        {"Edit debian/source/format, tests/COPYING and/or DWARF2/3/4.",
         {"edit", "debian/source/format", ",", "tests/COPYING", "and", "/", "or", "DWARF2/3/4",
          "."}},
        // (and so is one ending in a pattern of names, before a sentence end or a comma)
        {"Only refs/heads/* and src/*.c, not and/ * or / *.",
         {"only", "refs/heads/*", "and", "src/*.c", ",", "not", "and", "/", "*", "or", "/", "*",
          "."}},
        // A shell variable, and a path starting with one or with a home folder, is one name
        // as written; a price is no variable.
        {"Use '$HOME/nohup.out', ${XDG_DATA_HOME}/x.db or ~/.bashrc, not $PATH or $5.",
         {"use", "'", "$HOME/nohup.out", "'", ",", "${XDG_DATA_HOME}/x.db", "or", "~/.bashrc",
          ",", "not", "$PATH", "or", "$", "5", "."}},
        {"Read ~user/.profile and \xE2\x80\xBE/.config/app.",
         {"read", "~user/.profile", "and", "\xE2\x80\xBE/.config/app", "."}},
        // An abbreviation whose last period is left out before a colon or a comma.
        {"Bad links (e.g: symlinks), i.e, these.",
         {"bad", "links", "(", "e.g.", ":", "symlinks", ")", ",", "i.e.", ",", "these", "."}},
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
            ADD_FAILURE() << "line " << row.line << ": " << row.english
                          << "\n  plain:  " << plainOut << "\n  wanted: " << row.plain;
        if (politeOut != row.polite)
            ADD_FAILURE() << "line " << row.line << ": " << row.english
                          << "\n  polite: " << politeOut << "\n  wanted: " << row.polite;
    }
}

TEST(Transfer, ModeLettersAndWordChoicesChangeTheOutput) {
    Transfer t({fixture()});
    auto with = [](std::initializer_list<char> letters,
                   std::map<std::string, std::string> choices = {}) {
        TransferOptions o;
        for (char c : letters) o.modes[c] = true;
        o.polite = o.modes.count('D') > 0;
        o.choices = std::move(choices);
        return o;
    };
    const struct {
        const char* name;
        const char* english;
        TransferOptions options;
        const char* expected;
    } cases[] = {
        {"D polite", "I am a student.", with({'D'}), "私は学生です。"},
        {"I written copula", "I am a student.", with({'I'}), "私は学生である。"},
        {"capitals kept", "I like NASA.", with({}), "私はNASAが好きだ。"},
        {"X compound", "I read the school newspaper.", with({'X'}), "私は学校新聞を読む。"},
        {"no X: の", "I read the school newspaper.", with({}), "私は学校の新聞を読む。"},
        {"O separate", "I live in Tokyo and she works at a bank.", with({'O'}),
         "私は東京に住んでいる。彼女は銀行で働く。"},
        {"no O: joined", "I live in Tokyo and she works at a bank.", with({}),
         "私は東京に住んでいて、彼女は銀行で働く。"},
        {"can choice", "I can swim.", with({}, {{"can", "かもしれない"}}),
         "私は泳ぐかもしれない。"},
        {"will choice", "I will swim.", with({}, {{"will", "つもりだ"}}), "私は泳ぐつもりだ。"},
        {"will choice polite", "I will not swim.", with({'D'}, {{"will", "つもりだ"}}),
         "私は泳ぐつもりではありません。"},
        {"and/N", "I like cats and dogs.", with({}, {{"and/N", "や"}}), "私は猫や犬が好きだ。"},
        {"in/V", "We played in the park.", with({}, {{"in/V", "の中で"}}),
         "私たちは公園の中で遊んだ。"},
        {"the", "Open the window.", with({}, {{"the", "その"}}), "その窓を開けろ。"},
        {"you", "You must study English.", with({}, {{"you", "君"}}),
         "君は英語を勉強しなければならない。"},
        {"number kanji", "I have three books.", with({}, {{"number", "一二三"}}),
         "私は三冊の本を持っている。"},
        {"number full width", "I paid 500 yen.", with({}, {{"number", "１２３"}}),
         "私は５００円を払った。"},
        {"period", "I read a book.", with({}, {{"period", "．"}}), "私は本を読む．"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.translate(c.english, c.options).output(), c.expected) << c.name;
}

TEST(Transfer, AlternativesOverridesAndLearning) {
    auto system = fixture();
    Transfer t({system});
    const std::string english = "I read a book.";

    auto alts = t.alternatives(english, {}, 10);
    ASSERT_GE(alts.size(), 3u);
    EXPECT_EQ(alts[0].output(), t.translate(english, {}).output());
    std::set<std::string> outputs;
    for (const auto& a : alts) outputs.insert(a.output());
    EXPECT_EQ(outputs.size(), alts.size()) << "alternatives differ";
    EXPECT_TRUE(outputs.count("私は書籍を読む。"));
    EXPECT_TRUE(outputs.count("私は本を読み取る。"));
    EXPECT_EQ(t.alternatives(english, {}, 2).size(), 2u);
    EXPECT_TRUE(t.alternatives(english, {}, 0).empty());

    // The word "book" offers its candidates; choosing one changes the translation.
    auto r = t.translate(english, {});
    int book = -1;
    for (size_t i = 0; i < r.words.size(); ++i)
        if (r.words[i].surface == "book") book = static_cast<int>(i);
    ASSERT_GE(book, 0);
    EXPECT_EQ(r.words[book].candidates, (std::vector<std::string>{"本", "書籍"}));
    EXPECT_EQ(r.words[book].chosen, 0);
    EXPECT_EQ(r.words[book].dictId, kDictSystem);
    auto chosen = t.translate(english, {}, {{book, 1}});
    EXPECT_EQ(chosen.output(), "私は書籍を読む。");
    EXPECT_EQ(chosen.words[book].chosen, 1);
    // An override out of range keeps the default.
    EXPECT_EQ(t.translate(english, {}, {{book, 7}, {99, 0}}).output(), "私は本を読む。");

    // A learned choice, in a lexicon placed before the system one, wins next time.
    auto learning = std::make_shared<MemoryLexicon>(kDictLearning);
    learning->prefer("book", WordClass::Noun, "書籍");
    Transfer learned({learning, system});
    auto again = learned.translate(english, {});
    EXPECT_EQ(again.output(), "私は書籍を読む。");
    EXPECT_EQ(again.words[book].dictId, kDictLearning);
}

namespace {
// A lexicon whose contents cannot be stamped: nothing it answers is kept.
class UnstampedLexicon : public Lexicon {
public:
    std::shared_ptr<MemoryLexicon> inner = std::make_shared<MemoryLexicon>(20);
    int dictId() const override { return 20; }
    std::vector<LexEntry> lookup(std::string_view headword) const override { return inner->lookup(headword); }
};
}  // namespace

// The readings a Transfer keeps between sentences go when a lexicon's contents change (its
// stamp moves) and are never kept for a lexicon that has no stamp.
TEST(Transfer, KeptReadingsFollowEveryChangeOfTheLexicons) {
    auto system = fixture();
    auto user = std::make_shared<MemoryLexicon>(10);
    auto unstamped = std::make_shared<UnstampedLexicon>();
    Transfer t({user, system});
    Transfer open({unstamped, system});
    const std::string english = "The blorp is red.";
    const std::string plain = t.translate(english, {}).output();
    EXPECT_EQ(plain.find("ブロープ"), std::string::npos) << plain;
    EXPECT_EQ(open.translate(english, {}).output(), plain);
    user->add("blorp", WordClass::Noun, {"ブロープ"});
    unstamped->inner->add("blorp", WordClass::Noun, {"ブロープ"});
    for (Transfer* x : {&t, &open}) {
        const std::string after = x->translate(english, {}).output();
        EXPECT_NE(after.find("ブロープ"), std::string::npos) << after;
    }
    user->prefer("blorp", WordClass::Noun, "ブロープ二");
    EXPECT_NE(t.translate(english, {}).output().find("ブロープ二"), std::string::npos);
    EXPECT_TRUE(user->remove("blorp"));
    EXPECT_EQ(t.translate(english, {}).output(), plain);
    // Headwords of several words too.
    user->add("blorp up", WordClass::Verb, {"片付ける"});
    EXPECT_NE(t.translate("He blorps up the book.", {}).output().find("片付け"), std::string::npos);
}

TEST(Transfer, WordsAndTermsStayConsistentOnAnyInput) {
    // Odd input never breaks the word ranges or the term-to-word links.
    Transfer t({fixture()});
    const char* inputs[] = {
        "",
        "   ",
        ".",
        "the the the",
        "Book read I a.",
        "And or but?",
        "xyzzy plugh 42 %% $$ @@",
        "He said \"hello\" (twice) -- and left...",
        "Is is is is?",
        "There there.",
        "Who?",
        "Don't.",
        "I can't can't.",
        "It's John's and Mary's car's.",
        "\xE6\x97\xA5\xE6\x9C\xAC and Tokyo",
        "\xFF\xFE broken \xC3 bytes",
        "A very very very very big big big red red car is on on the the table table.",
        "The man who the woman who I know likes is here.",
        "Read, write, and run the the program which which that who.",
        "If if the the, when because although.",
        "I read the book if the and.",
        "She is taller than.",
        "He wants to.",
        "Let's.",
    };
    for (const char* in : inputs) {
        std::string_view english(in);
        for (bool polite : {false, true}) {
            TransferOptions o;
            o.polite = polite;
            expectConsistent(english, t.translate(english, o));
        }
    }
}

TEST(Transfer, TermsNameTheWordsTheyTranslate) {
    Transfer t({fixture()});
    auto rows = sentenceTable();
    for (const auto& row : rows) {
        auto r = t.translate(row.english, {});
        for (const auto& term : r.terms) {
            if (term.word < 0) continue;
            const Word& w = r.words[term.word];
            // A term naming a word starts with that word's chosen translation (or its stem,
            // for an inflected verb or adjective), or keeps the word as written.
            if (w.chosen >= 0) {
                std::string cand = w.candidates[w.chosen];
                size_t common = 0;
                while (common < cand.size() && common < term.text.size() &&
                       cand[common] == term.text[common])
                    ++common;
                EXPECT_GE(common, std::min<size_t>(3, cand.size()))
                    << "line " << row.line << ": term " << term.text << " for " << w.surface;
            }
        }
    }
}

TEST(Transfer, CompletesAPatternAndKeepsProtectedUnits) {
    Transfer t({fixture()});
    const std::string english = "I read a letter.";
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"私はletterを読んだ。", "私は手紙を読んだ。"},
        {"私はLetterを読んだ。", "私は手紙を読んだ。"},
        {"私はpostcardを読んだ。", "私はpostcardを読んだ。"},
        {"全部そのまま。", "全部そのまま。"},
        {"", "私は手紙を読む。"},
    };
    for (const auto& c : cases) {
        std::string pattern = c.pattern;
        auto r = t.translate(english, {}, {}, {}, &pattern);
        EXPECT_EQ(r.output(), c.expected) << c.pattern;
        if (*c.pattern == '\0') continue;
        for (const auto& term : r.terms) {
            if (term.word < 0) continue;
            EXPECT_EQ(r.words[term.word].surface, "letter") << c.pattern;
        }
    }
    // A phrase mark keeps its words together as one unit, kept as written when unknown.
    auto r = t.translate("I read Gone With The Wind.", {}, {}, {{7, 25}});
    EXPECT_EQ(r.output(), "私はGone With The Windを読む。");
    ASSERT_EQ(r.words.size(), 4u);
    EXPECT_EQ(r.words[2].surface, "Gone With The Wind");
}

TEST(Transfer, FindsTheNextUnknownWord) {
    Transfer t({fixture()});
    const std::string text = "I readd 3 books and the zorbs aren't here, X.";
    const struct {
        uint32_t from;
        std::optional<std::string> word;
    } cases[] = {
        {0, "readd"},        // misspelt
        {2, "readd"},        // a search from the word's start finds it
        {3, "zorbs"},        // from inside it, the next one
        {30, std::nullopt},  // "aren't" is grammar, "X" a letter
        {500, std::nullopt},
    };
    for (const auto& c : cases) {
        auto found = t.findUnknownWord(text, c.from);
        ASSERT_EQ(found.has_value(), c.word.has_value()) << c.from;
        if (!found) continue;
        EXPECT_EQ(text.substr(found->first, found->second), *c.word) << c.from;
    }
    // Inflected forms of known words are known.
    EXPECT_FALSE(t.findUnknownWord("She bought books and wrote letters.", 0));
}

TEST(Transfer, AChosenWordClassIsFollowed) {
    std::string error;
    auto lex = lexiconFromTsv(
        "i\tPRON\t私\nlike\tV\t好きだ\nlike\tP\tのように\n"
        "books\tN\t本\nbook\tN\t本\nbook\tV\t予約する\nwe\tPRON\t私たち\n"
        "table\tN\tテーブル\n",
        kDictSystem, &error);
    ASSERT_TRUE(lex) << error;
    Transfer t({lex});
    EXPECT_EQ(t.translate("I like books.", {}).output(), "私は本が好きだ。");
    auto r = t.translate("We book the table.", {});
    EXPECT_EQ(r.output(), "私たちはテーブルを予約する。");
    EXPECT_EQ(r.words[1].wordClass, WordClass::Verb);
    // Forcing a class the word has, and one it has not (ignored).
    std::map<int, WordClass> verb{{1, WordClass::Verb}}, adverb{{1, WordClass::Adverb}};
    EXPECT_EQ(t.translate("We book the table.", {}, {}, {}, nullptr, &verb).output(),
              "私たちはテーブルを予約する。");
    EXPECT_EQ(t.translate("We book the table.", {}, {}, {}, nullptr, &adverb).output(),
              "私たちはテーブルを予約する。");
    std::map<int, WordClass> noun{{1, WordClass::Noun}};
    EXPECT_NE(t.translate("We book the table.", {}, {}, {}, nullptr, &noun).output(),
              "私たちはテーブルを予約する。");
}

TEST(Japanese, InflectsEveryVerbAndAdjectiveKind) {
    namespace ja = wb::engine::ja;
    // dictionary form, plain past, plain negative, polite, te form, command
    const struct {
        const char* dict;
        const char *past, *negative, *polite, *te, *command;
    } cases[] = {
        {"書く", "書いた", "書かない", "書きます", "書いて", "書け"},
        {"行く", "行った", "行かない", "行きます", "行って", "行け"},
        {"泳ぐ", "泳いだ", "泳がない", "泳ぎます", "泳いで", "泳げ"},
        {"話す", "話した", "話さない", "話します", "話して", "話せ"},
        {"待つ", "待った", "待たない", "待ちます", "待って", "待て"},
        {"死ぬ", "死んだ", "死なない", "死にます", "死んで", "死ね"},
        {"遊ぶ", "遊んだ", "遊ばない", "遊びます", "遊んで", "遊べ"},
        {"読む", "読んだ", "読まない", "読みます", "読んで", "読め"},
        {"買う", "買った", "買わない", "買います", "買って", "買え"},
        {"帰る", "帰った", "帰らない", "帰ります", "帰って", "帰れ"},
        {"ある", "あった", "ない", "あります", "あって", "あれ"},
        {"食べる", "食べた", "食べない", "食べます", "食べて", "食べろ"},
        {"見る", "見た", "見ない", "見ます", "見て", "見ろ"},
        {"勉強する", "勉強した", "勉強しない", "勉強します", "勉強して", "勉強しろ"},
        {"来る", "来た", "来ない", "来ます", "来て", "来い"},
        {"申し出る", "申し出た", "申し出ない", "申し出ます", "申し出て", "申し出ろ"},
    };
    for (const auto& c : cases) {
        auto type = ja::classify(c.dict);
        ja::Form past, neg, polite;
        past.past = true;
        neg.negative = true;
        polite.polite = true;
        EXPECT_EQ(ja::finite(c.dict, type, past).text(), c.past) << c.dict;
        EXPECT_EQ(ja::finite(c.dict, type, neg).text(), c.negative) << c.dict;
        EXPECT_EQ(ja::finite(c.dict, type, polite).text(), c.polite) << c.dict;
        EXPECT_EQ(ja::teForm(c.dict, type, false).text(), c.te) << c.dict;
        EXPECT_EQ(ja::command(c.dict, type, false).text(), c.command) << c.dict;
    }
    ja::Form negPast;
    negPast.negative = negPast.past = true;
    EXPECT_EQ(ja::finite("いい", ja::PredType::IAdjective, negPast).text(), "よくなかった");
    EXPECT_EQ(ja::classify("きれい"), ja::PredType::Copula);
    EXPECT_EQ(ja::finite("静か", ja::PredType::Copula, negPast).text(), "静かではなかった");
    EXPECT_EQ(ja::passive("読む", ja::PredType::Godan), "読まれる");
    EXPECT_EQ(ja::passive("食べる", ja::PredType::Ichidan), "食べられる");
}

// A dictionary's conjugation letter decides where the ending alone would guess otherwise; a
// letter the verb's ending contradicts is no guide.
TEST(Japanese, ConjugationLettersDecideTheForms) {
    namespace ja = wb::engine::ja;
    // dictionary form, letter, plain past, plain negative, te form, polite present
    const struct {
        const char *dict, *letter, *past, *negative, *te, *polite;
    } cases[] = {
        {"ぽよる", "I", "ぽよた", "ぽよない", "ぽよて", "ぽよます"},
        {"へける", "R", "へけった", "へけらない", "へけって", "へけります"},
        {"要る", "R", "要った", "要らない", "要って", "要ります"},
        {"着る", "I", "着た", "着ない", "着て", "着ます"},
        {"ぷよう", "W", "ぷよった", "ぷよわない", "ぷよって", "ぷよいます"},
        {"直面する", "X", "直面した", "直面しない", "直面して", "直面します"},
        {"持って来る", "C", "持って来た", "持って来ない", "持って来て", "持って来ます"},
        {"信ずる", "Z", "信じた", "信じない", "信じて", "信じます"},
        {"感ずる", "Y", "感じた", "感じない", "感じて", "感じます"},
        // Contradicted letters: the ending decides.
        {"直面する", "S", "直面した", "直面しない", "直面して", "直面します"},
        {"食べる", "K", "食べた", "食べない", "食べて", "食べます"},
        {"読む", "I", "読んだ", "読まない", "読んで", "読みます"},
    };
    for (const auto& c : cases) {
        const auto type = ja::typeOfLetter(c.letter[0], c.dict).value_or(ja::classify(c.dict));
        ja::Form past, neg, polite;
        past.past = true;
        neg.negative = true;
        polite.polite = true;
        EXPECT_EQ(ja::finite(c.dict, type, past).text(), c.past) << c.dict << " " << c.letter;
        EXPECT_EQ(ja::finite(c.dict, type, neg).text(), c.negative) << c.dict << " " << c.letter;
        EXPECT_EQ(ja::teForm(c.dict, type, false).text(), c.te) << c.dict << " " << c.letter;
        EXPECT_EQ(ja::finite(c.dict, type, polite).text(), c.polite) << c.dict << " " << c.letter;
    }
    // A ずる verb keeps its own dictionary form.
    EXPECT_EQ(ja::finite("信ずる", ja::PredType::Zuru, {}).text(), "信ずる");
    EXPECT_EQ(ja::passive("信ずる", ja::PredType::Zuru), "信じられる");
    for (const char* letter : {"S", "A", "U", "P", ""})
        EXPECT_FALSE(ja::typeOfLetter(letter[0], "直面する")) << letter;
}

TEST(Transfer, HeadwordsOfSeveralWordsAreOneWord) {
    auto lex = fixture();
    lex->add("sign in", WordClass::Verb, {"サインインする"});
    lex->add("turn on", WordClass::Verb, {"オンにする"});
    lex->add("title bar", WordClass::Noun, {"タイトルバー"});
    lex->add("printer", WordClass::Noun, {"プリンター"});
    lex->add("turn", WordClass::Verb, {"回す"});
    Transfer t({lex});
    TransferOptions polite;
    polite.polite = true;
    const struct {
        const char* english;
        const char* merged;  // the surface of the word made of several words
        const char* output;
    } cases[] = {
        {"Please sign in.", "sign in", "サインインしてください。"},
        // An inflected first word finds the base headword and keeps its tense.
        {"He turned on the printer.", "turned on", "彼はプリンターをオンにしました。"},
        // A plural last word is found by the lookup itself.
        {"The title bars are red.", "title bars", "タイトルバーは赤いです。"},
        // Words apart from each other are not one headword.
        {"Please sign, in blue.", "", ""},
        // An "in" that opens "in order to" is no particle of the verb before it.
        {"He signed in order to go.", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        auto r = t.translate(c.english, polite);
        const Word* found = nullptr;
        for (const auto& w : r.words)
            if (w.surface.find(' ') != std::string::npos) found = &w;
        if (!*c.merged) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->surface, c.merged);
        EXPECT_EQ(std::string(c.english).substr(found->srcStart, found->srcEnd - found->srcStart),
                  c.merged);
        EXPECT_EQ(r.output(), c.output);
    }
}

// The constructions of help texts, error messages and business mail, each in the polite
// style, with a lexicon of their words (the fixture lexicon and prose-lexicon.tsv).
TEST(Transfer, ProseConstructions) {
    auto lex = fixture();
    std::ifstream in(testFile("prose-lexicon.tsv"));
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto extra = lexiconFromTsv(text.str(), kDictSystem, &error);
    ASSERT_TRUE(extra) << error;
    Transfer t({extra, lex});
    TransferOptions polite;
    polite.polite = true;
    const struct {
        const char* english;
        const char* japanese;
    } cases[] = {
        // A purpose of an instruction first, with には; a compound from the dictionary.
        {"Click the Print button to print the page.",
         "ページを印刷するには、印刷ボタンをクリックしてください。"},
        // A subordinate clause after the main one goes before it; the reader goes unsaid.
        {"Remove the old cable before you connect the new one.",
         "新しいものを接続する前に、古いケーブルを取り外してください。"},
        // "the one" stands for a thing; a person only with "who".
        {"This file is the one that the server reads.",
         "このファイルはサーバーが読むものです。"},
        {"Press the Escape key to cancel.", "キャンセルするには、Escキーを押してください。"},
        // Steps joined by "and"; a verb holding its own object; a duration.
        {"Turn on the printer and wait a minute.",
         "プリンターの電源を入れて、1分待ってください。"},
        {"Rename the file and try again.", "ファイルの名前を変更して、もう一度試してください。"},
        // A courtesy formula with its phrase; "your" unsaid.
        {"Thank you for your message.", "メッセージをありがとうございます。"},
        // "has" in the present, of a thing: existence.
        {"Every window has a title bar.", "すべての窓にはタイトルバーがあります。"},
        // A year (opening the sentence, bare with its comma); numbers spelled in words; o'clock.
        {"The company was founded in 2003.", "会社は2003年に設立されました。"},
        {"In 2003, the company was founded.", "2003年、会社は設立されました。"},
        {"Twenty thousand people visited the site.", "2万人はサイトを訪問しました。"},
        {"The meeting starts at five o'clock.", "会議は5時に始まります。"},
        // Labels keep their letters; a clause thought; too + adjective.
        {"Enter your password and click OK.", "パスワードを入力して、OKをクリックしてください。"},
        {"I think that the price is too high.", "私は価格が高すぎると思います。"},
        // Can with a passive is the potential; an -ing phrase after while.
        {"The file could not be found.", "ファイルは見つかりませんでした。"},
        {"An error occurred while saving the document.",
         "文書を保存中に、エラーが発生しました。"},
        {"Check that the file is saved.", "ファイルが保存されていることを確認してください。"},
        // Formulas of several words one after the other.
        {"If you have any questions, please contact us.",
         "ご質問がありましたら、お問い合わせください。"},
        // Requests and the questions of a program.
        {"Could you send me the price list?", "価格表を送っていただけますか。"},
        {"Are you sure you want to quit?", "終了してもよろしいですか。"},
        {"Do you want to save the changes?", "変更を保存しますか。"},
        // An error message without a subject; a relative clause without its pronoun.
        {"Unable to connect to the server.", "サーバーに接続できません。"},
        {"The file you selected is too large.", "選択したファイルは大きすぎます。"},
        // Quantities; what to do; which of several; a condition on a thing.
        {"This program uses more than 100 megabytes of memory.",
         "このプログラムは100メガバイトを超えるメモリを使用します。"},
        {"Tell me what to do.", "何をすべきかを教えてください。"},
        {"Find out which version is installed.",
         "どのバージョンがインストールされているか調べてください。"},
        {"If the file does not exist, it is created.", "ファイルが存在しない場合は、作成されます。"},
        // A verb-object preference of the dictionary.
        {"Double-click the icon to start the program.",
         "プログラムを起動するには、アイコンをダブルクリックしてください。"},
        {"I will call you tomorrow.", "私は明日あなたに電話します。"},
        // Infinitives that carry the clause.
        {"This option allows you to change the colors.", "このオプションで色を変更できます。"},
        {"Make sure to save your work.", "必ず仕事を保存してください。"},
        {"It is important to back up your data.", "データをバックアップすることは重要です。"},
        {"You need to restart the computer.", "コンピューターを再起動する必要があります。"},
        {"The program will try to connect to the server.",
         "プログラムはサーバーに接続しようとします。"},
        // A supply run out; with + a thing.
        {"The printer is out of paper.", "プリンターの用紙が切れています。"},
        {"Please sign in with your account.", "アカウントでサインインしてください。"},
        // Steps of an instruction; quantities of a group; unless; as ... as.
        {"First, open the file.", "まず、ファイルを開いてください。"},
        {"Open the file and then save it.", "ファイルを開いて、保存してください。"},
        {"None of the files were copied.", "どのファイルもコピーされませんでした。"},
        {"Unless you save the file, the file is deleted.",
         "ファイルを保存しない限り、ファイルは削除されます。"},
        {"The new version is twice as fast as the old one.",
         "新しいバージョンは、古いものの2倍速いです。"},
        // A manual's description without a subject, with a verb-object preference.
        {"Removes the old files.", "古いファイルを削除します。"},
        // Questions of help texts.
        {"Is the printer connected?", "プリンターは接続されていますか。"},
        {"Where are the files stored?", "ファイルはどこに保存されていますか。"},
        {"How do I install the program?", "プログラムをインストールするにはどうすればよいですか。"},
    };
    for (const auto& c : cases) {
        auto r = t.translate(c.english, polite);
        EXPECT_EQ(r.output(), c.japanese) << c.english;
        expectConsistent(c.english, r);
    }
}

// A name no dictionary knows comes out in katakana, its Latin spelling the other candidate;
// the "E" mode keeps it as written, and so does a label of the interface.
TEST(Transfer, UnknownNamesInKatakana) {
    Transfer t({fixture()});
    TransferOptions polite;
    polite.polite = true;
    auto r = t.translate("Mitchell reads a book.", polite);
    EXPECT_EQ(r.output(), "ミッチェルは本を読みます。");
    EXPECT_EQ(r.words[0].candidates, (std::vector<std::string>{"ミッチェル", "Mitchell"}));
    EXPECT_EQ(t.translate("Mitchell reads a book.", polite, {{0, 1}}).output(),
              "Mitchellは本を読みます。");
    TransferOptions keep = polite;
    keep.modes['E'] = true;
    EXPECT_EQ(t.translate("Mitchell reads a book.", keep).output(), "Mitchellは本を読みます。");
    const struct {
        const char* name;
        const char* kana;
    } names[] = {{"Linda", "リンダ"}, {"Mike", "マイク"}, {"Brown", "ブラウン"},
                 {"Emily", "エミリー"}, {"Wilson", "ウィルソン"}};
    for (const auto& n : names) EXPECT_EQ(ja::katakanaName(n.name), n.kana) << n.name;
}

// The constructions of long prose (licences, manuals, documentation) in the polite style,
// with the fixture lexicon, prose-lexicon.tsv and long-prose-lexicon.tsv.
TEST(Transfer, LongProseConstructions) {
    auto longProse = testLexicon("long-prose-lexicon.tsv");
    auto prose = testLexicon("prose-lexicon.tsv");
    ASSERT_TRUE(longProse && prose);
    Transfer t({longProse, prose, fixture()});
    TransferOptions polite;
    polite.polite = true;
    const struct {
        const char* english;
        const char* japanese;
    } cases[] = {
        // "may": permission for the reader, a prohibition when denied of the reader, what
        // cannot be done to a thing outside a licence, what happens now and then for a thing,
        // a guess for a person; "shall": a provision.
        {"You may copy the file.", "ファイルをコピーすることができます。"},
        {"You may not use this file.", "このファイルを使用してはなりません。"},
        {"The file may not be copied.", "ファイルはコピーできません。"},
        {"You may not copy or distribute the file.",
         "ファイルをコピーまたは配布してはなりません。"},
        {"The installation may take several minutes.", "インストールは数分かかることがあります。"},
        // (a thing spoken of, or a program a text of software names, is no person)
        {"It may take several minutes.", "数分かかることがあります。"},
        {"GCC may delete the files.", "GCCはファイルを削除することがあります。"},
        {"The program may not start.", "プログラムは始まらないかもしれません。"},
        // (things of a kind spoken of in general: what now and then does not happen)
        {"Some programs may not start.", "一部のプログラムは始まらないことがあります。"},
        {"Programs may not start.", "プログラムは始まらないことがあります。"},
        {"Some of them may start.", "それらの一部は始まることがあります。"},
        {"A program may not start.", "プログラムが始まらないかもしれません。"},
        {"He may come tomorrow.", "彼は明日来るかもしれません。"},
        {"A copy of the license shall be included.",
         "ライセンスのコピーを含めるものとします。"},
        {"The file shall not be copied.", "ファイルはコピーされないものとします。"},
        // A noun that is also a verb, its phrase and then the verb: a statement, not an
        // instruction.
        {"Support for the old format has been removed.", "古い形式のサポートは取り外されました。"},
        // "allows X to ...": X is who can do it, and a purpose that allows says so that (ように).
        {"This option allows the user to change the file.",
         "このオプションでユーザーがファイルを変更できます。"},
        {"This allows the user to change the file.",
         "これにより、ユーザーがファイルを変更できます。"},
        {"The program restarts to allow the user to change the file.",
         "プログラムは、ユーザーがファイルを変更できるように再起動します。"},
        {"Restart the program to allow the user to change the file.",
         "ユーザーがファイルを変更できるように、プログラムを再起動してください。"},
        // A preposition translated by a verb modifies its noun without の.
        {"The user in charge of the file has changed the file.",
         "ファイルを担当するユーザーはファイルを変更しました。"},
        // ... and after be it is the predicate, a state.
        {"The user is in charge of the file.", "ユーザーはファイルを担当しています。"},
        {"The user was in charge of the file.", "ユーザーはファイルを担当していました。"},
        {"Who is in charge of the file?", "誰がファイルを担当していますか。"},
        // A verb also known as a name opens an instruction before its object.
        {"Set the value.", "値を設定してください。"},
        {"Set it.", "それを設定してください。"},
        // An object "it" is said (それを) unless an object named before it, an object two
        // verbs share, a state given to it or a verb holding its own object says it already.
        {"You can copy it to the disk.", "ディスクにそれをコピーできます。"},
        {"Read the file and delete it.", "ファイルを読んで、削除してください。"},
        {"Remove the file before opening it.", "開く前に、ファイルを削除してください。"},
        {"There is a file in the directory; delete it.",
         "ディレクトリにファイルがあります。削除してください。"},
        {"You can read it and delete it.", "読み、削除できます。"},
        {"You can change and redistribute it.", "変更し、再配布できます。"},
        {"We will rename it.", "名前を変更します。"},
        // A second verb with nothing after it shares the subject; a plural noun stays a noun.
        {"The program reads the file and stops.", "プログラムはファイルを読み、停止します。"},
        // A second verb after a comma and "or" shares the modal; an adjective written with
        // its の predicates without it.
        {"You may copy the file, or change it.",
         "ファイルをコピーするか、変更することができます。"},
        {"The option is deprecated.", "オプションは非推奨です。"},
        {"The option is deprecated and will be removed.", "オプションは非推奨で、取り外されます。"},
        // Two verbs before one object share it: the object is said first.
        {"The program reads and changes the file.", "プログラムはファイルを読み、変更します。"},
        {"The program reads the headers and footers.",
         "プログラムはヘッダーとフッターを読みます。"},
        // Nouns listed with commas and closed by "and"/"or" make one phrase; a comma before
        // a clause or with no closing word joins no list.
        {"Copy the file, the key and the license.", "ファイル、キー、およびライセンスをコピーしてください。"},
        {"Copy the file, the key, or the license.", "ファイル、キー、またはライセンスをコピーしてください。"},
        {"You must keep the license, the terms and the copy of the license.",
         "ライセンス、条項、およびライセンスのコピーを保持しなければなりません。"},
        {"If you copy the file, you must keep the license.",
         "ファイルをコピーする場合は、ライセンスを保持しなければなりません。"},
        // A preposition said again after "or" joins a second phrase to the first.
        {"You may copy the file from the disk or from the network.",
         "ディスクまたはネットワークからファイルをコピーすることができます。"},
        // Two adjectives joined by "or" before the noun.
        {"The user receives direct or indirect copies.",
         "ユーザーは直接または間接的なコピーを受け取ります。"},
        // Adjectives joined by commas all modify the noun; in a licence each takes its joining
        // form and the comma (世界的で、).
        {"The licensor grants a worldwide, non-exclusive license.",
         "ライセンサーは世界的で、非独占的なライセンスを付与します。"},
        // Two adverbs joined by "and" before the verb.
        {"You must quickly and safely remove the file.",
         "ファイルを迅速に安全に削除しなければなりません。"},
        // A capitalised plural at the start is the plural of its noun, not a name spelled
        // like its stem.
        {"Names are included.", "名前は含められます。"},
        // An adverb in -ly between the subject and its verb.
        {"The recipient automatically receives a license.",
         "受領者はライセンスを自動的に受け取ります。"},
        // "be able to" reads as "can".
        {"You are able to change the file.", "ファイルを変更できます。"},
        // "should have" + participle: what is expected to be so by now.
        {"You should have received a copy of the license.",
         "ライセンスのコピーを受け取っているはずです。"},
        // Fixed expressions of licences; a phrase after the clause's comma goes before its
        // verb; "each time" as a conjunction.
        {"You may not use this file except in compliance with the License.",
         "ライセンスに従う場合を除きこのファイルを使用してはなりません。"},
        {"The installation may take several minutes, depending on the speed of your network "
         "connection.",
         "インストールは、ネットワーク接続の速度によっては数分かかることがあります。"},
        {"Each time you redistribute the program, the recipient receives a copy of the license.",
         "あなたがプログラムを再配布するたびに、受領者はライセンスのコピーを受け取ります。"},
        // "provided" alone before a clause (whose subject may be two phrases), "except as"
        // before a participle with its adverb: conditions said first.
        {"You may copy the file provided the license and the key are copied.",
         "ライセンスとキーがコピーされる限り、ファイルをコピーすることができます。"},
        {"You may not copy the file except as expressly stated in the license.",
         "ライセンスで明示的に述べられる場合を除き、ファイルをコピーしてはなりません。"},
        // A condition after the clause's comma goes before it.
        {"You may copy the file, provided that you keep the license.",
         "ライセンスを保持する限り、ファイルをコピーすることができます。"},
        // The legal sense of a word in a licence only; a capitalised word is translated.
        {"You may distribute the Work subject to the terms of this License.",
         "このライセンスの条項に従い作品を配布することができます。"},
        {"You may distribute the work.", "仕事を配布することができます。"},
        // Participles after the noun; a statement whose subject the grammar finds late
        // stays a statement (no か without a question mark).
        {"The rights granted in this Section are the only rights granted under this License.",
         "このセクションで付与される権利は、このライセンスの下で付与される唯一の権利です。"},
        // A licence's "may" grants whatever its subject; a denied subject or a denying
        // phrase before the modal denies the verb.
        {"Only the licensor may change the terms.", "ライセンサーだけが条項を変更することができます。"},
        {"Nothing in this Section shall prevent the use of the program.",
         "このセクションのいかなる規定もプログラムの使用を防がないものとします。"},
        // ("In no event": the denial of every case said first.)
        {"In no event shall the authors be liable for any claim.",
         "いかなる場合も、著作者は請求について責任を負わないものとします。"},
        {"In no event will the licensor be liable for the copy of the file.",
         "いかなる場合も、ライセンサーはファイルのコピーについて責任を負いません。"},
        // What one is liable or responsible for: について.
        {"The user is liable for the copy of the file.",
         "ユーザーはファイルのコピーについて責任を負います。"},
        // "as" + participle: the way it was done.
        {"The program is distributed as described in the manual.",
         "マニュアルで説明されたように、プログラムは配布されます。"},
        // A clause of what the noun has.
        {"Users whose accounts are locked cannot sign in.",
         "アカウントがロックされるユーザーはサインインできません。"},
        // A clause of a place after its noun; a reduced passive after a subordinator, closed by
        // "then" as a full condition is.
        {"The user has a directory where personal files are stored.",
         "ユーザーには、個人のファイルが保存されるディレクトリがあります。"},
        {"Unless required by law, the program is distributed without warranty.",
         "法律で必要とされない限り、プログラムは保証なしに配布されます。"},
        {"If used with the option then the file is removed.",
         "オプションと一緒に使用されている場合は、ファイルは削除されます。"},
        // The name of a licence or an organisation is kept as written, one word.
        {"The GNU General Public License is a license.", "GNU General Public Licenseはライセンスです。"},
        {"The program is published by the Free Software Foundation.",
         "プログラムはFree Software Foundationによって公開されます。"},
        // A verb of giving with two phrases; "any other" before the noun.
        {"You must give any other recipients a copy of the license.",
         "他の受領者にライセンスのコピーを与えなければなりません。"},
        // "free to" grants what the infinitives say, the modal said once.
        {"You are free to change and redistribute the program.",
         "自由にプログラムを変更し、再配布できます。"},
        // Prose set in capitals is translated; an acronym stays.
        {"There is NO WARRANTY for the program.", "プログラムには保証はありません。"},
        // What there is for something: には.
        {"There is a license for the user.", "ユーザーにはライセンスがあります。"},
        {"Copy the file to the USB disk.", "ファイルをUSBディスクにコピーしてください。"},
        // An enumeration label keeps its letters.
        {"(a) Copy the file.", "（a）ファイルをコピーしてください。"},
        // A participle of documentation is a passive whatever adjective the dictionary lists;
        // a noun that is also an adjective before its verb; "no longer" denies.
        {"If the key is given, use the file.", "キーが指定された場合は、ファイルを使用します。"},
        {"The keys are no longer used to sign the files.",
         "キーはファイルに署名するにはもう使用されていません。"},
        // A sentence adverb before the subject (with its comma, even when written without
        // one); a plural noun before its relative clause.
        {"Typically patterns should be quoted.", "通常、パターンは引用符で囲むべきです。"},
        {"Also patterns should be quoted.", "また、パターンは引用符で囲むべきです。"},
        {"Files that are larger than the limit will be skipped.",
         "制限より大きいファイルはスキップされます。"},
        // Verbs of several words whose Japanese takes its object with に; a verb whose
        // Japanese for that object differs takes its own particle.
        {"The program depends on the file.", "プログラムはファイルに依存します。"},
        {"The file meets the requirements.", "ファイルは要件を満たします。"},
        {"You must meet the user.", "ユーザーに会わなければなりません。"},
        // A participle phrase before the clause: its te form (…を使用して、).
        {"Using the key, you can copy the file.", "キーを使用して、ファイルをコピーできます。"},
        {"Using the key, copy the file.", "キーを使用して、ファイルをコピーしてください。"},
        {"Distributed under the license, the program stops.",
         "ライセンスの下で配布されて、プログラムは停止します。"},
        // A condition whose subject has a number, "more than" or its own phrase; "one" before
        // a noun is a number, and alone as a subject it is anyone, left unsaid.
        {"If one file is copied, the program stops.",
         "1つのファイルがコピーされた場合、プログラムは停止します。"},
        {"If more than one file is copied, the program stops.",
         "複数のファイルがコピーされた場合、プログラムは停止します。"},
        {"If the copy of the file is changed, the program stops.",
         "ファイルのコピーが変更された場合、プログラムは停止します。"},
        {"One can copy the file.", "ファイルをコピーできます。"},
        // "on" a thing one puts something on is の上; otherwise where (で) or what about
        // (に関する).
        {"The file is used on the table.", "ファイルはテーブルの上で使用されます。"},
        {"The file is used on the network.", "ファイルはネットワークで使用されます。"},
        {"The license on the program is changed.", "プログラムのライセンスは変更されます。"},
        // "even if/when": the condition that does not change the outcome (場合でも), before the
        // clause or after it, with its comma or without.
        {"Even if the file is copied, the program stops.",
         "ファイルがコピーされても、プログラムは停止します。"},
        {"The program stops even if the file is copied.",
         "ファイルがコピーされても、プログラムは停止します。"},
        {"The program stops, even when copied with the key.",
         "キーでコピーされても、プログラムは停止します。"},
        // A subordinator after a be-complement starts its clause, whatever adjective the
        // next word also is.
        {"The program is useful when trying to copy the file.",
         "プログラムは、ファイルをコピーしようとするときに有用です。"},
        // (So does the case of an if-clause after what is useful or needed: 場合に.)
        {"The program is useful if the file is large.", "プログラムは、ファイルが大きい場合に有用です。"},
        // An adverb between a condition's subject and its verb.
        {"If the file automatically changes, the program stops.",
         "ファイルが自動的に変わる場合、プログラムは停止します。"},
        {"If it automatically changes, the program stops.",
         "自動的に変わる場合、プログラムは停止します。"},
        // A number word is a figure, whatever adjective or noun the dictionary lists.
        {"Set the value to zero.", "値を0に設定してください。"},
        {"The value is zero.", "値は0です。"},
        // ", too" after a phrase: its particle becomes も (object, subject) or takes it after
        // it (にも); the comma closing it goes with it.
        {"You may copy the file, too.", "ファイルもコピーすることができます。"},
        {"Send the file to the program, too.", "ファイルをプログラムにも送ってください。"},
        {"The program, too, may not start.", "プログラムも始まらないかもしれません。"},
        {"They, too, copy the file.", "彼らもファイルをコピーします。"},
        {"The file, too", "ファイルも"},
        // (A "too" closing a clause of be is said of its subject, never after its が.)
        {"If the file is large too, the program stops.", "ファイルも大きい場合、プログラムは停止します。"},
        // ... also between a clause's subject and its verb after "that".
        {"Make sure that they, too, receive the file.",
         "彼らもファイルを受け取ることを確認してください。"},
        {"Make sure that the users, too, receive the license.",
         "ユーザーもライセンスを受け取ることを確認してください。"},
        // (what one must make sure of is what one must bring about: ようにしなければならない)
        {"You must make sure that they, too, receive the file.",
         "彼らもファイルを受け取るようにしなければなりません。"},
        // A verb of judging in the passive with to be: what the thing is judged to be (と), the
        // verb in that sense; another passive with to be still says the state it aims at.
        {"The provision is judged to be unenforceable.", "規定は執行不能と判断されます。"},
        {"If the file is found to be invalid, it is skipped.", "ファイルが無効と判断された場合は、スキップされます。"},
        {"The file is considered to be invalid.", "ファイルは無効と見なされます。"},
        // "no more" before a noun: これ以上, and the verb denied.
        {"No more files will be copied.", "これ以上ファイルはコピーされません。"},
        // A participle after the subject, then a verb that is also a plural noun before its
        // object: the verb of the clause.
        {"The file created by the user closes the connection.",
         "ユーザーによって作成されるファイルは接続を閉めます。"},
        // "followed by": what comes after the thing, said actively (続く), in a clause and
        // in a participle after the noun; "follow" keeps its sense elsewhere. What a subject
        // followed by something does, it does under that condition (…の後に…が続くと、).
        {"The header is followed by a dot.", "ヘッダーの後にはドットが続きます。"},
        {"The key must be followed by a dot.", "キーの後にはドットが続かなければなりません。"},
        {"The header followed by a dot closes the connection.",
         "ヘッダーの後にドットが続くと、接続を閉めます。"},
        {"The key followed by a dot is copied.", "後にドットが続くキーはコピーされます。"},
        // "preceded by": what comes before it (前に…が付く).
        {"The header is preceded by a dot.", "ヘッダーの前にはドットが付きます。"},
        {"If the key is preceded by a dot, close the connection.",
         "キーの前にドットが付く場合は、接続を閉めてください。"},
        {"You must follow the license.", "ライセンスに従わなければなりません。"},
        // Two clauses, each with its own subject, under one subordinator.
        {"If the file is copied and the user opens the window, close the connection.",
         "ファイルがコピーされ、ユーザーが窓を開く場合は、接続を閉めてください。"},
        // A clause after a comma, ending the sentence or closed by a comma, says more of the
        // noun before it.
        {"Use the new option, which is supported.", "サポートされる新しいオプションを使用してください。"},
        {"Copy the file, which has been changed.", "変更されたファイルをコピーしてください。"},
        {"The file, which has been changed, is copied to the disk.",
         "変更されたファイルは、ディスクにコピーされます。"},
        // (a verb that is a noun too closes the subject's clause before its infinitive)
        {"The files, which have been changed, need to be copied.",
         "変更されたファイルは、コピーする必要があります。"},
        // A condition whose subject is "no other ..." or "any of ..."; an instruction after
        // a comma and "and".
        {"When no other key is given, copy the file.",
         "他のキーが指定されていない場合は、ファイルをコピーします。"},
        {"Each time any of the users changes the file, the program stops.",
         "ユーザーのいずれかがファイルを変更するたびに、プログラムは停止します。"},
        {"Copy the file, and change the license.",
         "ファイルをコピーして、ライセンスを変更してください。"},
        // A noun in -ing ends a compound, never as its verb.
        {"You must check the file handling in the program.",
         "プログラムでファイルの処理を確認しなければなりません。"},
        // An adjective after the noun of a there-sentence describes it; "yet" in a denial is
        // まだ.
        {"There is no license available.", "利用可能なライセンスはありません。"},
        {"The file is not copied yet.", "ファイルはまだコピーされていません。"},
        // "use X to ...": the infinitive is the purpose of using it; elsewhere it says which.
        {"You can use the option to copy the file.",
         "ファイルをコピーするにはオプションを使用できます。"},
        {"The program has an option to copy the file.",
         "プログラムには、ファイルをコピーするオプションがあります。"},
        // "full" before its noun is complete; after be it stays full.
        {"Copy the full license.", "完全なライセンスをコピーしてください。"},
        {"The disk is full.", "ディスクはいっぱいです。"},
        // A verb-object preference holds for the subject of the passive too; "indicate if"
        // asks whether.
        {"Changes were made to the file.", "変更はファイルに加えられました。"},
        {"You must indicate if the file was changed.",
         "ファイルが変更されたかどうかを示さなければなりません。"},
        // "See X for Y": what the reader looks it up for (Yについては); a word in capitals
        // inside the sentence is a name, whatever verb it spells, said before the kind of
        // thing it names.
        {"Read the manual for the license.", "ライセンスについてはマニュアルを読んでください。"},
        {"Copy the file COPYING to the disk.", "COPYINGファイルをディスクにコピーしてください。"},
        // "on how to ...": the way spoken of; an instruction after a phrase and a comma stays
        // an instruction.
        {"Read the manual on how to copy the file.",
         "ファイルをコピーする方法についてマニュアルを読んでください。"},
        {"For the license, read the manual.", "ライセンスについては、マニュアルを読んでください。"},
        // A noun of a way or a cost with "of" and a gerund: the act modifies it directly;
        // two gerunds joined by "or" share their object.
        {"The way of copying the file is described in the manual.",
         "ファイルをコピーする方法は、マニュアルで説明されています。"},
        {"The ways of copying the file are described in the manual.",
         "ファイルをコピーする方法は、マニュアルで説明されています。"},
        {"You must check the license of copying or distributing the program.",
         "プログラムをコピーまたは配布することのライセンスを確認しなければなりません。"},
        // "most" before a plain noun: ほとんどの.
        {"Most users keep the license.", "ほとんどのユーザーはライセンスを保持します。"},
        // Before its verb a subject's "or" joins nouns, even one that could start a clause.
        {"No rights or licenses will be granted.", "権利またはライセンスは付与されることはありません。"},
        // "ask/tell X to ...": what X is asked to do (…ように X に).
        {"The program asks the user to change the file.",
         "プログラムはファイルを変更するようにユーザーに求めます。"},
        {"Tell the user to change the file.", "ファイルを変更するようにユーザーに教えてください。"},
        // A plural noun with a verb in its base form after ", and" is a clause of its own.
        {"The file is copied, and users keep the license.",
         "ファイルはコピーされ、ユーザーはライセンスを保持します。"},
        // "so (that)" right after a clause: its purpose (ように), said first; after a comma,
        // "so" gives the result, the clause before ので plain in the polite style too;
        // "And"/"But" opening a sentence.
        {"Copy the file so that users can read it.",
         "ユーザーが読むことができるように、ファイルをコピーしてください。"},
        {"You must keep the license so they know their rights.",
         "彼らが自分の権利を知るように、ライセンスを保持しなければなりません。"},
        {"The file is copied, so the program stops.",
         "ファイルはコピーされるので、プログラムは停止します。"},
        // (so do ", therefore" and ", and thus")
        {"The file is copied, therefore the program stops.",
         "ファイルはコピーされるので、プログラムは停止します。"},
        {"The file is copied, and thus the program stops.",
         "ファイルはコピーされるので、プログラムは停止します。"},
        {"And the program stops.", "また、プログラムは停止します。"},
        {"So the program stops.", "そのため、プログラムは停止します。"},
        // "to be" after a passive: the state it aims at.
        {"The keys are configured to be used.", "キーは使用されるように設定されています。"},
        // (what a thing is set to be is what it is set to, に)
        {"The user sets the file to be the license.",
         "ユーザーはライセンスにファイルを設定します。"},
        {"The program was written to be a license.",
         "プログラムはライセンスであるように書かれました。"},
        // A word before "it" or "them" after "and" is a second verb, whatever noun it is too;
        // the things just named go unsaid as its object.
        {"You should check the limits and key them.",
         "制限を確認し、入力するべきです。"},
        // "make it + adjective" and a that-clause or an infinitive: the act is made so
        // (made clear, …ことをはっきりさせる); made possible, easy or hard, by the verb itself (コピーできる
        // ようにする, 見つけやすくする, 見つけにくくする); a demonstrative before such a verb is
        // its subject, and what this, that or it makes so comes to be (これにより、…ように
        // なります).
        {"The license makes it clear that you may copy the file.",
         "ライセンスは、あなたがファイルをコピーすることができることをはっきりさせます。"},
        {"This makes it possible to copy the file.", "これにより、ファイルをコピーできるようになります。"},
        {"The option makes it easy to find the file.", "オプションはファイルを見つけやすくします。"},
        {"The option makes it difficult to find the file.", "オプションはファイルを見つけにくくします。"},
        // "how" and a clause after a verb: the question the verb bears on.
        {"The manual describes how the file is stored.",
         "マニュアルはファイルがどのように保存されるかを説明します。"},
        {"The option affects how the file is stored.",
         "オプションはファイルがどのように保存されるかに影響します。"},
        // "in the hope that" goes before the clause; a phrase after ", but" is set against it.
        {"The program is distributed in the hope that it will be useful.",
         "プログラムは、有用であることを願って配布されます。"},
        {"The program is distributed, but without warranty.",
         "プログラムは配布されますが、保証はありません。"},
        // A lower-case word before a verb in -s and its object is a command's name, kept as
        // written; before an object it is an instruction's verb.
        {"When the file is opened, print only opens the file.",
         "ファイルが開かれると、printはファイルだけを開きます。"},
        {"When the file is opened, print the file.",
         "ファイルが開かれたとき、ファイルを印刷します。"},
        // "only" after its noun at the end of a phrase: だけ, never the noun's head.
        {"Use the key only.", "キーだけを使用してください。"},
        // "only" before a phrase is no adjective: the phrase alone.
        {"The file is available only with the key.", "ファイルはキーでのみ利用可能です。"},
        {"You may copy the file for personal use only.",
         "個人の使用だけのためにファイルをコピーすることができます。"},
        // After a phrase it limits the phrase, said after its particle (キーでのみ); so does
        // an only before the verb when the object is already known (その, それ).
        {"Open the file with the key only.", "キーでのみファイルを開いてください。"},
        {"The program only sends your file to the user.", "プログラムはユーザーにのみファイルを送ります。"},
        {"The program only sends the file to the user.", "プログラムはユーザーにファイルだけを送ります。"},
        // ... and before a condition it makes it the one condition (場合にのみ), after the
        // clause (said after its topic) or opening the sentence.
        {"The file is copied only if the user opens the window.",
         "ファイルは、ユーザーが窓を開く場合にのみコピーされます。"},
        {"The file is available only when the user opens the window.",
         "ファイルは、ユーザーが窓を開く場合にのみ利用可能です。"},
        {"Only if the user opens the window, the file is copied.",
         "ユーザーが窓を開く場合にのみ、ファイルはコピーされます。"},
        // (an only before the verb with such a condition after the clause limits the
        // condition too)
        {"The program only copies the file if the user opens the window.",
         "プログラムは、ユーザーが窓を開く場合にのみファイルをコピーします。"},
        // "for" + who + "to" + a verb phrase after a noun: what the noun is for, with its
        // own subject (…ための), in the subject or after the verb.
        {"The license for the user to copy the file is included.",
         "ユーザーがファイルをコピーするためのライセンスは含められます。"},
        {"The program has a license for this to be free.",
         "プログラムには、これが自由であるためのライセンスがあります。"},
        // An adverb in -ly between be and its participle: still the passive.
        {"The file is not automatically copied.", "ファイルは自動的にコピーされません。"},
        // "where" and a clause after a verb: the place asked (どこで…か); "This is where":
        // the place said first, the clause is the sentence.
        {"The manual describes where the file is stored.",
         "マニュアルはファイルがどこで保存されるかを説明します。"},
        {"This is where the user opens the window.", "ここでは、ユーザーは窓を開きます。"},
        // A second participle after a passive shares it.
        {"The file is copied and distributed by the user.",
         "ファイルはコピーされ、ユーザーによって配布されます。"},
        {"The file was copied or removed.", "ファイルはコピーされ、または取り外されました。"},
        // Who thinks so between the noun and its relative clause: said after it with と.
        {"The user copies the files I think are old.",
         "ユーザーは古いと私が思うファイルをコピーします。"},
        {"The user copies the file that he thinks is free.",
         "ユーザーは自由だと彼が思うファイルをコピーします。"},
        // A fronted participle phrase whose last noun is named again between commas.
        {"Distributed under the license, version 2, the file may be copied.",
         "ライセンス、バージョン2の下で配布されて、ファイルはコピーすることができます。"},
        // A subject with its relative clause, or of two plain nouns, still makes a clause
        // after a subordinator; a subordinate clause inside a subject's relative clause is
        // said first within it.
        {"When the user who copies the file opens the window, the program stops.",
         "ファイルをコピーするユーザーが窓を開くと、プログラムは停止します。"},
        {"The program has a window where files and licenses are stored.",
         "プログラムには、ファイルとライセンスが保存される窓があります。"},
        {"The files that the user copies after the window is opened are removed.",
         "窓が開かれた後で、ユーザーがコピーするファイルは削除されます。"},
        // "cause X to ...", "make it ...": what is brought about, X doing it (…ようにする);
        // what is caused to be done is done by way of the thing (オプションにより、).
        {"The option causes the program to stop.", "オプションはプログラムが停止するようにします。"},
        {"The option causes the file to be copied.",
         "オプションにより、ファイルがコピーされます。"},
        {"Make it copy the file.", "それがファイルをコピーするようにしてください。"},
        // "too + adjective + to": so much that it cannot be done (…すぎて…できない).
        {"The file is too large to copy.", "ファイルは大きすぎてコピーできません。"},
        {"If the file is too large to be copied, the program stops.",
         "ファイルが大きすぎてコピーできない場合、プログラムは停止します。"},
        // Two conditions joined by "or"/"and", after the clause or before it; "then" closes
        // a condition without a comma.
        {"The program stops if you copy the file or if you open the window.",
         "ファイルをコピーする場合、または窓を開く場合、プログラムは停止します。"},
        {"If you copy the file then the program stops.",
         "ファイルをコピーする場合、プログラムは停止します。"},
        // An enumeration label opens each clause it labels.
        {"You may copy the file provided that (a) you keep the license and (b) you open the "
         "window.",
         "（a）ライセンスを保持し、（b）窓を開く限り、ファイルをコピーすることができます。"},
        // The state an object is kept in, after it (安全に保管する).
        {"Keep the window open.", "窓を開いたままに保ってください。"},
        {"You must keep the license free.", "ライセンスを自由に保たなければなりません。"},
        // (a participle closing the phrase is the state it was left in, ままにする, not a
        // thing of that kind kept)
        {"The program keeps the file copied.", "プログラムはファイルをコピーしたままにします。"},
        {"The program keeps the window locked when the user stops.",
         "プログラムは、ユーザーが停止したときに窓をロックしたままにします。"},
        // A phrase before the subject and its comma is said first: where (では), what for
        // (については; each of them, について; a reason, で), or with its own particle.
        {"On the disk, the file is copied.", "ディスクでは、ファイルはコピーされます。"},
        {"For the user, the program opens the window.",
         "ユーザーについては、プログラムは窓を開きます。"},
        {"For each user, the program opens the window.",
         "各ユーザーについて、プログラムは窓を開きます。"},
        {"For the same reason, the program opens the window.",
         "同じ理由で、プログラムは窓を開きます。"},
        {"With the key, the user opens the window.", "キーで、ユーザーは窓を開きます。"},
        // (With things of a kind, where it holds: では; with an option, given it: を指定すると.)
        {"With large files, the program opens the window.",
         "大きなファイルでは、プログラムは窓を開きます。"},
        {"With the -p option, the program opens the window.",
         "-pオプションを指定すると、プログラムは窓を開きます。"},
        // "be aware that ...", "note that ...": what to keep in mind, also after a condition.
        {"Be aware that the file is copied.", "ファイルはコピーされることに注意してください。"},
        {"If you open the window, be aware that the file is copied.",
         "窓を開く場合、ファイルはコピーされることに注意してください。"},
        {"Note that the file is copied.", "ファイルはコピーされることに注意してください。"},
        {"Note that if you open the window, the file is copied.",
         "窓を開く場合、ファイルはコピーされることに注意してください。"},
        // A passive of a condition with no comma after it: a clause after it is the main one.
        {"If the file is copied the window will be opened.",
         "ファイルがコピーされた場合は、窓は開かれます。"},
        // A clause with a condition before it and a reason after its comma: both first.
        {"Before you open the window, copy the file, because the program stops.",
         "窓を開く前に、プログラムが停止するため、ファイルをコピーしてください。"},
        // An adverb before a participle after its noun.
        {"The files automatically copied by the user are removed.",
         "ユーザーによって自動的にコピーされるファイルは削除されます。"},
        // A phrase between commas after the verb, before its object.
        {"You must keep, in the copy, the license.", "コピーにライセンスを保持しなければなりません。"},
        // An adverb of several words closing the sentence after a comma is said first.
        {"The program stops, for example.", "例えば、プログラムは停止します。"},
        // What the unsaid reader has is said as what there is (権限がありません).
        {"You do not have a license.", "ライセンスがありません。"},
        // "Permission is granted to ...": the act is what is permitted.
        {"Permission is granted to copy the file.", "ファイルをコピーすることが許可されています。"},
        {"Permission is not granted to copy the file.",
         "ファイルをコピーすることが許可されていません。"},
        // Verbs listed with commas and closed by and, or, and/or share the last one's object.
        {"You may copy, distribute and change the file.",
         "ファイルをコピー、配布、および変更することができます。"},
        {"You may copy, distribute, or change the file.",
         "ファイルをコピー、配布、または変更することができます。"},
        {"You may copy, distribute and/or change the file.",
         "ファイルをコピー、配布、および/または変更することができます。"},
        // So do a statement's verbs in the third person; predicates of one subject listed with
        // commas may close with "and" and no comma before it.
        {"The user copies, distributes and changes the file.",
         "ユーザーはファイルをコピー、配布、および変更します。"},
        {"The user opens the window, copies the file and closes the window.",
         "ユーザーは、窓を開き、ファイルをコピーし、窓を閉めます。"},
        // "..., not X": what the clause is not about, said first; "not just X": what it holds
        // for besides (だけでなく).
        {"The user copies the file, not the license.",
         "ユーザーは、ライセンスではなく、ファイルをコピーします。"},
        {"The user copies the file, not just the license.",
         "ユーザーは、ライセンスだけでなく、ファイルをコピーします。"},
        // "in order to" says the purpose as "to" does, first or after the clause.
        {"In order to copy the file, you must open the window.",
         "ファイルをコピーするには、窓を開かなければなりません。"},
        {"Open the window in order to copy the file.",
         "ファイルをコピーするには、窓を開いてください。"},
        // A subject's clause between commas, then a verb in -s that is also a plural noun.
        {"The user, who is in charge of the file, copies the license.",
         "ファイルを担当しているユーザーはライセンスをコピーします。"},
        // "It is recommended that/to ...": the act is what is recommended.
        {"It is recommended that you copy the file.", "ファイルをコピーすることをお勧めします。"},
        {"It is recommended to copy the file.", "ファイルをコピーすることをお勧めします。"},
        // (denied: ことはお勧めしません)
        {"It is not recommended to copy the file.", "ファイルをコピーすることはお勧めしません。"},
        {"The user recommends that you copy the file.",
         "ユーザーはファイルをコピーすることを勧めます。"},
        // The writers' advice is humble; a passive in the base form after it is the act
        // itself, the thing its object.
        {"We recommend that the file be copied.", "ファイルをコピーすることをお勧めします。"},
        {"It is recommended that the file be copied.", "ファイルをコピーすることをお勧めします。"},
        {"We do not recommend copying the file.", "ファイルをコピーすることをお勧めしません。"},
        // What a program would do before a change is what it used to do (以前は、…していました).
        {"Before, the file would be copied.", "以前は、ファイルはコピーされていました。"},
    };
    for (const auto& c : cases) {
        auto r = t.translate(c.english, polite);
        EXPECT_EQ(r.output(), c.japanese) << c.english;
        expectConsistent(c.english, r);
    }
}

// A word that is a denial already (an adjective's entry such as 影響を受けない) is said
// politely as the verb's or ある's denial, never with です; an adjective merely ending in ない
// keeps です, and a plain adjective denied politely says くありません.
TEST(Japanese, ADenialAlreadyIsSaidPolitelyWithMasen) {
    namespace ja = wb::engine::ja;
    // dictionary form, polite present, polite past
    const struct {
        const char *dict, *polite, *politePast;
    } cases[] = {
        {"影響を受けない", "影響を受けません", "影響を受けませんでした"},
        {"一致しない", "一致しません", "一致しませんでした"},
        {"分からない", "分かりません", "分かりませんでした"},
        {"釣り合わない", "釣り合いません", "釣り合いませんでした"},
        {"空でない", "空ではありません", "空ではありませんでした"},
        {"全体ではない", "全体ではありません", "全体ではありませんでした"},
        {"正しくない", "正しくありません", "正しくありませんでした"},
        {"互換性のない", "互換性がありません", "互換性がありませんでした"},
        {"確信がない", "確信がありません", "確信がありませんでした"},
        {"1つしかない", "1つしかありません", "1つしかありませんでした"},
        {"少ない", "少ないです", "少なかったです"},
        {"危ない", "危ないです", "危なかったです"},
    };
    ja::Form polite, politePast;
    polite.polite = politePast.polite = politePast.past = true;
    for (const auto& c : cases) {
        EXPECT_EQ(ja::finite(c.dict, ja::PredType::IAdjective, polite).text(), c.polite);
        EXPECT_EQ(ja::finite(c.dict, ja::PredType::IAdjective, politePast).text(), c.politePast);
    }
    ja::Form politeDenied;
    politeDenied.polite = politeDenied.negative = true;
    EXPECT_EQ(ja::finite("望ましい", ja::PredType::IAdjective, politeDenied).text(), "望ましくありません");
    EXPECT_EQ(ja::finite("いい", ja::PredType::IAdjective, politeDenied).text(), "よくありません");
}

// A hexadecimal number is one token kept as written; "0x" with a letter after it that is
// no hex digit, or digits run on into other letters, is not one.
TEST(Tokenizer, KeepsHexadecimalNumbersWhole) {
    const struct {
        const char* text;
        std::vector<std::string> surfaces;
    } cases[] = {
        {"Set it to 0x1F.", {"Set", "it", "to", "0x1F", "."}},
        {"Masks 0xff, 0XFF00 and 0x0.", {"Masks", "0xff", ",", "0XFF00", "and", "0x0", "."}},
        {"Use 0x1Fg or 0xz.", {"Use", "0", "x1Fg", "or", "0", "xz", "."}},
        // (the prefix written alone)
        {"An initial 0x or 0X.", {"An", "initial", "0x", "or", "0X", "."}},
        // A name numbered after '#' is one token too.
        {"For PKCS#11 providers.", {"For", "PKCS#11", "providers", "."}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> surfaces;
        for (const auto& t : tokenize(c.text, {})) surfaces.push_back(t.surface);
        EXPECT_EQ(surfaces, c.surfaces) << c.text;
    }
}

TEST(Tokenizer, KeepsAPlaceholderInAngleBracketsWhole) {
    const struct {
        const char* text;
        std::vector<std::string> surfaces;
    } cases[] = {
        {"Use git worktree add <path>.", {"Use", "git", "worktree", "add", "<path>", "."}},
        {"It uses remote-<transport> and <ref-name_2.x>.",
         {"It", "uses", "remote", "-", "<transport>", "and", "<ref-name_2.x>", "."}},
        // (a comparison, or brackets around more than a word, are marks of their own)
        {"If a < b, see <a b>.", {"If", "a", "<", "b", ",", "see", "<", "a", "b", ">", "."}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> surfaces;
        for (const auto& t : tokenize(c.text, {})) surfaces.push_back(t.surface);
        EXPECT_EQ(surfaces, c.surfaces) << c.text;
    }
}
