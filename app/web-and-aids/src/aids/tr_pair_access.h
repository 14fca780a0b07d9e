#pragma once
// What the reading aid and the another-interpretation pane share: the engine's managers behind
// a document, the editor's current pair, and, when they write a translation into a pair of the
// editor, the question before, the write itself and the editor's refresh after.

#include <QString>

#include "wb/tugrid.h"

class TUPair;
class TUDocument;
class TRTranManager;
class TRDicManager;
namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids {
class TUWorkSpacePane;
}

namespace wb::webaids::aids {

// The pair at the editor's edit position, or at the origin of the selected pairs; null for the
// nil position or past the pairs. grid (may be null) gets the position.
TUPair* TRCurrentPair(wb::editor::TUPairCon& con, TUGrid* grid = nullptr);
// Whether the window is on screen with its work space shown and `pane` the active one.
bool TRIsPaneShownActive(wb::editor::TUPairCon& con, const wb::webaids::TUWorkSpacePane* pane);
// After a pane wrote into the pair at `grid`: the editor redraws, and a translation cell being
// edited there shows what was written.
void TRShowAppliedPair(wb::editor::TUPairCon& con, const TUGrid& grid);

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
