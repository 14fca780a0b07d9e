/*
 * Shows progress for long loops: a rate-limited panel bar, a modal session that pumps events, a
 * frame animation, and one shared window that TRDocumentProgress drives. A document loop calls
 * startProgress(), then continueProgress() once per item, then endProgress(). A click on that
 * window's Stop button goes to the shared modal session, whose run() answers Abort, and
 * continueProgress() turns this into sg_bCancel and a false result. With progress type 1 the same
 * calls go to a host view instead. The window, the session and the set of busy keys are shared by
 * the whole process and have no locking, so everything belongs on the main thread.
 */
#include "wb/trprogress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// Raised by TRDocumentProgress::continueProgress() on an abort. Nothing here lowers it, so whoever
// reads it must clear it before the next run.
bool sg_bCancel = false;

// ---- TRIntervalTimer ----

void TRIntervalTimer::startThread() {
    // The first tick is pending at once: the first step of a loop shows on the bar.
    status_ = 1;
    sinceTick_.start();
}

// Nothing fires by itself: state 0 turns into 1 only when someone asks after the interval has
// passed. The interval is in seconds, so 0.5 is compared as 500,000,000 ns. Any other state is
// returned unchanged.
int TRIntervalTimer::status() {
    if (status_ == 0 && sinceTick_.isValid() &&
        sinceTick_.nsecsElapsed() >= static_cast<qint64>(double(intv_) * 1e9))
        status_ = 1;
    return status_;
}

// Consumes the tick. The next interval counts from this call, so missed ticks do not pile up: with
// 1 s and a call after 3.5 s there is one tick, and the next is due 1 s later.
bool TRIntervalTimer::check() {
    if (status() != 1) return false;
    status_ = 0;
    sinceTick_.restart();
    return true;
}

// ---- TRTranProgressCtlr ----

TRTranProgressCtlr::TRTranProgressCtlr() : panel_(std::make_unique<QDialog>()) {
    panel_->setObjectName(QStringLiteral("TRTranProgressPanel"));
    auto* layout = new QHBoxLayout(panel_.get());
    // The dialog owns its child widgets; indicator_ is a borrowed pointer that is valid as long as
    // panel_ is.
    indicator_ = new QProgressBar(panel_.get());
    indicator_->setRange(0, 1000);
    indicator_->setValue(0);
    indicator_->setTextVisible(false);
    indicator_->setMinimumWidth(260);
    auto* stop = new QPushButton(QObject::tr("Stop"), panel_.get());
    stop->setObjectName(QStringLiteral("Stop"));
    QObject::connect(stop, &QPushButton::clicked, panel_.get(), [this] { stopTran(); });
    layout->addWidget(indicator_);
    layout->addWidget(stop);
}

TRTranProgressCtlr::~TRTranProgressCtlr() = default;

// The mode is read back from the bar's range: 0 to 0 is Qt's busy display, 0 to 1000 a measured
// one.
bool TRTranProgressCtlr::isIndeterminate() const { return indicator_->maximum() == 0; }

// Takes a percentage and shows it in tenths: 37.26 is kept as it is and drawn as 373 of 1000.
// While the bar is indeterminate only value_ changes.
void TRTranProgressCtlr::setValue(double v) {
    value_ = std::clamp(v, 0.0, 100.0);
    if (!isIndeterminate()) indicator_->setValue(int(std::lround(value_ * 10)));
}

void TRTranProgressCtlr::showPanel(QWidget* window) {
    if (window) {
        panel_->setParent(window, Qt::Sheet);
        panel_->setWindowModality(Qt::WindowModal);
    }
    panel_->show();
    // Paints at once, because a caller that goes straight into its loop may not return to the
    // event loop for a while.
    panel_->repaint();
}

// n is the number of steps to come; zero or less means the total is unknown. Only a known total
// starts the timer, whose pending first tick lets the first progress() call through.
void TRTranProgressCtlr::setProgress(int n) {
    loop_ = true;
    aswhole_ = float(n);
    if (n <= 0) {
        indicator_->setRange(0, 0);  // indeterminate: Qt animates it
        animating_ = true;
    } else {
        indicator_->setRange(0, 1000);
        animating_ = false;
        timer_.startThread();
    }
}

