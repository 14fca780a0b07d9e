#pragma once
// TRHeaderView: the thin bar above the grid: the edit-mode pop-up over the left 70 pt and one
// label over each shown text column. The texts and positions come from the functions below;
// the widget shows them. The window enables the pop-up and sends its choice as a mode command.
//
// Thread safety: main thread only.

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <array>

namespace wb::editor {

// What decides the labels.
struct TUHeaderState {
    bool ej = true;
    bool headShown = false;
    bool tailShown = false;
    bool verify = false;
    bool asia = false;  // the Asian multi-language set
    QString langString;
};

// Label texts: head, original, translation, tail (localized, main table).
struct TUHeaderTexts {
    QString head, orig, tran, tail;
};
TUHeaderTexts TUHeaderLabelTexts(const TUHeaderState& state);

// Label frames over the columns for a grid `width` wide: head, original, translation, tail;
// a label not shown is moved out of sight (y = -100). Heights 17.
std::array<QRectF, 4> TUHeaderLabelFrames(double width, bool headShown, bool tailShown);

// The edit-mode items: {title key, tag} (tag -1 is a separator); the edition's own list.
struct TUHeaderModeItem {
    QString titleKey;
    int tag;
    QString shortTitle;
};
QList<TUHeaderModeItem> TUHeaderModeItems(bool ej);
// The flag image of a mode item ("France" ... "Korea"; Chinese for both Chinese modes), or
// empty for a mode without one.
QString TUHeaderFlagImageName(int tag);

// Back drawing modes of the header's items: 0 no background, 1 the whole rectangle, 2 a pill
// (the rectangle inset horizontally by half its height, closed by a circle at each end).
inline constexpr int kTUHeaderBackNone = 0;
inline constexpr int kTUHeaderBackFill = 1;
inline constexpr int kTUHeaderBackPill = 2;
void TUDrawHeaderBack(QPainter& painter, const QRectF& rect, const QColor& color, int mode);

// A column label with its back drawn by a back drawing mode.
class TRHeaderLabel : public QLabel {
    Q_OBJECT
public:
    explicit TRHeaderLabel(QWidget* parent = nullptr);
    void setLabel(const QString& label) { setText(label); }
    void setBackColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setBackDrawingMode(int mode);
    QColor backColor() const { return backColor_; }
    QColor textColor() const;
    int backDrawingMode() const { return backDrawingMode_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor_ = Qt::black;
    int backDrawingMode_ = kTUHeaderBackPill;
};

// The edit-mode pop-up: closed, it draws its back by the back drawing mode, two small arrows
// and the selected item's short title with its flag (or the item's title without one).
class TRHeaderPopupButton : public QComboBox {
    Q_OBJECT
public:
    // The item data role of the short title ("TITLE"); the flag is the item's icon ("IMAGE").
    static constexpr int kShortTitleRole = Qt::UserRole + 1;
    explicit TRHeaderPopupButton(QWidget* parent = nullptr);
    void addItemWithTitle(const QString& title, int tag, const QString& shortTitle,
                          const QImage& image);
    void setBackColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setBackDrawingMode(int mode);
    QColor backColor() const { return backColor_; }
    QColor textColor() const { return textColor_; }
    int backDrawingMode() const { return backDrawingMode_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor_ = Qt::black;
    QColor textColor_ = Qt::white;
    int backDrawingMode_ = kTUHeaderBackPill;
};

class TRHeaderView : public QWidget {
    Q_OBJECT

public:
    explicit TRHeaderView(QWidget* parent = nullptr);

    // The tag of the selected mode item; selecting a tag no item has changes nothing.
    int editMode() const;
    void setEditMode(int mode);
    void updateHeaderItemText(const TUHeaderState& state);
    // Lays the labels out over the grid's columns for a grid `width` wide.
    void adjustItemPosition(double width, bool headShown, bool tailShown);
    TRHeaderLabel* label(int index) const { return labels_[size_t(index)]; }
    TRHeaderPopupButton* modePopup() const { return modePopup_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TRHeaderPopupButton* modePopup_;
    std::array<TRHeaderLabel*, 4> labels_{};
    double columnWidth_ = 0;
    int columns_ = 2;
};

}  // namespace wb::editor
