// The holder's server road against the real translation server program: finding or starting
// it, connecting, registering, initialising, the alerts, and a server that dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "wb/alert.h"
#include "wb/apptest/private_runtime_folder.h"
#include "wb/engine_server/remote_transrv.h"
#include "wb/engine_session.h"
#include "wb/local_channel.h"
#include "wb/system_log.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"

namespace {

const QString kProgram = QStringLiteral(WB_TRANSRV_PROGRAM);

// A holder on the server road with a lock of its own, as the verify bundle's is.
class ServerHolder : public TRTranSrvController {
public:
    ServerHolder(const QString& program, const QString& port) {
        _tranSrvName = program;
        _portName = port;
        setServerArgumentsForTesting(
            {QStringLiteral("--idle-ms"), QStringLiteral("1000"), QStringLiteral("--start-idle-ms"),
             QStringLiteral("20000")});
        setConnectLimit(5000);
    }
    QString serverShortName() const override { return QStringLiteral("EJ"); }
    TRWorkspace& workspace() const override { return TRWorkspaceEJ::sharedWorkspace(); }
    bool useEngineFramework() const override { return false; }
    wb::EngineLock* engineLock() override { return &lock; }

    int version() {
        char text[256];
        uint32_t length = sizeof text;
        TRTranSrv* proxy = tranSrvProxy();  // first: it may connect again, with a new ID
        wb::EngineSession session(proxy, clientIDPublisher(), engineLock());
        return session.send([&](TRTranSrv& e) { return e.TS_version(&length, text); });
    }

    wb::EngineLock lock;

protected:
    std::unique_ptr<TRTranSrv> makeTranSrv() override { return nullptr; }
};

class ServerRoad : public ::testing::Test {
protected:
    void SetUp() override {
        wb::setSystemLogSinkForTesting([this](const QString& line) { log << line; });
        TRTranSrvController::setQuitFunction([this] { ++quits; });
        TRWorkspaceEJ::sharedWorkspace().setHomePath(QStringLiteral(WB_TEST_ENGINE_HOME));
    }
    void TearDown() override {
        EXPECT_TRUE(runtime.endServers());  // no server outlives its test
        TRTranSrvController::setQuitFunction({});
        wb::setSystemLogSinkForTesting({});
        TRWorkspaceEJ::sharedWorkspace().setHomePath(QString());
    }
    bool logged(const QString& part) const {
        for (const QString& l : log)
            if (l.contains(part)) return true;
        return false;
    }
    wb::apptest::PrivateRuntimeFolder runtime;
    QStringList log;
    int quits = 0;
};

bool answers(const QString& name) { return wb::connectLocalChannel(name, 1000).socket != nullptr; }

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 300; ++i) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return false;
}

// The process of this user running `program` for the channel `port`; 0 when none.
pid_t serverProcess(const QString& program, const QString& port) {
    const QString target = QFileInfo(program).canonicalFilePath();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) != target) continue;
        if (!cmdline.open(QIODevice::ReadOnly)) continue;
        if (cmdline.readAll().split('\0').contains(port.toUtf8())) return pid_t(pid.toInt());
    }
    return 0;
}

// A copy of the server program in a folder of the test's own, so that it can be removed.
QString copyOfProgram(const QTemporaryDir& dir) {
    const QString copy = dir.filePath(QStringLiteral("workbench-transrv-ej"));
    QFile::copy(kProgram, copy);
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return copy;
}

}  // namespace

TEST_F(ServerRoad, ARunningServerIsUsedAsItIs) {
    const QString port = QStringLiteral("road-running");
    QProcess server;
    server.start(kProgram, {QStringLiteral("--channel"), port, QStringLiteral("--idle-ms"),
                            QStringLiteral("1000")});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return answers(port); }));
    ServerHolder holder(kProgram, port);
    holder.setHostName(QStringLiteral("translation.example.org"));  // not this machine
    wb::ScriptedAlerts alerts;
    EXPECT_EQ(holder.connect(), 0);
    EXPECT_TRUE(alerts.shown().isEmpty());
    EXPECT_FALSE(logged(QStringLiteral("TranSrv : started")));  // nothing launched
    EXPECT_TRUE(logged(QStringLiteral("translation.example.org")));
    EXPECT_GT(holder.clientIDPublisher(), 0);
    EXPECT_EQ(holder.version(), 0);
    {
        // The holder's lock is its own: a session on it is neither held back by nor nested
        // in one on the process-wide mutex.
        wb::EngineSession host(nullptr);
        ASSERT_TRUE(host.holds());
        TRTranSrv* proxy = holder.tranSrvProxy();
        wb::EngineSession own(proxy, holder.clientIDPublisher(), holder.engineLock());
        EXPECT_TRUE(own.ready());
        char text[64];
        uint32_t length = sizeof text;
        EXPECT_EQ(own.send([&](TRTranSrv& e) { return e.TS_version(&length, text); }), 0);
    }
    holder.disconnect();
    server.terminate();
    EXPECT_TRUE(server.waitForFinished(30000));
}

