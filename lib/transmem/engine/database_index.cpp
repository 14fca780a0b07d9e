#include "transmem/engine/database_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <stdexcept>
#include <tuple>

#include "transmem/engine/scrambled_reader.h"
#include "transmem/engine/word_normalizer.h"
#include "transmem/support/quint_exception.h"

namespace quintaris::engine::tm {

using namespace quintaris::exception;

namespace {
// A file mapped for reading, unmapped with its last owner. Index files are replaced by
// renaming, never rewritten in place, so a mapping stays whole.
struct Mapping {
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
    Mapping() = default;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() {
        if (bytes) ::munmap(bytes, size);
    }
};

// Null when the file cannot be opened or mapped, or holds fewer than `least` bytes. With `fd`,
// the file is left open there for the caller to close (-1 when it could not be mapped).
std::shared_ptr<Mapping> mapFile(const std::string& path, std::size_t least, int* fd = nullptr) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd) *fd = -1;
    if (file < 0) return nullptr;
    auto mapping = std::make_shared<Mapping>();
    struct stat st {};
    if (::fstat(file, &st) == 0 && uint64_t(st.st_size) >= least && st.st_size > 0 &&
        uint64_t(st.st_size) <= SIZE_MAX) {
        void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, file, 0);
        if (p != MAP_FAILED) {
            mapping->bytes = static_cast<unsigned char*>(p);
            mapping->size = static_cast<std::size_t>(st.st_size);
        }
    }
    if (fd && mapping->bytes)
        *fd = file;
    else
        ::close(file);
    return mapping->bytes ? mapping : nullptr;
}

// Makes the pages of [p, p + bytes) at once: filling fresh memory page by page, as it is first
// touched, costs many times the writing on some (virtual) machines.
void populate(const void* p, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

// The bytes of a packed integer, from its first byte.
std::size_t storedNumberLength(uint8_t b0) {
    if (b0 <= 0x7F || b0 >= 0xF4) return 1;
    if (b0 >= 0xF0) return static_cast<std::size_t>(b0 - 0xF0) + 2;
    if (b0 <= 0xBF) return 2;
    if (b0 <= 0xDF) return 3;
    return 4;
}

// The header's second reserved integer when the count filter's recent entries follow the
// entry list and its lists lie in the units file.
constexpr uint32_t kFilterFollows = 2;
}  // namespace
using tallvane::BufferedInputSerializer;
using tallvane::BufferedOutputSerializer;

namespace {
// A record body as stored, read with the vectors' halves as the serializer wrote them.
class StoredBodyReader : public ScrambledReader {
public:
    using ScrambledReader::ScrambledReader;
    // One half of a vector: at most 8 words.
    bool half(FeatureVector::Bits& bits) {
        bits = FeatureVector::Bits();
        uint32_t n = 0;
        if (!number(n) || n > FeatureVector::Bits::kWords) return false;
        for (uint32_t i = 0; i < n; ++i)
            if (!number(bits.words()[i])) return false;
        return true;
    }
    bool vector(FeatureVector& v) {
        FeatureVector::Bits a, b;
        if (!half(a) || !half(b)) return false;
        v = FeatureVector(a, b, static_cast<uint32_t>(a.count() + b.count()));
        return true;
    }
};
}  // namespace

bool readRecordIndexData(const uint8_t* body, std::size_t size, RecordIndexData& out) {
    StoredBodyReader in(body, size);
    uint32_t v = 0;
    out.status = 0;
    for (int k = 0; k < 4; ++k) {
        if (!in.byte(v)) return false;
        out.status = out.status << 8 | v;
    }
    if (out.status != kStatusLive && out.status != kStatusDeleted) return false;

    // English: the text, the vector, the morphs (word and category).
    const uint8_t* text = nullptr;
    uint32_t n = 0;
    if (!in.block(text, n) || !in.vector(out.english)) return false;
    static const std::array<uint8_t, 3> kBrackets = {Cryptographer_template::s_encryptionTable['<'],
                                                     Cryptographer_template::s_encryptionTable['>'],
                                                     Cryptographer_template::s_encryptionTable[0x81]};
    out.englishBracket = false;
    out.englishText.clear();
    for (uint32_t i = 0; i < n && !out.englishBracket; ++i)
        out.englishBracket = text[i] == kBrackets[0] || text[i] == kBrackets[1] || text[i] == kBrackets[2];
    if (out.englishBracket) {
        out.englishText.resize(n);
        for (uint32_t i = 0; i < n; ++i) out.englishText[i] = static_cast<char>(in.plain(text[i]));
    }
    uint32_t count = 0;
    if (!in.number(count) || uint64_t(count) * 2 > in.left()) return false;
    // The distinct normalised words (as unitKeysOf counts them), then their keys.
    out.words.clear();
    out.wordKeys.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* word = nullptr;
        uint32_t length = 0, category = 0;
        if (!in.block(word, length) || !in.number(category)) return false;
        if (static_cast<int32_t>(category) & kCategoryNotWord) continue;
        out.word.resize(length);
        for (uint32_t k = 0; k < length; ++k) {
            const auto c = static_cast<char>(in.plain(word[k]));
            out.word[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        normalizeInto(out.word, out.normalized);
        out.wordKeys.push_back({unitKey(out.normalized), static_cast<uint32_t>(out.words.size()),
                                static_cast<uint32_t>(out.normalized.size())});
        out.words += out.normalized;
    }
    const std::string_view words = out.words;
    const auto wordOf = [&](const RecordIndexData::WordKey& w) { return words.substr(w.at, w.length); };
    std::sort(out.wordKeys.begin(), out.wordKeys.end(), [&](const auto& x, const auto& y) {
        return x.key != y.key ? x.key < y.key : wordOf(x) < wordOf(y);
    });
    out.englishKeys.clear();
    for (std::size_t i = 0; i < out.wordKeys.size(); ++i)
        if (i == 0 || out.wordKeys[i].key != out.wordKeys[i - 1].key ||
            wordOf(out.wordKeys[i]) != wordOf(out.wordKeys[i - 1]))
            out.englishKeys.push_back(out.wordKeys[i].key);

    // Japanese: the prepared and the original text, the pattern flag, the vector, the morphs
    // (bigram and flag).
    const uint8_t* skipped = nullptr;
    if (!in.block(skipped, n) || !in.block(skipped, n) || !in.number(v) || !in.vector(out.japanese))
        return false;
    out.japanesePattern = v != 0;
    if (!in.number(count) || uint64_t(count) * 2 > in.left()) return false;
    out.japaneseKeys.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* word = nullptr;
        uint32_t length = 0;
        if (!in.block(word, length) || !in.number(v)) return false;
        if (length == 4) {
            // A four-byte unit is its own key (unitKey), its bytes high first.
            out.japaneseKeys.push_back(uint32_t(in.plain(word[0])) << 24 | uint32_t(in.plain(word[1])) << 16 |
                                       uint32_t(in.plain(word[2])) << 8 | in.plain(word[3]));
        } else {
            out.word.resize(length);
            for (uint32_t k = 0; k < length; ++k) out.word[k] = static_cast<char>(in.plain(word[k]));
            out.japaneseKeys.push_back(unitKey(out.word));
        }
    }
    if (out.sortJapaneseKeys) std::sort(out.japaneseKeys.begin(), out.japaneseKeys.end());
    // The data block.
    return in.block(skipped, n);
}

