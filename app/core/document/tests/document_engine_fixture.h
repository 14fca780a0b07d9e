#pragma once
// Document tests on the real engine: the engine starts from the workspace's own engine home
// (WB_TEST_ENGINE_HOME) for the suite and is connected for each test. Each new document gets
// the real translation manager and a recording dictionary manager (makeDicManager, which a
// suite may override, for example to give dictionary colours).

#include <gtest/gtest.h>

#include <memory>

#include "document_fixture.h"
#include "wb/document_engine_adapters.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/tdecoder.h"
#include "wb/trtransrvcontroller.h"

class RealEngineDocumentTest : public DocumentTest {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0); }
    static void TearDownTestSuite() { td_end_ej(); }

    void SetUp() override {
        DocumentTest::SetUp();
        holder().setTranSrvProxyForTesting(&engine_);
        holder().setHomePath(QStringLiteral(WB_TEST_ENGINE_HOME));
        ASSERT_EQ(holder().connect(), 0);
        TUDocumentContext::instance().managerFactory = &factory_;
    }
    void TearDown() override {
        DocumentTest::TearDown();
        holder().setTranSrvProxyForTesting(nullptr);
        holder().setHomePath(QString());
    }
    static TRTranSrvController& holder() {
        return TRTranSrvControllerEJ::sharedTranSrvController();
    }

    virtual std::unique_ptr<wb::apptest::FakeDicManager> makeDicManager() {
        return std::make_unique<wb::apptest::FakeDicManager>(dicLog_);
    }

    wb::apptest::CallLog dicLog_;
    TRDocumentEngineFactory factory_{[this] { return makeDicManager(); }};

private:
    wb::engine::TRTranEngineEJ engine_;
};
