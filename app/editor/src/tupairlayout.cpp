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
    flushPendingShift(source);
    return layout(source, range, nullptr);
}

TULayoutResult TUPairLayout::updateBoundsWithPairs(const TUPairLayoutSource& source,
                                                   const QList<const TUPair*>& pairs) {
    flushPendingShift(source);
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

TULayoutResult TUPairLayout::updateEditedPair(const TUPairLayoutSource& source, TUPair& pair,
                                              const TUPair* next) {
    TUPairRect b = pair.bounds();
    const qsizetype count = source.countAllPairs();
    // Another pair's change still owed: a pass writes it and places this one (the rows
    // behind it were placed with whatever height it had, perhaps none after a new text).
    if ((shifted_ && shifted_ != &pair) || pair.isIgnore() || b.width != float(viewWidth_) ||
        count == 0) {
        return updateBoundsWithPairs(source, {&pair});
    }
    // What lies behind the pair: the next displayed pair, else the trailing ignored pairs.
    if (!next && &source.pairAtActualIndex(count - 1) != &pair) next = &source.pairAtActualIndex(count - 1);
    const float height = float(pairHeight(pair, source));
    const float bottom = b.y + height;
    b.height = height;
    if (!next) {
        pair.setBounds(b);
        return {bottom, true};
    }
    // Where the pairs behind it are now (a new text may have cleared the stored height).
    const float oldBottom = boundsOf(*next).y;
    if (oldBottom <= b.y) {
        // Not laid out yet: a pass places it and the rest.
        return updateBoundsWithPairs(source, {&pair});
    }
    pair.setBounds(b);
    // Unchanged: a pass would stop at the next pair, already in place.
    if (bottom == oldBottom) return {bottom, false};
    if (!shifted_) {
        shifted_ = &pair;
        shiftFrom_ = next->bounds().y;
    }
    shiftDelta_ += bottom - oldBottom;
    const TUPairRect last = boundsOf(source.pairAtActualIndex(count - 1));
    return {last.y + last.height, true};
}

void TUPairLayout::flushPendingShift(const TUPairLayoutSource& source) {
    if (!shifted_) return;
    const TUPair* edited = shifted_;
    shifted_ = nullptr;
    shiftDelta_ = 0;
    const qsizetype count = source.countAllPairs();
    qsizetype at = 0;
    while (at < count && &source.pairAtActualIndex(at) != edited) ++at;
    // Behind the edited pair each pair goes to the bottom of the one before, as a pass moves
    // them; when the pair is gone, all of them are placed again.
    const bool found = at < count;
    qsizetype i = found ? at : 0;
    float y = 0;
    if (found) {
        const TUPairRect b = edited->bounds();
        y = b.y + b.height;
        ++i;
    }
    for (; i < count; ++i) {
        TUPair& pair = source.pairAtActualIndex(i);
        TUPairRect b = pair.bounds();
        if (found && b.y == y) break;
        b.y = y;
        pair.setBounds(b);
        y += b.height;
    }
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
