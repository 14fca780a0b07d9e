/*
 * Builds the registration dialog's controls in code and moves their state to and from the model.
 * User edits run through fromControls, the model's GetSetting and refresh, either here in
 * detailChanged or in the dialog's own handlers. The flag updating_ is set while the controls are
 * being filled, so that the signals this causes are not taken for user input. Slots, patterns,
 * locations and lines count from 1 in the model, while pages, pop-up items and list rows count
 * from 0, hence the many steps of one. Opening restores the kept frame or centres the window, and
 * endModal stores the frame again.
 */
#include "wb/je/trdicmain_je_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/dictionary/trdicfeatlist.h"
#include "wb/je/trdicmain_je.h"
#include "wb/string_tables.h"
#include "wb/user_defaults.h"

namespace wb::je {

namespace {

const QString kFrameName = QStringLiteral("DicRegWindow");

QString dicReg(const char* key) { return localizedString(QStringLiteral("DicReg"), QString::fromLatin1(key)); }

QPushButton* button(const QString& title, QWidget* parent) {
    auto* b = new QPushButton(title, parent);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
    // press whichever has the focus; the default is set by setDefaultButton alone.
    b->setAutoDefault(false);
    return b;
}

QString q(const std::string& sjis) { return NSStringWithStdString(sjis); }
std::string s(const QString& text) { return StdStringWithNSString(text); }

QComboBox* popupOf(const CodeTable& table, QWidget* parent) {
    auto* box = new QComboBox(parent);
    // Items follow the table's order, so an item's index is also its table row; fromControls
    // passes that index straight to the model.
    for (const auto& row : table) box->addItem(q(row.label));
    return box;
}

// What the English form fields hold: a noun's plural, a verb's four forms, an adjective's
// comparative and superlative.
const char* const* formNames(int fields) {
    static const char* const noun[] = {"複数形", "", "", ""};
    static const char* const verb[] = {"過去形", "過去分詞", "三人称単数現在", "現在分詞"};
    static const char* const adjective[] = {"比較級", "最上級", "", ""};
    // The field count picks the set: 4 gives the verb names, 2 the adjective names, anything else
    // the noun names. Each set has four entries, so indexes 0 to 3 are valid for all of them.
    return fields == 4 ? verb : fields == 2 ? adjective : noun;
}

void setText(QLineEdit* field, const QString& text) {
    // QLineEdit::setText moves the cursor to the end even when the text is the same. As refresh
    // runs after each keystroke, typing in the middle of a word would otherwise throw the cursor
    // out of place.
    if (field->text() != text) field->setText(text);
}

}  // namespace

TRDicMainJEWindow::TRDicMainJEWindow(TRDicMain& dialog, TRDicMainJE& model) : dialog_(dialog), model_(model) {
    setObjectName(QStringLiteral("TRDicRegJE"));
    // Building already reads labels and feature views from the model, so the model has to be
    // complete before the window is made.
    build();
}

TRDicMainJEWindow::~TRDicMainJEWindow() = default;

// Creates the controls first and connects them afterwards. Line edits report through textEdited
// and pop-ups through activated, which fire for the user's actions but not for setText or
// setCurrentIndex. Check boxes use toggled, which also fires when refresh sets them; those
// handlers rely on the updating_ test in detailChanged.
void TRDicMainJEWindow::build() {
    auto* outer = new QVBoxLayout(this);
    auto* words = new QFormLayout;
    dicName_ = new QLabel(this);
    headword_ = new QLineEdit(this);
    // The validator is a child of its field and is deleted with it.
    headword_->setValidator(new TRTextLimitFormatter(static_cast<int>(kHeadwordLimit), headword_));
    lookUp_ = button(dicReg("Look up"), this);
    auto* headwordRow = new QHBoxLayout;
    headwordRow->addWidget(headword_, 1);
    headwordRow->addWidget(lookUp_);
    translation_ = new QLineEdit(this);
    translation_->setValidator(new TRTextLimitFormatter(static_cast<int>(kTranslationLimit), translation_));
    hinshi_ = new QComboBox(this);
    // The product's comma-separated names label the slots. The item count comes from the table,
    // not from this list, so a shorter list leaves the later items with their table labels and the
    // index still matches the slot less one.
    const QStringList names = localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(u',');
    for (size_t i = 0; i < jePosTbl().size(); ++i)
        hinshi_->addItem(static_cast<int>(i) < names.size() ? names[static_cast<int>(i)] : q(jePosTbl()[i].label));
    katsuyo_ = new QComboBox(this);
    words->addRow(dicReg("User dictionary:"), dicName_);
    words->addRow(dicReg("Headword:"), headwordRow);
    words->addRow(dicReg("Part of speech:"), hinshi_);
    words->addRow(QStringLiteral("活用型"), katsuyo_);
    words->addRow(dicReg("Translation:"), translation_);
    outer->addLayout(words);

    auto* formBox = new QHBoxLayout;
    // All four fields are made once; refresh hides those that the current slot does not use.
    for (auto& f : forms_) {
        f = new QLineEdit(this);
        f->setValidator(new TRTextLimitFormatter(static_cast<int>(kFormLimit), f));
        formBox->addWidget(f);
        connect(f, &QLineEdit::textEdited, this, [this] { dialog_.controlTextDidChange(false); });
    }
    outer->addLayout(formBox);
    list_ = new QListWidget(this);
    list_->setMinimumHeight(90);
    outer->addWidget(list_);
    insertFirst_ = new QCheckBox(dicReg("Insert at the top"), this);
    insertFirst_->setChecked(true);
    outer->addWidget(insertFirst_);
    auto* buttons = new QHBoxLayout;
    register_ = button(dicReg("Register"), this);
    replace_ = button(dicReg("Replace"), this);
    deleteLine_ = button(dicReg("Delete line"), this);
    deleteHeadword_ = button(dicReg("Delete headword"), this);
    layout_ = button(dicReg("Detailed registation"), this);
    close_ = button(dicReg("Close"), this);
    for (QPushButton* b : {register_, replace_, deleteLine_, deleteHeadword_, layout_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    outer->addLayout(buttons);

    // The detailed layout: the slot's detail view, the fragments and the source line.
    bottom_ = new QWidget(this);
    auto* lower = new QVBoxLayout(bottom_);
    lower->setContentsMargins(0, 0, 0, 0);
    details_ = new QStackedWidget(bottom_);
    // The order of the pages is fixed: refresh shows page fCurSubView - 1. The last two calls also
    // depend on it, because buildParticle tells its slot from the number of pages already added.
    details_->addWidget(buildNoun());
    details_->addWidget(buildVerb());
    details_->addWidget(buildAdjective());
    details_->addWidget(buildAdverb());
    details_->addWidget(buildParticle());
    details_->addWidget(buildParticle());
    lower->addWidget(details_);
    // The detail area is as tall as the slot shown, not as the tallest slot.
    const auto fitPage = [this](int shown) {
        // A stacked widget asks for the room of its largest page. Giving the hidden pages the
        // Ignored policy takes them out of that sum, so only the page shown sets the height.
        for (int i = 0; i < details_->count(); ++i)
            details_->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                               i == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        if (QDialog::isVisible()) adjustSize();
    };
    // Adding the first page made it current before the connection below existed, so the first fit
    // is done by hand.
    fitPage(0);
    connect(details_, &QStackedWidget::currentChanged, this, fitPage);
    reg1_ = new QLineEdit(bottom_);
    reg2_ = new QLineEdit(bottom_);
    // The fragments are for display: refresh fills them, and fromControls does not read them.
    reg1_->setEnabled(false);
    reg2_->setEnabled(false);
    source_ = new QLineEdit(bottom_);
    source_->setValidator(new TRTextLimitFormatter(static_cast<int>(kSourceLimit), source_));
    reset_ = button(QStringLiteral("リセット"), bottom_);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(source_, 1);
    sourceRow->addWidget(reset_);
    auto* lines = new QFormLayout;
    lines->addRow(QStringLiteral("+"), reg1_);
    lines->addRow(QStringLiteral("="), reg2_);
    lines->addRow(dicReg("Source line:"), sourceRow);
    lower->addLayout(lines);
    outer->addWidget(bottom_);
    // Starts in the short layout; setDetailed shows this part.
    bottom_->hide();
    outer->addStretch(1);

    connect(headword_, &QLineEdit::textEdited, this, [this] { dialog_.controlTextDidChange(false); });
    connect(headword_, &QLineEdit::editingFinished, this, [this] { dialog_.OnKillfocusJword(); });
    connect(translation_, &QLineEdit::textEdited, this, [this] { dialog_.controlTextDidChange(true); });
    connect(translation_, &QLineEdit::editingFinished, this, [this] { dialog_.OnKillfocusEword(); });
    connect(hinshi_, &QComboBox::activated, this, [this](int index) { dialog_.OnSelchangeHinshi(index); });
    connect(katsuyo_, &QComboBox::activated, this, [this](int index) {
        // The item's data is the row in the conjugation table. The index would be wrong here,
        // since the pop-up may list only some of the table's rows.
        if (auto* k = model_.KatsuyoView(model_.fCurSubView - 1)) k->OnSelendokDicCmbKatsuyou(katsuyo_->itemData(index).toInt());
        detailChanged();
    });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // Filling or clearing the list from code also changes the selection; only a change made by
        // the user is passed on.
        if (!updating_) dialog_.postChanged();
    });
    connect(source_, &QLineEdit::textEdited, this, [this] {
        // Only the source is stored. The dialog then works out whether the line is now being
        // edited directly.
        model_.source = s(source_->text());
        dialog_.OnUpdateDicSrc();
    });
    connect(lookUp_, &QPushButton::clicked, this, [this] { dialog_.OnSanshouButton(); });
    connect(register_, &QPushButton::clicked, this, [this] { dialog_.OnOK(); });
    connect(replace_, &QPushButton::clicked, this, [this] { dialog_.OnReplace(); });
    connect(deleteLine_, &QPushButton::clicked, this, [this] { dialog_.OnDel(); });
    connect(deleteHeadword_, &QPushButton::clicked, this, [this] { dialog_.OnSakujo(); });
    connect(reset_, &QPushButton::clicked, this, [this] { dialog_.OnDicReset(); });
    connect(layout_, &QPushButton::clicked, this, [this] { dialog_.OnShousai(); });
    connect(close_, &QPushButton::clicked, this, [this] { dialog_.close(); });
}

QWidget* TRDicMainJEWindow::buildNoun() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    layout->addRow(q(model_.noun().fImisoseiVw.label()), featureBox(&model_.noun().fImisoseiVw, page));
    // These tables, the titles and the model's fOptSetPopup share one index. For k = 2 that is the
    // gender table, the title 性, check box tag 1012, pop-up tag 1022 and fOptSetPopup[2]; a change
    // of order has to be made in all of them.
    const CodeTable* tables[] = {&jeNounType(), &jeNinshou(), &jeGender(), &jeKanshi()};
    const char* titles[] = {"名詞種別", "人称", "性", "冠詞"};
    for (int k = 0; k < 4; ++k) {
        auto* check = new QCheckBox(QString::fromUtf8(titles[k]), page);
        check->setProperty("tag", 1010 + k);
        auto* popup = popupOf(*tables[k], page);
        popup->setProperty("tag", 1020 + k);
        nounChecks_[static_cast<size_t>(k)] = check;
        nounPopups_[static_cast<size_t>(k)] = popup;
        layout->addRow(check, popup);
        connect(check, &QCheckBox::toggled, this, [this] { detailChanged(); });
        connect(popup, &QComboBox::activated, this, [this] { detailChanged(); });
    }
    auto* cells = new QHBoxLayout;
    kasan_ = new QButtonGroup(page);
    const auto& t = jeKasan();
    // The cells are not in table order: the first shows table row 1, the second row 2 and the
    // third row 0. The tag, not the position, is what the model receives.
    const std::pair<int, const CodeRow*> kasanCells[] = {{1000, &t[1]}, {1001, &t[2]}, {1002, &t[0]}};
    for (const auto& [tag, row] : kasanCells) {
        auto* cell = new QRadioButton(q(row->label), page);
        kasan_->addButton(cell, tag);
        cells->addWidget(cell);
    }
    connect(kasan_, &QButtonGroup::idClicked, this, [this] { detailChanged(); });
    layout->addRow(QStringLiteral("可算"), cells);
    const char* particles[] = {"DE", "NI"};
    for (int k = 0; k < 2; ++k) {
        auto* check = new QCheckBox(QString::fromLatin1(particles[k]), page);
        auto* edit = new QLineEdit(page);
        edit->setValidator(new TRTextLimitFormatter(32, edit));
        joshiChecks_[static_cast<size_t>(k)] = check;
        joshiEdits_[static_cast<size_t>(k)] = edit;
        layout->addRow(check, edit);
        // A toggle matters at once, because the refresh that follows enables or disables the edit
        // field beside it.
        connect(check, &QCheckBox::toggled, this, [this] { detailChanged(); });
        connect(edit, &QLineEdit::textEdited, this, [this] { detailChanged(); });
    }
    return page;
}

