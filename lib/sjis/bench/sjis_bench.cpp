// Throughput of the Shift-JIS conversions against glibc's code page 932 converter on the same
// text: the real Japanese prose on the machine (its Japanese manual pages and the Japanese
// messages of its programs, English words among them), each paragraph once.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "wb/sjis_convert.h"
#include "wb/testsupport/bench_main.h"
#include "wb/testsupport/prose_corpus.h"

namespace {

// The text converted by iconv, a character the target cannot hold skipped.
std::string convertSkipping(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // An encoding name iconv does not know gives an empty string. It reaches main as an empty
    // sampleText, which ends the program with status 1.
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Four output bytes for each input byte are more than either direction used here needs, so a
    // return of -1 in the loop means a bad or cut character and not a full buffer.
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        // On failure iconv leaves in at the start of the character it could not convert. Stepping
        // one byte and retrying passes a three-byte UTF-8 character in three turns: its first
        // byte, then two continuation bytes that cannot start a character.
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) {
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    // outLeft counts the unused tail, so the difference is the number of bytes written.
    out.resize(out.size() - outLeft);
    return out;
}

// The prose kept to the characters code page 932 holds, as UTF-16.
const std::u16string& sampleText() {
    // Built on the first call and kept, so later calls return the same text at no cost.
    static const std::u16string text = [] {
        // The trip through code page 932 and back drops what that page cannot hold, so neither
        // converter is timed on characters the page lacks.
        const std::string sjis = convertSkipping(wb::testsupport::japaneseProse(), "CP932", "UTF-8");
        const std::string utf16 = convertSkipping(sjis, "UTF-16LE", "CP932");
        std::u16string t(utf16.size() / 2, u'\0');
        // Each unit is put together low byte first, as UTF-16LE stores it, whatever the byte order
        // of the machine: bytes 0x42 0x30 give 0x3042.
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = char16_t(static_cast<unsigned char>(utf16[2 * i]) | static_cast<unsigned char>(utf16[2 * i + 1]) << 8);
        return t;
    }();
    return text;
}

const std::string& sampleSjis() {
    static const std::string bytes = [] {
        std::string b = wb::text::unicode2sjis(sampleText());
        // unicode2sjis counts its final NUL in the size. Without this the NUL would be part of the
        // input of both decoders and of the byte counts.
        b.pop_back();
        return b;
    }();
    return bytes;
}

// Whole-buffer conversion with one iconv descriptor, as a caller of iconv would do it.
std::size_t iconvConvert(iconv_t cd, const char* in, std::size_t inLength, std::string& out) {
    // Puts the descriptor back in its initial state, since the same one serves every iteration.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out.data();
    std::size_t srcLeft = inLength;
    std::size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // The caller must size out beforehand; the return value is the part of it that was filled, to
    // which the caller then cuts the string.
    return out.size() - dstLeft;
}

void BM_unicode2sjis(benchmark::State& state) {
    // Fetched before the loop so that building the sample is not timed.
    const std::u16string& text = sampleText();
    for (auto _ : state) benchmark::DoNotOptimize(wb::text::unicode2sjis(text));
    // Speed is counted in input bytes, two for each UTF-16 unit. The iconv benchmark of the same
    // direction counts alike, which makes the two rates comparable.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_iconv_utf16_to_cp932(benchmark::State& state) {
    const std::u16string& text = sampleText();
    // Opened once outside the loop, so the timing covers conversion and allocation but not the
    // lookup of the converter.
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    std::string out(text.size() * 2 + 16, '\0');
    for (auto _ : state) {
        std::string result(text.size() * 2 + 16, '\0');  // same allocation as ours
        result.resize(
            iconvConvert(cd, reinterpret_cast<const char*>(text.data()), text.size() * 2, result));
        benchmark::DoNotOptimize(result);
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_sjis2unicode(benchmark::State& state) {
    const std::string& bytes = sampleSjis();
    for (auto _ : state) benchmark::DoNotOptimize(wb::text::sjis2unicode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_iconv_cp932_to_utf16(benchmark::State& state) {
    const std::string& bytes = sampleSjis();
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    for (auto _ : state) {
        // A Shift-JIS byte yields at most one UTF-16 unit, so two output bytes for each input byte
        // are enough.
        std::string result(bytes.size() * 2 + 16, '\0');
        result.resize(iconvConvert(cd, bytes.data(), bytes.size(), result));
        benchmark::DoNotOptimize(result);
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_unicode2sjis_with_offsets(benchmark::State& state) {
    const std::u16string& text = sampleText();
    // One map object is passed to every iteration; the difference from BM_unicode2sjis is the
    // price of recording the boundaries.
    wb::text::OffsetMap map;
    for (auto _ : state) benchmark::DoNotOptimize(wb::text::unicode2sjis(text, &map));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_sjis2unicode_with_offsets(benchmark::State& state) {
    const std::string& bytes = sampleSjis();
    wb::text::OffsetMap map;
    for (auto _ : state) benchmark::DoNotOptimize(wb::text::sjis2unicode(bytes, &map));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

// The function names become the benchmark names that Finalize looks up. After a rename here the
// old name there finds nothing and its ratio line is left out.
BENCHMARK(BM_unicode2sjis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_iconv_utf16_to_cp932)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sjis2unicode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_iconv_cp932_to_utf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_unicode2sjis_with_offsets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sjis2unicode_with_offsets)->Unit(benchmark::kMillisecond);

namespace {

// Prints the usual table, then each conversion's speed against iconv's on the same text.
class RatioReporter : public wb::testsupport::ErrorNotingReporter {
public:
    // Colour codes are used only when standard output is a terminal, so a redirected table stays
    // plain text.
    RatioReporter() : ErrorNotingReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    // Called as results come in, so the speeds are gathered in mbps_ until Finalize can compare
    // them. A later run with the same name replaces the earlier value.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            // The counter is in bytes per second; dividing by 1e6 gives decimal megabytes.
            if (it != r.counters.end()) mbps_[r.benchmark_name()] = it->second.value / 1e6;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\ninput: %.2f MB of UTF-16, %.2f MB of Shift-JIS\n",
                    sampleText().size() * 2 / 1e6, sampleSjis().size() / 1e6);
        ratio("unicode2sjis", "BM_unicode2sjis", "BM_iconv_utf16_to_cp932");
        ratio("unicode2sjis with offsets", "BM_unicode2sjis_with_offsets",
              "BM_iconv_utf16_to_cp932");
        ratio("sjis2unicode", "BM_sjis2unicode", "BM_iconv_cp932_to_utf16");
        ratio("sjis2unicode with offsets", "BM_sjis2unicode_with_offsets",
              "BM_iconv_cp932_to_utf16");
    }

private:
    void ratio(const char* what, const std::string& ours, const std::string& peer) {
        // A benchmark left out by a command-line filter has no entry. Without this check
        // operator[] would insert 0 and the ratio would divide by it.
        if (!mbps_.count(ours) || !mbps_.count(peer)) return;
        std::printf("%-26s %8.1f MB/s   iconv %8.1f MB/s   ratio %.2f\n", what, mbps_[ours],
                    mbps_[peer], mbps_[ours] / mbps_[peer]);
    }
    // Speed in MB/s by benchmark name.
    std::map<std::string, double> mbps_;
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes the library's own flags out of argv, so whatever is left afterwards is an
    // argument nobody knows.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // This first call builds the sample, before any benchmark starts.
    if (sampleText().empty()) {
        std::fprintf(stderr, "text_bench: no Japanese prose on the machine\n");
        return 1;
    }
    // Code page 932 maps into the basic plane, so one UTF-16 unit is one character and the set
    // counts distinct characters.
    const std::set<char16_t> distinct(sampleText().begin(), sampleText().end());
    std::printf("text: %zu characters, %zu distinct; %zu bytes of Shift-JIS\n", sampleText().size(),
                distinct.size(), sampleSjis().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return wb::testsupport::exitStatus(reporter);
}
