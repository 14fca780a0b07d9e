// The store's files: input = u32 length of B.udc, B.udc, then B.key. Opens them read-only and
// walks them, then recovers a copy as a writer would (cutting a torn tail) and walks again.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz_util.h"
#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;

namespace {

// Reads every headword it reaches and passes its lines through the record coding and back. Files
// the store refuses to open end the walk at once, which is a normal outcome for arbitrary input.
void walk(const std::string& base, Access access) {
    std::unique_ptr<Store> s;
    if (Store::open(base, access, false, s) != kOk) return;
    std::string text;
    std::string hw;
    // Bounds the time one input can take; a headword whose text cannot be read uses up a step too.
    int budget = 200;
    // hw is both the key to go on from and the place for the next headword found.
    for (bool ok = s->seek("", false, hw); ok && budget-- > 0; ok = s->seek(hw, true, hw)) {
        if (s->get(hw, text) != kOk) continue;
        for (const _DIC_REC& r : encodeRecords(hw, text)) {
            char lines[16400];
            EJS_decoderec(&r, -1, sizeof lines, lines, 1, 1, 0);
        }
    }
    if (access == Access::ReadWrite) s->compact();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setSyncToDisk(false);
    if (size < 4 || size > (1u << 20)) return 0;
    uint32_t n;
    std::memcpy(&n, data, 4);
    // Keeps both parts inside the input: with 10 bytes and a stated length of 100, n becomes 6 and
    // the key file is empty.
    if (n > size - 4) n = static_cast<uint32_t>(size - 4);
    const std::string base = fuzz::scratch() + "/d";
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before anything opens it.
    std::ofstream(base + ".udc", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 4), n);
    std::ofstream(base + ".key", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 4 + n), static_cast<std::streamsize>(size - 4 - n));
    DIC_getkind(base.c_str());
    const int h = DIC_open1(2, base.c_str(), 0, ".udc", nullptr);
    if (h >= 0) {
        char buf[256];
        int bsize = sizeof buf;
        DIC_getrec(h, "apple", &bsize, buf);
        static char key[32768];
        static _DIC_REC rec;
        int length = 0;
        int budget = 200;
        for (int rc = ISAM_gettop(h, key, sizeof rec, &rec, &length); rc > 0 && budget-- > 0;
             rc = ISAM_getnext(h, key, sizeof rec, &rec, &length)) {
        }
        DIC_close(h);
    }
    walk(base, Access::ReadOnly);
    // The read-write walk comes last because it may change the files the read-only one is meant to
    // see as given.
    walk(base, Access::ReadWrite);
    return 0;
}
