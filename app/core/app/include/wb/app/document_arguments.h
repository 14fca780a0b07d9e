#pragma once
// The documents named on the program's command line.

#include <QStringList>

namespace wb {

// Called once the main window is shown, with the absolute paths in the order given: each is
// opened by the document controller in a window of its own; one that cannot be opened is
// reported on stderr in one line (the others still open).
void openDocumentsFromCommandLine(const QStringList& paths);

}  // namespace wb
