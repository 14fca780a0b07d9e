#include "wb/editor/tupairlayout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

#include "wb/tugrid.h"

namespace wb::editor {

namespace {
// The padding a line keeps on each side inside its container.
constexpr double kLineFragmentPadding = 2;
}  // namespace

double TUQtTextMeasurer::textHeight(const wb::AttributedText& text, const QFont& font,
                                    double width) {
    const QString fontKey = QString::fromLatin1(kTUFontAttributeName);
    if (text.isEmpty()) return QFontMetricsF(font).lineSpacing();
    // Paragraphs are separate layouts; QTextLayout itself does not break at '\n'.
    QString s = text.text();
    s.replace(QChar(u'\n'), QChar::LineSeparator);
    QTextLayout layout(s, font);
    QList<QTextLayout::FormatRange> formats;
    text.enumerateAttribute(fontKey, [&](const QVariant& value, wb::TextRange range) {
        if (!value.canConvert<QFont>()) return;
        QTextLayout::FormatRange f;
        f.start = int(range.location);
        f.length = int(range.length);
        f.format.setFont(value.value<QFont>());
        formats << f;
    });
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double lineWidth = std::max(1.0, width - 2 * kLineFragmentPadding);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

double TUPairLayout::containerWidth(const TUPairLayoutSource& source) const {
    const int n = 2 + (source.useHeadEditArea() ? 1 : 0) + (source.useTailEditArea() ? 1 : 0);
    return (viewWidth_ - 70) / n - 6;
}

double TUPairLayout::pairHeight(const TUPair& pair, const TUPairLayoutSource& source) const {
    if (pair.isIgnore()) return 0;
    const double width = containerWidth(source);
    double height = 0;
    auto area = [&](int column, const wb::AttributedText& text) {
        height = std::max(height, measurer_.textHeight(text, TUPair::fontOfArea(column), width) +
                                      kTUPairAreaMargin);
    };
    area(kTUColumnOriginal, pair.originalString());
    area(kTUColumnTranslation, pair.translatedString());
    if (source.useHeadEditArea()) area(kTUColumnHeadEdit, pair.headEditString());
    if (source.useTailEditArea()) area(kTUColumnTailEdit, pair.tailEditString());
    return height;
}

TULayoutResult TUPairLayout::updateActBounds(const TUPairLayoutSource& source,
                                             const wb::TextRange& range) {
    return layout(source, range, nullptr);
}

TULayoutResult TUPairLayout::updateBoundsWithPairs(const TUPairLayoutSource& source,
                                                   const QList<const TUPair*>& pairs) {
    if (pairs.isEmpty()) return {};
    const qsizetype count = source.countAllPairs();
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const TUPair* p = &source.pairAtActualIndex(i);
        if (p == pairs.front()) first = i;
        if (p == pairs.back()) last = i;
    }
    if (first < 0 || last < first) return {};
    // Up to the pair before the first displayed pair past the last row: the ignored pairs
    // behind it belong to its range.
    qsizetype end = last + 1;
    while (end < count && source.pairAtActualIndex(end).isIgnore()) ++end;
    return layout(source, {first, end - first}, &pairs);
}

TULayoutResult TUPairLayout::layout(const TUPairLayoutSource& source, const wb::TextRange& range,
                                    const QList<const TUPair*>* only) {
    const qsizetype docEnd = source.countAllPairs();
    const qsizetype end = range.end();
    // Single precision throughout, as the bounds are kept: the in-place test below compares
    // a stored y with the running one.
    float y = 0;
    if (range.location > 0 && range.location <= docEnd) {
        const TUPairRect b = source.pairAtActualIndex(range.location - 1).bounds();
        y = b.y + b.height;
    }
    qsizetype i = std::max<qsizetype>(0, range.location);
    bool reachedEnd = true;
    for (; i < docEnd; ++i) {
        TUPair& pair = source.pairAtActualIndex(i);
        TUPairRect b = pair.bounds();
        if (i < end) {
            b.width = float(viewWidth_);
            if (!only || only->contains(&pair)) b.height = float(pairHeight(pair, source));
        } else if (b.y == y) {
            reachedEnd = false;
            break;
        }
        b.y = y;
        pair.setBounds(b);
        y += b.height;
    }
    return {y, reachedEnd};
}

}  // namespace wb::editor
