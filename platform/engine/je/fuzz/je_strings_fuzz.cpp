// The settings strings and the translation input: the first byte chooses the message, the rest
// is its text (cut at 4,000 bytes, NUL-terminated): TS_setmode, TS_setYakuMode's style,
// TS_setDictName (names without folders; the items that create files, W and L, inside a
// temporary folder), TS_translateSimple with broken Shift-JIS, TS_browseDict and
// TS_getConjList keys.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
        case 2: {
            // Names without folders only, and the items that create files (W, L) inside a
            // folder of the fuzzer's own: a fuzzer writes nothing where it runs.
            if (text.find('/') != std::string::npos) break;
            static const struct Folder {
                std::string path;
                Folder() {
                    char dir[] = "/tmp/je-strings-fuzz-XXXXXX";
                    path = mkdtemp(dir) ? dir : "/nonexistent";
                }
                ~Folder() {
                    std::error_code ec;
                    if (path != "/nonexistent") std::filesystem::remove_all(path, ec);
                }
            } folder;
            std::string list;
            std::size_t at = 0;
            for (;;) {
                const std::size_t tab = text.find('\t', at);
                std::string item = text.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
                if (item.size() > 3 && (item[0] == 'W' || item[0] == 'L'))
                    item = item.substr(0, 3) + folder.path + "/" + item.substr(3);
                list += item;
                if (tab == std::string::npos) break;
                list += '\t';
                at = tab + 1;
            }
            engine->TS_setDictName(0, list.c_str());
            break;
        }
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
