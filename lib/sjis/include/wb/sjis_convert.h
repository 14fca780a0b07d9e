#pragma once
// Conversions between Unicode and Shift-JIS for everything that crosses to the engine, the
// translation memory and the dictionaries. No Qt: texts are std::u16string (UTF-16, the
// units the interface counts), std::string (UTF-8 or Shift-JIS bytes) and string views.
//
// Two mappings exist side by side. The table mapping (unicode2sjis, sjis2unicode) is JIS X
// 0208 where the single byte 0x5C is the yen sign: a backslash leaves as 0x5C and comes back
// as U+00A5. Code page 932 (decodeCp932, encodeCp932) is the Windows form, where 0x5C is the
// backslash. Each caller uses the one it is meant to.
//
// Every function is safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb::text {

// Character boundaries of one conversion, so callers turn byte offsets into UTF-16 offsets
// (and back) without decoding again. boundaries[k] holds where the k-th boundary lies in the
// Shift-JIS bytes and in the UTF-16 units; the first is {0, 0}, the last holds both lengths
// (the final NUL of unicode2sjis not counted). Both columns ascend; a character that gives no
// bytes (or no units) makes two boundaries share a byte (or unit) offset.
struct OffsetMap {
    struct Boundary {
        uint32_t byte;
        uint32_t unit;
    };
    std::vector<Boundary> boundaries;

    // UTF-16 offset of a byte offset that lies on a boundary (the first such unit when
    // several share it); nullopt inside a character or past the end.
    std::optional<uint32_t> unitAt(uint32_t byteOffset) const;
    // Byte offset of a UTF-16 offset that lies on a boundary; nullopt inside a character
    // (a surrogate pair, a merged sound mark) or past the end.
    std::optional<uint32_t> byteAt(uint32_t unitOffset) const;
    uint32_t byteLength() const { return boundaries.empty() ? 0 : boundaries.back().byte; }
    uint32_t unitLength() const { return boundaries.empty() ? 0 : boundaries.back().unit; }
};

// The Shift-JIS form of text followed by one NUL byte, which the result's size counts.
// Characters without a Shift-JIS form are transliterated (Latin letters lose their accents,
// Latin-1 signs become ASCII text such as "(C)"), half-width katakana are widened (a
// following sound mark merges into its kana), control characters other than TAB, CR and LF
// are dropped, and any other unknown character becomes the white square 0x81A0. The yen sign
// and the overline leave as 0x5C and 0x7E, the bytes that decode to them, so Shift-JIS text
// survives a round trip (except 0x815F, the backslash, which comes back as 0x5C).
std::string unicode2sjis(std::u16string_view text, OffsetMap* map = nullptr);

// The text of Shift-JIS bytes up to their end or the first NUL. A lead byte at the very end
// and a two-byte code that neither mapping knows give nothing.
std::u16string sjis2unicode(std::string_view bytes, OffsetMap* map = nullptr);
// The same written into `out`, which REQUIRES room for bytes.size() units (never more are
// written); returns the count written. For a caller that converts many texts through one
// buffer.
std::size_t sjis2unicode(std::string_view bytes, char16_t* out, OffsetMap* map);

// Code page 932: nullopt when the bytes do not decode (or the text cannot be encoded)
// without loss. Decoding stops at the first NUL.
std::optional<std::u16string> decodeCp932(std::string_view bytes);
std::optional<std::string> encodeCp932(std::u16string_view text);

// UTF-8 conveniences over the same conversions. utf8ToSjis ends with a NUL like
// unicode2sjis; malformed UTF-8 sequences become U+FFFD first.
std::string utf8ToSjis(std::string_view utf8);
// utf8ToSjis without its NUL, added to the end of out (no string of its own in between).
void appendUtf8ToSjis(std::string& out, std::string_view utf8);
std::string sjisToUtf8(std::string_view bytes);
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view text);

// Length of the longest prefix of bytes, at most limit bytes long, that does not end inside
// a two-byte character.
std::size_t sjisPrefixLength(std::string_view bytes, std::size_t limit);

}  // namespace wb::text
