#pragma once
// Code page 932 through glibc's iconv. A codec opens its descriptors on first use and keeps
// them for its life, so a conversion that falls back on code page 932 for many characters
// opens them once. One codec belongs to one thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wb/sjis_convert.h"

namespace wb::text {

class Iconv;

class Cp932Codec {
public:
    Cp932Codec();
    ~Cp932Codec();
    Cp932Codec(const Cp932Codec&) = delete;
    Cp932Codec& operator=(const Cp932Codec&) = delete;

    // nullopt when any byte sequence does not decode (NUL bytes decode as U+0000).
    std::optional<std::u16string> decode(std::string_view bytes);
    // nullopt when any character has no code page 932 form.
    std::optional<std::string> encode(std::u16string_view text);

private:
    std::unique_ptr<Iconv> decoder_;
    std::unique_ptr<Iconv> encoder_;
};

}  // namespace wb::text
