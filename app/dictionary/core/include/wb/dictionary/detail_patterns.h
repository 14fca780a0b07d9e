#pragma once
// The patterns of the detail views of the registration dialog: which numbered property panels
// each pattern of a part of speech shows, the recognition of a pattern from the panels that
// accepted a line's items, and the count of a line's flag letters. Text is Shift-JIS.

#include <array>
#include <string>

// A pattern row: three panel numbers (0 none). A row of 99s is never matched; a row of -1 ends
// the table. Pattern n is row n - 1 of the table.
using PanelPatternRow = std::array<short, 3>;

const PanelPatternRow* nounPat();  // 3 patterns
const PanelPatternRow* verbPat();  // 19 patterns, the 99 row, then rows 21 to 24
const PanelPatternRow* adjPat();   // 7 patterns
const PanelPatternRow* prepPat();  // 3 patterns

// The 1-based number of the first row whose three numbers pair with the three found panel
// numbers in any order (zeros with zeros), or -1.
int ParsePttn(const PanelPatternRow* table, const std::array<short, 3>& found);

// The pattern a verb line shows for a recognised row: rows 21 to 24, the orders the reader
// meets for patterns 8, 11, 14 and 15, map to them; other rows are themselves.
int verbShownPattern(int row);

// The number of flag letters of a line: after its first ")", each unescaped ":" is followed
// by the ASCII letters counted; the colon that closes a flag field is skipped.
int HasDicFlag(const std::string& line);
