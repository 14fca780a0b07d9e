#pragma once
// Start-up and quit of both editions: each executable's main() is one call to runWorkbench.

#include "wb/edition.h"

namespace wb {

// Fixes the edition, makes sure of the 8 MiB stack (may re-execute the program), starts the Qt
// application, installs the alert presenter, shows the main window, runs the event loop, and
// on quit writes the user defaults. SIGTERM and SIGINT quit the same way. Returns the exit
// status.
//
// Options (for checks, not for users):
//   --smoke-test   quit as soon as the main window is shown; print the window title and the
//                  stack limit to stdout.
int runWorkbench(int argc, char** argv, EditionKind edition);

// The presenter of showAlert (alert.h) for a program with widgets: a QMessageBox,
// window-modal when the alert names a window.
void installWidgetAlertPresenter();

}  // namespace wb
