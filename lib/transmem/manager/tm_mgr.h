#pragma once
// NTMMgr: the facade of the translation-memory library. It keeps the chosen databases (one of
// them the register database), searches them for a sentence (TMSearch), gives a TM translation
// before the engine runs (TMTran), registers and deletes pairs, and edits pattern tags.
//
// Threads: every public operation holds the manager's mutex for its whole length, so the TM
// window's worker may search while the main thread translates, registers and edits tags.
// Per-call state (candidates, the record being filled, pattern fitting) lives in locals; the
// readers return copies taken under the lock. The stop callback runs on the calling thread with
// the lock held; a call back into the same manager from it gets -9998 instead of a deadlock.
// Lock order: the engine's lock first, then this one; the library never takes the engine lock.
//
// Texts are NUL-terminated Shift-JIS. Dates are seconds from the Unix epoch (which is
// 1970-01-01 09:00 in Japan) and are shown in local time.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "transmem/database/taiyaku_multi_db.h"
#include "transmem/manager/pattern.h"

class NFileReader;

// How a TM hit was found (bits of a kind mask).
enum class TMKind : std::uint16_t {
    Keyword = 0x10,
    Wildcard = 0x20,
    Exact = 0x100,
    Pattern = 0x200,
    Similar = 0x400,
};

// A sentence's status in a document, which callers derive from the kind of a TM answer.
enum class SentenceStatus : std::uint16_t {
    MachineTranslation = 256,
    TMExact = 512,
    TMPattern = 768,
    TMSimilar = 1024,
};

// The status for a TMTran kind; MachineTranslation for anything else.
SentenceStatus SentenceStatusOfKind(std::uint16_t kind);

// The direction of the edition using the library (the library cannot see the application).
enum class TMDirection { EJ, JE };

// One hit as callers see it.
struct TaiyakuInfo {
    TaiyakuInfo() { clear(); }
    explicit TaiyakuInfo(const ntaiyaku::TaiyakuInput& pair);
    TaiyakuInfo& operator=(const ntaiyaku::TaiyakuInput& pair);
    void clear();
    void clear_phrase();
    // orgSent, traSent, author, comment, dbPath, orgLang and traLang.
    bool operator==(const TaiyakuInfo& other) const;

    std::string orgSent, traSent, author, title, comment, db, dbPath;
    std::int32_t dataID = 0;
    std::uint32_t date = 0;
    std::int16_t orgLang = 0, traLang = 0, point = 0;
    std::uint16_t kind = 0, info = 0;
    short orgPhrs[CPattern::kPhraseTableSize] = {};
    short traPhrs[CPattern::kPhraseTableSize] = {};
    bool canDelete = false;
    std::string orgSearchResult, traSearchResult;
    short orgSearchResultPhrs[CPattern::kPhraseTableSize] = {};
    short traSearchResultPhrs[CPattern::kPhraseTableSize] = {};
};

// A caller's text buffer and its capacity (counting the NUL).
struct TextOut {
    char* buffer = nullptr;
    std::size_t capacity = 0;
};

// Copies every field whose destination is given. -1002 when a text does not fit (that output
// is then empty; the others are still copied).
int parseTaiyakuInfo(const TaiyakuInfo& info, TextOut orgSent, TextOut traSent, TextOut author,
                     TextOut title, TextOut comment, TextOut db, TextOut dbPath, long* dataID,
                     long* date, short* orgLang, short* traLang, short* point,
                     unsigned short* kind, unsigned short* infoOut, short* orgPhrs,
                     short* traPhrs, bool* canDelete);
// Diagnostic dumps; -1002 (and an empty text) when the buffer is too small.
int PrintTaiyaku(char* buffer, std::size_t capacity, const TaiyakuInfo& info);
int PrintTaiyaku(char* buffer, std::size_t capacity, const ntaiyaku::Taiyaku& group);

// The local broken-down time of a stored date.
std::tm LocalTimeOfTMDate(std::uint32_t date);
// The stored date of a local time (DST decided by the C library).
std::uint32_t TMDateOfLocalTime(std::tm local);

// The database list is a private base: its operations take no lock, so callers reach the
// databases only through the locked members below.
class NTMMgr : private NTaiyakuMultiDB {
public:
    static constexpr int kMaxDB = 10;
    static constexpr int kBusy = -9998;  // a call from inside the manager's own callback
    static const char* const nfErrorInfoStr[38];

    NTMMgr();
    ~NTMMgr();

    // Settings.
    void SetTMTranKind(unsigned short kind);
    void SetSentLang(long lang);
    int SetSearchMode(unsigned short mode, long nDifference);
    int SetMaximumResults(long n);
    int SetCutOffPoint(long p);
    void SetStopCallBack(int (*fn)());
    void SetDirection(TMDirection direction);
    static int ReturnZero() { return 0; }

    unsigned short GetTMTranKind() const;
    unsigned short GetSearchModeBits() const;
    long GetSentLang() const;

    // Searches.
    int TMSearch(const char* sentence, unsigned short kind);
    // The same with the sentence language and a stop check for this call only: `stop` (null:
    // none) is polled on the calling thread in place of the manager's callback, which other
    // calls (TMTran) keep seeing; the manager's sentence language is left as it is.
    int TMSearch(const char* sentence, unsigned short kind, long sentLang, int (*stop)());
    // The TM translation of a sentence into `translation` (capacity counting the NUL); status
    // receives the kind of the answer. 0 or the number of phrases, -1 no answer, -1001 bad
    // arguments, -1002 the answer does not fit (the buffer is then empty), -1000 failure.
    int TMTran(const char* sentence, char* translation, std::size_t capacity, short* orgPhrs,
               short* traPhrs, unsigned short* status);
    // The same with the sentence language given for this call only.
    int TMTran(const char* sentence, long sentLang, char* translation, std::size_t capacity,
               short* orgPhrs, short* traPhrs, unsigned short* status);

