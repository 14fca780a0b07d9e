#pragma once
// The bytes of a web page as the page translator reads them: Shift-JIS (code page 932), with
// every character that code page lacks written as a character reference "&#N;".
//
//   TRPageText page = TRDecodePage(bytes, QStringLiteral("windows-1252"));
//   QByteArray sjis = TRPageAsShiftJIS(page.text, page.japanese);
//
// Which encoding the bytes are in: a byte-order mark, the charset the HTTP answer named, the
// page's own meta (or XML) charset, in that order, when the bytes decode in it; else UTF-8
// when the bytes are valid UTF-8; else ISO-2022-JP, EUC-JP or Shift-JIS when the bytes decode
// cleanly in one of them and the text holds kana; else Windows-1252. "iso-8859-1" and
// "us-ascii" are read as Windows-1252, as browsers do. The byte-order mark is not kept.
//
// Thread safety: plain functions, safe on any thread.

#include <QByteArray>
#include <QString>

namespace wb::webaids::web {

struct TRPageText {
    QString text;      // the page without its byte-order mark
    QString encoding;  // "UTF-8", "UTF-16LE", "UTF-16BE", "Shift_JIS", "EUC-JP",
                       // "ISO-2022-JP" or "windows-1252"
    bool japanese = false;  // read in a Japanese encoding, or holding kana or kanji
};

// httpCharset: the charset parameter of the answer's Content-Type (empty when none).
TRPageText TRDecodePage(const QByteArray& bytes, const QString& httpCharset = {});

// Code page 932 bytes of text; characters it cannot hold become "&#N;" (N the code point).
// A page that is not Japanese keeps to ASCII: every other character becomes "&#N;", so its
// quotation marks reach the translator as the references it knows and no two-byte code
// makes the page look Japanese to the parser.
QByteArray TRPageAsShiftJIS(const QString& text, bool japanese);

// The page's bytes as the page translator reads them: TRPageAsShiftJIS of TRDecodePage, the
// same bytes. A page of ASCII alone (no escape, no NUL) reads alike in every encoding above
// but UTF-16: unless UTF-16 may be meant, its bytes are handed back as they are, unconverted.
QByteArray TRPageBytesAsShiftJIS(const QByteArray& bytes, const QString& httpCharset = {});

// The charset named in the page's first 4,096 bytes by a meta element or an XML declaration
// (lower case; empty when none).
QString TRDeclaredCharset(const QByteArray& bytes);

}  // namespace wb::webaids::web
