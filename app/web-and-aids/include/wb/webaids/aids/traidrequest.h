#pragma once
// One request of a reading-aid pane to its worker: the original, and the engine's managers of
// its document at that time (null without an engine, as with fake managers).

#include "wb/attributed_text.h"

class TRTranManager;
class TRDicManager;

namespace wb::webaids::aids {

struct TRAidRequest {
    wb::AttributedText original;
    TRTranManager* tranManager = nullptr;
    TRDicManager* dicManager = nullptr;
};

}  // namespace wb::webaids::aids
