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

// An engine made the proxy of the edition's shared server controller (Holder), connected to
// the engine's home, for as long as it lives.
template <class Engine, class Holder>
class RealEngine {
public:
    explicit RealEngine(const char* home) {
        auto& holder = Holder::sharedTranSrvController();
        holder.setTranSrvProxyForTesting(&engine);
        holder.setHomePath(QString::fromUtf8(home));
        started_ = holder.connect() >= 0;
    }
    ~RealEngine() { Holder::sharedTranSrvController().setTranSrvProxyForTesting(nullptr); }
    RealEngine(const RealEngine&) = delete;
    RealEngine& operator=(const RealEngine&) = delete;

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

    Engine engine;

private:
    bool started_ = false;
};

#if __has_include("wb/engine/tran_engine_ej.h")
// The English-to-Japanese engine, with its decoder's tables read from the same home.
class RealEngineEJ : public RealEngine<wb::engine::TRTranEngineEJ, TRTranSrvControllerEJ> {
public:
    explicit RealEngineEJ(const char* home) : RealEngine(initDecoder(home)) {}

private:
    static const char* initDecoder(const char* home) {
        td_init_ej(home);
        return home;
    }
};
#endif

#if __has_include("wb/engine/je/tran_engine_je.h")
// The Japanese-to-English engine. The decoder of its analysis data is the caller's to install
// (TRTranManagerJE::setDecoder, as WorkbenchJE's installJeEngine does).
using RealEngineJE = RealEngine<wb::engine::je::TRTranEngineJE, TRTranSrvControllerJE>;
#endif

}  // namespace wb::apptest
