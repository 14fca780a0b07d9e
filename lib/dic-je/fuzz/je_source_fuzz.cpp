// A JE dictionary source through the reader (both reading modes, records printed back) and the
// JE-to-EJ converter.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "wb/dicje/convert.h"
#include "wb/dicje/decode.h"
#include "wb/dicje/je_source.h"

namespace {

// Feeds one input file to the reader in modes 0 and 1, then to the converter. The reader calls
// printBack with each record, and those not marked failed are decoded into a static buffer that is
// allocated once and reused.
int printBack(UdRecord* rec, int, DicProcInfo_t*, int failed) {
    if (!failed) {
        static std::vector<char> buf(65536);
        decone_buffer(rec, buf.data(), int(buf.size()));
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string dir = fuzzScratchDir();
    fuzzWrite(dir + "/src", data, size);
    UdRecord* rec = ud_alloc();
    for (int mode = 0; mode < 2 && rec; ++mode) {
        // Opening the file anew for each mode makes both read from the start; the converter later
        // takes the same file by path.
        if (FILE* src = std::fopen((dir + "/src").c_str(), "r")) {
            DicProcInfo_t info{};
            je_parse_dictionary_source("src", src, nullptr, -1, rec, printBack, mode, &info);
            std::fclose(src);
        }
    }
    ud_free(rec);
    int entries = 0, errors = 0, warnings = 0;
    convert_dictionary_source_je_to_ej((dir + "/src").c_str(), (dir + "/dst").c_str(), (dir + "/log").c_str(),
                                       nullptr, &entries, &errors, &warnings);
    std::remove((dir + "/log").c_str());
    return 0;
}
