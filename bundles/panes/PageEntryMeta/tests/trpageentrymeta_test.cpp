// The registration pane over a document's store: the date check, what OK stores (also with a
// malformed date), what Default puts back.
#include "../trpageentrymeta.h"

#include <gtest/gtest.h>

#include <QRadioButton>

#include "pane_test.h"
#include "wb/alert.h"

namespace {

const QString kSection = QStringLiteral("TRRegistInfo");

// The pane is built, filled and shown before each test. DocStore is a base, so pref exists before
// the pane member takes its address and is destroyed after the pane.
class EntryMetaTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    void SetUp() override {
        pane.loadUI();
        pane.updateUI();
    }
    TRPageEntryMeta pane{&pref};
};

}  // namespace

TEST(EntryMetaDate, OnlyRealDatesInTheDateFormPass) {
    struct Case {
        const char* text;
        bool passes;
    };
    const Case cases[] = {
        {"2024/01/31 13:45:00", true},
        {"2024/01/31 13:45:00 and more", true},  // past the 19th character nothing is read
        {"2023/12/31 23:59:59", true},
        {"2024/02/29 00:00:00", true},
        {"2023/02/31 10:00:00", false},  // no such day (it is not moved into March)
        {"2024/1/31 13:45:00", false},   // no leading zero: too short
        {"1899/12/31 10:00:00", false},
        {"2024-01-31 13:45:00", false},
        {"2024/01/31 24:00:00", false},
        {"2024/13/01 10:00:00", false},
        {"2024/01/31 10:60:00", false},
        {"2024/01/3x 10:00:00", false},  // not digits
        {"2024/01/ 1 10:00:00", false},
        {"", false},
    };
    // The text is streamed into the assertion, so a failure names the case and the loop still goes
    // on to the rest.
    for (const Case& c : cases) {
        EXPECT_EQ(TRPageEntryMeta::strDate2timetCheck(QString::fromUtf8(c.text)), c.passes) << c.text;
    }
}

TEST_F(EntryMetaTest, OKStoresTheShownValuesAndAMalformedDateIsReplaced) {
    ASSERT_NE(pane.view(), nullptr);
    // Shown with the boxes on: the time of showing passes the check.
    EXPECT_TRUE(pane.dateBox()->isChecked());
    EXPECT_FALSE(pane.dateEdit()->isEnabled());
    EXPECT_TRUE(TRPageEntryMeta::strDate2timetCheck(pane.dateEdit()->text()));
    EXPECT_EQ(pane.makePersonEdit()->text(), TRPageEntryMeta::userFullName());

    // The first date passes the check and must be stored as typed. The second has only 11
    // characters, fails, and takes the path with the replacement and the alert.
    for (const char* date : {"2020/05/06 07:08:09", "31 February"}) {
        const bool good = TRPageEntryMeta::strDate2timetCheck(QString::fromLatin1(date));
        // Fills the widgets from the store again. The first pass ends with the defaults put back,
        // so in both passes the boxes start checked and one click turns each off.
        pane.updateUI();
        // click() emits clicked, which runs the box action and enables the field; setChecked()
        // alone would leave the field disabled.
        pane.makePersonBox()->click();
        pane.dateBox()->click();
        pane.docNameBox()->click();
        EXPECT_TRUE(pane.makePersonEdit()->isEnabled());
        EXPECT_TRUE(pane.dateEdit()->isEnabled());
        pane.makePersonEdit()->setText("Hanako");
        pane.dateEdit()->setText(QString::fromLatin1(date));
        pane.docNameEdit()->setText("Manual");
        pane.commentEdit()->setPlainText("first pass");
        pane.transFlagMatrix()->button(1)->click();
        pane.registConfirmBox()->setChecked(false);
        pane.autoCloseDocRegistBox()->setChecked(true);
        // Has to exist before ok(), since a malformed date raises its alert inside that call.
        wb::ScriptedAlerts alerts;
        pane.ok();
        EXPECT_EQ(alerts.shown().size(), good ? 0 : 1) << date;
        if (!good) EXPECT_EQ(alerts.shown()[0].informativeText.left(8), "The date");
        const auto string = [&](const char* e) { return pref.stringForSection(kSection, e); };
        EXPECT_EQ(string("TRMakePersonEdit"), "Hanako");
        // The replacement is the current time, which the test can't know, so for the malformed
        // date only its form is checked.
        EXPECT_TRUE(TRPageEntryMeta::strDate2timetCheck(string("TRDateEdit")));
        if (good) EXPECT_EQ(string("TRDateEdit"), date);
        EXPECT_EQ(string("TRDocNameEdit"), "Manual");
        EXPECT_EQ(string("TRCommentEdit"), "first pass");
        EXPECT_FALSE(pref.boolForSection(kSection, "TRMakePersonChkBtn"));
        EXPECT_FALSE(pref.boolForSection(kSection, "TRDateChkBtn"));
        EXPECT_FALSE(pref.boolForSection(kSection, "TRDocNameChkBtn"));
        EXPECT_EQ(pref.intForSection(kSection, "TRTransFlagMatrix"), 1);
        EXPECT_FALSE(pref.boolForSection(kSection, "TRRegistConfirmChkBtn"));
        EXPECT_TRUE(pref.boolForSection(kSection, "TRAutoCloseDocRegistChkBtn"));
        // Default: the boxes and flags back, the three texts kept.
        pane.revertToDefault();
        EXPECT_TRUE(pref.boolForSection(kSection, "TRDateChkBtn"));
        EXPECT_TRUE(pref.boolForSection(kSection, "TRRegistConfirmChkBtn"));
        EXPECT_EQ(string("TRCommentEdit"), "");
        // The maker and the document name are not in the list revertToDefault() walks, so the
        // values stored by OK are still there.
        EXPECT_EQ(string("TRMakePersonEdit"), "Hanako");
        EXPECT_EQ(string("TRDocNameEdit"), "Manual");
    }
}
