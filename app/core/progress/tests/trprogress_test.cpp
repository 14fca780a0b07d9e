/*
 * Checks the progress classes on real widgets, so a QApplication has to exist. Timing is mostly
 * kept out by extreme intervals: 3600 s means no further tick during a test, 0 means a tick on
 * every call. The window controller, the modal session and sg_bCancel are shared between tests, so
 * a test that opens a session must end it and lower the flag again.
 */
#include "wb/trprogress.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>

namespace {

TEST(TRIntervalTimer, OneTickPerIntervalAndNoneWhenStopped) {
    TRIntervalTimer timer;
    // State 2 is a timer that has not been started; check() refuses in it.
    EXPECT_EQ(timer.status(), 2);
    EXPECT_FALSE(timer.check());
    timer.setInterval(3600);  // no second tick within the test
    timer.startThread();
    EXPECT_TRUE(timer.check());
    EXPECT_FALSE(timer.check());
    timer.stopThread();
    EXPECT_FALSE(timer.check());
    // With an interval of 0 the elapsed time is always enough, so consecutive checks all succeed.
    timer.setInterval(0);
    timer.startThread();
    EXPECT_TRUE(timer.check());
    EXPECT_TRUE(timer.check());
}

// A total of 0 switches the bar to its busy range; the reset has to restore the measured range as
// well as the value.
TEST(TRTranProgressCtlr, IndeterminateThenResetLeavesDeterminateAtZero) {
    TRTranProgressCtlr ctlr;
    ctlr.setProgress(0);
    EXPECT_TRUE(ctlr.isLoop());
    EXPECT_TRUE(ctlr.isIndeterminate());
    EXPECT_TRUE(ctlr.isAnimating());
    ctlr.progress(5);  // no total: nothing to fill, nothing divided by zero
    ctlr.resetProgress();
    EXPECT_FALSE(ctlr.isIndeterminate());
    EXPECT_FALSE(ctlr.isAnimating());
    EXPECT_EQ(ctlr.value(), 0);
    EXPECT_FALSE(ctlr.isLoop());
}

TEST(TRTranProgressCtlr, MovesOncePerTickAndOnlyForward) {
    TRTranProgressCtlr ctlr;
    ctlr.timer().setInterval(3600);
    ctlr.setProgress(10);
    // Uses the tick that setProgress() leaves pending: 5 of 10 is 50 percent.
    ctlr.progress(5);
    EXPECT_DOUBLE_EQ(ctlr.value(), 50);
    ctlr.progress(8);  // same tick
    EXPECT_DOUBLE_EQ(ctlr.value(), 50);
    // The interval is read when the timer is asked, so the change works without a restart and the
    // next call is due at once.
    ctlr.timer().setInterval(0);
    ctlr.progress(2);  // behind the bar
    EXPECT_DOUBLE_EQ(ctlr.value(), 50);
    ctlr.progress(9);
    EXPECT_DOUBLE_EQ(ctlr.value(), 90);
    // The bar counts in tenths of a percent, so 90 percent is 900.
    EXPECT_EQ(ctlr.indicator()->value(), 900);
    ctlr.stopTran();
    EXPECT_FALSE(ctlr.isLoop());
}

// Runs once with a default window and once with one that has no close button, because end() must
// neither lose the button nor add one.
TEST(TRModalSession, CloseButtonStateComesBackAfterEnd) {
    auto& session = TRModalSession::sharedModalSession();
    for (bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore);
        // Created anew in each round and outlives the session, which is ended before the window
        // goes out of scope.
        QWidget window;
        if (!enabledBefore)
            window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        EXPECT_FALSE(session.isRunning());
        session.beginWithWindow(&window);
        EXPECT_TRUE(session.isRunning());
        EXPECT_FALSE(TRIsCloseButtonEnabled(&window));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(window.close());  // close requests are refused while it runs
        EXPECT_EQ(session.run(), TRModalSession::Response::Continue);
        session.end();
        EXPECT_FALSE(session.isRunning());
        EXPECT_EQ(TRIsCloseButtonEnabled(&window), enabledBefore);
    }
}

TEST(TRDocumentProgress, SmallTotalShowsNoWindowAndNeverStops) {
    auto& controller = TRProgressWindowController::sharedProgressWindowController();
    TRDocumentProgress progress(0, nullptr);
    progress.setTotalValue(10);
    // 10 is not above 50, so startProgress() opens no session and every continueProgress() returns
    // true straight away.
    progress.setEffectiveValue(50);
    progress.startProgress();
    EXPECT_FALSE(progress.hasSession());
    EXPECT_FALSE(controller.window()->isVisible());
    controller.progressStop();  // no session: a stop request has nothing to stop
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(progress.continueProgress());
    progress.endProgress();
    // Ending without a running session must be harmless.
    TRModalSession::sharedModalSession().end();
}

