// A general dictionary: the first two bytes give the length of the index file, the rest of the
// input after it is the data file.

#include <string>

#include "fuzz_scratch.h"
#include "wb/dicje/code.h"
#include "wb/dicje/idx.h"

namespace {
void quiet() {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 256 * 1024) return 0;
    set_error_func(quiet);
    const size_t n = std::min<size_t>(size - 2, size_t(data[0] | data[1] << 8));
    const std::string base = fuzzScratchDir() + "/g";
    fuzzWrite(base + ".idx", data + 2, n);
    fuzzWrite(base + ".dic", data + 2 + n, size - 2 - n);
    if (gen_open(base.c_str())) {
        int16_t v[5];
        for (const char* w : {"apple", "bear", "zoo", "", "\xff"})
            for (int code : {16, 33, -1}) gen_read(w, code, v);
        gen_check("apple", VAL_N);
    }
    gen_close();
    return 0;
}
