// The decoding chain and every encoding tag.
#include <cstddef>
#include <cstdint>

#include "wb/edition.h"
#include "wb/text_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (wb::EditionKind e : {wb::EditionKind::EJ, wb::EditionKind::JE}) {
        wb::Edition::set(e);
        (void)stringFromData(bytes);
    }
    // Tags 0 to 15 run under the JE edition only, because the loop above leaves the edition at its
    // last value and nothing here sets it back.
    for (int tag = 0; tag <= 15; ++tag) (void)decodeWithEncodingTag(bytes, tag);
    return 0;
}
