// The translation driver: the translate commands, the single pair, the run over rows or over a
// list of pairs, its end and the restore of the editor afterwards.

#include "wb/editor/tupaircon_translate.h"

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolTip>
#include <algorithm>

#include "wb/edition.h"
#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/tumenus.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_validation.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tupairwin.h"
#include "wb/notification_center.h"
#include "wb/server_services.h"
#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace wb::editor {

namespace {

// Codes of the document's translate.
constexpr int kServerFailed = -2;
// Together with kSkippedByAll this is reported as a memory shortage when a single pair is
// translated. In a run it counts as a failure but does not end the run; only kServerFailed does.
constexpr int kTooLong = -1000;
// In verify mode one step translates this many pairs and sends their back-translations to the
// verify bundle together (the server translates them in one turn).
constexpr qsizetype kVerifyRowsPerStep = 16;
constexpr int kSkippedByAll = -1003;

const QString kMessageTable = QStringLiteral("Message");
const QString kToolbarTable = QStringLiteral("Toolbar");
const QString kTranItem = QStringLiteral("Tran");

TUTranslateToolbarHooks& defaultHooks() {
    static TUTranslateToolbarHooks hooks;
    return hooks;
}
// Not owned; null stands for the default hooks.
TUTranslateToolbarHooks* installedHooks = nullptr;

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

// The selection clipped to the rows.
wb::TextRange clip(const wb::TextRange& r, int rowCount) {
    // For 10 rows, {7, 5} becomes {7, 3}, while {10, 1} lies outside and becomes {0, 0}. Callers
    // take a length of 0 as nothing to do.
    if (r.location < 0 || r.location >= rowCount || r.length <= 0) return {0, 0};
    return {r.location, std::min<qsizetype>(r.length, rowCount - r.location)};
}

}  // namespace

// ---- Functions ----

TUTranslateTarget TUTranslateTargetForTag(int tag, const wb::TextRange& selection, int rowCount,
                                          bool japaneseToEnglish) {
    const wb::TextRange sel = clip(selection, rowCount);
    // The whole document is taken whatever is selected; the lower bound of 0 covers a negative row
    // count.
    if (tag == kTUTranslateAllTag) return {{0, std::max(0, rowCount)}, kTUNoHint};
    if (tag == kTUTranslateFromHereTag) {
        // One selected row means from there to the end: {3, 1} of 10 rows gives {3, 7}. With
        // several rows selected just those are taken, and an empty selection stays empty.
        if (sel.length == 1) return {{sel.location, rowCount - sel.location}, kTUNoHint};
        return {sel, kTUNoHint};
    }
    // Normal translation carries the hint 0. Hints above 0 also lock the head column's text after
    // a successful translation.
    if (tag == kTUTranslateNormalTag) return {sel, 0};
    if (japaneseToEnglish) {
        // Here 1 to 9 and 12 to 15 serve as both tag and hint, while the hint 11 is reached
        // through the passive tag alone. Any other tag translates without a hint.
        if (tag == kTUTranslatePassiveTag) return {sel, 11};
        if ((tag >= 1 && tag <= 9) || (tag >= 12 && tag <= 15)) return {sel, int16_t(tag)};
        return {sel, kTUNoHint};
    }
    if (tag == kTUTranslateTitleTag) return {sel, 1};
    if (tag == kTUTranslateItemTag) return {sel, 2};
    return {sel, kTUNoHint};
}

// Turns the kind stored in a pair into the key of the phrase shown to the user. The shifted form
// holds the number above the lowest four bits: 176 / 16 is 11, which reads as passive, and 48 / 16
// is 3, which reads as appending a subject.
QString TUTranslatedKindKey(uint16_t kind, bool shiftedKind) {
    if (shiftedKind) {
        const int k = (kind / 16) & 0xFF;
        if (k >= 1 && k <= 9) return QStringLiteral("appending subject");
        if (k == 11) return QStringLiteral("as passive");
        if (k >= 12 && k <= 15) return QStringLiteral("omitting subject");
        return QStringLiteral("as normal");
    }
    if (kind == 1) return QStringLiteral("as title");
    if (kind == 2) return QStringLiteral("as item");
    return QStringLiteral("as normal");
}