TEST_F(ServerRoad, NoServerProgramGivesTwoAlertsThenTheNoServerCode) {
    ServerHolder holder(QStringLiteral("/nonexistent/workbench-transrv-ej"),
                        QStringLiteral("road-none"));
    // The quit path ends the holder's connection: the alerts come after the holder let go.
    TRTranSrvController::setQuitFunction([&] {
        ++quits;
        holder.disconnect();
    });
    wb::ScriptedAlerts alerts;
    alerts.answer(0);  // "YES": the application's quit path, not an exit
    alerts.answer(1);  // go on without a server
    EXPECT_EQ(holder.connect(), kTSErrNoServer);
    ASSERT_EQ(alerts.shown().size(), 2);
    EXPECT_TRUE(alerts.shown()[0].message.contains("could not be reached"))
        << alerts.shown()[0].message.toStdString();
    EXPECT_TRUE(alerts.shown()[1].message.contains("could not be started"))
        << alerts.shown()[1].message.toStdString();
    EXPECT_EQ(quits, 1);
    // Every message answers the no-server code; no more alerts.
    EXPECT_EQ(holder.version(), kTSErrNoServer);
    EXPECT_EQ(holder.connect(), kTSErrNoServer);
    EXPECT_EQ(alerts.shown().size(), 2);
}

TEST_F(ServerRoad, AHomeWithoutTheEngineFilesFailsItsInitialization) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    TRWorkspaceEJ::sharedWorkspace().setHomePath(home.path());
    ServerHolder holder(kProgram, QStringLiteral("road-home"));
    wb::ScriptedAlerts alerts;
    alerts.answer(1);
    EXPECT_EQ(holder.connect(), kTSErrNotInstalled);
    EXPECT_EQ(alerts.shown().size(), 1);
    EXPECT_TRUE(logged(QStringLiteral("[ERROR!] [TRTranManager]: TS_init = ") +
                       TRWorkspaceEJ::sharedWorkspace().homePath()));
    EXPECT_EQ(quits, 0);
}

TEST_F(ServerRoad, AKilledServerIsStartedAgainOnce) {
    struct Case {
        const char* name;
        bool removeProgram;
    };
    const Case cases[] = {{"program in place", false}, {"program removed", true}};
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString program = copyOfProgram(dir);
        const QString port = QStringLiteral("road-kill-%1").arg(int(c.removeProgram));
        ServerHolder holder(program, port);
        int reconnections = 0;
        holder.setReconnectionHandler([&] { ++reconnections; });
        wb::ScriptedAlerts alerts;
        alerts.answer(1);
        ASSERT_EQ(holder.connect(), 0) << c.name;  // started by the holder
        EXPECT_TRUE(logged(QStringLiteral("TranSrv : started"))) << c.name;
        EXPECT_EQ(holder.version(), 0) << c.name;
        const pid_t pid = serverProcess(program, port);
        ASSERT_NE(pid, 0) << c.name;
        if (c.removeProgram) QFile::remove(program);
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }));
        // The message that meets the loss fails; the next use starts the server once more.
        EXPECT_EQ(holder.version(), kTSErrNoServer) << c.name;
        if (c.removeProgram) {
            EXPECT_EQ(holder.version(), kTSErrNoServer) << c.name;
            EXPECT_EQ(holder.version(), kTSErrNoServer) << c.name;
            EXPECT_EQ(alerts.shown().size(), 1) << c.name;  // one alert for the loss
            EXPECT_EQ(reconnections, 0) << c.name;
        } else {
            EXPECT_EQ(holder.version(), 0) << c.name;
            EXPECT_EQ(reconnections, 1) << c.name;
            EXPECT_TRUE(alerts.shown().isEmpty()) << c.name;
            holder.disconnect();
        }
    }
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
