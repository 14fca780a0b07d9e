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

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error,
                         std::optional<unsigned> mode) {
    QString target = path;
    QFileInfo info(path);
    if (info.isSymLink()) {
        // Replace what the link points to, not the link itself.
        const QString resolved = info.symLinkTarget();
        if (!resolved.isEmpty()) target = resolved;
        info = QFileInfo(target);
    }

    mode_t finalMode;
    struct stat st {};
    const QByteArray targetPath = QFile::encodeName(target);
    if (mode) {
        finalMode = static_cast<mode_t>(*mode) & 07777;
    } else if (::stat(targetPath.constData(), &st) == 0) {
        finalMode = st.st_mode & 07777;
    } else {
        finalMode = 0666 & ~currentUmask();
    }

    const QString dir = info.absolutePath();
    QByteArray tmpl = QFile::encodeName(dir + QLatin1Char('/') + QLatin1Char('.') +
                                        info.fileName() + QStringLiteral(".XXXXXX"));
    // mkostemp creates the file with mode 0600, so nobody else can read a half-written file.
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, path, QStringLiteral("cannot create a temporary file"), errno);
    const QString tmpName = QFile::decodeName(tmpl);

    auto abandon = [&](const QString& what, int err) {
        ::close(fd);
        ::unlink(tmpl.constData());
        return fail(error, path, what, err);
    };

    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(QStringLiteral("write failed"), errno);
        }
        if (n == 0) return abandon(QStringLiteral("write failed"), ENOSPC);
        p += n;
        left -= n;
    }
    if (::fchmod(fd, finalMode) != 0) return abandon(QStringLiteral("cannot set the mode"), errno);
    if (::fsync(fd) != 0) return abandon(QStringLiteral("cannot flush to disk"), errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpl.constData());
        return fail(error, path, QStringLiteral("cannot close the temporary file"), err);
    }
    if (::rename(tmpl.constData(), targetPath.constData()) != 0) {
        const int err = errno;
        ::unlink(tmpl.constData());
        return fail(error, path, QStringLiteral("cannot rename \"%1\" into place").arg(tmpName),
                    err);
    }
    // Make the rename itself durable; a failure here does not undo the write.
    const int dirFd =
        ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace wb
