#pragma once
// The program's system log: one line of diagnostics to syslog (facility user, level
// notice, identified by the program name) and to stderr as "<program>[<pid>]: <message>".
// Callers give the class prefix themselves, so that a line names the part that wrote it:
//
//   wb::systemLog(QStringLiteral("TranManager : translateSimple error!"));
//
// Messages are diagnostics for maintainers, never for the user (those go through showAlert).
// Thread safety: may be called from any thread; lines never interleave.

#include <QString>
#include <functional>

namespace wb {

void systemLog(const QString& message);

// Tests only: while set, messages go to `sink` instead of syslog and stderr; an empty function
// restores the default.
void setSystemLogSinkForTesting(std::function<void(const QString&)> sink);

}  // namespace wb
