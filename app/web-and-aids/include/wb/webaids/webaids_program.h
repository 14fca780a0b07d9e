#pragma once
// The web and reading-aid services of the running program: the objects built so far replace
// their stand-ins (the others keep them).
//
//   wb::webaids::TRInstallProgramWebAndAidsServices();   // at start-up
//   wb::webaids::TRUninstallProgramWebAndAidsServices(); // before the editors go
//
// Thread safety: main thread only.

#include "wb/webaids/webaids_services.h"

namespace wb::webaids {

class TRProgramWebAndAidsServices : public TRWebAndAidsServices {
public:
    // The batch phrase panel.
    TRBatchPhraseWindowController& batchPhraseWindowController() override;
    // The unknown-word batch search panel.
    TRUnknownBatchSearchController& unknownBatchSearchController() override;
    // The reading aid of an editor window.
    std::unique_ptr<TRRodevuraController> makeRodevuraController(TUPairCon& con) override;
    // The reading-aid pane of an editor window's work space.
    std::unique_ptr<TURodevuraViewController> makeRodevuraViewController(TUPairCon& con) override;
    // The another-interpretation pane (the work space asks only in the EJ edition).
    std::unique_ptr<TRAnotherInterpretController> makeAnotherInterpretController(
        TUPairCon& con) override;
    // The web search exists when the program has web pages (web::TRSetWebPageFactory).
    bool providesWebSearch() const override;
    std::unique_ptr<TRWebSearchController> makeWebSearchController(TUPairCon& con) override;
    // The outside dictionary's pages, when there are web pages and its server is connected.
    std::unique_ptr<TRMorvDicRefContorller> makeMorvDicRefContorller(QWidget* webView) override;
};

void TRInstallProgramWebAndAidsServices();
void TRUninstallProgramWebAndAidsServices();

}  // namespace wb::webaids
