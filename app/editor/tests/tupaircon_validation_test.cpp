/*
 * Checks the rules that enable, tick and rename the pair window's menu items and enable its
 * toolbar buttons. Each test fills a plain state struct and passes it on with an action name and,
 * where needed, a tag and a title. The menu function answers with an enabled flag and an optional
 * tick and title, the toolbar function with a bool. Flags set in a test stay set until changed, so
 * the order of the steps matters: later expectations build on earlier state.
 */
#include "wb/editor/tupaircon_validation.h"

#include <gtest/gtest.h>

#include "wb/string_tables.h"

namespace wb::editor {
namespace {

TEST(PairConValidationTest, ARunDisablesEveryMenuItemAndAllButStopInTheToolbar) {
    TUPairConValidationState s;
    s.translating = true;
    // "anything:" stands for an action no rule names, showing that a run blocks by default and not
    // from a list.
    for (const char* a : {"copy:", "paste:", "doTranslate:", "addBookmark:", "anything:"}) {
        EXPECT_FALSE(TUValidatePairConMenuItem(s, QLatin1String(a)).enabled) << a;
        EXPECT_FALSE(TUValidatePairConToolbarItem(s, QLatin1String(a))) << a;
    }
    EXPECT_TRUE(TUValidatePairConToolbarItem(s, QStringLiteral("stopTranslate:")));
    s.translating = false;
    // The translating flag is off again, so the refusals come from the modal session alone, which
    // blocks even the stop button.
    s.modalSession = true;
    EXPECT_FALSE(TUValidatePairConToolbarItem(s, QStringLiteral("stopTranslate:")));
    EXPECT_FALSE(TUValidatePairConMenuItem(s, QStringLiteral("anything:")).enabled);
}

TEST(PairConValidationTest, MenuRules) {
    TUPairConValidationState s;
    const auto menu = [&](const char* a, int tag = 0, const QString& title = {}) {
        return TUValidatePairConMenuItem(s, QLatin1String(a), tag, title);
    };
    // With neither a selection nor an edit cell, copying has no source but pasting is allowed.
    // Selecting rows turns both around.
    EXPECT_FALSE(menu("copy:").enabled);
    EXPECT_TRUE(menu("paste:").enabled);
    s.rowsSelected = true;
    EXPECT_TRUE(menu("cut:").enabled);
    EXPECT_FALSE(menu("paste:").enabled);

    // Word choice: only the original or translation of a translated pair being edited.
    s.editing = true;
    s.editedPairTranslated = true;
    const struct {
        int column;
        bool enabled;
    } columns[] = {{2, false}, {3, true}, {4, true}, {5, false}};
    for (const auto& c : columns) {
        s.editColumn = c.column;
        EXPECT_EQ(menu("doChooseYakugo:").enabled, c.enabled) << c.column;
    }
    s.editedPairTranslated = false;
    EXPECT_FALSE(menu("doYakugoTaiou:").enabled);

    // Asian mode.
    s.multiLang = s.asianMode = true;
    EXPECT_FALSE(menu("doSolution:").enabled);
    EXPECT_FALSE(menu("doBatchPhrase:").enabled);
    EXPECT_TRUE(menu("doLock:").enabled);
    // Both calls carry tag 0, so only the title tells the option menu's entry, refused in Asian
    // mode, from the plain command.
    EXPECT_FALSE(menu("doTranslate:", 0,
                      wb::localizedString(QStringLiteral("Localizable"),
                                          QStringLiteral("Option Trans Title")))
                     .enabled);
    EXPECT_TRUE(menu("doTranslate:", 0, QStringLiteral("Translate")).enabled);
    EXPECT_FALSE(menu("showDocPreference:").enabled);
    EXPECT_FALSE(menu("doEnglishTrnsLock:").enabled);
    EXPECT_FALSE(menu("registerTransMemAtBookMark:").enabled);
    EXPECT_TRUE(menu("addBookmark:").enabled);
    s.japaneseToEnglish = true;
    // In the Japanese-to-English edition the tag decides instead: 12 names an option and is
    // refused, 10 does not and stays available.
    EXPECT_FALSE(menu("doTranslate:", 12).enabled);
    EXPECT_TRUE(menu("doTranslate:", 10).enabled);
    s.japaneseToEnglish = false;
    s.asianMode = false;
    s.indexOfLang = 2;
    EXPECT_TRUE(menu("doEnglishTrnsLock:").enabled);
    // The tag is compared with indexOfLang, 2 here. value() throws when no tick state is set, so
    // the rule must answer true or false for these items and not leave it out.
    EXPECT_TRUE(menu("goToEuroLanguageEditMode:", 2).checked.value());
    EXPECT_FALSE(menu("goToEuroLanguageEditMode:", 1).checked.value());
    EXPECT_FALSE(menu("goToNormalEditMode:").checked.value());

    // Web search over the editor.
    s.webSearchShown = true;
    EXPECT_FALSE(menu("doJump:").enabled);
    EXPECT_FALSE(menu("jumpNextBookmark:").enabled);
    EXPECT_TRUE(menu("toggleSidePanel:").enabled);

    // Titles and check marks.
    s.workSpaceShown = true;
    const auto text = [](const char* table, const char* key) {
        return wb::localizedString(QLatin1String(table), QLatin1String(key));
    };
    // The expected title is made in two steps: the localized close text fills the marker of the
    // localized "EJ %@" pattern.
    EXPECT_EQ(*menu("toggleWorkSpace:").title,
              text("Localizable", "EJ %@")
                  .replace(QStringLiteral("%@"), text("Message", "Close Rodevura")));
    s.sidePanelOpen = true;
    EXPECT_EQ(*menu("toggleSidePanel:").title, text("Message", "Close Side Panel"));
    s.webSearchEngine = 3;
    EXPECT_TRUE(menu("doWebSearch:", 3).checked.value());
    EXPECT_FALSE(menu("doWebSearch:", 1).checked.value());
}

TEST(PairConValidationTest, ToolbarRules) {
    TUPairConValidationState s;
    s.asianMode = true;
    // The tags that carry a translation hint are refused in Asian mode, while 309, which has none,
    // stays enabled.
    for (int tag : {302, 303, 310}) EXPECT_FALSE(TUValidatePairConToolbarItem(s, QStringLiteral("doTranslate:"), tag));
    EXPECT_TRUE(TUValidatePairConToolbarItem(s, QStringLiteral("doTranslate:"), 309));
    EXPECT_FALSE(TUValidatePairConToolbarItem(s, QStringLiteral("toggleRodevura:")));
    s.asianMode = false;
    s.webSearchShown = true;
    // Asian mode is off again, so it is the web search that now refuses the same tag 309.
    EXPECT_FALSE(TUValidatePairConToolbarItem(s, QStringLiteral("doTranslate:"), 309));
    EXPECT_TRUE(TUValidatePairConToolbarItem(s, QStringLiteral("doReffer:")));
}

}  // namespace
}  // namespace wb::editor
