/*
 * Gives one thread at a time the use of an engine. A session locks either the lock it is handed or
 * the process-wide mutex, made on first need, and holds it until its destructor runs. A thread
 * that already owns the lock gets a session that holds nothing, and its init answers kTSErrFailed.
 */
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
    EngineLock lock;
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
        // Ids rise and are not reused, so a mutex made after an exit can be told from the one
        // before it; 0 means there is none.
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
    return m && m->lock.heldByCurrentThread();
}

EngineSession::EngineSession(TRTranSrv* engine, int clientID, EngineLock* lock)
    : engine_(engine), client_(clientID) {
    EngineLock* l = lock ? lock : &currentMutex(true)->lock;
    // Reading the owner before locking is enough, since only this thread ever stores its own id
    // there.
    if (l->owner_.load() == std::this_thread::get_id()) {
        // A second hold on the same thread would deadlock on the non-recursive mutex.
        systemLog(QStringLiteral("TranManager : nested engine session refused!"));
        return;
    }
    l->mutex_.lock();
    l->owner_.store(std::this_thread::get_id());
    lock_ = l;
    holds_ = true;
}

EngineSession::~EngineSession() {
    if (!holds_ || !lock_) return;
    // Cleared while still locked: after the unlock it could wipe the id the next holder has just
    // stored.
    lock_->owner_.store(std::thread::id{});
    lock_->mutex_.unlock();
}

int EngineSession::init(const std::string& homePath) {
    if (!holds_) return kTSErrFailed;
    if (!engine_) return kTSErrNotInit;
    return engine_->TS_init(homePath);
}

}  // namespace wb
