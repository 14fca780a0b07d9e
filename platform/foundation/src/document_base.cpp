/*
 * Tracks whether a document is edited by counting changes: up for one done or redone, down for one
 * undone, back to zero when cleared. The undo stack's index signal drives the count, and
 * documentStateDidChange() runs when the edited state or the file name changes.
 */
#include "wb/document_base.h"

#include <QFileInfo>

namespace wb {

namespace {
// Untitled documents are numbered in the order they are made: "Untitled", "Untitled 2", ...
int nextUntitledNumber() {
    static int counter = 0;
    return ++counter;
}
}  // namespace

DocumentBase::DocumentBase() : untitledNumber_(nextUntitledNumber()) {
    QObject::connect(&undoStack_, &QUndoStack::indexChanged, [this](int index) {
        // An emptied stack is at index 0 with no command: nothing was undone.
        if (undoStack_.count() == 0) {
            undoIndex_ = 0;
            return;
        }
        // One signal may move the index by several steps, so each step is counted: from 5 to 2
        // makes three Undone changes.
        for (; undoIndex_ < index; ++undoIndex_) updateChangeCount(ChangeType::Done);
        for (; undoIndex_ > index; --undoIndex_) updateChangeCount(ChangeType::Undone);
    });
}

DocumentBase::~DocumentBase() = default;

void DocumentBase::setFileName(const QString& path) {
    if (fileName_ == path) return;
    fileName_ = path;
    documentStateDidChange();
}

void DocumentBase::updateChangeCount(ChangeType change) {
    // Taken before the count moves, so that the notice goes out only when the state flips, not at
    // each change.
    const bool wasEdited = isDocumentEdited();
    switch (change) {
        case ChangeType::Done:
        case ChangeType::Redone:
            ++changeCount_;
            break;
        case ChangeType::Undone:
            --changeCount_;
            break;
        case ChangeType::Cleared:
            changeCount_ = 0;
            break;
    }
    if (wasEdited != isDocumentEdited()) documentStateDidChange();
}

QString DocumentBase::displayName() const {
    if (!fileName_.isEmpty()) return QFileInfo(fileName_).fileName();
    if (untitledNumber_ <= 1) return QStringLiteral("Untitled");
    return QStringLiteral("Untitled %1").arg(untitledNumber_);
}

}  // namespace wb
