// Translation speed on real English prose from the machine (licences, package copyright
// files, manual pages), the time to load the system dictionary and the memory it takes.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "wb/engine/transfer.h"
#include "wb/testsupport/bench_main.h"

using namespace wb::engine;
namespace fs = std::filesystem;

namespace {

// Measures how fast the transfer core translates prose found on the machine, and what loading the
// compiled dictionary costs. sourceFiles lists the files, readMaybeGzip and stripRoff turn them
// into text, cutSentences keeps what looks like prose, and corpus gathers the result up to about
// this many sentences. The corpus and the shared lexicon are built once, on first use, before the
// timed loop starts. As the text depends on the installed packages, figures compare well only on
// the same machine.
constexpr size_t kWanted = 12000;

// The kernel gives the value in kB: for "VmRSS: 20480 kB" stod skips the blanks, stops at the
// unit, and the result is 20. Where the file or line is missing the answer is 0.
double residentMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

std::string readMaybeGzip(const fs::path& path) {
    std::string out;
    gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
    // An unreadable file yields empty text and so no sentences, rather than stopping the run.
    if (!f) return out;
    char buf[1 << 15];
    int n;
    // Text is cut off at 4 MiB so that one huge file cannot dominate. A read error ends the loop
    // too, keeping what was read before it.
    while ((n = gzread(f, buf, sizeof buf)) > 0 && out.size() < (4u << 20))
        out.append(buf, static_cast<size_t>(n));
    gzclose(f);
    return out;
}

// Plain text of a manual page: request lines dropped, font escapes removed.
std::string stripRoff(const std::string& s) {
    std::string out;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        std::string_view line(s.data() + start, end - start);
        start = end + 1;
        // A roff line that starts with a dot or an apostrophe is a request, not text.
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) continue;
        for (size_t i = 0; i < line.size(); ++i) {
            // Together with the loop's own step, a font escape takes three characters and other
            // escapes two: "\fBls\fR \-l" becomes "ls -l".
            if (line[i] == '\\' && i + 1 < line.size()) {
                char c = line[i + 1];
                if (c == 'f' && i + 2 < line.size())
                    i += 2;
                else if (c == '-') {
                    out += '-';
                    ++i;
                } else
                    ++i;
                continue;
            }
            out += line[i];
        }
        // Lines are joined by a space, so a sentence can run over several of them. No newline is
        // left, so the paragraph rule in cutSentences does not act on manual pages.
        out += ' ';
    }
    return out;
}

// Sentences of 10 to 30 words, letters and ordinary punctuation only.
void cutSentences(const std::string& text, std::vector<std::string>& out) {
    std::string cur;
    auto flush = [&] {
        std::string s;
        bool space = false;
        for (char c : cur) {
            if (c == '\n' || c == '\t' || c == '\r' || c == ' ') {
                // A space is only noted here and written before the next visible character. Runs
                // shrink to one and none is left at either end, which the word count below relies
                // on.
                space = !s.empty();
                continue;
            }
            if (space) s += ' ';
            space = false;
            s += c;
        }
        // Cleared before the checks, so a refused piece does not run into the next sentence.
        cur.clear();
        if (s.size() < 20) return;
        size_t words = std::count(s.begin(), s.end(), ' ') + 1;
        if (words < 10 || words > 30) return;
        size_t letters = 0;
        // unsigned char makes the test for non-ASCII bytes work and keeps the argument of isalpha
        // in its valid range.
        for (unsigned char c : s) {
            if (c >= 0x80 || c == '<' || c == '>' || c == '|' || c == '{' || c == '}' || c == '=')
                return;
            letters += std::isalpha(c) ? 1 : 0;
        }
        // At least 70 percent must be letters, in whole numbers: 100 characters need 70 letters.
        // This drops tables, option lists and the like.
        if (letters * 10 < s.size() * 7 || !std::isupper(static_cast<unsigned char>(s[0]))) return;
        out.push_back(std::move(s));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        cur += c;
        // A mark ends a sentence only before a space, a newline or the end of the text, so "3.5"
        // and "file.txt" stay whole.
        bool end = (c == '.' || c == '?' || c == '!') &&
                   (i + 1 >= text.size() || text[i + 1] == ' ' || text[i + 1] == '\n');
        if (end) flush();
        // A blank line discards unfinished text, so a heading without a full stop is not glued to
        // the paragraph after it.
        if (c == '\n' && i + 1 < text.size() && text[i + 1] == '\n') cur.clear();  // paragraph
    }
}

