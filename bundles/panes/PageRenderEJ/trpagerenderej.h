#pragma once
// TRPageRenderEJ: the English-to-Japanese engine's options, section "TRTranslateEJ": eight style
// switches, the rendering chosen for 44 words and character classes (the titles of each choice
// come from the resource "YakuModeEJ"; 28 of them take the user's own text at item 1), how
// acronyms are written and whether the translation memory is consulted first.
//
// The pane holds the chosen indexes itself: a stored index its list does not have selects no
// item and is stored back unchanged unless the user picks one.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "wb/panes/trprefpane.h"

class TRPageRenderEJ : public TRPrefPane {
public:
    using TRPrefPane::TRPrefPane;
    QString description() const override { return QStringLiteral("TRPageRenderEJ"); }
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;
    void resetUI() override;
    void saveUI() override;
    void restoreUI() override;

    // The entries by kind, in the order of the section's table.
    static const QStringList& switchEntries();   // 8 booleans
    static const QStringList& choiceEntries();   // 44 indexes
    static const QStringList& userTextEntries(); // the 28 choices whose item 1 is the user's text
    static QStringList allEntries();             // the 82 entries of the section

    // What the pane shows now.
    bool switchShown(const QString& entry) const { return switches_.value(entry); }
    int choiceShown(const QString& entry) const { return choices_.value(entry); }
    QString userTextShown(const QString& entry) const { return texts_.value(entry); }
    int acronymShown() const { return acronym_; }
    bool tranWithTMShown() const { return tranWithTM_; }

    QCheckBox* switchBox(const QString& entry) const { return boxes_.value(entry); }
    QComboBox* choicePopup(const QString& entry) const { return popups_.value(entry); }
    QLineEdit* userTextField(const QString& entry) const { return textFields_.value(entry); }
    QRadioButton* acronymCell(int row) const { return row >= 0 && row < acronymCells_.size() ? acronymCells_[row] : nullptr; }
    QStackedWidget* acronymSamples() const { return __acronym_sample_TabView; }
    QCheckBox* tranWithTMBox() const { return __optionTranWithTM_CheckBox; }
    QTabWidget* mainTabView() const { return __mainTabView; }
    QComboBox* hinshiPopup() const { return __hinshiPopup; }
    QComboBox* conjunctionPopup() const { return __conjunctionPopup; }
    QComboBox* prepositionPopup() const { return __prepositionPopup; }
    QStackedWidget* hinshiTabView() const { return __hinshiTabView; }
    QStackedWidget* conjunctionTabView() const { return __conjunctionTabView; }
    QStackedWidget* prepositionTabView() const { return __prepositionTabView; }

protected:
    QWidget* makeView() override;

private:
    void showValues();
    // popupChanged: of a choice pop-up with a user text: its field shows for item 1 and takes
    // the focus.
    void userTextPopupChanged(const QString& entry);
    QWidget* choicePage(const QStringList& entries, QWidget* parent);

    QMap<QString, bool> switches_;
    QMap<QString, int> choices_;
    QMap<QString, QString> texts_;
    int acronym_ = 0;
    bool tranWithTM_ = false;
    bool showing_ = false;

    QPointer<QTabWidget> __mainTabView;
    QPointer<QComboBox> __hinshiPopup, __conjunctionPopup, __prepositionPopup;
    QPointer<QStackedWidget> __hinshiTabView, __conjunctionTabView, __prepositionTabView;
    QPointer<QStackedWidget> __acronym_sample_TabView;
    QList<QPointer<QRadioButton>> acronymCells_;
    QPointer<QLabel> __optionTranWithTM_Title;
    QPointer<QCheckBox> __optionTranWithTM_CheckBox;
    QMap<QString, QPointer<QCheckBox>> boxes_;
    QMap<QString, QPointer<QComboBox>> popups_;
    QMap<QString, QPointer<QLineEdit>> textFields_;
    wb::PlistDict __saveUISettingDict;
};
