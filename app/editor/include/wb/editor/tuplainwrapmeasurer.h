#pragma once
// The height of a plain text in one font, wrapped as QTextLayout wraps it at word boundaries
// (WrapAtWordBoundaryOrAnywhere), found without shaping the text: from each character's
// advance, right bearing and line height, measured once per font and character. It applies
// only where that gives QTextLayout's result exactly, and declines the rest (nullopt), which
// the caller then lays out with QTextLayout:
//  - the font shapes every character alike whatever its neighbours: no kerning data and no
//    substitution its shaping applies by default, other than ligatures of characters this
//    measurer declines; no letter or word spacing, no change of case;
//  - every character is drawn from the font itself (no fallback font), in scripts without
//    clusters, marks or right-to-left runs (Latin, general punctuation, Japanese);
//  - no line break inside a word (a word wider than the line), no paragraph separator, tab,
//    soft hyphen, no-break space, and no space at the text's ends.
//
// Thread safety: copies share what they have measured (per font, written once per character
// with atomic stores) and may be used at once on different threads; one object is used by one
// thread at a time. A font is measured on the thread that asks, in the QFont it is given.

#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace wb::editor {

class TUPlainWrapMeasurer {
public:
    TUPlainWrapMeasurer();
    ~TUPlainWrapMeasurer();
    // A measurer sharing this one's measured characters.
    TUPlainWrapMeasurer(const TUPlainWrapMeasurer& other);
    TUPlainWrapMeasurer& operator=(const TUPlainWrapMeasurer&) = delete;

    // The sum of the line heights of `text` laid out in `font` in lines `lineWidth` wide, or
    // nullopt where this measurer cannot give QTextLayout's result (see above).
    std::optional<double> height(const QString& text, const QFont& font, double lineWidth);

    struct FontTable;
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    // The table of the font used last, and that font.
    std::shared_ptr<FontTable> last_;
    QFont lastFont_;
    std::vector<unsigned char> breaks_;  // reused between texts
};

}  // namespace wb::editor
