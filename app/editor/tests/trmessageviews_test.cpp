/*
 * Paints the small message and indicator views into images and judges them by their pixels: the
 * shade with its message, the fan indicator, the grey gradient and the splash view. Each view gets
 * a fixed size and is rendered over a background colour chosen so that painted and untouched
 * pixels can be told apart. Colours that come from blending or a gradient are compared with a
 * tolerance of 2.
 */
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "wb/editor/trmessageviews.h"

namespace wb::editor {
namespace {

// The widget drawn over a mid-grey background, as over the pane below it.
QImage renderOver(QWidget& w, QColor background = QColor(128, 128, 128)) {
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(background);
    // DrawChildren replaces the default flags, which also include the window background. That
    // background would cover the grey and hide how much a translucent view lets through.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counting matching pixels keeps the checks on text free of the font's shapes and of where the
// glyphs land.
int countPixels(const QImage& image, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
}

TEST(ShadeMessageView, DarkensByItsAlphaAndShowsTheMessageOnlyAboveThreshold) {
    ShadeMessageView view;
    view.resize(240, 60);
    EXPECT_EQ(view.alpha(), 0.0f);
    EXPECT_FALSE(view.isActive());
    view.setMessage(QStringLiteral("Searching"));
    auto whiteish = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };

    // The message is set but 0.3 is below the threshold, so the view darkens and draws no text.
    view.setAlpha(0.3f);
    QImage image = renderOver(view);
    EXPECT_EQ(countPixels(image, whiteish), 0);
    // Black at 0.3 over grey 128: 128 * 0.7.
    EXPECT_NEAR(image.pixelColor(2, 2).red(), 90, 2);

    view.setAlpha(0.8f);
    image = renderOver(view);
    EXPECT_GT(countPixels(image, whiteish), 10);
    // 128 * (1 - 0.8) is 25.6. The point near the corner is clear of the centred text.
    EXPECT_NEAR(image.pixelColor(2, 2).red(), 26, 2);

    view.setAlpha(7.0f);  // kept within 0..1
    EXPECT_EQ(view.alpha(), 1.0f);

    const TUShadeTextAttribute& a = ShadeMessageView::messageTextAttribute();
    EXPECT_TRUE(a.font.bold());
    EXPECT_EQ(a.font.pointSizeF(), 14);
    EXPECT_EQ(a.foreground, QColor(Qt::white));
    EXPECT_EQ(a.shadowBlurRadius, 5);
    // Equal addresses show that the attributes are one shared object, not built anew for each
    // call.
    EXPECT_EQ(&a, &ShadeMessageView::messageTextAttribute());
}

TEST(TRFanIndicator, FillsFromTheTopClockwiseByValueOverMaximum) {
    TRFanIndicator fan;
    fan.resize(44, 44);
    // Pure red and pure blue keep the fan, the ring, the white face and the grey background apart.
    fan.setFanColor(QColor(255, 0, 0));
    fan.setCircleColor(QColor(0, 0, 255));
    EXPECT_EQ(fan.indicatorMaxValue(), 100.0f);
    EXPECT_TRUE(fan.hasCircle());
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    // Points well inside the circle: upper right, lower right, lower left, upper left.
    const QPoint ur(30, 12), lr(30, 32), ll(12, 32), ul(12, 12);

    QImage image = renderOver(fan);
    EXPECT_EQ(countPixels(image, red), 0);
    EXPECT_EQ(image.pixelColor(ur), QColor(Qt::white));

    // 25 of 100 is a quarter turn from the top, which reaches the upper right point and stops
    // before the lower right one.
    fan.setIndicatorValue(25);
    image = renderOver(fan);
    EXPECT_TRUE(red(image.pixelColor(ur)));
    EXPECT_FALSE(red(image.pixelColor(lr)));
    EXPECT_FALSE(red(image.pixelColor(ul)));

    fan.setIndicatorValue(100);
    image = renderOver(fan);
    for (QPoint p : {ur, lr, ll, ul}) EXPECT_TRUE(red(image.pixelColor(p))) << p.x() << "," << p.y();
    // The corners lie outside the circle; the ring is the circle colour.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(128, 128, 128));
    EXPECT_GT(image.pixelColor(22, 2).blue(), 150);

    // Beyond the maximum stays full; a maximum of 0 fills nothing.
    fan.setIndicatorValue(250);
    // 250 / 100 would be 2.5; the fraction is held at 1.
    EXPECT_EQ(fan.fraction(), 1.0);
    // The value is still 250 here, so the result must come from handling the zero maximum before
    // any division.
    fan.setIndicatorMaxValue(0);
    EXPECT_EQ(fan.fraction(), 0.0);
    EXPECT_EQ(countPixels(renderOver(fan), red), 0);

    // Without the circle the white face goes too: at value 0 the background shows through at a
    // point that was white before.
    fan.setHasCircle(false);
    fan.setIndicatorMaxValue(100);
    fan.setIndicatorValue(0);
    EXPECT_EQ(renderOver(fan).pixelColor(ur), QColor(128, 128, 128));
}

TEST(GradationBaseView, RunsFromLightGreyAtTheTopToDarkerAtTheBottom) {
    GradationBaseView view;
    view.resize(20, 100);
    // The red background would make red and blue differ wherever the view let it through, so equal
    // values further down mean an opaque grey.
    const QImage image = renderOver(view, Qt::red);
    EXPECT_NEAR(image.pixelColor(10, 0).red(), 227, 2);
    EXPECT_NEAR(image.pixelColor(10, 99).red(), 184, 2);
    EXPECT_EQ(image.pixelColor(10, 50).red(), image.pixelColor(10, 50).blue());
    EXPECT_GT(image.pixelColor(10, 25).red(), image.pixelColor(10, 75).red());
}

TEST(TRSplashView, DrawsNothingWithoutASplashImage) {
    TRSplashView view;
    view.resize(30, 30);
    const QImage image = renderOver(view, Qt::green);
    // No image was set, so not one pixel may differ from the green background.
    EXPECT_EQ(countPixels(image, [](QColor c) { return c != QColor(Qt::green); }), 0);
}

}  // namespace
}  // namespace wb::editor
