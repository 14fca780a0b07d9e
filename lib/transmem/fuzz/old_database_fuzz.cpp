// Fuzz target: an old database (".tyd" record file and ".tyx" index) read the way an import
// reads it, then searched. Input: 4 bytes (big-endian) giving the record file's length, the
// record file, then the index file. The files are scratch copies; nothing may crash, and a
// read-only open must leave both byte-identical.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "transmem/database/taiyaku_db1.h"

namespace {

const std::string& scratchBase() {
    static const std::string base = [] {
        char name[] = "/tmp/wb-olddb-fuzz-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp") + "/db";
    }();
    return base;
}

void writeFile(const std::string& path, const uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::size_t tydSize = (std::size_t{data[0]} << 24) | (std::size_t{data[1]} << 16) |
                          (std::size_t{data[2]} << 8) | data[3];
    data += 4;
    size -= 4;
    if (tydSize > size) tydSize = size;
    const std::string& base = scratchBase();
    writeFile(base + ".tyd", data, tydSize);
    writeFile(base + ".tyx", data + tydSize, size - tydSize);
    const std::string tyd = readFile(base + ".tyd"), tyx = readFile(base + ".tyx");
    {
        NTaiyakuDB1 db;
        if (db.Open(base.c_str(), 3) == 0) {
            ntaiyaku::HeaderInfo header;
            db.GetHeaderInfo(&header);
            if (db.SetUpForEachTaiyaku() == 0) {
                std::string first;
                while (NTaiyakuDB1::Taiyaku* g = db.GetEachTaiyaku()) {
                    if (first.empty()) first = g->GetOriginal();
                    NTaiyakuDB1::Taiyaku::Dispose(g);
                }
                ntaiyaku::Sentence q(first.empty() ? "apples" : first.c_str(), 1, 1);
                db.ExactSearch(q);
                db.LooseSearch(q);
                while (NTaiyakuDB1::Taiyaku* g = db.GetOneTaiyaku()) NTaiyakuDB1::Taiyaku::Dispose(g);
            }
        }
    }
    if (readFile(base + ".tyd") != tyd || readFile(base + ".tyx") != tyx) std::abort();
    return 0;
}
