/*
 * Carries attributed text into a QTextDocument for editing and back out again. Font, foreground
 * and background become real character formatting, while the other attributes ride along in a
 * custom property of the format, so that reading the document returns them too. Line breaks become
 * text blocks on the way in and newline characters on the way out.
 */
#include "wb/editor/tutextconversion.h"

#include <QTextBlock>
#include <QTextCursor>

#include "wb/tupair.h"

namespace wb::editor {

namespace {
// Which properties of the format came from the text (and are to go back to it).
constexpr int kHasFontProperty = QTextFormat::UserProperty + 2;
QString fontKey() { return QString::fromLatin1(kTUFontAttributeName); }
QString fgKey() { return QString::fromLatin1(kTUForegroundColorAttributeName); }
QString bgKey() { return QString::fromLatin1(kTUBackgroundColorAttributeName); }
}  // namespace

QTextCharFormat TUCharFormatFromAttributes(const wb::AttributedText::Attributes& attributes) {
    QTextCharFormat f;
    wb::AttributedText::Attributes rest = attributes;
    const QVariant font = rest.take(fontKey());
    if (font.canConvert<QFont>()) {
        f.setFont(font.value<QFont>(), QTextCharFormat::FontPropertiesAll);
        // QTextCharFormat::font() returns a font even when none was set. This mark lets
        // TUAttributesFromCharFormat tell the two cases apart; without it, plain runs would come
        // back with a font attribute they never had.
        f.setProperty(kHasFontProperty, true);
    }
    const QVariant fg = rest.take(fgKey());
    if (fg.canConvert<QColor>()) f.setForeground(fg.value<QColor>());
    const QVariant bg = rest.take(bgKey());
    if (bg.canConvert<QColor>()) f.setBackground(bg.value<QColor>());
    // The three display attributes were taken out of the map above, so what is stored here doesn't
    // duplicate them and can't contradict a colour changed later in the document.
    if (!rest.isEmpty()) f.setProperty(kTUAttributesProperty, rest);
    return f;
}

wb::AttributedText::Attributes TUAttributesFromCharFormat(const QTextCharFormat& format) {
    wb::AttributedText::Attributes a = format.property(kTUAttributesProperty).toMap();
    if (format.boolProperty(kHasFontProperty)) a.insert(fontKey(), QVariant::fromValue(format.font()));
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        a.insert(fgKey(), QVariant::fromValue(format.foreground().color()));
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        a.insert(bgKey(), QVariant::fromValue(format.background().color()));
    return a;
}

// Replaces the whole content; the font passed in shows wherever a run has no font of its own.
void TUSetDocumentText(QTextDocument& document, const wb::AttributedText& text, const QFont& font) {
    const bool undo = document.isUndoRedoEnabled();
    // Switching undo off drops the existing history and keeps the load from becoming an undoable
    // step. The earlier setting is restored once the text is in.
    document.setUndoRedoEnabled(false);
    document.clear();
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    text.enumerateAttributes([&](const wb::AttributedText::Attributes& attrs, wb::TextRange r) {
        const QString part = text.text().mid(r.location, r.length);
        const QTextCharFormat format = TUCharFormatFromAttributes(attrs);
        // insertText turns '\n' into a block break; each piece keeps the run's format.
        const QStringList lines = part.split(QChar(u'\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A cleared document already has one block, so a break is needed only between pieces:
            // "a\nb" splits into two pieces and inserts one block, and a lone "\n" gives two empty
            // pieces and also one block.
            if (i > 0) cursor.insertBlock(QTextBlockFormat(), format);
            cursor.insertText(lines[i], format);
        }
    });
    document.setUndoRedoEnabled(undo);
}

wb::AttributedText TUDocumentText(const QTextDocument& document) {
    wb::AttributedText result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A break belongs between blocks, so the first gets none: blocks "a" and "b" give "a\nb",
        // and an empty document gives empty text.
        if (block != document.begin()) {
            // The break carries the block's character format (what it was inserted with).
            result.append(wb::AttributedText(QStringLiteral("\n"),
                                             TUAttributesFromCharFormat(block.charFormat())));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            result.append(wb::AttributedText(fragment.text(),
                                             TUAttributesFromCharFormat(fragment.charFormat())));
        }
    }
    return result;
}

}  // namespace wb::editor
