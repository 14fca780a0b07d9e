/*
 * Lays out a document's pairs as a tall strip of equal pages and paints that strip page by page to
 * a printer. The layout pass measures the texts with TUPrintTextLayout, cuts them at page feet and
 * appends a number, a text and a frame per piece to TUUtilForPrinting stores; the drawing pass
 * looks up the pieces of one page by frame top and paints them. TUCostomPrintView prints the areas
 * side by side as a table, while TUCosPrOriginalView replaces the layout and drawing with a single
 * column. The order is mode flags, then prepStart or layoutForPage, then TURunPrintOperation,
 * which relies on the page height and frame the layout left behind.
 */
#include "wb/editor/tuprintview.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {

// Emptied margins of a printed area: an area's display height is its lines + 12.
constexpr double kAreaMargin = 12;
// Bands kept free at the top and at the foot of every page.
constexpr double kTableBand = 40;
// Used by TUCosPrOriginalView, whose pages carry no row of column titles and so need less room
// than kTableBand gives.
constexpr double kSingleBand = 20;
// The page margins, in points.
constexpr double kMarginLeft = 50, kMarginRight = 50, kMarginTop = 30, kMarginBottom = 30;
// Comparisons of laid-out heights allow for float rounding.
constexpr double kEpsilon = 1e-3;

bool isEJ() { return wb::Edition::current() == wb::EditionKind::EJ; }

QFont systemFont() { return QGuiApplication::font(); }

// Falls back to 12 so that the height of an empty row cannot collapse to its margin alone.
double systemFontSize() {
    const double size = TUPointSize(systemFont());
    return size > 0 ? size : 12;
}

QFont furnitureFont(double size) {
    QFont f(TUDefaultFontNameForDilexorSystem());
    f.setPointSizeF(size);
    return f;
}

QString localized(const char* key) {
    return wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

// The text with the runs' fonts and colours as QTextLayout formats.
QList<QTextLayout::FormatRange> formatsOf(const wb::AttributedText& text) {
    // A run without a font or colour gets a format without it, so the layout's own font and the
    // painter's black pen show through there. Run positions can be used unchanged because the
    // layout's string has the same length as the text.
    QList<QTextLayout::FormatRange> formats;
    text.enumerateAttributes([&](const wb::AttributedText::Attributes& attrs, wb::TextRange r) {
        QTextLayout::FormatRange f;
        f.start = int(r.location);
        f.length = int(r.length);
        const QVariant font = attrs.value(QString::fromLatin1(kTUFontAttributeName));
        if (font.canConvert<QFont>()) f.format.setFont(font.value<QFont>());
        const QVariant fg = attrs.value(QString::fromLatin1(kTUForegroundColorAttributeName));
        if (fg.canConvert<QColor>()) f.format.setForeground(fg.value<QColor>());
        const QVariant bg = attrs.value(QString::fromLatin1(kTUBackgroundColorAttributeName));
        if (bg.canConvert<QColor>()) f.format.setBackground(bg.value<QColor>());
        formats << f;
    });
    return formats;
}

// Print views measure and draw in points: fonts are resolved at 72 dots per inch, so that a
// point size is as many view units, whatever the screen's or the printer's resolution.
QPaintDevice* pointDevice() {
    // 72 / 0.0254 rounds to 2835 dots per metre, which is 72 dots per inch again. The image is
    // never painted on; it is kept for the whole process because layouts hold a pointer to it.
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(72 / 0.0254));
        image->setDotsPerMeterX(dotsPerMeter);
        image->setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// The measures of one printed area, gathered once per layout run so that the row loop need not
// resolve fonts and bounds again. datas points at a store owned by the view.
struct Area {
    int column;
    TUUtilForPrinting* datas;
    QFont font;
    double size;
    double step;
    double x;
    double width;
};

}  // namespace

// ---- TUUtilForPrinting ----

void TUUtilForPrinting::setFrame(const QRectF& frame) {
    // Appends rather than replaces: the call order gives the piece its index, which must match the
    // index of its number and text. Coordinates are narrowed to float here.
    frames_.append({float(frame.x()), float(frame.y()), float(frame.width()), float(frame.height())});
}

QRectF TUUtilForPrinting::printFrameAtIndex(qsizetype index) const {
    const Frame& f = frames_.at(index);
    return {f.x, f.y, f.width, f.height};
}

// Finds the pieces whose top is above rect's top value and at most its bottom value, as a start
// index and a count. With pages 782 high and a band of 40, page 2 covers 782 to 1564 and its first
// piece has top 822. Frames must have been appended from top to bottom, or the halving gives wrong
// results; a page without pieces yields {0, 0}.
wb::TextRange TUUtilForPrinting::rangeInArray(const QRectF& rect) const {
    const float top = float(rect.y());
    const float bottom = float(rect.y() + rect.height());
    // Tops never decrease down the list, so the first one below the top is found by halving.
    const auto first = std::partition_point(frames_.begin(), frames_.end(),
                                            [top](const Frame& f) { return !(f.y > top); });
    if (first == frames_.end()) return {0, 0};
    const auto last = std::partition_point(first, frames_.end(),
                                           [bottom](const Frame& f) { return !(f.y > bottom); });
    return {qsizetype(first - frames_.begin()), qsizetype(last - first)};
}

