#pragma once
// The unknown-word search of a pair view: while the user edits the original of a pair, find the
// next word of the originals that no dictionary knows, select it in the editor and show it in a
// small panel (TRUnknownCtlr) where the user corrects it (replace and go on), registers it, or
// searches on. The pair view's side (TUPairViewUnknown) walks the displayed pairs over the
// interface TUUnknownWordPairView, which the pair view implements; the engine finds the words
// (TRTranManagerDict::searchUnreg, or any search function with its contract).
//
// The search position is the editor's selection: each search starts at the end of the selected
// word, so replacing or skipping moves forward; the walk does not wrap to the first pair.
//
// Thread safety: main thread (widgets).

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "wb/trtranmanager_dict.h"

class QLineEdit;
class QPushButton;
class TRUnknownCtlr;

using TUTextRange = TRTranManagerDict::Range;

// What the unknown-word walk needs of a pair view. Rows are displayed rows (grid indexes).
class TUUnknownWordPairView {
public:
    virtual ~TUUnknownWordPairView() = default;
    // The row whose original (column 3) is being edited, or -1.
    virtual int editedOriginalRow() const = 0;
    virtual int displayedPairCount() const = 0;
    // The original text of a displayed pair (for the edited row: the editor's text).
    virtual QString originalOfDisplayedPair(int row) const = 0;
    // The editor's selection, in UTF-16 units of the edited text.
    virtual TUTextRange editorSelection() const = 0;
    virtual void setEditorSelection(TUTextRange range) = 0;
    // Replaces the editor's selection by text and tells the editor its text changed (the pair
    // editor's usual edit handling follows).
    virtual void replaceEditorSelection(const QString& text) = 0;
    virtual void endEditing() = 0;
    virtual void startEditingOriginal(int row) = 0;
    virtual void resetPairSelection() = 0;
    virtual void setNeedsDisplay() = 0;
    // The document window's message line (TUMessage).
    virtual void setMessage(const QString& message) = 0;
    // Runs the pair controller's word registration with sender.
    virtual void doRegister(QObject* sender) = 0;
    // The window alerts are shown on (may be null).
    virtual QWidget* window() const = 0;
};

// The pair view's category: the walk over the displayed pairs and the panel it owns.
class TUPairViewUnknown {
public:
    // Finds the next unknown word of text at or after range->location; on a find sets *range
    // to the word's range and returns the word, else a null string.
    using Search = std::function<QString(const QString& text, TUTextRange* range)>;
    TUPairViewUnknown(TUUnknownWordPairView& view, Search search);
    ~TUPairViewUnknown();
    TUPairViewUnknown(const TUPairViewUnknown&) = delete;
    TUPairViewUnknown& operator=(const TUPairViewUnknown&) = delete;

    TUUnknownWordPairView& view() const { return _view; }
    // The panel of this pair view, made on first use.
    TRUnknownCtlr& sharedUnknownCtlr();
    // The command: from the start of the word at the insertion point.
    void showUnknownPanel();
    // Searches the edited row from start (UTF-16 offset), then the following displayed rows
    // from 0. On a find: editing moves to that row's original, the word is selected, and the
    // word is returned. Null when nothing is edited or nothing is found (editor left alone).
    QString scanUnregWord(qsizetype start);
    // Searches on from the end of the current selection.
    QString getUnregWord();
    // Replaces the selected unknown word by text (an alert when it is the same text).
    void replaceUnknown(const QString& text);

private:
    TUUnknownWordPairView& _view;
    Search _search;
    // A child of the pair view's window, which may delete it first.
    QPointer<TRUnknownCtlr> __sharedUnknownCtlr;
};

// The panel "TRUnknown": the word field and Next, Replace, Register, Close.
class TRUnknownCtlr : public QDialog {
    Q_OBJECT
public:
    // Longest word the field takes, in Shift-JIS bytes.
    static constexpr int kMaxWordBytes = 255;

    explicit TRUnknownCtlr(QWidget* parent = nullptr);
    void setTaiyakuView(TUPairViewUnknown* pairView) { _pairView = pairView; }
    // Shows the panel with word in the field, selected. Always false.
    bool showPanel(QWidget* window, const QString& word);
    QLineEdit* wordField() const { return _wordField; }

public slots:
    void nextSearch();
    void replace();
    void registDict();
    void dialogCancel();
    // The field's limit, after each change of its text.
    void controlTextDidChange();

private:
    QLineEdit* _wordField;
    TUPairViewUnknown* _pairView = nullptr;
    QString saveInpitString;
};
