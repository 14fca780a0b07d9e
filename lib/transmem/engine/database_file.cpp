/*
 * Reads and writes a dictionary file: an identifying mark, a header area of fixed size, then
 * records appended one after another, each a plain length followed by a body scrambled byte by
 * byte. Writing needs the exclusive lock taken by create, open or changeOpenMode. Records go to
 * disk as they are added, while header changes gather in memory until saveHeader runs, from close
 * or a mode change. Records are read either in sequence through the stream position or by offset
 * with positioned reads. Deleting overwrites a record's status in place, so the offsets of other
 * records stay valid.
 */
#include "transmem/engine/database_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "transmem/support/quint_exception.h"

namespace quintaris::engine::tm {

using namespace quintaris::exception;
using tallvane::BufferedInputSerializer;
using tallvane::BufferedOutputSerializer;

// Any code other than 1 counts as 2, and equal sides are forced apart by changing the target. The
// source goes in the high byte: (1, 1) gives 0x102, while (2, 2) and (0, 0) give 0x201.
EBDB_LangPairSpec LangPair::normalize(int source, int target) {
    const int s = source == 1 ? 1 : 2;
    int t = target == 1 ? 1 : 2;
    if (t == s) t = s == 1 ? 2 : 1;
    return static_cast<EBDB_LangPairSpec>(s << 8 | t);
}

// ---------------------------------------------------------------------------------------------
// Record substitution: b -> (b x 167 + 89) mod 256, a fixed permutation (frozen: part of the
// file format).

const std::array<uint8_t, 256> Cryptographer_template::s_encryptionTable = [] {
    std::array<uint8_t, 256> t{};
    // Because 167 is odd, no two inputs share a result modulo 256, so the substitution can be
    // undone. For example 0 becomes 89, and 1 becomes 256, which wraps to 0.
    for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>((i * 167 + 89) & 0xFF);
    return t;
}();

const std::array<uint8_t, 256> Cryptographer_template::s_decryptionTable = [] {
    std::array<uint8_t, 256> t{};
    // The same formula with index and value swapped: slot 89 holds 0 and slot 0 holds 1. The two
    // tables must change together or stored records become unreadable.
    for (int i = 0; i < 256; ++i) t[(i * 167 + 89) & 0xFF] = static_cast<uint8_t>(i);
    return t;
}();

// Works in place, and each byte's result depends on that byte alone, not on its position or
// neighbours. invalidateSentenceData relies on this to rewrite four bytes without touching the
// rest of the record.
void Cryptographer_template::encrypt(uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) bytes[i] = s_encryptionTable[bytes[i]];
}

void Cryptographer_template::decrypt(uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) bytes[i] = s_decryptionTable[bytes[i]];
}

// ---------------------------------------------------------------------------------------------
// Header

void DatabaseHeader::save(BufferedOutputSerializer& out) const {
    // The field order is the format, and load must read in the same order. Later revisions only
    // add fields at the end, so a header is written with just the fields its own revision has.
    out.packULong(dataPosition);
    out.packULong(dataNum);
    out.packULong(revision);
    if (revision >= 100) {
        out.packULong(0);
        out.packULong(reserved2);
        out << reservedText;
    }
    if (revision >= 101) out.packULong(readOnly ? 1 : 0);
    if (revision >= 200) {
        out.packULong(minMatchingRate);
        out.packULong(maxResultsNum);
        out.storeDataBlock(userBlock.data(), userBlock.size());
    }
}

