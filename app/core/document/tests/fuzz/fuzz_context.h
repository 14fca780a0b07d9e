#pragma once
// What the document readers' fuzz targets share: an offscreen application, alerts answered
// without a dialog, a document context with the fake editor and managers, and the program's
// data folder found from the build.
#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "wb/alert.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/apptest/fake_editor.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

inline void ensureFuzzContext() {
    static bool made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        wb::setAlertPresenter([](const wb::Alert&) { return 0; });
        static QTemporaryDir dir;
        static wb::UserDefaults defaults(dir.path() + QStringLiteral("/prefs.plist"));
        static TRAppPreference app(defaults);
        static wb::apptest::FakeEditorFactory editors;
        static wb::apptest::FakeManagerFactory managers;
        TUDocumentContext& c = TUDocumentContext::instance();
        c.appPreference = &app;
        c.editorFactory = &editors;
        c.managerFactory = &managers;
        return true;
    }();
    (void)made;
}
