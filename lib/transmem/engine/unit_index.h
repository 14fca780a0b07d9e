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
//
// The stored form has two parts, so that a save after a few changes writes little. The lists
// ("base") cover the entries up to `stored()` and carry a random stamp; they are rewritten only
// when due (none yet, or many entries since). The entries after them ("recent") are written as
// their key lists at every save, with the stamp of the lists they follow: recent entries whose
// stamp is not the lists' are refused, as the lists they followed were replaced since.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quintaris::engine::tm {

class ICookedSentence;

// Blocks of a megabyte and more come from the system with their pages made at once: on some
// (virtual) machines making them one by one, as they are first touched, costs many times the
// writing of them. Values a vector makes without one given (resize) are left unset, not zeroed:
// every user writes them before reading them.
template <class T>
struct BulkAllocator {
    using value_type = T;
    BulkAllocator() = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t n);
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    bool operator==(const BulkAllocator&) const { return true; }
};
using BulkWords = std::vector<uint32_t, BulkAllocator<uint32_t>>;
using BulkBytes = std::vector<unsigned char, BulkAllocator<unsigned char>>;

// The key of one unit: a Japanese bigram (four bytes) is its own key, any other unit a hash.
uint32_t unitKey(std::string_view unit);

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

private:
    struct OwnLists;

public:
    // Makes the lists of many entries at once, one entry after another, without keeping their
    // keys: the keys of a million units at a time are sorted by key (their entries staying
    // in order) and each key's postings of that stretch are written after its earlier ones, so
    // that a key's state is looked up once a stretch, not once a unit. What it makes is byte
    // for byte what add() and build() make of the same entries.
    class Builder {
    public:
        // `stretch`: the units sorted at a time.
        explicit Builder(std::size_t stretch = std::size_t(1) << 20) : stretch_(std::max<std::size_t>(stretch, 1)) {}
        // The next entry's keys, in any order (a repeated key once per copy).
        void add(const uint32_t* keys, std::size_t n);
        void add(const std::vector<uint32_t>& keys) { add(keys.data(), keys.size()); }
        uint32_t size() const { return static_cast<uint32_t>(counts_.size()); }
        // `into` then holds the entries added, their lists built with its own list limit, as a
        // new filter not yet stored; the builder starts again empty.
        void finish(UnitIndex& into);

    private:
        friend class UnitIndex;
        void addKeys(uint32_t entry, const uint32_t* keys, std::size_t n);
        void flush();
        // The lists of the entries added, in the layout of writeBase; keys held by more than
        // `longest` entries go to `common` instead (ascending).
        void lists(uint64_t longest, OwnLists& made, std::vector<uint32_t>& common);
        void reset();

        struct KeyState {
            uint32_t key = 0;
            uint32_t copies = 0;
            uint32_t last = 0;  // the entry of its last posting
            uint32_t bytes = 0;  // (all the lists' bytes are checked against the layout's bound)
        };
        struct Run {
            uint32_t key;  // its number in keys_
            uint32_t bytes;
        };
        struct Skip {
            uint32_t key;
            uint32_t entry;
            uint32_t at;  // in its list
        };
        struct Stretch {
            BulkBytes bytes;
            std::size_t runs = 0;
        };
        std::size_t stretch_;
        std::vector<uint32_t> counts_;
        using BulkUnits = std::vector<uint64_t, BulkAllocator<uint64_t>>;
        BulkUnits units_;  // key << 32 | entry, of the stretch not yet sorted
        BulkUnits scratch_;
        BulkBytes written_;  // the stretch's lists, before they are moved to a block of their own
        // A key's number: the place of its state in keys_, given at its first sight.
        uint32_t number(uint32_t key);
        static constexpr uint32_t kNoNumber = 0xFFFFFFFF;
        std::vector<uint32_t> table_;  // numbers by key, open addressing
        std::vector<KeyState> keys_;
        std::vector<Stretch> stretches_;
        // In blocks, never moved as they grow (growing a vector would copy them to fresh memory).
        std::deque<Run> runs_;  // per stretch, its keys' runs in key order
        std::deque<Skip> skips_;
        uint64_t total_ = 0;  // the lists' bytes
    };

    // The entries the stored lists cover, and their stamp (0: none stored).
    uint32_t stored() const { return stored_; }
    uint64_t stamp() const { return stamp_; }
    // Whether the next save rewrites the lists: none are stored, or the entries since are more
    // than the larger of `recentLimit` and an eighth of the stored ones.
    bool baseDue() const;
    void setRecentLimit(uint32_t n) { recentLimit_ = n; }

    // The lists over every entry (built first), marked `stamp`: little-endian 32-bit words:
    // magic, version, stamp (low, high), entries, keys, postings, list bytes, skips, common
    // keys, the check sum of every word after the head (checkSum), then the unit counts, the
    // keys, per key (and one more) its first posting, its first byte and its first skip, the
    // skips' entries and bytes, the common keys, and the lists' bytes (to a multiple of 4). A
    // list holds its entries ascending, each as its distance from the one before (the first
    // from 0) in 7-bit groups, low first, the last group under 128; every 64th posting after
    // the first has a skip: its entry and the byte it starts at. (Version 2 had no check sum.)
    void writeBase(std::vector<unsigned char>& out, uint64_t stamp);
    // False when the file did not take every byte.
    bool writeBase(std::FILE* f, uint64_t stamp);
    // The check sum of the words after the head.
    static uint32_t checkSum(const unsigned char* bytes, std::size_t size);
    // Once the lists written with `stamp` are in place: every entry so far counts as stored.
    void baseStored(uint64_t stamp);
    // The entries after the stored ones: magic, version, the stamp of the stored lists, their
    // entries, the recent entries, their keys in all, then each recent entry's unit count and
    // the keys one entry after the other.
    void writeRecent(std::vector<unsigned char>& out) const;
    bool writeRecent(std::FILE* f) const;

    // Reads the two parts for `entries` entries; false when either is damaged (the lists' sum,
    // their layout, or every posting for lists without a sum), they do not follow each other
    // (stamps), or the count differs (nothing is kept then). A posting beyond the entries in
    // lists whose sum agrees (made so on purpose) is met by a search, and candidates() answers
    // false from then on. With `keepBase` and `keepRecent` (the owners of the bytes, mapped
    // files) the lists and keys are read in place while they live, where the bytes are aligned
    // and the machine little-endian.
    bool read(const unsigned char* base, std::size_t baseSize, const unsigned char* recent,
              std::size_t recentSize, uint32_t entries, std::shared_ptr<const void> keepBase = nullptr,
              std::shared_ptr<const void> keepRecent = nullptr);