QWidget* TRDicMainJEWindow::buildVerb() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    verbPattern_ = new QComboBox(page);
    // Patterns are numbered from 1 and pop-up items from 0, so pattern 1 is item 0; the handler
    // below adds the one back and refresh takes it off.
    for (int n = 1; n <= patternCount(verbPat()); ++n) {
        QString title;
        // The title is the labels of the pattern's case slots run together. Entries of 0 or less
        // name no slot and are left out.
        for (short index : verbPat()[static_cast<size_t>(n)])
            if (index > 0) title += q(model_.verb().wordProp(index)->label());
        verbPattern_->addItem(title);
    }
    passive_ = new QCheckBox(QStringLiteral("受動態"), page);
    auto* left = new QPushButton(QStringLiteral("1⇔2"), page);
    auto* right = new QPushButton(QStringLiteral("2⇔3"), page);
    layout->addRow(QStringLiteral("パターン"), verbPattern_);
    // The passive check box with the buttons that exchange the case slots.
    auto* swaps = new QHBoxLayout;
    swaps->addWidget(passive_);
    swaps->addStretch(1);
    swaps->addWidget(left);
    swaps->addWidget(right);
    layout->addRow(swaps);
    addLocations(model_.verb(), layout, page);
    connect(verbPattern_, &QComboBox::activated, this, [this](int index) {
        model_.verb().selectPattern(index + 1);
        detailChanged();
    });
    connect(passive_, &QCheckBox::toggled, this, [this] { detailChanged(); });
    connect(left, &QPushButton::clicked, this, [this] {
        // The exchange changes the order of the slots in the model only; the refresh inside
        // detailChanged then gives each location box its new view.
        model_.verb().ExchangePriority(1, 2);
        detailChanged();
    });
    connect(right, &QPushButton::clicked, this, [this] {
        model_.verb().ExchangePriority(2, 3);
        detailChanged();
    });
    return page;
}

