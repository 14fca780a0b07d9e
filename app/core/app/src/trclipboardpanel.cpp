/*
 * Keeps one window that displays a translation together with a line on its direction.
 * showTranslation is the entry: it puts in the text, restores the saved geometry if the panel was
 * hidden, updates the direction line and brings the panel to the front. Closing the panel stores
 * its geometry under the same name and then calls the close handler.
 */
#include "wb/app/trclipboardpanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "wb/app/tuserviceprovider.h"
#include "wb/edition.h"
#include "wb/user_defaults.h"

namespace wb {

namespace {
constexpr char kFrameAutosaveName[] = "Clipboard Panel";
}

TRClipboardPanel::TRClipboardPanel(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TRClipboardPanel"));
}

void TRClipboardPanel::closeEvent(QCloseEvent* event) {
    UserDefaults::standard().setWindowFrame(QLatin1String(kFrameAutosaveName), saveGeometry());
    QWidget::closeEvent(event);
    // The base class decides whether the close is accepted; a refused one must not tell the
    // handler that the panel has closed.
    if (event->isAccepted() && closeHandler_) closeHandler_();
}

TRClipboardPanelController& TRClipboardPanelController::sharedClipboardPanelController() {
    // Never deleted, so the panel is not torn down during static destruction.
    static TRClipboardPanelController* shared = new TRClipboardPanelController();
    return *shared;
}

TRClipboardPanelController::TRClipboardPanelController() : panel_(new TRClipboardPanel) {
    panel_->setWindowTitle(Edition::programName());
    auto* box = new QVBoxLayout(panel_);
    auto* top = new QHBoxLayout;
    icon_ = new QLabel(panel_);
    icon_->setObjectName(QStringLiteral("appIcon"));
    // The theme icon is looked up by the program name; the window icon and then a standard icon
    // are the fallbacks.
    const QIcon appIcon = QIcon::fromTheme(Edition::programName(), QApplication::windowIcon());
    icon_->setPixmap(appIcon.isNull() ? panel_->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32)
                                      : appIcon.pixmap(32));
    top->addWidget(icon_);
    transModeText_ = new QLabel(panel_);
    transModeText_->setObjectName(QStringLiteral("transModeText"));
    top->addWidget(transModeText_, 1);
    box->addLayout(top);
    textView_ = new QPlainTextEdit(panel_);
    textView_->setObjectName(QStringLiteral("textView"));
    textView_->setReadOnly(true);
    box->addWidget(textView_, 1);
    panel_->resize(420, 260);
}

// The panel has no parent widget, so the controller has to delete it.
TRClipboardPanelController::~TRClipboardPanelController() { delete panel_; }

void TRClipboardPanelController::setEditMode(int mode) {
    transModeText_->setText(TRServiceDirectionLine(mode, Edition::current()));
}

void TRClipboardPanelController::setCloseHandler(std::function<void()> handler) {
    panel_->setCloseHandler(std::move(handler));
}

void TRClipboardPanelController::showTranslation(const QString& translation, int editMode) {
    textView_->setPlainText(translation);
    // Only a hidden panel is moved; one in view stays where the user has put it.
    if (!panel_->isVisible()) {
        const QByteArray frame = UserDefaults::standard().windowFrame(QLatin1String(kFrameAutosaveName));
        if (!frame.isEmpty()) panel_->restoreGeometry(frame);
    }
    setEditMode(editMode);
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
}

}  // namespace wb
