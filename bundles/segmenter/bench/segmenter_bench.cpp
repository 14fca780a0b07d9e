// Segmentation throughput on real prose found on the machine, each paragraph once: 5 MB of
// English (licences, copyright files, manual pages) and all the Japanese there is (the
// Japanese manual pages and program messages, in Shift-JIS), against ICU's sentence
// BreakIterator on the same texts, given to ICU in UTF-16 (BM_ICU_*) or as
// the same bytes converted inside the timed loop (BM_ICUFromBytes_*). Two figures of ours:
// BM_FendrelBoundaries_* finds the segments, as ICU finds its boundaries (filtering, scanning,
// the segment list); BM_Fendrel_* is the whole import step, with the making and freeing of one
// record per segment (newSData/freeSData) with its own texts, which the application's
// interface asks for.
// The segmenter uses the installed abbreviation lists, as the application does.
// Before the runs it prints a hash of every record of both texts, made with the scanners' fast
// paths, with their rules alone, and from the boundaries path's segments: the three must be the
// same (the run stops otherwise), and a change meant only to speed segmentation up must leave
// them as they were. The records outnumber the segments by the text between them.

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "abbrev.h"
#include "plane_text_rep.h"
#include "seg_mgr.h"
#include "wb/trsdata.h"
#include "wb/testsupport/bench_main.h"
#include "wb/testsupport/prose_corpus.h"

