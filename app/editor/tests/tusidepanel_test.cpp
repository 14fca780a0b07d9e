// The side drawer and its panes: the record's pane layout, the choices from the
// translation-word pane, the lists, and the dictionary look-up with its table and history.
#include "wb/editor/tusidepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>

#include "pair_con_fixture.h"
#include "wb/apptest/fake_webaids.h"
#include "wb/editor/trmessageviews.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tupanewiring.h"
#include "wb/editor/tuwordlistcon.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tusidepanel_engine.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/editor/tuyakugoview.h"
#include "wb/server_services.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/trdocpreference.h"
#include "wb/trsentence.h"

namespace wb::editor {
namespace {

// Per-word engine calls recorded; each answer as set.
struct FakeWordEngine : TUSidePaneWordEngine {
    // Holds each call as text in the order made, so a test can compare the whole sequence with one
    // list. Flags are written as 0 or 1: yakugoListOfWordNum(3, false) becomes "yakugoList 3 0".
    QStringList calls;
    // Entries start with a two-digit dictionary number and the text follows, so "05word" is "word"
    // from dictionary 05.
    QStringList yakugo{QStringLiteral("05word")};
    QStringList hinshi{QStringLiteral("05noun")};
    bool learnable = true;
    // The one engine answer that can be made to fail: a negative value stands for an error. The
    // other int methods of this fake return 0 whatever is set here.
    int setWordAnswer = 0;
    QString newTranslation = QStringLiteral("new");
    QStringList yakugoListOfWordNum(int w, bool all) override {
        calls << QStringLiteral("yakugoList %1 %2").arg(w).arg(all);
        return yakugo;
    }
    QStringList hinshiListOfWordNum(int w) override {
        calls << QStringLiteral("hinshiList %1").arg(w);
        return hinshi;
    }
    bool canLearn() override { return learnable; }
    // The comma operator records the call first and then yields 0 as the answer.
    int setLearn(bool l) override { return calls << QStringLiteral("setLearn %1").arg(l), 0; }
    int setWordOfWordNum(int w, int y) override {
        calls << QStringLiteral("setWord %1 %2").arg(w).arg(y);
        return setWordAnswer;
    }
    int setHinshiOfWordNum(int w, int h) override {
        return calls << QStringLiteral("setHinshi %1 %2").arg(w).arg(h), 0;
    }
    int delLearn(const QString&) override { return calls << QStringLiteral("delLearn"), 0; }
    int getSentenceAfterTranslate(TRSentence& s) override {
        calls << QStringLiteral("getSentenceAfterTranslate");
        // Writes into the caller's sentence, which is how a retranslation reaches the pair: with
        // the default value "a|b" ends up as "a|new".
        s.setTranString(newTranslation);
        return 0;
    }
};

// The engine's correspondence: the word at 2 to 5 of the original, 0 to 2 of the translation.
struct EquivHold : TUWordEngineHold {
    int setInfoWithSentence(const TRSentence&) override { return 0; }
    int getEquivOrigRanges(QList<wb::TextRange>& orig, QList<wb::TextRange>& tran, int, int,
                           int* word, const TRSentence&) override {
        // Ranges are position and length. In "a cat sat" {2, 3} covers "cat", and {0, 2} covers
        // the first two characters of the translation. The arguments are ignored, so the same word
        // is answered wherever the click lands.
        orig = {{2, 3}};
        tran = {{0, 2}};
        *word = 1;
        return 0;
    }
    // Assigns the list through the reference, then returns 0 by the comma operator.
    int hinshiList(QStringList& list, int) override { return list = {QStringLiteral("05noun")}, 0; }
    QStringList yakugoListOfWordNum(int, bool) override { return {QStringLiteral("05cat")}; }
    bool canLearn() override { return false; }
    int setLearn(bool) override { return 0; }
    int delLearn(const QString&) override { return 0; }
    int setWordOfWordNum(int, int) override { return 0; }
    int setHinshiOfWordNum(int, int) override { return 0; }
    int getSentenceAfterTranslate(TRSentence&) override { return 0; }
};
struct EquivEngine : TUWordEngine {
    // Each call hands out a fresh hold owned by the caller; EquivHold has no state, so nothing has
    // to carry over between holds.
    std::unique_ptr<TUWordEngineHold> hold() override { return std::make_unique<EquivHold>(); }
};

// Puts fakes behind the side panel through process-wide factories. The word engine is recorded
// through engine_, and the web services through services_. The static hooks outlast a single test,
// so TearDown has to undo each one, including the dictionary maker and word-choice factory that
// only some tests install.
class SidePanelTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        // The factory runs for each panel that is built, so after a second document is made
        // engine_ points to that document's engine and no longer to the first one's.
        TUSidePanel::setWordEngineFactory([this](TUDocument&) {
            auto e = std::make_unique<FakeWordEngine>();
            // Only a borrowed pointer: ownership goes to the caller with the return, so engine_
            // must not be used after the panel that holds the engine is gone.
            engine_ = e.get();
            return e;
        });
        wb::webaids::TRWebAndAidsServices::install(&services_);
    }
    void TearDown() override {
        PairDocTest::TearDown();
        // Cleared after the base class has torn down its part. The factory captures this fixture,
        // and services_ is a member of it, so neither may stay installed once the fixture is
        // destroyed.
        TUSidePanel::setWordEngineFactory({});
        wb::webaids::TRWebAndAidsServices::install(nullptr);
        // Makers set by the tests may capture locals of the test body, which no longer exist at
        // this point.
        CDicSerch::setMaker({});
        TUWordChoice::setEngineFactory({});
    }
    TUSidePanel& side() { return *con(doc()).sidePanel(); }
    TUYakugoViewAgent& yakugo() { return *side().yakugoViewAgent(); }
    TUDicViewAgent& dic() { return *side().dicViewAgent(); }
    // Writes to the application preferences, not to a document. The layout test sets these before
    // it makes the document whose panel is to follow them.
    void setSideState(const char* entry, bool value) {
        TUDocumentContext::instance().appPref().setBool(value, QStringLiteral("TRSidePanelState"),
                                                        QString::fromLatin1(entry));
    }
    // Plays a user's choice of the second of two translations, row 1. The learn box is set after
    // the list has been filled, so that whatever filling does to the box cannot replace the value
    // the test wants.
    void choose(bool learn) {
        yakugo().setYakugoList(QStringList{QStringLiteral("05a"), QStringLiteral("05b")});
        yakugo().yakugoLearnCheckBox()->setChecked(learn);
        yakugo().yakugoDoubleClicked(1);
    }

