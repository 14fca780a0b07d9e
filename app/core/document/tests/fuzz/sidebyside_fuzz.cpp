// The side-by-side reader: decoded bytes, checked and then read into a fresh document.
#include <cstddef>
#include <cstdint>

#include "fuzz_context.h"
#include "wb/text_decoding.h"
#include "wb/tudocument_sidebyside.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) return 0;
    ensureFuzzContext();
    const std::optional<QString> text =
        stringFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!text) return 0;
    TUDocument document;
    const bool check = loadSideBySideFileString(document, *text, true);
    const bool read = loadSideBySideFileString(document, *text, false);
    if (check != read) __builtin_trap();  // the check must answer what the read does
    (void)makePairText(document);
    return 0;
}
