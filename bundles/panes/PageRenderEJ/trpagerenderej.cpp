/*
 * Edits the options of section TRTranslateEJ through copies held in the pane: switches_, choices_,
 * texts_, acronym_ and tranWithTM_. updateUI fills them from the store and showValues passes them
 * to the widgets; the widgets' slots write user changes back, and commitDisplayedValues stores the
 * copies without reading a widget. While showValues runs, showing_ keeps the slots from taking its
 * settings for user input. The entry lists below drive page building, loading, committing and
 * Default alike, so their names must match the store and the YakuModeEJ resource. saveUI, resetUI
 * and restoreUI deal only with the pages on view.
 */
#include "trpagerenderej.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QObject>
#include <QVBoxLayout>

#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trpreference.h"

namespace {

const QString kSection = QStringLiteral("TRTranslateEJ");
const QString kAcronym = QStringLiteral("TRAcronymTran");
const QString kTranWithTM = QStringLiteral("TROptionTranWithTM");

QString text(const QString& key) { return wb::localizedString(QStringLiteral("PageRenderEJ"), key); }

// The store key of the user's own text: TRAnd_C_Tran gives TRAnd_C_Tran_Text.
QString textEntry(const QString& entry) { return entry + QStringLiteral("_Text"); }

const QStringList kModalVerbs = {"TRCanTran",   "TRCouldTran",  "TRWillTran", "TRWouldTran", "TRShallTran",
                                 "TRShouldTran", "TRMayTran",   "TRMightTran", "TRMustTran"};
// One list for each page of the conjunction selector. Their order must be that of the items "and",
// "or" in makeView, because a selector finds its page by index.
const QStringList kConjunctions[] = {
    {"TRAnd_C_Tran", "TRAnd_N_Tran", "TRAnd_AV_Tran", "TRAnd_D_Tran"},
    {"TROr_C_Tran", "TROr_N_Tran", "TROr_AV_Tran", "TROr_D_Tran"},
};
// Again one list for each page, in the order "for", "at", "by", "in", "on" of the selector in
// makeView.
const QStringList kPrepositions[] = {
    {"TRFor_C_Tran", "TRFor_V_Tran", "TRFor_N_Tran"}, {"TRAt_C_Tran", "TRAt_V_Tran", "TRAt_N_Tran"},
    {"TRBy_C_Tran", "TRBy_V_Tran", "TRBy_N_Tran"},    {"TRIn_C_Tran", "TRIn_V_Tran", "TRIn_N_Tran"},
    {"TROn_C_Tran", "TROn_V_Tran", "TROn_N_Tran"},
};
const QStringList kPronouns = {"TRTheTran", "TRWeTran", "TRYouTran", "TRTheyTran", "TROneTran"};
// These offer a choice but no text of the user's own, so userTextEntries leaves them out, as it
// does the modal verbs.
const QStringList kCharacterClasses = {"TRLongVowelTran", "TRConnCharTran", "TRNumberTran", "TRAlphabetTran",
                                       "TRPeriodTran",    "TRCommaTran",    "TRMarkTran"};

// The "YakuList" titles of every choice; empty when the resource is missing or unreadable.
wb::PlistDict yakuModeList() {
    bool found = false;
    // The flag tells a missing resource, which gives an empty result without a message, from one
    // that is present but does not parse to a dictionary, which is logged.
    const QByteArray bytes = wb::readResource(QStringLiteral("YakuModeEJ"), QStringLiteral("plist"), &found);
    if (!found) return {};
    QString error;
    const wb::PlistValue root = wb::readPlistXml(bytes, &error);
    if (!root.isDict()) {
        wb::systemLog(QStringLiteral("TRPageRenderEJ : YakuModeEJ.plist unreadable: %1").arg(error));
        return {};
    }
    return root.toDict();
}

QStringList titlesOf(const wb::PlistDict& list, const QString& entry) {
    QStringList titles;
    for (const wb::PlistValue& v : list.value(entry).toDict().value(QStringLiteral("YakuList")).toArray())
        titles.append(v.toString());
    return titles;
}

}  // namespace

