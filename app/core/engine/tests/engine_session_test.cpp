// The engine lock and the session: one non-recursive mutex, its holding thread, and the
// TS_lock/TS_unlock bracket of every message.
#include "wb/engine_session.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "wb/apptest/checking_transrv.h"
#include "wb/system_log.h"
#include "wb/testsupport/recording_transrv.h"

namespace {

using wb::EngineSession;
using wb::apptest::CheckingTranSrv;
using wb::testsupport::RecordingTranSrv;

// The leading exit gives a known start, whatever ran before in this process. An id of 0 means no
// mutex, a second init keeps the existing one, and one made after an exit gets a different id. The
// last init matters: it leaves a mutex in place for the tests that follow.
TEST(EngineAccessLock, InitTwiceMakesOneAndExitForgetsIt) {
    wb::ExitEngineAccessCriticalSection();
    EXPECT_FALSE(wb::engineAccessMutexExists());
    wb::InitEngineAccessCriticalSection();
    const auto first = wb::engineAccessMutexId();
    wb::InitEngineAccessCriticalSection();
    EXPECT_EQ(wb::engineAccessMutexId(), first);
    wb::ExitEngineAccessCriticalSection();
    EXPECT_EQ(wb::engineAccessMutexId(), 0u);
    wb::ExitEngineAccessCriticalSection();  // a second exit is harmless
    wb::InitEngineAccessCriticalSection();
    EXPECT_NE(wb::engineAccessMutexId(), first);
}

// The checker wraps the recorder, so each message is first checked and then written down in order.
// Three calls give seven messages, because init goes out bare while each send adds its own TS_lock
// and TS_unlock.
TEST(EngineAccessLock, SessionHoldsTheMutexAndBracketsEachMessage) {
    RecordingTranSrv fake;
    CheckingTranSrv engine(fake);
    EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    {
        EngineSession session(&engine);
        ASSERT_TRUE(session.ready());
        EXPECT_TRUE(wb::engineAccessHeldByCurrentThread());
        EXPECT_EQ(session.init("/home"), 0);
        EXPECT_EQ(session.send([](TRTranSrv& e) { return e.TS_clearCache(0); }), 0);
        EXPECT_EQ(session.send([](TRTranSrv& e) { return e.TS_setmode(0, "WP"); }), 0);
    }
    EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    EXPECT_TRUE(engine.violations().empty());
    EXPECT_EQ(fake.lockViolations(), 0);
    std::vector<std::string> all;
    for (const auto& c : fake.calls()) all.push_back(c.message);
    EXPECT_EQ(all, (std::vector<std::string>{"TS_init", "TS_lock", "TS_clearCache", "TS_unlock",
                                             "TS_lock", "TS_setmode", "TS_unlock"}));
}

// Both calls go straight to the wrapper instead of through send, so nothing brackets them. The
// first breaks both rules and gives two entries, the second only the bracket rule.
TEST(EngineAccessLock, CheckerCatchesMessagesOutsideTheLockOrTheBracket) {
    RecordingTranSrv fake;
    CheckingTranSrv engine(fake);
    engine.TS_clearCache(0);  // neither the mutex nor the bracket
    {
        EngineSession session(&engine);
        engine.TS_setmode(0, "");  // the mutex but no bracket
    }
    const auto v = engine.violations();
    EXPECT_EQ(v, (std::vector<std::string>{"TS_clearCache: engine mutex not held",
                                           "TS_clearCache: outside TS_lock/TS_unlock",
                                           "TS_setmode: outside TS_lock/TS_unlock"}));
}

// The session lives inside the EXPECT_THROW block, so unwinding destroys it before the checks
// below run.
TEST(EngineAccessLock, UnlockIsSentWhenTheMessageThrowsAndTheMutexIsFreed) {
    RecordingTranSrv fake;
    CheckingTranSrv engine(fake);
    EXPECT_THROW(
        {
            EngineSession session(&engine);
            session.send([](TRTranSrv&) -> int { throw std::runtime_error("engine"); });
        },
        std::runtime_error);
    EXPECT_FALSE(fake.locked());
    EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    EXPECT_TRUE(engine.violations().empty());
}

// Locking a non-recursive mutex twice on one thread would hang, so the inner session gives up
// instead. Its send answers kTSErrFailed and no message reaches the engine.
TEST(EngineAccessLock, NestedSessionIsRefusedWithoutDeadlock) {
    QStringList log;
    wb::setSystemLogSinkForTesting([&](const QString& line) { log << line; });
    RecordingTranSrv fake;
    {
        EngineSession outer(&fake);
        // Destroyed before the outer session, and must not free a mutex it never took.
        EngineSession inner(&fake);
        EXPECT_FALSE(inner.holds());
        EXPECT_EQ(inner.send([](TRTranSrv& e) { return e.TS_clearCache(0); }), kTSErrFailed);
        EXPECT_TRUE(wb::engineAccessHeldByCurrentThread());  // the outer hold stays
    }
    EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    // The sink refers to the local log, so it has to be removed before this test returns.
    wb::setSystemLogSinkForTesting({});
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_EQ(log, QStringList{QStringLiteral("TranManager : nested engine session refused!")});
}

// A null engine still takes the mutex: holds() is true and only ready() is false. The code
// kTSErrNotInit tells this case from a refused nested session, which answers kTSErrFailed.
TEST(EngineAccessLock, WithoutAnEngineObjectMessagesAnswerNotInit) {
    EngineSession session(nullptr);
    EXPECT_TRUE(session.holds());
    EXPECT_FALSE(session.ready());
    EXPECT_EQ(session.init("/x"), kTSErrNotInit);
    EXPECT_EQ(session.send([](TRTranSrv& e) { return e.TS_clearCache(0); }), kTSErrNotInit);
}

TEST(EngineAccessLock, SessionsOfTwoThreadsExcludeEachOther) {
    RecordingTranSrv fake;  // not thread-safe itself: the mutex must serialise it
    CheckingTranSrv engine(fake);
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    auto work = [&] {
        for (int i = 0; i < 500; ++i) {
            EngineSession session(&engine);
            // fetch_add returns the earlier value, so anything but 0 means the other thread is
            // inside its session too.
            if (inside.fetch_add(1) != 0) ++overlaps;
            session.send([](TRTranSrv& e) { return e.TS_clearCache(0); });
            // Runs before the session's destructor, so the counter is back at 0 while the mutex is
            // still held.
            inside.fetch_sub(1);
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_TRUE(engine.violations().empty());
    // 2 threads x 500 rounds x 3 messages (lock, clearCache, unlock) = 3000; a lost or doubled
    // record changes the sum.
    EXPECT_EQ(fake.calls().size(), 3000u);
}

}  // namespace
