#pragma once
// Localized strings for code that lives in a plug-in: the plug-in's own string tables first,
// then the application's.

#include <QString>

// bundleStrings is the folder of the string tables that ship with the caller's plug-in (empty
// for code of the application itself). When that folder holds the table (for a preferred
// language, or the base table), the key's text from it, or the key itself when the table
// lacks it. Otherwise the key's text from the application's table of that name, or "" when
// it has none. Safe on any thread.
QString localizedStringForClass(const QString& bundleStrings, const QString& key,
                                const QString& table);
