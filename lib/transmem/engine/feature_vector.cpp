/*
 * Hashes each word or Japanese unit to one bit in each of two halves, then compares vectors by
 * shared bits, so that a search can pick candidates without their text. The matchers choose the
 * comparison by search method, SimilarRateBound tests a candidate against the query's own units,
 * and limitCandidates cuts the result down. Filling a vector and building the bound use the same
 * hashes, which must change together.
 */
#include "transmem/engine/feature_vector.h"

#include "transmem/engine/word_normalizer.h"

namespace tallvane {
const std::array<uint8_t, 256> s_bit_counts = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(std::popcount(static_cast<unsigned>(i)));
    return t;
}();
}  // namespace tallvane

namespace quintaris::engine::tm {

// Order does not matter, since the checker sorts its normalised copy, but a changed list gives new
// vectors other bits than stored ones.
const char* const g_FreqWords[32] = {
    "a",   "be",   "the",  "for", "to",  "from", "with",  "in",   "on",    "by",   "at",
    "do",  "have", "of",   "I",   "you", "off",  "and",   "or",   "this",  "that", "they",
    "it",  "ascan", "may", "must", "shall", "will", "these", "those", "if", "when"};

FreqWordsChecker::FreqWordsChecker() {
    WordNormalizer normalizer;
    for (const char* w : g_FreqWords) words_.push_back(normalizer.normalize(w));
    std::sort(words_.begin(), words_.end());
}

int FreqWordsChecker::findWord(const std::string& word) const {
    const auto it = std::lower_bound(words_.begin(), words_.end(), word);
    if (it == words_.end() || *it != word) return -1;
    return static_cast<int>(it - words_.begin());
}

const FreqWordsChecker& g_freqWordChecker() {
    static const FreqWordsChecker checker;
    return checker;
}

// The word at position 0 is hashed like any other; SimilarRateBound makes the same test, and a
// difference would break its upper bound.
void FeatureVector::setFeatureBitSB(const std::string& word) {
    if (g_freqWordChecker().findWord(word) > 0) return;
    // For "x" (120) the hashes are 120^2 mod 254 = 176 in A and 120^3 mod 254 = 38 in B. A bit
    // already set is not counted again, so count_ stays the number of set bits.
    if (a_.set(static_cast<int>(FuncHashSB<255, 3, 2>()(word)))) ++count_;
    if (b_.set(static_cast<int>(FuncHashSB<255, 5, 3>()(word)))) ++count_;
}

void FeatureVector::setFeatureBitWB(const std::string& unit) {
    if (a_.set(static_cast<int>(FuncHashWB<255, 4, 2>()(unit)))) ++count_;
    if (b_.set(static_cast<int>(FuncHashWB<255, 7, 3>()(unit)))) ++count_;
}

namespace {
// The common bits of two sets, eight words each: the scan of a similar search spends its time
// here, so the popcount instruction is used where the CPU has it (chosen once at run time; an
// ifunc resolver would run before the sanitizers' run-time is ready).
__attribute__((target("popcnt"))) int commonBitsPopcnt(const uint32_t* x, const uint32_t* y) {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += __builtin_popcount(x[i] & y[i]);
    return n;
}

int commonBitsPlain(const uint32_t* x, const uint32_t* y) {
    int n = 0;
    for (int i = 0; i < 8; ++i) {
        uint32_t v = x[i] & y[i];
        // Sums bits in pairs, nibbles, then bytes; the multiplication adds the four bytes into the
        // top one. For v = 0xF: 15 - 5 = 10 (two pairs of 2), then 2 + 2 = 4.
        v = v - ((v >> 1) & 0x55555555u);
        v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
        n += static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
    }
    return n;
}

int commonBits(const uint32_t* x, const uint32_t* y) {
    static const auto chosen = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("popcnt") ? &commonBitsPopcnt : &commonBitsPlain;
    }();
    return chosen(x, y);
}
}  // namespace

// Dice coefficient in percent, rounded down: counts 10 and 14 with 6 + 5 common bits give 2200 /
// 24 = 91. Sharing nothing in one half gives 0, whatever the other shares.
int FeatureVector::calculateMatchingRate(const FeatureVector& o) const {
    if (count_ == 0) return 0;
    const int a = commonBits(a_.words().data(), o.a_.words().data());
    if (a == 0) return 0;
    const int b = commonBits(b_.words().data(), o.b_.words().data());
    if (b == 0) return 0;
    return static_cast<int>(static_cast<uint64_t>(a + b) * 200 / (uint64_t(count_) + o.count_));
}