template <class T>
void MappedArray<T>::release() {
    if (data_) ::munmap(data_, bytes_);
    data_ = nullptr;
    size_ = capacity_ = bytes_ = made_ = expected_ = 0;
    fileBacked_ = false;
}

template <class T>
void MappedArray<T>::makeAhead() {
    const std::size_t ahead =
        std::min({capacity_ - size_, expected_ - size_, std::max<std::size_t>((std::size_t(1) << 20) / sizeof(T), 1)});
    populate(data_ + size_, ahead * sizeof(T));
    made_ = size_ + ahead;
}

namespace {
std::size_t pageSize() {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}
std::size_t toPages(std::size_t bytes) { return (bytes + pageSize() - 1) / pageSize() * pageSize(); }
}  // namespace

template <class T>
void MappedArray<T>::reserve(std::size_t n) {
    if (n <= capacity_) return;
    if (n > SIZE_MAX / sizeof(T) / 2) throw std::bad_alloc();
    const std::size_t bytes = toPages(n * sizeof(T));
    if (data_ && !fileBacked_) {
        // Memory of our own moves with its pages: nothing is copied, no page made afresh.
        void* p = ::mremap(data_, bytes_, bytes, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<T*>(p);
        bytes_ = bytes;
        capacity_ = bytes / sizeof(T);
        return;
    }
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (size_) std::memcpy(p, data_, size_ * sizeof(T));
    const std::size_t size = size_;
    release();
    data_ = static_cast<T*>(p);
    size_ = made_ = size;
    bytes_ = bytes;
    capacity_ = bytes / sizeof(T);
}

template <class T>
void MappedArray<T>::resize(std::size_t n, const T& v) {
    reserve(n);
    if (n > size_ && (n - size_) * sizeof(T) >= (std::size_t(64) << 10)) populate(data_ + size_, (n - size_) * sizeof(T));
    for (std::size_t i = size_; i < n; ++i) data_[i] = v;
    size_ = n;
    made_ = std::max(made_, n);
}

template <class T>
bool MappedArray<T>::map(int fd, uint64_t offset, std::size_t n, std::size_t room) {
    release();
    if (n > SIZE_MAX / sizeof(T) / 2 || room > SIZE_MAX / sizeof(T) / 2 - n) return false;
    const std::size_t bytes = toPages(std::max<std::size_t>(n + room, 1) * sizeof(T));
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    if (n > 0 && ::mmap(p, toPages(n * sizeof(T)), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd,
                        static_cast<off_t>(offset)) == MAP_FAILED) {
        ::munmap(p, bytes);
        return false;
    }
    data_ = static_cast<T*>(p);
    size_ = made_ = n;
    bytes_ = bytes;
    capacity_ = bytes / sizeof(T);
    fileBacked_ = n > 0;
    return true;
}

template class MappedArray<FeatureVector::Bits>;
template class MappedArray<FoldedBits>;
template class MappedArray<uint32_t>;
template class MappedArray<uint16_t>;
template class MappedArray<uint8_t>;

void DatabaseIndex::setHashed(const FeatureVector& v) {
    if (hashed_.empty()) hashed_.assign(HashedBitSet::kBits / 32, 0);
    const uint32_t h = v.getHashedValue(HashedBitSet::kModulus);
    hashed_[h / 32] |= uint32_t(1) << (h % 32);
}

bool DatabaseIndex::testHashed(const FeatureVector& v) const {
    if (hashed_.empty()) return false;
    const uint32_t h = v.getHashedValue(HashedBitSet::kModulus);
    return (hashed_[h / 32] >> (h % 32)) & 1;
}

uint64_t DatabaseIndex::fold(const FeatureVector::Bits& bits) {
    const auto& w = bits.words();
    return uint64_t(w[0] | w[2] | w[4] | w[6]) | uint64_t(w[1] | w[3] | w[5] | w[7]) << 32;
}

uint64_t DatabaseIndex::keyOf(const FeatureVector& v) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t w : v.bitsA().words()) h = (h ^ w) * 1099511628211ull;
    for (uint32_t w : v.bitsB().words()) h = (h ^ w) * 1099511628211ull;
    return h;
}

void DatabaseIndex::setupIndex(const std::string& path, const std::string& name) {
    fileName_ = path + "." + name + ".idx";
    unitsFileName_ = path + "." + name + ".units";
    header_ = IndexHeader();
    header_.langName = name.substr(0, 31);
    clear();
    modified_ = false;
    unsaved_ = 0;
}

void DatabaseIndex::clear() {
    bitsA_.clear();
    bitsB_.clear();
    counts_.clear();
    folded_.clear();
    offsets_.clear();
    patterns_.clear();
    exactHeads_.clear();
    exactNext_.clear();
    hashed_.clear();
    units_.clear();
    unitsComplete_ = true;
    patternEntries_.clear();
    lastSimilar_.reset();
}

void DatabaseIndex::linkExact(uint32_t i) {
    // At least as many chains as entries, at most four times as many.
    if (exactHeads_.size() <= i) {
        exactHeads_.assign(std::max<std::size_t>(1024, exactHeads_.size() * 4), kNoEntry);
        exactNext_.resize(i);
        for (uint32_t k = 0; k < i; ++k) {
            uint32_t& head = exactHeads_[keyOf(vector(k)) & (exactHeads_.size() - 1)];
            exactNext_[k] = head;
            head = k;
        }
    }
    uint32_t& head = exactHeads_[keyOf(vector(i)) & (exactHeads_.size() - 1)];
    exactNext_.push_back(head);
    head = i;
}

