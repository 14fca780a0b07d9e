// The translation document reader: any bytes into a fresh document. Also holds the one-pass
// property-list reader to the validating one: whatever the first accepts, the second accepts
// with the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_context.h"
#include "wb/plist_xml.h"
#include "wb/tudocument_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) return 0;
    ensureFuzzContext();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto fast = wb::plist_detail::readPlistXmlFast(bytes)) {
        const wb::PlistValue slow = wb::plist_detail::readPlistXmlLibplist(bytes);
        if (slow.isNull() || wb::writePlistXml(slow) != wb::writePlistXml(*fast)) std::abort();
    }
    TUDocument document;
    QString error;
    loadTranslationFileData(document, bytes, &error);
    (void)translationFileDataForPairs(document);
    return 0;
}
