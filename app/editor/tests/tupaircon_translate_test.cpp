// The translation driver over fake managers: which rows a command translates, the single pair,
// the run on its timer (stop, failures, locks, restore) and the bookmark run.
#include "wb/editor/tupaircon_translate.h"

#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QUndoCommand>
#include <algorithm>

#include "pair_con_fixture.h"
#include "wb/editor/trbookmarkmanager.h"
#include "wb/notification_center.h"
#include "wb/server_services.h"
#include "wb/string_tables.h"
#include "wb/trsentence.h"

namespace wb::editor {
namespace {

using wb::apptest::FakeTranManager;

// Keeps each toolbar change as one string, "identifier action imageName", so a test can compare
// whole sequences such as "Tran stopTranslate: ToolbarStop". The fourth argument is left out of
// the record.
struct RecordingToolbar : TUTranslateToolbarHooks {
    QStringList calls;
    void changeToolbarItem(TUPairCon&, const QString& identifier, const QString& action,
                           const QString&, const QString& imageName) override {
        calls << identifier + u' ' + action + u' ' + imageName;
    }
    void validateVisibleToolbarItems(TUPairCon&) override { calls << QStringLiteral("validate"); }
};

// Drives the controller and its driver on a document whose translation manager is a fake. Rows are
// named after their index, so the names in the manager's log show which rows were translated and
// in what order. A range of one row is finished when the call returns; longer ones run on a timer,
// and their tests must call waitIdle() before looking at results.
class TranslateDriverTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        TUSetTranslateToolbarHooks(&toolbar);
    }
    void TearDown() override {
        // The hook is global and points at a member of this fixture, so it has to be cleared
        // before the fixture is destroyed.
        TUSetTranslateToolbarHooks(nullptr);
        PairDocTest::TearDown();
    }
    TUPairCon& c() { return con(doc()); }
    TUTranslateDriver& driver() { return c().translateDriver(); }
    // The cast is unchecked: it holds only while the context's factory hands out FakeTranManager
    // objects. Setting `translator` on the result replaces the fake's answer for the current
    // document, and an empty function brings back the default "-tr" answer.
    FakeTranManager& fake() { return static_cast<FakeTranManager&>(*doc().tranManager()); }
    // showProgress decides whether a run shows its progress sheet; changePage chooses between
    // scrolling by whole pages and keeping the current pair centred.
    static void setAppearance(bool showProgress, bool changePage = true) {
        TRAppPreference* pref = TUDocumentContext::instance().appPreference;
        pref->setObject(wb::PlistValue(showProgress), QStringLiteral("TRAppearance"),
                        QStringLiteral("TRShowProgress"));
        pref->setObject(wb::PlistValue(changePage), QStringLiteral("TRAppearance"),
                        QStringLiteral("TRChangePage"));
    }
    // Rows s0 .. s(n-1).
    void rows(int n) {
        QStringList specs;
        for (int i = 0; i < n; ++i) specs << QStringLiteral("s%1").arg(i);
        setPairs(specs);
    }
    // Until the run and the restore after it are over.
    void waitIdle() {
        // A stopped run still has its end step to come: idle once the range is empty too.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // All three conditions are needed: the loop flag drops as soon as a stop is asked
                // for, the range is emptied by the end step, and the restore follows after a delay
                // of its own.
                return !driver().isLoop() && !driver().isRestorePending() &&
                       driver().tranRange().length == 0;
            },
            5000));
    }
    // The originals the document handed to the translation manager, in order.
    QStringList translated() {
        QStringList out;
        // The original is the second space-separated word of a log entry, so
        // "tran.translateSentence s2" gives "s2". This works only for originals without spaces, as
        // rows() makes them.
        for (const QString& call : managerLog().matching(QStringLiteral("tran.translateSentence ")))
            out << call.section(u' ', 1, 1);
        return out;
    }
    wb::apptest::CallLog& managerLog() {
        return static_cast<wb::apptest::FakeManagerFactory&>(
                   *TUDocumentContext::instance().managerFactory)
            .log;
    }
    void select(int first, int count) {
        // The rectangle is column, row, width, height: one column wide and `count` rows high.
        view().setPairSelection(TUMakeGRect(kTUColumnOriginal, first, 1, count));
    }

    RecordingToolbar toolbar;
};

// ---- Rows and hint of a command ----

