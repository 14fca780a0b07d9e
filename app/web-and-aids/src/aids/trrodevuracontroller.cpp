/*
 * Translates one original sentence through a worker and keeps the outcome, a working pair plus the
 * links between its words and their translations, for a pane to show. Requests wait in the worker,
 * and a repeating timer either collects a finished result or starts waiting work. When the user
 * picks another candidate word, the engine is run on a copy of the pair, which replaces the kept
 * one only on success. Text reaches the document only through the apply step, which can ask the
 * user first. Calls that need the engine directly are refused while the worker is translating.
 */
#include "wb/webaids/aids/trrodevuracontroller.h"

#include "tr_pair_access.h"

#include "wb/document_engine_adapters.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tupaircon.h"
#include "wb/server_services.h"
#include "wb/string_tables.h"
#include "wb/trbuffers.h"
#include "wb/trdicmanager.h"
#include "wb/trapppreference.h"
#include "wb/trtranmanager.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tupair.h"

namespace wb::webaids::aids {

namespace {

constexpr char kTable[] = "TRRodevura";
constexpr int kResultInterval = 1000;

QString text(const char* key) {
    return wb::localizedString(QString::fromLatin1(kTable), QString::fromLatin1(key));
}

// The word links of the engine's current sentence, in the caller's hold.
QList<TRRodevuraEquivInfo> buildInfos(TRTranManager& manager, wb::EngineSession& session,
                                      const TUPair& pair) {
    // Both callbacks capture by reference, so the source must be used up before this function
    // returns.
    TRRodevuraEquivSource source{
        [&](int position, QList<wb::TextRange>& org, QList<wb::TextRange>& tran, int& word) {
            return manager.getEquivOrigRanges(session, org, tran, 0, position, &word,
                                              pair.sentence());
        },
        [&](int word) { return manager.yakugoListOfWordNum(session, word, true); }};
    return TRBuildEquivInfos(pair.origString(), source);
}

// The engine side of the document, given its translation options and dictionary list.
TRTranManager* sendDocumentSettings(TUDocument& document) {
    // Without a translation manager nothing is sent and the result is null; a missing dictionary
    // manager only skips the dictionary list.
    TRTranManager* manager = TREngineTranManager(document);
    if (!manager) return nullptr;
    manager->setTranMode();
    if (TRDicManager* dictionaries = TREngineDicManager(document)) dictionaries->setDictName();
    return manager;
}

TRAppPreference& appPref() { return TUDocumentContext::instance().appPref(); }

}  // namespace

// There are three outcomes. An empty original gives no pair at all, a missing manager or a failed
// translation gives a pair without links, and success gives both, so a reader must test the pair
// and the links separately.
TRRodevuraResult TRRodevuraTranslate(const TRRodevuraRequest& request) {
    TRRodevuraResult result;
    if (request.original.text().isEmpty()) return result;
    auto pair = std::make_shared<TUPair>();
    pair->setOrigin(request.original, false);
    pair->syncSentenceOrig();
    result.workPair = pair;
    TRTranManager* manager = request.tranManager;
    if (!manager) return result;
    manager->setTranMode();
    if (request.dicManager) request.dicManager->setDictName();
    wb::EngineSession session = manager->session();
    char pattern[kTRTextSize] = {};
    // Zero means success here. The engine works on the pair's own sentence, which is why the
    // original is synced into it before this call and the translation synced out after it.
    if (manager->translateSentence(session, pair->sentence(), pattern, -1, true) != 0)
        return result;
    pair->syncPairTran(true);
    // The links are read from the same session that has just translated, while this sentence is
    // still its current one.
    result.infos = buildInfos(*manager, session, *pair);
    return result;
}

// Two requests count as equal when their originals match; the engine pointers play no part in the
// comparison.
TRRodevuraController::TRRodevuraController(wb::editor::TUPairCon& con)
    : con_(con),
      worker_([](const TRRodevuraRequest& r, const std::atomic_bool&) { return TRRodevuraTranslate(r); },
              [](const TRRodevuraRequest& a, const TRRodevuraRequest& b) {
                  return a.original == b.original;
              }) {
    timer_.setInterval(kResultInterval);
    connect(&timer_, &QTimer::timeout, this, &TRRodevuraController::timerTask);
}

TRRodevuraController::~TRRodevuraController() { forceStopCurrentTask(); }

void TRRodevuraController::startObservingTimer() { timer_.start(); }

// Blocks until the worker is done and then stops the timer, so no tick collects a result until
// startObservingTimer runs again.
void TRRodevuraController::forceStopCurrentTask() {
    worker_.wait();
    timer_.stop();
}

// The managers are looked up here because the translating function sees nothing but the request.
TRRodevuraRequest TRRodevuraController::makeRequest(const wb::AttributedText& original) const {
    TUDocument& document = con_.document();
    return {original, TREngineTranManager(document), TREngineDicManager(document)};
}

// A forced request tries to start at once, while an unforced one is left for a timer tick, up to
// 1000 ms later.
void TRRodevuraController::execTranslation(const wb::AttributedText& original, bool force) {
    worker_.enqueue(makeRequest(original), force);
    if (force) execTranslation();
}

// While the pair controller is in its loop nothing is started, and a later tick tries again. The
// spinner appears only when the worker reports that it really started.
void TRRodevuraController::execTranslation() {
    if (con_.isLoop()) return;
    if (worker_.start() && showSpin_) showSpin_(true);
}

void TRRodevuraController::timerTask() {
    TRRodevuraResult result;
    if (worker_.takeResult(result)) {
        // Both members are set before the callback, because the listener reads them back through
        // blocks() and workTranslation().
        workPair_ = std::move(result.workPair);
        infos_ = std::move(result.infos);
        if (showSpin_) showSpin_(false);
        if (resultChanged_) resultChanged_();
        return;
    }
    execTranslation();
}

QString TRRodevuraController::workTranslation() const {
    return workPair_ ? workPair_->tranString() : QString();
}

QList<TRRodevuraBlock> TRRodevuraController::blocks() const {
    if (!workPair_) return {};
    return TRLayoutRodevuraBlocks(workPair_->origString(), workPair_->tranString(), infos_);
}

// The index is the candidate's place in the word's full list, as the menu item stores it. A false
// return leaves the kept pair and links as they were.
bool TRRodevuraController::yakugoDidChange(int wordNumber, int index) {
    if (index < 0 || !workPair_ || worker_.isTranslating()) return false;
    TRTranManager* manager = sendDocumentSettings(con_.document());
    if (!manager) return false;
    auto pair = std::make_shared<TUPair>();
    pair->setOrigin(workPair_->originalString(), false);
    // The engine gets a copy of the sentence, so a choice it refuses cannot alter the pair on
    // show.
    pair->setSentence(TRSentence(&workPair_->sentence()));
    bool chosen = false;
    QList<TRRodevuraEquivInfo> infos;
    {
        wb::EngineSession session = manager->session();
        if (manager->setInfoWithSentence(session, pair->sentence()) == 0) {
            manager->yakugoListOfWordNum(session, wordNumber, true);
            // The choice is the user's for this sentence only: the engine does not learn it.
            manager->setLearn(session, false);
            // The sentence is read back only if the engine accepted the word. The two calls report
            // differently: zero or more is success for the first, exactly zero for the second.
            chosen = manager->setWordOfWordNum(session, wordNumber, index) >= 0 &&
                     manager->getSentenceAfterTranslate(session, pair->sentence()) == 0;
            if (chosen) {
                pair->syncPairTran(true);
                infos = buildInfos(*manager, session, *pair);
            }
        }
    }
    // Learning back as the document has it, through its modes: switching learning on again
    // (setLearn YES) would make the engine learn the choices of its current sentence, which
    // is the one just chosen.
    manager->setTranMode();
    if (!chosen) return false;
    infos_ = std::move(infos);
    workPair_ = std::move(pair);
    if (resultChanged_) resultChanged_();
    return true;
}

// Loads the kept sentence into a new session and copies only the candidate lists, matched by word
// number; the translation stays. An entry numbered 3 takes the list of the fresh entry 3, and an
// entry numbered -1 is left alone.
bool TRRodevuraController::forceUpdateYakugoList() {
    if (!workPair_ || worker_.isTranslating()) return false;
    TRTranManager* manager = sendDocumentSettings(con_.document());
    if (!manager) return false;
    wb::EngineSession session = manager->session();
    if (manager->setInfoWithSentence(session, workPair_->sentence()) != 0) return false;
    const QList<TRRodevuraEquivInfo> fresh = buildInfos(*manager, session, *workPair_);
    for (TRRodevuraEquivInfo& info : infos_)
        for (const TRRodevuraEquivInfo& f : fresh)
            if (f.wordNumber == info.wordNumber && info.wordNumber != -1) info.yakugo = f.yakugo;
    if (resultChanged_) resultChanged_();
    return true;
}

bool TRRodevuraController::ask(const QString& titleKey, const QString& messageKey) {
    if (ask_) return ask_(text(titleKey.toLatin1().constData()), text(messageKey.toLatin1().constData()));
    return TRAskBeforeApply(con_, QString::fromLatin1(kTable), titleKey, messageKey);
}

// True also covers having nothing to write, such as no pair or an empty translation. False means
// the worker was busy, the user declined or the write failed.
bool TRRodevuraController::applyToPairOnEditor(TUPair* pair) {
    if (worker_.isTranslating()) return false;
    if (!pair || !workPair_) return true;
    const QString section = QString::fromLatin1(wb::editor::kTRWorkSpaceSection);
    const QString hideKey = QStringLiteral("TRHideApplyMessage");
    // A translation of another original is never written unasked; the box only hides the
    // question about replacing a translation.
    if (pair->origString() != workPair_->origString() &&
        !ask(QStringLiteral("Different Original Text Title"),
             QStringLiteral("Different Original Text Message")))
        return false;
    if (!appPref().boolForSection(section, hideKey) && !pair->tranString().isEmpty() &&
        !workPair_->tranString().isEmpty() &&
        !ask(QStringLiteral("Overwrite Translated Text Title"),
             QStringLiteral("Overwrite Translated Text Message")))
        return false;
    // An empty result stops here, so it never wipes a translation already in the pair.
    if (workPair_->tranString().isEmpty()) return true;
    if (!TRWriteTranslationAsOneStep(con_, *pair, workPair_->tranString())) return false;
    TUDocument& document = con_.document();
    TRTranManager* manager = TREngineTranManager(document);
    if (manager && manager->language() == 1 && document.useVerifyTranslation() &&
        appPref().boolForSection(QString::fromLatin1(kTable),
                                 QStringLiteral("TRVerifyTranOnApplying"))) {
        // The ready flag keeps the mode and dictionary setup from being repeated on each apply.
        if (!JEVerifyTransExecutor::isTransReadyOK()) {
            JEVerifyTransExecutor::setModeAndDict();
            JEVerifyTransExecutor::setTransReadyOK(true);
        }
        JEVerifyTransExecutor::sharedJEVerifyTransExecutor().translatePair(*pair, false);
    }
    return true;
}

}  // namespace wb::webaids::aids
