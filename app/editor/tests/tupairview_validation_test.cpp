#include "wb/editor/tupairview_validation.h"

#include <gtest/gtest.h>

namespace wb::editor {
namespace {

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
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("anythingElse:")));
    s.webShown = true;
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("doTranslate:")));
    EXPECT_TRUE(TUValidatePairViewMenuItem(s, QStringLiteral("showFindPanel:")));
    s = editingOriginal();
    s.editGrid = {4, 2};
    EXPECT_FALSE(TUCheckStatusUnknown(s));
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("startSpeaking:")));
    s.ej = false;
    EXPECT_TRUE(TUValidatePairViewMenuItem(s, QStringLiteral("startSpeaking:")));
    s = editingOriginal();
    s.selection = TUMakeGRect(3, 1, 1, 2);  // two rows
    EXPECT_FALSE(TUCheckStatusUnknown(s));
    s.selection = TUMakeGRect(3, 1, 2, 1);  // two columns
    EXPECT_FALSE(TUCheckStatusUnknown(s));
    s.asia = true;
    s.selection = TUMakeGRect(3, 1, 1, 1);
    EXPECT_FALSE(TUValidatePairViewMenuItem(s, QStringLiteral("showUnknownPanel:")));
}

}  // namespace
}  // namespace wb::editor
