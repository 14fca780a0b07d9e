// The programs' command line and display check: the parser and the check as functions, and the
// built programs as a user starts them (no display, unknown options, document arguments).
#include "wb/app/command_line.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "wb/app/display_check.h"

namespace {

using Action = wb::CommandLine::Action;
using Kind = wb::DisplayEndpoint::Kind;

// Puts a program path in front, as argv has it, so tests pass only what follows. The fixed name
// and version let them spell out the expected texts in full.
wb::CommandLine parse(QStringList args) {
    args.prepend(QStringLiteral("/usr/bin/WorkbenchEJ"));
    return wb::parseCommandLine(args, QStringLiteral("WorkbenchEJ"), QStringLiteral("1.2"));
}

TEST(CommandLine, HelpAndVersion) {
    // The single-dash "-help" has to be read as one word, not as a cluster of one-letter options.
    for (const char* option : {"--help", "-h", "-help"}) {
        const wb::CommandLine help = parse({option});
        EXPECT_EQ(help.action, Action::ShowHelp) << option;
        EXPECT_TRUE(help.text.startsWith("Usage: WorkbenchEJ [options] [document ...]\n"))
            << help.text.toStdString();
        EXPECT_TRUE(help.text.contains("--version"));
        // Options for checks and Qt's own options stay out of the help.
        EXPECT_FALSE(help.text.contains("smoke-test"));
        EXPECT_FALSE(help.text.contains("qwindowgeometry"));
    }
    for (const char* option : {"--version", "-v"}) {
        const wb::CommandLine version = parse({option});
        EXPECT_EQ(version.action, Action::ShowVersion);
        EXPECT_EQ(version.text, "WorkbenchEJ 1.2\n");
    }
    // Help wins wherever it stands, as users expect from "prog file --help".
    EXPECT_EQ(parse({"a.etf", "--help"}).action, Action::ShowHelp);
}

TEST(CommandLine, HelpNamesTheProgramWhileAnApplicationRuns) {
    // A running application lends the parser its own executable's name: the usage line still
    // names the program.
    static int argc = 1;
    static char name[] = "some_other_binary";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> owned;
    // Qt allows one application object per process, so this makes one only if none exists yet. An
    // object made here is destroyed at the end of the test, which leaves later tests free to
    // create a QApplication.
    if (!QCoreApplication::instance()) owned = std::make_unique<QCoreApplication>(argc, argv);
    const wb::CommandLine help = parse({"--help"});
    EXPECT_TRUE(help.text.startsWith("Usage: WorkbenchEJ [options] [document ...]\n"))
        << help.text.toStdString();
}

// A failed parse carries text ready to print: program name and message on the first line, the hint
// on the second.
TEST(CommandLine, BadOptionsFailWithAHint) {
    struct Case {
        QStringList args;
        const char* message;
    };
    // Unknown options are quoted without their dashes, the two value errors with them. A document
    // in front does not hide a bad option, "-platform" as the last argument has nothing to take,
    // and "--version" accepts no value.
    const Case cases[] = {
        {{"--no-such-option"}, "Unknown option 'no-such-option'."},
        {{"-x"}, "Unknown option 'x'."},
        {{"a.etf", "--bogus"}, "Unknown option 'bogus'."},
        {{"-platform"}, "Missing value after '-platform'."},
        {{"--version=3"}, "Unexpected value after '--version'."},
    };
    for (const Case& c : cases) {
        const wb::CommandLine result = parse(c.args);
        EXPECT_EQ(result.action, Action::Fail) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.text, QStringLiteral("WorkbenchEJ: %1\nTry 'WorkbenchEJ --help' for more "
                                              "information.\n")
                                   .arg(c.message));
    }
}

