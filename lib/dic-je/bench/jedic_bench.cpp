// JE user dictionaries at scale: 100,000 entries generated from the installed FreeDict
// Japanese-English dictionary (nouns, and verbs the estimate accepts; one pattern and one
// translation each, Shift-JIS).
//
// Compile: a JE source of the entries read by je_parse_dictionary_source (reading mode 0), each
// record written from the callback with uijd_write_batch into a new dictionary, then closed.
// Then conjugation-aware
// look-ups (uijd_read), exact look-ups (md_look1), the index rebuild (jd_make_idxfile), and a
// std::unordered_map of the same headwords as the reference, with the ratio.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "wb/dicje/code.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/kt.h"
#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"
#include "wb/sjis_convert.h"
#include "wb/testsupport/bench_main.h"

namespace fs = std::filesystem;

namespace {

// Builds one Japanese-English user dictionary from installed dictd data, then times compiling it,
// searching it and rebuilding its index. A shared fixture turns index lines into source lines,
// compiles them in a temporary directory and reopens the result for the benchmarks. Their order
// matters: the hash map timing is left in a global for the exact look-ups to divide by, and the
// rebuild replaces the shared slot, so look-ups after it use the new index.
const char* const kIndex = "/usr/share/dictd/freedict-jpn-eng.index";
const char* const kData = "/usr/share/dictd/freedict-jpn-eng.dict.dz";
constexpr size_t kEntries = 100000;

std::string sjis(const std::string& utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// Decodes a dictd offset or length: base-64 digits, most significant first, without padding. "BA"
// gives 1 * 64 + 0 = 64.
long b64(const std::string& s) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    long n = 0;
    for (char c : s) n = n * 64 + long(digits.find(c));
    return n;
}

struct Entry {
    std::string head;  // Shift-JIS
    bool verb;
    std::string source;  // its JE source line
};

// Follows the index in file order. The result is empty if either file can't be opened, and shorter
// than kEntries if the index runs out first.
std::vector<Entry> generate() {
    std::vector<Entry> out;
    gzFile gz = gzopen(kData, "rb");
    std::ifstream index(kIndex);
    if (!gz || !index) {
        if (gz) gzclose(gz);
        return out;
    }
    std::string data;
    char buf[1 << 16];
    // gzread returns 0 at the end and a negative value on error. Either ends the loop, and index
    // lines pointing past the data read fail the range check below.
    for (int n; (n = gzread(gz, buf, sizeof buf)) > 0;) data.append(buf, size_t(n));
    gzclose(gz);
    std::set<std::string> seen;
    std::string line;
    while (out.size() < kEntries && std::getline(index, line)) {
        std::istringstream ls(line);
        std::string head, off, len;
        if (!std::getline(ls, head, '\t') || !std::getline(ls, off, '\t') || !std::getline(ls, len)) continue;
        const long o = b64(off), n = b64(len);
        // The byte test keeps headwords that start with a UTF-8 sequence of three or more bytes,
        // such as kana or kanji. The cast is needed because char may be signed.
        if (o < 0 || n <= 0 || size_t(o + n) > data.size() || head.empty() || (unsigned char)head[0] < 0xE0) continue;
        const std::string def = data.substr(size_t(o), size_t(n));
        const bool noun = def.find("(noun (common)") != std::string::npos;
        const bool verb = def.find("Godan verb") != std::string::npos || def.find("Ichidan verb") != std::string::npos;
        if (!noun && !verb) continue;
        // The translation: the first line that is no part-of-speech line, up to its first comma.
        std::istringstream ds(def);
        std::string l, english;
        std::getline(ds, l);  // the headword line
        while (std::getline(ds, l)) {
            size_t i = l.find_first_not_of(" 0123456789.");
            if (i == std::string::npos || l[i] == '(' || l[i] == '[') continue;
            // Without a comma, npos - i is still a huge count, so substr takes the rest of the
            // line. In "1. to eat, to drink" i is 3 and the comma is at 9, giving "to eat", which
            // a verb then shortens to "eat".
            english = l.substr(i, l.find(',', i) - i);
            break;
        }
        if (verb && english.rfind("to ", 0) == 0) english.erase(0, 3);
        if (english.empty() || english.size() > 60 || english.find_first_of("\"'") != std::string::npos) continue;
        const std::string h = sjis(head);
        // The insert comes last, so only headwords passing the other tests are remembered. A verb
        // refused below stays in seen, so a later line with its headword is skipped too.
        if (h.empty() || h.size() > 60 || h.find("\x81\xa0") != std::string::npos || !seen.insert(h).second) continue;
        Entry e{h, verb, {}};
        if (verb) {
            // Each verb gets a fresh state. The part of speech is set before the estimate, and the
            // code the estimate leaves there goes into the source line by name.
            KtState st;
            kt_init(&st);
            kt_set_pos(&st, VAL_V);
            if (!kt_assume(h.c_str(), int(h.size()), &st)) continue;
            e.source = "*\"" + h + "\"/V/" + cd_get_name_bycode(kt_get_it(&st)) + "/ +1" + sjis("が") + " =1 \"" +
                       english + "\"\n";
        } else {
            e.source = "*\"" + h + "\"/N/ + =\"" + english + "\"\n";
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Carries the open batch slot from the fixture to writeEntry, so it must be set before parsing
// starts.
int gBatchSlot = -1;
int writeEntry(UdRecord* rec, int, DicProcInfo_t*, int failed) {
    if (!failed) uijd_write_batch(gBatchSlot, ud_text(rec, rec->headword), rec);
    return 0;
}

// ok stays false unless the compiled dictionary reopens, and each benchmark tests it before using
// slot. entries also keeps those the reader refused, so accepted can be smaller.
struct Fixture {
    std::vector<Entry> entries;
    int accepted = 0;
    fs::path dir;
    std::string base;
    int slot = -1;
    double compileSeconds = 0;
    bool ok = false;

    Fixture() {
        entries = generate();
        if (entries.size() < kEntries) {
            std::fprintf(stderr, "jedic_bench: only %zu entries from %s\n", entries.size(), kData);
            // dir is still empty here, so the destructor removes nothing. With some entries, but
            // fewer than kEntries, the run goes on at the smaller size.
            if (entries.empty()) return;
        }
        dir = fs::temp_directory_path() / ("jedic-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        base = (dir / "bench").string();
        const std::string src = (dir / "bench.jsrc").string();
        {
            // The inner block closes the stream, which flushes the text before the file is opened
            // for reading below.
            std::ofstream out(src, std::ios::binary);
            for (const Entry& e : entries) out << e.source;
        }
        const auto start = std::chrono::steady_clock::now();
        const int s = uijd_open_batch(base.c_str(), "w", nullptr);
        gBatchSlot = s;
        UdRecord* rec = ud_alloc();
        FILE* in = std::fopen(src.c_str(), "r");
        DicProcInfo_t info{};
        if (in) je_parse_dictionary_source(src.c_str(), in, nullptr, -1, rec, writeEntry, 0, &info);
        if (in) std::fclose(in);
        ud_free(rec);
        accepted = info.headwords;
        if (info.errors) std::fprintf(stderr, "jedic_bench: %d entries refused by the reader\n", info.errors);
        md_close1(s);
        compileSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slot = uijd_open(base.c_str());
        ok = slot >= 0;
    }
    ~Fixture() {
        md_close();
        if (!dir.empty()) fs::remove_all(dir);
    }
};

// Built on the first call. The benchmarks call this ahead of their loops, so the compile stays out
// of the loop times.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Picks with repetition from 0 to n - 1, so n must be at least 1. The fixed seed makes the
// sequence repeatable from run to run.
std::vector<size_t> randomOrder(size_t n, size_t count) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<size_t> pick(0, n - 1);
    std::vector<size_t> v(count);
    for (auto& i : v) i = pick(rng);
    return v;
}

void BM_Compile(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no dictionary source");
    // The compile ran once, in the fixture; the loop only satisfies the framework. It keeps the
    // measured figure out of DoNotOptimize: this library version's register constraint on a
    // double lets the compiler hand back garbage for it.
    const double seconds = f.compileSeconds;
    for (auto _ : state) benchmark::ClobberMemory();
    state.counters["entries"] = double(f.accepted);
    state.counters["compile_s"] = seconds;
    state.counters["entries_per_s"] = seconds > 0 ? double(f.accepted) / seconds : 0;
    state.counters["target_entries_per_s"] = 20000;
}

void BM_ConjugationAwareLookup(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no dictionary source");
    const auto order = randomOrder(f.entries.size(), 100000);
    UdRecord* rec = ud_alloc();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const Entry& e = f.entries[order[i++ % order.size()]];
        found += size_t(uijd_read(f.slot, e.head.c_str(), rec));
    }
    ud_free(rec);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["found_share"] = double(found) / double(state.iterations());
    state.counters["target_per_s"] = 100000;
}

// Nanoseconds per hash map look-up, set by BM_ReferenceUnorderedMap. While it is 0, BM_ExactLookup
// reports no ratio.
double gMapNanos = 0;

void BM_ExactLookup(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no dictionary source");
    // Nouns are stored under their headword, verbs under their stem: look up what is stored.
    std::vector<std::string> keys;
    for (const Entry& e : f.entries)
        if (!e.verb) keys.push_back(e.head);
    const auto order = randomOrder(keys.size(), 100000);
    size_t i = 0, found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::string& k = keys[order[i++ % order.size()]];
        // Starting from 0 begins a new search for each key, and st carries it from call to call.
        // The loop runs until nothing more is found, so the final miss is timed too, and a key
        // with several records counts several times in found_share.
        int st = 0;
        while (md_look1(f.slot, k.data(), int(k.size()), &st)) ++found;
        if (i % 1000 == 0) md_new_session();
    }
    const double nanos =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        double(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["found_share"] = double(found) / double(state.iterations());
    state.counters["target_per_s"] = 500000;
    // 500 ns here against 50 ns for the map gives 10, so a larger ratio means a slower dictionary.
    if (gMapNanos > 0) state.counters["ratio_to_unordered_map"] = nanos / gMapNanos;
}

void BM_ReferenceUnorderedMap(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no dictionary source");
    std::unordered_map<std::string, size_t> map;
    for (size_t k = 0; k < f.entries.size(); ++k) map.emplace(f.entries[k].head, k);
    const auto order = randomOrder(f.entries.size(), 100000);
    size_t i = 0, found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) found += map.count(f.entries[order[i++ % order.size()]].head);
    gMapNanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                double(std::max<int64_t>(state.iterations(), 1));
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_IndexRebuild(benchmark::State& state) {
    Fixture& f = fixture();
    if (!f.ok) return state.SkipWithError("no dictionary source");
    // The slot is closed before the index is rebuilt and reopened after the loop. f refers to the
    // shared fixture, so later benchmarks pick up the new slot.
    md_close1(f.slot);
    auto work = std::make_unique<JdFile>();
    for (auto _ : state) {
        if (jd_make_idxfile(work.get(), f.base.c_str(), 0) != 0) state.SkipWithError("rebuild failed");
    }
    state.counters["target_s"] = 2;
    f.slot = uijd_open(f.base.c_str());
}

}  // namespace

// The look-ups run twice: on the index as compiled (75,011 buckets for 100,000 keys, so
// chains spill into the overflow areas on disk), and after the rebuild sized it to the count.
BENCHMARK(BM_Compile)->Iterations(1)->Unit(benchmark::kMillisecond);
// Benchmarks run in the order registered, so this one precedes the exact look-ups that need its
// timing.
BENCHMARK(BM_ReferenceUnorderedMap);
BENCHMARK(BM_ExactLookup)->Name("BM_ExactLookup/as_compiled");
BENCHMARK(BM_ConjugationAwareLookup)->Name("BM_ConjugationAwareLookup/as_compiled");
BENCHMARK(BM_IndexRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactLookup)->Name("BM_ExactLookup/rebuilt");
BENCHMARK(BM_ConjugationAwareLookup)->Name("BM_ConjugationAwareLookup/rebuilt");
int main(int argc, char** argv) { return wb::testsupport::runBenchmarks(argc, argv); }
