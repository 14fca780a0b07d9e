#include "wb/tmwindow/tm_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "wb/alert.h"

using namespace wb::tmwindow;

namespace {

TMPhraseTable table(std::initializer_list<int16_t> values) {
    TMPhraseTable t{};
    std::copy(values.begin(), values.end(), t.begin());
    return t;
}

QByteArray sjis(const QString& s) { return String2SJIS(s); }

}  // namespace

TEST(TMHelpers, ConvertNSStringRangesTurnsBytesIntoCharacters) {
    struct Case {
        QString text;
        TMPhraseTable in;
        TMPhraseTable out;
    } cases[] = {
        {"日本abcdef", table({1, 0, 4, 6}), table({1, 0, 2, 4})},
        {"abcdef", table({1, 0, 4, 6}), table({1, 0, 4, 6})},
        // An end on the trail byte of a two-byte character counts that character.
        {"日本abc", table({2, 5, 0, 1, 6, 2, 3}), table({2, 5, 0, 0, 6, 1, 1})},
        // Entries beyond the count are copied as they are.
        {"日本", table({0, 5, 2, 3}), table({0, 5, 2, 3})},
        // Past the end the distance from the end is kept.
        {"日a", table({1, 1, 3, 5}), table({1, 1, 2, 4})},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = sjis(c.text);
        EXPECT_EQ(convertNSStringRanges(bytes.constData(), c.in.data()), c.out) << c.text.toStdString();
    }
    // A count larger than the table holds reads no further than ten entries.
    TMPhraseTable big = table({300});
    EXPECT_EQ(convertNSStringRanges("abc", big.data())[0], 300);
    // The result is a value: a second call leaves the first result alone.
    const TMPhraseTable in = table({1, 0, 4, 6});
    const QByteArray japanese = sjis("日本abcdef");
    const TMPhraseTable first = convertNSStringRanges(japanese.constData(), in.data());
    convertNSStringRanges("abcdefgh", in.data());
    EXPECT_EQ(first, table({1, 0, 2, 4}));
}

TEST(TMHelpers, UnderlinesCoverExactlyTheMatchedCharactersOfTheRow) {
    using wb::EditionKind;
    const QString header = QStringLiteral("[85%]db\n");
    struct Case {
        QString original;
        TMPhraseTable ranges;  // byte offsets within the original
        EditionKind edition;
        QStringList underlined;
    };
    const Case cases[] = {
        // Two-byte characters before the match.
        {QStringLiteral("日本語のbook"), table({1, 0, 8, 11}), EditionKind::JE, {QStringLiteral("book")}},
        {QStringLiteral("日本語のbook"), table({2, 0, 2, 5, 0, 0, 1}), EditionKind::JE,
         {QStringLiteral("本語"), QStringLiteral("日")}},
        // An end on a lead byte covers its character; an end past the text stops at its end.
        {QStringLiteral("日本語"), table({1, 0, 2, 4}), EditionKind::JE, {QStringLiteral("本語")}},
        {QStringLiteral("日本"), table({1, 0, 2, 40}), EditionKind::JE, {QStringLiteral("本")}},
        // Entries that mean nothing are left out.
        {QStringLiteral("日本"), table({3, 0, 9, 12, 0, 2, 1, 0, -1, 1}), EditionKind::JE, {}},
        // The other edition's originals are single-byte: the ranges stand as they are.
        {QStringLiteral("the book"), table({1, 0, 4, 7}), EditionKind::EJ, {QStringLiteral("book")}},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = sjis(c.original);
        const QString row = header + c.original;
        QStringList underlined;
        for (const UnderlineRange& r :
             underlineRanges(bytes.constData(), c.ranges.data(), int(header.size()), c.edition))
            underlined << row.mid(r.location, r.length);
        EXPECT_EQ(underlined, c.underlined) << c.original.toStdString();
    }
}

