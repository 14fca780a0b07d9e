/*
 * Reads and writes a binary document of a 192-byte header, sentence records and up to four blocks
 * listed in the header. The handle keeps the header in memory: reading checks and uses it, while
 * writing collects sizes, offsets and counts there and puts them in the file at the end. A reader
 * calls oxu_open and then steps through the records from the current file position. A writer calls
 * oxu_create, adds sentences and blocks, and must finish with oxu_write_close, since oxu_close and
 * oxu_release discard an unfinished file.
 */
#include "transmem/manager/oxu.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Fifteen characters and the NUL fill the 16 bytes, and the NUL is written and compared too.
constexpr char kVendorMark[16] = "VESK Inc. Tokyo";
// Header offsets of the block entries, 16 bytes apart: the block's size at +0, its file offset at
// +4 and the value 1 at +8 when written here.
constexpr std::size_t kTocOffset[4] = {80, 96, 112, 128};

// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters. The
// bytes 10 01 00 00 (hex) give 0x110, which is 272.
std::uint32_t get32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
unsigned get16(const unsigned char* p) { return unsigned{p[0]} | (unsigned{p[1]} << 8); }
void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, unsigned v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

// Serves reading and writing alike. While reading, header bytes 74 and 75 count the sentences
// taken so far; while writing, `written` is the file offset of the next byte, because output is
// appended until the final header write.
struct oxu_handle {
    std::FILE* file = nullptr;
    unsigned char header[kOxuHeaderSize] = {};
    long written = 0;
    int error = 0;
    int direction = 1;
    long fileSize = 0;
    bool writing = false;
    std::string path, tempPath;
};

namespace {

// Returns 0 so that a function can store its error and leave in one statement.
int fail(oxu_handle* h, int code) {
    h->error = code;
    return 0;
}

// A negative offset skips the seek and reads on from the current position, which is how
// consecutive parts of a record are read.
bool readAt(oxu_handle* h, long offset, void* buffer, std::size_t size) {
    if (offset >= 0 && std::fseek(h->file, offset, SEEK_SET) != 0) {
        h->error = -2003;
        return false;
    }
    if (size > 0 && std::fread(buffer, 1, size, h->file) != size) {
        h->error = -2002;
        return false;
    }
    return true;
}

bool writeBytes(oxu_handle* h, const void* data, std::size_t size) {
    if (size == 0) return true;
    if (std::fwrite(data, 1, size, h->file) != size) {
        h->error = -2004;
        return false;
    }
    h->written += static_cast<long>(size);
    return true;
}

}  // namespace

oxu_handle* oxu_new() { return new (std::nothrow) oxu_handle(); }

// Releasing a handle in the middle of writing removes the temporary file and leaves the target as
// it was.
void oxu_release(oxu_handle* h) {
    if (h == nullptr) return;
    if (h->file) {
        std::fclose(h->file);
        if (h->writing) std::remove(h->tempPath.c_str());
    }
    delete h;
}

void oxu_set_direction(oxu_handle* h, int direction) {
    if (h) h->direction = direction == 2 ? 2 : 1;
}

int oxu_error(const oxu_handle* h) { return h ? h->error : -1001; }

// A null path returns before anything is closed, so a file already open on the handle stays open.
// Otherwise the old file is closed even if the new one can't be opened.
int oxu_open(oxu_handle* h, const char* path) {
    if (h == nullptr || path == nullptr) return 0;
    oxu_close(h);
    h->file = std::fopen(path, "rb");
    if (h->file == nullptr) return fail(h, -2000);
    const bool read = std::fread(h->header, 1, kOxuHeaderSize, h->file) == kOxuHeaderSize;
    std::fseek(h->file, 0, SEEK_END);
    h->fileSize = std::ftell(h->file);
    // Byte 5 must equal the handle's direction, so oxu_set_direction has to be called before
    // opening. Byte 4 is the version and the 16 bits at 24 are the size of the information block
    // in a record.
    const bool ok = read && h->header[5] == h->direction &&
                    std::memcmp(h->header + 8, kVendorMark, sizeof kVendorMark) == 0 &&
                    h->header[4] <= 3 && get16(h->header + 24) >= 4;
    if (!ok) {
        std::fclose(h->file);
        h->file = nullptr;
        return fail(h, -2002);
    }
    // Whatever the file holds at 74 is replaced, because these bytes are the read counter and must
    // start at zero.
    put16(h->header + 74, 0);
    h->error = 0;
    return 1;
}

