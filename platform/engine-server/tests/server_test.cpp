// The server over real sockets: in a thread of this process (bad requests, the lock, several
// clients on the real engine) and as its own program (the channel and the server's life).
#include "wb/engine_server/server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <future>
#include <thread>

#include "bad_frames.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/engine_server/dispatcher.h"
#include "wb/engine_server/remote_transrv.h"
#include "wb/engine_server/wire.h"
#include "wb/local_channel.h"
#include "wb/testsupport/recording_transrv.h"

using wb::engine_server::RemoteTranSrv;
using wb::engine_server::TranSrvServer;
using wb::engine_server::WireWriter;

namespace {

// The server and its engine on a thread of their own, as the program runs them.
class ServerThread : public QThread {
public:
    // Takes a factory, not an engine, so that run() builds the engine and the server on the thread
    // that then uses them.
    ServerThread(std::function<std::unique_ptr<TRTranSrv>()> makeEngine,
                 TranSrvServer::Options options)
        : makeEngine_(std::move(makeEngine)), options_(std::move(options)) {}
    ~ServerThread() override {
        // quit() ends the event loop and wait() joins the thread, so run()'s engine and server are
        // gone before the members they were made from.
        quit();
        wait();
    }
    // Starts the thread and waits until the server listens.
    TranSrvServer::Start begin() {
        start();
        // A promise gives its future once, so begin() is for one call per object.
        return started_.get_future().get();
    }

protected:
    void run() override {
        // The server is built on the engine, so the engine is declared first and destroyed last.
        auto engine = makeEngine_();
        TranSrvServer server(*engine, options_);
        const auto result = server.start();
        // The result is set before exec(), which does not return until quit(); otherwise begin()
        // would block. Without a listening server there is no loop to run and the thread ends.
        started_.set_value(result);
        if (result == TranSrvServer::Start::Listening) exec();
    }

private:
    std::function<std::unique_ptr<TRTranSrv>()> makeEngine_;
    TranSrvServer::Options options_;
    std::promise<TranSrvServer::Start> started_;
};

TranSrvServer::Options options(const char* name) {
    TranSrvServer::Options o;
    o.channelName = QString::fromLatin1(name);
    // Short, so that the half-frame case is closed well within the 10 seconds the bad-request test
    // waits.
    o.frameTimeoutMs = 300;
    return o;
}

// Connects and registers, the two steps needed before other messages. The tests of a held lock
// pass a short time-out, in milliseconds, to see a request give up.
std::unique_ptr<RemoteTranSrv> client(const QString& name, int timeoutMs = 20000) {
    auto c = std::make_unique<RemoteTranSrv>(timeoutMs);
    QString error;
    EXPECT_TRUE(c->connectToServer(name, &error)) << error.toStdString();
    EXPECT_EQ(c->registerClient(), 0);
    return c;
}

QByteArray framed(const QByteArray& payload) {
    WireWriter w;
    w.u32(uint32_t(payload.size()));
    return w.bytes() + payload;
}

// One answer read from a raw socket.
QByteArray answerOf(QLocalSocket& s) {
    // The reader lives for one call, so bytes behind the first frame are lost; callers write one
    // request and read its answer before the next.
    wb::engine_server::FrameReader r;
    QByteArray frame;
    while (r.next(&frame) != wb::engine_server::FrameReader::State::Frame) {
        // After 10 seconds without data the answer is empty, which a WireReader turns into 0 for
        // the ID check to catch.
        if (!s.waitForReadyRead(10000)) return {};
        r.append(s.readAll());
    }
    return frame;
}

// The translation of a sentence and its phrase table, as hexadecimal text.
std::string translation(TRTranSrv& e, int client, const std::string& sentence) {
    TRText tran{};
    uint32_t length = kTRTextSize;
    TRPhrase op{}, tp{};
    // The lock is taken per sentence, not once for the whole run, so that other clients can come
    // in between two sentences.
    e.TS_lock(client);
    const int r = e.TS_translateSimple(client, 0, sentence.c_str(), "", &length, tran, &op, &tp);
    e.TS_unlock();
    if (r < 0) return "error " + std::to_string(r);
    // Hexadecimal keeps the translation's bytes printable and on one line, as the client process
    // needs for its output.
    return QByteArray(tran).toHex().toStdString() + " " +
           wb::testsupport::RecordingTranSrv::describe(&tp);
}

std::vector<std::string> sentences() {
    const char* subjects[] = {"The man", "My sister", "This program", "The old dog", "We"};
    const char* rests[] = {"reads a book.", "opens the window.", "saves the file.",
                           "likes green tea.", "walks to the station.", "writes a letter.",
                           "sees the red car.", "has two cats.", "uses the new computer.",
                           "plays the piano."};
    std::vector<std::string> out;
    // The subject changes slowest: entry 0 is "The man reads a book." and entry 10 "My sister
    // reads a book."
    for (const char* s : subjects)
        for (const char* r : rests) out.push_back(std::string(s) + " " + r);
    return out;  // 50
}

// A client's results for the sentences under a mode, in order.
std::vector<std::string> translateAll(TRTranSrv& e, int client, const char* mode) {
    // The mode is set once under a lock of its own. Over a server, the sentences after it rely on
    // that mode being put back when another client has used the engine meanwhile.
    e.TS_lock(client);
    e.TS_setmode(client, mode);
    e.TS_unlock();
    std::vector<std::string> out;
    for (const std::string& s : sentences()) out.push_back(translation(e, client, s));
    return out;
}

std::vector<std::string> inProcess(const char* mode) {
    wb::engine::TRTranEngineEJ engine;
    EXPECT_EQ(engine.TS_init(WB_TEST_ENGINE_HOME), 0);
    return translateAll(engine, 0, mode);
}

std::vector<std::string> overServer(const QString& name, const char* mode,
                                    bool pipelined = false) {
    // Each call has its own connection and so its own client ID and settings. These clients start
    // the engine on the same home, which the server accepts after the first start too.
    auto c = client(name);
    c->setPipelined(pipelined);
    const int id = c->clientIDPublisher();
    EXPECT_GT(id, 0);
    EXPECT_EQ(c->TS_init(WB_TEST_ENGINE_HOME), 0);
    return translateAll(*c, id, mode);
}

bool answers(const QString& name) {
    auto c = wb::connectLocalChannel(name, 1000);
    return c.socket != nullptr;
}

bool waitUntilAnswering(const QString& name) {
    for (int i = 0; i < 200; ++i) {
        if (answers(name)) return true;
        QThread::msleep(50);
    }
    return false;
}

QString socketPath(const QString& name) { return wb::localChannelPath(name); }

}  // namespace

