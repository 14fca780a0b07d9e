#pragma once
// TRPageOutputMethod: how translations are produced, the four switches of section
// "TRTranslateGenerateMethod" (exact memory matches, pattern matches, similar matches, machine
// translation). At least one way stays on: with the three memory kinds off, machine
// translation is stored on whatever its box shows.

#include <QCheckBox>
#include <QPointer>

#include "wb/panes/trprefpane.h"

class TRPageOutputMethod : public TRPrefPane {
public:
    using TRPrefPane::TRPrefPane;
    QString description() const override { return QStringLiteral("TRPageOutputMethod"); }
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;

    // The switches as shown, in the order of the entries below.
    struct Switches {
        bool kanzen = false;  // "TRKanzenChkBtn"
        bool bunkei = false;  // "TRBunkeiChkBtn"
        bool ruiji = false;   // "TRRuijiChkBtn"
        bool kikai = false;   // "TRKikaiChkBtn"
    };
    const Switches& shown() const { return shown_; }
    void setShown(const Switches& switches);

    QCheckBox* kanzenChkBtn() const { return _kanzenChkBtn; }
    QCheckBox* bunkeiChkBtn() const { return _bunkeiChkBtn; }
    QCheckBox* ruijiChkBtn() const { return _ruijiChkBtn; }
    QCheckBox* kikaiChkBtn() const { return _kikaiChkBtn; }

protected:
    QWidget* makeView() override;

private:
    void showSwitches();
    Switches shown_;
    QPointer<QCheckBox> _bunkeiChkBtn;
    QPointer<QCheckBox> _kanzenChkBtn;
    QPointer<QCheckBox> _kikaiChkBtn;
    QPointer<QCheckBox> _ruijiChkBtn;
};
