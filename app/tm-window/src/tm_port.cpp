/*
 * Keeps the user's list of translation databases in the preferences and moves their contents to
 * and from files through the transmem library. The list is stored as numbered entries that end at
 * the first number without a path; databaseItems reads it and commitDisplayedValues rewrites it.
 * For transfers, exportKind and importKind choose the library's kind code, then doExport and
 * doImport run a manager of their own and show its message. An import also lends its overwrite
 * question to a file-level pointer while the library runs.
 */
#include "wb/tmwindow/tm_port.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <ctime>
#include <string>
#include <vector>

#include "transmem/manager/exchange.h"
#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/sjis_convert.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trpreference.h"

namespace wb::tmwindow {

namespace {

const QString kDataBase = QStringLiteral("TRDataBase");
// Used by position: 0 is the path, 1 the name, 2 the comment and 3 the kind. Reordering them would
// mix up the stored fields.
const char* const kEntries[] = {"TRDataBaseItemPath", "TRDataBaseItemName",
                                "TRDataBaseItemComment", "TRDataBaseItemKind"};

QString entry(const char* key, int n) {
    return TRPreference::numberedEntry(QString::fromLatin1(key), n);
}

QString localized(const char* key, const char* table = "Localizable") {
    return localizedString(QString::fromLatin1(table), QString::fromLatin1(key));
}

QString managerMessage(NTMMgr& manager) {
    return sjis2unicode(QByteArray::fromStdString(manager.GetMessage()));
}

void alert(const char* title, const QString& message) {
    Alert a;
    a.message = localized(title);
    a.informativeText = message;
    a.buttons = {localized("OK")};
    showAlert(a);
}

// The question of the running import (the library's callback has no context; main thread).
const OverwriteAsker* gAsker = nullptr;
int askOverwrite(const char* message) {
    // Without a question to ask, the answer given to the library is 0.
    if (!gAsker || !*gAsker) return 0;
    return (*gAsker)(sjis2unicode(QByteArray(message ? message : "")));
}

constexpr unsigned long kTextCreator = 0x74747874;  // 'ttxt'

}  // namespace

// Sets the id and its display text together so they cannot disagree. Any id other than 0 and 2 is
// labelled as an ordinary user database, but the id itself is kept.
void ImportExportDBItem::setDbItemKindId(int id) {
    dbItemKindId = id;
    const char* key = id == 0 ? "DbKindSystem" : id == 2 ? "DbKindUserWrite" : "DbKindUser";
    dbItemKind = localized(key, "PageMemoryStore");
}

QList<ImportExportDBItem> databaseItems(const TRPreference* pref, bool withComment) {
    QList<ImportExportDBItem> rows;
    if (!pref) return rows;
    for (int n = 0;; ++n) {
        const PlistValue path = pref->currentObjectForSection(kDataBase, entry(kEntries[0], n));
        // The first missing path ends the list, so the numbers must have no gaps: an entry after
        // one would never be seen.
        if (path.isNull()) break;
        // The library rebuilds missing index files: the memory file alone is enough.
        if (!QFileInfo::exists(path.toString())) continue;
        ImportExportDBItem row;
        row.dbItemPath = path.toString();
        row.dbItemName = pref->stringForSection(kDataBase, entry(kEntries[1], n));
        if (withComment) row.dbItemComment = pref->stringForSection(kDataBase, entry(kEntries[2], n));
        row.setDbItemKindId(pref->intForSection(kDataBase, entry(kEntries[3], n)));
        // For databases other than system ones the header is the better source of name and
        // comment. The values from the preferences remain when it cannot be read.
        if (!row.isSystem()) {
            QString name, comment;
            if (GetDBInfoSimple(row.dbItemPath, name, comment) == 0) {
                row.dbItemName = name;
                if (withComment) row.dbItemComment = comment;
            }
        }
        rows.append(row);
    }
    return rows;
}

// Writes the rows in their displayed order, then any stored entries whose path is not among them,
// such as those databaseItems skipped because the file was absent. With A, B and C stored and rows
// C, A, the result is C as 0, A as 1 and B as 2.
void commitDisplayedValues(TRPreference* pref, const QList<ImportExportDBItem>& rows) {
    if (!pref) return;
    struct Entry {
        PlistValue values[4];
    };
    std::vector<Entry> kept;
    QStringList listed;
    for (const ImportExportDBItem& row : rows) listed << row.dbItemPath;
    for (int n = 0;; ++n) {
        const PlistValue path = pref->currentObjectForSection(kDataBase, entry(kEntries[0], n));
        if (path.isNull()) break;
        Entry e;
        // The values are saved before their keys are removed. Clearing every old number before
        // writing keeps a shorter list from ending in leftovers of the longer one.
        for (int k = 0; k < 4; ++k) e.values[k] = pref->currentObjectForSection(kDataBase, entry(kEntries[k], n));
        for (const char* key : kEntries) pref->removeObjectForSection(kDataBase, entry(key, n));
        if (!listed.contains(path.toString())) kept.push_back(e);
    }
    int n = 0;
    for (const ImportExportDBItem& row : rows) {
        pref->setObject(PlistValue(row.dbItemPath), kDataBase, entry(kEntries[0], n));
        pref->setObject(PlistValue(row.dbItemName), kDataBase, entry(kEntries[1], n));
        pref->setObject(PlistValue(row.dbItemComment), kDataBase, entry(kEntries[2], n));
        pref->setInt(row.dbItemKindId, kDataBase, entry(kEntries[3], n));
        ++n;
    }
    for (const Entry& e : kept) {
        // A value that was absent stays absent instead of being stored as null.
        for (int k = 0; k < 4; ++k)
            if (!e.values[k].isNull()) pref->setObject(e.values[k], kDataBase, entry(kEntries[k], n));
        ++n;
    }
}

// importKind returns the same codes for the matching files: 16 for "ntm", 2 for text with a "--/M"
// or "--/H" header, and 8 for other text.
int exportKind(int format) { return format == 0 ? 16 : format == 1 ? 2 : 8; }

QString exportFileName(const QString& entered, int format) {
    const auto withSuffix = [](QString name, const QString& suffix) {
        const QString dotted = u'.' + suffix;
        if (!name.endsWith(dotted, Qt::CaseInsensitive)) name += dotted;
        return name;
    };
    if (format == 0) return withSuffix(entered, QStringLiteral("ntm"));
    if (format == 2) return withSuffix(entered, QStringLiteral("txt"));
    if (format != 1) return entered;
    // The marker goes between name and extension, and only once. If the string table gave "txt"
    // and "_x", "memo.txt" would lose its extension, gain the marker and end as "memo_x.txt";
    // entering "memo_x.txt" would change nothing.
    const QString suffix = localized("ExportNameExtensionAddTranslate");
    const QString added = localized("ExportNameAddTranslate");
    QString name = entered;
    if (name.endsWith(u'.' + suffix, Qt::CaseInsensitive)) name.chop(suffix.size() + 1);
    if (!name.endsWith(added)) name += added;
    return withSuffix(name, suffix);
}

int doExport(const QString& dbPath, const QString& filePath, int format) {
    NTMMgr manager;
    const QByteArray source = databasePathForManager(dbPath);
    const QByteArray target = filePath.toUtf8();
    const int result =
        manager.Convert(source.constData(), 1, target.constData(), exportKind(format), kTextCreator);
    if (result >= 0) changeFileAttributes(filePath, QStringLiteral("'TEXT'"), QStringLiteral("'ttxt'"));
    // Shown after success and failure alike, since the manager's message reports either outcome.
    alert("Export Title", managerMessage(manager));
    return result;
}

// Returns the library's kind code, or -1 for a text that doImport must refuse. For "txt" the
// beginning of the content decides; a file that cannot be opened counts as 8.
int importKind(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("ntm")) return 16;
    if (suffix == QLatin1String("ty2")) return 1;
    if (suffix == QLatin1String("tyd")) return 32;
    if (suffix == QLatin1String("tsv")) return 8;
    if (suffix != QLatin1String("txt"))
        return suffix == localized("ExportNameAddTranslate") ? 2 : 8;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 8;
    QByteArray head = file.readAll();
    // A UTF-16 text is recognised by its byte order mark, FE FF for big-endian and FF FE for
    // little-endian. It is brought to Shift-JIS without the mark so that the header tests below
    // work on one form.
    if (head.size() >= 2 && ((uchar(head[0]) == 0xFE && uchar(head[1]) == 0xFF) ||
                             (uchar(head[0]) == 0xFF && uchar(head[1]) == 0xFE))) {
        QStringDecoder decode(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        if (uchar(head[0]) == 0xFE) decode = QStringDecoder(QStringDecoder::Utf16BE);
        else decode = QStringDecoder(QStringDecoder::Utf16LE);
        head = String2SJIS(QString(decode(head.mid(2))));
    }
    if (head.startsWith("--LanguageMode--/")) return -1;
    return head.startsWith("--/M") || head.startsWith("--/H") ? 2 : 8;
}

// False means only that the file was refused for its content. True does not promise that anything
// was entered, as it is also returned when the database could not be opened.
bool doImport(const QString& sourcePath, const QString& dbPath, const QString& person,
              const OverwriteAsker& ask) {
    const int kind = importKind(sourcePath);
    if (kind < 0) {
        Alert refusal;
        refusal.message = localized("Import Error.", "Message");
        refusal.informativeText = localized(
            "This taiyaku text can not be imported, becouse it includes verified texts or euro "
            "texts.",
            "Message");
        showAlert(refusal);
        return false;
    }
    NTMMgr manager;
    const QByteArray base = databasePathForManager(dbPath);
    const char* list[] = {base.constData()};
    // The search list must be set first; SetRegistDB is not tried if that fails.
    if (manager.SetSearchDB(list, 1) < 0 || manager.SetRegistDB(0) < 0) {
        // Nothing can be entered: one alert, the file left alone.
        alert("Import Title", managerMessage(manager));
        manager.CloseAll();
        return true;
    }
    // Paths stay UTF-8; names reach the messages converted with replacement.
    const QByteArray source = sourcePath.toUtf8();
    const QByteArray fileName = String2SJIS(QFileInfo(sourcePath).fileName());
    const QByteArray shownPath = String2SJIS(sourcePath);
    const QByteArray who = String2SJIS(person);
    const std::string_view whoView(who.constData(), std::size_t(who.size()));
    // The cut falls on a character boundary: 200 two-byte characters take 400 bytes, and 127 of
    // them, 254 bytes, are kept.
    const std::string personCut(whoView.substr(0, text::sjisPrefixLength(whoView, 255)));
    NFileReader reader;
    if (reader.SetSrcFile(source.constData(), fileName.constData(), kind, personCut.c_str(), "",
                          std::int32_t(std::time(nullptr)), 1) < 0)
        alert("Import Title", sjis2unicode(QByteArray(reader.GetInfo())));
    NFileReader* readers[] = {&reader};
    const char* names[] = {shownPath.constData()};
    // The pointer refers to the caller's object, so it may be set only while Import runs.
    // Restoring the earlier value, not null, lets an import started from within another leave the
    // outer one's question in place.
    const OverwriteAsker* previous = gAsker;
    gAsker = &ask;
    manager.Import(readers, 1, &askOverwrite, 0, names);
    gAsker = previous;
    alert("Import Title", managerMessage(manager));
    manager.CloseAll();
    return true;
}

}  // namespace wb::tmwindow
