/*
 * Draws the strip above the text grid: a mode popup at the left and one label over each visible
 * column. Free functions work out the label texts, the label frames and the list of modes from
 * plain values, and TRHeaderView applies the results to its widgets. The four labels keep one
 * order throughout: head, original, translation, tail. After the columns change,
 * updateHeaderItemText() renews the wording and adjustItemPosition() the geometry, and the latter
 * also stores the column count and width that paintEvent() uses for the dividing lines.
 */
#include "wb/editor/trheaderview.h"

#include <QPainter>

#include <QIcon>
#include <QPixmap>

#include "wb/edition.h"
#include "wb/editor/tupairpainter.h"
#include "wb/string_tables.h"

namespace wb::editor {

namespace {
QString text(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}
QString withLanguage(const char* key, const QString& language) {
    // The table's %@ placeholder becomes Qt's %1 so that arg() can fill it: "%@ Original Text"
    // with "French" gives "French Original Text".
    return text(key).replace(QStringLiteral("%@"), QStringLiteral("%1")).arg(language);
}
constexpr double kLabelHeight = 17;
// A y far above the view marks a label as not shown; adjustItemPosition() recognises it by its
// negative value.
constexpr double kHidden = -100;
}  // namespace

TUHeaderTexts TUHeaderLabelTexts(const TUHeaderState& s) {
    TUHeaderTexts t;
    // The order of the cases matters: a head column wins over a tail, and verify counts only when
    // the tail is shown. Fields that a case does not set stay empty.
    if (s.headShown) {
        t.head = withLanguage("%@ Original Text", s.langString);
        t.orig = text("English Translated Text");
        t.tran = text("Translated Text");
    } else if (s.tailShown && s.verify) {
        t.orig = text("Original Text");
        t.tran = text("Translated Text");
        t.tail = text("Verified Translation");
    } else if (s.tailShown) {
        t.orig = text("Original Text");
        t.tran = text("English Translated Text");
        t.tail = withLanguage("%@ Translated Text", s.langString);
    } else if (s.asia && s.ej) {
        t.orig = withLanguage("%@ Original Text", s.langString);
        t.tran = text("Translated Text");
    } else if (s.asia) {
        t.orig = text("Original Text");
        t.tran = withLanguage("%@ Translated Text", s.langString);
    } else {
        t.orig = text("Original Text");
        t.tran = text("Translated Text");
    }
    return t;
}

std::array<QRectF, 4> TUHeaderLabelFrames(double width, bool headShown, bool tailShown) {
    const int n = 2 + (headShown ? 1 : 0) + (tailShown ? 1 : 0);
    // The first 70 points belong to the popup and the columns share the rest, each label inset by
    // 6 on both sides. For width 670 with a head column, n = 3 and c = 200, so the labels start at
    // 76, 276 and 476 and are 188 wide.
    const double c = (width - 70) / n;
    auto at = [&](int k) { return QRectF(70 + k * c + 6, 0, c - 12, kLabelHeight); };
    auto hidden = [&](double x) { return QRectF(x, kHidden, c - 12, kLabelHeight); };
    if (headShown) return {at(0), at(1), at(2), hidden(76)};
    // Without a head column the original and the translation move up to the first two places,
    // while the array order stays the same.
    return {hidden(76), at(0), at(1), tailShown ? at(2) : hidden(70 + 2 * c + 6)};
}

QList<TUHeaderModeItem> TUHeaderModeItems(bool ej) {
    // Tag -1 stands for a separator. The other tags are the values that editMode() returns and
    // setEditMode() looks up, so they must stay unique.
    QList<TUHeaderModeItem> items = {
        {QStringLiteral("Normal"), 0, QString()},
        {QString(), -1, QString()},
        {QStringLiteral("French"), 2, QStringLiteral("Fr")},
        {QStringLiteral("German"), 3, QStringLiteral("Ge")},
        {QStringLiteral("Spanish"), 4, QStringLiteral("Sp")},
        {QStringLiteral("Portuguese"), 5, QStringLiteral("Po")},
        {QStringLiteral("Italian"), 6, QStringLiteral("It")},
        {QStringLiteral("Korean"), 7, QStringLiteral("Ko")},
        {QStringLiteral("Chinese"), 8, QStringLiteral("Zh-CN")},
        {QStringLiteral("ChineseHK"), 9, QStringLiteral("Zh-HK")},
    };
    if (!ej) {
        items << TUHeaderModeItem{QString(), -1, QString()};
        items << TUHeaderModeItem{QStringLiteral("Verified Translation"), 11, QStringLiteral("Verify")};
    }
    return items;
}

QString TUHeaderFlagImageName(int tag) {
    switch (tag) {
        case 2: return QStringLiteral("France");
        case 3: return QStringLiteral("Germany");
        case 4: return QStringLiteral("Spain");
        case 5: return QStringLiteral("Portugal");
        case 6: return QStringLiteral("Italy");
        case 7: return QStringLiteral("Korea");
        case 8:
        // Both Chinese modes share one flag; modes without a flag get an empty name.
        case 9: return QStringLiteral("China");
        default: return {};
    }
}

void TUDrawHeaderBack(QPainter& painter, const QRectF& rect, const QColor& color, int mode) {
    if (mode == kTUHeaderBackFill) {
        painter.fillRect(rect, color);
    } else if (mode == kTUHeaderBackPill) {
        // The pill is a rectangle between two circles as wide as the strip is high. At 70 by 18, r
        // is 9: the rectangle runs from 9 to 61 and the circles cover 0 to 18 and 52 to 70. save()
        // and restore() keep the pen, brush and antialiasing from leaking into the caller's
        // painter.
        const double r = rect.height() / 2;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRect(rect.adjusted(r, 0, -r, 0));
        painter.drawEllipse(QRectF(rect.left(), rect.top(), rect.height(), rect.height()));
        painter.drawEllipse(QRectF(rect.right() - rect.height(), rect.top(), rect.height(), rect.height()));
        painter.restore();
    }
}

TRHeaderLabel::TRHeaderLabel(QWidget* parent) : QLabel(parent) { setTextColor(Qt::white); }

void TRHeaderLabel::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

void TRHeaderLabel::setTextColor(const QColor& color) {
    // QLabel takes its text colour from the palette, and setPalette() schedules the repaint, so no
    // update() is needed here.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TRHeaderLabel::textColor() const { return palette().color(QPalette::WindowText); }

void TRHeaderLabel::setBackDrawingMode(int mode) {
    backDrawingMode_ = mode;
    update();
}

void TRHeaderLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        TUDrawHeaderBack(p, QRectF(rect()), backColor_, backDrawingMode_);
    }
    QLabel::paintEvent(event);
}