// The three lists are emptied together because one index is used across them.
void TUUtilForPrinting::CleaningDatas() {
    numbers_.clear();
    texts_.clear();
    frames_.clear();
}

// ---- Measuring ----

double TUPointSize(const QFont& font) {
    // A font is sized either in points or in pixels, and Qt reports -1 for the unit not in use.
    // Pixels can stand in for points because print views work at 72 dots per inch.
    if (font.pointSizeF() > 0) return font.pointSizeF();
    if (font.pixelSize() > 0) return font.pixelSize();
    return 12;
}

double TULineStep(const QFont& font) { return std::ceil(1.5 * TUPointSize(font)); }

// Breaks the text into lines of the given width and places line i at exactly i * step, ignoring
// the font's own line height. That fixed grid lets charactersFitting and rangeInBand turn heights
// into lines by arithmetic alone.
TUPrintTextLayout::TUPrintTextLayout(const wb::AttributedText& text, const QFont& font,
                                     double width, double step)
    : step_(step) {
    QString s = text.text();
    // Same length, so that line ranges are ranges of the text.
    s.replace(QChar(u'\n'), QChar::LineSeparator);
    layout_ = std::make_unique<QTextLayout>(s, font, pointDevice());
    layout_->setFormats(formatsOf(text));
    QTextOption option;
    // Breaks between words where possible, but inside a word that is wider than the column, so
    // that text does not run into the next area.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    // Every line takes at least one character; the bound only guards against a layout that
    // would not advance.
    const qsizetype maxLines = s.size() + 1;
    for (QTextLine line = layout_->createLine(); line.isValid() && lines_.size() < maxLines;
         line = layout_->createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, lines_.size() * step_));
        lines_.append({line.textStart(), line.textLength()});
    }
    layout_->endLayout();
}

TUPrintTextLayout::~TUPrintTextLayout() = default;

// Tells how many characters lie on the lines that fit completely into the height. At step 18 a
// height of 54 holds three lines, so the end of the third line is returned. kEpsilon keeps a
// quotient such as 2.9999999 from losing a line; a height below one step gives 0.
qsizetype TUPrintTextLayout::charactersFitting(double height) const {
    if (step_ <= 0) return 0;
    const qsizetype fitting = std::min<qsizetype>(lines_.size(), qsizetype(std::floor(height / step_ + kEpsilon)));
    return fitting > 0 ? lines_.at(fitting - 1).end() : 0;
}

wb::TextRange TUPrintTextLayout::rangeInBand(double top, double bottom) const {
    qsizetype start = -1;
    qsizetype end = -1;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const double lineTop = double(i) * step_;
        if (lineTop + kEpsilon < top) continue;
        if (lineTop + step_ > bottom + kEpsilon) break;
        if (start < 0) start = lines_.at(i).location;
        end = lines_.at(i).end();
    }
    if (start < 0) return {0, 0};
    return {start, end - start};
}

// Black is the colour of runs that bring no foreground of their own.
void TUPrintTextLayout::draw(QPainter& p, const QPointF& origin) const {
    p.save();
    p.setPen(Qt::black);
    layout_->draw(&p, origin);
    p.restore();
}

// ---- Print information ----

TUPrintInfo::TUPrintInfo() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
TUPrintInfo::~TUPrintInfo() = default;

void TUPrintInfo::setScalingFactor(double scale) {
    // Zero and negative factors are ignored, since prepStart divides by the stored value.
    if (scale > 0) scale_ = scale;
}

TUPrintInfo& TUPrintInfo::sharedPrintInfo() {
    // Kept for the process: a printer outliving the application object is never destroyed.
    static TUPrintInfo* shared = new TUPrintInfo;
    return *shared;
}

// The attributes are built on the first call, so the application object must exist by then, and a
// later change of the application font does not reach them. The alignment is stored as an int,
// which drawNumber reads back.
const wb::AttributedText::Attributes& TURightAlignAttr() {
    static const wb::AttributedText::Attributes attrs = {
        {QString::fromLatin1(kTUParagraphStyleAttributeName), int(Qt::AlignRight)},
        {QString::fromLatin1(kTUFontAttributeName), QVariant::fromValue(QGuiApplication::font())}};
    return attrs;
}

const wb::AttributedText::Attributes& TUBlueRightAlignAttr() {
    static const wb::AttributedText::Attributes attrs = [] {
        wb::AttributedText::Attributes a = TURightAlignAttr();
        a.insert(QString::fromLatin1(kTUForegroundColorAttributeName), QColor(Qt::blue));
        return a;
    }();
    return attrs;
}

