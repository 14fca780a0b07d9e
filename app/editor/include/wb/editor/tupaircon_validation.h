#pragma once
// The editor window's menu and toolbar validation as functions of a state: which items are
// enabled, checked or retitled. The window controller fills the state from its document,
// grid and panes.
//
// Thread safety: plain functions.

#include <QString>
#include <optional>

namespace wb::editor {

struct TUPairConValidationState {
    bool modalSession = false;    // the shared modal session runs
    bool translating = false;     // a translation run is in progress
    bool webSearchShown = false;  // the web search is shown over the editor
    bool japaneseToEnglish = false;
    bool multiLang = false;
    bool asianMode = false;
    bool verify = false;
    int indexOfLang = 0;
    bool rowsSelected = false;
    bool editing = false;        // a pair is being edited
    int editColumn = -1;         // the edit cell's column
    bool editedPairTranslated = false;
    bool sidePanelOpen = false;  // the drawer is open (not closed or closing)
    bool yakugoPaneShown = false;
    bool dictPaneShown = false;
    bool workSpaceShown = false;
    int webSearchEngine = 0;
};

struct TUItemValidation {
    bool enabled = true;
    std::optional<bool> checked;   // set: the item's check mark
    std::optional<QString> title;  // set: the item's new title
};

// The menu rules, in order; `title` is the item's current title (some items are told apart
// by it), `tag` its tag.
TUItemValidation TUValidatePairConMenuItem(const TUPairConValidationState& state, const QString& action,
                                           int tag = 0, const QString& title = QString());
bool TUValidatePairConToolbarItem(const TUPairConValidationState& state, const QString& action, int tag = 0);

}  // namespace wb::editor
