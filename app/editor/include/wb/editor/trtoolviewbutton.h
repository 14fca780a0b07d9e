#pragma once
// TRToolViewButton: the tool strip's small image buttons (search forward/backward, bookmark
// add/remove, next/previous). No border and no background of their own: the mark in an 11 by
// 11 square at the button's top left, and the title, when there is one, in the bold 9-point
// system font from 2 points right of the mark to the right edge, centred vertically. While the
// button is pressed the mark is composed with XOR, while it is disabled with plus-lighter,
// otherwise drawn over.
//
// Thread safety: main thread only.

#include <QPainter>
#include <QRectF>
#include <QToolButton>

namespace wb::editor {

// Where the mark and the title go in a button of the size.
struct TRToolViewButtonGeometry {
    QRectF image;
    QRectF title;  // empty without a title
};
TRToolViewButtonGeometry TRToolViewButtonLayout(const QRectF& frame, bool hasTitle);
// How the mark is composed in the button's state.
QPainter::CompositionMode TRToolViewButtonComposition(bool highlighted, bool enabled);
// The title's font: the system font, bold, 9 points.
QFont TRToolViewButtonTitleFont();

class TRToolViewButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kImageSide = 11;
    static constexpr int kTitleGap = 2;

    explicit TRToolViewButton(const QIcon& mark, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace wb::editor
