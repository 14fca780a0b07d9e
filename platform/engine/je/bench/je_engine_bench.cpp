// Translation speed of the Japanese-to-English engine on real Japanese prose: the sentences of
// the Japanese manual pages on the machine (Debian's manpages-ja), and the time TS_init takes.
// The process is pinned to one core so that runs compare.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "wb/engine/common/sjis_text.h"
#include "wb/engine/je/tran_engine_je.h"

namespace fs = std::filesystem;
using wb::engine::je::TRTranEngineJE;

namespace {

constexpr std::size_t kWanted = 2000;

std::string readGzip(const fs::path& path) {
    std::string out;
    gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
    if (!f) return out;
    char buf[1 << 15];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0 && out.size() < (1u << 20))
        out.append(buf, static_cast<std::size_t>(n));
    gzclose(f);
    return out;
}

// The text lines of a manual page: request lines dropped, escapes removed.
std::string stripRoff(const std::string& s) {
    std::string out;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        const std::string_view line(s.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) continue;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                i += line[i + 1] == 'f' ? 2 : 1;
                continue;
            }
            out += line[i];
        }
    }
    return out;
}

// Sentences ending in "。" of 15 to 200 bytes (UTF-8) that convert to Shift-JIS, as Shift-JIS.
std::vector<std::string> sentences() {
    std::vector<std::string> out;
    std::vector<fs::path> pages;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator("/usr/share/man/ja", ec))
        if (e.is_regular_file(ec)) pages.push_back(e.path());
    std::sort(pages.begin(), pages.end());
    const std::string stop = "。";
    for (const auto& page : pages) {
        const std::string text = stripRoff(readGzip(page));
        std::size_t at = 0;
        for (std::size_t end; (end = text.find(stop, at)) != std::string::npos; at = end + stop.size()) {
            std::string s = text.substr(at, end + stop.size() - at);
            s.erase(0, s.find_first_not_of(" \t"));
            if (s.size() < 15 || s.size() > 200) continue;
            const std::string sjis = wb::engine::toSjis(s);
            if (sjis.empty() || wb::engine::toUtf8(sjis) != s) continue;
            out.push_back(sjis);
            if (out.size() >= kWanted) return out;
        }
    }
    return out;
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

void BM_TranslateManualSentences(benchmark::State& state) {
    static const std::vector<std::string> text = sentences();
    if (text.empty()) {
        state.SkipWithError("no Japanese manual pages (manpages-ja) below /usr/share/man/ja");
        return;
    }
    TRTranEngineJE engine;
    if (engine.TS_init(WB_ENGINE_HOME_JE) != 0) {
        state.SkipWithError("the JE engine's home is not built");
        return;
    }
    std::size_t i = 0, bytes = 0;
    for (auto _ : state) {
        const std::string& s = text[i++ % text.size()];
        engine.TS_clearCache(0);  // every sentence translated, never served from the cache
        char out[4096];
        uint32_t length = sizeof out;
        benchmark::DoNotOptimize(engine.TS_translateSimple(0, 0, s.c_str(), "", &length, out,
                                                           nullptr, nullptr));
        bytes += s.size();
    }
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["sentences"] = double(text.size());
}
BENCHMARK(BM_TranslateManualSentences)->Unit(benchmark::kMicrosecond);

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
