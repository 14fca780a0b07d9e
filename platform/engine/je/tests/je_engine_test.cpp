// The Japanese-to-English engine through its messages, over the generated home: sentences of
// the evaluation tables with their exact English, one subjectless sentence under every option
// and mode, numbers, patterns and phrase marks, the per-word messages and the dictionaries.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "wb/dicje/code.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"
#include "wb/engine/je/framework.h"
#include "wb/engine/je/lexshift_slots.h"
#include "wb/engine/je/tran_engine_je.h"
#include "wb/engine/je/user_dic_buf.h"
#include "wb/sjis_convert.h"

namespace wb::engine::je {
namespace {

namespace fs = std::filesystem;

// Drives the Japanese-to-English engine through its TS_ messages and compares the answers, often
// as exact English. Text crosses in Shift-JIS, and lengths hold the buffer's size on the way in
// and the used size on the way out. A translation becomes the engine's current sentence, and the
// word calls work on that sentence, so the order of calls within a test matters. TS_setDictName
// chooses the dictionaries in use; user ones are written beforehand by writeUserDictionary or
// gDicBuf. The conversion here drops a closing zero byte, so that sizes and offsets count text
// alone.
std::string sj(const std::string& utf8) {
    std::string s = text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}
std::string u8(const std::string& sjis) { return text::sjisToUtf8(sjis); }

// Colon-separated fields: articles, spelling of unknown words, option digits, subject list, object
// choice and object list. The lists count from an empty entry 0, so the last digit of 10111 picks
// entry 1, "I", as the subject to fill in.
constexpr const char* kDefaultMode = "A0:X1:10111:,I,we,you,he,she,it,they:0:,it,them";

// Owns a folder for one scope and removes it with its contents at the end. Objects using files in
// it should be finished by then.
struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("je-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    // The counter is shared by the whole process, so two folders alive at once get different
    // names; the process id separates parallel runs.
    static int& counter() {
        static int n = 0;
        return n;
    }
};

// A user dictionary written through Lexshift from JE source lines (UTF-8).
void writeUserDictionary(const std::string& base, const std::string& source) {
    // Held to the end of the function, because the slot calls below and the static gSlot are
    // shared between threads. ThreadsTranslateAsOneThreadDoes runs this function while other
    // threads translate.
    std::lock_guard lock(LexshiftSlots::shared().mutex());
    // The same base may be written a second time: UserDictionariesInListOrderAndCreation does so
    // and then expects the new translation.
    ASSERT_EQ(uijd_create(base.c_str(), 1), 0);
    const int slot = uijd_open(base.c_str());
    ASSERT_GE(slot, 0);
    // The parser takes a plain function, so the callback cannot capture the slot and reads it from
    // this static instead.
    static int gSlot;
    gSlot = slot;
    // The stream reads straight from this string, which therefore must stay alive and unchanged
    // until fclose.
    std::string bytes = sj(source);
    FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    const auto write = [](UdRecord* r, int, DicProcInfo_t*, int failed) {
        // Entries the parser marks as failed are left out, and 0 tells it to go on with the next.
        if (!failed) uijd_write(gSlot, ud_text(r, r->entries[0].headword), r);
        return 0;
    };
    DicProcInfo_t info{};
    // EXPECT instead of ASSERT lets a failure continue to the two closing calls, so neither the
    // stream nor the slot stays open.
    EXPECT_EQ(je_parse_dictionary_source("user.jsrc", in, nullptr, slot, rec.get(), write, 0, &info), 0);
    std::fclose(in);
    uijd_close(slot);
}

// Each test gets a new engine with the default mode and number style, so a setting changed in one
// test does not reach the next. The helpers turn failed calls into values the checks can
// recognise.
class JeEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.TS_init(WB_ENGINE_HOME_JE), 0);
        ASSERT_EQ(engine.TS_setmode(0, kDefaultMode), 0);
        ASSERT_EQ(engine.TS_setYakuMode("NUM", "OTHER", "", "auto"), 0);
    }
    // A failed call gives "<error>", which differs from the expected sentences, so the comparison
    // fails and shows it. Without marks from the caller, two empty structures are passed instead
    // of null.
    std::string translate(const std::string& japanese, uint16_t kind = 0,
                          const std::string& pattern = "", TRPhrase* marks = nullptr,
                          TRPhrase* tranMarks = nullptr) {
        TRText out{};
        uint32_t length = sizeof out;
        TRPhrase a{}, b{};
        if (engine.TS_translateSimple(0, kind, sj(japanese).c_str(), sj(pattern).c_str(), &length,
                                      out, marks ? marks : &a, tranMarks ? tranMarks : &b) < 0)
            return "<error>";
        return u8(std::string(out, strnlen(out, sizeof out)));
    }
    // Gives the current sentence's English without translating again, so it shows what TS_setWord,
    // TS_setHinshi or TS_setInfo did to it.
    std::string current() {
        TRText out{};
        uint32_t length = sizeof out;
        if (engine.TS_getTrnTxt(0, &length, out) < 0) return "<error>";
        return u8(out);
    }
    // The word whose original covers the byte of a Japanese character.
    int wordAt(const std::string& japanese, const std::string& part) {
        const std::string s = sj(japanese);
        const std::size_t at = s.find(sj(part));
        int word = -1;
        uint32_t length = sizeof(TRRangeList);
        TRRangeList ranges{};
        if (at == std::string::npos ||
            engine.TS_getEquiv(0, 0, int(at), &word, &length, &ranges) != 0)
            return -1;
        return word;
    }
    // The data holds count strings, one after another, each ended by a zero byte. Each starts with
    // the two-character code its dictionary has in the list, so "0Ahound" comes from an entry
    // listed as U0A. The list is empty when the call fails.
    std::vector<std::string> candidates(int word) {
        auto info = std::make_unique<TRInfo>();
        uint32_t length = kTRInfoSize;
        int count = 0;
        std::vector<std::string> out;
        if (engine.TS_getWord(0, word, &count, &length, info.get(), 0) != 0) return out;
        const char* p = reinterpret_cast<const char*>(info->data);
        for (int i = 0; i < count; ++i) {
            out.push_back(u8(p));
            p += std::strlen(p) + 1;
        }
        return out;
    }
    TRTranEngineJE engine;
};

