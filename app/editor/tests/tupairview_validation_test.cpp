/*
 * Checks the rules that decide which menu and toolbar actions of the pair view are enabled. The
 * rules are plain functions of a state value, so no view is needed: each test fills in a state,
 * changes one or a few fields and asks again. The menu and the toolbar have separate functions and
 * do not always agree.
 */
#include "wb/editor/tupairview_validation.h"

#include <gtest/gtest.h>

namespace wb::editor {
namespace {

// The common starting point: row 2 of 5 is edited in the original column, with the other fields at
// their defaults.
TUPairViewValidationState editingOriginal() {
    TUPairViewValidationState s;
    s.editGrid = {3, 2};
    s.rows = 5;
    return s;
}

TEST(PairViewValidationTest, DuringARunOnlyStopValidatesOnTheToolbar) {
    TUPairViewValidationState s = editingOriginal();
    s.translating = true;
    for (const char* action : {"doTranslate:", "startSpeaking:", "checkSpelling:", "doLockUnlock:"})
        EXPECT_FALSE(TUValidatePairViewToolbarItem(s, QString::fromLatin1(action))) << action;
    EXPECT_TRUE(TUValidatePairViewToolbarItem(s, QStringLiteral("stopTranslate:")));
    // A modal session outranks the run: even the stop button is refused then.
    s.modalSession = true;
    EXPECT_FALSE(TUValidatePairViewToolbarItem(s, QStringLiteral("stopTranslate:")));
}

TEST(PairViewValidationTest, MenuTableAndUnknownWordStatus) {
    TUPairViewValidationState s = editingOriginal();
    EXPECT_TRUE(TUCheckStatusUnknown(s));
    EXPECT_TRUE(TUValidatePairViewMenuItem(s, QStringLiteral("showUnknownPanel:")));
    EXPECT_TRUE(TUValidatePairViewMenuItem(s, QStringLiteral("startSpeaking:")));
    EXPECT_TRUE(TUValidatePairViewMenuItem(s, QStringLiteral("doJump:")));
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("stopSpeaking:")));
    // An action the menu table does not know is refused, so a new one stays disabled until it gets
    // a rule.
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("anythingElse:")));
    // Showing the web search blocks translation but leaves the find panel usable.
    s.webShown = true;
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("doTranslate:")));
    EXPECT_TRUE(TUValidatePairViewMenuItem(s, QStringLiteral("showFindPanel:")));
    s = editingOriginal();
    // Column 4 is the translation. Speech is refused there from English to Japanese and allowed
    // once ej is off, as it follows the English side; unknown words are refused in it.
    s.editGrid = {4, 2};
    EXPECT_FALSE(TUCheckStatusUnknown(s));
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("startSpeaking:")));
    s.ej = false;
    EXPECT_TRUE(TUValidatePairViewMenuItem(s, QStringLiteral("startSpeaking:")));
    s = editingOriginal();
    // The edited cell is valid again, so only the selection can cause the refusal: it may not span
    // more than one cell.
    s.selection = TUMakeGRect(3, 1, 1, 2);  // two rows
    EXPECT_FALSE(TUCheckStatusUnknown(s));
    s.selection = TUMakeGRect(3, 1, 2, 1);  // two columns
    EXPECT_FALSE(TUCheckStatusUnknown(s));
    s.asia = true;
    // The selection is back to one cell, which leaves asia as the reason for the refusal.
    s.selection = TUMakeGRect(3, 1, 1, 1);
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("showUnknownPanel:")));
}

// The spelling guesses by edition, mode, edited column and web search, from the menu and from
// the toolbar.
TEST(PairViewValidationTest, GuessPanelRules) {
    enum Mode { Normal, Verify, Asian };
    const struct {
        bool ej;
        Mode mode;
        int column;  // 0: nothing edited
        bool web;
        bool menu, toolbar;
    } cases[] = {
        // English-to-Japanese: the menu every column but the translation, the toolbar the original.
        {true, Normal, 3, false, true, true},
        {true, Normal, 4, false, false, false},
        {true, Normal, 2, false, true, false},
        {true, Normal, 0, false, false, false},
        // Japanese-to-English: the English side.
        {false, Normal, 3, false, false, false},
        {false, Normal, 4, false, true, true},
        {false, Normal, 5, false, true, true},
        {false, Normal, 4, true, false, false},
        {false, Normal, 0, false, false, false},
        {false, Verify, 4, false, true, true},
        {false, Verify, 5, false, false, true},
        {false, Verify, 3, false, false, false},
        {false, Asian, 4, false, false, false},
        {false, Asian, 3, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.ej ? "EJ" : "JE") << " mode " << c.mode << " column " << c.column
                                          << " web " << c.web);
        TUPairViewValidationState s;
        s.ej = c.ej;
        s.verify = c.mode == Verify;
        s.asia = c.mode == Asian;
        s.webShown = c.web;
        s.rows = 5;
        // Column 0 stands for no edit and becomes the nil grid; otherwise row 1 is used, as only
        // the column matters to the table.
        s.editGrid = c.column ? TUGrid{c.column, 1} : TUNilGrid;
        // Both are checked for each case because they differ: column 2 from English to Japanese is
        // allowed in the menu only, and column 5 in verify mode on the toolbar only.
        EXPECT_EQ(TUValidatePairViewMenuItem(s, QStringLiteral("showGuessPanel:")), c.menu);
        EXPECT_EQ(TUValidatePairViewToolbarItem(s, QStringLiteral("showGuessPanel:")), c.toolbar);
        // A modal session refuses the menu item even in the cases that allowed it just before.
        s.modalSession = true;
        EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("showGuessPanel:")));
    }
}

}  // namespace
}  // namespace wb::editor
