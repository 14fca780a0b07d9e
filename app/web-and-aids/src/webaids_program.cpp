/*
 * Supplies the working aid, search and dictionary controllers in place of the plain ones the base
 * class makes. Makers that take a con need the editor's own type and otherwise hand over to the
 * base maker; the web search and dictionary makers also do so while no page factory is set. A
 * single static object carries all this, and it is reached through
 * TRWebAndAidsServices::instance() only once it has been installed.
 */
#include "wb/webaids/webaids_program.h"

#include "wb/editor/tupaircon.h"
#include "wb/webaids/aids/tranotherinterpretcontroller.h"
#include "wb/webaids/aids/trrodevuracontroller.h"
#include "wb/webaids/aids/turodevuraviewcontroller.h"
#include "wb/webaids/dictref/trmorvdicrefcontorller.h"
#include "wb/webaids/dictref/trmorvsrvcontroller.h"
#include "wb/webaids/batch/trbatchphrasewindowcontroller.h"
#include "wb/webaids/unknown/trunknownbatchsearchcontroller.h"
#include "wb/webaids/web/trwebsearchcontroller.h"
#include "wb/webaids/web/webpage.h"

namespace wb::webaids {

TRBatchPhraseWindowController& TRProgramWebAndAidsServices::batchPhraseWindowController() {
    return batch::TRBatchPhraseWindowController::sharedWinController();
}

TRUnknownBatchSearchController& TRProgramWebAndAidsServices::unknownBatchSearchController() {
    return unknown::TRUnknownBatchSearchController::sharedWinController();
}

std::unique_ptr<TRRodevuraController> TRProgramWebAndAidsServices::makeRodevuraController(
    TUPairCon& con) {
    // The parameter is the general con type, while the working controller needs the editor's. For
    // another kind of con the cast gives null and the base maker answers, so the caller still gets
    // an object, never null.
    auto* editor = dynamic_cast<editor::TUPairCon*>(&con);
    if (!editor) return TRWebAndAidsServices::makeRodevuraController(con);
    return std::make_unique<aids::TRRodevuraController>(*editor);
}

std::unique_ptr<TURodevuraViewController> TRProgramWebAndAidsServices::makeRodevuraViewController(
    TUPairCon& con) {
    auto* editor = dynamic_cast<editor::TUPairCon*>(&con);
    if (!editor) return TRWebAndAidsServices::makeRodevuraViewController(con);
    return std::make_unique<aids::TURodevuraViewController>(*editor);
}

std::unique_ptr<TRAnotherInterpretController>
TRProgramWebAndAidsServices::makeAnotherInterpretController(TUPairCon& con) {
    auto* editor = dynamic_cast<editor::TUPairCon*>(&con);
    if (!editor) return TRWebAndAidsServices::makeAnotherInterpretController(con);
    return std::make_unique<aids::TRAnotherInterpretController>(*editor);
}

bool TRProgramWebAndAidsServices::providesWebSearch() const { return web::TRHasWebPageFactory(); }

std::unique_ptr<TRWebSearchController> TRProgramWebAndAidsServices::makeWebSearchController(
    TUPairCon& con) {
    auto* editor = dynamic_cast<editor::TUPairCon*>(&con);
    if (!editor || !web::TRHasWebPageFactory())
        return TRWebAndAidsServices::makeWebSearchController(con);
    // The function itself is passed, not a page: the factory is looked up on each call, so one
    // replaced later takes effect for pages made after that.
    return std::make_unique<web::TRWebSearchController>(*editor, web::TRMakeWebPage);
}

std::unique_ptr<TRMorvDicRefContorller> TRProgramWebAndAidsServices::makeMorvDicRefContorller(
    QWidget* webView) {
    if (!web::TRHasWebPageFactory()) return TRWebAndAidsServices::makeMorvDicRefContorller(webView);
    return std::make_unique<dictref::TRMorvDicRefContorller>(
        webView, dictref::TRMorvSrvController::sharedInstance(), web::TRMakeWebPage);
}

namespace {
TRProgramWebAndAidsServices sProgramServices;
}  // namespace

void TRInstallProgramWebAndAidsServices() { TRWebAndAidsServices::install(&sProgramServices); }

void TRUninstallProgramWebAndAidsServices() {
    // Withdraws only its own object; services installed by someone else in the meantime stay in
    // place.
    if (&TRWebAndAidsServices::instance() == &sProgramServices)
        TRWebAndAidsServices::install(nullptr);
}

}  // namespace wb::webaids