// The framework's code slots name Lexshift's codes, in the framework's order.
TEST(JeFramework, PosInfCodesNameTheirCodes) {
    int pos[kPosInfSlots], conj[kConjInfSlots];
    SetupPosInfCodes(pos, conj);
    const char* posNames[] = {"N", "V", "A", "D", "JSKAK", "JSTAI"};
    for (int i = 0; i < kPosInfSlots; ++i) {
        ASSERT_NE(cd_get_name_bycode(pos[i]), nullptr) << i;
        EXPECT_STREQ(cd_get_name_bycode(pos[i]), posNames[i]);
    }
    const char* conjNames[] = {"UL", "K5", "G5", "S5", "T5", "N5", "B5", "M5", "R5", "W5",
                               "K1", "K2", "K3", "S1", "Z1", "A1", "D1", "DN", "D3", "OO"};
    // Slot 0 stands for no conjugation and has no name, so the names are shifted by one: slot 1 is
    // UL and slot 14 is S1. Callers depend on these positions, so the order must not change.
    EXPECT_EQ(conj[0], 0);
    for (int i = 1; i < kConjInfSlots; ++i) {
        ASSERT_NE(cd_get_name_bycode(conj[i]), nullptr) << i;
        EXPECT_STREQ(cd_get_name_bycode(conj[i]), conjNames[i - 1]);
    }
    SetupPosInfCodes(nullptr, nullptr);  // nothing to fill
}

TEST(JeEngineInit, AnswersNotInstalledWithoutItsFilesOrMecab) {
    TempDir empty;
    fs::create_directories(empty.path / "sys");
    TRTranEngineJE engine;
    EXPECT_EQ(engine.TS_init(empty.path.string()), kTSErrNotInstalled);
    // This engine gets a complete home and a wrong MeCab path, so the missing MeCab dictionary
    // alone explains the answer.
    TRTranEngineJE noMecab("/nonexistent/mecab-dic");
    EXPECT_EQ(noMecab.TS_init(WB_ENGINE_HOME_JE), kTSErrNotInstalled);
    // Nothing was written into the home.
    EXPECT_TRUE(fs::is_empty(empty.path / "sys"));
    // An engine that did not start answers with a code, not a crash.
    TRText out{};
    uint32_t length = sizeof out;
    // This is the first engine, whose TS_init failed. It must still turn a translation away with a
    // negative code.
    EXPECT_LT(engine.TS_translateSimple(0, 0, sj("本").c_str(), "", &length, out, nullptr, nullptr), 0);
}

// Expected sentences are compared whole, with articles, tense and punctuation. A change to a rule
// or to the generated dictionaries can therefore alter several rows at once.
TEST_F(JeEngine, TranslatesRealSentencesExactly) {
    struct Case {
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {"私は本を読みます。", "I read a book."},
        {"これは大きい犬です。", "This is a big dog."},
        {"彼は学校に行きました。", "He went to school."},
        // Amounts after their noun, and the purpose of going or coming.
        {"この町には古い寺がたくさんあります。", "There are many old temples in this town."},
        {"水が少しあります。", "I have a little water."},
        {"映画を見に行きました。", "I went to see a movie."},
        {"友達に会いに来ました。", "I came to meet a friend."},
        // Humble forms: a noun of action with いたす, a verb's stem after お with する.
        {"資料を添付いたします。", "I attach a material."},
        {"お返事をお待ちしております。", "I wait for a reply."},
        {"私はコーヒーを飲みません。", "I do not drink coffee."},
        {"今日は寒いです。", "It is cold today."},
        {"私は日本語を勉強しています。", "I study Japanese."},
        {"この本はとても面白いです。", "This book is very interesting."},
        {"私の名前は田中です。", "My name is Tanaka."},
        {"ファイルを保存してください。", "Please save the file."},
        {"明日は雨が降るでしょう。", "It will probably rain tomorrow."},
        {"私は英語を話すことができます。", "I can speak English."},
        {"部屋に猫がいます。", "There is a cat in a room."},
        {"私は車を持っていません。", "I do not have a car."},
        {"窓を開けてもいいですか。", "May I open a window?"},
        {"水が飲みたいです。", "I want to drink water."},
        {"一緒に行きましょう。", "Let's go together."},
        {"あなたは学生ですか。", "Are you a student?"},
        {"彼は東京に住んでいます。", "He lives in Tokyo."},
        {"駅はどこですか。", "Where is the station?"},
        {"りんごを3個買いました。", "I bought three apples."},
        {"会議は午後3時に始まります。", "The meeting begins at 3 p.m."},
        {"静かな部屋で本を読みます。", "I read a book in a quiet room."},
        {"父は会社員です。", "My father is an office worker."},
        {"この問題は難しくありません。", "This problem is not difficult."},
        {"彼女は先生ではありません。", "She is not a teacher."},
        {"机の上に辞書があります。", "There is a dictionary on the desk."},
        {"私は犬が好きです。", "I like dogs."},
        {"彼は日本語が分かりません。", "He does not understand Japanese."},
        {"新しい車が欲しいです。", "I want a new car."},
        {"彼は忙しいですが、元気です。", "He is busy, but he is well."},
        {"このファイルは削除されました。", "This file was deleted."},
        {"このコマンドはファイルを削除します。", "This command deletes a file."},
        {"見積もりを送ってください。", "Please send the estimate."},
        {"この機能はとても便利です。", "This function is very convenient."},
        {"私は手紙を書きます。", "I write a letter."},
        {"これは新しい車です。", "This is a new car."},
        {"私はお茶を飲みません。", "I do not drink tea."},
        {"昨日は暑かったです。", "It was hot yesterday."},
        {"彼は英語を勉強しています。", "He studies English."},
        {"この映画はとても面白かったです。", "This movie was very interesting."},
        {"彼の名前は鈴木です。", "His name is Suzuki."},
        {"明日は雪が降るでしょう。", "It will probably snow tomorrow."},
        {"私はお金を持っていません。", "I do not have money."},
        {"ここに座ってもいいですか。", "May I sit here?"},
        {"彼は先生ですか。", "Is he a teacher?"},
        {"私は大阪に住んでいます。", "I live in Osaka."},
        {"本を2冊買いました。", "I bought two books."},
        {"きれいな花が咲いています。", "A beautiful flower blooms."},
        {"母は先生です。", "My mother is a teacher."},
        {"この部屋は広くありません。", "This room is not wide."},
        {"彼は学生ではありません。", "He is not a student."},
        {"私は猫が好きです。", "I like cats."},
        {"このデータは削除されました。", "This data was deleted."},
        {"その手紙は彼女に書かれました。", "That letter was written by her."},
        {"このコマンドはディレクトリを作成します。", "This command creates a directory."},
        {"このソフトウェアはとても簡単です。", "This software is very simple."},
        // Purpose, time, condition and quotation.
        {"日本語を勉強するために日本に来ました。", "I came to Japan to study Japanese."},
        {"寝る前に本を読みます。", "I read a book before sleeping."},
        {"この方法は便利だと思います。", "I think that this method is convenient."},
        {"会議の後で資料を送ります。", "I send a material after the meeting."},
        {"雨が降ったら、家にいます。", "If it rains, I am in a house."},
    };
    // A lower bound on the table, so that rows cannot be cut away until the test hardly checks
    // anything.
    ASSERT_GE(std::size(cases), 40u);
    // EXPECT lets the loop go on after a mismatch, so one run lists every sentence that changed.
    for (const auto& c : cases) EXPECT_EQ(translate(c.japanese), c.english) << c.japanese;
}

