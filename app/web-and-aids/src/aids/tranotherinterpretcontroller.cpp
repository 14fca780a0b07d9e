/*
 * Lists other translations of the editor's current original and writes the chosen one back into
 * its pair. A timer drives the pane: a tick either collects a finished result or, with automatic
 * translation on, compares the original with the last one seen, queues it when it changed and
 * starts the worker once it has stayed the same. Forced requests skip that delay. Each result list
 * is kept with the original it was made for, so that applying can notice when the editor has moved
 * on to another sentence.
 */
#include "wb/webaids/aids/tranotherinterpretcontroller.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "tr_pair_access.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/trbuffers.h"
#include "wb/trdicmanager.h"
#include "wb/trtranmanager.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tupair.h"

namespace wb::webaids::aids {

namespace {

constexpr char kTable[] = "TRAnotherInterpret";
constexpr int kObservingInterval = 100;
// Room around a cell's text (the style's cell margins).
constexpr int kCellMargin = 8;

QString text(const char* key) {
    return wb::localizedString(QString::fromLatin1(kTable), QLatin1String(key));
}

TRAppPreference& appPref() { return TUDocumentContext::instance().appPref(); }

// The worker: the document's options and dictionaries, then the other translations.
QStringList translate(const TRAnotherInterpretRequest& request) {
    QStringList solutions;
    // An empty original or a document without an engine gives an empty list, which the pane shows
    // like a run that found nothing.
    if (request.original.text().isEmpty() || !request.tranManager) return solutions;
    // The run works on a pair of its own, built from the request's text, so it does not touch the
    // editor's pairs from the worker.
    TUPair pair;
    pair.setOrigin(request.original, false);
    pair.syncSentenceOrig();
    TRTranManager& manager = *request.tranManager;
    manager.setTranMode();
    if (request.dicManager) request.dicManager->setDictName();
    wb::EngineSession session = manager.session();
    // A negative return counts as failure, and solutions collected up to then are dropped too.
    if (manager.otherSolutions(session, solutions, kTRAnotherInterpretMaxSolutions,
                               pair.sentence()) < 0)
        solutions.clear();
    return solutions;
}

TRAnotherInterpretController::Solver& solver() {
    // One solver serves the whole process; an empty one means that the engine is used through
    // translate().
    static TRAnotherInterpretController::Solver s;
    return s;
}

// The text as compared and shown: without the editor's colours and underlines.
wb::AttributedText withoutMarks(wb::AttributedText text) {
    text.removeAttribute(QString::fromLatin1(kTUForegroundColorAttributeName), {0, text.length()});
    text.removeAttribute(QString::fromLatin1(wb::editor::kTUUnderlineAttributeName),
                         {0, text.length()});
    return text;
}

}  // namespace

// Reaches only the panes made afterwards, since each pane copies the solver in its constructor.
void TRAnotherInterpretController::setSolver(Solver s) { solver() = std::move(s); }

TRAnotherInterpretController::TRAnotherInterpretController(wb::editor::TUPairCon& con)
    : con_(con),
      // The solver is taken when the pane is made: a worker never reads it while it changes.
      worker_([solve = solver()](const TRAnotherInterpretRequest& r, const std::atomic_bool&) {
                  return solve ? solve(r) : translate(r);
              },
              [](const TRAnotherInterpretRequest& a, const TRAnotherInterpretRequest& b) {
                  // Two requests count as the same when their originals are equal; the managers
                  // are not compared.
                  return a.original == b.original;
              }) {
    // Made without a parent, so the destructor deletes it unless it has gone before. The other
    // widgets are its descendants and go with it, which is why methods test content_ before they
    // use them.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("TRAnotherInterpretView"));
    auto* box = new QVBoxLayout(content_);
    box->setContentsMargins(6, 4, 6, 4);
    box->setSpacing(4);
    auto* controls = new QHBoxLayout;
    label_ = new QLabel(text("Another Interpretation:"), content_);
    auto_ = new QCheckBox(text("Auto Translate"), content_);
    spin_ = new QProgressBar(content_);
    // Minimum and maximum both 0 make the bar a busy indicator, as the length of a run is not
    // known.
    spin_->setRange(0, 0);
    spin_->setFixedWidth(60);
    spin_->setTextVisible(false);
    spin_->hide();
    translate_ = new QPushButton(text("Translate"), content_);
    apply_ = new QPushButton(text("Apply"), content_);
    controls->addWidget(label_);
    controls->addWidget(auto_);
    controls->addStretch(1);
    controls->addWidget(spin_);
    controls->addWidget(translate_);
    controls->addWidget(apply_);
    box->addLayout(controls);

    auto* split = new QSplitter(Qt::Horizontal, content_);
    auto* left = new QWidget(split);
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    leftBox->addWidget(new QLabel(text("Original"), left));
    original_ = new QTextEdit(left);
    original_->setReadOnly(true);
    leftBox->addWidget(original_);
    auto* right = new QWidget(split);
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightBox->addWidget(new QLabel(text("Candidates"), right));
    table_ = new QTableWidget(0, 1, right);
    table_->horizontalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    // Row heights come from updateTableRowHeight() alone; the user cannot drag them.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setWordWrap(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rightBox->addWidget(table_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    box->addWidget(split, 1);
    // Read before updateTableRowHeight() first changes the default size; an empty list goes back
    // to this height.
    defaultRowHeight_ = table_->verticalHeader()->defaultSectionSize();
    // The wrapping of the candidates depends on the viewport's width, so its resize events are
    // watched to measure the rows again.
    table_->viewport()->installEventFilter(this);

    auto_->setChecked(appPref().boolForSection(QString::fromLatin1(kTable),
                                               QStringLiteral("TRAutoTranslate")));
    // clicked comes from the user's action and not from setChecked(), so restoring the stored
    // choice above starts no translation.
    QObject::connect(auto_, &QCheckBox::clicked, this, [this] { toggleAutoTranslate(); });
    QObject::connect(translate_, &QPushButton::clicked, this, [this] { forceTranslate(); });
    QObject::connect(apply_, &QPushButton::clicked, this, [this] { applyToDocument(); });
    QObject::connect(table_, &QTableWidget::itemSelectionChanged, this,
                     [this] { updateApplyButtonState(); });
    // Observes this window's controller as the sender, so that a post for one editor does not make
    // the panes of the others run.
    forceObserver_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(wb::webaids::kTRAnotherInterpretForceExecuteNotification),
        static_cast<::TUPairCon*>(&con_), [this](const wb::Notification&) { forceTranslate(); });
    timer_.setInterval(kObservingInterval);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { observingTask(); });
    updateApplyButtonState();
}

