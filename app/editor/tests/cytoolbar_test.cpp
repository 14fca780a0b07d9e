/*
 * Checks how the toolbar builders turn a list of positioned buttons into default and allowed
 * identifiers, and into the actions of a QToolBar. The first test uses a real window and triggers
 * the actions; the second passes no window and looks at the identifier and at repeated buttons.
 */
#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

#include "wb/editor/cytoolbar.h"

namespace wb::editor {
namespace {

// The title differs from the alternate title, so the tests can tell a label ("Tran label") from an
// identifier ("Tran").
CYToolbarButton button(double x, const QString& alt, bool enabled = true) {
    CYToolbarButton b;
    b.x = x;
    b.alternateTitle = alt;
    b.title = alt + QStringLiteral(" label");
    b.enabled = enabled;
    return b;
}

TEST(CYToolbarTest, ListsFollowTheButtonsLeftToRight) {
    CYToolbar builder;
    int translated = 0;
    int printed = 0;
    CYToolbarButton tran = button(10.7, QStringLiteral("Tran"));
    tran.action = [&] { ++translated; };
    CYToolbarButton print = button(90, QStringLiteral("+Print"));
    print.action = [&] { ++printed; };
    // Listed out of order: placed by x; x is cut to whole numbers (10.7 and 10.2 tie, kept).
    QMainWindow window;
    // The cut positions are 10, 10, 30, 50, 70 and 90. Tran precedes Stop because it is listed
    // first, although 10.7 is the larger.
    QToolBar* bar = builder.setupToolbar(&window, {
        button(50, QStringLiteral("+Separator")),
        button(30, QStringLiteral("Lock"), false),
        tran,
        button(10.2, QStringLiteral("Stop")),
        button(70, QStringLiteral("+Separator")),
        print,
    });
    EXPECT_EQ(builder.toolbarDefaultItemIdentifiers(),
              QStringList({QStringLiteral("Tran"), QStringLiteral("Stop"), QLatin1String(kCYSeparatorItem),
                           QLatin1String(kCYSeparatorItem), QLatin1String(kCYPrintItem)}));
    // One separator allowed (the last occurrence); the disabled button is allowed only.
    EXPECT_EQ(builder.toolbarAllowedItemIdentifiers(),
              QStringList({QStringLiteral("Tran"), QStringLiteral("Stop"), QStringLiteral("Lock"),
                           QLatin1String(kCYSeparatorItem), QLatin1String(kCYPrintItem)}));
    // The assertions here and on the action count end the test before a null bar or a missing
    // index is used.
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->objectName(), QStringLiteral("CYToolbar"));
    // Five of the six buttons: the disabled Lock is left out, while both separators are kept.
    ASSERT_EQ(bar->actions().size(), 5);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("Tran label"));
    EXPECT_TRUE(bar->actions()[2]->isSeparator());
    bar->actions()[0]->trigger();
    // Print is at index 4, behind the separators at 2 and 3.
    bar->actions()[4]->trigger();
    EXPECT_EQ(translated, 1);
    EXPECT_EQ(printed, 1);
    // Items the user can add later.
    QAction* lock = builder.itemForItemIdentifier(QStringLiteral("Lock"), &window);
    // A button disabled for the default bar can still be made on request.
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->text(), QStringLiteral("Lock label"));
    EXPECT_FALSE(builder.itemForItemIdentifier(QStringLiteral("Unknown"), &window));
}

TEST(CYToolbarTest, TheOtherBuilderHasItsOwnIdentifierAndRepeatsKeepTheLast) {
    CYToolbarTRST builder;
    EXPECT_EQ(builder.identifier(), QStringLiteral("CYToolbarTRST"));
    // Without a window the identifier lists are still filled.
    builder.setupToolbar(nullptr, {button(1, QStringLiteral("A")), button(2, QStringLiteral("B")),
                                   button(3, QStringLiteral("A")), button(4, QStringLiteral("+Space"), false)});
    // A stands at 1 and 3; the allowed list keeps the later place, so B comes first. The disabled
    // space is allowed but missing from the default list, which keeps both A's.
    EXPECT_EQ(builder.toolbarAllowedItemIdentifiers(),
              QStringList({QStringLiteral("B"), QStringLiteral("A"), QLatin1String(kCYSpaceItem)}));
    EXPECT_EQ(builder.toolbarDefaultItemIdentifiers(),
              QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
}

}  // namespace
}  // namespace wb::editor
