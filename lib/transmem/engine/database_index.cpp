#include "transmem/engine/database_index.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "transmem/support/quint_exception.h"

namespace quintaris::engine::tm {

using namespace quintaris::exception;

namespace {
// An unbounded byte sink: the entry list of a large index is far beyond the 64 MiB of the
// result buffers.
struct VectorSink {
    std::vector<unsigned char> bytes;
    void put(unsigned char b) { bytes.push_back(b); }
    void write(const void* data, unsigned long size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
};
using VectorSerializer = tallvane::OutputSerializer<VectorSink>;
}  // namespace
using tallvane::BufferedInputSerializer;
using tallvane::BufferedOutputSerializer;

uint64_t DatabaseIndex::keyOf(const FeatureVector& v) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t w : v.bitsA().words()) h = (h ^ w) * 1099511628211ull;
    for (uint32_t w : v.bitsB().words()) h = (h ^ w) * 1099511628211ull;
    return h;
}

void DatabaseIndex::setupIndex(const std::string& path, const std::string& name) {
    fileName_ = path + "." + name + ".idx";
    header_ = IndexHeader();
    header_.langName = name.substr(0, 31);
    clear();
    modified_ = false;
    unsaved_ = 0;
}

void DatabaseIndex::clear() {
    vectors_.clear();
    offsets_.clear();
    patterns_.clear();
    exact_.clear();
}

uint32_t DatabaseIndex::addEntry(const TMDictIndexEntry& e) {
    const auto i = size();
    vectors_.push_back(e.featureVector);
    offsets_.push_back(e.offset);
    patterns_.push_back(e.pattern ? 1 : 0);
    bits_.bitSet(e.featureVector);
    exact_[keyOf(e.featureVector)].push_back(i);
    modified_ = true;
    ++unsaved_;
    return i;
}

void DatabaseIndex::deleteEntry(uint32_t i) {
    if (i >= size()) return;
    offsets_[i] = kDeletedOffset;
    modified_ = true;
}

std::vector<IndexEntryWithMatchingRate> DatabaseIndex::getMatchingEntries(
    const FeatureVector& q, int method, int minRate, uint32_t limit, bool byQuery) const {
    std::vector<IndexEntryWithMatchingRate> out;
    if (method == 0 && !bits_.bitTest(q)) return out;
    minRate = candidateMinRate(method, minRate);
    if (!byQuery) {
        for (uint32_t i = 0; i < size(); ++i)
            if (offsets_[i] != kDeletedOffset && FeatVecFuzzyMatcherByEntry(q, vectors_[i], minRate))
                out.push_back({i, 100, false});
        return out;
    }
    if (method == 0) {
        // Equal vectors share a hash: the same candidates in the same order as a full scan.
        const auto found = exact_.find(keyOf(q));
        if (found != exact_.end())
            for (uint32_t i : found->second)
                if (offsets_[i] != kDeletedOffset && vectors_[i] == q) out.push_back({i, 100, false});
    } else {
        for (uint32_t i = 0; i < size(); ++i) {
            if (offsets_[i] == kDeletedOffset) continue;
            IndexEntryWithMatchingRate c{i, 100, false};
            if (FeatVecFuzzyMatcherByThis(q, vectors_[i], patterns_[i] != 0, method, minRate, c))
                out.push_back(c);
        }
    }
    limitCandidates(out, limit);
    return out;
}

std::vector<uint32_t> DatabaseIndex::getMatchingDataOffsets(const FeatureVector& q) const {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < size(); ++i)
        if (vectors_[i].isCoveredBy(q)) out.push_back(offsets_[i]);
    return out;
}