TRHeaderPopupButton::TRHeaderPopupButton(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(13, 13));
}

void TRHeaderPopupButton::addItemWithTitle(const QString& title, int tag, const QString& shortTitle,
                                           const QImage& image) {
    if (image.isNull()) {
        addItem(title, tag);
    } else {
        addItem(QIcon(QPixmap::fromImage(image)), title, tag);
    }
    // The role is left unset when there is no short title, because paintEvent() tests whether it
    // is valid. addItem() appends, so the new item is at count() - 1.
    if (!shortTitle.isEmpty()) setItemData(count() - 1, shortTitle, kShortTitleRole);
}

void TRHeaderPopupButton::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

void TRHeaderPopupButton::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void TRHeaderPopupButton::setBackDrawingMode(int mode) {
    backDrawingMode_ = mode;
    update();
}

// Replaces the combo box's own drawing completely: back, arrows, icon and title are painted here.
void TRHeaderPopupButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    const double r = frame.height() / 2;
    TUDrawHeaderBack(p, frame, backColor_, backDrawingMode_);

    // Two arrows at the right end.
    const double a = 0.7 * r;
    const double left = frame.right() - a - r / 2;
    const double cy = frame.center().y();
    const double up = cy - 0.1 * r + 2.5, down = cy + 0.1 * r + 2.5;
    p.setPen(Qt::NoPen);
    p.setBrush(textColor_);
    p.drawPolygon(QPolygonF({QPointF(left, up), QPointF(left + a, up), QPointF(left + a / 2, up - 0.7 * a)}));
    p.drawPolygon(QPolygonF({QPointF(left, down), QPointF(left + a, down), QPointF(left + a / 2, down + 0.7 * a)}));

    const int index = currentIndex();
    // With nothing selected the back and the arrows are still drawn, without a title.
    if (index < 0) return;
    const QVariant shortTitle = itemData(index, kShortTitleRole);
    const QString title = shortTitle.isValid() ? shortTitle.toString() : itemText(index);
    // The icon goes with the short title; an item that shows its full title is drawn without one,
    // even if it has one in the list.
    const QIcon icon = shortTitle.isValid() ? itemIcon(index) : QIcon();
    QFont bold = font();
    bold.setPointSizeF(11);
    bold.setBold(true);
    p.setFont(bold);
    // Screens with more pixels to the point than 72 would push a long title over the arrows:
    // the font steps down until the title fits beside them.
    const double room = frame.width() - r - (icon.isNull() ? 2 : 18);
    while (bold.pointSizeF() > 7 && QFontMetricsF(bold).horizontalAdvance(title) > room) {
        bold.setPointSizeF(bold.pointSizeF() - 0.5);
    }
    // The painter holds a copy of the font, so the reduced size has to be set again.
    p.setFont(bold);
    const double textWidth = QFontMetricsF(bold).horizontalAdvance(title);
    const double textHeight = QFontMetricsF(bold).height();
    double x = frame.x() + (frame.width() - r - textWidth) / 2;
    if (!icon.isNull()) {
        const QRectF imageRect(frame.x() + 5, cy - 6.5 + 2.5, 13, 13);
        p.drawPixmap(imageRect.toRect(), icon.pixmap(13, 13));
        // The icon takes x 5 to 18; the title is centred between there and the arrows.
        x = frame.x() + 18 + (frame.width() - r - textWidth - 18) / 2;
    }
    p.setPen(textColor_);
    p.drawText(QRectF(x, cy - textHeight / 2 + 2.5, textWidth + 1, textHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
}

TRHeaderView::TRHeaderView(QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(kLabelHeight) + 2);
    modePopup_ = new TRHeaderPopupButton(this);
    // The width 70 is repeated in TUHeaderLabelFrames(), adjustItemPosition() and paintEvent();
    // the four must change together.
    modePopup_->setGeometry(0, 0, 70, int(kLabelHeight) + 1);
    QFont small = font();
    small.setPointSizeF(11);
    modePopup_->setFont(small);
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    for (const TUHeaderModeItem& item : TUHeaderModeItems(ej)) {
        if (item.tag < 0) {
            modePopup_->insertSeparator(modePopup_->count());
            continue;
        }
        // The temporary byte array lives until the end of the full call, so the pointer stays
        // valid while text() reads it.
        modePopup_->addItemWithTitle(text(item.titleKey.toLatin1().constData()), item.tag,
                                     item.shortTitle, TUPairImage(TUHeaderFlagImageName(item.tag)));
    }
    // Disabled until a window connects it to its mode commands, which confirm a change.
    modePopup_->setEnabled(false);
    QFont bold = small;
    bold.setBold(true);
    const QColor grey = QColor::fromRgbF(0.3f, 0.3f, 0.3f);
    modePopup_->setBackDrawingMode(kTUHeaderBackNone);
    modePopup_->setTextColor(grey);
    for (auto& l : labels_) {
        l = new TRHeaderLabel(this);
        l->setFont(bold);
        l->setAlignment(Qt::AlignCenter);
        l->setBackDrawingMode(kTUHeaderBackNone);
        l->setTextColor(grey);
    }
}

