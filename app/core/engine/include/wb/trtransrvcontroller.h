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
// The engine runs in-process (useEngineFramework). The engine object is reached only through
// an EngineSession (wb/engine_session.h); tranSrvProxy() is what a session is made with.
//
// Thread safety: tranSrvProxy() may be called from any thread (the object is made once);
// the setters, connect and disconnect belong to start-up and quit on the main thread.

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "wb/trtransrv.h"

class TRWorkspace;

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
    // The engine runs in the application's process.
    bool useEngineFramework() const { return true; }

    // The engine object, made on first use; nullptr when this edition has none.
    TRTranSrv* tranSrvProxy();
    // Tests: replaces the engine object by `engine` (not owned) until called with nullptr.
    void setTranSrvProxyForTesting(TRTranSrv* engine);

    // Initialises the engine with the home folder. On failure logs (-2000: the home folder),
    // asks whether to quit ("YES" quits through the quit function) and answers the code.
    int connect();
    // Nothing to do for the in-process engine.
    void disconnect() {}
    // The engine's version text; "" on error (logged).
    QString version();

    // What "YES" of the failed-connection alert calls; by default it exits the application.
    static void setQuitFunction(std::function<void()> quit);

protected:
    TRTranSrvController() = default;
    virtual std::unique_ptr<TRTranSrv> makeTranSrv() = 0;

    int _timeout = 60000;
    QString _hostName;
    QString _tranSrvName;
    QString _portName;

private:
    std::mutex proxyMutex_;
    std::unique_ptr<TRTranSrv> _tranSrvProxy;
    bool made_ = false;
    TRTranSrv* testProxy_ = nullptr;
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
