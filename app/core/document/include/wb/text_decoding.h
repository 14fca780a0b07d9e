#pragma once
// Decoding the bytes of text files: the detection chain of each edition and the open panel's
// encoding tags. Every decoding is strict: a byte sequence that is not valid in the encoding
// fails it (nothing skipped, nothing transliterated). Through glibc iconv.
//
// Thread safety: every function may be called from any thread.

#include <QByteArray>
#include <QString>
#include <optional>

// The encodings behind the open panel's tags 1 to 14 (UTF-16, UTF-8, Mac Japanese, Shift-JIS
// code page 932, EUC-JP, ISO-2022-JP, ASCII, Mac OS Roman, Korean code page 949, EUC-KR, GBK,
// GB 2312, Big5, Big5-HKSCS). nullopt for another tag or bytes that do not decode.
std::optional<QString> decodeWithEncodingTag(const QByteArray& bytes, int tag);
// The language a tag names (9, 10: 6 Korean; 11, 12: 7 Chinese; 13, 14: 8 Hong Kong), else 0.
int languageOfEncodingTag(int tag);

// The edition's detection chain: ISO-2022-JP when its escape sequences are present (seven-bit
// text would pass as UTF-8 otherwise), UTF-8, UTF-16 by its mark, (EJ: code page 949, EUC-KR,
// GBK, GB 2312, Big5, Big5-HKSCS,) Shift-JIS 932, Shift-JIS X0213, Mac Japanese, EUC-JP,
// ISO-2022-JP, ASCII, Mac OS Roman (whose result is returned even when it fails).
std::optional<QString> stringFromData(const QByteArray& bytes);

// Strict decoding through iconv with a charset name; nullopt on any invalid or incomplete
// sequence.
std::optional<QString> decodeStrict(const QByteArray& bytes, const char* charset);
// Mac Japanese: code page 932 with the Mac single bytes 0x5C (yen sign), 0x80 (backslash),
// 0xA0 (no-break space), 0xFD (copyright), 0xFE (trade mark) and 0xFF (ellipsis).
std::optional<QString> decodeMacJapanese(const QByteArray& bytes);

// Strict encoding through iconv; nullopt when a character has no form in the charset.
std::optional<QByteArray> encodeStrict(const QString& text, const char* charset);