TEST(TranslateTargetTest, TagsPickRowsAndHintByEdition) {
    // A row is an edition, a command tag and a selection, with the rows and hint they must give.
    // Ranges are {location, length}, and a hint of -1 means that the tag names no option.
    struct Case {
        bool je;
        int tag;
        wb::TextRange selection;
        wb::TextRange rows;
        int hint;
    };
    // Tag 300 takes the whole document whatever is selected. Tag 309 widens a single row to the
    // end, so {4, 1} of 10 rows becomes {4, 6}, but takes a longer selection as it is. The same
    // tag can differ by edition: 302 gives hint 1 in the first group and none when je is true,
    // while 304 does the reverse with 11.
    const Case cases[] = {
        {false, 309, {4, 1}, {4, 6}, -1},  // one row: from it to the last
        {false, 309, {4, 2}, {4, 2}, -1},
        {false, 300, {4, 2}, {0, 10}, -1},
        {false, 302, {1, 3}, {1, 3}, 1},
        {false, 303, {1, 1}, {1, 1}, 2},
        {false, 310, {1, 1}, {1, 1}, 0},
        {false, 301, {1, 1}, {1, 1}, -1},
        {false, 304, {1, 1}, {1, 1}, -1},
        {false, 0, {8, 5}, {8, 2}, -1},                  // clipped to the rows
        {false, 309, {kTUNilGridValue, 1}, {0, 0}, -1},  // no edit cell: nothing
        {true, 300, {2, 1}, {0, 10}, -1},
        {true, 304, {2, 1}, {2, 1}, 11},
        {true, 5, {2, 1}, {2, 1}, 5},
        {true, 12, {2, 1}, {2, 1}, 12},
        {true, 10, {2, 1}, {2, 1}, -1},
        {true, 302, {2, 1}, {2, 1}, -1},
        {true, 309, {2, 1}, {2, 8}, -1},
        {true, 310, {2, 1}, {2, 1}, 0},
    };
    for (const Case& k : cases) {
        // The 10 is the document's row count, which bounds the ranges: {8, 5} is cut to {8, 2}
        // because only rows 8 and 9 exist.
        const TUTranslateTarget t = TUTranslateTargetForTag(k.tag, k.selection, 10, k.je);
        EXPECT_EQ(t.rows.location, k.rows.location) << k.tag << " je " << k.je;
        EXPECT_EQ(t.rows.length, k.rows.length) << k.tag << " je " << k.je;
        EXPECT_EQ(t.hint, k.hint) << k.tag << " je " << k.je;
    }
}

TEST(TranslateTargetTest, KindWordsAndFormats) {
    // The second argument selects the Japanese-to-English reading. Without it the kind is the hint
    // itself; with it the option is held times 16, so 3 * 16 = 48 is option 3, and a bare 1 falls
    // back to "as normal" instead of "as title".
    EXPECT_EQ(TUTranslatedKindKey(1, false), QStringLiteral("as title"));
    EXPECT_EQ(TUTranslatedKindKey(2, false), QStringLiteral("as item"));
    EXPECT_EQ(TUTranslatedKindKey(0, false), QStringLiteral("as normal"));
    EXPECT_EQ(TUTranslatedKindKey(3 * 16, true), QStringLiteral("appending subject"));
    EXPECT_EQ(TUTranslatedKindKey(11 * 16, true), QStringLiteral("as passive"));
    EXPECT_EQ(TUTranslatedKindKey(13 * 16, true), QStringLiteral("omitting subject"));
    EXPECT_EQ(TUTranslatedKindKey(1, true), QStringLiteral("as normal"));
    // A key missing from its table still fills its printf-style markers, and an argument
    // holding a marker is not filled again.
    EXPECT_EQ(TULocalizedFormat(QStringLiteral("NoSuchTable"), QStringLiteral("Row %d of %@"),
                                {QStringLiteral("%2"), QStringLiteral("x")}),
              QStringLiteral("Row %2 of x"));
}

