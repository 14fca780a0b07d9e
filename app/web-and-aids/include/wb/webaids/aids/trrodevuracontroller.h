#pragma once
// The reading aid of one editor window, engine side: translates the requested original on a
// worker thread through the document's translation manager, asks the engine which words of
// the translation belong to each word of the original, lets the user pick another candidate
// for one word, and writes the result into a pair of the editor as one undoable step.
//
//   TRRodevuraController aid(pairCon);
//   aid.startObservingTimer();                 // 1.0 s result timer
//   aid.execTranslation(original, /*force*/ true);
//   ... aid.timerTask() shows the result: aid.blocks(), aid.workTranslation()
//   aid.yakugoDidChange(wordNumber, candidateIndex);
//   aid.applyToPairOnEditor(pair);
//
// The worker builds its work pair and word links privately; the main thread takes them over
// when the worker has ended. Choice, refresh and apply are refused while a worker runs.
// Thread safety: main thread only (the worker is internal).

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "wb/attributed_text.h"
#include "wb/webaids/aids/traidrequest.h"
#include "wb/webaids/aids/trnewestrequestworker.h"
#include "wb/webaids/aids/trrodevura_equiv.h"
#include "wb/webaids/webaids_services.h"

class TUPair;
class TRTranManager;
class TRDicManager;
namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids::aids {

using TRRodevuraRequest = TRAidRequest;

// What one run gives: the work pair (none for an empty original) and its word links.
struct TRRodevuraResult {
    std::shared_ptr<TUPair> workPair;
    QList<TRRodevuraEquivInfo> infos;
};

// The worker's run of one request (any thread): the document's options and dictionary list,
// the translation with hint -1 and forced machine translation, and the word links, in one
// engine session. No work pair for an empty original; no links when the translation fails.
TRRodevuraResult TRRodevuraTranslate(const TRRodevuraRequest& request);

class TRRodevuraController : public QObject, public wb::webaids::TRRodevuraController {
public:
    // Asks the user before the editor's pair is written: title, message; true for OK.
    using Ask = std::function<bool(const QString& title, const QString& message)>;

    explicit TRRodevuraController(wb::editor::TUPairCon& con);
    ~TRRodevuraController() override;

    void startObservingTimer() override;
    void forceStopCurrentTask() override;

    // Queues a request; a forced one starts at once unless the editor's translation loop runs.
    void execTranslation(const wb::AttributedText& original, bool force);
    // Starts the newest queued request (nothing while the loop or a worker runs).
    void execTranslation();
    // Every 1.0 s: shows a finished result, else starts the newest request.
    void timerTask();

    bool isNowTranslating() const { return worker_.isTranslating(); }
    bool isNeedUpdateDisplay() const { return worker_.isDisplayNeeded(); }
    QTimer& resultTimer() { return timer_; }
    // Requests waiting for a worker, and the original last handed to one.
    qsizetype queuedCount() const { return worker_.queuedCount(); }
    wb::AttributedText textInTranslation() const {
        const auto r = worker_.requestInWork();
        return r ? r->original : wb::AttributedText();
    }

    // The shown result.
    const TUPair* workPair() const { return workPair_.get(); }
    const QList<TRRodevuraEquivInfo>& equivInfos() const { return infos_; }
    QString workTranslation() const;
    QList<TRRodevuraBlock> blocks() const;

    // The candidate `index` of word `wordNumber` becomes its translation; the editor's pair is
    // not touched. False when refused or when the engine fails.
    bool yakugoDidChange(int wordNumber, int index);
    // The candidates of the shown words again from the engine.
    bool forceUpdateYakugoList();
    // Writes the result's translation into the editor's pair; false when the user cancels or a
    // worker runs. True without a pair or a result (nothing changes).
    bool applyToPairOnEditor(TUPair* pair);

    // The questions before writing; by default the work space's alert panel.
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    // Called on the main thread whenever the shown result changes.
    void setResultChanged(std::function<void()> changed) { resultChanged_ = std::move(changed); }
    // Called on the main thread with true when a worker starts, false when its result is shown.
    void setShowSpin(std::function<void(bool)> spin) { showSpin_ = std::move(spin); }

private:
    bool ask(const QString& titleKey, const QString& messageKey);
    TRRodevuraRequest makeRequest(const wb::AttributedText& original) const;

    wb::editor::TUPairCon& con_;
    QTimer timer_;
    TRNewestRequestWorker<TRRodevuraRequest, TRRodevuraResult> worker_;
    std::shared_ptr<TUPair> workPair_;
    QList<TRRodevuraEquivInfo> infos_;
    TRTranManager* resultTranManager_ = nullptr;
    TRDicManager* resultDicManager_ = nullptr;
    Ask ask_;
    std::function<void()> resultChanged_;
    std::function<void(bool)> showSpin_;
};

}  // namespace wb::webaids::aids
