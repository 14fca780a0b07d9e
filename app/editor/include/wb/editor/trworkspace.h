#pragma once
// The work space under the grid: the window's grid and a lower pane split horizontally
// (TRPairWinSplitView, a QSplitter), the lower pane hosting the reading-aid and the
// another-interpretation panes as two tabs (TRWorkSpaceViewController; the JE edition has the
// reading aids alone, without tabs), and the panel that asks before a pane's result is written
// into the document (TUWorkSpaceAlertPanel).
//
//   split.showHideWorkSpace(true, true);   // opens to min(0.9 x split height, last height)
//
// Opening and closing animate in three 10 ms timer steps with the window's input held back
// meanwhile (no nested event loop); a window not on screen takes the final height at once.
// The state lives in the application preferences, section "TRWorkSpace".
//
// Thread safety: main thread only.

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QSplitter>
#include <QTimer>
#include <memory>

#include "wb/notification_center.h"

class QCheckBox;
class QLabel;
class QTabWidget;
class TRAppPreference;

namespace wb::webaids {
class TURodevuraViewController;
class TRAnotherInterpretController;
class TUWorkSpacePane;
}  // namespace wb::webaids

namespace wb::editor {

class TUPairCon;
class TUWorkSpaceAlertPanel;

inline constexpr char kTRWorkSpaceRodevuraIdentifier[] = "Rodevura";
inline constexpr char kTRWorkSpaceAnotherInterpretIdentifier[] = "AnotherInterpret";
inline constexpr char kTRWorkSpaceSection[] = "TRWorkSpace";
// The editor is never lower than this while the work space is open.
inline constexpr int kTRPairWinMinEditorHeight = 4;

class TRWorkSpaceViewController : public QObject {
    Q_OBJECT
public:
    explicit TRWorkSpaceViewController(TUPairCon& con);
    ~TRWorkSpaceViewController() override;

    QWidget* view() const { return view_; }
    QTabWidget* tabView() const { return tabs_; }
    TUWorkSpaceAlertPanel& applyAlertPanel();

    bool isShowWorkSpace() const { return show_; }
    void setShowWorkSpace(bool show) { show_ = show; }
    double lastWorkSpaceHeight() const { return lastHeight_; }
    void setLastWorkSpaceHeight(double height) { lastHeight_ = height; }

    void refreshActiveView();
    void refreshActiveViewIfAuto();
    wb::webaids::TUWorkSpacePane* activeController() const;
    QString activeTabIdentifier() const;
    void switchViewByIdentifier(const QString& identifier);
    void handleMouseMoved(const QPoint& point);
    void doOpenAction();
    void doCloseAction() {}
    // Stops the panes' running work (reading aids, another interpretation).
    void forceStopCurrentTask();
    // The panes start following the edited sentence.
    void startObservingTimers();
    void loadWorkSpacePref();
    void saveWorkSpacePref();

private:
    void tabSelected(int index);
    bool isAnotherInterpretActive() const;

    TUPairCon& con_;
    QPointer<QWidget> view_;
    QTabWidget* tabs_ = nullptr;
    std::unique_ptr<wb::webaids::TURodevuraViewController> rodevura_;
    std::unique_ptr<wb::webaids::TRAnotherInterpretController> another_;
    std::unique_ptr<TUWorkSpaceAlertPanel> alertPanel_;
    bool show_ = false;
    double lastHeight_ = 0;
    bool loading_ = false;
    wb::ObserverToken refreshObserver_;
    wb::ObserverToken refreshIfAutoObserver_;
};

class TRPairWinSplitView : public QSplitter {
    Q_OBJECT
public:
    // Takes the grid out of its place in the window and puts itself there, the grid above and
    // the work space's view below; the work space starts closed.
    TRPairWinSplitView(TUPairCon& con, TRWorkSpaceViewController& workSpace);
    ~TRPairWinSplitView() override;

    TRWorkSpaceViewController& workSpaceViewController() const { return *workSpace_; }
    QWidget* workSpaceView() const;
    bool isShowWorkSpace() const;
    void showHideWorkSpace(bool show, bool animate);
    void toggleShowHideWorkSpace();
    void showIfNeed();
    void loadWorkSpacePref() { workSpace_->loadWorkSpacePref(); }
    void saveWorkSpacePref() { workSpace_->saveWorkSpacePref(); }
    // 0 while the work space is closed.
    int dividerThickness() const { return handleWidth(); }
    int workSpaceHeight() const;
    int editorHeight() const;
    bool isAnimating() const { return animation_.isActive(); }
    // The split's delegate step after a change of the subviews' sizes.
    void splitViewDidResizeSubviews();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Draws the split, then has the window's header bar redrawn.
    void paintEvent(QPaintEvent* event) override;

private:
    void setWorkSpaceHeight(int height);
    void animationStep();
    void finishShowHide();

    TUPairCon& con_;
    TRWorkSpaceViewController* workSpace_;
    int standardHandleWidth_;
    QSize curPairViewSize_;
    QTimer animation_;
    double target_ = 0;
    double step_ = 0;
    int steps_ = 0;
    bool adjusting_ = false;
};

class TUWorkSpaceAlertPanel : public QDialog {
    Q_OBJECT
public:
    explicit TUWorkSpaceAlertPanel(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setMessage(const QString& message);
    QString title() const;
    QString message() const;
    void loadHiddenMessageState();
    void saveHiddenMessageState();
    bool isHiddenMessage() const;
    QCheckBox* hideCheckBox() const { return hide_; }
    // Save the box and close with 1 (OK) or 0 (Cancel).
    void okAction();
    void cancelAction();
    // What the panes do before writing a result: YES at once when "TRHideApplyMessage" is on,
    // else the panel runs modally and YES means OK.
    bool runForApply(const QString& title, const QString& message);

private:
    QLabel* title_;
    QLabel* message_;
    QCheckBox* hide_;
};

}  // namespace wb::editor
