/*
 * Undoable command that looks up its localized name at construction and forwards undo and redo to
 * its document.
 */
#include "wb/tucommand.h"

#include "wb/string_tables.h"
#include "wb/tudocument.h"

TUCommand::TUCommand(TUDocument& document, const QString& nameKey) : doc_(&document) {
    if (!nameKey.isEmpty()) cmdName_ = wb::localizedString(QStringLiteral("Message"), nameKey);
    setText(cmdName_);
}

void TUCommand::redo() { doc_->redoCommand(*this); }

void TUCommand::undo() { doc_->undoCommand(*this); }
