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
        return td_get_data(info->data, std::min<std::size_t>(info->length, kTRInfoSize), table,
                           kTDTableSize);
    });
}

}  // namespace wb
