/*
 * Runs a program to its end and collects its standard output, within a time limit and a size
 * limit. The call blocks its thread; the time limit counts from the moment the child has started,
 * and starting has a separate limit of five seconds.
 */
#include "wb/child_process.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>

namespace wb {

ChildRun runChild(const QString& program, const QStringList& arguments, int timeoutMs,
                  qint64 maxOutput) {
    ChildRun run;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(5000)) {
        run.error = process.errorString();
        process.kill();
        process.waitForFinished(2000);
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    while (true) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            run.outcome = ChildRun::Outcome::TimedOut;
            break;
        }
        // Waits in slices of at most 100 ms, so that output is drained and its size checked while
        // the child still runs.
        const bool finished = process.waitForFinished(int(std::min<qint64>(left, 100)));
        run.output += process.readAllStandardOutput();
        process.readAllStandardError();  // drained: a chatty child must not block
        if (run.output.size() > maxOutput) {
            run.outcome = ChildRun::Outcome::TooMuchOutput;
            break;
        }
        if (finished || process.state() == QProcess::NotRunning) {
            // Picks up what arrived between the last read and the end of the child, so the size is
            // checked again.
            run.output += process.readAllStandardOutput();
            if (run.output.size() > maxOutput) {
                run.outcome = ChildRun::Outcome::TooMuchOutput;
            } else if (process.exitStatus() != QProcess::NormalExit) {
                run.outcome = ChildRun::Outcome::Crashed;
            } else {
                run.outcome = ChildRun::Outcome::Exited;
                run.exitCode = process.exitCode();
            }
            return run;
        }
    }
    // Reached after a timeout or too much output; the partial output is dropped, so callers get
    // none.
    process.kill();
    process.waitForFinished(2000);
    run.output.clear();
    return run;
}

}  // namespace wb
