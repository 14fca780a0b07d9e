// Word choice in the pair editor, on a fake engine behind the real translation manager.
#include <QTest>
#include <atomic>
#include <thread>

#include "pair_con_fixture.h"
#include "wb/apptest/checking_transrv.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/editor/tuwordengine_tran.h"
#include "wb/editor/tuwordlistcon.h"
#include "wb/engine_session.h"
#include "wb/trdocpreference.h"
#include "wb/string_tables.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/textconv.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"

namespace wb::editor {
namespace {

// Expected messages are looked up in the string tables by key, so the checks do not depend on
// their wording. Keys are read as UTF-8, table names as Latin-1.
QString loc(const char* table, const char* key) {
    return wb::localizedString(QString::fromLatin1(table), QString::fromUtf8(key));
}

// A fake engine that knows which sentence it holds: the per-word messages answer only while
// the sentence restored last is the one they are about; a translation of another sentence in
// between makes them fail (and counts).
class SentenceFake : public wb::testsupport::RecordingTranSrv {
public:
    // The Shift-JIS bytes of the sentence that the per-word messages must be about. While it is
    // empty every sentence passes, which is how the tests without a worker thread run.
    std::string ours;
    std::atomic<int> wrongSentence{0};

    int TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                   const unsigned char* data, const TRPhrase* o, const TRPhrase* t) override {
        // The sentence changes before the base class answers, so it counts as held even when a
        // scripted result makes the call fail. A null original is kept as an empty string, since a
        // std::string cannot be built from null.
        current_ = orig ? orig : "";
        return RecordingTranSrv::TS_setInfo(client, orig, tran, length, data, o, t);
    }
    int TS_translateSimple(int client, uint16_t kind, const char* orig, const char* pattern,
                           uint32_t* length, char* tran, TRPhrase* o, TRPhrase* t) override {
        current_ = orig ? orig : "";
        return RecordingTranSrv::TS_translateSimple(client, kind, orig, pattern, length, tran, o,
                                                    t);
    }
    int TS_getEquiv(int c, int which, int position, int* wordNum, uint32_t* length,
                    TRRangeList* ranges) override {
        // With the wrong sentence the call ends here with -1 and never reaches the base class, so
        // the script's answer is not given for it.
        if (!check()) return -1;
        return RecordingTranSrv::TS_getEquiv(c, which, position, wordNum, length, ranges);
    }
    int TS_getHinshi(int c, int w, int* count, uint32_t* length, char* buffer) override {
        if (!check()) return -1;
        return RecordingTranSrv::TS_getHinshi(c, w, count, length, buffer);
    }
    int TS_getWord(int c, int w, int* count, uint32_t* length, TRInfo* info, int all) override {
        if (!check()) return -1;
        return RecordingTranSrv::TS_getWord(c, w, count, length, info, all);
    }
    int TS_setWord(int c, int w, int y) override {
        if (!check()) return -1;
        return RecordingTranSrv::TS_setWord(c, w, y);
    }
    int TS_getTrnTxt(int c, uint32_t* length, char* text) override {
        if (!check()) return -1;
        return RecordingTranSrv::TS_getTrnTxt(c, length, text);
    }

private:
    // Compares the sentence held now with ours. With ours set to the bytes of 日本 and "another
    // sentence" translated in between, the next per-word call adds one to wrongSentence and fails.
    bool check() {
        if (ours.empty() || current_ == ours) return true;
        ++wrongSentence;
        return false;
    }
    // Has no lock of its own although the worker test reaches it from two threads; it relies on
    // callers taking turns at the engine through sessions.
    std::string current_;
};

// The panes and the list, recorded; the list answers from a script.
class RecordingHooks : public TUWordChoiceHooks {
public:
    QList<TUWordListRequest> lists;
    // Queued by a test before the list opens and used up from the front, one for each opening.
    // With none left, a default-made answer is given.
    QList<TUWordListAnswer> answers;
    QStringList searches;
    QStringList refusals;
    int beeps = 0;
    int setups = 0;
    int clears = 0;

