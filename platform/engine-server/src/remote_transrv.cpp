/*
 * Offers the engine's calls to a client process by sending each as a frame to the translation
 * server. A call writes its arguments, roundTrip() sends the frame and waits for the answer, and
 * outputs reach the caller only after the whole answer has been checked. The descriptor fd_, the
 * held lock frames and the count of answers still owed are shared by all calls. A transport
 * failure or malformed answer ends in broken(), which closes the connection and yields
 * kTSErrNoServer until connectToServer() is called again. After connecting, registerClient() has
 * to come before the other messages.
 */
#include "wb/engine_server/remote_transrv.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "wb/engine_server/wire.h"
#include "wb/local_channel.h"
#include "wb/system_log.h"

namespace wb::engine_server {

namespace {

// Starts a request with its message number, the field the server reads first; the caller adds the
// arguments in the order the server reads them.
WireWriter request(Message m) {
    WireWriter w;
    w.u16(uint16_t(m));
    return w;
}

// The answer read whole: every field present, nothing left over.
bool finished(const WireReader& r) { return r.ok() && r.atEnd(); }

// An output text of capacity cap read into a scratch buffer, NUL-terminated within cap.
struct TextOut {
    // The extra byte keeps the buffer non-empty even for a capacity of 0.
    explicit TextOut(uint32_t cap) : cap(cap), bytes(std::size_t(cap) + 1, '\0') {}
    uint32_t cap;
    std::vector<char> bytes;
    void read(WireReader& r) { r.buffer(bytes.data(), cap); }
    void copyTo(char* out) const {
        // With no room there is no last byte to terminate, and cap - 1 would wrap round to a huge
        // index.
        if (cap == 0) return;
        std::memcpy(out, bytes.data(), cap);
        // Forces the last byte to NUL if the text filled the buffer: with a capacity of 4, the
        // bytes abcd arrive as abc and a NUL. All cap bytes of out are written, so the caller's
        // buffer must really be that large.
        out[cap - 1] = bytes[cap - 1] == '\0' ? out[cap - 1] : '\0';
    }
};

}  // namespace

RemoteTranSrv::RemoteTranSrv(int timeoutMs) : timeoutMs_(timeoutMs) {}
RemoteTranSrv::~RemoteTranSrv() { close(); }

// A lost server is noticed by the message that meets the loss.
bool RemoteTranSrv::isConnected() const { return fd_ >= 0; }

// May be called at any time, also twice. Held frames and the answer count belong to the connection
// that ends here; carried over, they would send an old lock to the next server or make receive()
// swallow its first answer.
void RemoteTranSrv::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_.clear();
    pendingAnswers_ = 0;
}

