#include "wb/document_engine_adapters.h"

#include "wb/edition.h"
#include "wb/transmem_controller.h"
#include "wb/trdocpreference.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"

TRTranManagerDocumentAdapter::TRTranManagerDocumentAdapter(std::unique_ptr<TRTranManager> manager)
    : manager_(std::move(manager)) {}

TRTranManagerDocumentAdapter::~TRTranManagerDocumentAdapter() = default;

void TRTranManagerDocumentAdapter::setPref(TRDocPreference* pref) { manager_->setPref(pref); }

int TRTranManagerDocumentAdapter::setTranMode() {
    manager_->setTranMode();
    return 0;
}

int TRTranManagerDocumentAdapter::translateSentence(TRSentence& sentence, int hint, bool forceMT) {
    return manager_->translateSentence(sentence, hint == 0xFFFF ? -1 : hint, forceMT);
}

int TRTranManagerDocumentAdapter::checkTemplateTag(const char* orig, const char* tran) {
    return TRTranManager::checkTemplateTag(orig, tran);
}

const void* TransMemControllerDocumentAdapter::notificationObject() const {
    return TransMemController::sharedTransMemController().get();
}

void TransMemControllerDocumentAdapter::doSearchKindSetting(bool force) {
    TransMemController::sharedTransMemController()->doSearchKindSetting(force);
}

void TransMemControllerDocumentAdapter::doSearchSetting() {
    TransMemController::sharedTransMemController()->doSearchSetting();
}

TRDocumentEngineFactory::TRDocumentEngineFactory(DicManagerMaker makeDicManager)
    : makeDicManager_(std::move(makeDicManager)) {}

std::unique_ptr<TRDocumentTranManager> TRDocumentEngineFactory::makeTranManager() {
    std::unique_ptr<TRTranManager> manager;
    if (wb::Edition::current() == wb::EditionKind::JE) {
        manager = std::make_unique<TRTranManagerJE>();
    } else {
        manager = std::make_unique<TRTranManagerEJ>();
    }
    return std::make_unique<TRTranManagerDocumentAdapter>(std::move(manager));
}

std::unique_ptr<TRDocumentDicManager> TRDocumentEngineFactory::makeDicManager() {
    return makeDicManager_ ? makeDicManager_() : nullptr;
}