    // Readers: copies.
    std::vector<TaiyakuInfo> GetAllTaiyaku();
    int GetNResults();
    std::optional<TaiyakuInfo> GetTaiyaku(long i);
    int GetTaiyaku(TaiyakuInfo& out, long i);
    std::string GetMessage();
    // -1002 (and an empty text) when the message does not fit.
    int GetErrorInfo(char* buffer, std::size_t capacity);
    int GetHeaderInfo(NTaiyakuDB::HeaderInfo& header, long i);
    bool IsDeleteAllowed();

    // Pattern phrase tables.
    int GetPhraseInfo(std::string& org, std::string& tra, short* orgPhrs, short* traPhrs,
                      std::vector<std::string>& names);
    int GetPhraseInfo(std::string& newOrg, std::string& newTra, short* orgPhrs, short* traPhrs,
                      const std::string& org, const std::string& tra);
    int GetPhraseInfo(std::string& newOrg, std::string& newTra, short* orgPhrs, short* traPhrs,
                      const TaiyakuInfo& hit);
    int GetPhrasesOfDiffWords(const std::string& stored, const std::string& query, short* phrases);
    static int GetPhrasesOfSameWords(const std::string& stored, const std::string& query,
                                     short* phrases, int lang);

    // Databases.
    int SetSearchDB(const char* const* paths, long n);
    int SetRegistDB(long i);
    int ReopenRegDB(long i, int op, bool clearMessage);
    int CloseAll();
    int GetDBStatus(long i);
    long GetRegistIndex();
    // creator and type are accepted and ignored.
    int CreateDB(const char* path, const NTaiyakuDB::HeaderInfo* header, unsigned long creator = 0,
                 unsigned long type = 0);

    // Registration and deletion.
    int RegistTaiyaku(const ntaiyaku::TaiyakuInput& pair, bool checkSame);
    int CheckRegTags(const ntaiyaku::TaiyakuInput& pair);
    int BeginDeleteTaiyaku(const TaiyakuInfo* hit);
    int DeleteTaiyaku(const TaiyakuInfo& hit);
    int EndDeleteTaiyaku();
    static bool IsStringEmpty(const char* text);
    static bool IsSentenceEnd(const char* text);

    // Exchange. Import enters the pairs of each reader into the register database. `ask` is
    // asked about a pair that is stored already (original "\r" translation): 0 skip it and
    // every later one, 1 replace it and every later one, 2 skip it, 3 replace it and ask again,
    // anything else enter it beside. 0, or -1 when an entry failed or any reader failed.
    // Import and Convert read translated documents of the manager's direction only (a file of
    // the other direction is a reader failure).
    int Import(NFileReader* const* readers, int n, int (*ask)(const char*), int mode,
               const char* const* names);
    int Convert(const char* src, int srcKind, const char* dst, int dstKind, unsigned long creator);
    int Export(const char* path, int kind);

    // Tag editing.
    static bool IsInTag(const std::string& s, long pos);
    static bool CanSetTag(const std::string& s, long start, long end);
    static int RemoveTag(std::string& s, long pos, long* newStart, long* newEnd);
    int SetTag(std::string& s, long& start, long& end, const std::string& name);
    int SetPhraseTags(std::string& s, const short* phrases, const std::vector<std::string>& names);
    int SetPhraseTagsFromOrg(const std::string& org, std::string& tra, const short* orgPhrs,
                             short* traPhrs, const std::vector<std::string>& names);
    void GetTagCheckError(long code);

private:
    class Lock;
    struct Work;

    int TMSearchLocked(const std::string& sentence, unsigned short kind, long lang);
    int StoreResult(Work& work, const std::string& query, ntaiyaku::Taiyaku* hit,
                    unsigned short kind, bool onlyFirst, std::vector<TaiyakuInfo>& into,
                    int& count);
    int TMTranLocked(const char* sentence, long sentLang, char* translation, std::size_t capacity,
                     short* orgPhrs, short* traPhrs, unsigned short* status);
    int SetTagsOntoWords(std::string& out, const std::string& query, const std::string& pattern);
    int GetPhrasesOfDiffWordsLocked(const std::string& stored, const std::string& query,
                                    short* phrases);
    int GetPhraseInfoLocked(std::string& newOrg, std::string& newTra, short* orgPhrs,
                            short* traPhrs, const std::string& org, const std::string& tra);
    int SetSearchDBLocked(const char* const* paths, long n);
    int CloseAllLocked();
    int ReopenRegDBLocked(long i, int op, bool clearMessage);
    int RegistLocked(const ntaiyaku::TaiyakuInput& pair, bool checkSame);
    void SetMessage(int index) { message = nfErrorInfoStr[index]; }
    void AppendTagCheckError(long code);

    mutable std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};

    // Protected by mutex_:
    DBControl dbControl[kMaxDB];
    int nDB = 0;
    int registIndex = -1;
    unsigned short tmTranKind = 0x100;
    unsigned short searchMode = 0;
    int cutOffPoint = 80;
    std::vector<TaiyakuInfo> results;
    int nResults = 0;
    int maxResults = 10;
    bool deleteAllowed = false;
    bool reopenNeeded = true;
    long sentLang = 2;
    int (*stopCallBack_)() = &NTMMgr::ReturnZero;  // the manager's, as SetStopCallBack set it
    std::string message;
    TMDirection direction_ = TMDirection::EJ;
};