void DatabaseIndex::saveIndexFile(uint32_t coveredLength) {
    if (!modified_ || fileName_.empty()) return;
    IndexHeader h = header_;
    h.count = size();
    h.dataPosition = 1024;
    h.reserved1 = coveredLength;
    h.time = static_cast<uint32_t>(std::time(nullptr));
    if (h.time == header_.time) ++h.time;  // a save within the same second still differs
    BufferedOutputSerializer head;
    head.packULong(h.dataPosition);
    head.packULong(h.count);
    head.packULong(h.reserved1);
    head.packULong(h.reserved2);
    head.packULong(h.time);
    head << h.reservedText << h.langName;
    VectorSerializer list;
    list.sink().bytes.reserve(static_cast<std::size_t>(size()) * 60 + 16);
    list.packULong(h.count);
    for (uint32_t i = 0; i < size(); ++i) {
        list.packULong(offsets_[i]);
        list.packULong(patterns_[i]);
        vectors_[i].serialize(list);
    }
    VectorSerializer block;
    block.packULong(static_cast<uint32_t>(list.sink().bytes.size()));

    const std::string temp = fileName_ + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        std::vector<unsigned char> zeros(1024, 0);
        std::copy(head.sink().data(), head.sink().data() + head.sink().size(), zeros.begin());
        const auto& count = block.sink().bytes;
        const auto& entries = list.sink().bytes;
        ok = std::fwrite(zeros.data(), 1, zeros.size(), f) == zeros.size() &&
             std::fwrite(count.data(), 1, count.size(), f) == count.size() &&
             std::fwrite(entries.data(), 1, entries.size(), f) == entries.size() &&
             std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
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

void DatabaseIndex::loadIndexFile(uint64_t dictionaryLength) {
    if (modified_) return;
    std::FILE* f = std::fopen(fileName_.c_str(), "rb");
    if (!f) throw CannotOpenFile("open", fileName_, -2000);
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    const auto bad = [&] { return CannotOpenFile("index file is damaged", fileName_, -2000); };
    try {
        BufferedInputSerializer in(bytes.data(), bytes.size());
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
        if (h.langName != header_.langName || h.dataPosition != 1024 || bytes.size() < 1024 ||
            h.reserved1 > dictionaryLength || (h.reserved1 < kFirstRecordOffset && h.count > 0))
            throw bad();
        if (h.count == size() && h.time == header_.time && header_.time != 0xFFFFFFFF) {
            header_ = h;
            return;  // memory is current
        }
        BufferedInputSerializer block(bytes.data() + 1024, bytes.size() - 1024);
        const uint32_t blockSize = block.unpackULong();
        block.source().requireAvailable(blockSize);
        const uint32_t count = block.unpackULong();
        // Every entry takes at least 20 bytes (offset, flag and two arrays of 8).
        if (count != h.count || uint64_t(count) * 20 > blockSize) throw bad();
        clear();
        vectors_.reserve(count);
        offsets_.reserve(count);
        patterns_.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            TMDictIndexEntry e;
            e.offset = block.unpackULong();
            e.pattern = block.unpackULong() != 0;
            e.featureVector.deserialize(block);
            if (e.offset != kDeletedOffset &&
                (e.offset < kFirstRecordOffset || e.offset >= h.reserved1))
                throw bad();
            addEntry(e);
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
                                    const std::string& name2, const TMDictIndexEntry& e2) {
    DatabaseIndex* a = find(name1);
    DatabaseIndex* b = find(name2);
    uint32_t first = a ? a->addEntry(e1) : 0;
    if (b) return b->addEntry(e2);
    return first;
}

void DatabaseIndexSet::deleteEntry(uint32_t i) {
    for (auto& [name, index] : indexes_) index->deleteEntry(i);
}

std::vector<IndexEntryWithMatchingRate> DatabaseIndexSet::getMatchingEntries(
    const std::string& name, const FeatureVector& q, int method, int minRate, uint32_t limit,
    bool byQuery) const {
    const DatabaseIndex* index = find(name);
    if (!index) return {};
    return index->getMatchingEntries(q, method, minRate, limit, byQuery);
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
    for (auto& [name, index] : indexes_) std::remove(index->fileName().c_str());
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

void DatabaseIndexSet::walk(DatabaseFileInterface& file, uint32_t from, bool keepDeleted) {
    const uint64_t length = file.fileSize();
    uint32_t at = from;
    const LangPair pair(0x102);
    while (at < length) {
        const uint32_t end = file.recordEnd(at);
        if (end == 0) {
            // A torn last record (an interrupted append): cut it off when we may write.
            if (file.isWritable()) file.truncate(at);
            break;
        }
        SentenceData record(pair);
        file.readSentenceData(record, at);
        if (record.status == kStatusLive || keepDeleted) {
            const bool live = record.status == kStatusLive;
            TMDictIndexEntry en{record.english().getFeatureVector(), live ? at : kDeletedOffset,
                                record.english().isPattern()};
            TMDictIndexEntry ja{record.japanese().getFeatureVector(), live ? at : kDeletedOffset,
                                record.japanese().isPattern()};
            addEntry("en", en, "ja", ja);
        }
        at = end;
    }
    covered_ = at;
}

uint32_t DatabaseIndexSet::constructIndexFromDatafile(DatabaseFileInterface& file) {
    for (auto& [name, index] : indexes_) {
        index->clear();
        index->markModified();  // a rebuilt index is always written out
    }
    walk(file, file.header().dataPosition, false);
    return getSize();
}

void DatabaseIndexSet::catchUp(DatabaseFileInterface& file) {
    if (covered_ < file.header().dataPosition) covered_ = file.header().dataPosition;
    if (covered_ < file.fileSize()) walk(file, covered_, true);
}

}  // namespace quintaris::engine::tm
