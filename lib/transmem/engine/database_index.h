#pragma once
// The index of one language beside a dictionary file ("<path>.en.idx", "<path>.ja.idx"): per
// record ever added, its offset, the feature vector of its sentence in that language and its
// pattern flag. Searches scan the index in memory (vectors kept contiguous) and read only the
// candidates' records; an exact search looks its vector up in a hash map instead of scanning.
//
// The entries lie in the file as arrays of fixed-size values (layout at saveIndexFile), each
// at a multiple of 4096 bytes, so that opening maps them instead of decoding them: a page is
// read when first touched, and a change copies only the page it touches. Files of the earlier
// layout (every entry as packed numbers; the second reserved integer 0 or 2) are still read,
// decoded, and written in the current layout at the next save.
//
// Index files are untrusted and only a cache of the dictionary: one that cannot be read or
// does not agree with itself, its sibling or the dictionary counts as missing (-2000) and is
// rebuilt when rebuilding is asked. What keeps a search inside the arrays is checked on
// loading (offsets within the records covered, hash chains that end, bit counts a vector can
// have); a vector damaged otherwise gives other candidates, never a read outside them. The
// first reserved integer of the header records the dictionary length the index covers, so
// records appended later are caught up on loading. Saving writes a temporary file and renames
// it, so a failed write keeps the old file (and a mapping of the old one stays whole).
//
// The count filter of similar searches (unit_index.h) is kept in two parts: its lists in a
// file of their own ("<path>.en.units", "<path>.ja.units"), rewritten only when due, and the
// entries added since, written after the arrays at every save with the stamp of the lists
// they follow. An index file without them (an older one), or whose filter is cut off, damaged
// or follows other lists (a save cut short between the two files), is searched by a scan of
// every entry until an open that may rebuild gives it the filter from the records (entries
// keep their places).
//
// A rebuild reads the records a few megabytes at a time and takes what it needs straight from
// their stored bytes (readRecordIndexData), without building the records; the count filter's
// lists are made as they are read (UnitIndex::Builder).

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "transmem/engine/database_file.h"
#include "transmem/engine/feature_vector.h"
#include "transmem/engine/unit_index.h"

namespace quintaris::engine::tm {

inline constexpr uint32_t kDeletedOffset = 0xFFFFFFFF;

// An array of plain values that may start as a private mapping of a file's bytes: its pages are
// read from the file as they are first touched, a write copies only the page it touches, and
// the room after it is memory that costs nothing until used. Growing past the room copies it
// to a larger place, as a vector does.
template <class T>
class MappedArray {
public:
    MappedArray() = default;
    MappedArray(const MappedArray&) = delete;
    MappedArray& operator=(const MappedArray&) = delete;
    ~MappedArray() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    void clear() { release(); }
    void reserve(std::size_t n);
    // Room for `n` values about to be added one after another (a rebuild): their pages are made
    // a megabyte at a time ahead of them.
    void expect(std::size_t n) {
        reserve(n);
        expected_ = n;
    }
    void push_back(const T& v) {
        if (size_ == capacity_) reserve(std::max<std::size_t>(capacity_ * 2, 1024));
        if (size_ >= made_ && size_ < expected_) makeAhead();
        data_[size_++] = v;
    }
    void resize(std::size_t n, const T& v = T());
    void assign(std::size_t n, const T& v) {
        release();
        resize(n, v);
    }
    // `n` values from `offset` (a multiple of the page size) of the open file `fd`, with room
    // for `room` more; false when the system refuses (the array is then empty).
    bool map(int fd, uint64_t offset, std::size_t n, std::size_t room);

private:
    void release();
    // Makes the pages of the room's next megabyte at once (see populate in the source).
    void makeAhead();
    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t made_ = 0;  // values up to here lie on pages made (or mapped)
    std::size_t expected_ = 0;
    std::size_t capacity_ = 0;
    std::size_t bytes_ = 0;  // of the region at data_
    bool fileBacked_ = false;  // some of it maps a file
};

struct TMDictIndexEntry {
    FeatureVector featureVector;
    uint32_t offset = 0;
    bool pattern = false;
};

// A vector's halves folded to 64 bits each (bit j set when any of bits j, j + 64, j + 128,
// j + 192 is): a quarter of the bytes of the halves, enough to bound the common bits of two
// vectors from above, so a similar search turns most entries away before reading their halves.
struct FoldedBits {
    uint64_t a;
    uint64_t b;
};

struct IndexHeader {
    uint32_t dataPosition = 1024;
    uint32_t count = 0;
    uint32_t reserved1 = 0;  // the dictionary length this index covers
    uint32_t reserved2 = 0;  // 2 when the count filter's recent entries follow the entry list
    uint32_t time = 0xFFFFFFFF;
    std::string reservedText;
    std::string langName;
};

// What indexing takes from a record, read straight from its body as stored (scrambled, status
// first) without building the record: its status, each language's stored vector, the Japanese
// pattern flag, each language's sorted unit keys as unitKeysOf gives them, and whether the
// English text holds a bracket (its pattern flag then comes from cooking `englishText`).
struct RecordIndexData {
    uint32_t status = 0;
    FeatureVector english;
    FeatureVector japanese;
    bool japanesePattern = false;
    bool englishBracket = false;
    std::string englishText;  // only when it holds a bracket
    std::vector<uint32_t> englishKeys;
    std::vector<uint32_t> japaneseKeys;
    // False: the Japanese keys are left in their stored order (for a list builder, which takes
    // them in any order).
    bool sortJapaneseKeys = true;
    // Scratch of the English words, kept for the next record.
    std::string words;
    std::string word;
    std::string normalized;
    struct WordKey {
        uint32_t key;
        uint32_t at;
        uint32_t length;
    };
    std::vector<WordKey> wordKeys;
};
// False when the body is not of the shape a record has (reading it as a record then tells
// what is wrong).
bool readRecordIndexData(const uint8_t* body, std::size_t size, RecordIndexData& out);

class DatabaseIndex {
public:
    void setupIndex(const std::string& dictionaryPath, const std::string& languageName);
    // `units`: the sorted unit keys of the sentence (unitKeysOf), when known.
    uint32_t addEntry(const TMDictIndexEntry& entry, const std::vector<uint32_t>* units = nullptr);
    // REQUIRES: i < size().
    void deleteEntry(uint32_t i);
    // Room for `n` entries, made as they are added.
    void reserve(std::size_t n);
    bool isValidEntryIndex(uint32_t i) const { return i >= size() || offsets_[i] != kDeletedOffset; }