uint32_t DatabaseIndex::addEntry(const TMDictIndexEntry& e, const std::vector<uint32_t>* units) {
    const auto i = size();
    addEntryWithoutUnits(e);
    if (!units) {
        // An entry whose units are unknown: the count filter cannot answer for it any more.
        if (unitsComplete_) units_.clear();
        unitsComplete_ = false;
    } else if (unitsComplete_) {
        units_.add(*units);
    }
    return i;
}

void DatabaseIndex::addEntryWithoutUnits(const TMDictIndexEntry& e) {
    const auto i = size();
    bitsA_.push_back(e.featureVector.bitsA());
    bitsB_.push_back(e.featureVector.bitsB());
    counts_.push_back(static_cast<uint16_t>(e.featureVector.featureCount()));
    folded_.push_back({fold(e.featureVector.bitsA()), fold(e.featureVector.bitsB())});
    offsets_.push_back(e.offset);
    patterns_.push_back(e.pattern ? 1 : 0);
    setHashed(e.featureVector);
    linkExact(i);
    if (e.pattern) patternEntries_.push_back(i);
    lastSimilar_.reset();
    modified_ = true;
    ++unsaved_;
}

void DatabaseIndex::reserve(std::size_t n) {
    bitsA_.expect(n);
    bitsB_.expect(n);
    counts_.expect(n);
    folded_.expect(n);
    offsets_.expect(n);
    patterns_.expect(n);
    exactNext_.expect(n);
}

void DatabaseIndex::setUnits(UnitIndex&& units) {
    units_.swap(units);
    unitsComplete_ = true;
    lastSimilar_.reset();
    modified_ = true;
}

void DatabaseIndex::deleteEntry(uint32_t i) {
    if (i >= size()) return;
    offsets_[i] = kDeletedOffset;
    lastSimilar_.reset();
    modified_ = true;
}

std::vector<IndexEntryWithMatchingRate> DatabaseIndex::getMatchingEntries(
    const FeatureVector& q, int method, int minRate, uint32_t limit, bool byQuery,
    const std::vector<uint32_t>* queryUnits) const {
    std::vector<IndexEntryWithMatchingRate> out;
    if (method == 0 && !testHashed(q)) return out;
    const int fullRate = minRate;
    minRate = candidateMinRate(method, minRate);
    if (!byQuery) {
        for (uint32_t i = 0; i < size(); ++i)
            if (offsets_[i] != kDeletedOffset && FeatVecFuzzyMatcherByEntry(q, vector(i), minRate))
                out.push_back({i, 100, false});
        return out;
    }
    if (method == 0) {
        // Equal vectors share a hash: the same candidates in the same order as a full scan.
        if (!exactHeads_.empty()) {
            const uint64_t key = keyOf(q);
            for (uint32_t i = exactHeads_[key & (exactHeads_.size() - 1)]; i != kNoEntry; i = exactNext_[i])
                if (offsets_[i] != kDeletedOffset && bitsA_[i] == q.bitsA() && bitsB_[i] == q.bitsB())
                    out.push_back({i, 100, false});
            std::reverse(out.begin(), out.end());  // a chain runs from the latest entry
        }
    } else if (method > 3) {
        // A rate under 1 lets entries without a common unit pass: only the scan finds those.
        const bool byUnits = queryUnits && !queryUnits->empty() && unitsComplete_ && fullRate >= 1;
        const std::vector<uint32_t> units = byUnits ? *queryUnits : std::vector<uint32_t>();
        const SimilarCache* last = lastSimilar_.get();
        if (last && last->method == method && last->minRate == minRate && last->limit == limit &&
            last->query == q && last->units == units)
            return last->candidates;
        if (!byUnits || !similarByUnits(q, units, fullRate, out)) similarScan(q, minRate, out);
        limitCandidates(out, limit);
        auto made = std::make_unique<SimilarCache>();
        made->query = q;
        made->method = method;
        made->minRate = minRate;
        made->limit = limit;
        made->units = units;
        made->candidates = out;
        lastSimilar_ = std::move(made);
        return out;
    } else {
        for (uint32_t i = 0; i < size(); ++i) {
            if (offsets_[i] == kDeletedOffset) continue;
            IndexEntryWithMatchingRate c{i, 100, false};
            if (FeatVecFuzzyMatcherByThis(q, vector(i), patterns_[i] != 0, method, minRate, c))
                out.push_back(c);
        }
    }
    limitCandidates(out, limit);
    return out;
}