// Takes the first installed font of the preferred list, then the first family that supports
// Japanese, then the application font's family. The result is cached, so fonts installed later go
// unnoticed.
QString TUDefaultFontNameForDilexorSystem() {
    static const QString name = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
        for (const QString& preferred : {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                         QStringLiteral("Noto Sans CJK JP")}) {
            if (families.contains(preferred)) return preferred;
        }
        return families.isEmpty() ? QGuiApplication::font().family() : families.first();
    }();
    return name;
}

// ---- TUCostomPrintView ----

TUCostomPrintView::TUCostomPrintView(TUDocument& document, const TUPairDrawSource& pairs,
                                     const QRectF& frame)
    : detail::TUPrintViewBase(pairs),
      TUPairPainter(printGeometry_, printGridSource_),
      document_(document) {
    setPrinting(true);
    setFrame(frame);
}

TUCostomPrintView::~TUCostomPrintView() = default;

// The geometry must learn the new width along with the frame, because calcDrawHeight reads the
// columns' positions from it.
void TUCostomPrintView::setFrame(const QRectF& frame) {
    frame_ = frame;
    printGeometry_.setFrameWidth(frame.width());
}

void TUCostomPrintView::setUseMultiLangEuro(bool on) {
    useMultiLangEuro_ = on;
    updateGridFlags();
}

void TUCostomPrintView::setUseMultiLangAsia(bool on) {
    useMultiLangAsia_ = on;
    updateGridFlags();
}

void TUCostomPrintView::setUseVerifyTranslation(bool on) {
    useVerifyTranslation_ = on;
    updateGridFlags();
}

// Copies the document's modes into the view. drawBackground and the grid flags use these copies,
// whereas calcDrawHeight asks the document itself for its areas, so call this before laying out to
// keep titles, rules and texts in step.
void TUCostomPrintView::takeModeFlagsFromDocument() {
    setUseMultiLang(document_.useMultiLang());
    setUseMultiLangEuro(document_.useMultiLangEuro());
    setUseMultiLangAsia(document_.useMultiLangAsia());
    setUseVerifyTranslation(document_.useVerifyTranslation());
}

// The head area belongs to the EJ edition and the tail area to the others, so useHeadEditArea and
// useTailEditArea are never true together. The Asia flag switches both off; verification can bring
// in the tail area without the Euro flag.
bool TUCostomPrintView::useHeadEditArea() const {
    return isEJ() && useMultiLangEuro_ && !useMultiLangAsia_;
}

bool TUCostomPrintView::useTailEditArea() const {
    return !isEJ() && !useMultiLangAsia_ && (useMultiLangEuro_ || useVerifyTranslation_);
}

void TUCostomPrintView::updateGridFlags() { printGridSource_.setFlags(useHeadEditArea(), useTailEditArea()); }

// The frame is a whole number of pages high after a successful layout, so rounding merely absorbs
// float error: 2346 / 782 gives 3. Before a layout has set the page height the answer is 0.
int TUCostomPrintView::pageCount() const {
    if (paperheight_ <= 0) return 0;
    return int(std::lround(frame_.height() / paperheight_));
}

TUUtilForPrinting* TUCostomPrintView::printDatas(int column) {
    switch (column) {
    case kTUColumnHeadEdit: return &headEdit_;
    case kTUColumnOriginal: return &original_;
    case kTUColumnTranslation: return &translate_;
    case kTUColumnTailEdit: return &tailEdit_;
    default: return nullptr;
    }
}

// Layout passes append to the stores without emptying them, so this has to run before the same
// view is laid out again; otherwise old pieces would stay in front of the new ones.
void TUCostomPrintView::cleanPrintDatas() {
    headEdit_.CleaningDatas();
    original_.CleaningDatas();
    translate_.CleaningDatas();
    tailEdit_.CleaningDatas();
}

// Works out the usable page in view units and lays the view out for it. A page of 595 by 842
// points leaves 495 by 782 inside the margins; at a scale of 0.5 the view gets 990 by 1564 units,
// which TURunPrintOperation shrinks back onto the paper.
bool TUCostomPrintView::prepStart(TUPrintInfo& info) {
    QPrinter& printer = info.printer();
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom),
                           QPageLayout::Point);
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Point);
    const double scale = info.scalingFactor();
    return layoutForPage((paper.width() - kMarginLeft - kMarginRight) / scale,
                         (paper.height() - kMarginTop - kMarginBottom) / scale);
}

