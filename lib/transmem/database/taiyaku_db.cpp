/*
 * Keeps pairs of original and translated sentences in an engine dictionary file, and searches,
 * adds and removes them. Open leaves the engine read-only; adding or removing a record switches it
 * to writable with Reopen(1), which reads the stored header afresh, and back with Reopen(3), which
 * writes the header with its new count. A continuous run stays writable in between. Searches
 * unpack the engine's candidates, check or score them through the scorer, and leave groups in
 * results_ or sameData_, where later calls find them by id.
 */
#include "transmem/database/taiyaku_db.h"

#include <cstring>
#include <filesystem>
#include <new>

#include "transmem/database/database_name.h"
#include "transmem/engine/trans_mem_dict.h"
#include "transmem/manager/string_utility.h"
#include "transmem/support/quint_exception.h"

namespace {

using namespace ntaiyaku;
namespace tme = quintaris::engine::tm;

// "ユーザ翻訳メモリ": the name of a new database called "user" (persistent format).
constexpr char kUserName[] =
    "\x83\x86\x81\x5B\x83\x55\x96\x7C\x96\xF3\x83\x81\x83\x82\x83\x8A";

// An error while asking counts as "not there", because exists returns false when it sets the error
// code.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The dictionary file and its index files.
void removeDatabaseFiles(const std::string& base) {
    // With an error code, remove does not throw for a file that was never made, so the loop goes
    // on to the remaining names.
    std::error_code ec;
    const std::string file = NTaiyakuDB::GetRecordFileFullPath(base);
    for (const std::string& p : {file, file + ".en.idx", file + ".ja.idx", file + ".en.units", file + ".ja.units"})
        std::filesystem::remove(p, ec);
}

// Language 1 is English; every other number is taken as Japanese.
tme::Language_t engineLanguage(int lang) { return lang == 1 ? tme::kEnglish : tme::kJapanese; }

}  // namespace

// Runs an engine call and turns exceptions into return codes: the engine's own exception gives its
// error code, lack of memory -1000, anything else -9999. The order of the handlers matters, as the
// last one would swallow the others.
template <class F>
int NTaiyakuDB::Guard(F&& f) {
    try {
        return f();
    } catch (const quintaris::exception::QuintException& e) {
        return e.getErrorCode();
    } catch (const std::bad_alloc&) {
        return -1000;
    } catch (...) {
        return -9999;
    }
}

NTaiyakuDB::NTaiyakuDB() : engine_(tme::createTranslationMemoryEngine()) {
    header_ = HeaderInfo();
}

NTaiyakuDB::~NTaiyakuDB() {
    // Close may still have to write the header and close the file, so it must run before the
    // engine is terminated.
    Close();
    if (engine_) engine_->terminate();
}

// ---- header -------------------------------------------------------------------------------

int NTaiyakuDB::WriteHeaderInfo(const HeaderInfo& header) {
    if (engine_ == nullptr) return -1000;
    unsigned char block[kUserHeaderSize];
    PackHeader(header, block, sizeof block);
    // Every switch of the engine back to read-only reloads its indexes: a writable engine
    // saves the block without switching at all.
    const bool writable = engineMode_ == 0 || engineMode_ == 1;
    if (!writable) {
        const int result = engine_->changeOpenMode(true);
        if (result != 0) return result;
    }
    // A failed save is reported, not dropped.
    const int saved = engine_->saveUserHeaderInfo(block, sizeof block);
    // The engine returns to read-only even after a failed save; the error of the save then takes
    // precedence over the result of this switch.
    const int result = writable ? 0 : engine_->changeOpenMode(false);
    return saved < 0 ? saved : result;
}

int NTaiyakuDB::ReadHeaderInfo(HeaderInfo* header) {
    if (engine_ == nullptr) return -1000;
    unsigned char block[kUserHeaderSize] = {};
    const int got = engine_->loadUserHeaderInfo(block, sizeof block);
    if (got < 0) return got;
    // A shorter answer, 0 included, is refused here, so the zero-filled rest of the block is never
    // unpacked as if it were a stored header.
    if (got != kUserHeaderSize) return -2002;
    return UnpackHeader(block, sizeof block, header);
}

