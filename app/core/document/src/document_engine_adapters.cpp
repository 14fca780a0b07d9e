/*
 * Lets the document layer use the translation, dictionary and translation memory engines through
 * its own interfaces: an adapter owns its engine object, or looks up the shared one, and passes
 * calls on, converting arguments and results where the two sides differ. The factory picks the
 * engine classes by the running edition and wraps them. It also installs a hook in TRDicManager,
 * so that engine code can reach the manager behind the current document adapter. Where an engine
 * object has to be recovered from an interface pointer, this is done by a checked cast to the
 * adapter type.
 */
#include "wb/document_engine_adapters.h"

#include "wb/edition.h"
#include "wb/parallel_for.h"
#include "wb/transmem_controller.h"
#include "wb/trdicmanager.h"
#include "wb/trdocpreference.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/tudocument.h"

TRTranManagerDocumentAdapter::TRTranManagerDocumentAdapter(std::unique_ptr<TRTranManager> manager)
    : manager_(std::move(manager)) {}

TRTranManagerDocumentAdapter::~TRTranManagerDocumentAdapter() = default;

void TRTranManagerDocumentAdapter::setPref(TRDocPreference* pref) { manager_->setPref(pref); }

// The interface wants a status, so a constant 0 is returned whatever the engine did.
int TRTranManagerDocumentAdapter::setTranMode() {
    manager_->setTranMode();
    return 0;
}

int TRTranManagerDocumentAdapter::translateText(const char* orig, const char* pttn, char* tran,
                                                TRPhrase* origPhrase, TRPhrase* tranPhrase) {
    return manager_->translateText(orig, pttn, tran, origPhrase, tranPhrase);
}

int TRTranManagerDocumentAdapter::translateSentence(TRSentence& sentence, int hint, bool forceMT) {
    // The document side writes "no hint" as 0xFFFF, the engine as -1; other values pass unchanged,
    // so 3 stays 3.
    return manager_->translateSentence(sentence, hint == 0xFFFF ? -1 : hint, forceMT);
}

int TRTranManagerDocumentAdapter::checkTemplateTag(const char* orig, const char* tran) {
    return TRTranManager::checkTemplateTag(orig, tran);
}

TRDicManagerDocumentAdapter::TRDicManagerDocumentAdapter(std::unique_ptr<TRDicManager> manager)
    : manager_(std::move(manager)) {}

TRDicManagerDocumentAdapter::~TRDicManagerDocumentAdapter() = default;

wb::PlistArray TRDicManagerDocumentAdapter::allSortedInitDics() {
    return manager_->allSortedInitDics();
}

void TRDicManagerDocumentAdapter::setTranManager(TRDocumentTranManager* manager) {
    // The engine needs the wrapped object, not the interface. For a null pointer or another
    // implementation the cast gives null and the engine keeps the translation manager it had.
    if (auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(manager)) {
        manager_->setTranManager(&adapter->manager());
    }
}

void TRDicManagerDocumentAdapter::setPref(TRDocPreference* pref) { manager_->setPref(pref); }

int TRDicManagerDocumentAdapter::setDictName() { return manager_->setDictName(); }

void TRDicManagerDocumentAdapter::updateDicColors() { manager_->updateDicColors(); }

std::optional<QColor> TRDicManagerDocumentAdapter::dicColor(int dicID) const {
    const auto& colours = manager_->dicColors();
    // Looking the ID up with find keeps "no colour for this dictionary" apart from a colour that
    // happens to be a default one.
    if (auto it = colours.find(dicID); it != colours.end()) return *it;
    return std::nullopt;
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
    : makeDicManager_(std::move(makeDicManager)) {
    // Code without a document at hand asks TRDicManager for the current one.
    TRDicManager::setCurrentDicManagerHook([]() -> TRDicManager* {
        // The adapter is looked up afresh at each call, so the answer follows a change of the
        // current document. With no current manager, or one of another type, the result is null.
        auto* adapter = dynamic_cast<TRDicManagerDocumentAdapter*>(currentDicManager());
        return adapter ? &adapter->manager() : nullptr;
    });
}

TRDocumentEngineFactory::~TRDocumentEngineFactory() {
    // The hook set by the constructor lasts as long as the factory.
    TRDicManager::setCurrentDicManagerHook(nullptr);
}

std::unique_ptr<TRDocumentTranManager> TRDocumentEngineFactory::makeTranManager() {
    std::unique_ptr<TRTranManager> manager;
    // JE is the tested case; every other edition value gets the EJ engine.
    if (wb::Edition::current() == wb::EditionKind::JE) {
        manager = std::make_unique<TRTranManagerJE>();
    } else {
        manager = std::make_unique<TRTranManagerEJ>();
    }
    return std::make_unique<TRTranManagerDocumentAdapter>(std::move(manager));
}

std::unique_ptr<TRDocumentDicManager> TRDocumentEngineFactory::makeDicManager() {
    // A maker given to the constructor takes precedence over the edition. If it returns something
    // other than a TRDicManagerDocumentAdapter, the hook above yields null for that manager.
    if (makeDicManager_) return makeDicManager_();
    std::unique_ptr<TRDicManager> manager;
    if (wb::Edition::current() == wb::EditionKind::JE) {
        manager = std::make_unique<TRDicManagerJE>();
    } else {
        manager = std::make_unique<TRDicManagerEJ>();
    }
    return std::make_unique<TRDicManagerDocumentAdapter>(std::move(manager));
}

int TRTranManagerDocumentAdapter::setTranAttributeWithSentence(TRSentence& sentence) {
    return manager_->setTranAttributeWithSentence(sentence);
}

void TRTranManagerDocumentAdapter::setTranAttributesWithSentences(
    const QList<TRSentence*>& sentences) {
    // A few hundred records a range: each takes some microseconds, and the ranges are handed
    // out as threads come free.
    wb::parallelFor(sentences.size(), 256, [&](qsizetype begin, qsizetype end) {
        // The end is exclusive: a range from 0 to 256 handles records 0 to 255. The ranges share
        // one engine object and may overlap in time, so setTranAttributeWithSentence must bear
        // concurrent calls on different sentences.
        for (qsizetype i = begin; i < end; ++i)
            manager_->setTranAttributeWithSentence(*sentences[i]);
    });
}

void TRDicManagerDocumentAdapter::versionCheck(const wb::PlistDict& documentInfo) {
    manager_->versionCheck(documentInfo);
}

void TRDicManagerDocumentAdapter::dicCorrect() { manager_->dicCorrect(); }