    FakeWordEngine* engine_ = nullptr;
    wb::apptest::RecordingWebAndAidsServices services_;
};

TEST_F(SidePanelTest, TheRecordOrdersAndHidesThePanes) {
    struct Case {
        bool upper, yakugoVisible, dicVisible;
        QList<int> shown;  // 0 translation-word pane, 1 dictionary pane, top first
    };
    // YakugoUpper alone swaps the order, as the first two rows show. With one pane hidden only the
    // other remains, so the fourth row gives {0} for a visible translation-word pane.
    const Case cases[] = {{true, true, true, {0, 1}},
                          {false, true, true, {1, 0}},
                          {true, false, true, {1}},
                          {true, true, false, {0}}};
    for (const Case& c : cases) {
        setSideState("YakugoUpper", c.upper);
        setSideState("YakugoVisible", c.yakugoVisible);
        setSideState("DicVisible", c.dicVisible);
        // A new document for each case, so that its panel is built from the flags just written.
        TUDocument& d = newDocument();
        d.makeWindowControllers();
        TUSidePanel& s = *con(d).sidePanel();
        ASSERT_TRUE(s.hasSidePanel());
        QList<int> shown;
        // Turns the widgets into the numbers of the case table; a widget that is not the
        // translation-word pane counts as 1.
        for (QWidget* w : s.shownPanes()) shown << (w == s.yakugoViewAgent()->view() ? 0 : 1);
        EXPECT_EQ(shown, c.shown) << c.upper << c.yakugoVisible << c.dicVisible;
        // Whatever the layout, a new panel starts with its drawer closed and the lock view hidden.
        EXPECT_FALSE(s.isDrawerOpen());
        EXPECT_TRUE(s.operateLockView()->isHidden());
    }
}

TEST_F(SidePanelTest, TheDrawerOpensWithTheStoredWidth) {
    TUDocumentContext::instance().appPref().setInt(260, QStringLiteral("TRSidePanelState"),
                                                   QStringLiteral("DrawerContentSizeWidth"));
    TUDocumentContext::instance().appPref().setInt(300, QStringLiteral("TRSidePanelState"),
                                                   QStringLiteral("DrawerContentSizeHeight"));
    con(doc()).showWindow();
    EXPECT_FALSE(side().isDrawerOpen());
    side().setDrawerOpen(true);
    EXPECT_TRUE(side().isDrawerOpen());
    // The width is polled because it need not be settled when setDrawerOpen returns. The tolerance
    // of 30 accepts 230 to 290 around the stored 260.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(side().drawer()->width() - 260) <= 30; }, 2000))
        << side().drawer()->width();
    side().setDrawerOpen(false);
    EXPECT_FALSE(side().isDrawerOpen());
}

TEST_F(SidePanelTest, SplitLimitsKeepBothPanesAtTheirMinimum) {
    // The lower limit is 130: a divider dragged to 20 is pushed back to 130, while 200 is already
    // beyond it and stays.
    EXPECT_EQ(TUSidePanel::constrainMinCoordinate(20), 130);
    EXPECT_EQ(TUSidePanel::constrainMinCoordinate(200), 200);
    // The upper limit is the total less the same 130: with 500 in all, 500 - 130 = 370, so 400 is
    // cut to 370 and 300 passes unchanged.
    EXPECT_EQ(TUSidePanel::constrainMaxCoordinate(400, 500), 370);
    EXPECT_EQ(TUSidePanel::constrainMaxCoordinate(300, 500), 300);
}