TEST(TMHelpers, ConvertCaretGivesTheSelectionsBytes) {
    struct Case {
        QString text;
        uint32_t loc, len;
        ByteRange out;
    } cases[] = {
        {"abcdef", 3, 0, {3, 0xFFFFFFFF}},
        {"日本", 0, 1, {0, 1}},
        {"a日本b", 1, 2, {1, 3}},
        {"a日本b", 3, 1, {5, 0}},
        {"", 0, 0, {0, 0xFFFFFFFF}},
        // A range past the end is cut at the end.
        {"日本", 1, 10, {2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertCaret(c.text, c.loc, c.len), c.out)
            << c.text.toStdString() << " " << c.loc << "," << c.len;
}

TEST(TMHelpers, TextCleaning) {
    EXPECT_EQ(TabReturnToSpace("a\t\r\nb"), QByteArray("a   b"));
    EXPECT_EQ(ConvertTabReturnToSpace("a\t\r\nb"), QString("a \r b"));
    EXPECT_EQ(TabReturnToSpace(""), QByteArray());
    EXPECT_EQ(TabReturnToSpace("日\t本"), sjis("日 本"));
    EXPECT_EQ(String2UTF8("日本"), QString("日本").toUtf8());
    EXPECT_EQ(String2SJIS("日a"), QByteArray("\x93\xfa" "a"));
    EXPECT_EQ(*String2SJIS("a").constEnd(), '\0') << "terminated, the NUL not counted";

    struct Case {
        QString text;
        int max;
        QString out;
    } cases[] = {
        {"abc", 10, "abc"},
        {"abc", 3, "abc"},
        {"abcd", 2, "ab"},
        {"a日", 2, "a "},
        {"日本", 2, "日"},  // the trail byte of 日 is not mistaken for a lead byte
        {"日本", 3, "日 "},
        {"日本", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetStringLength(c.text, c.max), c.out) << c.text.toStdString() << " " << c.max;
}

TEST(TMHelpers, DatabasePathLosesOnlyItsExtension) {
    EXPECT_EQ(databasePathForManager("/d/n.ty2"), QByteArray("/d/n"));
    EXPECT_EQ(databasePathForManager("/d.x/n"), QByteArray("/d.x/n"));
    EXPECT_EQ(databasePathForManager("/d/n.a.tyd"), QByteArray("/d/n.a"));
    EXPECT_EQ(databasePathForManager("/d/café.ty2"), QString("/d/café").toUtf8());
    const QString longPath = "/" + QString(5000, u'x') + ".ty2";
    EXPECT_EQ(databasePathForManager(longPath).size(), 5001) << "handed over whole";
}

TEST(TMHelpers, CreateAndReadDatabases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    wb::ScriptedAlerts alerts;
    const QString path = dir.filePath("n.ty2");
    ASSERT_EQ(createNewDataBase(path, "Mine", "a comment"), 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(GetDBName(dir.filePath("n.xyz")), std::optional<QString>("Mine"));

    TMDataBaseInfo info;
    ASSERT_EQ(GetDBInfo(path, info), 0);
    EXPECT_EQ(info.comment, "a comment");
    EXPECT_EQ(info.version, 1);
    EXPECT_EQ(info.isWritable, 1);
    EXPECT_EQ(info.isEncrypted, 0);
    QString name, comment;
    EXPECT_EQ(GetDBInfoSimple(path, name, comment), 0);
    EXPECT_EQ(name, "Mine");

    EXPECT_EQ(GetDBName(dir.filePath("missing.ty2")), std::nullopt);
    name = "kept";
    EXPECT_EQ(GetDBInfoSimple(dir.filePath("missing.ty2"), name, comment), -1);
    EXPECT_EQ(name, "kept") << "nothing written for a file that does not open";
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.ty2")));
    EXPECT_TRUE(alerts.shown().isEmpty());

    // Long name and comment are cut at a character boundary to 32 and 256 bytes.
    const QString longName = "a" + QString(40, u'日');
    const QString longComment = QString(2000, u'本');
    ASSERT_EQ(createNewDataBase(dir.filePath("long.ty2"), longName, longComment, 3, 0, 0, 0), 0);
    ASSERT_EQ(GetDBInfo(dir.filePath("long.ty2"), info), 0);
    EXPECT_EQ(info.name, "a" + QString(15, u'日'));
    EXPECT_EQ(info.comment, QString(128, u'本'));
    EXPECT_EQ(info.isWritable, 0);

    EXPECT_TRUE(changeFileAttributes(path, "'TmDb'", "'VeSk'"));
    EXPECT_FALSE(changeFileAttributes(dir.filePath("missing.ty2"), "'TmDb'", "'VeSk'"));
}

TEST(TMHelpers, CreatingWhereNoFileCanBeMadeAlerts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QStringList folders = {dir.filePath("plain")};  // a file where the folder should be
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    if (geteuid() != 0) folders << locked;  // root writes into read-only folders
    for (const QString& folder : folders) {
        wb::ScriptedAlerts alerts;
        EXPECT_LT(createNewDataBase(folder + "/n.ty2", "Mine", ""), 0) << folder.toStdString();
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown()[0].message, "Error");
        EXPECT_FALSE(alerts.shown()[0].informativeText.isEmpty()) << "the library's message";
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}