// Cheap enough for every step of a loop, since calls between two ticks return at once. A tick is
// used up even when the step then turns out not to move the bar.
void TRTranProgressCtlr::progress(int i) {
    if (!timer_.check()) return;
    if (aswhole_ <= 0) return;  // indeterminate: nothing to fill (and no division by zero)
    // The distance still to go: step 5 of 10 is 50 percent, so a bar at 30 moves by 20. A step
    // behind the bar gives a negative distance and is dropped, so the bar does not run backwards.
    const double d = double(i) * 100.0 / double(aswhole_) - value_;
    if (d > 0) setValue(value_ + d);
}

void TRTranProgressCtlr::resetProgress() {
    if (isIndeterminate()) {
        animating_ = false;
        indicator_->setRange(0, 1000);
    } else {
        timer_.stopThread();
    }
    // Must follow the range change above, because setValue() leaves the bar untouched while it is
    // indeterminate.
    setValue(0);
    panel_->repaint();
    loop_ = false;
}

// Leaves the range, the timer and the loop flag alone; resetProgress() deals with those.
void TRTranProgressCtlr::endPanel() {
    setValue(0);
    panel_->hide();
}

void TRTranProgressCtlr::messageDisplay(bool show) {
    if (show) {
        // Qt hides a visible widget when its window flags change, so the flag has to be set before
        // show().
        panel_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        panel_->show();
        panel_->raise();
        panel_->activateWindow();
        panel_->repaint();
        return;
    }
    panel_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    panel_->close();
    if (isIndeterminate()) {
        animating_ = false;
        indicator_->setRange(0, 1000);
    }
    setValue(0);
}

// ---- TRModalSession ----

namespace {

// Swallows close requests of the window while a session runs: the close button is disabled,
// and the keyboard's close shortcut must not end the session behind the caller's back.
class CloseBlocker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            // An ignored close event makes QWidget::close() return false, and returning true keeps
            // the event from reaching the window at all.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool TRIsCloseButtonEnabled(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    // Without customised hints the platform shows every button.
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
}

TRModalSession& TRModalSession::sharedModalSession() {
    static TRModalSession session;
    return session;
}

// One window at a time: a session still running is ended first, which gives the earlier window its
// flags and modality back. A null window is ignored and leaves a running session as it is.
void TRModalSession::beginWithWindow(QWidget* window) {
    if (!window) return;
    if (running_) end();
    window_ = window;
    // Saved before anything is changed, so that end() can restore exactly this state.
    savedFlags_ = window->windowFlags();
    savedModality_ = window->windowModality();
    isCloseButtonEnable_ = TRIsCloseButtonEnabled(window);
    // Qt honours the missing close button only together with CustomizeWindowHint.
    Qt::WindowFlags flags = savedFlags_ | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~Qt::WindowCloseButtonHint;
    const bool visible = window->isVisible();
    if (visible) window->hide();  // flags and modality take effect when shown again
    window->setWindowFlags(flags);
    window->setWindowModality(Qt::ApplicationModal);
    // Installing a filter does not transfer ownership, so the blocker is held here until end()
    // drops it.
    closeBlocker_ = std::make_unique<CloseBlocker>();
    window->installEventFilter(closeBlocker_.get());
    window->show();
    running_ = true;
    aborted_ = false;
    // An invalid timer makes the first run() process events at once, without waiting for the
    // interval.
    lastPass_.invalidate();
}

// Meant to be called on every step: events are processed only when the pass interval has elapsed,
// which keeps the cost per step low. Without a session it answers Continue.
TRModalSession::Response TRModalSession::run() {
    if (!running_) return Response::Continue;
    if (!lastPass_.isValid() || lastPass_.elapsed() >= kEventPassIntervalMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        lastPass_.start();
    }
    // Read after the event pass, so a stop click handled in that very pass is reported by the same
    // call.
    return aborted_ ? Response::Abort : Response::Continue;
}

// May be called without a running session; it then only forgets the window. A window that is
// hidden by now gets its flags back but stays hidden.
void TRModalSession::end() {
    if (!running_) {
        window_ = nullptr;
        return;
    }
    running_ = false;
    aborted_ = false;
    if (QWidget* w = window_) {
        w->removeEventFilter(closeBlocker_.get());
        const bool visible = w->isVisible();
        if (visible) w->hide();
        Qt::WindowFlags flags = savedFlags_;
        if (isCloseButtonEnable_ && (flags & Qt::CustomizeWindowHint))
            flags |= Qt::WindowCloseButtonHint;
        w->setWindowFlags(flags);
        w->setWindowModality(savedModality_);
        if (visible) w->show();
    }
    closeBlocker_.reset();
    window_ = nullptr;
}

