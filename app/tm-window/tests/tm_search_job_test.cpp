// The window's search job over a real memory: never blocking the main thread, stopping,
// superseding, one worker at a time, failures alerted after the job. A seam holds the worker
// just before its search; no test sleeps.
#include "wb/tmwindow/tm_search_job.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

#include "wb/alert.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "memory_fixture.h"

using namespace wb::tmwindow;

namespace {

// Qt allows one application object per process, so an existing one is reused. The argument
// variables are static because Qt keeps referring to them for as long as the application lives.
// The object is not deleted.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "tmwindow_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *a;
}

// A gate the worker waits at until the test opens it.
struct Latch {
    // Guards both flags. The one condition variable serves both directions, worker to test and
    // test to worker, hence notify_all.
    std::mutex m;
    std::condition_variable cv;
    // Neither flag is ever reset, so a latch works once: after release() each later wait() passes
    // straight through.
    bool open = false;
    bool reached = false;
    // Announces the arrival before blocking. The condition variable gives up the mutex while it
    // waits, which lets the test enter waitReached() and release(). If release() came first, the
    // predicate is already true and the worker does not block.
    void wait() {
        std::unique_lock l(m);
        reached = true;
        cv.notify_all();
        cv.wait(l, [this] { return open; });
    }
    void release() {
        std::lock_guard l(m);
        open = true;
        cv.notify_all();
    }
    // Gives false after 20 seconds, so a worker that never arrives fails the test instead of
    // hanging it.
    bool waitReached() {
        std::unique_lock l(m);
        return cv.wait_for(l, std::chrono::seconds(20), [this] { return reached; });
    }
};

// Runs the main thread's event loop until the condition holds. The job hands its result over
// through that loop, so merely waiting would never see it finish. The condition is tested before
// the time limit on each pass, and false is returned after about 20 seconds.
template <class F>
bool spinUntil(F done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The folder and the set-up are declared before the job, so they are destroyed after it and stay
// valid for as long as it exists.
struct Fixture {
    QTemporaryDir dir;
    // No preferences are supplied: the tests put their settings into the request instead.
    TMSearchSetup setup{[] { return nullptr; }, wb::EditionKind::EJ};
    TMSearchJob job{setup};
    std::vector<TMSearchOutcome> shown;
    QString memory;

    // Stores 300 sentences that differ only in their number, from 0 to 299. An exact search
    // therefore has a single hit, while a similar one has many candidates.
    Fixture() {
        app();
        memory = dir.filePath("m.ty2");
        std::vector<std::pair<QString, QString>> pairs;
        for (int i = 0; i < 300; ++i)
            pairs.emplace_back(QString("The cat reads book number %1.").arg(i), "本");
        wb::tmwindow::testing::makeMemory(memory, pairs);
        // Collects each outcome that is handed over, so the size of the list tells how often the
        // window would have been given something to show.
        QObject::connect(&job, &TMSearchJob::finished,
                         [this](const TMSearchOutcome& o) { shown.push_back(o); });
    }
    // Exact matching (0x100) is the default; tests pass 0x400 for similar sentences. The text is
    // kept as typed, and the query is the same text in Shift-JIS.
    TMSearchRequest request(const QString& text, unsigned short bits = 0x100) {
        TMSearchRequest r;
        r.text = text;
        r.query = String2SJIS(text);
        r.bits = bits;
        r.sentLang = 1;
        r.settings.paths = {databasePathForManager(memory)};
        r.settings.maxResults = 50;
        r.settings.cutOff = 50;
        r.settings.mode = 1;
        return r;
    }
};

}  // namespace