int NTaiyakuDB::WriteHeader() {
    int result = WriteHeaderInfo(header_);
    if (result == 0) headerKnown_ = true;
    return result;
}

int NTaiyakuDB::ReadHeader() {
    // Reading goes into a local first, so that a failed read leaves header_ and its entry count as
    // they were.
    HeaderInfo h;
    int result = ReadHeaderInfo(&h);
    if (result < 0) return result;
    header_ = h;
    headerKnown_ = true;
    return 0;
}

int NTaiyakuDB::GetHeaderInfo(HeaderInfo* header) {
    if (!isOpen_) return -2000;
    int result = ReadHeader();
    if (result < 0) return result;
    if (header) *header = header_;
    return 0;
}

// The entry count in the caller's structure is ignored; the count known to this object is kept.
int NTaiyakuDB::SetHeaderInfo(const HeaderInfo& header) { return SetHeaderInfo(header, header_.nEntry); }

int NTaiyakuDB::SetHeaderInfo(const HeaderInfo& header, long nEntry) {
    if (!isOpen_) return -2000;
    // Stored records keep the form they were written in: the scrambling flag changes only
    // while the database holds no entry.
    const int scrambled = header_.isEncrypted;
    // Asks the engine for its own size and does not rely on the count in the header, which is only
    // a stored number.
    const bool hasEntries = engine_->size() > 0;
    // This overwrites the scrambling flag, which is why it was saved above. Version and count are
    // then set again, so the caller's values for them have no effect.
    header_ = header;
    if (hasEntries) header_.isEncrypted = scrambled;
    header_.version = 1;
    header_.nEntry = nEntry;
    return WriteHeader();
}

void NTaiyakuDB::ClearHeaderInfo() {
    header_ = HeaderInfo();
    header_.version = 1;
}

// Works through a separate object, leaving the caller's open database alone. Mode 3 never creates
// a file, so a missing database is an error. An error from reading takes precedence over one from
// closing.
int NTaiyakuDB::GetHeaderInfoOtherDB(const char* basePath, HeaderInfo* header) {
    NTaiyakuDB db;
    int result = db.Open(basePath, 3);
    if (result < 0) return result;
    result = db.GetHeaderInfo(header);
    int closed = db.Close();
    return result < 0 ? result : closed;
}

// A flag of 0 is refused before anything is opened. Mode 1 creates the database when no file is
// there, and fails with -2000 when the stored header marks it as not writable.
int NTaiyakuDB::SetHeaderInfoOtherDB(const char* basePath, const HeaderInfo& header, int flag) {
    if (flag == 0) return -1001;
    NTaiyakuDB db;
    int result = db.Open(basePath, 1);
    if (result < 0) return result;
    result = db.SetHeaderInfo(header);
    int closed = db.Close();
    return result < 0 ? result : closed;
}

// ---- open and close -----------------------------------------------------------------------

int NTaiyakuDB::OpenSub(int mode) {
    // Set before the outcome is known. WriteHeader needs it to see that a newly created dictionary
    // is already writable, and Close needs it to close the engine after a failed attempt.
    engineMode_ = mode;
    const std::string path = GetRecordFileFullPath(base_);
    int result;
    if (mode == 0) {
        // Only ever called when no file is there: an existing database is never replaced.
        result = fileExists(path) ? -2000 : engine_->createDictionary(path.c_str());
    } else {
        // Missing or damaged index files are rebuilt from the dictionary file; stale ones
        // catch up.
        result = engine_->openDictionary(path.c_str(), mode != 3, true);
    }
    if (result < 0) return -2000;
    // A new file receives header_ as the caller has prepared it; for an existing file the stored
    // header replaces header_.
    return mode == 0 ? WriteHeader() : ReadHeader();
}

