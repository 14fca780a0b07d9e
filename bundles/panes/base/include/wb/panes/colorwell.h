#pragma once
// ColorWell: a swatch button showing one colour. Pressing it makes it the active well: the
// shared colour panel (TRPrefPane::sharedColorPanel) opens on its colour and feeds it every
// colour picked there until another well becomes active or it is deactivated. Each colour fed
// runs the well's action, as a user's pick.
//
// Thread safety: main thread only.

#include <QColor>
#include <QPushButton>
#include <functional>

class ColorWell : public QPushButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget* parent = nullptr);
    ~ColorWell() override;

    QColor color() const { return color_; }
    // Shows a colour (no action: what the pane shows, not what the user picked).
    void setColor(const QColor& color);

    bool isActive() const;
    // Becomes the well the colour panel feeds, and shows the panel on its colour.
    void activate();
    void deactivate();
    // A colour picked while active: shown, then the action runs.
    void takeColor(const QColor& color);

    // The well's action (the pane's select…Color:).
    std::function<void(const QColor&)> action;

private:
    QColor color_;
};
