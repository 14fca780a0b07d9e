#pragma once
// TRProgressView: the document window's own progress view (title, bar, cancel button). A job
// drives it from the main thread: startProgress, continueProgress per step (which runs the
// shared modal session once, so the cancel button is heard), endProgress.
//
// Thread safety: main thread only.

#include <QWidget>

#include <QImage>
#include <QList>

class QLabel;
class TRProgressAnimeView;
class QProgressBar;
class QPushButton;

namespace wb::editor {

class TRProgressView : public QWidget {
    Q_OBJECT

public:
    explicit TRProgressView(QWidget* parent = nullptr);

    // Shows nothing when max is below the effective count (-1: always shown); max below 2
    // gives an indeterminate bar.
    void startProgress(int max, int delta, const QString& title, int effectiveCount = -1);
    // One step; the bar moves every delta steps (every step for delta <= 0). False once the
    // user cancelled. Without the view shown: true, nothing counted.
    bool continueProgress();
    void endProgress();
    void cancelProgress() { continue_ = false; }
    bool isShow() const { return shown_; }
    void showHide(bool show);
    // The frame animation beside the title: hidden exactly when there are no images; it runs
    // while a job shows the view.
    void setAnimeImageArray(const QList<QImage>& images);
    void setAnimeInterval(double seconds);
    TRProgressAnimeView* animeView() const { return animeView_; }
    int count() const { return count_; }
    int barValue() const;
    bool isIndeterminate() const;

private:
    TRProgressAnimeView* animeView_;
    QLabel* title_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    int count_ = 0;
    int max_ = 0;
    int delta_ = 1;
    bool continue_ = false;
    bool shown_ = false;
};

}  // namespace wb::editor
