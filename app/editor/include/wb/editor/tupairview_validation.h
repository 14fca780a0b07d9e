#pragma once
// When the grid's menu items and toolbar buttons are enabled, as functions of a state: the
// pair view fills the state, these decide.
//
// Thread safety: any thread (pure functions).

#include <QString>

#include "wb/attributed_text.h"
#include "wb/tugrid.h"

namespace wb::editor {

struct TUPairViewValidationState {
    bool modalSession = false;  // the application's modal session runs
    bool translating = false;   // a translation run is in progress
    bool webShown = false;      // a web page is shown in place of the grid
    bool asia = false;          // an Asian multi-language mode
    bool verify = false;        // verify mode
    bool speaking = false;
    bool ej = true;             // the English-to-Japanese edition
    TUGrid editGrid = TUNilGrid;
    TUIRect selection{{kTUNilGridValue, kTUNilGridValue}, {0, 0}};
    int rows = 0;
};

// The original is edited, fewer than 2 rows are selected, and the selection neither starts in
// the translation column nor spans 2 or more columns.
bool TUCheckStatusUnknown(const TUPairViewValidationState& state);
bool TUValidatePairViewMenuItem(const TUPairViewValidationState& state, const QString& action);
bool TUValidatePairViewToolbarItem(const TUPairViewValidationState& state, const QString& action);
// The spelling guesses (showGuessPanel:) go with the English text being edited: from the menu
// in the English-to-Japanese edition every column but the translation; in the other edition
// none in an Asian mode or with web search, in verify mode the translation alone (not its
// back-translation), else every column but the original. From the toolbar: the original alone,
// or in the other edition (outside the Asian modes, without web search) every column but it.
bool TUValidateGuessPanelMenuItem(const TUPairViewValidationState& state);
bool TUValidateGuessPanelToolbarItem(const TUPairViewValidationState& state);

}  // namespace wb::editor