QString TULocalizedFormat(const QString& table, const QString& key, const QStringList& args) {
    QString format = wb::localizedString(table, key);
    // A translated string may use Qt's markers or printf's. "Translated %d to %d" is rewritten as
    // "Translated %1 to %2", while a string that already holds %1 is left as it is.
    if (!format.contains(QLatin1String("%1"))) {
        // Number the printf-style markers in order, so that arg() fills them.
        static const QRegularExpression marker(QStringLiteral("%[d@]"));
        QString numbered;
        qsizetype from = 0;
        int n = 0;
        for (auto it = marker.globalMatch(format); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            numbered += format.mid(from, m.capturedStart() - from);
            numbered += u'%' + QString::number(++n);
            from = m.capturedEnd();
        }
        numbered += format.mid(from);
        format = numbered;
    }
    // One pass over all markers: an argument holding "%1" is never filled again.
    switch (args.size()) {
        case 0:
            return format;
        case 1:
            return format.arg(args[0]);
        case 2:
            return format.arg(args[0], args[1]);
        // Takes the first three arguments; any beyond them are ignored.
        default:
            return format.arg(args[0], args[1], args[2]);
    }
}

void TUSetTranslateToolbarHooks(TUTranslateToolbarHooks* hooks) { installedHooks = hooks; }
TUTranslateToolbarHooks& TUTranslateToolbarHooksInstance() {
    return installedHooks ? *installedHooks : defaultHooks();
}

// ---- TUPairCon's commands ----

bool TUPairCon::isLoop() const { return translateDriver_ && translateDriver_->isLoop(); }
// Unlike isLoop, this and the commands below use the driver without testing it, so it must have
// been created by then.
void TUPairCon::doTranslate(int tag) { translateDriver_->doTranslate(tag); }
void TUPairCon::translateRange(const wb::TextRange& rows, int16_t hint) {
    translateDriver_->translateRange(rows, hint);
}
void TUPairCon::translateAtBookMark() { translateDriver_->translateAtBookMark(); }
void TUPairCon::translatePairs(const QList<std::shared_ptr<TUPair>>& pairs, int16_t hint) {
    translateDriver_->translatePairs(pairs, hint);
}
void TUPairCon::stopTranslate() { translateDriver_->stopTranslate(); }
void TUPairCon::stopTranslateByCmdPeriod() { translateDriver_->stopTranslateByCmdPeriod(); }

// ---- TUTranslateDriver ----

TUTranslateDriver::TUTranslateDriver(TUPairCon& con) : con_(con) {
    // Both timers fire once per start. A step starts the timer again when it has finished, so
    // steps cannot overlap, and the event loop runs between them to take clicks on Stop.
    stepTimer_.setSingleShot(true);
    stepTimer_.setInterval(kTUTranslateStepMs);
    QObject::connect(&stepTimer_, &QTimer::timeout, [this] { step(); });
    restoreTimer_.setSingleShot(true);
    restoreTimer_.setInterval(kTUTranslateRestoreMs);
    QObject::connect(&restoreTimer_, &QTimer::timeout, [this] { afterTranslate(); });
    if (TUPairWin* window = con_.pairWin()) {
        // Ctrl+. is the Translate menu's stop item (enabled only while a run lasts).
        // The sheet lives on the window while shown; the window goes first when the editor is
        // destroyed, and must not take the sheet (the progress controller owns it) along.
        QDialog* sheet = progress_.panel();
        // With the sheet as the context object, the connection ends by itself if the sheet is
        // destroyed before the window.
        QObject::connect(window, &QObject::destroyed, sheet, [sheet] {
            sheet->hide();
            sheet->setParent(nullptr);
        });
    }
}

TUTranslateDriver::~TUTranslateDriver() {
    stepTimer_.stop();
    restoreTimer_.stop();
}

