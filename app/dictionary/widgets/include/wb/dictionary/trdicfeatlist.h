#pragma once
// TRDicFeatList: the window that picks a semantic feature from the feature taxonomy, an
// outline over FeatListItem with the root shown as "Feat List" and the whole tree expanded.
//
//   TRDicFeatList& list = TRDicFeatList::sharedInstanse();
//   if (list.showDialog() == TRDicFeatList::kOK) {
//       const QString feature = list.selectedFeatString();   // null when nothing to take
//   }

#include <QAbstractItemModel>
#include <QDialog>
#include <QObject>
#include <QString>

class FeatListItem;
class QTreeView;

// The taxonomy as an outline: one top row, the root item; no cell is editable.
class TRFeatListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;
    static FeatListItem* item(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

class TRDicFeatList : public QObject {
    Q_OBJECT
public:
    enum Response { kOK = 1, kCancel = -1, kAborted = -1001 };

    // The one list, over the window the detail-view holder gives.
    static TRDicFeatList& sharedInstanse();
    explicit TRDicFeatList(QDialog* window);

    // Runs the window application-modal with the whole tree expanded and hides it afterwards:
    // kOK (OK or a double click on a feature), kCancel, or kAborted when it was closed.
    virtual int showDialog();
    // Ends the run with kOK unless the root row is selected.
    virtual void dialogOk();
    virtual void dialogCancel();
    // The label of the selected feature; null for the root row or an item without a code.
    virtual QString selectedFeatString() const;

    QDialog* window() const { return window_; }
    QTreeView* outlineView() const { return outline_; }

    // Makes the window the holder gives (its outline, OK and Cancel).
    static QDialog* makeWindow();

protected:
    QDialog* window_;
    QTreeView* outline_;
};
