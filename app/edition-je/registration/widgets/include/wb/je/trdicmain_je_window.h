#pragma once
// The Japanese-to-English registration dialog's window ("TRDicRegJE", built in code): the
// headword and translation, the part-of-speech and conjugation pop-ups, the English forms, the
// entry list and the buttons; in the detailed layout also the detail controls of each slot,
// the two fragments, the source line and its reset button. It shows the model of the edition's
// dialog (wb::je::TRDicMain) and hands every user action to it. Main thread only.

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "wb/dictionary/trdicmain.h"
#include "wb/je/dicreg_main.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace wb::je {

class TRDicMain;

class TRDicMainJEWindow : public QDialog, public TRDicMainView {
    Q_OBJECT
public:
    TRDicMainJEWindow(TRDicMain& dialog, TRDicMainJE& model);
    ~TRDicMainJEWindow() override;

    TRDicMain& dialog() const { return dialog_; }
    TRDicMainJE& model() const { return model_; }
    // The controls' state into the model, and the model shown again in the controls.
    void fromControls();
    void refresh();
    // The conjugation area follows direct editing of the source line (off while it lasts).
    void setConjugationAreaEnabled(bool on);
    // The frame the dialog had when it was last closed ("DicRegWindow", shared with the other
    // edition's dialog); NO when none is kept.
    bool restoreFrame();

    // TRDicMainView
    void setTitle(const QString& title) override { setWindowTitle(title); }
    void setUserDicName(const QString& name) override;
    QString headword() const override;
    void setHeadword(const QString& text) override;
    QString translation() const override;
    void setTranslation(const QString& text) override;
    QString source() const override;
    void setSource(const QString& text) override;
    QString form(int i) const override;
    void setForm(int i, const QString& text) override;
    void setFormLabels(const QStringList& labels) override;
    void setFormEnabled(int i, bool on) override;
    void setPartsOfSpeech(const QStringList& names) override;
    void setPartOfSpeech(int index) override;
    void setLines(const QStringList& rows) override;
    int selectedLine() const override;
    void deselectLines() override;
    void setEnabled(Control control, bool on) override;
    bool isEnabled(Control control) const override;
    void setDefaultButton(Control control) override;
    void setFocus(Control control) override;
    bool insertAtTop() const override;
    void setDetailed(bool detailed, const QString& buttonTitle) override;
    void endEditing() override;
    void runModal(QWidget* parent) override;
    void runSheet(QWidget* window) override;
    void endModal() override;

    // Controls (tests).
    QWidget* control(Control control) const;
    QLineEdit* headwordField() const { return headword_; }
    QLineEdit* translationField() const { return translation_; }
    QComboBox* hinshiPopup() const { return hinshi_; }
    QComboBox* katsuyoPopup() const { return katsuyo_; }
    QLineEdit* sourceField() const { return source_; }
    QLineEdit* patternField() const { return reg1_; }
    QLineEdit* translationFragmentField() const { return reg2_; }
    QListWidget* lineList() const { return list_; }
    QLineEdit* formField(int i) const { return forms_[static_cast<size_t>(i)]; }
    QPushButton* lookUpButton() const { return lookUp_; }
    QPushButton* registerButton() const { return register_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* deleteLineButton() const { return deleteLine_; }
    QPushButton* deleteHeadwordButton() const { return deleteHeadword_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* layoutButton() const { return layout_; }
    // The detailed layout's part: the detail views, the fragments and the source line.
    QWidget* detailPart() const { return bottom_; }
    QWidget* detailPage(int slot) const;
    // The feature list shown for a view's list (its items and delete button).
    QListWidget* featureList(const TNounPropertyView& view) const;
    QPushButton* featureAddButton(const TNounPropertyView& view) const;

    // Escape and the close box end the dialog as its Close button does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* buildNoun();
    QWidget* buildVerb();
    QWidget* buildAdjective();
    QWidget* buildAdverb();
    QWidget* buildParticle();
    // A detail control changed: the model takes it and the line is built again.
    void detailChanged();
    // A feature list with its delete button, kept in step with its model.
    QWidget* featureBox(TNounPropertyView* view, QWidget* parent);
    // The three locations of a view's case slots, each showing the slot the pattern puts there.
    void addLocations(TDetailSettingView& owner, QFormLayout* layout, QWidget* page);

    void saveFrame();
    void place(QWidget* over);

    TRDicMain& dialog_;
    TRDicMainJE& model_;
    bool updating_ = false;
    bool conjugationArea_ = true;
    bool sourceEdited_ = false;
    QLabel* dicName_ = nullptr;
    QLineEdit* headword_ = nullptr;
    QLineEdit* translation_ = nullptr;
    QComboBox* hinshi_ = nullptr;
    QComboBox* katsuyo_ = nullptr;
    QStackedWidget* details_ = nullptr;
    std::array<QLineEdit*, 4> forms_{};
    QLineEdit* reg1_ = nullptr;
    QLineEdit* reg2_ = nullptr;
    QLineEdit* source_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* insertFirst_ = nullptr;
    QPushButton* lookUp_ = nullptr;
    QPushButton* register_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* deleteLine_ = nullptr;
    QPushButton* deleteHeadword_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* layout_ = nullptr;
    QPushButton* close_ = nullptr;
    QWidget* bottom_ = nullptr;
    // Noun: option check boxes and pop-ups (tags 1010 + k and 1020 + k), countability, DE/NI.
    std::array<QCheckBox*, 4> nounChecks_{};
    std::array<QComboBox*, 4> nounPopups_{};
    QButtonGroup* kasan_ = nullptr;
    std::array<QCheckBox*, 2> joshiChecks_{};
    std::array<QLineEdit*, 2> joshiEdits_{};
    struct FeatureBox {
        TNounPropertyView* view;
        QListWidget* list;
        QPushButton* add;
        QPushButton* remove;
        QWidget* box;
        // A location's box shows the slot its owner's pattern puts there.
        TDetailSettingView* owner = nullptr;
        int location = 0;
        QLabel* label = nullptr;
    };
    std::vector<FeatureBox> featureBoxes_;
    // Verb and adjective: pattern pop-ups, passive, options.
    QComboBox* verbPattern_ = nullptr;
    QCheckBox* passive_ = nullptr;
    QComboBox* adjPattern_ = nullptr;
    std::array<QCheckBox*, 2> adjChecks_{};
    std::array<QComboBox*, 2> adjPopups_{};
    // Adverb: target cells (tags 4000 to 4003), options.
    QButtonGroup* target_ = nullptr;
    std::array<QCheckBox*, 2> advChecks_{};
    std::array<QComboBox*, 2> advPopups_{};
};

}  // namespace wb::je