TEST_F(TranslateDriverTest, CommandsTranslateTheirRowsAfterPreparingTheMemory) {
    struct Case {
        int tag;
        int first, count;  // selection; count 0: the edit cell of row `first`
        QStringList expected;
    };
    // With tag 309 an edit cell or a one-row selection runs to the last row, while two selected
    // rows stay two. Tag 300 ignores the selection.
    const Case cases[] = {
        {309, 2, 0, {"s2", "s3", "s4", "s5"}},
        {309, 3, 1, {"s3", "s4", "s5"}},
        {309, 1, 2, {"s1", "s2"}},
        {300, 1, 2, {"s0", "s1", "s2", "s3", "s4", "s5"}},
        {-1, 3, 3, {"s3", "s4", "s5"}},  // the number column's drag: no tag of its own
    };
    for (const Case& k : cases) {
        rows(6);
        // The log is emptied for each case, since the counts and the translated rows below must
        // belong to this command alone.
        managerLog().clear();
        // With count 0 there is no row selection, so the command has to take its row from the cell
        // being edited.
        if (k.count == 0)
            view().startEditing(TUMakeGrid(kTUColumnOriginal, k.first), nullptr);
        else
            select(k.first, k.count);
        // A negative tag goes through the selector entry point with the view as sender, which is
        // how a command without a tag arrives.
        if (k.tag < 0)
            c().pairViewDoCommandBySelector(view(), QStringLiteral("doTranslate:"));
        else
            c().doTranslate(k.tag);
        waitIdle();
        EXPECT_EQ(translated(), k.expected) << k.tag;
        // Exactly one call of each for up to six pairs: the translation memory is prepared per
        // command, not per pair.
        EXPECT_EQ(managerLog().count(QStringLiteral("tm.doSearchKindSetting 0")), 1);
        EXPECT_EQ(managerLog().count(QStringLiteral("tm.doSearchSetting")), 1);
        // The digits after the "s" are the 0-based row, and the message counts from 1: "s2" to
        // "s5" must read "3 to 6".
        const QString last = k.expected.last().mid(1);
        EXPECT_TRUE(c().messageText().contains(QStringLiteral("%1 to %2")
                                                   .arg(k.expected.first().mid(1).toInt() + 1)
                                                   .arg(last.toInt() + 1)))
            << c().messageText().toStdString();
    }
}

// ---- The single pair ----

TEST_F(TranslateDriverTest, SinglePairReportsItsKindAndHandlesLocksAndFailures) {
    rows(3);
    // The fake hands the hint back as the translated kind, so a hint of 1 must come out as "as
    // title" in the message. For s2 it returns -1000, the code reported as a memory shortage.
    fake().translator = [](TRSentence& s, int hint, bool) {
        if (s.origString() == QLatin1String("s2")) return -1000;
        s.setTranString(s.origString() + QStringLiteral("-tr"));
        s.setTranKind(uint16_t(hint));
        return 0;
    };
    // No wait is needed before the checks: a range of one row is translated within the call,
    // without a loop.
    c().translateRange({0, 1}, 1);
    EXPECT_EQ(doc().pair(0)->tranString(), QStringLiteral("s0-tr"));
    EXPECT_TRUE(c().messageText().contains(QStringLiteral("1")));
    EXPECT_TRUE(c().messageText().contains(
        wb::localizedString(QStringLiteral("Message"), QStringLiteral("as title"))))
        << c().messageText().toStdString();
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
    EXPECT_FALSE(driver().isLoop());
    EXPECT_FALSE(doc().pair(0)->isEnglishTrnsLock()) << "no head area";

    doc().pair(1)->setLockWithType(1);
    // Clearing the log drops the entry for s0, so an empty list proves that the locked pair was
    // not sent to the manager.
    managerLog().clear();
    // A single locked pair is refused with a message, unlike in a longer run, where it is passed
    // over without one. Editing still goes to its row.
    c().translateRange({1, 1}, -1);
    EXPECT_TRUE(translated().isEmpty());
    EXPECT_EQ(c().messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("It is locked")));
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 1)));

    c().translateRange({2, 1}, -1);
    EXPECT_EQ(c().messageText(),
              wb::localizedString(QStringLiteral("Message"), QStringLiteral("Memory shortage")));
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 2)));
}

TEST_F(TranslateDriverTest, TitleHintInTheHeadAreaSetsTheEnglishLock) {
    wb::apptest::CallLog soapLog;
    // The factory is global and its lambda holds soapLog by reference, so it must not stay set
    // once this test ends. It is in place before the document is switched to several languages and
    // asks for its manager.
    SoapTranManager::setFactory([&](TRDocPreference&) {
        auto soap = std::make_unique<wb::apptest::FakeSoapTranManager>(soapLog);
        soap->answers = {{QStringLiteral("Bonjour"), QStringLiteral("Hello")}};
        return soap;
    });
    rows(2);
    // These three settings together give the document its head edit area and its soap manager, as
    // the two assertions confirm before the test relies on them.
    doc().setUseMultiLang(true);
    doc().setUseMultiLangEuro(true);
    doc().setIndexOfLang(0);
    ASSERT_TRUE(doc().useHeadEditArea());
    ASSERT_NE(doc().soapTranManager(), nullptr);
    doc().pair(1)->setHeadEdit(QStringLiteral("Bonjour"), false);
    // Two translations follow from one call: "Bonjour" in the head edit becomes the original
    // "Hello" through the soap fake, and "Hello" then becomes "Hello-tr" through the ordinary one.
    // The title hint sets the English lock here because there is a head area; the single-pair test
    // shows that it does not without one.
    c().translateRange({1, 1}, 1);
    SoapTranManager::setFactory({});
    EXPECT_EQ(doc().pair(1)->origString(), QStringLiteral("Hello"));
    EXPECT_EQ(doc().pair(1)->tranString(), QStringLiteral("Hello-tr"));
    EXPECT_TRUE(doc().pair(1)->isEnglishTrnsLock());
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnHeadEdit, 1)))
        << "editing resumes in the head edit";
}

