// Fuzz target: a user header block and a packed record as a database reads them from its file.
// Input: the first byte chooses the header size (512 or 1024) and whether the record is
// scrambled; then the header block (when the input is long enough) and the record.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "transmem/database/taiyaku_types.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t headerSize = (data[0] & 1) ? 1024 : 512;
    const bool scrambled = (data[0] & 2) != 0;
    ++data;
    --size;
    if (size >= headerSize) {
        std::vector<unsigned char> block(data, data + headerSize);
        ntaiyaku::HeaderInfo header;
        if (ntaiyaku::UnpackHeader(block.data(), headerSize, &header) == 0) {
            if (std::strlen(header.name) > 32 || std::strlen(header.comment) > 256) std::abort();
        }
        data += headerSize;
        size -= headerSize;
    }
    std::vector<unsigned char> record(data, data + size);
    if (scrambled && record.size() > 8)
        ntaiyaku::Cryptographer().Decrypt(record.data() + 8, record.size() - 8);
    ntaiyaku::OneTaiyaku one;
    if (ntaiyaku::UnpackRecord(record.data(), record.size(), &one) == 0) {
        // What was read packs back into no more bytes, with the same layout.
        std::vector<unsigned char> again;
        std::size_t flag = 0;
        if (ntaiyaku::PackRecord(one.original, one.translated, again, &flag) != 0) std::abort();
        if (again.size() > record.size() || flag != one.translationFlagOffset) std::abort();
    }
    return 0;
}
