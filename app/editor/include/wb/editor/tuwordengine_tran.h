#pragma once
// Word choice on the engine through a translation manager (TRTranManager): each hold is one
// EngineSession of the manager, so every message of a step sees the same engine state.
//
//   wb::editor::TUInstallTranManagerWordEngine();   // at start-up: documents with the engine's
//                                                  // translation manager get word choice and
//                                                  // the unknown-word search
//
// Thread safety: a hold belongs to the thread that made it (main thread in the editor).

#include <memory>

#include "wb/editor/tuwordchoice.h"

class TRTranManager;

namespace wb::editor {

class TUTranManagerWordEngine : public TUWordEngine {
public:
    // The manager is not owned and must outlive the engine and its holds.
    explicit TUTranManagerWordEngine(TRTranManager& manager) : manager_(manager) {}
    std::unique_ptr<TUWordEngineHold> hold() override;

private:
    TRTranManager& manager_;
};

// Installs the factories that give a document whose translation manager is the engine's
// (TRTranManagerDocumentAdapter) a TUTranManagerWordEngine and the unknown-word search
// (TRTranManagerDict::searchUnreg); other documents get neither.
void TUInstallTranManagerWordEngine();

}  // namespace wb::editor