// Sets the frame twice: first to a single page, because calcDrawHeight needs the width and page
// height in place, then to the height of all pages. On failure the frame stays one page high, so
// callers must go by the returned false and not by pageCount.
bool TUCostomPrintView::layoutForPage(double width, double height) {
    paperwidth_ = float(width);
    paperheight_ = float(height);
    setFrame(QRectF(frame_.x(), frame_.y(), paperwidth_, paperheight_));
    const double h = calcDrawHeight();
    if (h < 0) return false;
    setFrame(QRectF(frame_.x(), frame_.y(), paperwidth_, h));
    return true;
}

// Returns rect with the height the text needs: its lines times the step, plus kAreaMargin. Three
// lines at step 18 give 54 + 12 = 66. An empty text gets the margin alone, which the layout loops
// read as nothing left to place.
QRectF TUCostomPrintView::calcDisplayRect(const QRectF& rect, const wb::AttributedText& text,
                                          const QFont& font, double step) {
    QRectF r = rect;
    if (text.isEmpty() || step <= 0) {
        r.setHeight(kAreaMargin);
        return r;
    }
    const TUPrintTextLayout layout(text, font, rect.width(), step);
    double height = step;
    // Characters, not glyphs, are compared: surrogate pairs, ligatures and combining marks
    // give fewer glyphs than characters. A line always holds a character, so the loop ends
    // after at most one step per line; the bound only makes that plain.
    for (int guard = 0; layout.charactersFitting(height) < text.length() && guard <= layout.lineCount();
         ++guard) {
        height += step;
    }
    r.setHeight(height + kAreaMargin);
    return r;
}

