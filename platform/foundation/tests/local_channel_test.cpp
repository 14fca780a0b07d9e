// The local channel: which runtime folders it accepts, a round trip, a socket left behind, and
// the other user's process on either end (as root; skipped otherwise).

#include "wb/local_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "wb/system_log.h"
#include "wb/testsupport/foreign_listener.h"

namespace {

// Makes the application object on first use unless one exists already; Qt needs it to deliver
// socket events. The arguments are static because QCoreApplication keeps referring to them for as
// long as it lives.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "foundation_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return instance ? *instance : *QCoreApplication::instance();
}

// Looks at the path itself and not at a link's target. The value for a failure can't equal a real
// mode, so a missing path fails the comparison.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// mkdir cuts its mode by the umask, so chmod sets the exact one; a folder meant to be 0750 or 0701
// could otherwise come out stricter. False also when the folder already exists.
bool makeFolder(const QString& path, mode_t mode) {
    const QByteArray native = QFile::encodeName(path);
    return ::mkdir(native.constData(), 0700) == 0 && ::chmod(native.constData(), mode) == 0;
}

// Each test has its own XDG_RUNTIME_DIR (restored afterwards).
class LocalChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        // qgetenv gives an empty array both for an empty variable and for an unset one; the flag
        // tells TearDown which of the two to bring back.
        wasSet_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        ASSERT_TRUE(dir.isValid());
        runtime = dir.filePath(QStringLiteral("run"));
        ASSERT_TRUE(makeFolder(runtime, 0700));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void TearDown() override {
        if (wasSet_) qputenv("XDG_RUNTIME_DIR", saved_);
        else qunsetenv("XDG_RUNTIME_DIR");
    }

    QTemporaryDir dir;
    QString runtime;

private:
    QByteArray saved_;
    bool wasSet_ = false;
};

TEST_F(LocalChannelTest, OnlyFoldersOfThisUserAloneMakeAChannel) {
    struct Case {
        const char* name;
        // Prepares the folders; the value of XDG_RUNTIME_DIR, or null to unset it.
        std::function<std::optional<QString>(const QString& base)> prepare;
        bool usable;
    };
    // For cases that prepare nothing and just name a path below the base folder.
    const auto at = [](const char* name) { return [name](const QString& base) { return base + name; }; };
    const std::vector<Case> cases = {
        {"private folder", [](const QString& base) { return makeFolder(base + "/r", 0700), base + "/r"; }, true},
        {"socket folder already there", [](const QString& base) {
             // The socket folder is made beforehand with the right mode and must be accepted as it
             // is.
             makeFolder(base + "/r", 0700);
             makeFolder(base + "/r/workbench", 0700);
             return base + "/r";
         }, true},
        {"unset", [](const QString&) { return std::nullopt; }, false},
        {"relative", [](const QString&) { return QStringLiteral("run"); }, false},
        {"missing", at("/none"), false},
        {"open to the group", [](const QString& base) { return makeFolder(base + "/r", 0750), base + "/r"; }, false},
        {"open to others", [](const QString& base) { return makeFolder(base + "/r", 0701), base + "/r"; }, false},
        {"a link to a private folder", [](const QString& base) {
             // The target would pass by itself, so the link is the only reason to refuse.
             makeFolder(base + "/r", 0700);
             QFile::link(base + "/r", base + "/link");
             return base + "/link";
         }, false},
        {"a file", [](const QString& base) {
             // Opening for writing is enough to create the file.
             QFile f(base + "/r");
             (void)f.open(QIODevice::WriteOnly);
             return base + "/r";
         }, false},
        {"socket folder a link", [](const QString& base) {
             // Both folders are private here; what is wrong is that the socket folder's name leads
             // somewhere else.
             makeFolder(base + "/r", 0700);
             makeFolder(base + "/other", 0700);
             QFile::link(base + "/other", base + "/r/workbench");
             return base + "/r";
         }, false},
        {"socket folder open to others", [](const QString& base) {
             makeFolder(base + "/r", 0700);
             // The folder around it is still 0700: the socket folder has to pass on its own.
             makeFolder(base + "/r/workbench", 0755);
             return base + "/r";
         }, false},
        {"socket folder a file", [](const QString& base) {
             makeFolder(base + "/r", 0700);
             QFile f(base + "/r/workbench");
             (void)f.open(QIODevice::WriteOnly);
             return base + "/r";
         }, false},
    };
    for (const Case& c : cases) {
        // A new base for each case, since nearly all of them use the same "/r" below it.
        QTemporaryDir base;
        const std::optional<QString> value = c.prepare(base.path());
        if (value) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*value));
        else qunsetenv("XDG_RUNTIME_DIR");
        QString error;
        const QString folder = wb::localChannelFolder(&error);
        // Compares both ways: a good folder that is refused fails just as a bad one that is
        // accepted.
        EXPECT_EQ(!folder.isEmpty(), c.usable) << c.name << ": " << error.toStdString();
        if (c.usable) {
            EXPECT_EQ(folder, *value + "/workbench") << c.name;
            // In the first case the call itself had to make the folder, so this checks the mode it
            // chose.
            EXPECT_EQ(modeOf(folder), 0700u) << c.name;
            continue;
        }
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // No channel: no server, no client, and no socket anywhere else.
        wb::LocalChannelServer server;
        EXPECT_FALSE(server.listen(QStringLiteral("probe"))) << c.name;
        EXPECT_FALSE(server.errorString().isEmpty()) << c.name;
        const wb::LocalConnection connection = wb::connectLocalChannel(QStringLiteral("probe"), 100);
        EXPECT_FALSE(connection.socket) << c.name;
        // The reason must be the missing channel, not merely that nobody listens.
        EXPECT_EQ(connection.failure, wb::LocalChannelFailure::NoChannel) << c.name;
        // QLocalServer puts a plain name in the temporary folder, so a fallback to it would show
        // up here.
        EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/probe")) << c.name;
    }
}

