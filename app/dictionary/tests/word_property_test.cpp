/*
 * Checks the property panels that turn a user's choices into one item of a dictionary entry, such
 * as [ON<HUMAN>]{を}, and read such an item back. A panel is made from a class and a kind, changed
 * through its handlers or by ParseSrcStr, and written by GetSetting. What it writes also depends
 * on its owner, asked through callbacks for a slot and a flag. The tests cover the feature list,
 * round trips, refused items and defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "wb/dictionary/text_helpers.h"
#include "wb/dictionary/word_property.h"
#include "wb/sjis_convert.h"

namespace {

using C = PropertyPanelClass;

// Items and particles are compared as Shift-JIS bytes, so a trailing NUL from the conversion would
// make equal texts differ.
std::string S(std::string_view utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// Numbers as OnSelendokDicFeat takes them: 2 adds ANIMAL and 3 adds HUMAN; the tests below also
// use 4 for PLANT, 5 for MATERIAL and 6 for FOOD.
constexpr int kAnimal = 2, kHuman = 3;

// Plays the owner's part for one panel view. A test sets slot and flag directly, and the view
// reads them through the callbacks.
struct Panel {
    TWordPropertyView view;
    int slot = 2;
    bool flag = false;
    int changes = 0;
    Panel(C c, int kind) : view(c, kind) {
        // The callbacks hold this object's address, so a Panel has to stay where it was built and
        // must not be copied or moved.
        view.setOwner({[this] { return slot; }, [this] { return flag; }});
        view.setChanged([this] { ++changes; });
    }
    std::string item() const {
        // Several tests expect an empty item. Starting from "unset" shows that GetSetting really
        // cleared the string and did not just leave it alone.
        std::string h = "unset";
        EXPECT_TRUE(view.GetSetting(h));
        return h;
    }
};

class WordProperty : public ::testing::Test {
protected:
    // The edition is shared by the whole process, so it is set before each test and not taken over
    // from whichever ran last.
    void SetUp() override { wb::dictionary::setTextEdition(wb::dictionary::TextEdition::EJ); }
};

TEST_F(WordProperty, FeatureListHoldsFiveDistinctFeaturesAndThePlaceholderWhenEmpty) {
    Panel p(C::Mokutekigo, 0);
    EXPECT_EQ(p.view.listData(), std::vector<std::string>{TWordPropertyView::placeholder()});
    EXPECT_FALSE(p.view.listEnabled());
    EXPECT_EQ(p.item(), S("[ON]{を}"));  // no feature list written

    // Six calls, but the second kHuman is a duplicate, which leaves exactly the limit of five, in
    // the order chosen.
    for (int f : {kHuman, kAnimal, kHuman, 4, 5, 6}) p.view.OnSelendokDicFeat(f);
    EXPECT_EQ(p.view.listData().size(), 5u);  // the duplicate left out
    EXPECT_TRUE(p.view.listEnabled());
    EXPECT_FALSE(p.view.featEnabled());
    // Called directly, past the disabled pop-up: the handler has to keep the limit by itself.
    p.view.OnSelendokDicFeat(7);  // the pop-up is disabled at five
    EXPECT_EQ(p.view.listData().size(), 5u);
    EXPECT_EQ(p.item(), S("[ON<HUMAN,ANIMAL,PLANT,MATERIAL,FOOD>]{を}"));

    p.view.selectRow(0);
    EXPECT_TRUE(p.view.delEnabled());
    p.view.OnDicDel();
    EXPECT_TRUE(p.view.featEnabled());
    // Deleting also drops the selection, which is why the loop below selects row 0 again before
    // each deletion.
    EXPECT_FALSE(p.view.delEnabled());
    // Four more deletions after the first empty the list of five and bring the placeholder back.
    for (int i = 0; i < 4; ++i) {
        p.view.selectRow(0);
        p.view.OnDicDel();
    }
    EXPECT_EQ(p.view.listData(), std::vector<std::string>{TWordPropertyView::placeholder()});
    EXPECT_FALSE(p.view.listEnabled());
    p.view.selectRow(0);  // the placeholder cannot be selected
    EXPECT_EQ(p.view.selectedRow(), -1);
    // The placeholder is display text only: it is not written as a feature, and the item has no
    // angle brackets.
    EXPECT_EQ(p.item(), S("[ON]{を}"));
    EXPECT_GT(p.changes, 0);
}

TEST_F(WordProperty, HeadFeaturesInTheNounViewAndAnObjectInTheAdjectiveView) {
    Panel head(C::Meishi, 8);
    head.view.ResetMyEditText();
    // In slot 1 this panel holds the head word's own features: a bare list without a code or
    // particle, and nothing at all when the list is empty.
    head.slot = 1;
    EXPECT_EQ(head.item(), "");
    head.view.OnSelendokDicFeat(kHuman);
    head.view.OnSelendokDicFeat(kAnimal);
    EXPECT_EQ(head.item(), "[HUMAN,ANIMAL]");
    EXPECT_TRUE(head.view.ParseSrcStr("<HUMAN>"));  // head features need no code
    // Reading replaces the list and does not add to it, so ANIMAL from before is gone.
    EXPECT_EQ(head.item(), "[HUMAN]");

    // The head features offer no "oneself" or "it"; other panels do.
    head.view.leaveOutFeatures({"oneself", "it"});
    const auto items = head.view.featItems();
    // An untouched panel of the same class and kind serves as the measure, so the test does not
    // depend on the table's length.
    EXPECT_EQ(items.size() + 2, TWordPropertyView(C::Meishi, 8).featItems().size());
    EXPECT_EQ(std::find(items.begin(), items.end(), "it"), items.end());
    // The number 4 still means PLANT after two entries have been left out of the pop-up.
    head.view.OnSelendokDicFeat(4);
    EXPECT_EQ(head.item(), "[HUMAN,PLANT]");

    Panel object(C::Meishi, 8);
    // Same class and kind as above; the slot alone turns the feature list into an object with a
    // code and a particle.
    object.slot = 3;
    object.view.OnSelendokDicFeat(kHuman);
    EXPECT_EQ(object.item(), S("[ON<HUMAN>]{に}"));

    Panel plain(C::Mokutekigo, 0);
    EXPECT_FALSE(plain.view.ParseSrcStr("<HUMAN>"));  // lacks "[ON"
}

TEST_F(WordProperty, ThePassiveVerbLeavesItsObjectOutButNotItsIndirectObject) {
    struct Case {
        C panel;
        int kind;
        bool flag;
        std::string item;
    } cases[] = {
        {C::Mokutekigo, 0, true, ""},
        {C::Mokutekigo, 0, false, S("[ON]{を}")},
        {C::Kansetsu, 5, true, S("[QN]{に}")},
        {C::Meishihogo, 6, true, S("[CN]{に}")},
        {C::Tyokusetsu, 4, true, ""},
    };
    for (const auto& c : cases) {
        Panel p(c.panel, c.kind);
        // Set after the view was built: the flag is asked for when the item is written. It empties
        // the item for kinds 0 and 4 here, while 5 and 6 keep theirs.
        p.flag = c.flag;
        EXPECT_EQ(p.item(), c.item) << c.kind << c.flag;
    }
}

// Each item read by its panel and written back as it stands.
TEST_F(WordProperty, ItemsReadAndWrittenBack) {
    struct Case {
        C panel;
        int kind;
        std::string item;
        std::string written;  // empty: as read
    } cases[] = {
        {C::Mokutekigo, 0, S("[ON<HUMAN,ANIMAL>]{を}"), ""},
        {C::Mokutekigo, 0, S("[ON]{で}"), ""},
        {C::Kansetsu, 5, S("[QN]{に}"), ""},
        {C::Syusyokusaki, 9, "[-N<TIME>]", ""},
        {C::ZenchiMoku, 10, "[ON<LOCATION>]", ""},
        {C::Huteishi, 1, S("[OV]S{のを}"), ""},
        {C::Huteishi, 1, "[OV]S", "[OV]S{}"},
        {C::Keiyouhogo, 6, S("[CA]Y{く}"), ""},
        {C::Thatsetsu, 8, S("[OC]S{と}"), ""},
        {C::Zenchishi, 0, S("[P(in)N]{に}"), ""},
        {C::Zenchishi, 0, S("[P(with)N<HUMAN>]{と}"), ""},
        {C::Hukushi, 0, "[D(up)D]", ""},
        {C::Hukushi, 0, "[D(\"on and off\")D]", ""},
        {C::Gimonsetsu, 1, "[OW]", ""},
    };
    // The items cover the different shapes: with and without braces, a form letter such as S or Y
    // behind the bracket, and a word in round brackets. [OV]S is the one that changes, as its
    // missing particle is written as empty braces.
    for (const auto& c : cases) {
        Panel p(c.panel, c.kind);
        p.slot = 2;
        ASSERT_TRUE(p.view.ParseSrcStr(c.item)) << c.item;
        EXPECT_EQ(p.item(), c.written.empty() ? c.item : c.written) << c.item;
    }
}

TEST_F(WordProperty, TheInfinitiveReadsItsFormAndParticle) {
    Panel p(C::Huteishi, 1);
    p.view.setInflIndex(0);
    ASSERT_TRUE(p.view.ParseSrcStr(S("[OV]S{のを}")));
    // The S behind the bracket is the form's code, and reading it has to select 終止形.
    EXPECT_EQ(TWordPropertyView::inflItems()[p.view.inflIndex()], S("終止形"));
    EXPECT_EQ(p.view.particle(), S("のを"));
    // Read into the same panel, so the missing braces must clear the のを left by the item before.
    ASSERT_TRUE(p.view.ParseSrcStr("[OV]S"));
    EXPECT_EQ(p.view.particle(), "");
}

TEST_F(WordProperty, ItemsRefused) {
    // The limit from both sides: a particle of 63 bytes is accepted, while one of 64 makes the
    // panel refuse the whole item and not shorten it.
    const std::string particle63(63, 'a'), particle64(64, 'a');
    struct Case {
        C panel;
        int kind;
        std::string item;
        bool accepted;
    } cases[] = {
        {C::Mokutekigo, 0, "[ON]{" + particle63 + "}", true},
        {C::Mokutekigo, 0, "[ON]{" + particle64 + "}", false},
        {C::Mokutekigo, 0, "[ON]", false},                // no braces
        {C::Mokutekigo, 0, "[ON]}x{", false},             // braces reversed
        {C::Mokutekigo, 0, S("[QN]{に}"), false},          // another code
        {C::Mokutekigo, 0, S("[ON<NOSUCH>]{を}"), false},  // a feature not in the table
        {C::Mokutekigo, 0, S("[ON<HUMAN,ANIMAL,PLANT,MATERIAL,FOOD,TIME>]{を}"), false},
        {C::Mokutekigo, 0, S("[ON<HUMAN,ANIMAL,PLANT,MATERIAL,FOOD>]{を}"), true},
        {C::Huteishi, 1, S("[OV<HUMAN>]S{のを}"), false},
        {C::Huteishi, 1, "[OV]S{" + particle64 + "}", false},
        {C::Zenchishi, 0, "[D(up)D]", false},
        {C::Zenchishi, 0, "[P(in)N]{" + particle64 + "}", false},
        {C::Hukushi, 0, "[D(upward)D]", false},
        {C::Hukushi, 0, "[D(up)D<HUMAN>]", false},
        {C::Gimonsetsu, 1, "[OW]x", false},
    };
    for (const auto& c : cases) {
        // A new panel for each item, so that what one item left behind cannot affect the next.
        // Among the refused, "upward" shows that a word must match as a whole, though "up" is
        // accepted, and [OW]x that text behind the item counts.
        Panel p(c.panel, c.kind);
        EXPECT_EQ(p.view.ParseSrcStr(c.item), c.accepted) << c.item;
    }
}

TEST_F(WordProperty, DefaultsComeFromThePanelsRow) {
    // Kind 2 starts with が where kind 0 of the same class has を, so the default comes from the
    // kind and not from the class alone.
    Panel object(C::Mokutekigo, 2);
    EXPECT_EQ(object.view.particle(), S("が"));
    object.view.setParticle(S("で"));
    object.view.OnSelendokDicFeat(kHuman);
    // Undoes both changes above: the particle goes back to が and the chosen feature disappears,
    // which disables the list again.
    object.view.SetDefault();
    EXPECT_EQ(object.view.particle(), S("が"));
    EXPECT_FALSE(object.view.listEnabled());

    Panel gerund(C::Doumeishi, 4);
    EXPECT_EQ(TWordPropertyView::inflItems()[gerund.view.inflIndex()], S("終止形"));
    // A panel nobody has touched already writes a complete item, made from its default form and
    // particle.
    EXPECT_EQ(gerund.item(), S("[OG]S{のを}"));
    Panel adverb(C::Hukushi, 0);
    EXPECT_EQ(adverb.item(), "[D(ahead)D]");
}

}  // namespace
