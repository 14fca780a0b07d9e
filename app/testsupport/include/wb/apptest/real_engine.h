// The real engines behind the shared server controllers, for the benchmarks and end-to-end
// tests that run the application beside the bare engine messages it wraps. Header only: a
// target that includes it links the engine and the decoder itself (each class exists where its
// engine's headers are on the include path).
#pragma once

#include <QString>
#include <cstdint>

#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"
#if __has_include("wb/engine/tran_engine_ej.h")
#include "wb/engine/tran_engine_ej.h"
#include "wb/tdecoder.h"
#endif
#if __has_include("wb/engine/je/tran_engine_je.h")
#include "wb/engine/je/tran_engine_je.h"
#endif

namespace wb::apptest {

#if __has_include("wb/engine/tran_engine_ej.h")
class RealEngineEJ {
public:
    explicit RealEngineEJ(const char* home) {
        td_init_ej(home);
        auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
        holder.setTranSrvProxyForTesting(&engine);
        holder.setHomePath(QString::fromUtf8(home));
        started_ = holder.connect() >= 0;
    }
    ~RealEngineEJ() {
        TRTranSrvControllerEJ::sharedTranSrvController().setTranSrvProxyForTesting(nullptr);
    }
    RealEngineEJ(const RealEngineEJ&) = delete;
    RealEngineEJ& operator=(const RealEngineEJ&) = delete;

    bool started() const { return started_; }

    // The engine caches translations: each timed run starts from an empty cache.
    void clearCache() {
        engine.TS_lock(0);
        engine.TS_clearCache(0);
        engine.TS_unlock();
    }

    // What the translation manager asks of the engine for one sentence, each message in a
    // hold of its own: TS_translateSimple, then TS_getInfo into `info`.
    void translateBare(const char* orig, TRText& out, TRInfo* info) {
        uint32_t length = sizeof out;
        TRPhrase a{}, b{};
        engine.TS_lock(0);
        engine.TS_translateSimple(0, 0, orig, "", &length, out, &a, &b);
        engine.TS_unlock();
        uint32_t infoLength = kTRInfoSize;
        engine.TS_lock(0);
        engine.TS_getInfo(0, &infoLength, info, &a, &b);
        engine.TS_unlock();
    }

    wb::engine::TRTranEngineEJ engine;

private:
    bool started_ = false;
};
#endif

#if __has_include("wb/engine/je/tran_engine_je.h")
// The Japanese-to-English engine. The decoder of its analysis data is the caller's to install
// (TRTranManagerJE::setDecoder, as WorkbenchJE's installJeEngine does).
class RealEngineJE {
public:
    explicit RealEngineJE(const char* home) {
        auto& holder = TRTranSrvControllerJE::sharedTranSrvController();
        holder.setTranSrvProxyForTesting(&engine);
        holder.setHomePath(QString::fromUtf8(home));
        started_ = holder.connect() >= 0;
    }
    ~RealEngineJE() {
        TRTranSrvControllerJE::sharedTranSrvController().setTranSrvProxyForTesting(nullptr);
    }
    RealEngineJE(const RealEngineJE&) = delete;
    RealEngineJE& operator=(const RealEngineJE&) = delete;

    bool started() const { return started_; }

    void clearCache() {
        engine.TS_lock(0);
        engine.TS_clearCache(0);
        engine.TS_unlock();
    }

    // TS_translateSimple, then TS_getInfo into `info`, each in a hold of its own.
    void translateBare(const char* orig, TRText& out, TRInfo* info) {
        uint32_t length = sizeof out;
        TRPhrase a{}, b{};
        engine.TS_lock(0);
        engine.TS_translateSimple(0, 0, orig, "", &length, out, &a, &b);
        engine.TS_unlock();
        uint32_t infoLength = kTRInfoSize;
        engine.TS_lock(0);
        engine.TS_getInfo(0, &infoLength, info, &a, &b);
        engine.TS_unlock();
    }

    wb::engine::je::TRTranEngineJE engine;

private:
    bool started_ = false;
};
#endif

}  // namespace wb::apptest
