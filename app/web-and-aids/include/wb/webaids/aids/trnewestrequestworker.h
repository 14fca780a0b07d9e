#pragma once
// Runs the newest of a queue of requests on one worker thread at a time (8 MiB stack), for the
// panes that follow the edited sentence: requests that come while a worker runs wait in the
// queue, and only the newest of them runs next; an unforced request equal to the one last run
// is not run again (it stays queued). The worker builds its result privately; the result is
// moved in under the mutex when the worker ends, and the main thread takes it from there. The
// main thread never waits for the worker except in wait() (closing), and the worker never
// waits for the main thread: the end of a run is handed over through a queued call.
//
//   TRNewestRequestWorker<QString, Result> worker(
//       [](const QString& text, const std::atomic_bool& cancelled) { return translate(text); },
//       [](const QString& a, const QString& b) { return a == b; }, &contextObject,
//       [&] { /* main thread: a result waits */ });
//   worker.request(text, /*force*/ false);
//   worker.start();                  // from a timer: the newest queued request
//   Result r; if (worker.takeResult(r)) show(r);
//
// Thread safety: every member function is for the main thread; Work runs on the worker thread.

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace wb::webaids {

inline constexpr uint kTRWorkerStackSize = 8 * 1024 * 1024;

template <typename Request, typename Result>
class TRNewestRequestWorker {
public:
    // Builds the result of one request on the worker thread; may end early once `cancelled`.
    using Work = std::function<Result(const Request&, const std::atomic_bool& cancelled)>;
    // Whether two requests ask for the same work.
    using Same = std::function<bool(const Request&, const Request&)>;

    // finished: called on context's thread (queued) after each run; context may be null, else
    // it outlives this worker. A call still queued is dropped with its context: a context that
    // goes with this worker's owner keeps the call from reaching a gone owner.
    TRNewestRequestWorker(Work work, Same same, QObject* context = nullptr,
                          std::function<void()> finished = {})
        : work_(std::move(work)), same_(std::move(same)), context_(context),
          finished_(std::move(finished)) {}
    ~TRNewestRequestWorker() { wait(); }
    TRNewestRequestWorker(const TRNewestRequestWorker&) = delete;
    TRNewestRequestWorker& operator=(const TRNewestRequestWorker&) = delete;

    // Queues the request; a forced one is started at once (when no worker runs).
    void request(Request r, bool force) {
        enqueue(std::move(r), force);
        if (force) start();
    }

    // Queues the request without starting it.
    void enqueue(Request r, bool force) {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(r), force});
    }

    // Starts the newest queued request and drops the older ones. Nothing happens while a worker
    // runs or with an empty queue; an unforced request equal to the one last run leaves the
    // queue as it is. True when a worker was started.
    bool start() {
        Request taken;
        {
            std::lock_guard lock(mutex_);
            if (translating_ || queue_.empty()) return false;
            Queued& newest = queue_.back();
            if (!newest.force && inWork_ && same_(newest.request, *inWork_)) return false;
            taken = std::move(newest.request);
            queue_.clear();
            inWork_ = taken;
            translating_ = true;
            cancelled_ = false;
        }
        join();
        thread_.reset(QThread::create([this, taken = std::move(taken)] { run(taken); }));
        thread_->setStackSize(kTRWorkerStackSize);
        thread_->start();
        return true;
    }

    // The worker's result, moved out; false when no finished result waits.
    bool takeResult(Result& into) {
        std::lock_guard lock(mutex_);
        if (!displayNeeded_ || !result_) return false;
        into = std::move(*result_);
        result_.reset();
        displayNeeded_ = false;
        return true;
    }

    bool isTranslating() const {
        std::lock_guard lock(mutex_);
        return translating_;
    }
    bool isDisplayNeeded() const {
        std::lock_guard lock(mutex_);
        return displayNeeded_;
    }
    qsizetype queuedCount() const {
        std::lock_guard lock(mutex_);
        return qsizetype(queue_.size());
    }
    // The request last handed to a worker.
    std::optional<Request> requestInWork() const {
        std::lock_guard lock(mutex_);
        return inWork_;
    }

    // Asks a running worker to end early (its result still arrives).
    void cancel() { cancelled_ = true; }
    // Waits for a running worker to end and forgets its thread.
    void wait() { join(); }

private:
    struct Queued {
        Request request;
        bool force = false;
    };

    void run(const Request& request) {
        Result built = work_(request, cancelled_);
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(built);
            translating_ = false;
            displayNeeded_ = true;
        }
        // Handed over without waiting: the main thread may be waiting for this thread.
        if (context_ && finished_)
            QMetaObject::invokeMethod(context_, finished_, Qt::QueuedConnection);
    }

    void join() {
        if (thread_) thread_->wait();
        thread_.reset();
    }

    Work work_;
    Same same_;
    QObject* context_;
    std::function<void()> finished_;
    mutable std::mutex mutex_;
    std::vector<Queued> queue_;
    std::optional<Request> inWork_;
    std::optional<Result> result_;
    bool translating_ = false;
    bool displayNeeded_ = false;
    std::atomic_bool cancelled_ = false;
    std::unique_ptr<QThread> thread_;
};

}  // namespace wb::webaids
