// Shows a document window of the pair editor with a few pairs (a lock, a bookmark, a title
// translation, a phrase, a selection) until SIGTERM, for a screenshot under a real X server
// (tools/screenshot).
#include <QApplication>
#include <QTemporaryDir>

#include "wb/apptest/demo_shell.h"
#include "wb/apptest/fake_document_managers.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tuphrase.h"
#include "wb/trapppreference.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/user_defaults.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    wb::apptest::endOnSigterm(app);
    // The directory is declared ahead of the store whose file lies in it, so C++ destroys it after
    // the store, at the end of main().
    QTemporaryDir dir;
    wb::UserDefaults defaults(dir.path() + QStringLiteral("/prefs.plist"));
    TRAppPreference prefs(defaults);
    wb::editor::TUPairEditorFactory editors;
    wb::apptest::FakeManagerFactory managers;
    // The context is one shared object and takes plain pointers to these locals. They are set
    // before the document is made, and c.reset() lets go of them while they still exist.
    TUDocumentContext& c = TUDocumentContext::instance();
    c.appPreference = &prefs;
    c.editorFactory = &editors;
    c.managerFactory = &managers;
    {
        // The inner block ends the document's life right after the event loop, before the context
        // is reset and before the factories it was made with go away.
        TUDocument document;
        const QStringList originals{
            QStringLiteral("The quick brown fox jumps over the lazy dog."),
            QStringLiteral("Pairs are laid out with their tallest area deciding the row height, "
                           "so a long original wraps inside its own column."),
            QStringLiteral("Chapter One"),
            QStringLiteral("This pair is locked."),
            QStringLiteral("This one carries a bookmark."),
        };
        const QStringList translations{
            QStringLiteral("素早い茶色の狐がのろまな犬を飛び越える。"),
            QString(),
            QStringLiteral("第一章"),
            QStringLiteral("この対訳はロックされています。"),
            QString(),
        };
        for (int i = 0; i < originals.size(); ++i) {
            auto p = std::make_shared<TUPair>(TUPair::pairWithStrings(originals[i], translations[i]));
            document.pairs().append(p);
        }
        // The range is start and length: 4 skips "The " and 15 covers "quick brown fox".
        wb::editor::TUPutPhrase(document.pairs()[0]->originalString(), {4, 15}, 1, false);
        document.pairs()[2]->setHint(1);
        document.pairs()[3]->setLock(true);
        document.pairs()[4]->setBookmark(true);
        // The pairs were appended straight to the list, so the grid's rows and the pair count are
        // brought up to date before the window is made.
        document.updatePairsOfGrid();
        document.markNumOfPairsStale();
        document.makeWindowControllers();
        // The cast holds because the installed factory is the pair editor's own.
        auto& con = static_cast<wb::editor::TUPairCon&>(*document.pairCon());
        con.pairWin()->resize(900, 420);
        con.pairWin()->move(20, 20);
        con.showWindow();
        // Follows the resize, so the columns are worked out for the 900-point window.
        con.widthWasChanged(true);
        con.message(QStringLiteral("Editing the original of pair 1"));
        app.exec();
    }
    c.reset();
    return 0;
}
