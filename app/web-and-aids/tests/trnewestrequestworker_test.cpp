// The newest-request worker: which requests run, what the main thread gets, and how a run ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <condition_variable>
#include <mutex>

#include "wb/webaids/aids/trnewestrequestworker.h"

namespace wb::webaids {
namespace {

// A work function that records what it is given and, while `hold` is set, waits until released
// (or cancelled) before it answers the text in capitals.
class Gate {
public:
    QStringList ran;
    QList<uint> stackSizes;
    bool hold = false;
    bool sawCancel = false;

    QString work(const QString& text, const std::atomic_bool& cancelled) {
        std::unique_lock lock(mutex_);
        ran << text;
        stackSizes << QThread::currentThread()->stackSize();
        started_ = true;
        changed_.notify_all();
        while (hold && !released_ && !cancelled) changed_.wait_for(lock, std::chrono::milliseconds(1));
        sawCancel = cancelled;
        return text.toUpper();
    }
    void waitStarted() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return started_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    QStringList ranSoFar() {
        std::lock_guard lock(mutex_);
        return ran;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool released_ = false;
};

using Worker = TRNewestRequestWorker<QString, QString>;

Worker makeWorker(Gate& gate, QObject* context = nullptr, std::function<void()> finished = {}) {
    return Worker([&gate](const QString& t, const std::atomic_bool& c) { return gate.work(t, c); },
                  [](const QString& a, const QString& b) { return a == b; }, context,
                  std::move(finished));
}

// Starts a forced request that the gate holds until released or cancelled.
void startHeld(Worker& worker, Gate& gate, const QString& text) {
    gate.hold = true;
    worker.request(text, true);
    gate.waitStarted();
}

TEST(NewestRequestWorkerTest, RequestsQueuedDuringARunLeaveOnlyTheNewestToRunNext) {
    Gate gate;
    Worker worker = makeWorker(gate);
    startHeld(worker, gate, QStringLiteral("zero"));
    EXPECT_TRUE(worker.isTranslating());
    for (const char* text : {"one", "two", "three"}) worker.request(QString::fromLatin1(text), false);
    EXPECT_FALSE(worker.start());  // a worker runs
    gate.release();
    worker.wait();
    EXPECT_FALSE(worker.isTranslating());
    QString result;
    ASSERT_TRUE(worker.takeResult(result));
    EXPECT_EQ(result, QStringLiteral("ZERO"));
    EXPECT_FALSE(worker.takeResult(result));  // taken once
    EXPECT_TRUE(worker.start());
    worker.wait();
    EXPECT_EQ(gate.ranSoFar(), (QStringList{QStringLiteral("zero"), QStringLiteral("three")}));
    EXPECT_EQ(worker.queuedCount(), 0);
    ASSERT_TRUE(worker.takeResult(result));
    EXPECT_EQ(result, QStringLiteral("THREE"));
}

TEST(NewestRequestWorkerTest, AnUnforcedRepeatWaitsQueuedAndAForcedOneRuns) {
    struct Case {
        const char* name;
        const char* second;
        bool force;
        bool runs;
    };
    const Case cases[] = {
        {"same, unforced", "text", false, false},
        {"same, forced", "text", true, true},
        {"other, unforced", "other", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        Worker worker = makeWorker(gate);
        worker.request(QStringLiteral("text"), false);
        ASSERT_TRUE(worker.start());
        worker.wait();
        worker.request(QString::fromLatin1(c.second), c.force);
        if (!c.force) {
            EXPECT_EQ(worker.start(), c.runs);
        }
        worker.wait();
        EXPECT_EQ(gate.ranSoFar().size(), c.runs ? 2 : 1);
        EXPECT_EQ(worker.queuedCount(), c.runs ? 0 : 1);
    }
}

TEST(NewestRequestWorkerTest, WorkRunsOnItsOwnThreadWithAnEightMegabyteStack) {
    Gate gate;
    Worker worker = makeWorker(gate);
    worker.request(QStringLiteral("a"), true);
    worker.wait();
    ASSERT_EQ(gate.stackSizes.size(), 1);
    EXPECT_EQ(gate.stackSizes.first(), 8u * 1024 * 1024);
}

// The end of a run reaches the main thread as a queued call, even while the main thread is busy
// waiting for the worker (no dead lock), and the result is there by then.
TEST(NewestRequestWorkerTest, TheEndOfARunIsHandedOverQueuedToTheMainThread) {
    Gate gate;
    QObject context;
    QStringList seen;
    Worker* self = nullptr;
    Worker worker = makeWorker(gate, &context, [&] {
        QString result;
        seen << (QThread::currentThread() == qApp->thread() ? QStringLiteral("main") : QStringLiteral("worker"));
        if (self && self->takeResult(result)) seen << result;
    });
    self = &worker;
    worker.request(QStringLiteral("hello"), true);
    worker.wait();
    EXPECT_TRUE(seen.isEmpty());  // not called from the worker, nor while waiting
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("main"), QStringLiteral("HELLO")}));
}

TEST(NewestRequestWorkerTest, CancellingEndsARunningWorkSoonAndItsResultStillArrives) {
    Gate gate;
    Worker worker = makeWorker(gate);
    startHeld(worker, gate, QStringLiteral("long"));
    worker.cancel();
    worker.wait();
    EXPECT_TRUE(gate.sawCancel);
    QString result;
    EXPECT_TRUE(worker.takeResult(result));
    // The next run starts uncancelled.
    gate.hold = false;
    worker.request(QStringLiteral("next"), true);
    worker.wait();
    EXPECT_FALSE(gate.sawCancel);
}

TEST(NewestRequestWorkerTest, DestroyingWaitsForARunningWorker) {
    Gate gate;
    {
        Worker worker = makeWorker(gate);
        startHeld(worker, gate, QStringLiteral("x"));
        gate.release();
    }
    EXPECT_EQ(gate.ranSoFar(), QStringList{QStringLiteral("x")});
}

}  // namespace
}  // namespace wb::webaids
