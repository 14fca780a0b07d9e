#pragma once
// NTaiyakuDB1: the older translation-memory database, a record file (base path + ".tyd": a
// 1024-byte header and packed records back to back) and its index (base path + ".tyx", kept by
// NFuzzyMatcher). The system reads it to import it: open for searching, read the header, walk
// every record. Registration and searches keep the interface of the current database.
//
// Group IDs are file offsets of a chain's first record; record IDs add the offset of the
// translation's flag byte inside the record. Every result is 0, a count, or a negative library
// code. One thread at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "transmem/database/fuzzy_matcher.h"
#include "transmem/database/taiyaku_types.h"
#include "transmem/manager/file_io_base.h"

class NTaiyakuDB1 : public NFileIOBase {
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

    static constexpr int kHeaderSize = 1024;

    NTaiyakuDB1() = default;
    ~NTaiyakuDB1() override;

    int WriteHeader() override;
    int ReadHeader() override;
    int GetHeaderSize() override { return kHeaderSize; }

    // Mode 3 opens an existing database for searching, mode 1 for registering (created when the
    // ".tyd" is missing; a half-made new database is removed again). Other modes: -1001.
    int Open(const char* basePath, int openMode);
    // Closes the index, then the record file; the index's error wins.
    int Close();

    // -2000 when no record file is open; else the header read again.
    int GetHeaderInfo(HeaderInfo* header);
    int SetHeaderInfo(const HeaderInfo& header);
    int SetHeaderInfo(const HeaderInfo& header, long nEntry);
    static int GetHeaderInfo(const char* basePath, HeaderInfo* header);
    // With the record file there: its header takes these values but keeps its count. Without
    // it: a new database when flag is nonzero, else -2000.
    static int SetHeaderInfo(const char* basePath, const HeaderInfo& header, int flag);

    // The walk over every stored record, in file order.
    int SetUpForEachTaiyaku();
    // The next record as a one-translation group of point 100 (freed with Taiyaku::Dispose),
    // or null at the end or on a failure; GetWalkError tells which (0 at the end).
    Taiyaku* GetEachTaiyaku();
    int GetWalkError() const { return walkError_; }

    // Registration: the tag form, and the value form when every tag has a value and that pair is
    // not stored yet. Out pointers may be null.
    int Enter(const TaiyakuInput& input, long* groupId1 = nullptr, long* recordId1 = nullptr,
              long* groupId2 = nullptr, long* recordId2 = nullptr);
    int SetUpForContinuousEnter();
    int EndOfContinuousEnter();

    // Exact search (1 when a group was found) and loose search (the number of groups).
    int ExactSearch(const Sentence& query);
    int LooseSearch(const Sentence& query);
    int HasSameData(const Sentence& a, const Sentence& b);
    Taiyaku* GetOneTaiyaku();
    Taiyaku* GetOneTaiyakuByID(long id);
    void ClearSearchResult();
    // Removes one record (record ID) or every record of a group (group ID) of the last search.
    int Remove(long id);

    int SetMaximumResults(int n);
    int SetCutOffPoint(int p);
    void SetSearchMode(const Mode& m) { searchMode_ = m; }
    Mode GetSearchMode() const { return searchMode_; }
    void SetStopCallBack(StopCallBack fn) { stop_ = fn; }
    int IsStopped() const { return stopped_; }
    int CheckDBChanged();

    static const char* GetRecordFileExtension() { return ".tyd"; }
    static const char* GetIndexFileExtension() { return ".tyx"; }
    static std::string GetRecordFileFullPath(const std::string& base) { return base + ".tyd"; }
    static std::string GetIndexFileFullPath(const std::string& base) { return base + ".tyx"; }

    const HeaderInfo& KeptHeader() const { return header_; }

private:
    int OpenSub(int subMode);
    int Reopen(int subMode);
    // Reads the record at `position`; -2002 when it is removed, short or malformed.
    int GetRecord(long position, OneTaiyaku* record);
    int GetRecordFromCurrent(OneTaiyaku* record, bool* got);
    int EnterSub(const Sentence& original, const Sentence& translated, const TaiyakuInput& meta,
                 long* groupId, long* recordId);
    int StartSearch();
    int ExactSearchSub(const Sentence& query, const Sentence* other, TaiyakuList* list);
    int RemoveOne(const Taiyaku& group, Taiyaku::Translated& t);
    bool Stopped();

    std::string base_;
    bool isOpen_ = false;
    bool forSearching_ = false;
    int requestedMode_ = 4;
    bool continuous_ = false;
    NFuzzyMatcher index_;
    HeaderInfo header_;
    bool headerRead_ = false;
    long endPosition_ = 0;
    long walkPosition_ = 0;
    int walkError_ = 0;
    int maxResults_ = 5;
    int cutOff_ = 90;
    Mode searchMode_;
    StopCallBack stop_ = nullptr;
    int stopped_ = 0;
    TaiyakuList results_;
};
