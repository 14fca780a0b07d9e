/*
 * Runs a pane of six switches, a result count and a percentage, all kept in one section of the
 * preference store. updateUI loads them into members, showValues copies the members into the
 * widgets, and commitDisplayedValues writes them back. The count is held twice, as countText_ for
 * the field and the store and as stepper_ for the spin box, and the number is derived from the
 * text. Typing goes through displayCountTextDidChange, which raises an alert and puts in another
 * text when it refuses one. During showValues, showing_ stops the switch, stepper and slider
 * handlers from reacting to the pane's own updates.
 */
#include "trpagelookupmode.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QObject>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace {

const QString kSection = QStringLiteral("TRSearchMode");
const QString kDisplayCount = QStringLiteral("TRDisplayCountEdit");
const QString kAgreeRatio = QStringLiteral("TRAgreeRatioSlider");

QString text(const QString& key) { return wb::localizedString(QStringLiteral("PageLookupMode"), key); }

// The number a text begins with (leading blanks and a sign allowed), 0 when none.
int leadingNumber(const QString& t) {
    // At most nine digits are captured, so toInt cannot overflow. "12a" gives 12, and "-5" gives
    // -5, which the range check then refuses.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d{1,9})"));
    const QRegularExpressionMatch m = number.match(t);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void alert(const char* key) {
    wb::Alert a;
    a.message = text(QStringLiteral("displayCountError_Title"));
    a.informativeText = text(QString::fromLatin1(key));
    a.buttons = {text(QStringLiteral("OK"))};
    wb::showAlert(a);
}

}  // namespace

const QStringList& TRPageLookupMode::switchEntries() {
    // The order here is the order of the check boxes. Each name serves as store entry, text key
    // and object name at once.
    static const QStringList entries = {
        QStringLiteral("TRAgreeChkBtn"),       QStringLiteral("TRUpperLowerCase"),
        QStringLiteral("TRSpaceIgnoreChkBtn"), QStringLiteral("TRReplaceFigureAndDateChkBtn"),
        QStringLiteral("TRTranslateChkBtn"),   QStringLiteral("TRRegistInfoChkBtn")};
    return entries;
}

QWidget* TRPageLookupMode::makeView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    for (const QString& entry : switchEntries()) {
        auto* box = new QCheckBox(text(entry), view);
        box->setObjectName(entry);
        boxes_.insert(entry, box);
        layout->addWidget(box);
        QObject::connect(box, &QCheckBox::toggled, view, [this, entry](bool on) {
            if (!showing_) switches_.insert(entry, on);
        });
    }
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(text(kDisplayCount), view));
    _displayCountEdit = new QLineEdit(view);
    _displayCountEdit->setObjectName(kDisplayCount);
    _displayCountStepper = new QSpinBox(view);
    // A stepper_ of 0, from a text without a number, appears as 1 because the spin box clamps to
    // this range.
    _displayCountStepper->setRange(1, 999);
    countRow->addWidget(_displayCountEdit);
    countRow->addWidget(_displayCountStepper);
    countRow->addStretch(1);
    layout->addLayout(countRow);
    // textEdited is emitted for user edits only, so the setText in showValues does not start the
    // check again.
    QObject::connect(_displayCountEdit.data(), &QLineEdit::textEdited, view,
                     [this](const QString& t) { displayCountTextDidChange(t); });
    QObject::connect(_displayCountStepper.data(), &QSpinBox::valueChanged, view, [this](int v) {
        // Stepping replaces the text with the plain number: from "12a", one step up makes both the
        // stepper and the text 13.
        if (showing_ || v == stepper_) return;
        setDisplayCount(QString::number(v));
    });
    _searchRangeSlider = new QSlider(Qt::Horizontal, view);
    _searchRangeSlider->setObjectName(kAgreeRatio);
    _searchRangeSlider->setRange(0, 100);
    layout->addWidget(_searchRangeSlider);
    QObject::connect(_searchRangeSlider.data(), &QSlider::valueChanged, view, [this](int v) {
        if (!showing_) changeAgreeRatioSlider(v);
    });
    _agreeRatioText = new QLabel(view);
    layout->addWidget(_agreeRatioText);
    layout->addStretch(1);
    showValues();
    return view;
}

void TRPageLookupMode::showValues() {
    showing_ = true;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        if (it.value()) it.value()->setChecked(switches_.value(it.key()));
    }
    // setText moves the cursor to the end, so rewriting an unchanged text would disturb typing in
    // the middle of the field.
    if (_displayCountEdit && _displayCountEdit->text() != countText_) _displayCountEdit->setText(countText_);
    if (_displayCountStepper) _displayCountStepper->setValue(stepper_);
    if (_searchRangeSlider) _searchRangeSlider->setValue(int(ratio_));
    if (_agreeRatioText) _agreeRatioText->setText(agreeRatioText());
    showing_ = false;
}

void TRPageLookupMode::setSwitchShown(const QString& entry, bool on) {
    switches_.insert(entry, on);
    showValues();
}

QString TRPageLookupMode::agreeRatioText() const {
    return text(QStringLiteral("Search subjects of %d percent and over."))
        .replace(QLatin1String("%d"), QString::number(int(ratio_)));
}

void TRPageLookupMode::changeAgreeRatioSlider(double value) {
    ratio_ = value;
    showValues();
}

void TRPageLookupMode::setDisplayCount(const QString& t) {
    countText_ = t;
    stepper_ = leadingNumber(t);
    showValues();
}

QString TRPageLookupMode::storedDisplayCount() const {
    return _pref->objectForSection(kSection, kDisplayCount).toString();
}

void TRPageLookupMode::displayCountTextDidChange(const QString& t) {
    // Only the exact text "0" gets this message; "00" or "-5" falls through to the numeric check
    // below.
    if (t == QLatin1String("0")) {
        alert("displayCountError_Limit");
        setDisplayCount(storedDisplayCount());
    } else if (t.size() > 3) {
        alert("displayCountError_Figure");
        // Keeps the first three characters, so "1234" becomes "123" instead of going back to the
        // stored text.
        setDisplayCount(t.left(3));
    } else if (const int n = leadingNumber(t); n < 1 || n > 999) {
        alert("displayCountError_Numeric");
        setDisplayCount(storedDisplayCount());
    } else {
        setDisplayCount(t);
    }
}

void TRPageLookupMode::updateUI() {
    for (const QString& entry : switchEntries()) switches_.insert(entry, _pref->boolForSection(kSection, entry));
    countText_ = storedDisplayCount();
    stepper_ = leadingNumber(countText_);
    ratio_ = _pref->intForSection(kSection, kAgreeRatio);
    showValues();
    TRPrefPane::updateUI();
}

void TRPageLookupMode::commitDisplayedValues() {
    for (const QString& entry : switchEntries()) _pref->setBool(switches_.value(entry), kSection, entry);
    // Stored as text, not as a number, so the field later shows it just as it was accepted.
    _pref->setObject(wb::PlistValue(countText_), kSection, kDisplayCount);
    stepper_ = leadingNumber(countText_);
    _pref->setInt(int(ratio_), kSection, kAgreeRatio);
    TRPrefPane::commitDisplayedValues();
}

void TRPageLookupMode::revertToDefault() {
    _pref->setDefaultObjectForSection(kSection);
    for (const QString& entry : switchEntries()) _pref->setDefaultObjectForSection(kSection, entry);
    _pref->setDefaultObjectForSection(kSection, kDisplayCount);
    _pref->setDefaultObjectForSection(kSection, kAgreeRatio);
    TRPrefPane::revertToDefault();
}
