#pragma once
// Whether the program has a display to show its windows on, checked before the Qt application
// starts: Qt's platform plug-in aborts the process when it cannot connect, with a message that
// suggests reinstalling. The check only looks for a server that answers; it does not talk to it.

#include <QString>
#include <functional>

namespace wb {

// What the check reads from the environment.
struct DisplaySettings {
    // Qt's platform plug-ins to try, as -platform or QT_QPA_PLATFORM name them ("xcb",
    // "wayland;xcb", "offscreen", "vnc:size=800x600"); empty for Qt's default.
    QString platform;
    QString display;                      // DISPLAY
    QString waylandDisplay;               // WAYLAND_DISPLAY
    QString runtimeDir;                   // XDG_RUNTIME_DIR
    bool waylandPluginInstalled = false;  // Qt's Wayland platform plug-in is present

    // From this process's environment and Qt installation. The values of -platform and -display,
    // when given, win over QT_QPA_PLATFORM and DISPLAY.
    static DisplaySettings fromEnvironment(const QString& platformArgument,
                                           const QString& displayArgument);
};

// Where a display server listens.
struct DisplayEndpoint {
    enum class Kind { None, UnixSocket, AbstractSocket, Tcp };
    Kind kind = Kind::None;
    QString address;  // socket path, or host for Tcp
    int port = 0;     // Tcp only
};

// The endpoints an X display name ("[protocol/][host]:number[.screen]") may be reached at, in
// the order to try; none for a name that cannot be read.
QList<DisplayEndpoint> x11Endpoints(const QString& display);
// The socket of a Wayland display name (absolute, or in the runtime folder).
DisplayEndpoint waylandEndpoint(const QString& name, const QString& runtimeDir);

// Whether something accepts connections at the endpoint (a short timeout for TCP).
bool canConnect(const DisplayEndpoint& endpoint);

// An empty string when the windows can be shown; otherwise one line saying what is missing and
// what to do, without the program's name. Only X (xcb) and Wayland are checked: the default,
// or a platform list naming only those, needs one of them to answer; any other platform
// (offscreen, vnc, eglfs, ...) is left to Qt.
QString displayProblem(const DisplaySettings& settings,
                       const std::function<bool(const DisplayEndpoint&)>& connects = canConnect);

}  // namespace wb
