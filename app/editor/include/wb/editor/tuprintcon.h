#pragma once
// Printing of one document, owned by its pair controller: the document's print information,
// its full-table print view (made once, reused), the document print and the four one-side
// prints. Every print is of this controller's document, whichever document is in front.
//
//   con.printCon().printShowingPrintPanel(true);             // File > Print
//   con.printCon().printText(TUCosPrOriginalView::Original); // doPrintOriginal:
//
// A print runs the print panel (QPrintDialog) unless print panels are switched off (tests
// print to the PDF file named in the print information), lays the pairs out for the chosen
// paper, and draws the pages. A layout that cannot place a line shows its error in the
// window's message line and prints nothing.
//
// Thread safety: main thread only.

#include <QString>
#include <memory>

class QWidget;
class TUDocument;

namespace wb::editor {

class TUCostomPrintView;
class TUPairCon;
class TUPrintInfo;

class TUPrintCon {
public:
    TUPrintCon(TUDocument& document, TUPairCon& con);
    ~TUPrintCon();
    TUPrintCon(const TUPrintCon&) = delete;
    TUPrintCon& operator=(const TUPrintCon&) = delete;

    // The document's print information; the shared one until another is set.
    TUPrintInfo& printInfo();
    // Not owned; null goes back to the shared one.
    void setPrintInfo(TUPrintInfo* info) { printInfo_ = info; }

    // The document's full-table print view, made on first use.
    TUCostomPrintView& printView();

    // Prints the full pair table (the flag is ignored: the print operation decides about the
    // panel). YES when pages were printed.
    bool printShowingPrintPanel(bool showPanel);
    // The print operation's end: empties the table view's collected pieces.
    void endPrinting();
    // Prints one kind of text of every pair (TUCosPrOriginalView::PrintTextType).
    bool printText(int printTextType);

    // Whether print operations show the print panel (default YES; tests switch it off).
    static void setShowsPrintPanel(bool shows);
    static bool showsPrintPanel();

    // The last print's error text (empty after a print that ran or was cancelled).
    QString lastError() const { return lastError_; }

private:
    bool runPrint(TUCostomPrintView& view);
    QWidget* parentWidget() const;

    TUDocument& document_;
    TUPairCon& con_;
    TUPrintInfo* printInfo_ = nullptr;
    std::unique_ptr<TUCostomPrintView> view_;
    QString lastError_;
};

}  // namespace wb::editor
