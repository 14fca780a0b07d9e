#pragma once
// A document of the real pair editor whose translation manager is our own English-to-Japanese
// engine over the generated system dictionary (the engine's document managers and the word
// engine installed, as the application does).

#include "pair_con_fixture.h"
#include "wb/document_engine_adapters.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/editor/tuwordengine_tran.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/tdecoder.h"
#include "wb/trtransrvcontroller.h"

namespace wb::editor {

class EngineDocTest : public PairDocTest {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0); }
    static void TearDownTestSuite() { td_end_ej(); }
    void SetUp() override {
        PairDocTest::SetUp();
        holder().setTranSrvProxyForTesting(&engine_);
        holder().setHomePath(QStringLiteral(WB_TEST_ENGINE_HOME));
        ASSERT_EQ(holder().connect(), 0);
        TUDocumentContext::instance().managerFactory = &factory_;
        TUInstallTranManagerWordEngine();
    }
    void TearDown() override {
        PairDocTest::TearDown();
        TUWordChoice::setEngineFactory({});
        TUPairCon::setUnknownWordSearchFactory({});
        holder().setTranSrvProxyForTesting(nullptr);
        holder().setHomePath(QString());
    }
    static TRTranSrvController& holder() {
        return TRTranSrvControllerEJ::sharedTranSrvController();
    }

    wb::apptest::CallLog dicLog_;
    TRDocumentEngineFactory factory_{
        [this] { return std::make_unique<wb::apptest::FakeDicManager>(dicLog_); }};

private:
    wb::engine::TRTranEngineEJ engine_;
};

}  // namespace wb::editor
