#pragma once
// The Japanese-to-English registration dialog's window ("TRDicRegJE", built in code) over
// TRDicMainJE: the headword and translation, the part-of-speech and conjugation pop-ups, the
// detail controls of each slot, the English forms, the two fragments, the source line, the
// entry list and the buttons. Every change of a control goes into the model and the line is
// built again; messages go through wb::showAlert. Main thread only.
//
//   TRDicMainJEWindow& dialog = TRDicMainJEWindow::sharedInstanse();
//   dialog.setWord(word);              // looked up at once
//   dialog.exec();

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "wb/je/dicreg_main.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TRTranManager;

namespace wb::je {

class TRDicMainJEWindow : public QDialog, public TRDicMainJE {
    Q_OBJECT
public:
    static TRDicMainJEWindow& sharedInstanse();
    ~TRDicMainJEWindow() override;

    // Binds the engine buffer to the writable dictionary (none: left as it was) and the
    // translation manager that gives the English forms.
    void prepareWindow(const std::string& systemFolder, const std::string& userBase, TRTranManager* manager);
    // The headword to register; looked up at once.
    void setWord(const QString& word);
    // The frame the dialog had when it was last closed ("DicRegWindow", shared with the other
    // edition's dialog); NO when none is kept.
    bool restoreFrame();
    void done(int result) override;

    // Controls (tests).
    QLineEdit* headwordField() const { return headword_; }
    QLineEdit* translationField() const { return translation_; }
    QComboBox* hinshiPopup() const { return hinshi_; }
    QComboBox* katsuyoPopup() const { return katsuyo_; }
    QLineEdit* sourceField() const { return source_; }
    QListWidget* lineList() const { return list_; }
    QLineEdit* formField(int i) const { return forms_[static_cast<size_t>(i)]; }
    QPushButton* lookUpButton() const { return lookUp_; }
    QPushButton* registerButton() const { return register_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* deleteLineButton() const { return deleteLine_; }
    QPushButton* deleteHeadwordButton() const { return deleteHeadword_; }
    QPushButton* resetButton() const { return reset_; }
    QWidget* detailPage(int slot) const;
    // The feature list shown for a view's list (its items and delete button).
    QListWidget* featureList(const TNounPropertyView& view) const;
    QPushButton* featureAddButton(const TNounPropertyView& view) const;

    // JeDialog: messages and the English forms.
    int DialogMessagef(int kind, int table, int number, const std::string& text) override;
    void SrvErrMessage(int code, int kind, int table, int number) override;
    int GetConjList(const char* pos, const char* word, unsigned* size, char* result) override;

    // The model shown again in the controls.
    void refresh();

private:
    TRDicMainJEWindow();
    void build();
    QWidget* buildNoun();
    QWidget* buildVerb();
    QWidget* buildAdjective();
    QWidget* buildAdverb();
    QWidget* buildParticle();
    void fromControls();
    void rebuild();
    void lookUp();
    void afterWrite(int result);
    // A feature list with its delete button, kept in step with its model.
    QWidget* featureBox(TNounPropertyView& view, QWidget* parent);

    std::unique_ptr<DicBuffer> buffer_;
    TRTranManager* manager_ = nullptr;
    bool updating_ = false;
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