const QStringList& TRPageRenderEJ::switchEntries() {
    static const QStringList entries = {"TRUpperCase", "TRSeparate",  "TRHeijyobun",    "TRDesumasu",
                                        "TRNakaguro",  "TRProperNoun", "TRCompoundWord", "TRApostropheS"};
    return entries;
}

// Built on the first call and then shared: 9 modal verbs, 8 conjunctions, 15 prepositions, 5
// pronouns and articles and 7 character classes, 44 in all.
const QStringList& TRPageRenderEJ::choiceEntries() {
    static const QStringList entries = [] {
        QStringList all = kModalVerbs;
        for (const QStringList& words : kConjunctions) all += words;
        for (const QStringList& words : kPrepositions) all += words;
        all += kPronouns;
        all += kCharacterClasses;
        return all;
    }();
    return entries;
}

// A subset of choiceEntries, 8 + 15 + 5 = 28. For these, index 1 means the user's own text, so the
// resource must have its user-defined item there.
const QStringList& TRPageRenderEJ::userTextEntries() {
    static const QStringList entries = [] {
        QStringList all;
        for (const QStringList& words : kConjunctions) all += words;
        for (const QStringList& words : kPrepositions) all += words;
        all += kPronouns;
        return all;
    }();
    return entries;
}

// Default walks this list, so an entry left out of it would be loaded and committed but not put
// back.
QStringList TRPageRenderEJ::allEntries() {
    QStringList all = switchEntries();
    all += choiceEntries();
    for (const QString& entry : userTextEntries()) all.append(textEntry(entry));
    all.append(kAcronym);
    all.append(kTranWithTM);
    return all;
}

