#pragma once
// Reads a record body as stored (scrambled), descrambling only the bytes it looks at, in the
// serializer's packed format. Every read says whether the body held it, so a body cut short or
// of the wrong shape is told, never read past.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "transmem/engine/database_file.h"

namespace quintaris::engine::tm {

class ScrambledReader {
public:
    ScrambledReader(const uint8_t* body, std::size_t size) : p_(body), end_(body + size) {}
    explicit ScrambledReader(const std::vector<uint8_t>& body)
        : ScrambledReader(body.data(), body.size()) {}

    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    bool available(uint64_t n) const { return n <= left(); }
    bool skip(uint64_t n) {
        if (!available(n)) return false;
        p_ += n;
        return true;
    }
    // The readers below run for every field of every record of a rebuild: kept inline.
    [[gnu::always_inline]] bool byte(uint32_t& v) {
        if (p_ == end_) return false;
        v = table_[*p_++];
        return true;
    }
    // A packed unsigned integer, as the serializer writes it.
    [[gnu::always_inline]] bool number(uint32_t& v) {
        uint32_t b0;
        if (!byte(b0)) return false;
        if (b0 <= 0x7F) {
            v = b0;
            return true;
        }
        if (b0 >= 0xF4) {
            v = 0xFFFFFF00u | b0;
            return true;
        }
        uint32_t prefix;
        std::size_t more;
        if (b0 >= 0xF0) {
            more = b0 - 0xF0 + 1;
            prefix = more == 4 ? 0 : 0xFFFFFFFFu << (8 * more);
        } else if (b0 <= 0xBF) {
            more = 1;
            prefix = (b0 & 0x3F) << 8;
        } else if (b0 <= 0xDF) {
            more = 2;
            prefix = (b0 & 0x1F) << 16;
        } else {
            more = 3;
            prefix = (b0 & 0x0F) << 24;
        }
        if (more > left()) return false;
        uint32_t rest = 0;
        for (std::size_t k = 0; k < more; ++k) rest = rest << 8 | table_[*p_++];
        v = prefix | rest;
        return true;
    }
    // A data block: its stored bytes.
    [[gnu::always_inline]] bool block(const uint8_t*& bytes, uint32_t& n) {
        if (!number(n) || n > left()) return false;
        bytes = p_;
        p_ += n;
        return true;
    }
    uint8_t plain(uint8_t stored) const { return table_[stored]; }

private:
    const uint8_t* p_;
    const uint8_t* end_;
    const std::array<uint8_t, 256>& table_ = Cryptographer_template::s_decryptionTable;
};

}  // namespace quintaris::engine::tm
