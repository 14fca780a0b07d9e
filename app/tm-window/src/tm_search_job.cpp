/*
 * Runs translation memory searches on a worker thread, one at a time, and reports each outcome on
 * the object's own thread. start either launches a worker or keeps the newest request as pending;
 * the worker applies the settings and searches under the setup's lock, adapts the hits without it,
 * and queues handOver, which reports and launches the pending request. A serial number tells
 * outcomes apart, and those below staleBelow_ are not reported. Each search has its own two flags:
 * one ends the library's search, the other breaks off the adapting.
 */
#include "wb/tmwindow/tm_search_job.h"

#include <QMetaObject>
#include <algorithm>
#include <chrono>

#include <sys/resource.h>
#include <unistd.h>

#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace wb::tmwindow {

namespace {

// The stop check of the search running on this thread (the library's callback takes no
// argument; it runs on the calling thread).
thread_local const std::atomic<bool>* tlStop = nullptr;
int stopCheck() { return tlStop && tlStop->load() ? 1 : 0; }

// True for an empty text as well. Full-width digits do not count, since only ASCII digits, commas
// and full stops pass.
bool onlyFigures(const QString& text) {
    for (QChar c : text)
        if (!(c.isDigit() && c.unicode() < 0x80) && c != u',' && c != u'.') return false;
    return true;
}

}  // namespace

// Picks the side to search by the text itself. One character above 0x7F makes an EJ search use
// language 2, and a JE text without any uses 1. "1,250.5" says nothing about its language and
// keeps the edition's own, as do empty texts and searches with bit 0x20.
long searchLanguage(const QString& text, unsigned short bits, EditionKind edition) {
    const long own = sourceLanguage(edition);
    if ((bits & 0x20) || text.isEmpty() || onlyFigures(text)) return own;
    const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; });
    if (edition == EditionKind::EJ) return wide ? 2 : own;
    return wide ? own : 1;
}

TMSearchJob::TMSearchJob(TMSearchSetup& setup, QObject* parent) : QObject(parent), setup_(setup) {
    qRegisterMetaType<TMSearchOutcome>();
    defaultDateWords();  // read here, on the main thread, before any worker adapts
}

TMSearchJob::~TMSearchJob() { join(); }

void TMSearchJob::start(const TMSearchRequest& request) {
    if (running_) {
        // The running one ends first; only the newest is shown.
        pending_ = request;
        // With serial 4 running this becomes 5: outcome 4 is dropped and the pending search,
        // launched as 5, is shown. A later request overwrites the pending one, so those in between
        // never run.
        staleBelow_ = serial_ + 1;
        if (stop_) *stop_ = true;
        if (dropped_) *dropped_ = true;
        return;
    }
    launch(request);
}

// How much lower than the window's thread a search runs.
constexpr int kSearchNiceness = 5;

void TMSearchJob::launch(const TMSearchRequest& request) {
    if (worker_) {
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    const quint64 serial = ++serial_;
    // New flags for each search, shared with its worker: asking one search to stop cannot touch
    // the next, and the flags live as long as either side needs them.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto dropped = std::make_shared<std::atomic<bool>>(false);
    stop_ = stop;
    dropped_ = dropped;
    running_ = true;
    TMSearchSetup* setup = &setup_;
    // The hooks are copied, so the worker does not read members that may be set meanwhile. They
    // run on the worker's thread, this one under the setup's lock, the other after it is released.
    const std::function<void()> before = beforeSearch_;
    const std::function<void()> beforeAdapt = beforeAdapt_;
    const DateWords* words = &defaultDateWords();
    worker_ = QThread::create([this, setup, request, serial, stop, dropped, before, beforeAdapt,
                               words] {
        // The search yields to the window's own thread, so that typing and painting stay
        // prompt while it runs on a busy or single processor.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()),
                    getpriority(PRIO_PROCESS, 0) + kSearchNiceness);
        using Clock = std::chrono::steady_clock;
        const auto msSince = [](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        };
        TMSearchOutcome out;
        out.serial = serial;
        out.request = request;
        {
            auto t = Clock::now();
            // Held over both setup and search, so that no other user of the manager can change its
            // list of memories in between.
            auto held = setup->lock();
            const auto failed = setup->apply(request.settings);
            out.setupMs = msSince(t);
            if (failed) {
                out.result = -1;
                out.failure = *failed;
            } else {
                if (before) before();
                t = Clock::now();
                tlStop = stop.get();
                out.result = setup->manager().TMSearch(request.query.constData(), request.bits,
                                                       request.sentLang, &stopCheck);
                tlStop = nullptr;
                if (out.result < 0) {
                    out.failure = sjis2unicode(QByteArray::fromStdString(setup->manager().GetMessage()));
                    // After CloseAll the settings must no longer count as applied, or apply would
                    // skip equal ones and the next search would find nothing open.
                    setup->manager().CloseAll();
                    setup->forgetApplied();
                } else {
                    // The manager keeps an earlier search's list when this one finds nothing.
                    out.hits = setup->manager().GetAllTaiyaku();
                    // With result 0 and 12 entries left over, the list is cut to none.
                    if (out.hits.size() > std::size_t(out.result)) out.hits.resize(std::size_t(out.result));
                }
                out.searchMs = msSince(t);
            }
        }
        // The memory's lock is let go: the engine's may be taken now.
        if (!out.hits.empty()) {
            if (beforeAdapt) beforeAdapt();
            const auto t = Clock::now();
            fixResultData(out.hits, request.query.toStdString(), request.settings.mode,
                          request.translate, *words, [&dropped] { return dropped->load(); });
            out.adaptMs = msSince(t);
        }
        // Also true if the stop came after the search itself had ended, during the adapting.
        out.stopAsked = stop->load();
        // Queued to the object's thread, so serial_, running_ and pending_ are changed there only
        // and need no lock.
        QMetaObject::invokeMethod(
            this, [this, out = std::move(out)]() mutable { handOver(std::move(out)); },
            Qt::QueuedConnection);
    });
    // 8 MiB; the size must be set before the thread starts.
    worker_->setStackSize(8u << 20);
    worker_->start();
    emit started();
}

void TMSearchJob::handOver(TMSearchOutcome outcome) {
    if (outcome.serial != serial_) return;  // not the job that runs
    running_ = false;
    if (worker_) {
        // handing over is the worker's last step, so this wait is short; a QThread must have ended
        // before it is deleted.
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    const bool stale = outcome.serial < staleBelow_;
    if (!stale) {
        if (!outcome.failure.isEmpty() || outcome.result < 0) {
            Alert alert;
            alert.message =
                localizedString(QStringLiteral("Localizable"), QStringLiteral("Search Title"));
            alert.informativeText = outcome.failure;
            showAlert(alert);
        }
        emit finished(outcome);
    }
    // The next search emits started before the ended below is emitted for this one.
    if (pending_) {
        const TMSearchRequest next = *pending_;
        pending_.reset();
        launch(next);
    }
    emit ended();
}

void TMSearchJob::stop() {
    // The outcome is still reported, with stopAsked set, and the hits it has are still adapted;
    // supersede is what drops them.
    if (running_ && stop_) *stop_ = true;
}

void TMSearchJob::supersede() {
    pending_.reset();
    staleBelow_ = serial_ + 1;
    if (stop_) *stop_ = true;
    if (dropped_) *dropped_ = true;
}

void TMSearchJob::join() {
    // The worker holds this object and the setup by plain pointer, so the destructor must wait
    // here. Superseding first makes the wait shorter.
    supersede();
    if (worker_) {
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    running_ = false;
}

}  // namespace wb::tmwindow