TEST(TranSrvServer, BadRequestsCloseOnlyTheirConnection) {
    ServerThread server([] { return std::make_unique<wb::testsupport::RecordingTranSrv>(); },
                        options("transrv-bad"));
    ASSERT_EQ(server.begin(), TranSrvServer::Start::Listening);
    const QString name = QStringLiteral("transrv-bad");
    auto other = client(name);  // connected all along
    for (const BadFrame& c : badFrames()) {
        auto conn = wb::connectLocalChannel(name, 5000);
        ASSERT_TRUE(conn.socket) << c.name;
        QLocalSocket& s = *conn.socket;
        // The ID stays 0 for cases that stop before the registration; their frames do not use it.
        int id = 0;
        if (c.greet) {
            // Each answer is read before the next write, so the bad frame arrives after a finished
            // handshake.
            s.write(framed(hello().bytes()));
            answerOf(s);
        }
        if (c.registered) {
            s.write(framed(req(wb::engine_server::Message::RegisterClient).bytes()));
            answerOf(s);
            s.write(framed(req(wb::engine_server::Message::ClientIDPublisher).bytes()));
            wb::engine_server::WireReader r(answerOf(s));
            id = r.i32();
            ASSERT_GT(id, 0) << c.name;
        }
        // A payload from the function gets its true length, leaving only its content at fault; raw
        // bytes go out as they are.
        s.write(c.frame ? framed(c.frame(id)) : c.raw);
        s.flush();
        // The state is tested first because waitForDisconnected() returns false on a socket that
        // is already disconnected.
        EXPECT_TRUE(s.state() == QLocalSocket::UnconnectedState || s.waitForDisconnected(10000))
            << c.name << ": the connection stays open";
        // The others are still served, and a new client too.
        uint32_t length = 64;
        char version[64];
        EXPECT_EQ(other->TS_version(&length, version), 0) << c.name;
        auto next = client(name);
        EXPECT_GT(next->clientIDPublisher(), 0) << c.name;
    }
}

