// The pop-up helper over the part-of-speech table, and the detail-view holder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include "test_app.h"

#include <string>

#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/source_format.h"
#include "wb/dictionary/tdicregpopup.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/string_tables.h"

namespace {

// The fixture binds popup to a real combo box and check box over jePosTbl() and then fills the
// combo, so rows can be selected as soon as a test body starts. The application has to exist
// before the widget members are constructed, which is why it is made in the suite's set-up and not
// in SetUp. The two widgets are declared before popup and so are destroyed after it.
struct PopupFixture : ::testing::Test {
    static void SetUpTestSuite() { app(); }
    void SetUp() override {
        popup.IDicRegPopup(jePosTbl(), &combo, &box);
        popup.SetPopupString();
    }
    QComboBox combo;
    QCheckBox box;
    TDicRegPopup popup;
};

TEST_F(PopupFixture, ALineSelectsTheFirstRowWhoseCodeItHoldsUnescaped) {
    struct Case {
        const char* line;
        bool found;
        int item;
    } cases[] = {
        {"cat(n):neko", true, 0},
        {"run(v,*):hashiru", true, 1},
        {"red(a):akai", true, 2},
        {"fast(adv):hayaku", true, 2},  // "(a" comes first in the table
        {"and(conj):to", true, 4},
        {"in(prep):naka", true, 5},
        {"inch(unit):inchi", true, 6},
        {"x\\(n\\):y", false, 0},  // escaped: no code
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // Row 3 is the start because no case expects it: the selection check then proves that
        // ParseSrcStr moved the row itself, back to 0 when it finds no code.
        popup.SetCurSel(3);
        // The box starts opposite to the expected state, so both checking and unchecking have to
        // come from the parse.
        box.setChecked(!c.found);
        EXPECT_EQ(popup.ParseSrcStr(c.line), c.found) << c.line;
        EXPECT_EQ(popup.GetCurSel(), c.item) << c.line;
        EXPECT_EQ(box.isChecked(), c.found) << c.line;
    }
}

TEST_F(PopupFixture, TheSelectedRowGivesItsCodeOnlyWhileTheBoxIsChecked) {
    ASSERT_EQ(combo.count(), 7);
    EXPECT_EQ(combo.itemText(1), NSStringWithStdString(popup.MyTable(1).label));
    std::string code = "kept";
    popup.SetCurSel(5);
    // Selecting a row does not check the box, and a false return leaves the caller's string as it
    // was.
    EXPECT_FALSE(popup.GetSetting(code));
    EXPECT_EQ(code, "kept");
    box.setChecked(true);
    EXPECT_TRUE(popup.GetSetting(code));
    EXPECT_EQ(code, "(prep");
    // A title no row has gives nothing.
    combo.setItemText(5, QStringLiteral("other"));
    // Row 5 is still selected and the box still checked, so the code is looked up by the row's
    // title and not by its index.
    EXPECT_FALSE(popup.GetSetting(code));
    EXPECT_TRUE(popup.SetDefault());
    EXPECT_EQ(popup.GetCurSel(), 0);
    EXPECT_FALSE(box.isChecked());
    popup.SetEnable(false);
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ(popup.MyTable(7).label[0], '\0');  // past the end: the empty row
}

TEST(DetailViewsHolder, HoldsTheSevenViewsAndTheNounPanelHasItsTitle) {
    app();
    TRDetailSettingViews& holder = TRDetailSettingViews::sharedInstanse();
    EXPECT_EQ(&holder, &TRDetailSettingViews::sharedInstanse());
    TDetailSettingView* const views[] = {holder.TEjNounSettingView(), holder.TEjVerbSettingView(),
                                         holder.TEjAdjSettingView(),  holder.TEjAdvSettingView(),
                                         holder.TEjConjSettingView(), holder.TEjPrepSettingView(),
                                         holder.TEjUnitSettingView()};
    // Slots count from 1 while the array counts from 0. Slots 0 and 8, just outside the range,
    // give null.
    for (int slot = 1; slot <= 7; ++slot) {
        ASSERT_NE(views[slot - 1], nullptr);
        EXPECT_EQ(views[slot - 1]->slot(), slot);
    }
    EXPECT_EQ(holder.view(0), nullptr);
    EXPECT_EQ(holder.view(8), nullptr);
    const TWordPropertyView* head = holder.TEjNounSettingView()->panel(1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(NSStringWithStdString(head->boxTitle()),
              wb::localizedString(QStringLiteral("DicReg"), QStringLiteral("Noun box title")));
    EXPECT_FALSE(head->hasParticle());
    EXPECT_TRUE(holder.TEjNounSettingView()->panel(2)->boxTitle().empty());
}

TEST(DetailViewsHolder, ExchangingTwoPositionsSwapsTheirPanels) {
    app();
    TDetailSettingView* verb = TRDetailSettingViews::sharedInstanse().TEjVerbSettingView();
    // This pattern fills both positions; the swap below would prove nothing if one of them held no
    // panel.
    verb->OnSelchangePattern(9);  // object, then prepositional phrase
    const int first = verb->positionPanelNumber(1);
    const int second = verb->positionPanelNumber(2);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    verb->ExchangePriority(1, 2);
    EXPECT_EQ(verb->positionPanelNumber(1), second);
    EXPECT_EQ(verb->positionPanelNumber(2), first);
    verb->ExchangePriority(1, 4);  // no such position: nothing changes
    EXPECT_EQ(verb->positionPanelNumber(1), second);
    // The holder is shared by the whole process, so the pattern and the swapped order would
    // otherwise carry over into later tests.
    verb->SetDefault();
}

}  // namespace
