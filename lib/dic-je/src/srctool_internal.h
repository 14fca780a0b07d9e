#pragma once
// What the library's own tools use of the source-tool helpers beyond the C interface: the
// tool lock and the unwinding printers.

#include <mutex>
#include <stdexcept>

namespace wb::dicje {

// The lock of the process-wide tool state (output stream, error environment, feature marks,
// code map of the source reader). Held by a converter or reader for its whole run; the
// exported functions that touch that state take it too.
std::recursive_mutex& toolMutex();

// Thrown by the unwinding printers; the source reader's entry loop catches it, abandons the
// entry and goes on with the next.
struct SourceRecovery : std::exception {
    const char* what() const noexcept override { return "source entry abandoned"; }
};

// A warning of the caller's own text: "%s:%d %s" and the echo of the line, as output_errstr
// does for an error.
void output_warnstr(const char* message);

// The unwinding printers: they report (counting an error) and throw SourceRecovery.
[[noreturn]] void p_errno(int message);
[[noreturn]] void p_error(const char* message);
[[noreturn]] void p_errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void p_errorl(int line, const char* text, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace wb::dicje
