/*
 * Covers the way between the dialog's fields and a dictionary source line. composeSourceLine
 * builds a line from the fields, the engine's checker must accept it, and the model must split it
 * into the same fields again. Lines the fields cannot represent have to switch the model to raw
 * editing, and the last test pins the option tables and the classing of items. Text is compared in
 * the engine's Shift_JIS encoding, so literals with Japanese pass through a converter first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wb/dicej/egdic.h"
#include "wb/dictionary/source_format.h"
#include "wb/sjis_convert.h"

namespace {

// Converts a literal to Shift_JIS and drops one trailing zero byte if the converter left it in the
// string; otherwise comparisons by length would fail.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// A detail view that accepts every line it is given.
class AcceptingView : public DicDetailView {
public:
    bool accept = true;
    bool dont = false;
    int defaults = 0;
    // Gives a fixed word, so a test can tell that the line came from the view and not from the
    // composer.
    bool GetSetting(std::string& line, std::string&) override {
        line = "composed";
        return true;
    }
    bool ParseSrcStr(const std::string&) override { return accept; }
    void SetDefault() override { ++defaults; }
    bool DontGetSetting() const override { return dont; }
    // Records the mark so that a test can see when the model sets or clears it.
    void SetDontGetSetting(bool on) override { dont = on; }
};

// The lines the dialog writes, from its fields.
TEST(SourceFormat, TheComposerWritesEachLineAndTheModelReadsItBack) {
    // One row is one state of the dialog and the line it must give. The flag adds a part after the
    // translation: ":N" for an adjective or adverb, ":P" for "give", and for a noun also the item
    // [=N]. The pattern decides how the items are written: "about" with pattern 2 copies its first
    // two items, while pattern 3 puts [-V] before the second.
    const struct {
        int slot;
        const char *headword, *translation, *infl, *katsuyo, *s1, *s2, *s3;
        bool flag;
        int pattern;
        const char* line;
    } cases[] = {
        {7, "inch", "インチ", "", "", "", "", "", false, 1, "inch(unit):インチ"},
        {5, "although", "けれども", "", "", "", "", "", false, 1, "although(conj):::[VV]S{けれども}"},
        {6, "beside", "のそばに", "", "", "", "", "", false, 1, "beside(prep):のそばに"},
        {6, "about", "について", "", "", "[-N<ACTION>]", "[ON<IDEA>]", "", false, 2, "about(prep):について::[-N<ACTION>][ON<IDEA>]"},
        {6, "about", "について", "", "", "", "[ON]", "", false, 3, "about(prep):について::[-V][ON]"},
        {4, "fast", "速く", ",*", "", "", "", "", true, 1, "fast(adv,*):速く:N"},
        {3, "big", "大きい", ",*", " (A)", "", "", "", false, 1, "big(a,*):大きい (A)"},
        {3, "big", "大きい", ",*", " (A)", "", "", "", true, 1, "big(a,*):大きい (A):N"},
        {3, "afraid", "恐れている", "", "", "[P(of)N]{}", "", "", false, 2, "afraid(a):恐れている::[P(of)N]{}"},
        {2, "give", "与える", ",*", " (I)", "[QN<HUMAN>]{に}", "[ON]{を}", "", false, 8, "give(v,*):与える (I)::[QN<HUMAN>]{に}[ON]{を}"},
        {2, "give", "与える", ",*", " (I)", "[QN<HUMAN>]{に}", "", "", true, 8, "give(v,*):与える (I):P:[QN<HUMAN>]{に}"},
        {2, "put", "置く", ",*", " (K)", "[ON]{を}", "[P(on)N]{に}", "", false, 9, "put(v,*):置く (K)::[ON]{を}[P(on)N]{に}"},
        {2, "give", "諦める", ",*", " (I)", "[D(up)D]", "", "", false, 4, "give(v,*):諦める (I)::[D(up)D]"},
        {2, "say", "言う", ",*", " (W)", "[OC]S{と}", "", "", false, 16, "say(v,*):言う (W)::[OC]S{と}"},
        {2, "wonder", "思う", ",*", " (W)", "[OW]", "", "", false, 19, "wonder(v,*):思う (W)::[OW]"},
        {1, "boy", "少年", ",*", "", "[HUMAN]", "", "", false, 1, "boy(n,*):[HUMAN]少年"},
        {1, "boy", "少年", ",*", "", "[HUMAN]", "", "", true, 1, "boy(n,*):[HUMAN]少年:N:[=N]{も}"},
        {1, "interest", "興味", ",*", "", "[IDEA]", "[P(in)N]{に}", "", false, 2, "interest(n,*):[IDEA]興味::[P(in)N]{に}"},
        {1, "ability", "能力", ",*", "", "", "[PV]T{}", "", false, 3, "ability(n,*):能力::[PV]T{}"},
        {1, "e.g.,", "例えば", "", "", "", "", "", false, 1, "e.g.\\,(n):例えば"},
    };
    AcceptingView views[7];
    for (const auto& c : cases) {
        const std::string line = S(c.line);
        // The inflection and conjugation texts are plain ASCII, so they need no conversion.
        EXPECT_EQ(composeSourceLine(c.slot, S(c.headword), S(c.translation), c.infl, c.katsuyo, S(c.s1),
                                    S(c.s2), S(c.s3), c.flag, c.pattern),
                  line)
            << c.line;
        // The engine's parser accepts it.
        EXPECT_EQ(DICEJ_checksrc(line.c_str()), 0) << c.line;
        // A new model for each row, so no field can keep a value from the row before.
        TRDicMainEJ model;
        // The model keeps plain pointers to the views, and they are stored from 0 while slots
        // count from 1: slot 2 is the view at index 1.
        for (int i = 0; i < 7; ++i) model.fDetailView[static_cast<size_t>(i)] = &views[i];
        model.fReg1Edit = line;
        ASSERT_TRUE(model.ParseSrcStr()) << c.line;
        EXPECT_EQ(model.fCurSubView, c.slot) << c.line;
        // The headword comes back without its escapes: "e.g.\,(n)" in the line gives "e.g.,".
        EXPECT_EQ(model.midashi, S(c.headword)) << c.line;
        EXPECT_EQ(model.fKatsuyoType, c.katsuyo) << c.line;
        // A conjunction has its translation in the braces of its item, so the translation field is
        // not compared for slot 5.
        if (c.slot != 5) {
            EXPECT_EQ(model.fYakugoStr, S(c.translation)) << c.line;
        }
    }
}

// A conjunction's translation sits inside its item's braces: a "}" in it is escaped, so the
// engine reads the line back with the whole translation.
TEST(SourceFormat, AConjunctionsTranslationKeepsItsClosingBrace) {
    const std::string line = composeSourceLine(5, "though", S("a}b:c"), "", "", "", "", "", false, 1);
    // The colon is escaped as well as the brace, since an open colon separates the parts of a
    // line.
    EXPECT_EQ(line, "though(conj):::[VV]S{a\\}b\\:c}");
    char f1[4097], f2[256], f3[256], f4[256], f5[8194], f6[256], f7[4097], f8[256], f9[256];
    // The parser takes the address of the pointer, so it gets a variable of its own and not the
    // result of c_str().
    const char* cursor = line.c_str();
    ASSERT_EQ(DICEJ_parseline(&cursor, f1, f2, f3, f4, f5, f6, f7, f8, f9), 0);
    // The seventh field receives the text between the braces with the escapes removed.
    EXPECT_STREQ(f7, "a}b:c");
}

TEST(SourceFormat, LinesTheFieldsCannotHoldGoToRawEditing) {
    AcceptingView views[7];
    TRDicMainEJ model;
    for (int i = 0; i < 7; ++i) model.fDetailView[static_cast<size_t>(i)] = &views[i];
    // The spaced form parses in the engine and goes to raw editing here.
    const std::string spaced = S("eat(v,*) : 食べる(I) :: [ON] {を}");
    // Shows that the line is valid for the engine, so the refusal below comes from the model's
    // stricter reading.
    EXPECT_EQ(DICEJ_checksrc(spaced.c_str()), 0);
    model.fReg1Edit = spaced;
    model.m_DicSrcCtl = "shown";
    EXPECT_FALSE(model.ParseSrcStr());
    EXPECT_TRUE(model.fEditSrcNow);
    EXPECT_FALSE(model.resetEnabled);
    // The text that was on show is kept as the backup when raw editing starts.
    EXPECT_EQ(model.fBackupSrc, "shown");
    // The slot still follows the tag "v", although the fields were not filled.
    EXPECT_EQ(model.fCurSubView, 2);
    EXPECT_FALSE(views[1].dont);  // raw editing clears the mark again
    // Head features on a verb; no tag before the first colon.
    model.fReg1Edit = S("run(v):[HUMAN]走る");
    EXPECT_FALSE(model.ParseSrcStr());
    TRDicMainEJ fresh;
    fresh.fReg1Edit = "run:x";
    // Without a tag there is no slot to choose, so the model returns before it changes anything,
    // raw editing included.
    EXPECT_FALSE(fresh.ParseSrcStr());
    EXPECT_EQ(fresh.fCurSubView, 1);  // nothing changed
    EXPECT_FALSE(fresh.fEditSrcNow);
    // A " (" inside the translation is not a conjugation code.
    TRDicMainEJ verb;
    for (int i = 0; i < 7; ++i) verb.fDetailView[static_cast<size_t>(i)] = &views[i];
    verb.fReg1Edit = "go(v,*):a (Bcd)";
    ASSERT_TRUE(verb.ParseSrcStr());
    // The codes in the table above are one capital letter, as in " (I)"; a longer text in
    // parentheses stays in the translation.
    EXPECT_EQ(verb.fKatsuyoType, "");
    EXPECT_EQ(verb.fYakugoStr, "a (Bcd)");
    // A headword with an escaped "(" is not taken for the tag.
    verb.fReg1Edit = "a\\(n(n):x";
    // The first parenthesis is escaped, so the second one opens the tag, and the headword is read
    // back as "a(n".
    ASSERT_TRUE(verb.ParseSrcStr());
    EXPECT_EQ(verb.midashi, "a(n");
    EXPECT_EQ(verb.fCurSubView, 1);
    // Building the line through the view.
    verb.fCurSubView = 2;
    // Raw editing is switched off first so that the line is built from the view of the chosen
    // slot.
    verb.fEditSrcNow = false;
    ASSERT_TRUE(verb.GetSetting());
    // The composed line goes both to the stored text and to the control that shows it.
    EXPECT_EQ(verb.fReg1Text, "composed");
    EXPECT_EQ(verb.m_DicSrcCtl, "composed");
    TRDicMainEJ noViews;
    // With no view to ask, building a line fails and returns false.
    EXPECT_FALSE(noViews.GetSetting());
}

TEST(SourceFormat, Tables) {
    int rows = 0;
    // The option tables have no stored length; a row with an empty label ends them.
    for (const _jeOptInfo* r = ejPrepTbl(); r->label[0]; ++r) ++rows;
    EXPECT_EQ(rows, 31);
    rows = 0;
    const _jeOptInfo* adv = ejAdvTbl();
    for (; adv[rows].label[0]; ++rows) {
    }
    EXPECT_EQ(rows, 23);
    char label[64];
    // Returns the row number, 20 here, and writes the label without the parentheses and quotes of
    // the code.
    EXPECT_EQ(OptCodeToWord(label, "(\"up and down\")", ejAdvTbl()), 20);
    EXPECT_STREQ(label, "up and down");
    char code[32];
    EXPECT_EQ(OptWordToCode(code, S("終止形").c_str(), ejKatsuyoTbl()), 2);
    EXPECT_STREQ(code, "S{");
    EXPECT_EQ(ejPropertyRowCount(ejNounPropertyTbl()), 11);
    EXPECT_EQ(ejPropertyRowCount(ejVerbPropertyTbl()), 10);
    EXPECT_EQ(std::string(ejVerbPropertyTbl()[1].particle), S("のを"));
    EXPECT_EQ(ejVerbPropertyTbl()[1].form, 3);
    // The prefix makes the localized text differ from the key, so a match proves that the
    // comparison uses the localized text.
    auto localized = [](const char* key) { return std::string("L-") + key; };
    EXPECT_EQ(hinKeySlotIndex("L-MEISHI", localized), 0);
    // A participle belongs to the verb's index, so several names can lead to one slot.
    EXPECT_EQ(hinKeySlotIndex("L-GENZAI-BUNSHI", localized), 1);
    EXPECT_EQ(hinKeySlotIndex("L-ZENCHISHIKU", localized), 3);
    EXPECT_EQ(hinKeySlotIndex("L-TANI", localized), 6);
    // A name that belongs to no slot gives -1.
    EXPECT_EQ(hinKeySlotIndex("L-FUTEI", localized), -1);
    // The family is read from the inside of the brackets: a leading "=" is the noun flag, D(...)
    // an adverb particle, P(...) a preposition.
    EXPECT_EQ(itemFamily(S("[=N]{も}")), ItemFamily::NounFlag);
    EXPECT_EQ(itemFamily("[D(\"up and down\")D]"), ItemFamily::AdverbParticle);
    EXPECT_EQ(itemFamily("[P(of)N]{}"), ItemFamily::Preposition);
    EXPECT_EQ(itemFamily("[OC]S{}"), ItemFamily::Verb);
    EXPECT_EQ(itemFamily("[QN<HUMAN>]{}"), ItemFamily::Noun);
    EXPECT_EQ(itemFamily("[-V]"), ItemFamily::ModifiedWord);
}

}  // namespace
