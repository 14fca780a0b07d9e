/*
 * Exercises the two dictionary controllers on real files in a temporary directory. Each test
 * creates a dictionary through the controller, closes the handle, then renames the file and adds
 * others to see which names the folder listing returns. The listing gives full paths without
 * extension, matching the extension in either letter case. Descriptions come from a name provider
 * that is set for all controllers at once, so a test that installs one has to remove it again.
 */
#include <gtest/gtest.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "wb/dictionary/egdic_controller.h"

namespace {

// Creates an empty file. The ASSERT returns from this helper only, so a failed open is recorded as
// a failure but the calling test runs on.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(EGDicController, HandlesFolderScanAndDescriptions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EGDicControllerEJ controller(dir.path());
    // One handle serves every open in this test; close empties it, so it can be filled again.
    EGDic dic;
    // A new dictionary, written and read through handles.
    ASSERT_TRUE(controller.open(dir.filePath(QStringLiteral("Words.udc")), 0, &dic));
    EXPECT_EQ(dic.set_desc("mine"), 0);
    EXPECT_EQ(dic.get_desc(), "mine");
    EXPECT_EQ(dic.wordnum(), 0);
    controller.close(&dic);
    EXPECT_TRUE(dic.empty());
    // A closed handle still answers: the counting calls give -10 and the description is an empty
    // string.
    EXPECT_EQ(dic.yakunum(), -10);
    EXPECT_EQ(dic.get_desc(), "");
    EXPECT_EQ(dic.count(), -10);
    // A missing dictionary: NO, and the error object still to be closed.
    EXPECT_FALSE(controller.open(dir.filePath(QStringLiteral("missing")), 2, &dic));
    EXPECT_EQ(dic.geterror(), -1);
    controller.close(&dic);
    // The manager takes a narrow string, so the path goes through encodeName to get the file
    // system's encoding. Here it is asked without the extension.
    EXPECT_EQ(controller.manager()->get_kind(QFile::encodeName(dir.filePath(QStringLiteral("Words"))).toStdString()), 2);

    QFile::rename(dir.filePath(QStringLiteral("Words.udc")), dir.filePath(QStringLiteral("Words.UDC")));
    touch(dir.filePath(QStringLiteral("notes.txt")));
    touch(dir.filePath(QStringLiteral("alpha.udc")));
    QStringList names = controller.dicNameArrayInDirectory(dir.path());
    ASSERT_EQ(names.size(), 2);  // one per dictionary: no index file, no text file
    QCollator collator;
    // The listing follows the collator, whose order depends on the locale, so only the relation of
    // the two neighbours is checked. The plain sort below then gives a fixed order, "Words" before
    // "alpha", because capitals have lower code values.
    EXPECT_LE(collator.compare(names[0], names[1]), 0);
    names.sort();
    EXPECT_EQ(names, (QStringList{dir.filePath(QStringLiteral("Words")), dir.filePath(QStringLiteral("alpha"))}));

    QString asked;
    // The lambda holds a reference to a local variable, so the provider must be reset before this
    // test returns.
    EGDicController::setNameProvider([&](const QString& path, int kind) {
        asked = path;
        return kind == 2 ? QStringLiteral("User") : QString();
    });
    EXPECT_EQ(controller.userDicDescAtPath(QStringLiteral("/x/user.udc")), QStringLiteral("User"));
    // The provider is asked about the ".key" file beside the ".udc" file it was given.
    EXPECT_EQ(asked, QStringLiteral("/x/user.key"));
    EGDicController::setNameProvider(nullptr);

    // The edition decides which controller is shared.
    registerEGDicController(wb::Edition::current(), [&] { return new EGDicControllerEJ(dir.path()); });
    EGDicController* shared = sharedEGDicController();
    ASSERT_NE(shared, nullptr);
    // A second call returns the same object, not a newly built one.
    EXPECT_EQ(shared, sharedEGDicController());
}

// The Japanese-to-English controller: ".jdc" dictionaries (any letter case), sorted, without
// extension; descriptions from ".dic" with kind 2; the manager's kind of a user dictionary.
TEST(EGDicController, JapaneseToEnglishDictionaries) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EGDicControllerJE controller(dir.path());
    EGDic dic;
    ASSERT_TRUE(controller.open(dir.filePath(QStringLiteral("Words.jdc")), 0, &dic));
    controller.close(&dic);
    EXPECT_TRUE(dic.empty());
    EXPECT_EQ(controller.manager()->get_kind(QFile::encodeName(dir.filePath(QStringLiteral("Words.jdc"))).toStdString()), 2);
    QFile::rename(dir.filePath(QStringLiteral("Words.jdc")), dir.filePath(QStringLiteral("Words.JDC")));
    touch(dir.filePath(QStringLiteral("beta.jdc")));
    // Neither the ".udc" nor the ".dic" file may appear in the list: "gamma" stays out, and "beta"
    // is listed once although two files bear that name.
    touch(dir.filePath(QStringLiteral("gamma.udc")));
    touch(dir.filePath(QStringLiteral("beta.dic")));
    QStringList names = controller.dicNameArrayInDirectory(dir.path());
    names.sort();
    EXPECT_EQ(names, (QStringList{dir.filePath(QStringLiteral("Words")), dir.filePath(QStringLiteral("beta"))}));
    QString asked;
    // Starts at 0 so that the 2 expected below can only have come from the provider call.
    int askedKind = 0;
    EGDicController::setNameProvider([&](const QString& path, int kind) {
        asked = path;
        askedKind = kind;
        return QStringLiteral("JE words");
    });
    EXPECT_EQ(controller.userDicDescAtPath(QStringLiteral("/x/user.jdc")), QStringLiteral("JE words"));
    EXPECT_EQ(asked, QStringLiteral("/x/user.dic"));
    EXPECT_EQ(askedKind, 2);
    EGDicController::setNameProvider(nullptr);
}

}  // namespace
