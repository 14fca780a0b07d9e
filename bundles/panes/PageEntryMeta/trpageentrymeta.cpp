/*
 * Shows one section of the preference store as a form and writes it back. makeView() builds the
 * widgets, updateUI() fills them from the store, and commitDisplayedValues() stores what they
 * show. Three fields have a box beside them that chooses between an automatic value and the user's
 * own text, and the box actions keep field and box in step. The entry names serve as store keys
 * and also as keys of the localized labels, so renaming one affects both. Filling and storing need
 * the view and skip the widgets when it was not loaded.
 */
#include "trpageentrymeta.h"

#include <pwd.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QObject>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>
#include <ctime>

#include "wb/alert.h"
#include "wb/editor_services.h"
#include "wb/string_tables.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"

namespace {

const QString kSection = QStringLiteral("TRRegistInfo");

QString text(const char* key) {
    return wb::localizedString(QStringLiteral("PageEntryMeta"), QString::fromLatin1(key));
}

// The value of the digits at [from, from + count), or -1 when one is not a digit.
int digits(const QString& t, int from, int count) {
    // No bounds are checked here, so the caller must make sure that t has at least from + count
    // characters.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = t[i];
        // Compared with the ASCII digits, so digits of other scripts, which QChar::isDigit() would
        // accept, give -1.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        // For "2024" the value runs through 2, 20, 202 and 2024.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

}  // namespace

// Reads the numbers at fixed positions, checks ranges and separators, then asks the calendar and
// finally mktime(). Updating the date format means changing these positions and currentDateText()
// together.
bool TRPageEntryMeta::strDate2timetCheck(const QString& t) {
    // The form is 19 characters long; this test keeps the reads below, up to t[18], inside the
    // string.
    if (t.size() < 19) return false;
    const int year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
    const int hour = digits(t, 11, 2), minute = digits(t, 14, 2), second = digits(t, 17, 2);
    // A part with a non-digit is -1 and falls below its lower limit, so it needs no test of its
    // own: in "2024/01/3x 10:00:00" the day is -1 and fails day < 1.
    if (year < 1900 || t[4] != QLatin1Char('/') || month < 1 || month > 12 ||
        t[7] != QLatin1Char('/') || day < 1 || day > 31 || t[10] != QLatin1Char(' ') ||
        hour < 0 || hour > 23 || t[13] != QLatin1Char(':') || minute < 0 || minute > 59 ||
        t[16] != QLatin1Char(':') || second < 0 || second > 59) {
        return false;
    }
    // A day the calendar has (no 31 February moved into March).
    if (!QDate::isValid(year, month, day)) return false;
    // std::tm counts years from 1900 and months from 0, so 2024/01/31 becomes tm_year 124, tm_mon
    // 0 and tm_mday 31.
    std::tm broken{};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    broken.tm_isdst = 0;
    // Only the sign counts: mktime() returns -1 for a time it can't represent, and a time before
    // 1970, such as 1950/01/01, is negative too and fails.
    return std::mktime(&broken) >= 0;
}

// getpwuid() returns storage that a later call may overwrite, so the names are copied into
// QStrings at once. A GECOS field "Full Name,Room 5" gives "Full Name"; an empty one gives the
// login name, and an account without an entry gives the USER variable.
QString TRPageEntryMeta::userFullName() {
    if (const passwd* pw = getpwuid(getuid())) {
        const QString gecos = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(QLatin1Char(','), 0, 0);
        if (!gecos.isEmpty()) return gecos;
        if (pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

// Zero-padded and with 24 hours, this is the 19-character form strDate2timetCheck() accepts, so a
// date filled in by the pane can be stored by OK.
QString TRPageEntryMeta::currentDateText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The widgets are children of the view and die with it; the QPointer members then become null by
// themselves.
QWidget* TRPageEntryMeta::makeView() {
    auto* view = new QWidget;
    auto* form = new QFormLayout(view);
    // Builds one row of field and box, sets the two members passed by reference and connects the
    // box to its action.
    const auto row = [&](QPointer<QCheckBox>& box, const char* boxKey, QPointer<QLineEdit>& field,
                         const char* fieldKey, void (TRPageEntryMeta::*action)()) {
        box = new QCheckBox(text(boxKey), view);
        box->setObjectName(QString::fromLatin1(boxKey));
        field = new QLineEdit(view);
        field->setObjectName(QString::fromLatin1(fieldKey));
        auto* line = new QHBoxLayout;
        line->addWidget(field, 1);
        line->addWidget(box);
        form->addRow(text(fieldKey), line);
        // clicked comes from the user or click(), not from setChecked(), which is why updateUI()
        // calls the actions itself. With view as the context, the connection ends when the view is
        // destroyed.
        QObject::connect(box.data(), &QCheckBox::clicked, view, [this, action] { (this->*action)(); });
    };
    row(_makePersonChkBtn, "TRMakePersonChkBtn", _makePersonEdit, "TRMakePersonEdit",
        &TRPageEntryMeta::makePersonChkBtn);
    row(_dateChkBtn, "TRDateChkBtn", _dateEdit, "TRDateEdit", &TRPageEntryMeta::dateChkBtn);
    row(_docNameChkBtn, "TRDocNameChkBtn", _docNameEdit, "TRDocNameEdit", &TRPageEntryMeta::docNameChkBtn);
    _commentEdit = new QPlainTextEdit(view);
    _commentEdit->setObjectName(QStringLiteral("TRCommentEdit"));
    form->addRow(text("TRCommentEdit"), _commentEdit);
    transFlag_ = new QButtonGroup(view);
    auto* flags = new QHBoxLayout;
    for (int tag : {0, 1}) {
        auto* cell = new QRadioButton(text(tag == 0 ? "TransFlag0" : "TransFlag1"), view);
        // The button id is the number stored under TRTransFlagMatrix, so 0 and 1 must keep their
        // meaning for values already stored.
        transFlag_->addButton(cell, tag);
        flags->addWidget(cell);
    }
    form->addRow(text("TRTransFlagMatrix"), flags);
    _registConfirmChkBtn = new QCheckBox(text("TRRegistConfirmChkBtn"), view);
    _autoCloseDocRegistChkBtn = new QCheckBox(text("TRAutoCloseDocRegistChkBtn"), view);
    form->addRow(_registConfirmChkBtn);
    form->addRow(_autoCloseDocRegistChkBtn);
    return view;
}

// Follows the chain from preference to document, pair and window. When a link is missing, for
// example because the store is not a TRDocPreference, the title is empty.
QString TRPageEntryMeta::documentWindowTitle() const {
    auto* docPref = dynamic_cast<TRDocPreference*>(_pref);
    TUDocument* document = docPref ? docPref->document() : nullptr;
    ::TUPairCon* con = document ? document->pairCon() : nullptr;
    auto* window = con ? qobject_cast<QWidget*>(con->window()) : nullptr;
    return window ? window->windowTitle() : QString();
}

void TRPageEntryMeta::makePersonChkBtn() {
    if (_makePersonEdit && _makePersonChkBtn) _makePersonEdit->setEnabled(!_makePersonChkBtn->isChecked());
}

// Checking the box overwrites a typed date with the current time. Unchecking it leaves that time
// in the field as a start for editing.
void TRPageEntryMeta::dateChkBtn() {
    if (!_dateEdit || !_dateChkBtn) return;
    if (_dateChkBtn->isChecked()) _dateEdit->setText(currentDateText());
    _dateEdit->setEnabled(!_dateChkBtn->isChecked());
}

void TRPageEntryMeta::docNameChkBtn() {
    if (_docNameEdit && _docNameChkBtn) _docNameEdit->setEnabled(!_docNameChkBtn->isChecked());
}

void TRPageEntryMeta::updateUI() {
    // The widgets hold what is shown; a pane never loaded shows and commits nothing.
    const auto flag = [this](const char* e) { return _pref->boolForSection(kSection, QString::fromLatin1(e)); };
    const auto string = [this](const char* e) { return _pref->stringForSection(kSection, QString::fromLatin1(e)); };
    if (_view) {
        _makePersonEdit->setText(flag("TRMakePersonChkBtn") ? userFullName() : string("TRMakePersonEdit"));
        _dateEdit->setText(flag("TRDateChkBtn") ? currentDateText() : string("TRDateEdit"));
        _docNameEdit->setText(flag("TRDocNameChkBtn") ? documentWindowTitle() : string("TRDocNameEdit"));
        _commentEdit->setPlainText(string("TRCommentEdit"));
        // setChecked() does not emit clicked, so each box is followed by a call of its action,
        // which sets whether the field is enabled. The action reads the box, so the box must be
        // set first.
        _makePersonChkBtn->setChecked(flag("TRMakePersonChkBtn"));
        makePersonChkBtn();
        _dateChkBtn->setChecked(flag("TRDateChkBtn"));
        dateChkBtn();
        _docNameChkBtn->setChecked(flag("TRDocNameChkBtn"));
        docNameChkBtn();
        // button() returns null for a stored number without a button, such as 5; the selection
        // then stays as it was.
        if (QAbstractButton* cell = transFlag_->button(_pref->intForSection(kSection, QStringLiteral("TRTransFlagMatrix")))) {
            cell->setChecked(true);
        }
        _registConfirmChkBtn->setChecked(flag("TRRegistConfirmChkBtn"));
        _autoCloseDocRegistChkBtn->setChecked(flag("TRAutoCloseDocRegistChkBtn"));
    }
    TRPrefPane::updateUI();
}

// Without a view this returns before the base class is called, so a pane that was never loaded
// can't overwrite stored values.
void TRPageEntryMeta::commitDisplayedValues() {
    if (!_view) return;
    const auto setString = [this](const QString& value, const char* e) {
        _pref->setObject(wb::PlistValue(value), kSection, QString::fromLatin1(e));
    };
    const auto setFlag = [this](const QCheckBox* box, const char* e) {
        _pref->setBool(box->isChecked(), kSection, QString::fromLatin1(e));
    };
    setString(_makePersonEdit->text(), "TRMakePersonEdit");
    const bool dateOK = strDate2timetCheck(_dateEdit->text());
    // The field is corrected before it is stored, so the form and the store hold the same time.
    if (!dateOK) _dateEdit->setText(currentDateText());
    // The other values are stored as shown even when the date was not a date.
    setString(_dateEdit->text(), "TRDateEdit");
    setString(_docNameEdit->text(), "TRDocNameEdit");
    setString(_commentEdit->toPlainText(), "TRCommentEdit");
    setFlag(_makePersonChkBtn, "TRMakePersonChkBtn");
    setFlag(_dateChkBtn, "TRDateChkBtn");
    setFlag(_docNameChkBtn, "TRDocNameChkBtn");
    // checkedId() is -1 when no button is checked; that is stored as 0.
    _pref->setInt(std::max(0, transFlag_->checkedId()), kSection, QStringLiteral("TRTransFlagMatrix"));
    setFlag(_registConfirmChkBtn, "TRRegistConfirmChkBtn");
    setFlag(_autoCloseDocRegistChkBtn, "TRAutoCloseDocRegistChkBtn");
    TRPrefPane::commitDisplayedValues();
    // The alert comes last, when the values are stored and the base class has run, so waiting for
    // the user holds back none of them.
    if (!dateOK) {
        wb::Alert alert;
        alert.message = text("RegistInfo Title");
        alert.informativeText = text("dateError");
        alert.buttons = {text("OK")};
        wb::showAlert(alert);
    }
}

// TRMakePersonEdit, TRDateEdit and TRDocNameEdit are left out of the list on purpose of keeping
// the user's texts; an entry added to the pane must be added here to be reset.
void TRPageEntryMeta::revertToDefault() {
    for (const char* e : {"TRCommentEdit", "TRMakePersonChkBtn", "TRDateChkBtn", "TRDocNameChkBtn",
                          "TRTransFlagMatrix", "TRRegistConfirmChkBtn", "TRAutoCloseDocRegistChkBtn"}) {
        _pref->setDefaultObjectForSection(kSection, QString::fromLatin1(e));
    }
    TRPrefPane::revertToDefault();
}
