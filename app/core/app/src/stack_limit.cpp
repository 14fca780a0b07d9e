/*
 * Makes the process run with a stack limit of at least kStackLimit where the hard limit allows it,
 * restarting the program once if the limit had to be raised.
 */
#include "wb/app/stack_limit.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "wb/system_log.h"

namespace wb {

// With kStackLimit at 8 MiB, a soft limit of 4 MiB gives Raise under a hard limit of 16 MiB and
// Cannot under one of 6 MiB.
StackLimitAction stackLimitAction(rlim_t soft, rlim_t hard) {
    if (soft == RLIM_INFINITY || soft >= kStackLimit) return StackLimitAction::Keep;
    if (hard != RLIM_INFINITY && hard < kStackLimit) return StackLimitAction::Cannot;
    return StackLimitAction::Raise;
}

rlim_t currentStackLimit() {
    rlimit lim{};
    if (::getrlimit(RLIMIT_STACK, &lim) != 0) return 0;
    return lim.rlim_cur;
}

void ensureStackLimit(char** argv) {
    static const char* const kGuard = "WB_STACK_REEXEC";
    rlimit lim{};
    if (::getrlimit(RLIMIT_STACK, &lim) != 0) return;
    switch (stackLimitAction(lim.rlim_cur, lim.rlim_max)) {
        // The guard is removed here so that programs started later do not inherit it.
        case StackLimitAction::Keep:
            ::unsetenv(kGuard);
            return;
        case StackLimitAction::Cannot:
            lim.rlim_cur = lim.rlim_max;
            ::setrlimit(RLIMIT_STACK, &lim);
            systemLog(QStringLiteral(
                          "TRApp : the stack limit cannot be raised to 8 MiB (hard limit %1 bytes)")
                          .arg(static_cast<qulonglong>(lim.rlim_max)));
            return;
        case StackLimitAction::Raise:
            break;
    }
    lim.rlim_cur = kStackLimit;
    if (::setrlimit(RLIMIT_STACK, &lim) != 0) {
        systemLog(QStringLiteral("TRApp : cannot raise the stack limit: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    // Limits survive exec, and glibc takes the default size of thread stacks from them at program
    // start, so new threads profit only after a restart. The guard prevents an endless loop if the
    // new process still sees a low limit.
    if (std::getenv(kGuard)) return;  // already re-executed once: go on with what we have
    ::setenv(kGuard, "1", 1);
    ::execv("/proc/self/exe", argv);
    // exec failed: the raised limit still serves the main thread's growth.
    systemLog(QStringLiteral("TRApp : cannot re-execute with the raised stack limit: %1")
                  .arg(QString::fromLocal8Bit(std::strerror(errno))));
    ::unsetenv(kGuard);
}

}  // namespace wb
