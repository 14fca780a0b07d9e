#pragma once
// The detail area of the registration window: the pattern pop-up and the flag of the current
// part of speech's detail view, and a panel for each of the pattern's positions with the
// controls its property panel has (features, preposition or adverb particle, conjugation form,
// particle). It shows the models and hands every user action to them.

#include <QGroupBox>
#include <QWidget>
#include <array>

#include "wb/dictionary/trdicmain.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TRPropertyPanelWidget : public QGroupBox {
    Q_OBJECT
public:
    explicit TRPropertyPanelWidget(QWidget* parent = nullptr);
    // Shows a panel (null: hidden).
    void bind(TWordPropertyView* panel);
    TWordPropertyView* panel() const { return panel_; }

    QComboBox* featPopUp() const { return feat_; }
    QListWidget* featList() const { return list_; }
    QPushButton* deleteButton() const { return del_; }
    QComboBox* prepPopUp() const { return prep_; }
    QComboBox* formPopUp() const { return infl_; }
    QLineEdit* particleField() const { return particle_; }

private:
    void refresh();

    TWordPropertyView* panel_ = nullptr;
    bool refreshing_ = false;
    QComboBox* feat_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* del_ = nullptr;
    QComboBox* prep_ = nullptr;
    QComboBox* infl_ = nullptr;
    QLineEdit* particle_ = nullptr;
};

class TRDetailPane : public QWidget {
    Q_OBJECT
public:
    explicit TRDetailPane(QWidget* parent = nullptr);
    // Shows a detail view's state (null: nothing).
    void showView(TDetailSettingView* view);

    QComboBox* patternPopUp() const { return pattern_; }
    QCheckBox* flagBox() const { return flag_; }
    TRPropertyPanelWidget* positionPanel(int position) const { return panels_[static_cast<size_t>(position - 1)]; }

private:
    TDetailSettingView* view_ = nullptr;
    bool refreshing_ = false;
    QLabel* patternLabel_ = nullptr;
    QComboBox* pattern_ = nullptr;
    QCheckBox* flag_ = nullptr;
    std::array<TRPropertyPanelWidget*, 2> panels_{};
};