void DatabaseHeader::load(BufferedInputSerializer& in, const std::string& fileName) {
    dataPosition = in.unpackULong();
    dataNum = in.unpackULong();
    revision = in.unpackULong();
    // Refused before any further field is read, because the fields below exist only from revision
    // 100 on.
    if (revision < 100) throw OldRevisionOfDictionary(fileName, -4051);
    // The value is dropped, but it must still be consumed to keep the following fields aligned;
    // save writes 0 in its place.
    in.unpackULong();
    reserved1 = 0;
    reserved2 = in.unpackULong();
    char text[128];
    const unsigned long n = in.loadDataBlock(text, 127);
    reservedText.assign(text, n);
    // Defaults for what an older revision does not store. They are set before the revision checks,
    // so a revision 100 header ends up writable, with rate 10, no result limit and an empty user
    // block.
    readOnly = false;
    minMatchingRate = 10;
    maxResultsNum = kUnlimited;
    userBlock.clear();
    if (revision >= 101) readOnly = in.unpackULong() != 0;
    if (revision >= 200) {
        minMatchingRate = in.unpackULong();
        maxResultsNum = in.unpackULong();
        uint8_t block[kMaxUserBlock];
        const unsigned long u = in.loadDataBlock(block, kMaxUserBlock);
        userBlock.assign(block, block + u);
    }
}

// Replaces the whole block in memory and marks the header for writing. A null pointer is refused
// even when the length is 0. The block reaches the disk only in headers of revision 200 or later.
void DatabaseHeader::saveUserHeaderInfo(const void* bytes, uint32_t length) {
    if (!bytes || length > kMaxUserBlock) throw QuintException(-1001);
    const auto* p = static_cast<const uint8_t*>(bytes);
    userBlock.assign(p, p + length);
    changed = true;
}

uint32_t DatabaseHeader::loadUserHeaderInfo(void* buffer, uint32_t capacity) const {
    // A buffer that is too small raises -1001 instead of receiving part of the block. An empty
    // block returns 0 and leaves the buffer untouched, though the buffer must still not be null.
    if (!buffer || userBlock.size() > capacity) throw QuintException(-1001);
    if (!userBlock.empty()) std::memcpy(buffer, userBlock.data(), userBlock.size());
    return static_cast<uint32_t>(userBlock.size());
}

// ---------------------------------------------------------------------------------------------
// Records

SentenceData::SentenceData(const LangPair& pair) {
    // A side without a language stays null here; deserialize fills such gaps with English first
    // and Japanese second.
    if (pair.source()) first = pair.source()->createCookedSentence();
    if (pair.target()) second = pair.target()->createCookedSentence();
}

const ICookedSentence& SentenceData::english() const {
    // Picks by the language of the first sentence only: if that is not English, the second is
    // taken to be. Both sides must be set before english, japanese or serialize is used.
    return first && first->getLanguageSpec() == kLanguageEnglish ? *first : *second;
}

const ICookedSentence& SentenceData::japanese() const {
    return first && first->getLanguageSpec() == kLanguageEnglish ? *second : *first;
}

void SentenceData::serialize(BufferedOutputSerializer& out) const {
    // The status is four plain bytes, high byte first, not a variable-length integer. Its fixed
    // width and place at the front of the body let invalidateSentenceData overwrite it without
    // changing the record's length.
    for (int shift = 24; shift >= 0; shift -= 8) out.sink().put(static_cast<uint8_t>(status >> shift));
    // English is stored before Japanese whichever of them is the source, so the bytes do not
    // depend on the direction of the pair.
    english().serialize(out);
    japanese().serialize(out);
    out.storeDataBlock(data.data(), data.size());
}

void SentenceData::deserialize(BufferedInputSerializer& in) {
    uint8_t b[4];
    in.source().read(b, 4);
    status = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    // Checked before the sentences are parsed, so a body that is misaligned or wrongly descrambled
    // is usually stopped here with -2017.
    if (status != kStatusLive && status != kStatusDeleted)
        throw InvalidFileFormat("bad record status", "(record)", -2017);
    if (!first) first = std::make_shared<CookedSentenceE>();
    if (!second) second = std::make_shared<CookedSentenceJ>();
    ICookedSentence& e = first->getLanguageSpec() == kLanguageEnglish ? *first : *second;
    ICookedSentence& j = first->getLanguageSpec() == kLanguageEnglish ? *second : *first;
    // textOnlyLanguage is a bit mask of language codes: 1 reads only the texts of the English
    // side, 2 those of the Japanese side, 3 both. Either way the sentence is read from the stream,
    // since the next field starts right after it.
    if (textOnlyLanguage & kLanguageEnglish)
        e.deserializeTexts(in);
    else
        e.deserialize(in);
    if (textOnlyLanguage & kLanguageJapanese)
        j.deserializeTexts(in);
    else
        j.deserialize(in);
    std::vector<unsigned char> bytes;
    in.loadDataBlock(bytes);
    data.assign(bytes.begin(), bytes.end());
}

