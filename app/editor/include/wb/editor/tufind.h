#pragma once
// Text finding for the find panel and the tool strip: a search in one string with the wrap
// rule, replace-all in a text range, and the search of the pair grid cell by cell in the edit
// column (TUPairCon's find methods, tupaircon_find.cpp).
//
// Thread safety: plain functions; main thread for anything touching the grid.

#include <QString>
#include <functional>

#include "wb/attributed_text.h"

namespace wb::editor {

// Search options: case-insensitive, backwards.
inline constexpr int kTUFindCaseInsensitive = 1;
inline constexpr int kTUFindBackwards = 4;

// The range of `find` in `text` searching from the selection: backwards in [0, l), forwards
// in [l + k, n); with wrap, the other part too when nothing was found. Length 0: not found.
wb::TextRange TUFindString(const QString& text, const QString& find, const wb::TextRange& selection,
                           int options, bool wrap);

// Replaces every match of `find` inside `range` of the text by `by`, going on after each
// replacement; the number of replacements. Nothing for an empty find string or range.
int TUReplaceString(wb::AttributedText& text, const QString& find, const QString& by,
                    const wb::TextRange& range, int options);

// Side mask of a replacement over rows: bit 0 head edit (column 2) ... bit 3 tail edit
// (column 5); -1 is the cell editor's own selection.
inline constexpr int kTUFindWhichEditorSelection = -1;

struct TUFindSelection {
    wb::TextRange range;  // rows, or characters of the edited cell for the editor's selection
    int which = 0;
};

// Polled between strings and between cells; true ends the search.
using TUFindCancel = std::function<bool()>;

}  // namespace wb::editor
