// The manager over the first 10,000, 100,000 and 1,000,000 of the dictionary benchmark's pairs,
// every figure in one run per size: Import of
// them as tab-separated text with the duplicate check (pairs read per second; the counts of
// pairs read, entered and stored as records checked against the file), RegistTaiyaku of one
// more pair into the full database, the open time with the index loaded and with a rebuild,
// TMSearch (0x400 and 0x500) and TMTran per query in each language, each measured cold (its
// own pass over the queries, so that none reuses the candidates of a search of the same query
// just before it), against the banded edit-distance scan over the same originals, split in
// memory, keeping 80 or more (with the plain full-table scan, the figure printed before, beside
// it; both must find the same hits), the share of those hits TMSearch returns, and resident
// memory. Each search's figures: mean, median and 95th percentile; the first search after the
// open is timed apart.
//
// The pairs come from tools/tm-pairs, made on the first run and cached in the build folder
// (shared with the dictionary benchmark).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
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
#include "transmem/manager/exchange.h"
#include "transmem/manager/tm_mgr.h"
#include "wb/testsupport/bench_main.h"

namespace fs = std::filesystem;
using namespace tmbench;

namespace {

constexpr std::size_t kPeerSample = 20;
// The full-table peer takes about a minute a query in Japanese at full size: it scans every
// fifth sampled query there (every one in English).
constexpr std::size_t kFullPeerEveryJa = 5;
constexpr std::size_t kQueries = 200;
constexpr int kMaxResults = 10;

// What the exchange file holds: its lines, and the lines both of whose sides carry a pattern
// tag. Such a pair is stored as two records: its pattern, and its text with the tags filled in
// (unless that pair is stored already), so the database counts more records than pairs.
struct FileCounts {
    long lines = 0;
    long tagged = 0;
};

FileCounts countPairs(const fs::path& p) {
    FileCounts counts;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        ++counts.lines;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        if (line.find("<$") < tab && line.find("<$", tab) != std::string::npos) ++counts.tagged;
    }
    return counts;
}

// The first two numbers of the import's message: the pairs entered, then the pairs read.
bool importCounts(const std::string& message, long* entered, long* read) {
    long numbers[2];
    int found = 0;
    for (std::size_t i = 0; i < message.size() && found < 2;) {
        if (std::isdigit(static_cast<unsigned char>(message[i]))) {
            std::size_t end = i;
            while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end])))
                ++end;
            numbers[found++] = std::stol(message.substr(i, end - i));
            i = end;
        } else {
            ++i;
        }
    }
    if (found < 2) return false;
    *entered = numbers[0];
    *read = numbers[1];
    return true;
}

std::vector<std::string> readQueries(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line) && out.size() < kQueries) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) out.push_back(line.substr(tab + 1));
    }
    return out;
}