// One subjectless sentence through every translation kind (the option is kind >> 4).
TEST_F(JeEngine, SubjectlessSentenceUnderEveryOption) {
    struct Case {
        uint16_t kind;
        const char* english;
    };
    // Shifting right by 4 gives the option: 48 is option 3 and supplies "You", 176 is option 11
    // and makes the passive, 224 is option 14 and gives a command. Kind 1 shifts to 0 and so
    // behaves like the first row.
    const Case cases[] = {
        {0, "I read a book."},     {16, "I read a book."},   {32, "I read a book."},
        {48, "You read a book."},  {64, "It reads a book."}, {80, "He reads a book."},
        {96, "She reads a book."}, {112, "We read a book."}, {128, "They read a book."},
        {144, "I read a book."},   {176, "The book is read."}, {192, "Read a book."},
        {208, "Read a book."},     {224, "Read a book."},    {240, "Reads a book."},
        // Option 10 and the title hint of the other edition translate as option 0.
        {160, "I read a book."},   {1, "I read a book."},
    };
    for (const auto& c : cases) EXPECT_EQ(translate("本を読みます。", c.kind), c.english) << c.kind;
    // "[S]" when the mode names no subject.
    ASSERT_EQ(engine.TS_setmode(0, "A0:X1:10110:,I,we:0:,it"), 0);
    EXPECT_EQ(translate("本を読みます。", 16), "[S] reads a book.");
}

// Most rows differ from the default in one field, so the change in the English belongs to that
// field.
TEST_F(JeEngine, ModeStringFields) {
    struct Case {
        const char* mode;
        const char* japanese;
        // A negative code does not mean the string was dropped. The fields that could be read
        // still apply: A1 takes the article away although zz is refused.
        int rc;
        const char* english;
    };
    // In the option digits the second turns on contractions, the third chooses what a missing
    // subject becomes, and the fourth the form for ている. The rest is the subject's index: 11 counts
    // from the empty entry 0 past z to Kim.
    const Case cases[] = {
        {"A0:X1:10111:,I,we:0:,it", "本を読みます。", 0, "I read a book."},
        {"A0:X1:10211:,I,we:0:,it", "本を読みます。", 0, "The book is read."},
        {"A0:X1:10311:,I,we:0:,it", "本を読みます。", 0, "Read a book."},
        {"A0:X1:10611:,I,we:0:,it", "本を読みます。", 0, "Reads a book."},
        {"A0:X1:10111:,I,we:1:,it,them", "読みました。", 0, "I read it."},
        {"A0:X1:10111:,I,we:0:,it,them", "読みました。", 0, "I read."},
        // A verb whose case frame takes no object is never given one.
        {"A0:X1:10111:,I,we:1:,it,them", "転びました。", 0, "I fell down."},
        {"A0:X1:10111:,I,we:0:,it", "本を読んでいます。", 0, "I read a book."},
        {"A0:X1:10121:,I,we:0:,it", "本を読んでいます。", 0, "I am reading a book."},
        {"A0:X1:10131:,I,we:0:,it", "本を読んでいます。", 0, "I have read a book."},
        {"A0:X1:10111:,I,we:0:,it", "本を読みません。", 0, "I do not read a book."},
        {"A0:X1:11111:,I,we:0:,it", "本を読みません。", 0, "I don't read a book."},
        {"A1:X1:10111:,I,we:0:,it", "本を読みません。", 0, "I do not read book."},
        {"A0:X1:10111:,I,we:0:,it", "スマホを使います。", 0, "I use a sumaho."},
        {"A0:X0:10111:,I,we:0:,it", "スマホを使います。", 0, "I use a スマホ."},
        {"A0:X1:10111:,I,we:0:,it", "鬮を使います。", 0, "I use a kuji."},
        {"A0:X0:10111:,I,we:0:,it", "鬮を使います。", 0, "I use a 鬮."},
        // A subject index of two digits.
        {"A0:X1:101111:,I,we,you,he,she,it,they,x,y,z,Kim:0:,it", "本を読みます。", 0,
         "Kim reads a book."},
        // An unreadable field keeps its default (articles) and the answer is negative.
        {"B7:X1:10111:,I,we:0:,it", "本を読みます。", kTSErrArgument, "I read a book."},
        {"A1:X1:10111:,I,we:zz:,it", "本を読みます。", kTSErrArgument, "I read book."},
    };
    for (const auto& c : cases) {
        // Brings back the defaults first, because a field that cannot be read would otherwise show
        // the setting left by the row before.
        ASSERT_EQ(engine.TS_setmode(0, kDefaultMode), 0);
        EXPECT_EQ(engine.TS_setmode(0, sj(c.mode).c_str()), c.rc) << c.mode;
        EXPECT_EQ(translate(c.japanese), c.english) << c.mode << " " << c.japanese;
    }
}

