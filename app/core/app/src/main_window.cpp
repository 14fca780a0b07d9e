/*
 * Builds the start window with its menus and welcome text, and hides or shows it depending on
 * whether a document window is visible. Menu actions are passed on as signals or to optional
 * handlers, so the window opens no document itself. After followDocumentWindows, an event filter
 * on the application watches the windows that the caller's predicate names as document windows,
 * and each show or hide of one leads to updateVisibility.
 */
#include "wb/app/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include "wb/app/traboutwindow.h"
#include "wb/edition.h"
#include "wb/string_tables.h"

namespace wb {

QList<QKeySequence> quitKeySequences() {
    // Some platforms bind no key to Quit; Ctrl+Q then fills in, so the list is never empty.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    return keys.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} : keys;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(Edition::programName());

    file_ = menuBar()->addMenu(tr("&File"));
    QAction* newDocument = file_->addAction(tr("&New"));
    newDocument->setShortcut(QKeySequence::New);
    connect(newDocument, &QAction::triggered, this, &MainWindow::newDocumentRequested);
    QAction* open = file_->addAction(tr("&Open..."));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::openDocumentRequested);
    QMenu* recent = file_->addMenu(tr("Open &Recent"));
    recent->setObjectName(QStringLiteral("OpenRecentMenu"));
    // Filled anew at each opening, so the entries follow the recent list without any notification.
    // The clear() also deletes the old actions, which the menu owns.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        const QStringList paths = recent_ ? recent_() : QStringList();
        for (const QString& path : paths) {
            QAction* a = recent->addAction(QFileInfo(path).fileName());
            a->setToolTip(path);
            connect(a, &QAction::triggered, this, [this, path] { emit openRecentRequested(path); });
        }
    });
    file_->addSeparator();
    ownQuit_ = file_->addAction(tr("&Quit %1").arg(Edition::programName()));
    ownQuit_->setShortcuts(quitKeySequences());
    ownQuit_->setMenuRole(QAction::QuitRole);
    // Queued, so the slot runs from the event loop after the menu has finished handling the click,
    // and the windows are not closed from inside it.
    connect(
        ownQuit_, &QAction::triggered, this,
        [this] {
            if (quitReview_ && !quitReview_()) return;  // cancelled: nothing closes
            QApplication::closeAllWindows();
            // Document windows close after their own events; the program ends then.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        },
        Qt::QueuedConnection);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* about = help->addAction(tr("&About %1").arg(Edition::programName()));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        // A handler set from outside replaces the built-in About window entirely.
        if (aboutHandler_) {
            aboutHandler_();
            return;
        }
        TRAboutWindowController& window = TRAboutWindowController::sharedAboutWindowController();
        window.setupWithBuildNumberStr(
            TRAboutBuildNumberString(QStringLiteral(__DATE__), QString()),
            localizedString(QStringLiteral("Product"), QStringLiteral("Application Version")));
        window.show();
        window.raise();
    });

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("WelcomeLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setText(tr("<h2>%1</h2><p>%2</p><p>No document is open.</p>")
                       .arg(Edition::programName(), Edition::current() == EditionKind::EJ
                                                        ? tr("English to Japanese / 英日翻訳")
                                                        : tr("Japanese to English / 日英翻訳")));
    setCentralWidget(label);
    resize(900, 600);
}

MainWindow::~MainWindow() {
    // The filter was installed only if a predicate was set, and the application object may already
    // be gone at this point.
    if (isDocumentWindow_ && qApp) qApp->removeEventFilter(this);
}

// Swaps the window's own Quit item for the given action. Once the own item is deleted, a further
// call only adds an action the menu does not yet hold.
void MainWindow::setApplicationQuit(QAction* quit) {
    if (!quit) return;
    if (ownQuit_) {
        // Inserted before the deletion, since the old item marks the position.
        file_->insertAction(ownQuit_, quit);
        delete ownQuit_.data();
    } else if (!file_->actions().contains(quit)) {
        file_->addAction(quit);
    }
}

void MainWindow::followDocumentWindows(std::function<bool(const QWidget*)> isDocumentWindow) {
    // Installed once: the first call finds no predicate, and later calls only exchange it.
    if (!isDocumentWindow_) qApp->installEventFilter(this);
    isDocumentWindow_ = std::move(isDocumentWindow);
    updateVisibility();
}

bool MainWindow::anyDocumentWindowVisible() const {
    if (!isDocumentWindow_) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && isDocumentWindow_(w)) return true;
    return false;
}

void MainWindow::updateVisibility() {
    if (anyDocumentWindowVisible()) {
        hide();
    } else if (!isVisible()) {
        show();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Shown again within the last document window's hide, before the program would count its
    // windows and end for want of one.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Showing or hiding this window comes through here too, so the predicate must not name it
        // as a document window.
        if (w->isWindow() && isDocumentWindow_ && isDocumentWindow_(w)) updateVisibility();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace wb
