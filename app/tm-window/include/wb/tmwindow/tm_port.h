#pragma once
// Import and export of memories, without widgets: the memories the preferences list (the rows
// of both dialogs), writing the list back, the kind of a source file, a memory written out in
// one of three exchange formats, and a file read into a memory, each on a manager of its own.
//
// Main thread (the functions alert).

#include <QList>
#include <QString>
#include <functional>

class TRPreference;

namespace wb::tmwindow {

// A row of the import and export lists.
struct ImportExportDBItem {
    QString dbItemPath;
    QString dbItemName;
    QString dbItemComment;
    QString dbItemKind;   // the kind's text
    int dbItemKindId = 1;  // 0 system memory, 2 the memory written to, otherwise a user memory
    // Sets the kind and its text ("DbKindSystem", "DbKindUserWrite", "DbKindUser").
    void setDbItemKindId(int id);
    bool isSystem() const { return dbItemKindId == 0; }
};

// The memories of "TRDataBase" (stored values only) whose ".ty2" exists, with the names (and,
// `withComment`, the comments) a user memory's header gives.
QList<ImportExportDBItem> databaseItems(const TRPreference* pref, bool withComment);
// Writes the rows as the list's first entries, followed by the entries the rows leave out (a
// memory whose file is missing now stays listed).
void commitDisplayedValues(TRPreference* pref, const QList<ImportExportDBItem>& rows);

// ---- Export ----
// The library's kinds of the three formats: 0 tagged memory text (".ntm"), 1 flagged pair
// text, 2 tab-separated text (".txt").
int exportKind(int format);
// The file name the save dialog's entry becomes in a format: ".ntm" and ".txt" forced, a
// flagged pair text named by "ExportNameAddTranslate" with the extension
// "ExportNameExtensionAddTranslate".
QString exportFileName(const QString& entered, int format);
// Writes the memory at `dbPath` into `filePath` (the library writes a temporary file and
// replaces the target only on success) and alerts its result ("Export Title"). The library's
// result: negative on failure.
int doExport(const QString& dbPath, const QString& filePath, int format);

// ---- Import ----
// The library's kind of a source by its extension: ntm 16, ty2 1, tyd 32, tsv 8; a ".txt" is 2
// when it starts with a flag line ("--/M", "--/H"; a UTF-16 file with a byte-order mark is
// judged as Shift-JIS), else 8; other extensions 2 when they are "ExportNameAddTranslate",
// else 8. -1: a text of verified or euro translations ("--LanguageMode--/"), which cannot be
// imported.
int importKind(const QString& path);
// The stored pair's question: 3 overwrite, 1 overwrite all, 2 skip, 0 skip all.
using OverwriteAsker = std::function<int(const QString& message)>;
// Imports `sourcePath` into the memory at `dbPath` with the person given and the source's file
// name, now and "human" for pairs that bring none, asking about stored pairs, and alerts the
// summary ("Import Title"). NO (nothing done) for a refused source, after its alert. A target
// that cannot be opened is alerted and nothing is imported.
bool doImport(const QString& sourcePath, const QString& dbPath, const QString& person,
              const OverwriteAsker& ask);

}  // namespace wb::tmwindow
