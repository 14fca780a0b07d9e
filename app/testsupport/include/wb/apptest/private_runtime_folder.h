#pragma once
// A runtime folder of the test's own for the local channel: the translation servers a test
// starts (itself, or through the program's launch) serve only that test, and none outlives it.
// At the end every server running with this folder is ended (SIGTERM, then SIGKILL) and waited
// for, and XDG_RUNTIME_DIR is restored. Header only.
//
//   wb::apptest::PrivateRuntimeFolder runtime;   // for the test's life
//   ...
//   EXPECT_TRUE(runtime.endServers());
//
// For a whole test program (programs whose launch starts the server), once at namespace scope:
//
//   [[maybe_unused]] ::testing::Environment* const kRuntime =
//       ::testing::AddGlobalTestEnvironment(new wb::apptest::PrivateRuntimeFolderEnvironment);

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace wb::apptest {

class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() : old_(qgetenv("XDG_RUNTIME_DIR")) {
        // mkdtemp makes it 0700, as the channel requires.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
    }
    ~PrivateRuntimeFolder() {
        endServers();
        qputenv("XDG_RUNTIME_DIR", old_);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    QString path() const { return dir_.path(); }

    // The translation servers (by program name, copies included) running with this folder.
    QList<pid_t> servers() const {
        const QByteArray mine = "XDG_RUNTIME_DIR=" + QFile::encodeName(dir_.path());
        QList<pid_t> found;
        for (const QString& entry :
             QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool numeric = false;
            const pid_t pid = entry.toInt(&numeric);
            if (!numeric || pid == ::getpid() || !alive(pid)) continue;
            const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
            if (!QFileInfo(exe).fileName().startsWith(QLatin1String("workbench-transrv-ej")))
                continue;
            QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
            if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(mine))
                found << pid;
        }
        return found;
    }

    // Ends every server of this folder; true when none is left.
    bool endServers() const {
        const QList<pid_t> pids = servers();
        for (pid_t pid : pids) ::kill(pid, SIGTERM);
        if (waitGone(pids, 5000)) return true;
        for (pid_t pid : pids) ::kill(pid, SIGKILL);
        return waitGone(pids, 5000);
    }

private:
    // A process that exists and is not a zombie.
    static bool alive(pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        return close >= 0 && line.mid(close + 2, 1) != "Z";
    }
    static bool waitGone(const QList<pid_t>& pids, int ms) {
        QDeadlineTimer deadline(ms);
        for (;;) {
            bool any = false;
            for (pid_t pid : pids) any = any || alive(pid);
            if (!any) return true;
            if (deadline.hasExpired()) return false;
            QThread::msleep(10);
        }
    }

    QByteArray old_;
    QTemporaryDir dir_;
};

// One PrivateRuntimeFolder for all the tests of a program.
class PrivateRuntimeFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override { folder_ = std::make_unique<PrivateRuntimeFolder>(); }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<PrivateRuntimeFolder> folder_;
};

}  // namespace wb::apptest