TEST_F(SidePanelTest, AChoiceWithoutAnEditedCellIsIgnored) {
    setPairs({QStringLiteral("a|b")});
    // Leaves the document without an edited cell, so the choice has no pair to apply to. The log
    // is emptied next, since setting up the pair may already have asked the engine.
    view().endEditing();
    engine_->calls.clear();
    choose(false);
    EXPECT_TRUE(engine_->calls.isEmpty());
    EXPECT_EQ(pairs(), QStringList{QStringLiteral("a|b")});
}

TEST_F(SidePanelTest, AChoiceRetranslatesAndLocksUnlessLearned) {
    // Both states of the learn box run over a fresh pair, because the pass without learning leaves
    // its pair locked.
    for (bool learn : {false, true}) {
        setPairs({QStringLiteral("a|b")});
        view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
        engine_->calls.clear();
        choose(learn);
        // The order counts as well as the calls. The learn state is set before word 0 gets choice
        // 1, and the sentence is fetched last, when the choice has taken effect.
        EXPECT_EQ(engine_->calls,
                  (QStringList{
                      QStringLiteral("yakugoList 0 0"), QStringLiteral("setLearn %1").arg(learn),
                      QStringLiteral("setWord 0 1"), QStringLiteral("getSentenceAfterTranslate")}));
        EXPECT_EQ(pairs(), QStringList{QStringLiteral("a|new")});
        // A choice that is not learned locks the pair; a learned one leaves it unlocked.
        EXPECT_EQ(doc().pairs()[0]->isLock(), !learn);
        EXPECT_TRUE(doc().isDocumentEdited());
    }
}

TEST_F(SidePanelTest, AFailingEngineCallLeavesThePair) {
    setPairs({QStringLiteral("a|b")});
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
    // Any negative answer would do. The choice has to stop there: taking the sentence anyway would
    // turn "b" into "new", and the pair must not be locked either.
    engine_->setWordAnswer = -5;
    choose(false);
    EXPECT_EQ(pairs(), QStringList{QStringLiteral("a|b")});
    EXPECT_FALSE(doc().pairs()[0]->isLock());
}

TEST_F(SidePanelTest, APartOfSpeechChoiceWithLearningDischargesTheWordFirst) {
    setPairs({QStringLiteral("a|b")});
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
    yakugo().setHinshiList(QStringList{QStringLiteral("05noun"), QStringLiteral("05verb")});
    yakugo().hinshiLearnCheckBox()->setChecked(true);
    engine_->calls.clear();
    yakugo().hinshiDoubleClicked(1);
    // With learning on, the word choice is first discharged by passing -1 in place of a row. Only
    // then is learning switched on and part of speech 1 set, so the order here is part of what is
    // tested.
    EXPECT_EQ(engine_->calls,
              (QStringList{QStringLiteral("hinshiList 0"), QStringLiteral("setWord 0 -1"),
                           QStringLiteral("setLearn 1"), QStringLiteral("setHinshi 0 1"),
                           QStringLiteral("getSentenceAfterTranslate")}));
}

TEST_F(SidePanelTest, DischargeShowsRemovedLearningOnlyOnSuccess) {
    // The result is not needed, but the document must exist before engine_ is used: the pointer is
    // set only when the factory has run for a panel.
    doc();
    engine_->setWordAnswer = 0;
    yakugo().yakugoLearnDischarge();
    EXPECT_FALSE(con(doc()).messageText().isEmpty());
    // Without this the message of the first discharge would still be showing, and the check after
    // the second could not tell whether a new one had been posted.
    con(doc()).clearMessage();
    // setWordOfWordNum is the only call of the fake that can fail, so this is what makes the
    // discharge of the part of speech fail and stay silent.
    engine_->setWordAnswer = -1;
    yakugo().hinshiLearnDischarge();
    EXPECT_TRUE(con(doc()).messageText().isEmpty());
}

// JE verify mode has the tail area: a choice brings the verified translation up to date.
TEST_F(SidePanelTest, InATailAreaModeAChoiceRefreshesTheTail) {
    wb::Edition::set(wb::EditionKind::JE);
    wb::apptest::CallLog log;
    wb::apptest::FakeVerifyExecutor verify(log);
    // The shared executor is a plain pointer to a local of this test, so it is set back to null
    // below once the choice has used it.
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(&verify);
    setPairs({QStringLiteral("a|b")});
    doc().setUseVerifyTranslation(true);
    ASSERT_TRUE(doc().useTailEditArea());
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
    choose(false);
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(nullptr);
    // The verifier must be given "new", the translation just fetched, and not the "b" the pair
    // started with. The tail then holds the fake's answer to it, "new-back".
    EXPECT_EQ(log.matching(QStringLiteral("verify.translatePair")),
              QStringList{QStringLiteral("verify.translatePair new 0")});
    EXPECT_EQ(doc().pairs()[0]->tailEditString().text(), QStringLiteral("new-back"));
}

