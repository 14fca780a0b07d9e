// Translation speed of the Japanese-to-English engine on real Japanese prose: 10,000 distinct
// sentences of 10 to 60 characters from the Japanese manual pages on the machine (Debian's
// manpages-ja), beside MeCab's bare parse of the same sentences in the same run (the engine's
// analysis starts with that parse, so the ratio says what the rest of the engine costs), the
// time TS_init takes with the real dictionaries, and the resident memory after loading and after
// translating everything. The process is pinned to one core so that runs compare.

#include <benchmark/benchmark.h>
#include <mecab.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "wb/engine/common/sjis_text.h"
#include "wb/engine/je/tran_engine_je.h"
#include "wb/testsupport/bench_main.h"
#include "wb/testsupport/prose_corpus.h"

using wb::engine::je::TRTranEngineJE;

namespace {

constexpr std::size_t kWanted = 10000;
constexpr std::size_t kMinChars = 10, kMaxChars = 60;

std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

struct Sentence {
    std::string utf8;  // what MeCab parses
    std::string sjis;  // what the engine is given
};

// Sentences ending in "。", "？" or "！", each once, that convert to Shift-JIS and back unchanged.
const std::vector<Sentence>& sentences() {
    static const std::vector<Sentence> out = [] {
        std::vector<Sentence> list;
        std::set<std::string> seen;
        const std::string prose = wb::testsupport::japaneseProse();
        std::string current;
        for (std::size_t i = 0; i < prose.size() && list.size() < kWanted; ++i) {
            if (prose[i] == '\n') continue;
            current += prose[i];
            const bool stop = current.size() >= 3 &&
                              (current.ends_with("。") || current.ends_with("？") || current.ends_with("！"));
            if (!stop) continue;
            std::string s;
            s.swap(current);
            s.erase(0, s.find_first_not_of(" \t"));
            const std::size_t n = characters(s);
            if (n < kMinChars || n > kMaxChars || !seen.insert(s).second) continue;
            const std::string sjis = wb::engine::toSjis(s);
            if (sjis.empty() || wb::engine::toUtf8(sjis) != s) continue;
            list.push_back({s, sjis});
        }
        return list;
    }();
    return out;
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void pinToOneCore() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) {
            CPU_ZERO(&set);
            CPU_SET(c, &set);
            sched_setaffinity(0, sizeof set, &set);
            return;
        }
}

bool enoughSentences(benchmark::State& state) {
    if (sentences().size() >= kWanted) return true;
    state.SkipWithError("fewer than 10,000 Japanese sentences of 10 to 60 characters on this machine (manpages-ja)");
    return false;
}

// Seconds a pass over all sentences took, for the ratio printed at the end.
double gEnginePass = 0, gMecabPass = 0;

// Every sentence through TS_translateSimple with the cache emptied first, so none is served
// from an earlier pass.
void BM_TranslateSentences(benchmark::State& state) {
    if (!enoughSentences(state)) return;
    TRTranEngineJE engine;
    if (engine.TS_init(WB_ENGINE_HOME_JE) != 0) {
        state.SkipWithError("the JE engine's home is not built");
        return;
    }
    state.counters["rss_after_load_MiB"] = residentMiB();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Sentence& s : sentences()) {
            engine.TS_clearCache(0);
            char out[4096];
            uint32_t length = sizeof out;
            benchmark::DoNotOptimize(engine.TS_translateSimple(0, 0, s.sjis.c_str(), "", &length,
                                                               out, nullptr, nullptr));
        }
        gEnginePass = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["sentences"] = double(sentences().size());
    state.counters["sentences_per_s"] =
        benchmark::Counter(double(sentences().size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["rss_after_all_MiB"] = residentMiB();
}
BENCHMARK(BM_TranslateSentences)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: MeCab's parse of the same sentences with the same dictionary, one tagger reused,
// nodes walked and nothing formatted (the cheapest use of it).
void BM_MecabParse(benchmark::State& state) {
    if (!enoughSentences(state)) return;
    mecab_t* tagger = mecab_new2("-r /dev/null -d " WB_MECAB_DIC);
    if (!tagger) {
        state.SkipWithError("MeCab's dictionary cannot be opened");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t nodes = 0;
        for (const Sentence& s : sentences())
            for (const mecab_node_t* n = mecab_sparse_tonode2(tagger, s.utf8.data(), s.utf8.size()); n; n = n->next)
                nodes += n->length;
        benchmark::DoNotOptimize(nodes);
        gMecabPass = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    mecab_destroy(tagger);
    state.counters["sentences_per_s"] =
        benchmark::Counter(double(sentences().size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MecabParse)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Init(benchmark::State& state) {
    for (auto _ : state) {
        TRTranEngineJE engine;
        benchmark::DoNotOptimize(engine.TS_init(WB_ENGINE_HOME_JE));
    }
}
BENCHMARK(BM_Init)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    pinToOneCore();
    const int status = wb::testsupport::runBenchmarks(argc, argv);
    if (gEnginePass > 0 && gMecabPass > 0)
        std::printf("JE engine %.0f sentences/s, MeCab's bare parse %.0f/s: the engine takes %.1f times "
                    "MeCab's time\n",
                    double(sentences().size()) / gEnginePass, double(sentences().size()) / gMecabPass,
                    gEnginePass / gMecabPass);
    return status;
}