// A run needs no translation memory; without a manager factory or a memory this step is left out.
void TUTranslateDriver::prepareTransMem() {
    TUDocumentContext& c = TUDocumentContext::instance();
    TRDocumentTransMem* memory =
        c.managerFactory ? c.managerFactory->transMemController() : nullptr;
    if (!memory) return;
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRSetTransMemControllerNotification), memory->notificationObject());
    // A failed set-up reports itself; the run goes on with what the engine gives.
    memory->doSearchKindSetting(false);
    memory->doSearchSetting();
}

// Read once at the start of a run, so a change of preferences does not switch the display halfway.
// Both settings count as on when there is no preference object.
void TUTranslateDriver::readAppearance() {
    const TRAppPreference* pref = TUDocumentContext::instance().appPreference;
    const QString section = QStringLiteral("TRAppearance");
    showProgress_ = pref ? pref->boolForSection(section, QStringLiteral("TRShowProgress")) : true;
    changePage_ = pref ? pref->boolForSection(section, QStringLiteral("TRChangePage")) : true;
}

void TUTranslateDriver::clearUndo() { con_.document().undoManager().clear(); }

// Returns true when translation may go on. Only multi-language mode depends on the server engine,
// so other modes pass without asking for it.
bool TUTranslateDriver::prepareServerEngine() {
    TUDocument& d = con_.document();
    if (!d.useMultiLang() || d.updateSoapEngine()) return true;
    // The command has already closed the editor, so on failure the last edited cell is opened
    // again, provided its row still exists.
    if (TUPairView* view = con_.gridView()) {
        const TUGrid last = view->lastEditGrid();
        if (!TUIsNilGrid(last) && last.y < con_.countPairs()) view->startEditing(last, nullptr);
    }
    return false;
}

// Entry for the menu commands: turns the tag and selection into rows and a hint, closes the editor
// and hands over to translateRange. A call during a run is ignored.
void TUTranslateDriver::doTranslate(int tag) {
    if (isLoop()) return;
    // A restore still waiting from the last run would otherwise fire inside the new one and wipe
    // its range.
    flushPendingRestore();
    TUPairView* view = con_.gridView();
    if (!view) return;
    // Read before endEditing and setEmptySelection below, which would lose it.
    const wb::TextRange selection = view->getSelectedSent();
    con_.clearMessage();
    const TUTranslateTarget target =
        TUTranslateTargetForTag(tag, selection, con_.countPairs(), isJE());
    prepareTransMem();
    view->endEditing();
    view->setEmptySelection();
    translateRange(target.rows, target.hint);
}

// Starts a job over consecutive rows. One row is translated on the spot, more than one as a timed
// run, and none at all ends here.
void TUTranslateDriver::translateRange(const wb::TextRange& rows, int16_t hint) {
    if (isLoop()) return;
    flushPendingRestore();
    readAppearance();
    clearUndo();
    if (isJE()) JEVerifyTransExecutor::setTransReadyOK(false);
    listRun_ = false;
    list_.clear();
    failures_ = 0;
    // The selection may reach past the last row, and callers can pass ranges that were never
    // clipped.
    tranRange_ = clip(rows, con_.countPairs());
    tranHint_ = hint;
    if (tranRange_.length == 0) return;
    if (!prepareServerEngine()) {
        tranRange_ = {0, 0};
        return;
    }
    tranCurr_ = tranRange_.location;
    // A single row needs no progress display or timer, and is finished when this call returns.
    if (tranRange_.length == 1) {
        translateSingle(int(tranCurr_), hint, isJE());
    } else {
        startRun();
    }
}

void TUTranslateDriver::translateAtBookMark() {
    if (isLoop()) return;
    TRBookmarkManager* bookmarks = con_.bookmarkList();
    const QList<PairPtr> pairs = bookmarks ? bookmarks->pairs() : QList<PairPtr>{};
    if (pairs.isEmpty()) return;
    con_.clearMessage();
    prepareTransMem();
    if (TUPairView* view = con_.gridView()) {
        view->endEditing();
        view->setEmptySelection();
    }
    translatePairs(pairs, kTUNoHint);
}