// Switches the engine between writable (1) and read-only (3). It does nothing in a database opened
// for searching or when the mode is already the current one, so callers need not check first.
int NTaiyakuDB::Reopen(int mode) {
    if (forSearching_ || engineMode_ == mode) return 0;
    if (mode == 1) {
        // Another manager may have written the same file since: with the write lock taken, the
        // stored header (its count above all) is the one to go on from. Our own changes were
        // written when they were made.
        const int result = engine_->changeOpenMode(true);
        if (result != 0) return result;
        engineMode_ = 1;
        ReadHeader();
        return 0;
    }
    // Must come before engineMode_ changes: while that still names a writable mode, the header is
    // saved without an extra switch, and the new count is stored before the engine becomes
    // read-only.
    WriteHeader();
    engineMode_ = mode;
    return engine_->changeOpenMode(false);
}

// Opens for searching (mode 3) or for writing (mode 1). Both start with a read-only open, because
// the stored header must be read before it is known whether the database may be written. Only mode
// 1 creates a missing database.
int NTaiyakuDB::Open(const char* basePath, int mode) {
    // The database open so far is closed first, and an error in doing so ends the call with the
    // new one untouched.
    int result = Close();
    if (result < 0) return result;
    if (engine_ == nullptr) return -1000;
    if (mode != 3 && mode != 1) return -1001;
    if (basePath == nullptr) return -1001;
    forSearching_ = mode == 3;
    try {
        base_ = basePath;
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    // Asked before the engine is started: a file that exists but cannot be opened must lead to an
    // error and not to the creation of a new database.
    const bool existed = fileExists(GetRecordFileFullPath(base_));
    result = OpenSub(3);
    if (result >= 0) {
        if (mode == 1 && !header_.isWritable) {
            // isOpen_ is still false here, so this Close closes the engine without writing the
            // header back.
            Close();
            return -2000;
        }
    } else if (mode == 3 || existed) {
        Close();
        return result;
    } else {
        ClearHeaderInfo();
        DatabaseNameFromPath(base_, kUserName, header_.name, sizeof header_.name);
        forSearching_ = false;
        result = OpenSub(0);
        // Creation leaves the engine writable. Switching to read-only puts a new database into the
        // same state as one that existed before.
        if (result >= 0) result = Reopen(3);
        if (result < 0) {
            // Close clears base_, so the path is copied first; the files can be removed only after
            // the engine has let go of them.
            const std::string keep = base_;
            Close();
            removeDatabaseFiles(keep);
            return result;
        }
    }
    forSearching_ = mode == 3;
    engineMode_ = 3;
    requestedMode_ = mode;
    continuous_ = false;
    isOpen_ = true;
    return 0;
}

// Can be called again on a closed database: mode 4 means that the engine has no file, and the
// remaining steps only reset state. Results of earlier searches are dropped, so their ids can no
// longer be looked up.
int NTaiyakuDB::Close() {
    results_.Clear();
    sameData_.Clear();
    current_ = &results_;
    int result = 0;
    if (engine_ != nullptr && engineMode_ != 4) {
        // A header that could not be read is never written back.
        if (isOpen_ && !forSearching_ && headerKnown_) result = WriteHeader();
        // The dictionary is closed even when the header could not be written; the first of the two
        // errors is the one returned.
        int closed = engine_->closeDictionary();
        if (result == 0) result = closed;
    }
    base_.clear();
    isOpen_ = false;
    headerKnown_ = false;
    requestedMode_ = engineMode_ = 4;
    continuous_ = false;
    return result;
}

// ---- settings -----------------------------------------------------------------------------

int NTaiyakuDB::SetMaximumResults(int n) {
    if (n < 0) return -1001;
    // The searches ask the engine for twice this number of candidates, so a limit of 50 requests
    // 100.
    maxResults_ = n;
    return 0;
}

int NTaiyakuDB::SetCutOffPoint(int p) {
    if (p < 0 || p > 100) return -1001;
    cutOff_ = p;
    return 0;
}

void NTaiyakuDB::SetStopCallBack(StopCallBack fn) {
    stop_ = fn;
    // The engine gets the callback too, so that a search can be stopped while it is still inside
    // the engine and not just in the loops here.
    if (engine_) engine_->setUserStopCallbackFunc(fn);
}

bool NTaiyakuDB::StopCheck(std::size_t i) {
    // The callback is asked at 0, 100, 200 and so on. A stop is remembered in stopped_, so the
    // calls in between report it as well, until a new search resets it.
    if (i % 100 == 0 && stop_ && stop_() != 0) stopped_ = 1;
    return stopped_ != 0;
}

bool NTaiyakuDB::StoppedInEngine() {
    // The engine ends a stopped search quietly; asking once more tells a stop from a short
    // answer. It counts as the check before the first candidate.
    return StopCheck(0);
}

// ---- records ------------------------------------------------------------------------------

int NTaiyakuDB::GetRecord(std::uint32_t index, OneTaiyaku* record, bool passEmpty) {
    return Guard([&] {
        tme::DictionaryData data;
        tme::TransMemDictWrapper(engine_).makeIterator(index).readDictionaryData(data);
        return UnpackEntry(index, data.data, record, passEmpty);
    });
}

// Checks and unpacks the raw bytes of one entry. Returns 0 for a record, 1 for an empty entry when
// passEmpty is set, and a negative code for damaged data. Unscrambling happens in place, so the
// same bytes must not be passed in twice.
int NTaiyakuDB::UnpackEntry(std::uint32_t index, std::vector<unsigned char>& bytes,
                            OneTaiyaku* record, bool passEmpty) {
    // The walk passes over an entry whose length field is 0.
    if (passEmpty && bytes.size() >= 2 && bytes[0] == 0 && bytes[1] == 0) return 1;
    if (bytes.size() < 8) return -2002;
    // The length field has its high byte first and counts the whole record: 0x01 0x2C stands for
    // 300 bytes.
    if (((unsigned{bytes[0]} << 8) | bytes[1]) != bytes.size()) return -2002;
    // The first 8 bytes are stored plain, which lets the length be checked beforehand. The
    // scrambling positions count from byte 8, just as in EnterSub.
    if (header_.isEncrypted) Cryptographer().Decrypt(bytes.data() + 8, bytes.size() - 8);
    int result = UnpackRecord(bytes.data(), bytes.size(), record);
    if (result < 0) return result;
    record->entryIndex = static_cast<long>(index);
    // The id is the engine index shifted by a fixed base; EnterSub forms it in the same way, so
    // both name the same record.
    record->id = static_cast<long>(index) + kRecordIdBase;
    return 0;
}

int NTaiyakuDB::SetUpForEachTaiyaku() {
    if (!isOpen_) return -9998;
    // Starts the walk over all entries; GetEachTaiyaku then moves walk_ on with each call and
    // reports problems through walkError_.
    walk_ = engine_->begin();
    walkError_ = 0;
    return 0;
}

NTaiyakuDB::Taiyaku* NTaiyakuDB::GetEachTaiyaku() {
    if (!isOpen_) {
        walkError_ = -9998;
        return nullptr;
    }
    while (walk_ < engine_->end()) {
        const std::uint32_t index = walk_;
        // The walk moves on before the record is read, so after a damaged record the next call
        // continues with the following entry instead of failing on the same one again.
        walk_ = engine_->getNextValidEntryIndex(index);
        OneTaiyaku record;
        const int result = GetRecord(index, &record, true);
        if (result == 1) continue;
        if (result < 0) {
            walkError_ = result;
            return nullptr;
        }
        Taiyaku* group = Taiyaku::Make(record, 100);
        if (group == nullptr) walkError_ = -1000;
        return group;
    }
    // Null with walkError_ still 0 means that the walk has reached its end; with a negative
    // walkError_ it means a failure.
    return nullptr;
}

// ---- registration -------------------------------------------------------------------------

int NTaiyakuDB::SetUpForContinuousEnter() {
    if (!isOpen_) return -9998;
    if (forSearching_) return -4052;
    if (continuous_) return 0;
    int result = Reopen(1);
    if (result < 0) return result;
    // While this is set, EnterSub and Remove leave out their own switches, and the engine stays
    // writable from one record to the next.
    continuous_ = true;
    return 0;
}

int NTaiyakuDB::EndOfContinuousEnter() {
    if (!continuous_) return 0;
    // Cleared before the switch, so that the object leaves the continuous state even when one of
    // the next two steps fails.
    continuous_ = false;
    // This writes the header with the count gathered during the run. The indexes are flushed even
    // if it fails, and its error is preferred over that of the flush.
    int result = Reopen(3);
    int flushed = engine_->flushIndexes();
    return result < 0 ? result : (flushed < 0 ? flushed : 0);
}

// Packs and stores one pair and fills in the ids that the caller asked for. Packing comes before
// the switch to writable, so a record that cannot be packed leaves the engine untouched.
int NTaiyakuDB::EnterSub(const Sentence& original, const Sentence& translated,
                         const TaiyakuInput& meta, long* groupId, long* recordId) {
    OneTaiyaku record;
    record.original = SentenceAndWords(original.text.c_str(), original.lang, original.isKey);
    static_cast<Sentence&>(record.translated) = translated;
    record.translated.person = meta.person;
    record.translated.filename = meta.filename;
    record.translated.comment = meta.comment;
    record.translated.date = meta.date;
    // Only the low 16 bits are kept: 0x12345 is stored as 0x2345.
    record.translated.info = meta.info & 0xFFFF;
    std::vector<unsigned char> packed;
    int result = PackRecord(original, record.translated, packed, &record.translationFlagOffset);
    if (result < 0) return result;
    record.length = packed.size();
    // The length field in the first 8 bytes must stay readable for UnpackEntry. The engine
    // receives the sentences separately as plain text in addEntry, so scrambling the record does
    // not affect them.
    if (header_.isEncrypted) Cryptographer().Encrypt(packed.data() + 8, packed.size() - 8);
    if (!continuous_ && (result = Reopen(1)) < 0) return result;
    result = engine_->addEntry(engineLanguage(original.lang), engineLanguage(translated.lang),
                               original.text.c_str(), translated.text.c_str(), packed.data(),
                               static_cast<std::uint32_t>(packed.size()));
    // A result of 0 or more is the index of the new entry, so 0 is a success and not an empty
    // answer.
    if (result >= 0) {
        // The count changes in memory only; Reopen(3) stores it, either below or at the end of a
        // continuous run.
        ++header_.nEntry;
        record.entryIndex = result;
        record.id = result + kRecordIdBase;
        // The record joins the groups in results_ only when a group id is wanted, which also makes
        // it available to later lookups by id.
        if (groupId) {
            Taiyaku* group = results_.Merge(record);
            if (group == nullptr)
                result = -1000;
            else
                *groupId = group->GetID();
        }
        if (recordId) *recordId = record.id;
    }
    // Reached after a failed addEntry as well, so that an error does not leave the engine
    // writable.
    int back = continuous_ ? 0 : Reopen(3);
    return result < 0 ? result : (back < 0 ? back : 0);
}

int NTaiyakuDB::Enter(const Sentence& original, const Sentence& translated, const char* person,
                      const char* filename, const char* comment, std::int32_t date, int info,
                      long* groupId1, long* recordId1, long* groupId2, long* recordId2) {
    TaiyakuInput in;
    in.original = original;
    in.translated = translated;
    // Null is accepted for the three texts and becomes an empty string, since std::string must not
    // be built from a null pointer.
    in.person = person ? person : "";
    in.filename = filename ? filename : "";
    in.comment = comment ? comment : "";
    in.date = date;
    in.info = info;
    return Enter(in, groupId1, recordId1, groupId2, recordId2);
}

// Stores the pair in its tag form and, when both sides report 1 from the replacement, a second
// time in its value form. The second record is left out if the database already holds it.
int NTaiyakuDB::Enter(const TaiyakuInput& input, long* groupId1, long* recordId1,
                      long* groupId2, long* recordId2) {
    if (!isOpen_) return -9998;
    if (forSearching_) return -4052;
    // Set to 0 at once, so that the caller can tell from the second ids whether a second record
    // was made.
    for (long* p : {groupId2, recordId2})
        if (p) *p = 0;
    const std::size_t cap1 = input.original.text.size() + 1;
    const std::size_t cap2 = input.translated.text.size() + 1;
    std::string tag1(cap1, '\0'), value1(cap1, '\0'), tag2(cap2, '\0'), value2(cap2, '\0');
    const int tags1 = NPatternTagChecker::ReplaceTagWithValue(input.original.text.c_str(), tag1.data(),
                                                              cap1, value1.data(), cap1);
    const int tags2 = NPatternTagChecker::ReplaceTagWithValue(input.translated.text.c_str(),
                                                              tag2.data(), cap2, value2.data(), cap2);
    if (tags1 < 0 || tags2 < 0) return -1000;
    const Sentence o(tag1.c_str(), input.original.lang, input.original.isKey);
    const Sentence t(tag2.c_str(), input.translated.lang, input.translated.isKey);
    int result = EnterSub(o, t, input, groupId1, recordId1);
    if (result < 0 || !(tags1 == 1 && tags2 == 1)) return result;
    const Sentence vo(value1.c_str(), input.original.lang, input.original.isKey);
    const Sentence vt(value2.c_str(), input.translated.lang, input.translated.isKey);
    // Passing no list makes this a plain yes-or-no question. A pair that is already there counts
    // as success and returns 0.
    result = HasSameDataSub(vo, vt, nullptr);
    if (result != 0) return result < 0 ? result : 0;
    return EnterSub(vo, vt, input, groupId2, recordId2);
}

// ---- searches -----------------------------------------------------------------------------

void NTaiyakuDB::ClearSearchResult() {
    results_.Clear();
    sameData_.Clear();
    current_ = &results_;
}

// Finds entries with q on one side and, if given, other on the opposite side. Returns 1 when
// something was found, 0 when nothing was or the search was stopped, and a negative code on
// failure. With a list, the hits are added to it as one group.
int NTaiyakuDB::ExactSearchSub(const Sentence& q, const Sentence* other, TaiyakuList* list) {
    if (!continuous_) {
        int r = Reopen(3);
        if (r < 0) return r;
    }
    std::vector<tme::MatchingResult> candidates;
    int result = Guard([&] {
        tme::TransMemDictWrapper(engine_).searchEntries(
            engineLanguage(q.lang), engineLanguage(q.lang == 1 ? 2 : 1), q.text, tme::kExact, 100,
            static_cast<std::uint32_t>(2 * maxResults_), candidates);
        return 0;
    });
    if (result < 0) return result;
    // This uses up the check for candidate 0, which is why the loop below asks only from i = 1 on.
    if (StoppedInEngine()) return 0;
    OneTaiyakuList kept;
    const auto qCompare = scorer_.GetComparator(q.lang);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0 && StopCheck(i)) return 0;
        OneTaiyaku record;
        if ((result = UnpackEntry(candidates[i].index, candidates[i].data, &record)) < 0)
            return result;
        auto equalsOther = [&](const Sentence& side) {
            return scorer_.GetComparator(other->lang)(side.text.c_str(), other->text.c_str()) == 0;
        };
        // The engine only proposes candidates; the scorer's comparator, which depends on the
        // search mode, decides. A side can be found only if it is marked as a key.
        if (record.original.isKey && qCompare(record.original.text.c_str(), q.text.c_str()) == 0) {
            if (other && !equalsOther(record.translated)) continue;
        } else if (record.translated.isKey &&
                   qCompare(record.translated.text.c_str(), q.text.c_str()) == 0) {
            if (other && !equalsOther(record.original)) continue;
            // The hit was on the translated side, so the sides change places and the sentence that
            // was searched for stands as the original in every kept record.
            record.SwapOriginalAndTranslated();
        } else {
            continue;
        }
        kept.SortingAdd(std::move(record));
    }
    if (kept.GetNData() == 0) return 0;
    if (list) {
        Taiyaku* group = Taiyaku::Make(kept.GetList().data(), kept.GetNData(), 100, 0);
        if (group == nullptr) return -1000;
        list->Add(group);
    }
    return 1;
}

