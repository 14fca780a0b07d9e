#include "transmem/engine/unit_index.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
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
template struct BulkAllocator<uint64_t>;
template struct BulkAllocator<unsigned char>;

uint32_t unitKey(std::string_view unit) {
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
constexpr uint32_t kBaseVersion = 3;   // 2: no check sum, every posting checked on reading
constexpr std::size_t kBaseHead = 11;   // words before the counts (10 in version 2)
constexpr uint32_t kSkipEvery = 64;     // postings between skips
constexpr std::size_t kRecentHead = 7;  // words before the counts

// Lists we made, or checked on reading: no bound needed.
uint32_t getVarint(const unsigned char*& p) {
    uint32_t v = *p & 0x7F;
    for (int shift = 7; (*p++ & 0x80) && shift < 35; shift += 7) v |= uint32_t(*p & 0x7F) << shift;
    return v;
}

// Writes `v` in 7-bit groups, low first; returns the byte after it.
unsigned char* putVarint(unsigned char* out, uint32_t v) {
    while (v >= 0x80) {
        *out++ = static_cast<unsigned char>(v | 0x80);
        v >>= 7;
    }
    *out++ = static_cast<unsigned char>(v);
    return out;
}

// Within [p, end), at most 5 groups, the value fitting 32 bits; false otherwise.
bool getVarintChecked(const unsigned char*& p, const unsigned char* end, uint32_t& v) {
    v = 0;
    for (int shift = 0; shift < 35 && p < end; shift += 7) {
        const unsigned char b = *p++;
        if (shift == 28 && (b & 0x70)) return false;
        v |= uint32_t(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

// Sorts entry numbers under `bound`: by 11-bit digits where they are many (a search may touch
// tens of thousands).
void sortEntries(std::vector<uint32_t>& v, uint32_t bound) {
    if (v.size() < 512) {
        std::sort(v.begin(), v.end());
        return;
    }
    std::vector<uint32_t> other(v.size());
    for (int shift = 0; shift < 32 && (bound >> shift) != 0; shift += 11) {
        std::array<uint32_t, 2048> start{};
        for (uint32_t x : v) ++start[(x >> shift) & 2047];
        uint32_t sum = 0;
        for (uint32_t& c : start) {
            const uint32_t n = c;
            c = sum;
            sum += n;
        }
        for (uint32_t x : v) other[start[(x >> shift) & 2047]++] = x;
        v.swap(other);
    }
}

}  // namespace

// One key's list read in order; its copies of an entry looked up for entries asked in
// ascending order, jumping over whole blocks by their skips. Stored lists are checked on
// reading for what keeps a cursor inside them (every list ends on a last group, every skip lies
// inside its list), not posting by posting: an entry read at or beyond `bound` ends the list
// and marks the lists `damaged`.
class UnitIndex::Cursor {
public:
    Cursor(const Lists& l, std::size_t k, uint32_t bound, bool& damaged)
        : data_(l.data),
          p_(l.data + l.byteStarts[k]),
          length_(l.starts[k + 1] - l.starts[k]),
          skipIds_(l.skipIds + l.skipAt[k]),
          skipBytes_(l.skipBytes + l.skipAt[k]),
          skips_(l.skipAt[k + 1] - l.skipAt[k]),
          bound_(bound),
          damaged_(&damaged) {
        if (length_ > 0) {
            id_ = getVarint(p_);
            check();
        }
    }
    bool done() const { return index_ >= length_; }
    uint32_t id() const { return id_; }
    void next() {
        if (++index_ < length_) {
            id_ += getVarint(p_);
            check();
        }
    }
    uint32_t count(uint32_t entry) {
        if (done()) return 0;
        if (id_ < entry) {
            // Skip s starts posting 64 x (s + 1): those from the next block on are ahead.
            const uint32_t ahead = index_ / kSkipEvery;
            if (ahead < skips_ && skipIds_[ahead] < entry) {
                const auto s = static_cast<uint32_t>(
                    std::lower_bound(skipIds_ + ahead, skipIds_ + skips_, entry) - skipIds_ - 1);
                index_ = kSkipEvery * (s + 1);
                p_ = data_ + skipBytes_[s];
                getVarint(p_);
                id_ = skipIds_[s];
            }
            while (!done() && id_ < entry) next();
        }
        uint32_t n = 0;
        for (; !done() && id_ == entry; next()) ++n;
        return n;
    }

private:
    void check() {
        if (id_ < bound_) return;
        *damaged_ = true;
        index_ = length_;
    }
    const unsigned char* data_;
    const unsigned char* p_;
    uint32_t length_;
    const uint32_t* skipIds_;
    const uint32_t* skipBytes_;
    uint32_t skips_;
    uint32_t bound_;
    bool* damaged_;
    uint32_t index_ = 0;
    uint32_t id_ = 0;
};

void UnitIndex::useOwnLists() {
    lists_.keys = own_.keys.data();
    lists_.starts = own_.starts.data();
    lists_.byteStarts = own_.byteStarts.data();
    lists_.skipAt = own_.skipAt.data();
    lists_.skipIds = own_.skipIds.data();
    lists_.skipBytes = own_.skipBytes.data();
    lists_.data = own_.data.data();
    lists_.keyCount = own_.keys.size();
    lists_.postings = own_.starts.back();
    lists_.skips = own_.skipIds.size();
    lists_.bytes = own_.data.size();
}

void UnitIndex::clear() {
    counts_.clear();
    built_ = 0;
    own_ = OwnLists();
    common_.clear();
    mapped_.reset();
    useOwnLists();
    stored_ = 0;
    stamp_ = 0;
    dropRecent(0);
    tally_.clear();
    damaged_ = false;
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
    std::swap(own_, other.own_);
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
    std::swap(damaged_, other.damaged_);
    // The views follow what they looked at: owned lists move with their vectors.
    std::swap(lists_, other.lists_);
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

void UnitIndex::buildAll() {
    Builder made;
    for (uint32_t entry = 0; entry < size(); ++entry) made.addKeys(entry, pendingKeys(entry), counts_[entry]);
    made.lists(std::max<uint64_t>(listLimit_, size() / 4), own_, common_);
    mapped_.reset();
    useOwnLists();
    built_ = size();
    if (baseDue()) dropRecent(size());
}

uint32_t UnitIndex::Builder::number(uint32_t key) {
    if (table_.empty()) table_.assign(1024, kNoNumber);
    const std::size_t mask = table_.size() - 1;
    std::size_t h = (uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 29 & mask;
    for (; table_[h] != kNoNumber; h = (h + 1) & mask)
        if (keys_[table_[h]].key == key) return table_[h];
    const auto n = static_cast<uint32_t>(keys_.size());
    keys_.push_back({key});
    table_[h] = n;
    if (keys_.size() * 2 > table_.size()) {
        table_.assign(table_.size() * 2, kNoNumber);
        const std::size_t wider = table_.size() - 1;
        for (uint32_t k = 0; k < keys_.size(); ++k) {
            std::size_t g = (uint64_t(keys_[k].key) * 0x9E3779B97F4A7C15ull) >> 29 & wider;
            while (table_[g] != kNoNumber) g = (g + 1) & wider;
            table_[g] = k;
        }
    }
    return n;
}

void UnitIndex::Builder::add(const uint32_t* keys, std::size_t n) {
    const auto entry = static_cast<uint32_t>(counts_.size());
    counts_.push_back(static_cast<uint32_t>(n));
    addKeys(entry, keys, n);
}

void UnitIndex::Builder::addKeys(uint32_t entry, const uint32_t* keys, std::size_t n) {
    // A stretch ends before it would pass its length (its room is then never made again).
    if (units_.size() + n > stretch_) flush();
    for (std::size_t k = 0; k < n; ++k) units_.push_back(uint64_t(keys[k]) << 32 | entry);
}

void UnitIndex::Builder::flush() {
    if (units_.empty()) return;
    // By key, in three stable passes of 11, 11 and 10 bits (the entries stay ascending).
    constexpr int kShifts[3] = {32, 43, 54};
    std::array<std::array<uint32_t, 2048>, 3> starts{};
    for (const uint64_t u : units_)
        for (int d = 0; d < 3; ++d) ++starts[d][(u >> kShifts[d]) & 2047];
    scratch_.resize(units_.size());
    for (int d = 0; d < 3; ++d) {
        auto& start = starts[d];
        if (*std::max_element(start.begin(), start.end()) == units_.size()) continue;  // one digit: in order
        uint32_t sum = 0;
        for (uint32_t& c : start) {
            const uint32_t n = c;
            c = sum;
            sum += n;
        }
        for (const uint64_t u : units_) scratch_[start[(u >> kShifts[d]) & 2047]++] = u;
        units_.swap(scratch_);
    }
    // Each key's postings of the stretch, after its earlier ones: every 64th posting after the
    // first of a list has a skip.
    if (written_.size() < units_.size() * 5) written_.resize(units_.size() * 5);
    unsigned char* out = written_.data();
    Stretch stretch;
    for (std::size_t i = 0; i < units_.size();) {
        const auto key = static_cast<uint32_t>(units_[i] >> 32);
        const uint32_t n = number(key);
        KeyState& state = keys_[n];
        unsigned char* const from = out;
        for (; i < units_.size() && static_cast<uint32_t>(units_[i] >> 32) == key; ++i) {
            const auto entry = static_cast<uint32_t>(units_[i]);
            if (state.copies > 0 && state.copies % kSkipEvery == 0)
                skips_.push_back({n, entry, state.bytes + static_cast<uint32_t>(out - from)});
            out = putVarint(out, entry - state.last);
            state.last = entry;
            ++state.copies;
        }
        const auto bytes = static_cast<uint32_t>(out - from);
        state.bytes += bytes;
        total_ += bytes;
        runs_.push_back({n, bytes});
        ++stretch.runs;
    }
    stretch.bytes.assign(written_.data(), out);
    stretches_.push_back(std::move(stretch));
    units_.clear();
}

void UnitIndex::Builder::lists(uint64_t longest, OwnLists& own, std::vector<uint32_t>& common) {
    flush();
    if (total_ > UINT32_MAX) throw std::bad_alloc();  // beyond the layout
    std::vector<uint32_t> order(keys_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](uint32_t x, uint32_t y) { return keys_[x].key < keys_[y].key; });

    // The lists laid out in key order; keys held too often join the common ones. Per key, where
    // its list starts, where its next bytes go and its next skip.
    constexpr uint32_t kDropped = 0xFFFFFFFF;
    std::vector<uint32_t> listAt(keys_.size()), next(keys_.size()), skipNext(keys_.size());
    OwnLists made;
    made.keys.reserve(order.size());
    made.starts.reserve(order.size() + 1);
    made.byteStarts.reserve(order.size() + 1);
    made.skipAt.reserve(order.size() + 1);
    uint32_t bytes = 0, skips = 0;
    for (const uint32_t n : order) {
        const KeyState& state = keys_[n];
        if (state.copies > longest) {
            common.push_back(state.key);
            next[n] = kDropped;
            continue;
        }
        made.keys.push_back(state.key);
        made.starts.push_back(made.starts.back() + state.copies);
        listAt[n] = next[n] = bytes;
        bytes += state.bytes;
        made.byteStarts.push_back(bytes);
        skipNext[n] = skips;
        skips += (state.copies - 1) / kSkipEvery;
        made.skipAt.push_back(skips);
    }
    made.data.resize(bytes);
    made.skipIds.resize(skips);
    made.skipBytes.resize(skips);
    auto run = runs_.cbegin();
    for (const Stretch& stretch : stretches_) {
        const unsigned char* from = stretch.bytes.data();
        for (const auto end = run + static_cast<std::ptrdiff_t>(stretch.runs); run != end; ++run) {
            if (next[run->key] != kDropped) {
                std::memcpy(made.data.data() + next[run->key], from, run->bytes);
                next[run->key] += run->bytes;
            }
            from += run->bytes;
        }
    }
    for (const Skip& skip : skips_) {
        if (next[skip.key] == kDropped) continue;
        const uint32_t s = skipNext[skip.key]++;
        made.skipIds[s] = skip.entry;
        made.skipBytes[s] = listAt[skip.key] + skip.at;
    }
    own = std::move(made);
    reset();
}

void UnitIndex::Builder::reset() { *this = Builder(stretch_); }

void UnitIndex::Builder::finish(UnitIndex& into) {
    std::vector<uint32_t> counts = std::move(counts_);
    into.clear();
    const auto entries = static_cast<uint32_t>(counts.size());
    lists(std::max<uint64_t>(into.listLimit_, entries / 4), into.own_, into.common_);
    into.counts_ = std::move(counts);
    into.useOwnLists();
    into.built_ = entries;
    into.dropRecent(entries);
}

void UnitIndex::build() {
    if (pending() == 0) return;
    // Nothing built yet (a new or rebuilt filter): every list made at once.
    if (built_ == 0 && common_.empty()) {
        buildAll();
        return;
    }
    const Lists& old = lists_;
    const auto common = [&](uint32_t key) {
        return !common_.empty() && std::binary_search(common_.begin(), common_.end(), key);
    };
    // Per pending key (numbered at first sight): its built list if any, its new postings and
    // their bytes. The pending entries come after every built one, so they are appended to the
    // built lists, each as its distance from the one before.
    constexpr uint32_t kNone = 0xFFFFFFFF;
    struct Slot {
        uint32_t built = kNone;  // its built list
        uint32_t builtLength = 0;
        uint32_t builtLast = 0;  // the last entry of the built list
        uint32_t copies = 0;
        uint64_t bytes = 0;
        uint32_t last = 0;    // while counting, then while writing: the entry before
        uint64_t at = kNone;  // where its next posting goes (kNone: the key joins the common ones)
        uint32_t skipAt = 0;  // where its next skip goes
        uint32_t written = 0;  // postings written
    };
    KeySlots slots;
    std::vector<Slot> info;
    const auto varintLength = [](uint32_t v) { return v < (1u << 7) ? 1 : v < (1u << 14) ? 2 : v < (1u << 21) ? 3 : v < (1u << 28) ? 4 : 5; };
    for (uint32_t e = 0; e < pending(); ++e) {
        const uint32_t entry = built_ + e;
        for (const uint32_t* k = pendingKeys(e); k != pendingKeys(e) + counts_[entry]; ++k) {
            if (common(*k)) continue;
            const uint32_t slot = slots.find(*k);
            if (slot == info.size()) {
                Slot made;
                const uint32_t* found = std::lower_bound(old.keys, old.keys + old.keyCount, *k);
                if (found != old.keys + old.keyCount && *found == *k) {
                    // The last entry of the built list, from its last skip on.
                    const auto b = static_cast<uint32_t>(found - old.keys);
                    made.built = b;
                    made.builtLength = old.starts[b + 1] - old.starts[b];
                    const unsigned char* p = old.data + old.byteStarts[b];
                    uint32_t read = 0, last = 0;
                    if (old.skipAt[b + 1] > old.skipAt[b]) {
                        const uint32_t s = old.skipAt[b + 1] - 1;
                        p = old.data + old.skipBytes[s];
                        getVarint(p);
                        last = old.skipIds[s];
                        read = kSkipEvery * (s - old.skipAt[b] + 1) + 1;
                    }
                    for (; read < made.builtLength; ++read) last += getVarint(p);
                    made.builtLast = made.last = last;
                }
                info.push_back(made);
            }
            Slot& s = info[slot];
            s.bytes += varintLength(entry - s.last);
            s.last = entry;
            ++s.copies;
        }
    }
    std::vector<uint32_t> order(slots.keys().size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](uint32_t x, uint32_t y) { return slots.keys()[x] < slots.keys()[y]; });
    const auto skipsOf = [](uint64_t length) { return length == 0 ? 0 : (length - 1) / kSkipEvery; };

    // The union of the built keys and the pending ones, laid out: a built list is copied as it
    // is; keys whose lists grow too long join the common ones.
    const uint64_t longest = std::max<uint64_t>(listLimit_, size() / 4);
    OwnLists made;
    made.keys.reserve(old.keyCount + order.size());
    made.starts.reserve(old.keyCount + order.size() + 1);
    made.byteStarts.reserve(old.keyCount + order.size() + 1);
    made.skipAt.reserve(old.keyCount + order.size() + 1);
    std::vector<uint32_t> dropped;
    uint64_t bytes = 0, skips = 0;
    for (int pass = 0; pass < 2; ++pass) {  // sizes first, then the copies
        std::size_t i = 0, j = 0;
        bytes = skips = 0;
        while (i < old.keyCount || j < order.size()) {
            const bool takeBuilt =
                j == order.size() || (i < old.keyCount && old.keys[i] <= slots.keys()[order[j]]);
            const bool takePending =
                i == old.keyCount || (j < order.size() && slots.keys()[order[j]] <= old.keys[i]);
            const uint32_t key = takeBuilt ? old.keys[i] : slots.keys()[order[j]];
            Slot* slot = takePending ? &info[order[j]] : nullptr;
            const uint64_t builtLength = takeBuilt ? old.starts[i + 1] - old.starts[i] : 0;
            const uint64_t length = builtLength + (slot ? slot->copies : 0);
            if (takeBuilt) ++i;
            if (takePending) ++j;
            if (length > longest) {
                if (pass == 0) dropped.push_back(key);
                continue;
            }
            const uint32_t b = static_cast<uint32_t>(i - 1);
            const uint64_t builtBytes = takeBuilt ? old.byteStarts[b + 1] - old.byteStarts[b] : 0;
            const uint64_t builtSkips = takeBuilt ? old.skipAt[b + 1] - old.skipAt[b] : 0;
            if (pass == 1) {
                if (takeBuilt) {
                    std::memcpy(made.data.data() + bytes, old.data + old.byteStarts[b], builtBytes);
                    for (uint32_t s = 0; s < builtSkips; ++s) {
                        made.skipIds[skips + s] = old.skipIds[old.skipAt[b] + s];
                        made.skipBytes[skips + s] =
                            static_cast<uint32_t>(old.skipBytes[old.skipAt[b] + s] - old.byteStarts[b] + bytes);
                    }
                }
                if (slot) {
                    slot->at = bytes + builtBytes;
                    slot->skipAt = static_cast<uint32_t>(skips + builtSkips);
                    slot->last = slot->builtLast;
                }
                made.keys.push_back(key);
                made.starts.push_back(made.starts.back() + static_cast<uint32_t>(length));
            }
            bytes += builtBytes + (slot ? slot->bytes : 0);
            skips += skipsOf(length);
            if (pass == 1) {
                made.byteStarts.push_back(static_cast<uint32_t>(bytes));
                made.skipAt.push_back(static_cast<uint32_t>(skips));
            }
        }
        if (pass == 0) {
            if (bytes > UINT32_MAX || skips > UINT32_MAX) throw std::bad_alloc();  // beyond the layout
            made.data.resize(bytes);
            made.skipIds.resize(skips);
            made.skipBytes.resize(skips);
        }
    }
    // The pending postings, in entry order.
    for (uint32_t e = 0; e < pending(); ++e) {
        const uint32_t entry = built_ + e;
        for (const uint32_t* k = pendingKeys(e); k != pendingKeys(e) + counts_[entry]; ++k) {
            if (common(*k)) continue;
            Slot& s = info[slots.find(*k)];
            if (s.at == kNone) continue;
            const uint32_t index = s.builtLength + s.written++;
            if (index > 0 && index % kSkipEvery == 0) {
                made.skipIds[s.skipAt] = entry;
                made.skipBytes[s.skipAt] = static_cast<uint32_t>(s.at);
                ++s.skipAt;
            }
            s.at = static_cast<uint64_t>(putVarint(made.data.data() + s.at, entry - s.last) - made.data.data());
            s.last = entry;
        }
    }
    if (!dropped.empty()) {
        std::vector<uint32_t> merged(common_.size() + dropped.size());
        std::merge(common_.begin(), common_.end(), dropped.begin(), dropped.end(), merged.begin());
        common_ = std::move(merged);
    }

    own_ = std::move(made);
    mapped_.reset();
    useOwnLists();
    built_ = size();
    // The keys of the entries since the stored lists are kept for the next save, unless it is
    // to rewrite the lists anyway.
    if (baseDue()) dropRecent(size());
}

bool UnitIndex::candidates(const std::vector<uint32_t>& query, int minRate, std::vector<uint32_t>& out) {
    out.clear();
    if (query.empty() || damaged_) return false;
    // Entries added since the lists were built are compared one by one: build first when they
    // are many.
    if (pending() > std::max<uint32_t>(4096, built_ / 8)) build();
    const uint64_t q = query.size();
    const uint64_t r = static_cast<uint64_t>(std::clamp(minRate, 1, 100));

    if (built_ > 0) {
        // The query's distinct keys with their copies and lists.
        constexpr std::size_t kNoList = SIZE_MAX;
        struct QueryKey {
            uint32_t copies;
            std::size_t list;  // kNoList: held by no built entry
            std::size_t length;
            bool common;  // no list kept: counted as held by every entry
            std::size_t order() const { return common ? SIZE_MAX : length; }
        };
        std::vector<QueryKey> distinct;
        const uint32_t* keysEnd = lists_.keys + lists_.keyCount;
        for (std::size_t k = 0; k < query.size();) {
            std::size_t e = k + 1;
            while (e < query.size() && query[e] == query[k]) ++e;
            const uint32_t* found = std::lower_bound(lists_.keys, keysEnd, query[k]);
            QueryKey u{static_cast<uint32_t>(e - k), kNoList, 0,
                       std::binary_search(common_.begin(), common_.end(), query[k])};
            if (found != keysEnd && *found == query[k]) {
                u.list = static_cast<std::size_t>(found - lists_.keys);
                u.length = lists_.starts[u.list + 1] - lists_.starts[u.list];
            }
            distinct.push_back(u);
            k = e;
        }
        std::sort(distinct.begin(), distinct.end(),
                  [](const QueryKey& x, const QueryKey& y) { return x.order() < y.order(); });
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
            if (u.list == kNoList) continue;
            for (Cursor c(lists_, u.list, built_, damaged_); !c.done();) {
                const uint32_t entry = c.id();
                uint32_t copies = 0;
                for (; !c.done() && c.id() == entry; c.next()) ++copies;
                if (tally_[entry] == 0) touched.push_back(entry);
                tally_[entry] += std::min(copies, u.copies);
            }
        }
        uint64_t rest = 0;
        for (std::size_t k = prefix; k < distinct.size(); ++k) rest += distinct[k].copies;
        // The other lists are looked into for the touched entries in ascending order, each
        // through its own cursor.
        sortEntries(touched, built_);
        std::vector<Cursor> cursors;
        std::vector<Cursor*> cursorOf(distinct.size(), nullptr);
        cursors.reserve(distinct.size() - prefix);
        for (std::size_t u = prefix; u < distinct.size(); ++u)
            if (!distinct[u].common && distinct[u].list != kNoList) {
                cursors.emplace_back(lists_, distinct[u].list, built_, damaged_);
                cursorOf[u] = &cursors.back();
            }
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
                if (key.common)
                    n += key.copies;
                else if (cursorOf[u])
                    n += std::min(cursorOf[u]->count(entry), key.copies);
                left -= key.copies;
                decided = reaches(n, q, c, r);
                outOfReach = !decided && !reaches(std::min(n + left, c), q, c, r);
            }
            if (decided) out.push_back(entry);
        }
        if (damaged_) {  // the lists cannot be trusted: every entry is to be rated
            out.clear();
            return false;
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
    void putBytes(const unsigned char* bytes, std::size_t n) {
        while (n > 0) {
            if (used_ == sizeof buffer_) flush();
            const std::size_t take = std::min(n, sizeof buffer_ - used_);
            std::memcpy(buffer_ + used_, bytes, take);
            used_ += take;
            bytes += take;
            n -= take;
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

namespace {
// The check sum of the lists' words after their head (little-endian words; the bytes come
// whole words at a time, but for the last of each stretch): two running sums of the words,
// the second of the first, so that a changed word and words in another order both show.
class CheckSum {
public:
    void add(const unsigned char* bytes, std::size_t n) {
        std::size_t k = 0;
        for (; k < n && held_ > 0; ++k) take(bytes[k]);
        for (; k + 4 <= n; k += 4) word(getWord(bytes + k));
        for (; k < n; ++k) take(bytes[k]);
    }
    uint32_t value() const { return b_ ^ (a_ * 0x9E3779B1u); }

private:
    void take(unsigned char byte) {
        partial_ |= uint32_t(byte) << (8 * held_);
        if (++held_ == 4) {
            word(partial_);
            partial_ = 0;
            held_ = 0;
        }
    }
    void word(uint32_t w) {
        a_ += w;
        b_ += a_;
    }
    uint32_t a_ = 0, b_ = 0, partial_ = 0;
    int held_ = 0;
};

struct CheckSumOut {
    CheckSum& sum;
    bool operator()(const unsigned char* bytes, std::size_t n) const {
        sum.add(bytes, n);
        return true;
    }
};
}  // namespace

uint32_t UnitIndex::checkSum(const unsigned char* bytes, std::size_t size) {
    CheckSum sum;
    sum.add(bytes, size);
    return sum.value();
}

template <class Sink>
bool UnitIndex::writeBase(Sink&& sink, uint64_t stamp) {
    build();
    const Lists& l = lists_;
    if (l.bytes > UINT32_MAX || l.postings > UINT32_MAX) return false;  // beyond the layout
    const auto body = [&](auto& out) {
        out.put(counts_.data(), counts_.size());
        out.put(l.keys, l.keyCount);
        out.put(l.starts, l.keyCount + 1);
        out.put(l.byteStarts, l.keyCount + 1);
        out.put(l.skipAt, l.keyCount + 1);
        out.put(l.skipIds, l.skips);
        out.put(l.skipBytes, l.skips);
        out.put(common_.data(), common_.size());
        out.putBytes(l.data, l.bytes);
        static const unsigned char kZeros[4] = {0, 0, 0, 0};
        out.putBytes(kZeros, (4 - l.bytes % 4) % 4);
        return out.finish();
    };
    CheckSum sum;
    CheckSumOut summing{sum};
    WordWriter<CheckSumOut> first(summing);
    body(first);
    WordWriter<Sink> out(sink);
    const uint32_t head[kBaseHead] = {kBaseMagic,
                                      kBaseVersion,
                                      static_cast<uint32_t>(stamp),
                                      static_cast<uint32_t>(stamp >> 32),
                                      size(),
                                      static_cast<uint32_t>(l.keyCount),
                                      static_cast<uint32_t>(l.postings),
                                      static_cast<uint32_t>(l.bytes),
                                      static_cast<uint32_t>(l.skips),
                                      static_cast<uint32_t>(common_.size()),
                                      sum.value()};
    out.put(head, kBaseHead);
    return body(out);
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
    if (size < 4 * kBaseHead || getWord(data) != kBaseMagic) return false;
    const uint32_t version = getWord(data + 4);
    if (version != kBaseVersion && version != 2) return false;
    const std::size_t headWords = version == 2 ? kBaseHead - 1 : kBaseHead;
    const auto head = [&](std::size_t k) { return getWord(data + 4 * k); };
    const uint64_t stamp = head(2) | uint64_t(head(3)) << 32;
    const uint32_t entries = head(4);
    const uint64_t keyCount = head(5), postings = head(6), bytes = head(7), skips = head(8), commonCount = head(9);
    const uint64_t words = headWords + uint64_t(entries) + keyCount + 3 * (keyCount + 1) + 2 * skips + commonCount;
    if (stamp == 0 || uint64_t(size) != 4 * words + (bytes + 3) / 4 * 4) return false;
    if (version != 2) {
        // Damage by chance (a disk, a copy) shows in the sum; what a search relies on to stay in
        // bounds is checked below whatever the sum says.
        CheckSum sum;
        sum.add(data + 4 * headWords, size - 4 * headWords);
        if (sum.value() != head(10)) return false;
    }
    const unsigned char* counts = data + 4 * headWords;
    const unsigned char* keys = counts + 4 * std::size_t(entries);
    const unsigned char* starts = keys + 4 * keyCount;
    const unsigned char* byteStarts = starts + 4 * (keyCount + 1);
    const unsigned char* skipAt = byteStarts + 4 * (keyCount + 1);
    const unsigned char* skipIds = skipAt + 4 * (keyCount + 1);
    const unsigned char* skipBytes = skipIds + 4 * skips;
    const unsigned char* common = skipBytes + 4 * skips;
    const unsigned char* listBytes = common + 4 * commonCount;
    const auto at = [](const unsigned char* from, std::size_t k) { return getWord(from + 4 * k); };
    // The lists as a search reads them: keys ascending, every list of at least one posting and
    // one byte, ending on a last group (so that reading never runs out of it), its skips where
    // its length puts them, inside it, their entries ascending and under the count. The
    // postings themselves are checked as they are read (an entry beyond the count marks the
    // lists damaged, and searches then rate every entry).
    bool ok = at(starts, 0) == 0 && at(starts, keyCount) == postings && at(byteStarts, 0) == 0 &&
              at(byteStarts, keyCount) == bytes && at(skipAt, 0) == 0 && at(skipAt, keyCount) == skips;
    for (std::size_t k = 0; ok && k < keyCount; ++k) {
        const uint32_t length = at(starts, k + 1) - at(starts, k);
        const uint32_t begin = at(byteStarts, k), end = at(byteStarts, k + 1);
        const uint32_t firstSkip = at(skipAt, k), lastSkip = at(skipAt, k + 1);
        ok = at(starts, k) < at(starts, k + 1) && begin < end && end <= bytes && firstSkip <= lastSkip &&
             lastSkip <= skips && (k == 0 || at(keys, k - 1) < at(keys, k)) &&
             lastSkip - firstSkip == (length - 1) / kSkipEvery && listBytes[end - 1] < 0x80;
        for (uint32_t s = firstSkip; ok && s < lastSkip; ++s)
            ok = at(skipBytes, s) > begin && at(skipBytes, s) < end && at(skipIds, s) < entries &&
                 (s == firstSkip || at(skipIds, s - 1) <= at(skipIds, s));
    }
    for (std::size_t k = 1; ok && k < commonCount; ++k) ok = at(common, k - 1) < at(common, k);
    for (uint64_t k = bytes; ok && k % 4 != 0; ++k) ok = listBytes[k] == 0;
    // Lists written before the sum: every posting checked, each entry in no more lists than
    // it has units (the common keys keep no list).
    if (ok && version == 2) {
        std::vector<uint32_t> seen(entries, 0);
        for (std::size_t k = 0; ok && k < keyCount; ++k) {
            const uint32_t length = at(starts, k + 1) - at(starts, k);
            const uint32_t firstSkip = at(skipAt, k);
            const unsigned char* p = listBytes + at(byteStarts, k);
            const unsigned char* end = listBytes + at(byteStarts, k + 1);
            uint64_t entry = 0;
            for (uint32_t n = 0; ok && n < length; ++n) {
                const bool skip = n > 0 && n % kSkipEvery == 0;
                const auto offset = static_cast<uint32_t>(p - listBytes);
                uint32_t gap = 0;
                ok = getVarintChecked(p, end, gap);
                entry += gap;
                ok = ok && entry < entries;
                if (ok && skip) {
                    const uint32_t s = firstSkip + n / kSkipEvery - 1;
                    ok = at(skipIds, s) == entry && at(skipBytes, s) == offset;
                }
                if (ok) ++seen[entry];
            }
            ok = ok && p == end;
        }
        for (uint32_t i = 0; ok && i < entries; ++i)
            ok = seen[i] <= at(counts, i) && (commonCount > 0 || seen[i] == at(counts, i));
    }
    if (!ok) return false;
    common_.resize(commonCount);
    for (std::size_t k = 0; k < commonCount; ++k) common_[k] = at(common, k);
    counts_.resize(entries);
    for (uint32_t i = 0; i < entries; ++i) counts_[i] = at(counts, i);
    if (canReadInPlace(data, keep)) {
        mapped_ = std::move(keep);
        lists_.keys = reinterpret_cast<const uint32_t*>(keys);
        lists_.starts = reinterpret_cast<const uint32_t*>(starts);
        lists_.byteStarts = reinterpret_cast<const uint32_t*>(byteStarts);
        lists_.skipAt = reinterpret_cast<const uint32_t*>(skipAt);
        lists_.skipIds = reinterpret_cast<const uint32_t*>(skipIds);
        lists_.skipBytes = reinterpret_cast<const uint32_t*>(skipBytes);
        lists_.data = listBytes;
        lists_.keyCount = keyCount;
        lists_.postings = postings;
        lists_.skips = skips;
        lists_.bytes = bytes;
    } else {
        const auto copy = [](const unsigned char* from, std::size_t n, std::vector<uint32_t>& to) {
            to.resize(n);
            for (std::size_t k = 0; k < n; ++k) to[k] = getWord(from + 4 * k);
        };
        copy(keys, keyCount, own_.keys);
        copy(starts, keyCount + 1, own_.starts);
        copy(byteStarts, keyCount + 1, own_.byteStarts);
        copy(skipAt, keyCount + 1, own_.skipAt);
        copy(skipIds, skips, own_.skipIds);
        copy(skipBytes, skips, own_.skipBytes);
        own_.data.assign(listBytes, listBytes + bytes);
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
