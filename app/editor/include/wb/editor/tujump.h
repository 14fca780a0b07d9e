#pragma once
// The jump sheet's number: what the user typed into the row-number field, as a code.

#include <QString>
#include <climits>

namespace wb::editor {

inline constexpr int kTUJumpCodeMax = INT_MAX;

// The row number (counted from 1) typed into the jump sheet: full-width digits count as their
// ASCII values; an empty text or one holding anything but digits gives -1; a number beyond
// the integer range gives kTUJumpCodeMax.
int TUJumpCodeFromText(const QString& text);

}  // namespace wb::editor
