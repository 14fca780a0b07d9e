/*
 * Paints four small display widgets: a dark shade with a centred message, a pie-shaped progress
 * indicator, a splash picture and a two-colour gradient. They share no state. In the code here,
 * the setters of the shade store a value and call update(), and the drawing is worked out afresh
 * in paintEvent().
 */
#include "wb/editor/trmessageviews.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "wb/editor/tupairpainter.h"

namespace wb::editor {

// ---- ShadeMessageView ----

ShadeMessageView::ShadeMessageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

const TUShadeTextAttribute& ShadeMessageView::messageTextAttribute() {
    // Built at the first call and kept, so the application object must exist by then, and later
    // changes of the application font are not followed.
    static const TUShadeTextAttribute attribute = [] {
        TUShadeTextAttribute a;
        a.font = QApplication::font();
        a.font.setPointSizeF(14);
        a.font.setBold(true);
        a.foreground = Qt::white;
        a.shadowOffset = QPointF(0, 0);
        a.shadowBlurRadius = 5;
        a.shadowColor = Qt::black;
        return a;
    }();
    return attribute;
}

void ShadeMessageView::setMessage(const QString& message) {
    message_ = message;
    update();
}

void ShadeMessageView::setAlpha(float alpha) {
    // std::clamp would pass a NaN through, so that becomes 0 first; 1.5 becomes 1 and -0.2 becomes
    // 0.
    alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    update();
}

void ShadeMessageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor shade(Qt::black);
    shade.setAlphaF(alpha_);
    p.fillRect(rect(), shade);  // composited over what lies below
    // At or below the threshold the shade is drawn without its text.
    if (alpha_ <= kTextAlphaThreshold || message_.isEmpty()) return;

    const TUShadeTextAttribute& a = messageTextAttribute();
    p.setFont(a.font);
    const QFontMetricsF metrics(a.font);
    const QSizeF size = metrics.size(Qt::TextSingleLine, message_);
    const QRectF textRect(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    // The blurred shadow: the text spread around its place in faint black.
    QColor shadow = a.shadowColor;
    const int r = int(a.shadowBlurRadius);
    shadow.setAlphaF(0.12);
    p.setPen(shadow);
    for (int dx = -r; dx <= r; dx += 2) {
        for (int dy = -r; dy <= r; dy += 2) {
            // Keeps the copies within a circle. With r = 5 the offsets are -5, -3, -1, 1, 3 and 5;
            // a 5 with even a 1 gives 26, over 25, so the 16 pairs made of 1s and 3s remain.
            if (dx * dx + dy * dy > r * r) continue;
            p.drawText(textRect.translated(a.shadowOffset + QPointF(dx, dy)), Qt::TextSingleLine, message_);
        }
    }
    p.setPen(a.foreground);
    p.drawText(textRect, Qt::TextSingleLine, message_);
}

// ---- TRFanIndicator ----

TRFanIndicator::TRFanIndicator(QWidget* parent) : QWidget(parent) {
    const QPalette palette = QApplication::palette();
    fanColor_ = palette.color(QPalette::Active, QPalette::Highlight);
    circleColor_ = palette.color(QPalette::Active, QPalette::Highlight).darker(130);
}

double TRFanIndicator::fraction() const {
    // A maximum of zero or less never reaches the division. 30 of 120 gives 0.25, and 150 of 120
    // is cut to 1.
    if (!(valueMax_ > 0) || !(value_ > 0)) return 0;
    return std::min(1.0, double(value_) / double(valueMax_));
}

void TRFanIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of 2 leaves room for the outer half of the 2-wide outline drawn on the circle's
    // edge.
    const QRectF inset = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (inset.width() <= 0 || inset.height() <= 0) return;
    const QPointF centre = inset.center();
    const double radius = std::min(inset.width(), inset.height()) / 2;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    if (hasCircle_) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(circle);
    }
    const double f = fraction();
    if (f > 0) {
        // From the top, clockwise on screen (Qt's angles run counter-clockwise).
        QPainterPath sector(centre);
        // The path starts at the centre, so arcTo() adds the first straight edge and
        // closeSubpath() the second. A fraction of 0.25 sweeps -90 degrees, from twelve o'clock to
        // three.
        sector.arcTo(circle, 90.0, -360.0 * f);
        sector.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(fanColor_);
        p.drawPath(sector);
    }
    // Drawn last, so the sector does not cover the inner half of the outline.
    if (hasCircle_) {
        p.setPen(QPen(circleColor_, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
    }
}

// ---- TRSplashView ----

void TRSplashView::paintEvent(QPaintEvent*) {
    const QImage& image = TUPairImage(QStringLiteral("Splash"));
    if (image.isNull()) return;
    QPainter p(this);
    // Drawn at its own size from the top left corner, not scaled to the widget.
    p.drawImage(QPoint(0, 0), image);
}

// ---- GradationBaseView ----

void GradationBaseView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect bounds = rect();  // whole points already
    p.setClipRect(bounds);
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    // The colours are asked for at each paint, so a changed answer shows at the next repaint.
    gradient.setColorAt(0, topColor());
    gradient.setColorAt(1, bottomColor());
    p.fillRect(bounds, gradient);
}

}  // namespace wb::editor
