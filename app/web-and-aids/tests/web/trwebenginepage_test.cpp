// The program's web pages on the real Qt WebEngine, offscreen, with pages from loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "wb/webaids/web/trwebenginepage.h"
#include "wb/webaids/web/trpageencoding.h"

namespace {

using namespace wb::webaids::web;

// Serves pages by path on 127.0.0.1.
class LoopbackWebServer : public QTcpServer {
public:
    // Keyed by the path as it stands in the request line, with its leading slash. A missing or
    // empty page is answered with 404.
    QHash<QByteArray, QByteArray> pages;
    LoopbackWebServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // "GET /a.html HTTP/1.1" split at spaces has the path as part 1. value() gives
                    // an empty path when there is no such part, which ends in the 404.
                    const QByteArray path = request.split(' ').value(1);
                    const QByteArray body = pages.value(path);
                    socket->write((body.isEmpty() ? QByteArray("HTTP/1.1 404 Not Found\r\n")
                                                  : QByteArray("HTTP/1.1 200 OK\r\n")) +
                                  "Content-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Each connection serves one request, as the Connection: close header
                    // announces, so no state is kept between requests.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QUrl url(const char* path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path)));
    }
};

// Web views cannot run here (as root without the sandbox switched off): every case is skipped.
class TRWebEnginePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        // A skip in SetUp keeps the body of the test from running, so no case builds a Page where
        // the engine cannot work.
        if (!TRWebEngineUsable(&why)) GTEST_SKIP() << why.toStdString();
    }
};

// The window is declared before the page, so on destruction the page goes first, while the window
// it was made for still exists.
struct Page {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::unique_ptr<WebPage> page;
    int loads = 0;
    bool lastOk = false;
    Page() {
        window->resize(600, 400);
        page = TRMakeWebEnginePage(window.get());
        page->view()->resize(600, 400);
        // Failed loads count too. A wait on loads therefore ends either way, and lastOk tells how
        // the load went.
        page->loadFinished = [this](bool ok) {
            ++loads;
            lastOk = ok;
        };
        window->show();
    }
    bool loadAndWait(const QUrl& url) {
        // Waiting for the count to rise, say from 2 to 3, keeps an earlier load from being taken
        // for this one.
        const int before = loads;
        page->load(url);
        // False both when the time runs out and when the load fails.
        return QTest::qWaitFor([&] { return loads > before; }, 30000) && lastOk;
    }
    // Turns the callback into a plain return value by running the event loop until the script has
    // answered. Without an answer in time the result is an invalid QVariant, which reads as an
    // empty string.
    QVariant run(const QString& script) {
        QVariant result;
        bool done = false;
        page->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        QTest::qWaitFor([&] { return done; }, 30000);
        return result;
    }
};

TEST_F(TRWebEnginePageTest, SelectionInAnInnerFrameIsTheSelectedText) {
    LoopbackWebServer server;
    server.pages["/inner.html"] = "<html><body><p id=t>inner words</p></body></html>";
    server.pages["/outer.html"] =
        "<html><body><p>outer</p><iframe src=\"/inner.html\"></iframe></body></html>";
    Page p;
    ASSERT_TRUE(p.loadAndWait(server.url("/outer.html")));
    // The frame's document is polled for itself. While there is no frame the script gives 0, which
    // is not "complete", so the wait goes on and no error is thrown.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return p.run(QStringLiteral("frames.length && frames[0].document.readyState")).toString() ==
               u"complete";
    }, 30000));
    // The selection is made in the frame's own document, after the frame has the focus. The
    // closing 1 gives the script a simple value to return.
    p.run(QStringLiteral("var f = frames[0]; f.focus(); var r = f.document.createRange();"
                         "r.selectNodeContents(f.document.getElementById('t'));"
                         "f.getSelection().removeAllRanges(); f.getSelection().addRange(r); 1"));
    // The engine reports selections to the program in its own time, so the text is polled and not
    // read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.page->selectedText() == u"inner words"; }, 10000))
        << p.page->selectedText().toStdString();
}

