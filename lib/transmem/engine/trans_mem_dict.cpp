/*
 * Keeps a dictionary of English and Japanese sentence pairs as a data file plus one index per
 * language, and searches it. The indexes turn entry numbers into record offsets, so adding writes
 * the record first and then indexes it at the offset returned. A search takes candidates from the
 * source language's index, drops hopeless ones by cheap tests and reads the rest in full for the
 * final rate. The integer-returning operations mostly run under a guard that turns exceptions into
 * error codes, which the wrapper classes at the end turn back into exceptions. A dictionary must
 * be open before it is searched or changed.
 */
#include "transmem/engine/trans_mem_dict.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "transmem/engine/scrambled_reader.h"
#include "transmem/engine/word_normalizer.h"
#include "transmem/support/quint_exception.h"

namespace quintaris::engine::tm {

using namespace quintaris::exception;

// Positions 1 and 2 agree with the codes createLangFactory takes and with the names the factories
// return.
const char* const EBDB_LanguageName[3] = {"--", "en", "ja"};

namespace {

// The query's bigrams with their counts, in a small hash table: the common bigrams of a
// candidate (each copy matching once, as the sorted walk counts them) without sorting it.
class KeyCounter {
public:
    // The input must be sorted, since only neighbouring equal keys are merged. {5, 5, 9} gives
    // keys {5, 9}, counts {2, 1} and a total of 3.
    explicit KeyCounter(const std::vector<uint32_t>& sortedQuery) : total_(sortedQuery.size()) {
        for (uint32_t k : sortedQuery) {
            if (keys_.empty() || keys_.back() != k) {
                keys_.push_back(k);
                counts_.push_back(0);
            }
            ++counts_.back();
        }
        // A power of two lets the mask replace a division. At least four slots per distinct key
        // leave empty ones, which is what ends the probing loops: 5 keys need 20 slots and get 32.
        std::size_t size = 16;
        while (size < keys_.size() * 4) size *= 2;
        mask_ = size - 1;
        slots_.assign(size, -1);
        // A slot holds a position in keys_, or -1 when empty. A collision moves on to the next
        // slot, wrapping at the end.
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            std::size_t h = slot(keys_[i]);
            while (slots_[h] >= 0) h = (h + 1) & mask_;
            slots_[h] = static_cast<int32_t>(i);
        }
    }
    // Counts repeated bigrams too, as this is the q of the rate.
    std::size_t size() const { return total_; }
    // Starts a candidate: every query bigram may match again.
    void reset() { left_ = counts_; }
    // Whether the candidate's next bigram matches a query bigram not matched yet.
    bool take(uint32_t k) {
        // Probes in the same order as the constructor. Reaching an empty slot proves the key is
        // not in the query; a key whose copies are used up no longer matches.
        for (std::size_t h = slot(k); slots_[h] >= 0; h = (h + 1) & mask_) {
            const auto i = static_cast<std::size_t>(slots_[h]);
            if (keys_[i] != k) continue;
            if (left_[i] == 0) return false;
            --left_[i];
            return true;
        }
        return false;
    }

private:
    // The product wraps modulo 2^32. The shift drops its lowest 7 bits before the mask picks a
    // slot.
    std::size_t slot(uint32_t k) const { return (k * 2654435761u >> 7) & mask_; }
    std::size_t total_;
    std::vector<uint32_t> keys_;
    std::vector<uint32_t> counts_;
    // Runs parallel to keys_ and counts_, but is empty until reset fills it, so reset must come
    // before the first take.
    std::vector<uint32_t> left_;
    std::vector<int32_t> slots_;
    std::size_t mask_ = 15;
};

// The rate of diffMatch (no word lists, query-size flag set) on bigram keys, for n common of
// q query and c candidate bigrams; q > 0.
int keyRate(long n, long q, long c, int method) {
    // These formulas have to stay equal to those of diffMatch, or the quick test would drop
    // candidates that the full rating accepts.
    if (c == 0) return 0;
    if (method == 1) return 100;
    if (method == 2) return static_cast<int>(n * 100 / q);
    if (method == 3) return static_cast<int>(n * 100 / c);
    return static_cast<int>(n * 200 / (q + c));
}

// Only kBelow rejects a candidate; the other two verdicts both lead to the full read.
enum class KeyVerdict { kUnshaped, kBelow, kReaches };

// Rates a record body (as stored) on its Japanese bigrams without building the record: the
// English sentence is stepped over. The rate grows with each common bigram, so counting stops
// once the rate is reached or out of reach; the rest of the bigrams is still stepped over, so
// that a body of the wrong shape is always told (the full read then decides), as is one whose
// status is not live.
KeyVerdict japaneseKeyRate(const std::vector<uint8_t>& body, KeyCounter& query, int method,
                           int minRate) {
    ScrambledReader in(body);
    uint32_t v = 0, n = 0;
    const auto skipString = [&] { return in.number(n) && in.skip(n); };
    // An array with more than 8 numbers is taken as a sign of a wrong shape, which also bounds the
    // loop.
    const auto skipArray = [&] {
        if (!in.number(n) || n > 8) return false;
        for (uint32_t i = 0; i < n; ++i)
            if (!in.number(v)) return false;
        return true;
    };
    constexpr KeyVerdict kUnshaped = KeyVerdict::kUnshaped;
    // Any status byte other than zero hands the record to the full read, which handles deleted
    // ones.
    for (int k = 0; k < 4; ++k)  // status
        if (!in.byte(v) || v != 0) return kUnshaped;
    if (!skipString() || !skipArray() || !skipArray()) return kUnshaped;  // English sentence
    uint32_t words;
    if (!in.number(words)) return kUnshaped;
    // Each word is a string followed by a number.
    for (uint32_t i = 0; i < words; ++i)
        if (!skipString() || !in.number(v)) return kUnshaped;
    if (!skipString() || !skipString() || !in.number(v) || !skipArray() || !skipArray())
        return kUnshaped;  // prepared and original Japanese sentences
    uint32_t count;
    // Each bigram takes more than 2 bytes, so an impossible count is refused before the loop. The
    // 64-bit product cannot wrap.
    if (!in.number(count) || !in.available(uint64_t(count) * 2)) return kUnshaped;
    const long q = static_cast<long>(query.size()), c = count;
    // need: the fewest common bigrams that reach the rate (c + 1 when none do).
    long low = 0, high = c + 1;
    // Bisection works because the rate never falls as n grows. For method 2, q = 5, c = 8 and a
    // minimum of 70, it tries 4 (80), 2 (40) and 3 (60) and settles on 4.
    while (low < high) {
        const long mid = (low + high) / 2;
        if (keyRate(mid, q, c, method) >= minRate)
            high = mid;
        else
            low = mid + 1;
    }
    const long need = low;
    long common = 0;
    // Nothing needs counting when no common bigram is required or when even all c would not do.
    bool decided = need == 0 || need > c;
    query.reset();
    for (uint32_t i = 0; i < count; ++i) {
        // A bigram is stored as a string of exactly 4 bytes followed by a number, which is read at
        // the end of the loop.
        if (!in.number(v) || v != 4) return kUnshaped;
        if (decided) {
            if (!in.skip(4)) return kUnshaped;
        } else {
            uint32_t key = 0;
            for (int k = 0; k < 4; ++k) {
                if (!in.byte(v)) return kUnshaped;
                // The first byte ends up highest, the same layout searchEntries gives the query's
                // keys.
                key = key << 8 | v;
            }
            if (query.take(key)) ++common;
            // With need = 4 and count = 8, one match after the sixth bigram leaves two to come; 1
            // + 2 is below 4, so counting ends.
            decided = common >= need || common + static_cast<long>(count - i - 1) < need;
        }
        if (!in.number(v)) return kUnshaped;
    }
    // Counting may have stopped early, but the bigrams passed over could not have changed this
    // answer.
    return common >= need ? KeyVerdict::kReaches : KeyVerdict::kBelow;
}

// Runs an operation of the flat interface: nothing escapes it.
template <class F>
int guarded(F&& operation) {
    // check() reads a negative result as a failure, so an operation that succeeds must not return
    // one.
    try {
        return operation();
    } catch (const QuintException& e) {
        return e.getErrorCode();
    } catch (const std::bad_alloc&) {
        return -1000;
    } catch (const std::out_of_range&) {
        return -2002;
    } catch (...) {
        return -9999;
    }
}

}  // namespace

