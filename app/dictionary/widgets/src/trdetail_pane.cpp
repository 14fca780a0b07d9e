/*
 * Shows the detail settings of one part of speech as Qt controls: a pattern box, a flag check box
 * and a row of property panels. User actions go to the bound view or panel object and the controls
 * are refilled from it where the choice affects other fields, so the bound objects hold the state
 * and the widgets mirror it. showView binds a view and passes its position panels on through bind
 * and refresh. The refreshing flags keep values set by code from being taken as user input.
 */
#include "wb/dictionary/trdetail_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "wb/dictionary/dicreg_qt.h"

namespace {

QStringList texts(const std::vector<std::string>& sjisItems) {
    QStringList out;
    for (const auto& s : sjisItems) out << NSStringWithStdString(s);
    return out;
}

// A box whose items already match is left untouched, so it is not rebuilt on each refresh. A
// rebuild loses the current index, so callers set the index after this call.
void fill(QComboBox* box, const QStringList& items) {
    if (box->count() == items.size()) {
        bool same = true;
        for (int i = 0; i < items.size() && same; ++i) same = box->itemText(i) == items[i];
        if (same) return;
    }
    box->clear();
    box->addItems(items);
}

// The label at index i stands for pattern i + 1, so order matters, and the lengths 3, 19, 7 and 3
// must equal TDetailSettingView::patternCount for slots 1, 2, 3 and 6. Other slots get an empty
// list, which hides the box.
QStringList patternLabels(int slot) {
    switch (slot) {
    case 1: return {QStringLiteral("単純登録"), QStringLiteral("名詞＋前置詞句"), QStringLiteral("名詞＋to不定詞句")};
    case 2:
        return {QStringLiteral("単純登録"),
                QStringLiteral("動詞＋目的語"),
                QStringLiteral("動詞＋前置詞句"),
                QStringLiteral("動詞＋副詞"),
                QStringLiteral("動詞＋副詞＋前置詞句"),
                QStringLiteral("動詞＋名詞補語"),
                QStringLiteral("動詞＋形容詞補語"),
                QStringLiteral("動詞＋間接目的語＋直接目的語"),
                QStringLiteral("動詞＋目的語＋前置詞句"),
                QStringLiteral("動詞＋副詞＋目的語"),
                QStringLiteral("動詞＋目的語＋名詞補語"),
                QStringLiteral("動詞＋目的語＋分詞補語"),
                QStringLiteral("動詞＋目的語＋形容詞補語"),
                QStringLiteral("動詞＋目的語＋that節"),
                QStringLiteral("動詞＋目的語＋to不定詞句"),
                QStringLiteral("動詞＋that節"),
                QStringLiteral("動詞＋to不定詞句"),
                QStringLiteral("動詞＋動名詞"),
                QStringLiteral("動詞＋疑問節")};
    case 3:
        return {QStringLiteral("単純登録"),         QStringLiteral("形容詞＋前置詞句"), QStringLiteral("形容詞＋to不定詞句"),
                QStringLiteral("形容詞＋名詞"),     QStringLiteral("形容詞＋動名詞"),   QStringLiteral("形容詞＋that節"),
                QStringLiteral("形容詞＋疑問節")};
    case 6: return {QStringLiteral("単純登録"), QStringLiteral("名詞を修飾"), QStringLiteral("動詞を修飾")};
    default: return {};
    }
}

}  // namespace

// ---- One property panel ----

TRPropertyPanelWidget::TRPropertyPanelWidget(QWidget* parent) : QGroupBox(parent) {
    auto* layout = new QFormLayout(this);
    feat_ = new QComboBox(this);
    list_ = new QListWidget(this);
    list_->setMaximumHeight(90);
    del_ = new QPushButton(QStringLiteral("削除"), this);
    prep_ = new QComboBox(this);
    infl_ = new QComboBox(this);
    particle_ = new QLineEdit(this);
    auto* features = new QHBoxLayout;
    features->addWidget(feat_);
    features->addWidget(del_);
    layout->addRow(features);
    layout->addRow(list_);
    layout->addRow(prep_);
    layout->addRow(infl_);
    layout->addRow(particle_);

    // activated reports a user's choice, not setCurrentIndex. The choice can change the list, so
    // the panel is read back whole, which also returns this box to its first item.
    connect(feat_, &QComboBox::activated, this, [this](int index) {
        if (refreshing_ || !panel_) return;
        panel_->OnSelendokDicFeat(index);
        refresh();
    });
    connect(del_, &QPushButton::clicked, this, [this] {
        if (!panel_) return;
        panel_->OnDicDel();
        refresh();
    });
    // Unlike activated, currentRowChanged also fires when code changes the row, so refresh has to
    // guard against it while it refills the list.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (refreshing_ || !panel_) return;
        panel_->selectRow(row);
        refresh();
    });
    connect(prep_, &QComboBox::activated, this, [this](int index) {
        if (!refreshing_ && panel_) panel_->setPrepIndex(index);
    });
    connect(infl_, &QComboBox::activated, this, [this](int index) {
        if (!refreshing_ && panel_) panel_->setInflIndex(index);
    });
    // textEdited stays silent on setText, so text put in by refresh is not sent back to the panel.
    connect(particle_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!refreshing_ && panel_) panel_->setParticle(StdStringWithNSString(text));
    });
}

