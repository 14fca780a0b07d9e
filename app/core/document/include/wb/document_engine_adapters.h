#pragma once
// The engine side as a document sees it: one adapter per engine class, and the factory that
// gives every new document the managers of the running edition.
//
//   TRDocumentEngineFactory factory(makeDictionaryManager);
//   TUDocumentContext::instance().managerFactory = &factory;
//
// Managers of the running edition: TRTranManagerEJ/JE and TRDicManagerEJ/JE, each behind its
// adapter. While the factory lives, TRDicManager::currentDicManager() answers the current
// document's dictionary manager. Tests may hand the factory a function that makes the
// dictionary manager instead.
//
// Thread safety: main thread only (the managers take the engine lock themselves).

#include <functional>
#include <memory>

#include "wb/document_managers.h"

class TRDicManager;
class TRTranManager;

// TRTranManager behind the document's interface. The document's hint 0xFFFF ("the pair's own
// kind") is the manager's -1.
class TRTranManagerDocumentAdapter : public TRDocumentTranManager {
public:
    explicit TRTranManagerDocumentAdapter(std::unique_ptr<TRTranManager> manager);
    ~TRTranManagerDocumentAdapter() override;

    TRTranManager& manager() const { return *manager_; }

    void setPref(TRDocPreference* pref) override;
    int setTranMode() override;
    int translateSentence(TRSentence& sentence, int hint, bool forceMT) override;
    int checkTemplateTag(const char* orig, const char* tran) override;
    int setTranAttributeWithSentence(TRSentence& sentence) override;
    // Shared out over the processors: the manager decodes each record on its own.
    void setTranAttributesWithSentences(const QList<TRSentence*>& sentences) override;
    int translateText(const char* orig, const char* pttn, char* tran, TRPhrase* origPhrase,
                      TRPhrase* tranPhrase) override;

private:
    std::unique_ptr<TRTranManager> manager_;
};

// TRDicManager behind the document's interface.
class TRDicManagerDocumentAdapter : public TRDocumentDicManager {
public:
    explicit TRDicManagerDocumentAdapter(std::unique_ptr<TRDicManager> manager);
    ~TRDicManagerDocumentAdapter() override;

    TRDicManager& manager() const { return *manager_; }

    wb::PlistArray allSortedInitDics() override;
    // A translation manager of another kind than TRTranManagerDocumentAdapter is ignored.
    void setTranManager(TRDocumentTranManager* manager) override;
    void setPref(TRDocPreference* pref) override;
    int setDictName() override;
    void updateDicColors() override;
    std::optional<QColor> dicColor(int dicID) const override;
    void versionCheck(const wb::PlistDict& documentInfo) override;
    void dicCorrect() override;

private:
    std::unique_ptr<TRDicManager> manager_;
};

// The shared TransMemController behind the document's interface.
class TransMemControllerDocumentAdapter : public TRDocumentTransMem {
public:
    const void* notificationObject() const override;
    void doSearchKindSetting(bool force) override;
    void doSearchSetting() override;
};

class TRDocumentEngineFactory : public TRDocumentManagerFactory {
public:
    using DicManagerMaker = std::function<std::unique_ptr<TRDocumentDicManager>()>;
    explicit TRDocumentEngineFactory(DicManagerMaker makeDicManager = {});
    ~TRDocumentEngineFactory() override;
    TRDocumentEngineFactory(const TRDocumentEngineFactory&) = delete;
    TRDocumentEngineFactory& operator=(const TRDocumentEngineFactory&) = delete;

    // TRTranManagerEJ or TRTranManagerJE by the running edition.
    std::unique_ptr<TRDocumentTranManager> makeTranManager() override;
    // TRDicManagerEJ or TRDicManagerJE, unless a maker was given.
    std::unique_ptr<TRDocumentDicManager> makeDicManager() override;
    TRDocumentTransMem* transMemController() override { return &transMem_; }

private:
    DicManagerMaker makeDicManager_;
    TransMemControllerDocumentAdapter transMem_;
};
