/*
 * Shows a splash panel at begin() and hides it after end(), once the delay that
 * TRSplashRemainingMs derives from the elapsed time has run out.
 */
#include "wb/app/trsplash.h"

#include <QTimer>

namespace wb {

TRSplash::TRSplash(QWidget* panel, bool showPreference) : panel_(panel), show_(showPreference) {}

void TRSplash::begin() {
    if (!panel_ || !show_) return;
    panel_->show();
    panel_->raise();
    shown_.start();
}

void TRSplash::end() {
    // The timer is started only by begin(), so end() without it does nothing.
    if (!panel_ || !show_ || !shown_.isValid()) return;
    const int remaining = TRSplashRemainingMs(elapsedMs());
    hideDelayMs_ = remaining;
    QPointer<QWidget> panel = panel_;
    // With the panel as context object, the timer's call is dropped if the panel is deleted first.
    QTimer::singleShot(remaining, panel, [panel] {
        if (panel) panel->hide();
    });
}

}  // namespace wb