// ---- TRProgressAnimeView ----

TRProgressAnimeView::TRProgressAnimeView(QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)) {
    setMinimumSize(32, 32);
    QObject::connect(timer_, &QTimer::timeout, this, [this] { updateProgress(); });
}

TRProgressAnimeView::~TRProgressAnimeView() = default;

void TRProgressAnimeView::setInterval(double seconds) {
    interval_ = seconds;
    // Seconds become whole milliseconds, at least 1: 0.1 gives 100, while 0.0004 would round to 0,
    // which makes a QTimer fire on every pass of the event loop. A stopped timer takes the new
    // interval in startProgress().
    if (timer_->isActive()) timer_->setInterval(std::max(1, int(std::lround(interval_ * 1000))));
}

void TRProgressAnimeView::startProgress() {
    nowProgress_ = true;
    timer_->start(std::max(1, int(std::lround(interval_ * 1000))));
}

void TRProgressAnimeView::stopProgress() {
    nowProgress_ = false;
    timer_->stop();
}

void TRProgressAnimeView::updateProgress() {
    if (!nowProgress_) return;
    ++animeIndex_;
    update();
}

QImage TRProgressAnimeView::currentImage() const {
    if (images_.isEmpty()) return {};
    // The index runs on freely and is wrapped only here, so it fits a list of any length: index 5
    // with 2 frames shows frame 1.
    return images_.size() == 1 ? images_.first() : images_[animeIndex_ % images_.size()];
}

void TRProgressAnimeView::paintEvent(QPaintEvent*) {
    const QImage image = currentImage();
    if (image.isNull()) return;
    QPainter painter(this);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    // Stretches the frame to the whole widget, without keeping its proportions.
    painter.drawImage(rect(), image);
    painter.restore();
}

// ---- TRProgressWindowController ----

TRProgressWindowController& TRProgressWindowController::sharedProgressWindowController() {
    // Never deleted, so the dialog is not destroyed during static destruction, when the
    // application object may already be gone.
    static TRProgressWindowController* controller = new TRProgressWindowController;
    return *controller;
}

TRProgressWindowController::TRProgressWindowController() : window_(std::make_unique<QDialog>()) {
    window_->setObjectName(QStringLiteral("TRProgressWindow"));
    auto* layout = new QVBoxLayout(window_.get());
    auto* top = new QHBoxLayout;
    animeView_ = new TRProgressAnimeView(window_.get());
    textField_ = new QLabel(window_.get());
    textField_->setWordWrap(true);
    textField_->setMinimumWidth(280);
    top->addWidget(animeView_);
    top->addWidget(textField_, 1);
    layout->addLayout(top);
    auto* bottom = new QHBoxLayout;
    progressIndicator_ = new QProgressBar(window_.get());
    progressIndicator_->setRange(0, 1000);
    progressIndicator_->setTextVisible(false);
    stopButton_ = new QPushButton(QObject::tr("Stop"), window_.get());
    stopButton_->setObjectName(QStringLiteral("Stop"));
    QObject::connect(stopButton_, &QPushButton::clicked, window_.get(), [this] { progressStop(); });
    bottom->addWidget(progressIndicator_, 1);
    bottom->addWidget(stopButton_);
    layout->addLayout(bottom);
}

// A fraction from 0 to 1, read back from the bar in thousandths; an indeterminate bar counts as 0.
double TRProgressWindowController::progressValue() const {
    return progressIndicator_->maximum() == 0 ? 0.0 : progressIndicator_->value() / 1000.0;
}

void TRProgressWindowController::setProgressValue(double value) {
    progressIndicator_->setValue(int(std::lround(std::clamp(value, 0.0, 1.0) * 1000)));
}

// Does not end the loop itself: continueProgress() learns of the request from run(), and its
// caller then calls endProgress().
void TRProgressWindowController::progressStop() {
    TRModalSession::sharedModalSession().abortModal();
}

// ---- TRCommServerImageProvider ----

namespace {
// Gives one frame, or an empty list when the image cannot be loaded; startProgress() then hides
// the animation.
QList<QImage> loadFrames(const QString& name) {
    QList<QImage> frames;
    QImage image(QStringLiteral(":/workbench/progress/%1.xpm").arg(name));
    if (!image.isNull()) frames.append(image);
    return frames;
}
}  // namespace

