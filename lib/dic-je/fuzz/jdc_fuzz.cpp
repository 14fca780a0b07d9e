// A JE data file: the index rebuilt from it, then opened, scanned, counted, looked up, every
// value of the records read, printed, converted into a new file and read into UdRecords.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_scratch.h"
#include "wb/dicje/code.h"
#include "wb/dicje/jd.h"
#include "wb/dicje/md.h"
#include "wb/dicje/tejd.h"
#include "wb/dicje/uijd.h"

namespace {
// The engine form into a small and a larger area, then every value of the record.
void readAll(JdRecord* r, void*) {
    alignas(8) static unsigned char area[4096];
    TejdEntry* e = nullptr;
    tejd_load(r, area, 96, &e);
    tejd_load(r, area, sizeof area, &e);
    r->cursor = r->bytes + (r->len >= 16 ? std::min<unsigned>(r->bytes[4], r->len) : r->len);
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
    // A damaged file (-2) is indexed up to the damage: read what was found.
    const int rebuilt = jd_make_idxfile(f.get(), base.c_str(), 100);
    if ((rebuilt == 0 || rebuilt == -2) && jd_open(f.get(), base.c_str(), "r", 0, 1, 0)) {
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
        // The record reader of the user-dictionary interface over every record found.
        const int slot = md_create(base.c_str(), "r", 1, 0);
        if (slot >= 0) {
            UdRecord* rec = ud_alloc();
            for (const char* w : {"apple", "ringo", "w", "\x90\x48\x82\xd7\x82\xe9"}) uijd_read(slot, w, rec);
            ud_free(rec);
            md_close1(slot);
        }
    }
    return 0;
}
