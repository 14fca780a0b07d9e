#pragma once
// Feature vectors: two small hashed sets of a sentence's words (English) or of its characters
// and character pairs (Japanese), compared in memory to pick candidates before any record is
// read: equality for an exact search, inclusion for keyword and pattern searches, a Dice
// coefficient for a similar search. The hashes and the bit layout are stored in dictionary and
// index files: persistent format, do not change.
//
// Threads: vectors are plain values; the frequent-word checker is built once and immutable.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tallvane {

// Bits 0 to N-1 in 32-bit words; bit k is bit (k mod 32) of word k / 32.
template <int N>
class BitVector {
public:
    static constexpr int kWords = (N + 31) / 32;

    bool test(int k) const { return (words_[k / 32] >> (k % 32)) & 1; }
    // Returns whether the bit was clear before.
    bool set(int k) {
        const uint32_t mask = uint32_t(1) << (k % 32);
        const bool was = words_[k / 32] & mask;
        words_[k / 32] |= mask;
        return !was;
    }
    BitVector operator&(const BitVector& o) const {
        BitVector r;
        for (int i = 0; i < kWords; ++i) r.words_[i] = words_[i] & o.words_[i];
        return r;
    }
    // Counted a word at a time.
    int count() const {
        int n = 0;
        for (uint32_t w : words_) n += std::popcount(w);
        return n;
    }
    int countAnd(const BitVector& o) const {
        int n = 0;
        for (int i = 0; i < kWords; ++i) n += std::popcount(words_[i] & o.words_[i]);
        return n;
    }
    bool isSubsetOf(const BitVector& o) const {
        for (int i = 0; i < kWords; ++i)
            if (words_[i] & ~o.words_[i]) return false;
        return true;
    }
    // n characters, "1" for a set bit, bit 0 last; n outside 1 to N means N.
    std::string to_string(int n = N) const {
        if (n < 1 || n > N) n = N;
        std::string s(static_cast<std::size_t>(n), '0');
        for (int k = 0; k < n; ++k)
            if (test(k)) s[static_cast<std::size_t>(n - 1 - k)] = '1';
        return s;
    }
    const std::array<uint32_t, kWords>& words() const { return words_; }
    std::array<uint32_t, kWords>& words() { return words_; }
    bool operator==(const BitVector&) const = default;

private:
    std::array<uint32_t, kWords> words_{};
};

// The number of set bits of each byte value.
extern const std::array<uint8_t, 256> s_bit_counts;

}  // namespace tallvane

namespace quintaris::engine::tm {

// h = (h << S) + (h >> (32 - S)) + unit^P over the units, in wrapping 32-bit arithmetic; the
// result is h mod (N - 1).
namespace detail {
template <int S, int P>
inline uint32_t mix(uint32_t h, uint32_t unit) {
    uint32_t power = 1;
    for (int k = 0; k < P; ++k) power *= unit;
    return (h << S) + (h >> (32 - S)) + power;
}
}  // namespace detail

// Byte units.
template <int N, int S, int P>
struct FuncHashSB {
    uint32_t operator()(const std::string& text) const {
        uint32_t h = 0;
        for (unsigned char c : text) h = detail::mix<S, P>(h, c);
        return h % (N - 1);
    }
};

// Byte-pair units (first byte x 256 + second); a last odd byte is a unit by itself.
template <int N, int S, int P>
struct FuncHashWB {
    uint32_t operator()(const std::string& text) const {
        uint32_t h = 0;
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        std::size_t i = 0;
        for (; i + 1 < text.size(); i += 2) h = detail::mix<S, P>(h, uint32_t(p[i]) << 8 | p[i + 1]);
        if (i < text.size()) h = detail::mix<S, P>(h, p[i]);
        return h % (N - 1);
    }
};

// The frequent words, normalised and sorted; findWord gives a word's position or -1.
extern const char* const g_FreqWords[32];
class FreqWordsChecker {
public:
    FreqWordsChecker();
    int findWord(const std::string& word) const;
    const std::vector<std::string>& words() const { return words_; }

private:
    std::vector<std::string> words_;
};
const FreqWordsChecker& g_freqWordChecker();

class FeatureVector {
public:
    using Bits = tallvane::BitVector<255>;

    FeatureVector() = default;
    // From its two halves; `count` must be their number of set bits.
    FeatureVector(const Bits& a, const Bits& b, uint32_t count) : a_(a), b_(b), count_(count) {}

    // English word: skipped when the frequent-word checker places it above position 0.
    void setFeatureBitSB(const std::string& word);
    // Japanese unit text.
    void setFeatureBitWB(const std::string& unit);