namespace {
// The scan of a similar search, as FeatVecFuzzyMatcherByThis rates each entry: a pattern entry
// passes when the query covers it, any other when its Dice coefficient of bits reaches the
// rate. Most entries are turned away before all their bits are read: common bits number at
// most the smaller count, and the second halves have at most as many common bits as the
// smaller of their counts, so the count and the first half often show that the coefficient
// stays under the rate. Before that, the folded halves bound the common bits: a folded bit
// that both share stands for at most as many common bits as the query has among the bits
// folded onto it, and where either lacks it, none. Built twice, with and without the popcount instruction, so the choice
// is made once per scan.
struct ScanInput {
    const FeatureVector& q;
    int minRate;
    const FeatureVector::Bits* a;
    const FeatureVector::Bits* b;
    const uint16_t* counts;
    const FoldedBits* folded;
    const uint32_t* offsets;
    const uint8_t* patterns;
    uint32_t size;
};

template <bool kPopcnt>
[[gnu::always_inline]] inline int bitCount(uint32_t x) {
    if constexpr (kPopcnt) {
        return __builtin_popcount(x);
    } else {
        return std::popcount(x);
    }
}

template <bool kPopcnt>
[[gnu::always_inline]] inline int bitCount64(uint64_t x) {
    if constexpr (kPopcnt) {
        return __builtin_popcountll(x);
    } else {
        return std::popcount(x);
    }
}

// The query's bits per folded bit (0 to 4) as three bit planes of weights 1, 2 and 4: the
// weighted count of the folded bits an entry shares bounds its common bits.
struct FoldedWeights {
    explicit FoldedWeights(const FeatureVector::Bits& bits) {
        const auto& w = bits.words();
        for (int j = 0; j < 64; ++j) {
            unsigned n = 0;
            for (int k = j; k < 256; k += 64) n += (w[k / 32] >> (k % 32)) & 1;
            for (int p = 0; p < 3; ++p)
                if (n >> p & 1) planes[p] |= uint64_t(1) << j;
        }
    }
    template <bool kPopcnt>
    [[gnu::always_inline]] int bound(uint64_t folded) const {
        return bitCount64<kPopcnt>(folded & planes[0]) + 2 * bitCount64<kPopcnt>(folded & planes[1]) +
               4 * bitCount64<kPopcnt>(folded & planes[2]);
    }
    uint64_t planes[3] = {0, 0, 0};
};

template <bool kPopcnt>
[[gnu::always_inline]] inline void scanSimilar(const ScanInput& in,
                                               std::vector<IndexEntryWithMatchingRate>& out) {
    const FeatureVector& q = in.q;
    const uint32_t queryCount = q.featureCount();
    if (queryCount == 0) {
        // Every rate is 0: only pattern entries can pass.
        for (uint32_t i = 0; i < in.size; ++i)
            if (in.offsets[i] != kDeletedOffset && in.patterns[i] &&
                FeatureVector(in.a[i], in.b[i], in.counts[i]).isCoveredBy(q))
                out.push_back({i, 100, true});
        return;
    }
    const uint64_t minRate = static_cast<uint64_t>(std::max(in.minRate, 1));
    // possible[c]: whether an entry with c bits may reach the rate (at most 2 x 255 bits).
    std::array<bool, 512> possible{};
    for (uint32_t c = 0; c < possible.size(); ++c)
        possible[c] = uint64_t(std::min(queryCount, c)) * 200 / (uint64_t(queryCount) + c) >= minRate;
    const uint32_t* qa = q.bitsA().words().data();
    const uint32_t* qb = q.bitsB().words().data();
    const int queryB = q.bitsB().count();
    const FoldedWeights weightsA(q.bitsA()), weightsB(q.bitsB());
    // x * 200 / total < minRate, without the division: x * 200 < minRate * total.
    const auto under = [minRate](uint64_t common, uint64_t total) { return common * 200 < minRate * total; };
    const FeatureVector::Bits* const bitsA = in.a;
    const FeatureVector::Bits* const bitsB = in.b;
    const uint16_t* const counts = in.counts;
    const FoldedBits* const folded = in.folded;
    const uint32_t* const offsets = in.offsets;
    const uint8_t* const patterns = in.patterns;
    const uint32_t size = in.size;
    for (uint32_t i = 0; i < size; ++i) {
        if (offsets[i] == kDeletedOffset) continue;
        const uint32_t count = counts[i];
        if (patterns[i]) {
            if (FeatureVector(bitsA[i], bitsB[i], count).isCoveredBy(q)) out.push_back({i, 100, true});
            continue;
        }
        if (count >= possible.size() || !possible[count]) continue;
        const uint64_t total = uint64_t(queryCount) + count;
        const int boundA = weightsA.bound<kPopcnt>(folded[i].a);
        if (boundA == 0) continue;
        const int boundB = weightsB.bound<kPopcnt>(folded[i].b);
        if (boundB == 0 || under(uint64_t(boundA + boundB), total)) continue;
        const uint32_t* ea = bitsA[i].words().data();
        int a = 0, entryA = 0;
        for (int k = 0; k < 8; ++k) {
            a += bitCount<kPopcnt>(qa[k] & ea[k]);
            entryA += bitCount<kPopcnt>(ea[k]);
        }
        if (a == 0) continue;
        const int maxB = std::min({queryB, static_cast<int>(count) - entryA, boundB});
        if (under(uint64_t(a + std::max(maxB, 0)), total)) continue;
        const uint32_t* eb = bitsB[i].words().data();
        int b = 0;
        for (int k = 0; k < 8; ++k) b += bitCount<kPopcnt>(qb[k] & eb[k]);
        if (b == 0 || under(uint64_t(a + b), total)) continue;
        out.push_back({i, static_cast<int16_t>(uint64_t(a + b) * 200 / total), false});
    }
}

__attribute__((target("popcnt"))) void scanSimilarPopcnt(
    const ScanInput& in, std::vector<IndexEntryWithMatchingRate>& out) {
    scanSimilar<true>(in, out);
}

void scanSimilarPlain(const ScanInput& in, std::vector<IndexEntryWithMatchingRate>& out) {
    scanSimilar<false>(in, out);
}
}  // namespace

void DatabaseIndex::similarScan(const FeatureVector& q, int minRate,
                                std::vector<IndexEntryWithMatchingRate>& out) const {
    static const bool popcnt = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("popcnt") != 0;
    }();
    const ScanInput in{q,           minRate,         bitsA_.data(), bitsB_.data(),
                       counts_.data(), folded_.data(), offsets_.data(), patterns_.data(), size()};
    (popcnt ? scanSimilarPopcnt : scanSimilarPlain)(in, out);
}

bool DatabaseIndex::similarByUnits(const FeatureVector& q, const std::vector<uint32_t>& units,
                                   int minRate, std::vector<IndexEntryWithMatchingRate>& out) const {
    // The entries the count filter keeps, then the vector test of the scan; pattern entries
    // pass by their vectors alone, so all of them are tested.
    std::vector<uint32_t> kept;
    if (!units_.candidates(units, minRate, kept)) return false;
    const int vectorRate = candidateMinRate(4, minRate);
    std::vector<IndexEntryWithMatchingRate> plain, patterns;
    for (uint32_t i : kept) {
        if (offsets_[i] == kDeletedOffset || patterns_[i]) continue;
        IndexEntryWithMatchingRate c{i, 100, false};
        if (FeatVecFuzzyMatcherByThis(q, vector(i), false, 4, vectorRate, c)) plain.push_back(c);
    }
    for (uint32_t i : patternEntries_) {
        if (offsets_[i] == kDeletedOffset) continue;
        IndexEntryWithMatchingRate c{i, 100, false};
        if (FeatVecFuzzyMatcherByThis(q, vector(i), true, 4, vectorRate, c)) patterns.push_back(c);
    }
    out.resize(plain.size() + patterns.size());
    std::merge(plain.begin(), plain.end(), patterns.begin(), patterns.end(), out.begin(),
               [](const auto& x, const auto& y) { return x.index < y.index; });
    return true;
}

std::vector<uint32_t> DatabaseIndex::getMatchingDataOffsets(const FeatureVector& q) const {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < size(); ++i)
        if (vector(i).isCoveredBy(q)) out.push_back(offsets_[i]);
    return out;
}