// Starts a job over chosen pairs, which need not be neighbours. Pairs are held by pointer and
// their rows looked up when needed, so the list stays right if rows shift during the run.
void TUTranslateDriver::translatePairs(const QList<PairPtr>& pairs, int16_t hint) {
    if (isLoop()) return;
    flushPendingRestore();
    readAppearance();
    clearUndo();
    if (isJE()) JEVerifyTransExecutor::setTransReadyOK(false);
    TUDocument& d = con_.document();
    // Pairs no longer in the grid have nothing to translate.
    QList<PairPtr> present;
    for (const PairPtr& p : pairs) {
        if (p && d.gridIndexFromPair(p.get()) >= 0) present << p;
    }
    listRun_ = true;
    list_ = present;
    failures_ = 0;
    // In a list run the range counts positions in the list, where a row run counts grid rows;
    // resumeRow has to tell the two apart.
    tranRange_ = {0, present.size()};
    tranHint_ = hint;
    if (present.isEmpty()) return;
    if (!prepareServerEngine()) {
        tranRange_ = {0, 0};
        list_.clear();
        return;
    }
    tranCurr_ = 0;
    // A single remaining pair is turned back into a row job, so the list state is cleared and the
    // range points at its grid row.
    if (present.size() == 1) {
        const int row = int(d.pairsOfGrid().indexOf(present.first()));
        tranCurr_ = row;
        tranRange_.location = row;
        list_.clear();
        listRun_ = false;
        translateSingle(row, hint, isJE());
    } else {
        startRun();
    }
}

// This only asks for a stop. The pair in hand is finished, and the next step sees that the loop
// has ended and closes the run.
void TUTranslateDriver::stopTranslate() { progress_.stopTran(); }

// Takes effect while the toolbar's Stop item stands in for the progress panel; with the panel in
// use the key is ignored.
void TUTranslateDriver::stopTranslateByCmdPeriod() {
    if (!showProgress_) progress_.stopTran();
}

// ---- The single pair ----

void TUTranslateDriver::translateSingle(int row, int16_t hint, bool shiftedKind) {
    TUDocument& d = con_.document();
    TUPairView* view = con_.gridView();
    TUPair* p = d.pair(row);
    if (!p) {
        tranRange_ = {0, 0};
        return;
    }
    // Verify mode translates locked pairs as well; elsewhere the lock protects the text and the
    // user is told so.
    if (!d.useVerifyTranslation() && p->isLock()) {
        TUMessage(con_.window(), QStringLiteral("It is locked"), kMessageTable);
        QApplication::beep();
    } else {
        selectTextCells(row);
        // Painted at once and not just scheduled, because the translate call below blocks the
        // event loop and the selection would otherwise show too late.
        if (view) view->viewport()->repaint();
        const int result = d.translate(row, uint16_t(hint));
        QString text;
        if (result < 0) {
            QApplication::beep();
            const bool memory = result == kTooLong || result == kSkippedByAll;
            text = wb::localizedString(kMessageTable, memory ? QStringLiteral("Memory shortage")
                                                             : QStringLiteral("Translate Error"));
        } else {
            // A positive hint shaped the text in the head column, so that text is locked. The runs
            // follow the same rule.
            if (hint > 0 && d.useHeadEditArea()) p->setEnglishTrnsLock(true);
            relayoutRow(row);
            // The phrase comes from the kind the pair holds after translating, which need not be
            // the hint that was asked for.
            const QString word =
                wb::localizedString(kMessageTable, TUTranslatedKindKey(p->hint(), shiftedKind));
            text = TULocalizedFormat(kMessageTable, QStringLiteral("Translated %d %@"),
                                     {QString::number(row + 1), word});
        }
        TUMessage(con_.window(), text);
        if (view) {
            view->setEmptySelection();
            view->viewport()->update();
        }
    }
    tranRange_ = {0, 0};
    // The editor opens again on this row after success, failure and a locked pair alike.
    startEditingRow(row);
}

// ---- The run ----

