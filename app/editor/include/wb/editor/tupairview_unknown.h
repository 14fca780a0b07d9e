#pragma once
// The grid's side of the unknown-word walk: TUUnknownWordPairView over the pair view and its
// controller, and the showUnknownPanel: command (validated by checkStatusUnknown). The search
// function comes from the engine side (TRTranManagerDict::searchUnreg or a stand-in).
//
// Thread safety: main thread only.

#include <memory>

#include "wb/app/trunknown.h"

namespace wb::editor {

class TUPairCon;

class TUPairViewUnknownBridge : public TUUnknownWordPairView {
public:
    TUPairViewUnknownBridge(TUPairCon& controller, TUPairViewUnknown::Search search);
    ~TUPairViewUnknownBridge() override;

    // The command; nothing unless checkStatusUnknown answers YES.
    void showUnknownPanel();
    TUPairViewUnknown& walker() { return *walker_; }

    int editedOriginalRow() const override;
    int displayedPairCount() const override;
    QString originalOfDisplayedPair(int row) const override;
    TUTextRange editorSelection() const override;
    void setEditorSelection(TUTextRange range) override;
    void replaceEditorSelection(const QString& text) override;
    void endEditing() override;
    void startEditingOriginal(int row) override;
    void resetPairSelection() override;
    void setNeedsDisplay() override;
    void setMessage(const QString& message) override;
    void doRegister(QObject* sender) override;
    QWidget* window() const override;

private:
    TUPairCon& con_;
    std::unique_ptr<TUPairViewUnknown> walker_;
};

}  // namespace wb::editor
