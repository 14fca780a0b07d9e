#pragma once
// Value types shared by the translation-memory databases (the ".ty2" database and the older
// ".tyd" one) and their callers, and the two byte layouts both formats store: the user header
// and the packed record (layout in taiyaku_layout.md). All text is NUL-terminated Shift-JIS.
//
// Groups (`Taiyaku`) handed to callers are heap copies that the caller frees with
// `Taiyaku::Dispose`. Values own their texts. One thread at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "transmem/database/simple_cryptographer.h"

namespace ntaiyaku {

// Language codes of sentences and records.
enum : int { kEnglish = 1, kJapanese = 2 };
// A record's ID is its entry index plus this base; a group's ID is the first record's index.
constexpr long kRecordIdBase = 0x4000000;

struct Sentence {
    Sentence() = default;
    Sentence(const char* text, int lang, int isKey)
        : text(text ? text : ""), lang(lang), isKey(isKey) {}
    using Compare = int (*)(const char*, const char*);
    bool IsEqual(const Sentence& other, Compare compare) const {
        return compare(text.c_str(), other.text.c_str()) == 0;
    }
    const char* GetText() const { return text.c_str(); }

    std::string text;
    int lang = kEnglish;
    int isKey = 1;
};

struct SentenceAndWords : Sentence {
    using Sentence::Sentence;
    void Initialize() { words.clear(); }
    void ClearPointer() { words.clear(); }
    std::vector<std::string> words;  // English words, filled for similarity only
};

struct SentenceCommonInfo : SentenceAndWords {
    std::string person;
    std::string filename;
    std::string comment;
    std::int32_t date = 0;  // seconds from the library's base time
    int info = 0;           // stored in 16 bits
};

// One stored pair as read from or written to a file.
struct OneTaiyaku {
    SentenceAndWords original;
    SentenceCommonInfo translated;
    long entryIndex = 0;       // entry index (".ty2") or file offset (".tyd")
    std::size_t length = 0;    // packed length
    std::size_t translationFlagOffset = 0;
    long id = 0;
    int wasOriginal = 0;       // sides were exchanged to put the query's language first
    int isPattern = 0;

    void SwapOriginalAndTranslated();
};

// A chain of records; SortingAdd keeps the newest first.
class OneTaiyakuList {
public:
    void SimpleAdd(OneTaiyaku record) { records_.insert(records_.begin(), std::move(record)); }
    // Behind every record of the same or a newer date.
    void SortingAdd(OneTaiyaku record);
    void Clear() { records_.clear(); }
    int GetNData() const { return static_cast<int>(records_.size()); }
    std::vector<OneTaiyaku>& GetList() { return records_; }
    const std::vector<OneTaiyaku>& GetList() const { return records_; }

private:
    std::vector<OneTaiyaku> records_;
};

// One search hit group: one original with every translation found for it.
class Taiyaku {
public:
    struct Translated : SentenceCommonInfo {
        long id = 0;          // record ID
        long originalId = 0;  // entry index of the record
        int wasOriginal = 0;
        int removed = 0;

        const char* GetTranslated() const { return text.c_str(); }
        int GetLang() const { return lang; }
        int IsKey() const { return isKey; }
        const char* GetPerson() const { return person.c_str(); }
        const char* GetFilename() const { return filename.c_str(); }
        const char* GetComment() const { return comment.c_str(); }
        std::int32_t GetDate() const { return date; }
        int GetInfo() const { return info; }
        long GetID() const { return id; }
        long GetOriginalID() const { return originalId; }
        int WasOriginal() const { return wasOriginal; }
        int IsRemoved() const { return removed; }
        void SetRemoved() { removed = 1; }
    };

    // A new group from a chain of records (the first gives the original and the group ID).
    // Null when memory fails.
    static Taiyaku* Make(const OneTaiyaku* records, int n, int point, int pattern);
    static Taiyaku* Make(const OneTaiyaku& record, int point) { return Make(&record, 1, point, 0); }
    // Appends one more translation.
    void Merge(const OneTaiyaku& record);
    Taiyaku* Clone() const;
    // A copy holding translation i only; null when i is out of range.
    Taiyaku* PartialClone(int i) const;
    static void Dispose(Taiyaku* group) { delete group; }