namespace {
// The second reserved integer of the header when the entries lie in arrays of fixed-size values
// after a head of 16 little-endian words at 1024 (magic, version, entries, chain buckets, words
// of the whole-vector hashes (0: not stored, made on loading), 1 when the count filter's recent
// entries follow), each array at a multiple of 4096 bytes so that it can be mapped: offsets
// (32 bits), pattern flags (8), bit counts (16), folded halves (2 x 64), first halves (256),
// second halves (256), chain heads (32 a bucket), chain links (32), the hashes' words (32). The
// recent entries start at the next multiple of 4 bytes after the last array.
constexpr uint32_t kMappedLayout = 3;
constexpr uint32_t kArraysMagic = 0x41494D54;  // "TMIA" read as a little-endian word
constexpr uint32_t kArraysVersion = 1;
constexpr std::size_t kArraysHead = 64;
constexpr uint64_t kArrayAlign = 4096;
// Below this many entries the hashes are made on loading rather than stored (1.7 MB).
constexpr uint32_t kStoredHashesFrom = 16384;
constexpr uint32_t kHashedWords = HashedBitSet::kBits / 32;

struct ArrayLayout {
    uint64_t offsets, patterns, counts, folded, bitsA, bitsB, heads, next, hashed, end;
};

ArrayLayout layoutOf(uint64_t count, uint64_t buckets, uint64_t hashedWords) {
    uint64_t at = 1024 + kArraysHead;
    const auto place = [&at](uint64_t bytes) {
        at = (at + kArrayAlign - 1) / kArrayAlign * kArrayAlign;
        const uint64_t from = at;
        at += bytes;
        return from;
    };
    ArrayLayout l{};
    l.offsets = place(count * sizeof(uint32_t));
    l.patterns = place(count);
    l.counts = place(count * sizeof(uint16_t));
    l.folded = place(count * sizeof(FoldedBits));
    l.bitsA = place(count * sizeof(FeatureVector::Bits));
    l.bitsB = place(count * sizeof(FeatureVector::Bits));
    l.heads = place(buckets * sizeof(uint32_t));
    l.next = place(count * sizeof(uint32_t));
    l.hashed = place(hashedWords * sizeof(uint32_t));
    l.end = at;
    return l;
}

// Writes to a file, keeping count of the position; false once a write failed.
struct PlacedWriter {
    std::FILE* f;
    uint64_t at = 0;
    bool ok = true;
    void write(const void* bytes, std::size_t n) {
        ok = ok && (n == 0 || std::fwrite(bytes, 1, n, f) == n);
        at += n;
    }
    void padTo(uint64_t position) {
        static const unsigned char kZeros[4096] = {};
        while (ok && at < position) write(kZeros, static_cast<std::size_t>(std::min<uint64_t>(position - at, sizeof kZeros)));
    }
};
}  // namespace

void DatabaseIndex::saveIndexFile(uint32_t coveredLength) {
    if (!modified_ || fileName_.empty()) return;
    IndexHeader h = header_;
    h.count = size();
    h.dataPosition = 1024;
    h.reserved1 = coveredLength;
    // The filter's lists are rewritten when due (none stored, or many entries since), before
    // the index file that names them by their stamp: a save cut short between the two leaves an
    // index file whose filter is refused, never one that misses entries.
    if (unitsComplete_ && units_.baseDue()) saveUnitsFile();
    h.reserved2 = kMappedLayout;
    h.time = static_cast<uint32_t>(std::time(nullptr));
    if (h.time == header_.time) ++h.time;  // a save within the same second still differs
    BufferedOutputSerializer head;
    head.packULong(h.dataPosition);
    head.packULong(h.count);
    head.packULong(h.reserved1);
    head.packULong(h.reserved2);
    head.packULong(h.time);
    head << h.reservedText << h.langName;
    const uint32_t buckets = static_cast<uint32_t>(exactHeads_.size());
    const uint32_t hashedWords = size() >= kStoredHashesFrom && hashed_.size() == kHashedWords ? kHashedWords : 0;
    const ArrayLayout l = layoutOf(size(), buckets, hashedWords);
    uint32_t arraysHead[kArraysHead / 4] = {kArraysMagic, kArraysVersion, size(), buckets, hashedWords,
                                            unitsComplete_ ? 1u : 0u};
    unsigned char arraysHeadBytes[kArraysHead];
    for (std::size_t k = 0; k < kArraysHead / 4; ++k)
        for (int b = 0; b < 4; ++b) arraysHeadBytes[4 * k + b] = static_cast<unsigned char>(arraysHead[k] >> (8 * b));

    const std::string temp = fileName_ + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        // The arrays as they lie in memory: the layout is little-endian.
        ok = std::endian::native == std::endian::little;
        PlacedWriter out{f};
        out.write(head.sink().data(), head.sink().size());
        out.padTo(1024);
        out.write(arraysHeadBytes, sizeof arraysHeadBytes);
        const auto put = [&out](uint64_t at, const void* data, std::size_t bytes) {
            out.padTo(at);
            out.write(data, bytes);
        };
        put(l.offsets, offsets_.data(), size() * sizeof(uint32_t));
        put(l.patterns, patterns_.data(), size());
        put(l.counts, counts_.data(), size() * sizeof(uint16_t));
        put(l.folded, folded_.data(), size() * sizeof(FoldedBits));
        put(l.bitsA, bitsA_.data(), size() * sizeof(FeatureVector::Bits));
        put(l.bitsB, bitsB_.data(), size() * sizeof(FeatureVector::Bits));
        put(l.heads, exactHeads_.data(), buckets * sizeof(uint32_t));
        put(l.next, exactNext_.data(), size() * sizeof(uint32_t));
        put(l.hashed, hashed_.data(), hashedWords * sizeof(uint32_t));
        out.padTo((l.end + 3) / 4 * 4);  // the count filter starts at a multiple of 4 bytes
        ok = ok && out.ok && (!unitsComplete_ || units_.writeRecent(f)) && std::fflush(f) == 0 &&
             ::fsync(fileno(f)) == 0;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok || std::rename(temp.c_str(), fileName_.c_str()) != 0) {
        std::remove(temp.c_str());
        throw WriteAccessError("cannot write index", fileName_, -2004);
    }
    header_ = h;
    modified_ = false;
    unsaved_ = 0;
}

void DatabaseIndex::saveUnitsFile() {
    std::random_device random;
    uint64_t stamp = 0;
    while (stamp == 0) stamp = uint64_t(random()) << 32 ^ random() ^ uint64_t(std::time(nullptr));
    const std::string temp = unitsFileName_ + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = units_.writeBase(f, stamp) && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok || std::rename(temp.c_str(), unitsFileName_.c_str()) != 0) {
        std::remove(temp.c_str());
        throw WriteAccessError("cannot write index", unitsFileName_, -2004);
    }
    units_.baseStored(stamp);
}

