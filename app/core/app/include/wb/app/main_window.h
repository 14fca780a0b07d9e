#pragma once
// The program's main window. For now it only carries the edition's name and a File menu with
// Quit; the start-up issue fills it.

#include <QMainWindow>

namespace wb {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Titled with the program name of the current edition ("WorkbenchEJ").
    explicit MainWindow(QWidget* parent = nullptr);

signals:
    // File > New.
    void newDocumentRequested();
};

}  // namespace wb