TEST_F(TranslateDriverTest, EveryTranslationEmptiesTheUndoStack) {
    rows(4);
    // Two bookmarks are needed, because one alone would be handled as a single pair instead of a
    // run.
    doc().pair(2)->setBookmark(true);
    doc().pair(3)->setBookmark(true);
    c().bookmarkList()->reloadDataTask();
    // The three ways in: a single pair, a run over a range and a run over bookmarks.
    const std::function<void()> commands[] = {
        [&] {
            c().translateRange({0, 1}, -1);
        },
        [&] {
            c().translateRange({0, 3}, -1);
        },
        [&] { c().translateAtBookMark(); },
    };
    for (const auto& command : commands) {
        undo().push(new QUndoCommand(QStringLiteral("typing")));
        ASSERT_EQ(undo().count(), 1);
        command();
        // Checked before waitIdle(), so the stack must already be empty when the command returns
        // and not just after the last pair.
        EXPECT_EQ(undo().count(), 0);
        waitIdle();
    }
}

// ---- The run ----

TEST_F(TranslateDriverTest, AVerifyRunSendsItsBackTranslationsSeveralAtATime) {
    wb::Edition::set(wb::EditionKind::JE);
    // The executor logs to the same log as the managers. It lives on this test's stack, so the
    // shared pointer has to be cleared before the test returns; the edition is global too and is
    // set back to EJ.
    wb::apptest::FakeVerifyExecutor verify(managerLog());
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(&verify);
    struct Case {
        int answer;
        int failures;
    };
    // Twenty pairs are enough to fill one batch of 16 and leave a second of 4. When the executor
    // answers -1 each pair counts as a failure, giving 20, yet both batches are still sent and the
    // message still covers all rows.
    for (const Case k : {Case{0, 0}, Case{-1, 20}}) {
        SCOPED_TRACE(k.answer);
        rows(20);
        doc().applyEditMode(11);  // verify mode, with the verify text's area
        ASSERT_TRUE(doc().useVerifyTranslation() && doc().useTailEditArea());
        verify.answer = k.answer;
        managerLog().clear();
        c().translateRange({0, 20}, -1);
        waitIdle();
        EXPECT_EQ(translated().size(), 20);  // each pair's own translation first
        EXPECT_EQ(managerLog().matching(QStringLiteral("verify.translatePairs ")),
                  (QStringList{QStringLiteral("verify.translatePairs 16"),
                               QStringLiteral("verify.translatePairs 4")}));
        // The space at the end of the pattern keeps the two batch entries, "translatePairs", out
        // of this count of single pairs.
        EXPECT_EQ(managerLog().matching(QStringLiteral("verify.translatePair ")).size(), 20);
        EXPECT_EQ(driver().failures(), k.failures);
        EXPECT_TRUE(c().messageText().contains(QStringLiteral("1 to 20")))
            << c().messageText().toStdString();
    }
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(nullptr);
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST_F(TranslateDriverTest, LockedPairsAreSkippedSilentlyUnlessVerifying) {
    // Verifying overrides the lock: s1 is translated then and skipped otherwise. In both cases the
    // message covers the whole range and the skipped pair is not a failure.
    for (const bool verify : {false, true}) {
        rows(4);
        doc().setUseVerifyTranslation(verify);
        doc().pair(1)->setLockWithType(1);
        managerLog().clear();
        c().translateRange({0, 4}, -1);
        waitIdle();
        const QStringList expected =
            verify ? QStringList{"s0", "s1", "s2", "s3"} : QStringList{"s0", "s2", "s3"};
        EXPECT_EQ(translated(), expected) << verify;
        EXPECT_TRUE(c().messageText().contains(QStringLiteral("1 to 4")))
            << c().messageText().toStdString();
        EXPECT_FALSE(c().messageText().contains(
            wb::localizedString(QStringLiteral("Message"), QStringLiteral("It is locked"))));
        EXPECT_EQ(driver().failures(), 0);
    }
}

TEST_F(TranslateDriverTest, StopAfterThreePairsReportsAndResumesAtTheNextRow) {
    setAppearance(false);
    rows(8);
    // The stop comes from inside the third translation. That pair, s4, is still completed and
    // counted, and no further one starts.
    int calls = 0;
    fake().translator = [&](TRSentence& s, int, bool) {
        s.setTranString(s.origString() + QStringLiteral("-tr"));
        if (++calls == 3) c().stopTranslate();
        return 0;
    };
    // Six rows from row 2, of which rows 2, 3 and 4 get done. The message therefore reads "3 to
    // 5", and editing resumes at row 5, the first one not translated.
    c().translateRange({2, 6}, -1);
    EXPECT_TRUE(driver().isLoop());
    // The button turns into a stop button before the call returns, ahead of the first pair. The
    // way back and the validation are recorded only after the end step and the restore.
    EXPECT_EQ(toolbar.calls, QStringList{QStringLiteral("Tran stopTranslate: ToolbarStop")});
    waitIdle();
    EXPECT_EQ(translated(), (QStringList{"s2", "s3", "s4"}));
    EXPECT_TRUE(c().messageText().contains(QStringLiteral("Translated 3 to 5")))
        << c().messageText().toStdString();
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 5)));
    EXPECT_EQ(toolbar.calls, (QStringList{QStringLiteral("Tran stopTranslate: ToolbarStop"),
                                          QStringLiteral("Tran doTranslate: ToolbarTranslate"),
                                          QStringLiteral("validate")}));
    EXPECT_TRUE(driver().tranRange().length == 0);
}