    TUWordListAnswer runWordList(QWidget*, const TUWordListRequest& request) override {
        lists << request;
        return answers.isEmpty() ? TUWordListAnswer{} : answers.takeFirst();
    }
    void beep() override { ++beeps; }
    void searchKeywordAsync(const QString& keyword) override { searches << keyword; }
    void refuseKeywordSearch(const QString& message) override { refusals << message; }
    void setupListAsync(bool, int) override { ++setups; }
    void clearYakugoView() override { ++clears; }
};

// Joins the word choice to the fake: the factory's word engine works on manager_, the shared
// controller hands out checking_ as its engine, and checking_ passes the messages on to engine
// while noting breaches of the calling discipline. Tests script engine, act through the view or
// choice(), then read the recorded calls and hooks.
class WordChoiceTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        // The controller is shared by the whole process and gets a pointer to a member of this
        // fixture, so TearDown has to take it out again before the fixture goes.
        holder().setTranSrvProxyForTesting(&checking_);
        // The factory is static and captures this fixture, so it too must be emptied in TearDown;
        // a later call would otherwise use a manager that no longer exists.
        TUWordChoice::setEngineFactory([this](TUDocument&) -> std::unique_ptr<TUWordEngine> {
            return std::make_unique<TUTranManagerWordEngine>(manager_);
        });
        engine.script.info = "INFO";
        engine.script.translation = "\x93\xfa\x96\x7b";  // 日本
        // Two digits precede each word and are dropped from its display name. "02" marks a learned
        // word, so this default list holds none.
        engine.script.words = {"00one", "00two", "00three"};
        engine.script.hinshi = {"noun"};
        engine.script.equivWordNum = 3;
        // Ranges count Shift-JIS bytes, those of the original first and those of the translation
        // after them. Here {0, 4} covers 日本 in a Japanese original, and {0, 2} the first two
        // letters of an English translation.
        engine.script.equiv.origCount = 1;
        engine.script.equiv.tranCount = 1;
        engine.script.equiv.ranges[0] = {0, 4};
        engine.script.equiv.ranges[1] = {0, 2};
    }
    void TearDown() override {
        TUWordChoice::setEngineFactory({});
        holder().setTranSrvProxyForTesting(nullptr);
        PairDocTest::TearDown();
    }
    static TRTranSrvController& holder() {
        return TRTranSrvControllerEJ::sharedTranSrvController();
    }

    // One translated pair with analysis data, its original edited; the hooks installed.
    TUPair& translatedPair(const QString& orig, const QString& tran, uint16_t status = 256) {
        // The bar parts the original from the translation in the fixture's notation. Loops call
        // this method again on each pass and take the returned pair afresh.
        setPairs({orig + u'|' + tran});
        TUPair& pair = *doc().pair(0);
        pair.setTranslated(true);
        pair.setStatus(status);
        // TS_setInfo takes an original, a translation and the analysis data, and the sentence is
        // given all three here. The texts go in as Shift-JIS, the form in which the fake compares
        // originals.
        pair.sentence().setInfoData(QByteArray("INFO"), 4);
        pair.sentence().setOrigText(unicode2sjis(orig).constData());
        pair.sentence().setTranText(unicode2sjis(tran).constData());
        auto hooks = std::make_unique<RecordingHooks>();
        // The pointer is taken before ownership moves to the word choice. Each call installs new
        // hooks, so the recorded lists, searches and beeps start again from nothing, and
        // references to the earlier hooks must not be kept.
        hooks_ = hooks.get();
        choice().setHooks(std::move(hooks));
        view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
        return pair;
    }
    TUWordChoice& choice() { return con(doc()).wordChoice(); }
    // "a cat sat" translated, "cat" corresponding to "猫", its original edited in a shown window
    // (clicks land on laid-out text); answers the point of "cat" in the cell editor.
    QPoint editCatPairShown() {
        // The scripted ranges tie "cat", bytes 2 to 4 of the original, to 猫, the first two bytes
        // of the translation.
        translatedPair(QStringLiteral("a cat sat"), QStringLiteral("猫が座った"));
        engine.script.equiv.ranges[0] = {2, 3};
        engine.script.equiv.ranges[1] = {0, 2};
        con(doc()).showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
        // Editing starts again once the window is exposed, because cursorRect below needs the
        // geometry of the shown cell. The editor is fetched only after that.
        view().endEditing();
        view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
        TUEditView& editor = *view().editor();
        QTextCursor at(editor.document());
        // Position 3 lies between "c" and "a", so a click there gives the engine position 3. The
        // rectangle is in viewport coordinates, hence the callers send their clicks to the
        // editor's viewport.
        at.setPosition(3);
        return editor.cursorRect(at).center();
    }
    RecordingHooks& hooks() { return *hooks_; }

    SentenceFake engine;
    // Holds a reference to engine, so engine must stay declared above it: members are built in
    // this order and destroyed in reverse.
    wb::apptest::CheckingTranSrv checking_{engine};
    TRTranManagerEJ manager_;

private:
    // Not owned: the word choice holds the object, and this is null until translatedPair has run.
    RecordingHooks* hooks_ = nullptr;
};

TEST(WordChoiceRulesTest, MatchTransMemComparesTheOriginBits) {
    // The origin is compared as a whole, not bit by bit: 512 matches, but 768, which is 512 + 256,
    // does not. Lower bits such as 2 and 8 make no difference, so 514 and 520 match like 512.
    const struct {
        uint16_t status;
        bool match;
    } cases[] = {{512, true},  {514, true},  {1024, true}, {1026, true},   {256, false},
                 {768, false}, {258, false}, {0, false},   {512 | 8, true}};
    for (const auto& c : cases) EXPECT_EQ(TUIsMatchTransMem(c.status), c.match) << c.status;
}

