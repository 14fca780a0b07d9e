// The generation-methods pane over a document's store: what OK stores, what Default puts back.
#include "../trpageoutputmethod.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include "pane_test.h"

namespace {

const QString kSection = QStringLiteral("TRTranslateGenerateMethod");

class OutputMethodTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    // The store comes from a base class, and bases are constructed before members, so its address
    // can be taken here.
    TRPageOutputMethod pane{&pref};
};

}  // namespace

TEST_F(OutputMethodTest, OKStoresTheBoxesAndKeepsOneWayOn) {
    using S = TRPageOutputMethod::Switches;
    // The boxes are what the user ticks and the second set is what the section must hold after OK;
    // the two differ only in the all-off case.
    struct Case {
        S boxes;
        S stored;
    };
    const Case cases[] = {
        {{false, false, false, false}, {false, false, false, true}},  // all off: machine on
        {{false, true, false, false}, {false, true, false, false}},   // pattern only: as set
        {{true, false, true, true}, {true, false, true, true}},
        {{true, true, true, false}, {true, true, true, false}},
    };
    // The box accessors return null until the view has been made, so this comes before the first
    // click.
    pane.loadUI();
    ASSERT_NE(pane.view(), nullptr);
    for (const Case& c : cases) {
        // The store carries over from round to round: the second case starts from the first one's
        // result, with only the machine box on.
        pane.updateUI();
        // A deep copy, so that the commit below cannot change the snapshot it is compared with.
        const wb::PlistDict before = pref.values()->deepCopy();
        // Through the boxes, as a user does.
        pane.kanzenChkBtn()->setChecked(c.boxes.kanzen);
        pane.bunkeiChkBtn()->setChecked(c.boxes.bunkei);
        pane.ruijiChkBtn()->setChecked(c.boxes.ruiji);
        pane.kikaiChkBtn()->setChecked(c.boxes.kikai);
        pane.ok();
        const auto stored = [&](const char* e) { return pref.boolForSection(kSection, e); };
        EXPECT_EQ(stored("TRKanzenChkBtn"), c.stored.kanzen);
        EXPECT_EQ(stored("TRBunkeiChkBtn"), c.stored.bunkei);
        EXPECT_EQ(stored("TRRuijiChkBtn"), c.stored.ruiji);
        EXPECT_EQ(stored("TRKikaiChkBtn"), c.stored.kikai);
        // Only the pane's own section changed.
        wb::PlistDict after = pref.values()->deepCopy();
        after.remove(kSection);
        wb::PlistDict beforeOthers = before.deepCopy();
        beforeOthers.remove(kSection);
        EXPECT_EQ(after, beforeOthers);
        // Shown again: the stored values.
        pane.updateUI();
        // In the first case the user left this box off, yet it comes back on, because updateUI
        // reads the stored entry and not the earlier click.
        EXPECT_EQ(pane.kikaiChkBtn()->isChecked(), c.stored.kikai);
        EXPECT_EQ(pane.bunkeiChkBtn()->isChecked(), c.stored.bunkei);
    }
}

TEST_F(OutputMethodTest, DefaultPutsTheWholeSectionBack) {
    pane.updateUI();
    // No view is loaded in this test: setShown keeps the values in the pane and skips the boxes
    // that do not exist.
    pane.setShown({false, false, false, false});
    pane.ok();
    // An entry without a box. It has to disappear again, which shows that Default replaces the
    // section and not just the four switches.
    pref.setBool(true, kSection, "NotShown");
    pane.revertToDefault();
    EXPECT_EQ(pref.objectForSection(kSection).toDict(), wb::panetest::shippedSection(kSection));
    EXPECT_TRUE(pane.shown().kanzen && pane.shown().bunkei && pane.shown().ruiji && pane.shown().kikai);
}
