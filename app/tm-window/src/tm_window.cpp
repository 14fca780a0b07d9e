/*
 * Builds the translation memory window: two text editors above a result table in a vertical
 * splitter, and a toolbar with icons painted in code. The window does not judge its commands
 * itself; changes of text, selection, cursor or activation lead to updateToolbar, which asks the
 * validate callback about each command, and closing runs onClose. Hits go into the table's model,
 * whose signals refresh the count label. Frames are kept in the user defaults as text, and
 * restored pane heights wait until the window is shown.
 */
#include "wb/tmwindow/tm_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTextLayout>
#include <QPainterPath>
#include <QToolBar>
#include <cmath>
#include <functional>

#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/user_defaults.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_search_job.h"

namespace wb::tmwindow {

namespace {

// The toolbar's artwork, drawn here on a 32-unit square: the three searches as a magnifier
// over a sign of the match (=, ~, a keyword's underlined letters), stop as a red octagon,
// apply as an arrow into a sheet, translate as "A" turning into "あ", the tags as "<$>" (struck
// through to remove one), and the memory as a cylinder that registering adds to and deleting
// takes from.
void drawMagnifier(QPainter& p, const std::function<void(QPainter&)>& sign) {
    p.setPen(QPen(QColor(60, 60, 70), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(235, 244, 255));
    p.drawEllipse(QPointF(13, 13), 9.5, 9.5);
    p.drawLine(QPointF(20, 20), QPointF(29, 29));
    // The sign is painted last so that it lies over the lens, and it may change pen and brush
    // freely because nothing is drawn after it.
    sign(p);
}

void drawMemory(QPainter& p, const QColor& badge, bool plus) {
    const QColor body(90, 120, 170);
    p.setPen(QPen(body.darker(150), 1.5));
    p.setBrush(body);
    p.drawRect(QRectF(3, 7, 20, 18));
    p.drawEllipse(QRectF(3, 21, 20, 8));
    // The lid comes after the body, so its lighter ellipse covers the rectangle's top edge.
    p.setBrush(body.lighter(140));
    p.drawEllipse(QRectF(3, 3, 20, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(badge);
    p.drawEllipse(QPointF(24, 22), 7.5, 7.5);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 22), QPointF(28, 22));
    // The horizontal stroke alone reads as a minus; this one turns it into a plus.
    if (plus) p.drawLine(QPointF(24, 18), QPointF(24, 26));
}

QIcon toolbarIcon(TMCommand command) {
    QIcon icon;
    // One icon gets two pixmaps, of 32 and 64 pixels, so a dense screen has a sharper one to use.
    // The painter is scaled by side / 32, a factor of 2 for the larger, and every coordinate below
    // stays in the 32-unit square.
    for (const int side : {32, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 32.0, side / 32.0);
        const QPen sign(QColor(20, 90, 170), 2.4, Qt::SolidLine, Qt::RoundCap);
        QFont font = p.font();
        font.setBold(true);
        switch (command) {
        case TMCommand::Agree:
            drawMagnifier(p, [&](QPainter& q) {
                q.setPen(sign);
                q.drawLine(QPointF(8.5, 10.5), QPointF(17.5, 10.5));
                q.drawLine(QPointF(8.5, 15.5), QPointF(17.5, 15.5));
            });
            break;
        case TMCommand::Like:
            drawMagnifier(p, [&](QPainter& q) {
                q.setPen(sign);
                q.setBrush(Qt::NoBrush);
                for (const qreal y : {10.5, 15.5}) {
                    // Each wave runs from x 8 to x 18 in two halves meeting at (13, y); the first
                    // bulges upwards and the second downwards.
                    QPainterPath wave(QPointF(8, y + 1));
                    wave.cubicTo(QPointF(10.5, y - 2.5), QPointF(12.5, y - 2.5), QPointF(13, y));
                    wave.cubicTo(QPointF(13.5, y + 2.5), QPointF(15.5, y + 2.5), QPointF(18, y - 1));
                    q.drawPath(wave);
                }
            });
            break;
        case TMCommand::Keyword:
            drawMagnifier(p, [&](QPainter& q) {
                font.setPixelSize(9);
                q.setFont(font);
                q.setPen(QColor(128, 0, 128));
                q.drawText(QRectF(4, 5, 18, 12), Qt::AlignCenter, QStringLiteral("ab"));
                q.setPen(QPen(QColor(128, 0, 128), 1.8));
                q.drawLine(QPointF(8, 18), QPointF(18, 18));
            });
            break;
        case TMCommand::Stop: {
            QPolygonF octagon;
            for (int i = 0; i < 8; ++i) {
                // The corners lie at 22.5, 67.5, 112.5 degrees and so on. Without the 22.5 offset
                // the octagon would stand on a corner instead of having a flat top and sides.
                const double a = (22.5 + 45 * i) * M_PI / 180;
                octagon << QPointF(16 + 13.5 * std::cos(a), 16 + 13.5 * std::sin(a));
            }
            p.setPen(QPen(QColor(140, 20, 20), 1.5));
            p.setBrush(QColor(205, 40, 40));
            p.drawPolygon(octagon);
            p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(QPointF(11, 16), QPointF(21, 16));
            break;
        }
        case TMCommand::Decision:
            p.setPen(QPen(QColor(90, 90, 90), 1.5));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5, 12, 22, 17));
            p.setPen(QPen(QColor(160, 160, 160), 1.5));
            for (const qreal y : {17.0, 21.0, 25.0}) p.drawLine(QPointF(9, y), QPointF(23, y));
            p.setPen(QPen(QColor(30, 140, 60), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(16, 2), QPointF(16, 14));
            p.drawPolyline(QPolygonF({QPointF(11, 9), QPointF(16, 14.5), QPointF(21, 9)}));
            break;
        case TMCommand::Translate:
            font.setPixelSize(15);
            p.setFont(font);
            p.setPen(QColor(20, 90, 170));
            p.drawText(QRectF(0, 0, 16, 17), Qt::AlignCenter, QStringLiteral("A"));
            p.setPen(QColor(190, 60, 30));
            p.drawText(QRectF(14, 14, 18, 18), Qt::AlignCenter, QString(QChar(0x3042)));
            p.setPen(QPen(QColor(80, 80, 80), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(4, 24), QPointF(12, 24));
            p.drawPolyline(QPolygonF({QPointF(9, 21), QPointF(12, 24), QPointF(9, 27)}));
            break;
        case TMCommand::Tag:
        case TMCommand::TagDelete:
            font.setPixelSize(17);
            p.setFont(font);
            p.setPen(QColor(30, 110, 60));
            p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("<$>"));
            if (command == TMCommand::TagDelete) {
                p.setPen(QPen(QColor(205, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(4, 27), QPointF(28, 5));
            }
            break;
        case TMCommand::Regist:
            drawMemory(p, QColor(30, 140, 60), true);
            break;
        case TMCommand::Delete:
            drawMemory(p, QColor(205, 40, 40), false);
            break;
        }
        // Painting ends before the pixmap is handed to the icon, so nothing is still drawing on it
        // when it is shared.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

TMTextView::TMTextView(const QString& focusNotification, QWidget* parent)
    : QPlainTextEdit(parent), focusNotification_(focusNotification) {
    // Tab moves the focus to the next widget instead of entering a tab character, which fits with
    // pasted text going through ConvertTabReturnToSpace.
    setTabChangesFocus(true);
}

void TMTextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // Posted after the base class has taken the focus. The controller listens for it and validates
    // the toolbar again, since several commands depend on which editor has the focus.
    NotificationCenter::defaultCenter().post(focusNotification_, nullptr);
}

void TMTextView::insertFromMimeData(const QMimeData* source) {
    // QPlainTextEdit sends pasted and dropped data alike through here. Data without text is
    // ignored, and formatting is lost because the text goes in as plain text.
    if (source && source->hasText()) insertPlainText(ConvertTabReturnToSpace(source->text()));
}

void TMTextView::keyPressEvent(QKeyEvent* event) {
    // Both the main and the keypad key end here without reaching the base class, so typing cannot
    // start a new line.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

TransMemWindow::TransMemWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TransMem"));
    setWindowTitle(tr("Translation Memory"));
    original_ = new TMTextView(QStringLiteral("TMOriginalTextViewBecomeFirstResponder"));
    translation_ = new TMTextView(QStringLiteral("TMTranslateTextViewBecomeFirstResponder"));
    original_->setObjectName(QStringLiteral("originalTxtCstmView"));
    translation_->setObjectName(QStringLiteral("translateTxtCstmView"));
    table_ = new TMResultTableView;
    tablePane_ = new QWidget;
    auto* paneLayout = new QVBoxLayout(tablePane_);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(2);
    paneLayout->addWidget(table_, 1);
    auto* status = new QHBoxLayout;
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("searchResultCount"));
    spinner_ = new QProgressBar;
    spinner_->setObjectName(QStringLiteral("spinIndicator"));
    // An equal minimum and maximum make the bar show a busy animation instead of a percentage, as
    // the length of a search is not known.
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setMaximumWidth(80);
    spinner_->hide();
    status->addWidget(count_);
    status->addStretch(1);
    status->addWidget(spinner_);
    paneLayout->addLayout(status);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setHandleWidth(9);
    original_->setMinimumHeight(85);
    translation_->setMinimumHeight(85);
    tablePane_->setMinimumHeight(150);
    // The splitter takes ownership of the three panes, which were created without a parent. The
    // order of these calls fixes the indexes 0, 1 and 2 used by the stretch factors and by
    // paneHeights_.
    splitter_->addWidget(original_);
    splitter_->addWidget(translation_);
    splitter_->addWidget(tablePane_);
    // With factors 0, 0 and 1, extra height goes to the results while the editors keep theirs.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 0);
    splitter_->setStretchFactor(2, 1);
    setCentralWidget(splitter_);
    setMinimumHeight(417);
    resize(640, 480);

    QToolBar* bar = addToolBar(tr("Translation Memory"));
    bar->setObjectName(QStringLiteral("TransMemToolbar"));
    agree_ = bar->addAction(tr("Agree"));
    like_ = bar->addAction(tr("Like"));
    keyword_ = bar->addAction(tr("Keyword"));
    stop_ = bar->addAction(tr("Stop"));
    bar->addSeparator();
    decision_ = bar->addAction(tr("Apply"));
    translate_ = bar->addAction(tr("Translate"));
    tag_ = bar->addAction(tr("Tag"));
    tagDelete_ = bar->addAction(tr("Remove Tag"));
    bar->addSeparator();
    regist_ = bar->addAction(tr("Register"));
    delete_ = bar->addAction(tr("Delete"));
    // Pictures alone (the panes keep their heights at the window's least height); the words
    // stay the buttons' names, for screen readers, and their hints.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(24, 24));
    // Runs after all the actions exist: action() returns the stored pointers, and they are used
    // here without a null check. A command added to the toolbar must be added to this list, to the
    // one in updateToolbar and to action().
    for (TMCommand command : {TMCommand::Agree, TMCommand::Like, TMCommand::Keyword, TMCommand::Stop,
                              TMCommand::Decision, TMCommand::Translate, TMCommand::Tag,
                              TMCommand::TagDelete, TMCommand::Regist, TMCommand::Delete}) {
        action(command)->setIcon(toolbarIcon(command));
        action(command)->setToolTip(action(command)->text());
    }
    // The owner sets validate only after construction, so this first pass leaves the buttons
    // disabled until a later refresh.
    updateToolbar();
    const auto refresh = [this] { updateToolbar(); };
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, refresh);
    // The count follows the model's own signals, so showHits, clearHits and removeRow do not have
    // to update the label themselves.
    connect(results(), &QAbstractItemModel::modelReset, this, [this] { updateSearchResultCount(); });
    connect(results(), &QAbstractItemModel::rowsRemoved, this, [this] { updateSearchResultCount(); });
    updateSearchResultCount();
    for (TMTextView* editor : {original_, translation_}) {
        // All three signals matter to the toolbar: an empty original rules out the searches, and
        // the tag commands depend on the selection and the caret.
        connect(editor, &QPlainTextEdit::textChanged, this, refresh);
        connect(editor, &QPlainTextEdit::selectionChanged, this, refresh);
        connect(editor, &QPlainTextEdit::cursorPositionChanged, this, refresh);
    }
}

void TransMemWindow::updateSearchResultCount() {
    // The number is padded to four places: 7 becomes three spaces and a 7. A longer number is not
    // cut. The localized words follow it directly.
    count_->setText(QString::asprintf("%4d", results()->count()) +
                    localizedString(QStringLiteral("Message"), QStringLiteral("SearchResultCount")));
}

void TransMemWindow::setSearching(bool searching) { spinner_->setVisible(searching); }

void TransMemWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Some commands are offered only while the window is active, so gaining or losing activation
    // has to ask validate again.
    if (event->type() == QEvent::ActivationChange) updateToolbar();
}

QAction* TransMemWindow::action(TMCommand command) const {
    switch (command) {
    case TMCommand::Agree: return agree_;
    case TMCommand::Like: return like_;
    case TMCommand::Keyword: return keyword_;
    case TMCommand::Stop: return stop_;
    case TMCommand::Decision: return decision_;
    case TMCommand::Translate: return translate_;
    case TMCommand::Tag: return tag_;
    case TMCommand::TagDelete: return tagDelete_;
    case TMCommand::Regist: return regist_;
    case TMCommand::Delete: return delete_;
    }
    return nullptr;
}

TMTextView* TransMemWindow::focusedEditor() const {
    // focusWidget() is this window's own last focused child, so the answer stays the same while
    // another window is active. Callers that need the active window test that separately.
    QWidget* focus = focusWidget();
    if (focus == original_) return original_;
    if (focus == translation_) return translation_;
    return nullptr;
}

void TransMemWindow::clearHits() { results()->allClearResult(); }

void TransMemWindow::showHits(std::vector<TMResultItem> items) {
    results()->setResults(std::move(items));
    // Selecting the first hit at once gives Delete a target without a click; an empty list selects
    // nothing.
    if (results()->count() > 0) table_->selectRow(0);
}

int TransMemWindow::selectedRow() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    const int row = rows.first().row();
    // A row past the model's end counts as no selection, so callers get either a row the model
    // holds or -1.
    return row < results()->count() ? row : -1;
}

const TMResultItem* TransMemWindow::item(int row) const { return results()->item(row); }

void TransMemWindow::removeRow(int row) { results()->removeResult(row); }

void TransMemWindow::updateToolbar() {
    // Without a validate callback each command is disabled; with one, its answer alone decides.
    for (TMCommand command : {TMCommand::Agree, TMCommand::Like, TMCommand::Keyword, TMCommand::Stop,
                              TMCommand::Decision, TMCommand::Translate, TMCommand::Tag,
                              TMCommand::TagDelete, TMCommand::Regist, TMCommand::Delete})
        action(command)->setEnabled(validate && validate(command));
}

void TransMemWindow::closeEvent(QCloseEvent* event) {
    // The callback comes before the base class handles the event, while the window and its panes
    // still have the geometry that saveFrames records.
    if (onClose) onClose();
    QMainWindow::closeEvent(event);
}

namespace {

// These strings are the stored keys themselves. Changing a single character would lose the frames
// already kept under them.
const QString kWindowFrame = QStringLiteral("Windoe Rect TransMem");
const QString kOriginalFrame = QStringLiteral("Windoe Rect Original Text");
const QString kTranslationFrame = QStringLiteral("Windoe Rect Translate Text");
const QString kTableFrame = QStringLiteral("Windoe Rect TransMem Table");

QString rectText(const QRect& r) {
    // A rectangle at 10, 20 of 640 by 480 becomes {{10, 20}, {640, 480}}, the form that keptRect
    // reads back.
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A kept rectangle; nullopt when the key holds none or an empty one.
std::optional<QRect> keptRect(const QString& key) {
    // Fractions are accepted and later rounded, so {{-10.4, 20}, {640, 480.6}} gives -10, 20, 640,
    // 481. The position may be negative, as on a screen to the left of the primary one; the size
    // may not. Being static, the expression is compiled once.
    static const QRegularExpression form(QStringLiteral(
        R"(^\{\{\s*(-?\d+(?:\.\d*)?),\s*(-?\d+(?:\.\d*)?)\s*\},\s*\{\s*(\d+(?:\.\d*)?),\s*(\d+(?:\.\d*)?)\s*\}\}$)"));
    const QRegularExpressionMatch m = form.match(UserDefaults::standard().string(key).trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const auto n = [&m](int i) { return qRound(m.captured(i).toDouble()); };
    const QRect r(n(1), n(2), n(3), n(4));
    if (r.width() <= 0 || r.height() <= 0) return std::nullopt;
    return r;
}

}  // namespace

void TransMemWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Picks up the heights that restoreFrames left because the window was still hidden.
    applyPaneHeights();
}

void TransMemWindow::applyPaneHeights() {
    // The kept heights are used once: they are reset below, so showing the window again does not
    // undo what the user has dragged since.
    if (!paneHeights_) return;
    QList<int> sizes = splitter_->sizes();
    if (sizes.size() != 3) return;
    // An entry of 0 means that no height was kept, and that pane stays as it is. Heights of 100,
    // 0, 0 over sizes of 85, 85, 250 ask the splitter for 100, 85, 250, which it then fits into
    // the space it has.
    for (int i = 0; i < 3; ++i)
        if ((*paneHeights_)[std::size_t(i)] > 0) sizes[i] = (*paneHeights_)[std::size_t(i)];
    paneHeights_.reset();
    splitter_->setSizes(sizes);
}

void TransMemWindow::saveFrames() const {
    UserDefaults& defaults = UserDefaults::standard();
    // geometry() leaves out the title bar and borders, and setGeometry in restoreFrames uses the
    // same measure. Mixing it with frameGeometry() would shift the window between runs.
    defaults.setObject(kWindowFrame, rectText(geometry()));
    defaults.setObject(kOriginalFrame, rectText(original_->geometry()));
    defaults.setObject(kTranslationFrame, rectText(translation_->geometry()));
    // The pane is measured, not the table in it, because the pane is what the splitter sizes.
    defaults.setObject(kTableFrame, rectText(tablePane_->geometry()));
}

void TransMemWindow::restoreFrames() {
    const std::optional<QRect> frame = keptRect(kWindowFrame);
    bool placed = false;
    if (frame) {
        // A frame on no screen now (a display gone) is not used.
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(*frame)) placed = true;
        if (placed) setGeometry(*frame);
    }
    // Without a usable frame the window keeps its present size and is centred on the primary
    // screen; with no screen at all it stays where it is.
    if (!placed)
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = geometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    const std::optional<QRect> original = keptRect(kOriginalFrame);
    const std::optional<QRect> translation = keptRect(kTranslationFrame);
    // A kept table height alone is not enough to restore from: with neither editor's height the
    // splitter keeps its own sizes.
    if (!original && !translation) return;
    std::array<int, 3> heights{0, 0, 0};
    if (original) heights[0] = original->height();
    // The table's height counts only together with the translation's. With the original's alone,
    // the other two entries stay 0 and those panes keep their sizes.
    if (translation) {
        heights[1] = translation->height();
        if (const std::optional<QRect> table = keptRect(kTableFrame)) heights[2] = table->height();
    }
    paneHeights_ = heights;
    // A hidden window's splitter may not be laid out yet, so its heights wait for showEvent.
    if (isVisible()) applyPaneHeights();
}

}  // namespace wb::tmwindow
