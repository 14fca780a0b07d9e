/*
 * Builds the Japanese-to-English options view, loads its controls from the section TRTranslateJE
 * and writes them back on commit. updateUI and commitDisplayedValues mirror each other, and the
 * controls hold the user's changes in between. The subject and object boxes go through showList
 * and commitList, where item 0 is the user's own word and the later items come from a stored
 * array. The pop-ups that store an index go through selectStored and chosen, which carry an index
 * the list lacks from load to commit unchanged.
 */
#include "trpagerenderje.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QObject>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace {

const QString kSection = QStringLiteral("TRTranslateJE");
const char* const kStored = "wbStoredIndex";

QString text(const QString& key) { return wb::localizedString(QStringLiteral("PageRenderJE"), key); }

QComboBox* popup(QWidget* parent, const QStringList& keys) {
    auto* p = new QComboBox(parent);
    for (const QString& key : keys) p->addItem(text(key));
    return p;
}

// A pop-up shows the stored index; one it lacks selects nothing and is kept for the commit.
void selectStored(QComboBox* p, int index) {
    // Set for valid indexes too, so chosen cannot pick up a number left from an earlier load.
    p->setProperty(kStored, index);
    p->setCurrentIndex(index >= 0 && index < p->count() ? index : -1);
}

// With 7 stored for a pop-up of two items, nothing is selected and 7 is returned; once the user
// picks an item, its index wins.
int chosen(const QComboBox* p) { return p->currentIndex() >= 0 ? p->currentIndex() : p->property(kStored).toInt(); }

QStringList stringsOf(const wb::PlistValue& array) {
    QStringList items;
    for (const wb::PlistValue& v : array.toArray()) items.append(v.toString());
    return items;
}

}  // namespace

// The search starts at 1 because item 0 is the user's own slot. The result 0 therefore means "not
// a list word", whether or not item 0 holds the same text.
int isIncluded(const QString& string, const QStringList& items) {
    for (qsizetype i = 1; i < items.size(); ++i)
        if (items[i] == string) return int(i);
    return 0;
}

// The entries revertToDefault resets. The two word arrays are among them although
// commitDisplayedValues does not write them.
const QStringList& TRPageRenderJE::entries() {
    static const QStringList all = {
        "TRNotSubject",       "TRNotSubjectArray", "TRNotSubjectString",   "TRNotSubjectIndex",
        "TRNotObject",        "TRNotObjectArray",  "TRNotObjectString",    "TRNotObjectIndex",
        "TRDeclarationOfNot", "TRShiteiru",        "TRUnknownWordToRoman", "TREstimateArticle",
        "TRDigitTranType",    "TROptionTranWithTM"};
    return all;
}

// The position ties a pop-up item to its stored string, and the string is also the key of the
// item's title, so the order here decides what a selection stores.
const QStringList& TRPageRenderJE::digitTranTypes() {
    static const QStringList types = {"auto", "legal", "digit", "spellout"};
    return types;
}

