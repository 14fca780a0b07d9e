// Fuzz target: the index file of one language beside a valid dictionary. Input: the English
// index file; the Japanese one is the matching valid file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_scratch.h"
#include "transmem/engine/trans_mem_dict.h"

using namespace quintaris::engine::tm;

namespace {
std::string slurp(const std::string& path) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The "wb" mode truncates, so no tail of a longer earlier input stays behind a shorter one.
void spill(const std::string& path, const void* data, std::size_t size) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
// A small dictionary made by our own writer, and its Japanese index.
const std::string& jaIndex() {
    // Built once per process. The base dictionary stays in the scratch folder, and its Japanese
    // index is kept in memory for later runs.
    static const std::string bytes = [] {
        const std::string path = fuzzScratchDir() + "/base.ty2";
        TransMemDictionary* e = createTranslationMemoryEngine();
        e->createDictionary(path.c_str());
        e->addEntry(1, 2, "The first sentence.", "\x8D\xC5\x8F\x89", "d", 1);
        e->addEntry(1, 2, "A second one <$x>.", "\x93\x8C\x8B\x9E", "", 0);
        // A removal between the adds, then an entry in the opposite direction, gives the index
        // more than a plain run of additions.
        e->removeEntry(0u);
        e->addEntry(2, 1, "\x93\x8C\x8B\x9E\x93\x73", "Tokyo", "", 0);
        e->closeDictionary();
        e->terminate();
        return slurp(path + ".ja.idx");
    }();
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string base = fuzzScratchDir() + "/base.ty2";
    // The first call creates the dictionary at this same path, so it has to come before the input
    // is spilled, or it could overwrite the input.
    const std::string& ja = jaIndex();
    // Both index files are written again for each input, so a run does not depend on what an
    // earlier open left in them.
    spill(base + ".ja.idx", ja.data(), ja.size());
    spill(base + ".en.idx", data, size);
    TransMemDictionary* e = createTranslationMemoryEngine();
    if (e->openDictionary(base.c_str(), false, false) == 0) {
        for (int method : {0, 1, 2, 4}) {
            quintaris::BufferProxy proxy;
            e->searchEntries(1, 2, "The first sentence.", method, 10, 0, proxy.handleSlot());
        }
        // The cap of 64 keeps a run short whatever count the damaged index makes end() report.
        for (uint32_t i = 0; i < e->end() && i < 64; ++i) {
            quintaris::BufferProxy proxy;
            e->readDictionaryData(i, proxy.handleSlot());
        }
    }
    e->terminate();
    return 0;
}
