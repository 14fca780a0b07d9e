#pragma once
// The documents named on the program's command line.

#include <QStringList>

namespace wb {

// Called once the main window is shown, with the absolute paths in the order given. The
// program cannot open documents yet, so for now this says so on stderr in one line; this is
// the one place that hands them to the document controller once it exists.
void openDocumentsFromCommandLine(const QStringList& paths);

}  // namespace wb
