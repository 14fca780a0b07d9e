/*
 * Switches a document between its editing modes and checks what happens to pairs, locks, edit
 * areas, the stored preference and the panes around the grid. A test calls change(), which hands
 * the mode number and an optional delete type to changeEditMode(); the hooks installed by the
 * fixture write down the calls that come out, in order. What is kept depends on the edition: EJ
 * empties the document on going from normal to French, while JE keeps the pairs and converts their
 * locks. The later tests cover the crossfade, which holds input back while it plays, and the undo
 * history, which a change drops.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/editor/trheaderview.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupairscmd.h"
#include "wb/editor/tupaircon_editmode.h"

namespace wb::editor {
namespace {

// Records what a change asks of the panes of other parts.
struct RecordingHooks : TUEditModeHooks {
    // Calls pile up over a whole test and are not cleared between changes. A bool is written as 1
    // or 0, so "style 0" means switched off.
    QStringList calls;
    bool workSpaceShown = false;
    void closeTransMemWindow() override { calls << QStringLiteral("closeTM"); }
    bool isShowWorkSpace(TUPairCon&) override { return workSpaceShown; }
    void toggleShowHideWorkSpace(TUPairCon&) override {
        // The flag really flips, so that a later isShowWorkSpace() gives the state the toggle
        // left.
        workSpaceShown = !workSpaceShown;
        calls << QStringLiteral("toggleWorkSpace");
    }
    void setEnabledStyleItems(TUPairCon&, bool on) override { calls << QStringLiteral("style %1").arg(on); }
    void updateBookmarkPopupPulldown(TUPairCon&, bool on) override {
        calls << QStringLiteral("bookmark %1").arg(on);
    }
    void updateButtonDicPanel(TUPairCon&, bool on) override { calls << QStringLiteral("dic %1").arg(on); }
};

class EditModeTest : public PairDocTest {
protected:
    void SetUp() override {
        PairDocTest::SetUp();
        // The hooks are set globally by pointer to a member of this fixture, so TearDown() takes
        // them out before the member is destroyed.
        TUSetEditModeHooks(&hooks);
    }
    void TearDown() override {
        TUSetEditModeHooks(nullptr);
        PairDocTest::TearDown();
    }
    // Without a delete type no option is passed at all, which is not the same as an option with an
    // empty dictionary.
    void change(int mode, const QString& deleteType = QString()) {
        std::optional<wb::PlistDict> option;
        if (!deleteType.isEmpty()) {
            option.emplace();
            option->set(QLatin1String(kTUDeleteTypeKey), wb::PlistValue(deleteType));
        }
        con(doc()).changeEditMode(mode, option);
    }
    TUPair& pair(int row) { return *doc().pairsOfGrid().at(row); }
    QString storedMode() {
        return TUDocumentContext::instance().appPref().stringForSection(
            QLatin1String(kTUEditModeSection), QLatin1String(kTUEditModeEntry));
    }
    int headerMode() { return con(doc()).pairWin()->headerView()->editMode(); }
    RecordingHooks hooks;
};

TEST_F(EditModeTest, EnglishToJapaneseNormalToFrenchStartsEmptyInTheHeadColumnAndIsRemembered) {
    setPairs({QStringLiteral("One.|Ichi"), QStringLiteral("Two.|Ni")});
    // Mode 2 is French, and the language index runs two behind the mode: 2 gives 0 here, 7 gives 5
    // and 8 gives 6 in the tests below.
    change(2);
    EXPECT_EQ(pairs(), QStringList{QStringLiteral("|")});
    EXPECT_TRUE(doc().useMultiLangEuro());
    EXPECT_EQ(doc().indexOfLang(), 0);
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnHeadEdit, 0)));
    EXPECT_EQ(headerMode(), 2);
    EXPECT_EQ(storedMode(), QStringLiteral("French"));
    EXPECT_TRUE(doc().isDocumentEdited());
    EXPECT_EQ(hooks.calls, (QStringList{"style 1", "bookmark 1", "dic 1"}));

    // The next new document starts in the mode last chosen.
    TUDocument& next = newDocument();
    EXPECT_TRUE(next.useMultiLangEuro());
    EXPECT_EQ(next.editModeString(), QStringLiteral("French"));
}

TEST_F(EditModeTest, FrenchToNormalKeepsOrEmptiesByTheDeleteType) {
    // The mode comes first and the pairs after it, since going from normal to a European mode
    // empties the document in this edition.
    change(3);
    setPairs({QStringLiteral("One.|Ichi"), QStringLiteral("Two.|Ni")});
    pair(0).setHeadEdit(QStringLiteral("Un."), false);
    pair(1).setHeadEdit(QStringLiteral("Deux."), false);
    // Type 2 is the English lock and type 1 the ordinary one. It has to go with the head text it
    // belongs to.
    pair(1).setLockWithType(2);
    // This delete type empties the head texts and keeps originals and translations; kTUDeleteAll
    // further down leaves one empty pair instead.
    change(0, QLatin1String(kTUDeleteEuroOnry));
    EXPECT_EQ(pairs(), (QStringList{"One.|Ichi", "Two.|Ni"}));
    EXPECT_TRUE(pair(0).headEditString().text().isEmpty());
    EXPECT_TRUE(pair(1).headEditString().text().isEmpty());
    EXPECT_FALSE(pair(1).isEnglishTrnsLock());
    EXPECT_FALSE(doc().useMultiLang());
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
    // The preference holds this exact spelling, and documents report it too, so changing it in one
    // place would break the match.
    EXPECT_EQ(storedMode(), QStringLiteral("Nomal"));

    change(4);
    setPairs({QStringLiteral("One.|Ichi")});
    change(0, QLatin1String(kTUDeleteAll));
    EXPECT_EQ(pairs(), QStringList{QStringLiteral("|")});
}

TEST_F(EditModeTest, KoreanHidesTheWorkSpaceClosesTheMemoryWindowAndDisablesTheControls) {
    // The work space must be showing at the start, or there would be nothing to toggle.
    hooks.workSpaceShown = true;
    change(7);
    EXPECT_FALSE(hooks.workSpaceShown);
    // The order counts: the memory window closes first, then the work space is hidden, and the
    // three controls are switched off last.
    EXPECT_EQ(hooks.calls,
              (QStringList{"closeTM", "toggleWorkSpace", "style 0", "bookmark 0", "dic 0"}));
    EXPECT_TRUE(doc().useMultiLangAsia());
    EXPECT_EQ(doc().indexOfLang(), 5);
    EXPECT_EQ(storedMode(), QStringLiteral("Korean"));
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
}

TEST_F(EditModeTest, VerifyFromEuropeanLeavesNoEnglishLockAndNoTail) {
    change(2);
    setPairs({QStringLiteral("A.|a"), QStringLiteral("B.|b"), QStringLiteral("C.|c")});
    // The two locks fare differently. The ordinary lock on pair 0 is released, while the English
    // lock on pair 1 turns into an ordinary one.
    pair(0).setLockWithType(1);
    pair(1).setLockWithType(2);
    pair(2).setTailEdit(QStringLiteral("back"), false);
    change(11);
    EXPECT_TRUE(doc().useVerifyTranslation());
    EXPECT_FALSE(doc().useMultiLang());
    EXPECT_FALSE(pair(0).isLock());
    EXPECT_FALSE(pair(1).isEnglishTrnsLock());
    EXPECT_TRUE(pair(1).isLock());
    EXPECT_TRUE(pair(2).tailEditString().text().isEmpty());
    // Unlike the step from normal to French, this change keeps originals and translations without
    // being given a delete type.
    EXPECT_EQ(pairs(), (QStringList{"A.|a", "B.|b", "C.|c"}));
    EXPECT_EQ(storedMode(), QStringLiteral("Verify"));
}

TEST_F(EditModeTest, AStoredNomalOrAnUnknownStringGivesNormalAndNotAModeDoesNothing) {
    for (const char* stored : {"Nomal", "Klingon", ""}) {
        // The string is written straight into the preference, as if left by an earlier run, and
        // has to be there before the document is created.
        TUDocumentContext::instance().appPref().setObject(
            wb::PlistValue(QString::fromLatin1(stored)), QLatin1String(kTUEditModeSection),
            QLatin1String(kTUEditModeEntry));
        TUDocument& d = newDocument();
        EXPECT_FALSE(d.useMultiLang()) << stored;
        EXPECT_FALSE(d.useVerifyTranslation()) << stored;
        EXPECT_EQ(d.editModeString(), QStringLiteral("Nomal")) << stored;
    }
    setPairs({QStringLiteral("One.|Ichi")});
    // 1 and 10 are gaps between real modes, -1 and 12 lie outside the range. The empty call list
    // shows that the change gives up before it reaches a hook.
    for (int notAMode : {1, 10, -1, 12}) {
        change(notAMode);
        EXPECT_EQ(pairs(), QStringList{QStringLiteral("One.|Ichi")}) << notAMode;
        EXPECT_FALSE(doc().useMultiLang()) << notAMode;
        EXPECT_TRUE(hooks.calls.isEmpty()) << notAMode;
    }
}

// The Japanese-to-English edition keeps the pairs through every change.
TEST_F(EditModeTest, JapaneseToEnglishKeepsThePairsAndConvertsLocksAndAreas) {
    wb::Edition::set(wb::EditionKind::JE);
    setPairs({QStringLiteral("Ichi.|One"), QStringLiteral("Ni.|Two")});
    pair(0).setLockWithType(1);

    // normal → French: lock 1 → English lock, tails emptied, the pairs stay, caret in column 3.
    pair(1).setTailEdit(QStringLiteral("old"), false);
    // For French this edition uses the tail area, where EJ uses the head area; the old tail text
    // is emptied so that it doesn't show up there.
    change(2);
    EXPECT_EQ(pairs(), (QStringList{"Ichi.|One", "Ni.|Two"}));
    EXPECT_TRUE(pair(0).isEnglishTrnsLock());
    EXPECT_TRUE(pair(1).tailEditString().text().isEmpty());
    EXPECT_TRUE(doc().useTailEditArea());
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));

    // French → normal: the English lock becomes a lock again.
    change(0);
    EXPECT_TRUE(pair(0).isLock());
    EXPECT_FALSE(pair(0).isEnglishTrnsLock());
    EXPECT_EQ(pairs(), (QStringList{"Ichi.|One", "Ni.|Two"}));

    // → Chinese: the memory window closes, locks released, translations emptied.
    change(8);
    // Only presence is checked, since the list still holds the calls of the two changes before.
    EXPECT_TRUE(hooks.calls.contains(QStringLiteral("closeTM")));
    EXPECT_FALSE(pair(0).isLock());
    EXPECT_EQ(pairs(), (QStringList{"Ichi.|", "Ni.|"}));
    EXPECT_EQ(doc().indexOfLang(), 6);
    EXPECT_EQ(headerMode(), 8);

    // Chinese → normal: translations emptied again, pairs kept.
    pair(1).setTranslate(QStringLiteral("x"), false);
    change(0);
    EXPECT_EQ(pairs(), (QStringList{"Ichi.|", "Ni.|"}));
    EXPECT_FALSE(doc().useMultiLang());

    // → verify: the edition's "Verified Translation" item, tails emptied.
    pair(0).setTailEdit(QStringLiteral("old"), false);
    change(11);
    EXPECT_EQ(headerMode(), 11);
    EXPECT_TRUE(pair(0).tailEditString().text().isEmpty());
    EXPECT_TRUE(doc().useTailEditArea());
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST_F(EditModeTest, TheTransitionPlaysOnlyWithThePreferenceAndHoldsInputBackMeanwhile) {
    auto* transition = dynamic_cast<TUCrossfadeTransition*>(con(doc()).pageTransition());
    ASSERT_NE(transition, nullptr);
    // A short play keeps the test quick, yet leaves it running during the checks that follow at
    // once.
    transition->setDurationMs(40);
    QWidget* page = view().parentWidget();
    // The transition lays its overlay as a direct child of the page, so counting the children
    // before and during a play shows whether one is there.
    auto overlays = [&] { return page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(); };
    const auto before = overlays();

    change(2);  // preference off: nothing taken, nothing played
    EXPECT_FALSE(transition->isPlaying());
    EXPECT_FALSE(transition->hasStartPictures());
    EXPECT_EQ(overlays(), before);

    TUDocumentContext::instance().appPref().setBool(true, QStringLiteral("TRAppearance"),
                                                    QStringLiteral("TRUseFlipmotion"));
    change(0, QLatin1String(kTUDeleteAll));
    EXPECT_TRUE(transition->isPlaying());
    // The start pictures are used up once the play begins; none may be left over for the next
    // change.
    EXPECT_FALSE(transition->hasStartPictures());
    EXPECT_EQ(overlays(), before + 1);
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
    // The cell is already being edited under the overlay, but its editor stays hidden until the
    // play is over.
    ASSERT_NE(view().editor(), nullptr);
    EXPECT_TRUE(view().editor()->isHidden());
    // Clicks on the grid are held back meanwhile.
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
    // A second change ends the first one's play at once and plays its own.
    change(3);
    EXPECT_TRUE(transition->isPlaying());
    // Widgets given up with deleteLater() go only when the event loop handles that event. Handling
    // it here keeps the first play's overlay from being counted beside the second one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(overlays(), before + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!transition->isPlaying(), 2000);
    // The overlay may go a little later than the play ends, so its removal gets a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(overlays(), before, 2000);
    EXPECT_FALSE(view().editor()->isHidden());
}

}  // namespace
}  // namespace wb::editor

namespace wb::editor {
namespace {
// This fixture installs no hooks, so the change also runs without a recorder.
class EditModeHistoryTest : public PairDocTest {};

TEST_F(EditModeHistoryTest, TheHistoryBeforeAChangeIsDropped) {
    setPairs({QStringLiteral("A.|a"), QStringLiteral("B.|b"), QStringLiteral("C.|c")});
    // Two joins put commands on the stack, so that canUndo() would be true if the change left the
    // history alone. Their undo would refer to pairs that no longer exist.
    post<TUConcatenateCmd>(TUMakeGrid(3, 0));
    post<TUConcatenateCmd>(TUMakeGrid(3, 0));
    con(doc()).changeEditMode(2);  // the English-to-Japanese edition starts French empty
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(pairs(), QStringList{QStringLiteral("|")});
}
}  // namespace
}  // namespace wb::editor