// Cuts the pairs into page pieces and returns the height of all pages, or -1 with an error message
// set. y runs down the whole strip, so page n covers (n - 1) * P to n * P and text stays between
// the two bands. The active areas receive a number, text and frame for the same piece together,
// which keeps their indices equal. With no pairs the result is still one page.
double TUCostomPrintView::calcDrawHeight() {
    setErrorMessage(QString());
    // drawBackground takes its rules and titles from this offset, so it must be the same band the
    // pieces are laid out with.
    setContextStartOffsetY(kTableBand);
    const double T = kTableBand;
    const double P = paperheight_;

    // The document this view prints decides the areas (never the front document).
    activeColumns_.clear();
    if (document_.useHeadEditArea()) activeColumns_ << kTUColumnHeadEdit;
    activeColumns_ << kTUColumnOriginal << kTUColumnTranslation;
    if (document_.useTailEditArea()) activeColumns_ << kTUColumnTailEdit;

    // Columns that are not active keep size 0 and so cannot raise nextSize below.
    double sizeOfColumn[kTUColumnTailEdit + 1] = {};
    QList<Area> areas;
    for (int column : activeColumns_) {
        const QFont font = TUPair::fontOfArea(column);
        const double size = TUPointSize(font);
        sizeOfColumn[column] = size;
        const QRectF b = printGeometry_.pairBoundsGrid({column, 0});
        areas.append({column, printDatas(column), font, size, TULineStep(font), b.x(), b.width()});
    }
    const double sysSize = systemFontSize();
    const double emptyRowHeight = sysSize + kAreaMargin;

    // A page must hold a line of every area between its bands, else no pass can advance.
    for (const Area& a : areas) {
        // This mirrors the last-line rule further down, where a line goes on the page if more than
        // its font size is free. At size 12 a page of 92 leaves exactly 12 and is refused, while
        // 93 is accepted.
        if (P - 2 * T <= a.size) {
            setErrorMessage(wb::localizedString(QStringLiteral("Error"), QLatin1String(kTUPrintPageTooShortKey)));
            return -1;
        }
    }

    const TUPairDrawSource& rows = pairs();
    const int n = rows.countPairs();
    double y = T;
    int page = 1;
    for (int i = 0; i < n; ++i) {
        TUPair* pair = const_cast<TUPair*>(rows.pairAtRow(i));
        const TUPair* next = i + 1 < n ? rows.pairAtRow(i + 1) : nullptr;
        double nextSize = 0;
        if (next) {
            // The least room the next pair needs to begin on the same page: the largest font size
            // among its filled areas, and at least the system size for an empty row.
            nextSize = sysSize;
            for (int column = kTUColumnHeadEdit; column <= kTUColumnTailEdit; ++column) {
                const std::optional<QString> s = next->stringOfGridX(column);
                if (s && !s->isEmpty()) nextSize = std::max(nextSize, sizeOfColumn[column]);
            }
        }
        // The pair's number is stored ahead of its first piece, even if that piece then moves to
        // the next page. Later pieces store 0 instead, so the number lists stay as long as the
        // frame lists.
        for (const Area& a : areas) a.datas->setNumber(quint64(i) + 1);

        QList<wb::AttributedText> texts;
        bool allEmpty = true;
        for (const Area& a : areas) {
            const wb::AttributedText* t = pair ? pair->areaAttrStringOfGridX(a.column) : nullptr;
            texts.append(t ? *t : wb::AttributedText());
            allEmpty = allEmpty && texts.back().isEmpty();
        }

        // A pair without text still takes one row, to show its number.
        if (allEmpty) {
            for (const Area& a : areas) {
                a.datas->setText(wb::AttributedText());
                a.datas->setFrame(QRectF(a.x, y, a.width, emptyRowHeight));
            }
            const double bottom = page * P;
            const double y2 = y + emptyRowHeight;
            // The check on next keeps the last pair from opening a further page that would come
            // out blank.
            if (y2 + nextSize + T > bottom && next) {
                y = bottom + T;
                ++page;
            } else {
                y = y2;
            }
            continue;
        }

        std::vector<std::unique_ptr<TUPrintTextLayout>> layouts;
        QList<double> display;
        // Height already placed, per area. It grows by whole steps until the final piece, so that
        // a new piece starts exactly on a line.
        QList<double> consumed;
        int maxLines = 0;
        for (qsizetype k = 0; k < areas.size(); ++k) {
            const Area& a = areas[k];
            display.append(calcDisplayRect(QRectF(a.x, y, a.width, a.step + kAreaMargin), texts[k],
                                           a.font, a.step)
                               .height());
            layouts.push_back(std::make_unique<TUPrintTextLayout>(texts[k], a.font, a.width, a.step));
            maxLines = std::max(maxLines, layouts.back()->lineCount());
            consumed.append(0);
        }
        // The margin is not text: an area whose consumed height reaches display minus kAreaMargin
        // has no lines left.
        auto someLeft = [&] {
            for (qsizetype k = 0; k < areas.size(); ++k)
                if (display[k] > consumed[k] + kAreaMargin + kEpsilon) return true;
            return false;
        };
        // Cuts by laid-out height, not by character count, so a piece starts and ends at line
        // boundaries. An area that is already finished gives an empty text.
        auto piece = [&](qsizetype k, double from, double to) {
            const wb::TextRange r = layouts[k]->rangeInBand(from, to);
            return texts[k].substring(r);
        };
        // Each turn places at least one line of every unfinished area, so a pair takes at most
        // as many turns as its longest area has lines (plus the turn that ends it).
        int turns = 0;
        while (someLeft()) {
            if (++turns > maxLines + 2) {
                setErrorMessage(wb::localizedString(QStringLiteral("Error"), QLatin1String(kTUPrintPageTooShortKey)));
                return -1;
            }
            const double bottom = page * P;
            // Room from y down to the foot band. With P = 782 and T = 40, y = 650 on page 1 leaves
            // 782 - 690 = 92.
            const double avail = bottom - (y + T);
            const bool pageTop = y <= (page - 1) * P + T + kEpsilon;
            QList<double> fit;
            bool allFit = true;
            bool lineFits = false;
            for (qsizetype k = 0; k < areas.size(); ++k) {
                const Area& a = areas[k];
                // Whole lines that fit, rounded towards zero: 92 at step 18 gives 5 lines, or 90.
                // The next test may add one: 697 gives 684, and as 697 is more than 684 + 12 a
                // font of size 12 gets 702.
                double f = std::trunc(avail / a.step) * a.step;
                // A last line whose glyphs fit without their leading still goes on the page.
                if (avail > f + a.size) f += a.step;
                // At a page's top at least one line goes on it, so that the pass advances.
                if (pageTop && f < a.step) f = a.step;
                fit.append(std::max(0.0, f));
                if (display[k] > consumed[k] + fit[k] + kAreaMargin + kEpsilon) allFit = false;
                // Finished areas are left out, since room for them alone would not move the pair
                // forward.
                if (display[k] > consumed[k] + kAreaMargin + kEpsilon && fit[k] >= a.step) lineFits = true;
            }
            if (!lineFits) {
                // No line of the pair fits above the foot: it starts on the next page, so that
                // its number is printed beside its text rather than over an empty piece.
                y = page * P + T;
                ++page;
                continue;
            }
            // The last piece of the pair. All areas share the tallest remainder so that their
            // frames end together, and that remainder includes kAreaMargin as the gap before the
            // next pair. Adding it to consumed also makes someLeft false, which ends the loop.
            if (allFit) {
                double rest = 0;
                for (qsizetype k = 0; k < areas.size(); ++k) rest = std::max(rest, display[k] - consumed[k]);
                for (qsizetype k = 0; k < areas.size(); ++k) {
                    const Area& a = areas[k];
                    a.datas->setText(piece(k, consumed[k], consumed[k] + rest));
                    a.datas->setFrame(QRectF(a.x, y, a.width, rest));
                    consumed[k] += rest;
                }
                const double y2 = y + rest;
                if (y2 + nextSize + T >= bottom && next) {
                    y = bottom + T;
                    ++page;
                } else {
                    y = y2;
                }
            } else {
                // The pair goes on overleaf. Ten lines at step 18 need 192; with 92 free, five
                // lines are placed here, y becomes 822 on page 2, and the other five follow in a
                // last piece of 192 - 90 = 102.
                double height = 0;
                for (qsizetype k = 0; k < areas.size(); ++k) {
                    const Area& a = areas[k];
                    // This 0 belongs to the piece that will follow, not to the one stored next:
                    // the current piece already has its entry. A further piece is certain, because
                    // this branch means that some area has lines left.
                    a.datas->setNumber(0);
                    a.datas->setText(piece(k, consumed[k], consumed[k] + fit[k]));
                    height = std::max(height, fit[k]);
                }
                for (qsizetype k = 0; k < areas.size(); ++k) {
                    const Area& a = areas[k];
                    a.datas->setFrame(QRectF(a.x, y, a.width, height));
                    // Areas with different fonts advance by their own whole steps, although they
                    // share one frame height.
                    consumed[k] += fit[k];
                }
                y = page * P + T;
                ++page;
            }
        }
    }
    return page * P;
}

