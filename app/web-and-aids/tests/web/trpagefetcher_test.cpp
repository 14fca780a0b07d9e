// The page fetcher against a loopback server that answers each request with scripted bytes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <deque>

#include "wb/webaids/web/trpagefetcher.h"

namespace {

using namespace wb::webaids::web;

// Each request (up to its blank line) takes the next scripted answer; an answer may end its
// connection, or say nothing at all.
class ScriptedServer : public QTcpServer {
public:
    // In brace form the order is bytes, close, silent, so {{}, false, true} is an answer that
    // sends nothing and leaves the connection open.
    struct Answer {
        QByteArray bytes;
        bool close = false;
        bool silent = false;
    };
    // Taken from the front, one for each complete request, whichever connection it came on. Tests
    // may add more while the server runs.
    std::deque<Answer> answers;
    QList<QByteArray> requests;
    int connections = 0;
    // Filled on connect and emptied by the disconnected handler, so it holds the sockets that are
    // still up. connections, by contrast, only grows.
    QList<QTcpSocket*> open;

    ScriptedServer() {
        // The handlers run from the event loop of the test's own thread, so the server moves only
        // while a test waits in that loop.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                open.append(socket);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces, so its bytes are gathered per socket until
                    // the blank line has come.
                    QByteArray& pending = pending_[socket];
                    pending += socket->readAll();
                    // One read may bring several requests, hence the loop. With the blank line
                    // found at position end, the text before it is recorded and end + 4 bytes go,
                    // the four being the two line breaks.
                    for (qsizetype end; (end = pending.indexOf("\r\n\r\n")) >= 0;) {
                        requests.append(pending.left(end));
                        pending.remove(0, end + 4);
                        // A request without a scripted answer is still recorded in requests, but
                        // nothing is sent back for it.
                        if (answers.empty()) return;
                        const Answer answer = answers.front();
                        answers.pop_front();
                        // The silent answer has been popped already, so the next request gets the
                        // one after it. This request's fetch can end only through the fetcher's
                        // own time-out or abort.
                        if (answer.silent) return;
                        socket->write(answer.bytes);
                        // Qt sends what is still waiting to be written before it ends the
                        // connection, so the client gets the whole answer and then the end.
                        if (answer.close) socket->disconnectFromHost();
                    }
                });
                connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    open.removeAll(socket);
                    pending_.remove(socket);
                    // The handler runs inside the socket's own signal, so the socket must not be
                    // deleted on the spot.
                    socket->deleteLater();
                });
            }
        });
        // No port is given, so the system picks a free one and url() has to ask serverPort() for
        // it.
        listen(QHostAddress::LocalHost);
    }
    ~ScriptedServer() override {
        // The connections go with the server, telling nobody.
        for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->disconnect();
    }
    // The path goes in with the last arg(), so a %20 within it is not taken for a place marker.
    QUrl url(const char* path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path)));
    }
    // Ends every open connection, as a server whose idle time-out has passed.
    void closeAll() {
        for (QTcpSocket* socket : open) socket->disconnectFromHost();
    }

private:
    QHash<QTcpSocket*, QByteArray> pending_;
};

