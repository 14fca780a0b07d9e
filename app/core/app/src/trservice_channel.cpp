#include "wb/app/trservice_channel.h"

#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QtEndian>
#include <sys/socket.h>
#include <unistd.h>

#include "wb/edition.h"

namespace wb {

QByteArray TRServiceFrame(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(utf8.size()), frame.data());
    return frame + utf8;
}

bool TRServiceFrameReader::feed(const QByteArray& bytes) {
    if (failed_) return false;
    buffer_ += bytes;
    while (buffer_.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
        // Checked before waiting for (and keeping) that many bytes.
        if (length > kTRServiceMaxMessageBytes) {
            failed_ = true;
            buffer_.clear();
            return false;
        }
        if (quint64(buffer_.size()) < 4 + quint64(length)) break;
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString text = decode(buffer_.mid(4, qsizetype(length)));
        if (decode.hasError()) {
            failed_ = true;
            buffer_.clear();
            return false;
        }
        messages_ << text;
        buffer_.remove(0, 4 + qsizetype(length));
    }
    return true;
}

QStringList TRServiceFrameReader::takeMessages() {
    QStringList out;
    out.swap(messages_);
    return out;
}

QString TRServiceServerName() {
    return QStringLiteral("workbench-service-%1-%2").arg(::getuid()).arg(Edition::suffix());
}

bool TRServicePeerIsSameUser(qintptr socketDescriptor) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == ::getuid();
}

TRServiceServer::TRServiceServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    // The socket file itself is for this user only.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &TRServiceServer::onConnection);
}

bool TRServiceServer::listen(const QString& name) {
    // A program still answering holds the name; a dead one left its socket behind. Asked
    // first: with user-only access Qt puts the new socket in place of an existing one.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(200)) return false;
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void TRServiceServer::onConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!TRServicePeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();  // requests come from this user's own processes only
            continue;
        }
        auto reader = std::make_shared<TRServiceFrameReader>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
            if (!reader->feed(socket->readAll())) {
                socket->write(TRServiceFrame(QStringLiteral("error:bad request")));
                socket->disconnectFromServer();
                return;
            }
            for (const QString& request : reader->takeMessages()) {
                QPointer<QLocalSocket> guard(socket);
                handler_(request, [guard](bool ok, const QString& answer) {
                    if (!guard) return;
                    guard->write(TRServiceFrame((ok ? QStringLiteral("ok:") : QStringLiteral("error:")) + answer));
                    guard->flush();
                });
            }
        });
    }
}

}  // namespace wb