TEST_F(TranslateDriverTest, FailuresAreCountedAndMinusTwoEndsTheRun) {
    struct Case {
        QHash<QString, int> codes;
        QStringList handled;
        QString range;
        int failures;
    };
    // Codes such as -5 and -1000 are counted and the run goes on, so two failures still cover all
    // five rows. A -2 is counted as well but ends the run, and the pair that returned it is part
    // of the reported range: "1 to 3".
    const Case cases[] = {
        {{{"s1", -5}, {"s3", -1000}}, {"s0", "s1", "s2", "s3", "s4"}, "1 to 5", 2},
        {{{"s2", -2}}, {"s0", "s1", "s2"}, "1 to 3", 1},
    };
    for (const Case& k : cases) {
        rows(5);
        managerLog().clear();
        fake().translator = [&](TRSentence& s, int, bool) {
            s.setTranString(QStringLiteral("x"));
            // Originals without an entry get 0, which is success.
            return k.codes.value(s.origString(), 0);
        };
        c().translateRange({0, 5}, -1);
        waitIdle();
        EXPECT_EQ(translated(), k.handled);
        EXPECT_EQ(driver().failures(), k.failures);
        EXPECT_TRUE(c().messageText().contains(k.range)) << c().messageText().toStdString();
        EXPECT_TRUE(c().messageText().contains(QStringLiteral("%1 failed").arg(k.failures)))
            << c().messageText().toStdString();
    }
    // A run without failures says nothing of them.
    rows(3);
    // An empty function restores the fake's default, which reports no failure, so the message must
    // leave the word out.
    fake().translator = {};
    c().translateRange({0, 3}, -1);
    waitIdle();
    EXPECT_FALSE(c().messageText().contains(QStringLiteral("failed")));
}

TEST_F(TranslateDriverTest, StepsRunOnTheTimerWithEventsServedBetweenPairs) {
    for (const bool sheet : {true, false}) {
        setAppearance(sheet);
        rows(3);
        managerLog().clear();
        bool served = false;
        // Holds, for each pair, whether the event queued during the first translation had been
        // served by the time the pair was reached.
        QList<bool> servedAtCall;
        fake().translator = [&](TRSentence& s, int, bool) {
            servedAtCall << served;
            // A zero timer fires only when control returns to the event loop. If the driver went
            // through its pairs in one go, `served` would still be false at the second one;
            // {false, true, true} shows that it returns between them.
            if (servedAtCall.size() == 1) QTimer::singleShot(0, [&] { served = true; });
            s.setTranString(QStringLiteral("x"));
            return 0;
        };
        c().translateRange({0, 3}, -1);
        EXPECT_TRUE(translated().isEmpty()) << "the first step waits for the timer";
        EXPECT_EQ(driver().isSheetInUse(), sheet);
        EXPECT_EQ(driver().progressCtlr().panel()->isVisible(), sheet);
        waitIdle();
        EXPECT_EQ(servedAtCall, (QList<bool>{false, true, true}));
        EXPECT_FALSE(driver().progressCtlr().panel()->isVisible());
    }
}

