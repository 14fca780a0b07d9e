#pragma once
// TMSearchJob: the window's search, one at a time, on a worker with an 8 MiB stack.
//
// The main thread takes everything the worker needs into a TMSearchRequest (the query, its
// bits and language, the settings the preferences give, the engine that adapts the hits). The
// worker applies the settings and searches while holding the set-up's lock, with its own
// language and stop check, and copies the hits; it lets the lock go, adapts the hits to the
// query (fixResultData: the engine's lock is never taken under the memory's) and hands them over
// by one queued call; it touches no widget, preference or alert and never waits for the main
// thread. On the main thread the outcome of the newest request is
// reported through `finished` (failures as alerts "Search Title"); a superseded job's is
// dropped. "Running" lasts until the hand-over, whatever stop was asked.
//
// Main thread only, except what the worker does itself.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "transmem/manager/tm_mgr.h"
#include "wb/edition.h"
#include "wb/tmwindow/tm_result_adapt.h"
#include "wb/tmwindow/tm_search_setup.h"

namespace wb::tmwindow {

struct TMSearchRequest {
    QString text;            // the original editor's text
    QByteArray query;        // its Shift-JIS form
    int kind = 0;            // the window search kind
    unsigned short bits = 0; // the search bits of that kind
    long sentLang = 1;
    TMSearchSettings settings;
    bool showTranslate = false;   // "TRTranslateChkBtn"
    bool showRegistInfo = false;  // "TRRegistInfoChkBtn"
    // The engine translating the adapted hits (called on the worker; it must outlive the job).
    // Empty: pattern and similar hits are adapted without it.
    HitTranslator translate;
};

// What a search hands over (a value).
struct TMSearchOutcome {
    quint64 serial = 0;
    TMSearchRequest request;
    int result = 0;          // the library's answer: hits found, or negative
    QString failure;         // the message of a failed set-up or search
    bool stopAsked = false;
    std::vector<TaiyakuInfo> hits;  // adapted to the query
    // Where the worker's time went, in milliseconds.
    double setupMs = 0, searchMs = 0, adaptMs = 0;
};

// The sentence language of a window search: the edition's, except that English-to-Japanese
// searches Japanese for a text with any character above U+007F, and Japanese-to-English
// searches English for a text without one. A wildcard search, an empty text or one of digits,
// commas and full stops only keeps the edition's.
long searchLanguage(const QString& text, unsigned short bits, EditionKind edition);

class TMSearchJob : public QObject {
    Q_OBJECT
public:
    explicit TMSearchJob(TMSearchSetup& setup, QObject* parent = nullptr);
    ~TMSearchJob() override;  // supersedes and joins

    // Starts the search, or, while one runs, asks it to stop and starts this one after it.
    void start(const TMSearchRequest& request);
    // Asks the running search to stop: it ends early and hands over what it found.
    void stop();
    // Asks the running search to stop and drops its hits (and a search waiting to start).
    void supersede();
    // Supersedes and waits for the worker to end.
    void join();
    bool isRunning() const { return running_; }
    bool stopAsked() const { return stop_ && stop_->load(); }

    // Tests: runs on the worker, holding the set-up's lock, just before the search.
    void setBeforeSearch(std::function<void()> hook) { beforeSearch_ = std::move(hook); }
    // Tests: runs on the worker, the lock let go, just before the hits are adapted.
    void setBeforeAdapt(std::function<void()> hook) { beforeAdapt_ = std::move(hook); }

signals:
    void started();
    // The newest search's outcome (also after a failure, already alerted).
    void finished(const wb::tmwindow::TMSearchOutcome& outcome);
    // A worker ended and handed over, its hits shown or dropped (a waiting search may have
    // started since).
    void ended();

private:
    void launch(const TMSearchRequest& request);
    void handOver(TMSearchOutcome outcome);

    TMSearchSetup& setup_;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    // Set when the running job's hits will never be shown: its adaptation ends early.
    std::shared_ptr<std::atomic<bool>> dropped_;
    std::optional<TMSearchRequest> pending_;
    quint64 serial_ = 0;       // the newest job's
    quint64 staleBelow_ = 0;   // jobs with a smaller serial are never shown
    bool running_ = false;
    std::function<void()> beforeSearch_;
    std::function<void()> beforeAdapt_;
};

}  // namespace wb::tmwindow

Q_DECLARE_METATYPE(wb::tmwindow::TMSearchOutcome)