QWidget* TRPageRenderJE::makeView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    // Words the engine's mode string uses as separators cannot be typed.
    const auto listBox = [view](const char* name) {
        auto* box = new QComboBox(view);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        // Otherwise Return would add the typed word as a new item, whose index has no counterpart
        // in the stored array.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^:,]*")), box));
        return box;
    };

    layout->addWidget(new QLabel(text(QStringLiteral("NotSubjectTitle")), view));
    auto* matrix = new QButtonGroup(view);
    const char* const cellTitles[] = {"AddSubject", "Passivized", "OmitSubject"};
    auto* subjectGrid = new QFormLayout;
    _notSubjectComboBox = listBox("notSubjectComboBox");
    _notSubjectTypePopup = new QComboBox(view);
    for (int tag = 0; tag < 3; ++tag) {
        cells_[tag] = new QRadioButton(text(QString::fromLatin1(cellTitles[tag])), view);
        // The button id equals the cell number, which for 0 and 1 is also the stored TRNotSubject.
        matrix->addButton(cells_[tag], tag);
    }
    subjectGrid->addRow(cells_[0], _notSubjectComboBox);
    subjectGrid->addRow(cells_[1]);
    subjectGrid->addRow(cells_[2], _notSubjectTypePopup);
    layout->addLayout(subjectGrid);
    // idClicked is not emitted by setChecked, so updateUI has to call changeNoSubjectAction
    // itself.
    QObject::connect(matrix, &QButtonGroup::idClicked, view, [this] { changeNoSubjectAction(); });

    auto* objectRow = new QHBoxLayout;
    _notObject = new QCheckBox(text(QStringLiteral("TRNotObject")), view);
    _notObject->setObjectName(QStringLiteral("TRNotObject"));
    _notObjectComboBox = listBox("notObjectComboBox");
    objectRow->addWidget(_notObject);
    objectRow->addWidget(_notObjectComboBox, 1);
    layout->addLayout(objectRow);
    QObject::connect(_notObject.data(), &QCheckBox::toggled, view, [this] { changeNoObjectAction(); });

    auto* form = new QFormLayout;
    _declarationOfNotPopup = popup(view, {"DeclarationOfNot0", "DeclarationOfNot1"});
    _shiteiruPopup = popup(view, {"Shiteiru0", "Shiteiru1"});
    _articlePopup = popup(view, {"Auto", "ArticleInhibition"});
    _digitTranTypePopup = popup(view, digitTranTypes());
    form->addRow(text(QStringLiteral("TRDeclarationOfNot")), _declarationOfNotPopup);
    form->addRow(text(QStringLiteral("TRShiteiru")), _shiteiruPopup);
    form->addRow(text(QStringLiteral("TREstimateArticle")), _articlePopup);
    form->addRow(text(QStringLiteral("TRDigitTranType")), _digitTranTypePopup);
    layout->addLayout(form);
    _unknownWordToRomanChkBox = new QCheckBox(text(QStringLiteral("TRUnknownWordToRoman")), view);
    _unknownWordToRomanChkBox->setObjectName(QStringLiteral("TRUnknownWordToRoman"));
    layout->addWidget(_unknownWordToRomanChkBox);
    __optionTranWithTM_Title = new QLabel(text(QStringLiteral("TranWithTMTitle")), view);
    __optionTranWithTM_CheckBox = new QCheckBox(text(QStringLiteral("TROptionTranWithTM")), view);
    __optionTranWithTM_CheckBox->setObjectName(QStringLiteral("TROptionTranWithTM"));
    layout->addWidget(__optionTranWithTM_Title);
    layout->addWidget(__optionTranWithTM_CheckBox);
    layout->addStretch(1);
    return view;
}

// Only input is blocked here: commitDisplayedValues stores the word box even while it is disabled.
void TRPageRenderJE::changeNoSubjectAction() {
    const int tag = cells_[2]->isChecked() ? 2 : cells_[1]->isChecked() ? 1 : 0;
    _notSubjectComboBox->setEnabled(tag == 0);
    _notSubjectTypePopup->setEnabled(tag == 2);
}

void TRPageRenderJE::changeNoObjectAction() { _notObjectComboBox->setEnabled(_notObject->isChecked()); }

// Lays the user's string over item 0 of the stored array, then selects the stored index. With the
// string "folks", the later items "I" and "we" and index 2, the box shows "we".
void TRPageRenderJE::showList(QComboBox* box, const QString& arrayEntry, const QString& stringEntry,
                              const QString& indexEntry) {
    QStringList items = stringsOf(_pref->objectForSection(kSection, arrayEntry));
    // An empty array still needs the user's slot, or items[0] below would be out of range.
    if (items.isEmpty()) items.append(QString());
    items[0] = _pref->stringForSection(kSection, stringEntry);
    box->clear();
    box->addItems(items);
    const int index = _pref->intForSection(kSection, indexEntry);
    selectStored(box, index);
    // An index outside the list would leave the box blank, so the user's word is shown. The commit
    // goes by this text and does not keep the index, unlike the pop-ups.
    if (box->currentIndex() < 0) box->setEditText(items[0]);
}

// Finds the index for the typed text. If no later item matches exactly, the text replaces item 0
// and is selected: over "folks", "I", "we", typing "the team" gives 0 and renames "folks", while
// "we" gives 2 and leaves item 0 alone.
int TRPageRenderJE::checkList(QComboBox* box, const QString& typed) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items.append(box->itemText(i));
    const int index = isIncluded(typed, items);
    if (index == 0) {
        if (box->count() == 0) box->addItem(typed);
        box->setItemText(0, typed);
        box->setCurrentIndex(0);
    }
    return index;
}

// Goes by the text because typing can leave currentIndex on the item selected before. A list word
// changes only the index entry, so the user's own word stays stored for the next load.
void TRPageRenderJE::commitList(QComboBox* box, const QString& stringEntry, const QString& indexEntry) {
    const QString typed = box->currentText();
    const int index = checkList(box, typed);
    if (index == 0) _pref->setObject(wb::PlistValue(typed), kSection, stringEntry);
    _pref->setInt(index, kSection, indexEntry);
}

