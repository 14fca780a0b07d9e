/*
 * Checks the About window's texts: the build string, the info text each edition gets, and the
 * window's height and labels after setup. Expected wording is looked up in the "About" string
 * table instead of being written out, so a change to the shipped texts does not break the checks.
 * The edition is set through a static call and stays set for the whole process, so the test that
 * switches it puts EJ back at the end.
 */
#include "wb/app/traboutwindow.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "wb/edition.h"
#include "wb/string_tables.h"

namespace {

QString about(const std::string& key) {
    return wb::localizedString(QStringLiteral("About"), QString::fromStdString(key));
}

TEST(AboutWindow, BuildTextAndInfoText) {
    // The hyphen appears only when there is a version to attach: an empty one adds nothing, "2.1"
    // gets a hyphen, and "-2.1" keeps its own instead of becoming "--2.1".
    EXPECT_EQ(wb::TRAboutBuildNumberString(QStringLiteral("Dec 14 2026"), QString()),
              QStringLiteral("WBDec 14 2026"));
    EXPECT_EQ(wb::TRAboutBuildNumberString(QStringLiteral("D"), QStringLiteral("2.1")),
              QStringLiteral("WBD-2.1"));
    EXPECT_EQ(wb::TRAboutBuildNumberString(QStringLiteral("D"), QStringLiteral("-2.1")),
              QStringLiteral("WBD-2.1"));
    const QString info = wb::TRAboutInfoString(QStringLiteral("WB1"), QStringLiteral("Kind"),
                                               QStringLiteral("0.1"), QStringLiteral("WorkbenchEJ"));
    EXPECT_TRUE(info.startsWith(about("Build Number:") + QStringLiteral("\n\tWB1\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(about("Application Version:") +
                              QStringLiteral("\n\tKind Version 0.1 (WorkbenchEJ)")));
}

// The info text names this edition's engine, in the shipped texts (no bare keys), and no
// engine the program does not have.
TEST(AboutWindow, InfoNamesOnlyThisEditionsEngine) {
    const struct {
        wb::EditionKind edition;
        const char* own;
        const char* other;
    } cases[] = {{wb::EditionKind::EJ, "EJTransEngine", "JETransEngine"},
                 {wb::EditionKind::JE, "JETransEngine", "EJTransEngine"}};
    for (const auto& c : cases) {
        wb::Edition::set(c.edition);
        const QString info =
            wb::TRAboutInfoString(QStringLiteral("WB1"), QStringLiteral("Kind"),
                                  QStringLiteral("0.1"), wb::Edition::programName());
        const QString own = about(c.own + std::string(" Copyright"));
        // Matching the end of the text pins the engine block as the last one, closing newline
        // included.
        EXPECT_TRUE(
            info.endsWith(about(c.own + std::string(":")) + QStringLiteral("\n\t") + own + u'\n'))
            << c.own << ": " << info.toStdString();
        EXPECT_FALSE(info.contains(about(c.other + std::string(" Copyright")))) << c.own;
        // "TransEngine" is part of both engine keys, so finding it would mean a raw key was shown.
        // "Build Number:" is a key too, and the table has to replace it with other wording.
        for (const char* absent : {"TransEngine", "Fenwy", "Korean", "Chinese", "Build Number:"})
            EXPECT_FALSE(info.contains(QLatin1String(absent))) << c.own << ": " << absent;
    }
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST(AboutWindow, GrowsOnceForTheEngineLines) {
    // Widgets need a QApplication. It keeps a reference to argc and uses argv for as long as it
    // lives, so both are static. The application is left alive for later tests.
    if (!qApp) {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    wb::TRAboutWindowController window;
    window.setupWithBuildNumberStr(QStringLiteral("WB1"), QStringLiteral("Kind"));
    const int grown = window.height();
    // The first setup adds 84 to the starting height. The second setup with the same strings must
    // leave the height alone, or the window would grow each time it is set up.
    EXPECT_EQ(grown, window.initialHeight() + 84);
    window.setupWithBuildNumberStr(QStringLiteral("WB1"), QStringLiteral("Kind"));
    EXPECT_EQ(window.height(), grown);
    EXPECT_TRUE(window.infoString().startsWith(about("Build Number:")));
    // The labels show the shipped texts, never a table's key.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        for (const char* key : {"NSHumanReadableCopyright", "Product Version Number",
                                "Professional About Description"})
            EXPECT_NE(label->text(), QLatin1String(key));
    }
}

}  // namespace
