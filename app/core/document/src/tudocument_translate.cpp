// Translating the pairs of a document: one displayed pair (translate), all of them
// (translateAll), a loop that returns to the event loop between pairs (translateLoop), and an
// engine warm-up (tryTranslation).

#include <QObject>
#include <QTimer>

#include "wb/trsentence.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace {
// The hint translateAll and translateLoop pass for each pair; translate hands it on unchanged to
// translateSentence.
constexpr uint16_t kUseOwnHint = 0xFFFF;
// Ends a translatePairs run at the pair that returned it, since the pairs after it are not tried.
constexpr int kServerFailed = -2;
constexpr int kVerifyFailed = -3;
// Passed over by both translateAll and translateLoop, so one such pair does not stop the run.
constexpr int kTooLong = -1000;
constexpr int kSkippedByAll = -1003;
}  // namespace

bool TUDocument::forceMachineTranslation() const {
    return TUDocumentContext::instance().currentKeyboardModifiers() & Qt::ShiftModifier;
}

// The verify translation of one pair; prepare: warm the engine up first when the verify
// translator is not ready.
int TUDocument::verifyStep(TUPair& p, bool forceMT, bool prepare) {
    // Readiness comes first: translatePair runs only after the mode and dictionary have been set.
    prepareVerify(prepare);
    return JEVerifyTransExecutor::sharedJEVerifyTransExecutor().translatePair(p, forceMT);
}

void TUDocument::prepareVerify(bool prepare) {
    // The ready flag makes the set-up run once; while it stays set, even a call with prepare true
    // does nothing.
    if (JEVerifyTransExecutor::isTransReadyOK()) return;
    if (prepare) tryTranslation();
    JEVerifyTransExecutor::setModeAndDict();
    JEVerifyTransExecutor::setTransReadyOK(true);
}

// Counts the change and reduces any verify error to kVerifyFailed. An unlocked pair is counted
// even when the verify step fails, because translateUntilVerify has already stored its new
// translation without counting it.
int TUDocument::finishVerify(const PendingVerify& pending, int verifyCode) {
    // A locked pair only gets its back-translation: when that fails, nothing changed.
    if (verifyCode == 0 || !pending.locked) updateChangeCount(ChangeType::Done);
    return verifyCode == 0 ? 0 : kVerifyFailed;
}

// Works in two phases: translateUntilVerify does everything up to the verify translation and fills
// pending only when that step is still due. A null pending.pair therefore means the code is final.
int TUDocument::translate(qsizetype gridIndex, uint16_t hint) {
    PendingVerify pending;
    const int code = translateUntilVerify(gridIndex, hint, &pending);
    if (!pending.pair) return code;
    return finishVerify(pending, verifyStep(*pending.pair, pending.forceMT, pending.prepare));
}

// Translates a run of pairs and then verifies them in one batch. The result holds one code per
// pair tried, so it is shorter than count when kServerFailed ended the run; pairs already waiting
// are still verified.
QList<int> TUDocument::translatePairs(qsizetype gridIndex, qsizetype count, uint16_t hint) {
    QList<int> codes;
    QList<PendingVerify> pending;
    QList<qsizetype> where;
    for (qsizetype g = gridIndex; g < gridIndex + count; ++g) {
        PendingVerify v;
        codes << translateUntilVerify(g, hint, &v);
        // The 0 stored for a waiting pair is only a placeholder, and where remembers its slot. If
        // pairs 0 and 2 of three wait, where is {0, 2} and slot 1 keeps its own code.
        if (v.pair) {
            pending << v;
            where << codes.size() - 1;
        } else if (codes.last() == kServerFailed) {
            break;
        }
    }
    if (pending.isEmpty()) return codes;
    bool prepare = false;
    QList<TUPair*> pairs;
    for (const PendingVerify& v : pending) {
        // One pair that needs the warm-up is enough to ask for it for the whole batch.
        prepare = prepare || v.prepare;
        pairs << v.pair;
    }
    prepareVerify(prepare);
    // One keyboard state for the whole run of pairs, read when it began.
    const QList<int> verified =
        JEVerifyTransExecutor::sharedJEVerifyTransExecutor().translatePairs(pairs,
                                                                           pending[0].forceMT);
    // A result list shorter than the batch counts as failure: the missing entries become -1, which
    // finishVerify turns into kVerifyFailed.
    for (qsizetype k = 0; k < pending.size(); ++k)
        codes[where[k]] = finishVerify(pending[k], k < verified.size() ? verified[k] : -1);
    return codes;
}