TEST_F(TRWebEnginePageTest, FindAnswersThroughItsCallback) {
    LoopbackWebServer server;
    server.pages["/a.html"] = "<html><body><p>the quick brown fox</p></body></html>";
    Page p;
    ASSERT_TRUE(p.loadAndWait(server.url("/a.html")));
    struct Case {
        const char* text;
        bool found;
    } cases[] = {{"brown", true}, {"purple", false}};
    for (const Case& c : cases) {
        int answers = 0;
        // Starts as the opposite of what is expected, so a callback that failed to set it could
        // not pass.
        bool found = !c.found;
        p.page->findText(QLatin1String(c.text), false, false, [&](bool f) {
            ++answers;
            found = f;
        });
        // Text that is not on the page must be answered as well, with false, and not met with
        // silence.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, 10000)) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
}

TEST_F(TRWebEnginePageTest, TranslatedPagesComeThroughThePrivateSchemeWithoutFileAccess) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("translated.html"));
    {
        // The block ends before the page is loaded, which closes the file and puts all its bytes
        // on disk.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script leaves its finding in readLocal: 'none' until the fetch of a local file
        // settles, then 'read' or 'refused'.
        file.write(TRPageAsShiftJIS(
            QStringLiteral("<html><head><title>訳</title></head><body><p>Hello.</p><p>こんにちは。</p>"
                           "<script>var readLocal = 'none';"
                           "fetch('file:///etc/hostname').then(function(){readLocal='read';},"
                           "function(){readLocal='refused';});</script></body></html>"),
            true));
    }
    Page p;
    const int before = p.loads;
    p.page->loadTranslatedPage(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.loads > before; }, 30000));
    EXPECT_TRUE(p.lastOk);
    // The page's address must be on the private scheme, not file:, although it was given as a file
    // path.
    EXPECT_EQ(p.page->url().scheme(), QLatin1String(kTRTranslatedPageScheme));
    EXPECT_EQ(p.run(QStringLiteral("document.title")).toString(), QStringLiteral("訳"));
    // The Japanese text comes back whole only if the engine reads the bytes in the encoding they
    // were written in.
    EXPECT_TRUE(p.run(QStringLiteral("document.body.innerText")).toString().contains(QStringLiteral("こんにちは。")));
    // The fetch settles some time after the load has finished, so its result is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.run(QStringLiteral("readLocal")).toString() != u"none"; }, 10000));
    EXPECT_EQ(p.run(QStringLiteral("readLocal")).toString(), QStringLiteral("refused"));
    // Another name on the scheme gives nothing.
    QUrl other;
    other.setScheme(QLatin1String(kTRTranslatedPageScheme));
    // This names the very file that was just shown, by its full path, so a missing file cannot be
    // the reason for getting nothing.
    other.setPath(QStringLiteral("/") + QDir::toNativeSeparators(path));
    const int loads = p.loads;
    p.page->load(other);
    // Only the end of the load is awaited. Whether it counts as good is left open, and the text
    // below decides.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.loads > loads; }, 30000));
    EXPECT_FALSE(p.run(QStringLiteral("document.documentElement.innerText")).toString().contains(QStringLiteral("Hello.")));
}

TEST_F(TRWebEnginePageTest, RefusedNavigationIsNoLoad) {
    LoopbackWebServer server;
    server.pages["/a.html"] = "<html><body><a id=l href=\"/b.html\">b</a></body></html>";
    server.pages["/b.html"] = "<html><body>b</body></html>";
    Page p;
    ASSERT_TRUE(p.loadAndWait(server.url("/a.html")));
    QStringList asked;
    // Set after the first load, so it is asked about the click alone. False refuses the move.
    p.page->acceptNavigation = [&](const QUrl& url, WebPage::NavigationType, bool main) {
        asked << url.path() + (main ? QStringLiteral(" main") : QString());
        return false;
    };
    p.run(QStringLiteral("document.getElementById('l').click(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 10000));
    // Exactly one question, for the main frame. An inner frame would lack the " main".
    EXPECT_EQ(asked, QStringList({"/b.html main"}));
    EXPECT_EQ(p.page->url().path(), QStringLiteral("/a.html"));
}

}  // namespace

// The platform name and the engine's preparation must both come before QApplication, which reads
// the first as it is built. A platform already set in the environment is kept, so the tests can
// also be run on a real screen.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TRPrepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
