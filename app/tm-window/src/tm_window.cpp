#include "wb/tmwindow/tm_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>

#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_search_job.h"

namespace wb::tmwindow {

namespace {

QString fromSjis(const std::string& s) { return sjis2unicode(s.data(), qsizetype(s.size())); }

// The similarity shown for a hit: exact 100, keyword and wildcard hits 0, else its points
// (stored in hundredths when above 100).
int similarity(const TaiyakuInfo& hit) {
    if (hit.kind == 0x100) return 100;
    if (hit.kind == 0x10 || hit.kind == 0x20) return 0;
    return hit.point > 100 ? hit.point / 100 : hit.point;
}

}  // namespace

TMTextView::TMTextView(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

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
    original_ = new TMTextView;
    translation_ = new TMTextView;
    original_->setObjectName(QStringLiteral("originalTxtCstmView"));
    translation_->setObjectName(QStringLiteral("translateTxtCstmView"));
    table_ = new QTableWidget(0, 3);
    table_->setObjectName(QStringLiteral("resultTblCstmView"));
    table_->setHorizontalHeaderLabels({tr("Match"), tr("Original"), tr("Translation")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 60);
    table_->setColumnWidth(1, 300);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setHandleWidth(9);
    original_->setMinimumHeight(85);
    translation_->setMinimumHeight(85);
    table_->setMinimumHeight(150);
    splitter_->addWidget(original_);
    splitter_->addWidget(translation_);
    splitter_->addWidget(table_);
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
    updateToolbar(false);
    connect(original_, &QPlainTextEdit::textChanged, this, [this] { updateToolbar(stop_->isEnabled()); });
}

void TransMemWindow::clearHits() { table_->setRowCount(0); }

void TransMemWindow::showHits(const TMSearchOutcome& outcome) {
    clearHits();
    table_->setRowCount(int(outcome.hits.size()));
    for (int row = 0; row < int(outcome.hits.size()); ++row) {
        const TaiyakuInfo& hit = outcome.hits[std::size_t(row)];
        table_->setItem(row, 0, new QTableWidgetItem(QStringLiteral("%1%").arg(similarity(hit))));
        // The texts adapted to the query (the stored ones when nothing adapted them).
        const std::string& org = hit.orgSearchResult.empty() ? hit.orgSent : hit.orgSearchResult;
        const std::string& tra = hit.orgSearchResult.empty() ? hit.traSent : hit.traSearchResult;
        table_->setItem(row, 1, new QTableWidgetItem(fromSjis(org)));
        table_->setItem(row, 2, new QTableWidgetItem(fromSjis(tra)));
    }
    if (!outcome.hits.empty()) table_->selectRow(0);
}

void TransMemWindow::updateToolbar(bool running) {
    const bool canSearch = !running && !original_->toPlainText().isEmpty();
    agree_->setEnabled(canSearch);
    like_->setEnabled(canSearch);
    keyword_->setEnabled(canSearch);
    stop_->setEnabled(running);
}

void TransMemWindow::closeEvent(QCloseEvent* event) {
    if (onClose) onClose();
    QMainWindow::closeEvent(event);
}

}  // namespace wb::tmwindow
