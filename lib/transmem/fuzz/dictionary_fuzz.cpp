// Fuzz target: a dictionary file (.ty2) opened read-only, with and without rebuilt indexes,
// then searched and read entry by entry.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_scratch.h"
#include "transmem/engine/trans_mem_dict.h"

using namespace quintaris::engine::tm;

namespace {
void exercise(const std::string& path, bool rebuild) {
    TransMemDictionary* e = createTranslationMemoryEngine();
    if (e->openDictionary(path.c_str(), false, rebuild) == 0) {
        for (int method : {0, 1, 2, 3, 4}) {
            quintaris::BufferProxy proxy;
            e->searchEntries(1, 2, "The first sentence.", method, 10, 0, proxy.handleSlot());
            e->searchEntries(2, 1, "\x93\x8C\x8B\x9E", method, 10, 0, proxy.handleSlot());
        }
        for (uint32_t i = 0; i < e->end() && i < 64; ++i) {
            quintaris::BufferProxy proxy;
            e->readDictionaryData(i, proxy.handleSlot());
        }
    }
    e->terminate();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = fuzzScratchDir() + "/input.ty2";
    std::remove((path + ".en.idx").c_str());
    std::remove((path + ".ja.idx").c_str());
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    exercise(path, true);   // builds the index files from the data
    exercise(path, false);  // and reads them back
    return 0;
}