// The entry's data block is not packed; a caller that needs it asks for it by index through
// readDictionaryData.
void MatchingResult::serialize(tallvane::BufferedOutputSerializer& out) const {
    out.packULong(index);
    out << sourceSentence << targetSentence;
    out.packULong(static_cast<uint32_t>(matchingRate));
    out.packULong(isPattern ? 1 : 0);
}

// Must read the fields in the order serialize packs them.
void MatchingResult::deserialize(tallvane::BufferedInputSerializer& in) {
    index = in.unpackULong();
    in >> sourceSentence >> targetSentence;
    // The cast back to signed undoes the one in serialize, so a negative rate survives the trip.
    matchingRate = static_cast<int32_t>(in.unpackULong());
    isPattern = in.unpackULong() != 0;
}

TransMemDictionary::~TransMemDictionary() = default;

TransMemDictionary* createTranslationMemoryEngine() { return new TransMemDictImpl(); }

TransMemDictImpl::~TransMemDictImpl() {
    // An exception leaving a destructor would end the program. Saving the indexes is the job of
    // closeDictionary, not of this clean-up.
    try {
        file_.close();
    } catch (...) {
    }
}

int TransMemDictImpl::createDictionary(const char* path) {
    return guarded([&] {
        if (!path) throw QuintException(-1001);
        if (file_.isOpen()) {  // the dictionary open so far keeps its unsaved entries
            file_.close();
            indexes_.saveIndexFiles();
        }
        // The result is ignored, since having no old file at this path is fine.
        std::remove(path);
        // The indexes are pointed at the new path before their files are removed, so that the
        // previous dictionary's files are left alone.
        indexes_.setupIndexes(file_.getLanguages(), path);
        indexes_.removeFiles();
        file_.create(path);
        if (file_.isOpen()) {
            file_.setDataNum(0);
            file_.close();
        }
        // With the index files gone, open takes its rebuild branch; that is why rebuilding is
        // allowed here.
        open(path, true, true);
        return 0;
    });
}