TEST(WordChoiceRulesTest, ListsAndNames) {
    // The first entry alone decides: a learned word in second place does not count, and an empty
    // list has none.
    EXPECT_TRUE(TUExistLearnWord({QStringLiteral("02word"), QStringLiteral("00other")}));
    EXPECT_FALSE(TUExistLearnWord({QStringLiteral("00word"), QStringLiteral("02other")}));
    EXPECT_FALSE(TUExistLearnWord({}));
    EXPECT_EQ(TUWordListEntryName(QStringLiteral("02word")), QStringLiteral("word"));
    // A name too short to carry the two digits comes back whole.
    EXPECT_EQ(TUWordListEntryName(QStringLiteral("名")), QStringLiteral("名"));
    const QString noun = loc("Localizable", "MEISHI");
    // The flag picks one of two tables of parts of speech, and the answer is the place in that
    // table. An unknown name gives -1, since 0 is already the noun.
    EXPECT_EQ(TUHinshiID(noun, true), 0);
    EXPECT_EQ(TUHinshiID(loc("Localizable", "TADOUSHI"), true), 1);
    EXPECT_EQ(TUHinshiID(loc("Localizable", "TANI"), true), 6);
    EXPECT_EQ(TUHinshiID(loc("Localizable", "KEIYOUDOUSHI"), false), 3);
    EXPECT_EQ(TUHinshiID(loc("Localizable", "RENTAIJOSHI"), false), 6);
    EXPECT_EQ(TUHinshiID(QStringLiteral("no such class"), true), -1);
}

TEST(WordChoiceRulesTest, OptionBits) {
    // learned, hinshiID, hinshi count, canLearn, showAll, style learning -> bits
    EXPECT_EQ(TUYakugoListOption(false, -1, 1, false, false, false), 0);
    // More than one part of speech adds 0x03, a known hinshiID 0x04, canLearn 0x10 and the
    // learning style 0x20.
    EXPECT_EQ(TUYakugoListOption(false, -1, 2, false, false, false), 0x03);
    EXPECT_EQ(TUYakugoListOption(false, 0, 1, false, false, false), 0x04);
    EXPECT_EQ(TUYakugoListOption(false, -1, 1, true, false, false), 0x10);
    EXPECT_EQ(TUYakugoListOption(false, -1, 1, true, false, true), 0x30);
    // Showing all words removes the learning bits: the same input gave 0x30 on the line before.
    EXPECT_EQ(TUYakugoListOption(false, -1, 1, true, true, true), 0);
    // A learned word adds 0x40, so everything together is 0x40 + 0x20 + 0x10 + 0x04 + 0x03 = 0x77.
    EXPECT_EQ(TUYakugoListOption(true, 2, 3, true, false, true), 0x77);
    // 0x102 is present in every part-of-speech list; the first flag adds 0x10 and the second 0x40,
    // which makes 0x152 for both.
    EXPECT_EQ(TUHinshiListOption(false, false), 0x102);
    EXPECT_EQ(TUHinshiListOption(true, false), 0x112);
    EXPECT_EQ(TUHinshiListOption(false, true), 0x142);
    EXPECT_EQ(TUHinshiListOption(true, true), 0x152);
}

TEST(WordChoiceRulesTest, UnderlineSearchAndShiftJisPositions) {
    wb::AttributedText text(QStringLiteral("a cat sat"));
    wb::TextRange r;
    EXPECT_FALSE(TUSearchStringUnderlineAttribute(text, &r));
    // The later range is added first, so the search passes only if it goes by position in the text
    // and not by the order of adding.
    text.addAttribute(QString::fromLatin1(kTUUnderlineAttributeName), 2, {6, 3});
    text.addAttribute(QString::fromLatin1(kTUUnderlineAttributeName), 2, {2, 3});
    ASSERT_TRUE(TUSearchStringUnderlineAttribute(text, &r));
    EXPECT_EQ(r, (wb::TextRange{2, 3}));
    // A kanji takes two bytes and an ASCII letter one: two kanji make 4, and "ab日" makes 1 + 1 + 2
    // = 4. A position past the end stops at the end, so 9 in "ab" gives 2.
    EXPECT_EQ(TUSjisBytePosition(QStringLiteral("日本語"), 2), 4);
    EXPECT_EQ(TUSjisBytePosition(QStringLiteral("ab日本"), 3), 4);
    EXPECT_EQ(TUSjisBytePosition(QStringLiteral("ab"), 9), 2);
    // Inside a surrogate pair: from the character's start.
    const QString emoji = QStringLiteral("a") + QString::fromUcs4(U"😀") + QStringLiteral("b");
    // The emoji fills positions 1 and 2, so 2 falls between its halves and is moved back to 1;
    // only the "a" before it is counted.
    EXPECT_EQ(TUSjisBytePosition(emoji, 2), 1);
}

