/*
 * Lays out the main window as header, pair view and progress view, with a message label in the
 * status bar, and keeps its frame in the user defaults. The frame is restored on construction and
 * saved on a close that was not refused. Two optional callbacks let the owner refuse a close and
 * learn of activation.
 */
#include "wb/editor/tupairwin.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "wb/editor/trheaderview.h"
#include "wb/editor/trprogressview.h"
#include "wb/editor/tupairview.h"
#include "wb/user_defaults.h"

namespace wb::editor {

TUPairWin::TUPairWin(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TUPairWin"));
    auto* central = new QWidget(this);
    auto* box = new QVBoxLayout(central);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    headerView_ = new TRHeaderView(central);
    box->addWidget(headerView_);
    pairView_ = new TUPairView(central);
    box->addWidget(pairView_, 1);
    progressView_ = new TRProgressView(central);
    box->addWidget(progressView_);
    setCentralWidget(central);
    messageField_ = new QLabel(this);
    messageField_->setObjectName(QStringLiteral("messageField"));
    statusBar()->addWidget(messageField_, 1);
    // Size for a first run; a saved frame replaces it below.
    resize(800, 600);
    // The frame autosave name is the window's class name.
    const QByteArray saved = wb::UserDefaults::standard().windowFrame(objectName());
    if (!saved.isEmpty()) restoreGeometry(saved);
}

TUPairWin::~TUPairWin() = default;

void TUPairWin::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, hence the isActiveWindow()
    // test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && didBecomeMain_) didBecomeMain_();
}

void TUPairWin::closeEvent(QCloseEvent* event) {
    if (shouldClose_ && !shouldClose_()) {
        event->ignore();
        return;
    }
    wb::UserDefaults::standard().setWindowFrame(objectName(), saveGeometry());
    QMainWindow::closeEvent(event);
}

}  // namespace wb::editor
