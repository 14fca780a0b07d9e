// The search-mode pane over a document's store: the number of results checked as it is typed,
// what OK stores, what Default puts back.
#include "../trpagelookupmode.h"

#include <gtest/gtest.h>

#include "pane_test.h"
#include "wb/alert.h"

namespace {

const QString kSection = QStringLiteral("TRSearchMode");

class LookupModeTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void SetUp() override {
        // Stored before updateUI so that the pane starts from 25, the text that refused input
        // falls back to.
        pref.setObject(wb::PlistValue("25"), kSection, "TRDisplayCountEdit");
        pane.loadUI();
        pane.updateUI();
    }
    TRPageLookupMode pane{&pref};
};

}  // namespace

TEST_F(LookupModeTest, TheNumberOfResultsIsCheckedAsItIsTyped) {
    struct Case {
        QString typed;
        QString alert;  // the message, empty for none
        QString shown;
        int stepper;
    };
    // "0", "" and "abc" go back to the stored 25, while "1234" is cut to 123. "12a" passes because
    // its leading number 12 lies in range: the field keeps the letter and the stepper gets 12.
    const Case cases[] = {
        {"0", "At least one result must be shown.", "25", 25},
        {"1234", "The number of results has at most three digits.", "123", 123},
        {"", "The number of results is a number from 1 to 999.", "25", 25},
        {"abc", "The number of results is a number from 1 to 999.", "25", 25},
        {"12a", "", "12a", 12},
        {"999", "", "999", 999},
    };
    for (const Case& c : cases) {
        // Reloads the pane from the store, as the previous case left its own text behind.
        pane.updateUI();
        wb::ScriptedAlerts alerts;
        pane.displayCountEdit()->setText(c.typed);
        // setText does not emit textEdited, which QLineEdit keeps for user edits, so the signal is
        // sent by hand to reach the pane's check.
        emit pane.displayCountEdit()->textEdited(c.typed);
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(alerts.shown().isEmpty()) << c.typed.toStdString();
        } else {
            ASSERT_EQ(alerts.shown().size(), 1) << c.typed.toStdString();
            EXPECT_EQ(alerts.shown()[0].message, "Number of results");
            EXPECT_EQ(alerts.shown()[0].informativeText, c.alert);
        }
        EXPECT_EQ(pane.displayCountEdit()->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(pane.displayCountStepperValue(), c.stepper) << c.typed.toStdString();
        pane.ok();
        EXPECT_EQ(pref.objectForSection(kSection, "TRDisplayCountEdit").toString(), c.shown);
        // ok() has just stored the shown text; the next case needs 25 to fall back to.
        pref.setObject(wb::PlistValue("25"), kSection, "TRDisplayCountEdit");
    }
}

TEST_F(LookupModeTest, OKStoresTheShownValuesAndDefaultPutsTheSectionBack) {
    // Taken before any change, to show later that each switch was inverted and that the other
    // sections stayed equal.
    const wb::PlistDict before = pref.values()->deepCopy();
    for (const QString& entry : TRPageLookupMode::switchEntries()) {
        pane.switchBox(entry)->setChecked(!pane.switchBox(entry)->isChecked());
    }
    // The ratio is cut, not rounded: 80.6 reads as 80 in the label, the store and the slider.
    pane.changeAgreeRatioSlider(80.6);
    EXPECT_EQ(pane.agreeRatioText(), "Search subjects of 80 percent and over.");
    pane.ok();
    for (const QString& entry : TRPageLookupMode::switchEntries()) {
        EXPECT_NE(pref.boolForSection(kSection, entry),
                  before.value(kSection).toDict().value(entry).toBool()) << entry.toStdString();
    }
    EXPECT_EQ(pref.objectForSection(kSection, "TRAgreeRatioSlider"), wb::PlistValue(80));
    // Only this section changed; shown again, the stored values.
    wb::PlistDict after = pref.values()->deepCopy();
    after.remove(kSection);
    wb::PlistDict others = before.deepCopy();
    others.remove(kSection);
    EXPECT_EQ(after, others);
    pane.updateUI();
    EXPECT_EQ(pane.searchRangeSlider()->value(), 80);

    pane.revertToDefault();
    const wb::PlistDict shipped = wb::panetest::shippedSection(kSection);
    EXPECT_EQ(pref.objectForSection(kSection).toDict(), shipped);
    // Checks the field too, so that the reset is seen in the pane as well as in the store.
    EXPECT_EQ(pane.displayCountEdit()->text(), shipped.value("TRDisplayCountEdit").toString());
}
