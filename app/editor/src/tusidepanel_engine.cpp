/*
 * Connects the side panes to the translation engine of the document they show. The installer
 * registers a factory that, given a document, looks for the engine adapter behind its translation
 * manager and wraps the adapter's manager in a small object that forwards each call unchanged. It
 * then runs the dictionary search engine's own installer.
 */
#include "wb/editor/tusidepanel_engine.h"

#include "wb/dictionary/cdicserch.h"
#include "wb/document_engine_adapters.h"
#include "wb/editor/tusidepanel.h"
#include "wb/trtranmanager.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {
// The document's translation manager as the panes use it.
class TranManagerWordEngine : public TUSidePaneWordEngine {
public:
    explicit TranManagerWordEngine(TRTranManager& m) : m_(m) {}
    QStringList yakugoListOfWordNum(int w, bool all) override {
        return m_.yakugoListOfWordNum(w, all);
    }
    QStringList hinshiListOfWordNum(int w) override { return m_.hinshiListOfWordNum(w); }
    bool canLearn() override { return m_.canLearn(); }
    int setLearn(bool learn) override { return m_.setLearn(learn); }
    int setWordOfWordNum(int w, int y) override { return m_.setWordOfWordNum(w, y); }
    int setHinshiOfWordNum(int w, int h) override { return m_.setHinshiOfWordNum(w, h); }
    int delLearn(const QString& word) override { return m_.delLearn(word); }
    int getSentenceAfterTranslate(TRSentence& s) override {
        return m_.getSentenceAfterTranslate(s);
    }

private:
    // Held by reference and not owned, so the manager has to outlive the engine object made from
    // it.
    TRTranManager& m_;
};
}  // namespace

void TUInstallEngineSidePanes() {
    TUSidePanel::setWordEngineFactory([](TUDocument& document) -> std::unique_ptr<TUSidePaneWordEngine> {
        auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(document.tranManager());
        // dynamic_cast gives null for another kind of translation manager and for a null pointer
        // alike; such a document gets no word engine.
        if (!adapter) return nullptr;
        return std::make_unique<TranManagerWordEngine>(adapter->manager());
    });
    CDicSerchEngine::install();
}

}  // namespace wb::editor
