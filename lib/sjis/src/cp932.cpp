/*
 * Converts whole strings between UTF-16 and code page 932 through iconv, all or nothing: one
 * character that does not convert makes the result nullopt. The free functions use a temporary
 * codec for each call, while a codec that is kept reuses its descriptors. UTF-16 passes through
 * iconv as little-endian bytes, which the codec packs and unpacks itself.
 */
#include <errno.h>
#include <iconv.h>

#include "cp932_codec.h"

namespace wb::text {

// One iconv descriptor for the length of a call; descriptors are not shared between
// threads.
class Iconv {
public:
    // A failed open is not reported here; it shows in ok() and makes convert return false.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in into out; false on any invalid or unconvertible input.
    bool convert(const char* in, std::size_t inLength, std::string& out) {
        if (!ok()) return false;
        // The descriptor is reused, and an earlier call may have failed halfway, so its state is
        // reset first.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(inLength * 4 + 16);
        char* src = const_cast<char*>(in);
        std::size_t srcLeft = inLength;
        std::size_t used = 0;
        for (;;) {
            // Recomputed on every turn because resize may move the buffer. src and srcLeft keep
            // their progress, so the next turn goes on after the last character converted.
            char* dst = out.data() + used;
            std::size_t dstLeft = out.size() - used;
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (r != static_cast<std::size_t>(-1)) break;
            // Only a full buffer is worth another turn; an invalid sequence or one cut off at the
            // end fails the whole conversion.
            if (errno != E2BIG) return false;
            out.resize(out.size() * 2);
        }
        // Flush any shift state.
        char* dst = out.data() + used;
        std::size_t dstLeft = out.size() - used;
        if (iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
            return false;
        }
        used = out.size() - dstLeft;
        out.resize(used);
        return true;
    }

private:
    iconv_t cd_;
};

// Defined here, where Iconv is complete, because unique_ptr needs the full type to delete it.
Cp932Codec::Cp932Codec() = default;
Cp932Codec::~Cp932Codec() = default;

std::optional<std::u16string> decodeCp932(std::string_view bytes) {
    // The codec itself would decode a NUL as U+0000, so the stop at the first NUL is made here.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    return Cp932Codec().decode(bytes);
}

std::optional<std::u16string> Cp932Codec::decode(std::string_view bytes) {
    // Empty input succeeds without opening a descriptor.
    if (bytes.empty()) return std::u16string();
    if (!decoder_) decoder_ = std::make_unique<Iconv>("UTF-16LE", "CP932");
    std::string out;
    if (!decoder_->convert(bytes.data(), bytes.size(), out)) return std::nullopt;
    std::u16string text(out.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(out[2 * i]) |
                                        static_cast<unsigned char>(out[2 * i + 1]) << 8);
    }
    return text;
}

std::optional<std::string> encodeCp932(std::u16string_view text) {
    return Cp932Codec().encode(text);
}

std::optional<std::string> Cp932Codec::encode(std::u16string_view text) {
    if (text.empty()) return std::string();
    std::string in(text.size() * 2, '\0');
    // Low byte first, to match UTF-16LE: 0x3042 is stored as 0x42 0x30.
    for (std::size_t i = 0; i < text.size(); ++i) {
        in[2 * i] = static_cast<char>(text[i] & 0xFF);
        in[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    if (!encoder_) encoder_ = std::make_unique<Iconv>("CP932", "UTF-16LE");
    std::string out;
    if (!encoder_->convert(in.data(), in.size(), out)) return std::nullopt;
    return out;
}

}  // namespace wb::text
