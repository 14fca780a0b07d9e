// The server's rules over bytes, on a recording engine: greeting and registration, the client
// ID, the lock, each client's settings given back to the engine, and what is refused.
#include "wb/engine_server/dispatcher.h"
#include "wb/engine_server/remote_transrv.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "bad_frames.h"
#include "wb/engine_server/wire.h"
#include "wb/testsupport/recording_transrv.h"

using wb::engine_server::Dispatcher;
using wb::engine_server::Message;
using wb::engine_server::WireReader;
using wb::engine_server::WireWriter;
using wb::testsupport::RecordingTranSrv;

namespace {

// One dispatcher on its own engine and log, with helpers that send a request as a client and
// return the number its reply begins with. The engine and the log are declared before d because d
// is built from the one and a callback that appends to the other.
struct Server {
    RecordingTranSrv engine;
    QStringList log;
    Dispatcher d{engine, [this](const QString& line) { log << line; }};

    // The payload goes in without a length in front; cutting frames is FrameReader's work.
    Dispatcher::Result send(int id, const WireWriter& w) { return d.handle(id, w.bytes()); }
    int result(int id, const WireWriter& w) {
        const Dispatcher::Result r = send(id, w);
        // ASSERT_EQ cannot be used in a function that returns a value, so a wrong outcome is
        // recorded and the read goes on.
        EXPECT_EQ(r.outcome, Dispatcher::Outcome::Reply) << r.why;
        WireReader in(r.reply);
        return in.i32();
    }
    // A greeted, registered client.
    int client() {
        const int id = d.newClient();
        // The order counts: a first frame that is no greeting is refused, and so is a message
        // before the registration.
        EXPECT_EQ(result(id, hello()), 0);
        EXPECT_EQ(result(id, req(Message::RegisterClient)), 0);
        return id;
    }
    int lock(int id) {
        auto w = req(Message::Lock);
        w.i32(id);
        return result(id, w);
    }
    int unlock(int id) { return result(id, req(Message::Unlock)); }
    int setMode(int id, const char* mode) {
        auto w = req(Message::SetMode);
        w.i32(id);
        w.text(mode);
        return result(id, w);
    }
    int translate(int id, const char* text) {
        // The fields in their order on the wire: client ID, a 16-bit value, the text, a second
        // text, the capacity for the translation and two phrase tables.
        auto w = req(Message::TranslateSimple);
        w.i32(id);
        w.u16(0);
        w.text(text);
        w.text("");
        w.u32(kTRTextSize);
        w.phrase(TRPhrase{});
        w.phrase(TRPhrase{});
        return result(id, w);
    }
};

}  // namespace

TEST(TranSrvDispatcher, ClientIDsAreDistinctAndPublished) {
    Server s;
    const int a = s.client();
    const int b = s.client();
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    // The request carries no ID; the dispatcher answers from the one passed to handle().
    EXPECT_EQ(s.result(a, req(Message::ClientIDPublisher)), a);
    EXPECT_EQ(s.result(b, req(Message::ClientIDPublisher)), b);
}

TEST(TranSrvDispatcher, EachClientsSettingsComeBackWhenTheEngineReturnsToIt) {
    Server s;
    const int a = s.client();
    const int b = s.client();
    s.lock(a);
    s.setMode(a, "D");
    auto yaku = req(Message::SetYakuMode);
    // This message carries four texts and no client ID, unlike the two set requests around it.
    for (const char* t : {"bank", "N", "", "ginkou"}) yaku.text(t);
    s.result(a, yaku);
    auto dicts = req(Message::SetDictName);
    dicts.i32(a);
    dicts.text("U01/home/u/a.udc");
    s.result(a, dicts);
    s.translate(a, "one");
    s.unlock(a);

    s.lock(b);  // b has no settings: only the cache is cleared
    s.translate(b, "two");
    s.unlock(b);
    // Only a's return is to be compared, so the calls of the first round are dropped.
    s.engine.clear();
    s.lock(a);
    s.translate(a, "three");
    s.unlock(a);
    s.lock(a);  // the engine is still a's: nothing sent again
    s.translate(a, "four");
    s.unlock(a);

    // a's return gives five calls: its three settings, the cache cleared and the translation. The
    // sixth is the translation of "four" alone.
    const std::vector<std::string> expected = {"TS_setmode", "TS_setYakuMode", "TS_setDictName",
                                               "TS_clearCache", "TS_translateSimple",
                                               "TS_translateSimple"};
    EXPECT_EQ(s.engine.messages(), expected);
    EXPECT_EQ(s.engine.last("TS_setmode")->args[1], "D");
    EXPECT_EQ(s.engine.last("TS_setDictName")->args[1], "U01/home/u/a.udc");
    EXPECT_EQ(s.engine.lockViolations(), 0);
}

