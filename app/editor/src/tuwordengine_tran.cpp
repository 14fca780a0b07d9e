/*
 * Lets the word choice and the pair controller work with the engine behind a document. Two
 * factories are installed, one for word engines and one for unknown-word searches, and both depend
 * on finding the engine adapter in the document. A word engine hands out holds; a hold takes a
 * session from the manager when it is created and passes that same session with its calls until it
 * is destroyed.
 */
#include "wb/editor/tuwordengine_tran.h"

#include "wb/document_engine_adapters.h"
#include "wb/editor/tupaircon.h"
#include "wb/engine_session.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {

// One hold stands for one piece of work on a sentence: setInfoWithSentence restores the sentence's
// analysis, and the word queries and changes that follow go through the same session. The manager
// is only referenced and must outlive the hold.
class Hold : public TUWordEngineHold {
public:
    explicit Hold(TRTranManager& manager) : manager_(manager), session_(manager.session()) {}

    int setInfoWithSentence(const TRSentence& sentence) override {
        // A record without analysis data cannot be restored: the engine would go on answering
        // about the sentence it holds.
        if (!sentence.sData()._infoBuffer || sentence.sData()._infoBufferLength == 0) return -1;
        return manager_.setInfoWithSentence(session_, sentence);
    }
    int getEquivOrigRanges(QList<wb::TextRange>& origRanges, QList<wb::TextRange>& tranRanges,
                           int which, int position, int* wordNum,
                           const TRSentence& sentence) override {
        // As in setInfoWithSentence, a sentence without analysis data is refused with -1; both
        // range lists and wordNum are then left untouched.
        if (!sentence.sData()._infoBuffer || sentence.sData()._infoBufferLength == 0) return -1;
        return manager_.getEquivOrigRanges(session_, origRanges, tranRanges, which, position,
                                           wordNum, sentence);
    }
    int hinshiList(QStringList& list, int wordNum) override {
        return manager_.hinshiList(session_, list, wordNum);
    }
    QStringList yakugoListOfWordNum(int wordNum, bool showAll) override {
        return manager_.yakugoListOfWordNum(session_, wordNum, showAll);
    }
    bool canLearn() override { return manager_.canLearn(session_); }
    int setLearn(bool learn) override { return manager_.setLearn(session_, learn); }
    int delLearn(const QString& word) override { return manager_.delLearn(session_, word); }
    int setWordOfWordNum(int wordNum, int yakuNum) override {
        return manager_.setWordOfWordNum(session_, wordNum, yakuNum);
    }
    int setHinshiOfWordNum(int wordNum, int hinshiNum) override {
        return manager_.setHinshiOfWordNum(session_, wordNum, hinshiNum);
    }
    int getSentenceAfterTranslate(TRSentence& sentence) override {
        return manager_.getSentenceAfterTranslate(session_, sentence);
    }

private:
    TRTranManager& manager_;
    wb::EngineSession session_;
};

}  // namespace

std::unique_ptr<TUWordEngineHold> TUTranManagerWordEngine::hold() {
    return std::make_unique<Hold>(manager_);
}

void TUInstallTranManagerWordEngine() {
    TUWordChoice::setEngineFactory([](TUDocument& document) -> std::unique_ptr<TUWordEngine> {
        auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(document.tranManager());
        // Null when the document has no translation manager or one of another kind; the word
        // choice then gets no engine.
        if (!adapter) return nullptr;
        return std::make_unique<TUTranManagerWordEngine>(adapter->manager());
    });
    TUPairCon::setUnknownWordSearchFactory([](TUDocument& document) {
        TUPairCon::UnknownWordSearch search;
        auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(document.tranManager());
        // The search goes back as it was default-constructed, with no lookup behind it.
        if (!adapter) return search;
        // The dictionary is shared with the closure below, which captures the pointer by value. It
        // therefore lives as long as the search or a copy of it, well after this factory has
        // returned.
        auto dict = std::make_shared<TRTranManagerDict>(adapter->manager());
        search = [dict](const QString& text, TRTranManagerDict::Range* range) {
            return dict->searchUnreg(text, range);
        };
        return search;
    });
}

}  // namespace wb::editor
