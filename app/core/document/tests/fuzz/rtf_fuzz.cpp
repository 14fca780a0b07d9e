// The rich-text reader.
#include <cstddef>
#include <cstdint>

#include "wb/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    (void)rtfPlainText(bytes, &error);
    // Most inputs do not start with the signature: try them as the body of a document too.
    (void)rtfPlainText("{\\rtf1 " + bytes, &error);
    return 0;
}