// Divides by this vector's count alone, so extra bits in `o` cost nothing.
int FeatureVector::calculateOneSideMatchingRate(const FeatureVector& o) const {
    if (count_ == 0) return 0;
    const int a = a_.countAnd(o.a_);
    if (a == 0) return 0;
    const int b = b_.countAnd(o.b_);
    if (b == 0) return 0;
    return static_cast<int>(static_cast<uint64_t>(a + b) * 100 / count_);
}

// Refusing the empty vector, a subset of everything, keeps it from matching every entry.
bool FeatureVector::isCoveredBy(const FeatureVector& o) const {
    if (count_ == 0) return false;
    return a_.isSubsetOf(o.a_) && b_.isSubsetOf(o.b_);
}

// Equal vectors give equal values, but different ones may too, so a hit still needs a comparison.
// `modulus` must not be 0.
uint32_t FeatureVector::getHashedValue(uint32_t modulus) const {
    uint32_t sum = 0;
    for (uint32_t w : a_.words()) sum += w;
    for (uint32_t w : b_.words()) sum += w;
    return sum % modulus;
}

void FeatureVector::dumpVector(std::ostream& out) const {
    out << a_.to_string() << ":" << b_.to_string();
}

// The floor matters for low rates: 1 * 8 / 10 is 0, which would let vectors with nothing in common
// pass.
int candidateMinRate(int method, int minRate) {
    if (method > 3) minRate = std::max(1, minRate * 8 / 10);
    return minRate;
}

bool FeatVecFuzzyMatcherByThis(const FeatureVector& q, const FeatureVector& e, bool isPattern,
                               int method, int minRate, IndexEntryWithMatchingRate& c) {
    switch (method) {
    case 0: return q == e;
    case 1: return true;
    case 2: return q.isCoveredBy(e);
    default: break;
    }
    // A pattern entry passes by inclusion alone, even above method 3, and `c.rate` stays as the
    // caller set it.
    if (method == 3 || isPattern) {
        if (!isPattern || !e.isCoveredBy(q)) return false;
        c.patternMatch = true;
        return true;
    }
    const int rate = q.calculateMatchingRate(e);
    c.rate = static_cast<int16_t>(rate);
    return rate >= minRate;
}

bool FeatVecFuzzyMatcherByEntry(const FeatureVector& q, const FeatureVector& e, int minRate) {
    return e.calculateMatchingRate(q) >= minRate;
}

SimilarRateBound::SimilarRateBound(const std::vector<std::string>& queryUnits, bool english)
    : queryUnits_(static_cast<long>(queryUnits.size())), english_(english) {
    units_.reserve(queryUnits.size());
    for (const std::string& w : queryUnits) {
        if (english) {
            // Such a word leaves no trace in a vector, so it counts as common; otherwise the bound
            // could fall below the true rate.
            if (g_freqWordChecker().findWord(w) > 0) {
                ++always_;
                continue;
            }
            units_.push_back({static_cast<uint16_t>(FuncHashSB<255, 3, 2>()(w)),
                              static_cast<uint16_t>(FuncHashSB<255, 5, 3>()(w))});
        } else {
            units_.push_back({static_cast<uint16_t>(FuncHashWB<255, 4, 2>()(w)),
                              static_cast<uint16_t>(FuncHashWB<255, 7, 3>()(w))});
        }
    }
}

int SimilarRateBound::upperRate(const FeatureVector::Bits& bitsA,
                                const FeatureVector::Bits& bitsB) const {
    const auto& a = bitsA.words();
    const auto& b = bitsB.words();
    // Hash collisions can only raise this count. With 5 English query words, 1 frequent and 3 with
    // both bits set, 4 are common; halves of 7 and 6 bits make the candidate 7 words, so 800 / 12
    // = 66.
    long common = always_;
    for (const Unit& u : units_)
        common += (a[u.a / 32] >> (u.a % 32)) & (b[u.b / 32] >> (u.b % 32)) & 1;
    // Fewer common units than candidate units; an English candidate's distinct words number at
    // least the bits of either half (each sets one bit in each half, or none).
    long candidateUnits = common;
    if (english_)
        candidateUnits = std::max({candidateUnits, static_cast<long>(bitsA.count()),
                                   static_cast<long>(bitsB.count())});
    const long total = queryUnits_ + candidateUnits;
    if (total == 0) return 100;
    return static_cast<int>(common * 200 / total);
}

void limitCandidates(std::vector<IndexEntryWithMatchingRate>& candidates, uint32_t limit) {
    // Within the limit the list stays unsorted; above it, equal rates keep the order they came in.
    if (limit == 0 || candidates.size() <= limit) return;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& x, const auto& y) { return x.rate > y.rate; });
    candidates.resize(limit);
}

}  // namespace quintaris::engine::tm