// ---- Drawing ----

void TUCostomPrintView::drawRect(QPainter& p, const QRectF& page) {
    drawBackground(p, page);
    const wb::TextRange range = original_.rangeInArray(page);
    for (qsizetype k = range.location; k < range.end(); ++k) {
        const quint64 number = original_.translateNumberAtIndex(k);
        if (number != 0) drawNumber(p, number, original_.printFrameAtIndex(k));
        for (int column : activeColumns_) drawPairText(p, int(k), column);
    }
}

void TUCostomPrintView::drawNumber(QPainter& p, quint64 number, const QRectF& frame) {
    // Each number takes the colour of its own pair's hint.
    const TUPair* pair = number <= quint64(pairs().countPairs()) ? pairs().pairAtRow(int(number - 1)) : nullptr;
    const wb::AttributedText::Attributes& attrs =
        pair && pair->hint() != 0 ? TUBlueRightAlignAttr() : TURightAlignAttr();
    const QVariant color = attrs.value(QString::fromLatin1(kTUForegroundColorAttributeName));
    p.save();
    p.setFont(attrs.value(QString::fromLatin1(kTUFontAttributeName)).value<QFont>());
    p.setPen(color.canConvert<QColor>() ? color.value<QColor>() : QColor(Qt::black));
    const int align = attrs.value(QString::fromLatin1(kTUParagraphStyleAttributeName)).toInt();
    // The box ends at x = 67, just left of the first vertical rule at 70, so right-aligned numbers
    // line up against the table.
    p.drawText(QRectF(3, frame.y(), 64, frame.height()), align | int(Qt::AlignTop), QString::number(number));
    p.restore();
}

void TUCostomPrintView::drawPairText(QPainter& p, int index, int column) {
    TUUtilForPrinting* datas = printDatas(column);
    if (!datas || index < 0 || index >= datas->countTextStorages() || index >= datas->countFrames()) return;
    drawText(p, datas->printTextStorageAtIndex(index), TUPair::fontOfArea(column),
             datas->printFrameAtIndex(index));
}

// Lays the piece out afresh at its frame's width. Since a piece begins at a line start and uses
// the same font and step, its lines fall as they did when measured.
void TUCostomPrintView::drawText(QPainter& p, const wb::AttributedText& text, const QFont& font,
                                 const QRectF& bounds) {
    if (text.isEmpty()) return;
    const TUPrintTextLayout layout(text, font, bounds.width(), TULineStep(font));
    layout.draw(p, bounds.topLeft());
}

// Derives the page number from the rectangle's position: a top of 1564 with height 782 gives 2, so
// page 3 is printed. It changes the painter's font, and both callers restore the painter
// afterwards.
void TUCostomPrintView::drawTitleAndPageNumber(QPainter& p, const QRectF& page, double numberY) {
    p.setFont(furnitureFont(14));
    p.drawText(QRectF(page.x(), page.y() - 4, page.width(), 24), int(Qt::AlignHCenter | Qt::AlignTop),
               windowTitle_);
    const int number = int(std::trunc(page.y() / page.height())) + 1;
    const QString text = QStringLiteral("- ") + QString::number(number) + QStringLiteral(" -");
    p.drawText(QRectF(page.x(), numberY, page.width(), 24), int(Qt::AlignHCenter | Qt::AlignTop), text);
}

