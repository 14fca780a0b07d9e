#pragma once
// The dictionary reference window: the user types an English word and reads what the engine's
// dictionaries hold for it (CDicSerch, the pair editor's dictionary pane's look-up). It keeps
// a history of the words looked up, opens the registration dialog for the word and the
// dictionary preference pane. Its frame is kept as "DicRefWindowFrame", the text
// "{{x, y}, {w, h}}".
//
//   TRDicSearchController& reference = TRDicSearchController::sharedInstanse();
//   reference.showWindow();
//   reference.setWord(word, 0);    // looks it up and brings the window front
//
// Main thread only.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <functional>

class QPushButton;
class TRDocumentTranManager;

// The result: read-only; it gives its selection up when it loses the focus.
class TRResultTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit TRResultTextView(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// The word: Return and Tab do nothing here (Return presses the window's look-up button);
// pasted text comes in with its tabs and line ends as spaces.
class TRSearchTextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // Inserts the clipboard's text with tabs and line ends as spaces.
    void PasteString();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The history: before it opens, the word in the search field becomes its first item.
class TRHistoryPopUp : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> aboutToPopUp;
    void showPopup() override;
};

class TRDicSearchController : public QDialog {
    Q_OBJECT
public:
    static TRDicSearchController& sharedInstanse();

    // The current document's translation manager for each look-up (none: the look-up
    // explains that it has no engine).
    static void setManagerProvider(std::function<TRDocumentTranManager*()> provider);

    // Prepares the window: the result says "Dont set yet", the search field is empty.
    void showWindow();
    void setWindowTitle(const QString&);
    // Puts the word in, looks it up and brings the window front (hinshi is not used).
    void setWord(const QString& word, int hinshi);
    void RefButton();
    void RegButton();
    void DicButton();
    void headwordPopupMenuSelected(int index);
    void SearchFromDictionary(const QString& word);
    void saveFrame();
    void setFrameFromReference();

    // Text helpers: cut to 100 Shift-JIS bytes; tabs and line ends as spaces; and that
    // without leading and trailing white space.
    static QString setStringLength(const QString& text);
    static QString TabAndReturn(const QString& text);
    static QString DeleteSpace(const QString& text);

    TRSearchTextField* searchTextField() const { return searchTextField_; }
    TRResultTextView* resultTextView() const { return resultTextView_; }
    TRHistoryPopUp* historyPopUp() const { return headwordPopupButton_; }
    QPushButton* refButton() const { return ref_; }
    QPushButton* regButton() const { return reg_; }
    QPushButton* dicButton() const { return dic_; }
    QStringList history() const;

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TRDicSearchController();
    void headwordPopupButton();
    void textDidBeginEditing();
    void textDidChange();

    TRHistoryPopUp* headwordPopupButton_ = nullptr;
    TRResultTextView* resultTextView_ = nullptr;
    TRSearchTextField* searchTextField_ = nullptr;
    QPushButton* ref_ = nullptr;
    QPushButton* reg_ = nullptr;
    QPushButton* dic_ = nullptr;
    QString beforeString;
    int selectionStart_ = 0;
    int selectionLength_ = 0;
    bool prepared_ = false;
    bool framePlaced_ = false;
};
