/*
 * Lets a row of colour buttons share one colour dialog, with at most one button fed at a time. A
 * file-level pointer names that button; a click makes it the fed one or releases it, and the
 * dialog's single connection passes each valid colour to whichever button the pointer names at
 * that moment.
 */
#include "wb/panes/colorwell.h"

#include <QColorDialog>
#include <QPointer>

#include "wb/panes/trprefpane.h"

namespace {
QPointer<ColorWell> activeWell;
const char* const kFeedsWells = "wbFeedsColorWells";
}  // namespace

ColorWell::ColorWell(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    setFixedSize(44, 22);
    connect(this, &QPushButton::clicked, this, [this] {
        if (isActive()) {
            deactivate();
        } else {
            activate();
        }
    });
}

ColorWell::~ColorWell() {
    if (activeWell == this) activeWell = nullptr;
}

void ColorWell::setColor(const QColor& color) {
    color_ = color;
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }")
                      .arg(color.name()));
}

bool ColorWell::isActive() const { return activeWell == this; }

void ColorWell::activate() {
    if (activeWell && activeWell != this) activeWell->deactivate();
    QColorDialog* panel = TRPrefPane::sharedColorPanel();
    // The mark sits on the dialog itself, so the connection is made once per dialog, and a dialog
    // made anew after the old one was destroyed gets its own.
    if (!panel->property(kFeedsWells).toBool()) {
        panel->setProperty(kFeedsWells, true);
        connect(panel, &QColorDialog::currentColorChanged, panel, [](const QColor& c) {
            if (activeWell && c.isValid()) activeWell->takeColor(c);
        });
    }
    activeWell = this;
    setChecked(true);
    // The panel opens on this well's colour; that is no pick.
    activeWell = nullptr;
    panel->setCurrentColor(color_);
    activeWell = this;
    panel->show();
    panel->raise();
}

void ColorWell::deactivate() {
    if (activeWell == this) activeWell = nullptr;
    setChecked(false);
}

void ColorWell::takeColor(const QColor& color) {
    // An unchanged colour runs no action.
    if (color == color_) return;
    setColor(color);
    if (action) action(color);
}
