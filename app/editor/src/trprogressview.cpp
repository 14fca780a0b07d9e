/*
 * Shows a progress row with a title, a bar and a Stop button while long work runs in a modal
 * session. The caller begins with startProgress, calls continueProgress once per unit of work,
 * gives up when that returns false, and finishes with endProgress. continueProgress also runs the
 * shared modal session and reads its answer, so a stop takes effect at the next call.
 */
#include "wb/editor/trprogressview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "wb/trprogress.h"

namespace wb::editor {

TRProgressView::TRProgressView(QWidget* parent) : QWidget(parent) {
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(6, 2, 6, 2);
    animeView_ = new TRProgressAnimeView(this);
    animeView_->setFixedSize(16, 16);
    animeView_->hide();
    box->addWidget(animeView_);
    title_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    cancel_ = new QPushButton(tr("Stop"), this);
    box->addWidget(title_);
    box->addWidget(bar_, 1);
    box->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelProgress();
        TRModalSession::sharedModalSession().abortModal();
    });
    hide();
}

void TRProgressView::startProgress(int max, int delta, const QString& title, int effectiveCount) {
    count_ = 0;
    max_ = max;
    delta_ = delta;
    continue_ = true;
    // A small job gets no row: max 3 against an effectiveCount of 10 returns here, before the
    // session begins. A negative effectiveCount switches this test off.
    if (effectiveCount >= 0 && max < effectiveCount) return;  // runs without a visible progress
    title_->setText(title);
    if (max < 2) {
        bar_->setRange(0, 0);  // indeterminate, animated by the style
    } else {
        bar_->setRange(0, 1000);
        bar_->setValue(0);
    }
    if (QWidget* w = window()) TRModalSession::sharedModalSession().beginWithWindow(w);
    if (!animeView_->animeImageArray().isEmpty()) animeView_->startProgress();
    showHide(true);
    repaint();
}

bool TRProgressView::continueProgress() {
    // The result is false just for a shown row that was stopped. Without a row the work goes on,
    // whatever continue_ holds.
    if (!continue_ || !shown_) return continue_ || !shown_;
    ++count_;
    // With max_ 200 and delta_ 10 the bar moves at every tenth call; at count 50 it gets 1000 * 50
    // / 200 = 250.
    if (max_ > 0 && (delta_ <= 0 || count_ % delta_ == 0))
        bar_->setValue(int(1000.0 * std::min(count_, max_) / max_));
    if (TRModalSession::sharedModalSession().run() == TRModalSession::Response::Abort) continue_ = false;
    return continue_;
}

void TRProgressView::endProgress() {
    animeView_->stopProgress();
    hide();
    // Read before shown_ is cleared, so that end() is called just when startProgress opened a
    // session.
    const bool hadSession = shown_;
    shown_ = false;
    count_ = 0;
    max_ = 0;
    delta_ = 1;
    continue_ = false;
    title_->clear();
    bar_->setRange(0, 1000);
    if (hadSession) TRModalSession::sharedModalSession().end();
}

void TRProgressView::showHide(bool show) {
    shown_ = show;
    setVisible(show);
}

void TRProgressView::setAnimeImageArray(const QList<QImage>& images) {
    animeView_->setAnimeImageArray(images);
    animeView_->setVisible(!images.isEmpty());
    if (images.isEmpty()) animeView_->stopProgress();
}

void TRProgressView::setAnimeInterval(double seconds) { animeView_->setInterval(seconds); }

int TRProgressView::barValue() const { return bar_->value(); }
bool TRProgressView::isIndeterminate() const { return bar_->maximum() == 0; }

}  // namespace wb::editor