int TransMemDictImpl::openDictionary(const char* path, bool writable, bool rebuildIndex) {
    return guarded([&] {
        if (!path) throw QuintException(-1001);
        open(path, writable, rebuildIndex);
        return 0;
    });
}

void TransMemDictImpl::open(const std::string& path, bool writable, bool rebuildIndex) {
    if (file_.isOpen()) {
        file_.close();
        indexes_.saveIndexFiles();
    }
    file_.open(path, writable ? DatabaseFileInterface::kReadWrite
                              : DatabaseFileInterface::kReadOnly);
    // Any failure from here on closes the data file again, so a failed open never leaves a
    // dictionary that looks open.
    try {
        indexes_.setupIndexes(file_.getLanguages(), path);
        try {
            // The stored index may cover fewer records than the data file holds; catchUp then
            // takes in the rest.
            indexes_.loadIndexFiles(file_.fileSize());
            indexes_.catchUp(file_);
            // An index file from before the count filter gets it when rebuilding is allowed.
            const DatabaseIndex* en = indexes_.find("en");
            if (rebuildIndex && en && !en->hasUnits()) {
                indexes_.addMissingUnits(file_);
                try {
                    indexes_.saveIndexFiles();
                } catch (const QuintException& e) {
                    // A folder we may not write to: the filter serves this session only.
                    if (e.getErrorCode() != -2004) throw;
                }
            }
        } catch (const QuintException& e) {
            // A missing, unreadable or inconsistent index: rebuilt when asked.
            if (e.getErrorCode() != -2000 || !rebuildIndex) throw;
            // The indexes are set up afresh, so that the rebuild does not add to what a failed
            // load left behind.
            indexes_.setupIndexes(file_.getLanguages(), path);
            indexes_.constructIndexFromDatafile(file_);
            indexes_.saveIndexFiles();
        }
    } catch (...) {
        file_.close();
        throw;
    }
    // Noted last, so that later checks for another writer compare with the file as this call left
    // it.
    file_.noteFileState();
}