int oxu_read_sentence(oxu_handle* h, unsigned short* flags, char* original,
                      std::size_t originalCapacity, char* translation,
                      std::size_t translationCapacity, unsigned char* info,
                      std::size_t infoCapacity, void* tail, std::size_t tailCapacity,
                      long* tailSize, void* extension, std::size_t extensionCapacity,
                      long* extensionSize) {
    // A record is a 16-byte head, the information block, both texts, possible padding, the
    // extension and then the tail. They are read strictly in that order so that the stream ends at
    // the next record.
    if (h == nullptr || h->file == nullptr) return 0;
    if (original && originalCapacity) original[0] = '\0';
    if (translation && translationCapacity) translation[0] = '\0';
    const unsigned counter = get16(h->header + 74);
    // The end of the sentences returns 0 without touching the error code, so after a successful
    // run the code is still 0.
    if (counter >= get16(h->header + 72)) return 0;
    put16(h->header + 74, counter + 1);
    // The seek happens for the first sentence only; later ones start where the stream stands. A
    // call to oxu_read or oxu_read_toc between two sentences moves the stream and breaks the
    // sequence.
    const long at = counter == 0 ? static_cast<long>(get32(h->header + 68)) : -1;
    if (at >= 0 && std::fseek(h->file, at, SEEK_SET) != 0) return fail(h, -2003);
    const long position = std::ftell(h->file);
    unsigned char head[16];
    if (!readAt(h, -1, head, sizeof head)) return 0;
    const int version = h->header[4];
    const std::uint64_t total = get32(head);
    const std::uint64_t tailBytes = get32(head + 4);
    const unsigned orgLen = get16(head + 10), traLen = get16(head + 12);
    const std::uint64_t extBytes = version > 2 ? get16(head + 14) : 0;
    const std::size_t infoSize = get16(h->header + 24);
    // Every size is checked against its buffer and against the bytes left in the file.
    if (total < 16 + tailBytes + extBytes || position < 0 ||
        total > static_cast<std::uint64_t>(h->fileSize - position))
        return fail(h, -2002);
    // The information block, the texts and any padding. With information 4, texts 4 and 3 and no
    // blocks, a padded record has total 28, so this is 12 and covers the 11 bytes needed.
    const std::uint64_t fixed = total - tailBytes - extBytes - 16;
    if (fixed > kOxuFixedPartMax || fixed < infoSize + orgLen + traLen || orgLen > kOxuTextMax ||
        traLen > kOxuTextMax || tailBytes > kOxuBlockMax || extBytes > kOxuBlockMax)
        return fail(h, -2002);
    unsigned char work[kOxuFixedPartMax];
    if (!readAt(h, -1, work, static_cast<std::size_t>(fixed))) return 0;
    const unsigned char* org = work + infoSize;
    const unsigned char* tra = org + orgLen;
    // The NUL must be present because the texts are copied out whole and used as C strings.
    if ((orgLen > 0 && org[orgLen - 1] != 0) || (traLen > 0 && tra[traLen - 1] != 0))
        return fail(h, -2002);
    if (info) std::memcpy(info, work, std::min(infoSize, infoCapacity));
    int result = 1;
    // A text that is too long for its buffer makes the call return 0, but reading goes on, so the
    // blocks are still consumed and the next call finds the next record.
    auto text = [&](const unsigned char* from, unsigned length, char* to, std::size_t capacity) {
        if (to == nullptr || length == 0) return;
        if (length > capacity) {
            if (capacity) to[0] = '\0';
            h->error = -1002;
            result = 0;
            return;
        }
        std::memcpy(to, from, length);
    };
    text(org, orgLen, original, originalCapacity);
    text(tra, traLen, translation, translationCapacity);
    if (flags) *flags = static_cast<unsigned short>(get16(head + 8));
    // The size is reported before the block is read or skipped, so a caller who passes no buffer
    // still learns it.
    auto block = [&](std::uint64_t size, void* buffer, std::size_t capacity, long* sizeOut) {
        if (sizeOut) *sizeOut = static_cast<long>(size);
        if (size == 0) return true;
        if (buffer == nullptr || size > capacity) {
            // Nowhere to put it: passed over.
            return std::fseek(h->file, static_cast<long>(size), SEEK_CUR) == 0 ? true : (h->error = -2003, false);
        }
        return readAt(h, -1, buffer, static_cast<std::size_t>(size));
    };
    if (!block(extBytes, extension, extensionCapacity, extensionSize)) return 0;
    if (version <= 2 && extensionSize) *extensionSize = 0;
    if (!block(tailBytes, tail, tailCapacity, tailSize)) return 0;
    if (version <= 2 && tailSize) *tailSize = 0;
    return result;
}