// Letters decide the language: "abc" gives 1 even in the JE edition, and a text with Japanese
// characters gives 2 even in EJ. Digits, punctuation and an empty text decide nothing, so the
// edition's own language is taken. With bits 0x220 the text is ignored altogether: "東京" gives 1 in
// EJ and "abc" gives 2 in JE.
TEST(TMSearchJob, SearchLanguage) {
    using wb::EditionKind;
    struct Case {
        QString text;
        unsigned short bits;
        EditionKind edition;
        long lang;
    } cases[] = {
        {"12,345.", 0x100, EditionKind::EJ, 1}, {"東京 station", 0x100, EditionKind::EJ, 2},
        {"東京", 0x220, EditionKind::EJ, 1},     {"", 0x100, EditionKind::EJ, 1},
        {"abc", 0x100, EditionKind::JE, 1},     {"東", 0x100, EditionKind::JE, 2},
        {"12,345.", 0x100, EditionKind::JE, 2}, {"abc", 0x220, EditionKind::JE, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchLanguage(c.text, c.bits, c.edition), c.lang) << c.text.toStdString();
}

TEST(TMSearchJob, HeldSearchKeepsTheMainThreadGoingAndStopShowsWhatWasFound) {
    Fixture f;
    Latch latch;
    // The hook runs on the worker thread, so waiting in it holds the search and not the test.
    f.job.setBeforeSearch([&] { latch.wait(); });
    f.job.start(f.request("The cat reads book number 7.", 0x400));
    ASSERT_TRUE(latch.waitReached());
    // A plain int is enough, because the timer's slot and the condition below both run on the main
    // thread.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    ASSERT_TRUE(spinUntil([&] { return ticks >= 3; })) << "the main thread runs its timers";
    EXPECT_TRUE(f.job.isRunning());
    // Stopping only leaves a request. The job counts as running until the worker's outcome has
    // passed through the event loop.
    f.job.stop();
    EXPECT_TRUE(f.job.isRunning()) << "running until the hand-over";
    latch.release();
    ASSERT_TRUE(spinUntil([&] { return !f.job.isRunning(); }));
    ASSERT_EQ(f.shown.size(), 1u);
    EXPECT_TRUE(f.shown[0].stopAsked);
    // A search that was stopped is not a failure: its result stays at zero or above.
    EXPECT_GE(f.shown[0].result, 0);
}

TEST(TMSearchJob, ASearchAskedMeanwhileStartsAfterTheOldOneAndAloneIsShown) {
    Fixture f;
    // Both searches run the hook and share this latch. It stays open once released, so the second
    // worker is not held.
    auto latch = std::make_shared<Latch>();
    int workersAtOnce = 0, maxAtOnce = 0;
    std::mutex m;
    f.job.setBeforeSearch([&, latch] {
        {
            // The inner block lets go of the mutex before the latch is waited for. If it were held
            // there, a second worker would block on it uncounted and the overlap would go
            // unnoticed.
            std::lock_guard l(m);
            // A second worker starting while the first is held would raise this to 2.
            maxAtOnce = std::max(maxAtOnce, ++workersAtOnce);
        }
        latch->wait();
        std::lock_guard l(m);
        --workersAtOnce;
    });
    f.job.start(f.request("The cat reads book number 7."));
    ASSERT_TRUE(latch->waitReached());
    f.job.stop();
    // Asked while the first worker is still held at the latch, so this request has to wait its
    // turn.
    f.job.start(f.request("The cat reads book number 9."));
    latch->release();
    // Both conditions are needed: one outcome has arrived and no search is left to add another.
    // The sentence with number 9 then proves that the outcome belongs to the second request.
    ASSERT_TRUE(spinUntil([&] { return f.shown.size() == 1 && !f.job.isRunning(); }));
    EXPECT_EQ(maxAtOnce, 1);
    ASSERT_EQ(f.shown[0].hits.size(), 1u);
    EXPECT_EQ(f.shown[0].hits[0].orgSent, "The cat reads book number 9.");
}

TEST(TMSearchJob, ASupersededSearchIsNeverShown) {
    Fixture f;
    // The worker's end is met in two ways: through the event loop alone, and by joining it on the
    // main thread first.
    for (const bool joinAtOnce : {false, true}) {
        Latch latch;
        f.job.setBeforeSearch([&] { latch.wait(); });
        f.job.start(f.request("The cat reads book number 7."));
        ASSERT_TRUE(latch.waitReached());
        f.job.supersede();
        latch.release();
        // Joining must come after the release. The other way round, the main thread would wait for
        // a worker that waits for the main thread.
        if (joinAtOnce) f.job.join();
        ASSERT_TRUE(spinUntil([&] { return !f.job.isRunning(); }));
        // One more pass through the loop, so that an outcome still queued would be caught by the
        // check below.
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.shown.empty());
    }
    // The last hook refers to a latch that ended with its loop pass, so it is removed before
    // another search starts.
    f.job.setBeforeSearch({});
    f.job.start(f.request("The cat reads book number 3."));
    ASSERT_TRUE(spinUntil([&] { return !f.shown.empty(); }));
    EXPECT_EQ(f.shown[0].hits.size(), 1u);
}

TEST(TMSearchJob, AFailingSetUpIsAlertedAfterTheJob) {
    Fixture f;
    wb::ScriptedAlerts alerts;
    TMSearchRequest r = f.request("anything");
    r.settings.paths = {databasePathForManager(f.dir.filePath("missing.ty2"))};
    f.job.start(r);
    // The event loop has not run since start(), so an alert seen here could not have come through
    // the hand-over.
    EXPECT_TRUE(alerts.shown().isEmpty()) << "nothing shown from the worker";
    ASSERT_TRUE(spinUntil([&] { return !f.job.isRunning(); }));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_FALSE(alerts.shown()[0].informativeText.isEmpty());
    // A failure is handed over as an outcome too, told apart by its negative result.
    ASSERT_EQ(f.shown.size(), 1u);
    EXPECT_LT(f.shown[0].result, 0);
    EXPECT_EQ(f.setup.manager().GetDBStatus(0), -1) << "databases closed";
}

