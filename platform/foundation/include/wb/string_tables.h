#pragma once
// String tables by key: the texts the user sees, per language. Messages to the user come
// from tables ("Message", "Toolbar", "TRStyle", "Localizable", ...) by key; a key missing from
// its table (or a missing table) gives the key itself.
//
// A table is an XML property list whose root is a dictionary of keys to strings, authored in
// resources/ and copied at build time (wb_add_data) into the data folder:
//
//   <dataFolder()>/strings/JE/<Table>.plist           in the Japanese-to-English edition, then
//   <dataFolder()>/strings/<language>/<Table>.plist     for each preferred language, then
//   <dataFolder()>/strings/<Table>.plist                the base table
//
// The preferred languages default to the system locale's UI languages reduced to their
// language code ("ja", "en"); setLanguages() changes them. Each table file is read once; a
// damaged file is reported to the system log once and treated as missing.
//
//   QString text = wb::localizedString(QStringLiteral("Message"), QStringLiteral("TMOpenError"));
//
// Thread safety: every function may be called from any thread.

#include <QString>
#include <QStringList>

namespace wb {

// The string for key in table; the key itself when there is none.
QString localizedString(const QString& table, const QString& key);

class StringTables {
public:
    // The folder the tables are read from: dataFolder() + "/strings" unless set.
    static QString folder();
    // Reads tables from `folder` instead (an empty string restores the default); forgets the
    // tables read so far.
    static void setFolder(const QString& folder);
    static QStringList languages();
    // Forgets the tables read so far.
    static void setLanguages(const QStringList& languages);
};

}  // namespace wb
