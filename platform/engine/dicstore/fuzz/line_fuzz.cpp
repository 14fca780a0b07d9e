// One source line through the parser, the record coding, the checks, the compact form and
// the comparison.

#include <cstdint>
#include <cstring>
#include <string>

#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"

using namespace wb::dicstore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const std::string line(reinterpret_cast<const char*>(data), size);
    // The functions below take C strings and stop at a NUL, so the text is cut there too; without
    // a NUL, npos keeps the whole line.
    const std::string text = line.substr(0, line.find('\0'));
    // These sizes are the field capacities EJS_parseline writes to.
    static char f1[4097], f2[256], f3[256], f4[256], f5[8194], f6[256], f7[4097], f8[256], f9[256];
    const char* cursor = text.c_str();
    const int rc = EJS_parseline(&cursor, f1, f2, f3, f4, f5, f6, f7, f8, f9);
    static _DIC_REC rec;
    EJS_encodeinit(&rec);
    if (rc == 0 && EJS_encoderec(&rec, f1, f2, f3, f4, f5, f6, f7, f8, f9, 1) == 0) {
        // A record just encoded from a good line must pass the check; the trap turns a broken
        // promise into a crash the fuzzer reports.
        if (checkRecord(rec.header, rec.pool) != 0) __builtin_trap();
        static char lines[16400];
        // One line went in, so exactly one must come out.
        if (EJS_decoderec(&rec, -1, sizeof lines, lines, 1, 1, 0) != 1) __builtin_trap();
    }
    EJS_srccheck(text.c_str());
    static char reformed[16400];
    if (EJS_reform(text.c_str(), reformed) == 0) {
        // The compact form says the same as the line.
        if (EJS_srccmp(reformed, text.c_str()) != 0) __builtin_trap();
    }
    char display[4096];
    int dsize = sizeof display;
    DIC_dispsrc(text.c_str(), &dsize, display);
    std::string scratch;
    checkEntryText({}, {}, text, scratch);
    char word[64] = {};
    // At most 40 of the 64 bytes are filled, which leaves a NUL and the 6 bytes beyond the length
    // that IFX_main needs.
    std::memcpy(word, text.data(), std::min<size_t>(text.size(), 40));
    for (int form = 1; form <= 4; ++form) {
        char w[64];
        // IFX_main rewrites its word, so each form starts from a fresh copy.
        std::memcpy(w, word, sizeof w);
        IFX_main(w, 9, form, nullptr, nullptr);
    }
    return 0;
}
