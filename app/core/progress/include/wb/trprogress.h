#pragma once
// Progress of long operations and the one application-modal session.
//
// - TRIntervalTimer: a gate that opens at most once per interval (0.05 s), read on the main
//   thread. It has no thread: a tick is pending when the interval has passed since the last
//   tick was taken.
// - TRTranProgressCtlr: the translation progress sheet of a document window; its bar (0-100)
//   moves at most once per tick and only forward.
// - TRModalSession: the shared application-modal session; while it runs every menu and toolbar
//   validator answers NO. It is run one event pass at a time from the caller's loop.
// - TRProgressWindowController: the shared progress window "TRProgressWindow" (text, animation,
//   bar 0-1, Stop).
// - TRProgressAnimeView: a frame animation on a QTimer.
// - TRCommServerImageProvider: the frames of server communication.
// - TRDocumentProgress: the progress of loading and dividing a document, shown in the shared
//   window (type 0) or in the pair editor's own progress view (type 1, through
//   TRProgressViewHost, so this library does not depend on the document).
//
// sg_bCancel is the process-wide flag a stopped document progress sets; the loaders clear it
// before loading and test it afterwards.
//
// Thread safety: main thread only.

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Set when the user stops a document progress.
extern bool sg_bCancel;

class TRIntervalTimer {
public:
    // Stopped (status 2), interval 0.05 s.
    TRIntervalTimer() = default;

    void setInterval(float seconds) { intv_ = seconds < 0 ? 0 : seconds; }
    float interval() const { return intv_; }
    // Starts ticking: a tick is pending at once, then every interval.
    void startThread();
    void stopThread() { status_ = 2; }
    // YES when a tick is pending (and takes it); NO otherwise and always when stopped.
    bool check();
    // 0 idle, 1 a tick is pending, 2 stopped.
    int status();

private:
    int status_ = 2;
    float intv_ = 0.05f;
    QElapsedTimer sinceTick_;
};

// The translation progress sheet of one document window.
class TRTranProgressCtlr {
public:
    TRTranProgressCtlr();
    ~TRTranProgressCtlr();
    TRTranProgressCtlr(const TRTranProgressCtlr&) = delete;
    TRTranProgressCtlr& operator=(const TRTranProgressCtlr&) = delete;

    // Shows the sheet on the window (window-modal; without a window, on its own).
    void showPanel(QWidget* window);
    // Marks the loop running with n steps; n <= 0 makes the bar indeterminate.
    void setProgress(int n);
    // i steps are done: moves the bar forward when a tick is pending.
    void progress(int i);
    // The Stop button: the loop ends at its next step.
    void stopTran() { loop_ = false; }
    bool isLoop() const { return loop_; }
    void resetProgress();
    void endPanel();
    void messageDisplay(bool show);
    void setStringValue(bool show) { messageDisplay(show); }

    TRIntervalTimer& timer() { return timer_; }
    QDialog* panel() const { return panel_.get(); }
    QProgressBar* indicator() const { return indicator_; }
    // The bar's value (0-100) and whether it is indeterminate.
    double value() const { return value_; }
    bool isIndeterminate() const;
    bool isAnimating() const { return animating_; }

private:
    std::unique_ptr<QDialog> panel_;
    QProgressBar* indicator_ = nullptr;
    TRIntervalTimer timer_;
    float aswhole_ = 100.0f;
    bool loop_ = false;
    double value_ = 0;
    bool animating_ = false;
    void setValue(double v);
};

class TRModalSession {
public:
    enum class Response { Continue, Stop, Abort };

    static TRModalSession& sharedModalSession();

    // Remembers the window, disables its close button (remembering whether it was enabled)
    // and runs it application-modal.
    void beginWithWindow(QWidget* window);
    // An event pass (the first of a session at once, then at most one every
    // kEventPassIntervalMs: a long job calls this for every item, and a pass per item would
    // cost it more than its own work); Abort once the session was aborted (the Stop button),
    // Continue otherwise (and without a session).
    Response run();
    static constexpr qint64 kEventPassIntervalMs = 10;
    // Makes the next run() answer Abort.
    void abortModal() {
        if (running_) aborted_ = true;
    }
    // Ends the session; the close button gets back its state.
    void end();
    bool isRunning() const { return window_ && running_; }
    bool session() const { return running_; }
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
    bool isCloseButtonEnable_ = true;
    Qt::WindowFlags savedFlags_;
    Qt::WindowModality savedModality_ = Qt::NonModal;
    bool running_ = false;
    bool aborted_ = false;
    QElapsedTimer lastPass_;
    std::unique_ptr<QObject> closeBlocker_;
};