TEST_F(SidePanelTest, TheWordListNamesDictionariesAndEnablesLearning) {
    // The dictionary record for this direction: learning is on, and number 05 is named "Tech".
    // Number 09 is left out on purpose, so that its entry gets no dictionary name.
    doc().pref().setObject(
        wb::PlistDict{{QStringLiteral("TRLearn"), true},
                      {QStringLiteral("TRDic00"),
                       wb::PlistDict{{QStringLiteral("TRDicID"), QStringLiteral("05")},
                                     {QStringLiteral("TRName"), QStringLiteral("Tech")}}}},
        QStringLiteral("TRDictionaryEJ"));
    yakugo().setYakugoList(QStringList{QStringLiteral("05word"), QStringLiteral("09other")});
    EXPECT_EQ(yakugo().yakugoArray()[0].value(QStringLiteral("YakugoDic")).toString(),
              QStringLiteral("Tech"));
    EXPECT_FALSE(yakugo().yakugoArray()[1].contains(QStringLiteral("YakugoDic")));
    // Neither 05 nor 09 is the learning dictionary, so there is nothing to discharge.
    EXPECT_FALSE(yakugo().yakugoDischargeButton()->isEnabled());
    EXPECT_TRUE(yakugo().yakugoLearnCheckBox()->isEnabled());
    EXPECT_TRUE(yakugo().yakugoLearnCheckBox()->isChecked());

    // 02 is the learning dictionary. Its name comes from the string table and not from the record,
    // and its presence in the list enables the discharge button.
    yakugo().setYakugoList(QStringList{QStringLiteral("02word")});
    EXPECT_EQ(yakugo().yakugoArray()[0].value(QStringLiteral("YakugoDic")).toString(),
              wb::localizedString(QStringLiteral("DictName"), QStringLiteral("learn")));
    EXPECT_TRUE(yakugo().yakugoDischargeButton()->isEnabled());

    // Showing all translations disables the learn box, and filling the list again must not enable
    // it: "05word" enabled it above but does not here.
    yakugo().setYakugoShowAllState(true);
    EXPECT_FALSE(yakugo().yakugoLearnCheckBox()->isEnabled());
    yakugo().setYakugoList(QStringList{QStringLiteral("05word")});
    EXPECT_FALSE(yakugo().yakugoLearnCheckBox()->isEnabled());

    yakugo().setHinshiList(QStringList{QStringLiteral("02noun")});
    // The two-digit number is dropped for display. Only the start is compared, as more text may
    // follow the part of speech.
    EXPECT_TRUE(yakugo().hinshiArray()[0].startsWith(QStringLiteral("noun")));
    EXPECT_TRUE(yakugo().hinshiDischargeButton()->isEnabled());
}

TEST_F(SidePanelTest, ClearingEmptiesTheListsAndDetachesTheTables) {
    yakugo().setYakugoList(QStringList{QStringLiteral("05a")});
    yakugo().setHinshiList(QStringList{QStringLiteral("05n")});
    // Show-all asks again only while a correspondence is shown.
    yakugo().toggleYakugoShowAll();
    // A repeated request could be deferred, so pending events are run before the log is searched.
    // Such a request would show as "yakugoList 0 1", with the 1 for show-all.
    QCoreApplication::processEvents();
    EXPECT_FALSE(engine_->calls.contains(QStringLiteral("yakugoList 0 1")));
    con(doc()).clearYakugoView();
    EXPECT_EQ(yakugo().countYakugo(), 0);
    EXPECT_EQ(yakugo().countHinshi(), 0);
    // The list is filled again so that the table has something to lose when its data source is
    // cleared.
    yakugo().setYakugoList(QStringList{QStringLiteral("05a")});
    con(doc()).clearYakugoDataSource();
    EXPECT_TRUE(yakugo().isDataSourceCleared());
    EXPECT_EQ(yakugo().yakugoTable()->rowCount(), 0);
}

TEST_F(SidePanelTest, TheAsynchronousListsComeFromTheEngine) {
    doc();
    engine_->yakugo = {QStringLiteral("05x"), QStringLiteral("05y")};
    yakugo().setupListAsync(3, false);
    // Nothing may arrive inside the call itself; the lists come only once the event loop runs in
    // the wait below.
    EXPECT_EQ(yakugo().countYakugo(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return yakugo().countYakugo() == 2; }, 2000));
    // The fake's default list of parts of speech has one entry, and it arrives together with the
    // two translations.
    EXPECT_EQ(yakugo().countHinshi(), 1);
    EXPECT_TRUE(engine_->calls.contains(QStringLiteral("yakugoList 3 0")));
}

// The drawer's hooks with a word list that, like the modal list, lets the event loop run (the
// pane's lists arrive meanwhile) and is then cancelled.
struct CancelledListHooks : TUDrawerWordChoiceHooks {
    using TUDrawerWordChoiceHooks::TUDrawerWordChoiceHooks;
    // Counts how often the word list was shown, so a test can tell one showing from none or
    // several.
    int lists = 0;
    TUWordListAnswer runWordList(QWidget*, const TUWordListRequest&) override {
        ++lists;
        // Runs the event loop for 20 ms, which lets timers fire as they would while a modal list
        // is open.
        QTest::qWait(20);
        return {kTUWordListCancel, false};
    }
};

