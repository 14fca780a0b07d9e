/*
 * Builds the Qt window of the word registration dialog and leaves the decisions to a TRDicMain
 * object. Signals of the fields and buttons call that object's handlers, and the methods below let
 * it read and write the widgets, naming them by a Control value where one method serves several.
 * The constructor has to create the widgets before it connects them, because the connections and
 * later calls use the pointers unchecked. A run starts in runModal or runSheet, which place the
 * window first, and ends in endModal, which stores its frame. Escape and the close box go to the
 * dialog object's close, which may refuse.
 */
#include "wb/dictionary/trdicmain_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>

#include "wb/dictionary/dicreg_qt.h"
#include "wb/dictionary/trdetail_pane.h"
#include "wb/string_tables.h"
#include "wb/user_defaults.h"

namespace {

// The key that saveFrame writes and center reads; if it changes, the kept window position is no
// longer found.
const QString kFrameName = QStringLiteral("DicRegWindow");

QString dicReg(const char* key) { return wb::localizedString(QStringLiteral("DicReg"), QString::fromLatin1(key)); }

QPushButton* button(const char* key, QWidget* parent) {
    auto* b = new QPushButton(dicReg(key), parent);
    // Buttons in a QDialog are auto-default otherwise, and Return would press the focused one
    // instead of the one chosen by setDefaultButton.
    b->setAutoDefault(false);
    return b;
}

void dump(const QWidget* w, int level) {
    const QRect g = w->geometry();
    // The "%*s" pads an empty string to the given width, so a widget at level 3 is indented by six
    // spaces.
    std::printf("%*s%s {{%d, %d}, {%d, %d}}\n", 2 * level, "", w->metaObject()->className(), g.x(), g.y(),
                g.width(), g.height());
    for (const QObject* child : w->children())
        if (const auto* cw = qobject_cast<const QWidget*>(child)) dump(cw, level + 1);
}

// The list: never editable, one column "result" as wide as its widest row.
class LineListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // QStringListModel marks its items editable, so that one flag is masked out and the others
        // pass through.
        return QStringListModel::flags(index) & ~Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0) return dicReg("result");
        return QStringListModel::headerData(section, orientation, role);
    }
};

}  // namespace

// The dialog is told before the base class runs, because QLineEdit emits editingFinished from its
// own focusOutEvent. Headword handling is therefore done by the time the lookup connected to that
// signal starts.
void TRDicMidashiForm::focusOutEvent(QFocusEvent* event) {
    dialog_.headwordEditingEnded();
    QLineEdit::focusOutEvent(event);
}

