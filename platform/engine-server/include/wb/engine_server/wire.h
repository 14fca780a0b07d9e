#pragma once
// The byte form of the translation server's protocol (docs/protocol.md): frames with a 32-bit
// big-endian length, and the fields inside them written and read one by one with explicit byte
// order. The reader checks every length against the bytes present and against the capacity of
// the buffer it fills; a failed read sets the reader's error and every later read fails too.
//
// No sockets here: the server's dispatcher, the client and the fuzzers share these.
// Thread safety: plain values.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>

#include "wb/trbuffers.h"

namespace wb::engine_server {

inline constexpr uint32_t kProtocolMagic = 0x57425453;  // "WBTS"
inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr uint32_t kMaxFrame = 256 * 1024;
// Texts without a buffer size of their own (paths, dictionary lists, sources, keys).
inline constexpr uint32_t kLongTextMax = kTRInfoSize;
// TS_searchUnreg's word buffer.
inline constexpr uint32_t kWordMax = 256;

// The messages, as the first field of a request. Values are part of the protocol.
enum class Message : uint16_t {
    RegisterClient = 1,
    UnregisterClient,
    ClientIDPublisher,
    Init,
    Lock,
    Unlock,
    Version,
    TranslateSimple,
    GetInfo,
    Translate,
    SetTran,
    GetTrnTxt,
    SetMode,
    SetYakuMode,
    ClearCache,
    SetDictName,
    SetInfo,
    GetEquiv,
    GetHinshi,
    SetHinshi,
    GetWord,
    SetWord,
    CanLearn,
    SetLearn,
    DelLearn,
    SearchUnreg,
    SetDictDesc,
    GetDictDesc,
    GetDicKind,
    ReferDict,
    GetDict,
    GetDictTop,
    GetDictNext,
    DispSrc,
    BrowseDict,
    SetDict,
    DelDict,
    CheckSrc,
    GetDicInfo,
    GetConjList,
    Compile,
    Decompile,
    // TS_translateSimple, then TS_getInfo when it succeeded: one round trip for both.
    TranslateSimpleInfo,
    Last = TranslateSimpleInfo,
};

class WireWriter {
public:
    void u8(uint8_t v) { bytes_.append(char(v)); }
    void u16(uint16_t v);
    void i16(int16_t v) { u16(uint16_t(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(uint32_t(v)); }
    // A NUL-terminated text: its length with the NUL, then its bytes and the NUL.
    void text(const char* s);
    void text(const std::string& s) { text(s.c_str()); }
    // n bytes of a buffer whose unused part is zero: its length without the trailing zero
    // bytes, then those bytes (the reader zero-fills the rest).
    void buffer(const void* data, std::size_t n);
    // A phrase table: its count (clamped to 0..32) and all 32 entries.
    void phrase(const TRPhrase& p);
    // A TRInfo: its length word, then its data up to min(length, 64,000) as a buffer.
    void info(const TRInfo& info);
    void rangeList(const TRRangeList& r);

    const QByteArray& bytes() const { return bytes_; }
    // The bytes with the frame's length in front.
    QByteArray frame() const;

private:
    QByteArray bytes_;
};

class WireReader {
public:
    WireReader(const char* data, std::size_t size) : p_(data), n_(size) {}
    explicit WireReader(const QByteArray& b) : WireReader(b.constData(), std::size_t(b.size())) {}

    uint8_t u8();
    uint16_t u16();
    int16_t i16() { return int16_t(u16()); }
    uint32_t u32();
    int32_t i32() { return int32_t(u32()); }
    // A text of at most cap bytes with its NUL; it must end in NUL.
    std::string text(uint32_t cap);
    // A buffer into out (cap bytes, zero-filled beyond what was sent); at most cap bytes.
    void buffer(void* out, std::size_t cap);
    void phrase(TRPhrase* p);
    void info(TRInfo* info);
    void rangeList(TRRangeList* r);

    bool ok() const { return error_.empty(); }
    bool atEnd() const { return n_ == 0; }
    const std::string& error() const { return error_; }
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }

private:
    const char* take(std::size_t n, const char* what);
    const char* p_;
    std::size_t n_;
    std::string error_;
};

// Cuts a byte stream into frames.
class FrameReader {
public:
    enum class State { NeedMore, Frame, Bad };
    void append(const QByteArray& bytes) { pending_.append(bytes); }
    // The next whole frame into *frame; Bad when a length is over the limit.
    State next(QByteArray* frame);
    // Bytes of an unfinished frame are waiting.
    bool partial() const { return !pending_.isEmpty(); }

private:
    QByteArray pending_;
};

}  // namespace wb::engine_server