int TransMemDictImpl::closeDictionary() {
    return guarded([&] {
        // Closing a dictionary that is not open counts as success.
        if (!file_.isOpen()) return 0;
        file_.close();
        indexes_.saveIndexFiles();
        return 0;
    });
}

void TransMemDictImpl::refreshFromDisk() {
    if (!file_.changedOnDisk()) return;
    // Another writer appended or deleted since we last read: take its header and records.
    file_.loadHeader();
    try {
        indexes_.loadIndexFiles(file_.fileSize());
    } catch (const QuintException& e) {
        // An index that cannot be loaded is tolerated here, because memory still has a usable one
        // and catchUp adds the records it lacks.
        if (e.getErrorCode() != -2000) throw;  // keep what memory holds
    }
    indexes_.catchUp(file_);
    file_.noteFileState();
}

void TransMemDictImpl::catchUpWithDisk() {
    // A writer holds the file's write lock: what changed is its own. The header and the file
    // state are left for the next switch to writing (refreshFromDisk), which takes the
    // other writer's count once it has saved it.
    if (file_.isWritable() || !file_.changedOnDisk()) return;
    // As the file state is not noted, changedOnDisk stays true and later searches in this mode
    // catch up again.
    indexes_.catchUp(file_);
}

int TransMemDictImpl::changeOpenMode(bool writable) {
    return guarded([&] {
        if (!file_.isOpen()) return 0;
        const bool was = file_.isWritable();
        file_.changeOpenMode(writable);
        // The mode is asked of the file rather than taken from the argument, so the refresh runs
        // only if writing was really gained.
        if (!was && file_.isWritable()) refreshFromDisk();
        // Few unsaved changes are not worth a save at each switch; flushIndexes saves without this
        // threshold.
        if (was && !file_.isWritable() && indexes_.unsaved() > kIndexFlushThreshold)
            indexes_.saveIndexFiles();
        // Also runs when the file was read-only before and stays so, which lets a reader pick up a
        // newer index.
        if (!file_.isWritable()) {
            try {
                indexes_.loadIndexFiles(file_.fileSize());
                indexes_.catchUp(file_);
            } catch (const QuintException& e) {
                // Code -2000 means no usable index file, and the indexes in memory stay in use.
                if (e.getErrorCode() != -2000) throw;
            }
        }
        return 0;
    });
}

int TransMemDictImpl::flushIndexes() {
    return guarded([&] {
        indexes_.saveIndexFiles();
        return 0;
    });
}

int TransMemDictImpl::makeReadOnly() {
    file_.makeReadOnly();
    return 0;
}

int TransMemDictImpl::saveUserHeaderInfo(const void* bytes, uint32_t length) {
    return guarded([&] {
        file_.saveUserHeaderInfo(bytes, length);
        return 0;
    });
}

int TransMemDictImpl::loadUserHeaderInfo(void* buffer, uint32_t capacity) const {
    return guarded([&] { return static_cast<int>(file_.loadUserHeaderInfo(buffer, capacity)); });
}

