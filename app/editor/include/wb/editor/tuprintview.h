#pragma once
// The print views of a document's pairs. A print view lays every pair out once, before the
// pages are drawn, cutting a pair that does not fit at a page's end at a whole line and
// continuing it on the next page; drawing a page then draws only the pieces that lie on it.
//
//   TUCostomPrintView: the full table (number column, one column per shown area), one per
//     document, reused for every print of it.
//   TUCosPrOriginalView: one kind of text of every pair (original, translation, English
//     translation, verified translation) in one full-width column; made for each print.
//
// Both derive from the grid's painter and override its drawing steps. The view's y grows
// downwards; page n covers y from (n - 1) * paperheight() to n * paperheight(), since the
// layout height is always a whole number of pages.
//
//   TUCostomPrintView view(document, pairCon, frame);
//   view.setUseMultiLang(document.useMultiLang()); ...
//   if (view.prepStart(printInfo)) TURunPrintOperation(view, printInfo);
//   view.cleanPrintDatas();
//
// Lines of a printed area are laid out at whole line steps (1.5 x the area font's point size,
// rounded up), so that a page break falls between two lines and every line is printed once.
//
// Thread safety: main thread only.

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

#include "wb/attributed_text.h"
#include "wb/editor/tupairpainter.h"

class QPainter;
class QPrinter;
class QTextLayout;
class TUDocument;

namespace wb::editor {

// ---- Print data ----

// The collected pieces of one area: the k-th number, text and frame describe the k-th piece.
// Numbers count pairs from 1 for a pair's first piece and are 0 for a piece continuing a pair
// from the page before.
class TUUtilForPrinting {
public:
    void setNumber(quint64 number) { numbers_.append(number); }
    void setText(const wb::AttributedText& text) { texts_.append(text); }
    void setFrame(const QRectF& frame);

    // REQUIRES: index < the sequence's count.
    quint64 translateNumberAtIndex(qsizetype index) const { return numbers_.at(index); }
    const wb::AttributedText& printTextStorageAtIndex(qsizetype index) const { return texts_.at(index); }
    QRectF printFrameAtIndex(qsizetype index) const;

    qsizetype countNumbers() const { return numbers_.size(); }
    qsizetype countTextStorages() const { return texts_.size(); }
    qsizetype countFrames() const { return frames_.size(); }

    // The pieces whose frame top lies in the rectangle: from the first frame whose top is
    // greater than the rectangle's top, through the last whose top is not greater than its
    // bottom. Empty when no frame lies below the top. Frames are appended top to bottom.
    wb::TextRange rangeInArray(const QRectF& rect) const;

    void CleaningDatas();

private:
    // Kept as 32-bit floats, as the frames were measured.
    struct Frame {
        float x, y, width, height;
    };
    QList<quint64> numbers_;
    QList<wb::AttributedText> texts_;
    QList<Frame> frames_;
};

// ---- Text measuring ----

// The line step of a font: 1.5 x its point size, rounded up to a whole point.
double TULineStep(const QFont& font);
// The point size of a font (from its pixel size when it has no point size).
double TUPointSize(const QFont& font);

// A text laid out for printing at a width, no line padding, line i at y = i x step. Runs keep
// their own "NSFont" and colours; `font` where a run has none.
class TUPrintTextLayout {
public:
    TUPrintTextLayout(const wb::AttributedText& text, const QFont& font, double width, double step);
    ~TUPrintTextLayout();
    TUPrintTextLayout(const TUPrintTextLayout&) = delete;
    TUPrintTextLayout& operator=(const TUPrintTextLayout&) = delete;

    int lineCount() const { return int(lines_.size()); }
    double step() const { return step_; }
    // The characters (UTF-16 units) of the lines that fit whole in a container this high,
    // counted from the text's start.
    qsizetype charactersFitting(double height) const;
    // The character range of the lines lying whole in the band [top, bottom): each line falls
    // in exactly one of a run of adjoining bands cut at whole steps.
    wb::TextRange rangeInBand(double top, double bottom) const;
    // Draws the lines with their tops at origin.y + i x step.
    void draw(QPainter& p, const QPointF& origin) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    QList<wb::TextRange> lines_;
    double step_;
};

// ---- Print information ----

// The page set-up a document prints with: the printer (paper, orientation, output) and a
// scaling factor. A document without one of its own uses the shared one.
class TUPrintInfo {
public:
    TUPrintInfo();
    ~TUPrintInfo();
    TUPrintInfo(const TUPrintInfo&) = delete;
    TUPrintInfo& operator=(const TUPrintInfo&) = delete;