// Returns a final code, or 0 with pending filled when the verify step remains; in that case the
// change count is left to finishVerify. A grid index without a pair gives -1.
int TUDocument::translateUntilVerify(qsizetype gridIndex, uint16_t hint, PendingVerify* pending) {
    TUPair* p = pair(gridIndex);
    if (!p) return -1;
    const bool forceMT = forceMachineTranslation();
    bool ok = true;
    const bool tail = useTailEditArea();

    if (useHeadEditArea() && !p->isEnglishTrnsLock()) {
        const bool done = translateFromHeadEdit(*p);
        // Shown before the result is tested, so the pair is redrawn after a failure too.
        if (__pairCon) __pairCon->forceDisplayPairAtIndex(int(gridIndex));
        if (!done) return kServerFailed;
    }
    if (tail) {
        // A locked pair keeps its translation and goes straight to the verify step. No sentence
        // has been translated on this path, so prepare is true.
        if (__useVerifyTranslation && p->isLock()) {
            *pending = {p, forceMT, true, true};
            return 0;
        }
        if (__useMultiLang && p->isEnglishTrnsLock()) {
            if (!translateToTailEdit(*p)) return kServerFailed;
            updateChangeCount(ChangeType::Done);
            return 0;
        }
    }
    if (p->originalString().isEmpty()) {
        p->setTranslate(QString(), true);
        p->setTranslated(true);
        if (tail) p->setTailEdit(QString(), false);
        updateChangeCount(ChangeType::Done);
        return 0;
    }
    // The tag check and the engine read the record, not the displayed text, so the original must
    // be copied there first.
    p->syncSentenceOrig();
    {
        const TRSentence& s = p->sentence();
        const char* orig = s.origTextBuffer() ? s.origTextBuffer() : "";
        const char* tran = s.tranTextBuffer() ? s.tranTextBuffer() : "";
        // Clears the record's translation only; the displayed one stays until syncPairTran
        // replaces it.
        if (_tranManager->checkTemplateTag(orig, tran) == -1) p->clearSentenceTran();
    }
    if (__useMultiLangAsia) {
        if (__pairCon) __pairCon->forceDisplayPairAtIndex(int(gridIndex));
        const bool done = translateToTranslate(*p);
        updateChangeCount(ChangeType::Done);
        return done ? 0 : kServerFailed;
    }
    const int code = _tranManager->translateSentence(p->sentence(), hint, forceMT);
    // A failed pair leaves here neither marked as translated nor counted as changed.
    if (code != 0) return code;
    p->setTranslated(true);
    p->syncPairTran(true);
    if (tail) {
        if (__pairCon) __pairCon->forceDisplayPairAtIndex(int(gridIndex));
        if (__useVerifyTranslation) {
            *pending = {p, forceMT, false, false};
            return 0;
        }
        ok = translateToTailEdit(*p);
    }
    updateChangeCount(ChangeType::Done);
    // Only the tail edit can have failed here; the new translation is stored and counted either
    // way.
    return ok ? 0 : kServerFailed;
}

int TUDocument::translateAll() {
    if (TRDocumentManagerFactory* factory = TUDocumentContext::instance().managerFactory) {
        if (TRDocumentTransMem* memory = factory->transMemController()) {
            wb::NotificationCenter::defaultCenter().post(
                QString::fromLatin1(kTRSetTransMemControllerNotification),
                memory->notificationObject());
            memory->doSearchKindSetting(false);
            memory->doSearchSetting();
        }
    }
    int code = 0;
    for (qsizetype g = 0; g < _pairsOfGrid.size(); ++g) {
        code = translate(g, kUseOwnHint);
        if (code == kTooLong || code == kSkippedByAll) {
            // Reset so that a skipped last pair does not become the result: a run ending in -1000
            // still returns 0.
            code = 0;
            continue;
        }
        if (code != 0) break;
    }
    return code;
}

// Translates the pair at _loopCount and schedules the next one. On an error the count stays at the
// failing pair. Only the first call's code reaches the caller, as the timer's calls discard
// theirs.
int TUDocument::translateLoop() {
    const int code = translate(_loopCount, kUseOwnHint);
    if (code != 0 && code != kTooLong) return code;
    ++_loopCount;
    if (_loopCount < numOfPairs()) {
        // The guard is destroyed with the document, which drops the pending step.
        QTimer::singleShot(10, lifeGuard_.get(), [this] { translateLoop(); });
    }
    return 0;
}

// Sends an empty sentence through the engine, so no pair of the document is touched.
int TUDocument::tryTranslation() {
    TRSentence sentence = TRSentence::sentence();
    sentence.setOrigString(QString());
    sentence.setTranString(QString());
    return _tranManager->translateSentence(sentence, 0, true);
}
