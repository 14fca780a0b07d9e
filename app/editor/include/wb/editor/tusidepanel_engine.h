#pragma once
// Gives the side panes the engine: the per-word calls through the document's engine translation
// manager (TRTranManager behind TRTranManagerDocumentAdapter) and the dictionary look-up
// through the engine's dictionary reference. In library wb_editor_engine, which links the
// engine; a program that runs documents on the engine calls it once at start-up.
//
// Thread safety: main thread only.

namespace wb::editor {

void TUInstallEngineSidePanes();

}  // namespace wb::editor
