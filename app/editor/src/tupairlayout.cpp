#include "wb/editor/tupairlayout.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QSemaphore>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QThreadPool>
#include <algorithm>

#include "wb/parallel_for.h"
#include "wb/tugrid.h"

namespace wb::editor {

namespace {
// The padding a line keeps on each side inside its container.
constexpr double kLineFragmentPadding = 2;

// The threads that measure beside the calling one. They are kept between passes (unlike
// wb::parallelFor's): Qt keeps font engines per thread, and a thread started for each
// 100-pair display step would load its fonts again and again, slower than one thread alone.
// Owned by the application, so they end with it. Null without an application or with a
// single usable processor.
QThreadPool* measuringThreads() {
    static QPointer<QThreadPool> pool;
    if (!pool && QCoreApplication::instance()) {
        const int helpers = wb::parallelThreadCount() - 1;
        if (helpers < 1) return nullptr;
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(helpers);
    }
    return pool;
}

// Calls body(begin, end) over ranges of `grain` items covering [0, count), on the calling
// thread and the measuring threads; returns when all have run, rethrowing the first exception.
template <typename Body>
void measureInParallel(QThreadPool& pool, qsizetype count, qsizetype grain, const Body& body) {
    wb::RangeShare share(count, grain, std::cref(body));
    const int helpers = int(std::min<qsizetype>(pool.maxThreadCount(), share.ranges() - 1));
    QSemaphore done;
    for (int i = 0; i < helpers; ++i) {
        pool.start([&] {
            share.work();
            done.release();
        });
    }
    share.work();
    // The helpers use this frame: wait for every one, even those that found nothing left.
    done.acquire(helpers);
    share.rethrowFirst();
}
}  // namespace

std::unique_ptr<TUTextMeasurer> TUQtTextMeasurer::workerCopy() const {
    auto copy = std::unique_ptr<TUQtTextMeasurer>(new TUQtTextMeasurer(plain_));
    copy->ownFonts_ = true;
    return copy;
}

const QFont& TUQtTextMeasurer::ownFont(const QFont& font) {
    if (!ownFonts_) return font;
    for (const auto& [asked, own] : ownFontOf_) {
        if (asked == font && asked.resolveMask() == font.resolveMask()) return own;
    }
    // Changing a property makes the copy leave the shared data (with no font engines in it);
    // setting it back and restoring which properties are set leaves an equal font.
    QFont own(font);
    own.setKerning(!font.kerning());
    own.setKerning(font.kerning());
    own.setResolveMask(font.resolveMask());
    ownFontOf_.append({font, own});
    return ownFontOf_.back().second;
}

double TUQtTextMeasurer::textHeight(const wb::AttributedText& text, const QFont& askedFont,
                                    double width) {
    const QFont& font = ownFont(askedFont);
    if (text.isEmpty()) return QFontMetricsF(font).lineSpacing();
    if (ownFonts_) return layOutHeight(text, font, width);
    for (Measured& m : measured_) {
        if (m.width == width && m.text.length() == text.length() && m.font == askedFont &&
            m.font.resolveMask() == askedFont.resolveMask() && m.text == text) {
            m.used = ++uses_;
            return m.height;
        }
    }
    const double height = layOutHeight(text, font, width);
    Measured m{text, askedFont, width, height, ++uses_};
    if (measured_.size() < kRemembered) {
        measured_.append(std::move(m));
    } else {
        // The one used longest ago goes.
        *std::min_element(measured_.begin(), measured_.end(),
                          [](const Measured& a, const Measured& b) { return a.used < b.used; }) = std::move(m);
    }
    return height;
}

double TUQtTextMeasurer::layOutHeight(const wb::AttributedText& text, const QFont& font, double width) {
    static const QString fontKey = QString::fromLatin1(kTUFontAttributeName);
    struct FontRun {
        QFont font;
        wb::TextRange range;
    };
    QVarLengthArray<FontRun, 4> runs;
    text.enumerateAttribute(fontKey, [&](const QVariant& value, wb::TextRange range) {
        if (value.canConvert<QFont>()) runs.append({value.value<QFont>(), range});
    });
    // A text in one font throughout (as the editor's areas usually are) is laid out in that
    // font with no format: the same lines, without a font made and looked up again for the
    // format in every layout (a look-up that takes Qt's font database lock, which the
    // measuring threads would otherwise queue for), nor a format made at all.
    const bool oneRun =
        runs.size() == 1 && runs[0].range.location == 0 && runs[0].range.length == text.length();
    const double lineWidth = std::max(1.0, width - 2 * kLineFragmentPadding);
    const QFont& whole = oneRun ? ownFont(runs[0].font) : font;
    if (oneRun || runs.isEmpty()) {
        // Most texts need no shaping to find their lines (the measurer declines those that do).
        if (const std::optional<double> height = plain_.height(text.text(), whole, lineWidth)) return *height;
    }
    // Paragraphs are separate layouts; QTextLayout itself does not break at '\n'.
    QString s = text.text();
    s.replace(QChar(u'\n'), QChar::LineSeparator);
    QTextLayout layout(s, whole);
    if (!oneRun) {
        QList<QTextLayout::FormatRange> formats;
        formats.reserve(runs.size());
        for (const FontRun& run : runs) {
            QTextLayout::FormatRange f;
            f.start = int(run.range.location);
            f.length = int(run.range.length);
            f.format.setFont(run.font);
            formats << f;
        }
        layout.setFormats(formats);
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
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

TUPairLayout::AreaSetup TUPairLayout::areaSetup(const TUPairLayoutSource& source) const {
    AreaSetup a;
    a.head = source.useHeadEditArea();
    a.tail = source.useTailEditArea();
    a.width = containerWidth(source);
    for (int column = kTUColumnHeadEdit; column <= kTUColumnTailEdit; ++column)
        a.fonts[size_t(column - kTUColumnHeadEdit)] = TUPair::fontOfArea(column);
    return a;
}

double TUPairLayout::pairHeightWith(TUTextMeasurer& measurer, const TUPair& pair,
                                    const AreaSetup& areas, const KnownArea* known) {
    if (pair.isIgnore()) return 0;
    double height = 0;
    auto area = [&](int column, const wb::AttributedText& text) {
        const QFont& font = areas.fonts[size_t(column - kTUColumnHeadEdit)];
        const double textHeight = known && known->column == column
                                      ? known->textHeight
                                      : measurer.textHeight(text, font, areas.width);
        height = std::max(height, textHeight + kTUPairAreaMargin);
    };
    area(kTUColumnOriginal, pair.originalString());
    area(kTUColumnTranslation, pair.translatedString());
    if (areas.head) area(kTUColumnHeadEdit, pair.headEditString());
    if (areas.tail) area(kTUColumnTailEdit, pair.tailEditString());
    return height;
}

double TUPairLayout::pairHeight(const TUPair& pair, const TUPairLayoutSource& source) const {
    if (pair.isIgnore()) return 0;
    return pairHeightWith(measurer_, pair, areaSetup(source));
}

QList<float> TUPairLayout::measureConcurrently(const TUPairLayoutSource& source, qsizetype from,
                                               qsizetype to) const {
    QList<float> heights;
    if (to - from < kConcurrentMeasureMinimum) return heights;
    QThreadPool* pool = measuringThreads();
    if (!pool || !measurer_.workerCopy()) return heights;
    // The workers touch only the pairs' texts and their own measurers; the source and the
    // area fonts are read here.
    const AreaSetup areas = areaSetup(source);
    QList<const TUPair*> pairs;
    pairs.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) pairs << &source.pairAtActualIndex(i);
    heights.resize(pairs.size());
    constexpr qsizetype kGrain = 8;
    measureInParallel(*pool, pairs.size(), kGrain, [&](qsizetype begin, qsizetype end) {
        const std::unique_ptr<TUTextMeasurer> measurer = measurer_.workerCopy();
        for (qsizetype k = begin; k < end; ++k)
            heights[k] = float(pairHeightWith(*measurer, *pairs[k], areas));
    });
    return heights;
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
                                              const TUPair* next, std::optional<KnownArea> known) {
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
    const float height = float(pairHeightWith(measurer_, pair, areaSetup(source), known ? &*known : nullptr));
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
        if (parkedActive_ && isParked(pair)) {
            parkedY_ = y;
            return;
        }
        if (found && b.y == y) return;
        b.y = y;
        pair.setBounds(b);
        y += b.height;
    }
    parkedActive_ = false;
}

TULayoutResult TUPairLayout::layout(const TUPairLayoutSource& source, const wb::TextRange& range,
                                    const QList<const TUPair*>* only) {
    const qsizetype docEnd = source.countAllPairs();
    const qsizetype end = range.end();
    // Single precision throughout, as the bounds are kept: the in-place test below compares
    // a stored y with the running one.
    float y = 0;
    if (range.location > 0 && range.location <= docEnd) {
        const TUPair& before = source.pairAtActualIndex(range.location - 1);
        const TUPairRect b = before.bounds();
        y = parkedActive_ && isParked(before) ? parkedY_ : b.y + b.height;
    }
    qsizetype i = std::max<qsizetype>(0, range.location);
    const qsizetype measuredFrom = i;
    // Every pair of the range is measured: measured ahead, maybe on several threads, then
    // placed in order as below.
    const QList<float> heights =
        only ? QList<float>() : measureConcurrently(source, i, std::min(end, docEnd));
    bool reachedEnd = true;
    for (; i < docEnd; ++i) {
        TUPair& pair = source.pairAtActualIndex(i);
        TUPairRect b = pair.bounds();
        if (i < end) {
            b.width = float(viewWidth_);
            if (!heights.isEmpty())
                b.height = heights[i - measuredFrom];
            else if (!only || only->contains(&pair))
                b.height = float(pairHeight(pair, source));
        } else if (isParked(pair)) {
            // The rest wait, parked, with no height: the pass ends here as at the end.
            parkedActive_ = true;
            parkedY_ = y;
            return {y, true};
        } else if (b.y == y) {
            reachedEnd = false;
            break;
        }
        b.y = y;
        pair.setBounds(b);
        y += b.height;
    }
    if (reachedEnd) parkedActive_ = false;
    return {y, reachedEnd};
}

}  // namespace wb::editor
