#pragma once
// The program's local channel: named Unix-domain sockets that only this user's processes reach,
// for every part of the program that talks to another of its processes.
//
// Sockets live in $XDG_RUNTIME_DIR/workbench. Before each use both folders are checked: each
// must be a folder (not a symbolic link) owned by this user with no group or other permission
// bits; the socket folder is made with mode 0700 when missing. When $XDG_RUNTIME_DIR is unset,
// not absolute or fails the check, there is no channel: the calls fail, the reason goes to the
// system log once, and nothing falls back on a folder other users can write to.
//
// Both ends check the other's user (SO_PEERCRED): a server drops a connection from another
// user before reading from it, and a client refuses a listener of another user before writing
// anything to it.
//
// Thread safety: the folder functions may be called from any thread; the server and the
// sockets belong to the thread that made them (Qt sockets).

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <memory>

namespace wb {

// The checked socket folder, made when missing; empty with *error set when there is no channel.
QString localChannelFolder(QString* error = nullptr);

// The socket path of `name` in the checked folder; empty with *error set when there is no
// channel or `name` is not a plain file name.
QString localChannelPath(const QString& name, QString* error = nullptr);

// The peer of a connected Unix-domain socket runs as this user.
bool localPeerIsSameUser(qintptr socketDescriptor);

// Why a connection failed.
enum class LocalChannelFailure {
    None,
    NoChannel,    // no usable socket folder (see above)
    NoListener,   // nothing listens under the name
    ForeignPeer,  // the listener runs as another user: refused, nothing was sent
};

struct LocalConnection {
    std::unique_ptr<QLocalSocket> socket;  // connected and checked, or null
    LocalChannelFailure failure = LocalChannelFailure::None;
    QString error;  // for the user, when the socket is null
};

// Connects to the server listening under `name`, waiting at most timeoutMs.
LocalConnection connectLocalChannel(const QString& name, int timeoutMs);

// A server under one name of the channel.
class LocalChannelServer : public QObject {
    Q_OBJECT

public:
    explicit LocalChannelServer(QObject* parent = nullptr);
    ~LocalChannelServer() override;

    // Listens under `name`. A socket left behind by a program that ended is replaced; false
    // (errorString()) when there is no channel or a process of this user already listens there.
    bool listen(const QString& name);
    void close();
    bool isListening() const { return server_.isListening(); }
    // The socket's path while listening.
    QString fullServerName() const { return server_.fullServerName(); }
    QString errorString() const { return error_; }

signals:
    // A connection from a process of this user. The socket is a child of the server and
    // deletes itself when it disconnects.
    void newConnection(QLocalSocket* socket);

private:
    void onPendingConnections();
    QLocalServer server_;
    QString error_;
};

}  // namespace wb
