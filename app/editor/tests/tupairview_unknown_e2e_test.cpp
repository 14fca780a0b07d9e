// Unknown words on our real engine, through the window's command and the panel's buttons.
#include <QLineEdit>
#include <QPushButton>

#include "engine_doc_fixture.h"
#include "wb/app/trunknown.h"
#include "wb/editor/tupairview_unknown.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"

namespace wb::editor {
namespace {

using UnknownWordsEngineTest = EngineDocTest;

void click(TRUnknownCtlr& panel, const char* button) {
    auto* b = panel.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(b) << button;
    b->click();
}

TEST_F(UnknownWordsEngineTest, TheCommandFindsRegistersAndReplacesWordsWhateverTheirLength) {
    const QString longWord(300, u'q');
    setPairs({QStringLiteral("See qqqxz here.|"),
              QStringLiteral("A ") + longWord + QStringLiteral(" word.|")});
    TUPairCon& c = con(doc());
    view().endEditing();
    EXPECT_FALSE(c.validateMenuItem(QStringLiteral("showUnknownPanel:"), 0)) << "nothing edited";

    view().startEditing(TUMakeGrid(kTUColumnOriginal, 0));
    view().setSelectedRange({0, 0});
    ASSERT_TRUE(c.validateMenuItem(QStringLiteral("showUnknownPanel:"), 0));
    ASSERT_TRUE(c.performMenuItem(QStringLiteral("showUnknownPanel:"), 0));
    ASSERT_TRUE(c.unknownWords());
    TRUnknownCtlr& panel = c.unknownWords()->walker().sharedUnknownCtlr();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.wordField()->text(), QStringLiteral("qqqxz"));
    EXPECT_EQ(view().selectedRange(), (wb::TextRange{4, 5}));

    // Register asks for the word the editor selects.
    QVariantMap registration;
    auto token = wb::NotificationCenter::defaultCenter().observe(
        QStringLiteral("TRDicRegNotification"), nullptr,
        [&](const wb::Notification& n) { registration = n.userInfo; });
    click(panel, "register");
    EXPECT_EQ(registration.value(QStringLiteral("TRWord")).toString(), QStringLiteral("qqqxz"));

    // Replace, and the search goes on to the long word, shown and replaced whole.
    panel.wordField()->setText(QStringLiteral("quiz"));
    click(panel, "replace");
    EXPECT_EQ(doc().pair(0)->origString(), QStringLiteral("See quiz here."));
    EXPECT_EQ(panel.wordField()->text(), longWord);
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 1)));
    panel.wordField()->setText(QStringLiteral("quiz"));
    click(panel, "replace");
    EXPECT_EQ(doc().pair(1)->origString(), QStringLiteral("A quiz word."));

    // Nothing further: the message line says so and the panel closes.
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(c.messageText(), wb::localizedString(QStringLiteral("Message"),
                                                   QStringLiteral("Reached to the last")));
}

}  // namespace
}  // namespace wb::editor