void TRPageRenderJE::updateUI() {
    // The control members are assigned in makeView, so the view must exist before they are used.
    loadUI();
    showList(_notSubjectComboBox, QStringLiteral("TRNotSubjectArray"), QStringLiteral("TRNotSubjectString"),
             QStringLiteral("TRNotSubjectIndex"));
    // The omitted-subject forms are the style's own list.
    _notSubjectTypePopup->clear();
    _notSubjectTypePopup->addItems(stringsOf(_pref->objectForSection(kSection, QStringLiteral("TROmitSubjectArray"))));
    const int n = _pref->intForSection(kSection, QStringLiteral("TRNotSubject"));
    // One number holds both cell and form: 0 and 1 are the first two cells, and from 2 up it is
    // the third cell with form n - 2. A negative number shows as cell 0.
    const int tag = std::clamp(n, 0, 2);
    cells_[tag]->setChecked(true);
    // With three forms, a stored 9 asks for item 7: nothing is selected, but 7 is kept and the
    // commit gives 7 + 2 = 9 again.
    selectStored(_notSubjectTypePopup, n < 2 ? 0 : n - 2);

    showList(_notObjectComboBox, QStringLiteral("TRNotObjectArray"), QStringLiteral("TRNotObjectString"),
             QStringLiteral("TRNotObjectIndex"));
    _notObject->setChecked(_pref->intForSection(kSection, QStringLiteral("TRNotObject")) == 1);

    selectStored(_declarationOfNotPopup, _pref->intForSection(kSection, QStringLiteral("TRDeclarationOfNot")));
    selectStored(_shiteiruPopup, _pref->intForSection(kSection, QStringLiteral("TRShiteiru")));
    selectStored(_articlePopup, _pref->intForSection(kSection, QStringLiteral("TREstimateArticle")));
    _unknownWordToRomanChkBox->setChecked(_pref->intForSection(kSection, QStringLiteral("TRUnknownWordToRoman")) == 1);
    const int digits = int(digitTranTypes().indexOf(_pref->stringForSection(kSection, QStringLiteral("TRDigitTranType"))));
    // An unknown string gives -1, which becomes item 0. It is not kept: the next commit stores
    // "auto".
    _digitTranTypePopup->setCurrentIndex(std::max(0, digits));

    __optionTranWithTM_Title->setVisible(!isPalette());
    __optionTranWithTM_CheckBox->setVisible(!isPalette());
    // Loaded even when hidden in a palette, because the commit reads this box regardless and would
    // otherwise overwrite the stored choice.
    __optionTranWithTM_CheckBox->setChecked(_pref->boolForSection(kSection, QStringLiteral("TROptionTranWithTM")));
    // Both are called directly because setChecked emits toggled only when the state changes and
    // never emits idClicked.
    changeNoSubjectAction();
    changeNoObjectAction();
    TRPrefPane::updateUI();
}

void TRPageRenderJE::commitDisplayedValues() {
    loadUI();
    const int tag = cells_[2]->isChecked() ? 2 : cells_[1]->isChecked() ? 1 : 0;
    // Joins cell and form again: the third cell with form 1 gives 3. For the other cells the form
    // is not stored, so the next load shows form 0.
    _pref->setInt(tag == 2 ? chosen(_notSubjectTypePopup) + 2 : tag, kSection, QStringLiteral("TRNotSubject"));
    commitList(_notSubjectComboBox, QStringLiteral("TRNotSubjectString"), QStringLiteral("TRNotSubjectIndex"));
    _pref->setBool(_notObject->isChecked(), kSection, QStringLiteral("TRNotObject"));
    commitList(_notObjectComboBox, QStringLiteral("TRNotObjectString"), QStringLiteral("TRNotObjectIndex"));
    _pref->setInt(chosen(_declarationOfNotPopup), kSection, QStringLiteral("TRDeclarationOfNot"));
    _pref->setInt(chosen(_shiteiruPopup), kSection, QStringLiteral("TRShiteiru"));
    _pref->setInt(chosen(_articlePopup), kSection, QStringLiteral("TREstimateArticle"));
    _pref->setBool(_unknownWordToRomanChkBox->isChecked(), kSection, QStringLiteral("TRUnknownWordToRoman"));
    _pref->setObject(wb::PlistValue(digitTranTypes().value(_digitTranTypePopup->currentIndex(), digitTranTypes()[0])),
                     kSection, QStringLiteral("TRDigitTranType"));
    _pref->setBool(__optionTranWithTM_CheckBox->isChecked(), kSection, QStringLiteral("TROptionTranWithTM"));
    TRPrefPane::commitDisplayedValues();
}

void TRPageRenderJE::revertToDefault() {
    // Resets the store rather than the controls, and does so before the base class runs its own
    // part.
    for (const QString& entry : entries()) _pref->setDefaultObjectForSection(kSection, entry);
    TRPrefPane::revertToDefault();
}
