// An EJ dictionary source through the EJ-to-JE converter.

#include <string>

#include "fuzz_scratch.h"
#include "wb/dicje/convert.h"

// Writes inputs of up to 64 KiB to a scratch file and runs the converter on it by path. The next
// run overwrites the source file; the log is deleted each time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string dir = fuzzScratchDir();
    fuzzWrite(dir + "/src", data, size);
    int entries = 0, errors = 0, warnings = 0;
    convert_dictionary_source_ej_to_je((dir + "/src").c_str(), (dir + "/dst").c_str(), (dir + "/log").c_str(),
                                       nullptr, &entries, &errors, &warnings);
    std::remove((dir + "/log").c_str());
    return 0;
}