// Drops any earlier connection, connects, takes over the descriptor and exchanges the greeting. On
// false no connection is left open, and the reason is stored if error is given.
bool RemoteTranSrv::connectToServer(const QString& channelName, QString* error) {
    close();
    logged_ = false;
    LocalConnection c = connectLocalChannel(channelName, timeoutMs_);
    if (!c.socket) {
        if (error) *error = c.error;
        return false;
    }
    // The messages wait for their answers without an event loop: the connection is used
    // directly, so that a message costs a write, a wait and a read rather than the socket
    // object's notifier and buffer work around each of them (several times the engine's own
    // time for a short sentence). The socket object lets go of its own descriptor.
    fd_ = ::fcntl(int(c.socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    // Must follow the duplication: abort() closes the socket object's own descriptor, and only the
    // duplicate keeps the connection alive.
    c.socket->abort();
    if (fd_ < 0) {
        if (error) *error = QStringLiteral("the translation server's connection cannot be kept");
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    // The greeting can use the ordinary round trip because close() has left nothing held and no
    // answers owed, so the first frame back is the greeting's answer.
    WireWriter hello;
    hello.u32(kProtocolMagic);
    hello.u16(kProtocolVersion);
    QByteArray answer;
    if (!roundTrip(hello, &answer)) {
        if (error) *error = QStringLiteral("the translation server did not answer");
        return false;
    }
    WireReader r(answer);
    const int32_t result = r.i32();
    const uint16_t version = r.u16();
    // The answer must be exactly a 0 result and this client's protocol version. Anything else
    // closes the connection.
    if (!finished(r) || result != 0 || version != kProtocolVersion) {
        broken(QStringLiteral("the translation server speaks another protocol"));
        if (error) *error = QStringLiteral("the translation server speaks another protocol");
        return false;
    }
    return true;
}

// Writes one log line per connection: later calls on the closed connection come here again but
// stay silent until connectToServer() resets logged_. It returns the error code so that callers
// can close and return in one statement.
int RemoteTranSrv::broken(const QString& why) {
    if (!logged_) {
        logged_ = true;
        wb::systemLog(QStringLiteral("TranSrv : connection lost: ") + why);
    }
    close();
    return kTSErrNoServer;
}

// Waits until the descriptor is ready or the deadline has passed. A hang-up or socket error also
// counts as ready; the send or recv that follows then meets it and reports it.
bool RemoteTranSrv::waitFor(short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd p{fd_, events, 0};
        // The time left is worked out afresh in each round, so signals that interrupt poll() do
        // not lengthen the wait. The upper bound keeps the 64-bit value within poll()'s int.
        const int n = ::poll(&p, 1, int(std::min<qint64>(deadline.remainingTime(), 1 << 30)));
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool RemoteTranSrv::send(const WireWriter& req, const QDeadlineTimer& deadline) {
    return sendBytes(req.frame(), deadline);
}

// Writes all the bytes or gives up the connection, since a frame sent in part would leave the
// server unable to find the next one. If the first call takes 6,000 of 10,000 bytes, the next goes
// on at byte 6,000.
bool RemoteTranSrv::sendBytes(const QByteArray& frames, const QDeadlineTimer& deadline) {
    if (fd_ < 0) {
        broken(QStringLiteral("not connected"));
        return false;
    }
    // A lock held back goes out in the same write as the message it brackets.
    const QByteArray bytes = held_.isEmpty() ? frames : held_ + frames;
    // Emptied as soon as the frames are copied into this write, so that the next message does not
    // send the same lock again.
    held_.clear();
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a server that has gone would raise SIGPIPE, which by
        // default ends the client process.
        const ssize_t n = ::send(fd_, bytes.constData() + done, std::size_t(bytes.size() - done),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket's buffer is full: wait for room within the same deadline, then send the
            // rest.
            if (!waitFor(POLLOUT, deadline)) {
                broken(QStringLiteral("sending timed out or failed"));
                return false;
            }
        } else {
            broken(QStringLiteral("the server closed the connection"));
            return false;
        }
    }
    return true;
}

// Sends without reading the answer, which is only counted as owed. The 0 returned therefore says
// nothing about the server's view: a refusal shows up at the next receive(), as a lost connection.
int RemoteTranSrv::sendAhead(const WireWriter& req) {
    if (!send(req, QDeadlineTimer(std::max(timeoutMs_, 1)))) return kTSErrNoServer;
    ++pendingAnswers_;
    return 0;
}

// Keeps the frame until the next sendBytes(), but counts its answer as owed at once. The
// connection is tested here because no write takes place that would notice a closed one.
int RemoteTranSrv::holdAhead(const WireWriter& req) {
    if (fd_ < 0) return broken(QStringLiteral("not connected"));
    held_ += req.frame();
    ++pendingAnswers_;
    return 0;
}

// One deadline covers both sending and waiting. The answers owed for frames sent ahead are
// consumed inside receive(), so *answer belongs to this request.
bool RemoteTranSrv::roundTrip(const WireWriter& req, QByteArray* answer) {
    // The floor of 1 ms keeps a timeout of 0 from expiring at once and one of -1 from becoming a
    // deadline that never expires.
    QDeadlineTimer deadline(std::max(timeoutMs_, 1));
    if (!send(req, deadline)) return false;
    FrameReader frames;
    if (!receive(frames, answer, deadline)) return false;
    // The frame reader ends with this call and would take any further bytes with it, so bytes
    // behind the answer are treated as a broken connection.
    if (frames.partial()) {
        broken(QStringLiteral("more than one answer"));
        return false;
    }
    return true;
}

// Returns the next answer that does not belong to a frame sent ahead. The caller owns the frame
// reader: a batch passes the same one each time, because one recv may bring several answers and
// the rest must be kept.
bool RemoteTranSrv::receive(FrameReader& frames, QByteArray* answer,
                            const QDeadlineTimer& deadline) {
    char chunk[16384];
    for (;;) {
        // Frames already buffered are taken before the socket is read; otherwise a batch could
        // wait for bytes that have arrived long ago.
        switch (frames.next(answer)) {
            case FrameReader::State::Frame: {
                // The server answers in order, so owed answers come first. After an unlock and a
                // lock sent ahead the count is 2: the first two frames are checked and dropped,
                // and the third is returned.
                if (pendingAnswers_ > 0) {
                    // The answer of a lock or unlock sent ahead: 0 or more, nothing else.
                    --pendingAnswers_;
                    WireReader r(*answer);
                    const int32_t result = r.i32();
                    if (!finished(r) || result < 0) {
                        broken(QStringLiteral("a lock or unlock sent ahead was refused"));
                        return false;
                    }
                    // Goes back to the outer loop and looks for the next frame in the buffer.
                    continue;
                }
                return true;
            }
            case FrameReader::State::Bad:
                broken(QStringLiteral("an answer over the frame limit"));
                return false;
            case FrameReader::State::NeedMore:
                // Leaves only the switch, so control falls through to the recv below.
                break;
        }
        // The descriptor is non-blocking: without data this fails with EAGAIN and waitFor() does
        // the waiting. A result of 0 means the server has closed its end and ends in the last
        // branch.
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            frames.append(QByteArray(chunk, qsizetype(n)));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(POLLIN, deadline)) {
                // waitFor() also returns false when poll() itself fails, so the deadline is asked
                // which of the two reasons to log.
                broken(deadline.hasExpired() ? QStringLiteral("no answer in time")
                                             : QStringLiteral("the server closed the connection"));
                return false;
            }
        } else {
            broken(QStringLiteral("the server closed the connection"));
            return false;
        }
    }
}

// For messages whose answer is nothing but a result code. An engine error is passed on and leaves
// the connection open; only a failed exchange or a malformed answer closes it.
int RemoteTranSrv::simple(const WireWriter& req) {
    QByteArray answer;
    if (!roundTrip(req, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t result = r.i32();
    if (!finished(r)) return broken(QStringLiteral("a malformed answer"));
    return result;
}

// Until this has succeeded the server refuses the other messages. The number that
// clientIDPublisher() returns is the one to pass as client below, as the server refuses any other.
int RemoteTranSrv::registerClient() { return simple(request(Message::RegisterClient)); }
int RemoteTranSrv::unregisterClient() { return simple(request(Message::UnregisterClient)); }
int RemoteTranSrv::clientIDPublisher() { return simple(request(Message::ClientIDPublisher)); }

// The engine is shared, so the result may be 0 because another client has already started it on
// the same path; a different path gets kTSErrArgument.
int RemoteTranSrv::TS_init(const std::string& homePath) {
    auto w = request(Message::Init);
    w.text(homePath);
    return simple(w);
}

// When pipelined, the lock is not sent yet and 0 only means it is held back. If another client has
// the engine, the wait then falls on the next message and counts against that message's timeout.
int RemoteTranSrv::TS_lock(int client) {
    auto w = request(Message::Lock);
    w.i32(client);
    return pipelined_ ? holdAhead(w) : simple(w);
}

// When pipelined, the unlock is written at once, not held back, so other clients need not wait for
// this one's next call. A lock still held goes out before it in the same write, which keeps the
// pair in order.
int RemoteTranSrv::TS_unlock() {
    const auto w = request(Message::Unlock);
    return pipelined_ ? sendAhead(w) : simple(w);
}

// Reads result, used length and text, the layout shared by the version, translation text and
// dictionary description answers. *length comes in as the capacity and goes out as the used
// length. A malformed answer gives kTSErrNoServer with the outputs untouched; closing the
// connection is left to the caller.
int RemoteTranSrv::readTextAnswer(const QByteArray& answer, uint32_t* length, char* text) {
    WireReader r(answer);
    const int32_t result = r.i32();
    const uint32_t used = r.u32();
    TextOut t(*length);
    t.read(r);
    // The used length is checked against the capacity, so the caller is not told of more bytes
    // than its buffer holds.
    if (!finished(r) || used > *length) return kTSErrNoServer;
    t.copyTo(text);
    *length = used;
    return result;
}

int RemoteTranSrv::TS_version(uint32_t* length, char* text) {
    // Null outputs are turned down before anything is sent, so the connection stays usable. The
    // calls below that need output pointers do the same.
    if (!length || !text) return kTSErrArgument;
    auto w = request(Message::Version);
    w.u32(*length);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    const int r = readTextAnswer(answer, length, text);
    return r == kTSErrNoServer ? broken(QStringLiteral("a malformed answer")) : r;
}

namespace {

// The fields of a TS_translateSimple answer; the outputs are written only by commit().
struct TranslateSimpleFields {
    explicit TranslateSimpleFields(uint32_t cap) : text(cap) {}
    // Reads in exactly the order in which the dispatcher writes a TranslateSimple answer. Errors
    // collect in the reader, so the caller tests once at the end.
    void read(WireReader& r) {
        result = r.i32();
        used = r.u32();
        text.read(r);
        r.phrase(&a);
        r.phrase(&b);
    }
    bool fits(uint32_t cap) const { return used <= cap; }
    // To be called only after the reader has finished cleanly and fits() has agreed. The phrases
    // are optional for the caller although they are present in each answer.
    int commit(uint32_t* length, char* tran, TRPhrase* origPhrase, TRPhrase* tranPhrase) const {
        text.copyTo(tran);
        *length = used;
        if (origPhrase) *origPhrase = a;
        if (tranPhrase) *tranPhrase = b;
        return result;
    }
    int32_t result = 0;
    uint32_t used = 0;
    TextOut text;
    TRPhrase a{}, b{};
};

// The fields of a TS_getInfo answer, likewise.
struct GetInfoFields {
    void read(WireReader& r) {
        result = r.i32();
        used = r.u32();
        r.info(scratch.get());
        r.phrase(&a);
        r.phrase(&b);
    }
    // Both lengths come from the wire. They are limited here because commit() uses scratch->length
    // as a copy size.
    bool fits() const { return used <= kTRInfoSize && scratch->length <= kTRInfoSize; }
    int commit(uint32_t* length, TRInfo* info, TRPhrase* first, TRPhrase* second) const {
        // Only what the caller's capacity holds is written.
        const uint32_t cap = std::min<uint32_t>(*length, kTRInfoSize);
        // A caller with room for 1,000 bytes and a record of 3,000 gets the first 1,000 bytes,
        // while info->length still says 3,000. The capacity has to be taken from *length before
        // that is overwritten.
        std::memcpy(info->data, scratch->data, std::min(scratch->length, cap));
        info->length = scratch->length;
        *length = used;
        if (first) *first = a;
        if (second) *second = b;
        return result;
    }
    int32_t result = 0;
    uint32_t used = 0;
    // Held on the heap, as the record is more than 64,000 bytes.
    std::unique_ptr<TRInfo> scratch = std::make_unique<TRInfo>();
    TRPhrase a{}, b{};
};

}  // namespace

// Checks everything before commit() writes, so on kTSErrNoServer the caller's text, length and
// phrases are as they were. The caller closes the connection.
int RemoteTranSrv::readTranslateSimpleAnswer(const QByteArray& answer, uint32_t* length,
                                             char* tran, TRPhrase* origPhrase,
                                             TRPhrase* tranPhrase) {
    WireReader r(answer);
    TranslateSimpleFields t(*length);
    t.read(r);
    if (!finished(r) || !t.fits(*length)) return kTSErrNoServer;
    return t.commit(length, tran, origPhrase, tranPhrase);
}

namespace {

// The arguments of TS_translateSimple (and of the message that adds the analysis data); 0, or
// the code of an argument that cannot be sent.
int translateRequest(WireWriter& w, int client, uint16_t kind, const char* orig,
                     const char* pattern, uint32_t capacity, const TRPhrase* origPhrase,
                     const TRPhrase* tranPhrase) {
    // A text must fit with its NUL, so kTRTextSize - 1 characters are the most. The server would
    // refuse the whole frame for a longer one; found here, it costs one call an error code and not
    // the connection.
    if (std::strlen(orig) >= kTRTextSize || (pattern && std::strlen(pattern) >= kTRTextSize))
        return kTSErrTooLong;
    w.i32(client);
    w.u16(kind);
    w.text(orig);
    // The server reads every field in any case, so a missing pattern is sent as an empty text and
    // a missing phrase as a zeroed one.
    w.text(pattern ? pattern : "");
    w.u32(capacity);
    w.phrase(origPhrase ? *origPhrase : TRPhrase{});
    w.phrase(tranPhrase ? *tranPhrase : TRPhrase{});
    return 0;
}

}  // namespace

// Sends all sentences in one write and then reads the answers. Three sentences make seven frames:
// translate, then unlock, lock, translate twice over. The lock before the first and the unlock
// after the last are the caller's business. The return value speaks of the connection; each
// sentence has its own result.
int RemoteTranSrv::translateBatch(int client, std::vector<BatchSentence>& sentences) {
    // The frames of every sentence that can be sent, each but the first after an unlock and a
    // lock of its own.
    QByteArray frames;
    std::vector<BatchSentence*> sent;
    for (BatchSentence& s : sentences) {
        // Set before anything is sent, so the sentences not yet answered when the connection fails
        // report the lost server.
        s.result = s.infoResult = kTSErrNoServer;
        if (!s.orig) {
            s.result = s.infoResult = kTSErrArgument;
            continue;
        }
        auto w = request(s.info ? Message::TranslateSimpleInfo : Message::TranslateSimple);
        // A sentence that cannot be sent gets its code and is left out; the others still go.
        if (const int bad = translateRequest(w, client, s.kind, s.orig, s.pattern, s.length,
                                             &s.origPhrase, &s.tranPhrase)) {
            s.result = s.infoResult = bad;
            continue;
        }
        if (s.info) w.u32(s.infoLength);
        // Tests what has been sent, not the loop index: if the first sentence was skipped, the
        // second becomes the first frame and must not have an unlock in front.
        if (!sent.empty()) {
            frames += request(Message::Unlock).frame();
            auto lock = request(Message::Lock);
            lock.i32(client);
            frames += lock.frame();
        }
        frames += w.frame();
        sent.push_back(&s);
    }
    // Not one sentence could be sent. That is no connection failure, so the call gives 0 and the
    // codes stand in the sentences.
    if (sent.empty()) return 0;
    if (!sendBytes(frames, QDeadlineTimer(std::max(timeoutMs_, 1)))) return kTSErrNoServer;
    FrameReader answers;
    QByteArray answer;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        BatchSentence& s = *sent[i];
        // The count grows just before each sentence is read. Adding all pairs at the start would
        // make receive() take translation answers for lock answers.
        if (i > 0) pendingAnswers_ += 2;  // the unlock and the lock before this sentence
        // Each sentence gets a full timeout of its own, so a long batch is not cut off by the time
        // the earlier sentences took.
        if (!receive(answers, &answer, QDeadlineTimer(std::max(timeoutMs_, 1))))
            return kTSErrNoServer;
        int r = 0;
        if (s.info) {
            r = readTranslateSimpleInfoAnswer(answer, &s.length, s.tran, &s.origPhrase,
                                              &s.tranPhrase, &s.infoResult, &s.infoLength,
                                              s.info, &s.first, &s.second);
        } else {
            r = readTranslateSimpleAnswer(answer, &s.length, s.tran, &s.origPhrase,
                                          &s.tranPhrase);
            // Without a request for analysis data the second result repeats the first.
            s.infoResult = r;
        }
        // Sentences already read keep their results; this one and the rest are left at
        // kTSErrNoServer.
        if (r == kTSErrNoServer) {
            s.infoResult = kTSErrNoServer;
            return broken(QStringLiteral("a malformed answer"));
        }
        s.result = r;
    }
    // After the last answer nothing may be left in the reader.
    if (answers.partial()) return broken(QStringLiteral("more than one answer"));
    return 0;
}

// *length is the capacity of tran on entry and the used length on return. pattern and both phrases
// may be null.
int RemoteTranSrv::TS_translateSimple(int client, uint16_t kind, const char* orig,
                                      const char* pattern, uint32_t* length, char* tran,
                                      TRPhrase* origPhrase, TRPhrase* tranPhrase) {
    if (!orig || !length || !tran) return kTSErrArgument;
    auto w = request(Message::TranslateSimple);
    if (const int bad = translateRequest(w, client, kind, orig, pattern, *length, origPhrase,
                                         tranPhrase))
        return bad;
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    const int r = readTranslateSimpleAnswer(answer, length, tran, origPhrase, tranPhrase);
    return r == kTSErrNoServer ? broken(QStringLiteral("a malformed answer")) : r;
}

int RemoteTranSrv::readGetInfoAnswer(const QByteArray& answer, uint32_t* length, TRInfo* info,
                                     TRPhrase* first, TRPhrase* second) {
    WireReader r(answer);
    GetInfoFields g;
    g.read(r);
    if (!finished(r) || !g.fits()) return kTSErrNoServer;
    return g.commit(length, info, first, second);
}

// Reads the translation half and the analysis half from one answer and checks both before either
// is written, so a fault in the second half leaves the translation outputs untouched too.
int RemoteTranSrv::readTranslateSimpleInfoAnswer(const QByteArray& answer, uint32_t* length,
                                                 char* tran, TRPhrase* origPhrase,
                                                 TRPhrase* tranPhrase, int* infoResult,
                                                 uint32_t* infoLength, TRInfo* info,
                                                 TRPhrase* first, TRPhrase* second) {
    WireReader r(answer);
    TranslateSimpleFields t(*length);
    t.read(r);
    GetInfoFields g;
    g.read(r);
    // If the translation itself failed, only its code is copied to *infoResult and the caller's
    // info, its length and its phrases stay as they were.
    if (!finished(r) || !t.fits(*length) || !g.fits()) return kTSErrNoServer;
    const int result = t.commit(length, tran, origPhrase, tranPhrase);
    *infoResult = result < 0 ? result : g.commit(infoLength, info, first, second);
    return result;
}

int RemoteTranSrv::TS_getInfo(int client, uint32_t* length, TRInfo* info, TRPhrase* first,
                              TRPhrase* second) {
    if (!length || !info) return kTSErrArgument;
    auto w = request(Message::GetInfo);
    w.i32(client);
    w.u32(*length);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    const int r = readGetInfoAnswer(answer, length, info, first, second);
    return r == kTSErrNoServer ? broken(QStringLiteral("a malformed answer")) : r;
}

// Does the work of TS_translateSimple and TS_getInfo in one exchange. A negative *infoResult
// beside a good return value means the translation is valid but its analysis data is not.
int RemoteTranSrv::translateSimpleWithInfo(int client, uint16_t kind, const char* orig,
                                           const char* pattern, uint32_t* length, char* tran,
                                           TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                           int* infoResult, uint32_t* infoLength, TRInfo* info,
                                           TRPhrase* first, TRPhrase* second) {
    if (!orig || !length || !tran || !infoResult || !infoLength || !info) return kTSErrArgument;
    auto w = request(Message::TranslateSimpleInfo);
    if (const int bad = translateRequest(w, client, kind, orig, pattern, *length, origPhrase,
                                         tranPhrase))
        return bad;
    w.u32(*infoLength);
    QByteArray answer;
    if (!roundTrip(w, &answer)) {
        *infoResult = kTSErrNoServer;
        return kTSErrNoServer;
    }
    const int r = readTranslateSimpleInfoAnswer(answer, length, tran, origPhrase, tranPhrase,
                                                infoResult, infoLength, info, first, second);
    // Both results report the loss, so a caller looking at only one of them still sees it.
    if (r == kTSErrNoServer) {
        *infoResult = kTSErrNoServer;
        return broken(QStringLiteral("a malformed answer"));
    }
    return r;
}

namespace {

// A TRInfo answer read into the caller's TRInfo within its capacity.
bool readInfoInto(WireReader& r, uint32_t capacity, TRInfo* info, TRInfo* scratch) {
    r.info(scratch);
    if (!r.ok()) return false;
    // The three limits are what arrived, what the caller has room for and what the record can
    // hold. The length stored below is the one that arrived, which may be larger than the number
    // of bytes copied.
    const uint32_t n = std::min({scratch->length, capacity, uint32_t(kTRInfoSize)});
    std::memcpy(info->data, scratch->data, n);
    info->length = scratch->length;
    return true;
}

}  // namespace

int RemoteTranSrv::TS_translate(int client, int maximum, uint16_t kind, const char* orig,
                                int* count, uint32_t* length, TRInfo* info,
                                TRPhrase* origPhrase) {
    if (!orig || !count || !length || !info) return kTSErrArgument;
    if (std::strlen(orig) >= kTRTextSize) return kTSErrTooLong;
    auto w = request(Message::Translate);
    w.i32(client);
    w.i32(maximum);
    w.u16(kind);
    w.text(orig);
    w.u32(*length);
    w.phrase(origPhrase ? *origPhrase : TRPhrase{});
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t result = r.i32();
    const int32_t n = r.i32();
    const uint32_t used = r.u32();
    auto scratch = std::make_unique<TRInfo>();
    // A second record is needed because the phrase comes after the analysis data: the caller's
    // record must not change until that last field has been read as well.
    auto copy = std::make_unique<TRInfo>();
    const bool infoOk = readInfoInto(r, std::min<uint32_t>(*length, kTRInfoSize), copy.get(),
                                     scratch.get());
    TRPhrase p{};
    r.phrase(&p);
    if (!infoOk || !finished(r) || used > kTRInfoSize)
        return broken(QStringLiteral("a malformed answer"));
    // Copies the caller's whole capacity, up to kTRInfoSize, and not just the bytes received.
    // *length is still the capacity here and is replaced afterwards.
    std::memcpy(info->data, copy->data, std::min<uint32_t>(*length, kTRInfoSize));
    info->length = copy->length;
    *count = n;
    *length = used;
    if (origPhrase) *origPhrase = p;
    return result;
}

int RemoteTranSrv::TS_setTran(int client, int index) {
    auto w = request(Message::SetTran);
    w.i32(client);
    w.i32(index);
    return simple(w);
}

int RemoteTranSrv::TS_getTrnTxt(int client, uint32_t* length, char* text) {
    if (!length || !text) return kTSErrArgument;
    auto w = request(Message::GetTrnTxt);
    w.i32(client);
    w.u32(*length);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    const int r = readTextAnswer(answer, length, text);
    return r == kTSErrNoServer ? broken(QStringLiteral("a malformed answer")) : r;
}

// The server remembers these letters and gives them to the engine again after another client has
// been served, so they need not be sent a second time.
int RemoteTranSrv::TS_setmode(int client, const char* modeLetters) {
    auto w = request(Message::SetMode);
    w.i32(client);
    w.text(modeLetters);
    return simple(w);
}

// No client ID is sent: the server files the choice under the connection. A later call with the
// same word and part of speech replaces the earlier one.
int RemoteTranSrv::TS_setYakuMode(const char* word, const char* partOfSpeech,
                                  const char* comment, const char* translation) {
    auto w = request(Message::SetYakuMode);
    w.text(word);
    w.text(partOfSpeech);
    w.text(comment);
    w.text(translation);
    return simple(w);
}

int RemoteTranSrv::TS_clearCache(int client) {
    auto w = request(Message::ClearCache);
    w.i32(client);
    return simple(w);
}

int RemoteTranSrv::TS_setDictName(int client, const char* dictionaryList) {
    auto w = request(Message::SetDictName);
    w.i32(client);
    w.text(dictionaryList);
    return simple(w);
}

int RemoteTranSrv::TS_setInfo(int client, const char* orig, const char* tran, uint32_t length,
                              const unsigned char* data, const TRPhrase* origPhrase,
                              const TRPhrase* tranPhrase) {
    // A length of 0 may come with a null pointer. A larger length than the record holds is turned
    // down before the copy below.
    if (length > kTRInfoSize || (length > 0 && !data)) return kTSErrArgument;
    auto w = request(Message::SetInfo);
    w.i32(client);
    w.text(orig);
    w.text(tran);
    // The wire form takes a whole record, so the separate length and bytes are put into one first.
    auto info = std::make_unique<TRInfo>();
    if (length > 0) std::memcpy(info->data, data, length);
    info->length = length;
    w.info(*info);
    w.phrase(origPhrase ? *origPhrase : TRPhrase{});
    w.phrase(tranPhrase ? *tranPhrase : TRPhrase{});
    return simple(w);
}

int RemoteTranSrv::TS_getEquiv(int client, int which, int position, int* wordNum,
                               uint32_t* length, TRRangeList* ranges) {
    if (!wordNum || !length || !ranges) return kTSErrArgument;
    auto w = request(Message::GetEquiv);
    w.i32(client);
    w.i32(which);
    w.i32(position);
    w.u32(*length);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t result = r.i32();
    const int32_t num = r.i32();
    const uint32_t used = r.u32();
    TRRangeList list{};
    r.rangeList(&list);
    // The list arrives whole whatever capacity was passed, so ranges must point to a full
    // TRRangeList and the used length is measured against that size.
    if (!finished(r) || used > sizeof(TRRangeList)) return broken(QStringLiteral("a malformed answer"));
    *wordNum = num;
    *length = used;
    *ranges = list;
    return result;
}

int RemoteTranSrv::TS_getHinshi(int client, int wordNum, int* count, uint32_t* length,
                                char* buffer) {
    if (!count || !length || !buffer) return kTSErrArgument;
    auto w = request(Message::GetHinshi);
    w.i32(client);
    w.i32(wordNum);
    w.u32(*length);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t result = r.i32();
    const int32_t n = r.i32();
    const uint32_t used = r.u32();
    // The extra byte keeps data() usable for a capacity of 0.
    std::vector<char> scratch(std::size_t(*length) + 1, '\0');
    r.buffer(scratch.data(), *length);
    if (!finished(r) || used > *length) return broken(QStringLiteral("a malformed answer"));
    // Uses *length while it is still the capacity, so all of the caller's buffer is written.
    // Unlike the text answers, no closing NUL is forced here.
    std::memcpy(buffer, scratch.data(), *length);
    *count = n;
    *length = used;
    return result;
}

int RemoteTranSrv::TS_setHinshi(int client, int wordNum, int hinshiNum) {
    auto w = request(Message::SetHinshi);
    w.i32(client);
    w.i32(wordNum);
    w.i32(hinshiNum);
    return simple(w);
}

int RemoteTranSrv::TS_getWord(int client, int wordNum, int* count, uint32_t* length,
                              TRInfo* info, int showAll) {
    if (!count || !length || !info) return kTSErrArgument;
    auto w = request(Message::GetWord);
    w.i32(client);
    w.i32(wordNum);
    w.u32(*length);
    w.i32(showAll);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t result = r.i32();
    const int32_t n = r.i32();
    const uint32_t used = r.u32();
    auto scratch = std::make_unique<TRInfo>();
    r.info(scratch.get());
    if (!finished(r) || used > kTRInfoSize) return broken(QStringLiteral("a malformed answer"));
    // Copies no more than arrived and no more than the caller has room for. info->length still
    // reports the full record, so it can exceed the bytes written.
    std::memcpy(info->data, scratch->data,
                std::min({scratch->length, *length, uint32_t(kTRInfoSize)}));
    info->length = scratch->length;
    *count = n;
    *length = used;
    return result;
}

int RemoteTranSrv::TS_setWord(int client, int wordNum, int yakuNum) {
    auto w = request(Message::SetWord);
    w.i32(client);
    w.i32(wordNum);
    w.i32(yakuNum);
    return simple(w);
}

int RemoteTranSrv::TS_canLearn(int client, int* flag) {
    if (!flag) return kTSErrArgument;
    auto w = request(Message::CanLearn);
    w.i32(client);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t result = r.i32();
    const int32_t f = r.i32();
    // The flag is written only after a complete answer; on a failure it keeps its value.
    if (!finished(r)) return broken(QStringLiteral("a malformed answer"));
    *flag = f;
    return result;
}

int RemoteTranSrv::TS_setLearn(int client, int on) {
    auto w = request(Message::SetLearn);
    w.i32(client);
    w.i32(on);
    return simple(w);
}

int RemoteTranSrv::TS_delLearn(int client, const char* word) {
    auto w = request(Message::DelLearn);
    w.i32(client);
    w.text(word);
    return simple(w);
}

// *start and *length go both ways: they are sent as given and replaced by the server's values. The
// word is empty when the result is 0 or below.
int RemoteTranSrv::TS_searchUnreg(int client, const char* text, uint16_t* start,
                                  uint16_t* length, char* word) {
    if (!text || !start || !length || !word) return kTSErrArgument;
    if (std::strlen(text) >= kTRTextSize) return kTSErrTooLong;
    auto w = request(Message::SearchUnreg);
    w.i32(client);
    w.text(text);
    w.u16(*start);
    w.u16(*length);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t result = r.i32();
    const uint16_t s = r.u16();
    const uint16_t n = r.u16();
    // The server sends no word longer than kWordMax with its NUL, so the caller's word buffer
    // needs 256 bytes to take any answer.
    const std::string found = r.text(kWordMax);
    if (!finished(r)) return broken(QStringLiteral("a malformed answer"));
    *start = s;
    *length = n;
    std::memcpy(word, found.c_str(), found.size() + 1);
    return result;
}

int RemoteTranSrv::TS_setDictDesc(const char* path, const char* description) {
    auto w = request(Message::SetDictDesc);
    w.text(path);
    w.text(description);
    return simple(w);
}

int RemoteTranSrv::TS_getDictDesc(const char* path, uint32_t* length, char* description) {
    if (!length || !description) return kTSErrArgument;
    auto w = request(Message::GetDictDesc);
    w.text(path);
    w.u32(*length);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    const int r = readTextAnswer(answer, length, description);
    return r == kTSErrNoServer ? broken(QStringLiteral("a malformed answer")) : r;
}

int RemoteTranSrv::TS_getDicKind(int client, const char* path) {
    auto w = request(Message::GetDicKind);
    w.i32(client);
    w.text(path);
    return simple(w);
}

int RemoteTranSrv::TS_referDict(const char* headword, uint32_t* size, TRInfo* result,
                                int referSysDict) {
    if (!size || !result) return kTSErrArgument;
    auto w = request(Message::ReferDict);
    w.text(headword);
    w.u32(*size);
    w.i32(referSysDict);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t code = r.i32();
    const uint32_t used = r.u32();
    auto scratch = std::make_unique<TRInfo>();
    r.info(scratch.get());
    if (!finished(r) || used > kTRInfoSize) return broken(QStringLiteral("a malformed answer"));
    // *size is still the capacity at this point; it becomes the used size only after the copy.
    std::memcpy(result->data, scratch->data,
                std::min({scratch->length, *size, uint32_t(kTRInfoSize)}));
    result->length = scratch->length;
    *size = used;
    return code;
}

// Common body of the five lookups below, which differ only in the message number. The result is
// bytes, not text: the whole capacity is copied as it came, with no NUL forced at the end as
// readTextAnswer() does.
int RemoteTranSrv::dictionaryBytes(uint16_t message, const char* key, uint32_t* size,
                                   unsigned char* result) {
    if (!size || !result) return kTSErrArgument;
    auto w = request(Message(message));
    w.text(key);
    w.u32(*size);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t code = r.i32();
    const uint32_t used = r.u32();
    std::vector<char> scratch(std::size_t(*size) + 1, '\0');
    r.buffer(scratch.data(), *size);
    // Rejects a used size above what the caller offered before anything is copied.
    if (!finished(r) || used > *size) return broken(QStringLiteral("a malformed answer"));
    std::memcpy(result, scratch.data(), *size);
    *size = used;
    return code;
}

int RemoteTranSrv::TS_getDict(const char* key, uint32_t* size, unsigned char* result) {
    return dictionaryBytes(uint16_t(Message::GetDict), key, size, result);
}
int RemoteTranSrv::TS_getDictTop(const char* key, uint32_t* size, unsigned char* result) {
    return dictionaryBytes(uint16_t(Message::GetDictTop), key, size, result);
}
int RemoteTranSrv::TS_getDictNext(const char* key, uint32_t* size, unsigned char* result) {
    return dictionaryBytes(uint16_t(Message::GetDictNext), key, size, result);
}
int RemoteTranSrv::TS_dispSrc(const char* key, uint32_t* size, unsigned char* result) {
    return dictionaryBytes(uint16_t(Message::DispSrc), key, size, result);
}
int RemoteTranSrv::TS_browseDict(const char* key, uint32_t* size, unsigned char* result) {
    return dictionaryBytes(uint16_t(Message::BrowseDict), key, size, result);
}

int RemoteTranSrv::TS_setDict(const char* dictionary, const TRInfo* data, int* lineNum) {
    // The length is tested before sending because the writer puts the length word in as it stands
    // but at most 64,000 bytes of data behind it.
    if (!data || data->length > kTRInfoSize) return kTSErrArgument;
    auto w = request(Message::SetDict);
    w.text(dictionary);
    w.info(*data);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t code = r.i32();
    const int32_t line = r.i32();
    if (!finished(r)) return broken(QStringLiteral("a malformed answer"));
    // The line number is optional for the caller, but it is read in any case, since finished()
    // demands that no field is left over.
    if (lineNum) *lineNum = line;
    return code;
}

int RemoteTranSrv::TS_delDict(const char* dictionary) {
    auto w = request(Message::DelDict);
    w.text(dictionary);
    return simple(w);
}

int RemoteTranSrv::TS_checkSrc(const char* source) {
    auto w = request(Message::CheckSrc);
    w.text(source);
    return simple(w);
}

// The request has no arguments. Either output may be null, and neither is written unless both
// values were read.
int RemoteTranSrv::TS_getDicInfo(int16_t* info, int16_t* yaku) {
    QByteArray answer;
    if (!roundTrip(request(Message::GetDicInfo), &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t code = r.i32();
    const int16_t a = r.i16();
    const int16_t b = r.i16();
    if (!finished(r)) return broken(QStringLiteral("a malformed answer"));
    if (info) *info = a;
    if (yaku) *yaku = b;
    return code;
}

int RemoteTranSrv::TS_getConjList(int client, const char* string, const char* word,
                                  uint32_t* size, TRInfo* result) {
    if (!size || !result) return kTSErrArgument;
    auto w = request(Message::GetConjList);
    w.i32(client);
    w.text(string);
    w.text(word);
    w.u32(*size);
    QByteArray answer;
    if (!roundTrip(w, &answer)) return kTSErrNoServer;
    WireReader r(answer);
    const int32_t code = r.i32();
    const uint32_t used = r.u32();
    auto scratch = std::make_unique<TRInfo>();
    r.info(scratch.get());
    if (!finished(r) || used > kTRInfoSize) return broken(QStringLiteral("a malformed answer"));
    // The same rule as in TS_referDict: the copy is limited by the capacity in *size, while the
    // record's own length is passed on unchanged.
    std::memcpy(result->data, scratch->data,
                std::min({scratch->length, *size, uint32_t(kTRInfoSize)}));
    result->length = scratch->length;
    *size = used;
    return code;
}

int RemoteTranSrv::TS_compile(const std::string& source, const std::string& dictionary) {
    auto w = request(Message::Compile);
    w.text(source);
    w.text(dictionary);
    return simple(w);
}

int RemoteTranSrv::TS_decompile(const std::string& dictionary) {
    auto w = request(Message::Decompile);
    w.text(dictionary);
    return simple(w);
}

}  // namespace wb::engine_server
