#pragma once
// A Unix-domain socket listener run by another user, for the tests that show a local channel
// refuses it. Needs root (the child process switches to the other user); possible() says
// whether it can run, so a test skips cleanly otherwise.
//
// The listener is a forked child: it binds the path (as root when bindAsRoot, so that it can
// sit in a folder only root's own user may write to; else after switching user), switches to
// `uid`, listens, accepts every connection and counts the bytes they send until stop().
//
// Thread safety: one thread.

#include <sys/types.h>

#include <string>

namespace wb::testsupport {

class ForeignListener {
public:
    static constexpr uid_t kNobody = 65534;

    // Running as root.
    static bool possible();

    ForeignListener(const std::string& path, bool bindAsRoot, uid_t uid = kNobody);
    ~ForeignListener();
    ForeignListener(const ForeignListener&) = delete;
    ForeignListener& operator=(const ForeignListener&) = delete;

    // The child listens at the path.
    bool listening() const { return listening_; }
    // Ends the child and removes its socket: the bytes it received from all connections, or -1
    // when it failed.
    long stop();

private:
    std::string path_;
    pid_t pid_ = -1;
    int control_ = -1;  // closing it tells the child to stop
    int result_ = -1;   // the child's count
    bool listening_ = false;
};

}  // namespace wb::testsupport
