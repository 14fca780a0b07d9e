// The update check against a loopback HTTP server that counts requests, with an injected
// clock: once a day, the comparison, failures that stay silent or say "No update contents",
// the download page, and offers that are too big or no XML property list.

#include "wb/app/trupdateinfowindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "wb/alert.h"
#include "wb/install_paths.h"
#include "wb/settings_resources.h"

namespace {

// Answers every GET with the same body (or never, when slow); counts the requests.
class LoopbackServer {
public:
    QByteArray body;
    // When true, requests are counted but get no answer, so the client's own timeout has to end
    // the fetch.
    bool slow = false;
    // Counts requests whose headers arrived in full, not connections.
    int requests = 0;

    // The handler captures this, so the server object has to stay where it was built.
    LoopbackServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Headers may arrive in pieces, so each socket has its own buffer, freed when the
                // socket is destroyed.
                auto* received = new QByteArray;
                QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                    received->append(socket->readAll());
                    // An empty line ends the headers, and a GET has no body, so the request is
                    // complete here.
                    if (!received->contains("\r\n\r\n")) return;
                    received->clear();
                    ++requests;
                    if (slow) return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n"
                                  "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Closes after the pending bytes have been written, which fits the Connection:
                    // close header.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one and url() reads it back.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/info.plist").arg(server_.serverPort()));
    }
    // The address with nothing listening any more.
    QUrl stop() {
        // Taken before close(), because a server that no longer listens reports port 0.
        const QUrl u = url();
        server_.close();
        return u;
    }

private:
    QTcpServer server_;
};

// versions goes in as ready-made key and string pairs, as entry() builds them; several can be
// joined with +.
QByteArray offer(const QString& versions, const QString& page = QStringLiteral("https://example.invalid/new")) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>Latest Version</key><dict>%1</dict>"
               "<key>Download Page URL</key><string>%2</string></dict></plist>")
        .arg(versions, page)
        .toUtf8();
}

// The key is the component's signature, which is matched against the installed list; it need not
// be the name shown to the user.
QString entry(const char* signature, const char* version) {
    return QStringLiteral("<key>%1</key><string>%2</string>")
        .arg(QString::fromLatin1(signature), QString::fromLatin1(version));
}

