// Throughput of the Shift-JIS conversions against glibc's code page 932 converter on the same
// mixed Japanese and English text of a few megabytes.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "wb/sjis_convert.h"

namespace {

const std::u16string& sampleText() {
    static const std::u16string text = [] {
        const std::u16string paragraph =
            u"The translation workbench keeps pairs of sentences. "
            u"\u7FFB\u8A33\u8005\u306F\u539F\u6587\u3068\u8A33\u6587\u3092\u4E26\u3079\u3066"
            u"\u78BA\u8A8D\u3057\u307E\u3059\u3002 Each pair has an original and a translation; "
            u"\u30C7\u30FC\u30BF\u30D9\u30FC\u30B9\u306B\u767B\u9332\u3057\u305F\u6587\u306F"
            u"\u6B21\u56DE\u304B\u3089\u518D\u5229\u7528\u3055\u308C\u307E\u3059\u3002\n";
        std::u16string t;
        while (t.size() < 1'200'000) t += paragraph;
        return t;
    }();
    return text;
}

const std::string& sampleSjis() {
    static const std::string bytes = [] {
        std::string b = wb::text::unicode2sjis(sampleText());
        b.pop_back();
        return b;
    }();
    return bytes;
}

// Whole-buffer conversion with one iconv descriptor, as a caller of iconv would do it.
std::size_t iconvConvert(iconv_t cd, const char* in, std::size_t inLength, std::string& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out.data();
    std::size_t srcLeft = inLength;
    std::size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    return out.size() - dstLeft;
}

void BM_unicode2sjis(benchmark::State& state) {
    const std::u16string& text = sampleText();
    for (auto _ : state) benchmark::DoNotOptimize(wb::text::unicode2sjis(text));
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_iconv_utf16_to_cp932(benchmark::State& state) {
    const std::u16string& text = sampleText();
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
        std::string result(bytes.size() * 2 + 16, '\0');
        result.resize(iconvConvert(cd, bytes.data(), bytes.size(), result));
        benchmark::DoNotOptimize(result);
    }
    iconv_close(cd);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_unicode2sjis_with_offsets(benchmark::State& state) {
    const std::u16string& text = sampleText();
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

BENCHMARK(BM_unicode2sjis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_iconv_utf16_to_cp932)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sjis2unicode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_iconv_cp932_to_utf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_unicode2sjis_with_offsets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sjis2unicode_with_offsets)->Unit(benchmark::kMillisecond);

namespace {

// Prints the usual table, then each conversion's speed against iconv's on the same text.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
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
        if (!mbps_.count(ours) || !mbps_.count(peer)) return;
        std::printf("%-26s %8.1f MB/s   iconv %8.1f MB/s   ratio %.2f\n", what, mbps_[ours],
                    mbps_[peer], mbps_[ours] / mbps_[peer]);
    }
    std::map<std::string, double> mbps_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
