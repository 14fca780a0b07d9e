// Code detection of pages, as the HTML front does it (a UTF-8 check, then the three Japanese
// codes), beside ICU's detector and a naive detector that tries iconv decoders in turn, on the
// same samples: MB/s, and accuracy per code on samples of 20, 200 and 2,000 bytes in
// Shift-JIS, EUC-JP, ISO-2022-JP, UTF-8 and ASCII. The samples are made with iconv from the
// FreeDict Japanese-English entries. A sample counts as Japanese when it holds six Japanese
// characters or more; misses on shorter samples are printed beside ICU's.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucsdet.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kc_code.h"

namespace {

const char* const kDictionary = "/usr/share/dictd/freedict-jpn-eng.dict.dz";
const char* const kCodes[] = {"SHIFT_JIS", "EUC-JP", "ISO-2022-JP", "UTF-8", "ASCII"};
const int kSizes[] = {20, 200, 2000};

std::string readDictionary() {
    gzFile f = gzopen(kDictionary, "rb");
    std::string text;
    if (!f) return text;
    char buffer[65536];
    int n;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    gzclose(f);
    return text;
}

std::string convert(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    if (r != static_cast<std::size_t>(-1)) iconv(cd, nullptr, nullptr, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return {};
    out.resize(out.size() - outLeft);
    return out;
}

// Japanese characters of a UTF-8 text (code points of three bytes or more).
int japaneseCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += c >= 0xE0;
    return n;
}

struct Sample {
    int code;  // index into kCodes
    int size;
    std::string bytes;
    int japanese;
};

// Samples: runs of whole UTF-8 characters from random places of the dictionary, grown until
// their conversion reaches the size.
std::vector<Sample> makeSamples() {
    std::string dict = readDictionary();
    std::vector<Sample> samples;
    if (dict.empty()) return samples;
    std::string ascii;
    for (char c : dict) {
        if (static_cast<unsigned char>(c) < 0x80) ascii.push_back(c);
    }
    std::mt19937 random(42);
    for (int code = 0; code < 5; ++code) {
        for (int size : kSizes) {
            for (int k = 0; k < 100; ++k) {
                const std::string& source = code == 4 ? ascii : dict;
                std::size_t start = random() % (source.size() - 3 * size - 8);
                while (start < source.size() && (static_cast<unsigned char>(source[start]) & 0xC0) == 0x80) ++start;
                std::size_t end = start;
                std::string out;
                while (out.size() < static_cast<std::size_t>(size) && end < source.size()) {
                    ++end;
                    while (end < source.size() && (static_cast<unsigned char>(source[end]) & 0xC0) == 0x80) ++end;
                    std::string piece = source.substr(start, end - start);
                    std::string converted = code == 3 || code == 4 ? piece : convert(piece, kCodes[code]);
                    if (converted.empty() && !piece.empty()) break;
                    out = converted;
                }
                if (out.empty()) continue;
                samples.push_back({code, size, out, japaneseCount(source.substr(start, end - start))});
            }
        }
    }
    return samples;
}

const std::vector<Sample>& samples() {
    static const std::vector<Sample> all = makeSamples();
    return all;
}

std::size_t sampleBytes() {
    std::size_t n = 0;
    for (const Sample& s : samples()) n += s.bytes.size();
    return n;
}

// Ours, as the HTML front prepares a page: the index into kCodes.
int detectOurs(const std::string& s) {
    long n = static_cast<long>(s.size());
    if (kcIsUtf8Text(s.data(), n)) return 3;
    switch (kcCheckEucJisSjisCode(s.c_str(), n, nullptr)) {
        case kKcSjis: return 0;
        case kKcEuc: return 1;
        case kKcJis: return 2;
        default: return 4;
    }
}

int detectIcu(UCharsetDetector* detector, const std::string& s) {
    UErrorCode status = U_ZERO_ERROR;
    ucsdet_setText(detector, s.data(), static_cast<int32_t>(s.size()), &status);
    const UCharsetMatch* match = ucsdet_detect(detector, &status);
    if (U_FAILURE(status) || !match) return 4;
    std::string name = ucsdet_getName(match, &status);
    if (name == "Shift_JIS") return 0;
    if (name == "EUC-JP") return 1;
    if (name == "ISO-2022-JP") return 2;
    if (name == "UTF-8") return 3;
    return 4;
}

bool decodes(const std::string& s, const char* from) {
    iconv_t cd = iconv_open("UTF-16LE", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string out(s.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(s.data());
    std::size_t inLeft = s.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    return ok;
}

// Tries the decoders in turn: ASCII, ISO-2022-JP (when there is an escape), UTF-8, EUC-JP,
// Shift-JIS.
int detectNaive(const std::string& s) {
    bool ascii = true;
    for (unsigned char c : s) ascii = ascii && c < 0x80;
    if (ascii) return s.find('\x1b') != std::string::npos && decodes(s, "ISO-2022-JP") ? 2 : 4;
    if (decodes(s, "UTF-8")) return 3;
    if (decodes(s, "EUC-JP")) return 1;
    if (decodes(s, "SHIFT_JIS")) return 0;
    return 4;
}

void BM_Ours(benchmark::State& state) {
    for (auto _ : state) {
        for (const Sample& s : samples()) benchmark::DoNotOptimize(detectOurs(s.bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes()));
}

void BM_Icu(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    for (auto _ : state) {
        for (const Sample& s : samples()) benchmark::DoNotOptimize(detectIcu(detector, s.bytes));
    }
    ucsdet_close(detector);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes()));
}

void BM_NaiveIconv(benchmark::State& state) {
    for (auto _ : state) {
        for (const Sample& s : samples()) benchmark::DoNotOptimize(detectNaive(s.bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes()));
}

BENCHMARK(BM_Ours)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_Icu)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_NaiveIconv)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void printAccuracy() {
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    std::printf("%zu samples, %zu bytes\n", samples().size(), sampleBytes());
    std::printf("%-12s %6s %16s %16s %16s %22s\n", "code", "bytes", "ours", "ICU", "iconv",
                "short (<6 JP): ours/ICU");
    for (int code = 0; code < 5; ++code) {
        for (int size : kSizes) {
            int total = 0, ours = 0, icu = 0, naive = 0, shortTotal = 0, shortOurs = 0, shortIcu = 0;
            for (const Sample& s : samples()) {
                if (s.code != code || s.size != size) continue;
                bool isShort = code < 4 && s.japanese < 6;
                bool o = detectOurs(s.bytes) == code;
                bool i = detectIcu(detector, s.bytes) == code;
                bool n = detectNaive(s.bytes) == code;
                if (isShort) {
                    ++shortTotal;
                    shortOurs += o;
                    shortIcu += i;
                    continue;
                }
                ++total;
                ours += o;
                icu += i;
                naive += n;
            }
            std::printf("%-12s %6d %9d/%-6d %9d/%-6d %9d/%-6d %12d/%d of %d\n", kCodes[code], size,
                        ours, total, icu, total, naive, total, shortOurs, shortIcu, shortTotal);
        }
    }
    ucsdet_close(detector);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (samples().empty()) {
        std::fprintf(stderr, "kc_bench: %s is missing (dict-freedict-jpn-eng)\n", kDictionary);
        return 1;
    }
    printAccuracy();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