TEST(TranSrvServer, ALockedEngineMakesTheOthersWaitUntilItsHolderLeaves) {
    ServerThread server([] { return std::make_unique<wb::testsupport::RecordingTranSrv>(); },
                        options("transrv-lock"));
    ASSERT_EQ(server.begin(), TranSrvServer::Start::Listening);
    const QString name = QStringLiteral("transrv-lock");
    auto holder = client(name);
    ASSERT_EQ(holder->TS_lock(holder->clientIDPublisher()), 0);
    // 300 ms, against the default 20 seconds, so that the request times out while the lock is
    // held.
    auto waiting = client(name, 300);
    const int waitingId = waiting->clientIDPublisher();
    EXPECT_LT(waiting->TS_lock(waitingId), 0);  // times out
    EXPECT_EQ(waiting->TS_clearCache(waitingId), kTSErrNoServer);  // and stays broken
    // A patient client waits as long as the engine is held, and is served when its holder
    // leaves.
    auto patient = client(name);
    const int patientId = patient->clientIDPublisher();
    std::promise<int> asked;
    std::future<int> answered = asked.get_future();
    // The call blocks, so it runs on a thread of its own and hands its result over through the
    // promise.
    std::thread patientThread([&] { asked.set_value(patient->TS_clearCache(patientId)); });
    // Still unanswered after 300 ms: the request is held back, not refused.
    EXPECT_EQ(answered.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // The holder leaves without unlocking; closing its connection has to free the engine.
    holder->close();
    EXPECT_EQ(answered.get(), 0);
    patientThread.join();
    // Neither the request that timed out nor the patient client's may leave the engine locked, or
    // this lock would wait.
    auto later = client(name);
    EXPECT_EQ(later->TS_lock(later->clientIDPublisher()), 0);
    EXPECT_EQ(later->TS_unlock(), 0);
}

TEST(TranSrvServer, ClientsInterleavedGetWhatTheEngineGivesEachAlone) {
    ServerThread server([] { return std::make_unique<wb::engine::TRTranEngineEJ>(); },
                        options("transrv-two"));
    ASSERT_EQ(server.begin(), TranSrvServer::Start::Listening);
    const QString name = QStringLiteral("transrv-two");
    const auto plain = inProcess("");
    const auto polite = inProcess("D");
    ASSERT_NE(plain, polite);  // the modes differ, so a mix-up shows
    // Equal error texts would compare equal too, so the reference must be a real translation.
    ASSERT_EQ(plain[0].rfind("error", 0), std::string::npos) << plain[0];

    QProcess third;
    // This test program starts itself again; main() sees the first argument and runs as a client.
    // It is started before the two threads so that the three can overlap.
    third.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--transrv-client"), name, QStringLiteral("D")});
    std::vector<std::string> a, b;
    std::thread ta([&] { a = overServer(name, ""); });
    std::thread tb([&] { b = overServer(name, "D"); });
    ta.join();
    tb.join();
    ASSERT_TRUE(third.waitForFinished(120000));
    EXPECT_EQ(third.exitCode(), 0);
    const QList<QByteArray> lines = third.readAllStandardOutput().split('\n');
    std::vector<std::string> c;
    for (const QByteArray& l : lines)
        if (!l.isEmpty()) c.push_back(l.toStdString());
    EXPECT_EQ(a, plain);
    EXPECT_EQ(b, polite);
    EXPECT_EQ(c, polite);
}

TEST(TranSrvServer, PipelinedLocksGiveTheSameResultsAndKeepTheLockRules) {
    ServerThread server([] { return std::make_unique<wb::engine::TRTranEngineEJ>(); },
                        options("transrv-pipe"));
    ASSERT_EQ(server.begin(), TranSrvServer::Start::Listening);
    const QString name = QStringLiteral("transrv-pipe");
    const auto plain = inProcess("");
    const auto polite = inProcess("D");
    // A pipelined client beside a waiting one: each gets what the engine gives it alone.
    std::vector<std::string> a, b;
    std::thread ta([&] { a = overServer(name, "", true); });
    std::thread tb([&] { b = overServer(name, "D", false); });
    ta.join();
    tb.join();
    EXPECT_EQ(a, plain);
    EXPECT_EQ(b, polite);

    struct Case {
        const char* name;
        bool otherHoldsTheLock;  // else: an unlock without a lock
    };
    for (const Case c : {Case{"a held lock", true}, Case{"an unlock without a lock", false}}) {
        SCOPED_TRACE(c.name);
        auto holder = client(name);
        if (c.otherHoldsTheLock) {
            ASSERT_EQ(holder->TS_lock(holder->clientIDPublisher()), 0);
        }
        auto pipelined = client(name, 300);
        pipelined->setPipelined(true);
        const int id = pipelined->clientIDPublisher();
        // A pipelined lock or unlock returns 0 before its answer is read, so 0 here does not say
        // the server granted it.
        if (c.otherHoldsTheLock)
            EXPECT_EQ(pipelined->TS_lock(id), 0);  // sent ahead
        else
            EXPECT_EQ(pipelined->TS_unlock(), 0);
        // The message after it meets the wait or the refusal: no server, and it stays so.
        EXPECT_EQ(pipelined->TS_clearCache(id), kTSErrNoServer);
        EXPECT_FALSE(pipelined->isConnected());
        EXPECT_EQ(pipelined->TS_lock(id), kTSErrNoServer);
    }
}

TEST(TranSrvServer, PipelinedLockWithoutAMessageIsStillTakenAndGiven) {
    ServerThread server([] { return std::make_unique<wb::engine::TRTranEngineEJ>(); },
                        options("transrv-held"));
    ASSERT_EQ(server.begin(), TranSrvServer::Start::Listening);
    const QString name = QStringLiteral("transrv-held");
    auto pipelined = client(name);
    pipelined->setPipelined(true);
    const int id = pipelined->clientIDPublisher();
    auto other = client(name, 500);
    const int otherId = other->clientIDPublisher();
    // A lock with nothing between it and its unlock, then one bracketing a message: every
    // answer is read in its place, and the engine is free again after each unlock.
    EXPECT_EQ(pipelined->TS_lock(id), 0);
    EXPECT_EQ(pipelined->TS_unlock(), 0);
    EXPECT_EQ(pipelined->TS_lock(id), 0);
    EXPECT_EQ(pipelined->TS_clearCache(id), 0);
    EXPECT_EQ(pipelined->TS_unlock(), 0);
    // The other client does not pipeline, so this 0 is the server's own answer and shows the
    // engine is free.
    EXPECT_EQ(other->TS_lock(otherId), 0);
    EXPECT_EQ(other->TS_unlock(), 0);
    // A lock kept back goes out with the next message: while it is the pipelined client's, the
    // other waits, and a connection closed with a lock not yet written holds nothing.
    EXPECT_EQ(pipelined->TS_lock(id), 0);
    // Answered by the server, so the lock sent before it is held by now, and the other's request
    // has to wait.
    EXPECT_EQ(pipelined->TS_clearCache(id), 0);
    EXPECT_EQ(other->TS_clearCache(otherId), kTSErrNoServer);  // waited past its time-out
    EXPECT_EQ(pipelined->TS_unlock(), 0);
    EXPECT_EQ(pipelined->TS_lock(id), 0);
    pipelined->close();
    auto third = client(name, 2000);
    const int thirdId = third->clientIDPublisher();
    // The third client's 2 seconds would run out if the closed connection still held the engine.
    EXPECT_EQ(third->TS_lock(thirdId), 0);
    EXPECT_EQ(third->TS_clearCache(thirdId), 0);
}

TEST(TranSrvServer, SentencesSentTogetherGetWhatTheEngineGivesOneByOne) {
    ServerThread server([] { return std::make_unique<wb::engine::TRTranEngineEJ>(); },
                        options("transrv-batch"));
    ASSERT_EQ(server.begin(), TranSrvServer::Start::Listening);
    const QString name = QStringLiteral("transrv-batch");
    const auto plain = inProcess("");
    const auto polite = inProcess("D");
    struct Case {
        const char* name;
        bool pipelined;
        bool withInfo;
        std::size_t batch;
    };
    // The 50 sentences go as seven batches of 7 and one of 1, then as three of 16 and one of 2,
    // then as one of 50.
    for (const Case c : {Case{"waiting, translations only", false, false, 7},
                         Case{"pipelined, with the analysis data", true, true, 16},
                         Case{"pipelined, all at once", true, true, 50}}) {
        SCOPED_TRACE(c.name);
        // Another client translating in another mode meanwhile: the engine passes between the
        // two, and neither gets the other's mode.
        std::vector<std::string> other;
        std::thread t([&] { other = overServer(name, "D", true); });
        auto e = client(name);
        e->setPipelined(c.pipelined);
        const int id = e->clientIDPublisher();
        ASSERT_EQ(e->TS_init(WB_TEST_ENGINE_HOME), 0);
        // The mode is set under an earlier lock than the batches', so the server has to bring it
        // back if the other client came in between.
        ASSERT_EQ(e->TS_lock(id), 0);
        ASSERT_EQ(e->TS_setmode(id, ""), 0);
        ASSERT_EQ(e->TS_unlock(), 0);
        const auto all = sentences();
        std::vector<std::string> got;
        // The batch holds plain pointers into these; infos owns the data, which stays in place
        // when the vector grows.
        std::vector<std::unique_ptr<TRInfo>> infos;
        for (std::size_t first = 0; first < all.size(); first += c.batch) {
            std::vector<RemoteTranSrv::BatchSentence> batch(std::min(c.batch, all.size() - first));
            for (std::size_t i = 0; i < batch.size(); ++i) {
                // orig points into the strings of `all`, so `all` has to outlive the batch.
                batch[i].orig = all[first + i].c_str();
                if (c.withInfo) {
                    infos.push_back(std::make_unique<TRInfo>());
                    batch[i].info = infos.back().get();
                }
            }
            ASSERT_EQ(e->TS_lock(id), 0);
            ASSERT_EQ(e->translateBatch(id, batch), 0);
            ASSERT_EQ(e->TS_unlock(), 0);
            for (const auto& b : batch) {
                EXPECT_EQ(b.result, 0);
                if (c.withInfo) {
                    EXPECT_GT(b.info->length, 0u);
                }
                // The same form as translation() gives, so got can be compared with the one-by-one
                // results, in order across the batches.
                got.push_back(QByteArray(b.tran).toHex().toStdString() + " " +
                              wb::testsupport::RecordingTranSrv::describe(&b.tranPhrase));
            }
        }
        t.join();
        EXPECT_EQ(got, plain);
        EXPECT_EQ(other, polite);
        // The connection serves single messages after it.
        EXPECT_EQ(translation(*e, id, all[0]), plain[0]);
    }
}

TEST(TranSrvServer, ABatchCutShortKeepsWhatWasAnsweredAndMarksTheRest) {
    // A server that answers the greeting, the registration and the first two sentences of a
    // batch (with their unlock and lock), then closes the connection.
    wb::testsupport::RecordingTranSrv engine;
    engine.script.translation = "OK";
    // The real rules answer, but the test moves the bytes itself, which lets it stop at a chosen
    // point.
    wb::engine_server::Dispatcher dispatcher(engine);
    wb::LocalChannelServer listener;
    ASSERT_TRUE(listener.listen(QStringLiteral("transrv-cut")));
    std::thread clientThread;
    // The batch is shared with the client thread and is looked at again only after that thread's
    // join.
    std::vector<RemoteTranSrv::BatchSentence> batch(5);
    const char* texts[] = {"One.", "Two.", "Three.", "Four.", "Five."};
    int code = 0;
    clientThread = std::thread([&] {
        RemoteTranSrv e(5000);
        if (!e.connectToServer(QStringLiteral("transrv-cut"))) return;
        e.registerClient();
        const int id = e.clientIDPublisher();
        for (std::size_t i = 0; i < batch.size(); ++i) batch[i].orig = texts[i];
        batch[4].orig = nullptr;  // cannot be sent: answers its own code
        e.TS_lock(id);
        code = e.translateBatch(id, batch);
    });
    QLocalSocket* socket = nullptr;
    QObject::connect(&listener, &wb::LocalChannelServer::newConnection,
                     [&](QLocalSocket* s) { socket = s; });
    // newConnection arrives through the event loop, which this test has to run by hand; it tries
    // up to 500 times.
    for (int i = 0; i < 500 && !socket; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // The assertion below returns from the test, and destroying a thread not yet joined would end
    // the program.
    if (!socket) clientThread.join();
    ASSERT_NE(socket, nullptr);
    const int id = dispatcher.newClient();
    wb::engine_server::FrameReader frames;
    QByteArray frame;
    int translations = 0;
    while (translations < 2 && socket->state() == QLocalSocket::ConnectedState) {
        // With no whole frame yet, up to 100 ms are spent waiting for more bytes and the loop
        // tests the connection again.
        if (frames.next(&frame) != wb::engine_server::FrameReader::State::Frame) {
            socket->waitForReadyRead(100);
            frames.append(socket->readAll());
            continue;
        }
        const auto r = dispatcher.handle(id, frame);
        EXPECT_EQ(r.outcome, wb::engine_server::Dispatcher::Outcome::Reply) << r.why;
        if (r.outcome != wb::engine_server::Dispatcher::Outcome::Reply) break;
        WireWriter length;
        length.u32(uint32_t(r.reply.size()));
        socket->write(length.bytes() + r.reply);
        socket->flush();
        // The requests between, such as the unlock and lock, are answered but not counted; the
        // message number at the frame's start decides.
        if (wb::engine_server::WireReader(frame).u16() ==
            uint16_t(wb::engine_server::Message::TranslateSimple))
            ++translations;
    }
    // abort() drops bytes not yet written, so the second answer is given time to leave first.
    socket->waitForBytesWritten(1000);
    socket->abort();
    clientThread.join();
    // The call reports the lost connection although two sentences have their results.
    EXPECT_EQ(code, kTSErrNoServer);
    EXPECT_EQ(batch[0].result, 0);
    EXPECT_EQ(batch[1].result, 0);
    EXPECT_STREQ(batch[1].tran, "OK");
    EXPECT_EQ(batch[2].result, kTSErrNoServer);
    EXPECT_EQ(batch[3].result, kTSErrNoServer);
    EXPECT_STREQ(batch[3].tran, "");  // untouched
    // A null text has an error of its own, kept apart from the lost connection.
    EXPECT_EQ(batch[4].result, kTSErrArgument);
}

TEST(TranSrvProgram, OneCopyPerChannelAndItsLife) {
    const QString program = QStringLiteral(WB_TRANSRV_PROGRAM);
    const QString name = QStringLiteral("transrv-life");
    QProcess server;
    // The idle time of 3 seconds has to outlast the gaps between the checks below, in which no
    // client is connected.
    server.start(program, {QStringLiteral("--channel"), name, QStringLiteral("--idle-ms"),
                           QStringLiteral("3000")});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(waitUntilAnswering(name));
    // The socket lies in this user's runtime folder, open to nobody else.
    const QFileInfo socket(socketPath(name));
    EXPECT_EQ(socket.absolutePath(),
              QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("workbench")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(socket.absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second copy leaves the first alone and ends at once.
    EXPECT_EQ(QProcess::execute(program, {QStringLiteral("--channel"), name}), 0);
    EXPECT_EQ(server.state(), QProcess::Running);
    {
        // The braces end the client's connection before the wait for the server, whose idle time
        // can then run.
        auto c = client(name);
        EXPECT_GT(c->clientIDPublisher(), 0);
    }
    // Its last client gone, it ends after its idle time.
    ASSERT_TRUE(server.waitForFinished(30000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(socket.filePath()));
}

TEST(TranSrvProgram, AStaleSocketIsReplacedAndSigtermEndsCleanly) {
    const QString program = QStringLiteral(WB_TRANSRV_PROGRAM);
    const QString name = QStringLiteral("transrv-stale");
    // A socket left by a program that died: bound, never listened to.
    const QByteArray path = QFile::encodeName(socketPath(name));
    ASSERT_FALSE(path.isEmpty());
    ::unlink(path.constData());
    // bind() creates the file in the file system and close() does not remove it, which leaves a
    // path that exists with nobody behind it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(path)));

    QProcess server;
    server.start(program, {QStringLiteral("--channel"), name});
    ASSERT_TRUE(server.waitForStarted());
    // It can answer only if the stale file was replaced, since bind() fails on a path that exists.
    ASSERT_TRUE(waitUntilAnswering(name));
    server.terminate();  // SIGTERM
    ASSERT_TRUE(server.waitForFinished(30000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(path)));
}

TEST(TranSrvProgram, NoSafeRuntimeFolderNoServer) {
    const QString program = QStringLiteral(WB_TRANSRV_PROGRAM);
    // QTemporaryDir makes a folder for its owner alone; the chmod to 0755 below opens it to others
    // for reading.
    QTemporaryDir open;
    ASSERT_TRUE(open.isValid());
    ::chmod(QFile::encodeName(open.path()).constData(), 0755);
    struct Case {
        const char* name;
        bool set;
        QString folder;
    };
    const Case cases[] = {{"unset", false, {}}, {"open to others", true, open.path()}};
    for (const Case& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed in both cases, since this process's own value would otherwise reach the "unset"
        // one.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (c.set) env.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.folder);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {QStringLiteral("--channel"), QStringLiteral("transrv-none")});
        ASSERT_TRUE(p.waitForFinished(30000)) << c.name;
        EXPECT_EQ(p.exitCode(), 1) << c.name;
    }
    // A refused folder must be left as it was, with no subfolder or socket in it.
    EXPECT_TRUE(QDir(open.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A client in a process of its own: `--transrv-client <channel> <mode>` prints its results.
int main(int argc, char** argv) {
    // Qt's sockets and processes need an application object for their events, in the client branch
    // as in the tests.
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--transrv-client") {
        const auto results = overServer(QString::fromLocal8Bit(argv[2]), argv[3]);
        // One result per line, the form the parent test splits and compares.
        for (const std::string& r : results) std::printf("%s\n", r.c_str());
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
