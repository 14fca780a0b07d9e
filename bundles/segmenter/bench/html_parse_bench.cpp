// The HTML front over the documentation pages of /usr/share/doc (the packages the real-page
// test reads): MB/s of SetData + Parse (the DTD passes included), beside libxml2's
// htmlReadMemory on the same bytes in the same run, and the ratio; then MB/s of Corvel's
// identity round trip. Before the runs it prints a hash of every typed line of the pages, so
// that a change to the parser can show that its output stayed the same.
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "sgml_intf.h"
#include "wb/corvel.h"
#include "wb/testsupport/bench_main.h"

namespace {

const char* const kDocPackages[] = {"libxslt1-dev", "libxml2-doc"};
const std::string kDtd = WB_DTD_DIR;
const std::string kAbbrev = WB_ABBREV_DIR;

// Finds the pages through dpkg's file lists, trying the names with and without the architecture
// suffix; a list that does not exist just yields no lines. The set removes duplicates and sorts
// the paths, so the pages come in the same order on each run, which the printed hash depends on.
std::vector<std::string> loadPages() {
    std::set<std::string> paths;
    for (const char* package : kDocPackages) {
      for (const char* arch : {"", ":amd64"}) {
        std::ifstream in(std::string("/var/lib/dpkg/info/") + package + arch + ".list");
        for (std::string line; std::getline(in, line);) {
            // The size test keeps size() - 5 from wrapping on short lines, and symlink_status does
            // not follow links, so a page that is itself a symbolic link is left out.
            if (line.rfind("/usr/share/doc/", 0) == 0 && line.size() > 5 &&
                line.compare(line.size() - 5, 5, ".html") == 0 &&
                std::filesystem::is_regular_file(std::filesystem::symlink_status(line))) {
                paths.insert(line);
            }
        }
      }
    }
    std::vector<std::string> pages;
    for (const std::string& p : paths) {
        std::ifstream in(p, std::ios::binary);
        pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pages;
}

const std::vector<std::string>& pages() {
    // Loaded on the first call, which main makes before the benchmarks start, so reading the disk
    // is not timed.
    static const std::vector<std::string> all = loadPages();
    return all;
}

// The bytes of one pass over the pages, which is one iteration of the page benchmarks.
std::size_t totalBytes() {
    std::size_t n = 0;
    for (const std::string& p : pages()) n += p.size();
    return n;
}

void setUp(TRSgmlIntfProtocol& intf, const std::string& log) {
    intf.SetExtraFiles((kAbbrev + "/non_end_abbrev.tbl").c_str(), (kAbbrev + "/gen_abbrev.tbl").c_str(),
                       log.c_str(), (kDtd + "/qx_html.dtd").c_str());
    intf.SetFilterFiles((kDtd + "/corvel.tbl").c_str(), nullptr, (kDtd + "/htmlignr.tbl").c_str());
}

// One parser serves every page, so its construction and table setup stay outside the timed loop.
void BM_Fendrel_Parse(benchmark::State& state) {
    TRSgmlIntf intf;
    setUp(intf, intf.parser().tempFolder() + "/log");
    std::vector<std::string> lines;
    for (auto _ : state) {
        for (const std::string& page : pages()) {
            intf.parser().SetData(page.c_str(), false);
            intf.Parse(lines);
            benchmark::DoNotOptimize(lines.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes()));
}

// The cost of a page of nothing: the page's prolog, the DTD pass and the temporary file.
void BM_FixedCostPerPage(benchmark::State& state) {
    TRSgmlIntf intf;
    setUp(intf, intf.parser().tempFolder() + "/log");
    std::vector<std::string> lines;
    for (auto _ : state) {
        intf.parser().SetData("<html><p>x</p></html>", false);
        intf.Parse(lines);
        benchmark::DoNotOptimize(lines.data());
    }
}

void BM_LibXml2_HtmlReadMemory(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& page : pages()) {
            // Network access is off and diagnostics are silenced, so neither adds to libxml2's
            // time.
            htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, nullptr,
                                            HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
            benchmark::DoNotOptimize(doc);
            // Freeing the tree is inside the timed loop and counts towards libxml2's figure.
            xmlFreeDoc(doc);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes()));
}

// The count and a hash (FNV-1a) of the typed lines of every page, each line with its end.
void printLinesHash() {
    TRSgmlIntf intf;
    setUp(intf, intf.parser().tempFolder() + "/log");
    std::vector<std::string> lines;
    std::size_t count = 0;
    uint64_t hash = 1469598103934665603ull;
    for (const std::string& page : pages()) {
        intf.parser().SetData(page.c_str(), false);
        intf.Parse(lines);
        count += lines.size();
        for (const std::string& line : lines) {
            // The added line end makes the split into lines count: "ab", "c" hashes differently
            // from "a", "bc". Without the unsigned cast, bytes from 0x80 up could be sign-extended
            // and the hash would depend on the platform's char.
            for (char c : line + '\n') hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    std::printf("typed lines: %zu, hash %016llx\n", count, static_cast<unsigned long long>(hash));
}

// A translator that hands each sentence back unchanged, so the round trip times the parsing and
// rebuilding of the page and not a translation.
class Identity : public CorvelProtocol {
public:
    long translateSimple(const char* sentence, CorvelOutParam* out, TRSgmlIntfProtocol*) override {
        // A sentence longer than the output field is cut to fit, with its terminator kept.
        std::snprintf(out->text, sizeof out->text, "%s", sentence);
        *out->tranPhrase = *out->origPhrase;
        out->ok = 1;
        return 0;
    }
};

// The translation works from file to file, so the pages are first written out untimed; reading
// them and writing the result are part of the timed work.
void BM_Corvel_IdentityRoundTrip(benchmark::State& state) {
    TRSgmlIntf intf;
    std::string folder = intf.parser().tempFolder();
    setUp(intf, folder + "/log");
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < pages().size(); ++i) {
        inputs.push_back(folder + "/page" + std::to_string(i) + ".htm");
        // The temporary stream closes at the end of this statement, so the page is fully written
        // before it is opened for translation.
        std::ofstream(inputs.back(), std::ios::binary) << pages()[i];
    }
    Identity identity;
    TranslateHTML t;
    t.sgmlParser = &intf;
    t.translator = &identity;
    for (auto _ : state) {
        for (const std::string& input : inputs) {
            t.SetInputFile(input.c_str(), "", TranslateHTML::kNoBase);
            // Each page overwrites the same output file.
            t.SetOutputFile((folder + "/out.htm").c_str());
            t.Translate();
        }
    }
    for (const std::string& input : inputs) std::remove(input.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes()));
}

// One paragraph of real prose (the GPL's text, repeated, its line ends and the bytes that end
// a run of text made blanks) of state.range(0) MB, translated through the identity: the time a
// megabyte must stay the same whatever the paragraph's size.
std::string longParagraphPage(std::size_t bytes) {
    // If the licence text cannot be read, the text stays empty, the loop below does not run and
    // the page holds an empty paragraph.
    std::ifstream in("/usr/share/common-licenses/GPL-3", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    for (char& c : text) {
        if (c == '<' || c == '>' || c == '&' || c == ']' || c == '\n' || c == '\r') c = ' ';
    }
    // Whole copies are added until the size is reached, so the page may overshoot by up to one
    // copy. With a text of 35,000 bytes and 1,048,576 asked for, 29 copies and this 15-byte
    // opening give 1,015,015, so a 30th is added.
    std::string page = "<html><body><p>";
    while (!text.empty() && page.size() < bytes) page += text;
    return page + "</p></body></html>";
}

void BM_Corvel_LongParagraph(benchmark::State& state) {
    TRSgmlIntf intf;
    std::string folder = intf.parser().tempFolder();
    setUp(intf, folder + "/log");
    // The argument counts units of 2^20 bytes: 4 asks for 4,194,304.
    const std::string page = longParagraphPage(static_cast<std::size_t>(state.range(0)) << 20);
    const std::string input = folder + "/long.htm";
    std::ofstream(input, std::ios::binary) << page;
    Identity identity;
    TranslateHTML t;
    t.sgmlParser = &intf;
    t.translator = &identity;
    for (auto _ : state) {
        t.SetInputFile(input.c_str(), "", TranslateHTML::kNoBase);
        t.SetOutputFile((folder + "/out.htm").c_str());
        t.Translate();
    }
    std::remove(input.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    // kIsRate divides the megabytes by the time and kInvert turns the result over, giving seconds
    // per megabyte: 2 MB in 3 s gives 1.5. A megabyte here is 10^6 bytes, unlike the 2^20 used for
    // the page size.
    state.counters["s_per_MB"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(page.size()) / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Fendrel_Parse)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FixedCostPerPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibXml2_HtmlReadMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Corvel_IdentityRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Each size runs once; linear cost shows as about the same s_per_MB for 1, 2 and 4.
BENCHMARK(BM_Corvel_LongParagraph)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prints the figures and the ratio of ours to libxml2's.
class Reporter : public wb::testsupport::ErrorNotingReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Skips aggregates such as means, and runs without a time, which would divide by zero.
            if (r.run_type != Run::RT_Iteration || r.real_accumulated_time <= 0) continue;
            // Valid just for benchmarks whose iteration covers all the pages; the names matched
            // below are such ones. The long paragraph has its own size and matches none of them.
            // With repetitions, the last run's rate is kept.
            double rate = double(totalBytes()) * double(r.iterations) / r.real_accumulated_time;
            std::string name = r.benchmark_name();
            if (name.find("Fendrel") != std::string::npos) ours = rate;
            if (name.find("LibXml2") != std::string::npos) peer = rate;
            if (name.find("IdentityRoundTrip") != std::string::npos) corvel = rate;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("%zu pages, %.1f MB\n", pages().size(), totalBytes() / 1e6);
        // A benchmark left out by a filter keeps its rate of 0, and without libxml2's the ratio
        // prints as 0.00 instead of dividing by zero.
        std::printf("HTML parse: ours %.1f MB/s, libxml2 htmlReadMemory %.1f MB/s, ratio %.2fx\n",
                    ours / 1e6, peer / 1e6, peer > 0 ? ours / peer : 0.0);
        std::printf("Corvel identity round trip: %.1f MB/s\n", corvel / 1e6);
    }
    double ours = 0, peer = 0, corvel = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The parser's tables are checked before anything is parsed, so a missing one ends the program
    // with its name and status 1.
    for (const std::string& file : {kAbbrev + "/non_end_abbrev.tbl", kAbbrev + "/gen_abbrev.tbl", kDtd + "/qx_html.dtd",
                                    kDtd + "/corvel.tbl", kDtd + "/htmlignr.tbl"}) {
        if (!std::filesystem::is_regular_file(file)) {
            std::fprintf(stderr, "html_parse_bench: %s is missing (build fendrel_data and fendrel_html_data)\n",
                         file.c_str());
            return 1;
        }
    }
    if (pages().empty()) {
        std::fprintf(stderr, "html_parse_bench: no HTML pages of the documentation packages on the machine\n");
        return 1;
    }
    // Comes after both checks, since it parses every page with those tables, and outside the timed
    // runs.
    printLinesHash();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return wb::testsupport::exitStatus(reporter);
}
