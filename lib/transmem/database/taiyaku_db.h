#pragma once
// NTaiyakuDB: one translation-memory database, a ".ty2" file kept by the dictionary engine with
// its index files beside it. On top of the engine it keeps a 512-byte user header (name, flags,
// entry count), packs each pair's metadata into the entry's data block, registers pairs with
// their pattern-tag forms, removes them by ID and answers exact, wildcard, keyword, pattern and
// loose searches with scored groups. Layouts in taiyaku_layout.md.
//
// Results are 0, a count, or a negative library code; engine exceptions become their codes and
// anything else -9999. A database opened for searching refuses changes (-4052). A half-made new
// database is removed again, and an existing file is never replaced. Missing or stale index
// files are rebuilt or caught up by the engine. One thread at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "transmem/database/taiyaku_scorer.h"
#include "transmem/database/taiyaku_types.h"

namespace quintaris::engine::tm {
class TransMemDictionary;
}

class NTaiyakuDB {
public:
    using Sentence = ntaiyaku::Sentence;
    using SentenceAndWords = ntaiyaku::SentenceAndWords;
    using SentenceCommonInfo = ntaiyaku::SentenceCommonInfo;
    using OneTaiyaku = ntaiyaku::OneTaiyaku;
    using OneTaiyakuList = ntaiyaku::OneTaiyakuList;
    using Taiyaku = ntaiyaku::Taiyaku;
    using TaiyakuList = ntaiyaku::TaiyakuList;
    using HeaderInfo = ntaiyaku::HeaderInfo;
    using Mode = ntaiyaku::Mode;
    using TaiyakuInput = ntaiyaku::TaiyakuInput;
    using StopCallBack = int (*)();

    static constexpr int kUserHeaderSize = 512;

    NTaiyakuDB();
    NTaiyakuDB(const NTaiyakuDB&) = delete;
    NTaiyakuDB& operator=(const NTaiyakuDB&) = delete;
    virtual ~NTaiyakuDB();

    virtual int WriteHeader();
    virtual int ReadHeader();
    virtual int GetHeaderSize() { return kUserHeaderSize; }

    // Mode 3: an existing database for searching. Mode 1: for registering, created when the
    // ".ty2" is missing. The base path has no extension.
    int Open(const char* basePath, int mode);
    int Close();
    const char* GetDBPath() const { return isOpen_ ? base_.c_str() : nullptr; }
    bool IsOpen() const { return isOpen_; }
    static const char* GetRecordFileExtension() { return ".ty2"; }
    static std::string GetFullPath(const std::string& base, const std::string& ext) { return base + ext; }
    static std::string GetRecordFileFullPath(const std::string& base) { return base + ".ty2"; }

    // Header. GetHeaderInfo reads it from the file again.
    int GetHeaderInfo(HeaderInfo* header);
    int SetHeaderInfo(const HeaderInfo& header);
    int SetHeaderInfo(const HeaderInfo& header, long nEntry);
    int ReadHeaderInfo(HeaderInfo* header);
    int WriteHeaderInfo(const HeaderInfo& header);
    void ClearHeaderInfo();
    int CheckDBChanged() { return ReadHeader(); }
    static int GetHeaderInfoOtherDB(const char* basePath, HeaderInfo* header);
    // flag 0: -1001; otherwise the database is opened for registering (created when missing)
    // and takes the header but keeps its count.
    static int SetHeaderInfoOtherDB(const char* basePath, const HeaderInfo& header, int flag);

    // Settings.
    int SetMaximumResults(int n);
    int SetCutOffPoint(int p);
    int GetMaximumResults() const { return maxResults_; }
    int GetCutOffPoint() const { return cutOff_; }
    void SetSearchMode(const Mode& mode) { scorer_.SetSearchMode(mode); }
    Mode GetSearchMode() const { return scorer_.GetSearchMode(); }
    NTaiyakuScorer::Compare GetComparator(int lang) const { return scorer_.GetComparator(lang); }
    void SetStopCallBack(StopCallBack fn);
    int IsStopped() const { return stopped_; }

    // Registration. Out pointers may be null. A pair whose two sides carry pattern tags is
    // stored as two records, its pattern (groupId1, recordId1) and its text with the tags
    // filled in (groupId2, recordId2; not when that pair is stored already), so the header's
    // entry count counts records, which may be more than the pairs entered.
    int Enter(const Sentence& original, const Sentence& translated, const char* person,
              const char* filename, const char* comment, std::int32_t date, int info,
              long* groupId1 = nullptr, long* recordId1 = nullptr, long* groupId2 = nullptr,
              long* recordId2 = nullptr);
    int Enter(const TaiyakuInput& input, long* groupId1 = nullptr, long* recordId1 = nullptr,
              long* groupId2 = nullptr, long* recordId2 = nullptr);
    int SetUpForContinuousEnter();
    int EndOfContinuousEnter();

    // Searches: the number of groups found.
    int ExactSearch(const Sentence& query);
    // method: 1 wildcard, 2 keyword, 3 pattern, 4 loose.
    int LooseSearch(const Sentence& query, int method = 4);
    int WildcardSearch(const Sentence& q) { return LooseSearch(q, 1); }
    int KeywordSearch(const Sentence& q) { return LooseSearch(q, 2); }
    int PatternSearch(const Sentence& q) { return LooseSearch(q, 3); }
    // 1 when a record holds this pair, else 0.
    int HasSameData(const Sentence& a, const Sentence& b);
    // Copies (freed with Taiyaku::Dispose), or null.
    Taiyaku* GetOneTaiyaku();
    Taiyaku* GetOneTaiyakuByID(long id);
    void ClearSearchResult();

    // Removes one record (record ID) or every record of a group (group ID) of the last search.
    int Remove(long id);

    // The walk over every entry.
    int SetUpForEachTaiyaku();
    Taiyaku* GetEachTaiyaku();
    int GetWalkError() const { return walkError_; }

    const HeaderInfo& KeptHeader() const { return header_; }

private:
    int OpenSub(int mode);
    int Reopen(int mode);
    // 1 (and no record) for an empty entry when passEmpty is set.
    int GetRecord(std::uint32_t index, OneTaiyaku* record, bool passEmpty = false);
    // The same from an entry's data block as a search gives it (descrambled in place).
    int UnpackEntry(std::uint32_t index, std::vector<unsigned char>& bytes, OneTaiyaku* record,
                    bool passEmpty = false);
    int EnterSub(const Sentence& original, const Sentence& translated, const TaiyakuInput& meta,
                 long* groupId, long* recordId);
    int HasSameDataSub(const Sentence& a, const Sentence& b, TaiyakuList* list);
    int ExactSearchSub(const Sentence& query, const Sentence* other, TaiyakuList* list);
    int RemoveOneTaiyaku(Taiyaku::Translated& t);
    bool StopCheck(std::size_t i);
    bool StoppedInEngine();
    template <class F>
    int Guard(F&& f);

    quintaris::engine::tm::TransMemDictionary* engine_ = nullptr;
    std::string base_;
    bool isOpen_ = false;
    bool forSearching_ = false;
    bool headerKnown_ = false;
    int requestedMode_ = 4;
    int engineMode_ = 4;
    bool continuous_ = false;
    HeaderInfo header_;
    int maxResults_ = 5;
    int cutOff_ = 90;
    NTaiyakuScorer scorer_;
    StopCallBack stop_ = nullptr;
    int stopped_ = 0;
    TaiyakuList results_;
    TaiyakuList sameData_;
    TaiyakuList* current_ = &results_;
    std::uint32_t walk_ = 0;
    int walkError_ = 0;
};