// Half-width katakana read as full-width, with the offsets of the original kept.
TEST_F(JeEngine, HalfWidthKatakanaKeepsItsOffsets) {
    // ｽﾏﾎ in one-byte Shift-JIS, then を使います。
    const std::string s = "\xbd\xcf\xce" + sj("を使います。");
    TRText out{};
    uint32_t outLength = sizeof out;
    ASSERT_GE(engine.TS_translateSimple(0, 0, s.c_str(), "", &outLength, out, nullptr, nullptr), 0);
    EXPECT_EQ(u8(out), translate("スマホを使います。"));
    outLength = sizeof out;
    // The comparison above translated the full-width sentence and made it the current one.
    // Translating the half-width one again is needed before asking for its ranges.
    ASSERT_GE(engine.TS_translateSimple(0, 0, s.c_str(), "", &outLength, out, nullptr, nullptr), 0);
    int word = -1;
    uint32_t length = sizeof(TRRangeList);
    TRRangeList ranges{};
    // Byte 1 is the second kana, inside the word. The answer must cover bytes 0 to 2 of the text
    // as given; in full-width kana the same word would take 6 bytes.
    ASSERT_EQ(engine.TS_getEquiv(0, 0, 1, &word, &length, &ranges), 0);
    ASSERT_GE(word, 0);
    EXPECT_EQ(ranges.ranges[0].start, 0);
    EXPECT_EQ(ranges.ranges[0].length, 3);  // three one-byte kana
}

TEST_F(JeEngine, NumberStyles) {
    struct Case {
        const char* style;
        const char* three;
        const char* twelve;
    };
    // The numbers 3 and 12 are chosen to tell the styles apart: auto spells out the small one and
    // keeps figures for the larger, legal writes both forms.
    const Case cases[] = {
        {"auto", "I bought three apples.", "I bought 12 apples."},
        {"legal", "I bought three (3) apples.", "I bought twelve (12) apples."},
        {"digit", "I bought 3 apples.", "I bought 12 apples."},
        {"spellout", "I bought three apples.", "I bought twelve apples."},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(engine.TS_setYakuMode("NUM", "OTHER", "", c.style), 0);
        EXPECT_EQ(translate("りんごを3個買いました。"), c.three) << c.style;
        EXPECT_EQ(translate("りんごを12個買いました。"), c.twelve) << c.style;
    }
    // Other words are accepted and change nothing.
    EXPECT_EQ(engine.TS_setYakuMode("NUM", "OTHER", "", "roman"), 0);
    // The loop ended with spellout, so "twelve" shows that the unknown style left that setting in
    // force.
    EXPECT_EQ(translate("りんごを12個買いました。"), "I bought twelve apples.");
    // Spellout is still active here, yet the day and year of a date stay in figures.
    EXPECT_EQ(translate("私は2003年4月1日に生まれました。"), "I was born on April 1, 2003.");
    // A number too long to read is kept as written, under every style.
    const std::string digits = "123456789012345678901234567890";
    for (const char* style : {"auto", "legal", "digit", "spellout"}) {
        ASSERT_EQ(engine.TS_setYakuMode("NUM", "OTHER", "", style), 0);
        const std::string out = translate("番号は" + digits + "です。");
        EXPECT_NE(out.find(digits), std::string::npos) << style << ": " << out;
    }
}

TEST_F(JeEngine, PatternsAndPhraseMarks) {
    // A pattern from the memory: its Japanese runs become the translation of those words.
    EXPECT_EQ(translate("私は本を読みます。", 0, "I like 本 very much."), "I like a book very much.");
    // Mark 12 is kept as written; mark 8 is translated as one unit.
    const std::string japanese = "私はABCを読みます。";
    const std::string s = sj(japanese);
    TRPhrase marks{};
    marks.count = 1;
    const auto at = int16_t(s.find("ABC"));
    // The end offset is that of the last byte, not one past it. ABC follows two characters of two
    // bytes, so the mark runs from 4 to 6.
    marks.entries[0] = TRPhraseEntry{12, at, int16_t(at + 2)};
    TRPhrase tranMarks{};
    const std::string kept = translate(japanese, 0, "", &marks, &tranMarks);
    EXPECT_EQ(kept, "I read ABC.");
    ASSERT_EQ(tranMarks.count, 1);
    EXPECT_EQ(kept.substr(std::size_t(tranMarks.entries[0].start),
                          std::size_t(tranMarks.entries[0].end - tranMarks.entries[0].start + 1)),
              "ABC");
    const std::string compound = "情報処理の本を読みます。";
    const std::string c = sj(compound);
    // Replaces the first entry while the count stays 1. The four characters take 8 bytes, so the
    // mark covers 0 to 7.
    marks.entries[0] = TRPhraseEntry{8, 0, int16_t(sj("情報処理").size() - 1)};
    EXPECT_EQ(translate(compound, 0, "", &marks, &tranMarks), "I read the book of information processing.");
}

TEST_F(JeEngine, WordChoiceLearningAndRestore) {
    TempDir dir;
    const std::string learn = (dir.path / "learn.txt").string();
    // List entries are separated by tabs. Each has a letter for the kind (S system, U user, W
    // writable user, L learning), a two-character code that comes back in the candidates, and a
    // path where one is needed.
    ASSERT_EQ(engine.TS_setDictName(0, ("S01\tL02" + learn).c_str()), 0);
    const std::string japanese = "私は本を読みます。";
    ASSERT_EQ(translate(japanese), "I read a book.");
    const int book = wordAt(japanese, "本");
    ASSERT_GE(book, 0);
    const auto list = candidates(book);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().substr(0, 2), "01");  // from the system dictionary
    // The equivalent ranges both ways.
    uint32_t length = sizeof(TRRangeList);
    TRRangeList ranges{};
    int word = -1;
    const std::string out = sj(current());
    // Side 1 means the offset counts in the English, where "book" starts at byte 9. Range 0 is the
    // Japanese and range 1 the English, which includes the article.
    ASSERT_EQ(engine.TS_getEquiv(0, 1, int(out.find("book")), &word, &length, &ranges), 0);
    EXPECT_EQ(word, book);
    EXPECT_EQ(out.substr(ranges.ranges[1].start, ranges.ranges[1].length), "a book");
    length = sizeof(TRRangeList);
    EXPECT_EQ(engine.TS_getEquiv(0, 0, 4000, &word, &length, &ranges), kTSErrWordRange);
    // The word number is out of range here too, but the missing buffers are reported first. The
    // next call gives real buffers and gets the range error.
    EXPECT_EQ(engine.TS_getWord(0, 999, nullptr, nullptr, nullptr, 0), kTSErrArgument);
    int count = 0;
    auto info = std::make_unique<TRInfo>();
    uint32_t infoLength = kTRInfoSize;
    EXPECT_EQ(engine.TS_getWord(0, 999, &count, &infoLength, info.get(), 0), kTSErrWordRange);
    // The part-of-speech names are the string table's.
    char names[64];
    uint32_t namesLength = sizeof names;
    ASSERT_EQ(engine.TS_getHinshi(0, book, &count, &namesLength, names), 0);
    EXPECT_EQ(u8(names), "名");
    EXPECT_EQ(engine.TS_setHinshi(0, book, 0), 0);

    // The stored sentence answers as it did right after translation.
    infoLength = kTRInfoSize;
    ASSERT_EQ(engine.TS_getInfo(0, &infoLength, info.get(), nullptr, nullptr), 0);
    // Keeps the sentence's data as plain bytes, cut to the length the engine reported, since
    // TS_setInfo is given exactly that many.
    const std::vector<unsigned char> data(info->data, info->data + info->length);
    // Makes another sentence current, so the checks below can pass only if TS_setInfo really
    // brings the first one back.
    translate("猫がいます。");
    ASSERT_EQ(engine.TS_setInfo(0, sj(japanese).c_str(), nullptr, uint32_t(data.size()), data.data(),
                                nullptr, nullptr), 0);
    EXPECT_EQ(current(), "I read a book.");
    EXPECT_EQ(wordAt(japanese, "本"), book);
    EXPECT_EQ(candidates(book), list);
    // Damaged data leaves no current sentence.
    const unsigned char bad[] = {0x10, 0, 0x81};
    EXPECT_EQ(engine.TS_setInfo(0, nullptr, nullptr, sizeof bad, bad, nullptr, nullptr), kTSErrBadData);
    // The sentence restored above is gone as well: failed data clears the current sentence and
    // does not fall back to the old one.
    EXPECT_EQ(engine.TS_getWord(0, 0, &count, &infoLength, info.get(), 0), kTSErrNoSentence);
}

