#pragma once
// The side drawer of a pair editor window: a dock widget holding a vertical splitter with the
// translation-word pane (TUYakugoViewAgent) and the dictionary pane (TUDicViewAgent), and the
// handlers of the choices made in the translation-word pane (a chosen translation or part of
// speech goes to the engine, the sentence is re-translated and the pair updated).
//
// TUPairCon owns one TUSidePanel (sidePanel()); prepareSidePanel builds the drawer once from
// postCreated, after the grid has its data source and before the header is prepared. The
// record (TUSidePanelInfo) stays in TUPairCon; the commands that open, close and rearrange the
// drawer use setDrawerOpen and applyPaneLayout.
//
// What the handlers need of the word-choice commands (the word under choice, the underlined
// word's range, showing the correspondence again) comes through TUSidePanelWordHooks; the
// engine's per-word calls through a TUSidePaneWordEngine made for the document.
//
// Thread safety: main thread only.

#include <QDockWidget>
#include <QPointer>
#include <QSplitter>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

#include "wb/attributed_text.h"
#include "wb/editor/tudicview.h"
#include "wb/editor/tuyakugoview.h"
#include "wb/editor_services.h"
#include "wb/notification_center.h"

class TUDocument;
class TUPair;

namespace wb::editor {

class TUPairCon;

inline constexpr char kTRWorkSpaceRefreshActiveViewIfAutoNotification[] =
    "TRWorkSpaceRefreshActiveViewIfAutoNotification";

// A cover that draws nothing and swallows mouse presses; laid over the drawer's panes, hidden.
class OperateLockView : public QWidget {
    Q_OBJECT
public:
    explicit OperateLockView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The word-choice side of the handlers. The defaults: word 0, no underline, nothing shown.
class TUSidePanelWordHooks {
public:
    virtual ~TUSidePanelWordHooks() = default;
    // The engine's number of the word under choice (currWordNo).
    virtual int currWordNo(TUPairCon&) { return 0; }
    // YES and the range of the first underlined run of the text.
    virtual bool searchStringUnderlineAttribute(const wb::AttributedText&, wb::TextRange*) {
        return false;
    }
    // Shows the correspondence again from the original side at the character position.
    virtual void yakugoTaiouByOriginal(TUPairCon&, qsizetype /*position*/) {}
};
// Process-wide; null restores the defaults. The caller keeps ownership.
void TUSetSidePanelWordHooks(TUSidePanelWordHooks* hooks);
TUSidePanelWordHooks& TUSidePanelWordHooksInstance();

class TUSidePanel {
public:
    explicit TUSidePanel(TUPairCon& con);
    ~TUSidePanel();
    TUSidePanel(const TUSidePanel&) = delete;
    TUSidePanel& operator=(const TUSidePanel&) = delete;

    // The engine calls for a document (none until a factory is installed: the lists stay
    // empty and choices do nothing). TUInstallEngineSidePanes (tusidepanel_engine.h) installs
    // the engine's; tests install fakes.
    using WordEngineFactory = std::function<std::unique_ptr<TUSidePaneWordEngine>(TUDocument&)>;
    static void setWordEngineFactory(WordEngineFactory factory);
    TUSidePaneWordEngine* wordEngine() const { return engine_.get(); }

    // Builds the drawer once (nothing without a window).
    void prepareSidePanel();
    bool hasSidePanel() const { return drawer_ != nullptr; }
    QDockWidget* drawer() const { return drawer_; }
    QSplitter* splitView() const { return split_; }
    TUYakugoViewAgent* yakugoViewAgent() const { return yakugo_.get(); }
    TUDicViewAgent* dicViewAgent() const { return dic_.get(); }
    OperateLockView* operateLockView() const { return lockView_; }

    // Divider limits: not above the translation-word pane's minimum height from the top, not
    // below the dictionary pane's minimum height from the bottom.
    static double constrainMinCoordinate(double proposed);
    static double constrainMaxCoordinate(double proposed, double splitHeight);

    // The drawer's panes in the order and visibility of the record.
    void applyPaneLayout(const TUSidePanelInfo& info);
    // Which panes the split shows now, top first (empty without a drawer).
    QList<QWidget*> shownPanes() const;
    void setDrawerOpen(bool open);
    bool isDrawerOpen() const;

    void syncSidePanel();
    void clearYakugoView();
    void clearYakugoDataSource();

    // The translation-word pane's notifications.
    void selectedYakugoBySidePanel(const QVariantMap& info);
    void selectedHinshiBySidePanel(const QVariantMap& info);
    void dischargeLearnBySidePanel();
    void toggleYakugoShowAllBySidePanel();

private:
    struct Choice;
    void applyChoice(const Choice& choice);
    void refreshTail(TUPair& pair);

    TUPairCon& con_;
    std::unique_ptr<TUSidePaneWordEngine> engine_;
    QPointer<QDockWidget> drawer_;
    QPointer<QSplitter> split_;
    std::unique_ptr<TUYakugoViewAgent> yakugo_;
    std::unique_ptr<TUDicViewAgent> dic_;
    QPointer<OperateLockView> lockView_;
    std::vector<wb::ObserverToken> observers_;
};

}  // namespace wb::editor
