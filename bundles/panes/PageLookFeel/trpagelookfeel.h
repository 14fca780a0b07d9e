#pragma once
// TRPageLookFeel: the application-wide switches, one section view each in a scrolling column:
// translation progress, the pair editor's rows, launch, the work space, web search and web-page
// translation, the translation memory and (where the program checks translations) verifying.
//
// Three entries are stored negated through their controls: "TRShowProgress" YES is the progress
// choice's cell 0, "TRChangePage" and "TRTransMemPrepareOnAppLaunch" YES are item 0 of their
// pop-ups. The splash-window box is never shown; its entry is stored as it was shown.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>

#include "wb/panes/colorwell.h"
#include "wb/panes/trprefpane.h"

class TRPageLookFeel : public TRPrefPane {
public:
    // One entry of the pane: its section and name, and whether it is a check box, a colour, a
    // pop-up index or one of the negated choices.
    enum class Kind { Check, Color, Index, Negated };
    struct Entry {
        QString section;
        QString name;
        Kind kind;
    };

    using TRPrefPane::TRPrefPane;
    QString description() const override { return QStringLiteral("TRPageLookFeel"); }
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;

    // The entries this program shows and stores (the verify rows only with useVerifyTrans, the
    // animation box only with useFlipmotion).
    QList<Entry> entries() const;
    // Animated transitions can be offered on every system this program runs on.
    bool useFlipmotion() const { return true; }

    // What the pane holds for an entry: booleans as stored (not as the control shows them),
    // colours, indexes.
    QVariant shownValue(const QString& entry) const { return values_.value(entry); }
    void setShownValue(const QString& entry, const QVariant& value);

    // changeAppearance: the page pop-up is enabled exactly when progress is not shown.
    void changeAppearance();

    QWidget* control(const QString& entry) const { return controls_.value(entry); }
    QRadioButton* progressCell(int tag) const { return tag == 0 ? showProgress_ : hideProgress_; }
    QWidget* sectionView(const QString& name) const { return sections_.value(name); }

protected:
    QWidget* makeView() override;

private:
    void showValues();
    QWidget* addElemmentView(QWidget* section);

    QMap<QString, QVariant> values_;
    QMap<QString, QPointer<QWidget>> controls_;
    QMap<QString, QPointer<QWidget>> sections_;
    QPointer<QRadioButton> showProgress_;
    QPointer<QRadioButton> hideProgress_;
    QPointer<QWidget> documentView_;
    bool showing_ = false;
};
