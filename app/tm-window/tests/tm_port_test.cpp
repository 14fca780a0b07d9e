// Import and export over real memory files: the kinds of sources, the exported names, round
// trips through the three formats, stored pairs asked about, refusals, and the list of memories
// written back to the preferences.
#include "wb/tmwindow/tm_port.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "memory_fixture.h"
#include "transmem/manager/exchange.h"
#include "transmem/manager/tm_mgr.h"
#include "transmem/database/taiyaku_db1.h"
#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_registration.h"
#include "wb/trpreference.h"

using namespace wb::tmwindow;

namespace {

// Builds small memories in temporary folders, moves their pairs with doExport and doImport, then
// reads the result back through a separate manager rather than trusting the return values. A
// target must exist before an import, so the tests create it first with createNewDataBase.
// ScriptedAlerts collects the messages that the code under test shows, and the tests count them
// and parse the import summary from the last one. The stop callback here returns 0 so that a
// search runs to its end.
int neverStop() { return 0; }

// Looks a sentence up in the memory at path. A memory that does not open gives the same empty list
// as a sentence without hits, so callers check the size or use at(), which throws on an empty
// list.
std::vector<TaiyakuInfo> stored(const QString& path, const QString& original) {
    NTMMgr m;
    // The list holds a bare pointer into this array, so it needs a name that outlives the
    // SetSearchDB call.
    const QByteArray base = databasePathForManager(path);
    const char* list[] = {base.constData()};
    if (m.SetSearchDB(list, 1) < 0) return {};
    const int n = m.TMSearch(String2SJIS(original).constData(), 0x100, 1, &neverStop);
    std::vector<TaiyakuInfo> hits = m.GetAllTaiyaku();
    // The search's return value decides how many entries count; a negative error code becomes 0
    // and leaves none.
    hits.resize(std::size_t(std::max(0, n)));
    m.CloseAll();
    return hits;
}

QString text(const std::string& sjis) { return sjis2unicode(QByteArray::fromStdString(sjis)); }

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that does not open reads as empty, so comparing with non-empty text also shows that the
// file is there.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The second pair differs on purpose: its info is 0, its comment is empty and its texts carry a
// tag, so a format that drops or defaults these shows up.
const TMRegistPair kPairs[] = {
    {"The cat sleeps.", "猫が眠る。", "Hanako", "cats.txt", "checked", 0, 1},
    {"The dog <$1=barks>.", "犬が<$1=吠える>。", "Taro", "dogs.doc", "", 0, 0},
    {"It rains in July.", "七月は雨が降る。", "Jiro", "weather", "summer", 0, 1},
};

// A memory holding kPairs with their details, the third dated in summer.
void makeSource(const QString& path) {
    ASSERT_EQ(createNewDataBase(path, "Source", ""), 0);
    for (TMRegistPair pair : kPairs) {
        // July falls in summer time in the zone that the round-trip test sets, so a conversion
        // that ignored it would be an hour off. The date replaces the 0 in kPairs.
        pair.date = strDate2timet("2024/07/01 12:00:00");
        ASSERT_TRUE(regist(path, wb::EditionKind::EJ, pair, false, false));
    }
}

}  // namespace