void BM_ManagerPairs(benchmark::State& state) {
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
    const std::size_t wanted = static_cast<std::size_t>(state.range(0));
    const fs::path dir = cache / "manager";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string base = (dir / "bench").string();
    // The first `wanted` lines of the pairs, the file the import reads.
    const fs::path source = dir / "pairs.tsv";
    {
        std::ifstream in(cache / "pairs.tsv", std::ios::binary);
        std::ofstream out(source, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (lines < wanted && std::getline(in, line)) {
            out << line << '\n';
            ++lines;
        }
        if (lines < wanted || !out.flush()) {
            state.SkipWithError("the pairs file holds fewer pairs than asked for");
            return;
        }
    }
    std::printf("pairs: %zu\n", wanted);
    const auto queriesEn = readQueries(cache / "queries-en.txt");
    const auto queriesJa = readQueries(cache / "queries-ja.txt");

    for (auto _ : state) {
        NTMMgr mgr;
        if (mgr.CreateDB(base.c_str(), nullptr) != 0) {
            state.SkipWithError("CreateDB failed");
            return;
        }
        const char* paths[] = {base.c_str()};
        mgr.SetSearchDB(paths, 1);
        mgr.SetRegistDB(0);

        NFileReader reader;
        reader.SetSrcFile(source.string().c_str(), "pairs.tsv", 8, "bench", "", 0, 1);
        NFileReader* readers[] = {&reader};
        const char* names[] = {"pairs.tsv"};
        auto t = Clock::now();
        const int imported = mgr.Import(readers, 1, nullptr, 0, names);
        const double importSeconds = seconds(t);
        NTaiyakuDB::HeaderInfo header;
        mgr.GetHeaderInfo(header, 0);
        const FileCounts file = countPairs(source);
        long entered = 0, readPairs = 0;
        if (!importCounts(mgr.GetMessage(), &entered, &readPairs)) {
            state.SkipWithError("the import's message gives no counts");
            return;
        }
        std::printf("Import with the duplicate check: %.0f pairs/s (%.1f s, result %d): %ld pairs "
                    "read, %ld entered, %ld skipped as stored already; %ld records (the pairs "
                    "entered and %ld filled-in forms of the %ld pairs with pattern tags)\n",
                    double(readPairs) / importSeconds, importSeconds, imported, readPairs, entered,
                    readPairs - entered, header.nEntry, header.nEntry - entered, file.tagged);
        state.counters["import_pairs_per_s"] = double(readPairs) / importSeconds;
        // Every line is read, no more pairs are entered than read, and each record beyond the
        // pairs entered is the filled-in form of a pair with pattern tags.
        if (imported != 0 || readPairs != file.lines || entered > readPairs ||
            header.nEntry < entered || header.nEntry > entered + file.tagged) {
            state.SkipWithError("the import's counts do not match the file");
            return;
        }

        ntaiyaku::TaiyakuInput one;
        one.original = ntaiyaku::Sentence("One more pair for the full database.", 1, 1);
        one.translated = ntaiyaku::Sentence("\x82\xE0\x82\xA4\x88\xEA\x82\xC2", 2, 1);
        t = Clock::now();
        const int registered = mgr.RegistTaiyaku(one, true);
        const double registMs = seconds(t) * 1000;
        std::printf("RegistTaiyaku of one pair into the full database: %.1f ms (result %d; target under 100 ms: %s)\n",
                    registMs, registered, registMs < 100 ? "yes" : "NO");
        state.counters["regist_ms"] = registMs;
        mgr.CloseAll();

        // Open with the index loaded, then with the index rebuilt from the file.
        t = Clock::now();
        mgr.SetSearchDB(paths, 1);
        const double openSeconds = seconds(t);
        mgr.CloseAll();
        fs::remove(base + ".ty2.en.idx");
        fs::remove(base + ".ty2.ja.idx");
        t = Clock::now();
        mgr.SetSearchDB(paths, 1);
        const double rebuildSeconds = seconds(t);
        std::printf("open with the index: %.2f s; open with a rebuild: %.2f s\n", openSeconds, rebuildSeconds);
        state.counters["open_s"] = openSeconds;
        state.counters["rebuild_s"] = rebuildSeconds;
        mgr.SetRegistDB(0);
        mgr.SetCutOffPoint(80);
        mgr.SetMaximumResults(kMaxResults);

        // The peer's originals.
        std::vector<std::pair<std::string, std::string>> pairs;
        {
            std::ifstream in(source, std::ios::binary);
            std::string line;
            while (std::getline(in, line)) {
                const auto tab = line.find('\t');
                if (tab != std::string::npos) pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
            }
        }
        for (int language : {1, 2}) {
            const bool english = language == 1;
            const auto& queries = english ? queriesEn : queriesJa;
            const char* name = english ? "en" : "ja";
            mgr.SetSentLang(language);
            mgr.SetTMTranKind(0x500);
            std::vector<double> similar, both, tran;
            std::vector<std::set<std::string>> found;
            char buffer[4096];
            short op[31], tp[31];
            unsigned short status = 0;
            // The first search after the open sets up what later searches share (the word tables,
            // the first reads of the mapped lists): it is timed and printed apart, with a text
            // that is not among the queries, as the peer's splitting of the originals is.
            t = Clock::now();
            mgr.TMSearch(english ? "The first search after the open." : "\x8D\xC5\x8F\x89\x82\xCC\x8C\x9F\x8D\xF5",
                         0x400);
            const double firstMs = seconds(t) * 1000;
            // One pass per call: a search is never preceded by another of the same query.
            for (const std::string& q : queries) {
                t = Clock::now();
                mgr.TMSearch(q.c_str(), 0x400);
                similar.push_back(seconds(t) * 1000);
                std::set<std::string> originals;
                for (const TaiyakuInfo& hit : mgr.GetAllTaiyaku()) {
                    originals.insert(hit.orgSent);
                    originals.insert(hit.traSent);
                }
                found.push_back(std::move(originals));
            }
            for (const std::string& q : queries) {
                t = Clock::now();
                mgr.TMSearch(q.c_str(), 0x500);
                both.push_back(seconds(t) * 1000);
            }
            for (const std::string& q : queries) {
                t = Clock::now();
                mgr.TMTran(q.c_str(), language, buffer, sizeof buffer, op, tp, &status);
                tran.push_back(seconds(t) * 1000);
            }
            std::unordered_map<std::string, uint32_t> ids;
            std::vector<std::vector<uint32_t>> originals;
            originals.reserve(pairs.size());
            for (const auto& p : pairs) originals.push_back(units(english ? p.first : p.second, english, ids));
            std::vector<double> full, banded, ours, oursFull;
            const std::size_t fullEvery = english ? 1 : kFullPeerEveryJa;
            std::vector<int> row;
            std::size_t peerHits = 0, shared = 0, returnable = 0;
            bool peersAgree = true;
            for (std::size_t k = 0; k < kPeerSample && k < queries.size(); ++k) {
                const std::size_t qi = k * (queries.size() / kPeerSample);
                const auto qu = units(queries[qi], english, ids);
                t = Clock::now();
                const auto hits = bandedScanHits(qu, originals, row);
                banded.push_back(seconds(t) * 1000);
                if (k % fullEvery == 0) {
                    t = Clock::now();
                    peersAgree = peersAgree && fullScanHits(qu, originals, row) == hits;
                    full.push_back(seconds(t) * 1000);
                    oursFull.push_back(similar[qi]);
                }
                ours.push_back(similar[qi]);
                // A hit is counted by its original: the memory stores each pair once.
                std::set<std::string> texts;
                for (uint32_t h : hits) texts.insert(english ? pairs[h].first : pairs[h].second);
                peerHits += texts.size();
                returnable += std::min<std::size_t>(texts.size(), kMaxResults);
                for (const std::string& text : texts) shared += found[qi].count(text);
            }
            if (!peersAgree) {
                state.SkipWithError("the banded scan and the full scan found different hits");
                return;
            }
            const double ratio = mean(banded) / std::max(mean(ours), 1e-9);
            const double fullRatio = mean(full) / std::max(mean(oursFull), 1e-9);
            // A search returns at most kMaxResults: the share is of the hits it could return.
            const double share = returnable ? 100.0 * double(shared) / double(returnable) : 100.0;
            std::printf("%s first search after the open (apart from the figures below): %.1f ms\n", name, firstMs);
            std::printf("%s TMSearch 0x400: mean %.2f ms, median %.2f ms, p95 %.2f ms; 0x500 (cold): mean %.2f ms, "
                        "median %.2f ms, p95 %.2f ms; TMTran (cold): mean %.2f ms, median %.2f ms, p95 %.2f ms "
                        "(%zu queries)\n",
                        name, mean(similar), percentile(similar, 0.5), percentile(similar, 0.95), mean(both),
                        percentile(both, 0.5), percentile(both, 0.95), mean(tran), percentile(tran, 0.5),
                        percentile(tran, 0.95), similar.size());
            std::printf("%s banded peer (%zu queries): mean %.1f ms, median %.1f ms, p95 %.1f ms; %.1fx (mean) "
                        "%.1fx (median) slower than TMSearch 0x400 on the same queries; share of its hits "
                        "TMSearch returns: %.1f %% (%zu of %zu, at most %d a search; %zu hits in all)\n",
                        name, banded.size(), mean(banded), percentile(banded, 0.5), percentile(banded, 0.95), ratio,
                        percentile(banded, 0.5) / std::max(percentile(ours, 0.5), 1e-9), share, shared, returnable,
                        kMaxResults, peerHits);
            std::printf("%s full-table peer (the figure printed before; %zu of those queries): mean %.1f ms; %.1fx "
                        "slower\n",
                        name, full.size(), mean(full), fullRatio);
            std::printf("%s targets: means under 50 ms: %s; p95 under 100 ms: %s; at least 10x faster than the "
                        "banded peer: %s\n",
                        name, std::max({mean(similar), mean(both), mean(tran)}) < 50 ? "yes" : "NO",
                        std::max({percentile(similar, 0.95), percentile(both, 0.95), percentile(tran, 0.95)}) < 100
                            ? "yes"
                            : "NO",
                        ratio >= 10 ? "yes" : "NO");
            state.counters[std::string(name) + "_search_mean_ms"] = mean(similar);
            state.counters[std::string(name) + "_search_p95_ms"] = percentile(similar, 0.95);
            state.counters[std::string(name) + "_first_search_ms"] = firstMs;
            state.counters[std::string(name) + "_search500_mean_ms"] = mean(both);
            state.counters[std::string(name) + "_tran_mean_ms"] = mean(tran);
            state.counters[std::string(name) + "_peer_ratio"] = ratio;
            state.counters[std::string(name) + "_full_peer_ratio"] = fullRatio;
            state.counters[std::string(name) + "_hit_share_pct"] = share;
        }
        std::printf("resident memory: %ld MiB (the benchmark's own copy of the pairs included)\n", residentMiB());
        state.counters["rss_mib"] = static_cast<double>(residentMiB());
    }
}
BENCHMARK(BM_ManagerPairs)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return wb::testsupport::runBenchmarks(argc, argv); }
