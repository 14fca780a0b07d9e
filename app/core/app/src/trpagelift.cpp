/*
 * Gets the text of a document by running a separate helper program and taking its output.
 * stringWithPath builds on stringDataWithPath, which checks that the helper can run, passes the
 * path as the last argument and turns the outcome into bytes or a readable reason. The program,
 * arguments and limits come from one shared Child record, so a change there affects later calls. A
 * second class answers whether its plug-in loads.
 */
#include "wb/app/trpagelift.h"

#include <QFileInfo>

#include "wb/child_process.h"
#include "wb/install_paths.h"
#include "wb/plugin_loader.h"

namespace {

QString program() {
    const TRPagelift::Child& child = TRPagelift::child();
    return child.program.isEmpty() ? wb::helperProgram(QStringLiteral("Pagelift")) : child.program;
}

}  // namespace

TRPagelift::Child& TRPagelift::child() {
    static Child child;
    return child;
}

bool TRPagelift::isAvailable() { return QFileInfo(program()).isExecutable(); }

std::optional<QByteArray> TRPagelift::stringDataWithPath(const QString& path, QString* errorMsg) {
    // A missing helper returns nothing and leaves errorMsg untouched, unlike the failures below.
    if (!isAvailable()) return std::nullopt;
    const Child& c = child();
    const wb::ChildRun run =
        wb::runChild(program(), c.arguments + QStringList{path}, c.timeoutMs, c.maxOutput);
    QString reason;
    switch (run.outcome) {
    case wb::ChildRun::Outcome::Exited:
        // 0: the text; 1: the filter's reason for refusing the file.
        if (run.exitCode == 0) return run.output;
        // Exit code 1 without output, like other non-zero codes, falls back to the general reason.
        if (run.exitCode == 1 && !run.output.isEmpty())
            reason = QString::fromUtf8(run.output);
        else
            reason = QStringLiteral("The PDF filter could not read the file.");
        break;
    case wb::ChildRun::Outcome::NotStarted:
        reason = QStringLiteral("The PDF filter could not be started: ") + run.error;
        break;
    case wb::ChildRun::Outcome::Crashed:
        reason = QStringLiteral("The PDF filter stopped on this file: it may be damaged.");
        break;
    case wb::ChildRun::Outcome::TimedOut:
        reason = QStringLiteral("The PDF filter took too long on this file.");
        break;
    case wb::ChildRun::Outcome::TooMuchOutput:
        reason = QStringLiteral("The PDF filter gave too much text for one document.");
        break;
    }
    if (errorMsg) *errorMsg = reason;
    return std::nullopt;
}

std::optional<QString> TRPagelift::stringWithPath(const QString& path, QString* errorMsg) {
    std::optional<QByteArray> data = stringDataWithPath(path, errorMsg);
    if (!data) return std::nullopt;
    // Bytes that are not valid UTF-8 become replacement characters; they do not make the call
    // fail.
    return QString::fromUtf8(*data);
}

bool TRSweepfind::isAvailable() {
    return wb::PluginLoader::load(QStringLiteral("Sweepfind")) != nullptr;
}