QWidget* TRDicMainJEWindow::buildAdjective() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    adjPattern_ = new QComboBox(page);
    // Numbered as in the verb's pop-up: pattern 1 is item 0.
    for (int n = 1; n <= patternCount(adjPat()); ++n) {
        QString title;
        for (short index : adjPat()[static_cast<size_t>(n)])
            if (index > 0) title += q(model_.adj().wordProp(index)->label());
        adjPattern_->addItem(title);
    }
    layout->addRow(QStringLiteral("パターン"), adjPattern_);
    addLocations(model_.adj(), layout, page);
    connect(adjPattern_, &QComboBox::activated, this, [this](int index) {
        model_.adj().selectPattern(index + 1);
        detailChanged();
    });
    // The check boxes get tags 3000 and 3001 and the pop-ups 3002 and 3003, so a third option
    // would need new tag ranges. The index k is also that of the model's fOptSetPopup.
    const CodeTable* tables[] = {&jeYouhou(), &jeShuushokuPos()};
    const char* titles[] = {"用法", "修飾位置"};
    for (int k = 0; k < 2; ++k) {
        auto* check = new QCheckBox(QString::fromUtf8(titles[k]), page);
        check->setProperty("tag", 3000 + k);
        auto* popup = popupOf(*tables[k], page);
        popup->setProperty("tag", 3002 + k);
        adjChecks_[static_cast<size_t>(k)] = check;
        adjPopups_[static_cast<size_t>(k)] = popup;
        layout->addRow(check, popup);
        connect(check, &QCheckBox::toggled, this, [this] { detailChanged(); });
        connect(popup, &QComboBox::activated, this, [this] { detailChanged(); });
    }
    return page;
}

