#pragma once
// TUPairWin: the document window: the grid of pairs over the whole width, the one-line message
// area under it. Its geometry is kept under "TUPairWin".
//
// Thread safety: main thread only.

#include <QMainWindow>

class QLabel;

namespace wb::editor {

class TUPairView;

class TUPairWin : public QMainWindow {
    Q_OBJECT

public:
    explicit TUPairWin(QWidget* parent = nullptr);
    ~TUPairWin() override;

    TUPairView* pairView() const { return pairView_; }
    QLabel* messageField() const { return messageField_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TUPairView* pairView_;
    QLabel* messageField_;
};

}  // namespace wb::editor
