#pragma once
// Qt face of the Shift-JIS conversions: QString in and out. The rules (which characters are
// transliterated, widened or dropped) are those of wb/sjis_convert.h. QString counts UTF-16
// units, the same units as the offset maps. Safe on any thread.

#include <QByteArray>
#include <QString>

#include "wb/sjis_convert.h"

// The Shift-JIS bytes of text followed by one NUL byte, which size() counts. map, when given,
// receives the character boundaries (the NUL not counted).
QByteArray unicode2sjis(const QString& text, wb::text::OffsetMap* map = nullptr);

// The text of Shift-JIS bytes up to their end or first NUL (0x5C is the yen sign).
QString sjis2unicode(const QByteArray& bytes, wb::text::OffsetMap* map = nullptr);
QString sjis2unicode(const char* bytes, qsizetype length, wb::text::OffsetMap* map = nullptr);

// The same two conversions under the names the verify bundle's code uses:
// dataWithUniString = unicode2sjis(text) (the bytes and their NUL), stringWithSJISCString =
// the decoded text of a NUL-terminated string (empty for null).
QByteArray dataWithUniString(const QString& text);
QString stringWithSJISCString(const char* cstring);

// Bytes decoded as code page 932 (0x5C is the backslash), up to length bytes or the first
// NUL. An empty string for no bytes, a length below 1, or bytes that do not decode.
QString stringWithShiftJISString(const char* bytes, qsizetype length);
QString mutableStringWithShiftJISString(const char* bytes, qsizetype length);

// A new NUL-terminated code page 932 string allocated with malloc, which the caller frees
// with free. nullptr when the text has a character that code page 932 cannot encode, or
// when memory cannot be had.
char* createSJISStringFromNSString(const QString& text);

// Whether text looks Japanese: its Shift-JIS form holds lead bytes, and in texts of 50 bytes
// or more, more than one lead byte for every ten other bytes.
bool isJapanese(const QString& text);
