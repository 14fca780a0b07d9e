#pragma once
// The reading aid's result view: a read-only text in which every word block is one object
// character, drawn by its TURodevuraTextAttachmentCell (the original words with their
// translation, the ruby, written small above them). The view marks the block under the mouse
// and opens a block's translation candidates on a click.
//
//   auto cell = std::make_shared<TURodevuraTextAttachmentCell>(org, ruby, /*blockLayout*/ true);
//   cell->setYakugoArray({"01cat", "07pet"});
//   view.setResultBlocks({{cell, true}}, spaceStyle);
//   view.handleMouseMoved(pointInViewport);   // hover mark, one redraw per change
//
// Thread safety: main thread only.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QPainter;

namespace wb::webaids::aids {

class TRRodevuraController;

// A text in one font and colour (the result's texts have one style each).
struct TRRodevuraStyledText {
    QString text;
    QFont font;
    QColor color = Qt::black;
};

class TURodevuraTextAttachmentCell {
public:
    TURodevuraTextAttachmentCell() = default;
    TURodevuraTextAttachmentCell(TRRodevuraStyledText org, TRRodevuraStyledText ruby,
                                 bool blockLayout);

    // A ruby that is neither empty nor one space.
    bool hasRuby() const;
    // The size of "#" in the ruby's font: the ruby line a block without ruby still reserves.
    QSizeF dummyRubySize() const;
    // The larger width of the two lines (+4.0 in block layout with ruby); both lines' heights.
    QSizeF cellSize() const;
    // Draws the block into frame (top-left origin): the ruby line at the top, the original
    // under it; framed when hovered (1.8) and in block layout with ruby (0.8).
    void drawWithFrame(QPainter& painter, const QRectF& frame, const QColor& frameColor) const;

    // The candidate menu: one item per candidate with a text (tag = its position in the whole
    // list), titled with the text and the name of its dictionary; one disabled item without
    // candidates. dicNameOf: the name of a dictionary by its two-character id. Owned by caller.
    QMenu* makeYakugoMenu(const std::function<QString(const QString&)>& dicNameOf,
                          QWidget* parent) const;
    // The candidate of `tag` is chosen: recorded, and handed to the delegate when there is one.
    void didSelectYakugo(int tag);

    const TRRodevuraStyledText& orgAttrStr() const { return org_; }
    void setOrgAttrStr(const TRRodevuraStyledText& s) { org_ = s; }
    const TRRodevuraStyledText& rubyAttrStr() const { return ruby_; }
    void setRubyAttrStr(const TRRodevuraStyledText& s) { ruby_ = s; }
    const QStringList& yakugoArray() const { return yakugo_; }
    void setYakugoArray(const QStringList& yakugo) { yakugo_ = yakugo; }
    bool isBlockLayout() const { return blockLayout_; }
    void setBlockLayout(bool on) { blockLayout_ = on; }
    int wordNumber() const { return wordNumber_; }
    void setWordNumber(int number) { wordNumber_ = number; }
    int selectedYakugoIndex() const { return selected_; }
    void setSelectedYakugoIndex(int index) { selected_ = index; }
    bool isHovered() const { return hovered_; }
    void setHovered(bool hovered) { hovered_ = hovered; }
    // The reading aid that takes a chosen candidate (weak: may be gone).
    TRRodevuraController* delegate() const;
    void setDelegate(TRRodevuraController* delegate);

private:
    TRRodevuraStyledText org_;
    TRRodevuraStyledText ruby_;
    QStringList yakugo_;
    bool blockLayout_ = false;
    int wordNumber_ = -1;
    int selected_ = -1;
    bool hovered_ = false;
    QPointer<QObject> delegate_;
};

// One entry of the result: a block, and whether one space follows it.
struct TRRodevuraResultBlock {
    std::shared_ptr<TURodevuraTextAttachmentCell> cell;
    bool spaceAfter = true;
};

class TRRodevuraTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit TRRodevuraTextView(QWidget* parent = nullptr);
    ~TRRodevuraTextView() override;

    // The result as blocks; the spaces between them in `space`'s font.
    void setResultBlocks(const std::vector<TRRodevuraResultBlock>& blocks,
                         const TRRodevuraStyledText& space);
    // The result as plain text (no word links); empty text empties the view.
    void setResultText(const TRRodevuraStyledText& text);
    const std::vector<std::shared_ptr<TURodevuraTextAttachmentCell>>& cells() const {
        return cells_;
    }

    // The block under a point of the viewport, or null.
    TURodevuraTextAttachmentCell* getAttachmentCellOnMouse(const QPoint& viewportPoint) const;
    // Where a block's cell lies in the viewport (empty when not shown).
    QRectF cellRect(const TURodevuraTextAttachmentCell* cell) const;
    // Hover at a point of the viewport: the pointing hand and the block's mark over a block with
    // ruby, else the arrow and no mark. True when the view was asked to redraw.
    bool handleMouseMoved(const QPoint& viewportPoint);
    // Marks `cell` (none for null) alone; true when the marked block changed.
    bool updateHoverFlagWithAttachmentCell(TURodevuraTextAttachmentCell* cell);
    // Clears every mark; true when one was set.
    bool resetAllHoverFlag();
    // The candidate menu of a block with ruby at a point (null elsewhere); owned by the caller.
    QMenu* yakugoMenuAt(const QPoint& viewportPoint);
    // The name of a dictionary by its two-character id, for the candidate menu.
    void setDicNameLookup(std::function<QString(const QString&)> lookup) {
        dicNameOf_ = std::move(lookup);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    class ObjectHandler;
    std::vector<std::shared_ptr<TURodevuraTextAttachmentCell>> cells_;
    std::unique_ptr<ObjectHandler> handler_;
    std::function<QString(const QString&)> dicNameOf_;
};

}  // namespace wb::webaids::aids
