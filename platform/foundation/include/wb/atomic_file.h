#pragma once
// Writing a file whole or not at all.
//
// writeFileAtomically writes `data` to a new temporary file beside `path`, flushes it to disk,
// and renames it over `path`. Either the new contents are in place, or the old file (if any) is
// untouched and the temporary file is gone. Every file a user keeps goes through here
// (ARCHITECTURE.md section 8).
//
// Thread safety: safe to call from any thread; two concurrent writes to one path leave one of
// the two contents in place.

#include <QByteArray>
#include <QString>
#include <optional>

namespace wb {

// Returns true when the new contents are in place. On failure returns false and sets *error
// (when given) to a message naming the file and the reason ("No space left on device", ...).
//
// The file's mode is `mode` when given (exactly, regardless of the umask); otherwise the mode of
// the file being replaced, or 0666 less the umask for a new file. When `path` is a symbolic link
// the file it points to is replaced and the link kept.
// REQUIRES: the folder of `path` exists (it is not created).
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr,
                         std::optional<unsigned> mode = std::nullopt);

// The same, for contents made piece by piece (a large file need not be held whole): the
// temporary file is created at construction, each write() appends to it, and commit() flushes
// it and renames it into place, as writeFileAtomically does. Until commit() succeeds the old
// file is untouched; a writer destroyed without a successful commit() (or after a failure)
// removes its temporary file. After the first failure every call fails and error() says why.
// Not for several threads at once.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path, std::optional<unsigned> mode = std::nullopt);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool write(const char* data, qsizetype size);
    bool commit();
    bool failed() const { return failed_; }
    QString error() const { return error_; }

private:
    bool fail(const QString& what, int err);
    void abandon();

    QString path_;
    QByteArray targetPath_;
    QByteArray tmpl_;
    QString dir_;
    unsigned finalMode_ = 0;
    int fd_ = -1;
    bool failed_ = false;
    bool committed_ = false;
    QString error_;
};

}  // namespace wb
