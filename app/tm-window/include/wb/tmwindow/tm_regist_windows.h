#pragma once
// The registration windows of the translation-memory window: the sheet that shows the
// details of one registration for checking (window-modal on the memory window), and the
// bulk-registration window that asks for each pair of a run (application-modal). They only
// show and answer: the controller registers.

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace wb::tmwindow {

struct TMRegistInfo;

class TMRegistSheet : public QDialog {
    Q_OBJECT
public:
    // The human and machine translation buttons of the flag group.
    enum { kHumanTag = 1, kMachineTag = 2 };

    explicit TMRegistSheet(QWidget* parent = nullptr);

    // Shows the details and preselects the flag button `flagTag`.
    void fill(const TMRegistInfo& info, int flagTag);
    QLineEdit* rjstDataBase() const { return dataBase_; }
    QLineEdit* rjstMakePerson() const { return makePerson_; }
    QLineEdit* rjstDocName() const { return docName_; }
    QPlainTextEdit* rjstComment() const { return comment_; }
    QLineEdit* rjstDate() const { return date_; }
    QButtonGroup* rjstTransFlag() const { return transFlag_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLineEdit* dataBase_;
    QLineEdit* makePerson_;
    QLineEdit* docName_;
    QPlainTextEdit* comment_;
    QLineEdit* date_;
    QButtonGroup* transFlag_;
    QPushButton* ok_;
};

// Its buttons end the modal run with the codes of the answers.
class TMAllRegistWindow : public QDialog {
    Q_OBJECT
public:
    enum Answer { kCancel = 0, kRegister = 1, kRegisterAll = 2, kSkip = 3 };

    explicit TMAllRegistWindow(QWidget* parent = nullptr);

    QLabel* allRegTargetStr() const { return target_; }
    QLabel* allRegPageStr() const { return page_; }
    QProgressBar* allRegProgressBar() const { return progress_; }
    QPushButton* allRegRegisterButton() const { return register_; }
    QPushButton* allRegAllButton() const { return all_; }
    QPushButton* allRegNotRegisterButton() const { return skip_; }
    QPushButton* allRegCancelButton() const { return cancel_; }

protected:
    // Closing the window cancels the run.
    void reject() override { done(kCancel); }

private:
    QLabel* target_;
    QLabel* page_;
    QProgressBar* progress_;
    QPushButton* register_;
    QPushButton* all_;
    QPushButton* skip_;
    QPushButton* cancel_;
};

}  // namespace wb::tmwindow
