#pragma once
// The translation driver of one editor window: turns the translate commands into a run over
// grid rows (or over an explicit list of pairs, such as the bookmarked ones). One pair is
// translated at once; two or more are translated one per step, 10 ms apart on a QTimer, so
// that events, validation and the stop commands are served between two pairs. In verify mode
// a step of a range run takes up to 16 pairs, whose back-translations the verify bundle sends to
// its translation server together (one turn of the server for all). Progress shows
// either in the window's progress sheet ("TRAppearance"/"TRShowProgress") or by selecting and
// scrolling to each pair ("TRChangePage": page by page, else the pair's top centred). The
// document translates each pair; the driver chooses, orders, counts and reports.
//
// The toolbar's "Tran" item, which becomes the stop button during a run without the sheet,
// belongs to the window's toolbar: the driver reaches it through TUTranslateToolbarHooks
// (do nothing until the toolbar installs its own).
//
// Thread safety: main thread only.

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "wb/attributed_text.h"
#include "wb/trprogress.h"

class TUPair;

namespace wb::editor {

class TUPairCon;

// Tags of the translate commands (the sender's tag of "doTranslate:").
inline constexpr int kTUTranslateAllTag = 300;
inline constexpr int kTUTranslateTitleTag = 302;
inline constexpr int kTUTranslateItemTag = 303;
inline constexpr int kTUTranslatePassiveTag = 304;   // Japanese-to-English edition
inline constexpr int kTUTranslateFromHereTag = 309;  // the toolbar's "Tran" item
inline constexpr int kTUTranslateNormalTag = 310;
// The hint that keeps each pair's own stored kind.
inline constexpr int16_t kTUNoHint = -1;
// Delays of the run: between two steps, and of the restore after a run without the sheet.
inline constexpr int kTUTranslateStepMs = 10;
inline constexpr int kTUTranslateRestoreMs = 400;

struct TUTranslateTarget {
    wb::TextRange rows;
    int16_t hint = kTUNoHint;
};

// The rows and hint of a translate command. `selection` is what the grid reports selected
// (first row, count); it is clipped to the `rowCount` rows (nothing outside them). Tag 309
// with exactly one row means that row to the last.
TUTranslateTarget TUTranslateTargetForTag(int tag, const wb::TextRange& selection, int rowCount,
                                          bool japaneseToEnglish);
// The key (table "Message") of the word naming a translated pair's kind in the single-pair
// message. `shiftedKind`: the kind holds the hint times 16 (Japanese-to-English translations of
// rows); else the English-to-Japanese words on the kind as it is.
QString TUTranslatedKindKey(uint16_t kind, bool shiftedKind);
// The localized format of `key` in `table` filled by QString::arg. A format still written with
// "%d"/"%@" (a missing key gives the key itself) has those markers numbered first.
QString TULocalizedFormat(const QString& table, const QString& key, const QStringList& args);

// What a run asks of the window's toolbar. The defaults do nothing.
class TUTranslateToolbarHooks {
public:
    virtual ~TUTranslateToolbarHooks() = default;
    // Gives the item with the identifier ("Tran") an action, a localized label and an image.
    virtual void changeToolbarItem(TUPairCon&, const QString& /*identifier*/,
                                   const QString& /*action*/, const QString& /*label*/,
                                   const QString& /*imageName*/) {}
    // Revalidates the visible items of the window's toolbar.
    virtual void validateVisibleToolbarItems(TUPairCon&) {}
};
// Process-wide; null restores the do-nothing hooks. The caller keeps ownership.
void TUSetTranslateToolbarHooks(TUTranslateToolbarHooks* hooks);
TUTranslateToolbarHooks& TUTranslateToolbarHooksInstance();

class TUTranslateDriver {
public:
    using PairPtr = std::shared_ptr<TUPair>;

    explicit TUTranslateDriver(TUPairCon& con);
    ~TUTranslateDriver();
    TUTranslateDriver(const TUTranslateDriver&) = delete;
    TUTranslateDriver& operator=(const TUTranslateDriver&) = delete;

    // The translate command: rows and hint by the tag, the translation memory prepared,
    // editing ended, then translateRange. Nothing while a run is in progress.
    void doTranslate(int tag);
    // Translates the rows: one pair at once, two or more as a run. Empties the undo stack.
    void translateRange(const wb::TextRange& rows, int16_t hint);
    // Translates the document's bookmarked pairs as a run (hint -1); nothing without any.
    void translateAtBookMark();
    // Translates the pairs of the list that are still in the document, in list order.
    void translatePairs(const QList<PairPtr>& pairs, int16_t hint);
    // Asks the run to stop; it ends at its next step.
    void stopTranslate();
    // The same, but only while the progress sheet is not in use (the sheet has its own stop
    // button). The Translate menu's stop item (Ctrl+.) stops the run through stopTranslate: a
    // shown sheet blocks the window's keys anyway.
    void stopTranslateByCmdPeriod();

    // A run (two or more pairs) is in progress.
    bool isLoop() const { return progress_.isLoop(); }
    // The run in progress follows its pairs in the progress sheet, not in the grid.
    bool isSheetInUse() const { return isLoop() && showProgress_; }
    // The restore after a run without the sheet is still to come.
    bool isRestorePending() const { return restoreTimer_.isActive(); }
    TRTranProgressCtlr& progressCtlr() { return progress_; }
    wb::TextRange tranRange() const { return tranRange_; }
    qsizetype tranCurr() const { return tranCurr_; }
    // Pairs of the current (or last) run the document failed on.
    int failures() const { return failures_; }

private:
    void prepareTransMem();
    void readAppearance();
    void clearUndo();
    // NO when the document's server engine cannot be set up (editing resumes, nothing runs).
    bool prepareServerEngine();
    void translateSingle(int row, int16_t hint, bool shiftedKind);
    void startRun();
    void step();
    void translateOne();
    // translateOne in verify mode: the next pairs up to `end`, several at once.
    void translateVerifyRows(qsizetype end);
    void translatePairsStep();
    // The shared part of one step: translates row's pair p (skipping a locked one outside
    // verify mode); the document's result.
    int translateRow(TUPair& p, int row);
    void finishTranslate();
    void finishTranslatePairs();
    void endRun();
    void afterTranslate();
    // Runs a restore still pending now (a new command must not be undone by the old restore).
    void flushPendingRestore();
    void selectTextCells(int row);
    void scrollToPair(const TUPair& p);
    void relayoutRow(int row);
    int resumeRow() const;
    void startEditingRow(int row);
    void validateMenus();
    QString withFailures(const QString& message) const;

    TUPairCon& con_;
    TRTranProgressCtlr progress_;
    wb::TextRange tranRange_{0, 0};
    int16_t tranHint_ = kTUNoHint;
    qsizetype tranCurr_ = 0;
    int failures_ = 0;
    bool showProgress_ = true;
    bool changePage_ = true;
    bool listRun_ = false;
    QList<PairPtr> list_;
    QTimer stepTimer_;
    QTimer restoreTimer_;
};

}  // namespace wb::editor
