#pragma once
// Pair heights and the bounds layout of a document's rows, without a widget. The window
// controller owns one TUPairLayout; the measuring is behind TUTextMeasurer so that tests count
// and script measurements, and the program measures with QTextLayout (never one QTextDocument
// per pair).
//
// Thread safety: main thread only. A long pass measures its pairs on several threads, each
// with a worker copy of the measurer (see TUTextMeasurer::workerCopy), and places them in row
// order on the calling thread.

#include <QFont>
#include <QList>
#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "wb/attributed_text.h"
#include "wb/editor/tuplainwrapmeasurer.h"
#include "wb/tupair.h"

namespace wb::editor {

// The used height of a text laid out in a container `width` points wide (with 2 pt line
// fragment padding on each side), in `font` where a run carries no font of its own. An empty
// text is one empty line high.
class TUTextMeasurer {
public:
    virtual ~TUTextMeasurer() = default;
    virtual double textHeight(const wb::AttributedText& text, const QFont& font, double width) = 0;
    // A measurer giving the same heights that may run on another thread while this one and
    // other copies run; null when measuring must stay on the calling thread.
    virtual std::unique_ptr<TUTextMeasurer> workerCopy() const { return nullptr; }
};

// QTextLayout over the text's runs (their "NSFont" attribute, else `font`). A text in one font
// that TUPlainWrapMeasurer can measure gets its heights from there, without being shaped.
class TUQtTextMeasurer : public TUTextMeasurer {
public:
    TUQtTextMeasurer() = default;
    double textHeight(const wb::AttributedText& text, const QFont& font, double width) override;
    // Shares the characters measured with this one.
    std::unique_ptr<TUTextMeasurer> workerCopy() const override;

private:
    explicit TUQtTextMeasurer(const TUPlainWrapMeasurer& plain) : plain_(plain) {}

    // A font shares its resolved font engines with its copies, and looking them up writes
    // them; a worker therefore measures in fonts of its own, equal to the ones asked for.
    const QFont& ownFont(const QFont& font);
    // The height of a non-empty text, laid out now.
    double layOutHeight(const wb::AttributedText& text, const QFont& font, double width);

    bool ownFonts_ = false;
    QList<std::pair<QFont, QFont>> ownFontOf_;  // asked for, own copy
    TUPlainWrapMeasurer plain_;

    // The last texts measured here (not by worker copies) with their heights: while a cell is
    // edited its row is measured at every keystroke, and its other areas have not changed.
    struct Measured {
        wb::AttributedText text;
        QFont font;
        double width = 0;
        double height = 0;
        quint64 used = 0;
    };
    static constexpr qsizetype kRemembered = 8;
    QList<Measured> measured_;
    quint64 uses_ = 0;
};

// All pairs of a document in document order (displayed and ignored), and the areas it shows.
class TUPairLayoutSource {
public:
    virtual ~TUPairLayoutSource() = default;
    virtual qsizetype countAllPairs() const = 0;
    // REQUIRES: 0 <= index < countAllPairs().
    virtual TUPair& pairAtActualIndex(qsizetype index) const = 0;
    virtual bool useHeadEditArea() const = 0;
    virtual bool useTailEditArea() const = 0;
};

// The outcome of one bounds pass: the y below the last pair handled, and whether the pass ran
// to the document's end (only then the view's height is to be set to `y`).
struct TULayoutResult {
    double y = 0;
    bool reachedEnd = false;
};

// The margin added to each area's text height.
inline constexpr double kTUPairAreaMargin = 12;

class TUPairLayout {
public:
    explicit TUPairLayout(TUTextMeasurer& measurer) : measurer_(measurer) {}

    void setViewWidth(double width) { viewWidth_ = width; }
    double viewWidth() const { return viewWidth_; }