// The headers must end with their own line break, as Content-Length follows directly. For
// "<p>Hi</p>" the length is 9.
QByteArray ok(const QByteArray& body, const QByteArray& headers = "Content-Type: text/html\r\n") {
    return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Runs one fetch to its end.
TRFetchedPage fetchOnce(TRPageFetcher& fetcher, const QUrl& url) {
    TRFetchedPage result;
    bool done = false;
    // True means only that the fetch has started. The page comes later through the callback, which
    // writes to the two locals above.
    EXPECT_TRUE(fetcher.fetch(url, [&](const TRFetchedPage& page) {
        result = page;
        done = true;
    }));
    // Waiting runs the event loop, which the fetcher and the server in this same thread both need
    // to get anywhere.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000)) << url.toString().toStdString();
    return result;
}

TEST(TRPageFetcherTest, AnswersOfEveryShape) {
    // One byte more than the cap is the smallest body that has to be refused.
    const QByteArray big(TRPageFetcher::kMaxPageBytes + 1, 'x');
    struct Case {
        const char* name;
        std::vector<ScriptedServer::Answer> answers;
        QByteArray bytes;     // when it comes
        QString charset;
        // Only a part of the message is compared, so its wording may change around that part. An
        // empty string marks a case that must succeed.
        QString error;        // a part of the error, when it fails
        // All cases ask for /page, so only a case with a redirect has to name another path.
        const char* finalPath = "/page";
    };
    // Chunk sizes are hexadecimal. 4 and 5 give "<p>H" and "i</p>", together the nine bytes
    // expected, with the extension and the trailer dropped. 10 promises sixteen bytes where five
    // come. 1000001 is 16777217, one byte over 16 MiB, the same as the Content-Length in the case
    // before it. These two send no body, so the refusal has to come from the announced size alone.
    // The body without a length can be refused only by counting what arrives.
    const Case cases[] = {
        {"length, charset", {{ok("<p>Hi</p>", "Content-Type: text/html; charset=\"Shift_JIS\"\r\n")}},
         "<p>Hi</p>", "Shift_JIS", {}},
        {"chunks with an extension and a trailer",
         {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=1\r\n<p>H\r\n5\r\ni</p>\r\n0\r\nX-Tail: 1\r\n\r\n"}},
         "<p>Hi</p>", {}, {}},
        {"until the connection ends", {{"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>Old</p>", true}},
         "<p>Old</p>", {}, {}},
        {"an interim answer first", {{"HTTP/1.1 100 Continue\r\n\r\n" + ok("body")}}, "body", {}, {}},
        {"a relative redirect", {{"HTTP/1.1 302 Found\r\nLocation: /moved?a=1\r\nContent-Length: 0\r\n\r\n"}, {ok("there")}},
         "there", {}, {}, "/moved?a=1"},
        {"not found", {{"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!"}}, {}, {}, "404 Not Found"},
        {"server error", {{"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n"}}, {}, {}, "500"},
        {"cut in the body", {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", true}}, {}, {}, "ended"},
        {"cut in the chunks", {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nshort", true}}, {}, {}, "ended"},
        {"a broken chunk size", {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"}}, {}, {}, "chunk"},
        {"not HTTP", {{"SSH-2.0-OpenSSH\r\n\r\n"}}, {}, {}, "not HTTP"},
        {"a length past the cap", {{"HTTP/1.1 200 OK\r\nContent-Length: 16777217\r\n\r\n"}}, {}, {}, "16 MiB"},
        {"a chunk past the cap", {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000001\r\n"}}, {}, {}, "16 MiB"},
        {"past the cap without a length", {{"HTTP/1.0 200 OK\r\n\r\n" + big, true}}, {}, {}, "16 MiB"},
        {"a lying length", {{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello"}}, {}, {}, "length"},
    };
    for (const Case& c : cases) {
        ScriptedServer server;
        for (const auto& a : c.answers) server.answers.push_back(a);
        // Server and fetcher are new for each case, so no kept connection or unused answer reaches
        // the next one.
        TRPageFetcher fetcher;
        const TRFetchedPage page = fetchOnce(fetcher, server.url("/page"));
        EXPECT_FALSE(page.cancelled) << c.name;
        if (c.error.isEmpty()) {
            EXPECT_EQ(page.error, QString()) << c.name;
            EXPECT_EQ(page.bytes, c.bytes) << c.name;
            EXPECT_EQ(page.charset, c.charset) << c.name;
            // The page carries the address it finally came from, so after the redirect that is
            // /moved?a=1 and not the address asked for.
            EXPECT_EQ(page.url, server.url(c.finalPath).toString()) << c.name;
        } else {
            EXPECT_TRUE(page.error.contains(c.error)) << c.name << ": " << page.error.toStdString();
            // A failed fetch hands over no partial page, even where "short" had already arrived.
            EXPECT_TRUE(page.bytes.isEmpty()) << c.name;
        }
        EXPECT_FALSE(fetcher.isRunning()) << c.name;
    }
}

TEST(TRPageFetcherTest, RequestsNameThePageAndItsHost) {
    ScriptedServer server;
    server.answers.push_back({ok("x")});
    TRPageFetcher fetcher;
    fetchOnce(fetcher, server.url("/a%20b/c.html?q=%E3%81%82&r=1"));
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray request = server.requests[0];
    // The escapes must reach the request line as they were given, neither decoded nor escaped a
    // second time.
    EXPECT_TRUE(request.startsWith("GET /a%20b/c.html?q=%E3%81%82&r=1 HTTP/1.1\r\n")) << request.constData();
    // The recorded request stops before its blank line and so lacks the last header's line break.
    // This check therefore also needs some header to follow Host.
    EXPECT_TRUE(request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.serverPort()) + "\r\n"))
        << request.constData();
}

TEST(TRPageFetcherTest, RedirectsEndAfterFive) {
    ScriptedServer server;
    // There must be more answers than 1 + kMaxRedirects. Otherwise the fetch would end for want of
    // an answer and not at the limit.
    for (int i = 0; i < 7; ++i)
        server.answers.push_back({"HTTP/1.1 301 Moved\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n"});
    TRPageFetcher fetcher;
    const TRFetchedPage page = fetchOnce(fetcher, server.url("/page"));
    EXPECT_TRUE(page.error.contains(QStringLiteral("too many"))) << page.error.toStdString();
    // The first request and one for each redirect followed. The redirect that goes over the limit
    // is not requested.
    EXPECT_EQ(server.requests.size(), 1 + TRPageFetcher::kMaxRedirects);
}

// Pages one after the other use one connection; a server that closed it between them gets the
// request again on a new one.
TEST(TRPageFetcherTest, OneConnectionFromPageToPage) {
    ScriptedServer server;
    // Three answers serve the loop and the fourth serves the fetch after closeAll().
    for (int i = 0; i < 4; ++i) server.answers.push_back({ok("page " + QByteArray::number(i))});
    TRPageFetcher fetcher;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fetchOnce(fetcher, server.url("/p")).bytes, "page " + QByteArray::number(i));
    EXPECT_EQ(server.connections, 1);
    server.closeAll();
    // The fetcher may still hold the connection just ended. The page must come all the same,
    // without an error for the caller.
    EXPECT_EQ(fetchOnce(fetcher, server.url("/p")).bytes, "page 3");
    EXPECT_EQ(server.connections, 2);
    // An answer that ends its connection is not followed by a request on it.
    server.answers.push_back({ok("closing", "Connection: close\r\n"), true});
    server.answers.push_back({ok("fresh")});
    EXPECT_EQ(fetchOnce(fetcher, server.url("/p")).bytes, "closing");
    EXPECT_EQ(fetchOnce(fetcher, server.url("/p")).bytes, "fresh");
    // "closing" went over the second connection and "fresh" needed a third.
    EXPECT_EQ(server.connections, 3);
}

TEST(TRPageFetcherTest, RefusalsTimeOutsAndStops) {
    TRPageFetcher fetcher;
    // A scheme other than http or https, or a missing host, is turned down by the return value,
    // before any fetch begins.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://"})
        EXPECT_FALSE(fetcher.fetch(QUrl(QString::fromLatin1(url)), [](const TRFetchedPage&) {})) << url;

    // Nobody listens.
    quint16 closedPort = 0;
    {
        // The system hands out a free port, and the end of the block closes it again, leaving a
        // port number on which nothing listens.
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost);
        closedPort = gone.serverPort();
    }
    const TRFetchedPage refused =
        fetchOnce(fetcher, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)));
    EXPECT_FALSE(refused.error.isEmpty());

    // A server that never answers.
    ScriptedServer server;
    server.answers.push_back({{}, false, true});
    // Set only after the refused connection, so that fetch ran with the default. It stays in force
    // for the fetches below.
    fetcher.setTimeout(200);
    const TRFetchedPage silent = fetchOnce(fetcher, server.url("/slow"));
    EXPECT_TRUE(silent.error.contains(QStringLiteral("sent nothing"))) << silent.error.toStdString();

    // A stop ends the fetch at once, as cancelled; a second fetch waits for the first.
    server.answers.push_back({{}, false, true});
    bool told = false;
    TRFetchedPage stopped;
    ASSERT_TRUE(fetcher.fetch(server.url("/slow"), [&](const TRFetchedPage& page) {
        stopped = page;
        told = true;
    }));
    // The second fetch is not queued: it returns false while the first one runs, and the first
    // goes on undisturbed.
    EXPECT_FALSE(fetcher.fetch(server.url("/other"), [](const TRFetchedPage&) {}));
    fetcher.abort();
    // No event loop runs between abort() and this line, so the callback must have been called from
    // within abort(). The time-out cannot have ended the fetch either.
    EXPECT_TRUE(told);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(fetcher.isRunning());
}

// An https server with a self-signed certificate: refused as it stands, its page fetched once
// the certificate is trusted; a move from https to http is refused even then.
TEST(TRPageFetcherTest, HttpsChecksTheCertificate) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS on this system";
    QFile certFile(QStringLiteral(WB_WEBAIDS_TEST_DATA "/selfsigned-cert.pem"));
    QFile keyFile(QStringLiteral(WB_WEBAIDS_TEST_DATA "/selfsigned-key.pem"));
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(certFile.readAll());
    QSslServer server;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    server.setSslConfiguration(config);
    // QSslServer queues a connection once its handshake is done and then sends this signal.
    // newConnection would come at the TCP connect, when there is no socket to take yet.
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray request = socket->readAll();
                // The space after /moved makes the whole path match. Other requests, /page among
                // them, get the page.
                socket->write(request.startsWith("GET /moved ")
                                  ? QByteArray("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1/\r\nContent-Length: 0\r\n\r\n")
                                  : ok("secret"));
            });
        }
    });
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto url = [&](const char* path) {
        return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path)));
    };
    TRPageFetcher fetcher;
    const TRFetchedPage refused = fetchOnce(fetcher, url("/page"));
    EXPECT_TRUE(refused.error.contains(QStringLiteral("secure connection"))) << refused.error.toStdString();
    EXPECT_TRUE(refused.bytes.isEmpty());

    // The default configuration belongs to the whole process, so it is put back before the results
    // are checked. fetchOnce uses only EXPECT checks and cannot leave the test before that.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(certificate);
    // The fetcher that was refused above is used again, so it has to pick up the default in force
    // when it connects, not the one from its construction.
    QSslConfiguration::setDefaultConfiguration(trusting);
    const TRFetchedPage page = fetchOnce(fetcher, url("/page"));
    const TRFetchedPage downgraded = fetchOnce(fetcher, url("/moved"));
    QSslConfiguration::setDefaultConfiguration(saved);
    EXPECT_EQ(page.error, QString());
    EXPECT_EQ(page.bytes, "secret");
    // The text is checked because a mere failure to connect to the http address would also give an
    // error. The move itself has to be what is refused.
    EXPECT_TRUE(downgraded.error.contains(QStringLiteral("https to http"))) << downgraded.error.toStdString();
}

}  // namespace
