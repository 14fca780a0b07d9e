// The mode chooser: six directions from Japanese, English first, each answering its edit mode.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "wb/edition.h"
#include "wb/edition_je/tuselectmultilang_window.h"
#include "wb/string_tables.h"

namespace wb {
namespace {

// One QApplication serves every test here. It is made on the first call and never deleted, and its
// arguments are static because QApplication keeps references to them for as long as it lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "edition_je_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Expected words come from the string table, so the checks hold in whichever language it answers.
QString text(const char* key) {
    return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

TEST(TUSelectMultiLangWindow, OffersTheSixDirectionsFromJapaneseInOrder) {
    app();
    Edition::set(EditionKind::JE);
    TUSelectMultiLangWindowController chooser;
    const char* const languages[] = {"English", "French", "German", "Spanish", "Portuguese", "Italian"};
    // Mode 1 is skipped, so row and mode differ after English: row 1, French, is mode 2.
    const int modes[] = {0, 2, 3, 4, 5, 6};
    QComboBox* popUp = chooser.modePopUp();
    ASSERT_EQ(popUp->count(), 6);
    for (int i = 0; i < 6; ++i) {
        const QString title = popUp->itemText(i);
        const qsizetype japanese = title.indexOf(text("Japanese"));
        const qsizetype other = title.indexOf(text(languages[i]));
        EXPECT_GE(japanese, 0) << title.toStdString();
        // A missing language name gives -1 and fails here too, once Japanese was found at 0 or
        // later.
        EXPECT_GT(other, japanese) << title.toStdString();
        // The part before the first percent sign is the title's fixed prefix.
        EXPECT_TRUE(title.startsWith(text("Translation Mode:%@-%@").section(u'%', 0, 0)))
            << title.toStdString();
        popUp->setCurrentIndex(i);
        EXPECT_EQ(chooser.selectedMode(), modes[i]) << languages[i];
    }
    // Mode 4 is Spanish, at row 3; the refused modes below must leave that row selected.
    EXPECT_TRUE(chooser.selectMode(4));
    EXPECT_EQ(popUp->currentIndex(), 3);
    EXPECT_FALSE(chooser.selectMode(1)) << "no mode 1";
    EXPECT_FALSE(chooser.selectMode(8)) << "no Asian mode";
    EXPECT_EQ(popUp->currentIndex(), 3);
    EXPECT_FALSE(chooser.imageView()->pixmap().isNull());
}

TEST(TUSelectMultiLangWindow, AnswersTheChosenModeOverItsWindowOrNothingOnCancel) {
    app();
    Edition::set(EditionKind::JE);
    QWidget document;
    document.show();
    for (const bool ok : {true, false}) {
        TUSelectMultiLangWindowController chooser;
        // Starts at a value neither round expects, so a callback that never runs fails the cancel
        // round as well.
        std::optional<int> answer = -99;
        chooser.beginSheet(&document, [&](std::optional<int> mode) { answer = mode; });
        EXPECT_EQ(chooser.window()->windowModality(), Qt::WindowModal);
        EXPECT_EQ(chooser.window()->parentWidget(), &document);
        chooser.selectMode(6);
        if (ok) chooser.window()->accept();
        else chooser.window()->reject();
        // Checked with no event processing in between, so the answer must arrive during accept or
        // reject.
        EXPECT_EQ(answer, ok ? std::optional<int>(6) : std::nullopt) << "ok " << ok;
    }
}

}  // namespace
}  // namespace wb
