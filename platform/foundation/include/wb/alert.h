#pragma once
// Every alert and question the program shows goes through showAlert(): messages and questions
// with buttons, application-modal or as a sheet on one window; tests answer them in a script.
//
//   wb::Alert alert;
//   alert.message = wb::localizedString("Message", "SaveChanges");
//   alert.buttons = {tr("Save"), tr("Cancel"), tr("Don't Save")};
//   switch (wb::showAlert(alert)) { case 0: save(); ... }
//
// This library has no widgets: the application installs the presenter that shows a dialog
// (app/core/app does, at start-up). Without one the alert is written to the system log and
// answered with the default (first) button.
//
// Tests answer in advance with ScriptedAlerts: while one exists, every alert is recorded and
// answered from its queue, and nothing is shown.
//
//   wb::ScriptedAlerts alerts;
//   alerts.answer(1);                  // "Cancel"
//   controller.closeDocument();
//   ASSERT_EQ(alerts.shown().size(), 1);
//
// Thread safety: showAlert is called from the main thread (a worker hands the question to the
// main thread first). ScriptedAlerts and setAlertPresenter belong to a test's or the
// application's set-up.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace wb {

struct Alert {
    enum class Style { Informational, Warning, Critical };
    Style style = Style::Warning;
    // The main message (shown bold) and the smaller text under it.
    QString message;
    QString informativeText;
    // Button titles, left to right (the answer is an index): the first is the default (Return);
    // the last of two or more answers Escape. Empty means one "OK" button.
    QStringList buttons;
    // When set (a QWidget), a sheet: modal to that window only. Otherwise application-modal.
    QObject* window = nullptr;
};

// Shows the alert and returns the index of the button chosen (0 for the first).
int showAlert(const Alert& alert);

// Shows an alert and returns the button index. The presenter decides how (a dialog).
using AlertPresenter = std::function<int(const Alert&)>;
// Installs the presenter (an empty function removes it).
void setAlertPresenter(AlertPresenter presenter);

// While alive, alerts are answered from a queue instead of being shown. Not nested.
class ScriptedAlerts {
public:
    ScriptedAlerts();
    ~ScriptedAlerts();
    ScriptedAlerts(const ScriptedAlerts&) = delete;
    ScriptedAlerts& operator=(const ScriptedAlerts&) = delete;

    // Queues the answer (button index) for the next alert.
    void answer(int button);
    // The alerts shown so far, in order.
    const QList<Alert>& shown() const { return shown_; }
    // How many alerts came when the queue was empty (answered with 0).
    int unanswered() const { return unanswered_; }

private:
    friend int showAlert(const Alert& alert);
    QList<int> answers_;
    QList<Alert> shown_;
    int unanswered_ = 0;
};

}  // namespace wb