TEST(TMPort, KindOfASource) {
    QTemporaryDir dir;
    // The encoder writes no byte order mark unless asked to, so the rows put one in front by hand.
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray bom("\xFF\xFE", 2);
    // The extension is weighed before the content: "--/H" makes a .txt flagged text (2) but leaves
    // a .tsv at 8, and the memory formats are recognised even when empty. Within a .txt a bare
    // "--/" is not enough, and the language-mode header gives -1, the kind that doImport refuses.
    const struct {
        const char* name;
        QByteArray bytes;
        int kind;
    } cases[] = {
        {"flags.txt", "--/H\r\nA cat.\r\n猫。\r\n", 2},
        {"machine.txt", "--/M\nA.\nB.\n", 2},
        {"plain.txt", "abc\tdef\n", 8},
        {"short.txt", "--/", 8},
        {"empty.txt", "", 8},
        {"utf16.txt", bom + QByteArray(utf16(QStringLiteral("--/M\nA cat.\n猫。\n"))), 2},
        {"utf16plain.txt", bom + QByteArray(utf16(QStringLiteral("abc"))), 8},
        {"verified.txt", "--LanguageMode--/E\n", -1},
        {"memory.ntm", "", 16},
        {"memory.ty2", "", 1},
        {"old.tyd", "", 32},
        {"pairs.tsv", "--/H\n", 8},
        {"other.dat", "--/H\n", 8},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        write(path, c.bytes);
        EXPECT_EQ(importKind(path), c.kind) << c.name;
    }
    // This file was never written; a .txt that cannot be read counts as plain text.
    EXPECT_EQ(importKind(dir.filePath("unreadable.txt")), 8);
}

TEST(TMPort, ExportedNameFollowsTheFormat) {
    // The expected names are built from the string table, so the test holds whatever wording the
    // table has.
    const QString suffix = wb::localizedString("Localizable", "ExportNameExtensionAddTranslate");
    const QString added = wb::localizedString("Localizable", "ExportNameAddTranslate");
    // An extension already typed is not doubled. Format 1 also puts a word between the name and
    // its extension, and a format outside 0 to 2 leaves the name as entered.
    const struct {
        const char* entered;
        int format;
        QString name;
    } cases[] = {
        {"mem", 0, "mem.ntm"},
        {"mem.ntm", 0, "mem.ntm"},
        {"mem", 2, "mem.txt"},
        {"mem.txt", 2, "mem.txt"},
        {"mem", 1, "mem" + added + "." + suffix},
        {"mem." + suffix.toLatin1(), 1, "mem" + added + "." + suffix},
        {"mem", 7, "mem"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(c.entered), c.format), c.name) << c.entered;
    // These are importKind's numbers for the same files: 16 for .ntm, 2 for flagged text, 8 for
    // plain text.
    EXPECT_EQ(exportKind(0), 16);
    EXPECT_EQ(exportKind(1), 2);
    EXPECT_EQ(exportKind(2), 8);
}

TEST(TMPort, RoundTripsThroughEachFormat) {
    const QByteArray oldTz = qgetenv("TZ");
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes up a changed TZ for certain only after tzset, and the source's dates are
    // converted below, so this comes before makeSource.
    tzset();
    QTemporaryDir dir;
    wb::ScriptedAlerts alerts;
    const QString source = dir.filePath("source.ty2");
    makeSource(source);
    // Format 1 has info without details, so for it neither branch on author, title and date runs;
    // only the translation and info are checked.
    const struct {
        int format;  // -1: the memory file itself
        bool details;  // every field comes back; otherwise the importer's
        bool info;     // H and M come back
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {-1, true, true}};
    for (const auto& c : cases) {
        QString file = source;
        if (c.format >= 0) {
            file = dir.filePath(exportFileName(QStringLiteral("out%1").arg(c.format), c.format));
            ASSERT_GE(doExport(source, file, c.format), 0) << c.format;
            if (c.format == 1) EXPECT_EQ(importKind(file), 2) << "read back as flagged pairs";
        }
        // The +1 turns formats -1 to 2 into targets 0 to 3. Each import gets an empty memory, so
        // no pair is already stored and the empty question callback is enough.
        const QString target = dir.filePath(QStringLiteral("target%1.ty2").arg(c.format + 1));
        ASSERT_EQ(createNewDataBase(target, "Target", ""), 0);
        // Taken before the import, as a lower bound for the date given to pairs whose format
        // carries none.
        const long before = long(std::time(nullptr));
        ASSERT_TRUE(doImport(file, target, "Importer", {}));
        for (const TMRegistPair& pair : kPairs) {
            const std::vector<TaiyakuInfo> hits = stored(target, pair.original);
            ASSERT_EQ(hits.size(), 1u) << c.format << " " << pair.original.toStdString();
            const TaiyakuInfo& hit = hits[0];
            // Compared with what the source memory returns, not with kPairs, so the form in which
            // tags are stored does not matter.
            EXPECT_EQ(hit.traSent, stored(source, pair.original).at(0).traSent) << c.format;
            // Without H and M the importer stores 1, so the second pair goes from 0 to 1 in format
            // 2.
            EXPECT_EQ(hit.info, c.info ? pair.info : 1) << c.format;
            if (c.details) {
                EXPECT_EQ(text(hit.author), pair.makePerson) << c.format;
                EXPECT_EQ(text(hit.title), pair.docName) << c.format;
                EXPECT_EQ(text(hit.comment), pair.comment) << c.format;
                EXPECT_EQ(dateText(long(hit.date)), "2024/07/01 12:00:00") << c.format;
            } else if (!c.info) {
                // Plain text carries only the two sentences: the author is the name passed to
                // doImport and the title is the file's name.
                EXPECT_EQ(text(hit.author), "Importer") << c.format;
                EXPECT_EQ(text(hit.title), QFileInfo(file).fileName()) << c.format;
                EXPECT_GE(long(hit.date), before) << c.format;
            }
        }
    }
    // An unset TZ and an empty one both read as empty here, and both end up unset.
    if (oldTz.isEmpty()) unsetenv("TZ");
    else setenv("TZ", oldTz.constData(), 1);
    tzset();
}

