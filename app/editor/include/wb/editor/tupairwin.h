#pragma once
// TUPairWin: the document window: the grid of pairs over the whole width, the one-line message
// area under it. Its geometry is kept under "TUPairWin".
//
// Thread safety: main thread only.

#include <QMainWindow>
#include <functional>

class QLabel;

namespace wb::editor {

class TUPairView;
class TRHeaderView;
class TRProgressView;

class TUPairWin : public QMainWindow {
    Q_OBJECT

public:
    explicit TUPairWin(QWidget* parent = nullptr);
    ~TUPairWin() override;

    TUPairView* pairView() const { return pairView_; }
    TRHeaderView* headerView() const { return headerView_; }
    TRProgressView* progressView() const { return progressView_; }
    // Asked when the user closes the window: true lets it close (hide) now; false keeps it
    // open (the owner may close it later, after the save review). Unset: it closes.
    void setShouldClose(std::function<bool()> shouldClose) { shouldClose_ = std::move(shouldClose); }
    // Called when the window becomes the active one.
    void setDidBecomeMain(std::function<void()> didBecomeMain) { didBecomeMain_ = std::move(didBecomeMain); }
    QLabel* messageField() const { return messageField_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TRHeaderView* headerView_;
    TRProgressView* progressView_;
    TUPairView* pairView_;
    QLabel* messageField_;
    std::function<bool()> shouldClose_;
    std::function<void()> didBecomeMain_;
};

}  // namespace wb::editor