TEST(CommandLine, DocumentsAndQtOptions) {
    // Document names are expected as absolute, cleaned paths: "a.etf" is placed under the current
    // directory and "/tmp/x/../b.jtf" becomes "/tmp/b.jtf", though the test creates none of these
    // files.
    const QString here = QDir::currentPath();
    struct Case {
        QStringList args;
        QStringList documents;
        QString platform;
        bool smokeTest;
    };
    // An option's value must not end up among the documents, whether it follows as the next
    // argument ("-platform offscreen") or after "=". "-reverse" takes no value, so the
    // "--smoke-test" behind it must still be seen.
    const Case cases[] = {
        {{}, {}, "", false},
        {{"a.etf", "/tmp/x/../b.jtf"}, {here + "/a.etf", "/tmp/b.jtf"}, "", false},
        {{"-platform", "offscreen", "doc.etf"}, {here + "/doc.etf"}, "offscreen", false},
        {{"--platform=xcb", "-style", "Fusion", "-reverse", "--smoke-test"}, {}, "xcb", true},
        // After "--" everything is a document, even what looks like an option.
        {{"--", "--help", "-x"}, {here + "/--help", here + "/-x"}, "", false},
        {{"名前 with space.etf"}, {here + "/名前 with space.etf"}, "", false},
    };
    for (const Case& c : cases) {
        const wb::CommandLine result = parse(c.args);
        EXPECT_EQ(result.action, Action::Run) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.documents, c.documents) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.platform, c.platform) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.smokeTest, c.smokeTest) << c.args.join(' ').toStdString();
    }
}

TEST(DisplayCheck, ReadsX11DisplayNames) {
    struct Case {
        const char* display;
        QList<wb::DisplayEndpoint> endpoints;
    };
    // A local display gives two endpoints with the same path, the abstract socket first. The order
    // counts, because the lists are compared index by index.
    const wb::DisplayEndpoint x0a{Kind::AbstractSocket, "/tmp/.X11-unix/X0", 0};
    const wb::DisplayEndpoint x0{Kind::UnixSocket, "/tmp/.X11-unix/X0", 0};
    // A host in the name means TCP on port 6000 plus the display number: "localhost:10.0" gives
    // 6010, and the screen after the dot is dropped. The last colon separates host and display, so
    // "::1:2" is host "::1" on port 6002. Names without a colon or without a number after it give
    // no endpoint.
    const Case cases[] = {
        {":0", {x0a, x0}},
        {":0.1", {x0a, x0}},
        {"unix:0", {x0a, x0}},
        {"unix/:0", {x0a, x0}},
        {":12",
         {{Kind::AbstractSocket, "/tmp/.X11-unix/X12", 0},
          {Kind::UnixSocket, "/tmp/.X11-unix/X12", 0}}},
        {"localhost:10.0", {{Kind::Tcp, "localhost", 6010}}},
        {"tcp/example.org:1", {{Kind::Tcp, "example.org", 6001}}},
        {"[::1]:3", {{Kind::Tcp, "::1", 6003}}},
        {"::1:2", {{Kind::Tcp, "::1", 6002}}},
        {"nonsense", {}},
        {":", {}},
        {":x", {}},
    };
    for (const Case& c : cases) {
        const QList<wb::DisplayEndpoint> got = wb::x11Endpoints(c.display);
        // Stops the test on a different size, since the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.endpoints.size()) << c.display;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.endpoints[i].kind) << c.display;
            EXPECT_EQ(got[i].address, c.endpoints[i].address) << c.display;
            EXPECT_EQ(got[i].port, c.endpoints[i].port) << c.display;
        }
    }
    // A plain Wayland name is joined to the runtime directory, while an absolute path needs none.
    // A plain name without a directory, or an empty name, gives no endpoint.
    EXPECT_EQ(wb::waylandEndpoint("wayland-0", "/run/user/7").address, "/run/user/7/wayland-0");
    EXPECT_EQ(wb::waylandEndpoint("/sock/w", "").address, "/sock/w");
    EXPECT_EQ(wb::waylandEndpoint("wayland-0", "").kind, Kind::None);
    EXPECT_EQ(wb::waylandEndpoint("", "/run/user/7").kind, Kind::None);
}