TEST(TRDocumentProgress, LargeTotalShowsTheWindowFillsBySteps) {
    auto& controller = TRProgressWindowController::sharedProgressWindowController();
    TRDocumentProgress progress(0, nullptr);
    progress.setTitle(QStringLiteral("Loading"));
    progress.setMessage(QStringLiteral("Reading the pairs"));
    progress.setTotalValue(1000);
    progress.setStepValue(100);
    progress.setEffectiveValue(50);
    progress.setAnimeImageArray(TRCommServerImageProvider::smallCommServerImageArray());
    progress.startProgress();
    ASSERT_TRUE(progress.hasSession());
    EXPECT_TRUE(controller.window()->isVisible());
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Loading"));
    EXPECT_TRUE(TRModalSession::sharedModalSession().isRunning());
    // The step is 100, so 99 calls leave the bar at 0 and the next one moves it to 100 of 1000.
    for (int i = 0; i < 99; ++i) ASSERT_TRUE(progress.continueProgress());
    EXPECT_DOUBLE_EQ(controller.progressValue(), 0.0);
    ASSERT_TRUE(progress.continueProgress());
    EXPECT_DOUBLE_EQ(controller.progressValue(), 0.1);
    // Brings the count to 250; the last multiple of 100 passed is 200, hence 0.2 and not 0.25.
    for (int i = 0; i < 150; ++i) ASSERT_TRUE(progress.continueProgress());
    EXPECT_DOUBLE_EQ(controller.progressValue(), 0.2);

    sg_bCancel = false;
    // click() runs the connected handler directly, so the abort is in place before the next call
    // and does not depend on that call processing events.
    controller.stopButton()->click();
    EXPECT_FALSE(progress.continueProgress());
    EXPECT_TRUE(sg_bCancel);
    sg_bCancel = false;
    // Still needed after a stop: a false result leaves the window and the session open.
    progress.endProgress();
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_FALSE(TRModalSession::sharedModalSession().isRunning());
}

// A step left at 0 would divide by zero in continueProgress(), and a total left at 0 must not be
// used as a divisor for the bar.
TEST(TRDocumentProgress, ZeroStepAndTotalAreClamped) {
    TRDocumentProgress progress(0, nullptr);
    progress.setStepValue(0);
    progress.setTotalValue(0);
    progress.setEffectiveValue(-1);  // a window for a total of 0: indeterminate bar
    progress.startProgress();
    EXPECT_TRUE(progress.continueProgress());
    EXPECT_TRUE(progress.continueProgress());
    progress.endProgress();
}

// Writes down each call with its arguments as text, so that one list comparison checks both values
// and order. The answer member is what continueProgress() returns to the caller.
class RecordingHost : public TRProgressViewHost {
public:
    QStringList calls;
    bool answer = true;
    void setProgressAnimeImages(const QList<QImage>& images, double interval) override {
        calls << QStringLiteral("images %1 %2").arg(images.size()).arg(interval);
    }
    void startProgress(int total, int step, const QString& title, int effective) override {
        calls << QStringLiteral("start %1 %2 %3 %4").arg(total).arg(step).arg(title).arg(effective);
    }
    bool continueProgress() override {
        calls << QStringLiteral("continue");
        return answer;
    }
    void endProgress() override { calls << QStringLiteral("end"); }
};

TEST(TRDocumentProgress, ViewTypeForwardsToTheEditor) {
    RecordingHost host;
    TRDocumentProgress progress(1, &host);
    progress.setTotalValue(7);
    progress.setStepValue(2);
    progress.setMessage(QStringLiteral("Dividing"));
    progress.setEffectiveValue(3);
    progress.setAnimeImageArray(TRCommServerImageProvider::commServerImageArray());
    progress.setAnimeInterval(0.5);
    progress.startProgress();
    EXPECT_TRUE(progress.continueProgress());
    // The host's refusal has to come back unchanged, with no modal session involved.
    host.answer = false;
    EXPECT_FALSE(progress.continueProgress());
    progress.endProgress();
    // The images must arrive before the start. Their count is 1 because the provider loads a
    // single frame, and both continue calls are recorded, the refused one too.
    EXPECT_EQ(host.calls,
              (QStringList{QStringLiteral("images 1 0.5"), QStringLiteral("start 7 2 Dividing 3"),
                           QStringLiteral("continue"), QStringLiteral("continue"),
                           QStringLiteral("end")}));
}

TEST(TRProgressAnimeView, CyclesFramesWhileRunning) {
    TRProgressAnimeView view;
    EXPECT_TRUE(view.currentImage().isNull());
    // value(0) yields a null image when a list is empty, so a missing resource fails the
    // assertions below instead of reading out of range.
    const QList<QImage> frames{TRCommServerImageProvider::commServerImageArray().value(0),
                               TRCommServerImageProvider::smallCommServerImageArray().value(0)};
    ASSERT_FALSE(frames[0].isNull());
    ASSERT_FALSE(frames[1].isNull());
    view.setAnimeImageArray(frames);
    view.updateProgress();  // not running
    EXPECT_EQ(view.animeIndex(), 0u);
    view.setInterval(0.001);
    view.startProgress();
    EXPECT_TRUE(view.nowProgress());
    QElapsedTimer waited;
    waited.start();
    // The animation advances only while events are processed; the 2 s limit keeps a timer that
    // does not fire from hanging the test.
    while (view.animeIndex() < 1u && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(view.animeIndex(), 1u);
    view.stopProgress();
    const unsigned at = view.animeIndex();
    // Gives a late timeout the chance to arrive, to show that the index stands still after the
    // stop.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(view.animeIndex(), at);
    EXPECT_EQ(view.currentImage().size(), frames[at % 2].size());
}

TEST(TRBusyGuard, RefusesASecondHolder) {
    int key = 0;
    TRBusyGuard first(&key);
    EXPECT_TRUE(first.acquired());
    {
        TRBusyGuard second(&key);
        EXPECT_FALSE(second.acquired());
    }
    // The refused guard has been destroyed by now, and that must not release the key the first one
    // still holds.
    EXPECT_TRUE(TRBusyGuard::isBusy(&key));
}

}  // namespace