TEST(TMPort, StoredPairsAreAskedAbout) {
    QTemporaryDir dir;
    wb::ScriptedAlerts alerts;
    const QString source = dir.filePath("source.ty2");
    makeSource(source);
    const QString file = dir.filePath("pairs.ntm");
    ASSERT_GE(doExport(source, file, 0), 0);
    // The numbers answer the question: 0 skips all, 1 overwrites all, 2 skips this pair and 3
    // overwrites it.
    const struct {
        const char* what;
        QList<int> answers;
        int asked;
        bool replaced;
    } cases[] = {{"skip", {2}, 1, false},
                 {"overwrite", {3}, 1, true},
                 {"skip all", {0}, 1, false},
                 {"overwrite all", {1}, 1, true}};
    for (const auto& c : cases) {
        const QString target = dir.filePath(QStringLiteral("t-%1.ty2").arg(c.what).replace(u' ', u'_'));
        ASSERT_EQ(createNewDataBase(target, "Target", ""), 0);
        // One of the three stored with another comment and the same texts.
        TMRegistPair first = kPairs[0];
        // The same texts make the pair a duplicate, and the differing comment shows afterwards
        // which version survived: "mine" if skipped, "checked" if overwritten.
        first.comment = "mine";
        ASSERT_TRUE(regist(target, wb::EditionKind::EJ, first, false, false));
        QList<int> answers = c.answers;
        QStringList questions;
        ASSERT_TRUE(doImport(file, target, "", [&](const QString& message) {
            questions << message;
            // Once the scripted answers run out the reply is skip, so an unexpected question fails
            // the count below instead of taking from an empty list.
            return answers.isEmpty() ? 2 : answers.takeFirst();
        }));
        EXPECT_EQ(questions.size(), c.asked) << c.what;
        if (!questions.isEmpty()) EXPECT_TRUE(questions[0].contains("The cat sleeps.")) << c.what;
        EXPECT_EQ(text(stored(target, "The cat sleeps.").at(0).comment),
                  c.replaced ? "checked" : "mine")
            << c.what;
        // The answer for the duplicate, even a "skip all", must not keep new pairs out.
        EXPECT_EQ(stored(target, "It rains in July.").size(), 1u) << c.what;
        // "… から<imported>組（<read>組中）…": the skipped pair is not counted.
        const QString summary = alerts.shown().back().informativeText;
        const QRegularExpressionMatch counts =
            QRegularExpression(QStringLiteral("(\\d+)組（(\\d+)組中）")).match(summary);
        ASSERT_TRUE(counts.hasMatch()) << summary.toStdString();
        // With three pairs read, a skip gives 2 of 3 and an overwrite 3 of 3.
        EXPECT_EQ(counts.captured(1).toInt(), counts.captured(2).toInt() - (c.replaced ? 0 : 1))
            << c.what << ": " << summary.toStdString();
    }
    // The memory into itself: the library's refusal.
    ASSERT_TRUE(doImport(source, source, "", {}));
    EXPECT_FALSE(alerts.shown().back().informativeText.isEmpty());
    // Still one hit: the refused import has not doubled the pair.
    EXPECT_EQ(stored(source, "The cat sleeps.").size(), 1u);
}