uint32_t TransMemDictImpl::getNextValidEntryIndex(uint32_t index) const {
    // The size serves as the end mark. The search starts after the given entry, so passing 4 looks
    // from 5 onwards.
    if (index >= indexes_.getSize()) return indexes_.getSize();
    return indexes_.getValidIndex(index + 1);
}

void TransMemDictImpl::requireChangeable() const {
    // A closed dictionary and one not open for writing give different errors. An operation that
    // changes records calls this before touching the file.
    if (!file_.isOpen()) throw CannotOpenFile("dictionary is not open", "(none)", -2000);
    if (file_.isReadOnly() || !file_.isWritable())
        throw DictionaryIsReadOnly(file_.path(), -4052);
}

int TransMemDictImpl::addEntry(int source, int target, const char* sourceText,
                               const char* targetText, const void* data, uint32_t length) {
    return guarded([&] {
        // A null data pointer is accepted only together with a length of zero.
        if (!sourceText || !targetText || (!data && length)) throw QuintException(-1001);
        requireChangeable();
        const LangPair pair(LangPair::normalize(source, target));
        const auto* bytes = static_cast<const uint8_t*>(data);
        std::vector<uint8_t> block(bytes, bytes + length);
        // Both sentences are cooked before anything is written, so a failure there leaves the file
        // as it was.
        std::shared_ptr<ICookedSentence> tgt = pair.target()->createCookedSentence(targetText, false, false);
        std::shared_ptr<ICookedSentence> src = pair.source()->createCookedSentence(sourceText, false, false);
        const SentenceData record(src, tgt, kStatusLive, std::move(block));
        const uint32_t offset = file_.addSentenceData(record);
        // Marks the new record as already indexed; otherwise catchUp would take it in a second
        // time.
        indexes_.setCoveredLength(static_cast<uint32_t>(file_.fileSize()));
        // Keeps this write from being mistaken for one by another program.
        file_.noteFileState();
        // Both languages' entries carry the same offset, so either direction of search finds the
        // one record.
        const TMDictIndexEntry se{src->getFeatureVector(), offset, src->isPattern()};
        const TMDictIndexEntry te{tgt->getFeatureVector(), offset, tgt->isPattern()};
        const auto sourceUnits = unitKeysOf(*src), targetUnits = unitKeysOf(*tgt);
        const uint32_t index = indexes_.addEntry(pair.source()->getLangName(), se,
                                                 pair.target()->getLangName(), te, &sourceUnits,
                                                 &targetUnits);
        // The number is returned as an int, where anything larger would turn negative and read as
        // an error code.
        if (index > 0x7FFFFFFF) throw QuintException(-1001);
        return static_cast<int>(index);
    });
}

void TransMemDictImpl::searchEntries(const LangPair& pair, const std::string& text, int method,
                                     int minRate, uint32_t maxResults,
                                     std::vector<MatchingResult>& results) {
    const auto query = pair.source()->createCookedSentence(text, true, method == kKeyword);
    searchEntries(pair, *query, method, minRate, maxResults, results);
}

