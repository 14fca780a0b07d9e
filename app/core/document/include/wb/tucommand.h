#pragma once
// TUCommand: the base of every undoable structural edit of a document's pairs (insert, delete,
// concatenate, separate, paste; the concrete commands belong to the pair editor). A command is
// run once through TUDocument::postCommand, which hands it to the document's undo stack; the
// stack's redo runs doIt (the first time too) and its undo runs undoIt, under the command's
// action name.
//
// Thread safety: main thread only.

#include <QString>
#include <QUndoCommand>

class TUDocument;

class TUCommand : public QUndoCommand {
public:
    // Keeps the document (not owned; it outlives the command, whose stack it owns) and, as
    // action name, the text of nameKey in string table "Message" (the key itself when the
    // table has none). An empty key gives no name.
    TUCommand(TUDocument& document, const QString& nameKey);

    TUDocument& doc() const { return *doc_; }
    const QString& cmdName() const { return cmdName_; }

    // Apply the change / take it back. Nothing in the base class.
    virtual void doIt() {}
    virtual void undoIt() {}

    // perform: and performUndo: as the undo stack calls them.
    void redo() override;
    void undo() override;

private:
    TUDocument* doc_;
    QString cmdName_;
};