// The editor's class numbers by name: the string table's values of its seven keys (UTF-8).
std::map<std::string, int> editorClassIds() {
    std::ifstream in(WB_STRINGS_PLIST);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // The position in this array is the class number, so reordering the keys changes what the
    // tests expect.
    const char* keys[] = {"MEISHI", "DOUSHI", "KEIYOUSHI", "KEIYOUDOUSHI", "FUKUSHI", "KAKUJOSHI",
                          "RENTAIJOSHI"};
    std::map<std::string, int> ids;
    for (int i = 0; i < 7; ++i) {
        const std::size_t key = text.find("<key>" + std::string(keys[i]) + "</key>");
        if (key == std::string::npos) continue;
        // The value is the first string element after the key, and 8 is the length of its opening
        // tag. This is a plain text search, so it relies on the value following its key.
        const std::size_t open = text.find("<string>", key) + 8;
        // emplace ignores a name that is already there. Two keys with the same text therefore
        // leave fewer than seven entries, which the caller's size check catches.
        ids.emplace(text.substr(open, text.find("</string>", open) - open), i);
    }
    return ids;
}

TEST_F(JeEngine, WordClassesAreTheEditorsAndCanBeChosen) {
    const auto ids = editorClassIds();
    ASSERT_EQ(ids.size(), 7u) << "seven distinct names";
    // Reads count zero-terminated names, one after another. A failed call gives an empty list.
    const auto classesOf = [&](int word) {
        char names[1024];
        uint32_t length = sizeof names;
        int count = -1;
        std::vector<std::string> out;
        if (engine.TS_getHinshi(0, word, &count, &length, names) != 0) return out;
        for (const char* p = names; count-- > 0; p += std::strlen(p) + 1) out.push_back(u8(p));
        return out;
    };
    // Every name the engine answers is one the editor maps to a class.
    std::set<int> seen;
    // Together these sentences must bring up all seven classes, so replacing one may leave a class
    // unseen in the check after the loop.
    for (const char* japanese :
         {"私の部屋はとても静かです。", "高い山が見えます。", "彼は毎日日本語を勉強しています。",
          "ファイルを保存してから、プログラムを終了してください。", "三千五百円です。"}) {
        ASSERT_NE(translate(japanese), "<error>");
        int count = 0;
        // The number of words is not known beforehand; the loop asks from 0 upwards until the
        // engine answers that the word is out of range.
        for (int w = 0;; ++w) {
            char names[1024];
            uint32_t length = sizeof names;
            const int rc = engine.TS_getHinshi(0, w, &count, &length, names);
            if (rc == kTSErrWordRange) break;
            ASSERT_EQ(rc, 0);
            for (const auto& name : classesOf(w)) {
                ASSERT_TRUE(ids.count(name)) << japanese << " word " << w << ": " << name;
                seen.insert(ids.at(name));
            }
        }
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));

    // A word with entries of two classes offers both, its own first; the chosen class alone
    // gives the candidates and survives a restore.
    TempDir dir;
    const std::string user = (dir.path / "user").string();
    int pos[kPosInfSlots] = {};
    SetupPosInfCodes(pos, nullptr);
    // Register writes to the user dictionary under this base. Both entries are stored before
    // TS_setDictName lists the dictionary.
    gDicBuf.Init(WB_ENGINE_HOME_JE "/sys/", user);
    CUserDicBuf::ErrorInfo error;
    ASSERT_EQ(gDicBuf.Register(sj("全部").c_str(), pos[0], 0, "+", "=entirety", CUserDicBuf::kLast,
                               true, error), 0);
    ASSERT_EQ(gDicBuf.Register(sj("全部").c_str(), pos[3], 0, "+", "=wholly", CUserDicBuf::kLast,
                               true, error), 0);
    // The user dictionary stands before the system one, which lets its translations lead the
    // candidates checked below.
    ASSERT_EQ(engine.TS_setDictName(0, ("U0A" + user + "\tS01").c_str()), 0);
    const std::string japanese = "全部を読みました。";
    ASSERT_NE(translate(japanese), "<error>");
    const int all = wordAt(japanese, "全部");
    const auto offered = classesOf(all);
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered.front(), "名");
    // Class indexes start at 0, so the list's size is the first index past its end.
    EXPECT_EQ(engine.TS_setHinshi(0, all, int(offered.size())), kTSErrArgument);
    EXPECT_EQ(engine.TS_setHinshi(0, all, -1), kTSErrArgument);
    const struct {
        const char* name;
        const char* word;    // the user dictionary's translation in that class
        const char* other;   // the other class's, which the sentence no longer holds
    } choices[] = {{"副", "wholly", "entirety"}, {"名", "entirety", "wholly"}};
    for (const auto& c : choices) {
        // The list is read afresh in each round because the chosen class moves to the front. After
        // 副 is chosen, 名 no longer has index 0.
        const auto now = classesOf(all);
        const auto at = std::find(now.begin(), now.end(), c.name);
        ASSERT_NE(at, now.end()) << c.name;
        ASSERT_EQ(engine.TS_setHinshi(0, all, int(at - now.begin())), 0);
        const std::string chosen = current();
        EXPECT_NE(chosen.find(c.word), std::string::npos) << chosen;
        EXPECT_EQ(chosen.find(c.other), std::string::npos) << chosen;
        EXPECT_EQ(candidates(all).front(), std::string("0A") + c.word);
        EXPECT_EQ(classesOf(all).front(), c.name);

        auto info = std::make_unique<TRInfo>();
        uint32_t infoLength = kTRInfoSize;
        ASSERT_EQ(engine.TS_getInfo(0, &infoLength, info.get(), nullptr, nullptr), 0);
        const std::vector<unsigned char> data(info->data, info->data + info->length);
        // Replaces the current sentence before the restore, so the chosen class must come from the
        // saved data and not from what the engine still held.
        translate("猫がいます。");
        ASSERT_EQ(engine.TS_setInfo(0, sj(japanese).c_str(), nullptr, uint32_t(data.size()),
                                    data.data(), nullptr, nullptr), 0);
        EXPECT_EQ(current(), chosen);
        EXPECT_EQ(classesOf(all).front(), c.name);
    }
}