TRDicMainWindow::TRDicMainWindow(TRDicMain& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("TRDicReg"));
    auto* outer = new QVBoxLayout(this);
    auto* upper = new QWidget(this);
    auto* grid = new QGridLayout(upper);
    grid->setContentsMargins(0, 0, 0, 0);
    // The next free grid row. The last widget of a line advances it with row++, so the order of
    // these statements is the order on the screen.
    int row = 0;
    dicName_ = new QLabel(upper);
    grid->addWidget(new QLabel(dicReg("User dictionary:"), upper), row, 0);
    grid->addWidget(dicName_, row++, 1, 1, 3);

    headword_ = new TRDicMidashiForm(dialog_, upper);
    headword_->setValidator(TRTextLimitFormatter::textLimitformatterWithLength(100, headword_));
    lookUp_ = button("Look up", upper);
    grid->addWidget(new QLabel(dicReg("Headword:"), upper), row, 0);
    grid->addWidget(headword_, row, 1, 1, 2);
    grid->addWidget(lookUp_, row++, 3);

    translation_ = new QLineEdit(upper);
    translation_->setValidator(TRTextLimitFormatter::textLimitformatterWithLength(100, translation_));
    grid->addWidget(new QLabel(dicReg("Translation:"), upper), row, 0);
    grid->addWidget(translation_, row++, 1, 1, 3);

    partOfSpeech_ = new QComboBox(upper);
    // The popup helper is bound to the dialog first and then given the part of speech table and
    // the combo box, which must already exist.
    fHinshiPopup = TDicRegPopup(&dialog);
    fHinshiPopup.IDicRegPopup(jePosTbl(), partOfSpeech_);
    grid->addWidget(new QLabel(dicReg("Part of speech:"), upper), row, 0);
    grid->addWidget(partOfSpeech_, row++, 1, 1, 3);

    for (int i = 0; i < 4; ++i) {
        formLabels_[static_cast<size_t>(i)] = new QLabel(upper);
        forms_[static_cast<size_t>(i)] = new QLineEdit(upper);
        forms_[static_cast<size_t>(i)]->setValidator(
            TRTextLimitFormatter::textLimitformatterWithLength(244, forms_[static_cast<size_t>(i)]));
        // Two fields share a line, each after its label: i / 2 picks the line and (i % 2) * 2 the
        // label's column. Field 3 lands on the second line with its label in column 2 and its text
        // in column 3.
        grid->addWidget(formLabels_[static_cast<size_t>(i)], row + i / 2, (i % 2) * 2);
        grid->addWidget(forms_[static_cast<size_t>(i)], row + i / 2, (i % 2) * 2 + 1);
    }
    row += 2;

    rows_ = new LineListModel(this);
    lines_ = new QTableView(upper);
    lines_->setModel(rows_);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->verticalHeader()->hide();
    lines_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lines_->horizontalHeader()->setStretchLastSection(true);
    lines_->setMinimumHeight(120);
    grid->addWidget(lines_, row++, 0, 1, 4);

    top_ = new QCheckBox(dicReg("Insert at the top"), upper);
    grid->addWidget(top_, row++, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    register_ = button("Register", upper);
    replace_ = button("Replace", upper);
    deleteLine_ = button("Delete line", upper);
    deleteHeadword_ = button("Delete headword", upper);
    layout_ = button("Detailed registation", upper);
    close_ = button("Close", upper);
    for (QPushButton* b : {register_, replace_, deleteLine_, deleteHeadword_, layout_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    grid->addLayout(buttons, row++, 0, 1, 4);
    outer->addWidget(upper);

    // The detailed part is built together with the rest but starts hidden; setDetailed shows and
    // hides it. The fields in it can be read and written meanwhile.
    bottom_ = new QWidget(this);
    auto* form = new QFormLayout(bottom_);
    form->setContentsMargins(0, 0, 0, 0);
    source_ = new QLineEdit(bottom_);
    source_->setValidator(TRTextLimitFormatter::textLimitformatterWithLength(1024, source_));
    form->addRow(dicReg("Source line:"), source_);
    detail_ = new TRDetailPane(bottom_);
    form->addRow(detail_);
    outer->addWidget(bottom_);
    bottom_->hide();
    outer->addStretch(1);

    // textEdited is emitted for the user's typing and not for setText, so a text the dialog writes
    // through setHeadword does not come back as a change.
    connect(headword_, &QLineEdit::textEdited, this, [this] { dialog_.postChanged(); });
    connect(headword_, &QLineEdit::returnPressed, this, [this] { dialog_.OnChangeEword(); });
    // Return emits returnPressed first and editingFinished after it, so OnChangeEword has run
    // before this. Losing the focus brings only this signal. The state of the Look up button
    // decides whether a search follows.
    connect(headword_, &QLineEdit::editingFinished, this, [this] {
        if (lookUp_->isEnabled()) dialog_.dicRegSanshou();
    });
    connect(translation_, &QLineEdit::textEdited, this, [this] { dialog_.postChanged(); });
    connect(translation_, &QLineEdit::returnPressed, this, [this] { dialog_.OnChangeJword(); });
    connect(translation_, &QLineEdit::editingFinished, this, [this] { dialog_.OnKillfocusJword(); });
    for (int i = 0; i < 4; ++i) {
        connect(forms_[static_cast<size_t>(i)], &QLineEdit::textEdited, this, [this] { dialog_.postChanged(); });
        connect(forms_[static_cast<size_t>(i)], &QLineEdit::returnPressed, this, [this, i] { dialog_.OnChangeOpt(i); });
    }
    // The source field's action: its edited text, taken when its editing ends.
    connect(source_, &QLineEdit::textEdited, this, [this] { sourceEdited_ = true; });
    // The flag is cleared before the call, so that another editingFinished during OnUpdateDicSrc
    // does not report the same edit twice. Leaving the field without typing reports nothing.
    connect(source_, &QLineEdit::editingFinished, this, [this] {
        if (!sourceEdited_) return;
        sourceEdited_ = false;
        dialog_.OnUpdateDicSrc();
    });
    // activated is emitted for a choice by the user only, so setPartOfSpeech does not run this
    // handler.
    connect(partOfSpeech_, &QComboBox::activated, this, [this](int index) { dialog_.OnSelchangeHinshi(index); });
    // The selection model belongs to the model set above: setModel creates a new one, so a
    // connection made before it would watch the wrong object.
    connect(lines_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { dialog_.postChanged(); });
    connect(lookUp_, &QPushButton::clicked, this, [this] { dialog_.OnSanshouButton(); });
    connect(register_, &QPushButton::clicked, this, [this] { dialog_.OnOK(); });
    connect(replace_, &QPushButton::clicked, this, [this] { dialog_.OnReplace(); });
    connect(deleteLine_, &QPushButton::clicked, this, [this] { dialog_.OnDel(); });
    connect(deleteHeadword_, &QPushButton::clicked, this, [this] { dialog_.OnSakujo(); });
    connect(layout_, &QPushButton::clicked, this, [this] { dialog_.OnShousai(); });
    connect(close_, &QPushButton::clicked, this, [this] { dialog_.close(); });
}

TRDicMainWindow::~TRDicMainWindow() = default;

// Gives TRDicMain the function that makes this window. The window is handed over as a unique_ptr
// and calls the dialog in its signal handlers, so the dialog must outlive it.
void TRDicMainWindow::install() {
    TRDicMain::setViewFactory([](TRDicMain& dialog) { return std::make_unique<TRDicMainWindow>(dialog); });
}

void TRDicMainWindow::setUserDicName(const QString& name) { dicName_->setText(name); }
QString TRDicMainWindow::headword() const { return headword_->text(); }
void TRDicMainWindow::setHeadword(const QString& text) { headword_->setText(text); }
QString TRDicMainWindow::translation() const { return translation_->text(); }
void TRDicMainWindow::setTranslation(const QString& text) { translation_->setText(text); }
QString TRDicMainWindow::source() const { return source_->text(); }
void TRDicMainWindow::setSource(const QString& text) {
    source_->setText(text);
    showDetail();
}

void TRDicMainWindow::showDetail() {
    // fCurSubView counts from 1 while DetailView takes an index from 0, so slot 1 asks for view 0.
    // A view of another type makes the cast yield null, and the pane is then given null.
    const int slot = dialog_.model().fCurSubView;
    detail_->showView(dynamic_cast<TDetailSettingView*>(dialog_.DetailView(slot - 1)));
}

// An index outside 0 to 3 answers an empty string; setForm and setFormEnabled ignore such an
// index.
QString TRDicMainWindow::form(int i) const {
    return i >= 0 && i < 4 ? forms_[static_cast<size_t>(i)]->text() : QString();
}

void TRDicMainWindow::setForm(int i, const QString& text) {
    if (i >= 0 && i < 4) forms_[static_cast<size_t>(i)]->setText(text);
}

void TRDicMainWindow::setFormLabels(const QStringList& labels) {
    for (int i = 0; i < 4; ++i) {
        // value(i) gives an empty string past the end of the list. With two labels, fields 0 and 1
        // are shown and 2 and 3 hidden; a hidden field keeps its text.
        const QString label = labels.value(i);
        formLabels_[static_cast<size_t>(i)]->setText(label);
        formLabels_[static_cast<size_t>(i)]->setVisible(!label.isEmpty());
        forms_[static_cast<size_t>(i)]->setVisible(!label.isEmpty());
    }
}

void TRDicMainWindow::setFormEnabled(int i, bool on) {
    if (i >= 0 && i < 4) SetEnable(forms_[static_cast<size_t>(i)], on);
}

void TRDicMainWindow::setPartsOfSpeech(const QStringList& names) {
    partOfSpeech_->clear();
    partOfSpeech_->addItems(names);
}

void TRDicMainWindow::setPartOfSpeech(int index) {
    partOfSpeech_->setCurrentIndex(index);
    showDetail();
}

void TRDicMainWindow::setLines(const QStringList& rows) {
    // Keeps the selection model silent while the rows are replaced, so that filling the list does
    // not itself call postChanged.
    const QSignalBlocker block(lines_->selectionModel());
    rows_->setStringList(rows);
    lines_->resizeColumnToContents(0);
    // An empty list has no row 0 to scroll to.
    if (!rows.isEmpty()) lines_->scrollTo(rows_->index(0));
}

// The view allows one selected row at most, so the first is the answer; -1 means none.
int TRDicMainWindow::selectedLine() const {
    const QModelIndexList rows = lines_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Clears the selection without the postChanged call that a click by the user causes; the caller
// has to bring dependent controls up to date itself.
void TRDicMainWindow::deselectLines() {
    const QSignalBlocker block(lines_->selectionModel());
    lines_->clearSelection();
}

QWidget* TRDicMainWindow::control(Control c) const {
    switch (c) {
    case Control::Headword: return headword_;
    case Control::Translation: return translation_;
    case Control::LookUp: return lookUp_;
    case Control::Register: return register_;
    case Control::Replace: return replace_;
    case Control::DeleteLine: return deleteLine_;
    case Control::DeleteHeadword: return deleteHeadword_;
    case Control::Source: return source_;
    case Control::PartOfSpeech: return partOfSpeech_;
    case Control::LineList: return lines_;
    case Control::Detail: return detail_;
    // The forms are four widgets and have no single pointer. setEnabled and isEnabled treat them
    // before they come here, and setFocus does nothing for them.
    case Control::Forms: return nullptr;
    }
    return nullptr;
}

// Accepts null and answers 1 in that case too, so the result does not tell whether a widget was
// changed.
int TRDicMainWindow::SetEnable(QWidget* control, bool on) {
    if (control) control->setEnabled(on);
    return 1;
}

void TRDicMainWindow::setEnabled(Control c, bool on) {
    if (c == Control::Forms) {
        for (QLineEdit* f : forms_) SetEnable(f, on);
        return;
    }
    if (c == Control::LineList) {
        // The list stays readable; rows are selectable only while it is enabled.
        linesEnabled_ = on;
        lines_->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
        return;
    }
    SetEnable(control(c), on);
}

bool TRDicMainWindow::isEnabled(Control c) const {
    // The first field answers for all four, so a single field switched by setFormEnabled(2, false)
    // does not show here.
    if (c == Control::Forms) return forms_[0]->isEnabled();
    if (c == Control::LineList) return linesEnabled_;
    const QWidget* w = control(c);
    return w && w->isEnabled();
}

// Goes through all seven buttons, so that the former default is cleared in the same pass. A
// control that is not a button leaves the window without a default.
void TRDicMainWindow::setDefaultButton(Control c) {
    for (QPushButton* b : {lookUp_, register_, replace_, deleteLine_, deleteHeadword_, layout_, close_})
        b->setDefault(b == control(c));
}

void TRDicMainWindow::setFocus(Control c) {
    if (QWidget* w = control(c)) w->setFocus(Qt::OtherFocusReason);
}

bool TRDicMainWindow::insertAtTop() const { return top_->isChecked(); }

void TRDicMainWindow::setDetailed(bool detailed, const QString& buttonTitle) {
    layout_->setText(buttonTitle);
    // geometry() excludes the title bar while y() and move() include it. With the contents at 130
    // and the frame at 100, the title bar takes 30, and the window is moved back to 130 - 30 =
    // 100, so the top edge stays while the height changes.
    const int top = geometry().top();
    bottom_->setVisible(detailed);
    adjustSize();
    if (isVisible()) move(x(), top - (geometry().top() - y()));
}

// Emits the focused field's editingFinished by hand, so that text still being typed is taken over
// without moving the focus.
void TRDicMainWindow::endEditing() {
    if (QWidget* w = focusWidget()) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) emit line->editingFinished();
    }
}

void TRDicMainWindow::center() {
    // Places the window on the first run only; later runs leave it where it is.
    if (placed_) return;
    placed_ = true;
    const QByteArray frame = wb::UserDefaults::standard().windowFrame(kFrameName);
    // A frame that is missing or cannot be restored falls through to the centre of the primary
    // screen.
    if (!frame.isEmpty() && restoreGeometry(frame)) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The difference of the two centres is the new top left: a 400 by 300 window has its
        // centre at (199, 149), so on a screen centred at (960, 520) it goes to (761, 371).
        move(area.center() - rect().center());
    }
}