QWidget* TRDicMainJEWindow::buildAdverb() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    auto* cells = new QHBoxLayout;
    target_ = new QButtonGroup(page);
    // The first four table rows become the cells with ids 4000 to 4003. The same ids go to the
    // model's cluster, and as they are all positive, the -1 of an empty group can be told apart.
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QRadioButton(q(jeKakarisaki()[static_cast<size_t>(i)].label), page);
        target_->addButton(cell, 4000 + i);
        cells->addWidget(cell);
    }
    connect(target_, &QButtonGroup::idClicked, this, [this] { detailChanged(); });
    layout->addRow(QStringLiteral("係り先"), cells);
    // As on the adjective page, k ties together the table, the title, the tags and the model's
    // option.
    const CodeTable* tables[] = {&jeKoou(), &jeSeiseiPos()};
    const char* titles[] = {"呼応", "生成位置"};
    for (int k = 0; k < 2; ++k) {
        auto* check = new QCheckBox(QString::fromUtf8(titles[k]), page);
        check->setProperty("tag", 4010 + k);
        auto* popup = popupOf(*tables[k], page);
        popup->setProperty("tag", 4012 + k);
        advChecks_[static_cast<size_t>(k)] = check;
        advPopups_[static_cast<size_t>(k)] = popup;
        layout->addRow(check, popup);
        connect(check, &QCheckBox::toggled, this, [this] { detailChanged(); });
        connect(popup, &QComboBox::activated, this, [this] { detailChanged(); });
    }
    return page;
}

QWidget* TRDicMainJEWindow::buildParticle() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    // Each page is added after its builder returns, so four pages exist on the first call, which
    // gives slot 5, and five on the second, which gives slot 6.
    TNounPropertyView& features = model_.joshi(details_->count() == 4 ? 5 : 6).fImisoseiVw;
    layout->addRow(q(features.label()), featureBox(&features, page));
    return page;
}