// With no current item the data is invalid and toInt() gives 0, the same value as the Normal mode.
int TRHeaderView::editMode() const { return modePopup_->currentData().toInt(); }

void TRHeaderView::setEditMode(int mode) {
    const int index = modePopup_->findData(mode);
    // A mode missing from the list, such as 11 in the EJ edition, leaves the selection as it is.
    if (index >= 0) modePopup_->setCurrentIndex(index);
}

void TRHeaderView::updateHeaderItemText(const TUHeaderState& state) {
    const TUHeaderTexts t = TUHeaderLabelTexts(state);
    labels_[0]->setText(t.head);
    labels_[1]->setText(t.orig);
    labels_[2]->setText(t.tran);
    labels_[3]->setText(t.tail);
    const QColor main = state.ej ? QColor::fromRgbF(0, 0.2f, 0.7f) : QColor::fromRgbF(0.6f, 0, 0.4f);
    // The original and the translation take the edition's colour; the head and tail labels keep
    // the grey from the constructor.
    for (int i : {1, 2}) {
        QPalette p = labels_[size_t(i)]->palette();
        p.setColor(QPalette::WindowText, main);
        labels_[size_t(i)]->setPalette(p);
    }
}

void TRHeaderView::adjustItemPosition(double width, bool headShown, bool tailShown) {
    const auto frames = TUHeaderLabelFrames(width, headShown, tailShown);
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setGeometry(frames[i].toRect());
        labels_[i]->setVisible(frames[i].y() >= 0);
    }
    // Repeats the column arithmetic of TUHeaderLabelFrames(), so that the lines fall between the
    // labels.
    columns_ = 2 + (headShown ? 1 : 0) + (tailShown ? 1 : 0);
    columnWidth_ = (width - 70) / columns_;
    update();
}

void TRHeaderView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(236, 238, 242));
    back.setColorAt(1, QColor(214, 218, 226));
    p.fillRect(rect(), back);
    p.fillRect(QRectF(0, 0, width(), 1), Qt::gray);
    const QColor line = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
    p.fillRect(QRectF(70, 0, 1, height()), line);
    // One line fewer than there are columns. For width 670 and three columns, the lines are at 271
    // and 471, between labels that end at 264 and 464 and those that start at 276 and 476.
    for (int k = 1; k < columns_; ++k) p.fillRect(QRectF(71 + k * columnWidth_, 0, 1, height()), line);
}

}  // namespace wb::editor
