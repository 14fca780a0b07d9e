#include "wb/engine_session.h"

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

#include "wb/system_log.h"

namespace wb {
namespace {

// The engine mutex and the thread that holds it.
struct EngineAccessMutex {
    std::mutex mutex;
    std::atomic<std::thread::id> owner{};
    unsigned long long id = 0;
};

// Guards the pointer below (never held while waiting for the engine mutex).
std::mutex& creationLock() {
    static std::mutex lock;
    return lock;
}
EngineAccessMutex* gEngineAccessMutex = nullptr;
unsigned long long gNextMutexId = 1;

EngineAccessMutex* currentMutex(bool create) {
    std::lock_guard guard(creationLock());
    if (!gEngineAccessMutex && create) {
        gEngineAccessMutex = new EngineAccessMutex;
        gEngineAccessMutex->id = gNextMutexId++;
    }
    return gEngineAccessMutex;
}

}  // namespace

void InitEngineAccessCriticalSection() { currentMutex(true); }

void ExitEngineAccessCriticalSection() {
    std::lock_guard guard(creationLock());
    delete gEngineAccessMutex;
    gEngineAccessMutex = nullptr;
}

bool engineAccessMutexExists() { return currentMutex(false) != nullptr; }

unsigned long long engineAccessMutexId() {
    EngineAccessMutex* m = currentMutex(false);
    return m ? m->id : 0;
}

bool engineAccessHeldByCurrentThread() {
    EngineAccessMutex* m = currentMutex(false);
    return m && m->owner.load() == std::this_thread::get_id();
}

EngineSession::EngineSession(TRTranSrv* engine, int clientID) : engine_(engine), client_(clientID) {
    EngineAccessMutex* m = currentMutex(true);
    if (m->owner.load() == std::this_thread::get_id()) {
        // A second hold on the same thread would deadlock on the non-recursive mutex.
        systemLog(QStringLiteral("TranManager : nested engine session refused!"));
        return;
    }
    m->mutex.lock();
    m->owner.store(std::this_thread::get_id());
    holds_ = true;
}

EngineSession::~EngineSession() {
    if (!holds_) return;
    EngineAccessMutex* m = currentMutex(false);
    if (!m) return;
    m->owner.store(std::thread::id{});
    m->mutex.unlock();
}

int EngineSession::init(const std::string& homePath) {
    if (!holds_) return kTSErrFailed;
    if (!engine_) return kTSErrNotInit;
    return engine_->TS_init(homePath);
}

}  // namespace wb
