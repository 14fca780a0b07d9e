/*
 * Forks a child that owns a Unix-domain listener under another user id, and steers it through
 * three pipes. The child sends one byte on the ready pipe once it listens, watches the control
 * pipe for the parent closing it, and then writes its byte count to the result pipe. The
 * constructor waits for the first signal; stop() triggers the second, collects the third and reaps
 * the child.
 */
#include "wb/testsupport/foreign_listener.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace wb::testsupport {

namespace {

// The child's whole life: system calls only (the parent may have threads).
[[noreturn]] void runChild(const std::string& path, bool bindAsRoot, uid_t uid, int ready, int control,
                           int result) {
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The >= leaves room for the terminating NUL that the copy below includes.
    if (path.size() >= sizeof address.sun_path) _exit(2);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) _exit(2);
    const auto bindIt = [&] {
        return ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    if (bindAsRoot && !bindIt()) _exit(2);
    // The group goes first: after setuid() the process no longer has the right to change it.
    if (::setgid(uid) != 0 || ::setuid(uid) != 0) _exit(3);
    if (!bindAsRoot && !bindIt()) _exit(2);
    // The peer credentials a client sees are those of the process calling listen().
    if (::listen(listener, 8) != 0) _exit(2);
    const char one = 1;
    if (::write(ready, &one, 1) != 1) _exit(2);

    constexpr int kMaxConnections = 16;
    pollfd fds[2 + kMaxConnections];
    int count = 2;
    fds[0] = {control, POLLIN, 0};
    fds[1] = {listener, POLLIN, 0};
    long received = 0;
    char buffer[4096];
    for (;;) {
        // An interrupted poll is simply repeated; revents is not looked at after a failure.
        if (::poll(fds, nfds_t(count), -1) < 0) continue;
        if (fds[0].revents != 0) break;  // the parent closed its end: stop
        if ((fds[1].revents & POLLIN) && count < 2 + kMaxConnections) {
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) fds[count++] = {connection, POLLIN, 0};
        }
        for (int i = 2; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                received += n;
                continue;
            }
            ::close(fds[i].fd);
            // Moves the last entry into the freed slot and steps back so that it is examined too.
            // With count 5 and i 2, entry 4 lands in slot 2, count becomes 4, and the loop visits
            // slot 2 again.
            fds[i--] = fds[--count];
        }
    }
    if (::write(result, &received, sizeof received) != ssize_t(sizeof received)) _exit(2);
    _exit(0);
}

}  // namespace

bool ForeignListener::possible() { return ::geteuid() == 0; }

ForeignListener::ForeignListener(const std::string& path, bool bindAsRoot, uid_t uid) : path_(path) {
    int ready[2], control[2], result[2];
    if (!possible() || ::pipe2(ready, O_CLOEXEC) != 0) return;
    if (::pipe2(control, O_CLOEXEC) != 0 || ::pipe2(result, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(control[1]);
        ::close(result[0]);
        // The child must have closed its own copy of control[1] by now, or the parent closing the
        // other copy would not raise a hang-up here.
        runChild(path, bindAsRoot, uid, ready[1], control[0], result[1]);
    }
    ::close(ready[1]);
    ::close(control[0]);
    ::close(result[1]);
    control_ = control[1];
    result_ = result[0];
    if (pid_ < 0) {
        ::close(ready[0]);
        return;
    }
    // One byte once it listens; end of file when it failed.
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    listening_ = ::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
}

ForeignListener::~ForeignListener() { stop(); }

long ForeignListener::stop() {
    // Nothing was started, or an earlier stop() already finished; this lets the destructor call
    // stop() unconditionally.
    if (pid_ <= 0) return -1;
    ::close(control_);
    long received = -1;
    pollfd wait{result_, POLLIN, 0};
    // A child that died early closes the pipe, so poll() returns at once and the read comes up
    // short; the 10-second limit covers a child that hangs.
    if (::poll(&wait, 1, 10000) != 1 || ::read(result_, &received, sizeof received) != ssize_t(sizeof received)) {
        ::kill(pid_, SIGKILL);
        received = -1;
    }
    ::close(result_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    // The other user may not remove its socket from where it was put.
    if (listening_) ::unlink(path_.c_str());
    return received;
}

}  // namespace wb::testsupport