// Hands displayProblem a connect function of its own, so the results do not depend on the servers
// of the machine that runs the test.
TEST(DisplayCheck, SaysWhatIsMissing) {
    // The fake server answers on X display 0's socket and on /run/w.
    const auto connects = [](const wb::DisplayEndpoint& e) {
        // Only the address is compared, so both socket kinds of display 0 count as answering.
        return e.address == "/tmp/.X11-unix/X0" || e.address == "/run/w";
    };
    struct Case {
        wb::DisplaySettings settings;
        // Each entry is a part that the message must contain, not the whole message.
        QStringList expected;  // empty: usable
    };
    // With the runtime directory fixed at "/run", the Wayland name "w" leads to "/run/w", where
    // the fake server answers, and "other" to "/run/other", where it does not.
    const auto settings = [](QString platform, QString display, QString wayland, bool plugin) {
        wb::DisplaySettings s;
        s.platform = platform;
        s.display = display;
        s.waylandDisplay = wayland;
        s.runtimeDir = "/run";
        s.waylandPluginInstalled = plugin;
        return s;
    };
    // One working server is enough: with DISPLAY ":5" dead, "w" still makes the settings usable.
    // The same holds for a platform list, so "wayland-egl;xcb" passes through X display 0 although
    // no Wayland name is set. Spaces around a platform name are ignored. Without its plug-in a
    // Wayland server does not count, even if it answers, and the message names the package.
    const Case cases[] = {
        // Platforms without a display server are left to Qt.
        {settings("offscreen", "", "", false), {}},
        {settings("vnc:size=800x600", "", "", false), {}},
        {settings("xcb;offscreen", "", "", false), {}},
        // Qt's default: either server will do.
        {settings("", ":0", "", false), {}},
        {settings("", "", "w", true), {}},
        {settings("", ":5", "w", true), {}},
        {settings("", "", "", false),
         {"(DISPLAY is not set; WAYLAND_DISPLAY is not set)", "QT_QPA_PLATFORM=offscreen",
          "xvfb-run"}},
        {settings("", ":5", "", true),
         {"no X server answers on DISPLAY \":5\"", "WAYLAND_DISPLAY is not set"}},
        {settings("", "rubbish", "", true), {"DISPLAY \"rubbish\" is not a display name"}},
        {settings("", "", "other", true),
         {"no Wayland compositor answers on WAYLAND_DISPLAY \"other\""}},
        {settings("", "", "w", false), {"qt6-wayland"}},
        // A named server is the only one that counts.
        {settings("xcb", ":0", "", false), {}},
        {settings("xcb", "", "w", true), {"(DISPLAY is not set)"}},
        {settings(" wayland ", ":0", "", true), {"(WAYLAND_DISPLAY is not set)"}},
        {settings("wayland-egl;xcb", ":0", "", true), {}},
    };
    for (const Case& c : cases) {
        const QString problem = wb::displayProblem(c.settings, connects);
        const std::string label =
            (c.settings.platform + "|" + c.settings.display + "|" + c.settings.waylandDisplay)
                .toStdString();
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(problem.isEmpty()) << label << ": " << problem.toStdString();
            // An empty list would pass the loop below without checking anything, so usable
            // settings are settled here.
            continue;
        }
        // The problem has to fit on one line, because the programs are expected to print a single
        // line when no display is found.
        EXPECT_FALSE(problem.contains('\n')) << label;
        for (const QString& part : c.expected)
            EXPECT_TRUE(problem.contains(part)) << label << ": " << problem.toStdString();
    }
}

// Takes a real socket through three states: no file, a listening server, and a file left behind
// after the server has closed.
TEST(DisplayCheck, ConnectsToUnixSockets) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath("server"));
    const wb::DisplayEndpoint endpoint{Kind::UnixSocket, dir.filePath("server"), 0};
    EXPECT_FALSE(wb::canConnect(endpoint));  // nothing there yet

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed first, so the path copied without its terminator is still terminated; it has to be
    // shorter than sun_path.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    // No accept() is needed: the kernel completes the connection into the listen queue.
    EXPECT_TRUE(wb::canConnect(endpoint));
    ::close(fd);
    EXPECT_FALSE(wb::canConnect(endpoint));  // the file is left, nobody listens
    EXPECT_FALSE(wb::canConnect({Kind::None, {}, 0}));
}

