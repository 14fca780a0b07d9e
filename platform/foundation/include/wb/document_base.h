#pragma once
// DocumentBase: the small part of a desktop document that a translation document
// builds on: where the document lives (file name and type), whether it has unsaved changes
// (change count, edited flag), the name its window shows, and its undo stack.
//
// File reading and writing, window controllers and panels belong to the subclass and to the
// document controller; this class only keeps the state they share.
//
// As with any desktop document and its undo history, every step pushed on the undo stack
// counts as a change done, undoing it as undone and redoing it as redone; emptying the stack
// (clear()) leaves the count alone.
//
// Thread safety: main thread only.

#include <QString>
#include <QUndoStack>

namespace wb {

class DocumentBase {
public:
    // How updateChangeCount() changes the count: a change done, undone, cleared or redone.
    enum class ChangeType { Done, Undone, Cleared, Redone };

    DocumentBase();
    virtual ~DocumentBase();
    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;

    // The file's path; empty for an untitled document.
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& path);
    // The type name of the file ("Translation Format" for the workbench's own).
    const QString& fileType() const { return fileType_; }
    void setFileType(const QString& type) { fileType_ = type; }

    // Done and Redone add one change, Undone takes one back, Cleared forgets them all.
    void updateChangeCount(ChangeType change);
    int changeCount() const { return changeCount_; }
    // Whether the document has changes that are not saved.
    bool isDocumentEdited() const { return changeCount_ != 0; }

    // The base name of the file, or "Untitled" (with a number after the first) when the
    // document has none.
    QString displayName() const;

    QUndoStack& undoManager() { return undoStack_; }

protected:
    // Called after the file name or the edited state changed, so that the window showing the
    // document can follow its name and its unsaved-changes mark.
    virtual void documentStateDidChange() {}

private:
    QString fileName_;
    QString fileType_;
    int changeCount_ = 0;
    int untitledNumber_;
    QUndoStack undoStack_;
    int undoIndex_ = 0;  // the stack's index when last seen
};

}  // namespace wb
