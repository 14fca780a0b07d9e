// The pasteboard lists: copied pairs pasted into each column, and the one-side list.
#include <QMimeData>
#include <cstddef>
#include <cstdint>

#include "fuzz_context.h"
#include "wb/plist_xml.h"
#include "wb/tudocument_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) return 0;
    ensureFuzzContext();
    QMimeData mime;
    mime.setData(QLatin1String(kTRContentsMimeType),
                 QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // One document takes all the pastes of this input and the next input gets a new one, so
    // nothing a paste leaves behind reaches another run.
    TUDocument document;
    if (const std::optional<wb::PlistDict> list = copiedPairsFromMimeData(&mime)) {
        for (int column = 2; column <= 5; ++column)
            (void)pairsFromPropertyList(document, *list, column);
        (void)pairsFromPropertyList(document, *list);
        (void)pairsFromPropertyListSide(document, *list, 3);
        (void)pairsFromPropertyListSide(document, *list, 4);
    }
    return 0;
}
