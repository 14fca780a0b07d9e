/*
 * Turns the argument list into a CommandLine that tells runWorkbench what to do: print help or the
 * version, fail with a message, or run with the flags and documents given. It works before any
 * application object exists, so nothing here may need one, and it prints nothing and never exits:
 * texts go back in the result for the caller to write. Qt's own options are declared from a table
 * beside the program's, since an undeclared option makes the whole parse fail.
 */
#include "wb/app/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace wb {
namespace {

// Qt's own options, as QGuiApplication and QApplication read them from argv. They are declared
// (hidden) so that the parser accepts them; Qt takes them out of argv itself.
struct QtOption {
    const char* name;
    // Must be right for each option: were "style" marked false, "-style fusion" would leave
    // "fusion" behind as a document to open.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"display", true},
    {"geometry", true},        {"style", true},
    {"stylesheet", true},      {"session", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"name", true},
    {"visual", true},          {"cmap", false},
};

}  // namespace

// The order of the checks decides what wins: a parse error beats --help, and --help beats
// --version. The flags and documents are filled in only when none of these returned early.
CommandLine parseCommandLine(const QStringList& arguments, const QString& programName,
                             const QString& version) {
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style): read them as such, not as runs of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("%1: a translation workbench (%2).\nQt's own options (-platform, -style, "
                       "-display, ...) are accepted as well.")
            .arg(programName, programName.endsWith(QLatin1String("JE"))
                                  ? QStringLiteral("Japanese to English")
                                  : QStringLiteral("English to Japanese")));
    // Not addHelpOption(): its --help-all needs a QCoreApplication, and this runs before one.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Show the version and exit."));
    QCommandLineOption smokeTest(QStringLiteral("smoke-test"),
                                 QStringLiteral("Quit once the window is shown (for checks)."));
    // Hidden options are left out of the help text but parsed like the others.
    smokeTest.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(help);
    parser.addOption(versionOption);
    parser.addOption(smokeTest);
    // Services.
    const QCommandLineOption serviceTranslate(
        QStringLiteral("service-translate"),
        QStringLiteral("Translate standard input (the clipboard when it is empty) with the running "
                       "program, starting one when needed, and print the translation."));
    QCommandLineOption serviceStarted(QStringLiteral("service-started"),
                                      QStringLiteral("Started for a Services request."));
    serviceStarted.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(serviceTranslate);
    parser.addOption(serviceStarted);
    for (const QtOption& q : kQtOptions) {
        // A non-empty value name is what makes the parser expect a value; the word itself is never
        // shown, as the option is hidden.
        QCommandLineOption option(QString::fromLatin1(q.name), QString(),
                                  q.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Serves the help text only; the parser collects positional arguments whether declared or not.
    parser.addPositionalArgument(QStringLiteral("documents"),
                                 QStringLiteral("Translation documents to open."),
                                 QStringLiteral("[document ...]"));

    CommandLine result;
    // parse() only reports failure, whereas process() would print the error and end the program
    // itself.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Fail;
        result.text = QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                          .arg(programName, parser.errorText());
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowHelp;
        // The parser names the executable after a running application's first argument, when
        // there is one, else writes a placeholder: the usage line names the program either way.
        result.text = parser.helpText();
        const qsizetype from = result.text.indexOf(QLatin1String("Usage: "));
        const qsizetype options = result.text.indexOf(QLatin1String(" [options]"), from);
        // 7 is the length of "Usage: ". For "Usage: foo [options]" options is 10, so the 3
        // characters of "foo" are replaced. Text of another shape is left as it is.
        if (from == 0 && options > 0) result.text.replace(7, options - 7, programName);
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.action = CommandLine::Action::ShowVersion;
        result.text = QStringLiteral("%1 %2\n").arg(programName, version);
        return result;
    }
    // The flags are not checked against each other here; runWorkbench acts on serviceTranslate
    // first and returns.
    result.smokeTest = parser.isSet(smokeTest);
    result.serviceTranslate = parser.isSet(serviceTranslate);
    result.serviceStarted = parser.isSet(serviceStarted);
    // Empty when the option is not given. Qt reads the same options again from argv; these copies
    // are for the display check made before that.
    result.platform = parser.value(QStringLiteral("platform"));
    result.display = parser.value(QStringLiteral("display"));
    const QDir here = QDir::current();
    // Paths become absolute against the current folder: "../a" given in /home/u becomes "/home/a".
    // Whether the file exists is not checked here.
    for (const QString& path : parser.positionalArguments())
        result.documents.append(QDir::cleanPath(here.absoluteFilePath(path)));
    return result;
}

}  // namespace wb