TEST_F(JeEngine, AChoiceWhoseLearningCannotBeWrittenIsNotLearned) {
    TempDir dir;
    const std::filesystem::path folder = dir.path / "learning";
    std::filesystem::create_directories(folder);
    const std::string learn = (folder / "learn.txt").string();
    const std::string base = (dir.path / "user").string();
    // The entry order matters: volume is the first candidate and book the second, so choosing
    // index 1 is a real change of word.
    writeUserDictionary(base, "*本/N/ =volume\n*本/N/ =book\n");
    ASSERT_EQ(engine.TS_setDictName(0, ("W0A" + base + "\tS01\tL02" + learn).c_str()), 0);
    const std::string japanese = "私は本を読みます。";
    translate(japanese);
    const int book = wordAt(japanese, "本");
    ASSERT_GE(book, 0);
    // A folder takes the learning file's place: the write fails, and the choice is not kept
    // as learned.
    std::filesystem::remove(learn);
    std::filesystem::create_directories(learn);
    // The word is valid and the write is what fails. The next translation must then give volume
    // again, as it would had no choice been made.
    EXPECT_EQ(engine.TS_setWord(0, book, 1), kTSErrWrite);
    const std::string next = translate("これは本です。");  // not an answer kept from before
    EXPECT_NE(next.find("volume"), std::string::npos) << next;
}

TEST_F(JeEngine, LearnedChoicesAndForgettingOnlyTheCurrentWord) {
    TempDir dir;
    const std::string learn = (dir.path / "learn.txt").string();
    const std::string base = (dir.path / "user").string();
    // Both nouns have the expected word second, so "book" and "letter" appear in the next
    // translation only through a learned choice.
    writeUserDictionary(base, "*本/N/ =volume\n*本/N/ =book\n*手紙/N/ =note\n*手紙/N/ =letter\n");
    ASSERT_EQ(engine.TS_setDictName(0, ("W0A" + base + "\tS01\tL02" + learn).c_str()), 0);
    const std::string japanese = "私は本と手紙を読みます。";
    const std::string before = translate(japanese);
    EXPECT_NE(before.find("volume"), std::string::npos) << before;  // the user entry first
    const int book = wordAt(japanese, "本"), letter = wordAt(japanese, "手紙");
    ASSERT_GE(book, 0);
    ASSERT_GE(letter, 0);
    const auto bookList = candidates(book);
    ASSERT_GE(bookList.size(), 2u);
    EXPECT_EQ(bookList[0].substr(0, 2), "0A");
    // Candidates are numbered from 0, so 1 takes the second one. Both choices are made in the same
    // sentence, to be forgotten separately later.
    ASSERT_EQ(engine.TS_setWord(0, book, 1), 0);
    ASSERT_EQ(engine.TS_setWord(0, letter, 1), 0);
    EXPECT_NE(current().find("book"), std::string::npos) << current();
    // A learned choice changes the next translation.
    const std::string learned = translate(japanese);
    EXPECT_NE(learned.find("book"), std::string::npos) << learned;
    EXPECT_NE(learned.find("letter"), std::string::npos) << learned;
    // "" forgets the current word's learned choice only: select 本 alone.
    ASSERT_EQ(engine.TS_setWord(0, book, 1), 0);
    ASSERT_EQ(engine.TS_delLearn(0, ""), 0);
    const std::string after = translate(japanese);
    EXPECT_NE(after.find("letter"), std::string::npos) << after;
    // A named word forgets that word's choice.
    ASSERT_EQ(engine.TS_delLearn(0, sj("手紙").c_str()), 0);
    // The call before removed the choice, so a second try finds none and says so.
    EXPECT_EQ(engine.TS_delLearn(0, sj("手紙").c_str()), kTSErrNotFound);
    // A learning file that is not ours is left alone and reported.
    const std::string foreign = (dir.path / "notes.txt").string();
    std::ofstream(foreign) << "my notes\tkeep\n";
    // The answer counts the entries that could not be used, here the learning file. Its text must
    // stay as it was, which the lines below read back.
    EXPECT_EQ(engine.TS_setDictName(0, ("S01\tL02" + foreign).c_str()), 1);
    std::ifstream back(foreign);
    std::string kept;
    std::getline(back, kept);
    EXPECT_EQ(kept, "my notes\tkeep");
    // The call with the foreign file replaced the whole list, so the user dictionary and the
    // learning file have to be named again.
    ASSERT_EQ(engine.TS_setDictName(0, ("W0A" + base + "\tS01\tL02" + learn).c_str()), 0);
    // -1 resets the word.
    translate(japanese);
    // The word number dates from the first translation. It still fits because the same Japanese
    // sentence was just translated again.
    ASSERT_EQ(engine.TS_setWord(0, book, -1), 0);
    int flag = 0;
    ASSERT_EQ(engine.TS_canLearn(0, &flag), 0);
    EXPECT_EQ(flag & 1, 1);
}