TEST(TMPort, RefusedSourcesAndTargetsChangeNothing) {
    QTemporaryDir dir;
    wb::ScriptedAlerts alerts;
    const QString target = dir.filePath("target.ty2");
    ASSERT_EQ(createNewDataBase(target, "Target", ""), 0);
    const QByteArray before = read(target);

    // Verified translations: refused before anything is opened, the dialog stays.
    const QString verified = dir.filePath("verified.txt");
    write(verified, "--LanguageMode--/E\n--/H\nA cat.\n猫。\n");
    // False keeps the dialog open for another choice. The target that cannot be opened, further
    // down, returns true although nothing was imported, so the result does not tell whether pairs
    // arrived.
    EXPECT_FALSE(doImport(verified, target, "", {}));
    ASSERT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.shown()[0].message, wb::localizedString("Message", "Import Error."));
    EXPECT_EQ(read(target), before);

    // A target that cannot be opened: one alert, nothing imported.
    const QString pairs = dir.filePath("pairs.tsv");
    write(pairs, "A cat.\t猫。\n");
    EXPECT_TRUE(doImport(pairs, dir.filePath("missing.ty2"), "", {}));
    // The list of alerts grows through the whole test: one from the verified file and one from
    // this import.
    EXPECT_EQ(alerts.shown().size(), 2);
    // Opening a target must not create it as a side effect.
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.ty2")));

    // Export over a read-only file and into a missing folder: the error, the file unchanged.
    const QString source = dir.filePath("source.ty2");
    makeSource(source);
    const QString locked = dir.filePath("locked.txt");
    write(locked, "keep me");
    QFile::setPermissions(locked, QFile::ReadOwner);
    QDir(dir.path()).mkdir("ro");
    // Without the owner's write right no file can be created in the folder, though it can still be
    // entered.
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    QStringList unwritable = {dir.filePath("none/out.txt")};
    if (::geteuid() != 0) unwritable << dir.filePath("ro/out.txt");  // root writes anyway
    for (const QString& file : unwritable) {
        const qsizetype shown = alerts.shown().size();
        EXPECT_LT(doExport(source, file, 2), 0) << file.toStdString();
        EXPECT_EQ(alerts.shown().size(), shown + 1);
        EXPECT_FALSE(QFile::exists(file));
    }
    // Permissions do not stop root, so the read-only file is tested for other users only.
    if (::geteuid() != 0) {
        EXPECT_LT(doExport(source, locked, 2), 0);
        EXPECT_EQ(read(locked), "keep me");
    }
    // The write right has to return before QTemporaryDir clears the tree, since files in a
    // read-only folder cannot be deleted.
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(TMPort, TheListKeepsMemoriesWhoseFilesAreMissing) {
    QTemporaryDir dir;
    wb::ScriptedAlerts alerts;
    TRPreference pref;
    pref.setValues(wb::PlistDict{{"TRDataBase", wb::PlistDict{}}});
    wb::PlistDict values = *pref.values();
    ASSERT_EQ(createNewDataBase(dir.filePath("a.ty2"), "Alpha", "first"), 0);
    ASSERT_EQ(createNewDataBase(dir.filePath("b.ty2"), "Beta", ""), 0);
    // The index files of b gone: still listed (the library rebuilds them).
    for (const QString& name : QDir(dir.path()).entryList({"b.ty2.*"}, QDir::Files))
        QFile::remove(dir.filePath(name));
    wb::PlistDict section;
    // Four entries: a system memory (kind 0), two real memories, and gone.ty2, which is never
    // created. The listed names n0 to n3 differ from those inside the files, so the tests below
    // can tell where a name came from.
    const QString paths[] = {dir.filePath("sys.ty2"), dir.filePath("a.ty2"),
                             dir.filePath("gone.ty2"), dir.filePath("b.ty2")};
    const int kinds[] = {0, 2, 1, 1};
    // An empty file is enough for the system memory: it has to exist, but its name comes from the
    // list.
    write(paths[0], "");
    for (int i = 0; i < 4; ++i) {
        section.set(TRPreference::numberedEntry("TRDataBaseItemPath", i), paths[i]);
        section.set(TRPreference::numberedEntry("TRDataBaseItemKind", i), kinds[i]);
        section.set(TRPreference::numberedEntry("TRDataBaseItemName", i), QStringLiteral("n%1").arg(i));
    }
    // Nothing passes the section to pref after this, yet the rows below are read from pref, so the
    // test relies on values sharing the dictionary that pref holds.
    values.set("TRDataBase", section);

    QList<ImportExportDBItem> rows = databaseItems(&pref, true);
    // gone.ty2 is left out because its file is missing; the other three keep their order.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].isSystem());
    EXPECT_EQ(rows[0].dbItemName, "n0") << "a system memory keeps its listed name";
    EXPECT_EQ(rows[1].dbItemName, "Alpha");
    EXPECT_EQ(rows[1].dbItemComment, "first");
    EXPECT_EQ(rows[1].dbItemKind, wb::localizedString("PageMemoryStore", "DbKindUserWrite"));
    EXPECT_EQ(rows[2].dbItemName, "Beta");

    // A new memory first: written back with the missing one kept after the listed ones.
    ASSERT_EQ(createNewDataBase(dir.filePath("new.ty2"), "New", ""), 0);
    ImportExportDBItem added;
    added.dbItemPath = dir.filePath("new.ty2");
    added.dbItemName = "New";
    added.setDbItemKindId(1);
    rows.prepend(added);
    // The rows lack gone.ty2, so the commit has to fetch that entry from the old preferences;
    // writing the rows alone would lose it.
    commitDisplayedValues(&pref, rows);
    QStringList listed;
    // Entries are numbered from 0 without gaps, so the first absent path ends the list.
    for (int i = 0;; ++i) {
        const wb::PlistValue p =
            pref.objectForSection("TRDataBase", TRPreference::numberedEntry("TRDataBaseItemPath", i));
        if (p.isNull()) break;
        listed << QFileInfo(p.toString()).fileName();
    }
    EXPECT_EQ(listed, QStringList({"new.ty2", "sys.ty2", "a.ty2", "b.ty2", "gone.ty2"}));
    // Entry 2 is now a.ty2, moved down from 1 by the new memory; its kind 2 has to move with it.
    EXPECT_EQ(pref.intForSection("TRDataBase", TRPreference::numberedEntry("TRDataBaseItemKind", 2)), 2);
    // gone.ty2 was entry 2 and is now entry 4, still under its old listed name.
    EXPECT_EQ(pref.stringForSection("TRDataBase", TRPreference::numberedEntry("TRDataBaseItemName", 4)), "n2");
    // Five entries are listed, but only four of them have a file.
    EXPECT_EQ(databaseItems(&pref, false).size(), 4);
}