// Builds one form with a row for each entry and registers the widgets under the entry's name,
// which is how showValues finds them. The pop-ups are still empty on return; makeView fills them
// once all pages exist.
QWidget* TRPageRenderEJ::choicePage(const QStringList& entries, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* form = new QFormLayout(page);
    for (const QString& entry : entries) {
        auto* popup = new QComboBox(page);
        popup->setObjectName(entry);
        popups_.insert(entry, popup);
        // activated comes only from a user's pick, not from setCurrentIndex or addItems. So the -1
        // that showValues selects for an unknown index does not reach choices_.
        QObject::connect(popup, &QComboBox::activated, page, [this, entry](int index) {
            if (showing_) return;
            choices_.insert(entry, index);
            // The field is looked up when the signal arrives, so it does not matter that it is
            // created further down, after this connection.
            if (textFields_.contains(entry)) userTextPopupChanged(entry);
        });
        if (!userTextEntries().contains(entry)) {
            form->addRow(text(entry), popup);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(popup);
        auto* field = new QLineEdit(page);
        field->setObjectName(textEntry(entry));
        // Hidden explicitly, so that it stays hidden when its page is shown, until item 1 is
        // chosen.
        field->hide();
        textFields_.insert(entry, field);
        // textChanged also fires for setText, so the showing_ check is what separates typing from
        // a reload.
        QObject::connect(field, &QLineEdit::textChanged, page, [this, entry](const QString& t) {
            if (!showing_) texts_.insert(entry, t);
        });
        row->addWidget(field, 1);
        form->addRow(text(entry), row);
    }
    return page;
}

QWidget* TRPageRenderEJ::makeView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    __mainTabView = new QTabWidget(view);
    layout->addWidget(__mainTabView);

    // Style: the switches and the memory.
    auto* style = new QWidget;
    auto* styleLayout = new QVBoxLayout(style);
    for (const QString& entry : switchEntries()) {
        auto* box = new QCheckBox(text(entry), style);
        box->setObjectName(entry);
        boxes_.insert(entry, box);
        styleLayout->addWidget(box);
        // toggled fires for setChecked as well as for a click, hence the check of showing_.
        QObject::connect(box, &QCheckBox::toggled, style, [this, entry](bool on) {
            if (!showing_) switches_.insert(entry, on);
        });
    }
    __optionTranWithTM_Title = new QLabel(text(QStringLiteral("TranWithTMTitle")), style);
    __optionTranWithTM_CheckBox = new QCheckBox(text(kTranWithTM), style);
    __optionTranWithTM_CheckBox->setObjectName(kTranWithTM);
    styleLayout->addWidget(__optionTranWithTM_Title);
    styleLayout->addWidget(__optionTranWithTM_CheckBox);
    styleLayout->addStretch(1);
    QObject::connect(__optionTranWithTM_CheckBox.data(), &QCheckBox::toggled, style, [this](bool on) {
        if (!showing_) tranWithTM_ = on;
    });
    __mainTabView->addTab(style, text(QStringLiteral("StyleTab")));

    // Words: a selector of the kind of word, and within it of the word.
    const auto selector = [&](QWidget* parent, QVBoxLayout* into, const QStringList& items,
                              QPointer<QComboBox>& popup, QPointer<QStackedWidget>& pages) {
        popup = new QComboBox(parent);
        for (const QString& item : items) popup->addItem(text(item));
        pages = new QStackedWidget(parent);
        into->addWidget(popup);
        into->addWidget(pages, 1);
        // popupChanged: of a selector: the page of the same index.
        QObject::connect(popup.data(), &QComboBox::currentIndexChanged, pages.data(), &QStackedWidget::setCurrentIndex);
    };
    auto* words = new QWidget;
    auto* wordsLayout = new QVBoxLayout(words);
    // The items must be in the order in which the pages are added to __hinshiTabView below: modal
    // verbs 0, conjunctions 1, prepositions 2, pronouns and articles 3.
    selector(words, wordsLayout, {"ModalVerbs", "Conjunctions", "Prepositions", "PronounsArticles"},
             __hinshiPopup, __hinshiTabView);
    __hinshiTabView->addWidget(choicePage(kModalVerbs, __hinshiTabView));
    auto* conjunctions = new QWidget(__hinshiTabView);
    auto* conjunctionsLayout = new QVBoxLayout(conjunctions);
    // A selector within a page of the outer selector; each has its own stack, so changing the word
    // kind leaves the chosen word alone.
    selector(conjunctions, conjunctionsLayout, {"and", "or"}, __conjunctionPopup, __conjunctionTabView);
    for (const QStringList& entries : kConjunctions)
        __conjunctionTabView->addWidget(choicePage(entries, __conjunctionTabView));
    __hinshiTabView->addWidget(conjunctions);
    auto* prepositions = new QWidget(__hinshiTabView);
    auto* prepositionsLayout = new QVBoxLayout(prepositions);
    selector(prepositions, prepositionsLayout, {"for", "at", "by", "in", "on"}, __prepositionPopup,
             __prepositionTabView);
    for (const QStringList& entries : kPrepositions)
        __prepositionTabView->addWidget(choicePage(entries, __prepositionTabView));
    __hinshiTabView->addWidget(prepositions);
    __hinshiTabView->addWidget(choicePage(kPronouns, __hinshiTabView));
    __mainTabView->addTab(words, text(QStringLiteral("WordsTab")));

    // Characters: the character classes and acronyms.
    auto* characters = choicePage(kCharacterClasses, nullptr);
    // The cast holds because choicePage gives its page a QFormLayout; the acronym row is added
    // below the rows already there.
    auto* charactersLayout = static_cast<QFormLayout*>(characters->layout());
    auto* matrix = new QButtonGroup(characters);
    auto* acronymRow = new QHBoxLayout;
    auto* cells = new QVBoxLayout;
    __acronym_sample_TabView = new QStackedWidget(characters);
    acronymRow->addLayout(cells);
    acronymRow->addWidget(__acronym_sample_TabView, 1);
    charactersLayout->addRow(text(kAcronym), acronymRow);
    // idClicked reports clicks only, and the id is the row number given in addButton, so it serves
    // both as the value to store and as the sample page.
    QObject::connect(matrix, &QButtonGroup::idClicked, characters, [this](int row) {
        if (showing_) return;
        acronym_ = row;
        // matrixChanged: the sample of the chosen row.
        __acronym_sample_TabView->setCurrentIndex(row);
    });

    // The choices' titles; a missing list leaves the pop-ups empty.
    const wb::PlistDict list = yakuModeList();
    // Filled here in one pass over all pages, so the resource is read once for the whole view. The
    // held choices do not change, as adding items emits no activated.
    for (auto it = popups_.cbegin(); it != popups_.cend(); ++it) it.value()->addItems(titlesOf(list, it.key()));
    const QStringList acronyms = titlesOf(list, kAcronym);
    for (int row = 0; row < acronyms.size(); ++row) {
        auto* cell = new QRadioButton(acronyms[row], characters);
        cell->setObjectName(QStringLiteral("%1_%2").arg(kAcronym).arg(row));
        // The row is the button's id, the position in acronymCells_ and the page of its sample, so
        // the three have to be added together.
        matrix->addButton(cell, row);
        cells->addWidget(cell);
        acronymCells_.append(cell);
        __acronym_sample_TabView->addWidget(
            new QLabel(text(QStringLiteral("AcronymSample")).replace(QLatin1String("%@"), acronyms[row]), characters));
    }
    __mainTabView->addTab(characters, text(QStringLiteral("CharactersTab")));
    // Must come after the lists are filled: showValues compares each index with the pop-up's
    // count, and with empty pop-ups it would select nothing.
    showValues();
    return view;
}