    // `queryUnits`, the query's sorted unit keys (unitKeysOf) where the stored ones compare
    // with them (no stop-word list), lets a similar search leave out, on top, the entries whose
    // common units cannot reach `minRate` in full.
    std::vector<IndexEntryWithMatchingRate> getMatchingEntries(
        const FeatureVector& query, int method, int minRate, uint32_t limit, bool byQuery = true,
        const std::vector<uint32_t>* queryUnits = nullptr) const;
    std::vector<uint32_t> getMatchingDataOffsets(const FeatureVector& query) const;

    // Writes the file when modified (temporary file, then rename); -2004 keeps the old file.
    void saveIndexFile(uint32_t coveredLength);
    // Reads the file unless memory holds unsaved changes or the file's count and time are
    // those in memory. -2000 when it is missing, unreadable or inconsistent with a dictionary
    // of `dictionaryLength` bytes.
    void loadIndexFile(uint64_t dictionaryLength);
    void clear();
    void markModified() { modified_ = true; }
    // Whether the count filter holds every entry (not so after reading an older file).
    bool hasUnits() const { return unitsComplete_; }
    // Gives the count filter every entry's units, in entry order, replacing what it held.
    void setUnits(UnitIndex&& units);
    // Puts back what modified() and unsaved() answered before entries were taken in that are
    // not this index's own changes.
    void restoreSaveState(bool modified, uint32_t unsaved) {
        modified_ = modified;
        unsaved_ = unsaved;
    }

    uint32_t size() const { return static_cast<uint32_t>(offsets_.size()); }
    uint32_t offset(uint32_t i) const { return offsets_[i]; }
    FeatureVector vector(uint32_t i) const { return {bitsA_[i], bitsB_[i], counts_[i]}; }
    const FeatureVector::Bits& bitsA(uint32_t i) const { return bitsA_[i]; }
    const FeatureVector::Bits& bitsB(uint32_t i) const { return bitsB_[i]; }
    bool pattern(uint32_t i) const { return patterns_[i] != 0; }
    const std::string& fileName() const { return fileName_; }
    const std::string& unitsFileName() const { return unitsFileName_; }
    const std::string& languageName() const { return header_.langName; }
    uint32_t coveredLength() const { return header_.reserved1; }
    bool modified() const { return modified_; }
    uint32_t unsaved() const { return unsaved_; }

private:
    static uint64_t keyOf(const FeatureVector& v);
    static uint64_t fold(const FeatureVector::Bits& bits);
    void similarScan(const FeatureVector& query, int minRate,
                     std::vector<IndexEntryWithMatchingRate>& out) const;
    // The similar search through the count filter; `minRate` is the search's full rate. False
    // when the filter cannot answer (the scan must).
    bool similarByUnits(const FeatureVector& query, const std::vector<uint32_t>& units,
                        int minRate, std::vector<IndexEntryWithMatchingRate>& out) const;
    void addEntryWithoutUnits(const TMDictIndexEntry& entry);
    // Maps the entries of a file of the current layout (fixed-size values in arrays); `keep`
    // holds the whole file mapped.
    void loadArrays(int fd, const std::shared_ptr<const void>& keep, const IndexHeader& h);
    // Reads the count filter beside a mapped index file (`keep`), or forgets it.
    void loadUnits(bool wanted, const std::shared_ptr<const void>& keep, std::size_t recentFrom,
                   uint32_t count);
    // Writes the count filter's lists over every entry (temporary file, then rename); -2004
    // keeps the old file.
    void saveUnitsFile();

