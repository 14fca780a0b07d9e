#pragma once
// The tool strip's search: one case-sensitive search of the edit column from the search
// field, the text kept at the front of the recent searches and written to the find buffer
// (so the find panel takes it as its find string).
//
// Thread safety: main thread only.

#include <QString>
#include <QStringList>

namespace wb::editor {

class TUPairCon;

// The recent searches after searching `text`: its earlier entry removed, the text in front,
// at most `maxRecents` kept (10 when negative).
QStringList TRUpdateRecentSearches(QStringList recents, const QString& text, int maxRecents);

// Searches from the tool strip; nothing for an empty text. Updates `recents` and the find
// buffer; answers whether the text was found.
bool TRSearchFromToolStrip(TUPairCon& con, const QString& text, bool backward, QStringList& recents,
                           int maxRecents);

}  // namespace wb::editor
