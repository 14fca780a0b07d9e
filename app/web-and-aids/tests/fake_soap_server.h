#pragma once
// A loopback HTTP server on its own thread that answers the translation server's requests from
// a script, for the client's tests (the client blocks the test's thread during a call).
//
//   FakeSoapServer server;
//   server.setHandler([](const FakeSoapServer::Request& r) {
//       return FakeSoapServer::answer(r.operation, "<translation>Bonjour.</translation>");
//   });
//   SoapTranManager::setEntryPoint(server.url());

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <mutex>

class QTcpServer;

class FakeSoapServer {
public:
    struct Request {
        QByteArray requestLine;
        QHash<QByteArray, QByteArray> headers;  // lower-case names
        QByteArray body;
        QString operation;               // e.g. "TranslateText"
        QStringList texts;               // the <text> values, in order
        QHash<QString, QString> fields;  // every other simple element, by name
    };
    struct Reply {
        enum class Kind { Answer, CloseMidAnswer, Silent };
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders;
    };
    using Handler = std::function<Reply(const Request&)>;

    // tls: HTTPS with a self-signed certificate (which a client must refuse).
    explicit FakeSoapServer(bool tls = false);
    ~FakeSoapServer();

    QString url() const;  // http(s)://127.0.0.1:<port>/qxsoap/qxsoap.cgi
    quint16 port() const { return port_; }
    void setHandler(Handler handler);
    QList<Request> requests() const;
    int connections() const;

    // The answer envelope of an operation with this inner XML.
    static Reply answer(const QString& operation, const QByteArray& innerXml);
    static Reply fault();

private:
    QThread thread_;
    QTcpServer* server_ = nullptr;  // lives on thread_
    quint16 port_ = 0;
    bool tls_ = false;
    mutable std::mutex mutex_;
    Handler handler_;          // protected by mutex_
    QList<Request> requests_;  // protected by mutex_
    int connections_ = 0;      // protected by mutex_
};
