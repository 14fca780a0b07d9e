#pragma once
// Start-up and quit of both editions: each executable's main() is one call to runWorkbench.

#include "wb/edition.h"

namespace wb {

// Exit status when there is no display to show the windows on.
inline constexpr int kNoDisplayExitStatus = 1;

// Fixes the edition, makes sure of the 8 MiB stack (may re-execute the program), reads the
// command line (command_line.h: --help and --version print and return 0, a bad command line
// returns kUsageExitStatus), checks for a display (display_check.h: without one it prints one
// line and returns kNoDisplayExitStatus), starts the Qt application, installs the alert
// presenter, shows the main window, runs the event loop, and on quit writes the user
// defaults (when a value changed). Document arguments go to openDocumentsFromCommandLine()
// once the window is shown. SIGTERM and SIGINT quit the same way. Returns the exit status.
int runWorkbench(int argc, char** argv, EditionKind edition);

// The presenter of showAlert (alert.h) for a program with widgets: a QMessageBox,
// window-modal when the alert names a window.
void installWidgetAlertPresenter();

}  // namespace wb
