#pragma once
// The splash panel of the launch: shown when one exists and "TRSystem"/"TRShowSplashWindow" is
// on, kept at least 1.5 s from the start of the launch. The launch never waits for it: a
// single-shot timer takes it off the screen when the time is up.
//
// Thread safety: main thread only.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace wb {

inline constexpr int kTRSplashMinimumMs = 1500;

// How much longer a splash shown `elapsedMs` ago stays up.
inline int TRSplashRemainingMs(qint64 elapsedMs) {
    return elapsedMs >= kTRSplashMinimumMs ? 0 : int(kTRSplashMinimumMs - elapsedMs);
}

class TRSplash {
public:
    // `panel` may be null (this program has no splash panel of its own); it is not owned.
    TRSplash(QWidget* panel, bool showPreference);
    // Launch step 1: brings the panel to the front and starts counting.
    void begin();
    // The last launch step: the panel goes when 1.5 s have passed, without blocking.
    void end();
    bool isShown() const { return panel_ && panel_->isVisible(); }
    // Milliseconds since begin(); the system's monotonic clock unless set (tests).
    void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }
    // How long after end() the panel stayed (-1 before end() or without a panel shown).
    int hideDelayMs() const { return hideDelayMs_; }

private:
    qint64 elapsedMs() const { return clock_ ? clock_() : shown_.elapsed(); }
    QPointer<QWidget> panel_;
    bool show_;
    QElapsedTimer shown_;
    std::function<qint64()> clock_;
    int hideDelayMs_ = -1;
};

}  // namespace wb
