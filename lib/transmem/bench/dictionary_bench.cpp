// The dictionary engine over the first 10,000, 100,000 and 1,000,000 sentence pairs, every
// figure in one run per size: addEntry pairs per second, the index write at close, the load at
// open, the rebuild from the file, bytes per pair, resident memory, exact and similar search
// per query (mean, median and 95th percentile), and the similar search against two peers over
// the same originals, already split in memory (words for English, characters for Japanese),
// scoring 100 x (1 - d / longer length) and keeping 80 or more: the banded edit-distance scan
// (length filter, band, early stop; the ratio is taken against it) and, beside it, the plain
// scan with the full table for every sentence (the figure printed before). Both peers must
// return the same hits, or the run fails.
//
// The pairs come from tools/tm-pairs (our English-to-Japanese engine), run on the first run
// and cached in the build folder.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_common.h"
#include "transmem/engine/trans_mem_dict.h"
#include "wb/testsupport/bench_main.h"

namespace fs = std::filesystem;
using namespace quintaris::engine::tm;
using namespace tmbench;

namespace {

// Queries per language the peer scans: its plain scan takes about 1 s a query in English and
// 10 to 80 s in Japanese (long character sequences), so it sees a sample of each kind.
constexpr std::size_t kPeerSampleEn = 30;
constexpr std::size_t kPeerSampleJa = 12;

struct Query {
    std::string kind;
    std::string text;
};

std::vector<Query> readQueries(const fs::path& p) {
    std::vector<Query> out;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}
double median(const std::vector<double>& v) { return percentile(v, 0.5); }

std::vector<MatchingResult> search(TransMemDictionary* e, int language, const std::string& text,
                                   int method, int minRate) {
    quintaris::BufferProxy proxy;
    std::vector<MatchingResult> hits;
    if (e->searchEntries(language, language == 1 ? 2 : 1, text.c_str(), method, minRate, 0,
                         proxy.handleSlot()) == 0)
        proxy.getSerializer().loadCompoundContainer(hits);
    return hits;
}

void BM_TranslationMemory(benchmark::State& state) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path cache = WB_TM_PAIRS_CACHE;
    if (!fs::exists(cache / "pairs.tsv")) {
        std::printf("making the pairs (first run): %s\n", WB_TM_PAIRS_TOOL);
        const std::string command = std::string(WB_TM_PAIRS_TOOL) + " '" + cache.string() + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("tm-pairs failed");
            return;
        }
    }
    {
        std::ifstream how(cache / "how.txt");
        std::stringstream text;
        text << how.rdbuf();
        std::printf("pairs: %s", text.str().c_str());
    }
    const auto queriesEn = readQueries(cache / "queries-en.txt");
    const auto queriesJa = readQueries(cache / "queries-ja.txt");
    const std::size_t wanted = static_cast<std::size_t>(state.range(0));
    std::vector<std::pair<std::string, std::string>> pairs;
    {
        std::ifstream in(cache / "pairs.tsv", std::ios::binary);
        std::string line;
        while (pairs.size() < wanted && std::getline(in, line)) {
            const auto tab = line.find('\t');
            if (tab != std::string::npos) pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
    }
    if (pairs.size() < wanted) {
        state.SkipWithError("the pairs file holds fewer pairs than asked for");
        return;
    }
    if (queriesEn.empty() || queriesJa.empty()) {
        state.SkipWithError("the query files are missing or empty");
        return;
    }
    std::printf("pairs stored: %zu\n", pairs.size());
    const fs::path dir = cache / "dictionary";
    fs::create_directories(dir);
    const std::string path = (dir / "bench.ty2").string();

    for (auto _ : state) {
        TransMemDictionary* e = createTranslationMemoryEngine();
        e->createDictionary(path.c_str());
        auto t = Clock::now();
        for (const auto& [en, ja] : pairs) e->addEntry(1, 2, en.c_str(), ja.c_str(), "", 0);
        const double addSeconds = seconds(t);
        t = Clock::now();
        const int closed = e->closeDictionary();
        const double closeSeconds = seconds(t);
        double indexBytes = 0;
        for (const char* name : {".en.idx", ".ja.idx", ".en.units", ".ja.units"})
            if (fs::exists(path + name)) indexBytes += static_cast<double>(fs::file_size(path + name));
        const double bytes = static_cast<double>(fs::file_size(path)) + indexBytes;
        e->terminate();

        // Rebuild from the file, then the plain load.
        fs::remove(path + ".en.idx");
        fs::remove(path + ".ja.idx");
        e = createTranslationMemoryEngine();
        t = Clock::now();
        const int rebuilt = e->openDictionary(path.c_str(), false, true);
        const double rebuildSeconds = seconds(t);
        e->terminate();
        e = createTranslationMemoryEngine();
        t = Clock::now();
        const int opened = e->openDictionary(path.c_str(), false, false);
        const double openSeconds = seconds(t);
        const long rssOpen = residentMiB();
        if (closed != 0 || rebuilt != 0 || opened != 0) {
            std::printf("close %d, rebuild %d, open %d\n", closed, rebuilt, opened);
            state.SkipWithError("the dictionary could not be closed or opened");
            e->terminate();
            return;
        }

        std::printf("addEntry: %.0f pairs/s (%.1f s for %zu)\n", double(pairs.size()) / addSeconds,
                    addSeconds, pairs.size());
        std::printf("index write at close: %.2f s; load at open: %.2f s; rebuild from the file: %.2f s\n",
                    closeSeconds, openSeconds, rebuildSeconds);
        std::printf("bytes per pair: %.0f (dictionary and both indexes; the indexes alone: %.0f)\n",
                    bytes / double(pairs.size()), indexBytes / double(pairs.size()));
        std::printf("resident memory after open: %ld MiB (the benchmark's own copy of the pairs included)\n",
                    rssOpen);
        state.counters["add_pairs_per_s"] = double(pairs.size()) / addSeconds;
        state.counters["close_s"] = closeSeconds;
        state.counters["open_s"] = openSeconds;
        state.counters["rebuild_s"] = rebuildSeconds;
        state.counters["bytes_per_pair"] = bytes / double(pairs.size());

        for (int language : {1, 2}) {
            const bool english = language == 1;
            const auto& queries = english ? queriesEn : queriesJa;
            const char* name = english ? "en" : "ja";
            std::vector<double> exact, similar;
            std::vector<std::set<uint32_t>> found;
            for (const Query& q : queries) {
                t = Clock::now();
                benchmark::DoNotOptimize(search(e, language, q.text, kExact, 100));
                exact.push_back(seconds(t) * 1000);
                t = Clock::now();
                const auto hits = search(e, language, q.text, kSimilar, 80);
                similar.push_back(seconds(t) * 1000);
                std::set<uint32_t> ids;
                for (const auto& h : hits) ids.insert(h.index);
                found.push_back(std::move(ids));
            }
            // The peer, on a sample of the queries (a third of each kind).
            std::unordered_map<std::string, uint32_t> ids;
            std::vector<std::vector<uint32_t>> originals;
            originals.reserve(pairs.size());
            for (const auto& p : pairs) originals.push_back(units(english ? p.first : p.second, english, ids));
            std::vector<double> full, banded, oursOnSample;
            std::size_t peerHits = 0, shared = 0;
            bool peersAgree = true;
            std::vector<int> row;
            const std::size_t sample = english ? kPeerSampleEn : kPeerSampleJa;
            for (std::size_t k = 0; k < sample && k < queries.size(); ++k) {
                // Queries alternate stored, varied, held out: take each kind in turn.
                const std::size_t qi =
                    std::min(queries.size() - 1, k * (queries.size() / sample) / 3 * 3 + k % 3);
                const auto qu = units(queries[qi].text, english, ids);
                t = Clock::now();
                const auto hits = bandedScanHits(qu, originals, row);
                banded.push_back(seconds(t) * 1000);
                t = Clock::now();
                const auto fullHits = fullScanHits(qu, originals, row);
                full.push_back(seconds(t) * 1000);
                peersAgree = peersAgree && hits == fullHits;
                oursOnSample.push_back(similar[qi]);
                peerHits += hits.size();
                for (uint32_t h : hits) shared += found[qi].count(h);
            }
            if (!peersAgree) {
                state.SkipWithError("the banded scan and the full scan found different hits");
                e->terminate();
                return;
            }
            const double ratio = mean(banded) / std::max(mean(oursOnSample), 1e-9);
            const double fullRatio = mean(full) / std::max(mean(oursOnSample), 1e-9);
            const double share = peerHits ? 100.0 * double(shared) / double(peerHits) : 100.0;
            std::printf("%s exact search: mean %.3f ms, median %.3f ms, p95 %.3f ms\n", name, mean(exact),
                        median(exact), percentile(exact, 0.95));
            std::printf("%s similar search (method 4, minRate 80): mean %.2f ms, median %.2f ms, p95 %.2f ms "
                        "over %zu queries\n",
                        name, mean(similar), median(similar), percentile(similar, 0.95), similar.size());
            std::printf("%s banded peer (%zu sampled queries): mean %.1f ms, median %.1f ms, p95 %.1f ms; "
                        "%.1fx (mean) %.1fx (median) slower than our search on the same queries; "
                        "share of its hits our search finds: %.1f %% (%zu of %zu)\n",
                        name, banded.size(), mean(banded), median(banded), percentile(banded, 0.95), ratio,
                        median(banded) / std::max(median(oursOnSample), 1e-9), share, shared, peerHits);
            std::printf("%s full-table peer (the figure printed before): mean %.1f ms; %.1fx slower\n", name,
                        mean(full), fullRatio);
            std::printf("%s targets: mean under 50 ms: %s; p95 under 100 ms: %s; at least 10x faster than the "
                        "banded peer: %s\n",
                        name, mean(similar) < 50 ? "yes" : "NO", percentile(similar, 0.95) < 100 ? "yes" : "NO",
                        ratio >= 10 ? "yes" : "NO");
            state.counters[std::string(name) + "_similar_mean_ms"] = mean(similar);
            state.counters[std::string(name) + "_similar_p95_ms"] = percentile(similar, 0.95);
            state.counters[std::string(name) + "_exact_mean_ms"] = mean(exact);
            state.counters[std::string(name) + "_similar_median_ms"] = median(similar);
            state.counters[std::string(name) + "_peer_ratio"] = ratio;
            state.counters[std::string(name) + "_full_peer_ratio"] = fullRatio;
            state.counters[std::string(name) + "_hit_share_pct"] = share;
        }
        const long rssQueries = residentMiB();
        std::printf("resident memory after the queries: %ld MiB\n", rssQueries);
        e->terminate();
    }
}
BENCHMARK(BM_TranslationMemory)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);

