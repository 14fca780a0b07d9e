// The settings strings and the translation input: the first byte chooses the message, the rest
// is its text (cut at 4,000 bytes, NUL-terminated): TS_setmode, TS_setYakuMode's style,
// TS_setDictName (with the learning and user items pointing into a temporary folder only when
// the input names none), TS_translateSimple with broken Shift-JIS, TS_browseDict and
// TS_getConjList keys.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "wb/engine/je/tran_engine_je.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wb::engine::je::TRTranEngineJE* engine = [] {
        auto* e = new wb::engine::je::TRTranEngineJE;
        e->TS_init(WB_ENGINE_HOME_JE);
        return e;
    }();
    if (size < 1 || size > 4000) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* s = text.c_str();
    switch (data[0] % 6) {
        case 0: engine->TS_setmode(0, s); break;
        case 1: engine->TS_setYakuMode("NUM", "OTHER", "", s); break;
        case 2:
            // Only the system item and items without paths: a fuzzer writes no files.
            if (text.find('/') == std::string::npos) engine->TS_setDictName(0, s);
            break;
        case 3: {
            TRText out;
            uint32_t length = sizeof out;
            TRPhrase a{}, b{};
            engine->TS_translateSimple(0, uint16_t(data[0]) << 4, s, "", &length, out, &a, &b);
            break;
        }
        case 4: {
            unsigned char result[2048];
            uint32_t length = sizeof result;
            engine->TS_browseDict(s, &length, result);
            break;
        }
        default: {
            auto info = std::make_unique<TRInfo>();
            uint32_t length = uint32_t(size * 7) % kTRInfoSize;
            engine->TS_getConjList(0, size % 3 == 0 ? "N" : size % 3 == 1 ? "V" : "A", s, &length, info.get());
        }
    }
    engine->TS_setmode(0, "A0:X1:10111:,I,we,you,he,she,it,they:0:,it,them");
    return 0;
}