// Makes the list with its two buttons and records them in featureBoxes_. The view may be null: a
// location's box gets its view from refresh. The returned widget belongs to the given parent.
QWidget* TRDicMainJEWindow::featureBox(TNounPropertyView* view, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(box);
    list->setMaximumHeight(44);
    auto* add = new QPushButton(QStringLiteral("追加"), box);
    add->setAutoDefault(false);
    auto* remove = new QPushButton(QStringLiteral("削除"), box);
    remove->setAutoDefault(false);
    remove->setEnabled(false);
    layout->addWidget(list, 1);
    layout->addWidget(add);
    layout->addWidget(remove);
    // The handlers keep this index rather than a reference, because a later push_back may move the
    // entries. The index stays right as long as entries are neither removed nor reordered.
    const size_t at = featureBoxes_.size();
    featureBoxes_.push_back({view, list, add, remove, box});
    // A feature chosen in the program's feature window; the line is rebuilt after a cancel too.
    connect(add, &QPushButton::clicked, this, [this, at] {
        // The view is looked up at the time of the click, since a location's box shows another
        // view when the pattern changes.
        TNounPropertyView* shown = featureBoxes_[at].view;
        if (!shown) return;
        TRDicFeatList& features = TRDicFeatList::sharedInstanse();
        if (features.showDialog() == TRDicFeatList::kOK) {
            const QString name = features.selectedFeatString();
            // The chosen name goes into the model's view; the list itself is filled by the refresh
            // that follows.
            if (!name.isEmpty()) shown->OnAddFeat(s(name));
        }
        detailChanged();
    });
    connect(list, &QListWidget::currentRowChanged, this, [this, at](int row) {
        const FeatureBox& b = featureBoxes_[at];
        // Clearing and refilling the list also moves its current row. Without this test those
        // moves would overwrite the selection held by the model.
        if (updating_ || !b.view) return;
        b.view->list().select(row);
        b.remove->setEnabled(b.view->list().canDelete());
    });
    connect(remove, &QPushButton::clicked, this, [this, at] {
        // The item to delete is the one selected in the model, which the row handler above keeps
        // in step with the list.
        if (TNounPropertyView* shown = featureBoxes_[at].view) shown->list().DelListItem();
        detailChanged();
    });
    return box;
}

void TRDicMainJEWindow::addLocations(TDetailSettingView& owner, QFormLayout* layout, QWidget* page) {
    // Locations 1 to 3 hold the case slots of the pattern, in their order.
    for (int location = 1; location <= 3; ++location) {
        auto* label = new QLabel(page);
        QWidget* box = featureBox(nullptr, page);
        // The last entry is the one that featureBox has just added, so these fields must be set
        // before another box is made.
        featureBoxes_.back().owner = &owner;
        featureBoxes_.back().location = location;
        featureBoxes_.back().label = label;
        layout->addRow(label, box);
    }
}

QListWidget* TRDicMainJEWindow::featureList(const TNounPropertyView& view) const {
    // Compares addresses. A view in a case slot is found only while a location shows it, so the
    // answer is null for a slot that the current pattern leaves out.
    for (const auto& b : featureBoxes_)
        if (b.view == &view) return b.list;
    return nullptr;
}

QPushButton* TRDicMainJEWindow::featureAddButton(const TNounPropertyView& view) const {
    for (const auto& b : featureBoxes_)
        if (b.view == &view) return b.add;
    return nullptr;
}

// Slots count from 1: slot 1 is page 0.
QWidget* TRDicMainJEWindow::detailPage(int slot) const { return details_->widget(slot - 1); }

bool TRDicMainJEWindow::restoreFrame() {
    const QByteArray frame = UserDefaults::standard().windowFrame(kFrameName);
    // False both when no frame is kept and when Qt cannot use the stored bytes; place then centres
    // the window.
    return !frame.isEmpty() && restoreGeometry(frame);
}

void TRDicMainJEWindow::saveFrame() { UserDefaults::standard().setWindowFrame(kFrameName, saveGeometry()); }

void TRDicMainJEWindow::detailChanged() {
    // Stops the signals that refresh itself causes; without it each check box set from the model
    // would start another round.
    if (updating_) return;
    fromControls();
    model_.GetSetting();
    refresh();
    dialog_.detailChanged();
}

// The controls into the model.
void TRDicMainJEWindow::fromControls() {
    // Halfway through a refresh some controls still show old values, and reading them back would
    // spoil the model.
    if (updating_) return;
    // The source line, the part of speech, the patterns and the feature lists are not read here,
    // because their own handlers put changes into the model or the dialog directly.
    model_.midashi = s(headword_->text());
    model_.yakugo = s(translation_->text());
    model_.insertFirst = insertFirst_->isChecked();
    // The form fields are shared by the slots, so their texts go to the current slot's forms only.
    // This has to run before the slot changes.
    if (auto* inf = model_.InflectsView(model_.fCurSubView - 1))
        for (int i = 0; i < inf->fieldCount(); ++i) inf->SetInfEditText(i, s(forms_[static_cast<size_t>(i)]->text()));
    // The option controls of noun, verb, adjective and adverb are read whether their page is shown
    // or not. That does no harm once refresh has filled them, since a hidden page then hands back
    // what the model gave it.
    auto& n = model_.noun();
    for (size_t k = 0; k < 4; ++k) {
        n.fOptSetPopup[k].select(nounPopups_[k]->currentIndex());
        n.fOptSetPopup[k].setChecked(nounChecks_[k]->isChecked());
    }
    // The group answers -1 while no cell is checked; the tags start at 1000, so this test leaves
    // the model's choice alone in that case.
    if (kasan_->checkedId() > 0) n.fKasanCluster->selectTag(kasan_->checkedId());
    for (size_t k = 0; k < 2; ++k) {
        n.fJoshiCheck[k] = joshiChecks_[k]->isChecked();
        n.fJoshiEdit[k] = s(joshiEdits_[k]->text());
    }
    model_.verb().fJudoutai = passive_->isChecked();
    for (size_t k = 0; k < 2; ++k) {
        model_.adj().fOptSetPopup[k].select(adjPopups_[k]->currentIndex());
        model_.adj().fOptSetPopup[k].setChecked(adjChecks_[k]->isChecked());
        model_.adv().fOptSetPopup[k].select(advPopups_[k]->currentIndex());
        model_.adv().fOptSetPopup[k].setChecked(advChecks_[k]->isChecked());
    }
    if (target_->checkedId() > 0) model_.adv().fKakarisakiCluster->selectTag(target_->checkedId());
}