    QPrinter& printer() { return *printer_; }
    double scalingFactor() const { return scale_; }
    // Non-positive values are ignored.
    void setScalingFactor(double scale);

    // Made on first use, kept for the process.
    static TUPrintInfo& sharedPrintInfo();

private:
    std::unique_ptr<QPrinter> printer_;
    double scale_ = 1.0;
};

// The attributes of the row numbers, made once: the system font of its default size ("NSFont")
// and right alignment ("NSParagraphStyle" holding Qt::AlignRight); the blue ones also carry
// the foreground colour blue ("NSColor").
const wb::AttributedText::Attributes& TURightAlignAttr();
const wb::AttributedText::Attributes& TUBlueRightAlignAttr();
inline constexpr char kTUParagraphStyleAttributeName[] = "NSParagraphStyle";

// The family of the system's default Japanese font (the first installed family that writes
// Japanese, preferring IPAGothic), decided on the first call and kept.
QString TUDefaultFontNameForDilexorSystem();

// The key of the localized text shown when a page cannot hold one line (table "Error").
inline constexpr char kTUPrintPageTooShortKey[] = "PrintPageTooShort";

// ---- The full-table view ----

namespace detail {
// The print view's own rows for the grid geometry it shares with the painter: x and width of
// the areas come from its frame width and its column flags; rows have no rectangles.
class TUPrintGridSource : public TUPairDrawSource {
public:
    explicit TUPrintGridSource(const TUPairDrawSource& pairs) : pairs_(pairs) {}
    int countPairs() const override { return pairs_.countPairs(); }
    TUPairRect pairBounds(int) const override { return {}; }
    bool useHeadEditArea() const override { return head_; }
    bool useTailEditArea() const override { return tail_; }
    const TUPair* pairAtRow(int row) const override { return pairs_.pairAtRow(row); }
    void setFlags(bool head, bool tail) {
        head_ = head;
        tail_ = tail;
    }
    const TUPairDrawSource& pairs() const { return pairs_; }

private:
    const TUPairDrawSource& pairs_;
    bool head_ = false;
    bool tail_ = false;
};

struct TUPrintViewBase {
    explicit TUPrintViewBase(const TUPairDrawSource& pairs) : printGridSource_(pairs), printGeometry_(printGridSource_) {}
    TUPrintGridSource printGridSource_;
    TUPairGeometry printGeometry_;
};
}  // namespace detail

class TUCostomPrintView : private detail::TUPrintViewBase, public TUPairPainter {
public:
    // `pairs` is the document's pair controller (rows are displayed pairs); `frame` the
    // editor's pair view frame.
    TUCostomPrintView(TUDocument& document, const TUPairDrawSource& pairs, const QRectF& frame);
    ~TUCostomPrintView() override;

    TUDocument& document() const { return document_; }
    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame);

    // The document's mode flags, copied when printing starts.
    bool useMultiLang() const { return useMultiLang_; }
    void setUseMultiLang(bool on) { useMultiLang_ = on; }
    bool useMultiLangEuro() const { return useMultiLangEuro_; }
    void setUseMultiLangEuro(bool on);
    bool useMultiLangAsia() const { return useMultiLangAsia_; }
    void setUseMultiLangAsia(bool on);
    bool useVerifyTranslation() const { return useVerifyTranslation_; }
    void setUseVerifyTranslation(bool on);
    // Copies the four flags from the document.
    void takeModeFlagsFromDocument();
    // The view's own column flags: head edit for the European set (EJ), tail edit for the
    // European set or verify mode outside the Asian set (JE).
    bool useHeadEditArea() const;
    bool useTailEditArea() const;

    // The editor window's title, drawn at the head of every page.
    void setWindowTitle(const QString& title) { windowTitle_ = title; }
    QString windowTitle() const { return windowTitle_; }

    float paperwidth() const { return paperwidth_; }
    float paperheight() const { return paperheight_; }
    double contextStartOffsetY() const { return contextStartOffsetY_; }
    // The number of pages of the last layout (frame height / paperheight).
    int pageCount() const;

