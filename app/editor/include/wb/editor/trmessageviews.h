#pragma once
// Small views of the editor window and the application: the translucent overlay that carries
// short messages over the side panes (ShadeMessageView), a pie-shaped progress indicator
// (TRFanIndicator), the splash picture (TRSplashView) and a grey gradient background
// (GradationBaseView). They hold no document state; their owners set them and ask for redraws.
//
// Thread safety: main thread only.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace wb::editor {

// The look of an overlay's message: bold 14 pt system font, white, with a black shadow
// without offset blurred by 5.
struct TUShadeTextAttribute {
    QFont font;
    QColor foreground;
    QPointF shadowOffset;
    double shadowBlurRadius = 0;
    QColor shadowColor;
};

class ShadeMessageView : public QWidget {
    Q_OBJECT
public:
    explicit ShadeMessageView(QWidget* parent = nullptr);

    // Made once per process.
    static const TUShadeTextAttribute& messageTextAttribute();
    // Above this alpha the message is drawn; at or below it only the darkening.
    static constexpr float kTextAlphaThreshold = 0.3f;

    void setMessage(const QString& message);
    QString message() const { return message_; }
    // Clamped to 0..1.
    void setAlpha(float alpha);
    float alpha() const { return alpha_; }
    // The owner's mark that a fade is running.
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString message_;
    float alpha_ = 0;
    bool active_ = false;
};

class TRFanIndicator : public QWidget {
    Q_OBJECT
public:
    explicit TRFanIndicator(QWidget* parent = nullptr);

    void setIndicatorValue(float value) { value_ = value; }
    void setIndicatorMaxValue(float max) { valueMax_ = max; }
    float indicatorValue() const { return value_; }
    float indicatorMaxValue() const { return valueMax_; }
    void setFanColor(const QColor& color) { fanColor_ = color; }
    void setCircleColor(const QColor& color) { circleColor_ = color; }
    QColor fanColor() const { return fanColor_; }
    QColor circleColor() const { return circleColor_; }
    void setHasCircle(bool on) { hasCircle_ = on; }
    bool hasCircle() const { return hasCircle_; }
    void refreshIndicator() { update(); }
    // The filled part of the circle, 0..1 (nothing for a maximum of 0 or less).
    double fraction() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fanColor_;
    QColor circleColor_;
    float value_ = 0;
    float valueMax_ = 100;
    bool hasCircle_ = true;
};

// Draws the image "Splash" at its origin when the application has one; nothing otherwise.
class TRSplashView : public QWidget {
    Q_OBJECT
public:
    explicit TRSplashView(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A vertical gradient from white 0.89 at the top to white 0.72 at the bottom.
class GradationBaseView : public QWidget {
    Q_OBJECT
public:
    explicit GradationBaseView(QWidget* parent = nullptr) : QWidget(parent) {}
    static QColor topColor() { return QColor::fromRgbF(0.89f, 0.89f, 0.89f, 1.0f); }
    static QColor bottomColor() { return QColor::fromRgbF(0.72f, 0.72f, 0.72f, 1.0f); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace wb::editor