TEST_F(WordChoiceTest, MatchTransMemRefusesWholeMemoryTranslations) {
    // The refusing statuses come first, so for 256 and 768 the refusal left by 1026 must also have
    // been replaced.
    for (uint16_t status : {512, 514, 1024, 1026, 256, 768}) {
        translatedPair(QStringLiteral("a cat"), QStringLiteral("猫"), status);
        QList<wb::TextRange> ranges;
        const bool linked = choice().yakugoTaiou(TUMakeGrid(kTUColumnOriginal, 0), 2, &ranges);
        const bool match = status == 512 || status == 514 || status == 1024 || status == 1026;
        EXPECT_EQ(linked, !match) << status;
        EXPECT_EQ(con(doc()).messageText() == loc("Product", "Match TransMem"), match) << status;
    }
}

TEST_F(WordChoiceTest, RefusalsOfCorrespondence) {
    // Both sides are empty, so there is a pair but no sentence to look a word up in.
    setPairs({QStringLiteral("|")});
    QList<wb::TextRange> ranges;
    EXPECT_FALSE(choice().yakugoTaiou(TUMakeGrid(kTUColumnOriginal, 0), 0, &ranges));
    EXPECT_EQ(con(doc()).messageText(),
              loc("Message", "There are no sentences for corresponding words."));
    TUPair& pair = translatedPair(QStringLiteral("a cat"), QStringLiteral("猫"));
    // The tail column takes no part in correspondence, even for a translated pair.
    EXPECT_FALSE(choice().yakugoTaiou(TUMakeGrid(kTUColumnTailEdit, 0), 0, &ranges));
    pair.setTranslated(false);
    EXPECT_FALSE(choice().yakugoTaiou(TUMakeGrid(kTUColumnOriginal, 0), 0, &ranges));
    EXPECT_EQ(con(doc()).messageText(), loc("Message", "Unable link"));
    // A refusal leaves no part of speech behind: hinshiID is -1, which stands for none.
    EXPECT_EQ(choice().equiv().hinshiID, -1);
    pair.setTranslated(true);
    // A value in results replaces the engine's answer to the message of that name. A failed engine
    // call ends in the same message as an untranslated pair.
    engine.results["TS_getEquiv"] = -3;
    EXPECT_FALSE(choice().yakugoTaiou(TUMakeGrid(kTUColumnOriginal, 0), 0, &ranges));
    EXPECT_EQ(con(doc()).messageText(), loc("Message", "Unable link"));
}

TEST_F(WordChoiceTest, TheEnginesPositionIsInShiftJisBytes) {
    translatedPair(QStringLiteral("日本語"), QStringLiteral("Japanese"));
    QList<wb::TextRange> ranges;
    // Position 2 in 日本語 has two kanji before it, so the engine must be asked about byte 4.
    ASSERT_TRUE(choice().yakugoTaiou(TUMakeGrid(kTUColumnOriginal, 0), 2, &ranges));
    const auto* call = engine.last("TS_getEquiv");
    ASSERT_NE(call, nullptr);
    // The arguments are recorded as text in call order: 0 is the client, 1 is which side and 2 is
    // the position.
    EXPECT_EQ(call->args[1], "0");  // which: the original
    EXPECT_EQ(call->args[2], "4");
    EXPECT_EQ(choice().currWordNo(), 3);
    EXPECT_TRUE(con(doc()).messageText().startsWith(loc("Message", "Linked words.")));
    EXPECT_TRUE(con(doc()).messageText().contains(QStringLiteral("noun")));
    // The word of the original goes to the dictionary pane.
    EXPECT_EQ(hooks().searches, QStringList{QStringLiteral("日本")});
    // Both hinshiList and getEquiv ran in one hold: no message outside the discipline.
    EXPECT_TRUE(checking_.violations().empty());
}

// The engine may report more ranges than the six that are kept. The original's are kept first: its
// 4 stay, and of the translation's 6 only 2 fit, so tranCount must be lowered to agree with the
// list.
TEST_F(WordChoiceTest, TenEngineRangesKeepSixWithoutOverflow) {
    translatedPair(QStringLiteral("a b c d e f g h i j"), QStringLiteral("abcdefghij"));
    engine.script.equiv.origCount = 4;
    engine.script.equiv.tranCount = 6;
    // The starts run 0, 2, 4, 6 and round again, so each range falls on one letter of the
    // original.
    for (int i = 0; i < 10; ++i) engine.script.equiv.ranges[i] = {uint16_t(i % 4 * 2), 1};
    QList<wb::TextRange> ranges;
    ASSERT_TRUE(choice().yakugoTaiou(TUMakeGrid(kTUColumnOriginal, 0), 0, &ranges));
    EXPECT_EQ(ranges.size(), 6);
    EXPECT_EQ(choice().equiv().origCount, 4);
    EXPECT_EQ(choice().equiv().tranCount, 2);
    // The view takes the counts and the ranges separately, so they have to add up: 4 + 2 = 6.
    view().setTaiou({choice().equiv().origCount, choice().equiv().tranCount}, ranges);
    EXPECT_EQ(view().taiouRanges().size(), 6);
}

