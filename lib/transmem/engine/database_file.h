#pragma once
// One translation-memory dictionary file: the magic, a header with the engine's settings and
// the database layer's 512-byte user block, and the stored pairs as records appended one after
// another (persistent format).
//
// Files are untrusted: a header or record cut short by the end of the file is -2002 (the bytes
// the file layer reads past the end are not taken for data), a status other than 0 or
// 0xFFFFFFFF and a data position outside the file are -2017, oversized blocks -9998; nothing
// read from a file decides an allocation larger than the bytes that are there.
//
// Writers: being writable holds an exclusive flock on the file, so two objects (in one process
// or two) never append at once; another holder means a short wait, then -2000.
// One thread at a time per object.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "transmem/engine/cooked_sentence.h"
#include "transmem/engine/lang_factory.h"
#include "transmem/support/file_io.h"
#include "transmem/support/serializer.h"

namespace quintaris::engine::tm {

inline constexpr char DATABASE_ID[] = "QUINTARISTMDB1";
inline constexpr std::size_t DATABASE_ID_LEN = 14;
inline constexpr uint32_t kHeaderOffset = 64;
inline constexpr uint32_t kFirstRecordOffset = 1024;
inline constexpr uint32_t kStatusLive = 0;
inline constexpr uint32_t kStatusDeleted = 0xFFFFFFFF;
inline constexpr uint32_t kUnlimited = 0xFFFFFFFF;
inline constexpr uint32_t kMaxUserBlock = 512;

using EBDB_LangPairSpec = uint16_t;

// Languages of a pair: the factories of its source and target language.
class LangPair {
public:
    explicit LangPair(EBDB_LangPairSpec spec)
        : spec_(spec), source_(createSourceLang(spec)), target_(createTargetLang(spec)) {}
    EBDB_LangPairSpec spec() const { return spec_; }
    const ILangFactory* source() const { return source_.get(); }
    const ILangFactory* target() const { return target_.get(); }
    // The pair of two language codes; the same code twice gives the other language as target.
    static EBDB_LangPairSpec normalize(int source, int target);

private:
    EBDB_LangPairSpec spec_;
    std::shared_ptr<const ILangFactory> source_;
    std::shared_ptr<const ILangFactory> target_;
};

// The byte permutation of record bodies. It only hides text from a casual look.
struct Cryptographer_template {
    static const std::array<uint8_t, 256> s_encryptionTable;
    static const std::array<uint8_t, 256> s_decryptionTable;
    static void encrypt(uint8_t* bytes, std::size_t n);
    static void decrypt(uint8_t* bytes, std::size_t n);
};

struct DatabaseHeader {
    uint32_t dataPosition = 0xDEADBEEF;
    uint32_t dataNum = 0;
    uint32_t revision = 200;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    std::string reservedText;
    bool readOnly = false;
    uint32_t minMatchingRate = 10;
    uint32_t maxResultsNum = kUnlimited;
    std::vector<uint8_t> userBlock;

    EBDB_LangPairSpec langPair = 0x102;
    bool changed = false;
    bool justMadeReadOnly = false;

    void save(tallvane::BufferedOutputSerializer& out) const;
    // Throws OldRevisionOfDictionary (-4051) below revision 100.
    void load(tallvane::BufferedInputSerializer& in, const std::string& fileName);
    void saveUserHeaderInfo(const void* bytes, uint32_t length);
    uint32_t loadUserHeaderInfo(void* buffer, uint32_t capacity) const;
};

// A stored pair: status, the two cooked sentences (first: the source language of the operation
// that made the object) and the data block.
struct SentenceData {
    uint32_t status = kStatusLive;
    std::shared_ptr<ICookedSentence> first;
    std::shared_ptr<ICookedSentence> second;
    std::vector<uint8_t> data;
    // The languages (bits 1 and 2) whose sentences are read without their word lists (only
    // shown).
    int textOnlyLanguage = 0;

    SentenceData() = default;
    SentenceData(std::shared_ptr<ICookedSentence> a, std::shared_ptr<ICookedSentence> b,
                 uint32_t s, std::vector<uint8_t> d)
        : status(s), first(std::move(a)), second(std::move(b)), data(std::move(d)) {}
    explicit SentenceData(const LangPair& pair);

