#include "wb/webaids/webaids_program.h"

#include "wb/webaids/batch/trbatchphrasewindowcontroller.h"
#include "wb/webaids/unknown/trunknownbatchsearchcontroller.h"

namespace wb::webaids {

TRBatchPhraseWindowController& TRProgramWebAndAidsServices::batchPhraseWindowController() {
    return batch::TRBatchPhraseWindowController::sharedWinController();
}

TRUnknownBatchSearchController& TRProgramWebAndAidsServices::unknownBatchSearchController() {
    return unknown::TRUnknownBatchSearchController::sharedWinController();
}

namespace {
TRProgramWebAndAidsServices sProgramServices;
}  // namespace

void TRInstallProgramWebAndAidsServices() { TRWebAndAidsServices::install(&sProgramServices); }

void TRUninstallProgramWebAndAidsServices() {
    if (&TRWebAndAidsServices::instance() == &sProgramServices)
        TRWebAndAidsServices::install(nullptr);
}

}  // namespace wb::webaids
