#pragma once
// The drawn buttons of the web search overlay and palette: an outline (rounded rectangle,
// circle, toolbar button or rectangle) and one glyph each, in colours that follow the state.
//
//   TRWebSearchGoBackButtonCell cell;
//   cell.setButtonShapeType(TRWebSearchButtonCell::kToolbar);
//   cell.draw(painter, rect, TRWebSearchButtonCell::State::Disabled);
//
// TRWebSearchCellButton is a tool button that draws itself with a cell.
//
// Thread safety: main thread only (painting).

#include <QColor>
#include <QRectF>
#include <QToolButton>
#include <memory>

class QPainter;

namespace wb::webaids::web {

class TRWebSearchButtonCell {
public:
    enum Shape { kRoundedRect = 0, kCircle = 1, kToolbar = 3 };
    enum class State { Normal, Highlighted, Disabled };

    virtual ~TRWebSearchButtonCell() = default;
    void setButtonShapeType(int shape) { shape_ = shape; }
    int buttonShapeType() const { return shape_; }
    QColor foreColor(State state) const;
    QColor backColor(State state) const;
    // The outline (filled unless a toolbar button), then the glyph.
    void draw(QPainter& painter, const QRectF& frame, State state) const;

protected:
    // The glyph in `rect`, in `fore`.
    virtual void drawContents(QPainter&, const QRectF& /*rect*/, const QColor& /*fore*/) const {}

    int shape_ = kRoundedRect;
};

class TRWebSearchGoBackButtonCell : public TRWebSearchButtonCell {
protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};
class TRWebSearchGoForwardButtonCell : public TRWebSearchButtonCell {
protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};
class TRWebSearchReloadButtonCell : public TRWebSearchButtonCell {
protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};
class TRWebSearchTranslateButtonCell : public TRWebSearchButtonCell {
protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};
class TRWebSearchStopButtonCell : public TRWebSearchButtonCell {
protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};
class TRWebSearchTextLargerButtonCell : public TRWebSearchButtonCell {
protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};
class TRWebSearchTextSmallerButtonCell : public TRWebSearchButtonCell {
protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};
class TRWebSearchCloseButtonCell : public TRWebSearchButtonCell {
public:
    TRWebSearchCloseButtonCell() { shape_ = kCircle; }

protected:
    void drawContents(QPainter& p, const QRectF& r, const QColor& fore) const override;
};

// A tool button drawn by its cell (owned).
class TRWebSearchCellButton : public QToolButton {
public:
    TRWebSearchCellButton(std::unique_ptr<TRWebSearchButtonCell> cell, QWidget* parent);
    TRWebSearchButtonCell& cell() const { return *cell_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::unique_ptr<TRWebSearchButtonCell> cell_;
};

}  // namespace wb::webaids::web
