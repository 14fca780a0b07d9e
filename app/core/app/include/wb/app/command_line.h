#pragma once
// The programs' command line, read before anything needs a display: --help and --version are
// answered without one.
//
//   WorkbenchEJ [options] [document ...]
//
// Qt's own options (-platform, -style, -display, ...) are accepted and left to Qt.

#include <QString>
#include <QStringList>

namespace wb {

struct CommandLine {
    enum class Action {
        Run,          // start the program
        ShowHelp,     // print `text` to stdout and exit 0
        ShowVersion,  // print `text` to stdout and exit 0
        Fail          // print `text` to stderr and exit kUsageExitStatus
    };
    Action action = Action::Run;
    QString text;
    // The document arguments, made absolute against the current folder, in the given order.
    QStringList documents;
    // The value of -platform (Qt's platform plug-in), empty when not given.
    QString platform;
    // The value of -display (the X display to use instead of DISPLAY), empty when not given.
    QString display;
    // --smoke-test (for checks): quit as soon as the main window is shown, printing what the
    // program found (window title, stack limit, data and plug-in folders) to stdout.
    bool smokeTest = false;
    // Services: --service-translate (the requesting side; trservices_launch.h) and the hidden
    // --service-started (this program was started for such a request).
    bool serviceTranslate = false;
    bool serviceStarted = false;
};

// Exit status of a command line that cannot be read (an unknown option, a missing value).
inline constexpr int kUsageExitStatus = 2;

// Reads `arguments` (arguments[0] is the program path) for the program `programName` of the
// given version.
CommandLine parseCommandLine(const QStringList& arguments, const QString& programName,
                             const QString& version);

}  // namespace wb
