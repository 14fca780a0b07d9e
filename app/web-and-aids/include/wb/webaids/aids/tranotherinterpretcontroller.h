#pragma once
// The another-interpretation pane of the work space (English-to-Japanese edition): for the
// sentence under the editor's cursor, lists the other translations the engine can give (at
// most 10) and writes the one the user picks into the pair. The engine runs on a worker (only
// the newest request); a 0.1 s main-thread tick follows the editor, starts the worker and
// shows its results.
//
//   TRAnotherInterpretController pane(pairCon);   // the work space makes it
//   pane.startObservingTimer();
//   pane.observingTask();                         // what each tick does
//   pane.applyToDocument();                       // the selected row into the current pair
//
// The worker builds its list privately; the main thread takes it over when the worker has
// ended. Apply is refused while a worker runs. Thread safety: main thread only.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "wb/attributed_text.h"
#include "wb/notification_center.h"
#include "wb/webaids/aids/traidrequest.h"
#include "wb/webaids/aids/trnewestrequestworker.h"
#include "wb/webaids/webaids_services.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTextEdit;
class TUPair;
namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids::aids {

// At most this many other translations are asked for.
inline constexpr int kTRAnotherInterpretMaxSolutions = 10;

using TRAnotherInterpretRequest = TRAidRequest;

class TRAnotherInterpretController : public QObject,
                                     public wb::webaids::TRAnotherInterpretController {
public:
    // Asks the user before the editor's pair is written: title key, message key of the table
    // "TRAnotherInterpret"; true for OK. By default the work space's alert panel.
    using Ask = std::function<bool(const QString& titleKey, const QString& messageKey)>;
    // Gives the other translations of a request on the worker thread; by default the engine
    // behind the request's document. Empty restores the default.
    using Solver = std::function<QStringList(const TRAnotherInterpretRequest&)>;
    static void setSolver(Solver solver);

    explicit TRAnotherInterpretController(wb::editor::TUPairCon& con);
    ~TRAnotherInterpretController() override;

    QWidget* contentView() override { return content_; }
    QTableWidget* tableView() const { return table_; }
    QTextEdit* originalTextView() const { return original_; }
    QCheckBox* autoTranslateCheckBox() const { return auto_; }
    QPushButton* translateButton() const { return translate_; }
    QPushButton* applyButton() const { return apply_; }
    QProgressBar* spinIndicator() const { return spin_; }
    QTimer& observingTimer() { return timer_; }

    bool isAutoTranslation() const override;
    void startObservingTimer() override;
    // Waits for a running worker, stops the timer.
    void forceStopCurrentTask() override;

    // One tick: shows a finished result, else (automatic translation on) queues a changed
    // original of the current pair, or starts the newest queued one.
    void observingTask();
    // The current pair's original as a forced request (runs at once).
    void forceTranslate();
    void toggleAutoTranslate();
    void invokeTranslation(const wb::AttributedText& original, bool force);
    // Starts the newest queued request (nothing while the editor's loop or a worker runs).
    void execTranslation();
    // The selected row into the current pair (while the window and work space are shown).
    bool applyToDocument();
    // The selected row into `pair`: true when written, or with nothing to write; false when no
    // row is selected, the user cancels or a worker runs.
    bool applyToPairOnEditor(TUPair* pair);

    bool isNowTranslating() const { return worker_.isTranslating(); }
    bool isNeedUpdateDisplay() const { return worker_.isDisplayNeeded(); }
    qsizetype queuedCount() const { return worker_.queuedCount(); }
    const QStringList& results() const { return results_; }
    // The original the shown results belong to.
    const wb::AttributedText& resultOriginal() const { return resultOriginal_; }

    void updateApplyButtonState();
    // Every row as tall as the tallest result in the column's width.
    void updateTableRowHeight();
    void setAsk(Ask ask) { ask_ = std::move(ask); }

protected:
    // The rows follow the table's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showResults();

    wb::editor::TUPairCon& con_;
    QPointer<QWidget> content_;
    QTableWidget* table_ = nullptr;
    QTextEdit* original_ = nullptr;
    QCheckBox* auto_ = nullptr;
    QPushButton* translate_ = nullptr;
    QPushButton* apply_ = nullptr;
    QProgressBar* spin_ = nullptr;
    QLabel* label_ = nullptr;
    QTimer timer_;
    wb::AttributedText current_;
    wb::AttributedText resultOriginal_;
    QStringList results_;
    int defaultRowHeight_ = 0;
    Ask ask_;
    wb::ObserverToken forceObserver_;
    TRNewestRequestWorker<TRAnotherInterpretRequest, QStringList> worker_;
};

}  // namespace wb::webaids::aids