TRAnotherInterpretController::~TRAnotherInterpretController() {
    // The observer goes first, so that no notification can start a run after the wait. The worker
    // is then waited for before the widgets are deleted.
    forceObserver_.reset();
    forceStopCurrentTask();
    if (content_) table_->viewport()->removeEventFilter(this);
    delete content_.data();
}

bool TRAnotherInterpretController::isAutoTranslation() const {
    return content_ && auto_->isChecked();
}

void TRAnotherInterpretController::startObservingTimer() { timer_.start(); }

// Waits for the worker and ends the ticks; afterwards the pane follows the editor again only after
// startObservingTimer().
void TRAnotherInterpretController::forceStopCurrentTask() {
    worker_.wait();
    timer_.stop();
}

void TRAnotherInterpretController::observingTask() {
    // While the pane is hidden or not the active one, a tick neither collects nor starts anything;
    // a finished result waits for the first tick after the pane is shown again.
    if (!TRIsPaneShownActive(con_, this)) return;
    // A finished result is shown even with automatic translation off, since a forced run ends here
    // too. It uses up the tick, and the original is looked at on the next one.
    if (worker_.isDisplayNeeded()) {
        showResults();
        return;
    }
    if (!isAutoTranslation()) return;
    TUPair* pair = TRCurrentPair(con_);
    if (!pair) {
        execTranslation();
        return;
    }
    wb::AttributedText original = pair->originalString();
    // Underlines are taken out before the comparison, so a change in underlining alone does not
    // count as a new original.
    original.removeAttribute(QString::fromLatin1(wb::editor::kTUUnderlineAttributeName),
                             {0, original.length()});
    // A start needs two ticks with the same text: an original changed at tick 0 is queued there
    // and started at the next tick, about 100 ms later. While typing changes the text between
    // ticks, this branch is not reached and the engine is left alone.
    if (original == current_) {
        execTranslation();
        return;
    }
    current_ = original;
    invokeTranslation(current_, false);
}

void TRAnotherInterpretController::showResults() {
    QStringList taken;
    if (!worker_.takeResult(taken)) return;
    results_ = std::move(taken);
    // The original comes from the worker's request, not from the editor, which may show another
    // pair by now. applyToPairOnEditor() compares against this value.
    const auto inWork = worker_.requestInWork();
    resultOriginal_ = inWork ? withoutMarks(inWork->original) : wb::AttributedText();
    original_->setPlainText(resultOriginal_.text());
    table_->clearContents();
    table_->setRowCount(int(results_.size()));
    for (int row = 0; row < results_.size(); ++row)
        table_->setItem(row, 0, new QTableWidgetItem(results_[row]));
    // The first candidate is selected at once, so Apply can be used without a click in the list.
    if (!results_.isEmpty()) table_->selectRow(0);
    updateTableRowHeight();
    spin_->hide();
    updateApplyButtonState();
}

// Runs whether or not the automatic box is checked; without a current pair or with an empty
// original it does nothing.
void TRAnotherInterpretController::forceTranslate() {
    TUPair* pair = TRCurrentPair(con_);
    if (!content_ || !pair || pair->origString().isEmpty()) return;
    current_ = pair->originalString();
    invokeTranslation(current_, true);
}

