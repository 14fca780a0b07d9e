// Code detection of pages, as the HTML front does it (a UTF-8 check, then the three Japanese
// codes), beside ICU's detector and a naive detector that tries iconv decoders in turn (each
// opened once; beside it, opened at every attempt as before), on the same samples: MB/s, and accuracy per code on samples of 20, 200 and 2,000 bytes in
// Shift-JIS, EUC-JP, ISO-2022-JP, UTF-8 and ASCII. The samples are made with iconv from the
// FreeDict Japanese-English entries. The samples are grouped by the Japanese characters they
// hold: six or more, three to five (too few for the pair counts alone), one or two, none.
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
    switch (kcDetectPageCode(s.data(), static_cast<long>(s.size())).code) {
        case KcPageCode::Utf8: return 3;
        case KcPageCode::Sjis: return 0;
        case KcPageCode::Euc: return 1;
        case KcPageCode::Jis: return 2;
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

// The naive detector's decoders, each opened once and reset before each attempt, with one
// output buffer; or, for the figure printed before, opened and closed at every attempt.
class Decoders {
public:
    explicit Decoders(bool openEach) : openEach_(openEach) {
        if (!openEach_)
            for (int i = 0; i < 4; ++i) cd_[i] = iconv_open("UTF-16LE", kFrom[i]);
    }
    ~Decoders() {
        for (iconv_t cd : cd_)
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    Decoders(const Decoders&) = delete;
    Decoders& operator=(const Decoders&) = delete;

    // Tries the decoders in turn: ASCII, ISO-2022-JP (when there is an escape), UTF-8, EUC-JP,
    // Shift-JIS.
    int detect(const std::string& s) {
        bool ascii = true;
        for (unsigned char c : s) ascii = ascii && c < 0x80;
        if (ascii) return s.find('\x1b') != std::string::npos && decodes(s, 0) ? 2 : 4;
        if (decodes(s, 1)) return 3;
        if (decodes(s, 2)) return 1;
        if (decodes(s, 3)) return 0;
        return 4;
    }

private:
    static constexpr const char* kFrom[4] = {"ISO-2022-JP", "UTF-8", "EUC-JP", "SHIFT_JIS"};

    bool decodes(const std::string& s, int which) {
        iconv_t cd = openEach_ ? iconv_open("UTF-16LE", kFrom[which]) : cd_[which];
        if (cd == reinterpret_cast<iconv_t>(-1)) return false;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        out_.resize(s.size() * 4 + 16);
        char* in = const_cast<char*>(s.data());
        std::size_t inLeft = s.size();
        char* o = out_.data();
        std::size_t outLeft = out_.size();
        const bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1);
        if (openEach_) iconv_close(cd);
        return ok;
    }

    bool openEach_;
    iconv_t cd_[4] = {reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1),
                      reinterpret_cast<iconv_t>(-1), reinterpret_cast<iconv_t>(-1)};
    std::string out_;
};

int detectNaive(const std::string& s) {
    static Decoders decoders(false);
    return decoders.detect(s);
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

// Arg 0: the decoders opened once (the peer compared); 1: opened at every attempt (the figure
// printed before).
void BM_NaiveIconv(benchmark::State& state) {
    Decoders decoders(state.range(0) == 1);
    for (auto _ : state) {
        for (const Sample& s : samples()) benchmark::DoNotOptimize(decoders.detect(s.bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sampleBytes()));
}

BENCHMARK(BM_Ours)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_Icu)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_NaiveIconv)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Right answers of a detector over a group of samples.
struct Tally {
    int total = 0, ours = 0, icu = 0, naive = 0;
    void add(bool o, bool i, bool n) {
        ++total;
        ours += o;
        icu += i;
        naive += n;
    }
};

// Accuracy by code and size, the samples grouped by how many Japanese characters they hold
// (a sample of a Japanese code with none is plain ASCII, which no detector can place).
void printAccuracy() {
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    std::printf("%zu samples, %zu bytes; right answers ours/ICU/iconv of the samples\n", samples().size(),
                sampleBytes());
    std::printf("%-12s %6s %22s %22s %22s %6s\n", "code", "bytes", "6+ Japanese chars", "3-5", "1-2", "none");
    Tally shortJapanese[2];
    for (int code = 0; code < 5; ++code) {
        for (int size : kSizes) {
            Tally groups[3];
            int none = 0;
            for (const Sample& s : samples()) {
                if (s.code != code || s.size != size) continue;
                bool o = detectOurs(s.bytes) == code;
                bool i = detectIcu(detector, s.bytes) == code;
                bool n = detectNaive(s.bytes) == code;
                if (code == 4 || s.japanese >= 6) {
                    groups[0].add(o, i, n);
                } else if (s.japanese >= 3) {
                    groups[1].add(o, i, n);
                    if (code < 2) shortJapanese[code].add(o, i, n);
                } else if (s.japanese >= 1) {
                    groups[2].add(o, i, n);
                } else {
                    ++none;
                }
            }
            std::printf("%-12s %6d", kCodes[code], size);
            for (const Tally& t : groups) {
                char cell[64];
                std::snprintf(cell, sizeof cell, "%d/%d/%d of %d", t.ours, t.icu, t.naive, t.total);
                std::printf(" %22s", cell);
            }
            std::printf(" %6d\n", none);
        }
    }
    for (int code = 0; code < 2; ++code) {
        const Tally& t = shortJapanese[code];
        std::printf("%s with 3-5 Japanese characters: ours %.1f %%, ICU %.1f %%, iconv %.1f %% of %d\n",
                    kCodes[code], t.total ? 100.0 * t.ours / t.total : 0.0,
                    t.total ? 100.0 * t.icu / t.total : 0.0, t.total ? 100.0 * t.naive / t.total : 0.0,
                    t.total);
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
