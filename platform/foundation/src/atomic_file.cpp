/*
 * Replaces a file whole or not at all: the bytes go to a hidden temporary file, which commit()
 * gives its final mode, flushes and renames over the target. The order is constructor, any number
 * of write() calls, then one commit(). The first failure is kept as the error, and write() and
 * commit() return false from then on. A writer destroyed without a commit removes its temporary
 * file and leaves the target as it was.
 */
#include "wb/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wb {
namespace {

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool fail(QString* error, const QString& path, const QString& what, int err) {
    if (error)
        *error = QStringLiteral("cannot write \"%1\": %2: %3").arg(path, what, errnoText(err));
    return false;
}

// The process umask, read without changing it (umask() would race with other threads).
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return static_cast<mode_t>(mask);
            }
        }
    }
    return 022;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, std::optional<unsigned> mode)
    : path_(path) {
    QString target = path;
    QFileInfo info(path);
    if (info.isSymLink()) {
        // Replace what the link points to, not the link itself.
        const QString resolved = info.symLinkTarget();
        if (!resolved.isEmpty()) target = resolved;
        info = QFileInfo(target);
    }

    struct stat st {};
    targetPath_ = QFile::encodeName(target);
    // An explicit mode wins, then the mode of the file being replaced, then what a newly created
    // file would get: with umask 022, 0666 becomes 0644.
    if (mode) {
        finalMode_ = *mode & 07777;
    } else if (::stat(targetPath_.constData(), &st) == 0) {
        finalMode_ = st.st_mode & 07777;
    } else {
        finalMode_ = 0666 & ~currentUmask();
    }

    dir_ = info.absolutePath();
    // The temporary file sits in the target's own folder because rename() cannot cross file
    // systems. For /a/b.plist the template is /a/.b.plist.XXXXXX.
    tmpl_ = QFile::encodeName(dir_ + QLatin1Char('/') + QLatin1Char('.') + info.fileName() +
                              QStringLiteral(".XXXXXX"));
    // mkostemp creates the file with mode 0600, so nobody else can read a half-written file.
    fd_ = ::mkostemp(tmpl_.data(), O_CLOEXEC);
    if (fd_ < 0) fail(QStringLiteral("cannot create a temporary file"), errno);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_) abandon();
}

bool AtomicFileWriter::fail(const QString& what, int err) {
    // Only the first failure is recorded, since it is the cause of what follows.
    if (!failed_) wb::fail(&error_, path_, what, err);
    failed_ = true;
    abandon();
    return false;
}

void AtomicFileWriter::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(tmpl_.constData());
        fd_ = -1;
    }
}

bool AtomicFileWriter::write(const char* data, qsizetype size) {
    if (failed_ || committed_) return false;
    // write() may take fewer bytes than asked, so each round goes on after the part already taken.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(QStringLiteral("write failed"), errno);
        }
        // Nothing taken and no error would repeat forever, so it ends as a full disk.
        if (n == 0) return fail(QStringLiteral("write failed"), ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool AtomicFileWriter::commit() {
    if (failed_ || committed_) return false;
    if (::fchmod(fd_, static_cast<mode_t>(finalMode_)) != 0)
        return fail(QStringLiteral("cannot set the mode"), errno);
    // Flushed before the rename, so that a crash cannot leave the target's name on data that never
    // reached the disk.
    if (::fsync(fd_) != 0) return fail(QStringLiteral("cannot flush to disk"), errno);
    // Given up before close(), as a descriptor must not be closed a second time even when close()
    // fails. From here abandon() finds nothing to do, so the failure paths below unlink the
    // temporary file themselves.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpl_.constData());
        return fail(QStringLiteral("cannot close the temporary file"), err);
    }
    if (::rename(tmpl_.constData(), targetPath_.constData()) != 0) {
        const int err = errno;
        ::unlink(tmpl_.constData());
        return fail(QStringLiteral("cannot rename \"%1\" into place")
                        .arg(QFile::decodeName(tmpl_)),
                    err);
    }
    committed_ = true;
    // Make the rename itself durable; a failure here does not undo the write.
    const int dirFd =
        ::open(QFile::encodeName(dir_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error,
                         std::optional<unsigned> mode) {
    AtomicFileWriter file(path, mode);
    const bool ok = file.write(data.constData(), data.size()) && file.commit();
    if (!ok && error) *error = file.error();
    return ok;
}

}  // namespace wb