// The model into the controls.
void TRDicMainJEWindow::refresh() {
    // Set for the whole refill. It is simply cleared at the end, so refresh must not be called
    // from within itself.
    updating_ = true;
    setText(headword_, q(model_.midashi));
    setText(translation_, q(model_.yakugo));
    hinshi_->setCurrentIndex(model_.fCurSubView - 1);
    details_->setCurrentIndex(model_.fCurSubView - 1);
    // The pop-up is filled anew each time because the rows offered depend on the slot. Each item
    // carries its table row as data: if rows 3 and 5 are offered they are items 0 and 1, and
    // choosing the second hands 5 to the model.
    katsuyo_->clear();
    if (TKatsuyoView* k = model_.KatsuyoView(model_.fCurSubView - 1); k && k->table()) {
        for (int row : k->items()) katsuyo_->addItem(q((*k->table())[static_cast<size_t>(row)].label), row);
        // When the current row is not among those offered, findData gives -1 and the pop-up shows
        // no choice.
        katsuyo_->setCurrentIndex(katsuyo_->findData(k->GetCurIndex()));
        katsuyo_->setEnabled(conjugationArea_ && k->enabled());
    } else {
        katsuyo_->setEnabled(false);
    }
    TInflectsViewJE* inf = model_.InflectsView(model_.fCurSubView - 1);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* f = forms_[static_cast<size_t>(i)];
        // An adjective has two forms, so fields 0 and 1 are shown with their names while 2 and 3
        // are hidden and emptied. A slot without forms hides all four.
        const bool used = inf && i < inf->fieldCount();
        f->setVisible(used);
        f->setPlaceholderText(used ? QString::fromUtf8(formNames(inf->fieldCount())[i]) : QString());
        setText(f, used ? q(inf->field(i)) : QString());
    }
    auto& n = model_.noun();
    for (size_t k = 0; k < 4; ++k) {
        nounChecks_[k]->setChecked(n.fOptSetPopup[k].checked());
        nounPopups_[k]->setCurrentIndex(n.fOptSetPopup[k].selected());
        // An option's pop-up can be used only while its check box is on.
        nounPopups_[k]->setEnabled(n.fOptSetPopup[k].checked());
    }
    // No cell has the id when the model's choice is none of the tags; the cell checked before then
    // stays checked.
    if (QAbstractButton* cell = kasan_->button(n.fKasanCluster->GetCurrentChoice())) cell->setChecked(true);
    for (size_t k = 0; k < 2; ++k) {
        joshiChecks_[k]->setChecked(n.fJoshiCheck[k]);
        setText(joshiEdits_[k], q(n.fJoshiEdit[k]));
        joshiEdits_[k]->setEnabled(n.fJoshiCheck[k]);
    }
    for (auto& b : featureBoxes_) {
        if (b.owner) {
            // Location 2 reads priority()[1]. An entry of 0 or less means that the pattern has no
            // slot for this place, and the label and box are hidden together.
            const int index = b.owner->priority()[static_cast<size_t>(b.location - 1)];
            b.view = index > 0 ? b.owner->wordProp(index) : nullptr;
            b.label->setText(b.view ? q(b.view->label()) : QString());
            b.label->setVisible(b.view != nullptr);
            b.box->setVisible(b.view != nullptr);
        }
        // Cleared before the test for a view, so that a location without one keeps no items from
        // the last pattern.
        b.list->clear();
        if (!b.view) continue;
        for (int i = 0; i < b.view->GetCount(); ++i) {
            std::string item;
            b.view->list().GetItemText(i, item);
            b.list->addItem(q(item));
        }
        // Has to follow the filling, since a row can be made current only once it exists.
        b.list->setCurrentRow(b.view->list().selectedRow());
        b.add->setEnabled(b.view->list().canAdd());
        b.remove->setEnabled(b.view->list().canDelete());
    }
    // The model counts patterns from 1; pattern 3 is item 2.
    verbPattern_->setCurrentIndex(model_.verb().curSubView() - 1);
    passive_->setChecked(model_.verb().fJudoutai);
    adjPattern_->setCurrentIndex(model_.adj().curSubView() - 1);
    for (size_t k = 0; k < 2; ++k) {
        adjChecks_[k]->setChecked(model_.adj().fOptSetPopup[k].checked());
        adjPopups_[k]->setCurrentIndex(model_.adj().fOptSetPopup[k].selected());
        adjPopups_[k]->setEnabled(model_.adj().fOptSetPopup[k].checked());
        advChecks_[k]->setChecked(model_.adv().fOptSetPopup[k].checked());
        advPopups_[k]->setCurrentIndex(model_.adv().fOptSetPopup[k].selected());
        advPopups_[k]->setEnabled(model_.adv().fOptSetPopup[k].checked());
    }
    if (QAbstractButton* cell = target_->button(model_.adv().fKakarisakiCluster->GetCurrentChoice())) cell->setChecked(true);
    setText(reg1_, q(model_.reg1));
    setText(reg2_, q(model_.reg2));
    setText(source_, q(model_.source));
    QStringList rows;
    for (const auto& row : model_.lines) rows << q(row);
    // Leaves the list untouched when the rows are the same, which spares its scroll position in
    // the frequent refreshes.
    setLines(rows);
    // The selection mode must be set before the row below: in the NoSelection mode setCurrentRow
    // would not select it.
    setEnabled(Control::LineList, model_.linesEnabled);
    if (model_.fSelectedLine > 0 && model_.fSelectedLine <= list_->count())
        list_->setCurrentRow(model_.fSelectedLine - 1);
    else
        list_->clearSelection();
    reset_->setEnabled(model_.resetEnabled);
    updating_ = false;
}