// Shows the field for index 1 and hides it for any other. The typed text stays in texts_
// meanwhile, so going from 1 to 2 and back to 1 before a reload brings it up again.
void TRPageRenderEJ::userTextPopupChanged(const QString& entry) {
    QLineEdit* field = textFields_.value(entry);
    if (!field) return;
    const bool own = choices_.value(entry) == 1;
    field->setVisible(own);
    // The focus moves only after a pick by the user; showValues sets the visibility itself, so a
    // reload does not pull the cursor into a field.
    if (own) field->setFocus();
}

// Passes the held values to the widgets. Before makeView the maps and the cell list are empty and
// the memory box is null, so a call then does nothing.
void TRPageRenderEJ::showValues() {
    showing_ = true;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) it.value()->setChecked(switches_.value(it.key()));
    for (auto it = popups_.cbegin(); it != popups_.cend(); ++it) {
        // The number stays in choices_ even if the list lacks it. With 7 held and fewer than eight
        // items the pop-up selects nothing, and a commit still writes 7.
        const int index = choices_.value(it.key());
        // An index the list does not have selects nothing.
        it.value()->setCurrentIndex(index >= 0 && index < it.value()->count() ? index : -1);
    }
    for (auto it = textFields_.cbegin(); it != textFields_.cend(); ++it) {
        it.value()->setText(texts_.value(it.key()));
        it.value()->setVisible(choices_.value(it.key()) == 1);
    }
    for (int row = 0; row < acronymCells_.size(); ++row) {
        if (acronymCells_[row]) acronymCells_[row]->setChecked(row == acronym_);
    }
    // A number without a cell leaves the sample page where it is, and acronym_ keeps that number
    // for the commit.
    if (acronym_ >= 0 && acronym_ < acronymCells_.size()) __acronym_sample_TabView->setCurrentIndex(acronym_);
    if (__optionTranWithTM_CheckBox) {
        __optionTranWithTM_CheckBox->setChecked(tranWithTM_);
        // In a palette the memory option is hidden but still loaded and committed, so its stored
        // value is kept. The title is made together with the box, so the one null check covers
        // both.
        __optionTranWithTM_CheckBox->setVisible(!isPalette());
        __optionTranWithTM_Title->setVisible(!isPalette());
    }
    showing_ = false;
}

void TRPageRenderEJ::updateUI() {
    // Only the number 1 counts as on; another number, 2 for instance, shows as off and is stored
    // as off by the next commit.
    for (const QString& entry : switchEntries()) switches_.insert(entry, _pref->intForSection(kSection, entry) == 1);
    for (const QString& entry : choiceEntries()) choices_.insert(entry, _pref->intForSection(kSection, entry));
    for (const QString& entry : userTextEntries())
        texts_.insert(entry, _pref->stringForSection(kSection, textEntry(entry)));
    acronym_ = _pref->intForSection(kSection, kAcronym);
    tranWithTM_ = _pref->boolForSection(kSection, kTranWithTM);
    // Called once everything has been read, because it passes on all the held values, and the
    // visibility of a text field depends on its choice.
    showValues();
    TRPrefPane::updateUI();
}

