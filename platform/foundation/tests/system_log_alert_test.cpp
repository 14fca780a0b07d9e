/*
 * Covers the system log and the alerts, whose output can be redirected by a sink, a presenter or a
 * ScriptedAlerts object. An alert goes to a live script first, then to the presenter, and with
 * neither it is logged and answered with 0. Sinks and presenters here capture locals by reference,
 * so each test clears its own before returning.
 */
#include <gtest/gtest.h>

#include "wb/alert.h"
#include "wb/system_log.h"

TEST(SystemLog, SinkCapturesMessages) {
    QStringList lines;
    wb::setSystemLogSinkForTesting([&](const QString& m) { lines << m; });
    wb::systemLog(QStringLiteral("TranManager : translateSimple error!"));
    wb::setSystemLogSinkForTesting({});
    EXPECT_EQ(lines, QStringList{"TranManager : translateSimple error!"});
}

TEST(SystemLog, WritesToStderr) {
    testing::internal::CaptureStderr();
    wb::systemLog(QStringLiteral("TRTest : 日本語 message"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("]: TRTest : 日本語 message\n"), std::string::npos) << err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind("Workbench", 0), 0u) << err;
}

TEST(Alert, ScriptAnswersInAdvanceAndRecords) {
    wb::ScriptedAlerts script;
    script.answer(2);
    wb::Alert alert;
    alert.message = QStringLiteral("Save changes?");
    alert.buttons = {"Save", "Cancel", "Don't Save"};
    EXPECT_EQ(wb::showAlert(alert), 2);
    EXPECT_EQ(wb::showAlert(alert), 0);  // queue empty: the default
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].message, "Save changes?");
    // Counts the alerts that found the queue empty: two shown less one queued answer leaves 1.
    EXPECT_EQ(script.unanswered(), 1);
}

TEST(Alert, PresenterShowsWhenNoScript) {
    QStringList shown;
    wb::setAlertPresenter([&](const wb::Alert& a) {
        shown << a.message;
        return 1;
    });
    wb::Alert alert;
    alert.message = "Question";
    EXPECT_EQ(wb::showAlert(alert), 1);
    {
        // The inner scope ends the script's life; its alert never reaches the presenter, so shown
        // holds one entry.
        wb::ScriptedAlerts script;  // a script takes precedence
        script.answer(0);
        EXPECT_EQ(wb::showAlert(alert), 0);
    }
    wb::setAlertPresenter({});
    EXPECT_EQ(shown, QStringList{"Question"});
}

TEST(Alert, WithoutPresenterIsLoggedAndAnsweredWithTheDefault) {
    QStringList lines;
    wb::setSystemLogSinkForTesting([&](const QString& m) { lines << m; });
    wb::Alert alert;
    alert.message = "Nobody sees this";
    EXPECT_EQ(wb::showAlert(alert), 0);
    wb::setSystemLogSinkForTesting({});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("Nobody sees this"));
}
