// Registration lines: each input line compiled into a record (committed as a reader does),
// the record decoded both ways, and every line checked as a one-line registration.

#include <cstdio>
#include <string>

#include "wb/dicje/code.h"
#include "wb/dicje/compile.h"
#include "wb/dicje/decode.h"
#include "wb/dicje/ud.h"

// Splits the input into lines, checks each on its own and compiles it into one record, then
// decodes whatever was stored. The result code of ud_compile picks the step: 1 stores a part of
// speech, 2 a pattern, 3 a translation. Patterns and translations are dropped while entry is
// negative.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16 * 1024) return 0;
    static UdRecord* rec = ud_alloc();
    static FILE* devnull = std::fopen("/dev/null", "w");
    const std::string input(reinterpret_cast<const char*>(data), size);
    ud_new_entry(rec, "x");
    int entry = -1, pos = VAL_N;
    size_t at = 0;
    while (at <= input.size()) {
        size_t end = input.find('\n', at);
        // The last line may lack a newline: end becomes size, at becomes size + 1, and the loop
        // stops.
        if (end == std::string::npos) end = input.size();
        const std::string line = input.substr(at, end - at);
        at = end + 1;
        // The calls below take C strings, which a NUL would cut short.
        if (line.find('\0') != std::string::npos) continue;
        char h[2048], c[2048], t[2048];
        vornje_check_regsrc(line.c_str(), h, sizeof h, c, sizeof c, t, sizeof t);
        const int rc = ud_compile(rec, line.c_str(), pos);
        if (rc == 1) {
            entry = ud_store_pos(rec);
            if (entry >= 0) pos = rec->entries[entry].pos;
        } else if (rc == 2 && entry >= 0) {
            if (ud_store_patt(rec, entry, 9999) < 0 && rec->curPattern) rec->curPattern = 0;
        } else if (rc == 3 && entry >= 0) {
            ud_store_yaku(rec, entry, 9999, 9999);
        }
    }
    char buf[4096];
    decone_buffer(rec, buf, sizeof buf);
    decone(rec, devnull);
    for (int e = 0; e < rec->nEntries; ++e) {
        ud_decode_pos(rec, e, buf, sizeof buf);
        for (int p = 0; p < 3; ++p) {
            ud_decode_patt(rec, e, p, buf, sizeof buf);
            for (int y = 0; y < 3; ++y) ud_decode_yaku(rec, e, p, y, buf, sizeof buf);
        }
    }
    return 0;
}