TEST(TMPort, OldMemoriesAndDamagedSourcesImportWhatTheyCan) {
    QTemporaryDir dir;
    wb::ScriptedAlerts alerts;
    // An old-format memory of two pairs.
    const QString old = dir.filePath("old");
    {
        // The inner block ends the database object's life before its files are read and copied
        // below.
        NTaiyakuDB1 db;
        ASSERT_EQ(db.Open(old.toUtf8().constData(), 1), 0);
        for (const auto& [en, ja] : {std::pair{"The first old pair.", "古い一組目。"},
                                     std::pair{"The second old pair.", "古い二組目。"}}) {
            ntaiyaku::TaiyakuInput in;
            // Both byte strings are named locals so that the pointers given to Sentence stay valid
            // until Enter has run.
            const std::string o = en, t = String2SJIS(QString::fromUtf8(ja)).toStdString();
            in.original = ntaiyaku::Sentence(o.c_str(), 1, 1);
            in.translated = ntaiyaku::Sentence(t.c_str(), 2, 1);
            in.person = "p";
            in.info = 1;
            ASSERT_EQ(db.Enter(in), 0);
        }
    }
    const QString tyd = old + ".tyd";
    // A damaged copy: the second record runs past the end of the file.
    const QString damagedTyd = dir.filePath("damaged.tyd");
    write(damagedTyd, read(tyd).chopped(3));
    // The companion file is copied whole, so only the .tyd is damaged.
    ASSERT_TRUE(QFile::copy(old + ".tyx", dir.filePath("damaged.tyx")));
    // The new format, cut short, and its exchange form with a stray byte in the middle.
    const QString source = dir.filePath("source.ty2");
    makeSource(source);
    const QString cutTy2 = dir.filePath("cut.ty2");
    // Only half of the main file is copied, without any companion files.
    write(cutTy2, read(source).left(read(source).size() / 2));
    const QString ntm = dir.filePath("pairs.ntm");
    ASSERT_GE(doExport(source, ntm, 0), 0);
    QByteArray exchange = read(ntm);
    // The inserted byte moves everything in the second half one place along.
    exchange.insert(exchange.size() / 2, 'X');
    const QString strayNtm = dir.filePath("stray.ntm");
    write(strayNtm, exchange);
    // UTF-16 text with an odd number of bytes.
    const QString oddText = dir.filePath("odd.txt");
    QByteArray utf16 = "\xFF\xFE";
    for (QChar c : QStringLiteral("--/H\nA cat.\n猫。\n")) {
        // Low byte first, to match the FF FE mark: each character adds two bytes, so the single
        // 'x' appended below makes the total odd.
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    write(oddText, utf16 + 'x');

    const struct {
        QString file;
        const char* kept;  // a pair found afterwards (nullptr: none known)
        bool complete;     // every pair read, no failure
    } cases[] = {{tyd, "The second old pair.", true},
                 {damagedTyd, "The first old pair.", false},
                 {cutTy2, nullptr, false},
                 {strayNtm, nullptr, false},
                 {oddText, nullptr, false}};
    int n = 0;
    for (const auto& c : cases) {
        const QByteArray before = read(c.file);
        const QString target = dir.filePath(QStringLiteral("target%1.ty2").arg(n++));
        ASSERT_EQ(createNewDataBase(target, "Target", ""), 0);
        const qsizetype shown = alerts.shown().size();
        // A damaged source still returns true; the failure is reported in the summary alone, and
        // each import shows exactly one alert.
        EXPECT_TRUE(doImport(c.file, target, "", {})) << c.file.toStdString();
        ASSERT_EQ(alerts.shown().size(), shown + 1) << c.file.toStdString();
        const QString summary = alerts.shown().back().informativeText;
        const QRegularExpressionMatch counts =
            QRegularExpression(QStringLiteral("(\\d+)組（(\\d+)組中）")).match(summary);
        if (c.complete) {
            ASSERT_TRUE(counts.hasMatch()) << summary.toStdString();
            // Both pairs of the intact old memory must arrive, so the imported and read counts are
            // equal.
            EXPECT_EQ(counts.captured(1), counts.captured(2)) << summary.toStdString();
        } else {
            // The library says what went wrong beside what it took.
            EXPECT_GT(summary.count(u'\r') + summary.count(u'\n'), 0) << summary.toStdString();
        }
        // In the damaged copy the first record lies before the cut and must survive the failure of
        // the second.
        if (c.kept) EXPECT_EQ(stored(target, c.kept).size(), 1u) << summary.toStdString();
        EXPECT_EQ(read(c.file), before) << "the source is only read: " << c.file.toStdString();
    }
}