void TRPageRenderEJ::commitDisplayedValues() {
    for (const QString& entry : switchEntries()) _pref->setBool(switches_.value(entry), kSection, entry);
    for (const QString& entry : choiceEntries()) _pref->setInt(choices_.value(entry), kSection, entry);
    for (const QString& entry : userTextEntries()) {
        // The own text counts only with item 1. With choice 2 an empty text is stored over the old
        // one, although texts_ still holds what was typed.
        const QString own = choices_.value(entry) == 1 ? texts_.value(entry) : QString();
        _pref->setObject(wb::PlistValue(own), kSection, textEntry(entry));
    }
    _pref->setInt(acronym_, kSection, kAcronym);
    _pref->setBool(tranWithTM_, kSection, kTranWithTM);
    TRPrefPane::commitDisplayedValues();
}

void TRPageRenderEJ::revertToDefault() {
    // Goes entry by entry, so a key of the section that is not in allEntries is left as it is.
    for (const QString& entry : allEntries()) _pref->setDefaultObjectForSection(kSection, entry);
    TRPrefPane::revertToDefault();
}

// Setting the pop-ups is enough, since each moves its own stack through the selector's connection.
// The null checks allow a call before the view is made.
void TRPageRenderEJ::resetUI() {
    for (QComboBox* popup : {__hinshiPopup.data(), __conjunctionPopup.data(), __prepositionPopup.data()})
        if (popup) popup->setCurrentIndex(0);
    if (__mainTabView) __mainTabView->setCurrentIndex(0);
}

void TRPageRenderEJ::saveUI() {
    // Without a view there is nothing to read, and a state saved earlier is kept. The other
    // widgets need no check, as makeView creates them all along with the tabs.
    if (!__mainTabView) return;
    __saveUISettingDict = wb::PlistDict();
    __saveUISettingDict.insert(QStringLiteral("hinshiPopup"), qint64(__hinshiPopup->currentIndex()));
    __saveUISettingDict.insert(QStringLiteral("conjunctionPopup"), qint64(__conjunctionPopup->currentIndex()));
    __saveUISettingDict.insert(QStringLiteral("prepositionPopup"), qint64(__prepositionPopup->currentIndex()));
    __saveUISettingDict.insert(QStringLiteral("hinshiTabView"), qint64(__hinshiTabView->currentIndex()));
    __saveUISettingDict.insert(QStringLiteral("conjunctionTabView"), qint64(__conjunctionTabView->currentIndex()));
    __saveUISettingDict.insert(QStringLiteral("prepositionTabView"), qint64(__prepositionTabView->currentIndex()));
    __saveUISettingDict.insert(QStringLiteral("mainTabView"), qint64(__mainTabView->currentIndex()));
}

void TRPageRenderEJ::restoreUI() {
    // An empty dictionary means that nothing was saved; going on would read missing keys and lose
    // the present pages.
    if (!__mainTabView || __saveUISettingDict.isEmpty()) return;
    const auto saved = [this](const char* key) {
        return int(__saveUISettingDict.value(QString::fromLatin1(key)).toInt());
    };
    // Each pop-up already moves its stack when its index changes; the stacks are then set from
    // their own saved numbers. With hinshiPopup saved as 2, the prepositions' page is in front
    // after this line.
    __hinshiPopup->setCurrentIndex(saved("hinshiPopup"));
    __conjunctionPopup->setCurrentIndex(saved("conjunctionPopup"));
    __prepositionPopup->setCurrentIndex(saved("prepositionPopup"));
    __hinshiTabView->setCurrentIndex(saved("hinshiTabView"));
    __conjunctionTabView->setCurrentIndex(saved("conjunctionTabView"));
    __prepositionTabView->setCurrentIndex(saved("prepositionTabView"));
    __mainTabView->setCurrentIndex(saved("mainTabView"));
}