TEST(TMSearchJob, NoHitsIsAnEmptyOutcomeWithoutAlert) {
    Fixture f;
    wb::ScriptedAlerts alerts;
    f.job.start(f.request("Nothing like this was stored."));
    ASSERT_TRUE(spinUntil([&] { return !f.job.isRunning(); }));
    ASSERT_EQ(f.shown.size(), 1u);
    // Zero means that the search worked and found nothing; only a negative result stands for a
    // failure.
    EXPECT_EQ(f.shown[0].result, 0);
    EXPECT_TRUE(f.shown[0].hits.empty());
    EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST(TMSearchJob, HitsArriveAdaptedByTheWorkerWithTheMemoryLetGo) {
    Fixture f;
    wb::tmwindow::testing::storePairs(f.memory, {{"Sales were 1,200 units.", "売上は1200個。"}});
    TMSearchRequest r = f.request("Sales were 1500 units.", 0x400);
    r.settings.mode = 0x81;  // figures aligned
    // The engine, on the worker: while it translates, the memory is free for another user
    // (a translation run holding the engine and asking the memory must not wait for it).
    std::atomic<bool> onMainThread{false};
    Latch inEngine;
    // Stands in for the engine: it notes which thread calls it, holds the worker, then returns 0
    // with the translation in Shift-JIS.
    r.translate = [&](const std::string&, const std::string&, std::string& translation,
                      TRPhrase&, TRPhrase&) {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        inEngine.wait();
        translation = String2SJIS("売上は1500個。").toStdString();
        return 0;
    };
    f.job.start(r);
    ASSERT_TRUE(inEngine.waitReached());
    // The lock is tried from a third thread, so that if it is held the test can time out instead
    // of blocking.
    auto memoryTaken = std::async(std::launch::async, [&] { auto held = f.setup.lock(); });
    const bool memoryFree = memoryTaken.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // The engine is let go before the verdict is checked. If the memory were still locked, the
    // helper thread could end only after this release, and the future's destructor waits for that
    // thread.
    inEngine.release();
    EXPECT_TRUE(memoryFree) << "the memory's lock is held while the engine translates";
    ASSERT_TRUE(spinUntil([&] { return !f.job.isRunning(); }));
    EXPECT_FALSE(onMainThread);
    ASSERT_EQ(f.shown.size(), 1u);
    ASSERT_GE(f.shown[0].hits.size(), 1u);
    // Only the adapted fields carry the new figure 1500; the stored original keeps its 1,200.
    const TaiyakuInfo& hit = f.shown[0].hits[0];
    EXPECT_EQ(hit.orgSent, String2SJIS("Sales were 1,200 units.").toStdString()) << "as stored";
    EXPECT_EQ(sjis2unicode(QByteArray::fromStdString(hit.traSearchResult)), "売上は1500個。")
        << "adapted before the hand-over";
}

TEST(TMSearchJob, ASupersededSearchStopsAdaptingItsHits) {
    Fixture f;
    wb::tmwindow::testing::storePairs(f.memory, {{"Sales were 1,200 units.", "売上は1200個。"}});
    int engineCalls = 0;
    TMSearchRequest r = f.request("Sales were 1500 units.", 0x400);
    r.settings.mode = 0x81;  // figures aligned
    r.translate = [&](const std::string&, const std::string&, std::string&, TRPhrase&, TRPhrase&) {
        ++engineCalls;
        // The engine fails on purpose. The calls are what is counted here, and the run that is not
        // superseded still hands over its outcome.
        return -1;
    };
    // The ordinary run comes first as a control: it proves that this request does reach the
    // engine, which gives the zero of the second run its meaning.
    for (const bool superseded : {false, true}) {
        engineCalls = 0;
        f.shown.clear();
        Latch latch;
        // This hook holds the worker after its search and before the hits are adapted, so
        // superseding falls exactly between the two steps.
        f.job.setBeforeAdapt([&] { latch.wait(); });
        f.job.start(r);
        ASSERT_TRUE(latch.waitReached());
        if (superseded) f.job.supersede();
        latch.release();
        ASSERT_TRUE(spinUntil([&] { return !f.job.isRunning(); }));
        QCoreApplication::processEvents();
        if (superseded) {
            EXPECT_EQ(engineCalls, 0) << "hits that will never be shown are not translated";
            EXPECT_TRUE(f.shown.empty());
        } else {
            EXPECT_GT(engineCalls, 0) << "similar hits go to the engine";
            EXPECT_EQ(f.shown.size(), 1u);
        }
    }
}