// The built programs, started as a user would, without a display.
struct ProgramRun {
    // Stays -1 when the program did not start or finish, which no test here accepts as an exit
    // code.
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// Starts a built program with a controlled environment and collects its exit state and output. The
// variables in set are applied after the removals, so a case can bring back one that was removed.
ProgramRun runProgram(const char* program, const QStringList& args,
                      const QList<std::pair<QString, QString>>& set = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this the developer's own desktop session would reach the program and the cases
    // without a display would find one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    for (const auto& [name, value] : set) env.insert(name, value);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(program), args);
    ProgramRun r;
    // Also false if the program could not be started. A program that hangs is killed and waited
    // for, so the QProcess is not destroyed while its child still runs.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // Kept apart from the exit code, which means something only after a normal exit.
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// runProgram leaves no display set, so these answers have to come before Qt tries to connect to
// one.
TEST(Programs, AnswerHelpAndVersionWithoutADisplay) {
    for (auto [program, name] :
         {std::pair{WB_PROGRAM_EJ, "WorkbenchEJ"}, std::pair{WB_PROGRAM_JE, "WorkbenchJE"}}) {
        const ProgramRun help = runProgram(program, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << name;
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: %1 ").arg(name)))
            << help.out.toStdString();
        // Requested answers go to standard output and leave standard error empty; the bad option
        // below does the reverse.
        EXPECT_EQ(help.err, "");

        const ProgramRun version = runProgram(program, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << name;
        EXPECT_EQ(version.out, QStringLiteral("%1 %2\n").arg(name, WB_VERSION));

        const ProgramRun bad = runProgram(program, {"--frobnicate"});
        EXPECT_FALSE(bad.crashed);
        // The exit code tells the failures apart: 2 for a bad command line, 1 for a missing
        // display.
        EXPECT_EQ(bad.exitCode, 2) << name;
        EXPECT_EQ(bad.out, "");
        EXPECT_TRUE(
            bad.err.startsWith(QStringLiteral("%1: Unknown option 'frobnicate'.").arg(name)))
            << bad.err.toStdString();
    }
}

TEST(Programs, SayWhenThereIsNoDisplay) {
    // A fresh, empty directory, so the Wayland name below cannot meet a real socket.
    QTemporaryDir runtime;
    struct Case {
        QList<std::pair<QString, QString>> env;
        QStringList args;
        QString reason;
    };
    // The reason lists only the servers that matter: both by default, X alone once "xcb" is named.
    // In the last case DISPLAY is ":0" but the reason must name ":4712", which shows that the
    // option won even on a machine where display 0 answers.
    const Case cases[] = {
        {{}, {}, "(DISPLAY is not set; WAYLAND_DISPLAY is not set)"},
        // X named explicitly: still a clear line, not Qt's abort.
        {{{"QT_QPA_PLATFORM", "xcb"}}, {}, "(DISPLAY is not set)"},
        // No X server listens on display 4711, no compositor on the Wayland name.
        {{{"DISPLAY", ":4711"},
          {"WAYLAND_DISPLAY", "wb-none"},
          {"XDG_RUNTIME_DIR", runtime.path()}},
         {},
         "no X server answers on DISPLAY \":4711\""},
        // -display names the X display in place of DISPLAY.
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}},
         {"-display", ":4712"},
         "no X server answers on DISPLAY \":4712\""},
    };
    for (const Case& c : cases) {
        const ProgramRun r = runProgram(WB_PROGRAM_EJ, c.args, c.env);
        EXPECT_FALSE(r.crashed);  // no abort from Qt's platform plug-in
        EXPECT_EQ(r.exitCode, 1);
        // A single line also proves that Qt added no messages of its own.
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("WorkbenchEJ: no display to show windows on ("))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("QT_QPA_PLATFORM=offscreen")) << r.err.toStdString();
    }
}

TEST(Programs, StartWithAChosenPlatformAndSayWhichDocumentCannotBeOpened) {
    // -platform on the command line stands for QT_QPA_PLATFORM.
    const ProgramRun r =
        runProgram(WB_PROGRAM_JE, {"-platform", "offscreen", "--smoke-test", "notes.jtf"});
    // A document that cannot be opened does not stop the program: the window still appears and the
    // exit code is 0, with the failure told on standard error.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("window: WorkbenchJE\n")) << r.out.toStdString();
    // The program inherits this test's current directory, so the relative name resolves to the
    // path built here.
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("WorkbenchJE: cannot open %1/notes.jtf: ").arg(QDir::currentPath())))
        << r.err.toStdString();
    // In the window too: the alert names the file and why.
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("alert: The document \u201cnotes.jtf\u201d could "
                                      "not be opened.\nNo such file: ")))
        << r.err.toStdString();
}

TEST(Programs, OpenATextFileNamedOnTheCommandLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("The first sentence. The second one.\n");
    // Closing writes out the buffered text before the program reads the file.
    file.close();
    const ProgramRun r = runProgram(WB_PROGRAM_EJ, {"-platform", "offscreen", "--smoke-test", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("window: WorkbenchEJ\n")) << r.out.toStdString();
    // The exit code alone would not reveal a failed open, since the program also returns 0 then;
    // the missing message is what shows that the file was read.
    EXPECT_FALSE(r.err.contains(QStringLiteral("cannot open"))) << r.err.toStdString();
}

}  // namespace
