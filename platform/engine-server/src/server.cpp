#include "wb/engine_server/server.h"

#include <QLocalSocket>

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
            bool answered = false;
            while (!c.frames.isEmpty()) {
                Dispatcher::Result r = dispatcher_.handle(id, c.frames.front());
                if (r.outcome == Dispatcher::Outcome::Wait) break;
                progress = true;
                if (r.outcome == Dispatcher::Outcome::Refuse) {
                    drop(id, QString::fromStdString(r.why));  // c is gone
                    break;
                }
                c.frames.removeFirst();
                WireWriter length;
                length.u32(uint32_t(r.reply.size()));
                c.socket->write(length.bytes() + r.reply);
                answered = true;
            }
            // The answers go out now, in one write, rather than after another turn of the
            // event loop: the client is waiting for them.
            if (answered) {
                const auto still = connections_.find(id);  // a refusal dropped it
                if (still != connections_.end()) still->second.socket->flush();
            }
        }
    }
    pumping_ = false;
}

void TranSrvServer::updateIdle() {
    if (connections_.empty()) idleTimer_.start(options_.idleMs);
}

}  // namespace wb::engine_server
