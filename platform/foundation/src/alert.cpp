/*
 * Hands an alert to the first taker there is: a live ScriptedAlerts object, the installed
 * presenter, or the system log. A scripted object records each alert it gets and gives its queued
 * answers in the order they were added.
 */
#include "wb/alert.h"

#include "wb/system_log.h"

namespace wb {
namespace {

// Set-up state, changed only by the application's or a test's set-up (see alert.h).
AlertPresenter gPresenter;
ScriptedAlerts* gScript = nullptr;

}  // namespace

int showAlert(const Alert& alert) {
    if (gScript) {
        gScript->shown_.append(alert);
        if (gScript->answers_.isEmpty()) {
            // A script with no answers left still replies, with button 0, and counts the alert in
            // unanswered_.
            ++gScript->unanswered_;
            return 0;
        }
        return gScript->answers_.takeFirst();
    }
    if (gPresenter) return gPresenter(alert);
    systemLog(QStringLiteral("Alert : %1 %2 (answered \"%3\": no presenter)")
                  .arg(alert.message, alert.informativeText,
                       alert.buttons.isEmpty() ? QStringLiteral("OK") : alert.buttons.first()));
    return 0;
}

void setAlertPresenter(AlertPresenter presenter) { gPresenter = std::move(presenter); }

ScriptedAlerts::ScriptedAlerts() {
    Q_ASSERT(!gScript);
    gScript = this;
}

ScriptedAlerts::~ScriptedAlerts() {
    if (gScript == this) gScript = nullptr;
}

void ScriptedAlerts::answer(int button) { answers_.append(button); }

}  // namespace wb
