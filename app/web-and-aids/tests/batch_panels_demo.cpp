// Shows the two batch panels over an editor window until SIGTERM, for a screenshot under a
// real X server (tools/screenshot): the batch phrase panel with two phrases to mark and the
// unknown-word search panel, both opened as the editor's commands open them. "panels: 2" is
// printed once both are up.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "wb/apptest/demo_shell.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupairview.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"
#include "wb/webaids/batch/trbatchphrasewindowcontroller.h"
#include "wb/webaids/unknown/trunknownbatchsearchcontroller.h"

// Builds a document by hand, shows its editor window and opens the panels from a timer once the
// event loop runs. The preferences go to a temporary folder, so the user's own are not touched.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app);
    QTemporaryDir dir;
    wb::UserDefaults defaults(dir.path() + QStringLiteral("/prefs.plist"));
    TRAppPreference prefs(defaults);
    wb::apptest::FakeManagerFactory managers;
    wb::editor::TUPairEditorFactory editors;
    TUDocumentContext& c = TUDocumentContext::instance();
    c.appPreference = &prefs;
    c.editorFactory = &editors;
    c.managerFactory = &managers;
    int status = 0;
    {
        // The inner block destroys the document while the context still points to the preferences
        // and factories, before c.reset() clears those pointers.
        TUDocument document;
        // The first two sentences contain "reading aid" and "phrase marked", the phrases entered
        // below, so the batch panel has something to find. The translations stay empty.
        for (const char* o : {"The reading aid shows each word with its translation.",
                              "A phrase marked in the original is translated as one unit.",
                              "Unknown words are listed with every place they occur."})
            document.pairs().append(
                std::make_shared<TUPair>(TUPair::pairWithStrings(QString::fromLatin1(o), QString())));
        // The pairs were appended directly to the list, so the grid's rows and the pair count have
        // to be brought up to date before the windows are made.
        document.updatePairsOfGrid();
        document.markNumOfPairsStale();
        document.makeWindowControllers();
        document.showWindows();
        c.currentDocument = &document;
        auto& con = static_cast<wb::editor::TUPairCon&>(*document.pairCon());
        con.pairWin()->resize(900, 520);
        con.pairWin()->move(0, 0);
        // Gives the editor window 200 ms to appear before the panels open over it. The references
        // captured here stay valid because app.exec() runs inside the same block.
        QTimer::singleShot(200, &app, [&] {
            auto& batch = wb::webaids::batch::TRBatchPhraseWindowController::sharedWinController();
            batch.openPanelWithPairCon(con);
            batch.textView().setPlainText(QStringLiteral("reading aid\nphrase marked"));
            batch.window().move(40, 330);
            auto& unknown = wb::webaids::unknown::TRUnknownBatchSearchController::sharedWinController();
            unknown.openPanelWithPairCon(con);
            unknown.window().move(560, 200);
            // Flushed at once, since a script reading the output through a pipe would otherwise
            // see nothing while the program keeps running.
            std::printf("panels: 2\n");
            std::fflush(stdout);
        });
        status = app.exec();
    }
    c.reset();
    return status;
}
