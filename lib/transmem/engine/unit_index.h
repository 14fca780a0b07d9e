#pragma once
// The count filter of a similar search: for every entry of an index, the keys of its sentence's
// units (English: its distinct normalised words; Japanese: its bigrams, a repeated one once per
// copy), and for every key the entries holding it. A search asks for the entries whose common
// units with the query (counted on keys, each copy once) can reach the rate
// 200 x common / (query units + entry units); it reads only the lists of the query's rarest
// keys, enough of them that any entry reaching the rate holds one of them, and counts the
// common keys of those entries alone.
//
// Keys are hashes, and two units sharing a key only add to the common count, so the count is
// never under the one the sorted unit lists give: the filter never turns away an entry that
// reaches the rate.
//
// Entries are appended at the end; those added since the lists were last built are kept as
// their own key lists and compared one by one until the lists are built again (on a search
// that finds many of them, and before the lists are written).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace quintaris::engine::tm {

class ICookedSentence;

// Blocks of a megabyte and more come from the system with their pages made at once: on some
// (virtual) machines making them one by one, as they are first touched, costs many times the
// writing of them.
template <class T>
struct BulkAllocator {
    using value_type = T;
    BulkAllocator() = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t n);
    bool operator==(const BulkAllocator&) const { return true; }
};
using BulkWords = std::vector<uint32_t, BulkAllocator<uint32_t>>;

// The key of one unit: a Japanese bigram (four bytes) is its own key, any other unit a hash.
uint32_t unitKey(const std::string& unit);

// The sorted keys of a sentence's units, as the matching rate counts them without a stop-word
// list.
std::vector<uint32_t> unitKeysOf(const ICookedSentence& sentence);

class UnitIndex {
public:
    UnitIndex() { useOwnLists(); }
    UnitIndex(const UnitIndex&) = delete;
    UnitIndex& operator=(const UnitIndex&) = delete;
    void clear();
    void swap(UnitIndex& other);
    // Appends the next entry with its sorted keys.
    void add(const std::vector<uint32_t>& sortedKeys);
    uint32_t size() const { return static_cast<uint32_t>(counts_.size()); }
    uint32_t unitCount(uint32_t i) const { return counts_[i]; }

    // The entries, in ascending order, whose common keys with `query` (sorted keys) may give a
    // rate of at least `minRate` (1 to 100). False when the filter cannot pick them (an empty
    // query, or one whose keys are too common): every entry may reach the rate then.
    bool candidates(const std::vector<uint32_t>& query, int minRate, std::vector<uint32_t>& out);

    // A key held by more entries than the larger of `least` and a quarter of the entries keeps no
    // list (it would pick nearly everything); it counts as held by every entry. From the next
    // build on.
    void setListLimit(uint32_t least) { listLimit_ = least; }

    // Builds the key lists over every entry.
    void build();

    // The stored form, little-endian 32-bit words: magic, version, entries, keys, list length,
    // common keys, then the unit counts, the keys, the list starts (keys + 1), the lists and the
    // common keys. Written after building.
    void write(std::vector<unsigned char>& out);
    // False when the file did not take every byte.
    bool write(std::FILE* f);
    // Reads the stored form for `entries` entries; false when it is damaged or of another count
    // (nothing is kept then). With `keep` (the owner of the bytes, a mapped file) the lists are
    // read in place while it lives, where the bytes are aligned and the machine little-endian.
    bool read(const unsigned char* data, std::size_t size, uint32_t entries,
              std::shared_ptr<const void> keep = nullptr);

private:
    uint32_t pending() const { return size() - built_; }
    template <class Sink>
    bool write(Sink&& sink);

    // Per entry: its number of units.
    std::vector<uint32_t> counts_;
    // The lists over entries 0 to built_ - 1: keys ascending, each key's entries ascending
    // (an entry once per copy of the key).
    uint32_t built_ = 0;
    const uint32_t* keys_;
    const uint32_t* starts_;
    const uint32_t* lists_;
    std::size_t keyCount_ = 0;
    std::size_t listLength_ = 0;
    // What the lists are read from: these, or the bytes `mapped_` holds.
    std::vector<uint32_t> ownKeys_;
    std::vector<uint32_t> ownStarts_{0};
    BulkWords ownLists_;
    std::shared_ptr<const void> mapped_;
    void useOwnLists();
    // Keys without a list, ascending.
    std::vector<uint32_t> common_;
    uint32_t listLimit_ = 4096;
    // Entries from built_ on: their keys one after the other.
    // In blocks that are never moved (growing one vector would copy, and make fresh pages, again
    // and again); an entry's keys lie in one block.
    std::vector<BulkWords> pendingBlocks_;
    std::vector<const uint32_t*> pendingAt_;  // per pending entry: its keys
    const uint32_t* pendingKeys(uint32_t e) const { return pendingAt_[e]; }
    // Scratch of a search: per built entry, its common units in the lists read so far (all 0
    // between searches).
    std::vector<uint32_t> tally_;
};

}  // namespace quintaris::engine::tm
