/*
 * Tests how a document counts its changes and names itself. Done and redone steps raise the count,
 * undone ones lower it, and clearing sets it to zero, where the document is no longer edited.
 * Steps on the document's own undo stack move the same count, so the tests drive it both directly
 * and through the stack.
 */
#include "wb/document_base.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentBase, ChangeCountFollowsDoUndoRedoAndClear) {
    wb::DocumentBase doc;
    EXPECT_FALSE(doc.isDocumentEdited());
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Done);
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Done);
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Undone);
    EXPECT_EQ(doc.changeCount(), 1);
    EXPECT_TRUE(doc.isDocumentEdited());
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Undone);
    EXPECT_FALSE(doc.isDocumentEdited());
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Redone);
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    EXPECT_FALSE(doc.isDocumentEdited());
}

TEST(DocumentBase, DisplayNameIsTheFileNameOrUntitled) {
    wb::DocumentBase doc;
    EXPECT_TRUE(doc.displayName().startsWith(QStringLiteral("Untitled")));
    doc.setFileName(QStringLiteral("/tmp/folder/Report.etf"));
    doc.setFileType(QStringLiteral("Translation Format"));
    // The folder is dropped, and the file type set above has no part in the name.
    EXPECT_EQ(doc.displayName(), QStringLiteral("Report.etf"));
    EXPECT_EQ(doc.fileType(), QStringLiteral("Translation Format"));
}

TEST(DocumentBase, UndoStackStepsCountAsChanges) {
    wb::DocumentBase doc;
    QUndoStack& stack = doc.undoManager();
    stack.push(new QUndoCommand(QStringLiteral("a")));
    stack.push(new QUndoCommand(QStringLiteral("b")));
    EXPECT_EQ(doc.changeCount(), 2);
    stack.undo();
    EXPECT_EQ(doc.changeCount(), 1);
    stack.undo();
    EXPECT_FALSE(doc.isDocumentEdited());
    stack.redo();
    EXPECT_EQ(doc.changeCount(), 1);
    // Clearing moves the stack's index from 1 back to 0, which must not be taken for an undo.
    stack.clear();
    EXPECT_EQ(doc.changeCount(), 1) << "emptying the stack is no change";
    stack.push(new QUndoCommand(QStringLiteral("c")));
    EXPECT_EQ(doc.changeCount(), 2);
    doc.updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    EXPECT_FALSE(doc.isDocumentEdited());
}

}  // namespace