std::vector<fs::path> sourceFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    auto add = [&](const fs::path& dir, auto pred, bool recursive) {
        if (!fs::is_directory(dir, ec)) return;
        std::vector<fs::path> found;
        if (recursive) {
            // Advanced with increment(ec) because ++ may throw. On an error the iterator becomes
            // the end iterator, and the files found until then are used.
            for (auto it = fs::recursive_directory_iterator(dir, ec);
                 it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file(ec) && pred(it->path())) found.push_back(it->path());
        } else {
            for (auto& e : fs::directory_iterator(dir, ec))
                if (e.is_regular_file(ec) && pred(e.path())) found.push_back(e.path());
        }
        // Directory order is unspecified; sorting makes the corpus the same from run to run on one
        // machine.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    };
    add(
        "/usr/share/common-licenses", [](const fs::path&) { return true; }, false);
    add(
        "/usr/share/doc", [](const fs::path& p) { return p.filename() == "copyright"; }, true);
    for (const char* section : {"man1", "man5", "man7", "man8", "man3"})
        add(
            fs::path("/usr/share/man") / section, [](const fs::path&) { return true; }, false);
    return files;
}

const std::vector<std::string>& corpus() {
    static const std::vector<std::string> sentences = [] {
        // Duplicates (the same licence text in many copyright files) are dropped.
        std::vector<std::string> out;
        std::unordered_set<std::string> seen;
        for (const auto& f : sourceFiles()) {
            // Checked between files only, so the last file may take the total past kWanted. The
            // target leaves room above the 10,000 the benchmark insists on.
            if (out.size() >= kWanted) break;
            std::string text = readMaybeGzip(f);
            if (f.string().find("/man/") != std::string::npos) text = stripRoff(text);
            std::vector<std::string> found;
            cutSentences(text, found);
            for (auto& s : found)
                if (seen.insert(s).second) out.push_back(std::move(s));
        }
        return out;
    }();
    return sentences;
}

std::shared_ptr<const Lexicon> systemLexicon() {
    // A failed load is kept as well: later calls return the same null without trying again.
    static std::shared_ptr<const Lexicon> lex = [] {
        std::string error;
        auto l = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
        if (!l) fprintf(stderr, "transfer_bench: %s\n", error.c_str());
        return l;
    }();
    return lex;
}

void BM_LoadSystemDictionary(benchmark::State& state) {
    double rss = 0, lastMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string error;
        auto lex = loadSystemLexicon(WB_TRANSFER_SYSTEM_DIC, &error);
        if (!lex) {
            state.SkipWithError(error.c_str());
            return;
        }
        // A first lookup, as the first translation would make.
        benchmark::DoNotOptimize(lex->lookup("the"));
        // Overwritten on each pass, so the counter shows the last load, when the file is normally
        // in the page cache already.
        lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        // Read while lex is still alive, so its memory is counted. lastMs was taken before this,
        // but the benchmark's own time includes it.
        rss = residentMegabytes();
    }
    state.counters["load_ms"] = lastMs;
    state.counters["rss_after_load_MB"] = rss;
}
BENCHMARK(BM_LoadSystemDictionary)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TranslateSentences(benchmark::State& state) {
    auto lex = systemLexicon();
    if (!lex) {
        state.SkipWithError("no system dictionary");
        return;
    }
    const auto& sentences = corpus();
    if (sentences.size() < 10000) {
        // Skips rather than reporting a speed from too small a sample.
        state.SkipWithError("fewer than 10,000 sentences of prose found on this machine");
        return;
    }
    // One Transfer serves the whole run, so readings it keeps between sentences count towards the
    // speed.
    Transfer transfer({lex});
    TransferOptions options;
    size_t total = 0;
    for (auto _ : state) {
        for (const auto& s : sentences) benchmark::DoNotOptimize(transfer.translate(s, options));
        total += sentences.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(total));
    state.counters["sentences"] = static_cast<double>(sentences.size());
    // kIsRate divides the total by the elapsed time, which is wall time because of UseRealTime
    // below.
    state.counters["sentences_per_s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.counters["rss_after_translating_MB"] = residentMegabytes();
}
// A single iteration already covers at least 10,000 sentences.
BENCHMARK(BM_TranslateSentences)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return wb::testsupport::runBenchmarks(argc, argv); }
