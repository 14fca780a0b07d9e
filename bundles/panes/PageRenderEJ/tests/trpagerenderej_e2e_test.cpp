// The options pane on the real engine: for each entry a sentence whose translation changes
// when the entry is changed through the pane's widgets and committed with OK. Left out: the
// entries our engine accepts and does not use ("and"/"or" between adverbs, long vowels,
// joining characters, symbols, acronyms).
#include "../trpagerenderej.h"

#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "pane_test.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/tdecoder.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"

namespace {

// The store base and the members are public because the table's functions receive the fixture by
// reference and work on its pane from outside the class.
class RenderEJRealEngineTest : public ::testing::Test, public wb::panetest::DocStore {
public:
    // The engine's data is loaded once for the whole suite and released after the last test, not
    // around each one.
    static void SetUpTestSuite() { ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0); }
    static void TearDownTestSuite() { td_end_ej(); }

    void SetUp() override {
        // The controller is shared by the whole process, so the fixture puts its own engine in
        // before connecting and takes it out again in TearDown.
        holder().setTranSrvProxyForTesting(&engine);
        holder().setHomePath(QString());
        ASSERT_EQ(holder().connect(), 0);
        manager.setPref(&pref);
        pane.loadUI();
        pane.updateUI();
    }
    // The engine is a member and dies with the fixture while the shared controller lives on, so
    // the pointer to it is cleared here.
    void TearDown() override {
        holder().setTranSrvProxyForTesting(nullptr);
        holder().setHomePath(QString());
    }
    static TRTranSrvController& holder() { return TRTranSrvControllerEJ::sharedTranSrvController(); }

    // OK in the pane, the document's mode set-up, then the sentence through the manager.
    QString translate(const QString& english) {
        // OK comes first because it moves the pane's values into the store; setTranMode then sets
        // the engine up for the sentence that follows.
        pane.ok();
        manager.setTranMode();
        // A new sentence for every call, so the second translation cannot pick up the text of the
        // first.
        TRSentence s;
        s.setOrigString(english);
        if (manager.translateSentence(s, 0) != 0) return QStringLiteral("(failed)");
        return s.tranString();
    }
    void pick(const QString& entry, int index) {
        QComboBox* popup = pane.choicePopup(entry);
        popup->setCurrentIndex(index);
        // Setting the index in code does not emit activated, and the pane listens to that signal
        // alone. Without this line the pop-up would show the new item while the pane went on
        // committing the old one.
        emit popup->activated(index);
    }

    wb::engine::TRTranEngineEJ engine;
    TRTranManagerEJ manager;
    TRPageRenderEJ pane{&pref};
};

// One row of the table. The order of use is prepare, first translation, change, second
// translation, then the search for the expected text.
struct SentenceCase {
    const char* entry;
    const char* english;
    // The change made through the pane (the shipped value is the other side).
    std::function<void(RenderEJRealEngineTest&)> change;
    // A text the changed translation holds; empty: only "it differs".
    const char* shows = "";
    // Set before either translation.
    std::function<void(RenderEJRealEngineTest&)> prepare = {};
};

}  // namespace

