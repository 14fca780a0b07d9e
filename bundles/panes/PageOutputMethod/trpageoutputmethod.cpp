/*
 * Keeps four switches in one struct, shown_, that stands between the preference store and the
 * check boxes. updateUI reads the section into it and sets the boxes, a click on a box writes its
 * own member, and commitDisplayedValues stores the struct without asking the widgets. The pane can
 * therefore be loaded, changed and committed before makeView has run.
 */
#include "trpageoutputmethod.h"

#include <QObject>
#include <QVBoxLayout>

#include "wb/string_tables.h"
#include "wb/trpreference.h"

namespace {

const QString kSection = QStringLiteral("TRTranslateGenerateMethod");

QString text(const char* key) {
    return wb::localizedString(QStringLiteral("PageOutputMethod"), QString::fromLatin1(key));
}

}  // namespace

QWidget* TRPageOutputMethod::makeView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    const auto box = [&](QPointer<QCheckBox>& field, const char* key, bool Switches::*member) {
        field = new QCheckBox(text(key), view);
        field->setObjectName(QString::fromLatin1(key));
        layout->addWidget(field);
        // The view is the context object, so the connection ends with the widgets. The member
        // pointer is captured by value because the slot runs long after makeView has returned.
        QObject::connect(field.data(), &QCheckBox::toggled, view,
                         [this, member](bool on) { shown_.*member = on; });
    };
    box(_kanzenChkBtn, "TRKanzenChkBtn", &Switches::kanzen);
    box(_bunkeiChkBtn, "TRBunkeiChkBtn", &Switches::bunkei);
    box(_ruijiChkBtn, "TRRuijiChkBtn", &Switches::ruiji);
    box(_kikaiChkBtn, "TRKikaiChkBtn", &Switches::kikai);
    layout->addStretch(1);
    // New boxes start unticked; this gives them whatever updateUI or setShown had put into shown_
    // before the view existed.
    showSwitches();
    return view;
}

void TRPageOutputMethod::setShown(const Switches& switches) {
    shown_ = switches;
    showSwitches();
}

void TRPageOutputMethod::showSwitches() {
    const Switches s = shown_;  // setting a box writes back through its signal
    if (_kanzenChkBtn) _kanzenChkBtn->setChecked(s.kanzen);
    if (_bunkeiChkBtn) _bunkeiChkBtn->setChecked(s.bunkei);
    if (_ruijiChkBtn) _ruijiChkBtn->setChecked(s.ruiji);
    if (_kikaiChkBtn) _kikaiChkBtn->setChecked(s.kikai);
    shown_ = s;
}

void TRPageOutputMethod::updateUI() {
    // A box is on exactly when its entry is 1.
    const auto on = [this](const char* entry) {
        return _pref->intForSection(kSection, QString::fromLatin1(entry)) == 1;
    };
    setShown({on("TRKanzenChkBtn"), on("TRBunkeiChkBtn"), on("TRRuijiChkBtn"), on("TRKikaiChkBtn")});
    TRPrefPane::updateUI();
}

void TRPageOutputMethod::commitDisplayedValues() {
    const Switches& s = shown_;
    _pref->setBool(s.kanzen, kSection, QStringLiteral("TRKanzenChkBtn"));
    _pref->setBool(s.bunkei, kSection, QStringLiteral("TRBunkeiChkBtn"));
    _pref->setBool(s.ruiji, kSection, QStringLiteral("TRRuijiChkBtn"));
    // One way of producing a translation always stays on.
    _pref->setBool(s.kikai || !(s.kanzen || s.bunkei || s.ruiji), kSection,
                   QStringLiteral("TRKikaiChkBtn"));
    TRPrefPane::commitDisplayedValues();
}

void TRPageOutputMethod::revertToDefault() {
    // Works on the section as a whole, so entries without a box are put back too.
    _pref->setDefaultObjectForSection(kSection);
    TRPrefPane::revertToDefault();
}
