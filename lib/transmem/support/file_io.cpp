/*
 * Buffered access to one C stream, plus positioned reads that go straight to its descriptor. The
 * shorter open and create overloads all lead to open(path, mode), which drops the former stream
 * first, so stream_ and path_ are set and cleared together. Sequential reads and writes share the
 * stream's position, while readAt and length leave it alone. Reads report a shortfall through
 * their count; writes and positioning throw with path_ in the description.
 */
#include "transmem/support/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "transmem/support/quint_exception.h"

namespace tallvane {

using quintaris::exception::CannotOpenFile;
using quintaris::exception::FileAccessError;
using quintaris::exception::WriteAccessError;

FileIO::~FileIO() { close(); }

int FileIO::open(const char* path) { return open(path, kRead); }
int FileIO::open(const std::string& path) { return open(path.c_str()); }
int FileIO::create(const char* path) { return open(path, kWrite); }
int FileIO::create(const std::string& path) { return create(path.c_str()); }

int FileIO::open(const char* path, int mode) {
    close();  // never leak a stream the caller forgot to close
    mode_ = mode;
    std::string how;
    // Bits are tested from least to most destructive: kWrite | kReadWrite (3) gives "r+", which
    // keeps the existing contents, and only kWrite without the other two reaches the truncating
    // "w".
    if (mode & kAppend) {
        how = "a";
    } else if (mode & kReadWrite) {
        how = "r+";
    } else if (mode & kWrite) {
        how = "w";
    } else {
        how = "r";
    }
    if (!(mode & kText)) how += "b";
    std::FILE* stream = std::fopen(path, how.c_str());
    if (!stream) return -1;
    stream_ = stream;
    // Set only after fopen succeeds; after a failure path_ stays empty from close().
    path_ = path;
    return 0;
}

void FileIO::close() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    path_.clear();
}

int FileIO::get() {
    if (!stream_) return -1;
    int c = std::fgetc(stream_);
    // A data byte of 0xFF comes back as 255, so it cannot be mistaken for the -1 of end of file.
    return c == EOF ? -1 : c;
}

void FileIO::put(int byte) {
    if (!stream_ || !isWritable()) return;
    if (std::fputc(byte & 0xFF, stream_) == EOF) throw WriteAccessError("write", path_, -2004);
}

unsigned long FileIO::read(void* buffer, unsigned long size) {
    if (!stream_ || size == 0) return 0;
    return std::fread(buffer, 1, size, stream_);
}

unsigned long FileIO::readAt(long long position, void* buffer, unsigned long size) {
    if (!stream_ || size == 0 || position < 0) return 0;
    // pread bypasses the stream's buffer, so bytes still waiting there would be missed without
    // this flush.
    if (isWritable()) std::fflush(stream_);
    auto* p = static_cast<char*>(buffer);
    unsigned long done = 0;
    // pread may deliver less than asked: if 4 of 10 bytes arrive, the next pass asks for 6 at
    // position + 4.
    while (done < size) {
        const ssize_t n = ::pread(fileno(stream_), p + done, size - done,
                                  static_cast<off_t>(position + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR) continue;
        // End of file (0) and errors other than an interruption both end the loop, keeping the
        // bytes already read.
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

long long FileIO::length() const {
    if (!stream_) return 0;
    struct stat info;
    if (fstat(fileno(stream_), &info) != 0) throw FileAccessError("tell", path_, -2020);
    return info.st_size;
}

unsigned long FileIO::write(const void* buffer, unsigned long size) {
    if (!stream_ || !isWritable() || size == 0) return 0;
    unsigned long written = std::fwrite(buffer, 1, size, stream_);
    if (written < size) throw WriteAccessError("write", path_, -2004);
    return written;
}

long long FileIO::getFilePosition() const {
    if (!stream_) return 0;
    off_t position = ftello(stream_);
    if (position < 0) throw FileAccessError("tell", path_, -2020);
    return position;
}

void FileIO::setFilePosition(long long position) {
    if (!stream_) return;
    if (fseeko(stream_, static_cast<off_t>(position), SEEK_SET) != 0)
        throw FileAccessError("seek", path_, -2020);
}

void FileIO::setFilePositionAtEnd() {
    if (!stream_) return;
    if (fseeko(stream_, 0, SEEK_END) != 0) throw FileAccessError("seek", path_, -2020);
}

long long FileIO::bytesLeft() const {
    if (!stream_) return 0;
    // fstat leaves the stream's position and buffer alone; pending writes are not counted,
    // which only matters for a stream that is written and read at once.
    struct stat info;
    if (fstat(fileno(stream_), &info) != 0) throw FileAccessError("tell", path_, -2020);
    long long here = getFilePosition();
    // A position past the end yields 0: at 12 in a 10-byte file the difference would be -2, which
    // SerializerInputFileStream::requireAvailable would cast to a huge unsigned count.
    return info.st_size > here ? info.st_size - here : 0;
}

int FileIO::changeOpenMode(bool writable) {
    if (!stream_) return -1;
    if (isWritable() == writable) return 0;
    // Position and path are saved before close(), which discards the stream and empties path_.
    const long long position = getFilePosition();
    const std::string path = path_;
    const int oldMode = mode_;
    close();
    if (open(path.c_str(), writable ? kReadWrite : kRead) == 0) {
        setFilePosition(position);
        return 0;
    }
    // Putting the old mode back must not destroy what was written: a create mode ("w") would
    // truncate the file, so it reopens the existing file for update instead.
    int restore = oldMode;
    // A plain kWrite (1) becomes kReadWrite (2), and kWrite | kText (9) becomes 10.
    if ((restore & (kAppend | kReadWrite)) == 0 && (restore & kWrite))
        restore = (restore & ~kWrite) | kReadWrite;
    if (open(path.c_str(), restore) == 0) setFilePosition(position);
    // Thrown even when the old mode was restored, so a caller that catches it may still hold an
    // open file; isOpen() tells.
    throw CannotOpenFile("open", path, -2000);
}

namespace fileutil {
int removeFile(const char* path) { return std::remove(path) == 0 ? 0 : -1; }
}  // namespace fileutil

char* copy_c_str(const std::string& source, char* buffer, unsigned long capacity) {
    unsigned long n = source.size();
    // With capacity 4, "abcdef" is cut to "abc" plus the NUL. A capacity of 0 would wrap capacity
    // - 1 to the largest value and disable the limit.
    if (n > capacity - 1) n = capacity - 1;
    source.copy(buffer, n);
    buffer[n] = '\0';
    return buffer;
}

FormattedString::FormattedString(const char* format, ...) {
    char buffer[65536];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) n = 0;
    // vsnprintf returns the length the whole text would need, so a 70000-byte result must be cut
    // to the 65535 bytes actually in the buffer.
    if (n > 65535) n = 65535;
    text_.assign(buffer, static_cast<std::size_t>(n));
}

}  // namespace tallvane
