/*
 * Encodes values as big-endian bytes and reads them back with the bounds checked. The writer
 * appends to one byte array, and frame() puts its length in front. FrameReader cuts such payloads
 * out of a stream, and a WireReader then walks through each one. Its reads go through take(),
 * which yields null once ok() is false, so the number readers return 0 and a caller can test ok()
 * once after several fields.
 */
#include "wb/engine_server/wire.h"

#include <algorithm>
#include <cstring>

namespace wb::engine_server {

void WireWriter::u16(uint16_t v) {
    bytes_.append(char(v >> 8));
    bytes_.append(char(v & 0xFF));
}

void WireWriter::u32(uint32_t v) {
    u16(uint16_t(v >> 16));
    u16(uint16_t(v & 0xFFFF));
}

void WireWriter::text(const char* s) {
    // A null text travels as the empty one, a count of 1 and a NUL, since the reader refuses a
    // count of 0.
    if (!s) s = "";
    const std::size_t n = std::strlen(s) + 1;
    u32(uint32_t(n));
    bytes_.append(s, qsizetype(n));
}

// Trailing zero bytes are not sent, because the reader fills them in again: 7 0 5 0 0 goes out as
// count 3 and 7 0 5.
void WireWriter::buffer(const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    while (n > 0 && b[n - 1] == 0) --n;
    u32(uint32_t(n));
    bytes_.append(reinterpret_cast<const char*>(b), qsizetype(n));
}

void WireWriter::phrase(const TRPhrase& p) {
    // The count is clamped to what the reader accepts; the entries are written whatever it says,
    // so a table has a fixed size.
    i16(int16_t(std::clamp<int>(p.count, 0, kTRPhraseMax)));
    for (const TRPhraseEntry& e : p.entries) {
        i16(e.level);
        i16(e.start);
        i16(e.end);
    }
}

void WireWriter::info(const TRInfo& info) {
    u32(info.length);
    buffer(info.data, std::min<std::size_t>(info.length, kTRInfoSize));
}

void WireWriter::rangeList(const TRRangeList& r) {
    u16(r.origCount);
    u16(r.tranCount);
    for (const EG_TEXT_RANGE_T& x : r.ranges) {
        u16(x.start);
        u16(x.length);
    }
}

QByteArray WireWriter::frame() const {
    WireWriter w;
    w.u32(uint32_t(bytes_.size()));
    return w.bytes_ + bytes_;
}

const char* WireReader::take(std::size_t n, const char* what) {
    if (!ok()) return nullptr;
    if (n > n_) {
        fail(std::string("truncated ") + what);
        return nullptr;
    }
    const char* at = p_;
    p_ += n;
    n_ -= n;
    return at;
}

uint8_t WireReader::u8() {
    const char* b = take(1, "byte");
    return b ? uint8_t(b[0]) : 0;
}

uint16_t WireReader::u16() {
    const char* b = take(2, "16-bit field");
    if (!b) return 0;
    // The casts keep a byte such as 0xFF from being sign-extended where char is signed.
    return uint16_t((uint8_t(b[0]) << 8) | uint8_t(b[1]));
}

uint32_t WireReader::u32() {
    const char* b = take(4, "32-bit field");
    if (!b) return 0;
    return (uint32_t(uint8_t(b[0])) << 24) | (uint32_t(uint8_t(b[1])) << 16) |
           (uint32_t(uint8_t(b[2])) << 8) | uint32_t(uint8_t(b[3]));
}

std::string WireReader::text(uint32_t cap) {
    const uint32_t n = u32();
    if (!ok()) return {};
    if (n == 0 || n > cap) {
        fail("text of " + std::to_string(n) + " bytes over its capacity " + std::to_string(cap));
        return {};
    }
    const char* b = take(n, "text");
    if (!b) return {};
    if (b[n - 1] != '\0') {
        fail("text without NUL");
        return {};
    }
    return std::string(b);  // up to the first NUL
}

void WireReader::buffer(void* out, std::size_t cap) {
    const uint32_t n = u32();
    if (!ok()) return;
    if (n > cap) {
        fail("buffer of " + std::to_string(n) + " bytes over its capacity " + std::to_string(cap));
        return;
    }
    const char* b = take(n, "buffer");
    if (!b) return;
    std::memcpy(out, b, n);
    std::memset(static_cast<char*>(out) + n, 0, cap - n);
}

void WireReader::phrase(TRPhrase* p) {
    // Read into a copy, so *p stays as it was if the table is cut short or its count refused.
    TRPhrase t{};
    t.count = i16();
    for (TRPhraseEntry& e : t.entries) {
        e.level = i16();
        e.start = i16();
        e.end = i16();
    }
    if (!ok()) return;
    if (t.count < 0 || t.count > kTRPhraseMax) {
        fail("phrase count " + std::to_string(t.count));
        return;
    }
    *p = t;
}

void WireReader::info(TRInfo* info) {
    const uint32_t length = u32();
    if (!ok()) return;
    if (length > kTRInfoSize) {
        fail("analysis data length " + std::to_string(length));
        return;
    }
    buffer(info->data, kTRInfoSize);
    if (ok()) info->length = length;
}

void WireReader::rangeList(TRRangeList* r) {
    TRRangeList t{};
    t.origCount = u16();
    t.tranCount = u16();
    for (EG_TEXT_RANGE_T& x : t.ranges) {
        x.start = u16();
        x.length = u16();
    }
    if (ok()) *r = t;
}

FrameReader::State FrameReader::next(QByteArray* frame) {
    if (pending_.size() < 4) return State::NeedMore;
    WireReader r(pending_.constData(), 4);
    const uint32_t n = r.u32();
    // A length over the limit is refused before its payload is waited for.
    if (n > kMaxFrame) return State::Bad;
    if (std::size_t(pending_.size()) - 4 < n) return State::NeedMore;
    *frame = pending_.mid(4, qsizetype(n));
    // Bytes after this frame stay for the next call, so a caller repeats until NeedMore.
    pending_.remove(0, qsizetype(n) + 4);
    return State::Frame;
}

}  // namespace wb::engine_server
