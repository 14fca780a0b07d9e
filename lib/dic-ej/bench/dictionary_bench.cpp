// User dictionaries at scale: a 100,000-line TSV source made from the installed FreeDict
// dictionaries (the eng-jpn entries and the reversed glosses of jpn-eng), compiled, looked up,
// listed and opened, against SQLite and std::map; and the engine's sentence rate with and
// without the dictionary in its list. SQLite keeps the lines as the store does: one merged row
// per headword in a WITHOUT ROWID table keyed by the headword (one transaction, prepared
// statements, synchronous=FULL); beside it, the figure printed before: a row per line in a
// rowid table with an index on the headword. The ratios against the peers are printed after
// the run.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/sjis_convert.h"
#include "wb/testsupport/bench_main.h"
#include "freedict_source.h"

namespace {

// Times the same build and look-up work on several stores, then prints how their rates compare.
// data() makes the input once in a temporary folder, and compiled() builds from it the one
// dictionary that the read benchmarks share; both keep their result in a function-local static.
// main calls data() first and stops if it is short, because the look-up loops take a remainder by
// the number of sample keys. During the run RatioReporter files rates under benchmark names, and
// main divides pairs of them before it deletes the folder.
constexpr size_t kLines = 100000;

struct Data {
    // Every file the benchmarks make goes under this folder, so main can clean up with a single
    // remove_all.
    std::string dir;
    std::string tsv;
    std::vector<std::pair<std::string, std::string>> pairs;  // Shift-JIS headword, line text
    // Filled in step, so both have the same length: with 100,000 pairs and a stride of 97 that is
    // 1,031 keys each.
    std::vector<std::string> hits, misses;
};

const Data& data() {
    static const Data d = [] {
        Data x;
        std::string t = (std::filesystem::temp_directory_path() / "wb-dictbench-XXXXXX").string();
        // mkdtemp writes the final name over the XXXXXX in place, so it needs the writable buffer
        // of t, not a constant string.
        x.dir = ::mkdtemp(t.data());
        std::string tsv;
        for (const auto& [head, tr] : wb::bench::freedictTranslations(kLines)) {
            tsv += head + "\t" + tr + "\n";
            // The peers store this ready-made text: headword cat with translation X becomes
            // "cat(n):X" and a newline when nothing needs a backslash. The newline lets lines of a
            // repeated headword be joined by plain appending and still stay separate lines.
            x.pairs.emplace_back(head, wb::dicstore::insertBackslash(head) + "(n):" + wb::dicstore::insertBackslash(tr) + "\n");
        }
        x.tsv = x.dir + "/source.tsv";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before a compile reads it. Binary mode keeps the Shift-JIS bytes and the newlines as
        // they are.
        std::ofstream(x.tsv, std::ios::binary) << tsv;
        for (size_t i = 0; i < x.pairs.size(); i += 97) {
            x.hits.push_back(x.pairs[i].first);
            // A miss carries a whole existing headword as its prefix, so the leading bytes alone
            // can't tell it from the hit.
            x.misses.push_back(x.pairs[i].first + "zq");
        }
        return x;
    }();
    return d;
}

// A compiled dictionary for the read benchmarks.
const std::string& compiled() {
    // Built on the first call only. The benchmarks call it ahead of their timed loops, so this
    // compile is not in their figures.
    static const std::string base = [] {
        const std::string b = data().dir + "/compiled";
        IEGDic* d = DICEJ_open(b.c_str(), 0);
        DicProcInfo_t info{};
        d->compile(data().tsv.c_str(), nullptr, info, EGDicConst::TSV);
        // Must come before the return: the readers open this base by path, and closing is what
        // finishes the files.
        DICEJ_close(d);
        return b;
    }();
    return base;
}

// Times opening, compiling and closing together. The dictionary gets the path of the TSV file, so
// reading and parsing it count here, while the SQLite and map peers start from pairs already in
// memory.
void BM_CompileWordkeep(benchmark::State& state) {
    const Data& d = data();
    int run = 0;
    for (auto _ : state) {
        const std::string base = d.dir + "/c" + std::to_string(run++);
        IEGDic* dic = DICEJ_open(base.c_str(), 0);
        DicProcInfo_t info{};
        const int rc = dic->compile(d.tsv.c_str(), nullptr, info, EGDicConst::TSV);
        DICEJ_close(dic);  // the final commit and the index, included
        if (rc != 0) state.SkipWithError("compile failed");
        // Deleting the files is kept off the clock. Each run uses a fresh base name, so mode 0
        // creates a new dictionary every time.
        state.PauseTiming();
        std::filesystem::remove(base + ".udc");
        std::filesystem::remove(base + ".key");
        state.ResumeTiming();
    }
    // A kIsRate counter is divided by the elapsed time when the run is reported, so it needs the
    // total over all iterations: 3 runs of 100,000 lines in 1.5 s give 200,000 entries/s.
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(d.pairs.size()) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

// The SQLite peer's table: merged, one row per headword keyed by it in a WITHOUT ROWID table
// (the store's layout); else the earlier peer, a row per line with an index on the headword.
void makeSQLite(const std::string& path, bool merged, bool fullSync) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Set before BEGIN, because SQLite does not change this setting inside a transaction. Without
    // fullSync the connection keeps its default.
    if (fullSync) sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // In the row-per-line layout the index exists before the rows go in, so each insert also pays
    // for updating it.
    sqlite3_exec(db,
                 merged ? "CREATE TABLE dic(headword TEXT PRIMARY KEY, source TEXT) WITHOUT ROWID"
                        : "CREATE TABLE dic(headword TEXT, source TEXT); CREATE INDEX dic_head ON dic(headword)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    // In the merged layout a repeated headword appends its line to the stored text, in source
    // order, which gives the same result as += in the map benchmarks.
    sqlite3_prepare_v2(db,
                       merged ? "INSERT INTO dic VALUES(?1, ?2) ON CONFLICT(headword) DO UPDATE SET "
                                "source = source || excluded.source"
                              : "INSERT INTO dic VALUES(?1, ?2)",
                       -1, &put, nullptr);
    for (const auto& [head, line] : data().pairs) {
        // SQLITE_STATIC makes SQLite use the bytes without copying them. That holds because the
        // pairs live in a static that is not changed after it is built.
        sqlite3_bind_text(put, 1, head.data(), static_cast<int>(head.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, line.data(), static_cast<int>(line.size()), SQLITE_STATIC);
        sqlite3_step(put);
        // A statement has to be reset before new values can be bound to it, so this must stay
        // between the step and the next binds.
        sqlite3_reset(put);
    }
    // The statement is finalized before the close, since sqlite3_close refuses a connection that
    // still has one open.
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Arg 1: merged rows (the peer the ratio is taken against); 0: a row per line (earlier figure).
void BM_CompileSQLite(benchmark::State& state) {
    const Data& d = data();
    int run = 0;
    for (auto _ : state) {
        const std::string path = d.dir + "/s" + std::to_string(run++) + ".sqlite";
        makeSQLite(path, state.range(0) == 1, true);
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(d.pairs.size()) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

// The map is destroyed at the end of each pass, so freeing its nodes is part of the measured time.
void BM_CompileMap(benchmark::State& state) {
    const Data& d = data();
    for (auto _ : state) {
        std::map<std::string, std::string> m;
        for (const auto& [head, line] : d.pairs) m[head] += line;
        benchmark::DoNotOptimize(m);
    }
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(d.pairs.size()) * state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

void BM_LookupWordkeep(benchmark::State& state) {
    const Data& d = data();
    const int h = DIC_open1(2, compiled().c_str(), 0, ".udc", nullptr);
    char buf[16384];
    size_t i = 0;
    for (auto _ : state) {
        // Set anew for each look-up, because the call takes its address and may leave another
        // value in it.
        int size = sizeof buf;
        // Even passes look up a hit, odd ones a miss. As the key count of 1,031 is odd, the parity
        // flips at each wrap: pass 1030 takes hit 1030, pass 1032 takes hit 1, so two rounds use
        // every key of both lists.
        const std::string& key = (i & 1) ? d.misses[i % d.misses.size()] : d.hits[i % d.hits.size()];
        benchmark::DoNotOptimize(DIC_getrec(h, key.c_str(), &size, buf));
        ++i;
    }
    DIC_close(h);
    state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LookupSQLite(benchmark::State& state) {
    const Data& d = data();
    const bool merged = state.range(0) == 1;
    const std::string path = d.dir + (merged ? "/lookup-merged.sqlite" : "/lookup-rows.sqlite");
    // The library may call this function several times while it settles the iteration count, so
    // the file is built once per layout and then reused. The build is untimed.
    if (!std::filesystem::exists(path)) makeSQLite(path, merged, false);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* get = nullptr;
    sqlite3_prepare_v2(db, "SELECT source FROM dic WHERE headword = ?", -1, &get, nullptr);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = (i & 1) ? d.misses[i % d.misses.size()] : d.hits[i % d.hits.size()];
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        while (sqlite3_step(get) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(get, 0));
        sqlite3_reset(get);
        ++i;
    }
    sqlite3_finalize(get);
    sqlite3_close(db);
    state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Only the search is timed: the iterator is kept from being optimized away, but the text is not
// read or copied, unlike the SQLite loop, which fetches the column.
void BM_LookupMap(benchmark::State& state) {
    const Data& d = data();
    std::map<std::string, std::string> m;
    for (const auto& [head, line] : d.pairs) m[head] += line;
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = (i & 1) ? d.misses[i % d.misses.size()] : d.hits[i % d.hits.size()];
        auto it = m.find(key);
        benchmark::DoNotOptimize(it);
        ++i;
    }
    state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PrefixListing(benchmark::State& state) {
    std::unique_ptr<wb::dicstore::Store> s;
    wb::dicstore::Store::open(compiled(), wb::dicstore::Access::ReadOnly, false, s);
    int64_t entries = 0;
    std::string text;
    for (auto _ : state) {
        for (char a = 'a'; a <= 'z'; ++a)
            for (char b = 'a'; b <= 'z'; ++b) {
                const std::string prefix{a, b};
                // Starts at the first key not below the prefix and stops at the first that differs
                // in its two leading bytes, which relies on the index being sorted by key. Over
                // the 676 prefixes from aa to zz, keys that don't begin with two lower-case
                // letters are never visited.
                for (auto it = s->index().lower_bound(prefix);
                     it != s->index().end() && it->first.compare(0, 2, prefix) == 0; ++it) {
                    s->get(it->first, text);
                    ++entries;
                }
            }
    }
    state.counters["entries/s"] = benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsRate);
}

void BM_ListWhole(benchmark::State& state) {
    IEGDic* d = DICEJ_open(compiled().c_str(), 2);
    char line[10000];
    int64_t lines = 0;
    for (auto _ : state) {
        // A from of 0 starts the listing and -1 carries on from the last record; any non-zero code
        // ends it, including the one for no more records.
        for (int rc = d->getrecord(0, 0, line, sizeof line); rc == 0; rc = d->getrecord(-1, 0, line, sizeof line))
            ++lines;
    }
    DICEJ_close(d);
    // A plain average, not a rate, and under a name RatioReporter does not collect.
    state.counters["lines"] = benchmark::Counter(static_cast<double>(lines) / state.iterations());
}

void BM_Open(benchmark::State& state) {
    const std::string& base = compiled();
    for (auto _ : state) {
        // Declared inside the loop, so each pass also pays for destroying the store.
        std::unique_ptr<wb::dicstore::Store> s;
        wb::dicstore::Store::open(base, wb::dicstore::Access::ReadOnly, false, s);
        benchmark::DoNotOptimize(s);
    }
}

void BM_EngineSentences(benchmark::State& state) {
    const bool withDictionary = state.range(0) != 0;
    wb::engine::TRTranEngineEJ engine;
    engine.TS_init(WB_ENGINE_HOME);
    // Both lists end in the same entry, and the compiled dictionary goes ahead of it. compiled()
    // is evaluated only when it is wanted.
    const std::string list = withDictionary ? "\tU0A" + compiled() + "\tS01" : "\tS01";
    engine.TS_setDictName(0, list.c_str());
    static const char* sentences[] = {"The committee approved the new budget for next year.",
                                      "She reads a book about the history of the city.",
                                      "We will meet the engineers at the station tomorrow.",
                                      "He did not understand the question in the letter."};
    size_t i = 0;
    for (auto _ : state) {
        TRText out;
        uint32_t length = sizeof out;
        TRPhrase a{}, b{};
        // The same four sentences keep coming round, so the clearing is done before each
        // translation. Its cost falls equally on both variants.
        engine.TS_clearCache(0);
        engine.TS_translateSimple(0, 0, sentences[i++ % 4], "", &length, out, &a, &b);
    }
    state.counters["sentences/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Iterations and UseRealTime become part of the reported name, here
// BM_CompileWordkeep/iterations:3/real_time. main looks rates up by these exact strings, so a
// change here needs the same change there. Real time also makes waits for the disk count.
BENCHMARK(BM_CompileWordkeep)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CompileSQLite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CompileMap)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LookupWordkeep);
BENCHMARK(BM_LookupSQLite)->Arg(1)->Arg(0);
BENCHMARK(BM_LookupMap);
BENCHMARK(BM_PrefixListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWhole)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSentences)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Collects each run's rate counter so that the ratios can be printed after the table.
class RatioReporter : public wb::testsupport::ErrorNotingReporter {
public:
    std::map<std::string, double> rates;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Values arrive already divided by time. A benchmark sets at most one of these counters,
        // so one number per name is enough; a later run with the same name replaces the earlier
        // one.
        for (const Run& r : runs)
            for (const char* c : {"entries/s", "lookups/s", "sentences/s"})
                if (r.counters.count(c)) rates[r.benchmark_name()] = r.counters.at(c).value;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::cout << "source lines: " << data().pairs.size() << "\n";
    // freedictTranslations repeats its rows with numbered headwords until it has the count asked
    // for, so a short result means it found no rows at all.
    if (data().pairs.size() < kLines) {
        std::fprintf(stderr, "dictionary_bench: the FreeDict dictionaries under /usr/share/dictd give fewer "
                             "than %zu lines\n", kLines);
        std::filesystem::remove_all(data().dir);
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints nothing when either rate is absent, for example after a filter left a benchmark out,
    // or when the divisor is zero. Higher rates are faster, so 400,000 against 200,000 prints
    // 2.00, in favour of the first.
    auto ratio = [&](const char* what, const char* a, const char* b) {
        if (reporter.rates.count(a) && reporter.rates.count(b) && reporter.rates[b] > 0)
            std::printf("%s: %.2f\n", what, reporter.rates[a] / reporter.rates[b]);
    };
    ratio("compile, Wordkeep / SQLite (merged rows, WITHOUT ROWID)", "BM_CompileWordkeep/iterations:3/real_time",
          "BM_CompileSQLite/1/iterations:3/real_time");
    ratio("compile, Wordkeep / SQLite (a row per line; the figure printed before)",
          "BM_CompileWordkeep/iterations:3/real_time", "BM_CompileSQLite/0/iterations:3/real_time");
    ratio("compile, Wordkeep / std::map", "BM_CompileWordkeep/iterations:3/real_time", "BM_CompileMap/iterations:3/real_time");
    ratio("look-up, Wordkeep / SQLite (merged rows, WITHOUT ROWID)", "BM_LookupWordkeep", "BM_LookupSQLite/1");
    ratio("look-up, Wordkeep / SQLite (a row per line; the figure printed before)", "BM_LookupWordkeep",
          "BM_LookupSQLite/0");
    ratio("look-up, Wordkeep / std::map", "BM_LookupWordkeep", "BM_LookupMap");
    // Below 1.00 means that the added dictionary slows translation down.
    ratio("sentences, with / without the dictionary", "BM_EngineSentences/1", "BM_EngineSentences/0");
    // Comes after the run because the shared dictionary and the look-up databases stay in this
    // folder between benchmarks.
    std::filesystem::remove_all(data().dir);
    benchmark::Shutdown();
    return wb::testsupport::exitStatus(reporter);
}
