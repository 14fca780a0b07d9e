#pragma once
// The Services request's messages ("WorkbenchEJ --service-translate" hands a text to the
// running program): one name per edition on the program's local channel (wb/local_channel.h:
// this user's processes only, checked on both ends), carrying length-prefixed UTF-8 messages
// (4-byte big-endian length, then the bytes). A length above the cap is refused before
// anything is allocated.
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "wb/local_channel.h"

namespace wb {

inline constexpr quint32 kTRServiceMaxMessageBytes = 4u << 20;

// One framed message.
QByteArray TRServiceFrame(const QString& text);

// Collects framed messages from a byte stream.
class TRServiceFrameReader {
public:
    // Appends bytes; false once the stream is broken (a length above the cap or invalid UTF-8).
    bool feed(const QByteArray& bytes);
    // The complete messages so far, taken.
    QStringList takeMessages();
    bool failed() const { return failed_; }

private:
    QByteArray buffer_;
    QStringList messages_;
    bool failed_ = false;
};

// The server's name on the local channel for this edition.
QString TRServiceServerName();

// Answers each request of a connection: (request text, reply(ok, answer)).
class TRServiceServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const QString& request,
                                       std::function<void(bool ok, const QString& answer)> reply)>;
    explicit TRServiceServer(Handler handler, QObject* parent = nullptr);
    // Listens under `name` on the local channel (a socket left by a program that ended is
    // replaced); false (errorString()) when there is no channel or another running program of
    // this user holds the name.
    bool listen(const QString& name = TRServiceServerName());
    QString fullServerName() const { return server_.fullServerName(); }
    QString errorString() const { return server_.errorString(); }

private:
    void onConnection(QLocalSocket* socket);
    LocalChannelServer server_;
    Handler handler_;
};

}  // namespace wb
