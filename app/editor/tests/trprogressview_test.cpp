#include "wb/editor/trprogressview.h"

#include <gtest/gtest.h>

namespace wb::editor {
namespace {

TEST(ProgressViewTest, EffectiveCountDeltaAndCancel) {
    QWidget window;
    TRProgressView view(&window);
    window.show();
    view.startProgress(5, 1, QStringLiteral("Small"), 10);  // below the effective count
    EXPECT_FALSE(view.isShow());
    EXPECT_TRUE(view.continueProgress());
    EXPECT_EQ(view.count(), 0);
    view.endProgress();

    view.startProgress(100, 10, QStringLiteral("Translating"), -1);
    EXPECT_TRUE(view.isShow());
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(view.continueProgress());
    EXPECT_EQ(view.barValue(), 0);  // moves on step 10 only
    EXPECT_TRUE(view.continueProgress());
    EXPECT_EQ(view.barValue(), 100);
    view.cancelProgress();
    EXPECT_FALSE(view.continueProgress());
    view.endProgress();
    EXPECT_FALSE(view.isShow());

    view.startProgress(1, 0, QStringLiteral("One"), -1);
    EXPECT_TRUE(view.isIndeterminate());
    view.endProgress();
}

}  // namespace
}  // namespace wb::editor