// A memory of the first `wanted` pairs in `dir` ("bench.ty2"), made once and kept in the build
// folder. Made beside, then renamed: a run stopped meanwhile leaves no half-made memory. An
// empty message when it is there.
std::string keptMemory(const fs::path& cache, const fs::path& dir, std::size_t wanted) {
    if (fs::exists(dir)) return {};
    if (!fs::exists(cache / "pairs.tsv")) return "the pairs file is missing: run BM_TranslationMemory first";
    const fs::path making = dir.string() + ".making";
    fs::remove_all(making);
    fs::create_directories(making);
    const std::string madePath = (making / "bench.ty2").string();
    TransMemDictionary* e = createTranslationMemoryEngine();
    e->createDictionary(madePath.c_str());
    std::ifstream in(cache / "pairs.tsv", std::ios::binary);
    std::string line;
    std::size_t added = 0;
    while (added < wanted && std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        line[tab] = 0;
        if (e->addEntry(1, 2, line.c_str(), line.c_str() + tab + 1, "", 0) >= 0) ++added;
    }
    const int closed = e->closeDictionary();
    e->terminate();
    if (added < wanted || closed != 0) {
        fs::remove_all(making);
        return "the memory could not be made";
    }
    fs::rename(making, dir);
    return {};
}

// A user who opens a memory, registers one pair and closes it: the open (with the resident
// memory after it) and the close, over a memory of the first N pairs made once and kept in the
// build folder (it gains three pairs a run).
void BM_CloseAfterOneChange(benchmark::State& state) {
    const fs::path cache = WB_TM_PAIRS_CACHE;
    const std::size_t wanted = static_cast<std::size_t>(state.range(0));
    const fs::path dir = cache / ("changed-" + std::to_string(wanted));
    const std::string path = (dir / "bench.ty2").string();
    if (const std::string failed = keptMemory(cache, dir, wanted); !failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    // Three rounds in one run, their medians reported (a failed round ends the run).
    for (auto _ : state) {
        std::vector<double> opens, closes, residents;
        for (int round = 1; round <= 3; ++round) {
            TransMemDictionary* e = createTranslationMemoryEngine();
            auto t = Clock::now();
            const int opened = e->openDictionary(path.c_str(), true, false);
            opens.push_back(seconds(t));
            residents.push_back(double(residentMiB()));
            const std::string en = "The pair registered before closing, round " + std::to_string(round) + ".";
            const int added = opened == 0 ? e->addEntry(1, 2, en.c_str(), "\x8D\xC5\x8F\x89", "", 0) : -1;
            t = Clock::now();
            const int closed = e->closeDictionary();
            closes.push_back(seconds(t));
            e->terminate();
            if (opened != 0 || added < 0 || closed != 0) {
                std::printf("open %d, add %d, close %d\n", opened, added, closed);
                state.SkipWithError("the memory could not be opened, added to or closed");
                return;
            }
            std::printf("%zu pairs: open %.2f s (resident after: %.0f MiB); close after one added pair %.2f s\n",
                        wanted, opens.back(), residents.back(), closes.back());
        }
        state.counters["open_s_median"] = median(opens);
        state.counters["close_s_median"] = median(closes);
        state.counters["resident_MiB_median"] = median(residents);
    }
}
BENCHMARK(BM_CloseAfterOneChange)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);


