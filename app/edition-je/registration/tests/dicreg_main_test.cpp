/*
 * Drives the registration dialog through a FakeDialog over an in-memory buffer, without the
 * engine. The tests set the fields, call the dialog's steps in the order a user would cause them,
 * and compare the fields, the generated line and the recorded messages. On the way in, headword
 * and translation pass through the shown slot's views into the fragments reg1 and reg2 and the
 * line in source, then to the buffer; a look-up followed by selecting a row goes the other way.
 * The write calls answer 1 when done, 0 when the user cancelled and -1 when refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "fake_dialog.h"
#include "wb/sjis_convert.h"

using namespace wb::je;
using namespace wb::je::test;
using wb::dictionary::setTextEdition;
using wb::dictionary::TextEdition;

namespace {

class DicRegJeDialog : public ::testing::Test {
protected:
    void SetUp() override { setTextEdition(TextEdition::JE); }
    // The text edition outlives the fixture, so it is put back to EJ for the tests that follow.
    void TearDown() override { setTextEdition(TextEdition::EJ); }

    // Declared before the dialog, which keeps a pointer to it and so must be destroyed first.
    MemoryDicBuffer buffer;
    FakeDialog d{&buffer};

    // With no message recorded the answer is one that equals none of the expected messages, so a
    // missing message fails the comparison instead of reading an empty vector.
    Message last() const { return d.messages.empty() ? Message{-9, 0, 0, {}} : d.messages.back(); }
    // Looks the headword up, shows the slot and registers what the views build.
    int registerWord(const std::string& head, int slot, const std::string& eword) {
        d.midashi = head;
        d.OnSanshou();
        d.yakugo = eword;
        d.selectSlot(slot);
        d.GetSetting();
        // Register is passed the headword and two codes but not the head block, so the memory
        // buffer is given it separately, before the write that uses it.
        buffer.lastBlock = d.GetMidashiBlock();
        return d.OnDictWrite(1);
    }
};

// Row i of the words must select row i of the type list. For example the second verb, ending in く,
// gives row 1 and the code InfCode(2), since InfCode counts from 1.
TEST_F(DicRegJeDialog, EstimatesTheConjugationTypeFromTheEnding) {
    const char* verbs[] = {"食べる", "書く", "泳ぐ", "話す", "待つ", "死ぬ", "遊ぶ", "読む", "取る", "買う",
        "行く", "来る", "くる", "勉強する", "信ずる"};
    for (int row = 0; row < 15; ++row) {
        SCOPED_TRACE(verbs[row]);
        d.midashi = sj(verbs[row]);
        d.messages.clear();
        // Showing the slot estimates the type from the headword, which is why midashi is set
        // first.
        d.selectSlot(2);
        EXPECT_EQ(d.KatsuyoView(1)->GetCurIndex(), row);
        EXPECT_EQ(d.fCurInfCode, d.InfCode(row + 1));
        EXPECT_TRUE(d.messages.empty());
        // estimatePos counts from 0 and the slots from 1: its 1 is the verb, which is slot 2.
        EXPECT_EQ(d.estimatePos(sj(verbs[row])), 1);
        std::string code;
        ASSERT_TRUE(d.KatsuyoView(1)->GetSetting(code));
        EXPECT_EQ(code, jeVerbInfTbl()[static_cast<size_t>(row)].code);
    }
    // The fifth word has none of the other four endings and still gets a row, the last one,
    // without a failed estimation.
    const char* adjectives[] = {"大きい", "静かな", "無名の", "堂々たる", "静か"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(adjectives[row]);
        d.midashi = sj(adjectives[row]);
        d.selectSlot(3);
        EXPECT_EQ(d.KatsuyoView(2)->GetCurIndex(), row);
        EXPECT_TRUE(d.KatsuyoView(2)->infSelected());
    }
    // The no-conjugation type comes back as its own code: the last row.
    EXPECT_EQ(d.fCurInfCode, d.InfCode(20));
    EXPECT_EQ(d.estimatePos(sj("大きい")), 2);
    // 0 is the noun, and also the answer for a word whose ending fits nothing, as the next check
    // shows.
    EXPECT_EQ(d.estimatePos(sj("本")), 0);
    EXPECT_EQ(d.estimatePos("xyz"), 0);

    // No headword: #5. No ending fits: #10 and the current code -1.
    d.midashi.clear();
    d.messages.clear();
    EXPECT_FALSE(d.KatsuyoView(1)->SetDefault());
    EXPECT_EQ(last(), (Message{1, 20502, 5, {}}));
    d.midashi = "xyz";
    EXPECT_FALSE(d.KatsuyoView(1)->SetDefault());
    EXPECT_EQ(last(), (Message{1, 20502, 10, {}}));
    EXPECT_EQ(d.fCurInfCode, -1);
    EXPECT_FALSE(d.KatsuyoView(1)->infSelected());
    // The busy mark must be gone after a failed estimation too, or each later one would answer NO
    // without looking at the headword.
    EXPECT_FALSE(TKatsuyoView::busy());

    // An estimation asked for while one shows its message answers NO at once.
    int reentered = -1;
    d.onMessage = [&] {
        d.onMessage = nullptr;
        reentered = d.KatsuyoView(1)->SetDefault() ? 1 : 0;
    };
    // An empty headword is the way to make the estimation show a message, and so to run the
    // handler.
    d.midashi.clear();
    EXPECT_FALSE(d.KatsuyoView(1)->SetDefault());
    EXPECT_EQ(reentered, 0);
    EXPECT_FALSE(TKatsuyoView::busy());
}

// Each limit counts bytes, while a cut must not leave half of a two-byte character. The size kept
// is therefore the limit or one byte less.
TEST_F(DicRegJeDialog, LimitsCutAtCharacterBoundaries) {
    const std::string a = sj("あ");
    std::string head;
    // 51 characters of two bytes make 102; the limit of 100 falls between two characters, so 50 of
    // them stay.
    for (int i = 0; i < 51; ++i) head += a;  // 102 bytes
    d.midashi = head;
    EXPECT_FALSE(d.CheckWord());
    EXPECT_EQ(d.midashi.size(), 100u);
    EXPECT_EQ(last(), (Message{0, 20510, 17, {}}));
    // The leading x shifts the characters by one byte. Byte 100 is now the first half of the 50th
    // character, so x and 49 characters stay: 1 + 98 = 99.
    d.midashi = "x" + head.substr(0, 100);  // 101 bytes: a character across the cut stays whole
    EXPECT_FALSE(d.CheckWord());
    EXPECT_EQ(d.midashi.size(), 99u);
    // A short headword, so that only the translation can make CheckWord fail from here on.
    d.midashi = "h";
    // The limit is 240 bytes. In the third row 239 + 2 = 241 bytes are too many and the cut would
    // split the last character, so 239 stay; the fourth row is exactly at the limit and passes.
    const struct {
        std::string text;
        size_t kept;
    } translations[] = {{std::string(242, 'e'), 240}, {std::string(241, 'e'), 240},
        {std::string(239, 'e') + a, 239}, {std::string(240, 'e'), 240}};
    for (const auto& t : translations) {
        d.messages.clear();
        d.yakugo = t.text;
        EXPECT_EQ(d.CheckWord(), t.text.size() <= 240);
        EXPECT_EQ(d.yakugo.size(), t.kept);
        if (t.text.size() > 240) {
            EXPECT_EQ(last(), (Message{0, 20510, 11, {}}));
        }
    }
    d.selectSlot(2);
    d.InflectsView(1)->SetInfEditText(0, std::string(245, 'f'));
    EXPECT_FALSE(d.CheckKatsuyouWord(0));
    EXPECT_EQ(d.InflectsView(1)->field(0).size(), 244u);
    EXPECT_EQ(last(), (Message{0, 20510, 12, {}}));
    // The same split at the limit of 244: 243 + 2 = 245 bytes, and the two-byte character goes as
    // a whole.
    d.InflectsView(1)->SetInfEditText(0, std::string(243, 'f') + a);
    EXPECT_FALSE(d.CheckKatsuyouWord(0));
    EXPECT_EQ(d.InflectsView(1)->field(0).size(), 243u);
}

TEST_F(DicRegJeDialog, RegistersLooksUpReplacesAndDeletes) {
    const std::string hon = sj("本");
    ASSERT_EQ(registerWord(hon, 1, "book"), 1);
    // A successful write empties the translation and queues one look-up. The tests run the look-up
    // themselves by calling OnSanshou.
    EXPECT_EQ(d.lookUpsQueued, 1);
    EXPECT_TRUE(d.yakugo.empty());
    d.OnSanshou();
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_TRUE(d.linesEnabled);
    // The listed row has a blank after "=", which the fragment built by the views does not have.
    EXPECT_EQ(d.lines[0], "*" + hon + "/N/ + = book/N/C/");
    // A selected row is shown in the views.
    d.selectLine(1);
    EXPECT_EQ(d.yakugo, "book");
    EXPECT_EQ(d.fCurSubView, 1);
    EXPECT_FALSE(d.fEditSrcNow);
    // Replace asks #17: Cancel changes nothing, OK replaces.
    d.yakugo = "volume";
    d.GetSetting();
    // One queued answer, 0 for Cancel. The second write finds the queue empty, and its question
    // counts as answered with OK.
    d.answers = {0};
    EXPECT_EQ(d.OnDictWrite(2), 0);
    EXPECT_EQ(last(), (Message{3, 20502, 17, {}}));
    // The cancelled replace has not touched the stored row.
    EXPECT_EQ(buffer.rows[hon][0], "*" + hon + "/N/ + = book/N/C/");
    EXPECT_EQ(d.OnDictWrite(2), 1);
    EXPECT_EQ(buffer.rows[hon][0], "*" + hon + "/N/ + = volume/N/C/");
    // A second line, then the line (#15) and the headword (#1) deleted.
    ASSERT_EQ(registerWord(hon, 1, "book"), 1);
    d.OnSanshou();
    EXPECT_EQ(d.lines.size(), 2u);
    // Rows count from 1, so this is the line just added, and the older one must remain.
    d.selectLine(2);
    EXPECT_EQ(d.OnSakujoMode(3), 1);
    EXPECT_EQ(last(), (Message{3, 20502, 15, {}}));
    d.OnSanshou();
    EXPECT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.OnSakujoMode(4), 1);
    EXPECT_EQ(last(), (Message{3, 20502, 1, {}}));
    d.OnSanshou();
    EXPECT_FALSE(d.linesEnabled);
}

TEST_F(DicRegJeDialog, AnUnregisteredHeadwordListsOneDisabledRow) {
    const std::string head = std::string(30, 'w');
    d.midashi = head;
    d.OnSanshou();
    ASSERT_EQ(d.lines.size(), 1u);
    // The headword is shown up to 20 bytes, here 20 of 30, with dots for the rest.
    EXPECT_EQ(d.lines[0], "Entry " + std::string(20, 'w') + "... isn't registered with a user's dictionary");
    // The single row is a notice and not a dictionary line. It must not be selectable, and a line
    // deletion therefore finds nothing selected: message #3 and 0.
    EXPECT_FALSE(d.linesEnabled);
    EXPECT_EQ(d.fSelectedLine, 0);
    EXPECT_EQ(d.OnSakujoMode(3), 0);
    EXPECT_EQ(last(), (Message{0, 20502, 3, {}}));
    // The cut keeps a two-byte character whole.
    d.midashi = "w" + sj("あいうえおかきくけこさしす");
    d.OnSanshou();
    EXPECT_EQ(d.lines[0], "Entry w" + sj("あいうえおかきくけ") + "... isn't registered with a user's dictionary");
}

// Each refusal must come before the buffer is called and leave headword, translation and line
// untouched, so that the user can correct the entry and try again.
TEST_F(DicRegJeDialog, RefusalsLeaveTheFieldsAsTheyWere) {
    const std::string hon = sj("本");
    // Each row has one defect. The 51 characters are counted as characters: at 51 bytes the
    // headword is well below the 100-byte limit and is refused all the same.
    const struct {
        const char* name;
        std::string headword, translation;
        Message message;
    } refusals[] = {
        {"no translation", hon, "  ", {0, 20502, 7, {}}},
        {"two-byte translation", hon, sj("ほん"), {1, 20502, 27, {}}},
        {"vertical bar", hon, "a|b", {1, 20501, 9, {}}},
        {"full-width bar", hon, "a" + sj("｜") + "b", {1, 20501, 9, {}}},
        {"no headword", "  ", "book", {1, 20501, 15, {}}},
        {"51 characters", std::string(51, 'h'), "book", {0, 20510, 13, {}}},
        {"headword with both quotes", "a'b\"c", "book", {1, 20501, 10, {}}},
        {"translation with both quotes", hon, "it's \"x\"", {1, 0, 0, {}}},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        d.midashi = r.headword;
        d.yakugo = r.translation;
        d.selectSlot(1);
        d.GetSetting();
        // Taken after GetSetting, which generates the line: the comparison is about what the
        // failed write does to it.
        const std::string source = d.source;
        d.messages.clear();
        EXPECT_EQ(d.OnDictWrite(1), -1);
        EXPECT_EQ(last(), r.message);
        EXPECT_EQ(d.midashi, r.headword);
        EXPECT_EQ(d.yakugo, r.translation);
        EXPECT_EQ(d.source, source);
    }
    EXPECT_TRUE(buffer.registered.empty());
    // The translation refusal names its field.
    EXPECT_NE(d.messages.back().text.find(sj("訳語")), std::string::npos);
    // Half-width katakana in the fragment: #6.
    d.midashi = hon;
    d.yakugo = "book";
    d.GetSetting();
    // OnDictWrite takes reg2 as it stands and does not build it again, so a fragment the views
    // would not produce can be put there by hand. Byte B1 is a half-width katakana in Shift-JIS.
    d.reg2 = " =book\xB1/N/";
    d.messages.clear();
    EXPECT_EQ(d.OnDictWrite(1), -1);
    EXPECT_EQ(last(), (Message{1, 20501, 6, {}}));
    // A fragment over 1,024 bytes: #14.
    d.reg2 = " =book/N/" + std::string(1020, 'x');
    d.messages.clear();
    EXPECT_EQ(d.OnDictWrite(1), -1);
    EXPECT_EQ(last(), (Message{1, 20501, 14, {}}));
    // A fragment without "=" is passed with its leading blank.
    d.reg2 = "book/N/";
    ASSERT_EQ(d.OnDictWrite(1), 1);
    EXPECT_EQ(buffer.passed.back(), " book/N/");
    // A failed registration shows the engine's record; kind -1 shows nothing.
    d.yakugo = "book";
    d.GetSetting();
    buffer.failWith = {1, 20501, 12, "disk full"};
    d.messages.clear();
    EXPECT_EQ(d.OnDictWrite(1), -1);
    // Equality passes over the text: this holds although the message carries one, which is why the
    // text has a check of its own.
    EXPECT_EQ(last(), (Message{1, 20501, 12, {}}));
    EXPECT_EQ(last().text, "disk full");
    buffer.failWith = {-1, 0, 0, {}};
    d.messages.clear();
    // The caller still learns of the failure from -1, even when no message is shown.
    EXPECT_EQ(d.OnDictWrite(1), -1);
    EXPECT_TRUE(d.messages.empty());
    buffer.failWith = {-2, 0, 0, {}};
    // A bad line: #24.
    d.source = "nonsense";
    EXPECT_FALSE(d.CheckSrc());
    EXPECT_EQ(last(), (Message{1, 20502, 24, {}}));
}

TEST_F(DicRegJeDialog, DirectEditingOfTheSourceLine) {
    const std::string hon = sj("本");
    d.midashi = hon;
    d.OnSanshou();
    d.yakugo = "book";
    d.selectSlot(1);
    d.GetSetting();
    // Keeps the generated line and fragments as the state OnDicReset returns to, so it has to
    // follow GetSetting.
    d.backUp();
    const std::string line = d.source;
    // Typing after the headword part is kept.
    d.source = line + "x";
    d.OnUpdateDicSrc();
    EXPECT_EQ(d.source, line + "x");
    EXPECT_TRUE(d.fEditSrcNow);
    EXPECT_TRUE(d.resetEnabled);
    // Changing the headword part: #21 and the previous text back.
    d.source = "*X" + line.substr(2);
    d.OnUpdateDicSrc();
    EXPECT_EQ(last(), (Message{1, 20502, 21, {}}));
    // What comes back is the last accepted text, with the typed x, and not the generated line.
    EXPECT_EQ(d.source, line + "x");
    // With the headword field empty the same kind of change gets message #25 instead of #21.
    d.midashi.clear();
    d.source = "*Y" + line.substr(2);
    d.OnUpdateDicSrc();
    EXPECT_EQ(last(), (Message{1, 20502, 25, {}}));
    d.midashi = hon;
    // Reset: the line and fragments as generated.
    d.OnDicReset();
    EXPECT_EQ(d.source, line);
    EXPECT_FALSE(d.fEditSrcNow);
    EXPECT_EQ(d.yakugo, "book");

    // A directly edited line takes its part of speech and type from the head; a head without
    // a type is written with index 20 (the engine refuses a verb head without one).
    d.SetEditSrcNow(true);
    d.source = "*" + hon + "/V/K5/ +1" + sj("が") + " =1 go/V/";
    ASSERT_TRUE(d.CheckSrc());
    // PosCode counts from 0 and InfCode from 1: the verb is 1, and K5, the second verb type, is 2.
    EXPECT_EQ(d.fCurPosCode, d.PosCode(1));
    EXPECT_EQ(d.fCurInfCode, d.InfCode(2));
    EXPECT_EQ(d.reg1, " +1" + sj("が"));
    EXPECT_EQ(d.reg2, " =1 go/V/");
    d.source = "*" + hon + "/V/ +1" + sj("が") + " =1 go/V/";
    EXPECT_FALSE(d.CheckSrc());
    d.source = "*" + hon + "/D/ +$/M_S/ =soon/D/";
    ASSERT_TRUE(d.CheckSrc());
    EXPECT_EQ(d.fCurPosCode, d.PosCode(3));
    EXPECT_EQ(d.fCurInfCode, d.InfCode(20));
    // "PL" warns only outside quotes.
    d.messages.clear();
    d.source = "*" + hon + "/N/ + =\"PLAN\"/N/";
    ASSERT_TRUE(d.CheckSrc());
    EXPECT_TRUE(d.messages.empty());
    // The code PL stands outside quotes here. The user is warned, but the line is still accepted.
    d.source = "*" + hon + "/N/ + =plan/N/PL/";
    ASSERT_TRUE(d.CheckSrc());
    EXPECT_EQ(last(), (Message{0, 20510, 14, {}}));
    // No part-of-speech code: #24.
    d.source = "*" + hon + "/Q/ + =plan/N/";
    EXPECT_FALSE(d.CheckSrc());
}

// A line that is valid but has more in it than the controls can express must not lose anything:
// the dialog opens it as text instead of showing part of it.
TEST_F(DicRegJeDialog, LinesTheViewsCannotShowOpenInDirectEditing) {
    const std::string hon = sj("本");
    // The third and fourth rows differ in the quotes alone: inside them "/plural/" is part of the
    // translation, outside it is an element the views have no control for. In the last row the
    // list of forms has no closing slash.
    const struct {
        const char* name;
        std::string pattern, translation;
        bool shown;
    } lines[] = {
        {"parenthesis in the pattern", " +$/(x)/", " =book/N/", false},
        {"slot reference", " +", " =book/N/2)", false},
        {"element outside quotes", " +", " =book/N//plural/", false},
        {"element inside a quoted translation", " +", " =\"a/plural/b\"/N/C/", true},
        {"malformed list", " +", " =book/N/IT=a", false},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.name);
        d.SetEditSrcNow(false);
        // Set before each case, so that a refusal can be seen to switch it off.
        d.resetEnabled = true;
        d.fMidashigoLine = "*" + hon + "/N/";
        d.reg1 = l.pattern;
        d.reg2 = l.translation;
        EXPECT_EQ(d.ParseSrcStr(), l.shown);
        EXPECT_EQ(d.fEditSrcNow, !l.shown);
        EXPECT_EQ(d.resetEnabled, l.shown);
        if (!l.shown) {
            // On a refusal the whole line is put together from the head and both fragments, so the
            // user sees all of it.
            EXPECT_EQ(d.source, "*" + hon + "/N/" + l.pattern + l.translation);
        }
    }
}

}  // namespace
