#pragma once
// TRPageRenderJE: the Japanese-to-English engine's options, section "TRTranslateJE": how an
// omitted subject is filled in (a subject of the list or the user's own, the passive, or an
// omitted-subject form), the object likewise, two rendering choices, romanised unknown words,
// articles, number styles and whether the translation memory is consulted first.
//
// Item 0 of the subject and object lists is the user's own word. The engine's mode string
// separates items with ":" and ",", so the boxes refuse those characters as they are typed.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include "wb/panes/trprefpane.h"

// isIncluded: the first index from 1 whose item is the string, else 0 (item 0 is never compared).
int isIncluded(const QString& string, const QStringList& items);

class TRPageRenderJE : public TRPrefPane {
public:
    using TRPrefPane::TRPrefPane;
    QString description() const override { return QStringLiteral("TRPageRenderJE"); }
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;

    // The entries this pane reads, stores and puts back.
    static const QStringList& entries();
    // The number styles, in the order of the number pop-up.
    static const QStringList& digitTranTypes();

    // changeNoSubjectAction: / changeNoObjectAction:.
    void changeNoSubjectAction();
    void changeNoObjectAction();

    QRadioButton* notSubjectCell(int tag) const { return tag >= 0 && tag < 3 ? cells_[tag] : nullptr; }
    QComboBox* notSubjectComboBox() const { return _notSubjectComboBox; }
    QComboBox* notSubjectTypePopup() const { return _notSubjectTypePopup; }
    QCheckBox* notObjectBox() const { return _notObject; }
    QComboBox* notObjectComboBox() const { return _notObjectComboBox; }
    QComboBox* declarationOfNotPopup() const { return _declarationOfNotPopup; }
    QComboBox* shiteiruPopup() const { return _shiteiruPopup; }
    QComboBox* articlePopup() const { return _articlePopup; }
    QComboBox* digitTranTypePopup() const { return _digitTranTypePopup; }
    QCheckBox* unknownWordToRomanBox() const { return _unknownWordToRomanChkBox; }
    QCheckBox* tranWithTMBox() const { return __optionTranWithTM_CheckBox; }

protected:
    QWidget* makeView() override;

private:
    // checkList:string: the index of the typed word among the box's items; a word of none
    // becomes item 0 (the user's own).
    int checkList(QComboBox* box, const QString& typed);
    // Fills a box with the stored list, item 0 the user's own word, and selects the stored item.
    void showList(QComboBox* box, const QString& arrayEntry, const QString& stringEntry, const QString& indexEntry);
    void commitList(QComboBox* box, const QString& stringEntry, const QString& indexEntry);

    QPointer<QRadioButton> cells_[3];
    QPointer<QComboBox> _notSubjectComboBox;
    QPointer<QCheckBox> _notObject;
    QPointer<QComboBox> _notObjectComboBox;
    QPointer<QComboBox> _declarationOfNotPopup, _shiteiruPopup;
    QPointer<QCheckBox> _unknownWordToRomanChkBox;
    QPointer<QComboBox> _notSubjectTypePopup, _articlePopup, _digitTranTypePopup;
    QPointer<QLabel> __optionTranWithTM_Title;
    QPointer<QCheckBox> __optionTranWithTM_CheckBox;
    // Indexes as stored when the pop-up lacks them (kept unless the user picks an item).
    int notSubjectKind_ = 0;
};
