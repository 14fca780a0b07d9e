#include "wb/je/trdicmain_je_window.h"

#include <QButtonGroup>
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
#include "wb/je/dicreg_engine.h"
#include "wb/string_tables.h"
#include "wb/trtranmanager_dict.h"
#include "wb/user_defaults.h"

namespace wb::je {

namespace {

DicBuffer* engineBuffer() {
    static const std::unique_ptr<DicBuffer> buffer = makeEngineDicBuffer();
    return buffer.get();
}

QString q(const std::string& sjis) { return NSStringWithStdString(sjis); }
std::string s(const QString& text) { return StdStringWithNSString(text); }

QComboBox* popupOf(const CodeTable& table, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const auto& row : table) box->addItem(q(row.label));
    return box;
}

void setText(QLineEdit* field, const QString& text) {
    if (field->text() != text) field->setText(text);
}

}  // namespace

TRDicMainJEWindow& TRDicMainJEWindow::sharedInstanse() {
    static TRDicMainJEWindow* shared = new TRDicMainJEWindow();
    return *shared;
}

TRDicMainJEWindow::TRDicMainJEWindow() : TRDicMainJE(engineBuffer()) {
    setObjectName(QStringLiteral("TRDicRegJE"));
    notRegisteredFormat = s(localizedString(QStringLiteral("DicReg"),
                                            QStringLiteral("Entry %@ isn't registered with a user's dictionary"))
                                .replace(QStringLiteral("%@"), QStringLiteral("%s")));
    build();
    selectSlot(1);
    refresh();
}

TRDicMainJEWindow::~TRDicMainJEWindow() = default;

