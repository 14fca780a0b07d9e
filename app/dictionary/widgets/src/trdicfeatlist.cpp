/*
 * Lets the user pick a feature from a tree shown in a modal window. TRFeatListModel presents the
 * FeatListItem tree to a QTreeView with the root item as its one top row; makeWindow builds the
 * dialog, and TRDicFeatList connects its buttons and runs it. The caller runs showDialog first
 * and, on kOK, reads selectedFeatString, which works from the row still current in the hidden
 * window.
 */
#include "wb/dictionary/trdicfeatlist.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/feat_list_item.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/string_tables.h"

namespace {

// Closing the window aborts the run, unlike Cancel and Escape.
class FeatListWindow : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // QDialog's own closeEvent would reject, which showDialog reports as kCancel; done with
    // kAborted keeps the two apart.
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        done(TRDicFeatList::kAborted);
    }
};

// Linear search among the parent's children; the root, having no parent, is row 0.
int rowInParent(FeatListItem* item) {
    FeatListItem* parent = item->parent();
    if (!parent) return 0;
    for (int i = 0; i < parent->numberOfChildren(); ++i)
        if (parent->childAtIndex(i) == item) return i;
    return 0;
}

}  // namespace

// ---- The outline ----

FeatListItem* TRFeatListModel::item(const QModelIndex& index) {
    return index.isValid() ? static_cast<FeatListItem*>(index.internalPointer()) : nullptr;
}

QModelIndex TRFeatListModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    FeatListItem* p = item(parent);
    // An invalid parent stands for the level above the root, where row 0 alone exists.
    FeatListItem* child = p ? p->childAtIndex(row) : (row == 0 ? FeatListItem::rootItem() : nullptr);
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex TRFeatListModel::parent(const QModelIndex& child) const {
    FeatListItem* c = item(child);
    FeatListItem* p = c ? c->parent() : nullptr;
    // The row has to be the parent's place among its own siblings, or the index would differ from
    // the one index() makes for the same item.
    return p ? createIndex(rowInParent(p), 0, p) : QModelIndex();
}

int TRFeatListModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    FeatListItem* p = item(parent);
    if (!p) return 1;
    // A negative child count is reported to Qt as no children.
    return std::max(0, p->numberOfChildren());
}

bool TRFeatListModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TRFeatListModel::data(const QModelIndex& index, int role) const {
    FeatListItem* i = item(index);
    if (!i || role != Qt::DisplayRole) return {};
    if (!i->parent()) return wb::localizedString(QStringLiteral("DicReg"), QStringLiteral("Feat List"));
    return NSStringWithStdString(i->featString());
}

Qt::ItemFlags TRFeatListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- The window ----

QDialog* TRDicFeatList::makeWindow() {
    // Has no parent widget, so its holder must delete it. The buttons are left unconnected here;
    // the TRDicFeatList constructor does that.
    auto* window = new FeatListWindow;
    window->setObjectName(QStringLiteral("TRDicFeatList"));
    window->setWindowTitle(wb::localizedString(QStringLiteral("DicReg"), QStringLiteral("Feat List")));
    auto* layout = new QVBoxLayout(window);
    auto* outline = new QTreeView(window);
    outline->setObjectName(QStringLiteral("outlineView"));
    outline->setHeaderHidden(true);
    outline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outline->setModel(new TRFeatListModel(outline));
    layout->addWidget(outline);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window);
    layout->addWidget(buttons);
    window->resize(320, 420);
    return window;
}

TRDicFeatList& TRDicFeatList::sharedInstanse() {
    static TRDicFeatList list(TRDetailSettingViews::sharedInstanse().FeatList());
    return list;
}

// Finds the tree and the button box by type, so the window must contain both; a second one of
// either type could be picked instead.
TRDicFeatList::TRDicFeatList(QDialog* window) : window_(window), outline_(window->findChild<QTreeView*>()) {
    auto* buttons = window->findChild<QDialogButtonBox*>();
    connect(buttons, &QDialogButtonBox::accepted, this, &TRDicFeatList::dialogOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &TRDicFeatList::dialogCancel);
    connect(outline_, &QTreeView::doubleClicked, this, &TRDicFeatList::dialogOk);
}

int TRDicFeatList::showDialog() {
    window_->setWindowModality(Qt::ApplicationModal);
    outline_->expandAll();
    const int code = window_->exec();
    window_->hide();
    // Escape rejects with 0.
    return code == QDialog::Rejected ? kCancel : code;
}

void TRDicFeatList::dialogOk() {
    const QModelIndex current = outline_->currentIndex();
    // OK or a double click on the root, or with no row current, does nothing and leaves the window
    // open.
    if (!current.isValid() || !current.parent().isValid()) return;  // the root row
    window_->done(kOK);
}

void TRDicFeatList::dialogCancel() { window_->done(kCancel); }

QString TRDicFeatList::selectedFeatString() const {
    FeatListItem* item = TRFeatListModel::item(outline_->currentIndex());
    // A row without a feature code yields an empty string although dialogOk accepts it, so a
    // caller can get kOK and still nothing chosen.
    if (!item || !item->parent() || item->featCode().empty()) return {};
    return NSStringWithStdString(item->featString());
}