TEST_F(LocalChannelTest, AFolderOfAnotherUserMakesNoChannel) {
    // Only root may change a folder's owner. The folder keeps its mode of 0700, so the owner is
    // the only thing wrong with it.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
    ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), wb::testsupport::ForeignListener::kNobody,
                      wb::testsupport::ForeignListener::kNobody),
              0);
    QString error;
    EXPECT_TRUE(wb::localChannelFolder(&error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("another user"))) << error.toStdString();
}

TEST_F(LocalChannelTest, AMissingChannelIsLoggedOnceNotAtEveryUse) {
    // Opens the folder that SetUp made to others, so that it no longer qualifies.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
    QStringList lines;
    // The sink refers to a local list, so it has to be taken out again before the test returns.
    wb::setSystemLogSinkForTesting([&lines](const QString& line) { lines << line; });
    for (int i = 0; i < 3; ++i) wb::connectLocalChannel(QStringLiteral("x"), 100);
    wb::setSystemLogSinkForTesting({});
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    // The one line must name the folder, so that a reader of the log knows which one was refused.
    EXPECT_TRUE(lines.front().contains(runtime)) << lines.front().toStdString();
}

TEST_F(LocalChannelTest, NamesArePlainFileNames) {
    // Joined to the socket folder, these would name the folder itself, its parent or a path
    // elsewhere.
    for (const char* name : {"", ".", "..", "a/b", "../x"}) {
        QString error;
        EXPECT_TRUE(wb::localChannelPath(QString::fromLatin1(name), &error).isEmpty()) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    // A good name gives its path even though nothing listens there.
    EXPECT_EQ(wb::localChannelPath(QStringLiteral("services-EJ")), runtime + "/workbench/services-EJ");
}

// Reads from the socket until `expected` bytes came or a few seconds passed.
QByteArray readSome(QLocalSocket& socket, qsizetype expected) {
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    // Server and client share this thread, so the loop has to run the event loop or the server
    // could never answer. After five seconds the bytes so far are returned, and the caller's
    // comparison fails.
    while (got.size() < expected && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Running the events may already have buffered the reply; waiting for new data alone would
        // then miss it.
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(10)) got += socket.readAll();
    }
    return got;
}

TEST_F(LocalChannelTest, AServerAndAClientOfThisUserTalkAndTheNameIsHeldOnce) {
    wb::LocalChannelServer server;
    // The answer is in upper case, so a client that gets "HELLO" has the server's reply and not
    // its own bytes.
    QObject::connect(&server, &wb::LocalChannelServer::newConnection, [](QLocalSocket* socket) {
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [socket] { socket->write(socket->readAll().toUpper()); });
    });
    ASSERT_TRUE(server.listen(QStringLiteral("echo"))) << server.errorString().toStdString();
    EXPECT_EQ(server.fullServerName(), runtime + "/workbench/echo");
    EXPECT_EQ(modeOf(runtime + "/workbench"), 0700u);
    // No permission for the group or others; the owner's bits are left open.
    EXPECT_EQ(modeOf(server.fullServerName()) & 077, 0u);

    wb::LocalConnection connection = wb::connectLocalChannel(QStringLiteral("echo"), 2000);
    ASSERT_TRUE(connection.socket) << connection.error.toStdString();
    connection.socket->write("hello");
    // Hands the bytes to the system now instead of waiting for the event loop.
    connection.socket->flush();
    EXPECT_EQ(readSome(*connection.socket, 5), "HELLO");

    // A second server of this user does not take the name over.
    wb::LocalChannelServer second;
    EXPECT_FALSE(second.listen(QStringLiteral("echo")));
    // The failed attempt must not have disturbed the first server, for instance by removing its
    // socket file.
    EXPECT_TRUE(server.isListening());

    // Nobody under another name.
    EXPECT_EQ(wb::connectLocalChannel(QStringLiteral("none"), 200).failure, wb::LocalChannelFailure::NoListener);
}

