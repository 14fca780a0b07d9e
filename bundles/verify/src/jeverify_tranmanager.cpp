/*
 * Sends the translations of sentence pairs back through the engine and puts the answers into the
 * pairs' tail edits, coloured by dictionary on request. For each sentence the translation memory
 * may first supply a pattern, which goes to the engine with the text. The single path does all
 * this for one pair; the batch path prepares every pair, sends them in one session and matches the
 * answers up again by index. A pattern the engine refuses is retried without the memory, in the
 * batch path through the single one. Negative codes are failures throughout.
 */
#include "jeverify_tranmanager.h"

#include <QColor>
#include <algorithm>
#include <cstring>
#include <memory>

#include "wb/engine_server/remote_transrv.h"
#include "wb/phrase_text.h"
#include "wb/system_log.h"
#include "wb/transmem_controller.h"
#include "wb/trdicmanager.h"
#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tupair.h"

namespace {

// The memory status of a pattern hit.
constexpr uint16_t kPatternHit = 768;

}  // namespace

JEVerifyTranManagerEJ::JEVerifyTranManagerEJ(TRTranSrvController& holder) : holder_(&holder) {}

void JEVerifyTranManagerEJ::renewClientID() {
    // An engine in this process has one client, 0.
    _clientID = holder_->useEngineFramework() ? 0 : holder_->clientIDPublisher();
}

bool JEVerifyTranManagerEJ::memoryMethodOn() const {
    const QString section = QStringLiteral("TRTranslateGenerateMethod");
    return prefBool(section, QStringLiteral("TRKanzenChkBtn")) ||
           prefBool(section, QStringLiteral("TRBunkeiChkBtn")) ||
           prefBool(section, QStringLiteral("TRRuijiChkBtn"));
}

// With useDicColor set, the code returned after a successful translation is that of the analysis
// data, not that of the translation.
int JEVerifyTranManagerEJ::verifyTranslatePair(TUPair& pair, TRDicManager* dicManager,
                                               bool useDicColor, bool forceMT) {
    pair.syncSentenceTran();
    const char* tran = pair.sentence().tranTextBuffer();
    // Checked before the session is opened, so an overlong text never waits for the engine.
    // Exactly kTRMaxOrigLength bytes still pass.
    if (tran && std::strlen(tran) > std::size_t(kTRMaxOrigLength)) return kTRErrTooLong;

    auto session = this->session();
    // The program's memory; the one without databases finds nothing.
    const std::shared_ptr<TransMemController> memory = TransMemController::sharedTransMemController();
    // Runs at most twice: the only way back to the top needs forceMT to be false and sets it. The
    // buffers are declared inside, so the second pass starts without the refused pattern.
    for (;;) {
        uint16_t status = 0;
        TRText source{};
        TRPhrase sourcePhrase{};
        pair.sentence().getTranText(source, &sourcePhrase);
        TRText result{};
        TRPhrase resultPhrase{};
        TRText pattern{};
        if (memory && !forceMT && memoryMethodOn()) {
            const int found =
                memory->tmTranslateJEVerify(source, pattern, &sourcePhrase, &resultPhrase, &status);
            if (found < 0) {
                // After a failed lookup the phrases and the pattern may be half filled, so they
                // are emptied and the engine translates from the text alone.
                resultPhrase = TRPhrase{};
                sourcePhrase = TRPhrase{};
                pattern[0] = '\0';
            }
        }
        // Capacity on the way in; the engine gets its address and may change it, so it is set anew
        // in each pass.
        uint32_t length = kTRTextSize;
        // The analysis data for the colours comes with the translation when the server can
        // send both in one answer.
        const auto info = useDicColor ? TRTranInfo::tranInfo() : nullptr;
        // Stands for "no analysis data yet". If it is still there after the translation, as with
        // an engine in this process, the data is asked for separately below.
        int infoCode = kTSErrNotInit;
        const int code = session.send([&](TRTranSrv& e) {
            if (auto* remote = info ? dynamic_cast<wb::engine_server::RemoteTranSrv*>(&e) : nullptr) {
                uint32_t infoLength = kTRInfoSize;
                TRPhrase first{}, second{};
                const int r = remote->translateSimpleWithInfo(
                    _clientID, 0, source, pattern, &length, result, &sourcePhrase, &resultPhrase,
                    &infoCode, &infoLength, info->info(), &first, &second);
                // The length comes from the server and is capped, so that later readers stay
                // inside the buffer.
                info->info()->length = std::min<uint32_t>(infoLength, kTRInfoSize);
                return r;
            }
            return e.TS_translateSimple(_clientID, 0, source, pattern, &length, result,
                                        &sourcePhrase, &resultPhrase);
        });
        if (code < 0) {
            // A pattern the engine did not take: once more without the memory.
            if (status == kPatternHit && !forceMT) {
                forceMT = true;
                continue;
            }
            wb::systemLog(QStringLiteral("JEVerifyTranManagerEJ : translateSimple error!"));
            return code;
        }
        // The text is read as a C string next, so it must end even if the engine filled the whole
        // buffer.
        result[kTRTextSize - 1] = '\0';
        pair.setTailEdit(trandata_to_attrstring(result, &resultPhrase), true);
        if (!useDicColor) return code;
        if (infoCode == kTSErrNotInit) {
            // The record holds 64,000 bytes of data; its length word is not part of them.
            uint32_t infoLength = kTRInfoSize;
            // This request names the client but not the sentence, so it is sent in the same
            // session, before another translation can come between.
            infoCode = session.send([&](TRTranSrv& e) {
                return e.TS_getInfo(_clientID, &infoLength, info->info(), &sourcePhrase,
                                    &resultPhrase);
            });
            info->info()->length = std::min<uint32_t>(infoLength, kTRInfoSize);
        }
        if (infoCode < 0) return infoCode;  // the verify text stays uncoloured
        colourTailEdit(pair, result, info->info(), dicManager);
        return infoCode;
    }
}

