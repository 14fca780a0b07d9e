#pragma once
// TRPageLookupMode: how the translation memory is searched, section "TRSearchMode": the
// differences ignored, the most results shown (1 to 999, checked as it is typed), the lowest
// similarity of a similar hit and what the result list shows.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>

#include "wb/panes/trprefpane.h"

class TRPageLookupMode : public TRPrefPane {
public:
    using TRPrefPane::TRPrefPane;
    QString description() const override { return QStringLiteral("TRPageLookupMode"); }
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;

    // The six switches, by entry name.
    static const QStringList& switchEntries();
    bool switchShown(const QString& entry) const { return switches_.value(entry); }
    void setSwitchShown(const QString& entry, bool on);
    QString displayCountText() const { return countText_; }
    int displayCountStepperValue() const { return stepper_; }
    double agreeRatio() const { return ratio_; }
    QString agreeRatioText() const;

    // changeAgreeRatioSlider: (the slider's value, in percent).
    void changeAgreeRatioSlider(double value);
    // controlTextDidChange: of the number of results: the field's text as typed.
    void displayCountTextDidChange(const QString& text);

    QCheckBox* switchBox(const QString& entry) const { return boxes_.value(entry); }
    QLineEdit* displayCountEdit() const { return _displayCountEdit; }
    QSlider* searchRangeSlider() const { return _searchRangeSlider; }

protected:
    QWidget* makeView() override;

private:
    void showValues();
    void setDisplayCount(const QString& text);
    QString storedDisplayCount() const;

    QMap<QString, bool> switches_;
    QString countText_;
    int stepper_ = 1;
    double ratio_ = 0;
    QMap<QString, QPointer<QCheckBox>> boxes_;
    QPointer<QLineEdit> _displayCountEdit;
    QPointer<QSpinBox> _displayCountStepper;
    QPointer<QSlider> _searchRangeSlider;
    QPointer<QLabel> _agreeRatioText;
    bool showing_ = false;
};
