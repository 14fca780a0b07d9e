// The fonts and colours pane over an application store, in both editions: which font the font
// panel edits, how the samples show colours, the rows of the Japanese-to-English program, what
// OK stores and what Default puts back.
#include "../trpagefontscolors.h"

#include <gtest/gtest.h>

#include <QColorDialog>

#include "pane_test.h"
#include "wb/edition.h"
#include "wb/trpreference.h"

namespace {

const QString kFont = QStringLiteral("TRFont");
const QString kColor = QStringLiteral("TRColor");

// The third font row edits a different entry in each edition. The tests use the pair to show that
// one entry is written and the other is left alone.
struct EditionCase {
    wb::EditionKind edition;
    QString extra;       // the extra row's entry
    QString untouched;   // the other program's entry
};
const EditionCase kEditions[] = {
    {wb::EditionKind::EJ, "TRHeadEdit", "TRTailEdit"},
    {wb::EditionKind::JE, "TRTailEdit", "TRHeadEdit"},
};

class FontsColorsTest : public ::testing::Test, protected wb::panetest::DocStore {
protected:
    // The edition is state shared by the whole process and shownPane() changes it, so it is set
    // back to EJ for the tests that follow.
    void TearDown() override { wb::Edition::set(wb::EditionKind::EJ); }
    // A pane of the edition, shown.
    std::unique_ptr<TRPageFontsColors> shownPane(wb::EditionKind edition) {
        // Set before the pane is made, so that building, loading and showing it all see the same
        // edition.
        wb::Edition::set(edition);
        auto pane = std::make_unique<TRPageFontsColors>(&app);
        pane->loadUI();
        pane->updateUI();
        return pane;
    }
    QFont otherFont() const {
        QFont f(QStringLiteral("IPAGothic"));
        f.setPointSizeF(21);
        return f;
    }
};

}  // namespace

TEST_F(FontsColorsTest, TheFontPanelEditsTheFontOfTheLastButtonAndOKStoresIt) {
    for (const EditionCase& c : kEditions) {
        SCOPED_TRACE(wb::Edition::suffix(c.edition).toStdString());
        auto pane = shownPane(c.edition);
        // A deep copy, so that what ok() writes later can't reach it. It restores the store at the
        // end of the pass, and the second edition starts from the same values.
        const wb::PlistDict before = app.values()->deepCopy();
        const auto fonts = [this] {
            QMap<QString, wb::PlistValue> values;
            for (const char* entry : {"TROriginal", "TRTranslate", "TRHeadEdit", "TRTailEdit"})
                values.insert(entry, deepCopyValue(app.objectForSection(kFont, entry)));
            return values;
        };
        const QMap<QString, wb::PlistValue> fontsBefore = fonts();
        const QString untouchedSample = pane->fontSample(TRPageFontsColors::Original)->text();
        // The click chooses the row that the following changeFont() applies to.
        pane->fontButton(TRPageFontsColors::Translation)->click();
        EXPECT_EQ(pane->selectedFontButton(), TRPageFontsColors::Translation);
        pane->changeFont(otherFont());
        EXPECT_EQ(pane->fontSample(TRPageFontsColors::Translation)->text(), "IPAGothic 21");
        // The sample names the chosen size in its text but is itself still drawn at 12 points, so
        // a large font does not stretch the row.
        EXPECT_EQ(pane->fontSample(TRPageFontsColors::Translation)->font().pointSizeF(), 12);
        EXPECT_EQ(pane->fontSample(TRPageFontsColors::Original)->text(), untouchedSample);
        pane->ok();
        // The new TRTranslate is taken from the store itself, so the comparison of the maps proves
        // that the other three entries did not change. The size of the new font is checked
        // separately.
        QMap<QString, wb::PlistValue> expected = fontsBefore;
        expected.insert("TRTranslate", app.objectForSection(kFont, "TRTranslate"));
        EXPECT_EQ(app.objectForSection(kFont, "TRTranslate", "TRSize"), wb::PlistValue(21.0));
        EXPECT_EQ(fonts(), expected);

        // The extra row stores the edition's own entry and leaves the other.
        pane->fontButton(TRPageFontsColors::Extra)->click();
        pane->changeFont(otherFont());
        pane->ok();
        EXPECT_EQ(app.objectForSection(kFont, c.extra, "TRSize"), wb::PlistValue(21.0));
        // The snapshot from before the first OK still holds for this entry, since neither OK of
        // this pass may write it.
        EXPECT_EQ(app.objectForSection(kFont, c.untouched), fontsBefore.value(c.untouched));
        app.setValues(before.deepCopy());
    }
}

TEST_F(FontsColorsTest, PhraseLevelsTintTheBackgroundAndOriginsTheText) {
    auto pane = shownPane(wb::EditionKind::EJ);
    const QColor picked(10, 200, 30);
    struct Case {
        QString entry;
        QPalette::ColorRole role;
    };
    // One entry of each kind: a phrase level colours the Base role, the background of the sample,
    // and an origin colours the Text role.
    for (const Case& c : {Case{"TRPhraseLevel2", QPalette::Base}, Case{"TRMatch", QPalette::Text}}) {
        pane->colorWell(c.entry)->takeColor(picked);
        EXPECT_EQ(pane->colorSample(c.entry)->palette().color(c.role), picked) << c.entry.toStdString();
    }
    pane->ok();
    EXPECT_EQ(app.colorForSection(kColor, "TRPhraseLevel2"), picked);
    EXPECT_EQ(app.colorForSection(kColor, "TRMatch"), picked);
}

