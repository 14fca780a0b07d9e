// The memory window's searches in the running program (offscreen) over the benchmark's
// 1,000,000 pairs, against the library searching the same file on a manager of its own.
//
// The memory is the pairs tools/tm-pairs makes (made on the first run) imported once into a
// memory cached in the build folder; neither is timed. The document is the pair editor over
// the English queries of the same set, one a row. Per query, the English ones and then the
// Japanese ones: a row selected, the window shown from the menu, the query typed into the
// window, then the sentence search (exact and pattern, 0x300) and the similar search (pattern
// and similar, 0x600), each timed from the command until its hits are in the table and the
// table has been painted once. The peer runs TMSearch with the same bits and language. A 5 ms
// timer measures the longest the main thread went without its events while the searches ran.
// Printed per language: means, 95th percentiles, their ratio to the peer's, the shares of the
// memory's set-up, the search, the adaptation of the hits and the rest (hand-over, table,
// painting), the counts of exact, pattern and similar hits; then the first search after
// launch, a keyword search stopped 20 ms in, one registration and a search finding it right
// after, and the bulk registration of 100 locked pairs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "transmem/manager/exchange.h"
#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/tuappdelegate.h"
#include "wb/app/workbench_program.h"
#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairwin.h"
#include "wb/testsupport/bench_main.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_regist_windows.h"
#include "wb/tmwindow/tm_search_job.h"
#include "wb/tmwindow/tm_search_setup.h"
#include "wb/tmwindow/tm_window.h"
#include "wb/tmwindow/transmem_window_controller.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
double mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}
double p95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(double(v.size()) * 0.95))];
}

// The English queries (Shift-JIS lines "kind TAB text").
std::vector<std::string> readQueries(const fs::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) out.push_back(line.substr(tab + 1));
    }
    return out;
}

// The memory of the pairs, imported once and kept in the cache.
bool prepareMemory(const fs::path& cache, const std::string& base) {
    if (fs::exists(base + ".ty2")) return true;
    fs::create_directories(fs::path(base).parent_path());
    NTMMgr mgr;
    if (mgr.CreateDB(base.c_str(), nullptr) != 0) return false;
    const char* paths[] = {base.c_str()};
    mgr.SetSearchDB(paths, 1);
    mgr.SetRegistDB(0);
    NFileReader reader;
    reader.SetSrcFile((cache / "pairs.tsv").string().c_str(), "pairs.tsv", 8, "bench", "", 0, 1);
    NFileReader* readers[] = {&reader};
    const char* names[] = {"pairs.tsv"};
    const int imported = mgr.Import(readers, 1, nullptr, 0, names);
    mgr.CloseAll();
    return imported == 0;
}

// The processor time the calling thread has used, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// The longest gap of a 5 ms timer, and how much of the gap the main thread itself was busy (the
// rest it waited for a processor the machine gave to others).
struct StallWatch {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    double lastCpu = 0;
    double busyInLongest = 0;
    double longestBusy = 0;
    QTimer timer;
    StallWatch() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            const double cpu = threadCpuMs();
            if (now - last > longest) {
                longest = now - last;
                busyInLongest = cpu - lastCpu;
            }
            longestBusy = std::max(longestBusy, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        });
    }
    void start() {
        clock.start();
        last = 0;
        lastCpu = threadCpuMs();
        timer.start();
    }
    void stop() { timer.stop(); }
};

