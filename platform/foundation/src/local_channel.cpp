#include "wb/local_channel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "wb/system_log.h"

namespace wb {

namespace {

constexpr char kFolderName[] = "workbench";

// How long a listener that may still run is given to answer before its socket counts as left
// behind.
constexpr int kProbeTimeoutMs = 200;

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A folder only this user can enter: not a link, owned by this user, no group or other bits.
// Checked on an open descriptor, so a name swapped after the check cannot pass it.
bool checkPrivateFolder(const QString& path, QString* why) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        *why = (e == ELOOP || e == ENOTDIR)
                   ? QStringLiteral("%1 is not a folder (a symbolic link or a file)").arg(path)
                   : QStringLiteral("%1 cannot be opened: %2").arg(path, errnoText(e));
        return false;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    const int e = errno;
    ::close(fd);
    if (!statted) {
        *why = QStringLiteral("%1 cannot be examined: %2").arg(path, errnoText(e));
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("%1 belongs to another user").arg(path);
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        *why = QStringLiteral("%1 is open to other users (mode %2)")
                   .arg(path)
                   .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

// One line in the system log for each new reason (not one at every use).
void logNoChannel(const QString& why) {
    static std::mutex mutex;
    static QString logged;
    const std::lock_guard<std::mutex> lock(mutex);
    if (logged == why) return;
    logged = why;
    systemLog(QStringLiteral("LocalChannel : no local channel: ") + why);
}

QString findFolder(QString* why) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        *why = QStringLiteral("XDG_RUNTIME_DIR is not set");
        return {};
    }
    const QString base = QFile::decodeName(runtime);
    if (!QDir::isAbsolutePath(base)) {
        *why = QStringLiteral("XDG_RUNTIME_DIR is not an absolute path");
        return {};
    }
    if (!checkPrivateFolder(base, why)) return {};
    const QString folder = QDir::cleanPath(base) + QLatin1Char('/') + QLatin1String(kFolderName);
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("%1 cannot be made: %2").arg(folder, errnoText(errno));
        return {};
    }
    if (!checkPrivateFolder(folder, why)) return {};
    return folder;
}

}  // namespace

QString localChannelFolder(QString* error) {
    QString why;
    const QString folder = findFolder(&why);
    if (folder.isEmpty()) {
        logNoChannel(why);
        if (error) *error = QStringLiteral("No local channel: ") + why + QLatin1Char('.');
    }
    return folder;
}

QString localChannelPath(const QString& name, QString* error) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        if (error) *error = QStringLiteral("\"%1\" is not a name of the local channel.").arg(name);
        return {};
    }
    const QString folder = localChannelFolder(error);
    if (folder.isEmpty()) return {};
    const QString path = folder + QLatin1Char('/') + name;
    // A socket's path must fit the address structure, with its terminating zero.
    if (QFile::encodeName(path).size() >= qsizetype(sizeof(sockaddr_un{}.sun_path))) {
        if (error) *error = QStringLiteral("The socket path %1 is too long.").arg(path);
        return {};
    }
    return path;
}

bool localPeerIsSameUser(qintptr socketDescriptor) {
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return false;
    return length == sizeof cred && cred.uid == ::geteuid();
}

LocalConnection connectLocalChannel(const QString& name, int timeoutMs) {
    LocalConnection out;
    const QString path = localChannelPath(name, &out.error);
    if (path.isEmpty()) {
        out.failure = LocalChannelFailure::NoChannel;
        return out;
    }
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(timeoutMs)) {
        out.failure = LocalChannelFailure::NoListener;
        out.error = QStringLiteral("Nothing listens at %1.").arg(path);
        return out;
    }
    if (!localPeerIsSameUser(socket->socketDescriptor())) {
        // Another user's process would receive the text and could forge the answer.
        socket->abort();
        out.failure = LocalChannelFailure::ForeignPeer;
        out.error = QStringLiteral("The program listening at %1 runs as another user: refused.").arg(path);
        systemLog(QStringLiteral("LocalChannel : ") + out.error);
        return out;
    }
    out.socket = std::move(socket);
    return out;
}

LocalChannelServer::LocalChannelServer(QObject* parent) : QObject(parent) {
    // The folder keeps other users out already; the socket file admits this user only as well.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &LocalChannelServer::onPendingConnections);
}

LocalChannelServer::~LocalChannelServer() = default;

bool LocalChannelServer::listen(const QString& name) {
    error_.clear();
    const QString path = localChannelPath(name, &error_);
    if (path.isEmpty()) return false;
    {
        // A program of this user still answering holds the name; a socket nobody answers (or
        // one of another user, which has no business in this folder) is replaced. Asked first:
        // with user-only access Qt puts the new socket in place of an existing one.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kProbeTimeoutMs) && localPeerIsSameUser(probe.socketDescriptor())) {
            error_ = QStringLiteral("Another program of this user listens at %1.").arg(path);
            return false;
        }
    }
    QLocalServer::removeServer(path);
    if (!server_.listen(path)) {
        error_ = server_.errorString();
        return false;
    }
    return true;
}

void LocalChannelServer::close() { server_.close(); }

void LocalChannelServer::onPendingConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!localPeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();  // nothing is read from another user's process
            socket->deleteLater();
            continue;
        }
        emit newConnection(socket);
    }
}

}  // namespace wb
