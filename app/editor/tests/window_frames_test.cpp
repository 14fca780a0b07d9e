// Window frames go into the program's one preferences file, when a window closes (not at every
// move): the pair window and the find panel.

#include <QCloseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "wb/editor/trfindctlr.h"
#include "wb/editor/tupairwin.h"
#include "wb/user_defaults.h"

namespace wb::editor {
namespace {

constexpr QRect kFrame{130, 140, 520, 330};

TEST(WindowFramesTest, ThePairWindowKeepsItsFrameInThePreferencesAtClose) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.removeObject(QStringLiteral("NSWindow Frame TUPairWin"));
    {
        TUPairWin window;
        window.show();
        window.setGeometry(kFrame);
        EXPECT_TRUE(defaults.windowFrame(QStringLiteral("TUPairWin")).isEmpty());
        window.close();
    }
    EXPECT_FALSE(defaults.windowFrame(QStringLiteral("TUPairWin")).isEmpty());
    const TUPairWin next;  // the next window opens where the last one closed
    EXPECT_EQ(next.geometry(), kFrame);
}

TEST(WindowFramesTest, TheFindPanelKeepsItsFrameWhenItGoesNotAtEveryMove) {
    UserDefaults& defaults = UserDefaults::standard();
    TRFindCtlr& panel = TRFindCtlr::sharedInstance();
    defaults.removeObject(QStringLiteral("NSWindow Frame Find"));
    panel.show();
    for (int step = 0; step < 3; ++step) panel.setGeometry(kFrame.translated(step * 10, 0));
    EXPECT_TRUE(defaults.windowFrame(QStringLiteral("Find")).isEmpty());
    panel.setGeometry(kFrame);
    panel.close();
    const QByteArray frame = defaults.windowFrame(QStringLiteral("Find"));
    ASSERT_FALSE(frame.isEmpty());
    QWidget restored(nullptr, Qt::Tool);
    ASSERT_TRUE(restored.restoreGeometry(frame));
    EXPECT_EQ(restored.geometry(), kFrame);
}

}  // namespace
}  // namespace wb::editor
