// The appearance pane over an application store: the negated choices, the verify rows only in
// the program that verifies, the hidden splash box, what OK stores and Default puts back.
#include "../trpagelookfeel.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "pane_test.h"
#include "wb/edition.h"

namespace {

// The tests put values into the application store `app`, build a pane over it with shownPane, work
// the pane's controls and call ok(), then read the store to see what was written. Values are
// stored before shownPane runs, so that its updateUI call has them to show. The edition is static
// state shared by all tests in the process, and shownPane changes it; TearDown therefore sets EJ
// again after each test, including one that failed.
class LookFeelTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void TearDown() override { wb::Edition::set(wb::EditionKind::EJ); }
    // The edition is set before the pane is built because it decides which rows exist. The pane
    // works on the fixture's `app`, so it must not outlive the test.
    std::unique_ptr<TRPageLookFeel> shownPane(wb::EditionKind edition) {
        wb::Edition::set(edition);
        auto pane = std::make_unique<TRPageLookFeel>(&app);
        pane->loadUI();
        pane->updateUI();
        return pane;
    }
    // Gives null when the entry has no control or its control is not a combo box.
    QComboBox* popup(TRPageLookFeel& pane, const char* entry) {
        return qobject_cast<QComboBox*>(pane.control(QString::fromLatin1(entry)));
    }
};

}  // namespace

TEST_F(LookFeelTest, ProgressShownIsCellZeroAndLocksThePagePopup) {
    app.setBool(true, "TRAppearance", "TRShowProgress");
    auto pane = shownPane(wb::EditionKind::EJ);
    EXPECT_TRUE(pane->progressCell(0)->isChecked());
    EXPECT_FALSE(popup(*pane, "TRChangePage")->isEnabled());
    // Clicking the other cell must free the popup at once, before ok() has stored anything.
    pane->progressCell(1)->click();
    EXPECT_TRUE(popup(*pane, "TRChangePage")->isEnabled());
    pane->ok();
    EXPECT_FALSE(app.boolForSection("TRAppearance", "TRShowProgress"));
}

TEST_F(LookFeelTest, NegatedPopupsShowItemOneForNo) {
    struct Case {
        QString section, entry;
        bool stored;
        int item;
    };
    // The item is the stored value negated: false shows item 1, true shows item 0.
    const Case cases[] = {
        {"TRSystem", "TRTransMemPrepareOnAppLaunch", false, 1},
        {"TRSystem", "TRTransMemPrepareOnAppLaunch", true, 0},
        {"TRAppearance", "TRChangePage", false, 1},
        {"TRAppearance", "TRChangePage", true, 0},
    };
    for (const Case& c : cases) {
        app.setBool(c.stored, c.section, c.entry);
        auto pane = shownPane(wb::EditionKind::EJ);
        auto* p = qobject_cast<QComboBox*>(pane->control(c.entry));
        EXPECT_EQ(p->currentIndex(), c.item) << c.entry.toStdString();
        // The other item, then OK: the other value.
        p->setCurrentIndex(1 - c.item);
        // For a stored false the popup shows item 1, so 1 - 1 picks item 0 and OK must store true.
        pane->ok();
        EXPECT_EQ(app.boolForSection(c.section, c.entry), !c.stored) << c.entry.toStdString();
    }
}