int NTaiyakuDB::ExactSearch(const Sentence& q) {
    stopped_ = 0;
    ClearSearchResult();
    if (!isOpen_) return -9998;
    int result = ReadHeader();
    if (result < 0) return result;
    result = ExactSearchSub(q, nullptr, &results_);
    current_ = &results_;
    return result;
}

int NTaiyakuDB::HasSameDataSub(const Sentence& a, const Sentence& b, TaiyakuList* list) {
    const Mode saved = scorer_.GetSearchMode();
    // The check for existing data must not depend on the mode chosen for searching, so the default
    // mode applies meanwhile; the caller's mode is put back before the single return.
    scorer_.SetSearchMode(Mode{});
    const std::size_t capA = a.text.size() + 1, capB = b.text.size() + 1;
    std::string tagA(capA, '\0'), valueA(capA, '\0'), tagB(capB, '\0'), valueB(capB, '\0');
    int result = -1000;
    // Replaces tags in the same way as Enter, so that the texts are compared in the form in which
    // records were stored.
    if (NPatternTagChecker::ReplaceTagWithValue(a.text.c_str(), tagA.data(), capA, valueA.data(), capA) >= 0 &&
        NPatternTagChecker::ReplaceTagWithValue(b.text.c_str(), tagB.data(), capB, valueB.data(), capB) >= 0) {
        const Sentence ta(tagA.c_str(), a.lang, a.isKey), tb(tagB.c_str(), b.lang, b.isKey);
        // The side in language 1 serves as the query, so the answer does not depend on the order
        // in which the two sentences were given.
        result = a.lang == 1 ? ExactSearchSub(ta, &tb, list) : ExactSearchSub(tb, &ta, list);
    }
    scorer_.SetSearchMode(saved);
    return result;
}