void TRDicMainJEWindow::build() {
    auto* outer = new QVBoxLayout(this);
    auto* words = new QFormLayout;
    headword_ = new QLineEdit(this);
    headword_->setValidator(new TRTextLimitFormatter(static_cast<int>(kHeadwordLimit), headword_));
    translation_ = new QLineEdit(this);
    translation_->setValidator(new TRTextLimitFormatter(static_cast<int>(kTranslationLimit), translation_));
    hinshi_ = new QComboBox(this);
    const QStringList names = localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(u',');
    for (size_t i = 0; i < jePosTbl().size(); ++i)
        hinshi_->addItem(static_cast<int>(i) < names.size() ? names[static_cast<int>(i)] : q(jePosTbl()[i].label));
    katsuyo_ = new QComboBox(this);
    words->addRow(QStringLiteral("見出し語"), headword_);
    words->addRow(QStringLiteral("品詞"), hinshi_);
    words->addRow(QStringLiteral("活用型"), katsuyo_);
    words->addRow(QStringLiteral("訳語"), translation_);
    outer->addLayout(words);

    details_ = new QStackedWidget(this);
    details_->addWidget(buildNoun());
    details_->addWidget(buildVerb());
    details_->addWidget(buildAdjective());
    details_->addWidget(buildAdverb());
    details_->addWidget(buildParticle());
    details_->addWidget(buildParticle());
    outer->addWidget(details_);

    auto* formBox = new QHBoxLayout;
    for (auto& f : forms_) {
        f = new QLineEdit(this);
        f->setValidator(new TRTextLimitFormatter(static_cast<int>(kFormLimit), f));
        formBox->addWidget(f);
        connect(f, &QLineEdit::textEdited, this, [this] { fromControls(); });
    }
    outer->addLayout(formBox);
    reg1_ = new QLineEdit(this);
    reg2_ = new QLineEdit(this);
    reg1_->setEnabled(false);
    reg2_->setEnabled(false);
    source_ = new QLineEdit(this);
    source_->setValidator(new TRTextLimitFormatter(static_cast<int>(kSourceLimit), source_));
    auto* lines = new QFormLayout;
    lines->addRow(QStringLiteral("+"), reg1_);
    lines->addRow(QStringLiteral("="), reg2_);
    lines->addRow(QStringLiteral("*"), source_);
    outer->addLayout(lines);
    list_ = new QListWidget(this);
    outer->addWidget(list_);
    insertFirst_ = new QCheckBox(QStringLiteral("先頭に登録"), this);
    insertFirst_->setChecked(true);
    outer->addWidget(insertFirst_);
    auto* buttons = new QHBoxLayout;
    lookUp_ = new QPushButton(QStringLiteral("参照"), this);
    register_ = new QPushButton(QStringLiteral("登録"), this);
    replace_ = new QPushButton(QStringLiteral("置換"), this);
    deleteLine_ = new QPushButton(QStringLiteral("行削除"), this);
    deleteHeadword_ = new QPushButton(QStringLiteral("削除"), this);
    reset_ = new QPushButton(QStringLiteral("リセット"), this);
    for (QPushButton* b : {lookUp_, register_, replace_, deleteLine_, deleteHeadword_, reset_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    connect(headword_, &QLineEdit::textEdited, this, [this] { fromControls(); });
    connect(headword_, &QLineEdit::editingFinished, this, [this] {
        if (s(headword_->text()) != fMidashiStr) lookUp();
    });
    connect(translation_, &QLineEdit::textEdited, this, [this] {
        if (updating_) return;
        yakugo = s(translation_->text());
        CheckWord();
        if (fCurSubView != 1 || noun().IsEnableIT())
            if (auto* inf = InflectsView(fCurSubView - 1)) inf->SetDefault();
        fromControls();
    });
    connect(hinshi_, &QComboBox::activated, this, [this](int index) {
        SetEditSrcNow(false);
        if (auto* d = DetailView(index)) d->SetDontGetSetting(false);
        selectSlot(index + 1);
        rebuild();
    });
    connect(katsuyo_, &QComboBox::activated, this, [this](int index) {
        if (auto* k = KatsuyoView(fCurSubView - 1)) k->OnSelendokDicCmbKatsuyou(katsuyo_->itemData(index).toInt());
        rebuild();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (updating_ || !linesEnabled || row < 0) return;
        selectLine(row + 1);
        refresh();
    });
    connect(source_, &QLineEdit::textEdited, this, [this] {
        source = s(source_->text());
        OnUpdateDicSrc();
        refresh();
    });
    connect(lookUp_, &QPushButton::clicked, this, [this] { lookUp(); });
    connect(register_, &QPushButton::clicked, this, [this] {
        fromControls();
        if (CheckSrc()) afterWrite(OnDictWrite(1));
    });
    connect(replace_, &QPushButton::clicked, this, [this] {
        fromControls();
        if (CheckSrc()) afterWrite(OnDictWrite(2));
    });
    connect(deleteLine_, &QPushButton::clicked, this, [this] { afterWrite(OnSakujoMode(3)); });
    connect(deleteHeadword_, &QPushButton::clicked, this, [this] { afterWrite(OnSakujoMode(4)); });
    connect(reset_, &QPushButton::clicked, this, [this] {
        OnDicReset();
        refresh();
    });
}

QWidget* TRDicMainJEWindow::buildNoun() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    layout->addRow(q(noun().fImisoseiVw.label()), featureBox(noun().fImisoseiVw, page));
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
        connect(check, &QCheckBox::toggled, this, [this] { fromControls(); });
        connect(popup, &QComboBox::activated, this, [this] { fromControls(); });
    }
    auto* cells = new QHBoxLayout;
    kasan_ = new QButtonGroup(page);
    const auto& t = jeKasan();
    const std::pair<int, const CodeRow*> kasanCells[] = {{1000, &t[1]}, {1001, &t[2]}, {1002, &t[0]}};
    for (const auto& [tag, row] : kasanCells) {
        auto* cell = new QRadioButton(q(row->label), page);
        kasan_->addButton(cell, tag);
        cells->addWidget(cell);
    }
    connect(kasan_, &QButtonGroup::idClicked, this, [this] { fromControls(); });
    layout->addRow(QStringLiteral("可算"), cells);
    const char* particles[] = {"DE", "NI"};
    for (int k = 0; k < 2; ++k) {
        auto* check = new QCheckBox(QString::fromLatin1(particles[k]), page);
        auto* edit = new QLineEdit(page);
        edit->setValidator(new TRTextLimitFormatter(32, edit));
        joshiChecks_[static_cast<size_t>(k)] = check;
        joshiEdits_[static_cast<size_t>(k)] = edit;
        layout->addRow(check, edit);
        connect(check, &QCheckBox::toggled, this, [this] { fromControls(); });
        connect(edit, &QLineEdit::textEdited, this, [this] { fromControls(); });
    }
    return page;
}

