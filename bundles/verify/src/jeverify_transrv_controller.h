#pragma once
// JEVerifyTranSrvController: the verify bundle's holder of the English-to-Japanese engine. It
// never runs the engine in the program's process: it reaches the separate translation server
// (TRTranSrvController's server road), under a lock of its own, so that a back-translation
// neither waits for the program's own engine nor counts as nested inside a session with it.
//
//   auto& holder = JEVerifyTranSrvController::sharedTranSrvController();
//   holder.setTimeout(...);
//   holder.connect();                 // starts or finds the server, registers, TS_init
//   TRTranSrv* engine = holder.tranSrvProxy();
//   wb::EngineSession s(engine, holder.clientIDPublisher(), holder.engineLock());
//
// Thread safety: as TRTranSrvController.

#include "wb/engine_session.h"
#include "wb/trtransrvcontroller.h"

class JEVerifyTranSrvController : public TRTranSrvController {
public:
    static JEVerifyTranSrvController& sharedTranSrvController();

    QString serverShortName() const override { return QStringLiteral("EJ"); }
    TRWorkspace& workspace() const override;
    bool useEngineFramework() const override { return false; }
    wb::EngineLock* engineLock() override { return &lock_; }

protected:
    JEVerifyTranSrvController();
    // Never called on the server road; no in-process engine.
    std::unique_ptr<TRTranSrv> makeTranSrv() override { return nullptr; }

private:
    wb::EngineLock lock_;
};