int NTaiyakuDB::HasSameData(const Sentence& a, const Sentence& b) {
    stopped_ = 0;
    ClearSearchResult();
    if (!isOpen_) return -9998;
    // In a continuous run header_ is ahead of the stored block, which is written at the end of the
    // run; reading it back here would lose the new count.
    if (!continuous_) {
        int r = ReadHeader();
        if (r < 0) return r;
    }
    int result = HasSameDataSub(a, b, &sameData_);
    current_ = &sameData_;
    return result;
}

// Searches for similar sentences with one of the methods 1 to 4. The engine delivers candidates,
// the scorer groups and rates them against the query, and the return value is the number of groups
// in results_, 0 after a stop, or a negative code.
int NTaiyakuDB::LooseSearch(const Sentence& q, int method) {
    stopped_ = 0;
    ClearSearchResult();
    if (!isOpen_) return -9998;
    if (method < 1 || method > 4) return -1001;
    int result = ReadHeader();
    if (result < 0) return result;
    SentenceAndWords query(q.text.c_str(), q.lang, q.isKey);
    // The query is cut into words once here, so that scoring can use them for all candidates.
    if ((result = scorer_.GetWords(query.text, query.lang, &query.words)) < 0) return result;
    if (!continuous_ && (result = Reopen(3)) < 0) return result;
    std::vector<tme::MatchingResult> candidates;
    result = Guard([&] {
        tme::TransMemDictWrapper(engine_).searchEntries(
            engineLanguage(q.lang), engineLanguage(q.lang == 1 ? 2 : 1), q.text,
            static_cast<tme::MatchingMethod_t>(method), cutOff_,
            static_cast<std::uint32_t>(2 * maxResults_), candidates);
        return 0;
    });
    if (result < 0) return result;
    if (StoppedInEngine()) return 0;
    std::vector<OneTaiyaku> chain;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0 && StopCheck(i)) {
            results_.Clear();
            return 0;
        }
        OneTaiyaku record;
        if ((result = UnpackEntry(candidates[i].index, candidates[i].data, &record)) < 0)
            return result;
        // An entry may have been stored in the opposite direction; after the swap the original is
        // in the language of the query, as scoring compares like with like.
        if (record.original.lang != q.lang && record.translated.lang == q.lang)
            record.SwapOriginalAndTranslated();
        record.isPattern = candidates[i].isPattern ? 1 : 0;
        try {
            chain.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            return -1000;
        }
    }
    // The engine is given the cut-off point for every method, but the scorer applies it for
    // methods 3 and 4 and gets 0 for 1 and 2.
    const int threshold = method >= 3 ? cutOff_ : 0;
    std::size_t groups = 0;
    result = scorer_.GroupAndScore(chain, query, threshold,
                                   [&] { return StopCheck(groups++); }, &results_);
    if (result < 0) return result;
    current_ = &results_;
    results_.Rewind();
    return results_.GetNTaiyaku();
}