QWidget* TRDicMainJEWindow::buildVerb() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    verbPattern_ = new QComboBox(page);
    for (int n = 1; n <= patternCount(verbPat()); ++n) {
        QString title;
        for (short index : verbPat()[static_cast<size_t>(n)])
            if (index > 0) title += q(verb().wordProp(index)->label());
        verbPattern_->addItem(title);
    }
    passive_ = new QCheckBox(QStringLiteral("受動態"), page);
    auto* left = new QPushButton(QStringLiteral("1⇔2"), page);
    auto* right = new QPushButton(QStringLiteral("2⇔3"), page);
    layout->addRow(QStringLiteral("パターン"), verbPattern_);
    layout->addRow(passive_);
    for (TNounPropertyView* slot : {&verb().ga, &verb().wo, &verb().ni, &verb().to})
        layout->addRow(q(slot->label()), featureBox(*slot, page));
    auto* swaps = new QHBoxLayout;
    swaps->addWidget(left);
    swaps->addWidget(right);
    layout->addRow(swaps);
    connect(verbPattern_, &QComboBox::activated, this, [this](int index) {
        verb().selectPattern(index + 1);
        rebuild();
    });
    connect(passive_, &QCheckBox::toggled, this, [this] { fromControls(); });
    connect(left, &QPushButton::clicked, this, [this] {
        verb().ExchangePriority(1, 2);
        rebuild();
    });
    connect(right, &QPushButton::clicked, this, [this] {
        verb().ExchangePriority(2, 3);
        rebuild();
    });
    return page;
}

QWidget* TRDicMainJEWindow::buildAdjective() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    adjPattern_ = new QComboBox(page);
    for (int n = 1; n <= patternCount(adjPat()); ++n) {
        QString title;
        for (short index : adjPat()[static_cast<size_t>(n)])
            if (index > 0) title += q(adj().wordProp(index)->label());
        adjPattern_->addItem(title);
    }
    layout->addRow(QStringLiteral("パターン"), adjPattern_);
    for (TNounPropertyView* slot : {&adj().ga, &adj().ni, &adj().to})
        layout->addRow(q(slot->label()), featureBox(*slot, page));
    connect(adjPattern_, &QComboBox::activated, this, [this](int index) {
        adj().selectPattern(index + 1);
        rebuild();
    });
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
        connect(check, &QCheckBox::toggled, this, [this] { fromControls(); });
        connect(popup, &QComboBox::activated, this, [this] { fromControls(); });
    }
    return page;
}

QWidget* TRDicMainJEWindow::buildAdverb() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    auto* cells = new QHBoxLayout;
    target_ = new QButtonGroup(page);
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QRadioButton(q(jeKakarisaki()[static_cast<size_t>(i)].label), page);
        target_->addButton(cell, 4000 + i);
        cells->addWidget(cell);
    }
    connect(target_, &QButtonGroup::idClicked, this, [this] { fromControls(); });
    layout->addRow(QStringLiteral("係り先"), cells);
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
        connect(check, &QCheckBox::toggled, this, [this] { fromControls(); });
        connect(popup, &QComboBox::activated, this, [this] { fromControls(); });
    }
    return page;
}

QWidget* TRDicMainJEWindow::buildParticle() {
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    TNounPropertyView& features = joshi(details_->count() == 4 ? 5 : 6).fImisoseiVw;
    layout->addRow(q(features.label()), featureBox(features, page));
    return page;
}

QWidget* TRDicMainJEWindow::featureBox(TNounPropertyView& view, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(box);
    list->setMaximumHeight(60);
    auto* add = new QPushButton(QStringLiteral("追加"), box);
    add->setAutoDefault(false);
    auto* remove = new QPushButton(QStringLiteral("削除"), box);
    remove->setAutoDefault(false);
    remove->setEnabled(false);
    layout->addWidget(list, 1);
    layout->addWidget(add);
    layout->addWidget(remove);
    featureBoxes_.push_back({&view, list, add, remove});
    // A feature chosen in the program's feature window; the line is rebuilt after a cancel too.
    connect(add, &QPushButton::clicked, this, [this, &view] {
        TRDicFeatList& features = TRDicFeatList::sharedInstanse();
        if (features.showDialog() == TRDicFeatList::kOK) {
            const QString name = features.selectedFeatString();
            if (!name.isEmpty()) view.OnAddFeat(s(name));
        }
        rebuild();
    });
    connect(list, &QListWidget::currentRowChanged, this, [this, &view, remove](int row) {
        if (updating_) return;
        view.list().select(row);
        remove->setEnabled(view.list().canDelete());
    });
    connect(remove, &QPushButton::clicked, this, [this, &view] {
        view.list().DelListItem();
        rebuild();
    });
    return box;
}

