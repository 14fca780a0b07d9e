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

int JEVerifyTranManagerEJ::verifyTranslatePair(TUPair& pair, TRDicManager* dicManager,
                                               bool useDicColor, bool forceMT) {
    pair.syncSentenceTran();
    const char* tran = pair.sentence().tranTextBuffer();
    if (tran && std::strlen(tran) > std::size_t(kTRMaxOrigLength)) return kTRErrTooLong;

    auto session = this->session();
    // The program's memory; the one without databases finds nothing.
    const std::shared_ptr<TransMemController> memory = TransMemController::sharedTransMemController();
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
                resultPhrase = TRPhrase{};
                sourcePhrase = TRPhrase{};
                pattern[0] = '\0';
            }
        }
        uint32_t length = kTRTextSize;
        // The analysis data for the colours comes with the translation when the server can
        // send both in one answer.
        const auto info = useDicColor ? TRTranInfo::tranInfo() : nullptr;
        int infoCode = kTSErrNotInit;
        const int code = session.send([&](TRTranSrv& e) {
            if (auto* remote = info ? dynamic_cast<wb::engine_server::RemoteTranSrv*>(&e) : nullptr) {
                uint32_t infoLength = kTRInfoSize;
                TRPhrase first{}, second{};
                const int r = remote->translateSimpleWithInfo(
                    _clientID, 0, source, pattern, &length, result, &sourcePhrase, &resultPhrase,
                    &infoCode, &infoLength, info->info(), &first, &second);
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
        result[kTRTextSize - 1] = '\0';
        pair.setTailEdit(trandata_to_attrstring(result, &resultPhrase), true);
        if (!useDicColor) return code;
        if (infoCode == kTSErrNotInit) {
            // The record holds 64,000 bytes of data; its length word is not part of them.
            uint32_t infoLength = kTRInfoSize;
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

void JEVerifyTranManagerEJ::colourTailEdit(TUPair& pair, const char* result, const TRInfo* info,
                                           TRDicManager* dicManager) const {
    QList<TRTranAttribute> words;
    if (dictionaryRangesOfInfo(result, info, words) < 0 || !dicManager) return;
    const QMap<int, QColor>& colours = dicManager->dicColors();
    wb::AttributedText& text = pair.tailEditString();
    for (const TRTranAttribute& word : words) {
        const auto colour = colours.constFind(word.dicID);
        if (word.range.length <= 0 || colour == colours.constEnd()) continue;
        if (word.range.location < 0 || word.range.location + word.range.length > text.length())
            continue;
        text.addAttribute(QString::fromLatin1(kTUForegroundColorAttributeName), *colour,
                          word.range);
    }
}