// Holds the state that the controller's environment reads back: the clock, the installed list and
// the opened addresses. A test changes a member between two checks and the next check sees the new
// value.
class UpdateCheckTest : public ::testing::Test {
protected:
    // A proxy set up on the machine could otherwise catch the requests to the loopback server.
    void SetUp() override { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    std::unique_ptr<wb::TRUpdateInfoWindowController> make(const QUrl& infoUrl, int timeoutMs = 5000) {
        // Replaces the fetcher of an earlier make(). The environment holds a plain pointer to it,
        // so a controller from an earlier call must not be used any more.
        fetcher_ = wb::TRMakeNetworkUpdateFetcher(timeoutMs);
        wb::TRUpdateInfoWindowController::Environment env;
        // The two folders above the file do not exist yet; the check has to create them.
        env.dateFile = dir.filePath(QStringLiteral("config/workbench/VersionCheckDate.plist"));
        env.clock = [this] { return now; };
        env.fetcher = fetcher_.get();
        env.infoUrl = infoUrl;
        env.fallbackPage = fallback;
        // Read through this at the time of the check, so a test may set installed after or before
        // make().
        env.installed = [this] { return installed; };
        env.openUrl = [this](const QUrl& u) { opened << u; };
        return std::make_unique<wb::TRUpdateInfoWindowController>(env);
    }
    // Runs a check and waits for its answer.
    static std::optional<bool> run(const std::function<void(std::function<void(bool)>)>& check) {
        // Stays empty when no answer comes within 20 seconds, which keeps a missing answer apart
        // from an answer of false.
        std::optional<bool> result;
        check([&result](bool shown) { result = shown; });
        QElapsedTimer clock;
        clock.start();
        while (!result && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return result;
    }
    // The check made at launch, bound to once a day and silent when there is nothing to offer.
    static std::optional<bool> daily(wb::TRUpdateInfoWindowController& c) {
        return run([&c](auto done) { c.updateCheck(done); });
    }
    // The check the user asks for. It runs even when the day's check is already done and says so
    // when there is nothing new.
    static std::optional<bool> onRequest(wb::TRUpdateInfoWindowController& c) {
        return run([&c](auto done) { c.updateCheckWithNonUpdateMessage(done); });
    }
    // Counts the alerts that say there is no update, in either wording. Others, such as the one
    // about a missing address, are left out.
    int noUpdateAlerts() const {
        int n = 0;
        for (const wb::Alert& a : alerts.shown())
            if (a.informativeText.contains(QLatin1String("No newer")) ||
                a.informativeText == QLatin1String("No update contents"))
                ++n;
        return n;
    }

    QTemporaryDir dir;
    // A fixed moment that tests move by hand, so a day passes without waiting.
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    // Name, signature and version, in this order.
    QList<wb::TRInstalledComponent> installed{
        {QStringLiteral("WorkbenchEJ"), QStringLiteral("WorkbenchEJ"), QStringLiteral("1.2.9")}};
    const QUrl fallback{QStringLiteral("https://fallback.invalid/download")};
    QList<QUrl> opened;
    wb::ScriptedAlerts alerts;

private:
    std::unique_ptr<wb::TRUpdateFetcher> fetcher_;
};

TEST_F(UpdateCheckTest, TheDailyCheckFetchesOnceADay) {
    LoopbackServer server;
    server.body = offer(entry("WorkbenchEJ", "1.2.10"));
    auto c = make(server.url());
    ASSERT_FALSE(c->checker().isExistVersionCheckDateFile());
    EXPECT_EQ(daily(*c), true);  // no date file: checked, and 1.2.10 ranks above 1.2.9
    EXPECT_EQ(server.requests, 1);
    EXPECT_TRUE(c->checker().isExistVersionCheckDateFile());
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->updateInfo(),
              (QList<wb::TRUpdateEntry>{{QStringLiteral("WorkbenchEJ"), QStringLiteral("1.2.10")}}));
    EXPECT_EQ(c->objectValue(QStringLiteral("Version"), 0), QStringLiteral("1.2.10"));
    c->cancelAction();

    // One second short of a day (86400 s): no check and no request. The single second added below
    // makes the day full.
    now = now.addSecs(86399);
    EXPECT_EQ(daily(*c), false);
    EXPECT_EQ(server.requests, 1);
    now = now.addSecs(1);
    EXPECT_EQ(daily(*c), true);
    EXPECT_EQ(server.requests, 2);
    // Showing the offer, or cancelling it, opens no page; that takes the OK action.
    EXPECT_TRUE(opened.isEmpty());
    // The page address is fetched from the server again, so it arrives later and the loop below
    // has to run events.
    c->okAction();
    QElapsedTimer clock;
    clock.start();
    while (opened.isEmpty() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/new"))}));
    EXPECT_FALSE(c->isVisible());
}

TEST_F(UpdateCheckTest, OnlyInstalledComponentsOfferedNewerAreListed) {
    QDir(dir.path()).mkpath(QStringLiteral("components"));
    auto writeVersion = [this](const char* name, const char* version) {
        QFile f(dir.filePath(QStringLiteral("components/%1.plist").arg(QString::fromLatin1(name))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleVersion</key>"
                               "<string>%1</string></dict></plist>")
                    .arg(QString::fromLatin1(version))
                    .toUtf8());
    };
    writeVersion("Older", "1.2.9");
    writeVersion("Same", "2.0");
    const QByteArray contents =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
        "<dict><key>Install Path</key><string>components/Older.plist</string><key>Signature</key><string>OLD</string></dict>"
        "<dict><key>Install Path</key><string>components/Same.plist</string><key>Signature</key><string>SAME</string></dict>"
        "<dict><key>Install Path</key><string>components/Missing.plist</string><key>Signature</key><string>GONE</string></dict>"
        "</array></plist>";
    // Install paths are taken relative to the given folder, and the version comes from
    // CFBundleVersion in each file found there.
    installed = wb::TRInstalledComponents(contents, dir.path());
    ASSERT_EQ(installed.size(), 2);  // the missing install path is skipped

    LoopbackServer server;
    // OLD rises from 1.2.9 to 1.2.10 and is listed. SAME is offered the version it has, and GONE
    // is not installed, so both stay out. The list shows "Older", taken from the file, not the
    // signature OLD.
    server.body = offer(entry("OLD", "1.2.10") + entry("SAME", "2.0") + entry("GONE", "9.9"));
    auto c = make(server.url());
    EXPECT_EQ(onRequest(*c), true);
    EXPECT_EQ(c->updateInfo(), (QList<wb::TRUpdateEntry>{{QStringLiteral("Older"), QStringLiteral("1.2.10")}}));

    // The build writes the shipped components' version lists.
    const QList<wb::TRInstalledComponent> shipped = wb::TRInstalledComponents(
        wb::readResource(QStringLiteral("UpdateContents"), QStringLiteral("plist")), wb::dataFolder());
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(shipped.front().name, QStringLiteral("WorkbenchEJ"));
    EXPECT_FALSE(shipped.front().version.isEmpty());
}

TEST_F(UpdateCheckTest, ServerDownOrSlowIsSilentDailyAndSaysNoUpdatesOnRequest) {
    LoopbackServer slow;
    slow.slow = true;
    LoopbackServer down;
    // The port was open a moment ago and now refuses connections, so this fetch fails at once
    // while the slow one runs into its timeout.
    const QUrl downUrl = down.stop();
    for (const QUrl& url : {downUrl, slow.url()}) {
        // Without the date file the daily check of the second round is due again.
        QFile::remove(dir.filePath(QStringLiteral("config/workbench/VersionCheckDate.plist")));
        // 300 ms keeps the wait for the unanswered requests short.
        auto c = make(url, 300);
        const qsizetype before = alerts.shown().size();
        EXPECT_EQ(daily(*c), false) << url.toString().toStdString();
        EXPECT_EQ(alerts.shown().size(), before);  // silent
        EXPECT_TRUE(c->checker().isExistVersionCheckDateFile());  // still the day's check
        EXPECT_EQ(onRequest(*c), false);
        EXPECT_EQ(alerts.shown().size(), before + 1);
        EXPECT_FALSE(c->isVisible());
    }
    // Two addresses with one request by the user each; the daily checks add nothing.
    EXPECT_EQ(noUpdateAlerts(), 2);
    EXPECT_GE(slow.requests, 2);
}

TEST_F(UpdateCheckTest, TheDownloadPageIsOpenedOnlyWhenItIsAWebAddress) {
    LoopbackServer server;
    auto c = make(server.url());
    for (const char* page : {"javascript:alert(1)", "file:///etc/passwd", "https://example.invalid/get"}) {
        server.body = offer(entry("WorkbenchEJ", "2.0"), QString::fromLatin1(page));
        opened.clear();
        // No check ran before, so the OK action has to get the page address by itself.
        c->okAction();
        QElapsedTimer clock;
        clock.start();
        while (opened.isEmpty() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The javascript: and file: addresses must give way to the fallback page; the https: one
        // is opened as offered.
        const QUrl expected = QByteArray(page).startsWith("https:") ? QUrl(QString::fromLatin1(page)) : fallback;
        EXPECT_EQ(opened, QList<QUrl>{expected}) << page;
    }
}

TEST_F(UpdateCheckTest, OversizedOrNonXmlOffersGiveNothing) {
    LoopbackServer server;
    const QByteArray valid = offer(entry("WorkbenchEJ", "3.0"));
    // Each body carries an offer of 3.0 that must not be read: one behind a binary list's opening
    // bytes, one padded with spaces past the size limit, one as JSON.
    for (const QByteArray& body : {QByteArray("bplist00") + valid, valid + QByteArray(wb::kTRUpdateInfoMaxBytes, ' '),
                                   QByteArray("{\"Latest Version\": {\"WorkbenchEJ\": \"3.0\"}}")}) {
        server.body = body;
        auto c = make(server.url());
        EXPECT_EQ(onRequest(*c), false);
        EXPECT_TRUE(c->updateInfo().isEmpty());
    }
    // All three were really fetched, so the empty results come from the bodies and not from a
    // failed connection.
    EXPECT_EQ(server.requests, 3);

    EXPECT_EQ(noUpdateAlerts(), 3);
}

TEST_F(UpdateCheckTest, WithoutAnAddressNothingIsCheckedOrWrittenAndTheRequestSaysWhy) {
    auto none = make(QUrl());  // the shipped address: no update server exists
    EXPECT_EQ(daily(*none), false);
    EXPECT_TRUE(alerts.shown().isEmpty());  // the launch's check stays silent
    EXPECT_EQ(onRequest(*none), false);
    ASSERT_EQ(alerts.shown().size(), 1);
    // Not "no newer versions": nothing was asked.
    EXPECT_EQ(noUpdateAlerts(), 0);
    EXPECT_TRUE(alerts.shown().front().informativeText.contains(QLatin1String("No update address is set")))
        << alerts.shown().front().informativeText.toStdString();
    // A check that could not be made must not use up the day: no date is stored, and not even the
    // folder is created.
    EXPECT_FALSE(none->checker().isExistVersionCheckDateFile());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("config"))));
}

}  // namespace
