// The real English-to-Japanese engine behind the shared server controller, for the
// benchmarks that time the application beside the bare engine messages it wraps. Header
// only: a benchmark that includes it links the engine and the decoder itself.
#pragma once

#include <QString>
#include <cstdint>

#include "wb/engine/tran_engine_ej.h"
#include "wb/tdecoder.h"
#include "wb/trsentence.h"
#include "wb/trtransrvcontroller.h"

namespace wb::apptest {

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

}  // namespace wb::apptest