    std::string fileName_;
    std::string unitsFileName_;
    IndexHeader header_;
    // The vectors by halves, with their bit counts: a similar search reads the first halves
    // and the counts of every entry, the second halves of few.
    // Each lies in the index file, mapped, after a load of a file in the current layout.
    MappedArray<FeatureVector::Bits> bitsA_;
    MappedArray<FeatureVector::Bits> bitsB_;
    MappedArray<uint16_t> counts_;
    MappedArray<FoldedBits> folded_;
    MappedArray<uint32_t> offsets_;
    MappedArray<uint8_t> patterns_;
    // The flat filter of whole-vector hashes (HashedBitSet's bits), for exact searches that
    // cannot succeed.
    MappedArray<uint32_t> hashed_;
    void setHashed(const FeatureVector& v);
    bool testHashed(const FeatureVector& v) const;
    // Entries by the hash of their vectors (keyOf): a chain per bucket, from its latest entry.
    static constexpr uint32_t kNoEntry = 0xFFFFFFFF;
    MappedArray<uint32_t> exactHeads_;  // a power of two of buckets
    MappedArray<uint32_t> exactNext_;
    void linkExact(uint32_t i);
    // The count filter, with every entry's units unless one came without them.
    mutable UnitIndex units_;
    bool unitsComplete_ = true;
    std::vector<uint32_t> patternEntries_;  // ascending
    // The candidates of the last similar search, until the entries change: the same sentence
    // is often looked up again at once (searched in the window, then translated).
    struct SimilarCache {
        FeatureVector query;
        int method = 0;
        int minRate = 0;
        uint32_t limit = 0;
        std::vector<uint32_t> units;
        std::vector<IndexEntryWithMatchingRate> candidates;
    };
    mutable std::unique_ptr<SimilarCache> lastSimilar_;
    bool modified_ = false;
    uint32_t unsaved_ = 0;
};

class DatabaseIndexSet {
public:
    void setupIndexes(const std::vector<std::string>& names, const std::string& dictionaryPath);
    uint32_t addEntry(const std::string& name1, const TMDictIndexEntry& e1,
                      const std::string& name2, const TMDictIndexEntry& e2,
                      const std::vector<uint32_t>* units1 = nullptr,
                      const std::vector<uint32_t>* units2 = nullptr);
    void deleteEntry(uint32_t i);
    std::vector<IndexEntryWithMatchingRate> getMatchingEntries(
        const std::string& name, const FeatureVector& query, int method, int minRate,
        uint32_t limit, bool byQuery = true,
        const std::vector<uint32_t>* queryUnits = nullptr) const;
    uint32_t getDataOffset(uint32_t i) const;
    uint32_t getValidIndex(uint32_t i) const;
    uint32_t getSize() const;
    void removeFiles();

    // Loads every index; -2000 when one is missing or inconsistent, or when they disagree.
    void loadIndexFiles(uint64_t dictionaryLength);
    void saveIndexFiles();
    // Rebuilds every index from the dictionary's live records; returns their number. A torn
    // last record ends the walk (and is cut off when the file is writable).
    uint32_t constructIndexFromDatafile(DatabaseFileInterface& file);
    // Gives every index without its count filter (read from an older file) the units of its
    // entries' records, keeping the entries where they are; the indexes are then to be saved.
    void addMissingUnits(DatabaseFileInterface& file);
    // Adds the records between the covered length and the end of the file (deleted ones as
    // deleted entries, so entry positions stay those of every other writer). They are the
    // other writer's, in its own index file: they leave nothing to save here (a reader writing
    // its index back would undo that writer's deletions of older records).
    void catchUp(DatabaseFileInterface& file);

    uint32_t coveredLength() const { return covered_; }
    void setCoveredLength(uint32_t length) { covered_ = length; }
    uint32_t unsaved() const;
    DatabaseIndex* find(const std::string& name) const;
    bool empty() const { return indexes_.empty(); }

private:
    // With builders, the entries' units go to them, not to the indexes.
    void walk(DatabaseFileInterface& file, uint32_t from, bool keepDeleted,
              UnitIndex::Builder* englishUnits = nullptr, UnitIndex::Builder* japaneseUnits = nullptr);

    std::map<std::string, std::shared_ptr<DatabaseIndex>> indexes_;
    uint32_t covered_ = 0;
};

}  // namespace quintaris::engine::tm
