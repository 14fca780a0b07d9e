// A JE data file: the index rebuilt from it, then opened, scanned, counted, looked up, every
// value of the records read, printed and converted into a new file.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_scratch.h"
#include "wb/dicje/code.h"
#include "wb/dicje/jd.h"

namespace {
void readAll(JdRecord* r, void*) {
    int v = 0;
    char text[2048];
    for (int i = 0; i < 10000 && jdr_get_val_2k(r, &v, text) > JD_END; ++i) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) return 0;
    const std::string base = fuzzScratchDir() + "/d";
    fuzzWrite(base + ".jdc", data, size);
    std::filesystem::remove(base + ".idx");
    auto f = std::make_unique<JdFile>();
    if (jd_make_idxfile(f.get(), base.c_str(), 100) == 0 && jd_open(f.get(), base.c_str(), "r", 0, 1, 0)) {
        long h = 0, t = 0;
        jd_count(f.get(), &h, &t);
        jd_ex_data(f.get(), readAll, nullptr);
        for (const char* key : {"a", "\x93\xfa", "w"}) {
            int state = 0;
            for (int i = 0; i < 50; ++i) {
                JdRecord* r = jd_reads(f.get(), key, int(std::char_traits<char>::length(key)), &state);
                if (!r) break;
                readAll(r, nullptr);
            }
        }
        FILE* out = std::fopen("/dev/null", "w");
        wb::dicje::disCompile(f.get(), out);
        std::fclose(out);
        jd_close(f.get());
        jd_convert((fuzzScratchDir() + "/c").c_str(), base.c_str());
    }
    return 0;
}
