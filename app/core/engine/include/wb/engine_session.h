#pragma once
// The process-wide engine lock and the session through which every engine message is sent.
//
// One translation engine object serves the whole process and may be called from the main
// thread and from worker threads. Every message reaches it through an EngineSession:
//
//   wb::EngineSession session(controller.tranSrvProxy());
//   int result = session.send([&](TRTranSrv& engine) {
//       return engine.TS_translateSimple(0, kind, orig, pattern, &length, tran, &op, &tp);
//   });
//   // ... more messages under the same hold ...
//
// A session holds the engine mutex from construction to destruction (one operation) and
// brackets each message it sends with TS_lock/TS_unlock (TS_init excepted). Sessions never
// nest: a thread that already holds the mutex gets an inert session whose messages all
// answer kTSErrFailed (and a log line), instead of a deadlock.
//
// The mutex is not recursive. InitEngineAccessCriticalSection creates it (a second call keeps
// the first), ExitEngineAccessCriticalSection destroys it; a session that finds no mutex
// creates it, so tests and tools need no start-up call. Lock order: the engine mutex first,
// then the translation memory's own lock.
//
// Thread safety: sessions may be made on any thread. Init/Exit belong to start-up and quit,
// when no session is alive.

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "wb/trtransrv.h"

namespace wb {

void InitEngineAccessCriticalSection();
void ExitEngineAccessCriticalSection();
// Whether the mutex exists.
bool engineAccessMutexExists();
// An identity of the current mutex (0 when none): equal values are the same mutex.
unsigned long long engineAccessMutexId();
// Whether the calling thread holds the engine mutex (checking fakes ask this).
bool engineAccessHeldByCurrentThread();

// An engine lock of its own, for an engine apart from the process-wide one (the verify
// bundle's): sessions made with it neither wait for the process-wide mutex nor count as nested
// inside a session holding it. Not recursive either.
class EngineLock {
public:
    bool heldByCurrentThread() const { return owner_.load() == std::this_thread::get_id(); }

private:
    friend class EngineSession;
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};
};

class EngineSession {
public:
    // Takes the engine mutex, or `lock` when given. engine may be null (no engine object could
    // be made): the session still holds the mutex and every message answers kTSErrNotInit.
    explicit EngineSession(TRTranSrv* engine, int clientID = 0, EngineLock* lock = nullptr);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // Whether this session holds the mutex and has an engine.
    bool ready() const { return holds_ && engine_ != nullptr; }
    // Whether this session holds the mutex (false for a nested one).
    bool holds() const { return holds_; }
    int clientID() const { return client_; }

    // Sends one message: TS_lock(client), fn(engine), TS_unlock. fn answers the message's
    // result. TS_unlock is sent even when fn throws (the exception then propagates). A failed
    // TS_lock is returned without calling fn.
    template <class Fn>
    int send(Fn&& fn) {
        if (!holds_) return kTSErrFailed;
        if (!engine_) return kTSErrNotInit;
        const int locked = engine_->TS_lock(client_);
        if (locked < 0) return locked;
        struct Unlock {
            TRTranSrv* engine;
            ~Unlock() { engine->TS_unlock(); }
        } unlock{engine_};
        return std::forward<Fn>(fn)(*engine_);
    }

    // TS_init with the home folder: the one message sent without the client lock.
    int init(const std::string& homePath);

private:
    TRTranSrv* engine_;
    int client_;
    EngineLock* lock_ = nullptr;  // the lock held (own or process-wide)
    bool holds_ = false;
};

}  // namespace wb
