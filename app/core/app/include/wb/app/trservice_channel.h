#pragma once
// The local channel of the Services request ("WorkbenchEJ --service-translate" hands a text to
// the running program): a QLocalServer per user and edition, reachable by the same user only,
// carrying length-prefixed UTF-8 messages (4-byte big-endian length, then the bytes). A length
// above the cap is refused before anything is allocated.
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QLocalServer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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

// The server's name for this user and edition.
QString TRServiceServerName();

// Answers each request of a connection: (request text, reply(ok, answer)).
class TRServiceServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const QString& request,
                                       std::function<void(bool ok, const QString& answer)> reply)>;
    explicit TRServiceServer(Handler handler, QObject* parent = nullptr);
    // Listens under `name` (a stale socket of a dead process is removed first); false when
    // another running program holds it.
    bool listen(const QString& name = TRServiceServerName());
    QString fullServerName() const { return server_.fullServerName(); }

private:
    void onConnection();
    QLocalServer server_;
    Handler handler_;
};

// The peer of a connected local socket is this user.
bool TRServicePeerIsSameUser(qintptr socketDescriptor);

}  // namespace wb