void TUCostomPrintView::drawBackground(QPainter& p, const QRectF& r) {
    const double T = contextStartOffsetY_;
    p.save();
    p.fillRect(r, Qt::white);
    QPen pen(Qt::black, 1);
    p.setPen(pen);
    const int columns = (useMultiLang_ && !useMultiLangAsia_) || useVerifyTranslation_ ? 3 : 2;
    // The first 70 units are kept for the pair numbers and the columns share the rest: a width of
    // 495 gives 425 / 3, about 141.7, with rules at 70, 211.7 and 353.3.
    const double w = (r.width() - 70) / columns;
    const double top = r.y() + 18;
    // Text stops at the bottom minus T, so this rule runs 2 units below it, and the page number
    // goes just under the rule.
    const double foot = r.bottom() - T + 2;
    for (int k = 0; k < columns; ++k) p.drawLine(QPointF(70 + k * w, top), QPointF(70 + k * w, foot));
    for (double y : {top, r.y() + T - 2, foot}) p.drawLine(QPointF(r.x(), y), QPointF(r.right(), y));

    QStringList titles;
    // The titles must follow the left-to-right order of the printed areas. In EJ the document's
    // language leads and English stands in the middle; otherwise English is again in the middle
    // and the document's language comes last.
    if (!useMultiLang_ || useMultiLangAsia_) {
        titles << localized("Original Text") << localized("Translated Text");
        if (useVerifyTranslation_) titles << localized("Verified Translation");
    } else if (isEJ()) {
        titles << localized("%@ Original Text").arg(document_.langString())
               << localized("English Translated Text") << localized("Translated Text");
    } else {
        titles << localized("Original Text") << localized("English Translated Text")
               << localized("%@ Translated Text").arg(document_.langString());
    }
    p.setFont(furnitureFont(12));
    for (int k = 0; k < titles.size() && k < columns; ++k) {
        p.drawText(QRectF(72 + k * w, r.y() + 18, w, T - 20), int(Qt::AlignCenter), titles[k]);
    }
    drawTitleAndPageNumber(p, r, r.bottom() - T + 3);
    p.restore();
}

// ---- TUCosPrOriginalView ----

TUCosPrOriginalView::TUCosPrOriginalView(TUDocument& document, const TUPairDrawSource& pairs,
                                         const QRectF& frame)
    : TUCostomPrintView(document, pairs, frame) {}

// Maps the chosen kind of text to the column that holds it, which depends on edition and mode.
// With multiple languages outside Asia, EJ keeps the original in the head area and English in the
// original column; the other editions keep English in the translation column and the final
// translation in the tail area.
int TUCosPrOriginalView::printColumn() const {
    const bool multiOutsideAsia = useMultiLang() && !useMultiLangAsia();
    if (isEJ()) {
        switch (printTextType_) {
        case Original: return multiOutsideAsia ? kTUColumnHeadEdit : kTUColumnOriginal;
        case Translation: return kTUColumnTranslation;
        case EnglishTranslation: return kTUColumnOriginal;
        default: return kTUColumnTailEdit;
        }
    }
    switch (printTextType_) {
    case Original: return kTUColumnOriginal;
    case Translation: return multiOutsideAsia ? kTUColumnTailEdit : kTUColumnTranslation;
    case EnglishTranslation: return kTUColumnTranslation;
    default: return kTUColumnTailEdit;
    }
}

// This view's layout fills prDatas_ alone, so the four area stores of the base class need no
// clearing here.
void TUCosPrOriginalView::cleanPrintDatas() { prDatas_.CleaningDatas(); }