// The double click's own moves of the selection come before the pane's lists (which arrive on
// a timer), so the user sees them; any later move of the selection empties the pane.
TEST_F(SidePanelTest, ADoubleClickListsTheWordAndAMovedSelectionEmptiesThePane) {
    TUWordChoice::setEngineFactory(
        [](TUDocument&) -> std::unique_ptr<TUWordEngine> { return std::make_unique<EquivEngine>(); });
    setPairs({QStringLiteral("a cat sat|猫が座った")});
    doc().pairs()[0]->setTranslated(true);
    con(doc()).showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
    // Turns a character position into the point of its caret in viewport coordinates, which the
    // mouse events need. In "a cat sat" 3 lies inside "cat" and 8 inside "sat".
    const auto pointAt = [&](int index) {
        QTextCursor c(view().editor()->document());
        c.setPosition(index);
        return view().editor()->cursorRect(c).center();
    };
    // Each entry moves the selection off the listed word in a different way: by key, by extending
    // with Shift, by mouse, and from code without any input event.
    const struct {
        const char* name;
        std::function<void(TUEditView&)> move;
    } moves[] = {
        {"Right", [](TUEditView& e) { QTest::keyClick(&e, Qt::Key_Right); }},
        {"Shift+Left", [](TUEditView& e) { QTest::keyClick(&e, Qt::Key_Left, Qt::ShiftModifier); }},
        {"a click on another word",
         [&](TUEditView& e) { QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, pointAt(8)); }},
        {"the caret set by a command", [&](TUEditView&) { view().setSelectedRange({0, 0}); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // Ending and restarting the edit gives each case a fresh editor state, whatever selection
        // the case before left behind.
        view().endEditing();
        view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
        TUEditView& e = *view().editor();
        const QPoint word = pointAt(3);
        // A full click, then a press and the double-click event. No release is sent yet, so the
        // button counts as held while the lists arrive.
        QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, word);
        QTest::mousePress(e.viewport(), Qt::LeftButton, {}, word);
        QTest::mouseDClick(e.viewport(), Qt::LeftButton, {}, word);
        // Checked before the event loop runs: the lists are still to come on their timer.
        EXPECT_EQ(yakugo().countYakugo(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return yakugo().countYakugo() > 0; }, 2000));
        // The held button trembling and its release keep the word and its lists.
        QTest::mouseMove(e.viewport(), word + QPoint(1, 0));
        QTest::mouseRelease(e.viewport(), Qt::LeftButton, {}, word + QPoint(1, 0));
        // The selection is the engine's range {2, 3}, the whole of "cat", and the shaking of the
        // button by one pixel has not changed it.
        EXPECT_EQ(e.selectedRange(), (wb::TextRange{2, 3}));
        EXPECT_EQ(yakugo().countYakugo(), 1);
        m.move(e);
        // No wait here: the pane has to be empty as soon as the selection has moved, so stale
        // translations are not shown for another word.
        EXPECT_EQ(yakugo().countYakugo(), 0);
        EXPECT_EQ(yakugo().countHinshi(), 0);
    }
}

// A triple click shows the word list; once it is closed the correspondence is selected and the
// pane still lists the word's translations.
TEST_F(SidePanelTest, ATripleClickLeavesThePaneListingTheWord) {
    TUWordChoice::setEngineFactory(
        [](TUDocument&) -> std::unique_ptr<TUWordEngine> { return std::make_unique<EquivEngine>(); });
    setPairs({QStringLiteral("a cat sat|猫が座った")});
    doc().pairs()[0]->setTranslated(true);
    auto hooks = std::make_unique<CancelledListHooks>(con(doc()));
    // The reference is taken before the hooks are moved into the word choice, which owns them from
    // then on; it is used below to read the count.
    CancelledListHooks& list = *hooks;
    con(doc()).wordChoice().setHooks(std::move(hooks));
    con(doc()).showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(con(doc()).pairWin()));
    view().endEditing();
    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
    TUEditView& e = *view().editor();
    QTextCursor c(e.document());
    c.setPosition(3);
    const QPoint word = e.cursorRect(c).center();
    QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, word);
    QTest::mousePress(e.viewport(), Qt::LeftButton, {}, word);
    QTest::mouseDClick(e.viewport(), Qt::LeftButton, {}, word);
    QTest::mouseRelease(e.viewport(), Qt::LeftButton, {}, word);
    // The click that follows the completed double click makes it a triple click and opens the word
    // list. CancelledListHooks answers from inside this call.
    QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, word);
    EXPECT_EQ(list.lists, 1);
    EXPECT_EQ(e.selectedRange(), (wb::TextRange{2, 3}));
    // There is no wait, unlike in the double-click test: the lists have come during the 20 ms in
    // runWordList and must survive the cancelled list and the selection made after it.
    EXPECT_EQ(yakugo().countYakugo(), 1);
}

