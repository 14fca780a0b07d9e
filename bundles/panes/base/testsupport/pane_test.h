#pragma once
// What the panes' own tests share: a document store of their own over the shipped defaults, and
// a shipped section as the resource file holds it (read here, not through the code under
// test). pane_test_main.cpp runs the tests under an application object, offscreen.

#include <QTemporaryDir>

#include "wb/plist_xml.h"
#include "wb/trapppreference.h"
#include "wb/trdocpreference.h"
#include "wb/user_defaults.h"

namespace wb::panetest {

// The section of the document style's defaults ("TRStyle" / "TRDefault") in the shipped
// "PrefDefaultValues".
inline PlistDict shippedSection(const QString& section) {
    const PlistValue root = readPlistFile(qEnvironmentVariable("WB_SOURCE_DIR") +
                                          QStringLiteral("/resources/PrefDefaultValues.plist"));
    return root.toDict().value("TRStyle").toDict().value("TRDefault").toDict().value(section).toDict();
}

// A section of the application's defaults in the shipped "PrefDefaultValues".
inline PlistDict shippedAppSection(const QString& section) {
    const PlistValue root = readPlistFile(qEnvironmentVariable("WB_SOURCE_DIR") +
                                          QStringLiteral("/resources/PrefDefaultValues.plist"));
    return root.toDict().value(section).toDict();
}

// A document's store (no document) over an application store with defaults of its own.
struct DocStore {
    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    TRAppPreference app{defaults};
    TRDocPreference pref{nullptr, app};
};

}  // namespace wb::panetest
