/*
 * Drives one engine object through its TS_ calls and checks return codes, texts and files. A
 * translation call makes its sentence the current one, and the per-word, choice and save calls
 * then refer to that sentence, so the order of calls within a test matters. Strings cross the
 * engine boundary as Shift-JIS bytes with byte offsets, while the expectations are mostly written
 * in UTF-8. Capacities are in-out values, set before a call and read back as the used size. The
 * fixture gives a test its own engine and temporary home; the EngineHome tests build bare engines
 * to check installation errors.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "wb/engine/tran_engine_ej.h"
#include "engine_test_util.h"

namespace fs = std::filesystem;
using namespace wb::engine;
using namespace wb::engine::testing;

namespace {

// Wraps the engine's buffer handling so that tests can work with strings and vectors. The helpers
// share engine_ and its current sentence: translate sets it, current, candidates and info read it,
// and restore replaces it with a saved one. The helpers report failures without ending the test,
// except restore, which hands back the raw code.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/wb-engine-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        // The lexicon has to be in place before TS_init. The home is still empty here, and without
        // a lexicon handed over a home lacking its files makes TS_init answer kTSErrNotInstalled,
        // as the EngineHome tests show.
        engine_.setSystemLexicon(fixtureLexicon());
        ASSERT_EQ(engine_.TS_init(home_), 0);
    }
    void TearDown() override {
        // Deleting entries needs write and search rights on the folder, so the owner's rights are
        // restored before the removal.
        fs::permissions(home_, fs::perms::owner_all);
        fs::remove_all(home_);
    }

    // Translates UTF-8 to UTF-8 and leaves the sentence current for the other helpers. A
    // non-negative code counts as success. On a negative one the test is marked as failed and an
    // empty string comes back, because the output buffer may then hold nothing usable. The raw
    // code goes to rc if the caller passes a pointer.
    std::string translate(const std::string& english, int* rc = nullptr) {
        TRText out;
        uint32_t length = sizeof(TRText);
        TRPhrase origPhrase{}, tranPhrase{};
        const int r = engine_.TS_translateSimple(0, 0, sjis(english).c_str(), "", &length, out,
                                                 &origPhrase, &tranPhrase);
        if (rc) *rc = r;
        EXPECT_GE(r, 0) << english;
        return r >= 0 ? utf8(out) : std::string();
    }
    // Passes the English bytes on without conversion, so the offsets in marks count bytes of
    // exactly this string. The engine fills the out table with the places of the marked phrases in
    // the translation.
    std::string translateMarked(const std::string& english, TRPhrase* marks, TRPhrase* out) {
        TRText text;
        uint32_t length = sizeof(TRText);
        EXPECT_EQ(engine_.TS_translateSimple(0, 0, english.c_str(), "", &length, text, marks, out),
                  0);
        return utf8(text);
    }
    // Asks the engine for the text again instead of remembering it, so a change made by
    // TS_setWord, TS_setHinshi, TS_setTran or restore shows up here.
    std::string current() {
        TRText out;
        uint32_t length = sizeof(TRText);
        EXPECT_EQ(engine_.TS_getTrnTxt(0, &length, out), 0);
        return utf8(out);
    }
    // Lists the translations offered for a word of the current sentence, counted from 0. An entry
    // begins with the two-character number of the dictionary it came from: "01本" is 本 from the
    // dictionary listed as S01.
    std::vector<std::string> candidates(int word) {
        auto info = std::make_unique<TRInfo>();
        uint32_t length = kTRInfoSize;
        int count = 0;
        EXPECT_EQ(engine_.TS_getWord(0, word, &count, &length, info.get(), 0), 0);
        std::vector<std::string> out;
        const char* p = reinterpret_cast<const char*>(info->data);
        // The entries lie one after another, each closed by a NUL, so the pointer moves on by the
        // entry's length plus one.
        for (int i = 0; i < count; ++i, p += std::strlen(p) + 1) out.push_back(utf8(p));
        return out;
    }
    // Saves the current sentence as analysis data. The call lowers length from the capacity to the
    // size really used, and the vector takes just that many bytes, which lets tests damage or
    // shorten the data precisely.
    std::vector<unsigned char> info() {
        auto buffer = std::make_unique<TRInfo>();
        uint32_t length = 64004;
        TRPhrase a{}, b{};
        EXPECT_EQ(engine_.TS_getInfo(0, &length, buffer.get(), &a, &b), 0);
        return {buffer->data, buffer->data + length};
    }
    // Makes a saved sentence current again. The code is returned unchecked because some tests
    // expect a refusal. The English text must be the one the data was saved for.
    int restore(const std::vector<unsigned char>& data, const std::string& english) {
        return engine_.TS_setInfo(0, sjis(english).c_str(), "", uint32_t(data.size()),
                                  data.data(), nullptr, nullptr);
    }

    std::string home_;
    // Googletest builds a new fixture object for each test, so modes, dictionary lists and the
    // current sentence do not carry over from one test to the next.
    TRTranEngineEJ engine_;
};

TEST_F(EngineTest, AnswersThatDoNotFitAreErrorsAndWriteNothingPastTheCapacity) {
    const std::string english = "I read a book.";
    translate(english);
    // The filler makes stray writes visible: with a capacity of 3 the engine may touch indexes 0
    // to 2, so index 3 must still hold '#'.
    std::vector<char> buffer(64, '#');
    uint32_t length = 3;
    EXPECT_EQ(engine_.TS_getTrnTxt(0, &length, buffer.data()), kTSErrTooSmall);
    EXPECT_EQ(buffer[3], '#');
    TRPhrase p{}, q{};
    length = 3;
    EXPECT_EQ(engine_.TS_translateSimple(0, 0, sjis(english).c_str(), "", &length, buffer.data(),
                                         &p, &q),
              kTSErrTooSmall);
    EXPECT_EQ(buffer[3], '#');

    // 64,004 stands for a 64,000-byte buffer; a smaller capacity that the data exceeds fails.
    auto data = std::make_unique<TRInfo>();
    std::memset(data->data, '#', kTRInfoSize);
    length = 10;
    EXPECT_EQ(engine_.TS_getInfo(0, &length, data.get(), &p, &q), kTSErrTooSmall);
    // Here even the bytes within the capacity stay untouched, so a caller does not find half a
    // data block after the error.
    EXPECT_EQ(data->data[0], '#');
    length = 64004;
    ASSERT_EQ(engine_.TS_getInfo(0, &length, data.get(), &p, &q), 0);
    EXPECT_LE(length, kTRInfoSize);
    // The size is reported twice, through the argument and inside the block, and the two must
    // agree.
    EXPECT_EQ(data->length, length);

    int count = 0;
    length = 2;
    EXPECT_EQ(engine_.TS_getWord(0, 3, &count, &length, data.get(), 1), kTSErrTooSmall);
    char names[4];
    // A class name such as 名 takes two Shift-JIS bytes and its NUL a third, so a capacity of two
    // cannot hold one.
    length = 2;
    EXPECT_EQ(engine_.TS_getHinshi(0, 0, &count, &length, names), kTSErrTooSmall);
    TRRangeList ranges;
    int word = 0;
    length = 20;
    EXPECT_EQ(engine_.TS_getEquiv(0, 0, 0, &word, &length, &ranges), kTSErrTooSmall);
    TRText version;
    length = sizeof(version);
    EXPECT_EQ(engine_.TS_version(&length, version), 0);
    EXPECT_GT(length, 0u);
}

TEST_F(EngineTest, OriginalsWithoutTerminatorWithinATextAreRejected) {
    // The block is exactly as long as the largest text and has no NUL in it. The engine must stop
    // looking at that limit; a plain strlen would run off the end of the allocation.
    std::vector<char> unterminated(kTRTextSize, 'a');
    TRText out;
    uint32_t length = sizeof(out);
    EXPECT_EQ(engine_.TS_translateSimple(0, 0, unterminated.data(), "", &length, out, nullptr,
                                         nullptr),
              kTSErrArgument);
}

TEST_F(EngineTest, AlternativesDifferWhereAWordHasSeveralTranslations) {
    auto buffer = std::make_unique<TRInfo>();
    uint32_t length = 4096;
    int count = 0;
    // Asks for up to 10 alternatives. The count comes back separately, and the texts are stored
    // back to back, each with its NUL, like the entries of TS_getWord.
    ASSERT_EQ(engine_.TS_translate(0, 10, 0, sjis("I read a book.").c_str(), &count, &length,
                                   buffer.get(), nullptr),
              0);
    ASSERT_GE(count, 2);
    std::vector<std::string> alternatives;
    const char* p = reinterpret_cast<const char*>(buffer->data);
    for (int i = 0; i < count; ++i, p += std::strlen(p) + 1) alternatives.push_back(utf8(p));
    for (int i = 1; i < count; ++i) EXPECT_NE(alternatives[0], alternatives[i]);
    EXPECT_NE(alternatives[0].find("本"), std::string::npos);
    const auto other = std::find_if(alternatives.begin(), alternatives.end(), [](auto& a) {
        return a.find("書籍") != std::string::npos;
    });
    ASSERT_NE(other, alternatives.end());
    // TS_setTran takes the position within the list just returned, counted from 0, so count itself
    // is the first invalid value.
    const int index = int(other - alternatives.begin());
    EXPECT_EQ(engine_.TS_setTran(0, index), 0);
    EXPECT_EQ(current(), *other);
    EXPECT_EQ(engine_.TS_setTran(0, count), kTSErrArgument);

    // Never more than asked for, nor more than the capacity holds.
    int fewer = 0;
    length = 4096;
    ASSERT_EQ(engine_.TS_translate(0, 1, 0, sjis("I read a book.").c_str(), &fewer, &length,
                                   buffer.get(), nullptr),
              0);
    EXPECT_EQ(fewer, 1);
    // With a single alternative the reported length is its text plus the closing NUL.
    EXPECT_EQ(length, std::strlen(reinterpret_cast<const char*>(buffer->data)) + 1);
    length = uint32_t(length + 1);  // room for the first and one more byte
    // The first 64 bytes are overwritten so that remains of the earlier call cannot pass for a
    // fresh answer and a write beyond the reported length is noticed.
    std::memset(buffer->data, '#', 64);
    ASSERT_EQ(engine_.TS_translate(0, 10, 0, sjis("I read a book.").c_str(), &fewer, &length,
                                   buffer.get(), nullptr),
              0);
    // Ten were allowed, but the second text does not fit in the one spare byte. The list ends at
    // the last whole entry, and this is a success, not kTSErrTooSmall.
    EXPECT_EQ(fewer, 1);
    EXPECT_EQ(buffer->data[length], '#');
    // The valid positions follow the most recent list. That one had a single entry, so position 1,
    // valid a moment ago, is refused.
    EXPECT_EQ(engine_.TS_setTran(0, 1), kTSErrArgument);
    // The full list has to be requested again before index means the 書籍 alternative once more.
    length = 4096;
    ASSERT_EQ(engine_.TS_translate(0, 10, 0, sjis("I read a book.").c_str(), &count, &length,
                                   buffer.get(), nullptr),
              0);
    ASSERT_EQ(engine_.TS_setTran(0, index), 0);

    // Marked units stay whole in every alternative, and the first is the translation itself.
    const std::string marked = "I read a New Book Store book.";
    TRPhrase marks{};
    marks.count = 1;
    // Both ends are byte offsets and the end is inclusive: the phrase starts at 9 and is 14 bytes
    // long, so it ends at 9 + 14 - 1 = 22.
    marks.entries[0] = TRPhraseEntry{1, 9, 22};  // "New Book Store"
    length = 4096;
    ASSERT_EQ(engine_.TS_translate(0, 10, 0, marked.c_str(), &fewer, &length, buffer.get(),
                                   &marks),
              0);
    ASSERT_GE(fewer, 2);
    std::vector<std::string> kept;
    p = reinterpret_cast<const char*>(buffer->data);
    for (int i = 0; i < fewer; ++i, p += std::strlen(p) + 1) kept.push_back(utf8(p));
    for (const auto& a : kept) EXPECT_NE(a.find("New Book Store"), std::string::npos) << a;
    EXPECT_NE(kept[1], kept[0]);
    TRPhrase unused{};
    EXPECT_EQ(translateMarked(marked, &marks, &unused), kept[0]);
    // The marked sentence has become the current one, so the plain sentence is translated and its
    // alternative adopted again before it is saved.
    length = 4096;
    ASSERT_EQ(engine_.TS_translate(0, 10, 0, sjis("I read a book.").c_str(), &count, &length,
                                   buffer.get(), nullptr),
              0);
    ASSERT_EQ(engine_.TS_setTran(0, index), 0);

    // The adopted alternative keeps its choice through its analysis data.
    const auto data = info();
    // Translating something else in between replaces the current sentence, so the text checked
    // below can come from nothing but the restored data.
    translate("I read.");
    ASSERT_EQ(restore(data, "I read a book."), 0);
    EXPECT_EQ(current(), *other);
}

TEST_F(EngineTest, CandidatesChoicesAndPartsOfSpeechOfAWord) {
    translate("I read a book.");
    const int book = 3;
    EXPECT_EQ(candidates(book), (std::vector<std::string>{"01本", "01書籍"}));
    EXPECT_EQ(engine_.TS_setWord(0, book, 1), 0);
    EXPECT_NE(current().find("書籍"), std::string::npos);
    EXPECT_EQ(current().find("本"), std::string::npos);
    // Two error codes are kept apart: a candidate that does not exist (2 where there are two) is a
    // bad argument, while a word number outside the sentence, above or below, is a range error.
    EXPECT_EQ(engine_.TS_setWord(0, book, 2), kTSErrArgument);
    EXPECT_EQ(engine_.TS_setWord(0, 99, 0), kTSErrWordRange);
    EXPECT_EQ(engine_.TS_setWord(0, -1, 0), kTSErrWordRange);

    char names[1024];
    uint32_t length = sizeof(names);
    int count = 0;
    ASSERT_EQ(engine_.TS_getHinshi(0, book, &count, &length, names), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(utf8(names), "名");
    EXPECT_EQ(engine_.TS_setHinshi(0, book, 1), kTSErrArgument);
    EXPECT_EQ(engine_.TS_setHinshi(0, book, 0), 0);

    // Every class offered can be chosen, and the word is then read in it.
    EXPECT_EQ(translate("I read this book."), "私はこの本を読む。");
    const int self = 2;
    length = sizeof(names);
    ASSERT_EQ(engine_.TS_getHinshi(0, self, &count, &length, names), 0);
    ASSERT_EQ(count, 2);
    // The class names are NUL-separated, so the second begins one byte after the end of the first.
    EXPECT_EQ(utf8(names + std::strlen(names) + 1), "代");
    ASSERT_EQ(engine_.TS_setHinshi(0, self, 1), 0);
    EXPECT_NE(current().find("これ"), std::string::npos) << current();
    length = sizeof(names);
    ASSERT_EQ(engine_.TS_getHinshi(0, self, &count, &length, names), 0);
    // The chosen class moves to the front of the list, so position 0 means the class now in use
    // and the positions from before the choice no longer apply.
    EXPECT_EQ(utf8(names), "代");
    EXPECT_EQ(candidates(self).front(), "01これ");

    // The choice is kept with the sentence: restored and edited again, the word stays in it.
    const std::string chosen = current();
    const auto stored = info();
    translate("I read a book.");
    ASSERT_EQ(restore(stored, "I read this book."), 0);
    EXPECT_EQ(current(), chosen);
    // Choosing for book builds the sentence anew, and the restored class of "this" has to survive
    // that.
    ASSERT_EQ(engine_.TS_setWord(0, 3, 1), 0);  // another word: 書籍
    EXPECT_NE(current().find("これ"), std::string::npos) << current();
    EXPECT_NE(current().find("書籍"), std::string::npos) << current();
}

TEST_F(EngineTest, PerWordQuestionsReferToTheSentenceLastRestored) {
    translate("I read a book.");
    ASSERT_EQ(engine_.TS_setWord(0, 3, 1), 0);
    const auto bookData = info();
    // This sentence is too short to have a word 3, so a number that was valid for the previous
    // sentence is now out of range.
    translate("They read.");
    EXPECT_EQ(engine_.TS_setWord(0, 3, 0), kTSErrWordRange);

    ASSERT_EQ(restore(bookData, "I read a book."), 0);
    EXPECT_EQ(candidates(3).size(), 2u);
    EXPECT_NE(current().find("書籍"), std::string::npos);  // the stored choice comes back

    TRRangeList ranges;
    uint32_t length = sizeof(ranges);
    int word = -1;
    const int bookAt = int(std::string("I read a ").size());
    // The second argument picks the side, 0 for the original and 1 for the translation. Offset 10
    // is the first o of book, which starts at 9: a position inside a word finds it as well as its
    // first byte.
    ASSERT_EQ(engine_.TS_getEquiv(0, 0, bookAt + 1, &word, &length, &ranges), 0);
    EXPECT_EQ(word, 3);
    ASSERT_EQ(ranges.origCount, 1);
    EXPECT_EQ(ranges.ranges[0].start, bookAt);
    EXPECT_EQ(ranges.ranges[0].length, 4);
    ASSERT_GE(ranges.tranCount, 1);
    // The ranges count Shift-JIS bytes, so the text is converted back before it is cut; the same
    // numbers would split characters in UTF-8.
    const std::string tran = sjis(current());
    // The table holds the original's ranges first and the translation's after them. With origCount
    // equal to 1, the first translation range is at index 1.
    const auto& r = ranges.ranges[1];
    EXPECT_EQ(tran.substr(r.start, r.length), sjis("書籍"));
    // And from the translation side back to the same word.
    int back = -1;
    length = sizeof(ranges);
    ASSERT_EQ(engine_.TS_getEquiv(0, 1, r.start, &back, &length, &ranges), 0);
    EXPECT_EQ(back, 3);

    // Data that is not ours, or cut short, is refused, and the sentence before it is no longer
    // the one the per-word messages answer about or edit.
    std::vector<unsigned char> bad = bookData;
    bad[0] = 0x20;
    EXPECT_EQ(restore(bad, "I read a book."), kTSErrBadData);
    EXPECT_EQ(engine_.TS_setWord(0, 3, 0), kTSErrNoSentence);
    // Makes a valid sentence current again, so that the errors checked next are caused by the
    // shortened data and not left over from the refusal above.
    ASSERT_EQ(restore(bookData, "I read a book."), 0);
    bad = bookData;
    bad.resize(bad.size() - 20);
    EXPECT_EQ(restore(bad, "I read a book."), kTSErrBadData);
    TRText text;
    length = sizeof(text);
    EXPECT_EQ(engine_.TS_getTrnTxt(0, &length, text), kTSErrNoSentence);
    int count = 0;
    auto words = std::make_unique<TRInfo>();
    length = kTRInfoSize;
    EXPECT_EQ(engine_.TS_getWord(0, 3, &count, &length, words.get(), 0), kTSErrNoSentence);
}

TEST_F(EngineTest, LearnedChoiceChangesTheNextTranslationAndPersists) {
    const std::string learnPath = home_ + "/learn/mine.tsv";
    // The list is made of entries that each start with a tab: a letter for the kind, a
    // two-character number, then a path where one is needed. L02 names the learning file and S01
    // the system dictionary.
    ASSERT_EQ(engine_.TS_setDictName(0, sjis("\tL02" + learnPath + "\tS01").c_str()), 0);
    // P turns on remembering. With W alone the same TS_setWord call changes the sentence but
    // stores nothing.
    ASSERT_EQ(engine_.TS_setmode(0, "WP"), 0);
    int flag = 0;
    ASSERT_EQ(engine_.TS_canLearn(0, &flag), 0);
    EXPECT_EQ(flag & 1, 1);

    const std::string before = translate("They read a book.");
    EXPECT_NE(before.find("本"), std::string::npos);
    // This one call changes the sentence and saves the choice. The learn folder did not exist
    // before, so the engine has to create it along with the file.
    ASSERT_EQ(engine_.TS_setWord(0, 3, 1), 0);
    EXPECT_TRUE(fs::exists(learnPath));

    const std::string after = translate("It is a book.");
    EXPECT_NE(after.find("書籍"), std::string::npos) << after;
    // The prefix 02 shows that the first candidate now comes from the learning dictionary L02 and
    // no longer from S01.
    EXPECT_EQ(candidates(3).front(), "02書籍");

    // A new engine on the same files remembers it.
    TRTranEngineEJ again;
    again.setSystemLexicon(fixtureLexicon());
    ASSERT_EQ(again.TS_init(home_), 0);
    ASSERT_EQ(again.TS_setDictName(0, sjis("\tL02" + learnPath + "\tS01").c_str()), 0);
    // P is left out on purpose: choices already stored are applied without it, although new ones
    // would not be recorded.
    ASSERT_EQ(again.TS_setmode(0, "W"), 0);
    TRText out;
    uint32_t length = sizeof(out);
    ASSERT_EQ(again.TS_translateSimple(0, 0, sjis("A book.").c_str(), "", &length, out, nullptr,
                                       nullptr),
              0);
    EXPECT_NE(utf8(out).find("書籍"), std::string::npos);

    // Forgetting it brings the system dictionary's first choice back.
    EXPECT_EQ(engine_.TS_delLearn(0, "BOOK"), 0);
    // The entry was made from "book" and removed as "BOOK", so case does not matter. The second
    // attempt must find nothing, which proves the first removed it.
    EXPECT_EQ(engine_.TS_delLearn(0, "book"), kTSErrNotFound);
    EXPECT_NE(translate("It is a book.").find("本"), std::string::npos);
}

TEST_F(EngineTest, ChoicesAreNotLearnedWhenRememberingIsOff) {
    const std::string learnPath = home_ + "/user/learn.tsv";
    ASSERT_EQ(engine_.TS_setDictName(0, sjis("\tL02" + learnPath + "\tS01").c_str()), 0);
    ASSERT_EQ(engine_.TS_setmode(0, "W"), 0);
    translate("I read a book.");
    ASSERT_EQ(engine_.TS_setWord(0, 3, 1), 0);
    EXPECT_NE(translate("A book.").find("本"), std::string::npos);
    // Switching remembering on learns the choices already made in the current sentence.
    translate("I read a book.");
    // A newly translated sentence starts without the earlier choice, so it has to be made again
    // before remembering is switched on.
    ASSERT_EQ(engine_.TS_setWord(0, 3, 1), 0);
    ASSERT_EQ(engine_.TS_setLearn(0, 1), 0);
    EXPECT_NE(translate("A book.").find("書籍"), std::string::npos);
}

TEST_F(EngineTest, LearningThatCannotBeWrittenIsAnErrorAndChangesNothing) {
    const std::string dir = home_ + "/learned";
    fs::create_directories(dir);
    const std::string path = dir + "/learn.tsv";
    // A line of the learning file holds the word, its class and its translations, separated by
    // tabs. The entry for pen must survive when the engine rewrites the file.
    std::ofstream(path) << "pen\tN\tペン\n";
    ASSERT_EQ(engine_.TS_setDictName(0, sjis("\tL02" + path + "\tS01").c_str()), 0);
    ASSERT_EQ(engine_.TS_setmode(0, "WP"), 0);
    translate("I read a book.");
    // Choosing the candidate that is already first is recorded too. The chosen translation is
    // written first and the others follow after a bar, giving 本|書籍.
    ASSERT_EQ(engine_.TS_setWord(0, 3, 0), 0);
    // Saved by a rename: the file holds both entries and no temporary file stays behind.
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("book\tN\t本|書籍"), std::string::npos) << text;
    EXPECT_NE(text.find("pen\tN\tペン"), std::string::npos) << text;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // The folder turns into a file: nothing can be written there any more.
    fs::remove_all(dir);
    // With a plain file where the folder was, opening a path below it fails whatever the rights
    // are. Removing write permission would not stop a test run as root.
    std::ofstream(dir) << "x";
    translate("I read a book.");
    EXPECT_EQ(engine_.TS_setWord(0, 3, 1), kTSErrWrite);
    // The failed choice must not linger in memory either, or this sentence would come out with 書籍.
    EXPECT_NE(translate("A book.").find("本"), std::string::npos);
}

TEST_F(EngineTest, PerWordChoicesAndModeLettersChangeTheOutput) {
    const std::string plain = translate("I can read a book.");
    // Sets a fixed translation for a word in one class. An empty translation takes the setting
    // away again, which the comparison with plain confirms.
    ASSERT_EQ(engine_.TS_setYakuMode("can", "AUX", "", sjis("ことが可能だ").c_str()), 0);
    const std::string chosen = translate("I can read a book.");
    EXPECT_NE(chosen.find("ことが可能"), std::string::npos) << chosen;
    ASSERT_EQ(engine_.TS_setYakuMode("can", "AUX", "", ""), 0);
    EXPECT_EQ(translate("I can read a book."), plain);

    // A grouped word: one translation per context, tab-separated.
    const std::string nouns = translate("I read a book and a letter.");
    // The two lists are matched by position: a with 、, b with や, c with そして and d with および.
    // Joining two nouns then gives 本や手紙, which uses the second pair.
    ASSERT_EQ(engine_.TS_setYakuMode("and", "C", "a\tb\tc\td",
                                     sjis("、\tや\tそして\tおよび").c_str()),
              0);
    const std::string grouped = translate("I read a book and a letter.");
    EXPECT_NE(grouped, nouns);
    EXPECT_NE(grouped.find("本や手紙"), std::string::npos) << grouped;

    ASSERT_EQ(engine_.TS_setmode(0, "D"), 0);
    const std::string polite = translate("I read a book.");
    EXPECT_EQ(polite, "私は本を読みます。");
    // A mode string replaces the previous one as a whole, so the empty string switches the polite
    // style off again.
    ASSERT_EQ(engine_.TS_setmode(0, ""), 0);
    EXPECT_EQ(translate("I read a book."), "私は本を読む。");

    // The other letters reach the transfer core as they are, alone or together.
    const struct {
        const char* mode;
        const char* english;
        const char* expected;
    } letters[] = {
        {"E", "They will visit Tokyo.", "彼らはTokyoを訪問する。"},
        {"X", "I read the IBM book.", "私はIBM本を読む。"},
        {"WPEXD", "They will visit Tokyo.", "彼らはTokyoを訪問します。"},
    };
    for (const auto& c : letters) {
        ASSERT_EQ(engine_.TS_setmode(0, c.mode), 0);
        EXPECT_EQ(translate(c.english), c.expected) << c.mode;
    }
}

TEST_F(EngineTest, PhraseMarksAreKeptWholeAndMappedOntoTheTranslation) {
    const std::string english = "I read New Book Store.";
    TRPhrase orig{}, tran{};
    orig.count = 1;
    orig.entries[0] = TRPhraseEntry{1, 7, 20};  // "New Book Store", end inclusive
    TRText out;
    uint32_t length = sizeof(out);
    ASSERT_EQ(engine_.TS_translateSimple(0, 0, english.c_str(), "", &length, out, &orig, &tran),
              0);
    // The text stays in Shift-JIS because the offsets in tran count its bytes; it is converted
    // only for the failure message.
    const std::string text = out;
    ASSERT_EQ(tran.count, 1);
    EXPECT_EQ(tran.entries[0].level, 1);
    const std::string marked =
        text.substr(tran.entries[0].start, tran.entries[0].end - tran.entries[0].start + 1);
    EXPECT_EQ(marked, "New Book Store") << utf8(text);

    // The analysis data hands both tables back: the original's marks first.
    auto data = std::make_unique<TRInfo>();
    uint32_t infoLength = 64004;
    TRPhrase first{}, second{};
    ASSERT_EQ(engine_.TS_getInfo(0, &infoLength, data.get(), &first, &second), 0);
    ASSERT_EQ(first.count, 1);
    EXPECT_EQ(first.entries[0].start, 7);
    EXPECT_EQ(first.entries[0].end, 20);
    ASSERT_EQ(second.count, 1);
    EXPECT_EQ(second.entries[0].start, tran.entries[0].start);

    // A phrase nested in a marked unit keeps its place within the unit.
    orig.count = 2;
    // Level 2 lies inside the level 1 phrase: bytes 11 to 14 within 7 to 20. It gets its own place
    // in the translation, inside that of the outer phrase.
    orig.entries[1] = TRPhraseEntry{2, 11, 14};  // "Book"
    length = sizeof(out);
    ASSERT_EQ(engine_.TS_translateSimple(0, 0, english.c_str(), "", &length, out, &orig, &tran),
              0);
    ASSERT_EQ(tran.count, 2) << utf8(out);
    EXPECT_EQ(std::string(out).substr(tran.entries[1].start,
                                      tran.entries[1].end - tran.entries[1].start + 1),
              "Book");
    EXPECT_EQ(tran.entries[1].level, 2);

    // A mark of one byte is a mark; one whose end lies on the NUL is not.
    orig.count = 1;
    // Since ends are inclusive, start 0 and end 0 cover one byte and must not be taken for an
    // empty mark.
    orig.entries[0] = TRPhraseEntry{1, 0, 0};  // "I", kept as it stands
    length = sizeof(out);
    ASSERT_EQ(engine_.TS_translateSimple(0, 0, english.c_str(), "", &length, out, &orig, &tran),
              0);
    ASSERT_EQ(tran.count, 1);
    EXPECT_EQ(std::string(out).substr(tran.entries[0].start,
                                      tran.entries[0].end - tran.entries[0].start + 1),
              "I");
    // The text has 22 bytes, at offsets 0 to 21, so 22 is the NUL. Such a mark is dropped
    // altogether, not shortened to fit.
    orig.entries[0] = TRPhraseEntry{1, 7, int16_t(english.size())};
    length = sizeof(out);
    ASSERT_EQ(engine_.TS_translateSimple(0, 0, english.c_str(), "", &length, out, &orig, &tran),
              0);
    EXPECT_EQ(tran.count, 0);

    // Marks outside the text or a lying count are ignored, never read past the table.
    orig.count = 500;
    for (auto& e : orig.entries) e = TRPhraseEntry{0, -1, -1};  // entries that hold no phrase
    // Both offsets lie beyond the 22 bytes of text, so not even this entry, the one with a proper
    // level, yields a mark.
    orig.entries[0] = TRPhraseEntry{1, 30, 90};
    length = sizeof(out);
    EXPECT_EQ(engine_.TS_translateSimple(0, 0, english.c_str(), "", &length, out, &orig, &tran),
              0);
    EXPECT_EQ(tran.count, 0);
}

TEST_F(EngineTest, PatternFromTheMemoryIsCompletedAndItsWordsDecoded) {
    TRText out;
    uint32_t length = sizeof(out);
    // A pattern is a translation in which an English word still stands. The engine fills in 手紙 and
    // leaves the rest alone, so the past tense 読んだ comes from the pattern.
    const std::string pattern = sjis("私はletterを読んだ。");
    ASSERT_EQ(engine_.TS_translateSimple(0, 0, "I read a letter.", pattern.c_str(), &length, out,
                                         nullptr, nullptr),
              0);
    EXPECT_EQ(utf8(out), "私は手紙を読んだ。");
    // The completed word is the one the per-word messages know.
    TRRangeList ranges;
    uint32_t rangeLength = sizeof(ranges);
    int word = -1;
    // Offset 9 is the l of letter. The answer has to lead to the word filled in, so the engine
    // must have tied the replaced part of the pattern to its English word.
    ASSERT_EQ(engine_.TS_getEquiv(0, 0, 9, &word, &rangeLength, &ranges), 0);
    ASSERT_EQ(ranges.tranCount, 1);
    EXPECT_EQ(std::string(out).substr(ranges.ranges[1].start, ranges.ranges[1].length),
              sjis("手紙"));
    EXPECT_EQ(candidates(word).front(), "01手紙");

    // Restored later, the sentence is the completed pattern, not a fresh translation.
    const auto data = info();
    translate("They read.");
    ASSERT_EQ(restore(data, "I read a letter."), 0);
    EXPECT_EQ(current(), "私は手紙を読んだ。");
    rangeLength = sizeof(ranges);
    ASSERT_EQ(engine_.TS_getEquiv(0, 0, 9, &word, &rangeLength, &ranges), 0);
    ASSERT_EQ(ranges.tranCount, 1);
    EXPECT_EQ(sjis(current()).substr(ranges.ranges[1].start, ranges.ranges[1].length),
              sjis("手紙"));
}

TEST_F(EngineTest, DictionaryListReportsWhatItCannotOpen) {
    const std::string list = "\tS01\tU0A/no/such/dictionary\tW0B/also/missing\tZ99junk";
    // The result is the number of entries that could not be used: the two missing paths and the
    // unknown kind Z make 3, while S01 is accepted.
    EXPECT_EQ(engine_.TS_setDictName(0, sjis(list).c_str()), 3);
    EXPECT_EQ(engine_.unopenedDictionaries(),
              (std::vector<std::string>{"U0A/no/such/dictionary", "W0B/also/missing",
                                        "Z99junk"}));
    EXPECT_NE(translate("A book.").find("本"), std::string::npos);  // the system one still works

    // A user dictionary the opener can read comes before the system dictionary.
    engine_.setUserDictionaryOpener([](const std::string& path, int id) {
        std::shared_ptr<MemoryLexicon> lex;
        if (path == "/user/dic") {
            // The dictionary must be built with the number passed in, since it appears as the
            // prefix of the candidates: U0A leads to 0Aブック.
            lex = std::make_shared<MemoryLexicon>(id);
            lex->add("book", WordClass::Noun, {"ブック"});
        }
        // A null result tells the engine that the path cannot be opened, and the entry then counts
        // as unopened.
        return lex;
    });
    EXPECT_EQ(engine_.TS_setDictName(0, "\tU0A/user/dic\tS01"), 0);
    EXPECT_NE(translate("A book.").find("ブック"), std::string::npos);
    EXPECT_EQ(candidates(1).front(), "0Aブック");

    // Paths arrive in their file-system form (UTF-8) and reach the opener unchanged.
    std::vector<std::string> opened;
    engine_.setUserDictionaryOpener([&](const std::string& path, int) {
        opened.push_back(path);
        return std::shared_ptr<const Lexicon>();
    });
    // This list is not converted to Shift-JIS, since the path inside it has to keep its UTF-8
    // bytes. The opener answers null, hence the result 1.
    EXPECT_EQ(engine_.TS_setDictName(0, "\tS01\tW0A/home/山田/辞書/user"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"/home/山田/辞書/user"});

    // The system dictionary is known by its one file in the home folder and no other name.
    EXPECT_EQ(engine_.TS_getDicKind(0, (home_ + "/sys/sys.dbs").c_str()), 1);
    // Paths are compared after tidying, so a doubled slash and a dot step make no difference. The
    // file need not exist: this home has no sys folder.
    EXPECT_EQ(engine_.TS_getDicKind(0, (home_ + "//sys/./sys.dbs").c_str()), 1);
    // Other names of it are other files: a file that is no dictionary gives 0, none -2000.
    for (const std::string other : {"/sys/ej.dic", "/sys/ej", "/sys/other.dbs", "/sys/SYS.DBS",
                                    "/sys.dbs", "/sys/sys.dbs/x"})
        EXPECT_EQ(engine_.TS_getDicKind(0, (home_ + other).c_str()),
                  fs::is_regular_file(home_ + other) ? 0 : -2000) << other;
    // The same ending under another root does not count; the folder has to be the home given to
    // TS_init.
    EXPECT_EQ(engine_.TS_getDicKind(0, "/elsewhere/sys/sys.dbs"), -2000);

    // Without the system dictionary in the list, words stay as they are.
    EXPECT_EQ(engine_.TS_setDictName(0, ""), 0);
    EXPECT_NE(translate("A book.").find("book"), std::string::npos);
}

TEST_F(EngineTest, SearchFindsTheNextWordNoDictionaryKnows) {
    const std::string text = sjis("I read a zorblax book and a quuxly pen.");
    char word[256];
    // Both values go in and come out: start is where to begin and then where the word was found,
    // length is the size of the whole text and then that of the word. They must be set again
    // before the next call.
    uint16_t start = 0, length = uint16_t(text.size());
    ASSERT_EQ(engine_.TS_searchUnreg(0, text.c_str(), &start, &length, word), 1);
    EXPECT_STREQ(word, "zorblax");
    EXPECT_EQ(start, 9);
    EXPECT_EQ(length, 7);
    // 16 is the byte right after zorblax (9 + 7), so the search goes on to the next unknown word
    // at 28.
    start = 16;
    length = uint16_t(text.size());
    ASSERT_EQ(engine_.TS_searchUnreg(0, text.c_str(), &start, &length, word), 1);
    EXPECT_STREQ(word, "quuxly");
    EXPECT_EQ(start, 28);
    // The text has 39 bytes, so this is 35, the p of pen, a word the fixture lexicon lacks.
    // Starting at 38 leaves only the full stop, and the answer is 0.
    start = uint16_t(text.size() - 4);
    length = uint16_t(text.size());
    EXPECT_EQ(engine_.TS_searchUnreg(0, text.c_str(), &start, &length, word), 1);
    EXPECT_STREQ(word, "pen");
    start = uint16_t(text.size() - 1);
    length = uint16_t(text.size());
    EXPECT_EQ(engine_.TS_searchUnreg(0, text.c_str(), &start, &length, word), 0);

    // A word the dictionary knows is never unknown, even where the settings keep it as
    // written; inflected forms of known words are known too.
    ASSERT_EQ(engine_.TS_setmode(0, "E"), 0);
    for (const char* known : {"They will visit Tokyo.", "She bought books and wrote letters."}) {
        start = 0;
        length = uint16_t(std::strlen(known));
        EXPECT_EQ(engine_.TS_searchUnreg(0, known, &start, &length, word), 0) << word;
    }
    ASSERT_EQ(engine_.TS_setmode(0, ""), 0);

    // Offsets are Shift-JIS bytes, also behind double-byte characters.
    const std::string mixed = sjis("東京の I read a zorblax book.");
    start = 0;
    length = uint16_t(mixed.size());
    ASSERT_EQ(engine_.TS_searchUnreg(0, mixed.c_str(), &start, &length, word), 1);
    EXPECT_STREQ(word, "zorblax");
    // Three double-byte characters and a space take 3 * 2 + 1 = 7 bytes ahead of the English,
    // where zorblax is at 9, which makes 16.
    EXPECT_EQ(start, 7 + 9);
    EXPECT_EQ(length, 7);
}

TEST_F(EngineTest, ClientLockIsHeldPerThread) {
    EXPECT_EQ(engine_.TS_unlock(), kTSErrNotLocked);
    ASSERT_EQ(engine_.TS_lock(0), 0);
    ASSERT_EQ(engine_.TS_lock(0), 0);  // the same thread may bracket again
    // The starting value is no code expected here, so the check after the join can succeed only if
    // the thread really stored its answer.
    int other = 1;
    std::thread t([&] { other = engine_.TS_unlock(); });
    t.join();
    EXPECT_EQ(other, kTSErrNotLocked);
    EXPECT_EQ(engine_.TS_unlock(), 0);
    EXPECT_EQ(engine_.TS_unlock(), 0);
    // Locks are counted: two calls of TS_lock are matched by two of TS_unlock, and a third finds
    // nothing held.
    EXPECT_EQ(engine_.TS_unlock(), kTSErrNotLocked);
}

TEST_F(EngineTest, MessagesFromSeveralThreadsAreSerialised) {
    const std::vector<std::string> sentences = {"I read a book.", "He eats an apple.",
                                                "The car is red.", "They will visit Tokyo."};
    std::vector<std::string> expected;
    // The expected texts are produced before the threads start, so they cannot be affected by the
    // concurrency being tested.
    for (const auto& s : sentences) expected.push_back(translate(s));
    // Each thread writes to its own element and the results are read after the joins, so the
    // counters need no lock.
    std::vector<int> wrong(sentences.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < sentences.size(); ++k)
        threads.emplace_back([&, k] {
            for (int i = 0; i < 200; ++i) {
                // The lock has to span both calls. The current sentence belongs to the engine and
                // not to the thread, so without the bracket another thread could translate in
                // between and TS_getTrnTxt would return its text.
                ASSERT_EQ(engine_.TS_lock(0), 0);
                TRText out;
                uint32_t length = sizeof(out);
                engine_.TS_translateSimple(0, 0, sentences[k].c_str(), "", &length, out, nullptr,
                                           nullptr);
                uint32_t again = sizeof(out);
                TRText current;
                engine_.TS_getTrnTxt(0, &again, current);
                wrong[k] += utf8(out) != expected[k] || std::string(out) != current;
                ASSERT_EQ(engine_.TS_unlock(), 0);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, std::vector<int>(sentences.size(), 0));
}

TEST(EngineHome, AHomeWithoutItsFilesIsReportedButTheEngineWorks) {
    TRTranEngineEJ engine;
    // The error is a report and not a dead end: the engine stays usable and still answers the
    // translation below with 0.
    EXPECT_EQ(engine.TS_init("/nonexistent/home"), kTSErrNotInstalled);
    TRText out;
    uint32_t length = sizeof(out);
    EXPECT_EQ(engine.TS_translateSimple(0, 0, "Hello.", "", &length, out, nullptr, nullptr), 0);
}

}  // namespace

namespace {

TEST(EngineHome, TheHomeNeedsBothTheRulesAndTheSystemDictionary) {
    char tmpl[] = "/tmp/wb-engine-home-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string home = tmpl;
    fs::create_directories(home + "/sys");
    {
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the content is on disk before TS_init looks at it.
        std::ofstream(home + "/sys/rules") << "rules\n";
        TRTranEngineEJ engine;
        EXPECT_EQ(engine.TS_init(home), kTSErrNotInstalled) << "rules alone";
    }
    {
        // With rules gone, this home holds the dictionary file alone, and its content is no
        // dictionary either.
        fs::remove(home + "/sys/rules");
        std::ofstream(home + "/sys/sys.dbs") << "not a dictionary";
        TRTranEngineEJ engine;
        EXPECT_EQ(engine.TS_init(home), kTSErrNotInstalled) << "an unreadable dictionary";
    }
    fs::remove_all(home);
}

TEST_F(EngineTest, NothingIsLearnedIntoTheHomeWithoutALearningDictionaryInTheList) {
    ASSERT_EQ(engine_.TS_setmode(0, "WP"), 0);
    int flag = 0;
    ASSERT_EQ(engine_.TS_canLearn(0, &flag), 0);
    // Remembering is on, yet the low bit stays 0: P has an effect only with a learning dictionary
    // in the list.
    EXPECT_EQ(flag & 1, 0);
    translate("They read a book.");
    // The choice is still accepted for the current sentence. Having nowhere to store it is not an
    // error, unlike a learning file that cannot be written.
    EXPECT_EQ(engine_.TS_setWord(0, 3, 1), 0);
    EXPECT_TRUE(fs::is_empty(home_)) << "the engine wrote into its home";
}

}  // namespace

// Words of several words (a phrasal verb, a courtesy formula) are words like any other: their
// candidates are listed, a choice changes the translation, and a learned choice is used for
// the phrasal verb's other forms.
TEST_F(EngineTest, WordsOfSeveralWordsTakeChoicesAndLearning) {
    std::string error;
    // Loads a copy of its own because fixtureLexicon returns a pointer to const, which would not
    // allow the entries below to be added.
    auto lex = lexiconFromTsvFile(WB_TRANSFER_TEST_DIR "/fixture-lexicon.tsv", kDictSystem, &error);
    ASSERT_TRUE(lex) << error;
    lex->add("turn on", WordClass::Verb, {"電源を入れる", "オンにする"});
    lex->add("printer", WordClass::Noun, {"プリンター"});
    // The wave mark stands for the place of the object: 〜をありがとうございます with 注文 becomes
    // 注文をありがとうございます. The candidate list shows the text without the mark.
    lex->add("thank you for", WordClass::Interjection, {"〜をありがとうございます", "〜を感謝します"});
    lex->add("order", WordClass::Noun, {"注文"});
    engine_.setSystemLexicon(lex);
    const std::string learnPath = home_ + "/learn/mine.tsv";
    ASSERT_EQ(engine_.TS_setDictName(0, sjis("\tL02" + learnPath + "\tS01").c_str()), 0);
    ASSERT_EQ(engine_.TS_setmode(0, "DWP"), 0);

    EXPECT_EQ(translate("Thank you for your order."), "注文をありがとうございます。");
    // The whole formula "thank you for" counts as one word, number 0, and its candidates are
    // listed under that number.
    EXPECT_EQ(candidates(0), (std::vector<std::string>{"01をありがとうございます", "01を感謝します"}));
    ASSERT_EQ(engine_.TS_setWord(0, 0, 1), 0);
    EXPECT_EQ(current(), "注文を感謝します。");

    EXPECT_EQ(translate("Turn on the printer."), "プリンターの電源を入れてください。");
    EXPECT_EQ(candidates(0).front(), "01電源を入れる");
    // With P in the mode, this choice is stored under "turn on" as well, which is what the last
    // check relies on.
    ASSERT_EQ(engine_.TS_setWord(0, 0, 1), 0);
    EXPECT_EQ(current(), "プリンターをオンにしてください。");
    // The stored choice is found through the base form, so "turned on" uses it too, while tense
    // and politeness are still formed for this sentence.
    EXPECT_EQ(translate("He turned on the printer."), "彼はプリンターをオンにしました。");
}
