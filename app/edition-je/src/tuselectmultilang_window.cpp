/*
 * Offers a dialog with a combo box of translation directions and reports the chosen mode. The
 * dialog is built on first use: the accessors, selectMode and beginSheet all call load first, so
 * callers need no set-up step. Each combo item carries its mode number as data, which is how
 * selection and result are translated between list positions and modes. beginSheet shows the
 * dialog without blocking and delivers the outcome through a callback.
 */
#include "wb/edition_je/tuselectmultilang_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "wb/app/tuserviceprovider.h"
#include "wb/edition.h"

namespace wb {

TUSelectMultiLangWindowController::TUSelectMultiLangWindowController() = default;

TUSelectMultiLangWindowController::~TUSelectMultiLangWindowController() { delete window_.data(); }

// The numbers skip 1, so a mode is not its position in the list: mode 3 sits at index 2.
const std::vector<int>& TUSelectMultiLangWindowController::modes() {
    // English, French, German, Spanish, Portuguese, Italian.
    static const std::vector<int> kModes = {0, 2, 3, 4, 5, 6};
    return kModes;
}

// Titles come in the order of modes(); load pairs the two lists by index.
QStringList TUSelectMultiLangWindowController::directionTitles() {
    QStringList titles;
    for (const int mode : modes()) titles << TRServiceDirectionLine(mode, EditionKind::JE);
    return titles;
}

void TUSelectMultiLangWindowController::load() {
    // Later calls keep the existing dialog, and with it the user's last selection.
    if (window_) return;
    window_ = new QDialog;
    window_->setObjectName(QStringLiteral("TUSelectMultiLangWindow"));
    window_->setWindowTitle(Edition::programName());
    const QIcon icon = QIcon::fromTheme(Edition::programName(), QApplication::windowIcon());
    window_->setWindowIcon(icon);
    auto* box = new QVBoxLayout(window_.data());
    auto* top = new QHBoxLayout;
    image_ = new QLabel(window_.data());
    image_->setObjectName(QStringLiteral("imageView"));
    image_->setPixmap(icon.isNull()
                          ? window_->style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48)
                          : icon.pixmap(48));
    top->addWidget(image_);
    popUp_ = new QComboBox(window_.data());
    popUp_->setObjectName(QStringLiteral("modePopUp"));
    popUp_->clear();
    const QStringList titles = directionTitles();
    for (int i = 0; i < titles.size(); ++i) popUp_->addItem(titles[i], modes()[std::size_t(i)]);
    top->addWidget(popUp_, 1);
    box->addLayout(top);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, window_.data());
    QObject::connect(buttons, &QDialogButtonBox::accepted, window_.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window_.data(), &QDialog::reject);
    box->addWidget(buttons);
}

QDialog* TUSelectMultiLangWindowController::window() {
    load();
    return window_;
}

QComboBox* TUSelectMultiLangWindowController::modePopUp() {
    load();
    return popUp_;
}

QLabel* TUSelectMultiLangWindowController::imageView() {
    load();
    return image_;
}

int TUSelectMultiLangWindowController::selectedMode() {
    load();
    return popUp_->currentData().toInt();
}

// Returns false and leaves the selection alone when the mode is not offered, for example 1.
bool TUSelectMultiLangWindowController::selectMode(int mode) {
    load();
    const int index = popUp_->findData(mode);
    if (index < 0) return false;
    popUp_->setCurrentIndex(index);
    return true;
}

void TUSelectMultiLangWindowController::beginSheet(QWidget* parent,
                                                   std::function<void(std::optional<int>)> done) {
    load();
    QDialog* dialog = window_.data();
    // The dialog is reused, so the handler of an earlier sheet must go first, or its callback
    // would run again. This drops every connection to finished, whoever made it.
    QObject::disconnect(dialog, &QDialog::finished, nullptr, nullptr);
    if (parent) {
        // setParent without flags would turn the dialog into a plain child widget inside the
        // parent; passing Qt::Dialog keeps it a window of its own.
        dialog->setParent(parent, dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::WindowModal);
    } else {
        dialog->setWindowModality(Qt::ApplicationModal);
    }
    // The dialog is the context object, so the connection ends with it. The lambda also uses this,
    // and the destructor deletes the dialog.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [this, done = std::move(done)](int result) {
                         if (!done) return;
                         // The mode is read when the dialog closes, so changes made after
                         // beginSheet count, including those by selectMode. Any result but
                         // Accepted gives nullopt.
                         if (result == QDialog::Accepted) done(selectedMode());
                         else done(std::nullopt);
                     });
    // open() returns at once; the answer arrives only through done.
    dialog->open();
}

}  // namespace wb
