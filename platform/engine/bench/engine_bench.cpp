// Sentences per second of the whole engine (TS_translateSimple then TS_getInfo per sentence)
// on English prose found on the machine (manual pages and licences), the time to load the
// system dictionary and the resident memory once it is loaded.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "wb/engine/tran_engine_ej.h"

namespace fs = std::filesystem;
using wb::engine::TRTranEngineEJ;

namespace {

constexpr std::size_t kWanted = 12000;

std::string readGzip(const fs::path& path) {
    std::string out;
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return out;
    char buffer[65536];
    int n;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.append(buffer, std::size_t(n));
    gzclose(f);
    return out;
}

// Plain text of a manual page: request lines dropped, font and character escapes removed.
std::string manText(const std::string& troff) {
    std::istringstream in(troff);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '.' || line[0] == '\'') continue;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char c = line[i + 1];
                if (c == 'f' && i + 2 < line.size()) i += 2;
                else if (c == '(' && i + 3 < line.size()) i += 3;
                else i += 1;
                continue;
            }
            out += line[i];
        }
        out += ' ';
    }
    return out;
}

// Sentences of 10 to 30 words, printable ASCII only.
void collect(const std::string& text, std::set<std::string>& seen,
             std::vector<std::string>& out) {
    std::string sentence;
    auto flush = [&] {
        std::istringstream words(sentence);
        std::string w, norm;
        int count = 0;
        bool clean = true;
        while (words >> w) {
            norm += (count ? " " : "") + w;
            ++count;
        }
        for (unsigned char c : norm) clean = clean && c >= 0x20 && c < 0x7F && c != '\\' && c != '~';
        if (clean && count >= 10 && count <= 30 && seen.insert(norm).second) out.push_back(norm);
        sentence.clear();
    };
    for (std::size_t i = 0; i < text.size() && out.size() < kWanted; ++i) {
        const char c = text[i];
        sentence += (c == '\n' || c == '\t') ? ' ' : c;
        if ((c == '.' || c == '?' || c == '!') && i + 2 < text.size() && text[i + 1] == ' ' &&
            std::isupper(static_cast<unsigned char>(text[i + 2])))
            flush();
    }
}

const std::vector<std::string>& sentences() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        std::set<std::string> seen;
        std::vector<fs::path> files;
        for (const char* dir : {"/usr/share/common-licenses", "/usr/share/man/man1",
                                "/usr/share/man/man3", "/usr/share/man/man5",
                                "/usr/share/man/man8"}) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.is_regular_file()) files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            if (out.size() >= kWanted) break;
            if (f.extension() == ".gz") {
                collect(manText(readGzip(f)), seen, out);
            } else {
                std::ifstream in(f);
                std::stringstream text;
                text << in.rdbuf();
                collect(text.str(), seen, out);
            }
        }
        return out;
    }();
    return all;
}

long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

const std::string kHome = WB_ENGINE_HOME;

void BM_LoadSystemDictionary(benchmark::State& state) {
    const long before = residentKiB();
    int rc = 0;
    std::unique_ptr<TRTranEngineEJ> engine;
    for (auto _ : state) {
        engine = std::make_unique<TRTranEngineEJ>();
        rc = engine->TS_init(kHome);
        benchmark::DoNotOptimize(rc);
    }
    state.counters["init_result"] = rc;
    state.counters["rss_after_load_MB"] = residentKiB() / 1024.0;
    state.counters["rss_growth_MB"] = (residentKiB() - before) / 1024.0;
}
BENCHMARK(BM_LoadSystemDictionary)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TranslateSentences(benchmark::State& state) {
    const auto& all = sentences();
    if (all.size() < 10000) {
        state.SkipWithError("fewer than 10,000 sentences of English prose on this machine");
        return;
    }
    TRTranEngineEJ engine;
    engine.TS_init(kHome);
    auto info = std::make_unique<TRInfo>();
    TRText out;
    std::size_t i = 0, translated = 0;
    for (auto _ : state) {
        uint32_t length = sizeof(out);
        TRPhrase a{}, b{};
        engine.TS_translateSimple(0, 0, all[i].c_str(), "", &length, out, &a, &b);
        uint32_t infoLength = 64004;
        engine.TS_getInfo(0, &infoLength, info.get(), &a, &b);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % all.size();
        ++translated;
    }
    state.SetItemsProcessed(int64_t(translated));
    state.counters["sentences"] = double(all.size());
    state.counters["rss_MB"] = residentKiB() / 1024.0;
}
// At least one pass over the 10,000+ sentences.
BENCHMARK(BM_TranslateSentences)->Unit(benchmark::kMicrosecond)->Iterations(kWanted);

}  // namespace

BENCHMARK_MAIN();
