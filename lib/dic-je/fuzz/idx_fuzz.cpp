// An index file: opened read-only (in memory and not) and searched, then opened for update on
// a copy, stored into and deleted from.

#include <string>

#include "fuzz_scratch.h"
#include "wb/dicje/idx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) return 0;
    const std::string base = fuzzScratchDir() + "/i";
    for (int inMemory : {0, 1}) {
        fuzzWrite(base + ".idx", data, size);
        IdxHandle h;
        if (idx_open(&h, base.c_str(), "r", 0, inMemory, 0) == 0) {
            for (const char* key : {"", "a", "apple", "\x93\xfa\x96\x7b"}) {
                idx_search_start(&h, key, int(std::char_traits<char>::length(key)));
                for (int i = 0; i < 1000 && idx_search(&h) > 0; ++i) {
                }
            }
            idx_close(&h);
        }
        if (idx_open(&h, base.c_str(), "u", 0, inMemory, inMemory) == 0) {
            for (long v = 1; v < 20; ++v) idx_store(&h, "key", v);
            idx_delete(&h, "key", 5);
            idx_store(&h, "key", 0x12345678);
            idx_close(&h);
        }
    }
    return 0;
}
