#pragma once
// TRTranSrvController: the holder of the process's one engine object of a direction, and its
// connection (TS_init with the workspace's home folder).
//
//   auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
//   holder.setHomePath(appPref.stringForSection("TRSystem", "TRHomePath"));
//   holder.connect();             // an alert offers to quit when the engine cannot start
//   ...
//   holder.disconnect();          // at quit
//
// The engine runs in-process (useEngineFramework) in the applications. A holder whose
// useEngineFramework() answers false reaches the engine of the separate translation server
// instead (the server road below): tranSrvProxy() then finds or starts the server program,
// connects over the local channel, registers and initialises the engine, and answers the
// remote engine. The engine object is reached only through an EngineSession
// (wb/engine_session.h); tranSrvProxy() is what a session is made with.
//
// On the server road a lost server is noticed at the next tranSrvProxy(): the holder starts
// and connects once more (within the connection limit), registers, initialises and calls the
// reconnection handler, so that its owner takes the new client ID and sends its settings
// again. Without a server, tranSrvProxy() answers a proxy whose every message answers
// kTSErrNoServer; the connection alert is shown at most once per loss.
//
// Thread safety: tranSrvProxy() may be called from any thread (the object is made once);
// the setters, connect and disconnect belong to start-up and quit on the main thread.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "wb/trtransrv.h"

class TRWorkspace;
namespace wb {
class EngineLock;
}
namespace wb::engine_server {
class RemoteTranSrv;
}

class TRTranSrvController {
public:
    virtual ~TRTranSrvController();
    TRTranSrvController(const TRTranSrvController&) = delete;
    TRTranSrvController& operator=(const TRTranSrvController&) = delete;

    void setHostName(const QString& hostName) { _hostName = hostName; }
    QString hostName() const { return _hostName; }
    // 0 leaves the timeout unchanged.
    void setTimeout(int timeout);
    int timeout() const { return _timeout; }
    // Forwarded to the workspace's home folder (an empty path selects the default home).
    void setHomePath(const QString& path);
    QString homePath() const;
    QString tranSrvName() const { return _tranSrvName; }
    QString portName() const { return _portName; }
    virtual QString serverShortName() const = 0;
    virtual TRWorkspace& workspace() const = 0;
    // Whether the engine runs in the application's process (true), or in the separate
    // translation server (the server road).
    virtual bool useEngineFramework() const { return true; }
    // The lock every session with this holder's engine holds: null for the process-wide
    // engine mutex (the in-process holders).
    virtual wb::EngineLock* engineLock() { return nullptr; }

    // The engine object, made on first use; nullptr when this edition has none.
    TRTranSrv* tranSrvProxy();
    // Tests: replaces the engine object by `engine` (not owned) until called with nullptr.
    void setTranSrvProxyForTesting(TRTranSrv* engine);

    // Initialises the engine with the home folder. On failure logs (-2000: the home folder),
    // asks whether to quit ("YES" quits through the quit function) and answers the code.
    int connect();
    // Nothing to do for the in-process engine; on the server road, unregisterClient when
    // connected.
    virtual void disconnect();
    // The engine's version text; "" on error (logged).
    QString version();

    // What "YES" of the failed-connection alert calls; by default it exits the application.
    static void setQuitFunction(std::function<void()> quit);

