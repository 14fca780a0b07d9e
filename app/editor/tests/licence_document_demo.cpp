// licence_document_demo <text file> [open|edit]
// Shows a text file opened the way the program opens files (the document controller) and
// translated by our own EJ engine (the document's translate-all), until SIGTERM, for a
// screenshot under a real X server (tools/screenshot).
//   open: the document as opened and translated;
//   edit: the same with the editor on a translation, several rows selected, a phrase, a locked
//         pair, an English-locked pair, bookmarks and a kind label (rows 1 to 9).
// Prints "pairs: N, translated: M" once the document is translated, and with edit the edited
// cell and the number of selected rows.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "wb/app/trdocument_controller.h"
#include "wb/apptest/demo_shell.h"
#include "wb/apptest/real_engine.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/document_engine_adapters.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/editor/tuphrase.h"
#include "wb/tdecoder.h"
#include "wb/trapppreference.h"
#include "wb/trtransrvcontroller.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: licence_document_demo <text file> [open|edit]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bool edit = argc > 2 && qstrcmp(argv[2], "edit") == 0;
    wb::apptest::endOnSigterm(app);
    wb::apptest::RealEngineEJ engine(WB_DEMO_ENGINE_HOME);
    if (!engine.started()) {
        std::fprintf(stderr, "licence_document_demo: the engine does not start\n");
        return 1;
    }
    QTemporaryDir dir;
    wb::UserDefaults defaults(dir.path() + QStringLiteral("/prefs.plist"));
    TRAppPreference prefs(defaults);
    wb::apptest::CallLog dicLog;
    TRDocumentEngineFactory managers{[&dicLog] { return std::make_unique<wb::apptest::FakeDicManager>(dicLog); }};
    wb::editor::TUPairEditorFactory editors;
    TUDocumentContext& c = TUDocumentContext::instance();
    c.appPreference = &prefs;
    c.editorFactory = &editors;
    c.managerFactory = &managers;
    int status = 0;
    {
        TRDocumentController controller;
        QString error;
        TUDocument* document = controller.openDocumentWithContentsOfFile(path, true, &error);
        if (!document) {
            std::fprintf(stderr, "licence_document_demo: %s\n", qPrintable(error));
            return 1;
        }
        {
            CurrentDocumentSaver current(document);
            document->translateAll();
        }
        int translated = 0;
        for (const auto& p : document->pairsOfGrid())
            if (p->translated() && !p->tranString().isEmpty()) ++translated;
        auto& con = static_cast<wb::editor::TUPairCon&>(*document->pairCon());
        wb::editor::TUPairView& view = *con.gridView();
        if (edit) {
            const auto& pairs = document->pairsOfGrid();
            const qsizetype n = pairs.size();
            if (n > 0) {
                // A phrase over the first two words of the first original.
                const QString first = pairs[0]->origString();
                const qsizetype second = first.indexOf(u' ', first.indexOf(u' ') + 1);
                if (second > 0) wb::editor::TUPutPhrase(pairs[0]->originalString(), {0, second}, 1, false);
            }
            if (n > 1) pairs[1]->setHint(1);  // a kind label
            if (n > 2) pairs[2]->setBookmark(true);
            if (n > 8) {
                pairs[6]->setLock(true);
                pairs[8]->setLockWithType(2);
                pairs[8]->setBookmark(true);
            }
        }
        con.pairWin()->resize(1060, 720);
        con.pairWin()->move(0, 0);
        con.showWindow();
        con.widthWasChanged(true);
        if (edit) {
            view.endEditing();
            view.startEditing(TUMakeGrid(kTUColumnTranslation, 0));
            view.setSelectedRange({0, 3});  // the first word of the translation selected
            con.pairWin()->activateWindow();
            // Rows 4 to 6, both columns, as a drag in the lock zone selects them while the edit
            // goes on.
            view.setPairSelection(TUIRect{TUMakeGrid(kTUColumnOriginal, 3), {2, 3}});
        }
        std::printf("pairs: %lld, translated: %d\n", static_cast<long long>(document->pairsOfGrid().size()),
                    translated);
        if (edit) {
            const TUGrid g = view.editGrid();
            std::printf("editing: column %d, row %d, selected: %d rows\n", int(g.x), int(g.y),
                        int(view.pairSelection().sz.h));
        }
        std::fflush(stdout);
        status = app.exec();
    }
    c.reset();
    td_end_ej();
    return status;
}
