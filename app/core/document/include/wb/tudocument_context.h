#pragma once
// The class-wide state of documents and pairs, in one place that tests reset: the explicitly
// set current document, the forced edit mode, the clear-on-loading flag, the ghost document,
// the open documents in window-activation order, the four area fonts of all pairs, the
// head-edit overflow flag, and what the application installs for documents to use (editor and
// manager factories, the File menu, the key-window and keyboard-modifier queries, the
// application preference store).
//
// Thread safety: main thread only.

#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QObject;
class TRAppPreference;
class TRDocumentManagerFactory;
class TUDocument;
class TUEditorFactory;

struct TUDocumentContext {
    // The process's context.
    static TUDocumentContext& instance();

    // Back to the state at start: no current, no ghost, no fonts, nothing installed. Open
    // documents stay open but are forgotten as such.
    void reset();

    ~TUDocumentContext();

    // Documents.
    TUDocument* currentDocument = nullptr;  // explicitly set; not owned
    int forceEditMode = -1;
    bool clearDocumentOnLoadingData = false;
    std::unique_ptr<TUDocument> ghostDocument;
    // Open documents with a window, front-most first (the order of window activation).
    QList<TUDocument*> openDocuments;

    // Pairs.
    std::optional<QFont> origFont;
    std::optional<QFont> tranFont;
    std::optional<QFont> headEditFont;
    std::optional<QFont> tailEditFont;
    bool headEditOverflowMessage = false;

    // Installed by the application (tests install fakes). Not owned.
    TUEditorFactory* editorFactory = nullptr;
    TRDocumentManagerFactory* managerFactory = nullptr;
    // The application's store; null means TRAppPreference::sharedInstance().
    TRAppPreference* appPreference = nullptr;
    // The File menu of the menu bar the shell installs (print, save-text and mail submenus).
    QMenu* fileMenu = nullptr;
    // The key window (compared with an editor's window); without one installed, the
    // application's active window.
    std::function<QObject*()> keyWindow;
    // The keyboard modifiers of the event being handled; without one installed,
    // QGuiApplication::queryKeyboardModifiers (no modifier without an application object).
    std::function<Qt::KeyboardModifiers()> keyboardModifiers;
    // The document controller's new untitled document (newDocument:); null when none is
    // installed.
    std::function<TUDocument*()> newDocument;
    // Writing a document in place (the document-file code installs it) and the save-as command
    // (its panel); without them saving answers NO.
    std::function<bool(TUDocument&, const QString& path, const QString& type)> documentWriter;
    std::function<bool(TUDocument&)> saveDocumentAs;

    TRAppPreference& appPref() const;
    QObject* currentKeyWindow() const;
    Qt::KeyboardModifiers currentKeyboardModifiers() const;
};
