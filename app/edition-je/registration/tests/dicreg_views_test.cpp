/*
 * Checks the views of each slot in both directions: from the controls to the pattern and
 * translation fragments, and from those texts back to the controls. Showing a slot fills its
 * controls from the headword and translation, GetSetting builds the texts, and ParseSrcStr reads
 * them. Where a text cannot be shown, ParseSrcStr answers NO and the dialog changes to direct
 * editing. The later tests take the feature lists, choice clusters and English forms one by one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake_dialog.h"
#include "wb/dicje/compile.h"

using namespace wb::je;
using namespace wb::je::test;
using wb::dictionary::setTextEdition;
using wb::dictionary::TextEdition;

namespace {

class DicRegJeViews : public ::testing::Test {
protected:
    void SetUp() override { setTextEdition(TextEdition::JE); }
    void TearDown() override { setTextEdition(TextEdition::EJ); }

    MemoryDicBuffer buffer;
    FakeDialog d{&buffer};

    // Shows the slot for a headword and translation, lets `set` change the controls, and
    // answers the three texts of the line.
    void build(int slot, const std::string& head, const std::string& eword,
               const std::function<void(FakeDialog&)>& set) {
        // Both fields are set before the slot is shown, because the conjugation type is estimated
        // from the headword and the English forms come from the translation.
        d.midashi = head;
        d.yakugo = eword;
        d.selectSlot(slot);
        if (set) set(d);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its own checks.
        ASSERT_TRUE(d.GetSetting());
    }
    // Reads the three texts back into fresh controls and builds them again.
    bool readBack(std::string& block, std::string& pattern, std::string& translation) {
        // Copied first, because showing another slot can rewrite all three.
        const std::string b = d.fMidashigoLine, p = d.reg1, t = d.reg2;
        d.yakugo.clear();
        // Changes to a different slot, so that nothing left in the controls can pass for something
        // read. ParseSrcStr then has to find the right slot from the head block.
        d.selectSlot(d.fCurSubView == 1 ? 2 : 1);
        d.fMidashigoLine = b;
        d.reg1 = p;
        d.reg2 = t;
        if (!d.ParseSrcStr()) return false;
        // Builds the texts again from the controls alone; the caller compares them with the first
        // ones.
        d.GetSetting();
        block = d.fMidashigoLine;
        pattern = d.reg1;
        translation = d.reg2;
        return true;
    }
};

struct Case {
    const char* name;
    int slot;
    std::string head, eword;
    std::function<void(FakeDialog&)> set;
    std::string pattern, translation;
};

TEST_F(DicRegJeViews, FragmentsOfEachViewAndBack) {
    const std::string hon = sj("本"), ataeru = sj("与える"), ookii = sj("大きい"), sugu = sj("すぐ"),
                      no = sj("の");
    // Some rules the rows show: blanks in " in  town " are trimmed and joined, and the result is
    // quoted because it holds one. "give up" with unchanged forms keeps "up" as a loose word after
    // the verb, but once a form of "run out" is changed the whole phrase becomes one quoted unit.
    // Changing one verb form writes all four, as went,goed,goes,going, since the list is read by
    // position. A pattern with に and を numbers its slots in the pattern, and the translation
    // refers to them as 2 and 3.
    const Case cases[] = {
        {"plain noun", 1, hon, "book", nullptr, " +", " =book/N/C/"},
        {"proper noun", 1, hon, "Book", [](FakeDialog& f) { f.noun().fOptSetPopup[0].select(1); f.noun().fOptSetPopup[0].setChecked(true); },
            " +$/PROPER/", " =Book/N/C/"},
        {"changed plural", 1, hon, "child", [](FakeDialog& f) { f.InflectsView(0)->SetInfEditText(0, "childs"); },
            " +", " =child/N/IT=childs/C/"},
        {"engine plural", 1, hon, "child", nullptr, " +", " =child/N/C/"},
        {"DE with two words", 1, hon, "book",
            [](FakeDialog& f) { f.noun().fJoshiCheck[0] = true; f.noun().fJoshiEdit[0] = " in  town "; },
            " +", " =book/N/DE=\"in town\"/C/"},
        {"no article", 1, hon, "book",
            [](FakeDialog& f) { f.noun().fOptSetPopup[3].select(0); f.noun().fOptSetPopup[3].setChecked(true); },
            " +", " =book/N/C/NOINDEF/NODEF/"},
        {"plural only", 1, hon, "scissors", [](FakeDialog& f) { f.noun().fKasanCluster->selectTag(1002); },
            " +", " =scissors/N/C/PL/"},
        {"noun features", 1, hon, "book",
            [](FakeDialog& f) { f.noun().fImisoseiVw.OnAddFeat(sj("昆虫")); f.noun().fImisoseiVw.OnAddFeat(sj("魚")); },
            " +$/ISC/FIS/", " =book/N/C/"},
        {"verb pattern 3", 2, ataeru, "give", [](FakeDialog& f) { f.verb().selectPattern(3); },
            " +1" + sj("が") + " 2" + sj("に") + " 3" + sj("を"), " =1 give/V/ 2 3"},
        {"verb two words", 2, ataeru, "give up", nullptr, " +1" + sj("が"), " =1 give/V/ up"},
        {"verb quoted unit", 2, ataeru, "run out",
            [](FakeDialog& f) { f.InflectsView(1)->SetInfEditText(0, "runned out"); },
            " +1" + sj("が"), " =1 \"run out\"/V/IT=\"runned out\",\"run out\",\"runs out\",\"running out\"/"},
        {"verb passive", 2, ataeru, "give", [](FakeDialog& f) { f.verb().fJudoutai = true; },
            " +1" + sj("が"), " =1 give/V/PAS/"},
        {"verb changed form", 2, ataeru, "go", [](FakeDialog& f) { f.InflectsView(1)->SetInfEditText(1, "goed"); },
            " +1" + sj("が"), " =1 go/V/IT=went,goed,goes,going/"},
        {"verb slot features", 2, ataeru, "give",
            [](FakeDialog& f) { f.verb().selectPattern(2); f.verb().wo.OnAddFeat(sj("魚")); },
            " +1" + sj("が") + " 2/FIS/" + sj("を"), " =1 give/V/ 2"},
        {"adjective ga ni", 3, ookii, "big", [](FakeDialog& f) { f.adj().selectPattern(2); },
            " +1" + sj("が") + " 2" + sj("に"), " =1 be/V/ big/A/ 2"},
        {"adjective options", 3, ookii, "big",
            [](FakeDialog& f) { f.adj().fOptSetPopup[0].setChecked(true); f.adj().fOptSetPopup[1].select(1); f.adj().fOptSetPopup[1].setChecked(true); },
            " +1" + sj("が"), " =1 be/V/ big/A/ATTR/POST/"},
        {"adverb default", 4, sugu, "quickly", nullptr, " +$/M_S/", " =quickly/D/"},
        {"adverb options", 4, sugu, "quickly",
            [](FakeDialog& f) { f.adv().fKakarisakiCluster->selectTag(4003); f.adv().fOptSetPopup[0].setChecked(true); f.adv().fOptSetPopup[1].select(3); f.adv().fOptSetPopup[1].setChecked(true); },
            " +$/M_N/REL_NEG/", " =quickly/D/sentbeg/"},
        {"particle", 5, no, "of", nullptr, " +1", " =of/P/ 1"},
        {"particle features", 6, no, "of", [](FakeDialog& f) { f.joshi(6).fImisoseiVw.OnAddFeat(sj("木")); },
            " +1/TRE/", " =of/P/ 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.slot, c.head, c.eword, c.set);
        EXPECT_EQ(d.reg1, c.pattern);
        EXPECT_EQ(d.reg2, c.translation);
        // Compares the asterisk and headword alone; the codes after them differ by slot and are
        // covered by the round trip below.
        EXPECT_EQ(d.fMidashigoLine.substr(0, 1 + c.head.size()), "*" + c.head);
        const std::string line = d.source;
        char h[2048], p[2048], t[2048];
        // The line also goes through the dictionary compiler's own check, where a negative answer
        // is a refusal. A fragment that merely looks as expected is not enough.
        EXPECT_GE(vornje_check_regsrc(line.c_str(), h, 2048, p, 2048, t, 2048), 0) << line;
        std::string block, pattern, translation;
        // Taken before readBack, which builds fMidashigoLine anew.
        const std::string wantBlock = d.fMidashigoLine;
        ASSERT_TRUE(readBack(block, pattern, translation));
        EXPECT_EQ(block, wantBlock);
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(translation, c.translation);
    }
}

TEST_F(DicRegJeViews, ReadingRules) {
    const std::string hon = sj("本");
    // ok is the expected answer of ParseSrcStr; check, where given, looks at the controls
    // afterwards.
    struct Read {
        const char* name;
        int slot;
        std::string block, pattern, translation;
        bool ok;
        std::function<void(FakeDialog&)> check;
    };
    // Reading accepts more than the views write. "PL" without its countable code selects plural
    // only, a bare " +" for an adverb gets the default M_S when written again, and a particle may
    // lack "/P/". Swapped markers, を on slot 1 and が on slot 2, are read as pattern 2 and written
    // back in the same order. Refused are, for example, a subject in slot 2 and an adjective
    // without "be".
    const Read reads[] = {
        {"uncountable", 1, "*" + hon + "/N/", " +", " =water/N/UC/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.noun().fKasanCluster->GetCurrentChoice(), 1000); }},
        {"PL without code", 1, "*" + hon + "/N/", " +", " =people/N//PL/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.noun().fKasanCluster->GetCurrentChoice(), 1002); }},
        {"countable takes the engine plural", 1, "*" + hon + "/N/", " +", " =child/N/C/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.InflectsView(0)->field(0), "children"); }},
        {"quoted DE holding a slash", 1, "*" + hon + "/N/", " +", " =book/N/DE=\"a/b\"/C/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.noun().fJoshiEdit[0], "a/b"); EXPECT_TRUE(f.noun().fJoshiCheck[0]); }},
        {"SL", 1, "*" + hon + "/N/", " +", " =book/N//SL/", false, nullptr},
        {"subject slot 2", 2, "*" + sj("行く") + "/V/K1/", " +1" + sj("が"), " =2 go/V/", false, nullptr},
        {"only wo", 2, "*" + sj("行く") + "/V/K1/", " +1" + sj("を"), " =1 go/V/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.verb().curSubView(), 1); }},
        {"swapped slots", 2, "*" + sj("行く") + "/V/K1/", " +1" + sj("を") + " 2" + sj("が"), " =1 go/V/ 2", true,
            [](FakeDialog& f) { EXPECT_EQ(f.verb().curSubView(), 2); f.GetSetting(); EXPECT_EQ(f.reg1, " +1" + sj("を") + " 2" + sj("が")); }},
        {"four verb forms", 2, "*" + sj("行く") + "/V/K1/", " +1" + sj("が"), " =1 go/V/IT=a,\"b, c/d\",e,f/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.InflectsView(1)->field(1), "b, c/d"); EXPECT_EQ(f.InflectsView(1)->field(3), "f"); }},
        {"no IT keeps the engine forms", 2, "*" + sj("行く") + "/V/K1/", " +1" + sj("が"), " =1 go/V/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.InflectsView(1)->field(0), "went"); }},
        {"adjective pattern unmatched", 3, "*" + sj("大きい") + "/A/A1/", " +1" + sj("に"), " =1 be/V/ big/A/", false, nullptr},
        {"adjective without be", 3, "*" + sj("大きい") + "/A/A1/", " +1" + sj("が"), " =big/A/", false, nullptr},
        {"adverb bare plus", 4, "*" + sj("すぐ") + "/D/", " +", " =soon/D/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.reg1, " +$/M_S/"); EXPECT_EQ(f.adv().fKakarisakiCluster->GetCurrentChoice(), 4000); }},
        {"adverb negation", 4, "*" + sj("すぐ") + "/D/", " +$/REL_NEG/", " =soon/D/", true,
            [](FakeDialog& f) { EXPECT_EQ(f.reg1, " +$/M_S/REL_NEG/"); EXPECT_TRUE(f.adv().fOptSetPopup[0].checked()); }},
        {"particle without P", 5, "*" + sj("の") + "/JSKAK/", " +1", " =of 1", true,
            [](FakeDialog& f) { EXPECT_EQ(f.yakugo, "of"); }},
        {"particle second slot", 5, "*" + sj("の") + "/JSKAK/", " +1 2", " =of/P/ 1", false, nullptr},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        d.midashi.clear();
        // Comes before the three texts are set, because showing a slot can rewrite them.
        d.selectSlot(r.slot);
        d.fMidashigoLine = r.block;
        d.reg1 = r.pattern;
        d.reg2 = r.translation;
        d.SetEditSrcNow(false);
        EXPECT_EQ(d.ParseSrcStr(), r.ok);
        // The slot is kept even when the line is refused, so the user stays on the same part of
        // speech.
        EXPECT_EQ(d.fCurSubView, r.slot);
        if (r.check) r.check(d);
        if (!r.ok) {
            EXPECT_TRUE(d.fEditSrcNow);
            EXPECT_FALSE(d.resetEnabled);
        }
        // Undoes what a refused line leaves behind, so that the next case starts with reset
        // enabled and direct editing off.
        d.resetEnabled = true;
        d.SetEditSrcNow(false);
    }
}

TEST_F(DicRegJeViews, FeatureListsAndClusters) {
    // The number picks the particle that ends the text: 1 is が, 2 is を, and 0 has none.
    TNounPropertyView ga(1), wo(2), word(0);
    std::string out;
    EXPECT_TRUE(ga.GetSetting(out));
    // With no feature the particle alone is still a valid text, while the view without a particle
    // has nothing to write and answers NO.
    EXPECT_EQ(out, sj("が"));
    EXPECT_FALSE(word.GetSetting(out));
    EXPECT_EQ(out, "");
    ASSERT_TRUE(ga.OnAddFeat(sj("魚")));
    // The text ends in が, so it is not this view's and its list stays empty.
    EXPECT_FALSE(wo.ParseSrcStr(" 1/FIS/" + sj("が")));
    EXPECT_EQ(wo.GetCount(), 0);
    // The feature added above is gone afterwards: reading replaces the list and does not add to
    // it.
    EXPECT_TRUE(ga.ParseSrcStr(" 1" + sj("が")));  // no "/": an empty list
    EXPECT_EQ(ga.GetCount(), 0);
    // Six codes: five listed, NO.
    EXPECT_FALSE(word.ParseSrcStr("$/ISC/FIS/XANI/TRE/FLO/XPLA/"));
    // The sixth code is dropped but the first five stay. The NO tells the caller that the list is
    // incomplete.
    EXPECT_EQ(word.GetCount(), 5);
    EXPECT_FALSE(word.list().canAdd());
    EXPECT_FALSE(word.OnAddFeat(sj("花") + "x"));
    EXPECT_FALSE(word.ParseSrcStr("$/NOSUCHCODE/"));
    // An "X" code: shown as その他の + its sense, written back as the same code.
    ASSERT_TRUE(word.ParseSrcStr("$/XANI/"));
    std::string item;
    ASSERT_TRUE(word.list().GetItemText(0, item));
    EXPECT_EQ(item.substr(0, sj("その他の").size()), sj("その他の"));
    EXPECT_TRUE(word.GetSetting(out));
    EXPECT_EQ(out, "XANI/");
    // Adding an equal item is refused; deleting needs a selection.
    EXPECT_FALSE(word.OnAddFeat(item));
    EXPECT_FALSE(word.list().DelListItem());
    word.list().select(0);
    EXPECT_TRUE(word.list().DelListItem());

    auto kasan = makeKasanCluster();
    // 1001 is the choice a new cluster starts with.
    EXPECT_EQ(kasan->GetCurrentChoice(), 1001);
    EXPECT_TRUE(kasan->ParseSrcStr("UC/"));
    EXPECT_EQ(kasan->GetCurrentChoice(), 1000);
    EXPECT_TRUE(kasan->ParseSrcStr("C/PL/"));
    // "C/PL/" contains "C/" as well; the longer code has to win, or the choice would be 1001.
    EXPECT_EQ(kasan->GetCurrentChoice(), 1002);
    // No button has the tag 7, so the choice stays where it was.
    kasan->SetCurrentChoice(7);
    EXPECT_EQ(kasan->GetCurrentChoice(), 1002);
    EXPECT_FALSE(kasan->ParseSrcStr("nothing"));
    // Unlike an unknown tag, a text without any known code puts the choice back to the starting
    // one.
    EXPECT_EQ(kasan->GetCurrentChoice(), 1001);
    auto target = makeKakarisakiCluster();
    EXPECT_TRUE(target->GetSetting(out));
    EXPECT_EQ(out, "M_S/");
}

TEST_F(DicRegJeViews, EnglishForms) {
    d.yakugo = "go";
    d.selectSlot(2);
    auto* inf = d.InflectsView(1);
    // The verb's fields run in the order went, gone, goes, going.
    EXPECT_EQ(inf->field(0), "went");
    EXPECT_EQ(inf->field(3), "going");
    // Starts with a letter, to show that GetSetting empties the text and does not merely leave it
    // alone.
    std::string out = "x";
    EXPECT_TRUE(inf->GetSetting(out));
    EXPECT_EQ(out, "");  // unchanged forms: no list
    d.yakugo = "go out";
    // The slot is already shown, so the forms have to be asked for again after the translation
    // changed.
    inf->SetDefault();
    EXPECT_EQ(inf->field(1), "gone out");  // the other word follows each form
    d.yakugo = "big";
    d.selectSlot(3);
    EXPECT_EQ(d.InflectsView(2)->field(0), "bigger");
    EXPECT_EQ(d.InflectsView(2)->field(1), "biggest");
    d.yakugo = "child";
    d.selectSlot(1);
    d.InflectsView(0)->SetInfEditText(0, "");
    EXPECT_TRUE(d.InflectsView(0)->GetSetting(out));
    EXPECT_EQ(out, "");  // an empty plural: no list
    // Three strings: a form equal to the word stays empty.
    d.forms["fish"] = {"fish", "fish", "fishes"};
    d.yakugo = "fish";
    d.selectSlot(3);
    EXPECT_EQ(d.InflectsView(2)->field(0), "");
    EXPECT_EQ(d.InflectsView(2)->field(1), "fishes");
    // An answer filling the buffer exactly is read within it.
    d.rawConjList = "wide" + std::string(1, '\0') + "wider" + std::string(1, '\0') +
                    std::string(TInflectsViewJE::kConjListSize - 11, 'w');
    ASSERT_EQ(d.rawConjList.size(), TInflectsViewJE::kConjListSize);
    d.yakugo = "wide";
    d.InflectsView(2)->SetDefault();
    EXPECT_EQ(d.InflectsView(2)->field(0), "wider");
    EXPECT_EQ(d.InflectsView(2)->field(1).size(), TInflectsViewJE::kConjListSize - 11);
    // Emptied so that the prepared answer does not serve the checks below.
    d.rawConjList.clear();
    // An engine error: message 20502 #13, the fields stay.
    d.conjError = -3;
    d.messages.clear();
    EXPECT_FALSE(d.InflectsView(2)->SetDefault());
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].number, 13);
    d.conjError = 0;
    // A malformed list: NO, nothing changed.
    std::string text = "IT=a,b";
    // A verb needs four forms and gets two. The text stays whole, because the list is cut out of
    // it only after it was read successfully.
    EXPECT_FALSE(d.InflectsView(1)->ParseSrcStr(text));
    EXPECT_EQ(text, "IT=a,b");
    text = "IT=went,gone,goes,going/PAS/";
    EXPECT_TRUE(d.InflectsView(1)->ParseSrcStr(text));
    // The list is gone together with its closing slash, which leaves the rest for whoever reads
    // the options next.
    EXPECT_EQ(text, "PAS/");
}

}  // namespace
