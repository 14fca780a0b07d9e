// The translation document reader: any bytes into a fresh document.
#include <cstddef>
#include <cstdint>

#include "fuzz_context.h"
#include "wb/tudocument_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) return 0;
    ensureFuzzContext();
    TUDocument document;
    QString error;
    loadTranslationFileData(
        document, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    (void)translationFileDataForPairs(document);
    return 0;
}
