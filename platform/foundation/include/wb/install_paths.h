#pragma once
// Where the installation keeps what the programs load at run time. The build tree has the
// same layout as an installation (CMakeLists.txt):
//
//   <prefix>/bin/WorkbenchEJ             build/bin/WorkbenchEJ, build/tests/<test>
//   <prefix>/lib/workbench/<helper>      build/lib/workbench/<helper>     (helperProgram)
//   <prefix>/lib/workbench/plugins/      build/lib/workbench/plugins/     (pluginFolder)
//   <prefix>/share/workbench/            build/share/workbench/           (dataFolder)
//
// so every folder is found from the running executable's folder, and tests (in build/tests)
// find the build tree's plug-ins and data the same way.
//
// Thread safety: safe from any thread; the *ForTesting setters are meant for a test's set-up.

#include <QString>

namespace wb {

// The folder of the running executable (from /proc/self/exe; no QCoreApplication needed).
QString executableFolder();
// <executable folder>/../lib/workbench/plugins, cleaned.
QString pluginFolder();
// <executable folder>/../share/workbench, cleaned.
QString dataFolder();
// <executable folder>/../lib/workbench/<name>, cleaned: a helper program the programs run as a
// child (wb_add_helper).
QString helperProgram(const QString& name);

// Tests only: use `folder` instead of the default (an empty string restores the default).
void setPluginFolderForTesting(const QString& folder);
void setDataFolderForTesting(const QString& folder);

}  // namespace wb
