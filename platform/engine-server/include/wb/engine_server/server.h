#pragma once
// TranSrvServer: the translation server's connections. It listens on the local channel under
// one name, hands each connection's frames to the Dispatcher in order, holds back the frames of
// clients waiting for another client's lock, and closes a connection that breaks the protocol
// (one log line per connection) or leaves half a frame unfinished for frameTimeoutMs.
// It reports idle() once no client is connected for idleMs (startIdleMs after start when none
// came); the program then ends.
//
// Thread safety: the thread that made it (Qt sockets and timers).

#include <QObject>
#include <QString>
#include <QTimer>
#include <map>
#include <memory>

#include "wb/engine_server/dispatcher.h"
#include "wb/engine_server/wire.h"
#include "wb/local_channel.h"

class QLocalSocket;

namespace wb::engine_server {

class TranSrvServer : public QObject {
    Q_OBJECT

public:
    struct Options {
        QString channelName;
        int idleMs = 30000;
        int startIdleMs = 60000;
        int frameTimeoutMs = 10000;
    };
    TranSrvServer(TRTranSrv& engine, Options options, QObject* parent = nullptr);
    ~TranSrvServer() override;

    enum class Start { Listening, AlreadyRunning, Failed };
    // Listens under the channel name: AlreadyRunning when a process of this user answers there,
    // Failed (errorString()) when there is no channel.
    Start start();
    QString errorString() const { return error_; }
    // The socket's path while listening.
    QString socketPath() const { return listener_.fullServerName(); }
    int connectionCount() const { return int(connections_.size()); }

signals:
    void idle();

private:
    struct Connection {
        QLocalSocket* socket = nullptr;
        FrameReader reader;
        QList<QByteArray> frames;
        std::unique_ptr<QTimer> partialTimer;
    };
    void accept(QLocalSocket* socket);
    void onReadable(int id);
    void drop(int id, const QString& why);
    // Writes a turn's answers to the connection.
    void send(Connection& c, const QByteArray& bytes);
    void pump();
    void updateIdle();

    Dispatcher dispatcher_;
    Options options_;
    LocalChannelServer listener_;
    std::map<int, Connection> connections_;
    QTimer idleTimer_;
    QString error_;
    bool pumping_ = false;
};

}  // namespace wb::engine_server
