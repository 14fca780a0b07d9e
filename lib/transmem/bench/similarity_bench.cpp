// Sentence similarity over 100,000 English and 100,000 Japanese sentence pairs, in sentences
// per second, as the baseline for the whole similar-match search.
//
// The pairs are generated deterministically: English sentences from the licence texts under
// /usr/share/common-licenses, Japanese sentences from headwords of the FreeDict Japanese-English
// index under /usr/share/dictd, each paired with a copy in which a word is replaced, dropped or
// added. Japanese text is turned into Shift-JIS with iconv here, in the set-up only.

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "transmem/database/similarity_calculator.h"

namespace {

// Builds two parallel lists of strings for a language, query and stored, and times a similarity
// calculator on query[i] against stored[i]. Source words come from system files, or from short
// built-in lists when those yield nothing. makePairs draws a list of words, renders it as the
// stored text, edits one word and renders it again as the query. The result sits in a
// function-local static, built on first use, before the timed loop starts. Both benchmarks sum the
// points and pass the sum to reportPairs.
constexpr std::size_t kPairs = 100000;

// A small deterministic generator (the same data on every machine and run).
class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    uint32_t next() {
        // Unsigned arithmetic wraps modulo 2^64, which is the modulus this generator relies on.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 31 bits: with a power-of-two modulus the low bits repeat in short cycles,
        // the lowest simply alternating.
        return static_cast<uint32_t>(state_ >> 33);
    }
    // The result lies in 0 to n - 1; for n of 0 it is 0 and the state does not advance.
    std::size_t below(std::size_t n) { return n ? next() % n : 0; }

private:
    uint64_t state_;
};

// Runs of whitespace count as one gap, so splitting and rejoining with a space also normalises the
// spacing.
std::vector<std::string> splitWords(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string joinWords(const std::vector<std::string>& words, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) out += separator;
        out += words[i];
    }
    return out;
}

std::vector<std::string> englishSentences() {
    std::vector<std::string> sentences;
    const std::filesystem::path dir = "/usr/share/common-licenses";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error_code overload a directory that cannot be opened gives an empty range instead
    // of an exception, and the fixed vocabulary below takes over.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the sentence order, and so the pairs, the same
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string sentence;
        for (char c : text.str()) {
            if (c == '\n' || c == '\t' || c == '\r') c = ' ';
            // Non-ASCII bytes are dropped without a space in their place, so the letters around
            // them close up.
            if (static_cast<unsigned char>(c) >= 0x80) continue;
            sentence += c;
            // Every full stop ends a sentence, even one inside a number: "version 2.0 of" is cut
            // after "2.". The length limits below discard the shortest fragments, and text after a
            // file's last terminator is dropped.
            if (c == '.' || c == '?' || c == '!') {
                const std::vector<std::string> words = splitWords(sentence);
                if (words.size() >= 4 && words.size() <= 40)
                    sentences.push_back(joinWords(words, " "));
                sentence.clear();
            }
        }
    }
    if (sentences.empty()) {
        // No licence texts installed: sentences from a fixed vocabulary.
        const char* vocabulary[] = {"the",    "program",   "is",           "free",      "software",
                                    "you",    "can",       "redistribute", "it",        "and",
                                    "modify", "under",     "terms",        "of",        "license",
                                    "as",     "published", "by",           "foundation"};
        Lcg random(7);
        for (int i = 0; i < 2000; ++i) {
            std::vector<std::string> words;
            // 6 plus 0 to 14 gives sentences of 6 to 20 words.
            for (std::size_t n = 6 + random.below(15); n > 0; --n)
                words.push_back(vocabulary[random.below(std::size(vocabulary))]);
            sentences.push_back(joinWords(words, " ") + ".");
        }
    }
    return sentences;
}

std::string toShiftJis(iconv_t cd, const std::string& utf8) {
    // A UTF-8 character of one to three bytes takes at most two bytes in CP932, so twice the input
    // leaves room to spare.
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    // Returns the shared descriptor to its initial state, so that an earlier failed conversion
    // leaves nothing behind for this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Text that cannot be converted gives an empty string, which japaneseWords uses as its test
    // for rejecting a word.
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) return {};
    out.resize(out.size() - outLeft);
    return out;
}

// Japanese words (UTF-8) from the dictionary index: headwords of two to six characters that
// begin with a kana or kanji and convert to Shift-JIS.
std::vector<std::string> japaneseWords(iconv_t cd) {
    std::vector<std::string> words;
    std::ifstream in("/usr/share/dictd/freedict-jpn-eng.index");
    for (std::string line; std::getline(in, line) && words.size() < 20000;) {
        const std::string word = line.substr(0, line.find('\t'));
        // The limits are in bytes: kana and common kanji take three each in UTF-8, so 6 to 18
        // bytes is two to six characters.
        if (word.size() < 6 || word.size() > 18) continue;
        const auto lead = static_cast<unsigned char>(word[0]);
        // Lead byte 0xE3 covers U+3000 to U+3FFF, with the kana, and 0xE4 to 0xE9 cover U+4000 to
        // U+9FFF, with the common kanji. Only the first character is tested.
        if (lead != 0xE3 && (lead < 0xE4 || lead > 0xE9)) continue;
        if (toShiftJis(cd, word).empty()) continue;
        words.push_back(word);
    }
    if (words.empty()) {
        for (const char* w : {"翻訳", "文書", "記憶", "辞書", "単語", "文章", "東京", "会議",
                              "資料", "確認", "作成", "変更", "利用", "設定", "表示", "検索"})
            words.push_back(w);
    }
    return words;
}