// Sleeps between events as the program's own loop does (processEvents with a time limit
// never waits: it would spin and take the worker's processor); a 5 ms tick wakes it to look.
bool runUntil(const std::function<bool()>& done, int limitMs = 300000) {
    QElapsedTimer t;
    t.start();
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (t.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void BM_TransMemWindowMillionPairs(benchmark::State& state) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path cache = WB_TM_PAIRS_CACHE;
    if (!fs::exists(cache / "pairs.tsv")) {
        std::printf("making the pairs (first run): %s\n", WB_TM_PAIRS_TOOL);
        const std::string command = std::string(WB_TM_PAIRS_TOOL) + " '" + cache.string() + "'";
        if (std::system(command.c_str()) != 0) return state.SkipWithError("tm-pairs failed");
    }
    const std::string base = (cache / "tmwindow" / "bench").string();
    auto t = Clock::now();
    if (!prepareMemory(cache, base)) return state.SkipWithError("the memory could not be made");
    std::printf("memory ready (%.1f s, not timed): %s.ty2\n", msSince(t) / 1000, base.c_str());
    std::vector<std::string> queries = readQueries(cache / "queries-en.txt");
    std::vector<std::string> japanese = readQueries(cache / "queries-ja.txt");
    if (const char* limit = std::getenv("WB_TMWINDOW_BENCH_QUERIES")) {
        queries.resize(std::min(queries.size(), std::size_t(std::atoi(limit))));
        japanese.resize(std::min(japanese.size(), std::size_t(std::atoi(limit))));
    }
    if (queries.empty() || japanese.empty()) return state.SkipWithError("no queries");

    QTemporaryDir home;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
    wb::Edition::set(wb::EditionKind::EJ);
    for (auto _ : state) {
        t = Clock::now();
        wb::WorkbenchProgram program;
        program.finishLaunching();
        const double launchMs = msSince(t);
        auto* memory = dynamic_cast<wb::tmwindow::TransMemWindowController*>(
            TransMemController::sharedTransMemController().get());
        if (!memory) return state.SkipWithError("no memory controller");

        // The document: one query a row.
        const QString path = home.filePath("queries.txt");
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return state.SkipWithError("no document");
            for (const std::string& q : queries)
                file.write(sjis2unicode(q.data(), qsizetype(q.size())).toUtf8() + "\n");
        }
        QString error;
        TUDocument* document = program.documents().openDocumentWithContentsOfFile(path, true, &error);
        if (!document) return state.SkipWithError("the document did not open");
        TUDocument::setCurrentDocument(document);
        TUDocument::documentWindowDidBecomeMain(document);
        TRDocPreference& pref = document->pref();
        pref.setObject(wb::PlistValue(QString::fromStdString(base + ".ty2")),
                       QStringLiteral("TRDataBase"), QStringLiteral("TRDataBaseItemPath00"));
        pref.setObject(wb::PlistValue(2), QStringLiteral("TRDataBase"),
                       QStringLiteral("TRDataBaseItemKind00"));
        pref.setObject(wb::PlistValue(QStringLiteral("Bench")), QStringLiteral("TRDataBase"),
                       QStringLiteral("TRDataBaseItemName00"));
        pref.removeObjectForSection(QStringLiteral("TRDataBase"), QStringLiteral("TRDataBaseItemPath01"));
        auto& con = static_cast<wb::editor::TUPairCon&>(*document->pairCon());
        con.pairWin()->activateWindow();
        runUntil([&] { return con.pairWin()->isActiveWindow(); }, 5000);
        TUDocument::documentWindowDidBecomeMain(document);
        wb::TUAppDelegate& delegate = program.delegate();
        delegate.performMenuItem(QStringLiteral("tmShowTransMem:"), 601);
        wb::tmwindow::TransMemWindow* window = memory->window();
        if (!window) return state.SkipWithError("no window");
        bool handed = false;
        QObject::connect(window->results(), &QAbstractItemModel::modelReset, [&handed] { handed = true; });
        // The worker's own times of the search just ended.
        wb::tmwindow::TMSearchOutcome lastOutcome;
        QObject::connect(&memory->job(), &wb::tmwindow::TMSearchJob::finished,
                         [&lastOutcome](const wb::tmwindow::TMSearchOutcome& o) {
                             lastOutcome = o;
                             lastOutcome.hits.clear();
                         });

        // One search from the command to its painted hits; the 5 ms timer runs meanwhile.
        StallWatch stalls;
        const auto timed = [&](auto&& command) -> double {
            handed = false;
            stalls.start();
            const auto start = Clock::now();
            command();
            const bool ended = runUntil([&] { return handed && !memory->isSearching(); });
            window->table()->viewport()->repaint();
            const double ms = msSince(start);
            stalls.stop();
            return ended ? ms : -1;
        };

        // The peer: the same file, limits and mode as the window's search.
        NTMMgr peer;
        const char* paths[] = {base.c_str()};
        peer.SetSearchDB(paths, 1);
        if (const auto settings = wb::tmwindow::readSearchSettings(pref, wb::EditionKind::EJ)) {
            peer.SetMaximumResults(settings->maxResults);
            peer.SetSearchMode(settings->mode, 0);
            peer.SetCutOffPoint(settings->cutOff);
        }
        // Its first search loads its index, as the window's first one does: not timed.
        peer.TMSearch(queries[0].c_str(), 0x300, 1, nullptr);
        const auto peerMs = [&](const std::string& q, unsigned short bits, long language) {
            const auto start = Clock::now();
            peer.TMSearch(q.c_str(), bits, language, nullptr);
            return msSince(start);
        };

        // Where a kind's time went: the worker's set-up, search and adaptation, and the rest.
        struct Kind {
            const char* name;
            std::vector<double> window, peer;
            double setup = 0, search = 0, adapt = 0;
        };
        // The first search after launch loads the memory's index: reported on its own, not
        // counted in its kind.
        double firstMs = -1, firstGap = 0, firstBusy = 0;
        const auto timedKind = [&](Kind& kind, auto&& command) {
            lastOutcome = {};
            const double ms = timed(command);
            if (firstMs < 0) {
                firstMs = ms;
                firstGap = double(stalls.longest);
                firstBusy = stalls.longestBusy;
                stalls.longest = 0;
                stalls.busyInLongest = stalls.longestBusy = 0;
                return ms;
            }
            kind.window.push_back(ms);
            kind.setup += lastOutcome.setupMs;
            kind.search += lastOutcome.searchMs;
            kind.adapt += lastOutcome.adaptMs;
            return ms;
        };
        const int rows = document->numOfPairs();
        std::printf("%d English and %d Japanese queries, %d rows in the document\n",
                    int(queries.size()), int(japanese.size()), rows);
        const auto runQueries = [&](const char* language, const std::vector<std::string>& list)
            -> bool {
            Kind agree{"sentence 0x300", {}, {}}, like{"similar 0x600", {}, {}};
            long exact = 0, pattern = 0, similar = 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                con.jumpTo(TUGrid{kTUColumnOriginal, int(i % std::size_t(rows))},
                           wb::TextRange{0, 0}, false);
                delegate.performMenuItem(QStringLiteral("tmShowTransMem:"), 601);
                // The document divides some queries into several rows: the whole query is
                // searched, as typed into the window.
                const std::string& query = list[i];
                const QString text = sjis2unicode(query.data(), qsizetype(query.size()));
                memory->setOriginalText(text);
                const auto count = [&] {
                    for (int r = 0; r < window->results()->count(); ++r) {
                        const unsigned short kind = window->results()->item(r)->hit().kind;
                        exact += kind == 0x100;
                        pattern += kind == 0x200;
                        similar += kind == 0x400;
                    }
                };
                const bool first = firstMs < 0;
                // Whichever searches a query first reads its records from the disk cache: every
                // other query the peer goes first.
                const long lang = wb::tmwindow::searchLanguage(text, 0x300, wb::EditionKind::EJ);
                const bool peerFirst = i % 2 == 1;
                const auto peer = [&] {
                    if (!first) agree.peer.push_back(peerMs(query, 0x300, lang));
                    like.peer.push_back(peerMs(query, 0x600, lang));
                };
                if (peerFirst) peer();
                const double a = timedKind(agree, [&] { memory->agreeTBarBtn(); });
                count();
                const double l = timedKind(like, [&] { memory->likeTBarBtn(); });
                count();
                if (a < 0 || l < 0) {
                    std::printf("query %d \"%s\": searching %d, rows %d\n", int(i),
                                window->originalEditor()->toPlainText().toUtf8().constData(),
                                int(memory->isSearching()), window->results()->count());
                    return false;
                }
                if (!peerFirst) peer();
            }
            for (const Kind* k : {&agree, &like}) {
                const double ratio = mean(k->window) / std::max(1e-6, mean(k->peer));
                std::printf("%s %s: window mean %.2f ms, p95 %.2f ms; library mean %.2f ms, p95 "
                            "%.2f ms; ratio %.2f; targets (mean within +25 ms, p95 within +50 "
                            "ms): %s\n",
                            language, k->name, mean(k->window), p95(k->window), mean(k->peer),
                            p95(k->peer), ratio,
                            mean(k->window) <= mean(k->peer) + 25 &&
                                    p95(k->window) <= p95(k->peer) + 50
                                ? "yes" : "NO");
                const double total = std::max(1e-6, mean(k->window) * double(k->window.size()));
                const double rest = total - k->setup - k->search - k->adapt;
                std::printf("  shares: set-up %.1f%%, search %.1f%%, adaptation %.1f%%, "
                            "hand-over and table %.1f%%\n",
                            100 * k->setup / total, 100 * k->search / total,
                            100 * k->adapt / total, 100 * rest / total);
                const std::string key = std::string(language) + "_" + std::string(k->name).substr(0, 7);
                state.counters[key + "_mean_ms"] = mean(k->window);
                state.counters[key + "_ratio"] = ratio;
            }
            std::printf("%s hits shown: exact %ld, pattern %ld, similar %ld\n", language, exact,
                        pattern, similar);
            return true;
        };
        if (!runQueries("English", queries) || !runQueries("Japanese", japanese))
            return state.SkipWithError("a search did not end");
        std::printf("launch: %.0f ms; first search after launch: %.1f ms (longest main-thread gap "
                    "%.0f ms, busy %.1f ms at most between two ticks)\n",
                    launchMs, firstMs, firstGap, firstBusy);
        std::printf("longest main-thread gap of a 5 ms timer during the searches: %lld ms "
                    "(target under 30 ms: %s), the main thread busy %.1f ms of it; longest busy "
                    "stretch between two ticks %.1f ms\n",
                    static_cast<long long>(stalls.longest), stalls.longest < 30 ? "yes" : "NO",
                    stalls.busyInLongest, stalls.longestBusy);
        state.counters["busy_ms"] = stalls.longestBusy;
        state.counters["stall_ms"] = double(stalls.longest);

        // A keyword search for a frequent word, stopped 20 ms in.
        memory->setOriginalText(QStringLiteral("the"));
        memory->keywordTBarBtn();
        auto start = Clock::now();
        runUntil([&] { return msSince(start) >= 20; }, 100);
        start = Clock::now();
        memory->stopTBarBtn();
        runUntil([&] { return !memory->isSearching(); });
        const double idleMs = msSince(start);
        std::printf("keyword search stopped 20 ms in: idle after %.1f ms (target under 100 ms: %s)\n",
                    idleMs, idleMs < 100 ? "yes" : "NO");
        state.counters["stop_ms"] = idleMs;

        // One registration, then a search finding it.
        pref.setBool(true, "TRRegistInfo", "TRRegistConfirmChkBtn");
        memory->setOriginalText(QStringLiteral("One more pair for the window's benchmark."));
        memory->setTranslateText(QStringLiteral("窓の計測のためのもう一組。"));
        wb::ScriptedAlerts alerts;
        start = Clock::now();
        memory->registSheetDialogDisplay();
        const double registMs = msSince(start);
        const double found = timed([&] { memory->tmPerfectAgreeSearch(); });
        std::printf("one registration: %.1f ms (target under 500 ms: %s); the search after it: "
                    "%.1f ms, %d hit(s)\n",
                    registMs, registMs < 500 ? "yes" : "NO", found, window->results()->count());
        state.counters["regist_ms"] = registMs;

        // Bulk registration of 100 locked pairs, register-all at the first question.
        const int bulk = std::min(100, rows);
        for (int i = 0; i < bulk; ++i) {
            TUPair& pair = document->pairByGridIndex(i);
            pair.setTranslate(QStringLiteral("一括登録の計測 %1。").arg(i), false);
            pair.setStatus(uint16_t(pair.status() | kTUStatusLock));
        }
        memory->setAllRegAsker([](wb::tmwindow::TMAllRegistWindow&) {
            return int(wb::tmwindow::TMAllRegistWindow::kRegisterAll);
        });
        TUDocument::documentWindowDidBecomeMain(document);
        start = Clock::now();
        delegate.performMenuItem(QStringLiteral("tmAllLockRegist:"), 612);
        const double bulkMs = msSince(start);
        memory->setAllRegAsker({});
        std::printf("bulk registration of %d locked pairs: %.0f ms, %.1f ms a pair (target under "
                    "50 ms a pair: %s)\n",
                    bulk, bulkMs, bulkMs / bulk, bulkMs / bulk < 50 ? "yes" : "NO");
        state.counters["bulk_ms_per_pair"] = bulkMs / bulk;
        window->close();
        TUDocument::setCurrentDocument(nullptr);
        document->updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    }
}
BENCHMARK(BM_TransMemWindowMillionPairs)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return wb::testsupport::runBenchmarks(argc, argv);
}