int oxu_read(oxu_handle* h, long offset, long size, void* buffer) {
    if (h == nullptr || h->file == nullptr) return 0;
    // A size below 1 succeeds without seeking. For larger sizes the caller must supply a buffer
    // that holds them.
    if (size < 1) return 1;
    return readAt(h, offset, buffer, static_cast<std::size_t>(size)) ? 1 : 0;
}

long oxu_read_toc(oxu_handle* h, int entry, void* buffer, std::size_t capacity) {
    if (h == nullptr || h->file == nullptr || entry < 0 || entry > 3) return -1;
    const unsigned char* toc = h->header + kTocOffset[entry];
    const std::uint32_t size = get32(toc);
    const std::uint32_t offset = get32(toc + 4);
    if (size < 1 || size > 0x7FFFFFFF) return 0;
    // The offset is compared first so that the subtraction can't wrap. In a file of 1000 bytes,
    // offset 990 leaves 10, and a size of 20 gives -2002.
    if (buffer == nullptr || size > capacity || offset > static_cast<std::uint64_t>(h->fileSize) ||
        size > static_cast<std::uint64_t>(h->fileSize) - offset) {
        h->error = -2002;
        return -1;
    }
    return readAt(h, static_cast<long>(offset), buffer, size) ? static_cast<long>(size) : -1;
}

long oxu_read_dictionary(oxu_handle* h, void* b, std::size_t c) { return oxu_read_toc(h, 0, b, c); }
long oxu_read_option(oxu_handle* h, void* b, std::size_t c) { return oxu_read_toc(h, 1, b, c); }
long oxu_read_paragraph(oxu_handle* h, void* b, std::size_t c) { return oxu_read_toc(h, 2, b, c); }
long oxu_read_paragdata(oxu_handle* h, void* b, std::size_t c) { return oxu_read_toc(h, 3, b, c); }
// The size as the header states it, at the start of entry 2; it is checked against the file only
// by oxu_read_toc.
long oxu_get_paragraph_size(const oxu_handle* h) { return h ? static_cast<long>(get32(h->header + 112)) : 0; }
long oxu_get_paragdata_size(const oxu_handle* h) { return h ? static_cast<long>(get32(h->header + 128)) : 0; }

// Works on the header in memory, which oxu_close leaves in place. The flag byte is returned, and a
// null handle gives 0 as well.
int oxu_read_htmlinfo(oxu_handle* h, short* value1, short* value2) {
    if (h == nullptr) return 0;
    if (value1) *value1 = static_cast<short>(get16(h->header + 26));
    if (value2) *value2 = static_cast<short>(get16(h->header + 28));
    return h->header[62];
}

// Closing during writing throws the temporary file away. A handle with no open file counts as
// success, so oxu_open and oxu_create can call this unconditionally.
int oxu_close(oxu_handle* h) {
    if (h == nullptr || h->file == nullptr) return 1;
    const int closed = std::fclose(h->file);
    h->file = nullptr;
    if (h->writing) {
        std::remove(h->tempPath.c_str());
        h->writing = false;
    }
    return closed == 0 ? 1 : fail(h, -2001);
}

int oxu_create(oxu_handle* h, const char* path) {
    if (h == nullptr || path == nullptr) return 0;
    oxu_close(h);
    h->path = path;
    // The temporary file lies beside the target, so the later rename stays within one directory.
    // The process id keeps two processes writing the same target apart.
    h->tempPath = h->path + ".part-" + std::to_string(::getpid());
    h->file = std::fopen(h->tempPath.c_str(), "wb");
    if (h->file == nullptr) return fail(h, -2000);
    h->writing = true;
    std::memset(h->header, 0, sizeof h->header);
    h->header[4] = 3;
    // The direction is taken now, so a later oxu_set_direction doesn't change this file.
    h->header[5] = static_cast<unsigned char>(h->direction);
    std::memcpy(h->header + 8, kVendorMark, sizeof kVendorMark);
    put16(h->header + 24, 4);
    h->written = 0;
    h->error = 0;
    // Reserves the header's 192 bytes; the final values overwrite them at oxu_write_close. The
    // first sentence or block therefore starts at offset 192.
    return writeBytes(h, h->header, sizeof h->header) ? 1 : 0;
}