void TUTranslateDriver::startRun() {
    TUPairView* view = con_.gridView();
    // Tool tips stay frozen for the whole run; afterTranslate releases them.
    if (view) {
        QToolTip::hideText();
        view->lockUpdateToolTip(true);
    }
    if (showProgress_) {
        progress_.showPanel(con_.pairWin());
    } else {
        // Without the panel the Translate button itself becomes Stop, and afterTranslate changes
        // it back.
        TUTranslateToolbarHooksInstance().changeToolbarItem(
            con_, kTranItem, QStringLiteral("stopTranslate:"),
            wb::localizedString(kToolbarTable, QStringLiteral("Stop")),
            QStringLiteral("ToolbarStop"));
    }
    // Set up before the timer starts, because the first step asks progress_.isLoop() and would end
    // the run at once if it were false.
    progress_.setProgress(int(tranRange_.length));
    validateMenus();
    stepTimer_.start();
}

void TUTranslateDriver::step() {
    if (listRun_)
        translatePairsStep();
    else
        translateOne();
}

void TUTranslateDriver::selectTextCells(int row) {
    TUPairView* view = con_.gridView();
    if (!view) return;
    // The selection spans the text columns in use, from the head or original column to the tail or
    // translation column, both ends included.
    const int first = con_.useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal;
    const int last = con_.useTailEditArea() ? kTUColumnTailEdit : kTUColumnTranslation;
    view->setPairSelection(TUMakeGRect(first, row, last - first + 1, 1));
}

void TUTranslateDriver::scrollToPair(const TUPair& p) {
    TUPairView* view = con_.gridView();
    if (!view) return;
    const double inset = con_.pairWin() ? con_.pairWin()->messageField()->height() : 0;
    // A strip as high as the message field is taken off the top and the bottom, so a pair lying
    // there counts as out of view.
    const QRectF visible = view->visibleRect().adjusted(0, inset, 0, -inset);
    const TUPairRect b = p.bounds();
    if (changePage_) {
        // Page by page: only when the pair leaves the visible part, its top comes to the top.
        if (!visible.contains(QRectF(b.x, b.y, visible.width(), b.height)))
            view->scrollPoint(QPointF(b.x, b.y));
    } else {
        // Puts the pair's top in the middle of the view: a pair at 1000 in a view 400 high scrolls
        // to 800.
        view->scrollPoint(QPointF(b.x, b.y - 0.5 * visible.height()));
    }
}

void TUTranslateDriver::relayoutRow(int row) {
    TUDocument& d = con_.document();
    con_.updateActBoundsAndHeight(d.actualRange({row, 1}));
}

// Translates one row of either kind of run and returns the document's code. A negative code is
// counted here, but whether it ends the run is left to the caller.
int TUTranslateDriver::translateRow(TUPair& p, int row) {
    TUDocument& d = con_.document();
    TUPairView* view = con_.gridView();
    // The grid follows the work only when no panel is shown and the pair is already on display.
    const bool follow = !showProgress_ && p.displayed();
    if (follow) {
        selectTextCells(row);
        if (view) {
            scrollToPair(p);
            view->viewport()->repaint();
        }
    }
    // A locked pair that is passed over keeps this 0, so it is not counted as a failure.
    int result = 0;
    // Outside verify mode a locked pair keeps its translation.
    if (d.useVerifyTranslation() || !p.isLock()) {
        result = d.translate(row, uint16_t(tranHint_));
        if (result >= 0 && tranHint_ > 0 && d.useHeadEditArea()) p.setEnglishTrnsLock(true);
        if (result < 0) ++failures_;
    }
    // With the panel up, rows are not laid out one by one; finishTranslate and
    // finishTranslatePairs do it at the end.
    if (follow) relayoutRow(row);
    return result;
}