// Whether a window's close button is enabled.
bool TRIsCloseButtonEnabled(const QWidget* window);

class TRProgressAnimeView : public QWidget {
public:
    explicit TRProgressAnimeView(QWidget* parent = nullptr);
    ~TRProgressAnimeView() override;

    void setAnimeImageArray(const QList<QImage>& images) { images_ = images; }
    const QList<QImage>& animeImageArray() const { return images_; }
    void setInterval(double seconds);
    void startProgress();
    void stopProgress();
    bool nowProgress() const { return nowProgress_; }
    // The next frame (what each timer step does).
    void updateProgress();
    unsigned animeIndex() const { return animeIndex_; }
    // The frame drawn now; null without images.
    QImage currentImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QImage> images_;
    unsigned animeIndex_ = 0;
    double interval_ = 0.1;
    bool nowProgress_ = false;
    QTimer* timer_;
};

class TRProgressWindowController {
public:
    static TRProgressWindowController& sharedProgressWindowController();

    QDialog* window() const { return window_.get(); }
    QLabel* textField() const { return textField_; }
    TRProgressAnimeView* animeView() const { return animeView_; }
    QProgressBar* progressIndicator() const { return progressIndicator_; }
    QPushButton* stopButton() const { return stopButton_; }
    // The bar as 0-1.
    double progressValue() const;
    void setProgressValue(double value);
    // The Stop button: aborts the modal session.
    void progressStop();

private:
    TRProgressWindowController();
    std::unique_ptr<QDialog> window_;
    QLabel* textField_;
    TRProgressAnimeView* animeView_;
    QProgressBar* progressIndicator_;
    QPushButton* stopButton_;
};

struct TRCommServerImageProvider {
    // "CommServer3_b" and "CommServer3_s"; empty when the resource is missing. Made once.
    static const QList<QImage>& commServerImageArray();
    static const QList<QImage>& smallCommServerImageArray();
};

// The pair editor's own progress view of one document, as a document progress of type 1
// drives it.
class TRProgressViewHost {
public:
    virtual ~TRProgressViewHost() = default;
    virtual void setProgressAnimeImages(const QList<QImage>& images, double interval) = 0;
    virtual void startProgress(int total, int step, const QString& title, int effective) = 0;
    virtual bool continueProgress() = 0;
    virtual void endProgress() = 0;
};

class TRDocumentProgress {
public:
    // type 0: the shared progress window; 1: the view host (not owned; may be null, then the
    // progress shows nothing and never stops).
    TRDocumentProgress(int progressType, TRProgressViewHost* host);
    ~TRDocumentProgress();
    TRDocumentProgress(const TRDocumentProgress&) = delete;
    TRDocumentProgress& operator=(const TRDocumentProgress&) = delete;

    void setProgressType(int type) { progressType_ = type; }
    void setHost(TRProgressViewHost* host) { host_ = host; }
    void setTitle(const QString& title) { title_ = title; }
    void setMessage(const QString& message) { message_ = message; }
    void setTotalValue(int total) { total_ = total; }
    // Values below 1 count as 1.
    void setStepValue(int step) { step_ = step < 1 ? 1 : step; }
    void setEffectiveValue(int effective) { effective_ = effective; }
    void setAnimeImageArray(const QList<QImage>& images) { images_ = images; }
    void setAnimeInterval(double seconds) { animeInterval_ = seconds; }

    void startProgress();
    // One unit of work done; NO when the user stopped (sg_bCancel is then set).
    bool continueProgress();
    void endProgress();

    int count() const { return count_; }
    int total() const { return total_; }
    bool hasSession() const { return session_; }

private:
    int progressType_;
    TRProgressViewHost* host_;
    QString title_;
    QString message_;
    int count_ = 0;
    int step_ = 1;
    int total_ = 0;
    int effective_ = 0;
    QList<QImage> images_;
    double animeInterval_ = 0;
    bool session_ = false;
};

// Refuses a second long operation on the same object while one runs (the modal session's
// event pass could otherwise start a second load, batch step or translation loop on it).
class TRBusyGuard {
public:
    explicit TRBusyGuard(const void* key);
    ~TRBusyGuard();
    TRBusyGuard(const TRBusyGuard&) = delete;
    TRBusyGuard& operator=(const TRBusyGuard&) = delete;
    // NO when another guard holds the key.
    bool acquired() const { return acquired_; }
    static bool isBusy(const void* key);

private:
    const void* key_;
    bool acquired_;
};