TEST(TranSrvDispatcher, TheLockHoldsOtherClientsBackUntilReleased) {
    Server s;
    const int a = s.client();
    const int b = s.client();
    const int c = s.client();
    ASSERT_EQ(s.lock(a), 0);
    EXPECT_EQ(s.d.lockOwner(), a);
    auto w = req(Message::Lock);
    w.i32(b);
    // send() is used here, since result() expects a reply and a held lock gives Wait.
    EXPECT_EQ(s.send(b, w).outcome, Dispatcher::Outcome::Wait);
    s.d.dropClient(a);  // a's end releases its lock
    EXPECT_EQ(s.d.lockOwner(), 0);
    EXPECT_FALSE(s.engine.locked());
    // b's request is handed in again after its Wait, and now it is granted.
    EXPECT_EQ(s.lock(b), 0);
    auto unregister = req(Message::UnregisterClient);
    // b still holds the lock when it unregisters, so c's lock below succeeds only if that released
    // it.
    EXPECT_EQ(s.result(b, unregister), 0);  // so does unregistering
    EXPECT_EQ(s.lock(c), 0);
    EXPECT_EQ(s.engine.lockViolations(), 0);
}

TEST(TranSrvDispatcher, TheEngineStartsOnceOnTheFirstHome) {
    Server s;
    const int a = s.client();
    auto init = [&](const char* home) {
        auto w = req(Message::Init);
        w.text(home);
        return s.result(a, w);
    };
    s.engine.results["TS_init"] = kTSErrNotInstalled;
    EXPECT_EQ(init("/bad"), kTSErrNotInstalled);  // a failed start is tried again
    s.engine.results["TS_init"] = 0;
    EXPECT_EQ(init("/home/one"), 0);
    EXPECT_EQ(init("/home/one"), 0);
    EXPECT_EQ(init("/home/two"), kTSErrArgument);
    // Four requests make two engine calls, the failed start and the one that worked; a repeat of
    // the same home answers 0 and another home is refused without asking the engine.
    EXPECT_EQ(s.engine.messages(), (std::vector<std::string>{"TS_init", "TS_init"}));
    ASSERT_FALSE(s.log.isEmpty());
    EXPECT_TRUE(s.log.last().contains("/home/one") && s.log.last().contains("/home/two"));
}

TEST(TranSrvDispatcher, BadFramesAreRefused) {
    for (const BadFrame& c : badFrames()) {
        if (!c.frame) continue;  // a matter of the connection, not of the bytes
        // A new dispatcher for each case keeps one refusal from affecting the next.
        Server s;
        const int id = s.d.newClient();
        if (c.greet) s.result(id, hello());
        if (c.registered) s.result(id, req(Message::RegisterClient));
        // The engine must see nothing of a refused frame, so calls made during the handshake are
        // dropped first.
        s.engine.clear();
        const Dispatcher::Result r = s.d.handle(id, c.frame(id));
        EXPECT_EQ(r.outcome, Dispatcher::Outcome::Refuse) << c.name;
        EXPECT_FALSE(r.why.empty()) << c.name;
        EXPECT_TRUE(s.engine.calls().empty()) << c.name;
    }
}

TEST(TranSrvDispatcher, TranslationWithItsAnalysisDataInOneAnswer) {
    struct Case {
        const char* name;
        int translateResult;    // what the engine answers the translation
        bool infoAsked;         // TS_getInfo reaches the engine
    };
    // A refused translation has no analysis data to fetch, so the engine gets one call, not two.
    const Case cases[] = {{"translated", 0, true}, {"refused", -5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server s;
        s.engine.script.translation = "\x82\xa0";  // "あ"
        s.engine.script.info = "DATA";
        s.engine.results["TS_translateSimple"] = c.translateResult;
        const int id = s.client();
        ASSERT_EQ(s.lock(id), 0);
        s.engine.clear();
        auto w = req(Message::TranslateSimpleInfo);
        w.i32(id);
        w.u16(0);
        w.text("Hello.");
        w.text("");
        w.u32(kTRTextSize);
        w.phrase(TRPhrase{});
        w.phrase(TRPhrase{});
        // The message is TranslateSimple with one field more, the capacity for the analysis data.
        w.u32(kTRInfoSize);
        const Dispatcher::Result r = s.send(id, w);
        ASSERT_EQ(r.outcome, Dispatcher::Outcome::Reply) << r.why;
        const std::vector<std::string> sent =
            c.infoAsked ? std::vector<std::string>{"TS_translateSimple", "TS_getInfo"}
                        : std::vector<std::string>{"TS_translateSimple"};
        EXPECT_EQ(s.engine.messages(), sent);

        // The client's reader takes both parts, each within its caller's capacity.
        TRText tran{};
        uint32_t length = kTRTextSize, infoLength = kTRInfoSize;
        auto info = std::make_unique<TRInfo>();
        // Starts at a value neither case expects, so the reader has to write it: 0 when
        // translated, -5 when refused.
        int infoResult = 1;
        const int result = wb::engine_server::RemoteTranSrv::readTranslateSimpleInfoAnswer(
            r.reply, &length, tran, nullptr, nullptr, &infoResult, &infoLength, info.get(),
            nullptr, nullptr);
        EXPECT_EQ(result, c.translateResult);
        EXPECT_EQ(infoResult, c.translateResult);
        if (c.infoAsked) {
            EXPECT_STREQ(tran, "\x82\xa0");
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(info->data), info->length), "DATA");
        }
        // Cut short, the answer is malformed.
        EXPECT_EQ(wb::engine_server::RemoteTranSrv::readTranslateSimpleInfoAnswer(
                      r.reply.left(r.reply.size() - 1), &length, tran, nullptr, nullptr,
                      &infoResult, &infoLength, info.get(), nullptr, nullptr),
                  kTSErrNoServer);
    }
}
