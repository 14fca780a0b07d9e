/*
 * Draws browser buttons as vector shapes that follow the size of the widget.
 * TRWebSearchButtonCell::draw picks colours for the state, paints background and outline according
 * to shape_, and then calls drawContents of the subclass for the symbol. TRWebSearchCellButton is
 * the widget around a cell: its paintEvent turns the widget's condition into a state and passes it
 * on with each call.
 */
#include "wb/webaids/web/trwebsearchbuttoncell.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace wb::webaids::web {
namespace {

QPainterPath roundedRect(const QRectF& r, qreal radius) {
    // Straight sides, one cubic curve per corner with both control points on the corner.
    QPainterPath path;
    // The radius must not exceed half the shorter side, or the straight sides would run backwards;
    // draw passes a sixth.
    path.moveTo(r.left() + radius, r.top());
    path.lineTo(r.right() - radius, r.top());
    path.cubicTo(r.topRight(), r.topRight(), QPointF(r.right(), r.top() + radius));
    path.lineTo(r.right(), r.bottom() - radius);
    path.cubicTo(r.bottomRight(), r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    path.lineTo(r.left() + radius, r.bottom());
    path.cubicTo(r.bottomLeft(), r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
    path.lineTo(r.left(), r.top() + radius);
    path.cubicTo(r.topLeft(), r.topLeft(), QPointF(r.left() + radius, r.top()));
    path.closeSubpath();
    return path;
}

qreal minSide(const QRectF& r) { return std::min(r.width(), r.height()); }

void fillTriangle(QPainter& p, const QColor& fore, QPointF a, QPointF b, QPointF c) {
    // The painter is left with no pen and with fore as its brush, so a caller that draws lines
    // afterwards must set a pen again.
    p.setPen(Qt::NoPen);
    p.setBrush(fore);
    p.drawPolygon(QPolygonF({a, b, c}));
}

void drawLetterA(QPainter& p, const QRectF& r, const QColor& fore, qreal size, bool bold) {
    // The installed sans-serif stands in for the Lucida Grande of the artwork.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    // The cast cuts the fraction, 8.4 to 8, and the floor of 1 covers tiny frames, since QFont
    // takes no pixel size of zero or less.
    font.setPixelSize(std::max(1, int(size)));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(fore);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
}

}  // namespace

QColor TRWebSearchButtonCell::foreColor(State state) const {
    const bool toolbar = shape_ == kToolbar;
    switch (state) {
        case State::Highlighted:
            return toolbar ? QColor::fromRgbF(0.1f, 0.3f, 0.6f) : QColor::fromRgbF(1, 1, 1);
        case State::Disabled:
            return toolbar ? QColor::fromRgbF(0.65f, 0.65f, 0.65f) : QColor::fromRgbF(0.5f, 0.5f, 0.5f);
        case State::Normal: break;
    }
    return toolbar ? QColor::fromRgbF(0.15f, 0.48f, 0.84f) : QColor::fromRgbF(0.9f, 0.9f, 0.9f);
}

QColor TRWebSearchButtonCell::backColor(State state) const {
    // Black at 30 or 20 percent opacity. Disabled looks like Normal here and differs only in
    // foreColor.
    return QColor::fromRgbF(0, 0, 0, state == State::Highlighted ? 0.3f : 0.2f);
}

void TRWebSearchButtonCell::draw(QPainter& painter, const QRectF& frame, State state) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fore = foreColor(state);
    // The margin leaves room for the outline, whose 1.5 pen reaches 0.75 beyond the path. A 24 by
    // 24 frame gives a 20 by 20 inset and a radius of 20 / 6, about 3.3.
    const QRectF inset = frame.adjusted(2, 2, -2, -2);
    const qreal radius = minSide(inset) / 6;
    QPainterPath outline;
    if (shape_ == kRoundedRect || shape_ == kToolbar)
        outline = roundedRect(inset, radius);
    else if (shape_ == kCircle)
        outline.addEllipse(inset);
    else
        outline.addRect(inset);
    if (shape_ != kToolbar) painter.fillPath(outline, backColor(state));
    painter.setPen(QPen(fore, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    drawContents(painter, shape_ == kToolbar ? frame : inset, fore);
    painter.restore();
}

void TRWebSearchGoBackButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    // The margins are fixed: a 20 by 20 area leaves an 8 by 6 triangle pointing left. The area
    // must be wider than 12 and higher than 14, or the rectangle turns inside out.
    const QRectF g = r.adjusted(6, 7, -6, -7);
    fillTriangle(p, fore, {g.right(), g.top()}, {g.left(), g.center().y()}, {g.right(), g.bottom()});
}

void TRWebSearchGoForwardButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    const QRectF g = r.adjusted(6, 7, -6, -7);
    fillTriangle(p, fore, {g.left(), g.top()}, {g.right(), g.center().y()}, {g.left(), g.bottom()});
}

void TRWebSearchReloadButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    const QRectF g = r.adjusted(6, 6, -6, -6);
    const qreal radius = minSide(g) / 2;
    p.setPen(QPen(fore, 2.5));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(g.center().x() - radius, g.center().y() - radius, 2 * radius, 2 * radius);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 270 * 16 =
    // 4320 leaves the lower right quarter open.
    p.drawArc(circle, 0, 270 * 16);
    const qreal a = minSide(g) / 4;
    p.setPen(QPen(fore, 0.5));
    fillTriangle(p, fore, {g.center().x(), g.top() - a}, {g.center().x() + 2 * a, g.top()},
                 {g.center().x(), g.top() + a});
}

void TRWebSearchTranslateButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    const QRectF c = r.adjusted(3, 3, -3, -3);
    const qreal radius = minSide(c) / 2;
    p.setPen(QPen(fore, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c.center(), radius, radius);
    // The shift of 1 to the right balances the triangle in its circle, since the weight of a
    // right-pointing triangle lies left of its middle.
    const QRectF g = r.adjusted(8, 6, -8, -6).translated(1, 0);
    fillTriangle(p, fore, {g.left(), g.top()}, {g.right(), g.center().y()}, {g.left(), g.bottom()});
}

void TRWebSearchStopButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    const QRectF g = r.adjusted(6, 6, -6, -6);
    p.setPen(QPen(fore, 2.5));
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.bottomLeft(), g.topRight());
}

void TRWebSearchCloseButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    // This margin grows with the button, unlike the fixed 6 of the stop cross: a 28 by 28 area
    // gives 8 and leaves a cross of 12 by 12.
    const qreal d = minSide(r) * 2 / 7;
    const QRectF g = r.adjusted(d, d, -d, -d);
    p.setPen(QPen(fore, 2.5));
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.bottomLeft(), g.topRight());
}

void TRWebSearchTextLargerButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    const QRectF g = r.adjusted(4, 4, -4, -4);
    drawLetterA(p, g, fore, minSide(g), true);
}

void TRWebSearchTextSmallerButtonCell::drawContents(QPainter& p, const QRectF& r, const QColor& fore) const {
    const QRectF g = r.adjusted(4, 4, -4, -4);
    drawLetterA(p, g, fore, minSide(g) * 0.7, false);
}

// Takes ownership of cell, which must not be null: paintEvent uses it without a check.
TRWebSearchCellButton::TRWebSearchCellButton(std::unique_ptr<TRWebSearchButtonCell> cell, QWidget* parent)
    : QToolButton(parent), cell_(std::move(cell)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TRWebSearchCellButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Disabled is tested first, so a disabled button does not light up under the mouse. The base
    // class's paintEvent is not called, so the style draws no frame, icon or text of its own.
    const auto state = !isEnabled()               ? TRWebSearchButtonCell::State::Disabled
                       : isDown() || underMouse() ? TRWebSearchButtonCell::State::Highlighted
                                                  : TRWebSearchButtonCell::State::Normal;
    cell_->draw(painter, QRectF(rect()), state);
}

}  // namespace wb::webaids::web