TEST_F(SidePanelTest, TheDictionaryTableSkipsUnusedAndMissingAndStopsAtAGap) {
    QTemporaryDir dir;
    const QString present = dir.path() + QStringLiteral("/user.dic");
    QFile f(present);
    // An empty file is enough, as only its presence at the path matters here.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Builds one dictionary record. Kind and colour are the same for all, so the entries differ
    // only in name, use flag and path.
    auto entry = [](const QString& name, bool use, const QString& path) {
        return wb::PlistDict{{QStringLiteral("TRName"), name},
                             {QStringLiteral("TRUse"), use},
                             {QStringLiteral("TRKind"), 2},
                             {QStringLiteral("TRPath"), path},
                             {QStringLiteral("TRColor"), QStringLiteral("0x00FF0000")}};
    };
    // 00 and 03 are used and exist. 01 is switched off and 02 points to a missing file; both are
    // skipped without ending the read. 04 is absent, which does end it, so 05 is not reached
    // although it is valid.
    doc().pref().setObject(
        wb::PlistDict{
            {QStringLiteral("TRDic00"), entry(QStringLiteral("A"), true, present)},
            {QStringLiteral("TRDic01"), entry(QStringLiteral("Off"), false, present)},
            {QStringLiteral("TRDic02"),
             entry(QStringLiteral("Gone"), true, present + QStringLiteral("x"))},
            {QStringLiteral("TRDic03"), entry(QStringLiteral("B"), true, present)},
            {QStringLiteral("TRDic05"), entry(QStringLiteral("AfterGap"), true, present)}},
        QStringLiteral("TRDictionaryEJ"));
    // Makes the panel take up the changed record; the table is checked only after this.
    con(doc()).syncSidePanel();
    // An assertion and not an expectation, because the next lines index both entries.
    ASSERT_EQ(dic().dicInfos().size(), 2);
    EXPECT_EQ(dic().dicInfos()[0].name, QStringLiteral("A"));
    EXPECT_EQ(dic().dicInfos()[1].name, QStringLiteral("B"));
    // The colour text is hexadecimal with red in the third byte: 0x00FF0000 gives red 255, green 0
    // and blue 0.
    EXPECT_EQ(dic().dicInfos()[0].color, QColor(255, 0, 0));
    EXPECT_EQ(dic().dictionaryTable()->rowCount(), 2);
}

TEST_F(SidePanelTest, KeywordsAreRememberedOnceAndNeverEmpty) {
    QStringList words;
    // The maker is called for a searcher when one is needed. Each one writes into the same list,
    // so the keywords outlive the searcher that received them.
    CDicSerch::setMaker([&](TRDocumentTranManager*) {
        auto s = std::make_unique<wb::apptest::RecordingDicSerch>();
        s->words = &words;
        return s;
    });
    for (const QString& k :
         {QStringLiteral("cat"), QStringLiteral("cat"), QString(), QStringLiteral("dog")}) {
        dic().comboBox()->setEditText(k);
        dic().searchFromDictionary();
    }
    // Four searches leave two keywords: the second "cat" is not added again and the empty one is
    // dropped.
    EXPECT_EQ(dic().userSearchedKeywords(),
              (QStringList{QStringLiteral("cat"), QStringLiteral("dog")}));
    EXPECT_EQ(dic().searchResultString(),
              wb::localizedString(QStringLiteral("DicSearch"), QStringLiteral("No word")));
    EXPECT_EQ(words.first(), QStringLiteral("cat"));
}

TEST_F(SidePanelTest, AResultWithoutANulIsReadUpToTheBufferEnd) {
    CDicSerch::setMaker([](TRDocumentTranManager*) {
        auto s = std::make_unique<wb::apptest::RecordingDicSerch>();
        // Fills the whole buffer and leaves no NUL, so reading it as a C string would run past its
        // end.
        s->answer = [](char* buffer) { std::memset(buffer, 'a', CDicSerch::kBufferSize); };
        return s;
    });
    dic().searchFromDicWithString(QStringLiteral("x"));
    // 'a' is one byte and one character, so the length of the text equals the buffer size.
    EXPECT_EQ(dic().searchResultString().size(), qsizetype(CDicSerch::kBufferSize));
    const char bytes[] = {'a', 'b', '\0', 'c'};
    // Whichever comes first ends the text: with length 4 the NUL at index 2 cuts "ab" off before
    // 'c', and with length 1 the limit is reached before the NUL.
    EXPECT_EQ(TUDicResultText(bytes, 4), QByteArray("ab"));
    EXPECT_EQ(TUDicResultText(bytes, 1), QByteArray("a"));
}

