#pragma once
// TRFindCtlr: the one find panel of the application. It keeps a find string in step with the
// system's find buffer (QClipboard::FindBuffer where the platform has one; otherwise a store
// inside this process, so the string is then not shared with other programs), searches the
// current editor's edit column and replaces in it.
//
// Thread safety: main thread only.

#include <QPointer>
#include <functional>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wb::editor {

class TUPairCon;

class TRFindCtlr : public QWidget {
    Q_OBJECT

public:
    // The scope button of replace-all meaning the whole document.
    static constexpr int kScopeWholeDocument = 42;
    static constexpr int kScopeSelection = 0;

    // Made on first use, kept for the whole run.
    static TRFindCtlr& sharedInstance();

    // The editor searched: the current document's, while its window is visible. Tests and the
    // application may set it (null: the current document's).
    static void setEditorProvider(std::function<TUPairCon*()> provider);

    QString findString() const { return findString_; }
    // What the find commands look for: the find field's text (which follows the find buffer).
    static QString currentFindString();
    // Ignores a string equal to the current one; otherwise keeps it, shows it selected in the
    // find field and, when asked, writes the find buffer.
    void setFindString(const QString& string, bool writeToPasteboard = true);
    void loadFindStringFromPasteboard();
    void loadFindStringToPasteboard();

    // Reloads the find string from the buffer and shows the panel.
    void showWindow();
    void orderFrontFindPanel();

    bool find(bool forward);
    void findNext();
    void findPrevious();
    // Find next; on success the panel goes away, else the find field's text is selected.
    void findNextAndOrderFindPanelOut();
    // The editor's selected text becomes the find string.
    void loadFindText();
    // Replaces the editor's selection by the replace text (a beep when the cell cannot change).
    void replace();
    void replaceAndFind();
    void replaceAll();
    bool lastFindWasSuccessful() const { return lastFindWasSuccessful_; }

    QLineEdit* findTextField() const { return findField_; }
    QLineEdit* replaceTextField() const { return replaceField_; }
    QCheckBox* ignoreCaseButton() const { return ignoreCase_; }
    QButtonGroup* replaceAllScopeMatrix() const { return scope_; }
    QLabel* statusField() const { return status_; }
    QPushButton* replaceAllButton() const { return replaceAllButton_; }

protected:
    bool event(QEvent* event) override;

private:
    TRFindCtlr();
    TUPairCon* editor() const;
    void setStatus(const QString& key, int count = -1);

    QString findString_;
    bool lastFindWasSuccessful_ = false;
    QLineEdit* findField_;
    QLineEdit* replaceField_;
    QCheckBox* ignoreCase_;
    QButtonGroup* scope_;
    QLabel* status_;
    QPushButton* findNextButton_;
    QPushButton* replaceButton_;
    QPushButton* replaceAndFindButton_;
    QPushButton* replaceAllButton_;
};

// The find buffer: the system's where there is one, else this process's own store.
QString TRFindPasteboardString();
void TRSetFindPasteboardString(const QString& string);

}  // namespace wb::editor