    int calculateMatchingRate(const FeatureVector& other) const;
    int calculateOneSideMatchingRate(const FeatureVector& other) const;
    bool isCoveredBy(const FeatureVector& other) const;
    uint32_t getHashedValue(uint32_t modulus) const;
    void dumpVector(std::ostream& out) const;

    const Bits& bitsA() const { return a_; }
    const Bits& bitsB() const { return b_; }
    Bits& bitsA() { return a_; }
    Bits& bitsB() { return b_; }
    uint32_t featureCount() const { return count_; }
    // After the bits were read from a file: the count is the number of set bits.
    void recount() { count_ = static_cast<uint32_t>(a_.count() + b_.count()); }

    // Equality compares the bits only.
    bool operator==(const FeatureVector& o) const { return a_ == o.a_ && b_ == o.b_; }

    // Stored as two arrays of 8 integers (A, then B); the count is recomputed on reading.
    template <class Out>
    void serialize(Out& out) const {
        out.storeArray(a_.words().data(), Bits::kWords);
        out.storeArray(b_.words().data(), Bits::kWords);
    }
    template <class In>
    void deserialize(In& in) {
        a_ = Bits();
        b_ = Bits();
        in.loadArray(a_.words().data(), Bits::kWords);
        in.loadArray(b_.words().data(), Bits::kWords);
        recount();
    }

private:
    Bits a_;
    Bits b_;
    uint32_t count_ = 0;
};

// A flat filter of whole-vector hashes, for exact searches that cannot succeed.
class HashedBitSet {
public:
    static constexpr uint32_t kBits = 14008000;
    static constexpr uint32_t kModulus = 14007977;
    HashedBitSet() : words_(kBits / 32, 0) {}
    void bitSet(const FeatureVector& v) {
        const uint32_t h = v.getHashedValue(kModulus);
        words_[h / 32] |= uint32_t(1) << (h % 32);
    }
    bool bitTest(const FeatureVector& v) const {
        const uint32_t h = v.getHashedValue(kModulus);
        return (words_[h / 32] >> (h % 32)) & 1;
    }

private:
    std::vector<uint32_t> words_;
};

// One candidate of a search.
struct IndexEntryWithMatchingRate {
    uint32_t index = 0;
    int16_t rate = 100;
    bool patternMatch = false;
};

// Whether entry `entry` (its vector and pattern flag) passes for query `q` by `method`;
// fills the candidate's rate and pattern flag.
bool FeatVecFuzzyMatcherByThis(const FeatureVector& q, const FeatureVector& entry, bool isPattern,
                               int method, int minRate, IndexEntryWithMatchingRate& candidate);
bool FeatVecFuzzyMatcherByEntry(const FeatureVector& q, const FeatureVector& entry, int minRate);

// The minimum vector rate of a search: methods above 3 take 80 % of the rate, at least 1.
int candidateMinRate(int method, int minRate);

// An upper bound of a candidate's similar-search rate (200 x common units / (query units +
// candidate units), on the sorted unit lists) from its feature vector alone, so that most
// candidates are turned away before their record is read. A unit the candidate holds has both
// its bits set in the candidate's vector, so a query unit missing either bit is not common;
// and an English candidate holds at least as many distinct words as either half of its vector
// has bits. It rests on what the candidate scan rests on already: the stored vector is the one
// cooking makes of the stored words (the same normaliser and stop words).
class SimilarRateBound {
public:
    // `queryUnits`: the query's sorted unit list (English: distinct normalised words, the
    // frequent ones included; Japanese: bigrams, a repeated one once per copy).
    SimilarRateBound(const std::vector<std::string>& queryUnits, bool english);
    // At least the rate the full comparison can give this candidate.
    int upperRate(const FeatureVector& candidate) const {
        return upperRate(candidate.bitsA(), candidate.bitsB());
    }
    int upperRate(const FeatureVector::Bits& a, const FeatureVector::Bits& b) const;

private:
    struct Unit {
        uint16_t a;
        uint16_t b;
    };
    std::vector<Unit> units_;  // the query units the candidate's bits decide
    long always_ = 0;          // query units that set no bit (frequent English words)
    long queryUnits_ = 0;
    bool english_;
};

// Keeps the `limit` best candidates (by rate, highest first) when more were accepted; 0 means
// no limit.
void limitCandidates(std::vector<IndexEntryWithMatchingRate>& candidates, uint32_t limit);

}  // namespace quintaris::engine::tm
