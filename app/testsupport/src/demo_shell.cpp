/*
 * Turns SIGTERM into an ordinary Qt event: the signal handler writes one byte into a socket pair,
 * and a notifier on the other end finishes the application from its event loop.
 */
#include "wb/apptest/demo_shell.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace wb::apptest {
namespace {
int gFds[2] = {-1, -1};

// Only async-signal-safe calls are allowed in a handler; write is one, quitting Qt is not.
void onTerm(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gFds[0], &byte, 1);
}
}  // namespace

void endOnSigterm(QCoreApplication& app, OnSigterm how) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gFds) != 0) return;
    auto* notifier = new QSocketNotifier(gFds[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [how] {
        if (how == OnSigterm::Exit) QCoreApplication::exit(0);
        else QCoreApplication::quit();
    });
    // Installed last, so the handler never runs before its socket exists.
    struct sigaction sa {};
    sa.sa_handler = onTerm;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace wb::apptest