const QList<QImage>& TRCommServerImageProvider::commServerImageArray() {
    static const QList<QImage> frames = loadFrames(QStringLiteral("CommServer3_b"));
    return frames;
}

const QList<QImage>& TRCommServerImageProvider::smallCommServerImageArray() {
    static const QList<QImage> frames = loadFrames(QStringLiteral("CommServer3_s"));
    return frames;
}

// ---- TRDocumentProgress ----

TRDocumentProgress::TRDocumentProgress(int progressType, TRProgressViewHost* host)
    : progressType_(progressType), host_(host) {}

// Covers a caller that leaves its loop early; otherwise the window would stay up and block the
// application. A host view gets no call from here, since type 1 opens no session.
TRDocumentProgress::~TRDocumentProgress() {
    if (session_) endProgress();
}

void TRDocumentProgress::startProgress() {
    if (progressType_ == 1) {
        if (!host_) return;
        host_->setProgressAnimeImages(images_, animeInterval_);
        host_->startProgress(total_, step_, message_, effective_);
        return;
    }
    auto& controller = TRProgressWindowController::sharedProgressWindowController();
    QDialog* window = controller.window();
    TRProgressAnimeView* anime = controller.animeView();
    QProgressBar* bar = controller.progressIndicator();

    // The view is shared, so frames left by an earlier progress are cleared first.
    anime->setAnimeImageArray({});
    if (images_.isEmpty()) {
        anime->hide();
    } else {
        anime->show();
        anime->setAnimeImageArray(images_);
        if (images_.size() > 1) {
            anime->setInterval(animeInterval_);
            anime->startProgress();
        }
    }
    window->setWindowTitle(title_);
    controller.textField()->setText(message_);
    session_ = false;
    count_ = 0;
    // With one step or none there is no partial progress to draw, so the bar shows the busy state.
    if (total_ > 1) {
        bar->setRange(0, 1000);
        bar->setValue(0);
    } else {
        bar->setRange(0, 0);
    }
    // Short work gets no window: a total of 10 with an effective value of 50 opens nothing, a
    // total of 1000 does. Without a session continueProgress() just returns true and processes no
    // events.
    if (total_ > effective_) {
        // The size has to be settled before the window is centred by it.
        window->adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        TRModalSession::sharedModalSession().beginWithWindow(window);
        session_ = true;
    }
}

bool TRDocumentProgress::continueProgress() {
    if (progressType_ == 1) return host_ ? host_->continueProgress() : true;
    if (!session_) return true;
    if (TRModalSession::sharedModalSession().run() != TRModalSession::Response::Continue) {
        sg_bCancel = true;
        return false;
    }
    ++count_;
    // Moves the bar on every step_-th call only: with total 1000 and step 100, call 100 sets 0.1
    // and calls 101 to 199 leave it there. step_ must not be 0 here.
    if (count_ % step_ == 0 && total_ > 0)
        TRProgressWindowController::sharedProgressWindowController().setProgressValue(
            double(count_) / double(total_));
    return true;
}

void TRDocumentProgress::endProgress() {
    if (progressType_ == 1) {
        if (host_) host_->endProgress();
        return;
    }
    if (!session_) return;
    auto& controller = TRProgressWindowController::sharedProgressWindowController();
    QProgressBar* bar = controller.progressIndicator();
    if (bar->maximum() == 0) bar->setRange(0, 1000);
    if (!images_.isEmpty()) controller.animeView()->stopProgress();
    // This shows a visible window again with its old flags, so the hide() that follows takes it
    // off the screen.
    TRModalSession::sharedModalSession().end();
    controller.window()->hide();
    session_ = false;
    // The total does not survive the run: set it again before reusing the object. Title, message,
    // step and images are kept.
    total_ = 0;
    count_ = 0;
}

// ---- TRBusyGuard ----

namespace {
// Keys are compared as addresses and are not dereferenced.
QSet<const void*>& busyKeys() {
    static QSet<const void*> keys;
    return keys;
}
}  // namespace

// The first guard for a key holds it; a later one for the same key is refused and, in its
// destructor, leaves the key to the first.
TRBusyGuard::TRBusyGuard(const void* key) : key_(key), acquired_(!busyKeys().contains(key)) {
    if (acquired_) busyKeys().insert(key);
}

TRBusyGuard::~TRBusyGuard() {
    if (acquired_) busyKeys().remove(key_);
}

bool TRBusyGuard::isBusy(const void* key) { return busyKeys().contains(key); }