TEST_F(SidePanelTest, TheEngineLookUpAnswersWithTheEnginesTextOrAMessage) {
    // Gives the expected message as Shift-JIS bytes, the form in which the look-up writes it to
    // the buffer.
    const auto text = [](const char* key) {
        const QString shown = wb::localizedString(QStringLiteral("DicSearch"), QString::fromLatin1(key));
        EXPECT_NE(shown, QString::fromLatin1(key));  // the table's own text
        return QByteArray(unicode2sjis(shown).constData());
    };
    const struct {
        const char* word;
        int engine;        // the engine's answer
        QByteArray shown;  // what the buffer holds
        int result;
        // Tells a refused word from an engine failure: the last two words are turned down before
        // the engine is called, so its answer of 0 plays no part.
        bool asked;        // the engine was asked
    } cases[] = {
        {"word", 0, "entry", 0, true},
        {"word", -4016, text("No word"), 1, true},
        {"word", -4015, text("result"), 0, true},
        {"word", -4017, text("result"), 0, true},
        {"word", -1, text("result"), 0, true},
        {"word", -20, text("DicSearchUnsupported"), 1, true},
        {"", 0, text("Please set"), 1, false},
        {"\xB1\xB2", 0, text("Please set"), 1, false},  // half-width katakana
    };
    for (const auto& c : cases) {
        // Filled with 'z' and not zeros, so that a missing NUL shows up as trailing letters in the
        // comparison.
        std::vector<char> buffer(CDicSerch::kBufferSize, 'z');
        bool asked = false;
        CDicSerchEngine search([&](const char*, uint32_t* size, unsigned char* out) {
            asked = true;
            // A failure reports size 0 and writes nothing, so any text in the buffer must come
            // from the look-up itself.
            if (c.engine < 0) return *size = 0, c.engine;
            // Five bytes without a NUL: the look-up has to end the text by the reported size to
            // give "entry".
            std::memcpy(out, "entry", 5);
            *size = 5;
            return c.engine;
        });
        EXPECT_EQ(search.DicSerch(buffer.data(), c.word), c.result) << c.engine << c.word;
        EXPECT_EQ(QByteArray(buffer.data()), c.shown) << c.engine << c.word;
        EXPECT_EQ(asked, c.asked) << c.engine << c.word;
    }
    // A full answer keeps its last byte for the NUL.
    std::vector<char> buffer(CDicSerch::kBufferSize, 'z');
    CDicSerchEngine full([](const char*, uint32_t* size, unsigned char* out) {
        // On entry *size is the room offered. The engine uses all of it and leaves the size as it
        // is, the largest answer it can give.
        std::memset(out, 'q', *size);
        return 0;
    });
    full.DicSerch(buffer.data(), "word");
    EXPECT_EQ(std::strlen(buffer.data()), CDicSerch::kBufferSize - 1);
}

TEST_F(SidePanelTest, WithoutAnEngineManagerNothingIsAskedAndTheLookUpExplains) {
    std::vector<char> buffer(CDicSerch::kBufferSize, 'z');
    // Without a manager the look-up still writes an explanation. Its text is kept for comparison
    // with the second case below.
    CDicSerch::make(nullptr)->DicSerch(buffer.data(), "word");
    const QByteArray standIn(buffer.data());
    EXPECT_FALSE(standIn.isEmpty());
    // Replaces the recording factory of the fixture by the engine-backed one. It has to come
    // before the new document, whose panel is built with whatever factory is installed.
    TUInstallEngineSidePanes();
    TUDocument& d = newDocument();
    d.makeWindowControllers();  // over the fake managers: no engine translation manager
    EXPECT_EQ(con(d).sidePanel()->wordEngine(), nullptr);
    // Overwrites the first explanation, so that the last check cannot pass on text left over from
    // it.
    std::fill(buffer.begin(), buffer.end(), 'z');
    CDicSerch::make(d.tranManager())->DicSerch(buffer.data(), "word");
    EXPECT_EQ(QByteArray(buffer.data()), standIn);
}

TEST_F(SidePanelTest, WithoutTheOutsideDictionaryTheThirdTabIsGone) {
    EXPECT_EQ(dic().tabCount(), 2);
    // Index 2 is the third tab, which is not there; asking for it must not make the outside pane
    // active.
    dic().selectTab(2);
    EXPECT_FALSE(dic().isMorvPaneActive());

    // The connection is switched on before a second document is made, and the check is made on
    // that document's own dictionary pane.
    services_.morvConnected = true;
    TUDocument& d = newDocument();
    d.makeWindowControllers();
    TUDicViewAgent& other = *con(d).sidePanel()->dicViewAgent();
    EXPECT_EQ(other.tabCount(), 3);
    other.selectTab(2);
    EXPECT_TRUE(other.isMorvPaneActive());
    other.setSearchKeyword(QStringLiteral("ink"), true);
    // With the third tab active the keyword goes to the outside service, which the recording
    // services log.
    EXPECT_TRUE(services_.log.contains(QStringLiteral("morv.search ink")));
}

TEST_F(SidePanelTest, ReferKeywordSearchesOnTabZeroAndAsksForThePane) {
    int opens = 0;
    // Listens to this pane alone, so a request from another document's pane would not be counted.
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTUDicViewForceOpenNotification), &dic(),
        [&](const wb::Notification&) { ++opens; });
    dic().referKeyword(QStringLiteral("pen"));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(dic().comboBox()->currentText(), QStringLiteral("pen"));
    QVariantMap registration, prefPane;
    auto t1 = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRDicRegNotification), nullptr,
        [&](const wb::Notification& n) { registration = n.userInfo; });
    auto t2 = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTROpenPrePanefNotification), nullptr,
        [&](const wb::Notification& n) { prefPane = n.userInfo; });
    dic().openDicRegistPanel();
    dic().openDicPrefPanel();
    // The registration panel is offered the keyword still in the box, "pen" from referKeyword,
    // with 0 as its part of speech.
    EXPECT_EQ(registration.value(QStringLiteral("TRWord")).toString(), QStringLiteral("pen"));
    EXPECT_EQ(registration.value(QStringLiteral("TRHinshi")).toInt(), 0);
    EXPECT_EQ(prefPane.value(QString::fromLatin1(kTRPaneLabelKey)).toString(),
              QStringLiteral("PageLexiconEJ"));
    dic().searchKeywordAsync(QStringLiteral("ink"));
    // The box keeps the old keyword until the event loop runs; only then does "ink" replace it.
    EXPECT_EQ(dic().comboBox()->currentText(), QStringLiteral("pen"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return dic().comboBox()->currentText() == QStringLiteral("ink"); }, 2000));
    dic().updateButtonDicPanel(false);
    EXPECT_FALSE(dic().registButton()->isEnabled());
    EXPECT_FALSE(dic().prefButton()->isEnabled());
}