TEST_F(WordChoiceTest, UnderlinesOnBothSides) {
    TUPair& pair = translatedPair(QStringLiteral("a cat sat"), QStringLiteral("猫が座った"));
    engine.script.equiv.ranges[0] = {2, 3};  // "cat"
    engine.script.equiv.ranges[1] = {0, 2};  // 猫 (two bytes)
    // The caret stands inside "cat", and the underlines cover the whole word from 2 to 4.
    view().setSelectedRange({3, 0});
    ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
    // The editor (the original) underlines its range as an overlay; the translation cell's text
    // carries the underline.
    EXPECT_EQ(view().editor()->taiouRanges(), (QList<wb::TextRange>{{2, 3}}));
    // The underline must not get into the edited text itself.
    EXPECT_EQ(view().editor()->toPlainText(), QStringLiteral("a cat sat"));
    wb::TextRange run;
    ASSERT_TRUE(TUSearchStringUnderlineAttribute(pair.translatedString(), &run));
    // Two bytes in the engine's range become one character of the translation.
    EXPECT_EQ(run, (wb::TextRange{0, 1}));
    EXPECT_TRUE(view().isInTaiou());
    // The marked cell is the one opposite the edited one: editing is in the original, so it is the
    // translation.
    EXPECT_TRUE(TUEqualGrids(view().taiouGrid(), TUMakeGrid(kTUColumnTranslation, 0)));
    EXPECT_EQ(hooks().setups, 1);
    // Typing drops them from both sides; the pair's status is not touched by the underlines.
    EXPECT_EQ(pair.status(), 256);
    // Leaving the correspondence has to clear both the editor's overlay and the attribute stored
    // in the pair's translation.
    con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("noTaiou:"));
    EXPECT_FALSE(view().isInTaiou());
    EXPECT_TRUE(view().editor()->taiouRanges().isEmpty());
    EXPECT_FALSE(TUSearchStringUnderlineAttribute(pair.translatedString(), &run));
}

// A choice that is not learned locks the pair, while a learned one leaves it unlocked. In both
// cases the pair's text is replaced by the translation the engine gives after the choice.
TEST_F(WordChoiceTest, AChoiceWithoutLearningLocksThePairWithLearningNot) {
    for (bool learn : {false, true}) {
        TUPair& pair = translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
        ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
        hooks().answers << TUWordListAnswer{1, learn};
        ASSERT_EQ(choice().selectYakugo(QPoint(10, 10)), 1);
        EXPECT_EQ(pair.isLock(), !learn) << learn;
        EXPECT_EQ(pair.tranString(), QStringLiteral("日本"))
            << learn;  // the engine's new translation
        ASSERT_NE(engine.last("TS_setWord"), nullptr);
        // The index of the chosen entry goes to the engine as it is, and the learning flag goes
        // separately through TS_setLearn.
        EXPECT_EQ(engine.last("TS_setWord")->args[2], "1");
        EXPECT_EQ(engine.last("TS_setLearn")->args[1], learn ? "1" : "0");
        // One list in each pass, because translatedPair has installed fresh hooks.
        ASSERT_EQ(hooks().lists.size(), 1);
        EXPECT_EQ(hooks().lists[0].entries, (QStringList{"00one", "00two", "00three"}));
        EXPECT_TRUE(hooks().lists[0].option & kTUWordListEnableLearn);
        EXPECT_TRUE(checking_.violations().empty());
    }
}

// With nothing to offer, no list opens, the answer is 0 and the pair keeps its text and stays
// unlocked. The list of parts of speech behaves the same way, so the beeps add up to 2.
TEST_F(WordChoiceTest, AnEmptyListBeepsAndChangesNothing) {
    TUPair& pair = translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
    engine.script.words.clear();
    ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
    EXPECT_EQ(choice().selectYakugo(QPoint()), 0);
    EXPECT_EQ(hooks().beeps, 1);
    EXPECT_TRUE(hooks().lists.isEmpty());
    EXPECT_EQ(pair.tranString(), QStringLiteral("Japan"));
    EXPECT_FALSE(pair.isLock());
    engine.script.hinshi.clear();
    EXPECT_EQ(choice().selectHinshi(QPoint()), 0);
    EXPECT_EQ(hooks().beeps, 2);
}