TEST_F(TranslateDriverTest, CtrlPeriodStopsOnlyWithoutTheSheet) {
    for (const bool sheet : {true, false}) {
        setAppearance(sheet);
        rows(5);
        managerLog().clear();
        c().translateRange({0, 5}, -1);
        // Called before the event loop has run, so the first step is still waiting. Without the
        // sheet this ends the loop; with the sheet it is ignored and the run needs
        // stopTranslate().
        c().stopTranslateByCmdPeriod();
        EXPECT_EQ(driver().isLoop(), sheet);
        if (sheet) c().stopTranslate();  // the sheet's own stop
        waitIdle();
        EXPECT_TRUE(translated().isEmpty()) << sheet;
        // No pair was done, so the end of the reported range is one below its start: "1 to 0".
        // Editing goes back to the first row of the range.
        EXPECT_TRUE(c().messageText().contains(QStringLiteral("1 to 0")))
            << c().messageText().toStdString();
        EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
    }
}

TEST_F(TranslateDriverTest, CtrlPeriodInTheWindowStopsARunWithoutTheSheet) {
    setAppearance(false);
    rows(5);
    c().showWindow();
    c().pairWin()->activateWindow();
    // The key press has to reach an active window, hence the wait before the run is started.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c().pairWin()));
    c().translateRange({0, 5}, -1);
    ASSERT_TRUE(driver().isLoop());
    QTest::keyClick(c().pairWin(), Qt::Key_Period, Qt::ControlModifier);
    // The loop must be off as soon as the key has been handled, before the event loop runs a step;
    // that is why nothing is translated.
    EXPECT_FALSE(driver().isLoop());
    waitIdle();
    EXPECT_TRUE(translated().isEmpty());
}

TEST_F(TranslateDriverTest, DuringARunClicksDoNothingAndOnlyStopIsEnabled) {
    setAppearance(false);
    rows(4);
    c().showWindow();
    c().translateRange({0, 4}, -1);
    // The checks below depend on the run being in progress. No events are processed in between on
    // purpose, so its first step is still to come.
    ASSERT_TRUE(driver().isLoop());
    EXPECT_TRUE(c().isLoop());
    EXPECT_TRUE(view().validateToolbarItem(QStringLiteral("stopTranslate:")));
    for (const char* action : {"doTranslate:", "checkSpelling:", "startSpeaking:"})
        EXPECT_FALSE(view().validateToolbarItem(QLatin1String(action))) << action;
    for (const char* action :
         {"selectAll:", "copy:", "paste:", "undo:", "saveDocument:", "performClose:"})
        EXPECT_FALSE(c().validateMenuItem(QLatin1String(action))) << action;
    // The cell's rectangle is in document coordinates; the scroll position is subtracted to get
    // the point in the viewport that the mouse event needs.
    const QRectF cell = view().geometry().pairBoundsGrid(TUMakeGrid(kTUColumnOriginal, 2));
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {},
                      QPoint(int(cell.center().x()), int(cell.center().y() - view().scrollY())));
    // The click must neither open the cell for editing nor select row 2. The selection test
    // accepts another location or no selection at all.
    EXPECT_TRUE(TUIsNilGrid(view().editGrid()));
    EXPECT_TRUE(view().getSelectedSent().location != 2 || !view().isAnySelected());
    waitIdle();
    // The same kinds of check pass once the run and its restore are over, so the refusals above
    // came from the run.
    EXPECT_TRUE(c().validateMenuItem(QStringLiteral("selectAll:")));
    EXPECT_TRUE(view().validateToolbarItem(QStringLiteral("doTranslate:")));
}

