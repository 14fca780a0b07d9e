#pragma once
// An attributed cell text to and from the in-place editor's QTextDocument. Fonts and the two
// colours become the character format's own properties; every other attribute (the phrase keys
// "TRPhraseLevel1Key".., dictionary IDs, marks) rides in one user property as a map, so that
// the round trip gives back exactly what went in.
//
// Thread safety: main thread only (QTextDocument).

#include <QTextDocument>
#include <QTextFormat>

#include "wb/attributed_text.h"

namespace wb::editor {

// The user property of QTextCharFormat carrying the attributes without a Qt counterpart.
inline constexpr int kTUAttributesProperty = QTextFormat::UserProperty + 1;

// Replaces the document's content with `text`; `font` for runs without a font of their own.
void TUSetDocumentText(QTextDocument& document, const wb::AttributedText& text, const QFont& font);
// The document's content as attributed text. REQUIRES: a single block or blocks joined by
// '\n' (the editor's plain-text model).
wb::AttributedText TUDocumentText(const QTextDocument& document);
// The character format for a run's attributes, and back.
QTextCharFormat TUCharFormatFromAttributes(const wb::AttributedText::Attributes& attributes);
wb::AttributedText::Attributes TUAttributesFromCharFormat(const QTextCharFormat& format);

}  // namespace wb::editor
