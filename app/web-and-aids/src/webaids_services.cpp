#include "wb/webaids/webaids_services.h"

namespace wb::webaids {

namespace {
// Neither pointer is owned: whoever installs an object must keep it alive until another object, or
// null, is installed.
TRWebAndAidsServices* installed = nullptr;
TRDicRegSheet* installedSheet = nullptr;
}  // namespace

TRDicRegSheet& TRDicRegSheet::instance() {
    static TRDicRegSheet standIn;
    return installedSheet ? *installedSheet : standIn;
}

void TRDicRegSheet::install(TRDicRegSheet* sheet) { installedSheet = sheet; }

TRWebAndAidsServices& TRWebAndAidsServices::instance() {
    static TRWebAndAidsServices standIns;
    return installed ? *installed : standIns;
}

void TRWebAndAidsServices::install(TRWebAndAidsServices* services) { installed = services; }

std::unique_ptr<TRRodevuraController> TRWebAndAidsServices::makeRodevuraController(TUPairCon&) {
    return std::make_unique<TRRodevuraController>();
}

std::unique_ptr<TRWebSearchController> TRWebAndAidsServices::makeWebSearchController(TUPairCon&) {
    return std::make_unique<TRWebSearchController>();
}

std::unique_ptr<TURodevuraViewController> TRWebAndAidsServices::makeRodevuraViewController(
    TUPairCon&) {
    return std::make_unique<TURodevuraViewController>();
}

std::unique_ptr<TRAnotherInterpretController> TRWebAndAidsServices::makeAnotherInterpretController(
    TUPairCon&) {
    return std::make_unique<TRAnotherInterpretController>();
}

TRBatchPhraseWindowController& TRWebAndAidsServices::batchPhraseWindowController() {
    // One shared object, made on the first call, since the caller gets a reference and not
    // ownership.
    static TRBatchPhraseWindowController none;
    return none;
}

TRUnknownBatchSearchController& TRWebAndAidsServices::unknownBatchSearchController() {
    static TRUnknownBatchSearchController none;
    return none;
}

std::unique_ptr<TRMorvDicRefContorller> TRWebAndAidsServices::makeMorvDicRefContorller(QWidget*) {
    return std::make_unique<TRMorvDicRefContorller>();
}

}  // namespace wb::webaids
