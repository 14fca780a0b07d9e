#pragma once
// The resource files the settings look up by name: the preference defaults, the style presets,
// the no-style and default-template files, the string table "PackageCommon".
//
// Where they are found at run time: the files of the source tree's resources/ folder are
// compiled into the library wb_resources as Qt resources, each file under its bare name, so a
// resource named N of type T is read from ":/workbench/N.T" whatever subfolder of resources/
// holds it. Nothing is read from the disk unless setResourceOverrideDirectory() names a folder:
// then the file dir/N.T alone is used (tests run with missing or altered resources this way).

#include <QByteArray>
#include <QString>

namespace wb {

// The path of resource `name` of type `type` ("plist", "trStyle", "strings"), or an empty
// string when there is no such resource.
QString resourcePath(const QString& name, const QString& type);

// The bytes of the resource; empty (and *found false) when it is missing or unreadable.
QByteArray readResource(const QString& name, const QString& type, bool* found = nullptr);

// Replaces the compiled-in resources by the files of `dir` until called again; an empty
// string restores the compiled-in resources. The style presets, read once, are read again
// after a change. Meant for tests and tools; the program never calls it.
void setResourceOverrideDirectory(const QString& dir);
QString resourceOverrideDirectory();

// The text of `key` in the string table `table` (an XML property-list dictionary of strings,
// resource type "strings"); `fallback` when the table or the key is missing.
QString resourceString(const QString& table, const QString& key, const QString& fallback);

}  // namespace wb
