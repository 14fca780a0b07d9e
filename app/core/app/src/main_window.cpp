#include "wb/app/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include "wb/app/traboutwindow.h"
#include "wb/edition.h"
#include "wb/string_tables.h"

namespace wb {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(Edition::programName());

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* newDocument = file->addAction(tr("&New"));
    newDocument->setShortcut(QKeySequence::New);
    connect(newDocument, &QAction::triggered, this, &MainWindow::newDocumentRequested);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit %1").arg(Edition::programName()));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    connect(
        quit, &QAction::triggered, this,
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
    connect(about, &QAction::triggered, this, [] {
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

}  // namespace wb
