#pragma once
// TDicRegPopup: ties a pop-up button and an optional check box to a table of labels and codes
// (rows of 64-byte label and 32-byte code, Shift-JIS, ended by an empty label). Reading a source
// line selects the first row whose code it holds unescaped; writing gives the selected row's code.

#include <string>

#include "wb/dicsource/feat_tables.h"

class QCheckBox;
class QComboBox;
class QObject;

class TDicRegPopup {
public:
    // owner: the view or dialog that uses it (not owned).
    explicit TDicRegPopup(QObject* owner = nullptr) : m_pParent(owner) {}
    virtual ~TDicRegPopup() = default;
    TDicRegPopup(const TDicRegPopup&) = default;
    TDicRegPopup& operator=(const TDicRegPopup&) = default;

    // The table and the controls; a null control leaves the one set before.
    void IDicRegPopup(const _jeOptInfo* table, QComboBox* comboBox, QCheckBox* checkBox = nullptr);

    QObject* owner() const { return m_pParent; }
    // A copy of row n (an empty row past the table's end).
    _jeOptInfo MyTable(int n) const;
    int rowCount() const;

    // Item 0, the box unchecked.
    virtual bool SetDefault();
    // Selects the first row whose code occurs unescaped in line and checks the box; without one
    // the box is unchecked, item 0 selected and NO answered.
    virtual bool ParseSrcStr(const std::string& line);
    // The code of the row titled as the selected item; NO when the box is unchecked, nothing is
    // selected or no row has that title.
    virtual bool GetSetting(std::string& code) const;
    // The pop-up holds the table's labels, item 0 selected.
    virtual void SetPopupString();
    int GetCurSel() const;
    void SetCurSel(int index);
    virtual void SetEnable(bool on);
    void DimState(bool) {}
    void Show(bool) {}

protected:
    QObject* m_pParent;
    QComboBox* fMyComboBox = nullptr;
    QCheckBox* fMyCheckBox = nullptr;
    const _jeOptInfo* fMyTable = nullptr;
};
