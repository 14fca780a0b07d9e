#include "wb/editor/tueditor_setup.h"

#include <memory>
#include <vector>

#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupanewiring.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace wb::editor {

namespace {
std::vector<std::unique_ptr<TUDocument>>& untitled() {
    static std::vector<std::unique_ptr<TUDocument>> documents;
    return documents;
}
}  // namespace

void TUInstallPairEditor(TRAppPreference& preferences) {
    static TUPairEditorFactory factory;
    TUDocumentContext& c = TUDocumentContext::instance();
    c.editorFactory = &factory;
    if (!c.appPreference) c.appPreference = &preferences;
    if (!c.newDocument) c.newDocument = [] { return TUOpenUntitledDocument(); };
    // window and toolbar: a run turns the toolbar's translate item into its stop item
    TUInstallWindowToolbarHooks();
    // The drawer's choices reach word choice; the window's commands reach its drawer and work
    // space
    TUInstallDrawerWordHooks();
    TUInstallEditorPaneServices();
}

TUDocument* TUOpenUntitledDocument() {
    untitled().push_back(std::make_unique<TUDocument>());
    TUDocument* document = untitled().back().get();
    document->makeWindowControllers();
    document->showWindows();
    if (document->pairCon()) document->pairCon()->showWindow();
    return document;
}

void TUCloseUntitledDocuments() { untitled().clear(); }

}  // namespace wb::editor
