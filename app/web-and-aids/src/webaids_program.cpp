#include "wb/webaids/webaids_program.h"

#include "wb/webaids/batch/trbatchphrasewindowcontroller.h"

namespace wb::webaids {

TRBatchPhraseWindowController& TRProgramWebAndAidsServices::batchPhraseWindowController() {
    return batch::TRBatchPhraseWindowController::sharedWinController();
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
