/*
 * Checks that the splash panel gets 1500 ms on screen without holding up its caller: what remains
 * is 1500 minus the elapsed time, not less than zero, so 400 leaves 1100. A switched-off splash or
 * a null panel shows nothing.
 */
#include "wb/app/trsplash.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(Splash, StaysOneAndAHalfSecondsWithoutBlockingTheLaunch) {
    EXPECT_EQ(wb::TRSplashRemainingMs(0), 1500);
    EXPECT_EQ(wb::TRSplashRemainingMs(400), 1100);
    EXPECT_EQ(wb::TRSplashRemainingMs(1500), 0);
    EXPECT_EQ(wb::TRSplashRemainingMs(9000), 0);
    if (!qApp) {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    QWidget panel;
    wb::TRSplash splash(&panel, true);
    splash.begin();
    EXPECT_TRUE(splash.isShown());
    splash.end();                    // returns at once
    EXPECT_TRUE(splash.isShown());   // still up until its time is over
    wb::TRSplash off(&panel, false);
    // The first splash still has the panel up.
    panel.hide();
    off.begin();
    EXPECT_FALSE(off.isShown());
    wb::TRSplash none(nullptr, true);
    none.begin();
    none.end();
    EXPECT_FALSE(none.isShown());
}

}  // namespace
