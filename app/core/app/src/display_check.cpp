/*
 * Finds out whether a display server can be reached and, when none can, builds the text that tells
 * the user why. The settings are gathered from arguments and environment first; the platform list
 * in them then decides whether X11, Wayland or both are tried, and an empty result means that
 * nothing stands in the way. Display names are turned into endpoints without touching the network,
 * and the connects callback tests them, so displayProblem opens no socket itself. canConnect has
 * the signature for that callback and makes the real connection attempts.
 */
#include "wb/app/display_check.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

namespace wb {
namespace {

// The wait applies to each resolved address, so a host with three silent addresses can take 6
// seconds, and the name look-up comes on top.
constexpr int kTcpTimeoutMs = 2000;

bool connectUnix(const QByteArray& path, bool abstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;  // an abstract name starts with a NUL byte
    // The bound leaves room for a closing NUL: with the 108 bytes of sun_path on Linux, a file
    // path may have 107 bytes and an abstract name 106.
    if (path.isEmpty() || path.size() + offset >= qsizetype(sizeof addr.sun_path)) return false;
    std::memcpy(addr.sun_path + offset, path.constData(), size_t(path.size()));
    // The length must be exact, because every byte counted in it belongs to an abstract name;
    // trailing zeros would name another socket. For the abstract name "/tmp/.X11-unix/X0" it is 2
    // + 1 + 17 = 20.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0;
    ::close(fd);
    return ok;
}

bool connectTcp(const QString& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints,
                      &found) != 0)
        return false;
    bool ok = false;
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        // Non-blocking, so that connect returns at once and the wait is bounded by poll and not by
        // the system's own, much longer, timeout.
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            // Writability only says that the attempt has ended. A refused connection wakes poll
            // too, and SO_ERROR then holds the reason; a timeout makes poll return 0.
            ok = ::poll(&p, 1, kTcpTimeoutMs) == 1 &&
                 ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return ok;
}

}  // namespace

// An argument that is not empty wins over its environment variable; the Wayland values come from
// the environment alone.
DisplaySettings DisplaySettings::fromEnvironment(const QString& platformArgument,
                                                 const QString& displayArgument) {
    DisplaySettings s;
    s.platform =
        platformArgument.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformArgument;
    s.display = displayArgument.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayArgument;
    s.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    s.runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    s.waylandPluginInstalled =
        !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
    return s;
}

// Gives the addresses to try, in order, or an empty list when the text is not a display name. The
// host part is greedy, so the last colon separates the number: "::1:0" gives host "::1" and port
// 6000, and "box:1.0" gives "box" and port 6001.
QList<DisplayEndpoint> x11Endpoints(const QString& display) {
    // [protocol/][host]:number[.screen]; the host may be an IPv6 address ("::1:0").
    static const QRegularExpression re(
        QStringLiteral("^(?:([A-Za-z]+)/)?(.*):(\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch m = re.match(display);
    if (!m.hasMatch()) return {};
    const QString protocol = m.captured(1);
    QString host = m.captured(2);
    const int number = m.captured(3).toInt();
    if (host.isEmpty() || host == QLatin1String("unix") || protocol == QLatin1String("unix")) {
        const QString path = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        return {{DisplayEndpoint::Kind::AbstractSocket, path, 0},
                {DisplayEndpoint::Kind::UnixSocket, path, 0}};
    }
    // The brackets are only notation; getaddrinfo expects the bare IPv6 address.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    return {{DisplayEndpoint::Kind::Tcp, host, 6000 + number}};
}

// "wayland-0" with "/run/user/1000" becomes "/run/user/1000/wayland-0", while an absolute name
// needs no runtime directory. The default endpoint stands for no usable address.
DisplayEndpoint waylandEndpoint(const QString& name, const QString& runtimeDir) {
    if (name.isEmpty()) return {};
    if (name.startsWith(QLatin1Char('/'))) return {DisplayEndpoint::Kind::UnixSocket, name, 0};
    if (runtimeDir.isEmpty()) return {};
    return {DisplayEndpoint::Kind::UnixSocket, runtimeDir + QLatin1Char('/') + name, 0};
}

bool canConnect(const DisplayEndpoint& endpoint) {
    switch (endpoint.kind) {
        case DisplayEndpoint::Kind::None:
            return false;
        case DisplayEndpoint::Kind::UnixSocket:
            return connectUnix(QFile::encodeName(endpoint.address), false);
        case DisplayEndpoint::Kind::AbstractSocket:
            return connectUnix(QFile::encodeName(endpoint.address), true);
        case DisplayEndpoint::Kind::Tcp:
            return connectTcp(endpoint.address, endpoint.port);
    }
    return false;
}

namespace {

QString x11Problem(const DisplaySettings& s,
                   const std::function<bool(const DisplayEndpoint&)>& connects) {
    if (s.display.isEmpty()) return QStringLiteral("DISPLAY is not set");
    const QList<DisplayEndpoint> endpoints = x11Endpoints(s.display);
    if (endpoints.isEmpty())
        return QStringLiteral("DISPLAY \"%1\" is not a display name").arg(s.display);
    for (const DisplayEndpoint& e : endpoints) {
        if (connects(e)) return {};
    }
    return QStringLiteral("no X server answers on DISPLAY \"%1\"").arg(s.display);
}

QString waylandProblem(const DisplaySettings& s,
                       const std::function<bool(const DisplayEndpoint&)>& connects) {
    if (s.waylandDisplay.isEmpty()) return QStringLiteral("WAYLAND_DISPLAY is not set");
    if (!connects(waylandEndpoint(s.waylandDisplay, s.runtimeDir)))
        return QStringLiteral("no Wayland compositor answers on WAYLAND_DISPLAY \"%1\"")
            .arg(s.waylandDisplay);
    // Checked after the connection, so the plugin is named as the problem only when a compositor
    // did answer.
    if (!s.waylandPluginInstalled)
        return QStringLiteral("Qt's Wayland support is not installed (Debian: qt6-wayland)");
    return {};
}

}  // namespace

QString displayProblem(const DisplaySettings& s,
                       const std::function<bool(const DisplayEndpoint&)>& connects) {
    // Qt's default tries Wayland and X; a list naming only those needs one of them to answer.
    bool tryX11 = s.platform.trimmed().isEmpty();
    bool tryWayland = tryX11;
    for (const QString& entry : s.platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Options after a colon do not matter here: "xcb:a=b" counts as "xcb".
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb"))
            tryX11 = true;
        else if (name.startsWith(QLatin1String("wayland")))
            tryWayland = true;
        else
            return {};  // a platform that needs no display server, or one we do not know
    }

    QStringList missing;
    if (tryX11) {
        const QString problem = x11Problem(s, connects);
        if (problem.isEmpty()) return {};
        missing.append(problem);
    }
    if (tryWayland) {
        const QString problem = waylandProblem(s, connects);
        if (problem.isEmpty()) return {};
        missing.append(problem);
    }
    return QStringLiteral(
               "no display to show windows on (%1). Start it in a desktop session, "
               "on a virtual screen (xvfb-run), or with QT_QPA_PLATFORM=offscreen to "
               "run without showing anything.")
        .arg(missing.join(QStringLiteral("; ")));
}

}  // namespace wb
