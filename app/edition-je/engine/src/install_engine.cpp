#include "wb/edition_je/install_engine.h"

#include <algorithm>
#include <memory>

#include "wb/engine/je/tran_engine_je.h"
#include "wb/tdecoder.h"
#include "wb/tdecoder_je.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"

namespace wb {

void installJeEngine() {
    TRTranSrvControllerJE::setEngineFactory(
        [] { return std::make_unique<engine::je::TRTranEngineJE>(); });
    TRTranManagerJE::setDecoder([](const TRInfo* info, unsigned char* table) {
        if (!info || !table) return -1;
        const std::size_t length = std::min<std::size_t>(info->length, kTRInfoSize);
        // Fewer than the four header words: the strings after them, or the scratch table's
        // words of an earlier sentence, would be read as the header.
        long count = 0;
        if (td_get_count(info->data, length, &count) < 0 || count < 4) return -1;
        return td_get_data(info->data, length, table, kTDTableSize);
    });
}

}  // namespace wb