TEST_F(RenderEJRealEngineTest, EachEntryChangesTheTranslationOfItsSentence) {
    const auto flip = [](const char* entry) {
        // A click inverts the box, so the case works whether the shipped value is on or off. The
        // entry is captured by value because the function runs after flip has returned.
        return [entry](RenderEJRealEngineTest& t) { t.pane.switchBox(entry)->click(); };
    };
    const auto item = [](const char* entry, int index) {
        return [entry, index](RenderEJRealEngineTest& t) { t.pick(entry, index); };
    };
    const auto own = [](const char* entry, const char* text) {
        return [entry, text](RenderEJRealEngineTest& t) {
            // Item 1 has to be chosen as well as the text typed: with another item chosen, the
            // commit stores an empty text in place of the user's own.
            t.pick(entry, 1);
            t.pane.userTextField(entry)->setText(QString::fromUtf8(text));
        };
    };
    // The plain style, where the written copula shows.
    const auto plain = [](RenderEJRealEngineTest& t) {
        // Clicks only when the box is on, so the result is off from either starting state, unlike
        // flip.
        if (t.pane.switchBox("TRDesumasu")->isChecked()) t.pane.switchBox("TRDesumasu")->click();
    };
    // Own renderings are Latin markers such as ANDC, which are easy to find in a Japanese sentence
    // and tell which entry supplied the word. Rows without an expected text only require that the
    // two translations differ.
    const SentenceCase cases[] = {
        {"TRUpperCase", "CATS are cute.", flip("TRUpperCase")},
        {"TRSeparate", "I swim and he runs.", flip("TRSeparate")},
        {"TRHeijyobun", "He is a teacher.", flip("TRHeijyobun"), "", plain},
        {"TRDesumasu", "This is a pen.", flip("TRDesumasu"), "ペンだ"},
        {"TRNakaguro", "The computer game is new.", flip("TRNakaguro")},
        {"TRProperNoun", "John lives in London.", flip("TRProperNoun")},
        {"TRCompoundWord", "The school newspaper is new.", flip("TRCompoundWord")},
        {"TRApostropheS", "John's not here.", flip("TRApostropheS")},
        {"TRCanTran", "I can swim.", item("TRCanTran", 1), "可能"},
        {"TRCouldTran", "I could swim.", item("TRCouldTran", 1)},
        {"TRWillTran", "I will swim.", item("TRWillTran", 1)},
        {"TRWouldTran", "I would swim.", item("TRWouldTran", 1)},
        {"TRShallTran", "I shall swim.", item("TRShallTran", 2)},
        {"TRShouldTran", "You should swim.", item("TRShouldTran", 1)},
        {"TRMayTran", "You may swim.", item("TRMayTran", 1)},
        {"TRMightTran", "It might rain.", item("TRMightTran", 1)},
        {"TRMustTran", "You must swim.", item("TRMustTran", 1)},
        {"TRAnd_C_Tran", "I swim and he runs.", own("TRAnd_C_Tran", "ANDC"), "ANDC"},
        {"TRAnd_N_Tran", "cats and dogs", own("TRAnd_N_Tran", "ANDN"), "ANDN"},
        {"TRAnd_AV_Tran", "He sings and dances.", own("TRAnd_AV_Tran", "ANDAV"), "ANDAV"},
        {"TROr_C_Tran", "I swim or he runs.", own("TROr_C_Tran", "ORC"), "ORC"},
        {"TROr_N_Tran", "cats or dogs", own("TROr_N_Tran", "ORN"), "ORN"},
        {"TROr_AV_Tran", "He sings or dances.", own("TROr_AV_Tran", "ORAV"), "ORAV"},
        {"TRFor_C_Tran", "For him, this is easy.", own("TRFor_C_Tran", "FORC"), "FORC"},
        {"TRFor_V_Tran", "He works for the company.", own("TRFor_V_Tran", "FORV"), "FORV"},
        {"TRFor_N_Tran", "The book for him is red.", own("TRFor_N_Tran", "FORN"), "FORN"},
        {"TRAt_C_Tran", "At noon, he left.", own("TRAt_C_Tran", "ATC"), "ATC"},
        {"TRAt_V_Tran", "He stayed at the hotel.", own("TRAt_V_Tran", "ATV"), "ATV"},
        {"TRAt_N_Tran", "The man at the door is tall.", own("TRAt_N_Tran", "ATN"), "ATN"},
        {"TRBy_C_Tran", "By noon, he left.", own("TRBy_C_Tran", "BYC"), "BYC"},
        {"TRBy_V_Tran", "He went by bus.", own("TRBy_V_Tran", "BYV"), "BYV"},
        {"TRBy_N_Tran", "The house by the river is old.", own("TRBy_N_Tran", "BYN"), "BYN"},
        {"TRIn_C_Tran", "In Japan, he swims.", own("TRIn_C_Tran", "INC"), "INC"},
        {"TRIn_V_Tran", "He lives in Tokyo.", own("TRIn_V_Tran", "INV"), "INV"},
        {"TRIn_N_Tran", "The cat in the box is small.", own("TRIn_N_Tran", "INN"), "INN"},
        {"TROn_C_Tran", "On Monday, he swims.", own("TROn_C_Tran", "ONC"), "ONC"},
        {"TROn_V_Tran", "He sat on the chair.", own("TROn_V_Tran", "ONV"), "ONV"},
        {"TROn_N_Tran", "The book on the table is red.", own("TROn_N_Tran", "ONN"), "ONN"},
        {"TRTheTran", "The cat sleeps.", own("TRTheTran", "THE"), "THE"},
        {"TRWeTran", "We swim.", own("TRWeTran", "WE"), "WE"},
        {"TRYouTran", "You swim.", own("TRYouTran", "YOU"), "YOU"},
        {"TRTheyTran", "They swim.", own("TRTheyTran", "THEY"), "THEY"},
        {"TROneTran", "One must work.", own("TROneTran", "ONE"), "ONE"},
        {"TRNumberTran", "I have 3 cats.", item("TRNumberTran", 1), "３"},
        {"TRAlphabetTran", "HTML is useful.", item("TRAlphabetTran", 1), "ＨＴＭＬ"},
        {"TRPeriodTran", "This is a pen.", item("TRPeriodTran", 1), "．"},
        {"TRCommaTran", "Yes, I swim.", item("TRCommaTran", 1), "，"},
    };
    for (const SentenceCase& c : cases) {
        // Adds the entry's name to each failure message, since all rows run in one test.
        SCOPED_TRACE(c.entry);
        const QString english = QString::fromUtf8(c.english);
        // Runs before the first translation so that both sides share it and the entry under test
        // is the only difference between them. The row for TRHeijyobun needs it to switch
        // TRDesumasu off first.
        if (c.prepare) c.prepare(*this);
        const QString before = translate(english);
        c.change(*this);
        const QString after = translate(english);
        EXPECT_NE(before, after) << c.english << " -> " << before.toStdString();
        // An empty expected text has the terminator as its first character, so the search is
        // skipped for it.
        if (*c.shows) EXPECT_TRUE(after.contains(QString::fromUtf8(c.shows))) << after.toStdString();
        // Back to the shipped values for the next case.
        pane.revertToDefault();
        // The next translate starts with OK, which writes all the values the pane holds. They must
        // be the shipped ones by then, or this row's change would be committed again and affect
        // the following sentence.
        pane.updateUI();
    }
}
