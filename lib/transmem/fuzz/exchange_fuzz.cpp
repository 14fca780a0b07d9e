// Fuzz target: the exchange-file reader over a text file of each kind (the first byte chooses
// 2, 8, 16 or sniffed). Nothing may crash and no pair may hold a line break.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "transmem/manager/exchange.h"

namespace {
const std::string& scratchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/wb-exchange-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp") + "/pairs.txt";
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const int kinds[4] = {2, 8, 16, 26};
    const int kind = kinds[data[0] & 3];
    const std::string& path = scratchFile();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 1 && std::fwrite(data + 1, 1, size - 1, f) != size - 1) std::abort();
    std::fclose(f);
    NFileReader reader;
    if (reader.SetSrcFile(path.c_str(), "f", kind, "p", "c", 0, 1) != 0) std::abort();
    char description[40];
    if (reader.BeginReading(description, sizeof description) == 0) {
        ntaiyaku::TaiyakuInput pair;
        while (reader.GetNextPair(pair) == 1) {
            if (pair.original.text.find_first_of("\r\n") != std::string::npos) std::abort();
            if (pair.translated.text.find_first_of("\r\n") != std::string::npos) std::abort();
        }
    }
    reader.EndReading();
    return 0;
}
