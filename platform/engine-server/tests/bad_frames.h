/*
 * Builds the table of refused requests from small helpers over WireWriter. Each entry says through
 * greet and registered how far the handshake goes before it, and then gives either a function that
 * makes the payload for the client's ID or raw bytes that carry their own length. A test performs
 * those steps first, so that the frame is refused for the fault its name gives and not for a
 * missing greeting or registration.
 */
#pragma once
// Requests the server refuses, shared by the dispatcher's tests (over bytes) and the server's
// (over a socket, where a second client must be served afterwards).

#include <functional>
#include <string>
#include <vector>

#include "wb/engine_server/wire.h"

inline wb::engine_server::WireWriter req(wb::engine_server::Message m) {
    wb::engine_server::WireWriter w;
    w.u16(uint16_t(m));
    return w;
}

// The greeting has no message number: the magic and the version are its whole payload.
inline wb::engine_server::WireWriter hello(uint16_t version = wb::engine_server::kProtocolVersion) {
    wb::engine_server::WireWriter w;
    w.u32(wb::engine_server::kProtocolMagic);
    w.u16(version);
    return w;
}

struct BadFrame {
    const char* name;
    // The frame's bytes (without its length) for the client `id`; empty function: `raw` holds
    // the bytes to send as they are, length included.
    std::function<QByteArray(int id)> frame;
    bool greet = true;
    bool registered = true;
    QByteArray raw = {};
};

inline std::vector<BadFrame> badFrames() {
    using wb::engine_server::Message;
    auto bytes = [](const wb::engine_server::WireWriter& w) { return w.bytes(); };
    // The second raw case announces 16 bytes (0x10) and sends 2; the explicit size of 6 keeps the
    // literal's NUL bytes.
    return {
        {"a length of 0xFFFFFFFF", {}, true, true, QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"half a frame, then nothing", {}, true, true, QByteArray("\0\0\0\x10\0\x0F", 6)},
        {"a wrong version", [=](int) { return bytes(hello(2)); }, false, false},
        {"not a greeting", [=](int) { return QByteArray("hello"); }, false, false},
        {"a message before registerClient",
         [=](int) { return bytes(req(Message::ClientIDPublisher)); }, true, false},
        {"an unknown message", [=](int) { return bytes(req(Message(999))); }},
        {"message 0", [=](int) { return bytes(req(Message(0))); }},
        {"a frame shorter than its header", [=](int) { return QByteArray(1, '\0'); }},
        {"a truncated argument",
         [=](int id) {
             auto w = req(Message::SetMode);
             w.i32(id);
             return bytes(w).left(bytes(w).size() - 1);
         }},
        {"bytes after the arguments",
         [=](int id) {
             auto w = req(Message::ClearCache);
             w.i32(id);
             w.u8(0);
             return bytes(w);
         }},
        {"a 5,000-byte text",
         [=](int id) {
             auto w = req(Message::SetMode);
             w.i32(id);
             // 4999 letters and the NUL make the count 5,000.
             w.text(std::string(4999, 'a'));
             return bytes(w);
         }},
        {"a text without NUL",
         [=](int id) {
             auto w = req(Message::SetMode);
             w.i32(id);
             // Written field by field, since text() would add the NUL.
             w.u32(2);
             w.u8('a');
             w.u8('b');
             return bytes(w);
         }},
        {"phrase count 40",
         [=](int id) {
             auto w = req(Message::TranslateSimple);
             w.i32(id);
             w.u16(0);
             w.text("a");
             w.text("");
             w.u32(kTRTextSize);
             w.phrase(TRPhrase{});
             QByteArray b = bytes(w);
             // Appended by hand because phrase() would clamp the count; 0, 40 is 40 with the high
             // byte first, and 192 zero bytes stand for the entries.
             b.append(char(0)).append(char(40));  // the second table's count
             b.append(QByteArray(192, '\0'));
             return b;
         }},
        {"an analysis length of 70,000",
         [=](int id) {
             auto w = req(Message::SetInfo);
             w.i32(id);
             w.text("a");
             w.text("b");
             // The length alone has to be refused: the buffer after it is well formed, with a
             // count of 0.
             w.u32(70000);
             w.u32(0);
             w.phrase(TRPhrase{});
             w.phrase(TRPhrase{});
             return bytes(w);
         }},
        {"TS_unlock without a lock", [=](int) { return bytes(req(Message::Unlock)); }},
        {"another client's ID",
         [=](int id) {
             auto w = req(Message::ClearCache);
             w.i32(id + 1);
             return bytes(w);
         }},
    };
}