private:
    uint32_t pending() const { return size() - built_; }
    // build() when nothing is built yet.
    void buildAll();
    template <class Sink>
    bool writeBase(Sink&& sink, uint64_t stamp);
    template <class Sink>
    bool writeRecent(Sink&& sink) const;
    bool readBase(const unsigned char* data, std::size_t size, std::shared_ptr<const void> keep);
    bool readRecent(const unsigned char* data, std::size_t size, uint32_t entries,
                    std::shared_ptr<const void> keep);

    // Per entry: its number of units.
    std::vector<uint32_t> counts_;
    // The lists over entries 0 to built_ - 1, keys ascending (layout at writeBase).
    uint32_t built_ = 0;
    struct Lists {
        const uint32_t* keys;
        const uint32_t* starts;      // per key and one more: its first posting
        const uint32_t* byteStarts;  // its first byte in `data`
        const uint32_t* skipAt;      // its first skip
        const uint32_t* skipIds;
        const uint32_t* skipBytes;  // in `data`
        const unsigned char* data;
        std::size_t keyCount = 0;
        std::size_t postings = 0;
        std::size_t skips = 0;
        std::size_t bytes = 0;
    };
    Lists lists_;
    class Cursor;
    // What the lists are read from: these, or the bytes `mapped_` holds.
    struct OwnLists {
        std::vector<uint32_t> keys, starts{0}, byteStarts{0}, skipAt{0}, skipIds, skipBytes;
        BulkBytes data;
    };
    OwnLists own_;
    std::shared_ptr<const void> mapped_;
    void useOwnLists();
    // Keys without a list, ascending.
    std::vector<uint32_t> common_;
    uint32_t listLimit_ = 4096;
    // The stored lists: the entries they cover (never more than built_) and their stamp.
    uint32_t stored_ = 0;
    uint64_t stamp_ = 0;
    uint32_t recentLimit_ = 4096;
    // Entries from recentFrom_ on (stored_, unless the next save rewrites the lists anyway;
    // never after built_): their keys one after the other (those from built_ on are the
    // pending ones). In blocks that are never moved (growing one vector would copy, and make
    // fresh pages, again and again), or in the bytes `recentMapped_` holds; an entry's keys lie
    // in one block.
    uint32_t recentFrom_ = 0;
    std::vector<BulkWords> recentBlocks_;
    std::vector<uint32_t> recentRead_;  // read keys, where they cannot be read in place
    std::shared_ptr<const void> recentMapped_;
    std::vector<const uint32_t*> recentAt_;  // per entry from recentFrom_ on: its keys
    const uint32_t* pendingKeys(uint32_t e) const { return recentAt_[built_ - recentFrom_ + e]; }
    void dropRecent(uint32_t from);
    // Scratch of a search: per built entry, its common units in the lists read so far (all 0
    // between searches).
    std::vector<uint32_t> tally_;
    // Whether a search found the stored lists damaged: none answers from them any more.
    bool damaged_ = false;
};

}  // namespace quintaris::engine::tm
