#pragma once
// What the reading aid and the another-interpretation pane share: the engine's managers behind
// a document, and, when they write a translation into a pair of the editor, the question
// before and the write itself.

#include <QString>

class TUPair;
class TUDocument;
class TRTranManager;
class TRDicManager;
namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids::aids {

// The engine's managers of a document (null when the document has none, as with fakes).
TRTranManager* TREngineTranManager(TUDocument& document);
TRDicManager* TREngineDicManager(TUDocument& document);

// Asks through the work space's alert panel with the texts of `titleKey` and `messageKey` of
// string table `table`; true for OK. False without a work space.
bool TRAskBeforeApply(wb::editor::TUPairCon& con, const QString& table, const QString& titleKey,
                      const QString& messageKey);

// Writes `translation` into `pair` (a pair of the editor's document) as one undoable step: the
// pair locked, its machine and memory marks cleared (status & 0xE0FF), its dictionary
// attributes removed, the document marked edited. False when the pair is not in the document.
bool TRWriteTranslationAsOneStep(wb::editor::TUPairCon& con, TUPair& pair,
                                 const QString& translation);

}  // namespace wb::webaids::aids
