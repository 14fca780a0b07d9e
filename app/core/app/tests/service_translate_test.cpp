// `WorkbenchEJ --service-translate` end to end, as a user runs it: sentences piped into the
// built program, which starts a program for the request (offscreen, with the real engine and
// dictionaries) and then reuses it; the translation on standard output. Folders of its own
// (settings, data, caches, runtime), so that nothing of the user or of other tests is touched.

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Translation {
    int exitCode = -1;
    QString out;
    QString err;
};

class ServiceTranslateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char* folder : {"config", "data", "cache", "run"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("run")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The program started for the request ends with its panel, which nobody closes here.
    void TearDown() override { endServingProgram(); }

    Translation translate(const QByteArray& text) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(WB_PROGRAM_EJ), {QStringLiteral("--service-translate")});
        Translation r;
        if (!p.waitForStarted()) return r;
        p.write(text);
        p.closeWriteChannel();
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The serving program is the peer of its own socket; it ends on SIGTERM.
    void endServingProgram() {
        const QString socketPath = home.filePath(QStringLiteral("run/workbench/services-EJ"));
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(2000)) return;
        struct ucred cred {};
        socklen_t length = sizeof cred;
        if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0) return;
        socket.abort();
        if (cred.pid <= 0 || cred.uid != ::geteuid()) return;
        ::kill(cred.pid, SIGTERM);
        QElapsedTimer clock;
        clock.start();
        while (QFile::exists(QStringLiteral("/proc/%1").arg(cred.pid)) && clock.elapsed() < 30000)
            QThread::msleep(50);
        EXPECT_FALSE(QFile::exists(socketPath)) << "the program left its socket behind";
    }

    QTemporaryDir home;
};

bool hasJapanese(const QString& text) {
    for (QChar c : text)
        if ((c.unicode() >= 0x3040 && c.unicode() <= 0x30FF) || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF))
            return true;
    return false;
}

TEST_F(ServiceTranslateTest, SentencesGoThroughAStartedProgramAndComeBackInJapanese) {
    const struct {
        const char* text;
        const char* expected;  // a word the translation holds
    } cases[] = {
        {"Open the file.\n", "ファイル"},  // a program is started for it
        {"The printer is out of paper.\n", "プリンター"},  // the running program answers
    };
    for (const auto& c : cases) {
        const Translation r = translate(c.text);
        EXPECT_EQ(r.exitCode, 0) << c.text << r.err.toStdString();
        EXPECT_TRUE(hasJapanese(r.out)) << c.text << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.expected))) << c.text << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith(QLatin1Char('\n'))) << r.out.toStdString();
    }
}

}  // namespace
