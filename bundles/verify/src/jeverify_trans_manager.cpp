#include "jeverify_trans_manager.h"

#include "wb/engine_session.h"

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

int JEVerifyTransManager::verifyTranslate(TUPair& /*pair*/, bool /*useDicColor*/,
                                          bool /*forceMT*/) {
    if (!connectIfNeeded()) return -1;
    // The back-translation of the pair is not there yet: a failure, the pair left as it was.
    return -1;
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
