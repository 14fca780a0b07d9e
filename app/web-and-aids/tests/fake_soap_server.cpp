/*
 * Runs a small HTTP or HTTPS server on its own thread, so that a client under test can talk to a
 * real socket on this machine. Each request is collected until its body is complete, taken apart
 * into operation, fields and texts, stored, and passed to the handler, whose Reply is written back
 * before the connection is closed. The handler runs on the server's thread while tests call the
 * other methods from theirs, so the handler, the stored requests and the connection count are
 * guarded by one mutex. The constructor returns only when the port is known.
 */
#include "fake_soap_server.h"

#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace {

// Finds its way by depth: Envelope is 1, Body 2, the operation 3 and its fields 4. Names are taken
// without their prefix. If the XML is malformed the loop ends, and what was read up to then is
// kept.
FakeSoapServer::Request parse(const QByteArray& head, const QByteArray& body) {
    FakeSoapServer::Request r;
    const QList<QByteArray> lines = head.split('\n');
    r.requestLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a name before the colon are skipped. Names are stored in lower case, so
        // look them up that way.
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
    }
    r.body = body;
    QXmlStreamReader reader(body);
    int depth = 0;
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 3) r.operation = reader.name().toString();
            current = reader.name().toString();
            if (depth >= 4) {
                const QString text = reader.readElementText();
                // readElementText() has already read past the end tag, so the branch below never
                // sees it and the depth must be lowered here. Otherwise the next field would count
                // as one level deeper.
                --depth;
                if (current == QLatin1String("text"))
                    r.texts.append(text);
                else
                    r.fields.insert(current, text);
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    return r;
}

}  // namespace

FakeSoapServer::FakeSoapServer(bool tls) : tls_(tls) {
    thread_.start();
    QSemaphore ready;
    auto* context = new QObject;
    // An object without a parent can be moved to the thread. The lambda then runs there, and the
    // server and its sockets are created in the thread that serves them.
    context->moveToThread(&thread_);
    QMetaObject::invokeMethod(context, [this, context, &ready] {
        if (tls_) {
            auto* ssl = new QSslServer(context);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            QFile cert(QStringLiteral(WB_WEBAIDS_TEST_DATA "/selfsigned-cert.pem"));
            QFile key(QStringLiteral(WB_WEBAIDS_TEST_DATA "/selfsigned-key.pem"));
            if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
                config.setLocalCertificate(QSslCertificate(cert.readAll()));
                config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
            }
            ssl->setSslConfiguration(config);
            server_ = ssl;
        } else {
            server_ = new QTcpServer(context);
        }
        // Port 0 lets the system choose a free one, so the real number can only be read after
        // listen().
        server_->listen(QHostAddress::LocalHost, 0);
        port_ = server_->serverPort();
        QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                {
                    std::lock_guard lock(mutex_);
                    ++connections_;
                }
                // Held by the lambda below, so it lasts as long as the socket's connection to it
                // and is shared by its calls.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const QByteArray head = buffer->left(end);
                    static const QRegularExpression length(
                        QStringLiteral("(?i)content-length:\\s*(\\d+)"));
                    const auto m = length.match(QString::fromLatin1(head));
                    const qsizetype need = m.hasMatch() ? m.captured(1).toLongLong() : 0;
                    // The 4 is the blank line's "\r\n\r\n". With a head of 100 bytes and a body of
                    // 50, nothing happens until 154 bytes are there. Without a Content-Length the
                    // body counts as empty.
                    if (buffer->size() < end + 4 + need) return;
                    Request request = parse(head, buffer->mid(end + 4, need));
                    buffer->remove(0, end + 4 + need);
                    Handler handler;
                    {
                        std::lock_guard lock(mutex_);
                        requests_.append(request);
                        // The handler is copied under the lock but called outside it, so it may
                        // itself call requests() or setHandler(), and a slow one does not hold up
                        // the test's thread.
                        handler = handler_;
                    }
                    Reply reply = handler ? handler(request) : Reply{};
                    // The socket stays open without an answer, so the client has to run into its
                    // own time limit.
                    if (reply.kind == Reply::Kind::Silent) return;
                    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
                    out += "Content-Type: text/xml; charset=utf-8\r\n";
                    // Inserted as it stands, so every extra header must bring its own "\r\n".
                    out += reply.extraHeaders;
                    // CloseMidAnswer announces twice the real size: a body of 200 bytes is
                    // declared as 400, and the connection closes halfway. With an empty body both
                    // are 0, and nothing is cut short.
                    out += "Content-Length: " +
                           QByteArray::number(reply.body.size() *
                                              (reply.kind == Reply::Kind::CloseMidAnswer ? 2 : 1)) +
                           "\r\n";
                    out += "Connection: close\r\n\r\n";
                    out += reply.body;
                    socket->write(out);
                    socket->flush();
                    // Closes only after the pending bytes have been written.
                    socket->disconnectFromHost();
                });
            }
        });
        ready.release();
    });
    // The lambda uses ready by reference, so the constructor must not return before the release.
    // The wait also means that url() has its port from the start.
    ready.acquire();
}

FakeSoapServer::~FakeSoapServer() {
    thread_.quit();
    thread_.wait();
    // The parent is the context object, which takes the server with it. Deleting it from this
    // thread is allowed only because wait() has seen the other one finish.
    if (server_) delete server_->parent();
}

QString FakeSoapServer::url() const {
    return QStringLiteral("%1://127.0.0.1:%2/qxsoap/qxsoap.cgi")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port_);
}

// Applies to requests that are complete after this call; one already being answered keeps its copy
// of the old handler.
void FakeSoapServer::setHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Returns a copy, so the caller can go through it while new requests come in.
QList<FakeSoapServer::Request> FakeSoapServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int FakeSoapServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

// For the operation "login" the inner XML is wrapped in qx:loginResponse. It is not escaped, so
// the caller must pass well-formed XML.
FakeSoapServer::Reply FakeSoapServer::answer(const QString& operation, const QByteArray& innerXml) {
    Reply reply;
    reply.body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:qx=\"urn:workbench:translation-server\"><SOAP-ENV:Body><qx:" +
        operation.toLatin1() + "Response>" + innerXml + "</qx:" + operation.toLatin1() +
        "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    return reply;
}

// Uses status 500, which SOAP 1.1 over HTTP prescribes for a fault, so a client has to read the
// body despite the error status.
FakeSoapServer::Reply FakeSoapServer::fault() {
    Reply reply;
    reply.status = 500;
    reply.body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
        "<faultstring>refused</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body>"
        "</SOAP-ENV:Envelope>\n";
    return reply;
}
