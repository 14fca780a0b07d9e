#pragma once
// The program's stack: 8 MiB for the main thread and (through glibc's default, which it takes
// from the limit at start) for every thread made without an explicit size.
//
// The limit must be in place when the process starts: the kernel lays out the main thread's
// stack gap and glibc fixes the default thread stack size at exec. So when the soft limit is
// lower, ensureStackLimit() raises it and re-executes the program once with the same arguments.

#include <sys/resource.h>

#include <QString>

namespace wb {

inline constexpr rlim_t kStackLimit = 8 * 1024 * 1024;

enum class StackLimitAction {
    Keep,   // the soft limit is already kStackLimit or more (or unlimited)
    Raise,  // raise the soft limit to kStackLimit and re-execute
    Cannot  // the hard limit is below kStackLimit: raise the soft limit to it and go on
};

// What to do for the given soft and hard limits (RLIM_INFINITY for unlimited).
StackLimitAction stackLimitAction(rlim_t soft, rlim_t hard);

// Called first thing in main(). Returns when the limit is in place or cannot be raised (a
// message goes to the system log); otherwise raises it and re-executes the program, which does
// not return. The environment variable WB_STACK_REEXEC guards against a second re-execution.
void ensureStackLimit(char** argv);

// The current soft limit in bytes (RLIM_INFINITY when unlimited).
rlim_t currentStackLimit();

}  // namespace wb
