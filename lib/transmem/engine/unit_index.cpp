#include "transmem/engine/unit_index.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <new>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "transmem/engine/cooked_sentence.h"

namespace quintaris::engine::tm {

namespace {
constexpr std::size_t kBulkBytes = std::size_t(1) << 20;
}

template <class T>
T* BulkAllocator<T>::allocate(std::size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kBulkBytes) return std::allocator<T>().allocate(n);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<T*>(p);
}

template <class T>
void BulkAllocator<T>::deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kBulkBytes)
        std::allocator<T>().deallocate(p, n);
    else
        ::munmap(p, n * sizeof(T));
}

template struct BulkAllocator<uint32_t>;

uint32_t unitKey(const std::string& unit) {
    const auto* b = reinterpret_cast<const unsigned char*>(unit.data());
    if (unit.size() == 4) return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < unit.size(); ++i) h = (h ^ b[i]) * 16777619u;
    return h;
}

std::vector<uint32_t> unitKeysOf(const ICookedSentence& sentence) {
    std::vector<uint32_t> keys;
    if (const auto* e = dynamic_cast<const CookedSentenceE*>(&sentence)) {
        // The words the rate counts when no stop-word list is set.
        std::vector<std::string> words;
        for (const PlainMorphDataE& m : e->getNormalizedMorphs())
            if (!(m.category & kCategoryNotWord)) words.push_back(m.word);
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        for (const std::string& w : words) keys.push_back(unitKey(w));
    } else if (const auto* j = dynamic_cast<const CookedSentenceJ*>(&sentence)) {
        for (const std::string& w : j->getSortedMorphs()) keys.push_back(unitKey(w));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

namespace {

// Keys to small numbers, by open addressing.
class KeySlots {
public:
    KeySlots() : table_(1024, kEmpty) {}
    // The number of `key`, given at its first sight.
    uint32_t find(uint32_t key) {
        std::size_t h = spread(key) & (table_.size() - 1);
        while (table_[h] != kEmpty) {
            if (keys_[table_[h]] == key) return table_[h];
            h = (h + 1) & (table_.size() - 1);
        }
        const auto n = static_cast<uint32_t>(keys_.size());
        keys_.push_back(key);
        table_[h] = n;
        if (keys_.size() * 2 > table_.size()) grow();
        return n;
    }
    const std::vector<uint32_t>& keys() const { return keys_; }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;
    static std::size_t spread(uint32_t key) { return (uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 29; }
    void grow() {
        table_.assign(table_.size() * 2, kEmpty);
        for (uint32_t n = 0; n < keys_.size(); ++n) {
            std::size_t h = spread(keys_[n]) & (table_.size() - 1);
            while (table_[h] != kEmpty) h = (h + 1) & (table_.size() - 1);
            table_[h] = n;
        }
    }
    std::vector<uint32_t> table_;
    std::vector<uint32_t> keys_;
};

// The common keys of two sorted lists, each copy once.
uint32_t commonKeys(const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb) {
    uint32_t n = 0;
    std::size_t i = 0, j = 0;
    while (i < na && j < nb) {
        if (a[i] == b[j]) {
            ++n;
            ++i;
            ++j;
        } else if (a[i] < b[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return n;
}

// Whether n common units of q query and c entry units reach the rate: n x 200 / (q + c) >= r.
bool reaches(uint64_t n, uint64_t q, uint64_t c, uint64_t r) { return n * 200 >= r * (q + c); }

void putWord(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

uint32_t getWord(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr uint32_t kBaseMagic = 0x4C554D54;    // "TMUL" read as a little-endian word
constexpr uint32_t kRecentMagic = 0x52554D54;  // "TMUR"
constexpr uint32_t kVersion = 1;
constexpr std::size_t kBaseHead = 8;    // words before the counts
constexpr std::size_t kRecentHead = 7;  // words before the counts

}  // namespace

void UnitIndex::useOwnLists() {
    keys_ = ownKeys_.data();
    starts_ = ownStarts_.data();
    lists_ = ownLists_.data();
    keyCount_ = ownKeys_.size();
    listLength_ = ownLists_.size();
}

void UnitIndex::clear() {
    counts_.clear();
    built_ = 0;
    ownKeys_.clear();
    ownStarts_.assign(1, 0);
    ownLists_.clear();
    common_.clear();
    mapped_.reset();
    useOwnLists();
    stored_ = 0;
    stamp_ = 0;
    dropRecent(0);
    tally_.clear();
}

void UnitIndex::dropRecent(uint32_t from) {
    recentBlocks_.clear();
    recentRead_.clear();
    recentMapped_.reset();
    recentAt_.clear();
    recentFrom_ = from;
}

bool UnitIndex::baseDue() const {
    return stamp_ == 0 || recentFrom_ != stored_ ||
           size() - stored_ > std::max<uint32_t>(recentLimit_, stored_ / 8);
}

void UnitIndex::swap(UnitIndex& other) {
    std::swap(counts_, other.counts_);
    std::swap(built_, other.built_);
    std::swap(ownKeys_, other.ownKeys_);
    std::swap(ownStarts_, other.ownStarts_);
    std::swap(ownLists_, other.ownLists_);
    std::swap(mapped_, other.mapped_);
    std::swap(common_, other.common_);
    std::swap(listLimit_, other.listLimit_);
    std::swap(stored_, other.stored_);
    std::swap(stamp_, other.stamp_);
    std::swap(recentLimit_, other.recentLimit_);
    std::swap(recentFrom_, other.recentFrom_);
    std::swap(recentBlocks_, other.recentBlocks_);
    std::swap(recentRead_, other.recentRead_);
    std::swap(recentMapped_, other.recentMapped_);
    std::swap(recentAt_, other.recentAt_);
    std::swap(tally_, other.tally_);
    // The views follow what they looked at: owned lists move with their vectors.
    std::swap(keys_, other.keys_);
    std::swap(starts_, other.starts_);
    std::swap(lists_, other.lists_);
    std::swap(keyCount_, other.keyCount_);
    std::swap(listLength_, other.listLength_);
}

void UnitIndex::add(const std::vector<uint32_t>& sortedKeys) {
    counts_.push_back(static_cast<uint32_t>(sortedKeys.size()));
    if (recentBlocks_.empty() ||
        recentBlocks_.back().capacity() - recentBlocks_.back().size() < sortedKeys.size()) {
        // Blocks grow to a megabyte (made at once, BulkAllocator); a small index keeps small ones.
        std::size_t words = 4096;
        if (!recentBlocks_.empty()) words = std::min<std::size_t>(recentBlocks_.back().capacity() * 2, 1 << 18);
        recentBlocks_.emplace_back();
        recentBlocks_.back().reserve(std::max(words, sortedKeys.size()));
    }
    BulkWords& block = recentBlocks_.back();
    block.insert(block.end(), sortedKeys.begin(), sortedKeys.end());  // within its capacity: never moves
    recentAt_.push_back(block.data() + block.size() - sortedKeys.size());
}

void UnitIndex::build() {
    if (pending() == 0) return;
    // The pending keys, numbered, with their number of copies.
    KeySlots slots;
    std::vector<uint32_t> copies;
    const auto common = [&](uint32_t key) {
        return !common_.empty() && std::binary_search(common_.begin(), common_.end(), key);
    };
    for (uint32_t e = 0; e < pending(); ++e) {
        for (const uint32_t* k = pendingKeys(e); k != pendingKeys(e) + counts_[built_ + e]; ++k) {
            if (common(*k)) continue;
            const uint32_t slot = slots.find(*k);
            if (slot == copies.size()) copies.push_back(0);
            ++copies[slot];
        }
    }
    std::vector<uint32_t> order(slots.keys().size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](uint32_t x, uint32_t y) { return slots.keys()[x] < slots.keys()[y]; });

    // The union of the built keys and the pending ones, with their list starts; keys whose
    // lists grow too long join the common ones.
    const uint64_t longest = std::max<uint64_t>(listLimit_, size() / 4);
    constexpr uint32_t kDropped = 0xFFFFFFFF;
    std::vector<uint32_t> keys, starts, cursor(order.size()), dropped;
    keys.reserve(keyCount_ + order.size());
    starts.reserve(keyCount_ + order.size() + 1);
    std::vector<std::pair<uint32_t, uint32_t>> copyFrom;  // per new key: the built list, if any
    copyFrom.reserve(keyCount_ + order.size());
    uint32_t at = 0;
    std::size_t i = 0, j = 0;
    while (i < keyCount_ || j < order.size()) {
        const bool takeBuilt = j == order.size() || (i < keyCount_ && keys_[i] <= slots.keys()[order[j]]);
        const bool takePending = i == keyCount_ || (j < order.size() && slots.keys()[order[j]] <= keys_[i]);
        const uint64_t length = (takeBuilt ? starts_[i + 1] - starts_[i] : 0) + (takePending ? copies[order[j]] : 0);
        if (length > longest) {
            dropped.push_back(takeBuilt ? keys_[i] : slots.keys()[order[j]]);
            if (takeBuilt) ++i;
            if (takePending) cursor[order[j++]] = kDropped;
            continue;
        }
        starts.push_back(at);
        keys.push_back(takeBuilt ? keys_[i] : slots.keys()[order[j]]);
        if (takeBuilt) {
            copyFrom.emplace_back(starts_[i], starts_[i + 1]);
            at += starts_[i + 1] - starts_[i];
            ++i;
        } else {
            copyFrom.emplace_back(0, 0);
        }
        if (takePending) {
            cursor[order[j]] = at;
            at += copies[order[j]];
            ++j;
        }
    }
    starts.push_back(at);

    BulkWords lists(at);
    for (std::size_t k = 0; k < keys.size(); ++k)
        std::copy(lists_ + copyFrom[k].first, lists_ + copyFrom[k].second, lists.begin() + starts[k]);
    for (uint32_t e = 0; e < pending(); ++e)
        for (const uint32_t* k = pendingKeys(e); k != pendingKeys(e) + counts_[built_ + e]; ++k) {
            if (common(*k)) continue;
            uint32_t& to = cursor[slots.find(*k)];
            if (to != kDropped) lists[to++] = built_ + e;
        }
    if (!dropped.empty()) {
        std::vector<uint32_t> merged(common_.size() + dropped.size());
        std::merge(common_.begin(), common_.end(), dropped.begin(), dropped.end(), merged.begin());
        common_ = std::move(merged);
    }

    ownKeys_ = std::move(keys);
    ownStarts_ = std::move(starts);
    ownLists_ = std::move(lists);
    mapped_.reset();
    useOwnLists();
    built_ = size();
    // The keys of the entries since the stored lists are kept for the next save, unless it is
    // to rewrite the lists anyway.
    if (baseDue()) dropRecent(size());
}

bool UnitIndex::candidates(const std::vector<uint32_t>& query, int minRate, std::vector<uint32_t>& out) {
    out.clear();
    if (query.empty()) return false;
    // Entries added since the lists were built are compared one by one: build first when they
    // are many.
    if (pending() > std::max<uint32_t>(4096, built_ / 8)) build();
    const uint64_t q = query.size();
    const uint64_t r = static_cast<uint64_t>(std::clamp(minRate, 1, 100));

    if (built_ > 0) {
        // The query's distinct keys with their copies and lists.
        struct QueryKey {
            uint32_t copies;
            const uint32_t* begin;
            const uint32_t* end;
            bool common;  // no list kept: counted as held by every entry
            std::size_t length() const { return common ? SIZE_MAX : static_cast<std::size_t>(end - begin); }
        };
        std::vector<QueryKey> distinct;
        for (std::size_t k = 0; k < query.size();) {
            std::size_t e = k + 1;
            while (e < query.size() && query[e] == query[k]) ++e;
            const uint32_t* found = std::lower_bound(keys_, keys_ + keyCount_, query[k]);
            QueryKey u{static_cast<uint32_t>(e - k), nullptr, nullptr,
                       std::binary_search(common_.begin(), common_.end(), query[k])};
            if (found != keys_ + keyCount_ && *found == query[k]) {
                const auto at = static_cast<std::size_t>(found - keys_);
                u.begin = lists_ + starts_[at];
                u.end = lists_ + starts_[at + 1];
            }
            distinct.push_back(u);
            k = e;
        }
        std::sort(distinct.begin(), distinct.end(),
                  [](const QueryKey& x, const QueryKey& y) { return x.length() < y.length(); });
        // An entry reaching the rate has at least `least` common units (as it has no more units
        // than common ones): n x 200 >= r x (q + n). Of the q query units, at most q - least are
        // missed, so it holds one of any q - least + 1 of them: those of the shortest lists.
        const uint64_t least = (r * q + (200 - r) - 1) / (200 - r);
        const uint64_t enough = q - std::min(least, q) + 1;
        std::size_t prefix = 0;
        uint64_t covered = 0;
        while (prefix < distinct.size() && covered < enough && !distinct[prefix].common)
            covered += distinct[prefix++].copies;
        if (covered < enough) return false;  // the query's units are too common to pick from

        // The entries of the prefix lists, tallied: how many of their units are common there.
        if (tally_.size() < built_) tally_.resize(built_, 0);
        std::vector<uint32_t> touched;
        for (std::size_t k = 0; k < prefix; ++k) {
            const QueryKey& u = distinct[k];
            for (const uint32_t* p = u.begin; p != u.end;) {
                const uint32_t* e = p + 1;
                while (e != u.end && *e == *p) ++e;
                if (tally_[*p] == 0) touched.push_back(*p);
                tally_[*p] += std::min<uint32_t>(static_cast<uint32_t>(e - p), u.copies);
                p = e;
            }
        }
        uint64_t rest = 0;
        for (std::size_t k = prefix; k < distinct.size(); ++k) rest += distinct[k].copies;
        // An entry can gain at most the units of the other lists, and never more than it has.
        for (uint32_t entry : touched) {
            uint64_t n = tally_[entry];
            tally_[entry] = 0;
            const uint64_t c = counts_[entry];
            uint64_t left = rest;
            bool decided = reaches(n, q, c, r);
            bool outOfReach = !decided && !reaches(std::min(n + left, c), q, c, r);
            for (std::size_t u = prefix; !decided && !outOfReach && u < distinct.size(); ++u) {
                const QueryKey& key = distinct[u];
                if (key.common) {
                    n += key.copies;
                } else {
                    const auto range = std::equal_range(key.begin, key.end, entry);
                    n += std::min<uint64_t>(static_cast<uint64_t>(range.second - range.first), key.copies);
                }
                left -= key.copies;
                decided = reaches(n, q, c, r);
                outOfReach = !decided && !reaches(std::min(n + left, c), q, c, r);
            }
            if (decided) out.push_back(entry);
        }
        std::sort(out.begin(), out.end());
    }
    for (uint32_t e = 0; e < pending(); ++e) {
        const uint32_t* keys = pendingKeys(e);
        const std::size_t c = counts_[built_ + e];
        if (reaches(commonKeys(query.data(), query.size(), keys, c), q, c, r)) out.push_back(built_ + e);
    }
    return true;
}

namespace {
struct VectorOut {
    std::vector<unsigned char>& out;
    bool operator()(const unsigned char* bytes, std::size_t n) const {
        out.insert(out.end(), bytes, bytes + n);
        return true;
    }
};
struct FileOut {
    std::FILE* f;
    bool operator()(const unsigned char* bytes, std::size_t n) const { return std::fwrite(bytes, 1, n, f) == n; }
};

// Words to a sink through a small buffer: the lists may be hundreds of megabytes.
template <class Sink>
class WordWriter {
public:
    explicit WordWriter(Sink& sink) : sink_(sink) {}
    void put(const uint32_t* words, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            if (used_ == sizeof buffer_) flush();
            putWord(buffer_ + used_, words[k]);
            used_ += 4;
        }
    }
    bool finish() {
        flush();
        return ok_;
    }

private:
    void flush() {
        ok_ = ok_ && sink_(buffer_, used_);
        used_ = 0;
    }
    Sink& sink_;
    unsigned char buffer_[65536];
    std::size_t used_ = 0;
    bool ok_ = true;
};

// Words read in place where the bytes allow it, else copied into `own`.
const uint32_t* wordsAt(const unsigned char* bytes, std::size_t n, bool inPlace, std::vector<uint32_t>& own) {
    if (inPlace) return reinterpret_cast<const uint32_t*>(bytes);
    own.resize(n);
    for (std::size_t k = 0; k < n; ++k) own[k] = getWord(bytes + 4 * k);
    return own.data();
}

bool canReadInPlace(const unsigned char* data, const std::shared_ptr<const void>& keep) {
    return keep && std::endian::native == std::endian::little &&
           reinterpret_cast<std::uintptr_t>(data) % alignof(uint32_t) == 0;
}
}  // namespace

void UnitIndex::writeBase(std::vector<unsigned char>& out, uint64_t stamp) { writeBase(VectorOut{out}, stamp); }

bool UnitIndex::writeBase(std::FILE* f, uint64_t stamp) { return writeBase(FileOut{f}, stamp); }

void UnitIndex::writeRecent(std::vector<unsigned char>& out) const { writeRecent(VectorOut{out}); }

bool UnitIndex::writeRecent(std::FILE* f) const { return writeRecent(FileOut{f}); }

template <class Sink>
bool UnitIndex::writeBase(Sink&& sink, uint64_t stamp) {
    build();
    WordWriter<Sink> out(sink);
    const uint32_t head[kBaseHead] = {kBaseMagic,
                                      kVersion,
                                      static_cast<uint32_t>(stamp),
                                      static_cast<uint32_t>(stamp >> 32),
                                      size(),
                                      static_cast<uint32_t>(keyCount_),
                                      static_cast<uint32_t>(listLength_),
                                      static_cast<uint32_t>(common_.size())};
    out.put(head, kBaseHead);
    out.put(counts_.data(), counts_.size());
    out.put(keys_, keyCount_);
    out.put(starts_, keyCount_ + 1);
    out.put(lists_, listLength_);
    out.put(common_.data(), common_.size());
    return out.finish();
}

void UnitIndex::baseStored(uint64_t stamp) {
    stored_ = built_;
    stamp_ = stamp;
    dropRecent(built_);
}

template <class Sink>
bool UnitIndex::writeRecent(Sink&& sink) const {
    WordWriter<Sink> out(sink);
    const uint32_t recent = size() - stored_;
    uint64_t keys = 0;
    for (uint32_t i = stored_; i < size(); ++i) keys += counts_[i];
    const uint32_t head[kRecentHead] = {kRecentMagic,
                                        kVersion,
                                        static_cast<uint32_t>(stamp_),
                                        static_cast<uint32_t>(stamp_ >> 32),
                                        stored_,
                                        recent,
                                        static_cast<uint32_t>(keys)};
    out.put(head, kRecentHead);
    out.put(counts_.data() + stored_, recent);
    if (recentFrom_ != stored_ || keys > UINT32_MAX) return false;  // their keys are not kept
    for (uint32_t i = stored_; i < size(); ++i) out.put(recentAt_[i - recentFrom_], counts_[i]);
    return out.finish();
}

bool UnitIndex::read(const unsigned char* base, std::size_t baseSize, const unsigned char* recent,
                     std::size_t recentSize, uint32_t entries, std::shared_ptr<const void> keepBase,
                     std::shared_ptr<const void> keepRecent) {
    clear();
    if (readBase(base, baseSize, std::move(keepBase)) && readRecent(recent, recentSize, entries, std::move(keepRecent)))
        return true;
    clear();
    return false;
}

bool UnitIndex::readBase(const unsigned char* data, std::size_t size, std::shared_ptr<const void> keep) {
    if (size < 4 * kBaseHead || getWord(data) != kBaseMagic || getWord(data + 4) != kVersion) return false;
    const uint64_t stamp = getWord(data + 8) | uint64_t(getWord(data + 12)) << 32;
    const uint32_t entries = getWord(data + 16);
    const uint64_t keyCount = getWord(data + 20), listLength = getWord(data + 24), commonCount = getWord(data + 28);
    if (stamp == 0 ||
        uint64_t(size) != 4 * (kBaseHead + uint64_t(entries) + 2 * keyCount + 1 + listLength + commonCount))
        return false;
    const unsigned char* counts = data + 4 * kBaseHead;
    const unsigned char* keys = counts + 4 * std::size_t(entries);
    const unsigned char* starts = keys + 4 * keyCount;
    const unsigned char* lists = starts + 4 * (keyCount + 1);
    const unsigned char* common = lists + 4 * listLength;
    const auto at = [](const unsigned char* from, std::size_t k) { return getWord(from + 4 * k); };
    // The lists must be those of the counts: keys ascending, lists ascending within a key, and
    // every entry in no more places than it has units (the common keys keep no list).
    bool ok = at(starts, 0) == 0 && at(starts, keyCount) == listLength;
    for (std::size_t k = 0; ok && k < keyCount; ++k)
        ok = at(starts, k) <= at(starts, k + 1) && (k == 0 || at(keys, k - 1) < at(keys, k));
    std::vector<uint32_t> seen(entries, 0);
    for (std::size_t k = 0; ok && k < keyCount; ++k) {
        uint32_t last = 0;
        for (uint32_t p = at(starts, k), end = at(starts, k + 1); ok && p < end; ++p) {
            const uint32_t entry = at(lists, p);
            ok = entry < entries && entry >= last;
            if (ok) ++seen[entry];
            last = entry;
        }
    }
    for (uint32_t i = 0; ok && i < entries; ++i) ok = seen[i] <= at(counts, i) && (commonCount > 0 || seen[i] == at(counts, i));
    for (std::size_t k = 1; ok && k < commonCount; ++k) ok = at(common, k - 1) < at(common, k);
    if (!ok) return false;
    common_.resize(commonCount);
    for (std::size_t k = 0; k < commonCount; ++k) common_[k] = at(common, k);
    counts_.resize(entries);
    for (uint32_t i = 0; i < entries; ++i) counts_[i] = at(counts, i);
    const bool inPlace = canReadInPlace(data, keep);
    if (inPlace) {
        mapped_ = std::move(keep);
        keys_ = reinterpret_cast<const uint32_t*>(keys);
        starts_ = reinterpret_cast<const uint32_t*>(starts);
        lists_ = reinterpret_cast<const uint32_t*>(lists);
        keyCount_ = keyCount;
        listLength_ = listLength;
    } else {
        ownKeys_.resize(keyCount);
        ownStarts_.resize(keyCount + 1);
        ownLists_.resize(listLength);
        for (std::size_t k = 0; k < keyCount; ++k) ownKeys_[k] = at(keys, k);
        for (std::size_t k = 0; k <= keyCount; ++k) ownStarts_[k] = at(starts, k);
        for (std::size_t k = 0; k < listLength; ++k) ownLists_[k] = at(lists, k);
        useOwnLists();
    }
    built_ = stored_ = entries;
    stamp_ = stamp;
    dropRecent(entries);
    return true;
}

bool UnitIndex::readRecent(const unsigned char* data, std::size_t size, uint32_t entries,
                           std::shared_ptr<const void> keep) {
    if (size < 4 * kRecentHead || getWord(data) != kRecentMagic || getWord(data + 4) != kVersion) return false;
    const uint64_t stamp = getWord(data + 8) | uint64_t(getWord(data + 12)) << 32;
    const uint32_t stored = getWord(data + 16), recent = getWord(data + 20), keys = getWord(data + 24);
    if (stamp != stamp_ || stored != stored_ || uint64_t(stored) + recent != entries ||
        uint64_t(size) != 4 * (kRecentHead + uint64_t(recent) + keys))
        return false;
    const unsigned char* counts = data + 4 * kRecentHead;
    const unsigned char* keyBytes = counts + 4 * std::size_t(recent);
    // Each entry's keys sorted, and the counts adding up to the keys.
    uint64_t at = 0;
    for (uint32_t i = 0; i < recent; ++i) {
        const uint32_t c = getWord(counts + 4 * std::size_t(i));
        if (c > keys - at) return false;
        for (uint64_t k = at + 1; k < at + c; ++k)
            if (getWord(keyBytes + 4 * (k - 1)) > getWord(keyBytes + 4 * k)) return false;
        at += c;
    }
    if (at != keys) return false;
    const bool inPlace = canReadInPlace(keyBytes, keep);
    const uint32_t* words = wordsAt(keyBytes, keys, inPlace, recentRead_);
    if (inPlace) recentMapped_ = std::move(keep);
    counts_.reserve(entries);
    recentAt_.reserve(recent);
    at = 0;
    for (uint32_t i = 0; i < recent; ++i) {
        const uint32_t c = getWord(counts + 4 * std::size_t(i));
        counts_.push_back(c);
        recentAt_.push_back(words + at);
        at += c;
    }
    return true;
}

}  // namespace quintaris::engine::tm