TEST_F(TranslateDriverTest, TheRunFollowsItsPairsPageByPageOrCentred) {
    for (const bool changePage : {true, false}) {
        setAppearance(false, changePage);
        rows(50);
        c().showWindow();
        c().widthWasChanged(true);
        // The message field's height is taken off at both the top and the bottom of the view when
        // the centre is worked out.
        const double inset = c().pairWin()->messageField()->height();
        int scrolls = 0;
        double lastScroll = view().scrollY();
        // The view is examined from inside the translation of each pair, when the driver must
        // already have selected the pair and scrolled to it.
        fake().translator = [&](TRSentence& s, int, bool) {
            const int row = s.origString().mid(1).toInt();
            const QRectF b = view().geometry().pairBounds(row);
            const QRectF v = view().visibleRect();
            const double maxScroll = view().verticalScrollBar()->maximum();
            if (view().scrollY() != lastScroll) ++scrolls;
            lastScroll = view().scrollY();
            // The selection is two columns wide from the original and one row high, so it covers
            // the current pair alone.
            EXPECT_TRUE(
                TUEquaGRects(view().pairSelection(), TUMakeGRect(kTUColumnOriginal, row, 2, 1)))
                << row;
            if (changePage) {
                // Whole pages: the pair is shown, and a scroll put its top at the top.
                EXPECT_GE(b.top(), v.top()) << row;
                EXPECT_LE(b.bottom(), v.bottom()) << row;
            } else {
                // The pair's top goes to the middle of the uncovered height, within the scroll
                // bar's range. With a height of 600 and an inset of 30, half of 540 is 270, so a
                // top at 1000 needs a scroll of 730; near the start the result is held at 0.
                const double centred =
                    std::clamp(b.top() - 0.5 * (v.height() - 2 * inset), 0.0, maxScroll);
                EXPECT_NEAR(view().scrollY(), centred, 1.0) << row;
            }
            s.setTranString(QStringLiteral("x"));
            return 0;
        };
        c().translateRange({0, 50}, -1);
        waitIdle();
        if (changePage) {
            EXPECT_GT(scrolls, 0);
            // Scrolling for each of the 50 pairs would give far more than 25 changes, so the bound
            // tells whole pages from pair by pair.
            EXPECT_LT(scrolls, 25) << "page by page, not pair by pair";
        }
    }
}

TEST_F(TranslateDriverTest, ACommandDuringTheRestoreDelayRestoresFirst) {
    setAppearance(false);
    rows(4);
    c().translateRange({0, 2}, -1);
    // Waits for the loop alone and not with waitIdle(), which would let the delayed restore pass
    // before the second command could meet it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver().isLoop(); }, 5000));
    ASSERT_TRUE(driver().isRestorePending());
    toolbar.calls.clear();
    c().translateRange({2, 2}, -1);
    EXPECT_FALSE(driver().isRestorePending());
    // The outstanding restore is carried out first and turns the button back to translate; the new
    // run then sets it to stop. The log was cleared just before, so the positions count from this
    // command.
    EXPECT_EQ(toolbar.calls.value(0), QStringLiteral("Tran doTranslate: ToolbarTranslate"));
    EXPECT_EQ(toolbar.calls.value(2), QStringLiteral("Tran stopTranslate: ToolbarStop"));
    EXPECT_TRUE(driver().isLoop());
    waitIdle();
    EXPECT_EQ(toolbar.calls.last(), QStringLiteral("validate"));
}

// ---- Bookmarked pairs ----

TEST_F(TranslateDriverTest, BookmarkRunReportsAllAndResumesAtTheNextRemainingPair) {
    setAppearance(false);
    rows(8);
    // Four bookmarks at rows 1, 3, 5 and 6. The list must be reloaded after they are set, because
    // the run takes its pairs from it.
    for (int r : {1, 3, 5, 6}) doc().pair(r)->setBookmark(true);
    c().bookmarkList()->reloadDataTask();
    int calls = 0;
    fake().translator = [&](TRSentence& s, int, bool) {
        s.setTranString(QStringLiteral("x"));
        if (++calls == 2) {
            // The next bookmarked pair (s5) goes, then the user stops.
            doc().removePairsInRange({5, 1});
            c().stopTranslate();
        }
        return 0;
    };
    c().translateAtBookMark();
    waitIdle();
    EXPECT_EQ(translated(), (QStringList{"s1", "s3"}));
    // The count is that of the pairs the run set out with, 4, although only two were translated
    // before the stop and one was removed.
    EXPECT_TRUE(c().messageText().contains(QStringLiteral("Translated 4 sentences")))
        << c().messageText().toStdString();
    ASSERT_EQ(doc().pair(5)->origString(), QStringLiteral("s6"));
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 5)))
        << "s6's row, not list position 2";

    // A complete run resumes at the first bookmarked pair.
    fake().translator = {};
    managerLog().clear();
    c().translateAtBookMark();
    waitIdle();
    // The three remaining bookmarks are translated again, including the two already done. The run
    // ends normally, so editing goes to the first of them, row 1.
    EXPECT_EQ(translated(), (QStringList{"s1", "s3", "s6"}));
    EXPECT_TRUE(c().messageText().contains(QStringLiteral("Translated 3 sentences")));
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 1)));
}