// Hands out a copy of the current group from the list that the last search filled, so changes to
// it do not reach the stored results. Null when there is no current group.
NTaiyakuDB::Taiyaku* NTaiyakuDB::GetOneTaiyaku() {
    Taiyaku* group = current_->GetCurrent();
    return group ? group->Clone() : nullptr;
}

NTaiyakuDB::Taiyaku* NTaiyakuDB::GetOneTaiyakuByID(long id) {
    // Stays -1 when the id names a whole group; otherwise FindByID sets the position of the single
    // translation, and the copy is limited to that one.
    int translation = -1;
    Taiyaku* group = sameData_.FindByID(id, &translation);
    if (group == nullptr) group = results_.FindByID(id, &translation);
    if (group == nullptr) return nullptr;
    return translation >= 0 ? group->PartialClone(translation) : group->Clone();
}

// ---- removal ------------------------------------------------------------------------------

int NTaiyakuDB::RemoveOneTaiyaku(Taiyaku::Translated& t) {
    // A record that is already gone counts as success and returns before the count is touched, so
    // it is not subtracted twice.
    if (t.IsRemoved()) return 0;
    if (t.GetOriginalID() < 0) return -9998;
    int result = Guard([&] {
        tme::TransMemDictWrapper(engine_)
            .makeIterator(static_cast<std::uint32_t>(t.GetOriginalID()))
            .removeEntry();
        return 0;
    });
    if (result < 0) return result;
    --header_.nEntry;
    // Marked only after the engine has removed the entry; after a failure the record still counts
    // as present and can be tried again.
    t.SetRemoved();
    return 0;
}

