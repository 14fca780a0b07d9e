// Arbitrary record images through the record check and, when it passes, the decoder.

#include <cstdint>
#include <cstring>

#include "wb/dicstore/dic_rec.h"

using namespace wb::dicstore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static _DIC_REC rec;
    std::memset(&rec, 0, sizeof rec);
    std::memcpy(&rec, data, std::min(size, sizeof rec));
    if (checkRecord(rec.header, rec.pool) != 0) return 0;
    const RecView v{&rec};
    (void)v.headword();
    for (int i = 0; i < v.entries(); ++i) {
        (void)v.translation(i);
        (void)v.sourceLine(i);
        (void)v.ktype(i);
    }
    static char lines[16400];
    EJS_decoderec(&rec, -1, sizeof lines, lines, 1, 1, 0);
    return 0;
}
