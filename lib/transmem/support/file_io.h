#pragma once
// tallvane::FileIO: a thin owner of one C stream used by the serializers, plus small helpers.
//
// open() reports failure by its result only; the other operations throw the file errors of
// quint_exception.h with the path in the description. One thread at a time.

#include <cstdio>
#include <string>

namespace tallvane {

class FileIO {
public:
    // Mode bits. The first of append, read-write, write that is set chooses the stream mode;
    // none of them opens read-only. Text mode drops the "b".
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;      // create or truncate
    static constexpr int kReadWrite = 2;  // existing file
    static constexpr int kAppend = 4;
    static constexpr int kText = 8;

    FileIO() = default;
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;
    virtual ~FileIO();  // closes the file

    // 0 on success, -1 when the stream cannot be opened. The mode is kept even on failure.
    // A file still open is closed first.
    virtual int open(const char* path);
    virtual int open(const std::string& path);
    virtual int open(const char* path, int mode);
    virtual int create(const char* path);
    virtual int create(const std::string& path);

    void close();

    // The next byte (0-255), or -1 at end of file or when no file is open.
    int get();
    // Writes one byte; nothing when no file is open or it is not writable.
    // Throws WriteAccessError (-2004) when the byte cannot be written.
    void put(int byte);
    // Bytes read (short at end of file); 0 when no file is open.
    unsigned long read(void* buffer, unsigned long size);
    // Bytes written; 0 when no file is open or not writable. Throws WriteAccessError (-2004)
    // on a short write.
    unsigned long write(const void* buffer, unsigned long size);

    // Bytes read at `position` without moving the stream's position (short at end of file; 0
    // when no file is open or on a read error). Pending writes are flushed first.
    unsigned long readAt(long long position, void* buffer, unsigned long size);
    // The file's length (pending writes not counted); 0 when no file is open. Throws
    // FileAccessError (-2020) when it cannot be told.
    long long length() const;

    // Positions; 0 / nothing when no file is open. Throw FileAccessError (-2020) on failure.
    long long getFilePosition() const;
    void setFilePosition(long long position);
    void setFilePositionAtEnd();
    // Bytes from the current position to the end of the file (0 when none is open).
    long long bytesLeft() const;

    // Reopens the file read-write or read-only keeping the position. -1 when no file is open,
    // 0 otherwise; throws CannotOpenFile (-2000) when the file cannot be reopened.
    int changeOpenMode(bool writable);

    bool isOpen() const { return stream_ != nullptr; }
    bool isWritable() const { return (mode_ & (kWrite | kReadWrite | kAppend)) != 0; }
    int mode() const { return mode_; }
    const std::string& path() const { return path_; }

private:
    std::FILE* stream_ = nullptr;
    int mode_ = kRead;
    std::string path_;
};

namespace fileutil {
// 0 when the file was removed, -1 otherwise.
int removeFile(const char* path);
}  // namespace fileutil

// Copies at most capacity - 1 bytes of `source` and a NUL into `buffer`; returns `buffer`.
// REQUIRES: capacity >= 1.
char* copy_c_str(const std::string& source, char* buffer, unsigned long capacity);

// A string built with printf rules, at most 65535 bytes.
class FormattedString {
public:
    explicit FormattedString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    operator const std::string&() const { return text_; }

private:
    std::string text_;
};

}  // namespace tallvane