QListWidget* TRDicMainJEWindow::featureList(const TNounPropertyView& view) const {
    for (const auto& b : featureBoxes_)
        if (b.view == &view) return b.list;
    return nullptr;
}

QPushButton* TRDicMainJEWindow::featureAddButton(const TNounPropertyView& view) const {
    for (const auto& b : featureBoxes_)
        if (b.view == &view) return b.add;
    return nullptr;
}

QWidget* TRDicMainJEWindow::detailPage(int slot) const { return details_->widget(slot - 1); }

void TRDicMainJEWindow::prepareWindow(const std::string& systemFolder, const std::string& userBase,
                                      TRTranManager* manager) {
    manager_ = manager;
    if (!systemFolder.empty() && !userBase.empty()) initEngineDicBuffer(systemFolder, userBase);
}

bool TRDicMainJEWindow::restoreFrame() {
    const QByteArray frame = UserDefaults::standard().windowFrame(QStringLiteral("DicRegWindow"));
    return !frame.isEmpty() && restoreGeometry(frame);
}

void TRDicMainJEWindow::done(int result) {
    UserDefaults::standard().setWindowFrame(QStringLiteral("DicRegWindow"), saveGeometry());
    QDialog::done(result);
}

void TRDicMainJEWindow::setWord(const QString& word) {
    headword_->setText(word);
    midashi = s(word);
    lookUp();
}

void TRDicMainJEWindow::lookUp() {
    midashi = s(headword_->text());
    CheckWord();
    OnSanshou();
    backUp();
    refresh();
}

void TRDicMainJEWindow::afterWrite(int result) {
    if (result == 1) {
        SetEditSrcNow(false);
        lookUpsQueued = 0;
        lookUp();
    } else {
        refresh();
    }
}

// The controls into the model.
void TRDicMainJEWindow::fromControls() {
    if (updating_) return;
    midashi = s(headword_->text());
    yakugo = s(translation_->text());
    if (auto* inf = InflectsView(fCurSubView - 1))
        for (int i = 0; i < inf->fieldCount(); ++i) {
            inf->SetInfEditText(i, s(forms_[static_cast<size_t>(i)]->text()));
            CheckKatsuyouWord(i);
        }
    auto& n = noun();
    for (size_t k = 0; k < 4; ++k) {
        n.fOptSetPopup[k].select(nounPopups_[k]->currentIndex());
        n.fOptSetPopup[k].setChecked(nounChecks_[k]->isChecked());
    }
    if (kasan_->checkedId() > 0) n.fKasanCluster->selectTag(kasan_->checkedId());
    for (size_t k = 0; k < 2; ++k) {
        n.fJoshiCheck[k] = joshiChecks_[k]->isChecked();
        n.fJoshiEdit[k] = s(joshiEdits_[k]->text());
    }
    verb().fJudoutai = passive_->isChecked();
    for (size_t k = 0; k < 2; ++k) {
        adj().fOptSetPopup[k].select(adjPopups_[k]->currentIndex());
        adj().fOptSetPopup[k].setChecked(adjChecks_[k]->isChecked());
        adv().fOptSetPopup[k].select(advPopups_[k]->currentIndex());
        adv().fOptSetPopup[k].setChecked(advChecks_[k]->isChecked());
    }
    if (target_->checkedId() > 0) adv().fKakarisakiCluster->selectTag(target_->checkedId());
    rebuild();
}

void TRDicMainJEWindow::rebuild() {
    GetSetting();
    refresh();
}

