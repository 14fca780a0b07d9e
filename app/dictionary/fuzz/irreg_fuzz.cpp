// The irregular-form list: input = u32 length of irreg.skx, irreg.skx, then irreg.skd. Looks
// words up through GetIrregForm and walks the keyed file.

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "wb/dictionary/irreg.h"
#include "wb/dictionary/veskdb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The directory is made once per process and reused by each later input. mkdtemp writes the
    // final name over the XXXXXX in place, so it needs the writable string t.
    static const std::string dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "wb-irreg-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(t.data());
        return std::string(made ? made : "/tmp");
    }();
    if (size < 4 || size > (1u << 20)) return 0;
    uint32_t n;
    std::memcpy(&n, data, 4);
    // A length beyond the data is cut to what is there: with size 10 and a stated length of 100, n
    // becomes 6 and irreg.skd is written empty.
    if (n > size - 4) n = static_cast<uint32_t>(size - 4);
    const std::string skx = dir + "/irreg.skx", skd = dir + "/irreg.skd";
    // Both streams are temporaries, closed at the end of their statements, so the bytes are on
    // file before InitGetIrregForm opens them.
    std::ofstream(skx, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 4), n);
    std::ofstream(skd, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 4 + n), static_cast<std::streamsize>(size - 4 - n));
    if (InitGetIrregForm(skx.c_str(), skd.c_str()) != 1) return 0;
    char buf[256];
    for (const char* w : {"go", "child", "good", "well", "a", "zzz"})
        for (char pos : {'V', 'N', 'A', 'D'}) GetIrregForm(w, pos, buf, sizeof buf, true);
    CIrregKeyData db;
    if (db.open(skx.c_str(), "r") == 0) {
        // One budget bounds both walks, so links that form a loop cannot hang the run. A forward
        // walk that uses it up leaves nothing for the backward one.
        int budget = 2000;
        for (int rc = db.seekhead(); rc == 1 && budget-- > 0; rc = db.seeknext()) {
            char key[64];
            uint32_t length = sizeof key;
            db.getkey(&length, key);
            uint32_t s = 0, o = 0;
            db.getrecordinfo(&s, &o);
        }
        for (int rc = db.seektail(); rc == 1 && budget-- > 0; rc = db.seekprev()) {
        }
        db.close();
    }
    return 0;
}
