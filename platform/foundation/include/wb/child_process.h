#pragma once
// Running an outside program on a file the user opened (a converter, a filter) without letting
// it take the program down: a child process started with an argument vector (no shell), its
// standard input closed, its standard output collected up to a cap, its standard error drained
// and dropped, and killed when it takes longer than it may or gives more than the cap.
//
// Thread safety: runChild may be called from any thread; it blocks until the child is done.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wb {

struct ChildRun {
    enum class Outcome {
        Exited,         // the child exited on its own: exitCode holds its status
        NotStarted,     // error holds why
        TimedOut,       // killed after timeoutMs
        TooMuchOutput,  // killed once its output passed maxOutput
        Crashed,        // ended by a signal
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    QByteArray output;  // standard output (all of it when it exited)
    QString error;
    bool exitedWith(int status) const { return outcome == Outcome::Exited && exitCode == status; }
};

ChildRun runChild(const QString& program, const QStringList& arguments, int timeoutMs,
                  qint64 maxOutput);

}  // namespace wb