TEST_F(SidePanelTest, TheOverlayFadesInOnceAndARepeatedShowOnlyChangesTheText) {
    con(doc()).showWindow();
    ShadeMessageView* shade = yakugo().yakugoShadeView();
    // The area name is given as a function, so changing it later is enough to change what the next
    // showing says.
    yakugo().setAreaName([] { return QStringLiteral("Head"); });
    yakugo().shadeMessageViewOn();
    EXPECT_FALSE(shade->isHidden());
    EXPECT_TRUE(shade->message().contains(QStringLiteral("Head")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shade->alpha() > 0.1f; }, 2000));
    // Taken while the overlay is fading in. If the second showing restarted the fade, the opacity
    // would drop below this value.
    const float midway = shade->alpha();
    yakugo().setAreaName([] { return QStringLiteral("Tail"); });
    yakugo().shadeMessageViewOn();
    EXPECT_TRUE(shade->message().contains(QStringLiteral("Tail")));
    EXPECT_GE(shade->alpha(), midway);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shade->alpha() >= 0.5f; }, 2000));
    // The controls under the overlay are disabled while it covers them.
    EXPECT_FALSE(yakugo().yakugoLearnCheckBox()->isEnabled());
    yakugo().shadeMessageViewOff();
    // Hiding fades out too, so the view is hidden only after a while, and the opacity has then
    // reached 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shade->isHidden(); }, 2000));
    EXPECT_EQ(shade->alpha(), 0.0f);
}

TEST_F(SidePanelTest, ARefusedKeywordSearchEmptiesThePaneAndSaysWhy) {
    // Sets up a German head area: with these switches language index 1 is the one the message
    // names.
    doc().setUseMultiLang(true);
    doc().setUseMultiLangEuro(true);
    doc().setIndexOfLang(1);
    ASSERT_TRUE(doc().useHeadEditArea());
    setPairs({QStringLiteral("|")});
    doc().pair(0)->setHeadEdit(QStringLiteral("Guten Tag"), false);
    // An old keyword and result are put in first, since empty fields after the refusal prove
    // something only if they were filled before.
    dic().setSearchKeyword(QStringLiteral("pen"), false);
    dic().setSearchResultString(QStringLiteral("an earlier result"));
    view().startEditing(TUMakeGrid(kTUColumnHeadEdit, 0));
    // Selects "Guten", the first five characters, so the refusal is due to the area and not to an
    // empty selection.
    view().setSelectedRange({0, 5});
    con(doc()).textViewDoCommandBySelector(view(),
                                           QStringLiteral("searchKeywordWithSelectedText:"));
    EXPECT_TRUE(dic().comboBox()->currentText().isEmpty());
    EXPECT_TRUE(dic().searchResultString().isEmpty());
    // The expected text is built from the string table, with the name of the area's language in
    // place of %@.
    EXPECT_EQ(dic().shadeView()->message(),
              wb::localizedString(QStringLiteral("Message"),
                                  QStringLiteral("We can not search a keyword in %@ area."))
                  .replace(QStringLiteral("%@"), QStringLiteral("German")));
    EXPECT_TRUE(dic().shadeView()->isActive());
}

TEST_F(SidePanelTest, APassingMessageShownAgainOnlyChangesTheTextAndCanBeForcedAway) {
    ShadeMessageView* shade = dic().shadeView();
    dic().showAsyncShadeMessage(QStringLiteral("one"));
    EXPECT_TRUE(shade->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shade->alpha() > 0.1f; }, 2000));
    const float midway = shade->alpha();
    dic().showAsyncShadeMessage(QStringLiteral("two"));
    EXPECT_EQ(shade->message(), QStringLiteral("two"));
    // The second message takes over the running fade: the opacity goes on from where it was and
    // does not start again at 0.
    EXPECT_GE(shade->alpha(), midway);
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTUDicViewForceHideShadeMessageNotification), con(doc()).gridView());
    // No wait follows the notification: a forced hide takes effect at once and skips the fade.
    EXPECT_TRUE(shade->isHidden());
    EXPECT_FALSE(shade->isActive());
    EXPECT_EQ(shade->alpha(), 0.0f);
}

}  // namespace
}  // namespace wb::editor