TEST_F(WordChoiceTest, SwitchingListsOpensTheOtherOneLater) {
    translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
    ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
    // The first answer asks for the other list, the second closes that list; without it the second
    // opening would get a default-made answer.
    hooks().answers << TUWordListAnswer{kTUWordListChange, false}
                    << TUWordListAnswer{kTUWordListCancel, false};
    // The switch answers -1, which is neither applied (1) nor unchanged (0). The other list opens
    // only when the event loop runs, hence the wait below.
    EXPECT_EQ(choice().selectYakugo(QPoint()), -1);
    EXPECT_EQ(hooks().lists.size(), 1);  // not at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return hooks().lists.size() == 2; }, 2000));
    EXPECT_EQ(hooks().lists[1].option & 0x102, 0x102);  // the part-of-speech list
    EXPECT_EQ(hooks().lists[1].entries, QStringList{QStringLiteral("noun")});
}

TEST_F(WordChoiceTest, ForgettingALearnedChoice) {
    translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
    // The learned word has to be the first entry, or the line for forgetting it would not be
    // offered.
    engine.script.words = {"02learned", "00other"};
    ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
    hooks().answers << TUWordListAnswer{kTUWordListDeleteLearned, false};
    EXPECT_EQ(choice().selectYakugo(QPoint()), 1);
    EXPECT_TRUE(hooks().lists[0].option & kTUWordListDeleteLearnLine);
    ASSERT_NE(engine.last("TS_setWord"), nullptr);
    // Forgetting is sent as index -1 in place of an entry's index, and it counts as an applied
    // choice, so selectYakugo answers 1.
    EXPECT_EQ(engine.last("TS_setWord")->args[2], "-1");
    EXPECT_EQ(con(doc()).messageText(), loc("Message", "Removed learning"));
}

TEST_F(WordChoiceTest, AFailingEngineCallLeavesThePairsText) {
    // Each step of a choice fails in turn: setting the word, fetching the new translation and
    // fetching its analysis data. Even when the word was already set, a later failure must leave
    // the pair's text and lock as they were.
    for (const char* failing : {"TS_setWord", "TS_getTrnTxt", "TS_getInfo"}) {
        TUPair& pair = translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
        engine.results.clear();
        ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
        // Set only after the correspondence has succeeded, so that the failure falls within the
        // choice.
        engine.results[failing] = -7;
        hooks().answers << TUWordListAnswer{0, false};
        EXPECT_EQ(choice().selectYakugo(QPoint()), 0) << failing;
        EXPECT_EQ(pair.tranString(), QStringLiteral("Japan")) << failing;
        EXPECT_FALSE(pair.isLock()) << failing;
        engine.results.clear();
    }
    // Through the editor's command the failure is told.
    translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
    ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
    engine.results["TS_setHinshi"] = -7;
    hooks().answers << TUWordListAnswer{0, false};
    con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("chooseHinshi:"));
    EXPECT_EQ(con(doc()).messageText(), loc("Message", "Unable change POS"));
}

TEST_F(WordChoiceTest, EditorRoutingRefusals) {
    translatedPair(QStringLiteral("a cat"), QStringLiteral("猫"));
    // Head column: nothing; an Asian mode: nothing, and the search is refused with the message.
    doc().setUseMultiLang(true);
    doc().setUseMultiLangAsia(true);
    EXPECT_FALSE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
    // Null means that no such message was recorded at all: the command was refused before the
    // engine was asked.
    EXPECT_EQ(engine.last("TS_getEquiv"), nullptr);
    con(doc()).textViewDoCommandBySelector(view(),
                                           QStringLiteral("searchKeywordWithSelectedText:"));
    ASSERT_EQ(hooks().refusals.size(), 1);
    EXPECT_TRUE(hooks().searches.isEmpty());
    doc().setUseMultiLangAsia(false);
    doc().setUseMultiLang(false);
    view().setSelectedRange({2, 3});
    con(doc()).textViewDoCommandBySelector(view(),
                                           QStringLiteral("searchKeywordWithSelectedText:"));
    EXPECT_EQ(hooks().searches, QStringList{QStringLiteral("cat")});
    EXPECT_EQ(hooks().refusals.size(), 1);
}

TEST_F(WordChoiceTest, DoCommandReachesTheControllerOrNobody) {
    translatedPair(QStringLiteral("a cat"), QStringLiteral("猫"));
    EXPECT_TRUE(view().doCommand(QStringLiteral("doYakugoTaiou:"), nullptr));
    EXPECT_NE(engine.last("TS_getEquiv"), nullptr);
    // An unknown selector must come back as false, so that the caller can tell nobody handled it.
    EXPECT_FALSE(view().doCommand(QStringLiteral("noSuchCommand:"), nullptr));
    EXPECT_TRUE(view().doCommand(QStringLiteral("selectAll:"), nullptr));
    EXPECT_TRUE(view().isAnySelected());
}

