#pragma once
// TRPageEntryMeta: what goes with the pairs registered into the translation memory, section
// "TRRegistInfo": the maker (or the user's full name), the date (or the time of showing), the
// document name (or the pair window's title), a comment, the translation flag, whether
// registration asks first and whether a closing document registers its locked pairs.
//
// A malformed date at OK is replaced by the current time and reported; the other values are
// stored as shown all the same.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "wb/panes/trprefpane.h"

class TRPageEntryMeta : public TRPrefPane {
public:
    using TRPrefPane::TRPrefPane;
    QString description() const override { return QStringLiteral("TRPageEntryMeta"); }
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;

    // Whether text is a date "%Y/%m/%d %H:%M:%S" (19 characters, more are not looked at) of a
    // real calendar day from 1900 on, which the calendar time of this machine can hold.
    static bool strDate2timetCheck(const QString& text);
    // The user's full name: the account's GECOS name up to its first comma, else the login name.
    static QString userFullName();
    static QString currentDateText();

    // The box actions: a field is enabled exactly when its box is off; the date field shows the
    // current time while its box is on.
    void makePersonChkBtn();
    void dateChkBtn();
    void docNameChkBtn();

    QCheckBox* makePersonBox() const { return _makePersonChkBtn; }
    QLineEdit* makePersonEdit() const { return _makePersonEdit; }
    QCheckBox* dateBox() const { return _dateChkBtn; }
    QLineEdit* dateEdit() const { return _dateEdit; }
    QCheckBox* docNameBox() const { return _docNameChkBtn; }
    QLineEdit* docNameEdit() const { return _docNameEdit; }
    QPlainTextEdit* commentEdit() const { return _commentEdit; }
    QButtonGroup* transFlagMatrix() const { return transFlag_; }
    QCheckBox* registConfirmBox() const { return _registConfirmChkBtn; }
    QCheckBox* autoCloseDocRegistBox() const { return _autoCloseDocRegistChkBtn; }

protected:
    QWidget* makeView() override;

private:
    QString documentWindowTitle() const;

    QPointer<QCheckBox> _autoCloseDocRegistChkBtn;
    QPointer<QPlainTextEdit> _commentEdit;
    QPointer<QCheckBox> _dateChkBtn;
    QPointer<QLineEdit> _dateEdit;
    QPointer<QCheckBox> _docNameChkBtn;
    QPointer<QLineEdit> _docNameEdit;
    QPointer<QCheckBox> _makePersonChkBtn;
    QPointer<QLineEdit> _makePersonEdit;
    QPointer<QCheckBox> _registConfirmChkBtn;
    QPointer<QButtonGroup> transFlag_;
};
