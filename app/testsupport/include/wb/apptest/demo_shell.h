#pragma once
// The demo programs that tools/screenshot captures run until the script sends SIGTERM.
class QCoreApplication;

namespace wb::apptest {

enum class OnSigterm {
    Quit,  // QCoreApplication::quit: every window is asked to close
    Exit,  // QCoreApplication::exit(0): for windows that refuse to close while they run
};

// Ends the application's event loop when SIGTERM arrives. The signal handler only writes a byte
// to a socket pair; the loop reads it and leaves, so nothing unsafe runs inside the handler.
void endOnSigterm(QCoreApplication& app, OnSigterm how = OnSigterm::Quit);

}  // namespace wb::apptest