void TRDicMainWindow::saveFrame() { wb::UserDefaults::standard().setWindowFrame(kFrameName, saveGeometry()); }

void TRDicMainWindow::runModal(QWidget*) {
    center();
    setWindowModality(Qt::ApplicationModal);
    running_ = true;
    // Blocks until the dialog is done. endModal has normally cleared running_ by then; the line
    // after covers an exec that returns another way.
    exec();
    running_ = false;
}

void TRDicMainWindow::runSheet(QWidget*) {
    // A sheet stands in as a window modal to the whole program: the caller's end callback
    // runs when it closes.
    center();
    setWindowModality(Qt::ApplicationModal);
    running_ = true;
    // Returns at once, unlike exec in runModal, so running_ stays true until endModal.
    open();
}

void TRDicMainWindow::endModal() {
    // The frame is stored before done() hides the window.
    saveFrame();
    running_ = false;
    done(0);
}

void TRDicMainWindow::reject() {
    // Escape and the close box end the dialog as its Close button does.
    dialog_.close();
}

void TRDicMainWindow::closeEvent(QCloseEvent* event) {
    // The dialog is asked only while it is open, and a refusal keeps the window. Once it is closed
    // the event is accepted without asking again.
    if (dialog_.isOpen() && !dialog_.close()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TRDicMainWindow::showSubviews() const { dump(this, 0); }