double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Opening a memory of the first N pairs read-only with its index, and rebuilding its index from
// the records (index and units files removed first), wall and processor time, three rounds in
// one run, medians reported; the resident memory after the first open, in a process that has
// done nothing else yet. The memory is made once and kept in the build folder.
void BM_OpenAndRebuild(benchmark::State& state) {
    const fs::path cache = WB_TM_PAIRS_CACHE;
    const std::size_t wanted = static_cast<std::size_t>(state.range(0));
    const fs::path dir = cache / ("open-" + std::to_string(wanted));
    const std::string path = (dir / "bench.ty2").string();
    const long residentBefore = residentMiB();
    if (const std::string failed = keptMemory(cache, dir, wanted); !failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    const auto indexFiles = [&] {
        return fs::exists(path + ".en.idx") && fs::exists(path + ".ja.idx");
    };
    // One open (rebuilding the index when asked) timed into `wall` and `cpu`; its result.
    const auto timedOpen = [&](bool rebuild, std::vector<double>& wall, std::vector<double>& cpu) {
        TransMemDictionary* e = createTranslationMemoryEngine();
        const double cpuBefore = cpuSeconds();
        const auto t = Clock::now();
        const int opened = e->openDictionary(path.c_str(), false, rebuild);
        wall.push_back(seconds(t));
        cpu.push_back(cpuSeconds() - cpuBefore);
        e->terminate();
        return opened;
    };
    for (auto _ : state) {
        std::vector<double> opens, openCpu, rebuilds, rebuildCpu;
        long firstResident = -1;
        for (int round = 1; round <= 3; ++round) {
            if (indexFiles()) {
                TransMemDictionary* e = createTranslationMemoryEngine();
                const double cpu = cpuSeconds();
                const auto t = Clock::now();
                const int opened = e->openDictionary(path.c_str(), false, false);
                opens.push_back(seconds(t));
                openCpu.push_back(cpuSeconds() - cpu);
                if (firstResident < 0) firstResident = residentMiB();  // before the memory is let go
                e->terminate();
                if (opened != 0) {
                    std::printf("open %d\n", opened);
                    state.SkipWithError("the memory could not be opened");
                    return;
                }
            }
            for (const char* name : {".en.idx", ".ja.idx", ".en.units", ".ja.units"}) fs::remove(path + name);
            const int rebuilt = timedOpen(true, rebuilds, rebuildCpu);
            if (rebuilt != 0 || !indexFiles()) {
                std::printf("rebuild %d\n", rebuilt);
                state.SkipWithError("the index could not be rebuilt");
                return;
            }
            std::printf("%zu pairs, round %d: open %.3f s (%.3f s processor); rebuild %.2f s (%.2f s processor)\n",
                        wanted, round, opens.empty() ? 0.0 : opens.back(), openCpu.empty() ? 0.0 : openCpu.back(),
                        rebuilds.back(), rebuildCpu.back());
        }
        // The memory had no index yet: open the rebuilt one.
        if (opens.empty() && timedOpen(false, opens, openCpu) != 0) {
            state.SkipWithError("the memory could not be opened");
            return;
        }
        std::printf("%zu pairs: open median %.3f s (%.3f s processor), rebuild median %.2f s (%.2f s processor); "
                    "resident after the first open %ld MiB (%ld MiB before)\n",
                    wanted, median(opens), median(openCpu), median(rebuilds), median(rebuildCpu), firstResident,
                    residentBefore);
        state.counters["open_s"] = median(opens);
        state.counters["open_cpu_s"] = median(openCpu);
        state.counters["rebuild_s"] = median(rebuilds);
        state.counters["rebuild_cpu_s"] = median(rebuildCpu);
        state.counters["resident_MiB"] = double(firstResident);
    }
}
BENCHMARK(BM_OpenAndRebuild)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return wb::testsupport::runBenchmarks(argc, argv); }