int oxu_write_sentence(oxu_handle* h, unsigned short flags, const char* original,
                       const char* translation, const unsigned char* info, const void* tail,
                       std::size_t tailSize, const void* extension, std::size_t extensionSize) {
    if (h == nullptr || h->file == nullptr || !h->writing) return 0;
    const std::size_t orgLen = original ? std::strlen(original) + 1 : 0;
    const std::size_t traLen = translation ? std::strlen(translation) + 1 : 0;
    const std::size_t infoSize = get16(h->header + 24);
    // The extra 1 leaves room for the padding byte added below, so the reader's limit on the fixed
    // part holds.
    if (orgLen > kOxuTextMax || traLen > kOxuTextMax || tailSize > kOxuBlockMax ||
        extensionSize > kOxuBlockMax || 16 + infoSize + orgLen + traLen + 1 > kOxuFixedPartMax + 16)
        return fail(h, -1001);
    std::vector<unsigned char> part(16 + infoSize, 0);
    if (info) std::memcpy(part.data() + 16, info, infoSize);
    if (original) part.insert(part.end(), original, original + orgLen);
    if (translation) part.insert(part.end(), translation, translation + traLen);
    // Pads the fixed part to an even length. A 16-byte head, 4 bytes of information and texts of 6
    // and 5 bytes make 31, which becomes 32; the stored text lengths stay 6 and 5.
    if (part.size() % 2) part.push_back(0);
    const std::size_t total = part.size() + extensionSize + tailSize;
    put32(part.data(), static_cast<std::uint32_t>(total));
    put32(part.data() + 4, static_cast<std::uint32_t>(tailSize));
    put16(part.data() + 8, flags);
    put16(part.data() + 10, static_cast<unsigned>(orgLen));
    put16(part.data() + 12, static_cast<unsigned>(traLen));
    put16(part.data() + 14, static_cast<unsigned>(extensionSize));
    const unsigned count = get16(h->header + 72);
    // Only the first record's offset is stored, so the sentences must be written one after
    // another, with no block between them.
    if (count == 0) put32(h->header + 68, static_cast<std::uint32_t>(h->written));
    if (!writeBytes(h, part.data(), part.size()) ||
        (extensionSize && !writeBytes(h, extension, extensionSize)) ||
        (tailSize && !writeBytes(h, tail, tailSize)))
        return 0;
    // The byte total and the count change after the whole record went out, so a failed write isn't
    // counted.
    put32(h->header + 64, get32(h->header + 64) + static_cast<std::uint32_t>(total));
    put16(h->header + 72, count + 1);
    return 1;
}

namespace {
// Appends the block and notes its place in the header entry. Writing the same entry again points
// it at the newer block, and a size of 0 makes oxu_read_toc return 0 for it.
int writeBlock(oxu_handle* h, int entry, const void* buffer, std::size_t size) {
    if (h == nullptr || h->file == nullptr || !h->writing) return 0;
    unsigned char* toc = h->header + kTocOffset[entry];
    put32(toc, static_cast<std::uint32_t>(size));
    put32(toc + 4, static_cast<std::uint32_t>(h->written));
    put32(toc + 8, 1);
    return size == 0 || writeBytes(h, buffer, size) ? 1 : 0;
}
}  // namespace

int oxu_write_dictionary(oxu_handle* h, const void* b, std::size_t s) { return writeBlock(h, 0, b, s); }
int oxu_write_option(oxu_handle* h, const void* b, std::size_t s) { return writeBlock(h, 1, b, s); }
int oxu_write_paragraph(oxu_handle* h, const void* b, std::size_t s) { return writeBlock(h, 2, b, s); }
int oxu_write_paragdata(oxu_handle* h, const void* b, std::size_t s) { return writeBlock(h, 3, b, s); }

// Changes only the header in memory. Call it after oxu_create, which clears the header, and before
// oxu_write_close, which stores it.
int oxu_write_htmlinfo(oxu_handle* h, int flag, int value1, int value2) {
    if (h == nullptr) return 0;
    h->header[62] = static_cast<unsigned char>(flag);
    put16(h->header + 26, static_cast<unsigned>(value1));
    put16(h->header + 28, static_cast<unsigned>(value2));
    return 1;
}

int oxu_write_close(oxu_handle* h) {
    if (h == nullptr || h->file == nullptr || !h->writing) return 0;
    // Goes back to put the finished header over the one reserved at creation. If this or the write
    // fails, the handle stays in writing state and oxu_close removes the temporary file.
    if (std::fseek(h->file, 0, SEEK_SET) != 0) return fail(h, -2003);
    if (std::fwrite(h->header, 1, sizeof h->header, h->file) != sizeof h->header ||
        std::fflush(h->file) != 0 || ::fsync(fileno(h->file)) != 0)
        return fail(h, -2004);
    const int closed = std::fclose(h->file);
    h->file = nullptr;
    h->writing = false;
    // The data was flushed to disk before this rename, so the target name changes over to a
    // complete file. If it fails, the temporary file is removed.
    if (closed != 0 || std::rename(h->tempPath.c_str(), h->path.c_str()) != 0) {
        std::remove(h->tempPath.c_str());
        return fail(h, -2001);
    }
    return 1;
}