TEST_F(JeEngine, UserDictionariesInListOrderAndCreation) {
    TempDir dir;
    const std::string a = (dir.path / "a").string(), b = (dir.path / "b").string();
    writeUserDictionary(a, "*犬/N/ =hound\n");
    writeUserDictionary(b, "*犬/N/ =puppy\n*猫/N/ =kitty\n");
    // The first dictionary in the list wins: both have 犬 and A's hound is used. 猫 is missing from
    // A, so B's kitty comes next, ahead of the system dictionary.
    ASSERT_EQ(engine.TS_setDictName(0, ("U0A" + a + "\tU0B" + b + "\tS01").c_str()), 0);
    EXPECT_EQ(translate("犬と猫がいます。"), "There are a hound and a kitty.");
    // The list's writable dictionary is made where nothing exists.
    const std::string made = (dir.path / "new").string();
    // The leading tab makes an empty first entry, which is passed over and not counted as a
    // failure.
    EXPECT_EQ(engine.TS_setDictName(0, ("\tW0C" + made).c_str()), 0);
    EXPECT_TRUE(fs::exists(made + ".jdc"));
    EXPECT_EQ(engine.TS_getDicKind(0, (made + ".jdc").c_str()), 2);
    // A folder in its place is refused, not replaced, and counted.
    fs::create_directories(dir.path / "folder.jdc");
    EXPECT_EQ(engine.TS_setDictName(0, ("W0D" + (dir.path / "folder").string() + "\tS01").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(dir.path / "folder.jdc"));
    // A file changed on disk is seen at the next list.
    ASSERT_EQ(engine.TS_setDictName(0, ("U0A" + a + "\tS01").c_str()), 0);
    EXPECT_EQ(translate("犬がいます。"), "There is a hound.");
    // Rewrites the same path, so only the content differs when the identical list is given again
    // below.
    writeUserDictionary(a, "*犬/N/ =canine\n");
    ASSERT_EQ(engine.TS_setDictName(0, ("U0A" + a + "\tS01").c_str()), 0);
    EXPECT_EQ(translate("犬がいます。"), "There is a canine.");
    // Kinds and the description.
    const std::string home = WB_ENGINE_HOME_JE;
    EXPECT_EQ(engine.TS_getDicKind(0, (home + "/sys/jesys.jdc").c_str()), 1);
    EXPECT_EQ(engine.TS_getDicKind(0, (a + ".jdc").c_str()), 2);
    EXPECT_EQ(engine.TS_getDicKind(0, (dir.path / "none.jdc").c_str()), kTSErrNotInstalled);
    std::ofstream((dir.path / "text.jdc").string()) << "not a dictionary";
    EXPECT_EQ(engine.TS_getDicKind(0, (dir.path / "text.jdc").c_str()), 0);
    // The description calls take the base path without the extension, while TS_getDicKind is given
    // the full file name.
    ASSERT_EQ(engine.TS_setDictDesc(a.c_str(), "animals"), 0);
    char desc[128];
    uint32_t descLength = sizeof desc;
    ASSERT_EQ(engine.TS_getDictDesc(a.c_str(), &descLength, desc), 0);
    EXPECT_STREQ(desc, "animals");
}

// A word registered through the registration buffer is used at the next translation.
TEST_F(JeEngine, RegisteredWordsChangeTheNextTranslation) {
    TempDir dir;
    const std::string base = (dir.path / "user").string();
    int pos[kPosInfSlots] = {};
    SetupPosInfCodes(pos, nullptr);
    gDicBuf.Init(WB_ENGINE_HOME_JE "/sys/", base);
    CUserDicBuf::ErrorInfo error;
    ASSERT_EQ(gDicBuf.Register(sj("犬").c_str(), pos[0], 0, "+", "=hound", CUserDicBuf::kLast,
                               true, error),
              0);
    ASSERT_EQ(engine.TS_setDictName(0, ("U0A" + base + "\tS01").c_str()), 0);
    EXPECT_EQ(translate("犬がいます。"), "There is a hound.");
    CUserDicBuf::SourceStrings src;
    // Row 1 is read before it is edited. The Register call below passes 0 and false where adding
    // uses kLast and true, and the engine then gives canine in place of hound.
    ASSERT_TRUE(gDicBuf.GetSelectedSource(sj("犬").c_str(), 1, src));
    ASSERT_EQ(gDicBuf.Register(sj("犬").c_str(), pos[0], 0, "+", "=canine", 0, false, error), 0);
    EXPECT_EQ(translate("犬がいます。"), "There is a canine.");
    ASSERT_EQ(gDicBuf.DeleteAll(sj("犬").c_str()), 0);
    // With the user's entry deleted, the word falls back to the system dictionary.
    EXPECT_EQ(translate("犬がいます。"), "There is a dog.");
}

TEST_F(JeEngine, DictionaryMessages) {
    // The forms of English words, the word first.
    struct Conj {
        const char* kind;
        const char* word;
        // Verbs give five forms: base, past, past participle, third person and -ing. Equal forms
        // are repeated, as with "stopped", so a form's position tells what it is. A phrase such as
        // "take off" changes its first word.
        std::vector<std::string> forms;
    };
    const Conj conj[] = {
        {"N", "child", {"child", "children"}},
        {"N", "box", {"box", "boxes"}},
        {"V", "go", {"go", "went", "gone", "goes", "going"}},
        {"V", "stop", {"stop", "stopped", "stopped", "stops", "stopping"}},
        {"V", "study", {"study", "studied", "studied", "studies", "studying"}},
        {"V", "take off", {"take off", "took off", "taken off", "takes off", "taking off"}},
        {"A", "big", {"big", "bigger", "biggest"}},
        {"A", "beautiful", {"beautiful", "more beautiful", "most beautiful"}},
    };
    for (const auto& c : conj) {
        auto info = std::make_unique<TRInfo>();
        uint32_t size = kTRInfoSize;
        ASSERT_EQ(engine.TS_getConjList(0, c.kind, c.word, &size, info.get()), int(c.forms.size())) << c.word;
        std::vector<std::string> got;
        // The returned size is the number of bytes used, terminators included: child and children
        // take 6 + 9 = 15. Each step moves past the string just read.
        for (uint32_t at = 0; at < size; at += uint32_t(got.back().size()) + 1)
            got.emplace_back(reinterpret_cast<const char*>(info->data) + at);
        EXPECT_EQ(got, c.forms) << c.word;
        // One byte short of the answer: an error, nothing written past it.
        const uint32_t needed = size;
        // The buffer has its full size although the engine is told less, so a byte written too far
        // lands on the fill pattern and can be seen.
        std::vector<unsigned char> guard(kTRInfoSize, 0xAA);
        uint32_t shortSize = needed - 1;
        EXPECT_LT(engine.TS_getConjList(0, c.kind, c.word, &shortSize,
                                        reinterpret_cast<TRInfo*>(guard.data())), 0);
        // This is the first data byte beyond the stated size. For box and boxes 10 bytes are
        // needed and 9 are offered, so index 9 must keep its fill.
        EXPECT_EQ(guard[needed - 1 + offsetof(TRInfo, data)], 0xAA);
    }
    // Browsing: a known word, an unknown one.
    unsigned char result[4096];
    uint32_t size = sizeof result;
    EXPECT_GT(engine.TS_browseDict(sj("本").c_str(), &size, result), 0);
    EXPECT_NE(u8(reinterpret_cast<const char*>(result)).find("book"), std::string::npos);
    // The system dictionary's sources: a word usually written in kana under its kana form too,
    // a gloss without its notes, and a computing compound.
    const struct {
        const char* key;
        const char* line;
    } generated[] = {{"ちょうど", "\tちょうど\tA\tjust"},
                     {"丁度", "\t丁度\tA\tjust"},
                     {"あそこ", "\tあそこ\tN\tthere"},
                     {"字句解析", "\t字句解析\tN\tlexical analysis"},
                     // Of two entries written alike, the one its priority tags rank higher.
                     {"角", "\t角\tN\tcorner"}};
    for (const auto& g : generated) {
        // The call before left its answer's size here. Without the reset the next call would be
        // offered too small a buffer.
        size = sizeof result;
        ASSERT_GT(engine.TS_browseDict(sj(g.key).c_str(), &size, result), 0) << g.key;
        const std::string lines = u8(std::string(reinterpret_cast<const char*>(result), size));
        EXPECT_NE(lines.find(g.line), std::string::npos) << lines;
    }
    size = sizeof result;
    // An English key finds the entries that translate to it.
    struct Rev {
        const char* key;
        const char* headword;
    } const rev[] = {{"book", "本"}, {"Dog", "犬"}, {"eat", "食べる"}};
    // "Dog" with a capital must find the entry too, so the English search does not depend on case.
    for (const auto& r : rev) {
        size = sizeof result;
        EXPECT_GT(engine.TS_browseDict(r.key, &size, result), 0) << r.key;
        EXPECT_NE(u8(reinterpret_cast<const char*>(result)).find(std::string("\t") + r.headword + "\t"),
                  std::string::npos)
            << r.key << ": " << u8(reinterpret_cast<const char*>(result));
    }
    size = sizeof result;
    EXPECT_EQ(engine.TS_browseDict("qzxqzx", &size, result), -4016);
    size = sizeof result;
    EXPECT_EQ(engine.TS_browseDict(sj("鬮鬮鬮").c_str(), &size, result), -4016);
    // The first unknown word, as Shift-JIS offsets; numbers and punctuation passed over.
    const std::string text = sj("3本の鬮と本。");
    // On entry these two give the stretch to search, here the whole text. On return they give the
    // word found: 3本の is 1 + 2 + 2 bytes, so it starts at 5 and is 2 long.
    uint16_t start = 0, length = uint16_t(text.size());
    char word[256];
    ASSERT_EQ(engine.TS_searchUnreg(0, text.c_str(), &start, &length, word), 1);
    EXPECT_EQ(u8(word), "鬮");
    EXPECT_EQ(start, sj("3本の").size());
    EXPECT_EQ(length, 2);
    // The messages only the other edition's tools send.
    EXPECT_EQ(engine.TS_getDict("x", &size, result), kTSErrUnsupported);
    EXPECT_EQ(engine.TS_compile("a", "b"), kTSErrUnsupported);
}

// Four threads translate through one engine at once while a fifth writes a user dictionary:
// each result equals its one-thread one.
TEST_F(JeEngine, ThreadsTranslateAsOneThreadDoes) {
    const std::vector<std::string> sentences = {"私は本を読みます。", "これは大きい犬です。",
                                                "彼は学校に行きました。", "部屋に猫がいます。"};
    std::vector<std::string> expected;
    // The reference answers are made on one thread before any other starts, with the same engine
    // the threads share.
    for (const auto& s : sentences) expected.push_back(translate(s));
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so the counters need no lock; they are read only
    // after the joins.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Threads start at different sentences: at i = 0 they take 0, 1, 2 and 3, so at
                // equal steps they work on different text. The result buffer is local to each
                // round.
                const std::size_t k = std::size_t(t + i) % sentences.size();
                TRText out{};
                uint32_t length = sizeof out;
                engine.TS_translateSimple(0, 0, sj(sentences[k]).c_str(), "", &length, out, nullptr, nullptr);
                if (u8(out) != expected[k]) ++mismatches[std::size_t(t)];
            }
        });
    // A fifth writes a user dictionary through Lexshift's slots meanwhile.
    TempDir dir;
    std::thread writer([&] {
        // The engine's list does not name these dictionaries, so the expected English stays the
        // same although 犬 gets other translations here.
        for (int i = 0; i < 5; ++i)
            writeUserDictionary((dir.path / ("w" + std::to_string(i))).string(), "*犬/N/ =hound\n");
        // And registers words through the registration buffer.
        int pos[kPosInfSlots] = {};
        SetupPosInfCodes(pos, nullptr);
        gDicBuf.Init(WB_ENGINE_HOME_JE "/sys/", (dir.path / "reg").string());
        for (int i = 0; i < 20; ++i) {
            CUserDicBuf::ErrorInfo error;
            gDicBuf.Register(sj("犬").c_str(), pos[0], 0, "+", ("=hound" + std::to_string(i)).c_str(),
                             CUserDicBuf::kLast, true, error);
        }
    });
    for (auto& t : threads) t.join();
    // The writer uses the temporary folder and local variables by reference, so it must end before
    // they go out of scope.
    writer.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

}  // namespace
}  // namespace wb::engine::je
