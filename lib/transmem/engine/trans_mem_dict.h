#pragma once
// The translation-memory dictionary engine: sentence pairs in one dictionary file with one
// index per language, found by the text of one side exactly, by wildcard, keyword, pattern or
// similarity.
//
// Nothing escapes the flat interface: every int-returning operation answers the code of a
// library exception, -1000 when memory ran out, -2002 when a memory reader ran past its data,
// and -9999 for anything else. Indexes given by callers are checked (-1001).
//
// Index files are written at close, on flushIndexes(), and when the dictionary goes back to
// read-only with more than kIndexFlushThreshold unsaved entries; an index that lags behind the
// dictionary catches up when it is loaded. Being writable holds an exclusive lock on the
// dictionary file (another holder: -2000); on taking it, changes another writer made are read
// in first. One thread at a time per engine object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transmem/engine/database_file.h"
#include "transmem/engine/database_index.h"
#include "transmem/support/buffer_handle.h"

namespace quintaris::engine::tm {

enum Language_t : int { kNoLanguage = 0, kEnglish = 1, kJapanese = 2 };
using EBDB_LangSpec = int;
extern const char* const EBDB_LanguageName[3];

enum MatchingMethod_t : int {
    kExact = 0,
    kWildcard = 1,
    kKeyword = 2,
    kPattern = 3,
    kSimilar = 4,
};

inline constexpr uint32_t kIndexFlushThreshold = 10000;

struct MatchingResult {
    uint32_t index = 0;
    std::string sourceSentence;
    std::string targetSentence;
    int32_t matchingRate = 0;
    bool isPattern = false;
    // The record's data block, given by the search that lets library exceptions pass (the
    // flat interface does not carry it).
    std::vector<uint8_t> data;

    void serialize(tallvane::BufferedOutputSerializer& out) const;
    void deserialize(tallvane::BufferedInputSerializer& in);
};

struct DictionaryData {
    std::string sourceSentence;  // English
    std::string targetSentence;  // Japanese
    std::vector<uint8_t> data;
};

using StopCallback = int (*)();

class TransMemDictionary {
public:
    virtual void terminate() = 0;
    virtual int createDictionary(const char* path) = 0;
    virtual int openDictionary(const char* path, bool writable, bool rebuildIndex) = 0;
    virtual int closeDictionary() = 0;
    virtual int changeOpenMode(bool writable) = 0;
    virtual int makeReadOnly() = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setMinMatchingRate(uint32_t rate) = 0;
    virtual void setMaxResultsNum(uint32_t count) = 0;
    virtual int saveUserHeaderInfo(const void* bytes, uint32_t length) = 0;
    virtual int loadUserHeaderInfo(void* buffer, uint32_t capacity) const = 0;
    virtual uint32_t begin() const = 0;
    virtual uint32_t end() const = 0;
    virtual uint32_t getNextValidEntryIndex(uint32_t index) const = 0;
    virtual uint32_t size() const = 0;
    virtual int addEntry(int source, int target, const char* sourceText, const char* targetText,
                         const void* data, uint32_t length) = 0;
    virtual int searchEntries(int source, int target, const char* text, int method, int minRate,
                              uint32_t maxResults, BufferHandle** result) = 0;
    virtual int removeEntry(int source, int target, const char* sourceText,
                            const char* targetText) = 0;
    virtual int removeEntry(uint32_t index) = 0;
    virtual int readDictionaryData(uint32_t index, BufferHandle** result) = 0;
    virtual void setUserStopCallbackFunc(StopCallback callback) = 0;
    virtual ~TransMemDictionary();
    // Lets library exceptions pass. -1001 (thrown) for an index out of range or deleted.
    virtual void readDictionaryData(uint32_t index, DictionaryData& out) = 0;
    // A search that lets library exceptions pass; each hit carries its record's data block.
    virtual void searchEntries(int source, int target, const std::string& text, int method,
                               int minRate, uint32_t maxResults,
                               std::vector<MatchingResult>& results) = 0;
    // Writes the changed index files now (the end of a continuous enter).
    virtual int flushIndexes() = 0;
};

class TransMemDictImpl : public TransMemDictionary {
public:
    TransMemDictImpl() = default;
    ~TransMemDictImpl() override;