TEST_F(WordChoiceTest, JapaneseToEnglishDifferences) {
    wb::Edition::set(wb::EditionKind::JE);
    translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
    // Showing all words cannot be switched on in this edition: the state stays off.
    choice().setYakugoShowAllState(true);
    EXPECT_FALSE(choice().isYakugoShowAllState());
    // Forgetting a learned choice goes through delLearn, not through the word.
    ASSERT_TRUE(con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")));
    engine.script.words = {"02learned", "00other"};
    hooks().answers << TUWordListAnswer{kTUWordListDeleteLearned, false};
    EXPECT_EQ(choice().selectYakugo(QPoint()), 1);
    EXPECT_NE(engine.last("TS_delLearn"), nullptr);
    EXPECT_EQ(engine.last("TS_setWord"), nullptr);
    // The message only when the engine answers 0.
    for (const int answer : {0, 1, -3}) {
        SCOPED_TRACE(answer);
        // Without this the message of the first pass would still stand when the later ones expect
        // none.
        con(doc()).clearMessage();
        engine.results["TS_delLearn"] = answer;
        hooks().answers << TUWordListAnswer{kTUWordListDeleteLearned, false};
        EXPECT_EQ(choice().selectYakugo(QPoint()), 1);
        EXPECT_EQ(con(doc()).messageText(), answer == 0 ? loc("Message", "Removed learning") : QString());
    }
    engine.results.erase("TS_delLearn");
    // In an Asian mode only the translation column refuses the search.
    doc().setUseMultiLang(true);
    doc().setUseMultiLangAsia(true);
    view().setSelectedRange({0, 2});
    con(doc()).textViewDoCommandBySelector(view(),
                                           QStringLiteral("searchKeywordWithSelectedText:"));
    EXPECT_EQ(hooks().searches.last(), QStringLiteral("日本"));
    EXPECT_TRUE(hooks().refusals.isEmpty());
    // The translation column refuses, so editing has to move there from the original, where the
    // search has just gone through.
    view().endEditing();
    view().startEditing(TUMakeGrid(kTUColumnTranslation, 0));
    con(doc()).textViewDoCommandBySelector(view(),
                                           QStringLiteral("searchKeywordWithSelectedText:"));
    EXPECT_EQ(hooks().refusals.size(), 1);
}

// Japanese-to-English: outside the Asian modes a look-up in the original or the translation
// empties the word lists of the side pane first; the back-translation and the Asian modes keep
// them.
TEST_F(WordChoiceTest, JapaneseToEnglishKeywordLookUpClearsTheWordLists) {
    wb::Edition::set(wb::EditionKind::JE);
    const struct {
        bool asian, verify;
        int column;
        int clears;
    } cases[] = {{false, false, kTUColumnOriginal, 1}, {false, false, kTUColumnTranslation, 1},
                 {false, true, kTUColumnOriginal, 1},  {false, true, kTUColumnTailEdit, 0},
                 {true, false, kTUColumnOriginal, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.asian << c.verify << c.column);
        translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
        doc().setUseMultiLang(c.asian);
        doc().setUseMultiLangAsia(c.asian);
        doc().setUseVerifyTranslation(c.verify);
        // The back-translation stands in the tail column, which needs a text for the selection
        // below to fall on.
        if (c.verify) doc().pair(0)->setTailEdit(QStringLiteral("日本"), true);
        view().endEditing();
        view().startEditing(TUMakeGrid(c.column, 0));
        view().setSelectedRange({0, 2});
        // Only the difference across the command counts, so clears caused by setting up the pair
        // or the selection are left out.
        const int before = hooks().clears;  // a selection change clears the lists too
        con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("searchKeywordWithSelectedText:"));
        EXPECT_EQ(hooks().clears - before, c.clears);
        EXPECT_EQ(hooks().searches.size(), 1);
        EXPECT_TRUE(hooks().refusals.isEmpty());
    }
    // The last case leaves the Asian flags on, so all three are switched off after the loop.
    doc().setUseVerifyTranslation(false);
    doc().setUseMultiLangAsia(false);
    doc().setUseMultiLang(false);
}

