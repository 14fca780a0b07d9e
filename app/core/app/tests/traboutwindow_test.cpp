#include "wb/app/traboutwindow.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(AboutWindow, BuildTextAndInfoText) {
    EXPECT_EQ(wb::TRAboutBuildNumberString(QStringLiteral("Dec 14 2026"), QString()),
              QStringLiteral("WBDec 14 2026"));
    EXPECT_EQ(wb::TRAboutBuildNumberString(QStringLiteral("D"), QStringLiteral("2.1")),
              QStringLiteral("WBD-2.1"));
    EXPECT_EQ(wb::TRAboutBuildNumberString(QStringLiteral("D"), QStringLiteral("-2.1")),
              QStringLiteral("WBD-2.1"));
    const QString info = wb::TRAboutInfoString(QStringLiteral("WB1"), QStringLiteral("Kind"),
                                               QStringLiteral("0.1"), QStringLiteral("WorkbenchEJ"));
    EXPECT_TRUE(info.startsWith(QStringLiteral("Build Number:\n\tWB1\n")));
    EXPECT_TRUE(info.contains(QStringLiteral("Application Version:\n\tKind Version 0.1 (WorkbenchEJ)")));
    EXPECT_TRUE(info.endsWith(QStringLiteral("ChineseTransEngine:\n\tChineseTransEngine Copyright\n")));
}

TEST(AboutWindow, GrowsOnceForTheEngineLines) {
    if (!qApp) {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    wb::TRAboutWindowController window;
    window.setupWithBuildNumberStr(QStringLiteral("WB1"), QStringLiteral("Kind"));
    const int grown = window.height();
    EXPECT_EQ(grown, window.initialHeight() + 84);
    window.setupWithBuildNumberStr(QStringLiteral("WB1"), QStringLiteral("Kind"));
    EXPECT_EQ(window.height(), grown);
    EXPECT_TRUE(window.infoString().startsWith(QStringLiteral("Build Number:")));
}

}  // namespace
