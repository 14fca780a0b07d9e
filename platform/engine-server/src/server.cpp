#include "wb/engine_server/server.h"

#include <QLocalSocket>
#include <cerrno>
#include <sys/socket.h>

#include "wb/system_log.h"

namespace wb::engine_server {

TranSrvServer::TranSrvServer(TRTranSrv& engine, Options options, QObject* parent)
    : QObject(parent), dispatcher_(engine), options_(std::move(options)) {
    idleTimer_.setSingleShot(true);
    connect(&idleTimer_, &QTimer::timeout, this, &TranSrvServer::idle);
    connect(&listener_, &LocalChannelServer::newConnection, this, &TranSrvServer::accept);
}

TranSrvServer::~TranSrvServer() {
    for (auto& [id, c] : connections_) {
        QObject::disconnect(c.socket, nullptr, this, nullptr);
        dispatcher_.dropClient(id);
    }
    connections_.clear();
    listener_.close();
}

TranSrvServer::Start TranSrvServer::start() {
    // A copy of the server that answers under the name is left alone.
    LocalConnection probe = connectLocalChannel(options_.channelName, 1000);
    if (probe.socket) {
        probe.socket->abort();
        return Start::AlreadyRunning;
    }
    if (!listener_.listen(options_.channelName)) {
        error_ = listener_.errorString();
        return Start::Failed;
    }
    wb::systemLog(QStringLiteral("TranSrv : serving on %1").arg(listener_.fullServerName()));
    idleTimer_.start(options_.startIdleMs);
    return Start::Listening;
}

void TranSrvServer::accept(QLocalSocket* socket) {
    const int id = dispatcher_.newClient();
    Connection& c = connections_[id];
    c.socket = socket;
    c.partialTimer = std::make_unique<QTimer>();
    c.partialTimer->setSingleShot(true);
    connect(c.partialTimer.get(), &QTimer::timeout, this,
            [this, id] { drop(id, QStringLiteral("half a frame, then nothing")); });
    connect(socket, &QLocalSocket::readyRead, this, [this, id] { onReadable(id); });
    connect(socket, &QLocalSocket::disconnected, this, [this, id] { drop(id, {}); });
    wb::systemLog(QStringLiteral("TranSrv : client %1 connected").arg(id));
    idleTimer_.stop();
    onReadable(id);
}

void TranSrvServer::onReadable(int id) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& c = it->second;
    c.reader.append(c.socket->readAll());
    QByteArray frame;
    for (;;) {
        const FrameReader::State s = c.reader.next(&frame);
        if (s == FrameReader::State::Bad) {
            drop(id, QStringLiteral("a frame over the size limit"));
            return;
        }
        if (s == FrameReader::State::NeedMore) break;
        c.frames.append(frame);
    }
    if (c.reader.partial()) {
        if (!c.partialTimer->isActive()) c.partialTimer->start(options_.frameTimeoutMs);
    } else {
        c.partialTimer->stop();
    }
    pump();
}

void TranSrvServer::drop(int id, const QString& why) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    if (!why.isEmpty())
        wb::systemLog(QStringLiteral("TranSrv : client %1 refused: %2").arg(id).arg(why));
    else
        wb::systemLog(QStringLiteral("TranSrv : client %1 left").arg(id));
    QLocalSocket* socket = it->second.socket;
    QObject::disconnect(socket, nullptr, this, nullptr);
    // Closed from the event loop: drop() may run inside one of the socket's own signals.
    it->second.partialTimer.release()->deleteLater();
    connections_.erase(it);
    dispatcher_.dropClient(id);
    socket->abort();
    socket->deleteLater();
    updateIdle();
    pump();  // a released lock lets the waiting clients go on
}

void TranSrvServer::pump() {
    // drop() pumps too; inside this loop it only marks another pass.
    if (pumping_) return;
    pumping_ = true;
    bool progress = true;
    while (progress) {
        progress = false;
        std::vector<int> ids;
        for (const auto& entry : connections_) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = connections_.find(id);
            if (it == connections_.end()) continue;
            Connection& c = it->second;
            QByteArray answers;
            bool refused = false;
            while (!c.frames.isEmpty()) {
                Dispatcher::Result r = dispatcher_.handle(id, c.frames.front());
                if (r.outcome == Dispatcher::Outcome::Wait) break;
                progress = true;
                if (r.outcome == Dispatcher::Outcome::Refuse) {
                    drop(id, QString::fromStdString(r.why));  // c is gone
                    refused = true;
                    break;
                }
                c.frames.removeFirst();
                WireWriter length;
                length.u32(uint32_t(r.reply.size()));
                answers += length.bytes() + r.reply;
            }
            // The answers go out now, in one write, rather than after another turn of the
            // event loop: the client is waiting for them.
            if (!refused && !answers.isEmpty()) send(c, answers);
        }
    }
    pumping_ = false;
}

void TranSrvServer::send(Connection& c, const QByteArray& bytes) {
    // Straight to the connection while nothing waits in the socket object's own buffer: the
    // object arms and disarms a write notifier around every write it buffers, which wakes the
    // event loop twice more for each answer.
    qsizetype done = 0;
    if (c.socket->bytesToWrite() == 0) {
        const int fd = int(c.socket->socketDescriptor());
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.constData() + done, std::size_t(bytes.size() - done),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                done += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;  // full, or gone: the socket object keeps the rest or notices the loss
        }
    }
    if (done < bytes.size()) {
        c.socket->write(bytes.constData() + done, bytes.size() - done);
        c.socket->flush();
    }
}

void TranSrvServer::updateIdle() {
    if (connections_.empty()) idleTimer_.start(options_.idleMs);
}

}  // namespace wb::engine_server