void TransMemDictImpl::searchEntries(const LangPair& pair, const ICookedSentence& query,
                                     int method, int minRate, uint32_t maxResults,
                                     std::vector<MatchingResult>& results) {
    if (!file_.isOpen()) throw CannotOpenFile("dictionary is not open", "(none)", -2000);
    catchUpWithDisk();
    const bool similar = method > 3;
    uint32_t candidateLimit;
    // Methods above 3 search by similarity and accept lower rates, but not below the file's own
    // minimum. The others demand 100 whatever the caller asked, and limit the candidates instead.
    if (similar) {
        // The cap keeps a large stored value from turning negative in the cast to int.
        const int fileMin = static_cast<int>(std::min<uint32_t>(file_.getMinMatchingRate(), 1000));
        minRate = std::max(minRate, fileMin);
        candidateLimit = 0;
    } else {
        minRate = 100;
        candidateLimit = 10000;
    }
    // The count filter compares the query's units with the stored ones, which are those of the
    // rate when no stop-word list takes words out.
    std::vector<uint32_t> queryUnits;
    const bool units = similar && (dynamic_cast<const CookedSentenceJ*>(&query) || !has_stop_words());
    if (units) queryUnits = unitKeysOf(query);
    const auto candidates = indexes_.getMatchingEntries(
        pair.source()->getLangName(), query.getFeatureVector(), method, minRate, candidateLimit, true,
        units ? &queryUnits : nullptr);
    // No rate exceeds 100, so a higher minimum would reject every candidate. The index lookup
    // above still gets the uncapped value.
    minRate = std::min(minRate, 100);
    const auto diff = pair.source()->createSentenceDiff(query, 0);
    // A query that is not in the pair's source language finds nothing, without an error.
    if (!diff) return;
    uint64_t resultLimit = UINT64_MAX;
    // A maxResults of 0 means no limit, and similar searches have none either. Otherwise the
    // smaller value wins: 50 asked with a file limit of 20 gives 20.
    if (!similar && maxResults > 0) resultLimit = std::min(maxResults, file_.getMaxResultsNum());
    // A Japanese query with bigrams is first rated on the candidate's bigrams alone, read
    // straight from the record body; only candidates that reach the rate are read in full.
    const auto* japaneseQuery = dynamic_cast<const CookedSentenceJ*>(&query);
    std::vector<uint32_t> queryKeys;
    if (japaneseQuery && !japaneseQuery->getSortedMorphs().empty()) {
        for (const std::string& w : japaneseQuery->getSortedMorphs()) {
            // One word that is not 4 bytes long clears all the keys, which turns the quick bigram
            // test off for this query.
            if (w.size() != 4) {
                queryKeys.clear();
                break;
            }
            // Read as unsigned, since bytes from 0x80 up would otherwise spread their sign bit
            // over the key.
            const auto* b = reinterpret_cast<const unsigned char*>(w.data());
            queryKeys.push_back(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
        }
    }
    // KeyCounter merges only neighbouring equal keys.
    std::sort(queryKeys.begin(), queryKeys.end());
    KeyCounter counter(queryKeys);
    // A similar search first turns away, on their vectors alone, the candidates that cannot
    // reach the rate (a stop-word list would make the stored words differ from today's).
    const DatabaseIndex* index = indexes_.find(pair.source()->getLangName());
    std::unique_ptr<SimilarRateBound> bound;
    if (similar && index) {
        if (const auto* e = dynamic_cast<const CookedSentenceE*>(&query)) {
            if (!e->getSortedMorphs().empty() && !has_stop_words())
                bound = std::make_unique<SimilarRateBound>(e->getSortedMorphs(), true);
        } else if (japaneseQuery && !japaneseQuery->getSortedMorphs().empty()) {
            bound = std::make_unique<SimilarRateBound>(japaneseQuery->getSortedMorphs(), false);
        }
    }
    std::vector<uint8_t> body;
    std::vector<MatchingResult> hits;
    // Candidates are taken from the last to the first, so a result limit keeps those nearest the
    // end of the list.
    for (std::size_t k = candidates.size(); k-- > 0;) {
        // The stop callback is asked once per hundred candidates. Stopping is not an error: the
        // hits found so far are still handed over.
        if (k % 100 == 0 && stop_ && stop_() != 0) break;
        const IndexEntryWithMatchingRate& c = candidates[k];
        const uint32_t offset = indexes_.getDataOffset(c.index);
        if (offset == kDeletedOffset) continue;
        // Pattern matches are exempt, because they are rated by kPattern and not by the similarity
        // this bound is made for.
        if (bound && !c.patternMatch && bound->upperRate(index->vector(c.index)) < minRate)
            continue;
        if (!queryKeys.empty()) {
            // The body is fetched as stored, which is the form ScrambledReader expects.
            file_.readRecordBody(offset, body, false);
            const int m = similar && c.patternMatch ? kPattern : method;
            if (japaneseKeyRate(body, counter, m, minRate) == KeyVerdict::kBelow) continue;
        }
        SentenceData record(pair);
        // Rating compares only the source side, so the target language is marked as needed for its
        // text alone.
        record.textOnlyLanguage = record.second->getLanguageSpec();
        file_.readSentenceData(record, offset);
        // The record is the authority on deletion. Dropping the entry from the index spares later
        // searches the read.
        if (record.status != kStatusLive) {
            indexes_.deleteEntry(c.index);  // deleted by another writer
            continue;
        }
        // The same choice as for the quick bigram test, so that both rate by one formula.
        const int m = similar && c.patternMatch ? kPattern : method;
        const int rate = diff->diffMatch(*record.first, nullptr, m, nullptr, nullptr, true);
        if (rate < minRate) continue;
        hits.push_back({c.index, record.first->getOriginalSentence(),
                        record.second->getOriginalSentence(), rate,
                        record.first->isPattern() || record.second->isPattern(),
                        std::move(record.data)});
    }
    // The limit applies to accepted hits after the loop. Results are then appended, leaving what
    // the caller's vector already held.
    if (hits.size() > resultLimit) hits.resize(static_cast<std::size_t>(resultLimit));
    for (auto& h : hits) results.push_back(std::move(h));
}

int TransMemDictImpl::searchEntries(int source, int target, const char* text, int method,
                                    int minRate, uint32_t maxResults, BufferHandle** result) {
    return guarded([&] {
        if (!text || !result) throw QuintException(-1001);
        const LangPair pair(LangPair::normalize(source, target));
        std::vector<MatchingResult> hits;
        searchEntries(pair, text, method, minRate, maxResults, hits);
        // The unique_ptr frees the buffer if packing throws. Only on success is it released to the
        // caller, who then owns it; on failure the result pointer is left untouched.
        auto body = std::make_unique<BufferBody>();
        body->getSerializer().storeCompoundContainer(hits);
        *result = body.release();
        return 0;
    });
}

void TransMemDictImpl::searchEntries(int source, int target, const std::string& text, int method,
                                     int minRate, uint32_t maxResults,
                                     std::vector<MatchingResult>& results) {
    const LangPair pair(LangPair::normalize(source, target));
    searchEntries(pair, text, method, minRate, maxResults, results);
}

uint32_t TransMemDictImpl::removeByIndex(uint32_t index) {
    const uint32_t offset = indexes_.getDataOffset(index);
    if (offset == kDeletedOffset) return 0;  // removing it again changes nothing
    // The record is invalidated before the index entry goes, so if the write throws, the index
    // still lists the entry.
    file_.invalidateSentenceData(offset);
    indexes_.deleteEntry(index);
    return 0;
}

int TransMemDictImpl::removeEntry(int source, int target, const char* sourceText,
                                  const char* targetText) {
    return guarded([&] {
        if (!sourceText || !targetText) throw QuintException(-1001);
        requireChangeable();
        const LangPair pair(LangPair::normalize(source, target));
        std::vector<MatchingResult> hits;
        searchEntries(pair, sourceText, kExact, 100, 0xFFFFFFFF, hits);
        // An exact search compares cooked words, which different texts may share, so both texts
        // are also compared byte for byte. Finding no such pair still returns 0.
        for (const MatchingResult& h : hits)
            if (h.targetSentence == targetText && h.sourceSentence == sourceText)
                removeByIndex(h.index);
        return 0;
    });
}

int TransMemDictImpl::removeEntry(uint32_t index) {
    return guarded([&] {
        requireChangeable();
        if (index >= indexes_.getSize()) throw QuintException(-1001);
        return static_cast<int>(removeByIndex(index));
    });
}

void TransMemDictImpl::readDictionaryData(uint32_t index, DictionaryData& out) {
    if (!file_.isOpen()) throw CannotOpenFile("dictionary is not open", "(none)", -2000);
    if (index >= indexes_.getSize()) throw QuintException(-1001);
    const uint32_t offset = indexes_.getDataOffset(index);
    // A deleted entry gives the same error as a number out of range.
    if (offset == kDeletedOffset) throw QuintException(-1001);
    const LangPair pair(file_.getLangSpec());
    SentenceData record(pair);
    record.textOnlyLanguage = kLanguageEnglish | kLanguageJapanese;  // only the texts are given out
    file_.readSentenceData(record, offset);
    // Another writer may have deleted the record while the index still lists it.
    if (record.status != kStatusLive) throw QuintException(-1001);
    // The English text is always given as the source, whatever direction a search used.
    out.sourceSentence = record.english().getOriginalSentence();
    out.targetSentence = record.japanese().getOriginalSentence();
    out.data = record.data;
}

int TransMemDictImpl::readDictionaryData(uint32_t index, BufferHandle** result) {
    return guarded([&] {
        if (!result) throw QuintException(-1001);
        DictionaryData d;
        readDictionaryData(index, d);
        auto body = std::make_unique<BufferBody>();
        auto& out = body->getSerializer();
        // IndexProxy::readDictionaryData unpacks in this same order: source, target, data block.
        out << d.sourceSentence << d.targetSentence;
        out.storeDataBlock(d.data.data(), d.data.size());
        *result = body.release();
        return 0;
    });
}

// ---------------------------------------------------------------------------------------------

namespace {
// The counterpart of guarded: error codes become exceptions again, and other results pass through.
int check(int result) {
    if (result < 0) throwExceptionByError(result);
    return result;
}
}  // namespace

void IndexProxy::readDictionaryData(DictionaryData& out) const {
    BufferProxy proxy;
    // The check comes first, since the buffer is filled in only when the engine succeeds.
    check(engine_->readDictionaryData(index_, proxy.handleSlot()));
    auto& in = proxy.getSerializer();
    in >> out.sourceSentence >> out.targetSentence;
    std::vector<unsigned char> bytes;
    in.loadDataBlock(bytes);
    out.data.assign(bytes.begin(), bytes.end());
}

void IndexProxy::removeEntry() const { check(engine_->removeEntry(index_)); }

int TransMemDictWrapper::createDictionary(const std::string& path) {
    return check(engine_->createDictionary(path.c_str()));
}
int TransMemDictWrapper::openDictionary(const std::string& path, bool writable, bool rebuild) {
    return check(engine_->openDictionary(path.c_str(), writable, rebuild));
}
int TransMemDictWrapper::closeDictionary() { return check(engine_->closeDictionary()); }
int TransMemDictWrapper::changeOpenMode(bool writable) {
    return check(engine_->changeOpenMode(writable));
}
int TransMemDictWrapper::saveUserHeaderInfo(const void* bytes, uint32_t length) {
    return check(engine_->saveUserHeaderInfo(bytes, length));
}
int TransMemDictWrapper::loadUserHeaderInfo(void* buffer, uint32_t capacity) {
    return check(engine_->loadUserHeaderInfo(buffer, capacity));
}
int TransMemDictWrapper::addEntry(Language_t source, Language_t target,
                                  const std::string& sourceText, const std::string& targetText,
                                  const std::vector<uint8_t>& data) {
    // The texts travel as C strings and end at their first zero byte, whereas the data goes with
    // its length and may contain zeros.
    return check(engine_->addEntry(source, target, sourceText.c_str(), targetText.c_str(),
                                   data.data(), static_cast<uint32_t>(data.size())));
}

void TransMemDictWrapper::searchEntries(Language_t source, Language_t target,
                                        const std::string& text, MatchingMethod_t method,
                                        int minRate, uint32_t maxResults,
                                        std::vector<MatchingResult>& results) {
    // This overload reports by exception and not by code, so there is no result to check.
    engine_->searchEntries(source, target, text, method, minRate, maxResults, results);
}

}  // namespace quintaris::engine::tm