void DatabaseIndex::loadIndexFile(uint64_t dictionaryLength) {
    if (modified_) return;
    // The file is mapped, not read: the header block first, and when its count and time show
    // that memory is current (every switch back to searching asks), nothing more.
    if (::access(fileName_.c_str(), F_OK) != 0) throw CannotOpenFile("open", fileName_, -2000);
    const auto bad = [&] { return CannotOpenFile("index file is damaged", fileName_, -2000); };
    int fd = -1;
    const auto mapping = mapFile(fileName_, 1024, &fd);
    if (!mapping) throw bad();
    struct FileCloser {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    const unsigned char* bytes = mapping->bytes;
    const std::size_t length = mapping->size;
    try {
        BufferedInputSerializer in(bytes, 1024);
        IndexHeader h;
        h.dataPosition = in.unpackULong();
        h.count = in.unpackULong();
        h.reserved1 = in.unpackULong();
        h.reserved2 = in.unpackULong();
        h.time = in.unpackULong();
        char text[128];
        h.reservedText.assign(text, in.loadDataBlock(text, 127));
        char name[32];
        h.langName.assign(name, in.loadDataBlock(name, 31));
        if (h.langName != header_.langName || h.dataPosition != 1024 ||
            h.reserved1 > dictionaryLength || (h.reserved1 < kFirstRecordOffset && h.count > 0))
            throw bad();
        if (h.count == size() && h.time == header_.time && header_.time != 0xFFFFFFFF) {
            header_ = h;
            return;  // memory is current
        }
        if (h.reserved2 == kMappedLayout) {
            loadArrays(fd, mapping, h);
            header_ = h;
            modified_ = false;
            unsaved_ = 0;
            return;
        }
        // The earlier layout: every entry as packed numbers, decoded.
        BufferedInputSerializer block(bytes + 1024, length - 1024);
        const uint32_t blockSize = block.unpackULong();
        const std::size_t listStart = block.source().position();
        block.source().requireAvailable(blockSize);
        const uint32_t count = block.unpackULong();
        // Every entry takes at least 20 bytes (offset, flag and two arrays of 8).
        if (count != h.count || uint64_t(count) * 20 > blockSize) throw bad();
        clear();
        // Room for the entries still to come, so the first registration after an open does not
        // copy every array (untouched room costs address space, not memory).
        const std::size_t room = std::size_t(count) + std::max<std::size_t>(count / 4, 4096);
        bitsA_.reserve(room);
        bitsB_.reserve(room);
        counts_.reserve(room);
        folded_.reserve(room);
        offsets_.reserve(room);
        patterns_.reserve(room);
        exactNext_.reserve(room);
        populate(bitsA_.data(), count * sizeof bitsA_[0]);
        populate(bitsB_.data(), count * sizeof bitsB_[0]);
        populate(counts_.data(), count * sizeof counts_[0]);
        populate(folded_.data(), count * sizeof folded_[0]);
        populate(offsets_.data(), count * sizeof offsets_[0]);
        populate(exactNext_.data(), count * sizeof exactNext_[0]);
        // The chains' heads at their size for the count at once (none relinked as they grow).
        exactHeads_.assign(std::bit_ceil(std::max<std::size_t>(1024, count + std::size_t(1))), kNoEntry);
        for (uint32_t i = 0; i < count; ++i) {
            TMDictIndexEntry e;
            e.offset = block.unpackULong();
            e.pattern = block.unpackULong() != 0;
            e.featureVector.deserialize(block);
            if (e.offset != kDeletedOffset &&
                (e.offset < kFirstRecordOffset || e.offset >= h.reserved1))
                throw bad();
            addEntryWithoutUnits(e);
        }
        // The count filter's recent entries follow the entry list, from the next multiple of
        // 4 bytes; its lists lie in the units file. Both are read in place. The pages read so
        // far are let go: the files stay in the system's cache, and a search brings back only
        // the pages it reads. A filter that is missing (an older writer rewrote the file and
        // kept the header's flag), damaged, or whose lists were replaced since (a save cut
        // short) leaves the entries good: they are searched by the scan until an open that may
        // rebuild makes it.
        bool filter = h.reserved2 == kFilterFollows;
        if (filter) {
            const std::size_t end = 1024 + listStart + blockSize;
            const std::size_t from = (end + 3) / 4 * 4;
            filter = block.source().position() == listStart + blockSize && from <= length;
            for (std::size_t k = end; filter && k < from; ++k) filter = bytes[k] == 0;
            loadUnits(filter, mapping, from, count);
        } else {
            units_.clear();
            unitsComplete_ = false;
        }
        header_ = h;
        modified_ = false;
        unsaved_ = 0;
    } catch (const std::out_of_range&) {
        clear();
        throw bad();
    } catch (const QuintException& e) {
        clear();
        if (e.getErrorCode() == -2000) throw;
        throw bad();
    }
}


// The count filter: its recent entries from `recentFrom` of the mapped index file `keep`, its
// lists in the units file, both read in place; then the pages read so far are let go. One that
// is not `wanted`, missing, damaged or follows other lists (a save cut short) leaves the entries
// good: they are searched by the scan until an open that may rebuild makes it.
void DatabaseIndex::loadUnits(bool wanted, const std::shared_ptr<const void>& keep,
                              std::size_t recentFrom, uint32_t count) {
    const auto* mapping = static_cast<const Mapping*>(keep.get());
    const auto lists = wanted ? mapFile(unitsFileName_, 1) : nullptr;
    const bool read =
        lists && units_.read(lists->bytes, lists->size, mapping->bytes + recentFrom,
                             mapping->size - recentFrom, count,
                             std::shared_ptr<const void>(lists, lists->bytes),
                             std::shared_ptr<const void>(keep, mapping->bytes));
    if (lists) ::madvise(lists->bytes, lists->size, MADV_DONTNEED);
    ::madvise(mapping->bytes, mapping->size, MADV_DONTNEED);
    if (!read) {
        units_.clear();
        unitsComplete_ = false;
    }
}

void DatabaseIndex::loadArrays(int fd, const std::shared_ptr<const void>& keep, const IndexHeader& h) {
    const auto* mapping = static_cast<const Mapping*>(keep.get());
    const unsigned char* bytes = mapping->bytes;
    const std::size_t length = mapping->size;
    const auto bad = [&] { return CannotOpenFile("index file is damaged", fileName_, -2000); };
    if constexpr (std::endian::native != std::endian::little) throw bad();  // written by another kind of machine
    if (length < 1024 + kArraysHead) throw bad();
    uint32_t head[kArraysHead / 4];
    std::memcpy(head, bytes + 1024, sizeof head);
    const uint32_t count = head[2], buckets = head[3], hashedWords = head[4];
    const bool filter = head[5] == 1;
    if (head[0] != kArraysMagic || head[1] != kArraysVersion || count != h.count || head[5] > 1 ||
        (hashedWords != 0 && hashedWords != kHashedWords) || (count > 0 && buckets <= count) ||
        (buckets & (buckets - 1)) != 0)
        throw bad();
    const ArrayLayout l = layoutOf(count, buckets, hashedWords);
    const uint64_t recentFrom = (l.end + 3) / 4 * 4;
    if (filter ? recentFrom > length : l.end > length) throw bad();
    clear();
    // Room for the entries still to come, so the first registration after an open does not
    // copy every array (untouched room costs address space, not memory).
    const std::size_t room = std::max<std::size_t>(count / 4, 4096);
    const auto place = [&](auto& array, uint64_t at, std::size_t n, std::size_t more) {
        using T = std::remove_reference_t<decltype(array[0])>;
        if (at % pageSize() == 0 && array.map(fd, at, n, more)) return;
        array.assign(0, T());  // a page larger than the file's alignment: read, not mapped
        array.reserve(n + more);
        array.resize(n);
        if (n) std::memcpy(array.data(), bytes + at, n * sizeof(T));
    };
    place(offsets_, l.offsets, count, room);
    place(patterns_, l.patterns, count, room);
    place(counts_, l.counts, count, room);
    place(folded_, l.folded, count, room);
    place(bitsA_, l.bitsA, count, room);
    place(bitsB_, l.bitsB, count, room);
    place(exactHeads_, l.heads, buckets, 0);
    place(exactNext_, l.next, count, room);
    if (hashedWords) place(hashed_, l.hashed, hashedWords, 0);
    // What a search relies on to stay within the arrays: offsets inside the covered records,
    // chains that end (every link to an earlier entry), bit counts within the vectors'.
    bool ok = true;
    for (uint32_t i = 0; ok && i < count; ++i) {
        const uint32_t offset = offsets_[i];
        ok = offset == kDeletedOffset || (offset >= kFirstRecordOffset && offset < h.reserved1);
    }
    for (uint32_t b = 0; ok && b < buckets; ++b) ok = exactHeads_[b] == kNoEntry || exactHeads_[b] < count;
    for (uint32_t i = 0; ok && i < count; ++i) ok = exactNext_[i] == kNoEntry || exactNext_[i] < i;
    for (uint32_t i = 0; ok && i < count; ++i) ok = counts_[i] <= 2 * 255;
    if (!ok) {
        clear();
        throw bad();
    }
    for (uint32_t i = 0; i < count; ++i)
        if (patterns_[i]) patternEntries_.push_back(i);
    if (!hashedWords)
        for (uint32_t i = 0; i < count; ++i) setHashed(vector(i));
    loadUnits(filter, keep, recentFrom, count);
}

// ---------------------------------------------------------------------------------------------

void DatabaseIndexSet::setupIndexes(const std::vector<std::string>& names,
                                    const std::string& path) {
    for (const std::string& name : names) {
        auto& index = indexes_[name];
        if (!index) index = std::make_shared<DatabaseIndex>();
        index->setupIndex(path, name);
    }
    covered_ = kFirstRecordOffset;
}

uint32_t DatabaseIndexSet::addEntry(const std::string& name1, const TMDictIndexEntry& e1,
                                    const std::string& name2, const TMDictIndexEntry& e2,
                                    const std::vector<uint32_t>* units1,
                                    const std::vector<uint32_t>* units2) {
    DatabaseIndex* a = find(name1);
    DatabaseIndex* b = find(name2);
    uint32_t first = a ? a->addEntry(e1, units1) : 0;
    if (b) return b->addEntry(e2, units2);
    return first;
}

void DatabaseIndexSet::deleteEntry(uint32_t i) {
    for (auto& [name, index] : indexes_) index->deleteEntry(i);
}

std::vector<IndexEntryWithMatchingRate> DatabaseIndexSet::getMatchingEntries(
    const std::string& name, const FeatureVector& q, int method, int minRate, uint32_t limit,
    bool byQuery, const std::vector<uint32_t>* queryUnits) const {
    const DatabaseIndex* index = find(name);
    if (!index) return {};
    return index->getMatchingEntries(q, method, minRate, limit, byQuery, queryUnits);
}

uint32_t DatabaseIndexSet::getDataOffset(uint32_t i) const {
    if (indexes_.empty()) return 0;
    const DatabaseIndex& first = *indexes_.begin()->second;
    return i < first.size() ? first.offset(i) : kDeletedOffset;
}

uint32_t DatabaseIndexSet::getValidIndex(uint32_t i) const {
    if (indexes_.empty()) return 0;
    const DatabaseIndex& first = *indexes_.begin()->second;
    while (i < first.size() && !first.isValidEntryIndex(i)) ++i;
    return std::min(i, first.size());
}

uint32_t DatabaseIndexSet::getSize() const {
    return indexes_.empty() ? 0 : indexes_.begin()->second->size();
}

uint32_t DatabaseIndexSet::unsaved() const {
    uint32_t n = 0;
    for (const auto& [name, index] : indexes_) n = std::max(n, index->unsaved());
    return n;
}

DatabaseIndex* DatabaseIndexSet::find(const std::string& name) const {
    const auto it = indexes_.find(name);
    return it == indexes_.end() ? nullptr : it->second.get();
}

void DatabaseIndexSet::removeFiles() {
    for (auto& [name, index] : indexes_) {
        std::remove(index->fileName().c_str());
        std::remove(index->unitsFileName().c_str());
    }
}

void DatabaseIndexSet::loadIndexFiles(uint64_t dictionaryLength) {
    // Unsaved changes in memory win over the files.
    for (auto& [name, index] : indexes_)
        if (index->modified()) return;
    for (auto& [name, index] : indexes_) index->loadIndexFile(dictionaryLength);
    // The indexes must agree with each other.
    const DatabaseIndex* first = nullptr;
    for (auto& [name, index] : indexes_) {
        if (!first) {
            first = index.get();
            covered_ = std::max(first->coveredLength(), kFirstRecordOffset);
            continue;
        }
        bool same = index->size() == first->size() &&
                    index->coveredLength() == first->coveredLength();
        for (uint32_t i = 0; same && i < first->size(); ++i) same = index->offset(i) == first->offset(i);
        if (!same) throw CannotOpenFile("index files disagree", index->fileName(), -2000);
    }
}

void DatabaseIndexSet::saveIndexFiles() {
    for (auto& [name, index] : indexes_) index->saveIndexFile(covered_);
}

void DatabaseIndexSet::walk(DatabaseFileInterface& file, uint32_t from, bool keepDeleted,
                            UnitIndex::Builder* englishUnits, UnitIndex::Builder* japaneseUnits) {
    const uint64_t length = file.fileSize();
    const LangPair pair(0x102);
    // A record keeps no pattern flag for its English side: it comes from the text, as when the
    // pair was entered (a text without brackets has none).
    const auto englishPattern = [&pair](const std::string& text) {
        if (text.find_first_of("<>\x81") == std::string::npos) return false;
        return pair.source()->createCookedSentence(text, false, false)->isPattern();
    };
    // Records are read a few megabytes at a time and taken straight from their bytes; one that
    // is not of the usual shape is read as a record, which tells what is wrong with it.
    constexpr uint64_t kBlock = uint64_t(4) << 20;
    std::vector<uint8_t> block;
    uint64_t blockAt = 0, blockSize = 0;
    const auto holds = [&](uint64_t begin, uint64_t end) {
        if (begin >= blockAt && end <= blockAt + blockSize) return true;
        const uint64_t want = std::min(std::max(end - begin, kBlock), length - begin);
        block.resize(static_cast<std::size_t>(want));
        blockAt = begin;
        blockSize = file.readBytesAt(begin, block.data(), static_cast<unsigned long>(want));
        return end <= blockAt + blockSize;
    };
    RecordIndexData data;
    data.sortJapaneseKeys = japaneseUnits == nullptr;
    uint32_t at = from;
    while (at < length) {
        // The record's length, as recordEnd reads it.
        uint64_t end = 0, bodyAt = 0;
        if (holds(at, std::min<uint64_t>(at + 5, length))) {
            const uint8_t* p = block.data() + (at - blockAt);
            const std::size_t used = storedNumberLength(p[0]);
            if (at + used <= length && holds(at, at + used)) {
                p = block.data() + (at - blockAt);
                BufferedInputSerializer in(p, used);
                const uint32_t count = in.unpackULong();
                bodyAt = at + used;
                if (count <= length - bodyAt && bodyAt + count < 0xFFFFFFFFull) end = bodyAt + count;
            }
        } else {
            end = file.recordEnd(at);  // a failed read: let the file say
            bodyAt = 0;
        }
        if (end == 0) {
            // A torn last record (an interrupted append): cut it off when we may write.
            if (file.isWritable()) file.truncate(at);
            break;
        }
        const bool fast = bodyAt != 0 && holds(bodyAt, end) &&
                          readRecordIndexData(block.data() + (bodyAt - blockAt), end - bodyAt, data);
        if (!fast) {
            SentenceData record(pair);
            file.readSentenceData(record, at);
            data.status = record.status;
            data.english = record.english().getFeatureVector();
            data.japanese = record.japanese().getFeatureVector();
            data.japanesePattern = record.japanese().isPattern();
            data.englishBracket = true;
            data.englishText = record.english().getSentence();
            data.englishKeys = unitKeysOf(record.english());
            data.japaneseKeys = unitKeysOf(record.japanese());
        }
        if (data.status == kStatusLive || keepDeleted) {
            const bool live = data.status == kStatusLive;
            TMDictIndexEntry en{data.english, live ? at : kDeletedOffset,
                                data.englishBracket && englishPattern(data.englishText)};
            TMDictIndexEntry ja{data.japanese, live ? at : kDeletedOffset, data.japanesePattern};
            if (englishUnits && japaneseUnits) {
                addEntry("en", en, "ja", ja);
                englishUnits->add(data.englishKeys);
                japaneseUnits->add(data.japaneseKeys);
            } else {
                addEntry("en", en, "ja", ja, &data.englishKeys, &data.japaneseKeys);
            }
        }
        at = static_cast<uint32_t>(end);
    }
    covered_ = at;
}

uint32_t DatabaseIndexSet::constructIndexFromDatafile(DatabaseFileInterface& file) {
    // Room for the records the header counts (a record takes 16 bytes at least), so that the
    // arrays do not grow step by step.
    const uint64_t expected =
        std::min<uint64_t>(file.getDataNum(), file.fileSize() / 16) + 1024;
    for (auto& [name, index] : indexes_) {
        index->clear();
        index->reserve(static_cast<std::size_t>(expected));
        index->markModified();  // a rebuilt index is always written out
    }
    // The count filters' lists are made as the records are read, without keeping every key.
    UnitIndex::Builder englishUnits, japaneseUnits;
    walk(file, file.header().dataPosition, false, &englishUnits, &japaneseUnits);
    for (const auto& [name, builder] : {std::pair{"en", &englishUnits}, std::pair{"ja", &japaneseUnits}}) {
        if (DatabaseIndex* index = find(name)) {
            UnitIndex units;
            builder->finish(units);
            index->setUnits(std::move(units));
        }
    }
    return getSize();
}

void DatabaseIndexSet::addMissingUnits(DatabaseFileInterface& file) {
    DatabaseIndex* en = find("en");
    DatabaseIndex* ja = find("ja");
    if (!en || !ja || (en->hasUnits() && ja->hasUnits()) || en->size() != ja->size()) return;
    const LangPair pair(0x102);
    UnitIndex enUnits, jaUnits;
    for (uint32_t i = 0; i < en->size(); ++i) {
        const uint32_t offset = en->offset(i);
        if (offset == kDeletedOffset) {  // never a candidate: no units needed
            enUnits.add({});
            jaUnits.add({});
            continue;
        }
        SentenceData record(pair);
        file.readSentenceData(record, offset);
        enUnits.add(unitKeysOf(record.english()));
        jaUnits.add(unitKeysOf(record.japanese()));
    }
    en->setUnits(std::move(enUnits));
    ja->setUnits(std::move(jaUnits));
}

void DatabaseIndexSet::catchUp(DatabaseFileInterface& file) {
    if (covered_ < file.header().dataPosition) covered_ = file.header().dataPosition;
    if (covered_ >= file.fileSize()) return;
    std::vector<std::tuple<DatabaseIndex*, bool, uint32_t>> before;
    for (auto& [name, index] : indexes_)
        before.emplace_back(index.get(), index->modified(), index->unsaved());
    walk(file, covered_, true);
    for (auto& [index, modified, unsaved] : before) index->restoreSaveState(modified, unsaved);
}

}  // namespace quintaris::engine::tm
