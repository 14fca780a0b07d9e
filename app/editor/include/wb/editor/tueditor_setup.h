#pragma once
// What the application does to give its documents the pair editor: installs the editor factory
// (and the application preferences, when none are installed) in the document context, and,
// while no document controller is installed, makes new untitled documents itself.
//
// Thread safety: main thread only.

class TRAppPreference;
class TUDocument;

namespace wb::editor {

// Idempotent. `preferences` is used only when the context has none; it must outlive the
// documents.
void TUInstallPairEditor(TRAppPreference& preferences);

// A new untitled document with one empty pair, its window shown. The documents made here live
// until the end of the process (or TUCloseUntitledDocuments).
TUDocument* TUOpenUntitledDocument();
void TUCloseUntitledDocuments();

}  // namespace wb::editor
