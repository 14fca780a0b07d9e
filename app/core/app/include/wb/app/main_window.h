#pragma once
// The program's main window. For now it only carries the edition's name and a File menu with
// Quit; the start-up issue fills it.

#include <QMainWindow>
#include <functional>

namespace wb {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Titled with the program name of the current edition ("WorkbenchEJ").
    explicit MainWindow(QWidget* parent = nullptr);

    // Asked before Quit closes every window (the save review of edited documents); false
    // (cancelled) stops the quit. Unset: Quit goes ahead.
    void setQuitReview(std::function<bool()> review) { quitReview_ = std::move(review); }

signals:
    // File > New.
    void newDocumentRequested();

private:
    std::function<bool()> quitReview_;
};

}  // namespace wb