// Removes a single translation or a whole group, depending on what the id names. The id must come
// from the results still held in sameData_ or results_; an unknown one gives -1001.
int NTaiyakuDB::Remove(long id) {
    if (!isOpen_) return -9998;
    if (forSearching_) return -4052;
    int translation = -1;
    bool inSameData = true;
    Taiyaku* group = sameData_.FindByID(id, &translation);
    if (group == nullptr) {
        inSameData = false;
        group = results_.FindByID(id, &translation);
    }
    if (group == nullptr) return -1001;
    // Must come before any removal, because Reopen(1) replaces header_ with the stored one and
    // would undo a count already lowered.
    int reopened = continuous_ ? 0 : Reopen(1);
    if (reopened < 0) return reopened;
    int result = 0;
    if (translation >= 0) {
        result = RemoveOneTaiyaku(*group->GetTranslated(translation));
    } else {
        // The loop ends at the first failure. Translations removed up to then stay marked, but the
        // group itself is marked only when all of them are gone.
        for (int i = 0; i < group->GetNTranslateds() && result == 0; ++i)
            result = RemoveOneTaiyaku(*group->GetTranslated(i));
        if (result == 0) group->SetRemoved();
    }
    // Runs after a failure too: it stores the count for what was in fact removed and makes the
    // engine read-only again.
    reopened = continuous_ ? 0 : Reopen(3);
    if (inSameData && result == 0) {
        // Keep the search results in step with what was removed.
        int other = -1;
        if (Taiyaku* twin = results_.FindByID(id, &other)) {
            if (other >= 0)
                twin->GetTranslated(other)->SetRemoved();
            else
                twin->SetRemoved();
        }
    }
    return result < 0 ? result : reopened;
}
