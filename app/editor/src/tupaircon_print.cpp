// Printing of the controller's document: the full pair table and the four one-side prints.
#include <QPrintDialog>
#include <QPrinter>

#include "wb/editor/tupaircon.h"
#include "wb/editor/tuprintcon.h"
#include "wb/editor/tuprintview.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {
// One flag for the whole process: changing it through any print controller affects printing from
// all windows.
bool gShowsPrintPanel = true;
}

TUPrintCon::TUPrintCon(TUDocument& document, TUPairCon& con) : document_(document), con_(con) {}

TUPrintCon::~TUPrintCon() = default;

void TUPrintCon::setShowsPrintPanel(bool shows) { gShowsPrintPanel = shows; }
bool TUPrintCon::showsPrintPanel() { return gShowsPrintPanel; }

// Falls back to the shared settings when the controller has none of its own. A reference is
// returned, so what the user picks in the print dialog stays in whichever object was used.
TUPrintInfo& TUPrintCon::printInfo() {
    return printInfo_ ? *printInfo_ : TUPrintInfo::sharedPrintInfo();
}

QWidget* TUPrintCon::parentWidget() const { return con_.pairWin(); }

// The view is made on first use and kept for later prints. Its frame here is a starting value,
// since runPrint measures the grid again.
TUCostomPrintView& TUPrintCon::printView() {
    if (!view_) {
        const TUPairView* grid = con_.gridView();
        const QRectF frame = grid ? QRectF(0, 0, grid->gridWidth(), grid->height()) : QRectF();
        view_ = std::make_unique<TUCostomPrintView>(document_, con_, frame);
    }
    return *view_;
}

// The common path of all five print commands. It returns false both when the user cancels and when
// preparing the pages fails; lastError_ is emptied at the start and filled on the second case,
// which tells the two apart.
bool TUPrintCon::runPrint(TUCostomPrintView& view) {
    lastError_.clear();
    const TUPairView* grid = con_.gridView();
    // A kept view may date from an earlier print, so its size and mode flags are taken afresh from
    // the grid and the document.
    if (grid) view.setFrame(QRectF(0, 0, grid->gridWidth(), grid->height()));
    view.takeModeFlagsFromDocument();
    const QWidget* window = con_.pairWin();
    // The document's name stands in when there is no window or its title is empty.
    view.setWindowTitle(window && !window->windowTitle().isEmpty() ? window->windowTitle()
                                                                  : document_.displayName());
    TUPrintInfo& info = printInfo();
    // The panel comes first, so that the pages are cut for the paper chosen in it.
    if (gShowsPrintPanel) {
        QPrintDialog dialog(&info.printer(), parentWidget());
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    if (!view.prepStart(info)) {
        lastError_ = view.errorMessage();
        con_.message(lastError_);
        return false;
    }
    return TURunPrintOperation(view, info);
}

bool TUPrintCon::printShowingPrintPanel(bool /*showPanel*/) {
    TUCostomPrintView& view = printView();
    const bool printed = runPrint(view);
    // Runs whatever the outcome, so page data prepared for the kept view is dropped after a
    // cancelled or failed print too.
    endPrinting();
    return printed;
}

void TUPrintCon::endPrinting() {
    if (view_) view_->cleanPrintDatas();
}

// Prints one side of the table with a view that lives for this call alone, so there is nothing for
// endPrinting to clear afterwards.
bool TUPrintCon::printText(int printTextType) {
    const TUPairView* grid = con_.gridView();
    const QRectF frame = grid ? QRectF(0, 0, grid->gridWidth(), grid->height()) : QRectF();
    TUCosPrOriginalView view(document_, con_, frame);
    view.setPrintTextType(printTextType);
    return runPrint(view);
}

// ---- The controller's print commands ----

TUPrintCon& TUPairCon::printCon() {
    // The print controller holds references to the document and to this controller, so it must not
    // outlive either.
    if (!printCon_) printCon_ = std::make_unique<TUPrintCon>(*document_, *this);
    return *printCon_;
}

bool TUPairCon::printShowingPrintPanel(bool showPanel) { return printCon().printShowingPrintPanel(showPanel); }
bool TUPairCon::doPrintOriginal() { return printCon().printText(TUCosPrOriginalView::Original); }
bool TUPairCon::doPrintTranslate() { return printCon().printText(TUCosPrOriginalView::Translation); }
bool TUPairCon::doPrintEnglishTranslate() {
    return printCon().printText(TUCosPrOriginalView::EnglishTranslation);
}
bool TUPairCon::doPrintVerifyTranslate() {
    return printCon().printText(TUCosPrOriginalView::VerifiedTranslation);
}

// The result says whether the selector was a print command, not whether anything was printed: a
// cancelled dialog still gives true.
bool TUPairCon::performPrintMenuItem(const QString& selector) {
    if (selector == QLatin1String("printDocument:")) printShowingPrintPanel(true);
    else if (selector == QLatin1String("doPrintOriginal:")) doPrintOriginal();
    else if (selector == QLatin1String("doPrintTranslate:")) doPrintTranslate();
    else if (selector == QLatin1String("doPrintEnglishTranslate:")) doPrintEnglishTranslate();
    else if (selector == QLatin1String("doPrintVerifyTranslate:")) doPrintVerifyTranslate();
    else return false;
    return true;
}

// There are three answers: no value for a selector that is not a print command, false for a
// disabled one and true for an enabled one. The list must stay in step with performPrintMenuItem.
std::optional<bool> TUPairCon::validatePrintMenuItem(const QString& selector) const {
    static const QStringList print = {QStringLiteral("printDocument:"), QStringLiteral("doPrintOriginal:"),
                                      QStringLiteral("doPrintTranslate:"),
                                      QStringLiteral("doPrintEnglishTranslate:"),
                                      QStringLiteral("doPrintVerifyTranslate:")};
    if (!print.contains(selector)) return std::nullopt;
    // The document's refusal is final; the mode tests below can narrow its consent but not widen
    // it.
    if (!document_->validateMenuItem(selector)) return false;
    // The English and verified translations exist only in their modes.
    if (selector == QLatin1String("doPrintEnglishTranslate:"))
        return document_->useMultiLang() && document_->useMultiLangEuro();
    if (selector == QLatin1String("doPrintVerifyTranslate:")) return document_->useVerifyTranslation();
    return true;
}

}  // namespace wb::editor