    // Margins 50/50/30/30 on the print info, the page size in view units (printable size /
    // scale), then the layout pass; the view's height becomes its result. NO, with the pass's
    // error text, when the pages cannot hold the pairs.
    bool prepStart(TUPrintInfo& info);
    // Sets the page size in view units and runs the layout pass (what prepStart does after
    // the margins); for measuring without a printer.
    bool layoutForPage(double width, double height);
    // The layout pass: the total height (pages x paperheight), or -1 when it cannot go on
    // (errorMessage() says why).
    virtual double calcDrawHeight();
    // The localized text of the last pass's failure; empty after a pass that succeeded.
    QString errorMessage() const { return error_; }

    // The display rectangle of one area's text: `rect` (x, y, width) with height 12 for an
    // empty text, else the smallest container height of whole steps holding every character,
    // + 12. The container grows while the characters laid out in it are fewer than the text's.
    static QRectF calcDisplayRect(const QRectF& rect, const wb::AttributedText& text,
                                  const QFont& font, double step);

    // Draws the page rectangle R: its furniture, then the pieces whose frames start on it.
    virtual void drawRect(QPainter& p, const QRectF& page);
    // Page furniture.
    void drawBackground(QPainter& p, const QRectF& page) override;
    // Piece `index` of the area `column`, in the area's font where a run has none.
    void drawPairText(QPainter& p, int index, int column) override;
    // Draws a non-empty text in the frame at the line step of `font`.
    void drawText(QPainter& p, const wb::AttributedText& text, const QFont& font,
                  const QRectF& bounds) override;

    // Empties the collected pieces.
    virtual void cleanPrintDatas();
    // The pieces of an area (2 head edit, 3 original, 4 translation, 5 tail edit); null for
    // another column.
    TUUtilForPrinting* printDatas(int column);
    // The areas the last full-table pass collected, in column order.
    const QList<int>& activeColumns() const { return activeColumns_; }

protected:
    const TUPairDrawSource& pairs() const { return printGridSource_.pairs(); }
    TUPairGeometry& printGeometry() { return printGeometry_; }
    void setContextStartOffsetY(double t) { contextStartOffsetY_ = t; }
    void setErrorMessage(const QString& text) { error_ = text; }
    // The rows' number text in the system font of its default size, right aligned; blue for
    // a pair with a translation hint.
    void drawNumber(QPainter& p, quint64 number, const QRectF& frame);
    // The window title (14 pt, centred on the page, at R.y - 4) and "- N -" at `numberY`.
    void drawTitleAndPageNumber(QPainter& p, const QRectF& page, double numberY);

private:
    void updateGridFlags();

    TUDocument& document_;
    QRectF frame_;
    QString windowTitle_;
    QString error_;
    float paperwidth_ = 0;
    float paperheight_ = 0;
    TUUtilForPrinting headEdit_;
    TUUtilForPrinting original_;
    TUUtilForPrinting translate_;
    TUUtilForPrinting tailEdit_;
    QList<int> activeColumns_;
    bool useMultiLang_ = false;
    bool useMultiLangEuro_ = false;
    bool useMultiLangAsia_ = false;
    bool useVerifyTranslation_ = false;
    double contextStartOffsetY_ = 20.0;
};

// ---- The single-text view ----

class TUCosPrOriginalView : public TUCostomPrintView {
public:
    // 0 original, 1 translation, 2 English translation, 3 verified translation.
    enum PrintTextType { Original = 0, Translation = 1, EnglishTranslation = 2, VerifiedTranslation = 3 };

    TUCosPrOriginalView(TUDocument& document, const TUPairDrawSource& pairs, const QRectF& frame);

    int printTextType() const { return printTextType_; }
    void setPrintTextType(int type) { printTextType_ = type; }
    // The area printed for the type in this edition and mode flags (column 2..5).
    int printColumn() const;
    TUUtilForPrinting& prDatas() { return prDatas_; }

    double calcDrawHeight() override;
    void drawRect(QPainter& p, const QRectF& page) override;
    void drawBackground(QPainter& p, const QRectF& page) override;
    void drawPairText(QPainter& p, int index, int column) override;
    void cleanPrintDatas() override;

private:
    int printTextType_ = Translation;
    TUUtilForPrinting prDatas_;
};

// ---- Printing ----

// Draws the view's pages on the info's printer: the printer's page range when it has one,
// else every page. NO when the printer cannot be painted on.
bool TURunPrintOperation(TUCostomPrintView& view, TUPrintInfo& info);

}  // namespace wb::editor
