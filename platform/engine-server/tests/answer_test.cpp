// The client's reading of answers: the same checks as the server's reading of requests, and
// nothing written past the capacity the caller gave.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "wb/engine_server/remote_transrv.h"
#include "wb/engine_server/wire.h"

using wb::engine_server::RemoteTranSrv;
using wb::engine_server::WireWriter;

TEST(TranSrvAnswers, TextAnswers) {
    struct Case {
        const char* name;
        QByteArray answer;
        uint32_t capacity;
        int result;           // expected
        const char* text;     // expected, when read
    };
    // An answer is the result, the length the engine reports and the counted bytes, so a case can
    // make the last two disagree.
    auto answer = [](int32_t result, uint32_t used, const QByteArray& bytes) {
        WireWriter w;
        w.i32(result);
        w.u32(used);
        w.buffer(bytes.constData(), std::size_t(bytes.size()));
        return w.bytes();
    };
    // The whole "hello" answer is 17 bytes, 4 + 4 + 4 + 5, so left(9) ends inside the buffer's
    // count. In the last case eight letters fill a capacity of 8, and the eighth gives way to the
    // NUL.
    const Case cases[] = {
        {"a text", answer(0, 5, "hello"), 16, 0, "hello"},
        {"an engine error passes", answer(kTSErrTooSmall, 0, ""), 16, kTSErrTooSmall, ""},
        {"over the caller's capacity", answer(0, 5, "hello world!"), 8, kTSErrNoServer, nullptr},
        {"a length over the capacity", answer(0, 40, "hi"), 8, kTSErrNoServer, nullptr},
        {"truncated", answer(0, 5, "hello").left(9), 16, kTSErrNoServer, nullptr},
        {"bytes after the answer", answer(0, 5, "hello") + "x", 16, kTSErrNoServer, nullptr},
        {"a full buffer without NUL keeps one", answer(0, 7, "abcdefgh"), 8, 0, "abcdefg"},
    };
    for (const Case& c : cases) {
        char out[32];
        // The '#' fill marks bytes not written, so the loop below finds a write at or after the
        // capacity.
        std::memset(out, '#', sizeof out);
        uint32_t length = c.capacity;
        EXPECT_EQ(RemoteTranSrv::readTextAnswer(c.answer, &length, out), c.result) << c.name;
        if (c.text) {
            EXPECT_STREQ(out, c.text) << c.name;
        }
        for (std::size_t i = c.capacity; i < sizeof out; ++i)
            ASSERT_EQ(out[i], '#') << c.name << ": written past the capacity at " << i;
    }
}

TEST(TranSrvAnswers, AnalysisDataWithinTheCallersCapacity) {
    auto info = std::make_unique<TRInfo>();
    // Byte 299 holds 300 & 0xFF = 44; being non-zero, it keeps WireWriter::buffer from shortening
    // the 300 bytes.
    for (std::size_t i = 0; i < 300; ++i) info->data[i] = static_cast<unsigned char>(i + 1);
    info->length = 300;
    WireWriter w;
    w.i32(0);
    w.u32(300);
    w.info(*info);
    w.phrase(TRPhrase{});
    w.phrase(TRPhrase{});
    auto out = std::make_unique<TRInfo>();
    std::memset(out.get(), 0xEE, sizeof(TRInfo));
    uint32_t length = 100;  // the caller's capacity
    TRPhrase a, b;
    EXPECT_EQ(RemoteTranSrv::readGetInfoAnswer(w.bytes(), &length, out.get(), &a, &b), 0);
    EXPECT_EQ(std::memcmp(out->data, info->data, 100), 0);
    EXPECT_EQ(out->data[100], 0xEE);  // nothing past the capacity

    // A phrase count of 40 in an answer is refused like one in a request.
    QByteArray bad = w.bytes();
    // The last phrase table takes 194 bytes, a 2-byte count and 192 bytes of entries, so these two
    // bytes are its count, high byte first.
    bad[bad.size() - 194] = 0;
    bad[bad.size() - 193] = 40;
    // The capacity is passed by pointer, so it is set again for the second call.
    length = 100;
    EXPECT_EQ(RemoteTranSrv::readGetInfoAnswer(bad, &length, out.get(), &a, &b), kTSErrNoServer);
}