QList<int> JEVerifyTranManagerEJ::verifyTranslatePairs(const QList<TUPair*>& pairs,
                                                      TRDicManager* dicManager, bool useDicColor,
                                                      bool forceMT) {
    using Sentence = wb::engine_server::RemoteTranSrv::BatchSentence;
    // Each entry is overwritten later, by an error, an answer or a retry.
    QList<int> codes(pairs.size(), kTSErrNoServer);
    // What each sentence sent needs besides the engine's answer.
    struct Item {
        // The pair's place in the caller's list. It differs from the place in items once a pair is
        // skipped: if pair 1 of 0, 1 and 2 is too long, items[1] has index 2.
        qsizetype index = 0;
        uint16_t status = 0;
        TRText source{};
        TRText pattern{};
        std::shared_ptr<TRTranInfo> info;
    };
    std::vector<Item> items;
    // With room for all pairs reserved here and for sentences below, emplace_back never moves an
    // element, so a sentence can keep referring to the buffers of its item until the batch is
    // done.
    items.reserve(std::size_t(pairs.size()));
    std::vector<Sentence> sentences;
    sentences.reserve(std::size_t(pairs.size()));
    QList<qsizetype> retries;  // pattern hits the engine did not take
    {
        // The inner block ends this session before the retries, since verifyTranslatePair opens
        // one of its own.
        auto session = this->session();
        const std::shared_ptr<TransMemController> memory =
            TransMemController::sharedTransMemController();
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            TUPair& pair = *pairs[i];
            pair.syncSentenceTran();
            const char* tran = pair.sentence().tranTextBuffer();
            if (tran && std::strlen(tran) > std::size_t(kTRMaxOrigLength)) {
                codes[i] = kTRErrTooLong;
                continue;
            }
            // Both vectors grow together, so items[k] and sentences[k] always describe the same
            // pair.
            Item& item = items.emplace_back();
            Sentence& s = sentences.emplace_back();
            item.index = i;
            pair.sentence().getTranText(item.source, &s.origPhrase);
            if (memory && !forceMT && memoryMethodOn()) {
                if (memory->tmTranslateJEVerify(item.source, item.pattern, &s.origPhrase,
                                                &s.tranPhrase, &item.status) < 0) {
                    s.origPhrase = TRPhrase{};
                    s.tranPhrase = TRPhrase{};
                    item.pattern[0] = '\0';
                }
            }
            s.orig = item.source;
            s.pattern = item.pattern;
            if (useDicColor) {
                item.info = TRTranInfo::tranInfo();
                s.info = item.info->info();
            }
        }
        if (sentences.empty()) return codes;
        // Tells a session that never reached the engine from one that did. Once the call below has
        // run, only the results in the sentences count and sessionCode is not looked at.
        bool sent = false;
        const int sessionCode = session.send([&](TRTranSrv& e) {
            sent = true;
            if (auto* remote = dynamic_cast<wb::engine_server::RemoteTranSrv*>(&e))
                return remote->translateBatch(_clientID, sentences);
            // An engine in this process: one after the other.
            for (Sentence& s : sentences) {
                s.result = e.TS_translateSimple(_clientID, s.kind, s.orig, s.pattern, &s.length,
                                                s.tran, &s.origPhrase, &s.tranPhrase);
                // The analysis data is fetched before the next sentence is translated, for the
                // same reason as in the single path.
                if (s.result >= 0 && s.info)
                    s.infoResult =
                        e.TS_getInfo(_clientID, &s.infoLength, s.info, &s.first, &s.second);
                else
                    s.infoResult = s.result;
            }
            return 0;
        });
        if (!sent) {
            // No engine, or the lock refused: every pair answers that, as a single one would.
            for (Sentence& s : sentences) s.result = s.infoResult = sessionCode;
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Item& item = items[k];
            Sentence& s = sentences[k];
            TUPair& pair = *pairs[item.index];
            if (s.result < 0) {
                // kTSErrNoServer is left out because it says nothing about the pattern, so
                // dropping the pattern would not help.
                if (item.status == kPatternHit && !forceMT && s.result != kTSErrNoServer) {
                    retries << item.index;
                    continue;
                }
                wb::systemLog(QStringLiteral("JEVerifyTranManagerEJ : translateSimple error!"));
                codes[item.index] = s.result;
                continue;
            }
            s.tran[kTRTextSize - 1] = '\0';
            pair.setTailEdit(trandata_to_attrstring(s.tran, &s.tranPhrase), true);
            codes[item.index] = s.result;
            if (!useDicColor) continue;
            item.info->info()->length = std::min<uint32_t>(s.infoLength, kTRInfoSize);
            // As for a single pair, the code of the analysis data replaces that of the translation
            // when colours are wanted.
            codes[item.index] = s.infoResult;
            if (s.infoResult >= 0) colourTailEdit(pair, s.tran, item.info->info(), dicManager);
        }
    }
    // Once more without the memory, as a single pair would be.
    for (const qsizetype i : retries)
        codes[i] = verifyTranslatePair(*pairs[i], dicManager, useDicColor, true);
    return codes;
}

// The tail edit must already hold the text of result, because the word ranges found in result are
// applied to it.
void JEVerifyTranManagerEJ::colourTailEdit(TUPair& pair, const char* result, const TRInfo* info,
                                           TRDicManager* dicManager) const {
    QList<TRTranAttribute> words;
    if (dictionaryRangesOfInfo(result, info, words) < 0 || !dicManager) return;
    const QMap<int, QColor>& colours = dicManager->dicColors();
    wb::AttributedText& text = pair.tailEditString();
    for (const TRTranAttribute& word : words) {
        const auto colour = colours.constFind(word.dicID);
        // A word without length, or from a dictionary that has no colour, keeps the plain text
        // colour.
        if (word.range.length <= 0 || colour == colours.constEnd()) continue;
        // A range that does not fit is skipped whole, not clipped: location 8 with length 5 ends
        // at 13 and is dropped in a text of 10 characters.
        if (word.range.location < 0 || word.range.location + word.range.length > text.length())
            continue;
        text.addAttribute(QString::fromLatin1(kTUForegroundColorAttributeName), *colour,
                          word.range);
    }
}
