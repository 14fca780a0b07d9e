#pragma once
// Side-by-side text files: one group of lines per displayed pair ("--/M" or "--/H", then the
// head edit, original, translation and tail edit as the document's mode has them), with an
// optional first line naming the language mode ("--LanguageMode--/" and a code).
//
// Persistent format: LF is written; LF, CR, CR LF, U+2028 and U+2029 are read.
//
// Thread safety: main thread only.

#include <QString>
#include <QStringList>

#include "wb/tudocument.h"

inline constexpr char SaveSideBySideTextLangModeSigniture[] = "--LanguageMode--/";
// The language-mode codes by index (0: none).
const QStringList& SaveSideBySideTextLangModeKey();

// The whole document as side-by-side text. A text with a line break would split its group
// into lines the reader cannot tell apart, so inner line breaks are written as spaces;
// *folded (when given) tells whether that happened. Pairs marked machine-translated
// (0x100 under 0x0F00) or read from a side-by-side file (0x1000) get "--/M".
QString makePairText(TUDocument& document, bool* folded = nullptr);

// With onlyCheck, whether the text is side-by-side text (nothing changes); otherwise reads it
// into the document (appending, or replacing with the class-wide clear flag), the pairs read
// before a bad group included. NO for a text without lines or that is not side-by-side text.
bool loadSideBySideFileString(TUDocument& document, const QString& text, bool onlyCheck);

// The text cut into lines without their terminators (LF, CR, CR LF, U+2028, U+2029); a final
// terminator does not start an empty line.
QStringList sideBySideLines(const QString& text);