// The model into the controls.
void TRDicMainJEWindow::refresh() {
    updating_ = true;
    setText(headword_, q(midashi));
    setText(translation_, q(yakugo));
    hinshi_->setCurrentIndex(fCurSubView - 1);
    details_->setCurrentIndex(fCurSubView - 1);
    katsuyo_->clear();
    if (TKatsuyoView* k = KatsuyoView(fCurSubView - 1); k && k->table()) {
        for (int row : k->items()) katsuyo_->addItem(q((*k->table())[static_cast<size_t>(row)].label), row);
        katsuyo_->setCurrentIndex(katsuyo_->findData(k->GetCurIndex()));
        // Follows the part-of-speech pop-up, once a type has been chosen.
        k->SetEnable(!fEditSrcNow);
        katsuyo_->setEnabled(k->enabled());
    } else {
        katsuyo_->setEnabled(false);
    }
    TInflectsViewJE* inf = InflectsView(fCurSubView - 1);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* f = forms_[static_cast<size_t>(i)];
        const bool used = inf && i < inf->fieldCount();
        f->setVisible(used);
        setText(f, used ? q(inf->field(i)) : QString());
    }
    auto& n = noun();
    for (size_t k = 0; k < 4; ++k) {
        nounChecks_[k]->setChecked(n.fOptSetPopup[k].checked());
        nounPopups_[k]->setCurrentIndex(n.fOptSetPopup[k].selected());
        nounPopups_[k]->setEnabled(n.fOptSetPopup[k].checked());
    }
    if (QAbstractButton* cell = kasan_->button(n.fKasanCluster->GetCurrentChoice())) cell->setChecked(true);
    for (size_t k = 0; k < 2; ++k) {
        joshiChecks_[k]->setChecked(n.fJoshiCheck[k]);
        setText(joshiEdits_[k], q(n.fJoshiEdit[k]));
        joshiEdits_[k]->setEnabled(n.fJoshiCheck[k]);
    }
    for (const auto& b : featureBoxes_) {
        b.list->clear();
        for (int i = 0; i < b.view->GetCount(); ++i) {
            std::string item;
            b.view->list().GetItemText(i, item);
            b.list->addItem(q(item));
        }
        b.list->setCurrentRow(b.view->list().selectedRow());
        b.add->setEnabled(b.view->list().canAdd());
        b.remove->setEnabled(b.view->list().canDelete());
    }
    verbPattern_->setCurrentIndex(verb().curSubView() - 1);
    passive_->setChecked(verb().fJudoutai);
    adjPattern_->setCurrentIndex(adj().curSubView() - 1);
    for (size_t k = 0; k < 2; ++k) {
        adjChecks_[k]->setChecked(adj().fOptSetPopup[k].checked());
        adjPopups_[k]->setCurrentIndex(adj().fOptSetPopup[k].selected());
        adjPopups_[k]->setEnabled(adj().fOptSetPopup[k].checked());
        advChecks_[k]->setChecked(adv().fOptSetPopup[k].checked());
        advPopups_[k]->setCurrentIndex(adv().fOptSetPopup[k].selected());
        advPopups_[k]->setEnabled(adv().fOptSetPopup[k].checked());
    }
    if (QAbstractButton* cell = target_->button(adv().fKakarisakiCluster->GetCurrentChoice())) cell->setChecked(true);
    setText(reg1_, q(reg1));
    setText(reg2_, q(reg2));
    setText(source_, q(source));
    list_->clear();
    for (const auto& row : lines) list_->addItem(q(row));
    list_->setEnabled(linesEnabled);
    if (fSelectedLine > 0 && fSelectedLine <= list_->count()) list_->setCurrentRow(fSelectedLine - 1);
    details_->setEnabled(!fEditSrcNow);
    reset_->setEnabled(resetEnabled);
    replace_->setEnabled(fSelectedLine > 0);
    deleteLine_->setEnabled(fSelectedLine > 0);
    updating_ = false;
}

int TRDicMainJEWindow::DialogMessagef(int kind, int table, int number, const std::string& text) {
    const bool ok = ::DialogMessagef(kind, table, number, text.c_str());
    return (kind == 2 || kind == 3) && ok ? 1 : 0;
}

void TRDicMainJEWindow::SrvErrMessage(int code, int kind, int table, int number) {
    ::SrvErrMessage(code, kind, table, number);
}

int TRDicMainJEWindow::GetConjList(const char* pos, const char* word, unsigned* size, char* result) {
    if (!manager_) return -1;
    TRTranManagerDict dictionary(*manager_);
    return wb::je::GetConjList(dictionary, pos, word, size, result);
}

}  // namespace wb::je