    // The container width for a row's areas: (view width - 70) / n - 6.
    double containerWidth(const TUPairLayoutSource& source) const;
    // 0 for an ignored pair; else the tallest shown area's text height + 12.
    double pairHeight(const TUPair& pair, const TUPairLayoutSource& source) const;
    // The least number of pairs to measure for a pass to measure them on several threads.
    static constexpr qsizetype kConcurrentMeasureMinimum = 32;
    // Measures the pairs of the actual range and moves the ones behind them, stopping at the
    // first pair behind the range that is already in place.
    TULayoutResult updateActBounds(const TUPairLayoutSource& source, const wb::TextRange& range);
    // The same over the rows from the first to the last of `pairs` (displayed pairs, in row
    // order); only these pairs are measured again. {0, false} for an empty list.
    TULayoutResult updateBoundsWithPairs(const TUPairLayoutSource& source,
                                         const QList<const TUPair*>& pairs);

    // The text height of one area of a pair, known without measuring it (the editor's, which
    // has just laid the edited text out in the container width).
    struct KnownArea {
        int column = 0;
        double textHeight = 0;
    };
    // The pair whose text is being edited, measured again; `next` is the displayed pair after
    // it (null for the last row); `known`, an area not to measure. When its height changed,
    // the pairs behind it are not rewritten one by one: they owe an offset kept here, which
    // boundsOf() adds, until a pass over the pairs (any of the calls above, or
    // flushPendingShift) writes it into them. The result is that of updateBoundsWithPairs for
    // this one pair.
    TULayoutResult updateEditedPair(const TUPairLayoutSource& source, TUPair& pair,
                                    const TUPair* next, std::optional<KnownArea> known = {});
    // A pair's bounds with the offset it owes; a parked pair (below) lies at the bottom of the
    // pairs laid out before it.
    TUPairRect boundsOf(const TUPair& pair) const {
        TUPairRect b = pair.bounds();
        if (parkedActive_ && isParked(pair)) b.y = parkedY_;
        if (shifted_ && &pair != shifted_ && b.y >= shiftFrom_) b.y += shiftDelta_;
        return b;
    }
    // A pair the document's incremental display has not prepared yet: not displayed, not
    // measured (no height) and not ignored (an ignored pair has no height once measured too).
    // The document parks such pairs below the ones laid out, in document order up to its end.
    // A pass does not move them one by one behind its range (each 100-pair step of opening a
    // large document would then move every pair still waiting): it stops at the first and
    // remembers where they all lie, which boundsOf() gives until a pass measures them.
    static bool isParked(const TUPair& pair) {
        return !pair.displayed() && pair.bounds().height == 0 && !pair.isIgnore();
    }
    // Writes the offset owed into the pairs behind the edited one, as a layout pass moves them.
    void flushPendingShift(const TUPairLayoutSource& source);

private:
    TULayoutResult layout(const TUPairLayoutSource& source, const wb::TextRange& range,
                          const QList<const TUPair*>* only);
    // The areas shown, their fonts, and the width they are measured in.
    struct AreaSetup {
        bool head = false;
        bool tail = false;
        double width = 0;
        std::array<QFont, 4> fonts;  // by column, from the head column on
    };
    AreaSetup areaSetup(const TUPairLayoutSource& source) const;
    static double pairHeightWith(TUTextMeasurer& measurer, const TUPair& pair,
                                 const AreaSetup& areas, const KnownArea* known = nullptr);
    // The heights of the pairs [from, to) of the source, measured on several threads when the
    // measurer allows it and there are enough of them; else empty.
    QList<float> measureConcurrently(const TUPairLayoutSource& source, qsizetype from,
                                     qsizetype to) const;

    TUTextMeasurer& measurer_;
    double viewWidth_ = 0;
    // The edited pair whose change of height the pairs behind it owe: every pair other than it
    // stored at or below shiftFrom_ (where the pairs behind it were stored before its first
    // change) lies shiftDelta_ lower.
    const TUPair* shifted_ = nullptr;
    float shiftFrom_ = 0;
    float shiftDelta_ = 0;
    // Where the parked pairs lie, once a pass has stopped at them; cleared by a pass that runs
    // to the document's end.
    bool parkedActive_ = false;
    float parkedY_ = 0;
};

}  // namespace wb::editor
