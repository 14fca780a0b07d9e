/*
 * Ties a check box and a combo box to a table of labels and codes: labels fill the combo, codes
 * stand in dictionary lines. IDicRegPopup attaches table and controls first, then SetPopupString
 * fills the list; ParseSrcStr turns a line into a selection and GetSetting turns the selection
 * back into a code.
 */
#include "wb/dictionary/tdicregpopup.h"

#include <QCheckBox>
#include <QComboBox>
#include <cstring>

#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/text_helpers.h"

namespace {

// strnlen stops at the field size, so a label filling its whole array needs no terminator.
std::string label(const _jeOptInfo& row) { return std::string(row.label, strnlen(row.label, sizeof row.label)); }
std::string code(const _jeOptInfo& row) { return std::string(row.code, strnlen(row.code, sizeof row.code)); }

}  // namespace

void TDicRegPopup::IDicRegPopup(const _jeOptInfo* table, QComboBox* comboBox, QCheckBox* checkBox) {
    fMyTable = table;
    if (comboBox) fMyComboBox = comboBox;
    if (checkBox) fMyCheckBox = checkBox;
}

int TDicRegPopup::rowCount() const {
    // The first row with an empty label ends the table; a null table has no rows.
    int n = 0;
    while (fMyTable && fMyTable[n].label[0] != '\0') ++n;
    return n;
}

_jeOptInfo TDicRegPopup::MyTable(int n) const {
    _jeOptInfo row{};
    if (n >= 0 && n < rowCount()) row = fMyTable[n];
    return row;
}

bool TDicRegPopup::SetDefault() {
    SetCurSel(0);
    if (fMyCheckBox) fMyCheckBox->setChecked(false);
    return true;
}

bool TDicRegPopup::ParseSrcStr(const std::string& line) {
    const int rows = rowCount();
    // The first row whose code occurs in the line wins, so table order decides when several match.
    for (int n = 0; n < rows; ++n) {
        const std::string c = code(fMyTable[n]);
        if (!c.empty() && RealPos(line, c, 0) >= 0) {
            SetCurSel(n);
            if (fMyCheckBox) fMyCheckBox->setChecked(true);
            return true;
        }
    }
    if (fMyCheckBox) fMyCheckBox->setChecked(false);
    SetDefault();
    return false;
}

bool TDicRegPopup::GetSetting(std::string& out) const {
    if (!fMyCheckBox || !fMyCheckBox->isChecked() || !fMyComboBox || fMyComboBox->currentIndex() < 0) return false;
    const std::string title = StdStringWithNSString(fMyComboBox->currentText());
    const int rows = rowCount();
    // Matched by label, not index: of equal labels the first gives its code. On false, out stays
    // untouched.
    for (int n = 0; n < rows; ++n) {
        if (label(fMyTable[n]) == title) {
            out = code(fMyTable[n]);
            return true;
        }
    }
    return false;
}

void TDicRegPopup::SetPopupString() {
    if (!fMyComboBox) return;
    fMyComboBox->clear();
    const int rows = rowCount();
    for (int n = 0; n < rows; ++n) fMyComboBox->addItem(NSStringWithStdString(label(fMyTable[n])));
    SetCurSel(0);
}

int TDicRegPopup::GetCurSel() const { return fMyComboBox ? fMyComboBox->currentIndex() : -1; }

void TDicRegPopup::SetCurSel(int index) {
    if (fMyComboBox && index >= 0 && index < fMyComboBox->count()) fMyComboBox->setCurrentIndex(index);
}

void TDicRegPopup::SetEnable(bool on) {
    if (fMyComboBox) fMyComboBox->setEnabled(on);
    if (fMyCheckBox) fMyCheckBox->setEnabled(on);
}
