/*
 * Checks the stack limit decision, the main window's title and quit path, and the alert presenter,
 * using real widgets. Tests that build widgets call app() first, because Qt needs an application
 * object before the first widget. The edition and the alert presenter are process-wide, so the
 * tests that change them set them again at their end for those that follow.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "wb/alert.h"
#include "wb/app/application.h"
#include "wb/app/main_window.h"
#include "wb/app/stack_limit.h"

namespace {

QApplication& app() {
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    // One application object per process, whichever test made it.
    static auto* instance =
        qApp ? static_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *instance;
}

}  // namespace

// The second argument is the ceiling: 1 MiB can be raised under a ceiling of 16 MiB, but under 2
// MiB it cannot reach 8.
TEST(StackLimit, RaisesOnlyWhenBelowEightMiB) {
    using wb::StackLimitAction;
    EXPECT_EQ(wb::stackLimitAction(wb::kStackLimit, RLIM_INFINITY), StackLimitAction::Keep);
    EXPECT_EQ(wb::stackLimitAction(RLIM_INFINITY, RLIM_INFINITY), StackLimitAction::Keep);
    EXPECT_EQ(wb::stackLimitAction(64 << 20, RLIM_INFINITY), StackLimitAction::Keep);
    EXPECT_EQ(wb::stackLimitAction(1 << 20, RLIM_INFINITY), StackLimitAction::Raise);
    EXPECT_EQ(wb::stackLimitAction(1 << 20, 16 << 20), StackLimitAction::Raise);
    EXPECT_EQ(wb::stackLimitAction(1 << 20, 2 << 20), StackLimitAction::Cannot);
}

TEST(MainWindow, IsTitledWithTheEdition) {
    app();
    for (auto [kind, title] : {std::pair{wb::EditionKind::EJ, "WorkbenchEJ"},
                               std::pair{wb::EditionKind::JE, "WorkbenchJE"}}) {
        wb::Edition::set(kind);
        wb::MainWindow window;
        window.show();
        EXPECT_EQ(window.windowTitle(), title);
        EXPECT_TRUE(window.findChild<QLabel*>("WelcomeLabel")->text().contains(title));
        ASSERT_FALSE(window.menuBar()->actions().isEmpty());
        window.close();
    }
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST(MainWindow, QuitClosesTheWindow) {
    app();
    wb::MainWindow window;
    window.show();
    QAction* quit = nullptr;
    // Found by its role, so the test does not depend on the menu's wording.
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->menuRole() == QAction::QuitRole) quit = a;
    }
    ASSERT_NE(quit, nullptr);
    // A cancelled review keeps everything open.
    int reviews = 0;
    window.setQuitReview([&reviews] {
        ++reviews;
        return false;
    });
    quit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(window.isVisible());
    // An empty callback takes the review away, so the same action now closes the window.
    window.setQuitReview({});
    quit->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

TEST(WidgetAlertPresenter, ReturnsTheIndexOfTheButtonPressed) {
    app();
    wb::installWidgetAlertPresenter();
    // Press the second button of the box as soon as it is shown.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                EXPECT_EQ(box->text(), "Replace the file?");
                box->buttons();
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == "Cancel") b->click();
                }
            }
        }
    });
    wb::Alert alert;
    alert.message = "Replace the file?";
    alert.buttons = {"Replace", "Cancel"};
    // showAlert blocks until a button is pressed, so the click had to be queued beforehand and
    // runs inside the box's own event loop. "Cancel" is second in the list, hence index 1.
    EXPECT_EQ(wb::showAlert(alert), 1);
    wb::setAlertPresenter({});
}
