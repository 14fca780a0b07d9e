#include "wb/editor/trheaderview.h"

#include <gtest/gtest.h>

#include "wb/edition.h"

namespace wb::editor {
namespace {

TEST(HeaderViewTest, LabelTextsPerModeAndEdition) {
    TUHeaderState s;
    s.langString = QStringLiteral("French");
    EXPECT_EQ(TUHeaderLabelTexts(s).orig, QStringLiteral("Original Text"));
    EXPECT_EQ(TUHeaderLabelTexts(s).tran, QStringLiteral("Translated Text"));
    s.headShown = true;
    EXPECT_EQ(TUHeaderLabelTexts(s).head, QStringLiteral("French Original Text"));
    EXPECT_EQ(TUHeaderLabelTexts(s).orig, QStringLiteral("English Translated Text"));
    s = {};
    s.ej = false;
    s.tailShown = true;
    s.verify = true;
    EXPECT_EQ(TUHeaderLabelTexts(s).tail, QStringLiteral("Verified Translation"));
    s.verify = false;
    s.langString = QStringLiteral("German");
    EXPECT_EQ(TUHeaderLabelTexts(s).tail, QStringLiteral("German Translated Text"));
    s = {};
    s.ej = false;
    s.asia = true;
    s.langString = QStringLiteral("Korean");
    EXPECT_EQ(TUHeaderLabelTexts(s).tran, QStringLiteral("Korean Translated Text"));
}

TEST(HeaderViewTest, LabelsFollowTheColumnsAndAnUnknownModeChangesNothing) {
    const auto two = TUHeaderLabelFrames(470, false, false);
    EXPECT_EQ(two[1], QRectF(76, 0, 188, 17));
    EXPECT_EQ(two[2], QRectF(276, 0, 188, 17));
    EXPECT_LT(two[0].y(), 0);
    EXPECT_LT(two[3].y(), 0);
    const auto head = TUHeaderLabelFrames(370, true, false);
    EXPECT_EQ(head[0].x(), 76);
    EXPECT_EQ(head[2].x(), 70 + 200 + 6);
    EXPECT_LT(head[3].y(), 0);

    wb::Edition::set(wb::EditionKind::JE);
    TRHeaderView je;
    EXPECT_GE(je.modePopup()->findData(11), 0);  // "Verified Translation"
    wb::Edition::set(wb::EditionKind::EJ);
    TRHeaderView view;
    EXPECT_LT(view.modePopup()->findData(11), 0);
    view.setEditMode(3);
    EXPECT_EQ(view.editMode(), 3);
    view.setEditMode(42);
    EXPECT_EQ(view.editMode(), 3);
    EXPECT_FALSE(view.modePopup()->isEnabled());
}

}  // namespace
}  // namespace wb::editor