void TRAnotherInterpretController::toggleAutoTranslate() {
    // The click has already changed the box, so this stores the new state. Checking it translates
    // the current pair at once instead of waiting for a change.
    appPref().setBool(isAutoTranslation(), QString::fromLatin1(kTable),
                      QStringLiteral("TRAutoTranslate"));
    if (isAutoTranslation()) forceTranslate();
}

void TRAnotherInterpretController::invokeTranslation(const wb::AttributedText& original,
                                                     bool force) {
    TUDocument& document = con_.document();
    // The managers are looked up for each request. An unforced request is only queued here;
    // observingTask() starts it on a later tick.
    worker_.enqueue({original, TREngineTranManager(document), TREngineDicManager(document)}, force);
    if (force) execTranslation();
}

void TRAnotherInterpretController::execTranslation() {
    // Nothing starts while the editor is in its loop. With automatic translation on, later ticks
    // with an unchanged original come back here and try again.
    if (con_.isLoop()) return;
    // The indicator appears only when a run really started; showResults() hides it.
    if (worker_.start() && content_) spin_->show();
}

// Needs a visible window with its work space shown. The position is taken together with the pair,
// so the refresh after the write goes to the same cell.
bool TRAnotherInterpretController::applyToDocument() {
    auto* workSpace = con_.workSpaceViewController();
    if (!content_ || !con_.isWindowVisible() || !workSpace || !workSpace->isShowWorkSpace())
        return false;
    TUGrid grid = TUNilGrid;
    TUPair* pair = TRCurrentPair(con_, &grid);
    if (!pair || !applyToPairOnEditor(pair)) return false;
    TRShowAppliedPair(con_, grid);
    return true;
}

bool TRAnotherInterpretController::applyToPairOnEditor(TUPair* pair) {
    // True means that there is nothing left to do, not that text was written: a null pair and an
    // empty candidate both return it.
    if (!pair) return true;
    // The list belongs to the run that made it: no choice while another one runs.
    if (worker_.isTranslating() || !content_) return false;
    const int row = table_->currentRow();
    const auto selected = table_->selectionModel()->selectedRows();
    // The table can keep a current row without a selection, so both are checked, and the row must
    // also lie inside results_.
    if (selected.isEmpty() || row < 0 || row >= results_.size()) return false;
    const QString candidate = results_[row];
    const auto ask = [this](const char* title, const char* message) {
        // ask_, when set, answers in place of the work space's panel.
        if (ask_) return ask_(QLatin1String(title), QLatin1String(message));
        return TRAskBeforeApply(con_, QString::fromLatin1(kTable), QLatin1String(title),
                                QLatin1String(message));
    };
    // A candidate of another original is never written unasked; the box only hides the
    // question about replacing a translation.
    if (withoutMarks(pair->originalString()) != resultOriginal_ &&
        !ask("Different Original Text Title", "Different Original Text Message"))
        return false;
    const bool hidden = appPref().boolForSection(
        QString::fromLatin1(wb::editor::kTRWorkSpaceSection), QStringLiteral("TRHideApplyMessage"));
    // Asked only when text would replace text. A pair with another original and a translation
    // brings up two questions in turn; with the message hidden, only the first.
    if (!hidden && !pair->tranString().isEmpty() && !candidate.isEmpty() &&
        !ask("Overwrite Translated Text Title", "Overwrite Translated Text Message"))
        return false;
    if (candidate.isEmpty()) return true;
    return TRWriteTranslationAsOneStep(con_, *pair, candidate);
}

void TRAnotherInterpretController::updateApplyButtonState() {
    if (content_) apply_->setEnabled(!table_->selectionModel()->selectedRows().isEmpty());
}

void TRAnotherInterpretController::updateTableRowHeight() {
    if (!content_) return;
    // Every row gets the height of the tallest candidate. With a viewport 208 wide the text wraps
    // at 200; if the tallest then measures 48, all rows become 56. The lower bound of 1 keeps the
    // width positive while the table has no real size.
    int height = defaultRowHeight_;
    if (!results_.isEmpty()) {
        const QFontMetrics metrics(table_->font());
        const int width = std::max(1, table_->viewport()->width() - kCellMargin);
        height = 0;
        for (const QString& result : results_)
            height = std::max(height, metrics.boundingRect(QRect(0, 0, width, 1 << 20),
                                                           Qt::TextWordWrap, result)
                                              .height() +
                                          kCellMargin);
    }
    // The default size covers rows added later, the loop those already there.
    table_->verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < table_->rowCount(); ++row) table_->setRowHeight(row, height);
}

bool TRAnotherInterpretController::eventFilter(QObject* watched, QEvent* event) {
    if (content_ && watched == table_->viewport() && event->type() == QEvent::Resize)
        updateTableRowHeight();
    // The event is only observed: the base class returns false, so the table still handles its own
    // resize.
    return QObject::eventFilter(watched, event);
}

}  // namespace wb::webaids::aids