// One step of a row run: translates the current row, or a batch in verify mode, and starts the
// timer again. It ends the run when a stop was asked for, the rows are used up or the server
// fails.
void TUTranslateDriver::translateOne() {
    const qsizetype end = tranRange_.location + tranRange_.length;
    if (progress_.isLoop() && end == 0) {
        finishTranslate();
        return;
    }
    if (!progress_.isLoop() || tranCurr_ >= end) {
        // An empty range means the run has already been closed, so it must not be finished a
        // second time.
        if (tranRange_.length != 0) finishTranslate();
        return;
    }
    TUPair* p = con_.document().pair(tranCurr_);
    if (!p) {  // the rows ran out under the run
        finishTranslate();
        return;
    }
    if (con_.document().useVerifyTranslation() && con_.useTailEditArea()) {
        translateVerifyRows(end);
        return;
    }
    // Progress counts from 1 within the range: with rows starting at 5, row 7 is shown as 3.
    progress_.progress(int(tranCurr_ - tranRange_.location + 1));
    const int result = translateRow(*p, int(tranCurr_));
    // Advanced before the server check, so the row that failed counts as handled in the closing
    // message.
    ++tranCurr_;
    if (result == kServerFailed) {
        finishTranslate();
        return;
    }
    stepTimer_.start();
}

void TUTranslateDriver::translateVerifyRows(qsizetype end) {
    TUDocument& d = con_.document();
    // The smallest of the batch size, the rows left in the range and the rows left in the grid. At
    // row 32 of a range ending at 40 the batch is 8. It is at least 1, because translateOne has
    // just checked the current row.
    const qsizetype count =
        std::min({kVerifyRowsPerStep, end - tranCurr_, d.pairsOfGrid().size() - tranCurr_});
    const int first = int(tranCurr_);
    const int last = int(tranCurr_ + count - 1);
    TUPair* lastPair = d.pair(last);
    TUPairView* view = con_.gridView();
    // The batch is followed by its last pair, so the view jumps once per batch and not once per
    // row.
    const bool follow = !showProgress_ && lastPair && lastPair->displayed();
    if (follow) {
        selectTextCells(last);
        if (view) {
            scrollToPair(*lastPair);
            view->viewport()->repaint();
        }
    }
    progress_.progress(int(last - tranRange_.location + 1));
    const QList<int> results = d.translatePairs(first, count, uint16_t(tranHint_));
    for (qsizetype k = 0; k < results.size(); ++k) {
        const int row = first + int(k);
        if (results[k] >= 0 && tranHint_ > 0 && d.useHeadEditArea()) {
            if (TUPair* p = d.pair(row)) p->setEnglishTrnsLock(true);
        }
        if (results[k] < 0) ++failures_;
        if (follow) relayoutRow(row);
    }
    // Advances by the number of results and not by the number asked for, so rows left unanswered
    // are taken up in the next batch.
    tranCurr_ += results.size();
    // An empty result would leave the position unchanged and repeat the same batch without end, so
    // it closes the run as a server failure does.
    if (results.isEmpty() || results.last() == kServerFailed) {
        finishTranslate();
        return;
    }
    stepTimer_.start();
}

void TUTranslateDriver::translatePairsStep() {
    if (progress_.isLoop() && tranRange_.location + tranRange_.length == 0) {
        finishTranslatePairs();
        return;
    }
    if (!progress_.isLoop() || tranCurr_ >= list_.size()) {
        if (tranRange_.length != 0) finishTranslatePairs();
        return;
    }
    // The copied pointer keeps the pair alive through this step, even if it is removed from the
    // document meanwhile.
    const PairPtr p = list_[tranCurr_];
    progress_.progress(int(tranCurr_ + 1));
    // The row is looked up at each step, since rows may have been added or removed since the run
    // began.
    const int row = con_.document().gridIndexFromPair(p.get());
    // A pair gone from the grid since the run began is passed over.
    const int result = row >= 0 ? translateRow(*p, row) : 0;
    ++tranCurr_;
    if (result == kServerFailed) {
        finishTranslatePairs();
        return;
    }
    stepTimer_.start();
}

// Leaves the message alone when nothing failed, and otherwise adds the count after a space.
QString TUTranslateDriver::withFailures(const QString& message) const {
    if (failures_ == 0) return message;
    return message + u' ' +
           TULocalizedFormat(kMessageTable, QStringLiteral("%d failed"),
                             {QString::number(failures_)});
}

