#pragma once
// What a document asks of its translation manager, its dictionary manager and the shared
// translation-memory controller. The engine side (TRTranManagerEJ/JE, TRDicManagerEJ/JE,
// TransMemController) satisfies these through one adapter each; the document sees only these
// interfaces, so it is built and tested with fakes (wb_app_testsupport).
//
// The document makes its managers through the TRDocumentManagerFactory installed in the
// document context (TUDocumentContext::managerFactory); without one it gets managers that do
// nothing and answer -1 to every translation.
//
// Thread safety: main thread only (the managers take the engine lock themselves).

#include <QColor>
#include <QList>
#include <memory>
#include <optional>

#include "wb/plist.h"
#include "wb/trstylemanager.h"

class TRDocPreference;
class TRSentence;
struct TRPhrase;

// The translation manager of one document.
class TRDocumentTranManager {
public:
    virtual ~TRDocumentTranManager() = default;
    // The document's style, whose options the manager sends to the engine.
    virtual void setPref(TRDocPreference* pref) = 0;
    // Sends the document's translation options to the engine; the engine's code.
    virtual int setTranMode() = 0;
    // Translates the record in place (memory, then engine): 0 done, else the manager's code
    // (-1000 original longer than 2,048 bytes, -1003, other negative engine codes).
    virtual int translateSentence(TRSentence& sentence, int hint, bool forceMT) = 0;
    // -1 when the template tags of the two Shift-JIS texts do not correspond.
    virtual int checkTemplateTag(const char* orig, const char* tran) = 0;
    // Rebuilds the dictionary attributes of the record's translation from its analysis data
    // (a document read from a file); the engine's code. Nothing without an engine.
    virtual int setTranAttributeWithSentence(TRSentence&) { return 0; }
    // The same for many records at once (a document being opened), each record as
    // setTranAttributeWithSentence would do it; the codes are not reported. This one does them
    // in turn; a manager whose decoding is safe to run on several threads may share them out.
    virtual void setTranAttributesWithSentences(const QList<TRSentence*>& sentences) {
        for (TRSentence* sentence : sentences) setTranAttributeWithSentence(*sentence);
    }
    // One raw engine translation of `orig` completing the pattern `pttn` (kind 0, no memory):
    // `tran` (4,096 bytes) and the two phrase tables updated; 0 done, else a refusal (-1
    // without an engine).
    virtual int translateText(const char*, const char*, char*, TRPhrase*, TRPhrase*) {
        return -1;
    }
};

// The dictionary manager of one document; it is also the provider of installed dictionaries
// for the document's style manager.
class TRDocumentDicManager : public TRInitDicsProvider {
public:
    virtual void setTranManager(TRDocumentTranManager* manager) = 0;
    virtual void setPref(TRDocPreference* pref) = 0;
    // Hands the engine the document's dictionary list; the engine's code.
    virtual int setDictName() = 0;
    // Re-reads the dictionary colours from the style.
    virtual void updateDicColors() = 0;
    // The colour held for a dictionary ID (dicColors); nullopt when it has none.
    virtual std::optional<QColor> dicColor(int dicID) const = 0;
    // A document file's "TRDocumentInfo" is checked against the running program, then the
    // dictionary settings read from it are corrected (only existing regular files stay).
    virtual void versionCheck(const wb::PlistDict&) {}
    virtual void dicCorrect() {}
};

// The shared translation-memory controller as the document's "translate all" uses it.
class TRDocumentTransMem {
public:
    virtual ~TRDocumentTransMem() = default;
    // The object posted with "TRSetTransMemControllerNotification".
    virtual const void* notificationObject() const { return this; }
    virtual void doSearchKindSetting(bool force) = 0;
    virtual void doSearchSetting() = 0;
};

class TRDocumentManagerFactory {
public:
    virtual ~TRDocumentManagerFactory() = default;
    // The managers of the running edition (EJ or JE).
    virtual std::unique_ptr<TRDocumentTranManager> makeTranManager() = 0;
    virtual std::unique_ptr<TRDocumentDicManager> makeDicManager() = 0;
    // The shared controller; may be null (then "translate all" skips its settings step).
    virtual TRDocumentTransMem* transMemController() = 0;
};
