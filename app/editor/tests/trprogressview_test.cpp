/*
 * Checks the progress view by itself and as part of the editor window. A job calls
 * startProgress(), then continueProgress() once per step, and ends with endProgress(); the result
 * of continueProgress() is how the job learns of a cancel. The animation has its own life inside
 * this: having images decides whether it is visible, a running job whether it moves.
 */
#include "wb/editor/trprogressview.h"

#include <gtest/gtest.h>

#include "pair_con_fixture.h"
#include "wb/trprogress.h"

namespace wb::editor {
namespace {

TEST(ProgressViewTest, EffectiveCountDeltaAndCancel) {
    QWidget window;
    TRProgressView view(&window);
    window.show();
    // The count of 5 is under the effective count of 10, so the view stays hidden. Steps still
    // answer true, so a short job runs on, but they are not counted.
    view.startProgress(5, 1, QStringLiteral("Small"), 10);  // below the effective count
    EXPECT_FALSE(view.isShow());
    EXPECT_TRUE(view.continueProgress());
    EXPECT_EQ(view.count(), 0);
    view.endProgress();

    view.startProgress(100, 10, QStringLiteral("Translating"), -1);
    EXPECT_TRUE(view.isShow());
    // With a delta of 10, nine steps leave the bar where it was, and the tenth moves it.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(view.continueProgress());
    EXPECT_EQ(view.barValue(), 0);  // moves on step 10 only
    EXPECT_TRUE(view.continueProgress());
    EXPECT_EQ(view.barValue(), 100);
    view.cancelProgress();
    // A cancel is reported by the next step, so a job has to look at each result in order to stop.
    EXPECT_FALSE(view.continueProgress());
    view.endProgress();
    EXPECT_FALSE(view.isShow());

    // A count of 1 with a delta of 0 leaves nothing to measure, so the bar is indeterminate.
    view.startProgress(1, 0, QStringLiteral("One"), -1);
    EXPECT_TRUE(view.isIndeterminate());
    view.endProgress();
}

TEST(ProgressViewTest, TheAnimationShowsOnlyWithImagesAndRunsWhileAJobShows) {
    QWidget window;
    TRProgressView view(&window);
    window.show();
    EXPECT_TRUE(view.animeView()->isHidden());
    QImage frame(16, 16, QImage::Format_ARGB32);
    frame.fill(Qt::blue);
    view.setAnimeImageArray({frame, frame});
    view.setAnimeInterval(0.05);
    // isHidden() tells whether the view was hidden explicitly. Having images is enough to unhide
    // it, before any job has started.
    EXPECT_FALSE(view.animeView()->isHidden());
    view.startProgress(10, 1, QStringLiteral("Dividing"), -1);
    EXPECT_TRUE(view.animeView()->nowProgress());
    view.endProgress();
    EXPECT_FALSE(view.animeView()->nowProgress());
    view.setAnimeImageArray({});
    EXPECT_TRUE(view.animeView()->isHidden());

    // The view can also be shown and hidden directly, with no job.
    view.showHide(true);
    EXPECT_TRUE(view.isShow());
    view.showHide(false);
    EXPECT_FALSE(view.isShow());
}

// The document's dividing job hands its frames to the editor window's progress view.
TEST_F(PairConTest, TheControllerForwardsTheAnimationFrames) {
    TUDocument& d = newDocument();
    // Comes before con(), which dereferences the document's pair controller.
    d.makeWindowControllers();
    TRProgressView* view = con(d).pairWin()->progressView();
    QImage frame(16, 16, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    con(d).setProgressAnimeImages({frame}, 0.2);
    EXPECT_EQ(view->animeView()->animeImageArray().size(), 1);
    EXPECT_FALSE(view->animeView()->isHidden());
}

}  // namespace
}  // namespace wb::editor