TEST_F(LookFeelTest, VerifyRowsBelongToTheProgramThatVerifies) {
    struct Case {
        wb::EditionKind edition;
        bool verifyShown;
    };
    for (const Case& c : {Case{wb::EditionKind::EJ, false}, Case{wb::EditionKind::JE, true}}) {
        SCOPED_TRACE(wb::Edition::suffix(c.edition).toStdString());
        // Values away from the defaults, so that a store or a reset would show.
        app.setBool(true, "TRRodevura", "TRVerifyTranOnApplying");
        app.setBool(false, "TRAppearance", "TRVerifyTransUseEJDicColor");
        auto pane = shownPane(c.edition);
        EXPECT_EQ(pane->sectionView("VerifyTransSetting") != nullptr, c.verifyShown);
        EXPECT_EQ(pane->control("TRVerifyTranOnApplying") != nullptr, c.verifyShown);
        if (c.verifyShown) {
            static_cast<QCheckBox*>(pane->control("TRVerifyTranOnApplying"))->click();
            static_cast<QCheckBox*>(pane->control("TRVerifyTransUseEJDicColor"))->click();
        }
        pane->ok();
        // The stored value was true. JE clicked the box, so OK stores false; EJ has no box to
        // click, and true must survive its OK.
        EXPECT_EQ(app.boolForSection("TRRodevura", "TRVerifyTranOnApplying"), !c.verifyShown);
        EXPECT_EQ(app.boolForSection("TRAppearance", "TRVerifyTransUseEJDicColor"), c.verifyShown);
        pane->revertToDefault();
        pane->ok();
        const bool shippedVerify = wb::panetest::shippedAppSection("TRRodevura").value("TRVerifyTranOnApplying").toBool();
        // Default reaches only the rows the edition has: JE gets the shipped value, while EJ keeps
        // the true stored above.
        EXPECT_EQ(app.boolForSection("TRRodevura", "TRVerifyTranOnApplying"), c.verifyShown ? shippedVerify : true);
    }
}

TEST_F(LookFeelTest, TheHiddenSplashBoxKeepsItsValue) {
    // Both values are tried, since a single one could match a default and pass even if the stored
    // value were lost.
    for (bool stored : {false, true}) {
        app.setBool(stored, "TRSystem", "TRShowSplashWindow");
        auto pane = shownPane(wb::EditionKind::EJ);
        // isHidden() reports an explicit hide. The pane itself is never shown here, so isVisible()
        // would be false for every control and prove nothing.
        EXPECT_TRUE(pane->control("TRShowSplashWindow")->isHidden());
        pane->ok();
        EXPECT_EQ(app.boolForSection("TRSystem", "TRShowSplashWindow"), stored);
    }
}

TEST_F(LookFeelTest, OKStoresEveryControlAndDefaultPutsTheShippedValuesBack) {
    wb::Edition::set(wb::EditionKind::JE);
    auto pane = shownPane(wb::EditionKind::JE);
    // A deep copy, so that the OK below cannot alter the values it is compared with.
    const wb::PlistDict before = app.values()->deepCopy();
    for (const TRPageLookFeel::Entry& e : pane->entries()) {
        switch (e.kind) {
        case TRPageLookFeel::Kind::Check:
        case TRPageLookFeel::Kind::Negated:
            // Goes through the shown value, so plain and negated entries flip alike, whatever
            // control displays them.
            pane->setShownValue(e.name, !pane->shownValue(e.name).toBool());
            break;
        case TRPageLookFeel::Kind::Color:
            static_cast<ColorWell*>(pane->control(e.name))->takeColor(QColor(1, 2, 3));
            break;
        case TRPageLookFeel::Kind::Index:
            // The comparison after OK needs a changed value, so this holds only while the store
            // does not already have index 1 for the entry.
            qobject_cast<QComboBox*>(pane->control(e.name))->setCurrentIndex(1);
            break;
        }
    }
    pane->ok();
    for (const TRPageLookFeel::Entry& e : pane->entries()) {
        EXPECT_NE(app.objectForSection(e.section, e.name), before.value(e.section).toDict().value(e.name))
            << e.name.toStdString();
    }
    // Every entry now differs from its starting value, so a control that Default skipped would
    // keep its edit and show up below.
    pane->revertToDefault();
    pane->ok();
    for (const TRPageLookFeel::Entry& e : pane->entries()) {
        EXPECT_EQ(app.objectForSection(e.section, e.name),
                  wb::panetest::shippedAppSection(e.section).value(e.name)) << e.name.toStdString();
    }
}