    void terminate() override { delete this; }
    int createDictionary(const char* path) override;
    int openDictionary(const char* path, bool writable, bool rebuildIndex) override;
    int closeDictionary() override;
    int changeOpenMode(bool writable) override;
    int makeReadOnly() override;
    bool isReadOnly() const override { return file_.isReadOnly(); }
    void setMinMatchingRate(uint32_t rate) override { file_.setMinMatchingRate(rate); }
    void setMaxResultsNum(uint32_t count) override { file_.setMaxResultsNum(count); }
    int saveUserHeaderInfo(const void* bytes, uint32_t length) override;
    int loadUserHeaderInfo(void* buffer, uint32_t capacity) const override;
    uint32_t begin() const override { return indexes_.getValidIndex(0); }
    uint32_t end() const override { return indexes_.getSize(); }
    uint32_t getNextValidEntryIndex(uint32_t index) const override;
    uint32_t size() const override { return file_.getDataNum(); }
    int addEntry(int source, int target, const char* sourceText, const char* targetText,
                 const void* data, uint32_t length) override;
    int searchEntries(int source, int target, const char* text, int method, int minRate,
                      uint32_t maxResults, BufferHandle** result) override;
    int removeEntry(int source, int target, const char* sourceText,
                    const char* targetText) override;
    int removeEntry(uint32_t index) override;
    int readDictionaryData(uint32_t index, BufferHandle** result) override;
    void setUserStopCallbackFunc(StopCallback callback) override { stop_ = callback; }
    void readDictionaryData(uint32_t index, DictionaryData& out) override;
    void searchEntries(int source, int target, const std::string& text, int method, int minRate,
                       uint32_t maxResults, std::vector<MatchingResult>& results) override;
    int flushIndexes() override;

    // Searches that let library exceptions pass.
    void searchEntries(const LangPair& pair, const std::string& text, int method, int minRate,
                       uint32_t maxResults, std::vector<MatchingResult>& results);
    void searchEntries(const LangPair& pair, const ICookedSentence& query, int method,
                       int minRate, uint32_t maxResults, std::vector<MatchingResult>& results);

private:
    void open(const std::string& path, bool writable, bool rebuildIndex);
    // After taking the write lock: reads what another writer changed.
    void refreshFromDisk();
    // Before a search: indexes the records another writer appended since this reader last
    // looked (the index files are not read again).
    void catchUpWithDisk();
    void requireChangeable() const;
    uint32_t removeByIndex(uint32_t index);

    DatabaseFileInterface file_;
    DatabaseIndexSet indexes_;
    StopCallback stop_ = nullptr;
};

TransMemDictionary* createTranslationMemoryEngine();

class TransMemDictWrapper;

// An entry of an engine.
class IndexProxy {
public:
    IndexProxy(TransMemDictionary* engine = nullptr, uint32_t index = 0)
        : engine_(engine), index_(index) {}
    uint32_t index() const { return index_; }
    void readDictionaryData(DictionaryData& out) const;
    void removeEntry() const;
    bool operator==(const IndexProxy&) const = default;

protected:
    TransMemDictionary* engine_;
    uint32_t index_;
};

class IndexIterator : public IndexProxy {
public:
    IndexIterator() = default;
    IndexIterator(const IndexProxy& p) : IndexProxy(p) {}
    IndexIterator(TransMemDictionary* engine, uint32_t index) : IndexProxy(engine, index) {}
    IndexIterator& operator++() {
        index_ = engine_->getNextValidEntryIndex(index_);
        return *this;
    }
    const IndexProxy& operator*() const { return *this; }
};

// Forwards to an engine it does not own and throws the exception of any negative result.
class TransMemDictWrapper {
public:
    explicit TransMemDictWrapper(TransMemDictionary* engine) : engine_(engine) {}
    int createDictionary(const std::string& path);
    int openDictionary(const std::string& path, bool writable, bool rebuildIndex);
    int closeDictionary();
    int changeOpenMode(bool writable);
    int saveUserHeaderInfo(const void* bytes, uint32_t length);
    int loadUserHeaderInfo(void* buffer, uint32_t capacity);
    int addEntry(Language_t source, Language_t target, const std::string& sourceText,
                 const std::string& targetText, const std::vector<uint8_t>& data);
    void searchEntries(Language_t source, Language_t target, const std::string& text,
                       MatchingMethod_t method, int minRate, uint32_t maxResults,
                       std::vector<MatchingResult>& results);
    IndexIterator begin() const { return IndexIterator(engine_, engine_->begin()); }
    IndexIterator end() const { return IndexIterator(engine_, engine_->end()); }
    IndexIterator makeIterator(uint32_t index) const { return IndexIterator(engine_, index); }

private:
    TransMemDictionary* engine_;
};

}  // namespace quintaris::engine::tm
