#pragma once
// The memory window's hit table: TMResultTblViewCtrl, the model over the rows (it owns them),
// and TMResultTableView, the view drawing each sentence cell on at most two lines.
//
// Main thread only: rows come in whole from the search's hand-over.

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "wb/tmwindow/tm_result_item.h"

namespace wb::tmwindow {

class TMResultTblViewCtrl : public QAbstractTableModel {
    Q_OBJECT
public:
    // A sentence cell's marks: a list of QPoint (location, length in UTF-16 units).
    static constexpr int kUnderlineRole = Qt::UserRole + 1;  // pattern and similar hits
    static constexpr int kKeywordRole = Qt::UserRole + 2;    // keyword hits, original only
    // Whether the cell's text is English (1) or Japanese (2), for its line break.
    static constexpr int kLanguageRole = Qt::UserRole + 3;

    explicit TMResultTblViewCtrl(QObject* parent = nullptr);

    // The rows: replaced whole, appended, removed one at a time.
    void setResults(std::vector<TMResultItem> items);
    void addResult(TMResultItem item);
    void allClearResult();
    void removeResult(int row);
    const TMResultItem* item(int row) const;
    int count() const { return int(items_.size()); }

    // The shown columns: "RUIJI" and "ORIGINAL" always, "TRANSLATED" with the translation
    // option, the six registration columns with that option. Answers whether they changed.
    bool setTableColumns(bool showTranslate, bool showRegistInfo);
    const QStringList& shownKeys() const { return shown_; }
    QString keyOfColumn(int column) const { return shown_.value(column); }
    // A shown column's width by the rules of the shown set.
    int columnWidth(const QString& key) const;
    // The column's sort as a first click gives it: similarity highest first, the others
    // ascending.
    TMResultItemSortDescriptor sortDescriptor(const QString& key) const;
    // Sorts the rows (stable: equal rows keep their order).
    void sortRows(const TMResultItemSortDescriptor& descriptor);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    std::vector<TMResultItem> items_;
    QStringList shown_;
    bool showTranslate_ = true;
    bool showRegistInfo_ = true;
};

// A sentence cell's two lines: the first filled to the width (English broken after the last
// word that fits, Japanese after the last character that fits), the second the rest, elided
// at its end. A text that fits is one line.
struct SentenceLines {
    QString first;
    QString second;
    int breakIndex = 0;  // where the second line starts in the text (0: one line)
};
SentenceLines sentenceLines(const QString& text, bool english, qreal width, const QFont& font);

class TMResultTableView : public QTableView {
    Q_OBJECT
public:
    explicit TMResultTableView(QWidget* parent = nullptr);
    TMResultTblViewCtrl* results() const { return model_; }
    // Applies the shown columns and their widths.
    void updateColumns(bool showTranslate, bool showRegistInfo);

signals:
    // A double-click on a sentence cell: its plain text for the editor above.
    void originalChosen(const QString& text);
    void translationChosen(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void headerClicked(int section);
    TMResultTblViewCtrl* model_;
    QString sortKey_;
    bool sortAscending_ = true;
};

}  // namespace wb::tmwindow
