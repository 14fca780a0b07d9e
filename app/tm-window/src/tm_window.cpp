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
#include <QToolBar>

#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/user_defaults.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_search_job.h"

namespace wb::tmwindow {


TMTextView::TMTextView(const QString& focusNotification, QWidget* parent)
    : QPlainTextEdit(parent), focusNotification_(focusNotification) {
    setTabChangesFocus(true);
}

void TMTextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    NotificationCenter::defaultCenter().post(focusNotification_, nullptr);
}

void TMTextView::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText()) insertPlainText(ConvertTabReturnToSpace(source->text()));
}

void TMTextView::keyPressEvent(QKeyEvent* event) {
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
    splitter_->addWidget(original_);
    splitter_->addWidget(translation_);
    splitter_->addWidget(tablePane_);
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
    updateToolbar();
    const auto refresh = [this] { updateToolbar(); };
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, refresh);
    connect(results(), &QAbstractItemModel::modelReset, this, [this] { updateSearchResultCount(); });
    connect(results(), &QAbstractItemModel::rowsRemoved, this, [this] { updateSearchResultCount(); });
    updateSearchResultCount();
    for (TMTextView* editor : {original_, translation_}) {
        connect(editor, &QPlainTextEdit::textChanged, this, refresh);
        connect(editor, &QPlainTextEdit::selectionChanged, this, refresh);
        connect(editor, &QPlainTextEdit::cursorPositionChanged, this, refresh);
    }
}

void TransMemWindow::updateSearchResultCount() {
    count_->setText(QString::asprintf("%4d", results()->count()) +
                    localizedString(QStringLiteral("Message"), QStringLiteral("SearchResultCount")));
}

void TransMemWindow::setSearching(bool searching) { spinner_->setVisible(searching); }

void TransMemWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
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
    QWidget* focus = focusWidget();
    if (focus == original_) return original_;
    if (focus == translation_) return translation_;
    return nullptr;
}

void TransMemWindow::clearHits() { results()->allClearResult(); }

void TransMemWindow::showHits(std::vector<TMResultItem> items) {
    results()->setResults(std::move(items));
    if (results()->count() > 0) table_->selectRow(0);
}

int TransMemWindow::selectedRow() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return -1;
    const int row = rows.first().row();
    return row < results()->count() ? row : -1;
}

const TMResultItem* TransMemWindow::item(int row) const { return results()->item(row); }

void TransMemWindow::removeRow(int row) { results()->removeResult(row); }

void TransMemWindow::updateToolbar() {
    for (TMCommand command : {TMCommand::Agree, TMCommand::Like, TMCommand::Keyword, TMCommand::Stop,
                              TMCommand::Decision, TMCommand::Translate, TMCommand::Tag,
                              TMCommand::TagDelete, TMCommand::Regist, TMCommand::Delete})
        action(command)->setEnabled(validate && validate(command));
}

void TransMemWindow::closeEvent(QCloseEvent* event) {
    if (onClose) onClose();
    QMainWindow::closeEvent(event);
}

namespace {

const QString kWindowFrame = QStringLiteral("Windoe Rect TransMem");
const QString kOriginalFrame = QStringLiteral("Windoe Rect Original Text");
const QString kTranslationFrame = QStringLiteral("Windoe Rect Translate Text");
const QString kTableFrame = QStringLiteral("Windoe Rect TransMem Table");

QString rectText(const QRect& r) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A kept rectangle; nullopt when the key holds none or an empty one.
std::optional<QRect> keptRect(const QString& key) {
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
    applyPaneHeights();
}

void TransMemWindow::applyPaneHeights() {
    if (!paneHeights_) return;
    QList<int> sizes = splitter_->sizes();
    if (sizes.size() != 3) return;
    for (int i = 0; i < 3; ++i)
        if ((*paneHeights_)[std::size_t(i)] > 0) sizes[i] = (*paneHeights_)[std::size_t(i)];
    paneHeights_.reset();
    splitter_->setSizes(sizes);
}

void TransMemWindow::saveFrames() const {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject(kWindowFrame, rectText(geometry()));
    defaults.setObject(kOriginalFrame, rectText(original_->geometry()));
    defaults.setObject(kTranslationFrame, rectText(translation_->geometry()));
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
    if (!placed)
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect r = geometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    const std::optional<QRect> original = keptRect(kOriginalFrame);
    const std::optional<QRect> translation = keptRect(kTranslationFrame);
    if (!original && !translation) return;
    std::array<int, 3> heights{0, 0, 0};
    if (original) heights[0] = original->height();
    if (translation) {
        heights[1] = translation->height();
        if (const std::optional<QRect> table = keptRect(kTableFrame)) heights[2] = table->height();
    }
    paneHeights_ = heights;
    if (isVisible()) applyPaneHeights();
}

}  // namespace wb::tmwindow