void TUTranslateDriver::finishTranslate() {
    // The position stands one past the last handled row, which is that row's number counted from
    // 1. Rows {5, 10} run to the end give 6 to 15, and a stop after row 7 gives 6 to 8.
    TUMessage(con_.window(),
              withFailures(TULocalizedFormat(
                  kMessageTable, QStringLiteral("Translated %d to %d"),
                  {QString::number(tranRange_.location + 1), QString::number(tranCurr_)})));
    // Lays out the whole range in one go, as this was put off while the panel was showing.
    if (showProgress_) con_.updateActBoundsAndHeight(con_.document().actualRange(tranRange_));
    endRun();
}

void TUTranslateDriver::finishTranslatePairs() {
    TUMessage(con_.window(), withFailures(TULocalizedFormat(
                                 kMessageTable, QStringLiteral("Translated %d sentences"),
                                 {QString::number(list_.size())})));
    if (showProgress_) {
        for (const PairPtr& p : list_) {
            const int row = con_.document().gridIndexFromPair(p.get());
            if (row >= 0) relayoutRow(row);
        }
    }
    endRun();
}

// With the panel the editor is restored at once. Without it the restore waits for the timer, and a
// new command brings it forward through flushPendingRestore.
void TUTranslateDriver::endRun() {
    stepTimer_.stop();
    progress_.resetProgress();
    if (showProgress_) {
        progress_.endPanel();
        afterTranslate();
    } else {
        restoreTimer_.start();
    }
}

int TUTranslateDriver::resumeRow() const {
    if (!listRun_) {
        // A stopped run resumes at the first unhandled row, a complete one at its start: rows {5,
        // 10} stopped at 8 give 8, and run to the end they give 5.
        const qsizetype end = tranRange_.location + tranRange_.length;
        return int(tranCurr_ < end ? tranCurr_ : tranRange_.location);
    }
    // The list counts positions, not rows: the next unhandled pair still in the grid, else
    // (a complete run) the first pair's row.
    const TUDocument& d = con_.document();
    for (qsizetype i = tranCurr_; i < list_.size(); ++i) {
        const int row = d.gridIndexFromPair(list_[i].get());
        if (row >= 0) return row;
    }
    for (const PairPtr& p : list_) {
        const int row = d.gridIndexFromPair(p.get());
        if (row >= 0) return row;
    }
    return 0;
}

// Puts the editor back to its state outside a run: toolbar, run data, tool tips, selection, the
// open cell and the menus.
void TUTranslateDriver::afterTranslate() {
    // When called directly and not by the timer, this keeps the pending timer from restoring a
    // second time.
    restoreTimer_.stop();
    TUTranslateToolbarHooksInstance().changeToolbarItem(
        con_, kTranItem, QStringLiteral("doTranslate:"),
        wb::localizedString(kToolbarTable, QStringLiteral("Translate")),
        QStringLiteral("ToolbarTranslate"));
    // Has to come before the resets below, since resumeRow works from the range, the list and the
    // list flag.
    const int row = resumeRow();
    tranRange_ = {0, 0};
    list_.clear();
    listRun_ = false;
    if (TUPairView* view = con_.gridView()) {
        view->lockUpdateToolTip(false);
        view->updateToolTips();
        view->setEmptySelection();
        view->viewport()->update();
    }
    startEditingRow(row);
    TUTranslateToolbarHooksInstance().validateVisibleToolbarItems(con_);
    validateMenus();
}

// An active timer means that the last run has ended but the editor is not yet restored, so the
// restore is done now.
void TUTranslateDriver::flushPendingRestore() {
    if (restoreTimer_.isActive()) afterTranslate();
}

// The row is checked against the present count because resumeRow returns 0 even for an empty grid,
// and rows may have gone during the run.
void TUTranslateDriver::startEditingRow(int row) {
    TUPairView* view = con_.gridView();
    if (!view || row < 0 || row >= con_.countPairs()) return;
    view->startEditing(
        TUMakeGrid(con_.useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal, row), nullptr);
}

void TUTranslateDriver::validateMenus() {
    // The menus' shortcuts follow the run: disabled while it lasts.
    if (TUPairWin* window = con_.pairWin()) TUValidateMenus(*window->menuBar(), con_);
}

}  // namespace wb::editor
