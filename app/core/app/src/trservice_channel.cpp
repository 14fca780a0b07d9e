/*
 * Carries text messages over a local socket as frames: a four-byte big-endian length, then that
 * many bytes of UTF-8. TRServiceFrameReader takes bytes in whatever pieces they arrive and queues
 * each finished message until takeMessages collects it. TRServiceServer gives each connection its
 * own reader, passes each message to the handler and writes the reply back as a frame that starts
 * with "ok:" or "error:".
 */
#include "wb/app/trservice_channel.h"

#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QtEndian>

#include "wb/edition.h"

namespace wb {

QByteArray TRServiceFrame(const QString& text) {
    // The length counts UTF-8 bytes, not QChars: "é" is one QChar but gives 00 00 00 02 C3 A9.
    const QByteArray utf8 = text.toUtf8();
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(utf8.size()), frame.data());
    return frame + utf8;
}

bool TRServiceFrameReader::feed(const QByteArray& bytes) {
    // A failure is final: after a bad frame the start of the next one is no longer known.
    if (failed_) return false;
    buffer_ += bytes;
    // One read may bring several frames or only part of one, so whole frames are taken off the
    // front and the rest waits for the next feed.
    while (buffer_.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
        // Checked before waiting for (and keeping) that many bytes.
        if (length > kTRServiceMaxMessageBytes) {
            failed_ = true;
            buffer_.clear();
            return false;
        }
        if (quint64(buffer_.size()) < 4 + quint64(length)) break;
        // Exactly the text sent: a leading U+FEFF is part of it, not a mark to drop.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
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

QString TRServiceServerName() { return QStringLiteral("services-%1").arg(Edition::suffix()); }

TRServiceServer::TRServiceServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    connect(&server_, &LocalChannelServer::newConnection, this, &TRServiceServer::onConnection);
}

bool TRServiceServer::listen(const QString& name) { return server_.listen(name); }

void TRServiceServer::onConnection(QLocalSocket* socket) {
    // The channel let only this user's processes through.
    auto reader = std::make_shared<TRServiceFrameReader>();
    // The lambda shares ownership of the reader, which keeps a half-received frame between
    // signals.
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, reader] {
        if (!reader->feed(socket->readAll())) {
            socket->write(TRServiceFrame(QStringLiteral("error:bad request")));
            socket->disconnectFromServer();
            return;
        }
        for (const QString& request : reader->takeMessages()) {
            // The handler may reply after the socket is gone, so the reply holds a guarded
            // pointer.
            QPointer<QLocalSocket> guard(socket);
            handler_(request, [guard](bool ok, const QString& answer) {
                if (!guard) return;
                guard->write(TRServiceFrame((ok ? QStringLiteral("ok:") : QStringLiteral("error:")) + answer));
                guard->flush();
            });
        }
    });
}

}  // namespace wb