// The user dictionary that takes registrations: the first entry in use of kind 2, in number
// order up to the first gap.
TEST_F(WordChoiceTest, TheUserDictionaryForRegistrationsIsTheFirstInUseUpToAGap) {
    wb::Edition::set(wb::EditionKind::JE);
    translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
    const QString section = QStringLiteral("TRDictionaryJE");
    // Builds one dictionary entry as the preferences store it: name, whether it is in use, and
    // kind.
    auto dic = [](const char* name, bool use, int kind) {
        wb::PlistDict d;
        d.insert(QStringLiteral("TRName"), wb::PlistValue(QString::fromLatin1(name)));
        d.insert(QStringLiteral("TRUse"), wb::PlistValue(use));
        d.insert(QStringLiteral("TRKind"), wb::PlistValue(kind));
        return wb::PlistValue(d);
    };
    struct Entry {
        int number;
        wb::PlistValue value;
    };
    // An entry that is switched off is passed over, while a missing number ends the search. So
    // "user" at 02 is found behind "off" at 01, but not when 01 is absent.
    const struct {
        QList<Entry> entries;
        const char* answer;
    } cases[] = {
        {{}, ""},                                                                  // no entries
        {{{0, dic("sys", true, 0)}, {2, dic("user", true, 2)}}, ""},               // a gap at 01
        {{{0, dic("sys", true, 0)}, {1, dic("off", false, 2)}, {2, dic("user", true, 2)}}, "user"},
        {{{0, dic("first", true, 2)}, {1, dic("second", true, 2)}}, "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        doc().pref().removeObjectForSection(section);
        // Numbers are written with two digits, so entry 2 is stored under TRDic02. The section is
        // emptied first, or entries of the case before would fill a gap.
        for (const Entry& e : c.entries)
            doc().pref().setObject(e.value, section, QStringLiteral("TRDic%1").arg(e.number, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(con(doc()).stringForWriteUserDic(), QString::fromLatin1(c.answer));
    }
    // The other edition reads its own section.
    wb::Edition::set(wb::EditionKind::EJ);
    // The last case left "first" in the Japanese-to-English section, so an empty answer shows that
    // this section is not read here.
    EXPECT_EQ(con(doc()).stringForWriteUserDic(), QString());
}

TEST_F(WordChoiceTest, ADoubleClickSelectsTheCorrespondingRanges) {
    const QPoint p = editCatPairShown();
    TUEditView& editor = *view().editor();
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, p);
    ASSERT_NE(engine.last("TS_getEquiv"), nullptr);
    EXPECT_EQ(engine.last("TS_getEquiv")->args[2], "3");
    // The selection comes from the engine's range for the original, {2, 3}, not only from the
    // editor's own word selection.
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{2, 3}));
    EXPECT_TRUE(view().isInTaiou());
}

TEST_F(WordChoiceTest, ATripleClickOpensTheWordListOfTheClickedWord) {
    const QPoint p = editCatPairShown();
    TUEditView& editor = *view().editor();
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, p);
    // The second click is sent as separate press, double-click and release events. It must not
    // open the list by itself; the click after it, at the same point, is the third and does.
    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(hooks().lists.isEmpty());
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(hooks().lists.size(), 1);
    EXPECT_EQ(hooks().lists[0].entries.size(), 3);
    EXPECT_EQ(engine.last("TS_getEquiv")->args[2], "3");
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{2, 3}));
}

// A worker keeps translating another sentence while the test makes 50 word choices. Each choice
// must restore its sentence and ask its questions in one hold of the engine; if the worker got in
// between, wrongSentence would count it.
TEST_F(WordChoiceTest, EveryStepAnswersForItsSentenceWhileAWorkerTranslates) {
    TUPair& pair = translatedPair(QStringLiteral("日本"), QStringLiteral("Japan"));
    engine.ours = "\x93\xfa\x96\x7b";  // the pair's original: the per-word answers are about it
    std::atomic<bool> stop{false};
    std::atomic<int> translated{0};
    std::atomic<bool> started{false};
    std::thread worker([&] {
        while (!stop) {
            started = true;
            // The session lives for one pass only, so the engine is given up at the end of each
            // pass and the other thread gets its turn.
            wb::EngineSession session(&checking_);
            char out[64] = {};
            // Passes the size of the buffer in, and is set anew for each call because the engine
            // gets a pointer to it.
            uint32_t length = sizeof out;
            TRPhrase a{}, b{};
            session.send([&](TRTranSrv& e) {
                return e.TS_translateSimple(0, 0, "another sentence", "", &length, out, &a, &b);
            });
            ++translated;
        }
    });
    while (!started) std::this_thread::yield();
    int done = 0;
    for (int i = 0; i < 50; ++i) {
        view().setSelectedRange({1, 0});
        // A refused correspondence skips the pass and shows up as done below 50. An ASSERT here
        // would leave the test with the thread still joinable, and destroying such a thread ends
        // the program.
        if (!con(doc()).textViewDoCommandBySelector(view(), QStringLiteral("yakugoTaiou:")))
            continue;
        // Learning is on, so the choice does not lock the pair.
        hooks().answers << TUWordListAnswer{1, true};
        if (choice().selectYakugo(QPoint()) == 1) ++done;
        // Correspondence is refused for an untranslated pair, so the flag is set again before the
        // next pass.
        pair.setTranslated(true);
    }
    // Has to come before join, since the worker leaves its loop only on this flag. The counters
    // are read after the join, when they no longer change.
    stop = true;
    worker.join();
    EXPECT_EQ(done, 50);
    // Without at least one translation by the worker, the checks that follow would prove nothing
    // about the two threads.
    EXPECT_GT(translated.load(), 0);
    EXPECT_EQ(engine.wrongSentence.load(), 0);
    EXPECT_TRUE(checking_.violations().empty());
}

}  // namespace
}  // namespace wb::editor
