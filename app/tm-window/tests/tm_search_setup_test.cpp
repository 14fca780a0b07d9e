// The memory set-up over real memory files: the match kinds, the database list and options
// the preferences give, the translation look-ups and the window search bits.
#include "wb/tmwindow/tm_search_setup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstring>

#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trpreference.h"
#include "memory_fixture.h"

using namespace wb::tmwindow;
using wb::PlistDict;
using wb::tmwindow::testing::makeMemory;

namespace {

std::string sj(const QString& s) { return String2SJIS(s).toStdString(); }

struct Fixture {
    QTemporaryDir dir;
    TRPreference pref;
    PlistDict values;
    // Read by the set-up's callback when it asks for the preferences, so a test can take them away
    // and give them back on the same set-up.
    bool withPref = true;
    TMSearchSetup setup{[this] { return withPref ? &pref : nullptr; }, wb::EditionKind::EJ};

    Fixture() {
        values = PlistDict{
            {"TRTranslateGenerateMethod", PlistDict{{"TRKanzenChkBtn", true},
                                                    {"TRBunkeiChkBtn", true},
                                                    {"TRRuijiChkBtn", true},
                                                    {"TRKikaiChkBtn", true}}},
            {"TRSearchMode", PlistDict{{"TRUpperLowerCase", true},
                                       {"TRDisplayCountEdit", 10},
                                       {"TRAgreeRatioSlider", 60}}},
            {"TRDataBase", PlistDict{}}};
        pref.setValues(values);
        values = *pref.values();  // the store's own dictionary: changes reach it
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Replaces the whole database section, so entries of an earlier, longer list do not linger.
    // Kind 2 marks the user memory, the one registered into, and the others get kind 1. Entries
    // are numbered from 0, and index 1 has the key TRDataBaseItemKind01, which one test sets by
    // hand.
    void list(const QStringList& paths, int userIndex = 0) {
        PlistDict section;
        for (int i = 0; i < paths.size(); ++i) {
            section.set(TRPreference::numberedEntry("TRDataBaseItemPath", i), paths[i]);
            section.set(TRPreference::numberedEntry("TRDataBaseItemKind", i),
                        i == userIndex ? 2 : 1);
        }
        values.set("TRDataBase", section);
    }
    // The dictionary obtained here shares its entries with the store, so setting a value on the
    // temporary changes what the set-up reads next.
    void option(const QString& section, const QString& entry, const wb::PlistValue& v) {
        values.value(section).toDict().set(entry, v);
    }
};

// The counts start at -1 and the status at 0, so a test can tell a look-up that wrote them from
// one that left them alone.
struct Answer {
    int result = 0;
    uint16_t status = 0;
    std::string text;
    int origCount = -1, tranCount = -1;
};

// Runs one of the two look-ups and gathers all that it writes. The text buffer starts zeroed, so
// it reads as an empty string if nothing is written. The counts are set to -1 beforehand because 0
// is a real answer: an exact hit has no phrases.
Answer translate(TMSearchSetup& setup, const QString& orig, bool verify = false) {
    char pattern[kTRTextSize] = {};
    TRPhrase op{}, tp{};
    op.count = tp.count = -1;
    Answer a;
    const std::string o = sj(orig);
    a.result = verify ? setup.tmTranslateJEVerify(o.c_str(), pattern, &op, &tp, &a.status)
                      : setup.tmTranslate(o.c_str(), pattern, &op, &tp, &a.status);
    a.text = pattern;
    a.origCount = op.count;
    a.tranCount = tp.count;
    return a;
}

}  // namespace

TEST(TMSearchSetup, MatchKindsFromThePreferences) {
    Fixture f;
    // A value that no single box gives (0x100, 0x200 and 0x400 together), so that leaving it alone
    // can be seen.
    f.setup.manager().SetTMTranKind(0x700);
    for (const char* e : {"TRKanzenChkBtn", "TRBunkeiChkBtn", "TRRuijiChkBtn"})
        f.option("TRTranslateGenerateMethod", e, false);
    EXPECT_TRUE(f.setup.doSearchKindSetting(false));
    EXPECT_FALSE(f.setup.bExact());
    EXPECT_FALSE(f.setup.bPattern());
    EXPECT_FALSE(f.setup.bFuzzy());
    // The loop above leaves the TRKikaiChkBtn box on.
    EXPECT_TRUE(f.setup.bMacine());
    EXPECT_EQ(f.setup.manager().GetTMTranKind(), 0x700) << "all off leaves the kind alone";

    f.option("TRTranslateGenerateMethod", "TRRuijiChkBtn", true);
    f.setup.doSearchKindSetting(false);
    EXPECT_EQ(f.setup.manager().GetTMTranKind(), 0x400);
    EXPECT_TRUE(f.setup.bFuzzy());
    // The argument overrules the boxes: the pattern kind 0x200 is set although its box is off, and
    // bMacine() turns false although its box is on.
    f.setup.doSearchKindSetting(true);
    EXPECT_EQ(f.setup.manager().GetTMTranKind(), 0x200);
    EXPECT_TRUE(f.setup.bPattern());
    EXPECT_FALSE(f.setup.bMacine());
}

TEST(TMSearchSetup, SearchOptionsAndTheDatabaseList) {
    Fixture f;
    makeMemory(f.path("a.ty2"), {{"One cat.", "猫一匹。"}});
    makeMemory(f.path("b.ty2"), {{"Two dogs.", "犬二匹。"}});
    f.list({f.path("a.ty2"), f.path("b.ty2")}, 1);
    // With TRUpperLowerCase off the mode gains 0x1, and with it on that bit is clear. Ignoring
    // spaces and replacing figures together give 0x82.
    struct Case {
        bool upperLower, space, figures;
        unsigned short mode;
    } cases[] = {{false, false, false, 0x1}, {true, false, false, 0x0}, {true, true, true, 0x82}};
    wb::ScriptedAlerts alerts;
    // The same set-up is used for each case, so bits left over from the one before would show as a
    // wrong mode.
    for (const Case& c : cases) {
        f.option("TRSearchMode", "TRUpperLowerCase", c.upperLower);
        f.option("TRSearchMode", "TRSpaceIgnoreChkBtn", c.space);
        f.option("TRSearchMode", "TRReplaceFigureAndDateChkBtn", c.figures);
        ASSERT_TRUE(f.setup.doSearchSetting());
        EXPECT_EQ(f.setup.manager().GetSearchModeBits(), c.mode);
    }
    // The list named its second path as the user memory, and the index counts from 0.
    EXPECT_EQ(f.setup.manager().GetRegistIndex(), 1);
    EXPECT_EQ(f.setup.manager().GetSentLang(), 1);
    EXPECT_TRUE(alerts.shown().isEmpty());

    // Two user memories: the first is registered into.
    f.list({f.path("a.ty2"), f.path("b.ty2")}, 0);
    f.values.value("TRDataBase").toDict().set("TRDataBaseItemKind01", 2);
    ASSERT_TRUE(f.setup.doSearchSetting());
    EXPECT_EQ(f.setup.manager().GetRegistIndex(), 0);
}

TEST(TMSearchSetup, FailuresAlertAndLeaveNothingOpen) {
    Fixture f;
    wb::ScriptedAlerts alerts;
    f.withPref = false;
    EXPECT_FALSE(f.setup.doSearchSetting());
    EXPECT_TRUE(alerts.shown().isEmpty()) << "no preferences: no alert";

    f.withPref = true;
    // The preferences exist but their database section is still empty, which is alerted with the
    // set-up's own text.
    EXPECT_FALSE(f.setup.doSearchSetting());
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].informativeText,
              wb::localizedString("Localizable", "Search pref error"));

    // All eleven files are created, so it is the length of the list that is refused and not a
    // missing memory.
    QStringList eleven;
    for (int i = 0; i < 11; ++i) {
        eleven << f.path(QString("m%1.ty2").arg(i));
        makeMemory(eleven.back(), {});
    }
    f.list(eleven);
    EXPECT_FALSE(f.setup.doSearchSetting());
    ASSERT_EQ(alerts.shown().size(), 2);
    EXPECT_FALSE(alerts.shown()[1].informativeText.isEmpty()) << "the manager's message";
    EXPECT_EQ(f.setup.manager().GetDBStatus(0), -1) << "nothing open";

    f.list({f.path("missing.ty2")});
    EXPECT_FALSE(f.setup.doSearchSetting());
    // The alerts add up over the whole test; this is the third, after the empty list and the long
    // one.
    EXPECT_EQ(alerts.shown().size(), 3);
    // No set-up has succeeded on this fixture, so there are no settings for a translation run to
    // use.
    EXPECT_FALSE(f.setup.translationSettings());
}