    const ICookedSentence& english() const;
    const ICookedSentence& japanese() const;

    // The record body: status (4 bytes, big-endian), the English sentence, the Japanese
    // sentence, the data block.
    void serialize(tallvane::BufferedOutputSerializer& out) const;
    // Throws -2017 for a status other than 0 and 0xFFFFFFFF.
    void deserialize(tallvane::BufferedInputSerializer& in);
};

class DatabaseFileInterface {
public:
    enum OPENMODE_t { kReadOnly = 0, kReadWrite = 1 };

    DatabaseFileInterface();
    ~DatabaseFileInterface();
    DatabaseFileInterface(const DatabaseFileInterface&) = delete;
    DatabaseFileInterface& operator=(const DatabaseFileInterface&) = delete;

    void create(const std::string& path);
    void open(const std::string& path, int mode);
    void loadHeader();
    void saveHeader();
    void close();
    void changeOpenMode(bool writable);

    void readSentenceData(SentenceData& record);
    // The body of the record at offset (status first), for a quick look: descrambled, or as
    // stored when the caller descrambles only the bytes it reads.
    void readRecordBody(uint32_t offset, std::vector<uint8_t>& body, bool descramble = true);
    void readSentenceData(SentenceData& record, uint32_t offset);
    void writeSentenceData(const SentenceData& record);
    // Appends a record at the end of the file; returns its offset.
    uint32_t addSentenceData(const SentenceData& record);
    // Marks the record at offset deleted by rewriting its four status bytes in place.
    void invalidateSentenceData(uint32_t offset);

    // The offset behind a whole record at `offset`, or 0 when the record there is torn (cut by
    // the end of the file). Reads nothing but the record's length.
    uint32_t recordEnd(uint32_t offset);
    // Bytes read at `offset` as stored (short at the end of the file), without moving the
    // stream: for reading many records in one go.
    unsigned long readBytesAt(uint64_t offset, void* buffer, unsigned long size);
    // Cuts the file at `length` (a torn tail). Needs the file writable.
    void truncate(uint32_t length);

    void setDataPosition(uint32_t offset);
    void setDataPositionAtEnd();
    uint32_t getDataPosition() const;
    uint64_t fileSize() const;

    uint32_t getDataNum() const { return header_->dataNum; }
    void setDataNum(uint32_t n);
    EBDB_LangPairSpec getLangSpec() const { return header_->langPair; }
    std::vector<std::string> getLanguages() const { return {"en", "ja"}; }
    bool isReadOnly() const { return header_->readOnly; }
    void makeReadOnly();
    uint32_t getMinMatchingRate() const { return header_->minMatchingRate; }
    void setMinMatchingRate(uint32_t rate);
    uint32_t getMaxResultsNum() const { return header_->maxResultsNum; }
    void setMaxResultsNum(uint32_t count);
    void saveUserHeaderInfo(const void* bytes, uint32_t length);
    uint32_t loadUserHeaderInfo(void* buffer, uint32_t capacity) const;
    const DatabaseHeader& header() const { return *header_; }

    bool isOpen() const { return file_.isOpen(); }
    bool isWritable() const { return file_.isOpen() && file_.isWritable(); }
    const std::string& path() const { return path_; }

    // Whether the file changed (length or header count) since this object last read or wrote
    // it; true also when it cannot tell.
    bool changedOnDisk() const;
    // Notes the file's current length as the one this object knows.
    void noteFileState();

private:
    void lock();
    void unlock();
    void requireWritable() const;
    // The body of the record at offset, read without moving the stream.
    void readBodyAt(uint32_t offset, std::vector<uint8_t>& body, bool descramble = true);

    tallvane::FileIO file_;
    std::shared_ptr<DatabaseHeader> header_;
    std::string path_;
    int lockFd_ = -1;
    std::pair<uint64_t, int64_t> knownState_{0, 0};
    uint64_t knownLength_ = 0;         // the file's length when last asked
    std::vector<uint8_t> readBuffer_;  // reused by record reads
};

}  // namespace quintaris::engine::tm
