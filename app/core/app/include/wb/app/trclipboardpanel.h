#pragma once
// The clipboard panel of the Services translation: the program's icon, the translation and a
// line naming the translation direction. One shared controller for the process; its panel
// remembers its frame ("Clipboard Panel").
//
// Closing the panel calls the close handler (the Services host decides whether the program
// quits: only one started for a request, with no document open).
//
// Thread safety: main thread only.

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace wb {

// The panel: stays drawn as the active window, tells its controller when it closes.
class TRClipboardPanel : public QWidget {
    Q_OBJECT

public:
    explicit TRClipboardPanel(QWidget* parent = nullptr);
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closeHandler_;
};

class TRClipboardPanelController {
public:
    static TRClipboardPanelController& sharedClipboardPanelController();
    TRClipboardPanelController();
    ~TRClipboardPanelController();
    TRClipboardPanelController(const TRClipboardPanelController&) = delete;
    TRClipboardPanelController& operator=(const TRClipboardPanelController&) = delete;

    TRClipboardPanel* window() const { return panel_; }
    QPlainTextEdit* textView() const { return textView_; }
    QLabel* transModeText() const { return transModeText_; }
    // The direction line for the mode (empty for a mode without one).
    void setEditMode(int mode);
    // Fills the panel, restores its frame and brings it to the front as the active window.
    void showTranslation(const QString& translation, int editMode);
    void setCloseHandler(std::function<void()> handler);

private:
    TRClipboardPanel* panel_;
    QLabel* icon_;
    QPlainTextEdit* textView_;
    QLabel* transModeText_;
};

}  // namespace wb