// The one-column counterpart of the table layout, with the same paging rules but the narrower
// kSingleBand. kAreaMargin is left out of the frames, so pairs follow each other without a gap.
double TUCosPrOriginalView::calcDrawHeight() {
    setErrorMessage(QString());
    const double T = kSingleBand;
    const double P = paperheight();
    const int column = printColumn();
    const QFont font = TUPair::fontOfArea(column);
    const double size = TUPointSize(font);
    const double step = TULineStep(font);
    if (P - 2 * T <= size) {
        setErrorMessage(wb::localizedString(QStringLiteral("Error"), QLatin1String(kTUPrintPageTooShortKey)));
        return -1;
    }
    const double x = 10;
    const double width = paperwidth() - 20;
    const TUPairDrawSource& rows = pairs();
    const int n = rows.countPairs();
    double y = T;
    int page = 1;
    for (int i = 0; i < n; ++i) {
        TUPair* pair = const_cast<TUPair*>(rows.pairAtRow(i));
        prDatas_.setNumber(quint64(i) + 1);
        const bool hasNext = i + 1 < n;
        const double nextSize = hasNext ? size : 0;
        const wb::AttributedText* source = pair ? pair->areaAttrStringOfGridX(column) : nullptr;
        wb::AttributedText text = source ? *source : wb::AttributedText();
        if (!text.isEmpty()) {
            // The area's font replaces the runs' own fonts on this copy, so that the fixed step
            // suits all of the text; the pair itself keeps its attributes.
            text.addAttribute(QString::fromLatin1(kTUFontAttributeName), QVariant::fromValue(font),
                              {0, text.length()});
        }
        const double display = calcDisplayRect(QRectF(x, y, width, step + kAreaMargin), text, font, step).height();

        if (text.isEmpty()) {
            prDatas_.setText(wb::AttributedText());
            // An empty pair takes one blank line, which keeps its place in the sequence visible.
            prDatas_.setFrame(QRectF(x, y, width, step));
            const double bottom = page * P;
            const double y2 = y + step;
            if (y2 + nextSize + T > bottom && hasNext) {
                y = bottom + T;
                ++page;
            } else {
                y = y2;
            }
            continue;
        }

        const TUPrintTextLayout layout(text, font, width, step);
        double consumed = 0;
        int turns = 0;
        while (display > consumed + kAreaMargin + kEpsilon) {
            if (++turns > layout.lineCount() + 2) {
                setErrorMessage(wb::localizedString(QStringLiteral("Error"), QLatin1String(kTUPrintPageTooShortKey)));
                return -1;
            }
            const double bottom = page * P;
            const double avail = bottom - (y + T);
            double fit = std::trunc(avail / step) * step;
            if (avail > size + fit) fit += step;
            if (y <= (page - 1) * P + T + kEpsilon && fit < step) fit = step;
            fit = std::max(0.0, fit);
            if (fit < step) {
                // No line fits above the foot: the pair starts on the next page, its number
                // beside its text.
                y = bottom + T;
                ++page;
                continue;
            }
            // With P = 782, step 18 and y = 700, 62 units are free and three lines fit. A pair of
            // ten lines has display 192, more than 54 + 12, so three lines stay here and the rest
            // moves to y = 802.
            if (display > consumed + fit + kAreaMargin + kEpsilon) {
                prDatas_.setNumber(0);
                prDatas_.setText(text.substring(layout.rangeInBand(consumed, consumed + fit)));
                prDatas_.setFrame(QRectF(x, y, width, fit));
                y = bottom + T;
                ++page;
                consumed += fit;
            } else {
                // What is left without the margin: 192 - 12 - 54 = 126, or seven lines in the
                // example above. Reaching this height ends the loop.
                const double rest = display - kAreaMargin - consumed;
                prDatas_.setText(text.substring(layout.rangeInBand(consumed, consumed + rest)));
                prDatas_.setFrame(QRectF(x, y, width, rest));
                consumed += rest;
                const double y2 = y + rest;
                if (y2 + nextSize + T > bottom && hasNext) {
                    y = bottom + T;
                    ++page;
                } else {
                    y = y2;
                }
            }
        }
    }
    return page * P;
}

// printColumn is asked again here, so the text type and mode flags must be as they were during the
// layout; otherwise texts would be drawn with another column's step.
void TUCosPrOriginalView::drawRect(QPainter& p, const QRectF& page) {
    drawBackground(p, page);
    const int column = printColumn();
    const wb::TextRange range = prDatas_.rangeInArray(page);
    for (qsizetype k = range.location; k < range.end(); ++k) drawPairText(p, int(k), column);
}

void TUCosPrOriginalView::drawPairText(QPainter& p, int index, int column) {
    if (index < 0 || index >= prDatas_.countTextStorages() || index >= prDatas_.countFrames()) return;
    drawText(p, prDatas_.printTextStorageAtIndex(index), TUPair::fontOfArea(column),
             prDatas_.printFrameAtIndex(index));
}

void TUCosPrOriginalView::drawBackground(QPainter& p, const QRectF& r) {
    p.save();
    p.fillRect(r, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    // The fixed 18 units stay within kSingleBand, so both rules clear the text by 2 units.
    for (double y : {r.y() + 18, r.bottom() - 18}) p.drawLine(QPointF(r.x(), y), QPointF(r.right(), y));
    drawTitleAndPageNumber(p, r, r.bottom() - 17);
    p.restore();
}

// ---- Printing ----

bool TURunPrintOperation(TUCostomPrintView& view, TUPrintInfo& info) {
    QPrinter& printer = info.printer();
    const int pages = view.pageCount();
    if (pages <= 0) return false;
    int from = 1;
    int to = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // The requested range is forced into the existing pages: from 9 of 5 becomes 5, and an end
        // before the start prints the start page alone. An end of 0 means up to the last page.
        from = std::min(printer.fromPage(), pages);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() : pages, from, pages);
    }
    // One device pixel per point: the views measured their texts at 72 dots per inch.
    printer.setResolution(72);
    QPainter p;
    if (!p.begin(&printer)) return false;
    // View units to device pixels: points at the printer's resolution, times the scale.
    const double k = printer.resolution() / 72.0 * info.scalingFactor();
    const double P = view.paperheight();
    for (int n = from; n <= to; ++n) {
        if (n > from) printer.newPage();
        p.save();
        p.scale(k, k);
        // Comes after scale, so the shift is in view units and brings the top of page n to the
        // painter's origin. Saving and restoring around each page keeps the shifts from adding up.
        p.translate(0, -(n - 1) * P);
        view.drawRect(p, QRectF(0, (n - 1) * P, view.paperwidth(), P));
        p.restore();
    }
    return p.end();
}

}  // namespace wb::editor
