#pragma once
// The program's placeholder window: shown while no document window is open (the program's
// name, New, Open..., Open Recent, the application's menus), hidden while one is.

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace wb {

// The desktop's Quit keys; some platform themes have none, Ctrl+Q then.
QList<QKeySequence> quitKeySequences();

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Titled with the program name of the current edition ("WorkbenchEJ").
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Asked before Quit closes every window (the save review of edited documents); false
    // (cancelled) stops the quit. Unset: Quit goes ahead.
    void setQuitReview(std::function<bool()> review) { quitReview_ = std::move(review); }
    // The program's one Quit item takes the place of this window's own (not owned).
    void setApplicationQuit(QAction* quit);
    // Help > About runs this instead of showing the About window itself.
    void setAboutHandler(std::function<void()> handler) { aboutHandler_ = std::move(handler); }
    // The recent documents File > Open Recent lists (most recent first); unset: none.
    void setRecentDocuments(std::function<QStringList()> recent) { recent_ = std::move(recent); }

    // From now on the window is shown exactly while no window for which `isDocumentWindow`
    // answers true is visible (checked when such a window is shown or hidden, and now).
    void followDocumentWindows(std::function<bool(const QWidget*)> isDocumentWindow);
    bool anyDocumentWindowVisible() const;

signals:
    // File > New.
    void newDocumentRequested();
    // File > Open...
    void openDocumentRequested();
    // File > Open Recent: one of the recent documents.
    void openRecentRequested(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateVisibility();

    std::function<bool()> quitReview_;
    std::function<void()> aboutHandler_;
    std::function<QStringList()> recent_;
    std::function<bool(const QWidget*)> isDocumentWindow_;
    QMenu* file_ = nullptr;
    QPointer<QAction> ownQuit_;
};

}  // namespace wb
