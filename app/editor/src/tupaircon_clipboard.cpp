// TUPairCon's pair clipboard: copying cells and rows as our own type (the XML property list of
// the sentence records and the side bits, application/x-workbench-trcontents, the same in both
// editions) with plain text beside it, and pasting either back as pairs.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "wb/editor/tupaircon.h"
#include "wb/edition.h"
#include "wb/tudocument.h"
#include "wb/tudocument_divide.h"
#include "wb/tudocument_export.h"

namespace wb::editor {

int TUPairCon::sideBitsForSelection(const TUIRect& selection) const {
    int bits = 0;
    if (useHeadEditArea() && TULocXInGRect(kTUColumnHeadEdit, selection)) bits |= 1;
    if (TULocXInGRect(kTUColumnOriginal, selection)) bits |= 2;
    if (TULocXInGRect(kTUColumnTranslation, selection)) bits |= 4;
    if (useTailEditArea() && TULocXInGRect(kTUColumnTailEdit, selection)) bits |= 8;
    return bits;
}

QList<std::shared_ptr<TUPair>> TUPairCon::pairsFromPlainText(const QString& text, int x) {
    // The head area (and every column of an Asian language in the English-to-Japanese
    // edition) takes the server's division.
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    if (x == kTUColumnHeadEdit || (ej && document_->useMultiLangAsia()))
        return pairsFromStringOnHeadEdit(*document_, text, 1).value_or(QList<std::shared_ptr<TUPair>>{});
    if (const PlainTextDivider& divide = plainTextDivider()) return divide(*document_, text);
    return {};
}

std::optional<QList<std::shared_ptr<TUPair>>> TUPairCon::pairsFromMimeData(const QMimeData* data,
                                                                          int x, bool* ownType) {
    if (ownType) *ownType = false;
    if (!data) return std::nullopt;
    if (const std::optional<wb::PlistDict> list = copiedPairsFromMimeData(data)) {
        if (ownType) *ownType = true;
        return pairsFromPropertyList(*document_, *list, x);
    }
    if (data->hasText()) return pairsFromPlainText(data->text(), x);
    return std::nullopt;
}

std::optional<QList<std::shared_ptr<TUPair>>> TUPairCon::pasteTaiyaku(int x) {
    return pairsFromMimeData(QGuiApplication::clipboard()->mimeData(), x, nullptr);
}

bool TUPairCon::pairViewPastePairs(wb::editor::TUPairView& view, const QMimeData& data) {
    const TUGrid grid = view.editGrid();
    if (TUIsNilGrid(grid)) return false;
    bool ownType = false;
    const auto pairs = pairsFromMimeData(&data, grid.x, &ownType);
    if (!ownType) return false;  // plain text goes the editor's way
    if (pairs && !pairs->isEmpty()) insertTaiyaku(*pairs, grid);
    return true;
}

}  // namespace wb::editor
