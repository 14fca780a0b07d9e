#include "jeverify_trans_manager.h"

#include <cstring>

#include "wb/engine_session.h"
#include "wb/phrase_text.h"
#include "wb/system_log.h"
#include "wb/transmem_controller.h"
#include "wb/trbuffers.h"
#include "wb/tupair.h"

namespace {

// The longest translation the bundle back-translates, in Shift-JIS bytes.
constexpr std::size_t kMaxVerifyBytes = 2048;
// The memory status of a pattern hit.
constexpr uint16_t kPatternHit = 768;

}  // namespace

JEVerifyTransManager& JEVerifyTransManager::sharedVerifyTransManager() {
    static JEVerifyTransManager* shared =
        new JEVerifyTransManager(JEVerifyTranSrvController::sharedTranSrvController());
    return *shared;
}

JEVerifyTransManager::JEVerifyTransManager(TRTranSrvController& holder) : holder_(holder) {}

// Terminating at destruction too: a second terminate does nothing.
JEVerifyTransManager::~JEVerifyTransManager() { terminate(); }

bool JEVerifyTransManager::connectIfNeeded() {
    if (terminated_) return false;
    if (!connected_) connected_ = holder_.connect() >= 0;
    return connected_;
}

int JEVerifyTransManager::verifyTranslate(TUPair& pair, bool /*useDicColor*/, bool forceMT) {
    if (!connectIfNeeded()) return -1;
    pair.syncSentenceTran();
    const char* tran = pair.sentence().tranTextBuffer();
    if (tran && std::strlen(tran) > kMaxVerifyBytes) return -1000;  // nothing sent

    TRTranSrv* proxy = holder_.tranSrvProxy();  // first: it may connect again, with a new ID
    wb::EngineSession session(proxy, holder_.clientIDPublisher(), holder_.engineLock());
    std::shared_ptr<TransMemController> memory = TransMemController::sharedTransMemController();
    for (;;) {
        uint16_t status = 0;
        TRText source{};
        TRPhrase sourcePhrase{};
        pair.sentence().getTranText(source, &sourcePhrase);
        TRText result{};
        TRPhrase resultPhrase{};
        TRText pattern{};
        if (memory && !forceMT && (memory->bExact() || memory->bPattern() || memory->bFuzzy())) {
            const int found =
                memory->tmTranslateJEVerify(source, pattern, &sourcePhrase, &resultPhrase, &status);
            if (found < 0) {
                resultPhrase = TRPhrase{};
                sourcePhrase = TRPhrase{};
                pattern[0] = '\0';
            }
        }
        uint32_t length = kTRTextSize;
        const int code = session.send([&](TRTranSrv& e) {
            return e.TS_translateSimple(session.clientID(), 0, source, pattern, &length, result,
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
        return code;
    }
}

void JEVerifyTransManager::setModeAndDict() { connectIfNeeded(); }

void JEVerifyTransManager::terminate() {
    if (terminated_) return;
    terminated_ = true;
    if (!connected_) return;  // never used: nothing to tell a server
    {
        TRTranSrv* proxy = holder_.tranSrvProxy();
        wb::EngineSession session(proxy, holder_.clientIDPublisher(), holder_.engineLock());
        // The standard dictionary list, so that the server keeps nothing of ours.
        session.send([&](TRTranSrv& e) { return e.TS_setDictName(session.clientID(), "\tS01"); });
    }
    holder_.disconnect();
    connected_ = false;
}
