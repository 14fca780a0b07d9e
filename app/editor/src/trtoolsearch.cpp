/*
 * Runs a text search through the pair controller, shares the text on the find pasteboard and keeps
 * the recent searches, newest first.
 */
#include "wb/editor/trtoolsearch.h"

#include "wb/editor/trfindctlr.h"
#include "wb/editor/tupaircon.h"

namespace wb::editor {

QStringList TRUpdateRecentSearches(QStringList recents, const QString& text, int maxRecents) {
    // A negative maximum means 10. With a maximum of 2, searching b over a, b, c gives b, a.
    const int max = maxRecents < 0 ? 10 : maxRecents;
    recents.removeOne(text);
    recents.prepend(text);
    while (recents.size() > max) recents.removeLast();
    return recents;
}

bool TRSearchFromToolStrip(TUPairCon& con, const QString& text, bool backward, QStringList& recents,
                           int maxRecents) {
    if (text.isEmpty()) return false;
    TRSetFindPasteboardString(text);
    const bool found = con.findString(text, backward, false);
    recents = TRUpdateRecentSearches(recents, text, maxRecents);
    return found;
}

}  // namespace wb::editor