// ---------------------------------------------------------------------------------------------
// The file

namespace {

// The bytes of a variable-length integer, from its first byte.
std::size_t varintLength(uint8_t b0) {
    // The first byte alone decides the length, and it must agree with what unpackULong consumes.
    // The exact values 0xF0 to 0xF3 are tested before the ranges; after them 0x80 to 0xBF means 2
    // bytes, 0xC0 to 0xDF means 3 and 0xE0 to 0xEF means 4.
    if (b0 <= 0x7F || b0 >= 0xF4) return 1;
    if (b0 == 0xF0) return 2;
    if (b0 == 0xF1) return 3;
    if (b0 == 0xF2) return 4;
    if (b0 == 0xF3) return 5;
    if (b0 <= 0xBF) return 2;
    if (b0 <= 0xDF) return 3;
    return 4;
}

// A variable-length integer read strictly: a byte missing at the end of the file is -2002.
uint32_t readVarint(tallvane::FileIO& file) {
    // Five bytes is the longest form varintLength reports.
    uint8_t bytes[5];
    const int b0 = file.get();
    if (b0 < 0) throw CannotReadFile("read", file.path(), -2002);
    bytes[0] = static_cast<uint8_t>(b0);
    const std::size_t n = varintLength(bytes[0]);
    if (n > 1 && file.read(bytes + 1, n - 1) != n - 1)
        throw CannotReadFile("read", file.path(), -2002);
    BufferedInputSerializer in(bytes, n);
    return in.unpackULong();
}

uint64_t sizeOf(const std::string& path) {
    struct stat info;
    // A file that cannot be examined counts as empty, which callers then reject as too short or as
    // having no such offset.
    if (::stat(path.c_str(), &info) != 0) return 0;
    return static_cast<uint64_t>(info.st_size);
}

// Length and modification time: what another writer's append or header write changes.
std::pair<uint64_t, int64_t> stateOf(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return {0, 0};
    // The time is in nanoseconds, so 2 s and 5 ns become 2000000005 and two writes within one
    // second can still be told apart where the file system records such times.
    return {static_cast<uint64_t>(info.st_size),
            int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace

DatabaseFileInterface::DatabaseFileInterface() : header_(std::make_shared<DatabaseHeader>()) {}

DatabaseFileInterface::~DatabaseFileInterface() {
    // An exception leaving a destructor would end the program, so a failed header write is lost
    // here. Callers that need to hear of it must call close themselves.
    try {
        close();
    } catch (...) {
    }
}

// Holds the lock on a descriptor of its own, so file_ can be closed and reopened without dropping
// it. The open does not create the file, which must therefore exist already. A call while the lock
// is held does nothing.
void DatabaseFileInterface::lock() {
    if (lockFd_ >= 0) return;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw CannotOpenFile("open", path_, -2000);
    // Another writer: a short wait, then give up.
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        // Up to 21 tries with 20 pauses of 25 ms between them, so about half a second before
        // giving up.
        if (attempt >= 20) {
            ::close(fd);
            throw CannotOpenFile("dictionary is locked by another writer", path_, -2000);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    lockFd_ = fd;
}

void DatabaseFileInterface::unlock() {
    if (lockFd_ < 0) return;
    ::flock(lockFd_, LOCK_UN);
    ::close(lockFd_);
    lockFd_ = -1;
}

void DatabaseFileInterface::requireWritable() const {
    // Two separate refusals: the dictionary itself is marked read-only, or this object merely has
    // it open for reading.
    if (header_->readOnly) throw DictionaryIsReadOnly(path_, -4052);
    if (!isWritable()) throw DictionaryIsReadOnly("dictionary is open read-only", path_, -4052);
}

void DatabaseFileInterface::create(const std::string& path) {
    close();
    path_ = path;
    if (file_.open(path.c_str(), tallvane::FileIO::kWrite) != 0) return;  // the open after it fails
    file_.close();
    if (file_.open(path.c_str(), tallvane::FileIO::kReadWrite) != 0) return;
    try {
        // Locking comes after the first open because lock needs an existing file. If it fails, the
        // file is closed again so that no unlocked writer stays open.
        lock();
    } catch (...) {
        file_.close();
        throw;
    }
    // Fills the whole header area, so the first record lands at kFirstRecordOffset. The real
    // header fields follow only when saveHeader runs, which the changed flag below ensures on
    // close.
    std::vector<uint8_t> zeros(kFirstRecordOffset, 0);
    std::memcpy(zeros.data(), DATABASE_ID, DATABASE_ID_LEN);
    file_.write(zeros.data(), zeros.size());
    *header_ = DatabaseHeader();
    header_->dataPosition = kFirstRecordOffset;
    header_->changed = true;
}

void DatabaseFileInterface::open(const std::string& path, int mode) {
    close();
    path_ = path;
    // Tried for reading first, so a missing file is reported before any lock is attempted. For
    // writing, the file is then closed and reopened under the lock.
    if (file_.open(path.c_str(), tallvane::FileIO::kRead) != 0)
        throw CannotOpenFile("open", path, -2000);
    if (mode == kReadWrite) {
        file_.close();
        lock();
        if (file_.open(path.c_str(), tallvane::FileIO::kReadWrite) != 0) {
            unlock();
            throw CannotOpenFile("open", path, -2000);
        }
    }
    char magic[DATABASE_ID_LEN];
    if (file_.read(magic, DATABASE_ID_LEN) != DATABASE_ID_LEN ||
        std::memcmp(magic, DATABASE_ID, DATABASE_ID_LEN) != 0) {
        file_.close();
        unlock();
        throw InvalidFileFormat(path, -2017);
    }
    *header_ = DatabaseHeader();
    loadHeader();
}

void DatabaseFileInterface::loadHeader() {
    const uint64_t size = sizeOf(path_);
    if (size <= kHeaderOffset) throw CannotReadFile("header cut short", path_, -2002);
    // Reads no further than the header area even when records follow, and less if the file is
    // shorter; load then runs out of bytes and the failure becomes -2002.
    const auto n = static_cast<unsigned long>(std::min<uint64_t>(size, kFirstRecordOffset) - kHeaderOffset);
    std::vector<uint8_t> bytes(n);
    file_.setFilePosition(kHeaderOffset);
    if (file_.read(bytes.data(), n) != n) throw CannotReadFile("read", path_, -2002);
    BufferedInputSerializer in(bytes.data(), n);
    // Loaded into a local copy, so a damaged header does not leave header_ half filled.
    DatabaseHeader h;
    try {
        h.load(in, path_);
    } catch (const std::out_of_range&) {
        throw CannotReadFile("header cut short", path_, -2002);
    }
    // A data position equal to the file size is accepted: that is a dictionary without records.
    if (h.dataPosition < kFirstRecordOffset || h.dataPosition > size)
        throw InvalidFileFormat("data position outside the file", path_, -2017);
    // The pair is not stored in the header, so each load starts from 0x102, source 1 and target 2.
    h.langPair = 0x102;
    *header_ = std::move(h);
    // Leaves the stream at the first record, ready for sequential reading.
    file_.setFilePosition(header_->dataPosition);
}

void DatabaseFileInterface::saveHeader() {
    DatabaseHeader& h = *header_;
    // A read-only dictionary's header is left alone, except that the change which made it
    // read-only must itself be written.
    if (isWritable() && h.changed && (!h.readOnly || h.justMadeReadOnly)) {
        BufferedOutputSerializer out;
        h.save(out);
        // A header larger than its area would run over the first record, so it is refused before
        // anything is written.
        if (out.sink().size() > kFirstRecordOffset - kHeaderOffset)
            throw QuintException(-1001);
        // The stream position is put back afterwards, so saving the header does not disturb a
        // sequential pass over the records.
        const long long position = file_.getFilePosition();
        file_.setFilePosition(kHeaderOffset);
        file_.write(out.sink().data(), out.sink().size());
        file_.setFilePosition(position);
    }
    h.changed = false;
}

void DatabaseFileInterface::close() {
    knownLength_ = 0;
    if (file_.isOpen()) {
        try {
            // The header is saved while the lock is still held, so another writer cannot get in
            // between. If saving fails, the file is still closed and the lock released before the
            // error goes on to the caller.
            saveHeader();
        } catch (...) {
            file_.close();
            unlock();
            throw;
        }
        file_.close();
    }
    unlock();
}

void DatabaseFileInterface::changeOpenMode(bool writable) {
    if (!file_.isOpen() || header_->readOnly) return;
    if (writable == file_.isWritable()) return;
    // The lock is taken before the file becomes writable and released only after it has stopped
    // being so. The header is saved in between because a file reopened for reading could no longer
    // take it.
    if (writable) lock();
    if (file_.isWritable()) saveHeader();
    try {
        file_.changeOpenMode(writable);
    } catch (...) {
        if (writable) unlock();
        throw;
    }
    if (!writable) unlock();
}

// Reads the record at the current stream position and leaves the position just after it, so
// repeated calls walk the file.
void DatabaseFileInterface::readSentenceData(SentenceData& record) {
    const uint32_t count = readVarint(file_);
    // Compared with the bytes left before the buffer is allocated, so a damaged length cannot ask
    // for gigabytes.
    if (count > static_cast<unsigned long long>(file_.bytesLeft()))
        throw CannotReadFile("record cut short", path_, -2002);
    std::vector<uint8_t> body(count);
    if (count && file_.read(body.data(), count) != count)
        throw CannotReadFile("read", path_, -2002);
    Cryptographer_template::decrypt(body.data(), body.size());
    BufferedInputSerializer in(body.data(), count);
    try {
        record.deserialize(in);
    } catch (const std::out_of_range&) {
        throw CannotReadFile("record cut short", path_, -2002);
    }
}

void DatabaseFileInterface::readBodyAt(uint32_t offset, std::vector<uint8_t>& body, bool descramble) {
    // pread, so a search's many scattered reads neither seek the stream nor refill its buffer.
    // One read takes the length and, for most records, the whole body; a longer record takes
    // a second read for the rest. The length last seen bounds what the file may claim; it is
    // asked again only when a record seems to run past it (the file grows when another writer
    // appends).
    constexpr std::size_t kFirstRead = 2048;
    body.resize(kFirstRead);
    const unsigned long got = file_.readAt(offset, body.data(), kFirstRead);
    if (got == 0) throw CannotReadFile("read", path_, -2002);
    const std::size_t used = varintLength(body[0]);
    if (used > got) throw CannotReadFile("read", path_, -2002);
    BufferedInputSerializer in(body.data(), used);
    const uint32_t count = in.unpackULong();
    // Summed in 64 bits, since an offset near 4 GB plus a length would wrap in 32.
    const uint64_t end = uint64_t(offset) + used + count;
    if (end > knownLength_) knownLength_ = static_cast<uint64_t>(file_.length());
    if (end > knownLength_) throw CannotReadFile("record cut short", path_, -2002);
    const std::size_t whole = used + std::size_t(count);
    // With offset 1000, a 3-byte length and a count of 5000, the whole is 5003 bytes. The first
    // read gives 2048, and the second takes the remaining 2955 from offset 3048.
    if (whole > got) {
        body.resize(whole);
        const unsigned long rest = static_cast<unsigned long>(whole - got);
        if (file_.readAt(static_cast<long long>(offset) + static_cast<long long>(got), body.data() + got, rest) != rest)
            throw CannotReadFile("read", path_, -2002);
    }
    // Slides the body down over its length bytes; the two ranges can overlap, so memcpy would not
    // do. With descramble false, the caller receives the bytes still scrambled.
    std::memmove(body.data(), body.data() + used, count);
    body.resize(count);
    if (descramble) Cryptographer_template::decrypt(body.data(), body.size());
}

// Only the lower bound is checked here, so an offset past the end fails in readBodyAt with -2002,
// where readSentenceData would report -2017.
void DatabaseFileInterface::readRecordBody(uint32_t offset, std::vector<uint8_t>& body, bool descramble) {
    if (offset < header_->dataPosition) throw InvalidFileFormat("record offset outside the file", path_, -2017);
    readBodyAt(offset, body, descramble);
}

void DatabaseFileInterface::readSentenceData(SentenceData& record, uint32_t offset) {
    if (offset < header_->dataPosition)
        throw InvalidFileFormat("record offset outside the file", path_, -2017);
    // The length is asked for again only when the offset lies past the one last seen, which saves
    // a system call on most reads.
    if (offset >= knownLength_) knownLength_ = static_cast<uint64_t>(file_.length());
    if (offset >= knownLength_)
        throw InvalidFileFormat("record offset outside the file", path_, -2017);
    // The buffer is a member so that its memory is reused from record to record. Two threads
    // reading through the same object would therefore overwrite each other's bytes.
    std::vector<uint8_t>& body = readBuffer_;
    readBodyAt(offset, body);
    BufferedInputSerializer in(body.data(), body.size());
    try {
        record.deserialize(in);
    } catch (const std::out_of_range&) {
        throw CannotReadFile("record cut short", path_, -2002);
    }
}

void DatabaseFileInterface::writeSentenceData(const SentenceData& record) {
    requireWritable();
    BufferedOutputSerializer body;
    record.serialize(body);
    // Only the body is scrambled; the length stored before it stays plain, so readers can find the
    // end of a record without descrambling it.
    Cryptographer_template::encrypt(body.sink().data(), body.sink().size());
    tallvane::FileOutputSerializer out(&file_);
    out.storeDataBlock(body.sink().data(), body.sink().size());
}

uint32_t DatabaseFileInterface::addSentenceData(const SentenceData& record) {
    requireWritable();
    file_.setFilePositionAtEnd();
    const long long offset = file_.getFilePosition();
    // Offsets are handed out as 32-bit values, so a record may not start at or beyond 0xFFFFFF00.
    if (offset >= 0xFFFFFF00ll) throw WriteAccessError("dictionary is full", path_, -2004);
    writeSentenceData(record);
    file_.setFilePositionAtEnd();  // flushes, so the length on disk is current
    ++header_->dataNum;
    header_->changed = true;
    return static_cast<uint32_t>(offset);
}

// Marks a record as deleted without removing its bytes. The space is not reclaimed, and the stream
// is left at the record's status.
void DatabaseFileInterface::invalidateSentenceData(uint32_t offset) {
    requireWritable();
    if (offset < header_->dataPosition || offset >= fileSize())
        throw InvalidFileFormat("record offset outside the file", path_, -2017);
    setDataPosition(offset);
    const uint32_t count = readVarint(file_);
    // A body under four bytes has no room for a status, and writing one would spill into the next
    // record.
    if (count < 4 || count > static_cast<unsigned long long>(file_.bytesLeft()))
        throw CannotReadFile("record cut short", path_, -2002);
    const long long statusAt = file_.getFilePosition();
    uint8_t status[4];
    if (file_.read(status, 4) != 4) throw CannotReadFile("read", path_, -2002);
    Cryptographer_template::decrypt(status, 4);
    const uint32_t value = uint32_t(status[0]) << 24 | uint32_t(status[1]) << 16 |
                           uint32_t(status[2]) << 8 | status[3];
    if (value == kStatusDeleted) return;  // already deleted: nothing changes
    if (value != kStatusLive) throw InvalidFileFormat("bad record status", path_, -2017);
    // Only the four status bytes change, so the record keeps its length whatever it holds.
    uint8_t deleted[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    // Status bytes are scrambled like the rest of the body: 0xFF becomes 255 x 167 + 89 = 42674,
    // which is 0xB2 modulo 256.
    Cryptographer_template::encrypt(deleted, 4);
    file_.setFilePosition(statusAt);
    file_.write(deleted, 4);
    file_.setFilePosition(statusAt);  // flushes
    // The count is unsigned, so lowering it from 0 would wrap to a huge number.
    if (header_->dataNum > 0) --header_->dataNum;
    header_->changed = true;
}

// Finds where a record ends from its length alone, without checking its contents: at offset 1000,
// a 2-byte length holding 300 gives 1302. It returns 0 when the record is cut short or ends beyond
// the 32-bit range, which cannot be mistaken for an end because the header comes first. The stream
// position moves.
uint32_t DatabaseFileInterface::recordEnd(uint32_t offset) {
    setDataPosition(offset);
    try {
        const uint32_t count = readVarint(file_);
        const long long start = file_.getFilePosition();
        if (count > static_cast<unsigned long long>(file_.bytesLeft())) return 0;
        const long long end = start + count;
        if (end >= 0xFFFFFFFFll) return 0;
        return static_cast<uint32_t>(end);
    } catch (const CannotReadFile&) {
        return 0;
    }
}

// Returns the bytes as they lie on disk, with record bodies still scrambled. The result may be
// less than size, so callers must check it.
unsigned long DatabaseFileInterface::readBytesAt(uint64_t offset, void* buffer, unsigned long size) {
    return file_.readAt(static_cast<long long>(offset), buffer, size);
}

void DatabaseFileInterface::truncate(uint32_t length) {
    if (!isWritable()) throw DictionaryIsReadOnly(path_, -4052);
    // Without this, writes still buffered could reach the file after the cut and lengthen it
    // again.
    file_.setFilePosition(length);  // flushes pending writes first
    if (::truncate(path_.c_str(), length) != 0) throw WriteAccessError(path_, -2004);
    // The remembered length would now be too large and let reads past the new end through. The
    // record count is not adjusted here; setDataNum does that.
    knownLength_ = 0;
}

void DatabaseFileInterface::setDataPosition(uint32_t offset) { file_.setFilePosition(offset); }
void DatabaseFileInterface::setDataPositionAtEnd() { file_.setFilePositionAtEnd(); }
uint32_t DatabaseFileInterface::getDataPosition() const {
    return static_cast<uint32_t>(file_.getFilePosition());
}
// Asks the file system, so bytes still waiting in the stream's buffer are not counted.
uint64_t DatabaseFileInterface::fileSize() const { return sizeOf(path_); }

void DatabaseFileInterface::setDataNum(uint32_t n) {
    header_->dataNum = n;
    header_->changed = true;
}

void DatabaseFileInterface::makeReadOnly() {
    header_->readOnly = true;
    // Lets saveHeader write the header once more although readOnly is now set; requireWritable
    // refuses further records from here on.
    header_->justMadeReadOnly = true;
    header_->changed = true;
}

void DatabaseFileInterface::setMinMatchingRate(uint32_t rate) {
    // Rates below 10 are raised to 10, so 5 becomes 10 while 75 stays. No upper limit is applied.
    header_->minMatchingRate = rate < 10 ? 10 : rate;
    header_->changed = true;
}

void DatabaseFileInterface::setMaxResultsNum(uint32_t count) {
    // Zero stands for no limit, not for no results.
    header_->maxResultsNum = count == 0 ? kUnlimited : count;
    header_->changed = true;
}

void DatabaseFileInterface::saveUserHeaderInfo(const void* bytes, uint32_t length) {
    header_->saveUserHeaderInfo(bytes, length);
}

uint32_t DatabaseFileInterface::loadUserHeaderInfo(void* buffer, uint32_t capacity) const {
    return header_->loadUserHeaderInfo(buffer, capacity);
}

// Compares with the state kept by the last noteFileState. This object's own writes count as
// changes too, so noteFileState must be called again after them.
bool DatabaseFileInterface::changedOnDisk() const { return stateOf(path_) != knownState_; }
void DatabaseFileInterface::noteFileState() { knownState_ = stateOf(path_); }

}  // namespace quintaris::engine::tm