TEST_F(TranslateDriverTest, OneBookmarkIsASinglePairAtItsRow) {
    rows(5);
    doc().pair(3)->setBookmark(true);
    c().bookmarkList()->reloadDataTask();
    c().translateAtBookMark();
    // With a single bookmark no loop is started: the pair is translated within the call and
    // reported by its row counted from 1, so row 3 reads "4".
    EXPECT_FALSE(driver().isLoop());
    EXPECT_EQ(translated(), QStringList{"s3"});
    EXPECT_TRUE(c().messageText().contains(QStringLiteral("4"))) << c().messageText().toStdString();
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 3)));
    // Without bookmarks nothing happens.
    doc().pair(3)->setBookmark(false);
    c().bookmarkList()->reloadDataTask();
    managerLog().clear();
    // An empty bookmark list leaves the log empty, so not even the translation memory is prepared.
    c().translateAtBookMark();
    EXPECT_TRUE(managerLog().calls.isEmpty());
}

// ---- Editions and life cycle ----

TEST_F(TranslateDriverTest, JapaneseToEnglishResetsTheVerifyFlag) {
    rows(2);
    wb::Edition::set(wb::EditionKind::JE);
    // The flag is static and shared. It is raised before each of the two commands, since a single
    // pair and a bookmark run must each reset it on their own.
    JEVerifyTransExecutor::setTransReadyOK(true);
    c().translateRange({0, 1}, -1);
    EXPECT_FALSE(JEVerifyTransExecutor::isTransReadyOK());
    JEVerifyTransExecutor::setTransReadyOK(true);
    doc().pair(1)->setBookmark(true);
    c().bookmarkList()->reloadDataTask();
    c().translateAtBookMark();
    EXPECT_FALSE(JEVerifyTransExecutor::isTransReadyOK());
    wb::Edition::set(wb::EditionKind::EJ);
}

// A one-pair bookmark run names the option of the Japanese-to-English kind (option x 16), as a
// one-pair range does.
TEST_F(TranslateDriverTest, JapaneseToEnglishOneBookmarkRunNamesTheOption) {
    rows(3);
    wb::Edition::set(wb::EditionKind::JE);
    uint16_t kind = 0;
    // The lambda holds `kind` by reference, so the loop below changes the fake's answer without
    // setting a new one.
    fake().translator = [&kind](TRSentence& s, int, bool) {
        s.setTranString(s.origString() + QStringLiteral("-tr"));
        s.setTranKind(kind);
        return 0;
    };
    doc().pair(1)->setBookmark(true);
    c().bookmarkList()->reloadDataTask();
    const struct {
        uint16_t kind;
        // Options are stored times 16: 48 is 3, 176 is 11 and 192 is 12. The value 1 is below the
        // first multiple and gives the normal wording.
        const char* word;
    } cases[] = {{48, "appending subject"}, {176, "as passive"}, {192, "omitting subject"}, {1, "as normal"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind);
        kind = k.kind;
        c().translateAtBookMark();
        EXPECT_EQ(c().messageText(),
                  TULocalizedFormat(QStringLiteral("Message"), QStringLiteral("Translated %d %@"),
                                    {QStringLiteral("2"), wb::localizedString(QStringLiteral("Message"),
                                                                              QString::fromLatin1(k.word))}));
    }
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST_F(TranslateDriverTest, ClosingTheDocumentDuringASheetRunEndsIt) {
    // This document belongs to the test and not to the fixture, so that it can be destroyed in the
    // middle of a run.
    auto d = std::make_unique<TUDocument>();
    d->makeWindowControllers();
    load(*d, 5);
    con(*d).widthWasChanged(true);
    con(*d).translateRange({0, 5}, -1);
    ASSERT_TRUE(con(*d).translateDriver().progressCtlr().panel()->isVisible());
    // The run has begun but no step has come yet, so the document goes while its sheet is showing
    // and a timer step is outstanding.
    d.reset();
    // Processes events for 30 ms after the document is gone. Nothing is asserted: a late step
    // reaching the destroyed document would show as a crash.
    QTest::qWait(30);  // a step that would have come
}

}  // namespace
}  // namespace wb::editor