TEST_F(LocalChannelTest, ASocketLeftBehindIsReplaced) {
    // bind needs the socket folder to exist, and nothing else in this test has made it by then.
    const QString path = wb::localChannelPath(QStringLiteral("stale"));
    ASSERT_FALSE(path.isEmpty());
    // Bound and closed without listening: what a program that ended leaves.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The added 1 copies the closing zero byte along with the path.
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()) + 1);
    // bind makes the socket file, and closing the descriptor doesn't remove it. The name stays
    // taken, though a connection to it is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    wb::LocalChannelServer server;
    EXPECT_TRUE(server.listen(QStringLiteral("stale"))) << server.errorString().toStdString();
    // Listening without an error isn't enough: a client must really reach the new server under the
    // old name.
    EXPECT_TRUE(wb::connectLocalChannel(QStringLiteral("stale"), 2000).socket);
}

TEST_F(LocalChannelTest, AListenerOfAnotherUserIsRefusedBeforeAnythingIsSent) {
    if (!wb::testsupport::ForeignListener::possible()) GTEST_SKIP() << "needs root to run another user's process";
    const QString path = wb::localChannelPath(QStringLiteral("taken"));
    ASSERT_FALSE(path.isEmpty());
    // Another user's process listens at the very path that a client of this user works out from
    // the name.
    wb::testsupport::ForeignListener squatter(QFile::encodeName(path).toStdString(), true);
    ASSERT_TRUE(squatter.listening());
    const wb::LocalConnection connection = wb::connectLocalChannel(QStringLiteral("taken"), 2000);
    EXPECT_FALSE(connection.socket);
    // Told apart from NoListener: somebody did answer there, but as the wrong user.
    EXPECT_EQ(connection.failure, wb::LocalChannelFailure::ForeignPeer);
    EXPECT_TRUE(connection.error.contains(QStringLiteral("another user"))) << connection.error.toStdString();
    EXPECT_EQ(squatter.stop(), 0);

    // The program of this user takes the name back.
    wb::testsupport::ForeignListener again(QFile::encodeName(path).toStdString(), true);
    ASSERT_TRUE(again.listening());
    // The other process is still listening when the server starts. Unlike a live server of this
    // user, which keeps its name, it has to give way.
    wb::LocalChannelServer server;
    EXPECT_TRUE(server.listen(QStringLiteral("taken"))) << server.errorString().toStdString();
    EXPECT_TRUE(wb::connectLocalChannel(QStringLiteral("taken"), 2000).socket);
    EXPECT_EQ(again.stop(), 0);
}

TEST_F(LocalChannelTest, AClientOfAnotherUserIsDroppedUnread) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run another user's process";
    wb::LocalChannelServer server;
    int connections = 0;
    // Counts the announced connections; a client that is dropped must not be among them.
    QObject::connect(&server, &wb::LocalChannelServer::newConnection, [&connections](QLocalSocket*) { ++connections; });
    ASSERT_TRUE(server.listen(QStringLiteral("door")));
    // Opened up after the checks, so that the other user can reach the socket at all.
    for (const QString& path : {dir.path(), runtime, runtime + "/workbench"})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0711), 0);
    // Connecting takes search permission on each folder along the path, which 0711 gives, and
    // write permission on the socket itself.
    ASSERT_EQ(::chmod(QFile::encodeName(server.fullServerName()).constData(), 0777), 0);

    // Worked out before the fork, so that the child has little left to do but make system calls.
    const QByteArray path = QFile::encodeName(server.fullServerName());
    const pid_t child = ::fork();
    // The child leaves only by _exit, so it doesn't run the parent's destructors, one of which
    // removes the temporary folder. It gives up its group before its user, as it could no longer
    // change the group afterwards. Each exit code names the step that failed.
    if (child == 0) {
        // Connects as nobody, sends, and waits for the end: 0 when the server hung up without
        // answering.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(4);
        // The server may already have hung up: a plain write would then end the child
        // with SIGPIPE instead of letting it see the hang-up.
        (void)!::send(fd, "text", 4, MSG_NOSIGNAL);
        char byte;
        // Blocks until the server acts. A read of 0 is a plain hang-up, and ECONNRESET comes when
        // the server closed with the sent bytes still unread; both count as success, while a byte
        // received means it answered.
        const ssize_t n = ::read(fd, &byte, 1);
        _exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 5);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    // Polls instead of blocking, since the server lives in this process and needs its events run
    // to drop the client. A blocking wait would hang, with the child waiting for the hang-up and
    // the parent for the child.
    while (::waitpid(child, &status, WNOHANG) == 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The drop happens before newConnection, so code using the server never sees the foreign
    // socket.
    EXPECT_EQ(connections, 0);
}

}  // namespace