void TRDicMainJEWindow::setConjugationAreaEnabled(bool on) {
    // Remembered because refresh sets the pop-up's state again and must not switch it on while the
    // source line is edited directly.
    conjugationArea_ = on;
    TKatsuyoView* k = model_.KatsuyoView(model_.fCurSubView - 1);
    // Turning the area on is not enough: the slot also needs a conjugation table and a view that
    // is itself enabled.
    katsuyo_->setEnabled(on && k && k->table() && k->enabled());
}

void TRDicMainJEWindow::setUserDicName(const QString& name) { dicName_->setText(name); }
QString TRDicMainJEWindow::headword() const { return headword_->text(); }
void TRDicMainJEWindow::setHeadword(const QString& text) { setText(headword_, text); }
QString TRDicMainJEWindow::translation() const { return translation_->text(); }
void TRDicMainJEWindow::setTranslation(const QString& text) { setText(translation_, text); }
QString TRDicMainJEWindow::source() const { return source_->text(); }
void TRDicMainJEWindow::setSource(const QString& text) { setText(source_, text); }

QString TRDicMainJEWindow::form(int i) const {
    // An index outside 0 to 3 gives an empty text here and is ignored by setForm and
    // setFormEnabled.
    return i >= 0 && i < 4 ? forms_[static_cast<size_t>(i)]->text() : QString();
}

void TRDicMainJEWindow::setForm(int i, const QString& text) {
    if (i >= 0 && i < 4) setText(forms_[static_cast<size_t>(i)], text);
}

void TRDicMainJEWindow::setFormLabels(const QStringList& labels) {
    // QStringList::value gives an empty text past the end, so a short list clears the remaining
    // labels.
    for (int i = 0; i < 4; ++i) forms_[static_cast<size_t>(i)]->setPlaceholderText(labels.value(i));
}

void TRDicMainJEWindow::setFormEnabled(int i, bool on) {
    if (i >= 0 && i < 4) forms_[static_cast<size_t>(i)]->setEnabled(on);
}

void TRDicMainJEWindow::setPartsOfSpeech(const QStringList& names) {
    hinshi_->clear();
    hinshi_->addItems(names);
}

void TRDicMainJEWindow::setPartOfSpeech(int index) {
    // Takes an index from 0 and moves the pop-up and the detail page together; the model's slot is
    // left as it is.
    hinshi_->setCurrentIndex(index);
    details_->setCurrentIndex(index);
}

void TRDicMainJEWindow::setLines(const QStringList& rows) {
    QStringList shown;
    for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
    // Equal rows are left in place, which keeps the selection and avoids needless signals.
    if (shown == rows) return;
    // Called from refresh and possibly on its own, so the earlier value is put back: within
    // refresh the flag has to stay set until the end.
    const bool was = updating_;
    updating_ = true;
    list_->clear();
    list_->addItems(rows);
    updating_ = was;
}

int TRDicMainJEWindow::selectedLine() const {
    // Asks for the selection, not the current row, because clearSelection leaves the current row
    // where it was.
    const QList<QListWidgetItem*> items = list_->selectedItems();
    return items.isEmpty() ? -1 : list_->row(items.first());
}

