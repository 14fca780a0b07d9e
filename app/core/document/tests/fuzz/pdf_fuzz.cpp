// The PDF filter's extraction (the code the helper program "Pagelift" runs), in process.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "wb/pagelift.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (2u << 20)) return 0;
    std::string error;
    (void)wb::pagelift::textOfPdf(
        std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