    const char* GetOriginal() const { return original.text.c_str(); }
    int GetLang() const { return original.lang; }
    int IsKey() const { return original.isKey; }
    const char* GetWord(int i) const;
    int GetNWords() const { return static_cast<int>(original.words.size()); }
    int GetPoint() const { return point; }
    long GetID() const { return id; }
    const void* GetDBID() const { return dbId; }
    void SetDBID(const void* db) { dbId = db; }
    int GetNTranslateds() const { return static_cast<int>(translateds.size()); }
    const Translated* GetTranslated(int i) const;
    Translated* GetTranslated(int i);
    int IsRemoved() const { return removed; }
    void SetRemoved() { removed = 1; }
    int IsPattern() const { return pattern; }

    SentenceAndWords original;
    int point = 0;
    long id = 0;
    const void* dbId = nullptr;
    int removed = 0;
    int pattern = 0;
    std::vector<Translated> translateds;
};

// Groups by point, highest first; owns them.
class TaiyakuList {
public:
    TaiyakuList() = default;
    TaiyakuList(const TaiyakuList&) = delete;
    TaiyakuList& operator=(const TaiyakuList&) = delete;
    ~TaiyakuList() { Clear(); }

    // In front of every group with the same or a lower point. Takes ownership.
    void Add(Taiyaku* group);
    // The same as adding each in turn (in one sort, so many groups cost n log n). Takes
    // ownership; false, with the new groups freed, when memory fails.
    bool Add(std::vector<Taiyaku*> groups);
    // The current group (stepping on), or null at the end. Still owned by the list.
    Taiyaku* GetCurrent();
    void Rewind() { current_ = 0; }
    // A non-removed group with this ID (*translation = -1), else the non-removed translation of
    // a non-removed group with this record ID (*translation = its index). Null when not found.
    Taiyaku* FindByID(long id, int* translation);
    // Appends the record to the group whose original it shares (exchanging its sides when its
    // translation is that original), else adds a new group of point 100. Null when memory fails.
    Taiyaku* Merge(const OneTaiyaku& record);
    // Keeps the first n groups and every further group with the point of the n-th.
    void CutFromTop(int n);
    void Clear();
    int GetNTaiyaku() const { return static_cast<int>(groups_.size()); }

private:
    std::vector<Taiyaku*> groups_;
    std::size_t current_ = 0;
};

struct HeaderInfo {
    HeaderInfo() = default;
    HeaderInfo(const char* name, const char* comment, int isWritable, int isEncrypted);
    char name[33] = {};
    char comment[257] = {};
    int version = 0;
    int isWritable = 1;
    int isEncrypted = 0;
    long nEntry = 0;
};

struct Mode {
    enum Option : int { kIgnoreCase = 3, kIgnoreSpace = 4, kIgnoreSomeDifference = 5 };
    int Set(int option) { return SetOrUnset(option, 1); }
    int Unset(int option) { return SetOrUnset(option, 0); }
    int SetOrUnset(int option, int value);
    int IsSet(int option) const;
    void SetNDifference(int n) { nDifference = n; }
    bool operator==(const Mode&) const = default;

    int doIgnoreCase = 0;
    int doIgnoreSpace = 0;
    int doIgnoreSomeDifference = 0;
    int nDifference = 3;
};

struct TaiyakuInput {
    Sentence original;
    Sentence translated;
    std::string person;
    std::string filename;
    std::string comment;
    std::int32_t date = 0;
    int info = 0;
};

// The scrambler of headers and records (method 1; persistent format).
const NSimpleCryptographer& Cryptographer();

// User header. `size` is 512 (".ty2") or 1024 (".tyd"); the checksum covers all of it.
void PackHeader(const HeaderInfo& header, unsigned char* block, std::size_t size);
// 0, or -2017 (identifier), -3002 (checksum), -3003 (version). The block is unscrambled in place.
int UnpackHeader(unsigned char* block, std::size_t size, HeaderInfo* header);

// Packed record: fills `out` (L bytes, never scrambled here). -1001 when L would pass 65535.
int PackRecord(const Sentence& original, const SentenceCommonInfo& translated,
               std::vector<unsigned char>& out, std::size_t* translationFlagOffset);
// Reads an unscrambled packed record of `size` bytes. -2002 unless 10 <= L == size and the five
// texts end inside it.
int UnpackRecord(const unsigned char* data, std::size_t size, OneTaiyaku* record);

}  // namespace ntaiyaku