    // --- The server road -----------------------------------------------------------------
    // True when a process of this user runs the program _tranSrvName (its /proc/<pid>/exe)
    // and the server answers under _portName; otherwise starts it detached (an argument
    // vector, no shell) and answers whether it started. Logged.
    bool launchTranSrv();
    // The one way the programs start a translation server (the holders on first use, the JE
    // edition at its launch): nothing when a process of this user runs the program at `path`
    // and `channel` answers; otherwise the program started detached serving `channel` (with
    // `extraArguments`), by `start` when given (tests), else by startServerProgram. The
    // callers log the outcome.
    enum class Launch { NoProgram, Running, Started, Failed };
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static Launch launchServer(const QString& path, const QString& channel,
                               const QStringList& extraArguments = {}, const Starter& start = {});
    // Starts a server program detached, with an argument vector (never a shell) and its standard
    // input and output on the null device, so that it holds no terminal or pipe of the program
    // that started it.
    static bool startServerProgram(const QString& program, const QStringList& arguments);
    // Connects to the server under _portName, an attempt every 100 ms for up to the
    // connection limit, then registerClient. Null, after the alert "Failed in establish
    // connection to a %@ server.", when no connection was made.
    std::unique_ptr<wb::engine_server::RemoteTranSrv> makeTranSrvProxy();
    // TS_init with the workspace's home folder; -1 without a proxy. On a negative code:
    // unregisterClient, the -2000 log line and the initialization alert.
    int initTranSrv(wb::engine_server::RemoteTranSrv* proxy);
    // makeTranSrvProxy, then initTranSrv; the proxy when both succeeded, else null. The
    // legacy form runs as the caller stands; setupTranSrv holds the holder's engine lock
    // around it.
    std::unique_ptr<wb::engine_server::RemoteTranSrv> setupTranSrvLegacy();
    std::unique_ptr<wb::engine_server::RemoteTranSrv> setupTranSrv();
    // The server's answers for this holder's connection; kTSErrNoServer without one.
    int registerClient();
    int unregisterClient();
    int clientIDPublisher();
    // Called after the server was lost and reached again (registered and initialised).
    void setReconnectionHandler(std::function<void()> handler);
    // How long makeTranSrvProxy tries (20,000 ms by default).
    void setConnectLimit(int ms) { connectLimitMs_ = ms; }
    // Tests: extra arguments of the started server program (its idle times).
    void setServerArgumentsForTesting(const QStringList& arguments);

protected:
    TRTranSrvController();
    virtual std::unique_ptr<TRTranSrv> makeTranSrv() = 0;
    // The alerts of a failed connection and of a failed initialization; "YES" quits.
    void connectionFailedAlert();
    void initializationFailedAlert(int code);


    int _timeout = 60000;
    QString _hostName;
    QString _tranSrvName;
    QString _portName;

private:
    // The server road's proxy: connected, or (after a failure or a loss) answering
    // kTSErrNoServer.
    TRTranSrv* remoteProxy();

    std::mutex proxyMutex_;
    std::unique_ptr<TRTranSrv> _tranSrvProxy;
    bool made_ = false;
    TRTranSrv* testProxy_ = nullptr;

    std::unique_ptr<wb::engine_server::RemoteTranSrv> remote_;
    std::unique_ptr<wb::engine_server::RemoteTranSrv> noServer_;
    int initResult_ = kTSErrNoServer;
    bool attemptAllowed_ = true;  // one attempt at first use and after each loss
    bool everConnected_ = false;
    enum class Attempt { None, ConnectionFailed, InitFailed };
    Attempt lastAttempt_ = Attempt::None;  // of the last remoteProxy()
    // While tranSrvProxy() holds proxyMutex_, the alerts wait here to be shown after it.
    std::vector<std::function<void()>>* deferredAlerts_ = nullptr;
    int connectLimitMs_ = 20000;
    std::function<void()> reconnected_;
    QStringList serverArguments_;
};

// The English-to-Japanese holder: workspace TRWorkspaceEJ, short name "EJ", engine
// TRTranEngineEJ.
class TRTranSrvControllerEJ : public TRTranSrvController {
public:
    static TRTranSrvControllerEJ& sharedTranSrvController();
    QString serverShortName() const override { return QStringLiteral("EJ"); }
    TRWorkspace& workspace() const override;

protected:
    TRTranSrvControllerEJ();
    std::unique_ptr<TRTranSrv> makeTranSrv() override;
};

// The Japanese-to-English holder. Its engine comes with the JE edition; until then it has
// none, and connect reports the failure.
class TRTranSrvControllerJE : public TRTranSrvController {
public:
    static TRTranSrvControllerJE& sharedTranSrvController();
    QString serverShortName() const override { return QStringLiteral("JE"); }
    TRWorkspace& workspace() const override;
    // The JE edition installs the factory of its engine here.
    static void setEngineFactory(std::function<std::unique_ptr<TRTranSrv>()> factory);

protected:
    TRTranSrvControllerJE();
    std::unique_ptr<TRTranSrv> makeTranSrv() override;
};
