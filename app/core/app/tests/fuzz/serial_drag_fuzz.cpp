// The batch window's drag data: records read back from any bytes.
#include <cstddef>
#include <cstdint>

#include "wb/app/trserial_trans.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (4u << 20)) return 0;
    (void)TRSerialTrans::recordsFromDragData(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
