// TS_setInfo with any analysis data, then every per-word message about the sentence it
// restored (or the refusal that left none): codes, never a crash or a read past the data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "wb/engine/je/tran_engine_je.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wb::engine::je::TRTranEngineJE* engine = [] {
        auto* e = new wb::engine::je::TRTranEngineJE;
        e->TS_init(WB_ENGINE_HOME_JE);
        return e;
    }();
    if (size > kTRInfoSize) return 0;
    std::unique_ptr<unsigned char[]> blob(new unsigned char[size ? size : 1]);
    if (size) std::memcpy(blob.get(), data, size);
    engine->TS_setInfo(0, nullptr, nullptr, uint32_t(size), blob.get(), nullptr, nullptr);
    auto info = std::make_unique<TRInfo>();
    for (int w = -1; w < 4; ++w) {
        int count = 0, word = 0;
        uint32_t length = kTRInfoSize;
        engine->TS_getWord(0, w, &count, &length, info.get(), 0);
        char names[64];
        length = sizeof names;
        engine->TS_getHinshi(0, w, &count, &length, names);
        engine->TS_setHinshi(0, w, 1);
        TRRangeList ranges{};
        length = sizeof ranges;
        engine->TS_getEquiv(0, w & 1, w * 3, &word, &length, &ranges);
    }
    TRText text;
    uint32_t length = sizeof text;
    engine->TS_getTrnTxt(0, &length, text);
    length = kTRInfoSize;
    engine->TS_getInfo(0, &length, info.get(), nullptr, nullptr);
    return 0;
}