TEST_F(FontsColorsTest, TheJapaneseToEnglishRowsAreRearrangedOnce) {
    struct Case {
        wb::EditionKind edition;
        int original, translation, extra;
        QString originalTitle;
    };
    // The numbers are row positions counted from 0. In JE the translation font comes first, the
    // extra row second and the original last.
    const Case cases[] = {
        {wb::EditionKind::EJ, 0, 1, 2, "Original text:"},
        {wb::EditionKind::JE, 2, 0, 1, "Japanese text:"},
    };
    for (const Case& c : cases) {
        auto pane = shownPane(c.edition);
        // Moving the rows on every showing would shift them again here, so the positions are
        // checked after the second call.
        pane->updateUI();  // shown a second time
        EXPECT_EQ(pane->fontRowPosition(TRPageFontsColors::Original), c.original);
        EXPECT_EQ(pane->fontRowPosition(TRPageFontsColors::Translation), c.translation);
        EXPECT_EQ(pane->fontRowPosition(TRPageFontsColors::Extra), c.extra);
        EXPECT_EQ(pane->fontTitle(TRPageFontsColors::Original)->text(), c.originalTitle);
    }
}

TEST_F(FontsColorsTest, DefaultPutsBackTheShippedFontsAndColoursMachineIncluded) {
    // The expected values come from the shipped defaults and not from the store under test, which
    // the loop changes.
    const wb::PlistDict shippedFonts = wb::panetest::shippedAppSection(kFont);
    const wb::PlistDict shippedColors = wb::panetest::shippedAppSection(kColor);
    for (const EditionCase& c : kEditions) {
        SCOPED_TRACE(wb::Edition::suffix(c.edition).toStdString());
        auto pane = shownPane(c.edition);
        pane->fontButton(TRPageFontsColors::Extra)->click();
        pane->changeFont(otherFont());
        // Each colour is moved away from its default first; otherwise an entry that Default
        // forgets would go unnoticed.
        for (const QString& entry : TRPageFontsColors::colorEntries()) pane->pickColor(entry, Qt::red);
        pane->ok();
        // Written straight to the store, because TRMachine is not among colorEntries(). It comes
        // after ok() and before Default, which has to reset it too.
        app.setColor(Qt::red, kColor, "TRMachine");
        app.setColor(Qt::red, kColor, "TRUserDicColor");  // not this pane's

        pane->revertToDefault();
        EXPECT_EQ(pane->colorWell("TRMatch")->color(), app.colorForSection(kColor, "TRMatch"));
        // Storing right after Default must not alter the values. Whole store entries are compared
        // below, so a font or colour that changed on its way through the widgets would show.
        pane->ok();
        for (const QString& entry : {QStringLiteral("TROriginal"), QStringLiteral("TRTranslate"), c.extra}) {
            EXPECT_EQ(app.objectForSection(kFont, entry), shippedFonts.value(entry)) << entry.toStdString();
        }
        QStringList colors = TRPageFontsColors::colorEntries();
        colors.append("TRMachine");
        for (const QString& entry : colors) {
            EXPECT_EQ(app.objectForSection(kColor, entry), shippedColors.value(entry)) << entry.toStdString();
        }
        // Default goes entry by entry: a colour in the same section that belongs elsewhere stays
        // red.
        EXPECT_EQ(app.colorForSection(kColor, "TRUserDicColor"), QColor(Qt::red));
    }
}

TEST_F(FontsColorsTest, TheColourPanelFeedsTheWellLastPressed) {
    auto pane = shownPane(wb::EditionKind::EJ);
    ColorWell* match = pane->colorWell("TRMatch");
    ColorWell* fuzzy = pane->colorWell("TRFuzzy");
    // Kept to show at the end that (1, 2, 3) really was a change for this well.
    const QColor fuzzyBefore = fuzzy->color();
    match->click();
    EXPECT_TRUE(match->isActive());
    // The panel opened on the well's colour: no pick.
    EXPECT_EQ(TRPrefPane::sharedColorPanel()->currentColor(), match->color());
    TRPrefPane::sharedColorPanel()->setCurrentColor(QColor(9, 8, 7));
    EXPECT_EQ(pane->colorAt("TRMatch"), QColor(9, 8, 7));
    // Pressing the second well takes the panel away from the first, so the next pick must leave
    // TRMatch at (9, 8, 7).
    fuzzy->click();
    EXPECT_FALSE(match->isActive());
    TRPrefPane::sharedColorPanel()->setCurrentColor(QColor(1, 2, 3));
    EXPECT_EQ(pane->colorAt("TRMatch"), QColor(9, 8, 7));
    EXPECT_EQ(pane->colorAt("TRFuzzy"), QColor(1, 2, 3));
    EXPECT_NE(fuzzyBefore, QColor(1, 2, 3));
    // Shown again, no well is fed.
    pane->updateUI();
    EXPECT_FALSE(fuzzy->isActive());
    TRPrefPane::sharedColorPanel()->setCurrentColor(QColor(4, 5, 6));
    // The picks were never stored with ok(), so showing the pane again brought back the store's
    // colour, and the new panel colour must not replace it.
    EXPECT_EQ(pane->colorAt("TRFuzzy"), app.colorForSection("TRColor", "TRFuzzy"));
    // The panel is shared and does not belong to this pane, so it is closed here and not left open
    // for later tests.
    TRPrefPane::closeSharedPanels();
}
