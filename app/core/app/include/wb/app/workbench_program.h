#pragma once
// The objects of a running program, made and wired in their fixed order: the subsystems, the
// application delegate and its launch, the pair editor's installation, the placeholder window
// and the document controller's hooks. runWorkbench makes one around its event loop; the
// wiring tests make one the same way (a QApplication must exist).
//
// Thread safety: main thread only.

#include <functional>
#include <memory>

class TRDocumentController;

namespace wb {

class MainWindow;
class TUAppDelegate;
class TUProgramSubsystems;

class WorkbenchProgram {
public:
    // Launches (applicationWillFinishLaunching); `serviceStarted`: started for a Services
    // request (the Services host then ends the program with its panel).
    explicit WorkbenchProgram(bool serviceStarted = false);
    ~WorkbenchProgram();
    WorkbenchProgram(const WorkbenchProgram&) = delete;
    WorkbenchProgram& operator=(const WorkbenchProgram&) = delete;

    // The end of the launch, once the documents to open at start are open: the placeholder
    // window then follows the document windows (shown while none is), and
    // applicationDidFinishLaunching runs.
    void finishLaunching();

    // What one edition adds to the shared services: run by every program made after it is
    // set, once the shared look-ups and side panes are installed (so it may replace them),
    // before the menus and the launch. Empty: nothing. WorkbenchJE's main() sets it.
    static void setEditionInstaller(std::function<void()> installer);

    TUProgramSubsystems& subsystems() { return *subsystems_; }
    TUAppDelegate& delegate() { return *delegate_; }
    MainWindow& mainWindow() { return *window_; }
    ::TRDocumentController& documents();

private:
    std::unique_ptr<TUProgramSubsystems> subsystems_;
    std::unique_ptr<TUAppDelegate> delegate_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace wb
