/*
 * Sends each message to the system log and stderr, or to a replacement sink alone when one is set,
 * with one mutex held throughout so that messages go out one at a time.
 */
#include "wb/system_log.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "wb/edition.h"

namespace wb {
namespace {

std::mutex gMutex;
std::function<void(const QString&)> gSink;  // protected by gMutex
bool gOpened = false;                       // protected by gMutex
QByteArray gIdent;                          // protected by gMutex; openlog keeps the pointer

}  // namespace

void systemLog(const QString& message) {
    std::lock_guard lock(gMutex);
    if (gSink) {
        // Runs with gMutex held, so a sink must not call systemLog.
        gSink(message);
        return;
    }
    if (!gOpened) {
        // Filled once: changing gIdent later could free the buffer openlog still points to.
        gIdent = Edition::programName().toUtf8();
        ::openlog(gIdent.constData(), LOG_PID, LOG_USER);
        gOpened = true;
    }
    const QByteArray utf8 = message.toUtf8();
    ::syslog(LOG_NOTICE, "%s", utf8.constData());
    std::fprintf(stderr, "%s[%d]: %s\n", gIdent.constData(), static_cast<int>(::getpid()),
                 utf8.constData());
    std::fflush(stderr);
}

void setSystemLogSinkForTesting(std::function<void(const QString&)> sink) {
    std::lock_guard lock(gMutex);
    // An empty function restores normal output.
    gSink = std::move(sink);
}

}  // namespace wb
