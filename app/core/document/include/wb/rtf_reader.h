#pragma once
// A reader of the plain text of rich text (RTF): groups, control words and symbols, \uN with
// \ucN, \'hh in the code page of the current font (\fcharset, \cpg) or of the document
// (\ansicpg, \mac, \pc, \pca), \bin, and skipped destinations (font, colour and style tables,
// pictures, objects, information, field instructions, every \* destination). Paragraphs and
// line breaks give LF, tabs TAB.
//
// Input is untrusted: nesting deeper than kRtfMaxDepth, a file that does not start with
// "{\rtf", or a \bin longer than the data fail with a message; nothing reads past the data.
//
// Thread safety: reentrant.

#include <QByteArray>
#include <QString>
#include <optional>

inline constexpr int kRtfMaxDepth = 512;

std::optional<QString> rtfPlainText(const QByteArray& rtf, QString* error = nullptr);