// The panel is borrowed and must stay valid until the next bind. Null hides the widget; refresh
// then returns at once and the old contents stay behind it.
void TRPropertyPanelWidget::bind(TWordPropertyView* panel) {
    panel_ = panel;
    setVisible(panel != nullptr);
    refresh();
}

void TRPropertyPanelWidget::refresh() {
    if (!panel_) return;
    refreshing_ = true;
    // clear, addItems and setCurrentRow would otherwise emit currentRowChanged and could move the
    // panel's selected row in the middle of the refill.
    const QSignalBlocker blockList(list_);
    setTitle(NSStringWithStdString(panel_->boxTitle()));
    feat_->setVisible(panel_->hasFeat());
    del_->setVisible(panel_->hasFeat());
    list_->setVisible(panel_->hasList());
    prep_->setVisible(panel_->hasPrep());
    infl_->setVisible(panel_->hasInfl());
    particle_->setVisible(panel_->hasParticle());
    if (panel_->hasFeat()) {
        fill(feat_, texts(panel_->featItems()));
        feat_->setCurrentIndex(0);
        feat_->setEnabled(panel_->featEnabled());
        const QStringList shown = texts(panel_->listData());
        QStringList now;
        for (int i = 0; i < list_->count(); ++i) now << list_->item(i)->text();
        if (now != shown) {
            list_->clear();
            list_->addItems(shown);
        }
        list_->setEnabled(panel_->listEnabled());
        list_->setCurrentRow(panel_->selectedRow());
        del_->setEnabled(panel_->delEnabled());
    }
    if (panel_->hasPrep()) {
        fill(prep_, texts(panel_->prepItems()));
        prep_->setCurrentIndex(panel_->prepIndex());
    }
    if (panel_->hasInfl()) {
        fill(infl_, texts(TWordPropertyView::inflItems()));
        infl_->setCurrentIndex(panel_->inflIndex());
    }
    if (panel_->hasParticle()) {
        const QString particle = NSStringWithStdString(panel_->particle());
        // setText moves the cursor to the end, so equal text is left alone and the caret keeps its
        // place.
        if (particle_->text() != particle) particle_->setText(particle);
    }
    refreshing_ = false;
}

// ---- The detail area ----

TRDetailPane::TRDetailPane(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    patternLabel_ = new QLabel(QStringLiteral("パターン"), this);
    pattern_ = new QComboBox(this);
    flag_ = new QCheckBox(this);
    top->addWidget(patternLabel_);
    top->addWidget(pattern_, 1);
    top->addWidget(flag_);
    layout->addLayout(top);
    auto* positions = new QHBoxLayout;
    for (auto& p : panels_) {
        p = new TRPropertyPanelWidget(this);
        positions->addWidget(p);
    }
    layout->addLayout(positions);

    connect(pattern_, &QComboBox::activated, this, [this](int index) {
        if (refreshing_ || !view_) return;
        // Patterns count from 1: the fourth item, index 3, gives pattern 4. A new pattern can put
        // other panels in the positions, so the whole view is shown again.
        view_->OnSelchangePattern(index + 1);
        showView(view_);
    });
    connect(flag_, &QCheckBox::clicked, this, [this](bool checked) {
        if (!refreshing_ && view_) view_->OnChangeSetting(checked);
    });
}

// Accepts null: pattern box, flag and both position panels are then hidden. A slot without
// patterns, such as 4, hides the pattern box but can still show its flag.
void TRDetailPane::showView(TDetailSettingView* view) {
    view_ = view;
    refreshing_ = true;
    const int slot = view ? view->slot() : 0;
    const QStringList labels = patternLabels(slot);
    pattern_->setVisible(!labels.isEmpty());
    patternLabel_->setVisible(!labels.isEmpty());
    fill(pattern_, labels);
    if (view && !labels.isEmpty()) pattern_->setCurrentIndex(view->pattern() - 1);
    flag_->setVisible(view && view->hasFlag());
    if (view && view->hasFlag()) {
        flag_->setText(slot == 2 ? QStringLiteral("英文が受け身の時の訳を指定") : QStringLiteral("否定語"));
        flag_->setChecked(view->DicFlag());
        flag_->setEnabled(view->flagEnabled());
    }
    // Only the first two positions have a place; no pattern uses a third.
    for (int k = 1; k <= 2; ++k) positionPanel(k)->bind(view ? view->positionPanel(k) : nullptr);
    refreshing_ = false;
}