void TRDicMainJEWindow::deselectLines() {
    const bool was = updating_;
    // Clearing the selection here must not be reported to the dialog as a change by the user.
    updating_ = true;
    list_->clearSelection();
    updating_ = was;
}

QWidget* TRDicMainJEWindow::control(Control c) const {
    switch (c) {
    case Control::Headword: return headword_;
    case Control::Translation: return translation_;
    case Control::LookUp: return lookUp_;
    case Control::Register: return register_;
    case Control::Replace: return replace_;
    case Control::DeleteLine: return deleteLine_;
    case Control::DeleteHeadword: return deleteHeadword_;
    case Control::Source: return source_;
    case Control::PartOfSpeech: return hinshi_;
    case Control::LineList: return list_;
    case Control::Detail: return details_;
    // The forms are four fields, so no single widget stands for them. setEnabled and isEnabled
    // treat them apart, and setFocus does nothing for them.
    case Control::Forms: return nullptr;
    }
    return nullptr;
}

void TRDicMainJEWindow::setEnabled(Control c, bool on) {
    if (c == Control::Forms) {
        // Switches hidden fields too, so a field shown later for another slot already has the
        // right state.
        for (QLineEdit* f : forms_) f->setEnabled(on);
        return;
    }
    if (c == Control::LineList) {
        // The list stays readable; rows are selectable only while it is enabled.
        list_->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
        return;
    }
    if (QWidget* w = control(c)) w->setEnabled(on);
}

bool TRDicMainJEWindow::isEnabled(Control c) const {
    // The first field answers for the four, which setEnabled switches together.
    if (c == Control::Forms) return forms_[0]->isEnabled();
    // Matches setEnabled, which changes the list's selection mode and not its enabled state;
    // asking the widget itself would give the wrong answer.
    if (c == Control::LineList) return list_->selectionMode() != QAbstractItemView::NoSelection;
    const QWidget* w = control(c);
    return w && w->isEnabled();
}

void TRDicMainJEWindow::setDefaultButton(Control c) {
    // Goes through all the buttons so that the former default is cleared. A control that is not
    // one of them, such as Headword, leaves the dialog with no default button.
    for (QPushButton* b : {lookUp_, register_, replace_, deleteLine_, deleteHeadword_, layout_, close_})
        b->setDefault(b == control(c));
}

void TRDicMainJEWindow::setFocus(Control c) {
    if (QWidget* w = control(c)) w->setFocus(Qt::OtherFocusReason);
}

bool TRDicMainJEWindow::insertAtTop() const { return insertFirst_->isChecked(); }

void TRDicMainJEWindow::setDetailed(bool detailed, const QString& buttonTitle) {
    layout_->setText(buttonTitle);
    // Holds the top of the contents so that the window grows or shrinks downwards only. move()
    // expects the position of the frame, so the title bar's height is taken off: with contents at
    // 130 and the frame at 100 the bar is 30, and the frame goes back to 130 - 30 = 100.
    const int top = geometry().top();
    bottom_->setVisible(detailed);
    adjustSize();
    if (QDialog::isVisible()) move(x(), top - (geometry().top() - y()));
}

void TRDicMainJEWindow::endEditing() {
    // Sends the signal by hand, because the focus does not leave the field. The handlers for
    // leaving the headword or the translation then run as if it had.
    if (auto* line = qobject_cast<QLineEdit*>(focusWidget())) emit line->editingFinished();
}

void TRDicMainJEWindow::place(QWidget* over) {
    // The one dialog outlives the window it was opened over: it is parentless, placed where
    // it last was, else over that window (or the screen's middle).
    if (restoreFrame()) return;
    if (over)
        move(over->geometry().center() - rect().center());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TRDicMainJEWindow::runModal(QWidget* parent) {
    place(parent);
    setWindowModality(Qt::ApplicationModal);
    // Returns only when the dialog ends, which endModal brings about through done().
    exec();
}

void TRDicMainJEWindow::runSheet(QWidget* window) {
    // A sheet stands in as a window modal to the whole program: the caller's end runs when
    // it closes.
    place(window);
    setWindowModality(Qt::ApplicationModal);
    open();
}

void TRDicMainJEWindow::endModal() {
    // The frame is stored while the window is still up, so the next opening finds it where the
    // user left it.
    saveFrame();
    done(0);
}

void TRDicMainJEWindow::reject() {
    // Escape and the close box end the dialog as its Close button does.
    if (dialog_.isOpen())
        dialog_.close();
    else
        QDialog::reject();
}

void TRDicMainJEWindow::closeEvent(QCloseEvent* event) {
    // The dialog may refuse to close; the event is then ignored and the window stays open. Once
    // the dialog is no longer open, the event is accepted without asking it again.
    if (dialog_.isOpen() && !dialog_.close()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace wb::je
