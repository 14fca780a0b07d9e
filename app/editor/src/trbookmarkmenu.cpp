/*
 * Fills the bookmark part of a menu and runs a floating table of the current document's bookmarks;
 * both read the list held by a TRBookmarkManager. In the menu, rebuild() makes placeholder items,
 * updateTitles() gives them their text afterwards, and a click is turned back into a bookmark
 * index by the item's position. The palette is one shared widget that refills its table when the
 * manager's update notification arrives or updateBookmarkList() is called, and a double click on a
 * row jumps to that bookmark's grid row.
 */
#include "wb/editor/trbookmarkmenu.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/tupaircon.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace wb::editor {

// ---- Menu ----

void TRBookmarkMenuManager::rebuild() {
    if (!menu_) return;
    const QList<QAction*> items = menu_->actions();
    // actions() returned a copy, so removing from the menu does not disturb this loop.
    // removeAction() does not delete the action; deleteLater() does so from the event loop, so an
    // item that is still emitting triggered outlives its handler.
    for (qsizetype i = kFixedItems; i < items.size(); ++i) {
        menu_->removeAction(items[i]);
        items[i]->deleteLater();
    }
    TRBookmarkManager* list = owner_->bookmarkList();
    if (!list || list->bookmarkInfoArray().isEmpty()) return;
    menu_->addSeparator();
    for (qsizetype i = 0; i < list->bookmarkInfoArray().size(); ++i) {
        // The blank title stands until updateTitles() runs. The handler captures the action rather
        // than its index, and the position is looked up when the click comes.
        QAction* item = menu_->addAction(QStringLiteral(" "));
        QObject::connect(item, &QAction::triggered, menu_, [this, item] { jumpToBookmark(item); });
    }
}

void TRBookmarkMenuManager::updateTitles() {
    if (!menu_) return;
    TRBookmarkManager* list = owner_->bookmarkList();
    if (!list) return;
    const QList<QAction*> items = menu_->actions();
    const QStringList titles = list->arrayOfBookmarkTitle();
    // Titles are matched to items by position alone, so nothing is written unless the menu holds
    // exactly one item per title after the leading ones. A menu not rebuilt since the list changed
    // length keeps its old texts.
    if (items.size() < kFirstBookmarkItem + 1 || items.size() != kFirstBookmarkItem + titles.size()) return;
    for (qsizetype i = 0; i < titles.size(); ++i) items[kFirstBookmarkItem + i]->setText(titles[i]);
}

void TRBookmarkMenuManager::jumpToBookmark(QAction* item) {
    if (!menu_ || !item) return;
    const qsizetype position = menu_->actions().indexOf(item);
    // indexOf() gives -1 for an action that has left the menu, and this test drops it along with
    // the leading items.
    if (position < kFirstBookmarkItem) return;
    owner_->jumpToBookmarkWithIndex(int(position - kFirstBookmarkItem));
}

// ---- Palette ----

namespace {
// A QPointer turns null when the palette is destroyed, so the next request builds a new one
// instead of using a dead pointer.
QPointer<TRBookmarkPaletteController> sShared;
}

TRBookmarkPaletteController& TRBookmarkPaletteController::sharedPaletteController() {
    if (!sShared) sShared = new TRBookmarkPaletteController();
    return *sShared;
}

void TRBookmarkPaletteController::updateBookmarkList() {
    // Does not create the palette: one that is built later reads the list when it is shown.
    if (sShared) sShared->reloadData();
}

TRBookmarkPaletteController::TRBookmarkPaletteController()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TRBookmarkPaletteWindow"));
    // A palette: it never takes the focus from the document window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* box = new QVBoxLayout(this);
    docName_ = new QLabel(this);
    box->addWidget(docName_);
    table_ = new QTableWidget(0, 2, this);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setHorizontalHeaderLabels({QStringLiteral("#"), QString()});
    box->addWidget(table_);
    resize(260, 320);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { jumpToBookmark(row); });
    updates_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRBookmarkManagerUpdateUINotification), nullptr,
        [this](const wb::Notification&) { reloadData(); });
}

TUDocument* TRBookmarkPaletteController::visibleDocument() const {
    TUDocument* doc = TUDocumentContext::instance().currentDocument;
    if (!doc || !doc->pairCon() || !doc->pairCon()->isWindowVisible()) return nullptr;
    return doc;
}

int TRBookmarkPaletteController::numberOfRows() const {
    TUDocument* doc = visibleDocument();
    auto* list = doc ? dynamic_cast<TRBookmarkManager*>(doc->bookmarkManager()) : nullptr;
    return list ? int(list->bookmarkInfoArray().size()) : 0;
}

QString TRBookmarkPaletteController::objectValue(const QString& column, int row) const {
    TUDocument* doc = visibleDocument();
    auto* list = doc ? dynamic_cast<TRBookmarkManager*>(doc->bookmarkManager()) : nullptr;
    if (!list || row < 0 || row >= list->bookmarkInfoArray().size()) return {};
    const TRBookmarkInfo& info = list->bookmarkInfoArray()[row];
    // Grid rows count from 0 but are shown from 1, so gridIndex 4 reads "5". A column name other
    // than "Number" gets the text below.
    if (column == QLatin1String("Number")) return QString::number(info.gridIndex + 1);
    if (!info.pair) return {};
    return doc->useHeadEditArea() ? info.pair->headEditString().text() : info.pair->origString();
}

void TRBookmarkPaletteController::reloadData() {
    TUDocument* doc = visibleDocument();
    QWidget* window = doc ? qobject_cast<QWidget*>(doc->pairCon()->window()) : nullptr;
    docName_->setText(window ? window->windowTitle() : QString());
    const int n = numberOfRows();
    table_->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        // The table takes ownership of the item and deletes the one it replaces.
        table_->setItem(r, 0, new QTableWidgetItem(objectValue(QStringLiteral("Number"), r)));
        table_->setItem(r, 1, new QTableWidgetItem(objectValue(QStringLiteral("Text"), r)));
    }
}

void TRBookmarkPaletteController::showWindow() {
    TUDocument* doc = visibleDocument();
    QWidget* window = doc ? qobject_cast<QWidget*>(doc->pairCon()->window()) : nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (window) {
        const QRect w = window->frameGeometry();
        int x = w.x() + w.width();
        int y = w.y();
        // The palette sits at the right edge of the document window unless it would leave the
        // screen. QRect::right() is one less than the true edge, hence the + 1: on a screen 1920
        // wide, a window ending at 1900 and a palette 260 wide give x = 1920 - 260 = 1660.
        if (x + width() > avail.right() + 1) x = avail.right() + 1 - width();
        if (y < 0) y = 0;
        move(x, y);
    } else {
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    reloadData();
    show();
}

void TRBookmarkPaletteController::jumpToBookmark(int tableRow) {
    TUDocument* doc = visibleDocument();
    auto* con = doc ? dynamic_cast<TUPairCon*>(doc->pairCon()) : nullptr;
    auto* list = doc ? dynamic_cast<TRBookmarkManager*>(doc->bookmarkManager()) : nullptr;
    if (!con || !list || tableRow < 0 || tableRow >= list->bookmarkInfoArray().size()) return;
    // The table row is just a place in the bookmark list; the grid needs the row stored in the
    // entry.
    const int row = list->bookmarkInfoArray()[tableRow].gridIndex;
    con->jumpFlashing(TUMakeGrid(doc->useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal, row));
}

}  // namespace wb::editor
