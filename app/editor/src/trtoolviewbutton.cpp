/*
 * Lays out and paints a flat tool button made of a square mark and an optional title. Layout,
 * composition mode and title font are free functions that depend on their arguments or the
 * application font alone. paintEvent puts them together, and sizeHint measures with the same font
 * and gap, so the width asked for matches what is drawn.
 */
#include "wb/editor/trtoolviewbutton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>

namespace wb::editor {

TRToolViewButtonGeometry TRToolViewButtonLayout(const QRectF& frame, bool hasTitle) {
    const double side = TRToolViewButton::kImageSide;
    TRToolViewButtonGeometry g;
    g.image = QRectF(frame.x(), frame.y(), side, side);
    if (hasTitle) {
        // QRectF::right() is x plus width, without the one-pixel offset of QRect. If the frame
        // ends before the gap does, the width becomes 0 and not negative.
        const double left = g.image.right() + TRToolViewButton::kTitleGap;
        g.title = QRectF(left, frame.y(), std::max(0.0, frame.right() - left), frame.height());
    }
    return g;
}

QPainter::CompositionMode TRToolViewButtonComposition(bool highlighted, bool enabled) {
    // Pressed wins over disabled, so the order of these tests matters.
    if (highlighted) return QPainter::CompositionMode_Xor;
    if (!enabled) return QPainter::CompositionMode_Plus;
    return QPainter::CompositionMode_SourceOver;
}

QFont TRToolViewButtonTitleFont() {
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPointSizeF(9);
    return f;
}

TRToolViewButton::TRToolViewButton(const QIcon& mark, QWidget* parent) : QToolButton(parent) {
    setIcon(mark);
    setIconSize(QSize(kImageSide, kImageSide));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Not opaque: the strip's background shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

QSize TRToolViewButton::sizeHint() const {
    int width = kImageSide;
    if (!text().isEmpty())
        width += kTitleGap + QFontMetrics(TRToolViewButtonTitleFont()).horizontalAdvance(text());
    return {width + 2, kImageSide + 2};
}

void TRToolViewButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TRToolViewButtonGeometry g = TRToolViewButtonLayout(QRectF(rect()), !text().isEmpty());
    // The mark: drawn alone into its square, then composed over what is below.
    const QPixmap mark = icon().pixmap(QSize(kImageSide, kImageSide), devicePixelRatioF());
    p.save();
    p.setCompositionMode(TRToolViewButtonComposition(isDown(), isEnabled()));
    p.setOpacity(1.0);
    p.drawPixmap(g.image, mark, QRectF(QPointF(0, 0), QSizeF(mark.size())));
    p.restore();
    // Empty both without a text and when the frame leaves no width for one.
    if (!g.title.isEmpty()) {
        p.setFont(TRToolViewButtonTitleFont());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

}  // namespace wb::editor
