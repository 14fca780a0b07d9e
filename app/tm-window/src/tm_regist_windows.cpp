/*
 * Builds two modal dialogs for registering pairs in a translation memory. The sheet shows the
 * values of one registration for editing and is loaded by fill(); the other window offers
 * Register, Register All, Skip and Cancel beneath a target, a page and a progress display. Neither
 * writes to a memory: the sheet ends as accepted or rejected, and the other window ends with the
 * code of the pressed button.
 */
#include "wb/tmwindow/tm_regist_windows.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "wb/string_tables.h"
#include "wb/tmwindow/tm_registration.h"

namespace wb::tmwindow {

namespace {

QString localized(const char* key) {
    return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

}  // namespace

TMRegistSheet::TMRegistSheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("rejistSheet"));
    setWindowTitle(localized("Regist Title"));
    setWindowModality(Qt::WindowModal);
    dataBase_ = new QLineEdit;
    dataBase_->setReadOnly(true);
    makePerson_ = new QLineEdit;
    docName_ = new QLineEdit;
    comment_ = new QPlainTextEdit;
    // Tab moves on to the next field; otherwise it would be typed into the comment.
    comment_->setTabChangesFocus(true);
    date_ = new QLineEdit;
    // The same layout that dateText writes and strDate2timetCheck accepts: 19 characters, with the
    // hour from 0 to 23.
    date_->setPlaceholderText(QStringLiteral("YYYY/MM/DD hh:mm:ss"));
    transFlag_ = new QButtonGroup(this);
    auto* human = new QRadioButton(tr("Human translation"));
    auto* machine = new QRadioButton(tr("Machine translation"));
    // The group makes the two buttons exclusive, and the tags let fill pick one by number.
    transFlag_->addButton(human, kHumanTag);
    transFlag_->addButton(machine, kMachineTag);
    auto* flags = new QHBoxLayout;
    flags->addWidget(human);
    flags->addWidget(machine);

    auto* form = new QFormLayout;
    form->addRow(tr("Memory:"), dataBase_);
    form->addRow(tr("Translator:"), makePerson_);
    form->addRow(tr("Document:"), docName_);
    form->addRow(tr("Comment:"), comment_);
    form->addRow(tr("Date:"), date_);
    form->addRow(tr("Translation:"), flags);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Overwrites the fields, turning the date from seconds into local time text. A flagTag that
// belongs to neither button leaves the present choice as it is, since the group returns null for
// it.
void TMRegistSheet::fill(const TMRegistInfo& info, int flagTag) {
    dataBase_->setText(info.dbName);
    makePerson_->setText(info.makePerson);
    docName_->setText(info.docName);
    comment_->setPlainText(info.comment);
    date_->setText(dateText(info.date));
    if (QAbstractButton* button = transFlag_->button(flagTag)) button->setChecked(true);
}

// Starts with empty labels and an untouched progress bar. Register is the default button, so Enter
// takes one pair and not all of them.
TMAllRegistWindow::TMAllRegistWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("allRegWin"));
    setWindowTitle(localized("Regist Title"));
    setWindowModality(Qt::ApplicationModal);
    target_ = new QLabel;
    page_ = new QLabel;
    progress_ = new QProgressBar;
    register_ = new QPushButton(localized("Register"));
    all_ = new QPushButton(tr("Register All"));
    skip_ = new QPushButton(tr("Skip"));
    cancel_ = new QPushButton(tr("Cancel"));
    register_->setDefault(true);
    // done closes the window and makes the button's code the return value of exec().
    connect(register_, &QPushButton::clicked, this, [this] { done(kRegister); });
    connect(all_, &QPushButton::clicked, this, [this] { done(kRegisterAll); });
    connect(skip_, &QPushButton::clicked, this, [this] { done(kSkip); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(kCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel_);
    buttons->addStretch();
    buttons->addWidget(skip_);
    buttons->addWidget(all_);
    buttons->addWidget(register_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(target_);
    layout->addWidget(page_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
}

}  // namespace wb::tmwindow
