#pragma once
// TRDicMainWindow: the registration dialog's window, made in code: the headword form
// (TRDicMidashiForm), the translation, part of speech and four inflected-form fields, the line
// list, the buttons, and below them (the detailed layout) the source field and the pattern
// of the part of speech with its panels. It shows what
// TRDicMain decides and hands every user action to it. Its frame is kept as "DicRegWindow".

#include <QDialog>
#include <QLineEdit>
#include <array>

#include "wb/dictionary/tdicregpopup.h"
#include "wb/dictionary/trdicmain.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStringListModel;
class QTableView;
class TRDetailPane;

// The headword field: losing the focus looks the changed headword up.
class TRDicMidashiForm : public QLineEdit {
    Q_OBJECT
public:
    explicit TRDicMidashiForm(TRDicMain& dialog, QWidget* parent = nullptr)
        : QLineEdit(parent), dialog_(dialog) {}

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    TRDicMain& dialog_;
};

class TRDicMainWindow : public QDialog, public TRDicMainView {
    Q_OBJECT
public:
    explicit TRDicMainWindow(TRDicMain& dialog, QWidget* parent = nullptr);
    ~TRDicMainWindow() override;

    // Installs the maker of this window as the dialog's.
    static void install();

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

    // The controls by role (tests drive them as a user does).
    QWidget* control(Control control) const;
    QLineEdit* headwordField() const { return headword_; }
    QLineEdit* translationField() const { return translation_; }
    QLineEdit* sourceField() const { return source_; }
    QLineEdit* formField(int i) const { return forms_[static_cast<size_t>(i)]; }
    QComboBox* partOfSpeechPopUp() const { return partOfSpeech_; }
    TDicRegPopup& hinshiPopup() { return fHinshiPopup; }
    QTableView* lineTable() const { return lines_; }
    QCheckBox* insertAtTopBox() const { return top_; }
    QPushButton* layoutButton() const { return layout_; }
    QWidget* detailPart() const { return bottom_; }
    TRDetailPane* detailPane() const { return detail_; }

    // The class names and geometry of the window's widget tree, two spaces a level, to
    // standard output.
    void showSubviews() const;

    // Enables or disables one control (always 1); DimState changes nothing.
    static int SetEnable(QWidget* control, bool on);
    static int DimState() { return 1; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void center();
    // Shows the current part of speech's detail view.
    void showDetail();
    void saveFrame();

    TRDicMain& dialog_;
    QLabel* dicName_ = nullptr;
    TRDicMidashiForm* headword_ = nullptr;
    QLineEdit* translation_ = nullptr;
    QLineEdit* source_ = nullptr;
    std::array<QLineEdit*, 4> forms_{};
    std::array<QLabel*, 4> formLabels_{};
    QComboBox* partOfSpeech_ = nullptr;
    TDicRegPopup fHinshiPopup;
    QTableView* lines_ = nullptr;
    QStringListModel* rows_ = nullptr;
    bool linesEnabled_ = true;
    QCheckBox* top_ = nullptr;
    QPushButton* lookUp_ = nullptr;
    QPushButton* register_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* deleteLine_ = nullptr;
    QPushButton* deleteHeadword_ = nullptr;
    QPushButton* layout_ = nullptr;
    QPushButton* close_ = nullptr;
    QWidget* bottom_ = nullptr;
    TRDetailPane* detail_ = nullptr;
    bool sourceEdited_ = false;
    bool running_ = false;
    bool placed_ = false;
};
