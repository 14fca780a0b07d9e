/*
 * Keeps translation pairs in a record file, a header block followed by variable-length records,
 * beside an index file that leads from a text to record positions. A record's file position serves
 * as its group ID, and that position plus an offset inside the record as its record ID. Searches
 * take positions from the index, read the records, then compare or score them into results_, which
 * fetching and removal by ID work on. Changes switch both files to mode 1 and back to mode 3,
 * unless a continuous registration holds them in mode 1. header_ and endPosition_ mirror the
 * record file and are refreshed at the start of a search.
 */
#include "transmem/database/taiyaku_db1.h"

#include <cstring>
#include <filesystem>
#include <new>

#include "transmem/database/big_endian.h"
#include "transmem/database/database_name.h"
#include "transmem/database/taiyaku_scorer.h"
#include "transmem/manager/string_utility.h"

namespace {

using namespace ntaiyaku;

// "ﾕｰｻﾞ翻訳ﾒﾓﾘ": the name of a new database called "user" (persistent format).
constexpr char kUserName[] = "\xD5\xB0\xBB\xDE\x96\x7C\x96\xF3\xD2\xD3\xD8";


// The error code overload does not throw; a path that cannot be examined counts as missing.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

// A failure of Close is lost here, so a caller that needs the result has to call Close itself
// first.
NTaiyakuDB1::~NTaiyakuDB1() { Close(); }

// ---- header -------------------------------------------------------------------------------

int NTaiyakuDB1::ReadHeader() {
    unsigned char block[kHeaderSize];
    if (std::fseek(file, 0, SEEK_SET) != 0) return -2003;
    if (std::fread(block, 1, sizeof block, file) != sizeof block) return -2002;
    // Unpacking goes into a local, so a short or unreadable block leaves header_ as it was.
    HeaderInfo h;
    int result = UnpackHeader(block, sizeof block, &h);
    if (result < 0) return result;
    header_ = h;
    return 0;
}

int NTaiyakuDB1::WriteHeader() {
    unsigned char block[kHeaderSize];
    PackHeader(header_, block, sizeof block);
    if (std::fseek(file, 0, SEEK_SET) != 0) return -2003;
    // The flush makes a write error show up here as -2004 instead of at some later call.
    if (std::fwrite(block, 1, sizeof block, file) != sizeof block || std::fflush(file) != 0)
        return -2004;
    return 0;
}

int NTaiyakuDB1::GetHeaderInfo(HeaderInfo* header) {
    if (file == nullptr) return -2000;
    int result = ReadHeader();
    if (result < 0) return result;
    if (header) *header = header_;
    return 0;
}

int NTaiyakuDB1::SetHeaderInfo(const HeaderInfo& header) { return SetHeaderInfo(header, header_.nEntry); }

// Takes the caller's fields but sets the version, the count and, once records exist, the
// scrambling flag itself. During a continuous registration the files are in mode 1 already and
// stay there.
int NTaiyakuDB1::SetHeaderInfo(const HeaderInfo& header, long nEntry) {
    if (file == nullptr) return -9998;
    if (forSearching_) return -4052;
    // Switch first: reopening reads the stored header again.
    int result = continuous_ ? 0 : Reopen(1);
    if (result < 0) return result;
    // Stored records keep the form they were written in: the scrambling flag changes only
    // while the file holds no record.
    const int scrambled = header_.isEncrypted;
    header_ = header;
    // The test is on file length, not on the count: removed records still occupy their bytes, so a
    // file whose records were all removed keeps its flag too.
    if (endPosition_ > kHeaderSize) header_.isEncrypted = scrambled;
    header_.version = 1;
    header_.nEntry = nEntry;
    result = WriteHeader();
    // Runs after a failed write as well, so the files do not stay in mode 1; the write error takes
    // precedence over an error from switching back.
    int back = continuous_ ? 0 : Reopen(3);
    return result < 0 ? result : back;
}

// Reads the header through a stream of its own, so neither an open database nor the index file is
// needed.
int NTaiyakuDB1::GetHeaderInfo(const char* basePath, HeaderInfo* header) {
    if (basePath == nullptr) return -1001;
    std::FILE* f = std::fopen(GetRecordFileFullPath(basePath).c_str(), "rb");
    if (f == nullptr) return -2000;
    unsigned char block[kHeaderSize];
    int result = std::fread(block, 1, sizeof block, f) == sizeof block
                     ? UnpackHeader(block, sizeof block, header)
                     : -2002;
    if (std::fclose(f) != 0 && result == 0) result = -2001;
    return result;
}

// ---- open and close -----------------------------------------------------------------------

int NTaiyakuDB1::OpenSub(int subMode) {
    int result = index_.Open(GetIndexFileFullPath(base_).c_str(), subMode);
    if (result < 0) return result;
    result = NFileIOBase::Open(GetRecordFileFullPath(base_).c_str(), subMode);
    if (result < 0) {
        index_.Close();
        return result;
    }
    return GetFileEndPosition(&endPosition_);
}

int NTaiyakuDB1::Reopen(int subMode) {
    // A database opened for searching keeps its mode, and with no file open there is nothing to
    // switch; both count as success.
    if (forSearching_ || file == nullptr) return 0;
    if (mode == subMode) return 0;
    int result = index_.Reopen(subMode);
    if (result < 0) return result;
    result = NFileIOBase::Reopen(subMode);
    if (result < 0) return result;
    // The end is measured again after the switch because the bounds check in GetRecord and the
    // walk both rely on it.
    return GetFileEndPosition(&endPosition_);
}

// Closes the current database before looking at the arguments, so even a call refused with -1001
// leaves nothing open. A database for registering also rests in mode 3 between changes; openMode
// decides whether changes are allowed and whether a missing file is created.
int NTaiyakuDB1::Open(const char* basePath, int openMode) {
    int result = Close();
    if (result < 0) return result;
    if (openMode != 3 && openMode != 1) return -1001;
    if (basePath == nullptr) return -1001;
    try {
        base_ = basePath;
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    forSearching_ = openMode == 3;
    const std::string recordPath = GetRecordFileFullPath(base_);
    const std::string indexPath = GetIndexFileFullPath(base_);
    // Noted before any opening, so that a record file that exists but fails to open is reported as
    // an error and not taken for a new database.
    const bool existed = fileExists(recordPath);
    result = OpenSub(3);
    if (result >= 0) {
        if (openMode == 1 && !header_.isWritable) {
            Close();
            return -2000;
        }
    } else if (openMode == 3 || existed) {
        Close();
        return result;
    } else {
        // A new database. Anything this opening made is removed again when it fails half-way.
        const bool indexExisted = fileExists(indexPath);
        header_ = HeaderInfo();
        header_.version = 1;
        ntaiyaku::DatabaseNameFromPath(base_, kUserName, header_.name, sizeof header_.name);
        result = OpenSub(0);
        // A new database is brought to the same resting mode as an existing one before Open
        // reports success.
        if (result >= 0) result = Reopen(3);
        if (result < 0) {
            // Close clears base_, so the path is copied first for the removals below.
            const std::string keep = base_;
            Close();
            std::error_code ec;
            // This branch is reached only when the record file was missing beforehand, so it can
            // be removed without a test. The index file may have been there already and is then
            // left in place.
            std::filesystem::remove(GetRecordFileFullPath(keep), ec);
            if (!indexExisted) std::filesystem::remove(GetIndexFileFullPath(keep), ec);
            return result;
        }
    }
    requestedMode_ = openMode;
    continuous_ = false;
    isOpen_ = true;
    return 0;
}

// Closes both files even if the first close fails, and reports the index error ahead of the file
// error. Search results go too, since their IDs are positions in the file being closed.
int NTaiyakuDB1::Close() {
    results_.Clear();
    int indexResult = index_.Close();
    int fileResult = NFileIOBase::Close();
    base_.clear();
    isOpen_ = false;
    requestedMode_ = 4;
    continuous_ = false;
    return indexResult < 0 ? indexResult : fileResult;
}

// ---- records ------------------------------------------------------------------------------

int NTaiyakuDB1::GetRecord(long position, OneTaiyaku* record) {
    if (std::fseek(file, position, SEEK_SET) != 0) return -2003;
    unsigned char head[8];
    if (std::fread(head, 1, sizeof head, file) != sizeof head) return -2002;
    const unsigned length = get16(head);
    // With the end at 1049, a record at 1000 may be 49 bytes long but not 50. A removed record has
    // length 0 here and is refused as well, which is why the walk tests for that before calling
    // GetRecord.
    if (length < 10 || position + static_cast<long>(length) > endPosition_) return -2002;
    std::vector<unsigned char> data;
    try {
        data.resize(length);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    std::memcpy(data.data(), head, sizeof head);
    if (std::fread(data.data() + 8, 1, length - 8, file) != length - 8) return -2002;
    // Scrambling starts at byte 8, matching EnterSub; the first eight bytes stay readable so the
    // length is known beforehand.
    if (header_.isEncrypted) Cryptographer().Decrypt(data.data() + 8, length - 8);
    int result = UnpackRecord(data.data(), length, record);
    if (result < 0) return result;
    record->entryIndex = position;
    // A record at 1000 whose flag offset is 24 gets the ID 1024, the same sum EnterSub hands out
    // at registration.
    record->id = position + static_cast<long>(record->translationFlagOffset);
    return 0;
}

// Makes one step of the walk. The result is -1 at the end, another negative code on failure, and 0
// otherwise, with got telling whether a record was read or a removed one was passed over.
int NTaiyakuDB1::GetRecordFromCurrent(OneTaiyaku* record, bool* got) {
    *got = false;
    if (walkPosition_ >= endPosition_) return -1;  // the end
    // The walk keeps its own position and seeks each time, so other reads between two steps do not
    // disturb it.
    if (std::fseek(file, walkPosition_, SEEK_SET) != 0) return -2003;
    unsigned char head[8];
    if (std::fread(head, 1, sizeof head, file) != sizeof head) return -2002;
    unsigned length = get16(head);
    if (length == 0) {
        // A removed record keeps its length in bytes 2 and 3.
        length = get16(head + 2);
        // The same bounds as for a live record. The minimum of 10 also guarantees that the walk
        // moves forward and cannot loop on a zero length.
        if (length < 10 || walkPosition_ + static_cast<long>(length) > endPosition_) return -2002;
        walkPosition_ += length;
        return 0;
    }
    int result = GetRecord(walkPosition_, record);
    if (result < 0) return result;
    walkPosition_ += length;
    *got = true;
    return 0;
}

// Starts the walk behind the header and measures the end once; the steps stop at that end.
int NTaiyakuDB1::SetUpForEachTaiyaku() {
    if (file == nullptr) return -9998;
    if (std::fseek(file, kHeaderSize, SEEK_SET) != 0) return -2003;
    int result = GetFileEndPosition(&endPosition_);
    if (result < 0) return result;
    walkPosition_ = kHeaderSize;
    walkError_ = 0;
    return 0;
}

NTaiyakuDB1::Taiyaku* NTaiyakuDB1::GetEachTaiyaku() {
    if (file == nullptr) {
        walkError_ = -9998;
        return nullptr;
    }
    for (;;) {
        OneTaiyaku record;
        bool got = false;
        int result = GetRecordFromCurrent(&record, &got);
        if (result < 0) {
            // Null is returned both at the end and on failure; walkError_ tells them apart, with 0
            // for the end.
            walkError_ = result == -1 ? 0 : result;
            return nullptr;
        }
        if (!got) continue;
        Taiyaku* group = Taiyaku::Make(record, 100);
        if (group == nullptr) walkError_ = -1000;
        return group;
    }
}

// ---- registration -------------------------------------------------------------------------

int NTaiyakuDB1::SetUpForContinuousEnter() {
    if (file == nullptr) return -9998;
    if (forSearching_) return -4052;
    if (continuous_) return 0;
    int result = Reopen(1);
    if (result < 0) return result;
    continuous_ = true;
    return 0;
}

int NTaiyakuDB1::EndOfContinuousEnter() {
    if (!continuous_) return 0;
    // Cleared before the switch, so later changes do their own switching even if Reopen fails.
    continuous_ = false;
    return Reopen(3);
}

// Writes one record and then its index entry. Packing and scrambling come before the mode switch,
// so a pair that cannot be packed leaves the files untouched.
int NTaiyakuDB1::EnterSub(const Sentence& original, const Sentence& translated,
                          const TaiyakuInput& meta, long* groupId, long* recordId) {
    SentenceCommonInfo t;
    static_cast<Sentence&>(t) = translated;
    t.person = meta.person;
    t.filename = meta.filename;
    t.comment = meta.comment;
    t.date = meta.date;
    t.info = meta.info;
    std::vector<unsigned char> packed;
    std::size_t flagOffset = 0;
    int result = PackRecord(original, t, packed, &flagOffset);
    if (result < 0) return result;
    if (header_.isEncrypted) Cryptographer().Encrypt(packed.data() + 8, packed.size() - 8);
    if (!continuous_ && (result = Reopen(1)) < 0) return result;
    long position = 0;
    // The end before the write is where the new record begins; it becomes both the index entry and
    // the group ID.
    result = GetFileEndPosition(&position);
    if (result >= 0 && (std::fwrite(packed.data(), 1, packed.size(), file) != packed.size() ||
                        std::fflush(file) != 0))
        result = -2004;
    // The index entry follows a flushed write, so it does not refer to a record whose writing
    // failed.
    if (result >= 0)
        result = index_.Enter(original.isKey, original.lang, original.text.c_str(), translated.isKey,
                              translated.lang, translated.text.c_str(),
                              static_cast<std::uint32_t>(position));
    // Count, end and IDs change only when both file and index took the record. A 60-byte record at
    // 1000 with flag offset 24 gives group ID 1000, record ID 1024 and a new end of 1060.
    if (result >= 0) {
        ++header_.nEntry;
        endPosition_ = position + static_cast<long>(packed.size());
        if (groupId) *groupId = position;
        if (recordId) *recordId = position + static_cast<long>(flagOffset);
    }
    int back = continuous_ ? 0 : Reopen(3);
    return result < 0 ? result : back;
}

// Splits each side into a pattern form and a form with the tag values filled in. The pattern form
// is stored first, and the filled-in pair follows when both sides carry tags and the search does
// not find it stored.
int NTaiyakuDB1::Enter(const TaiyakuInput& input, long* groupId1, long* recordId1, long* groupId2,
                       long* recordId2) {
    if (file == nullptr) return -9998;
    if (forSearching_) return -4052;
    // IDs start at 0, so a caller sees from a zero groupId2 that no second record was written.
    for (long* p : {groupId1, recordId1, groupId2, recordId2})
        if (p) *p = 0;
    const std::size_t cap1 = input.original.text.size() + 1;
    const std::size_t cap2 = input.translated.text.size() + 1;
    std::string tag1(cap1, '\0'), value1(cap1, '\0'), tag2(cap2, '\0'), value2(cap2, '\0');
    int tags1 = NPatternTagChecker::ReplaceTagWithValue(input.original.text.c_str(), tag1.data(),
                                                        cap1, value1.data(), cap1);
    int tags2 = NPatternTagChecker::ReplaceTagWithValue(input.translated.text.c_str(), tag2.data(),
                                                        cap2, value2.data(), cap2);
    if (tags1 < 0 || tags2 < 0) return -1000;
    Sentence o(tag1.c_str(), input.original.lang, input.original.isKey);
    Sentence t(tag2.c_str(), input.translated.lang, input.translated.isKey);
    int result = EnterSub(o, t, input, groupId1, recordId1);
    // A tag on one side alone is not enough for a second record; the result of the first
    // registration is then final.
    if (result < 0 || !(tags1 == 1 && tags2 == 1)) return result;
    Sentence vo(value1.c_str(), input.original.lang, input.original.isKey);
    Sentence vt(value2.c_str(), input.translated.lang, input.translated.isKey);
    TaiyakuList none;
    // Looks up the original if it is English, otherwise the translation, with the other side as a
    // condition. ExactSearchSub matches records either way round, so a pair stored with its sides
    // exchanged counts as present.
    result = ExactSearchSub(vo.lang == kEnglish ? vo : vt, vo.lang == kEnglish ? &vt : &vo, &none);
    if (result < 0) return result;
    if (result > 0) return 0;
    return EnterSub(vo, vt, input, groupId2, recordId2);
}

// ---- searches -----------------------------------------------------------------------------

int NTaiyakuDB1::SetMaximumResults(int n) {
    if (n < 0) return -1001;
    maxResults_ = n;
    return 0;
}

int NTaiyakuDB1::SetCutOffPoint(int p) {
    // Both ends of the range are allowed, 0 and 100 included.
    if (p < 0 || p > 100) return -1001;
    cutOff_ = p;
    return 0;
}

// A stop request sticks: once the callback has returned non-zero, this stays true until
// StartSearch clears it, whatever the callback returns afterwards.
bool NTaiyakuDB1::Stopped() {
    if (stop_ && stop_() != 0) stopped_ = 1;
    return stopped_ != 0;
}

int NTaiyakuDB1::CheckDBChanged() {
    if (file == nullptr) return -9998;
    // The old values are kept because the two reads below overwrite them.
    const long entries = header_.nEntry;
    const long end = endPosition_;
    int result = ReadHeader();
    if (result < 0) return result;
    result = GetFileEndPosition(&endPosition_);
    if (result < 0) return result;
    // Both values are compared because a removal rewrites bytes in place and leaves the end where
    // it was. The index cache is read again only on a difference.
    if (header_.nEntry != entries || endPosition_ != end) return index_.RereadCache();
    return 0;
}

// Treats index hits as candidates and checks key flag, language and text on the record itself. All
// matches go into one group, so the result is 1 or 0, not the number of records. With other given,
// the opposite side has to match too.
int NTaiyakuDB1::ExactSearchSub(const Sentence& query, const Sentence* other, TaiyakuList* list) {
    NTaiyakuScorer scorer;
    scorer.SetSearchMode(searchMode_);
    const int n = index_.ExactSearch(query.lang, query.text.c_str());
    std::vector<std::uint32_t> positions;
    for (int i = 0; i < n; ++i) {
        std::uint32_t position = 0;
        index_.GetResult(i, nullptr, nullptr, &position);
        positions.push_back(position);
    }
    OneTaiyakuList kept;
    for (std::uint32_t position : positions) {
        // A stop gives up the whole search: records kept so far are dropped and the list receives
        // nothing.
        if (Stopped()) return 0;
        OneTaiyaku record;
        int result = GetRecord(static_cast<long>(position), &record);
        if (result < 0) return result;
        auto equal = [&](const Sentence& side, const Sentence& wanted) {
            return side.isKey && side.lang == wanted.lang &&
                   scorer.GetComparator(wanted.lang)(side.text.c_str(), wanted.text.c_str()) == 0;
        };
        if (equal(record.original, query)) {
            if (other && !equal(record.translated, *other)) continue;
        } else if (equal(record.translated, query)) {
            if (other && !equal(record.original, *other)) continue;
            // Exchanging the sides puts the matched text in the original's place, so all records
            // in the group share the query's side.
            record.SwapOriginalAndTranslated();
        } else {
            continue;
        }
        kept.SortingAdd(std::move(record));
    }
    if (kept.GetNData() == 0) return 0;
    Taiyaku* group = Taiyaku::Make(kept.GetList().data(), kept.GetNData(), 100, 0);
    if (group == nullptr) return -1000;
    list->Add(group);
    return 1;
}

void NTaiyakuDB1::ClearSearchResult() { results_.Clear(); }

// Every search starts with no results and no stop, on a file read again when it changed.
int NTaiyakuDB1::StartSearch() {
    stopped_ = 0;
    results_.Clear();
    if (file == nullptr) return -9998;
    return CheckDBChanged();
}

int NTaiyakuDB1::ExactSearch(const Sentence& query) {
    int result = StartSearch();
    if (result < 0) return result;
    return ExactSearchSub(query, nullptr, &results_);
}

int NTaiyakuDB1::HasSameData(const Sentence& a, const Sentence& b) {
    int result = StartSearch();
    if (result < 0) return result;
    // The comparison runs with a default Mode, so the caller's search settings do not decide what
    // counts as the same pair. They are put back before returning, on an error too. The match
    // stays in results_ and can be fetched or removed by ID.
    const Mode saved = searchMode_;
    searchMode_ = Mode{};
    result = ExactSearchSub(a.lang == kEnglish ? a : b, a.lang == kEnglish ? &b : &a, &results_);
    searchMode_ = saved;
    return result > 0 ? 1 : result;
}

// Collects the index's hits as records, turned so that the matched side comes first, and leaves
// grouping and scoring to the scorer. The query is split into words beforehand because the scorer
// works on words.
int NTaiyakuDB1::LooseSearch(const Sentence& q) {
    int result = StartSearch();
    if (result < 0) return result;
    NTaiyakuScorer scorer;
    scorer.SetSearchMode(searchMode_);
    SentenceAndWords query(q.text.c_str(), q.lang, q.isKey);
    if ((result = scorer.GetWords(query.text, query.lang, &query.words)) < 0) return result;
    const int n = index_.LooseSearch(q.lang, q.text.c_str(), cutOff_);
    std::vector<OneTaiyaku> chain;
    for (int i = 0; i < n; ++i) {
        // Stopping here returns 0 groups and discards the records collected so far.
        if (Stopped()) return 0;
        int pattern = 0, swapped = 0;
        std::uint32_t position = 0;
        index_.GetResult(i, &pattern, &swapped, &position);
        OneTaiyaku record;
        if ((result = GetRecord(static_cast<long>(position), &record)) < 0) return result;
        if (swapped) record.SwapOriginalAndTranslated();
        record.isPattern = pattern;
        try {
            chain.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            return -1000;
        }
    }
    // The old format's own, looser threshold.
    const int threshold = cutOff_ * 40 / 100 + 10;
    // The index search used cutOff_ itself, while grouping uses the lower threshold: a cut-off of
    // 90 gives 90 * 40 / 100 + 10 = 46, 100 gives 50 and 0 gives 10. The division drops fractions,
    // so 91 also gives 46.
    result = scorer.GroupAndScore(chain, query, threshold, [this] { return Stopped(); }, &results_);
    if (result < 0) return result;
    // Puts the results back at their start for the GetOneTaiyaku calls that follow.
    results_.Rewind();
    return results_.GetNTaiyaku();
}

NTaiyakuDB1::Taiyaku* NTaiyakuDB1::GetOneTaiyaku() {
    Taiyaku* group = results_.GetCurrent();
    // The caller gets a copy, because the next search or Close clears results_.
    return group ? group->Clone() : nullptr;
}

NTaiyakuDB1::Taiyaku* NTaiyakuDB1::GetOneTaiyakuByID(long id) {
    int translation = -1;
    Taiyaku* group = results_.FindByID(id, &translation);
    if (group == nullptr) return nullptr;
    // A record ID sets translation and yields a copy with that one translation; a group ID leaves
    // it at -1 and yields the whole group.
    return translation >= 0 ? group->PartialClone(translation) : group->Clone();
}

// Takes one record out of the index and then marks it as removed in the file. Its bytes stay in
// place, so the positions of other records, and with them their IDs, do not change. The files have
// to be in mode 1 already. A record removed before counts as success.
int NTaiyakuDB1::RemoveOne(const Taiyaku& group, Taiyaku::Translated& t) {
    if (t.IsRemoved()) return 0;
    const long position = t.GetOriginalID();
    // No record can begin inside the header, so a smaller position means the entry has no usable
    // place in the file.
    if (position < kHeaderSize) return -9998;
    // The index holds the record as it was entered, before any exchange of its sides.
    const bool swapped = t.WasOriginal() != 0;
    const std::string recordOriginal = swapped ? t.GetTranslated() : group.GetOriginal();
    const std::string recordTranslation = swapped ? group.GetOriginal() : t.GetTranslated();
    const int originalLang = swapped ? t.GetLang() : group.GetLang();
    const int translationLang = swapped ? group.GetLang() : t.GetLang();
    const int originalKey = swapped ? t.IsKey() : group.IsKey();
    const int translationKey = swapped ? group.IsKey() : t.IsKey();
    int result = index_.Remove(originalKey, originalLang, recordOriginal.c_str(), translationKey,
                               translationLang, recordTranslation.c_str(),
                               static_cast<std::uint32_t>(position));
    // The file is not touched when the index refuses, so the record stays readable.
    if (result < 0) return result;
    unsigned char head[8];
    if (std::fseek(file, position, SEEK_SET) != 0) return -2003;
    if (std::fread(head, 1, sizeof head, file) != sizeof head) return -2002;
    // Moves the length to bytes 2 and 3 and zeroes the first two: a record of 300 bytes starting
    // 01 2C then starts 00 00 01 2C. The walk needs the length there to step over the record.
    head[2] = head[0];
    head[3] = head[1];
    head[0] = head[1] = 0;
    // The read moved the stream on, and C also requires a seek between reading and writing the
    // same stream.
    if (std::fseek(file, position, SEEK_SET) != 0) return -2003;
    if (std::fwrite(head, 1, 4, file) != 4 || std::fflush(file) != 0) return -2004;
    --header_.nEntry;
    t.SetRemoved();
    return 0;
}

// Works on the last search's results, so an ID that is not among them gives -1001 even if the file
// holds such a record.
int NTaiyakuDB1::Remove(long id) {
    if (file == nullptr) return -9998;
    if (forSearching_) return -4052;
    int translation = -1;
    Taiyaku* group = results_.FindByID(id, &translation);
    if (group == nullptr) return -1001;
    int result = continuous_ ? 0 : Reopen(1);
    if (result < 0) return result;
    if (translation >= 0) {
        result = RemoveOne(*group, *group->GetTranslated(translation));
    } else {
        // Stops at the first failure. Records removed up to then stay removed, and the group is
        // marked only when all its records are gone; a repeated call passes over those already
        // done.
        for (int i = 0; i < group->GetNTranslateds() && result == 0; ++i)
            result = RemoveOne(*group, *group->GetTranslated(i));
        if (result == 0) group->SetRemoved();
    }
    // Switches back after a failed removal too, and the removal's error is the one reported.
    const int back = continuous_ ? 0 : Reopen(3);
    return result < 0 ? result : back;
}

// Rewrites the header block of an existing file in place, without opening the index. A missing
// file is created through Open, but only for a non-zero flag.
int NTaiyakuDB1::SetHeaderInfo(const char* basePath, const HeaderInfo& header, int flag) {
    if (basePath == nullptr) return -1001;
    const std::string recordPath = GetRecordFileFullPath(basePath);
    if (fileExists(recordPath)) {
        std::FILE* f = std::fopen(recordPath.c_str(), "rb+");
        if (f == nullptr) return -2000;
        unsigned char block[kHeaderSize];
        HeaderInfo stored;
        int result = std::fread(block, 1, sizeof block, f) == sizeof block
                         ? UnpackHeader(block, sizeof block, &stored)
                         : -2002;
        if (result == 0) {
            HeaderInfo h = header;
            h.version = 1;
            // The count belongs to the stored records, not to the caller, so it is carried over.
            // The scrambling flag is carried over as well while the count is above 0, because
            // existing records could not be read under the other setting.
            h.nEntry = stored.nEntry;
            if (stored.nEntry > 0) h.isEncrypted = stored.isEncrypted;
            PackHeader(h, block, sizeof block);
            if (std::fseek(f, 0, SEEK_SET) != 0)
                result = -2003;
            else if (std::fwrite(block, 1, sizeof block, f) != sizeof block || std::fflush(f) != 0)
                result = -2004;
        }
        if (std::fclose(f) != 0 && result == 0) result = -2001;
        return result;
    }
    if (flag == 0) return -2000;
    NTaiyakuDB1 db;
    int result = db.Open(basePath, 1);
    if (result < 0) return result;
    result = db.SetHeaderInfo(header, 0);
    // Closed explicitly, as the destructor would drop the result.
    const int closed = db.Close();
    return result < 0 ? result : closed;
}