TEST(TMSearchSetup, TranslationLookUps) {
    Fixture f;
    makeMemory(f.path("u.ty2"), {{"I have a pen.", "私はペンを持っています。"},
                                 {"<$1=3> apples.", "りんご<$1=3>個。"},
                                 {"The quick brown fox jumps over the lazy dog.", "速い狐。"}});
    f.list({f.path("u.ty2")});
    wb::ScriptedAlerts alerts;
    // The match kinds come first: the look-ups below need the exact, pattern and similar boxes,
    // all on in the fixture.
    f.setup.doSearchKindSetting(false);
    ASSERT_TRUE(f.setup.doSearchSetting());

    const Answer exact = translate(f.setup, "I have a pen.");
    EXPECT_EQ(exact.result, 0);
    // The statuses are the match kinds in decimal: 256 is 0x100 for exact, 512 is 0x200 for a
    // pattern and 1024 is 0x400 for similar.
    EXPECT_EQ(exact.status, 256);
    EXPECT_EQ(exact.text, sj("私はペンを持っています。"));
    // Zero and not the preset -1: the look-up did write the count, and an exact hit has no
    // phrases.
    EXPECT_EQ(exact.origCount, 0);

    // Matches the stored "<$1=3> apples." with 5 in the place of the tag. The stored translation
    // comes back without its tagged 3, and one phrase is reported on each side.
    const Answer pattern = translate(f.setup, "5 apples.");
    EXPECT_EQ(pattern.result, 1);
    EXPECT_EQ(pattern.status, 512);
    EXPECT_EQ(pattern.text, sj("りんご個。")) << "the phrase's slot left to the engine";
    EXPECT_EQ(pattern.origCount, 1);
    EXPECT_EQ(pattern.tranCount, 1);

    // Only the last word differs from the stored sentence, which keeps it above the 60 of
    // TRAgreeRatioSlider.
    const Answer similar = translate(f.setup, "The quick brown fox jumps over the lazy cat.");
    EXPECT_EQ(similar.result, 0);
    EXPECT_EQ(similar.status, 1024);

    EXPECT_EQ(translate(f.setup, "Nothing like it at all here.").result, -1);

    // The verify look-up: English for its call, statuses as sentence statuses, the shared
    // language as it was, after a miss too.
    f.setup.manager().SetSentLang(2);
    const Answer verified = translate(f.setup, "I have a pen.", true);
    EXPECT_EQ(verified.result, 0);
    // The same exact hit is 256 from tmTranslate; the verify look-up numbers its statuses
    // differently.
    EXPECT_EQ(verified.status, 512);
    EXPECT_EQ(f.setup.manager().GetSentLang(), 2);
    Answer missed = translate(f.setup, "Nothing like it at all here.", true);
    EXPECT_EQ(missed.result, -1);
    EXPECT_EQ(missed.status, 0) << "a miss leaves the status alone";
    EXPECT_EQ(f.setup.manager().GetSentLang(), 2);
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST(TMSearchSetup, ALookUpSearchesItsOwnRunsList) {
    Fixture f;
    makeMemory(f.path("run.ty2"), {{"I have a pen.", "ペンがある。"}});
    makeMemory(f.path("window.ty2"), {{"I have a cup.", "カップがある。"}});
    f.list({f.path("run.ty2")});
    f.setup.doSearchKindSetting(false);
    ASSERT_TRUE(f.setup.doSearchSetting());
    // A window search of another list in between.
    {
        // A copy, so that changing its paths leaves the translation run's settings as they were.
        TMSearchSettings other = *f.setup.translationSettings();
        // Held while the other list is applied and searched, since both steps work on the one
        // shared manager. The end of the block frees it before the look-ups that follow.
        auto held = f.setup.lock();
        other.paths = {databasePathForManager(f.path("window.ty2"))};
        // An empty answer means that the settings were applied.
        ASSERT_FALSE(f.setup.apply(other));
        ASSERT_EQ(f.setup.manager().TMSearch(sj("I have a cup.").c_str(), 0x100, 1, nullptr), 1);
    }
    // The manager was last used with the other list. Finding the pair exactly shows that the
    // look-up went back to the list set up for the run.
    EXPECT_EQ(translate(f.setup, "I have a pen.").status, 256);
    const Answer cup = translate(f.setup, "I have a cup.");
    // The two sentences differ in one word, so the run's own memory may offer a similar hit. That
    // is why only the exact status and the other memory's text are ruled out, and a miss is not
    // required.
    EXPECT_NE(cup.status, 256);
    EXPECT_NE(cup.text, sj("カップがある。")) << "the window's list is not the run's";
}

TEST(TMSearchSetup, WindowSearchBits) {
    Fixture f;
    makeMemory(f.path("u.ty2"), {});
    f.list({f.path("u.ty2")});
    // Preset to a value that none of the cases gives, so that a window search writing the
    // translation kind would show.
    f.setup.manager().SetTMTranKind(0x500);
    // TRAgreeChkBtn adds the pattern bit to kinds 0 and 1 only: 0x100 becomes 0x300 and 0x400
    // becomes 0x600. Kinds 2, 3 and 4 search for one match kind and get no extra bit with the box
    // on. Kind 9, outside the known ones, is treated like kind 0.
    struct Case {
        int kind;
        bool agree;
        QString text;
        unsigned short bits;
    } cases[] = {{0, true, "a", 0x300}, {0, false, "a", 0x100}, {1, true, "a", 0x600},
                 {1, false, "a", 0x400}, {2, true, "a", 0x400}, {3, true, "a", 0x200},
                 {4, true, "a", 0x100},  {5, false, "*", 0x220}, {6, false, "*abc", 0x210},
                 {9, true, "a", 0x300}};
    for (const Case& c : cases) {
        f.option("TRSearchMode", "TRAgreeChkBtn", c.agree);
        // Starts at 0 for each case, so a value left from the previous one cannot pass for an
        // answer.
        unsigned short bits = 0;
        ASSERT_TRUE(f.setup.doSearchSettingWithSearchKind(c.kind, bits, c.text));
        EXPECT_EQ(bits, c.bits) << c.kind << " " << c.text.toStdString();
    }
    EXPECT_EQ(f.setup.manager().GetTMTranKind(), 0x500) << "the translation kind left alone";
}
