// td_get_data on any bytes: the first two bytes choose the table's size, the rest is the data,
// in a buffer of exactly its length. Nothing is written past the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "wb/tdecoder_je.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 70000) return 0;
    const std::size_t tableSize = (std::size_t(data[0]) << 8 | data[1]) % 10300;
    const std::size_t length = size - 2;
    std::unique_ptr<unsigned char[]> blob(new unsigned char[length ? length : 1]);
    if (length) std::memcpy(blob.get(), data + 2, length);
    std::vector<unsigned char> table(tableSize + 64, 0xAA);
    td_get_data(blob.get(), length, table.data(), tableSize);
    const std::size_t limit = tableSize >= 10 ? tableSize - 10 : 0;
    for (std::size_t i = limit; i < table.size(); ++i)
        if (table[i] != 0xAA) std::abort();
    return 0;
}