namespace {

constexpr std::size_t kTarget = 5u * 1024 * 1024;

// Keeps a text that is valid UTF-8 and would survive the conversion to Shift-JIS.
std::string convert(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) {
            // Skip a character the target cannot hold.
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// English prose from the licences, copyright files and manual pages on the machine.
const std::string& englishText() {
    static const std::string text = wb::testsupport::englishProse(kTarget);
    return text;
}

// Japanese prose from the Japanese manual pages and program messages, in Shift-JIS.
const std::string& japaneseText() {
    static const std::string text = convert(wb::testsupport::japaneseProse(), "CP932", "UTF-8");
    return text;
}

// FNV-1a over every field the segmenter sets, with a separator so that moved bytes show.
struct RecordHash {
    uint64_t value = 1469598103934665603ull;
    void add(const void* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            value ^= static_cast<const unsigned char*>(bytes)[i];
            value *= 1099511628211ull;
        }
    }
    void add(const char* text) {
        if (text) {
            add(text, std::strlen(text) + 1);
        } else {
            add("\xff\xfe", 2);  // absent differs from empty
        }
    }
};

// The hash of every field the segmenter sets in the records, which are freed.
uint64_t hashAndFree(const std::vector<TRSData*>& records) {
    RecordHash hash;
    for (TRSData* r : records) {
        uint16_t fields[4] = {r->_kind, r->_status, r->_type, r->_form};
        hash.add(fields, sizeof fields);
        hash.add(r->_origTextBuffer);
        hash.add(r->_tranTextBuffer);
        hash.add(r->_primTextBuffer);
        freeSData(r);
    }
    return hash.value;
}

// A segmenter whose scanners use their rules alone, without the fast paths.
class RulesOnlyRep : public TRPlaneTextRep {
protected:
    std::unique_ptr<fendrel::CSegMgrBase> makeManager(int language) override {
        std::unique_ptr<fendrel::CSegMgrBase> manager = TRPlaneTextRep::makeManager(language);
        manager->m_fastPaths = false;
        return manager;
    }
};

// Count and hash of the records of one text, or 0 records after an error.
std::pair<std::size_t, uint64_t> recordHash(TRPlaneTextRep& rep, const std::string& text,
                                            int language) {
    rep.setAbbLibPaths(WB_DATA_DIR);
    std::vector<TRSData*> records;
    if (rep.getSDatas(records, text, language) != kFendrelOK) return {0, 0};
    const uint64_t hash = hashAndFree(records);
    return {records.size(), hash};
}

// The manager the boundaries path segments with, as the segmenter makes it.
std::unique_ptr<fendrel::CSegMgrBase> boundaryManager(int language) {
    if (language == 0)
        return std::make_unique<fendrel::CSegmentMgr_E>(WB_DATA_DIR "/non_end_abbrev.tbl",
                                                        WB_DATA_DIR "/gen_abbrev.tbl");
    return std::make_unique<fendrel::CSegmentMgr_J>();
}

// The boundaries path's segments made into records as the import step makes them (each
// segment, and the text between segments): the count of segments, and the count and hash of
// those records, which must be the records path's.
struct BoundaryRecords {
    std::size_t segments = 0;
    std::size_t records = 0;
    uint64_t hash = 0;
};
BoundaryRecords boundaryRecords(const std::string& text, int language) {
    std::vector<char> filtered(text.size() * 2 + 2);
    std::unique_ptr<fendrel::CSegMgrBase> manager = boundaryManager(language);
    manager->m_mode = fendrel::kModePlain;
    const std::size_t length = fendrel::filterText(filtered.data(), text.data(), text.size(), false);
    filtered[length] = filtered[length + 1] = '\0';
    manager->segmentInPlace(filtered.data(), length, 1);
    std::vector<TRSData*> records;
    fendrel::getSDatas(records, *manager, filtered.data(), length, language);
    const uint64_t hash = hashAndFree(records);
    return {static_cast<std::size_t>(manager->count()), records.size(), hash};
}

// The hash with the fast paths and without them, and of the boundaries path's segments made
// into records: the three must be the same (one segmentation, one answer). False when not.
bool printRecordHash(const char* name, const std::string& text, int language) {
    TRPlaneTextRep rep;
    RulesOnlyRep rulesOnly;
    auto [count, hash] = recordHash(rep, text, language);
    auto [rulesCount, rulesHash] = recordHash(rulesOnly, text, language);
    const BoundaryRecords b = boundaryRecords(text, language);
    const bool same = count == rulesCount && hash == rulesHash && count == b.records && hash == b.hash;
    std::printf("%-9s records: %zu, hash %016llx; the rules alone: %zu, hash %016llx; the boundaries "
                "path: %zu segments, %zu records with the text between them, hash %016llx%s\n",
                name, count, static_cast<unsigned long long>(hash), rulesCount,
                static_cast<unsigned long long>(rulesHash), b.segments, b.records,
                static_cast<unsigned long long>(b.hash), same ? "" : "  DIFFERENT");
    return same;
}

void segmenter(benchmark::State& state, const std::string& text, int language) {
    TRPlaneTextRep rep;
    rep.setAbbLibPaths(WB_DATA_DIR);
    std::vector<TRSData*> records;
    std::size_t count = 0;
    for (auto _ : state) {
        if (rep.getSDatas(records, text, language) != kFendrelOK) {
            state.SkipWithError("segmentation failed");
            break;
        }
        count = records.size();
        for (TRSData* r : records) freeSData(r);
        records.clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["records"] = static_cast<double>(count);
    state.counters["MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}

// The segment boundaries alone, as ICU finds them: filtering and scanning, no records.
void boundaries(benchmark::State& state, const std::string& text, int language) {
    std::vector<char> filtered(text.size() * 2 + 2);
    // Kept from text to text, as the segmenter keeps them.
    fendrel::CSegVector<fendrel::CSegPos> segments;
    fendrel::CSegVector<fendrel::CTokenPos> tokens;
    std::size_t count = 0;
    for (auto _ : state) {
        std::unique_ptr<fendrel::CSegMgrBase> manager = boundaryManager(language);
        segments.clear();
        tokens.clear();
        manager->swapLists(segments, tokens);
        manager->m_mode = fendrel::kModePlain;
        std::size_t length = fendrel::filterText(filtered.data(), text.data(), text.size(), false);
        filtered[length] = filtered[length + 1] = '\0';
        manager->segmentInPlace(filtered.data(), length, 1);
        count = static_cast<std::size_t>(manager->count());
        benchmark::DoNotOptimize(count);
        manager->swapLists(segments, tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["segments"] = static_cast<double>(count);
}

// With fromBytes the conversion of the bytes to UTF-16 is timed too, as the segmenter's filter is.
void icu(benchmark::State& state, const std::string& text, const char* charset, const char* locale,
         bool fromBytes) {
    icu::UnicodeString unicode(text.data(), static_cast<int32_t>(text.size()), charset);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createSentenceInstance(icu::Locale(locale), status));
    if (U_FAILURE(status)) {
        state.SkipWithError("no ICU sentence break iterator");
        return;
    }
    std::size_t count = 0;
    for (auto _ : state) {
        if (fromBytes) {
            unicode = icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()), charset);
        }
        it->setText(unicode);
        count = 0;
        for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next()) ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["sentences"] = static_cast<double>(count);
}

void BM_Fendrel_English(benchmark::State& s) { segmenter(s, englishText(), 0); }
void BM_FendrelBoundaries_English(benchmark::State& s) { boundaries(s, englishText(), 0); }
void BM_ICU_English(benchmark::State& s) { icu(s, englishText(), "US-ASCII", "en_US", false); }
void BM_ICUFromBytes_English(benchmark::State& s) {
    icu(s, englishText(), "US-ASCII", "en_US", true);
}
void BM_Fendrel_Japanese(benchmark::State& s) { segmenter(s, japaneseText(), 1); }
void BM_FendrelBoundaries_Japanese(benchmark::State& s) { boundaries(s, japaneseText(), 1); }
void BM_ICU_Japanese(benchmark::State& s) { icu(s, japaneseText(), "Shift_JIS", "ja_JP", false); }
void BM_ICUFromBytes_Japanese(benchmark::State& s) {
    icu(s, japaneseText(), "Shift_JIS", "ja_JP", true);
}

// Five repetitions of each, shuffled among those of the others, and the medians compared: on a
// shared machine, the time others take comes and goes, and so it falls on every figure alike.
#define SEGMENTER_BENCHMARK(name)                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly()

SEGMENTER_BENCHMARK(BM_Fendrel_English);
SEGMENTER_BENCHMARK(BM_FendrelBoundaries_English);
SEGMENTER_BENCHMARK(BM_ICU_English);
SEGMENTER_BENCHMARK(BM_ICUFromBytes_English);
SEGMENTER_BENCHMARK(BM_Fendrel_Japanese);
SEGMENTER_BENCHMARK(BM_FendrelBoundaries_Japanese);
SEGMENTER_BENCHMARK(BM_ICU_Japanese);
SEGMENTER_BENCHMARK(BM_ICUFromBytes_Japanese);

// Prints the usual table, then each segmenter figure (the median) against ICU's on the same
// text.
class RatioReporter : public wb::testsupport::ErrorNotingReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto found = run.counters.find("bytes_per_second");
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (found != run.counters.end() && median) {
                m_mbps[run.run_name.function_name] = found->second.value / (1024.0 * 1024.0);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* lang : {"English", "Japanese"}) {
            for (const char* figure : {"Fendrel", "FendrelBoundaries"}) {
                for (const char* peer : {"ICU", "ICUFromBytes"}) {
                    std::string ours = std::string("BM_") + figure + "_" + lang;
                    std::string theirs = std::string("BM_") + peer + "_" + lang;
                    if (!m_mbps.count(ours) || !m_mbps.count(theirs)) continue;
                    std::printf("%-9s %-11s %8.1f MB/s   %-12s %8.1f MB/s   ratio %.2fx\n", lang,
                                figure[7] ? "boundaries" : "with records", m_mbps[ours], peer,
                                m_mbps[theirs], m_mbps[ours] / m_mbps[theirs]);
                }
            }
        }
    }

private:
    std::map<std::string, double> m_mbps;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions interleaved unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("English text: %.1f MB, Japanese text: %.1f MB (Shift-JIS)\n",
                englishText().size() / 1048576.0, japaneseText().size() / 1048576.0);
    for (const char* table : {WB_DATA_DIR "/non_end_abbrev.tbl", WB_DATA_DIR "/gen_abbrev.tbl"}) {
        if (!std::filesystem::is_regular_file(table)) {
            std::fprintf(stderr, "segmenter_bench: %s is missing (build fendrel_data)\n", table);
            return 1;
        }
    }
    if (englishText().size() < kTarget / 2 || japaneseText().empty()) {
        std::fprintf(stderr, "segmenter_bench: too little prose on the machine\n");
        return 1;
    }
    const bool english = printRecordHash("English", englishText(), 0);
    const bool japanese = printRecordHash("Japanese", japaneseText(), 1);
    if (!english || !japanese) {
        std::fprintf(stderr, "segmenter_bench: the paths give different records\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return wb::testsupport::exitStatus(reporter);
}