// The two vectors run in parallel: the same index in each gives one pair.
struct Pairs {
    std::vector<std::string> query;
    std::vector<std::string> stored;
};

// A stored sentence and its query: one word replaced, dropped or added, at random.
template <class MakeSentence, class Mutate>
Pairs makePairs(MakeSentence make, Mutate mutate) {
    Pairs pairs;
    pairs.query.reserve(kPairs);
    pairs.stored.reserve(kPairs);
    Lcg random(20261214);
    for (std::size_t i = 0; i < kPairs; ++i) {
        std::vector<std::string> words = make(random, i);
        // The stored text must be rendered before the switch, which edits words in place. A
        // sentence of one word skips the edit, so its query equals its stored text.
        pairs.stored.push_back(mutate(words, false));
        if (words.size() > 1) {
            const std::size_t at = random.below(words.size());
            switch (random.below(3)) {
                case 0:
                    // The replacement is the first word of another sentence; it can happen to be
                    // the same word, which leaves the pair identical.
                    words[at] = make(random, i + 7).front();
                    break;
                case 1:
                    words.erase(words.begin() + static_cast<long>(at));
                    break;
                default:
                    // The position is below the word count, so the extra word goes before an
                    // existing one, not after the last.
                    words.insert(words.begin() + static_cast<long>(at), make(random, i + 3).back());
                    break;
            }
        }
        pairs.query.push_back(mutate(words, true));
    }
    return pairs;
}

const Pairs& englishPairs() {
    static const Pairs pairs = [] {
        const std::vector<std::string> sentences = englishSentences();
        // The index wraps round when there are fewer sentences than pairs; the fallback vocabulary
        // keeps the list from being empty, so the modulo is never by zero.
        return makePairs(
            [&](Lcg&, std::size_t i) { return splitWords(sentences[i % sentences.size()]); },
            [](const std::vector<std::string>& words, bool) { return joinWords(words, " "); });
    }();
    return pairs;
}

const Pairs& japanesePairs() {
    static const Pairs pairs = [] {
        iconv_t cd = iconv_open("CP932", "UTF-8");
        const std::vector<std::string> words = japaneseWords(cd);
        const char* particles[] = {"は", "を", "に", "の", "が", "で", "と", "から"};
        const char* endings[] = {"です。", "した。", "を確認します。", "があります。",
                                 "に変更しました。"};
        Pairs p = makePairs(
            [&](Lcg& random, std::size_t) {
                std::vector<std::string> sentence;
                // Three to eight pieces, each a word with its particle, then one closing piece:
                // four to nine in all. makePairs edits whole pieces, so a particle moves with its
                // word.
                for (std::size_t n = 3 + random.below(6); n > 0; --n)
                    sentence.push_back(words[random.below(words.size())] +
                                       particles[random.below(std::size(particles))]);
                sentence.push_back(words[random.below(words.size())] +
                                   endings[random.below(std::size(endings))]);
                return sentence;
            },
            [&](const std::vector<std::string>& sentence, bool) {
                // Conversion comes after the edit, on the joined text, so no edit can split a
                // double-byte character.
                return toShiftJis(cd, joinWords(sentence, ""));
            });
        // The second lambda uses the descriptor for every pair, so it is closed only once
        // makePairs has returned.
        iconv_close(cd);
        return p;
    }();
    return pairs;
}

// Sentences per second over all pairs, and the mean similarity point as a sanity figure.
void reportPairs(benchmark::State& state, int64_t checksum) {
    // Makes the sum count as used, so the compiler cannot discard the calculations that produced
    // it.
    benchmark::DoNotOptimize(checksum);
    const double pairs = static_cast<double>(kPairs) * static_cast<double>(state.iterations());
    state.counters["sentences/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
    // The sum runs over all iterations, so it is divided by pairs times iterations, not by kPairs
    // alone.
    state.counters["mean point"] = static_cast<double>(checksum) / pairs;
}

// Both texts are split inside the timed loop, so the rate covers splitting as well as comparing.
// Each side has its own splitter, because Calculate needs both word arrays at once.
void BM_EnglishSimilarity(benchmark::State& state) {
    const Pairs& pairs = englishPairs();
    NEnglishWordSplitter querySplitter, storedSplitter;
    NEnglishSimilarityCalculator calculator;
    int64_t checksum = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            int n1 = 0, n2 = 0;
            char** w1 = nullptr;
            char** w2 = nullptr;
            querySplitter.Split(pairs.query[i].c_str(), &n1, &w1);
            storedSplitter.Split(pairs.stored[i].c_str(), &n2, &w2);
            checksum += calculator.Calculate(w1, n1, w2, n2);
        }
    }
    reportPairs(state, checksum);
}
BENCHMARK(BM_EnglishSimilarity)->Unit(benchmark::kMillisecond);

// The calculator takes the Shift-JIS strings directly, with no separate split step. Each result is
// divided by 100 before it is added, so the mean point is on that reduced scale.
void BM_JapaneseSimilarity(benchmark::State& state) {
    const Pairs& pairs = japanesePairs();
    NJapaneseSimilarityCalculator calculator;
    int64_t checksum = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i)
            checksum += calculator.Calculate(pairs.query[i].c_str(), pairs.stored[i].c_str()) / 100;
    }
    reportPairs(state, checksum);
}
BENCHMARK(BM_JapaneseSimilarity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
