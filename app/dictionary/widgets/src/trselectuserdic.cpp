/*
 * Offers a modal choice of one user dictionary from a list and keeps the full path of the chosen
 * one. Entries go in through setUserDicInfos(), run() then blocks until the dialog ends, and the
 * selected path is meaningful only after it returned 1. Table row n stands for dicArray_[n], so
 * both must be filled in the same order and the table must stay unsorted. OK is enabled only while
 * there are entries.
 */
#include "wb/dictionary/trselectuserdic.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "wb/string_tables.h"

namespace {

QString lexbench(const char* key) {
    return wb::localizedString(QStringLiteral("Lexbench"), QString::fromLatin1(key));
}

}  // namespace

TRSelectUserDicWinController::TRSelectUserDicWinController(const QString& extension, QWidget* parent)
    : QDialog(parent), extension_(extension) {
    setObjectName(QStringLiteral("TRSelectUserDicWindow"));
    setWindowTitle(lexbench("Select User Dictionary"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels({lexbench("DicDesc"), lexbench("DicPath")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TRSelectUserDicWinController::okAction);
    connect(buttons, &QDialogButtonBox::rejected, this, &TRSelectUserDicWinController::cancelAction);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!dicArray_.empty()) okAction();
    });
    resize(520, 300);
}

void TRSelectUserDicWinController::setUserDicInfos(const std::vector<Entry>& entries) {
    dicArray_ = entries;
    table_->setRowCount(0);
    for (const Entry& e : dicArray_) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, 0, new QTableWidgetItem(e.desc));
        // Native separators are for display only; okAction() rebuilds the path with the separators
        // as stored. With extension "udc", the entry path "a/user" becomes a/user.udc.
        table_->setItem(row, 1, new QTableWidgetItem(QDir::toNativeSeparators(e.path + u'.' + extension_)));
    }
    if (!dicArray_.empty()) table_->selectRow(0);
    ok_->setEnabled(!dicArray_.empty());
}

void TRSelectUserDicWinController::showEvent(QShowEvent* event) {
    // Covers a dialog shown before setUserDicInfos() was called: the list is empty then and OK
    // must be off.
    ok_->setEnabled(!dicArray_.empty());
    QDialog::showEvent(event);
}

int TRSelectUserDicWinController::run() { return exec() == 1 ? 1 : 0; }

void TRSelectUserDicWinController::okAction() {
    const int row = table_->currentRow();
    // currentRow() is -1 when no row is current; the dialog then stays open.
    if (row < 0 || size_t(row) >= dicArray_.size()) return;
    selectedDicPath_ = dicArray_[size_t(row)].path + u'.' + extension_;
    done(1);
}

// Leaves selectedDicPath_ as it was, so an earlier choice survives a cancel.
void TRSelectUserDicWinController::cancelAction() { done(0); }
