/*
 * Checks the header over the pair grid on three levels: plain functions that turn a state or a
 * width into label texts and frames, the painter of a label's back, and the whole view with its
 * mode popup. The functions need no widget, and painting is judged by single pixels of an image
 * that starts white. The edition is a global setting that decides which modes a new view offers,
 * so the tests that build a view set it just before.
 */
#include "wb/editor/trheaderview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "wb/edition.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

TEST(HeaderViewTest, LabelTextsPerModeAndEdition) {
    TUHeaderState s;
    // With no extra column shown the language name plays no part: both labels are the plain
    // localized titles, even though "French" is set.
    s.langString = QStringLiteral("French");
    EXPECT_EQ(TUHeaderLabelTexts(s).orig,
              wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Original Text")));
    EXPECT_EQ(TUHeaderLabelTexts(s).tran, wb::localizedString(QStringLiteral("Localizable"),
                                                              QStringLiteral("Translated Text")));
    // A shown head column takes over the language's original text, and the original column is then
    // titled as the English translation of it.
    s.headShown = true;
    EXPECT_EQ(TUHeaderLabelTexts(s).head, QStringLiteral("French Original Text"));
    EXPECT_EQ(TUHeaderLabelTexts(s).orig,
              wb::localizedString(QStringLiteral("Localizable"),
                                  QStringLiteral("English Translated Text")));
    // Assigning {} puts all the fields back to their defaults, so the head column and "French" do
    // not carry over into the tail cases.
    s = {};
    s.ej = false;
    s.tailShown = true;
    // Verifying gives the tail label a fixed title. Once it is off, the title is made from the
    // language name.
    s.verify = true;
    EXPECT_EQ(
        TUHeaderLabelTexts(s).tail,
        wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Verified Translation")));
    s.verify = false;
    s.langString = QStringLiteral("German");
    EXPECT_EQ(TUHeaderLabelTexts(s).tail, QStringLiteral("German Translated Text"));
    s = {};
    s.ej = false;
    // Here neither the head nor the tail column is shown, so the language name goes into the
    // translation label itself.
    s.asia = true;
    s.langString = QStringLiteral("Korean");
    EXPECT_EQ(TUHeaderLabelTexts(s).tran, QStringLiteral("Korean Translated Text"));
}

TEST(HeaderViewTest, LabelsFollowTheColumnsAndAnUnknownModeChangesNothing) {
    // The columns start at 70 and share the rest: (470 - 70) / 2 = 200 each. A label is inset by 6
    // on both sides, giving x = 76 and 276 and a width of 188. Labels without a column get a
    // negative y, which puts them outside the header.
    const auto two = TUHeaderLabelFrames(470, false, false);
    EXPECT_EQ(two[1], QRectF(76, 0, 188, 17));
    EXPECT_EQ(two[2], QRectF(276, 0, 188, 17));
    EXPECT_LT(two[0].y(), 0);
    EXPECT_LT(two[3].y(), 0);
    // Three columns now share 370 - 70 = 300, 100 each. The translation is the third, so its label
    // starts at 70 + 200 + 6.
    const auto head = TUHeaderLabelFrames(370, true, false);
    EXPECT_EQ(head[0].x(), 76);
    EXPECT_EQ(head[2].x(), 70 + 200 + 6);
    EXPECT_LT(head[3].y(), 0);

    wb::Edition::set(wb::EditionKind::JE);
    TRHeaderView je;
    // findData() gives -1 for a missing item, so the sign of the result tells whether the edition
    // offers the mode.
    EXPECT_GE(je.modePopup()->findData(11), 0);  // "Verified Translation"
    wb::Edition::set(wb::EditionKind::EJ);
    TRHeaderView view;
    EXPECT_LT(view.modePopup()->findData(11), 0);
    view.setEditMode(3);
    EXPECT_EQ(view.editMode(), 3);
    // No item has the tag 42, so the mode set before it stays. Setting a mode from code works
    // although the popup itself is still disabled.
    view.setEditMode(42);
    EXPECT_EQ(view.editMode(), 3);
    EXPECT_FALSE(view.modePopup()->isEnabled());
}

TEST(HeaderViewTest, BackDrawingModesNoneFillAndPill) {
    // 40 x 10: the pill leaves the corners, fills the middle and the ends' centres.
    const QRectF r(0, 0, 40, 10);
    // Draws one mode on a fresh white image, so a pixel that is still white was not painted.
    auto draw = [&](int mode) {
        QImage image(40, 10, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        TUDrawHeaderBack(p, r, Qt::black, mode);
        return image;
    };
    const QColor white(Qt::white), black(Qt::black);
    QImage none = draw(kTUHeaderBackNone);
    EXPECT_EQ(none.pixelColor(20, 5), white);
    QImage fill = draw(kTUHeaderBackFill);
    EXPECT_EQ(fill.pixelColor(0, 0), black);
    EXPECT_EQ(fill.pixelColor(20, 5), black);
    QImage pill = draw(kTUHeaderBackPill);
    EXPECT_EQ(pill.pixelColor(20, 5), black);
    // The top edge is black in the middle, so the pill uses the full height and gives way just at
    // its ends.
    EXPECT_EQ(pill.pixelColor(20, 0), black);
    EXPECT_EQ(pill.pixelColor(2, 5), black);
    EXPECT_EQ(pill.pixelColor(0, 0), white);
    EXPECT_EQ(pill.pixelColor(39, 9), white);
}

TEST(HeaderViewTest, ModeItemsCarryTheirFlagsAndLabelsStartWithoutBack) {
    wb::Edition::set(wb::EditionKind::EJ);
    TRHeaderView view;
    for (int tag : {2, 3, 4, 5, 6, 7, 8, 9}) {
        const int index = view.modePopup()->findData(tag);
        // A missing item ends the test here, before its index of -1 is used to ask for an icon.
        ASSERT_GE(index, 0) << tag;
        EXPECT_FALSE(view.modePopup()->itemIcon(index).isNull()) << tag;
    }
    EXPECT_TRUE(view.modePopup()->itemIcon(view.modePopup()->findData(0)).isNull());
    EXPECT_EQ(TUHeaderFlagImageName(9), TUHeaderFlagImageName(8));

    // The header's own labels are switched to no back, while a label made alone starts as a black
    // pill with white text.
    TRHeaderLabel* label = view.label(1);
    EXPECT_EQ(label->backDrawingMode(), kTUHeaderBackNone);
    TRHeaderLabel plain;
    EXPECT_EQ(plain.backDrawingMode(), kTUHeaderBackPill);
    EXPECT_EQ(plain.backColor(), QColor(Qt::black));
    EXPECT_EQ(plain.textColor(), QColor(Qt::white));
    plain.resize(60, 17);
    plain.setBackDrawingMode(kTUHeaderBackFill);
    plain.setBackColor(QColor(0, 128, 0));
    QImage image(60, 17, QImage::Format_ARGB32);
    image.fill(Qt::white);
    plain.render(&image);
    // This point lies right by the corner, so green here shows that the fill mode was taken over
    // along with the colour.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 128, 0));
}

TEST(HeaderViewTest, TheClosedPopupShowsTheShortTitleWithItsFlag) {
    wb::Edition::set(wb::EditionKind::EJ);
    TRHeaderView view;
    TRHeaderPopupButton* popup = view.modePopup();
    EXPECT_EQ(popup->backDrawingMode(), kTUHeaderBackNone);
    auto render = [&] {
        QImage image(popup->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        popup->render(&image);
        return image;
    };
    // The limit on red is what keeps the white background out, since white has full blue as well.
    auto bluish = [](QColor c) { return c.blue() > 120 && c.red() < 80; };
    // The flag's hoist band (French blue) 5 points from the left, centred 2.5 lower.
    const QPoint flagPoint(6, popup->height() / 2 + 2);
    view.setEditMode(2);
    EXPECT_TRUE(bluish(render().pixelColor(flagPoint)));
    // The closed button's short title is kept with the item under a role of its own, apart from
    // the text in the list.
    EXPECT_EQ(popup->itemData(popup->currentIndex(), TRHeaderPopupButton::kShortTitleRole).toString(),
              QStringLiteral("Fr"));
    // Mode 0 has no flag. The same point must lose its blue, which shows that the first result
    // came from the flag and not from the button's frame.
    view.setEditMode(0);
    EXPECT_FALSE(bluish(render().pixelColor(flagPoint)));
}

}  // namespace
}  // namespace wb::editor
