#pragma once
// TransMemWindow: the translation-memory window "TransMem": the original editor, the
// translation editor and the hit table in a vertical splitter, with the search toolbar. It
// only shows and forwards: the controller runs the commands.

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "wb/tmwindow/tm_result_item.h"
#include "wb/tmwindow/tm_result_table.h"

class QAction;
class QKeyEvent;
class QMimeData;
class QLabel;
class QProgressBar;
class QSplitter;

namespace wb::tmwindow {

// The original and translation editors: pasted and dropped text has its tabs and line feeds
// made spaces; Tab moves to the next field; Return asks for a search (the one that commits an
// input-method composition only commits).
class TMTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    // `focusNotification`: posted (no sender) each time the editor takes the focus.
    explicit TMTextView(const QString& focusNotification, QWidget* parent = nullptr);

signals:
    void returnPressed();

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString focusNotification_;
};

// The window's commands (toolbar items; the memory menu repeats them).
enum class TMCommand { Agree, Like, Keyword, Stop, Decision, Translate, Tag, TagDelete, Regist, Delete };

class TransMemWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TransMemWindow(QWidget* parent = nullptr);
    // The data role of a sentence cell holding its underlined ranges (a list of QPoint:
    // location, length in UTF-16 units of the cell's text).
    static constexpr int kUnderlineRole = TMResultTblViewCtrl::kUnderlineRole;

    TMTextView* originalEditor() const { return original_; }
    TMTextView* translationEditor() const { return translation_; }
    TMResultTableView* table() const { return table_; }
    TMResultTblViewCtrl* results() const { return table_->results(); }
    // The number of hits under the table ("%4d" and the words after it).
    QLabel* searchResultCount() const { return count_; }
    QProgressBar* spinIndicator() const { return spinner_; }
    // The spinner turns while a search runs.
    void setSearching(bool searching);
    QAction* agreeAction() const { return agree_; }
    QAction* likeAction() const { return like_; }
    QAction* keywordAction() const { return keyword_; }
    QAction* stopAction() const { return stop_; }
    QAction* deleteAction() const { return delete_; }
    QAction* registAction() const { return regist_; }
    QAction* decisionAction() const { return decision_; }
    QAction* translateAction() const { return translate_; }
    QAction* tagAction() const { return tag_; }
    QAction* tagDeleteAction() const { return tagDelete_; }
    QAction* action(TMCommand command) const;
    // The editor holding the focus (the window's focus widget), or null.
    TMTextView* focusedEditor() const;

    // Fills the table with one row per item (the first selected); the rows own their hits.
    void showHits(std::vector<TMResultItem> items);
    void clearHits();
    // The selected row's index, -1 without one; its item (nullptr past the rows).
    int selectedRow() const;
    const TMResultItem* item(int row) const;
    void removeRow(int row);
    // Enables each toolbar item as `validate` answers; again whenever the focus, a selection
    // or a text changes.
    void updateToolbar();
    std::function<bool(TMCommand)> validate;

    // The frames kept in the user defaults ("{{x, y}, {w, h}}"): the window's under
    // "Windoe Rect TransMem", the panes' under "Windoe Rect Original Text", "Windoe Rect
    // Translate Text" and "Windoe Rect TransMem Table". Restoring takes what is kept: the
    // window frame (centred without one, unused on no screen), the original pane's height,
    // the translation pane's and with it the table's.
    void saveFrames() const;
    void restoreFrames();
    QSplitter* splitter() const { return splitter_; }

    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Sets the kept pane heights (0: left as laid out) once the splitter is laid out.
    void applyPaneHeights();
    void updateSearchResultCount();
    TMTextView* original_;
    TMTextView* translation_;
    TMResultTableView* table_;
    QWidget* tablePane_;
    QLabel* count_;
    QProgressBar* spinner_;
    QSplitter* splitter_;
    QAction* agree_;
    QAction* like_;
    QAction* keyword_;
    QAction* stop_;
    QAction* delete_;
    QAction* regist_;
    QAction* decision_;
    QAction* translate_;
    QAction* tag_;
    QAction* tagDelete_;
    std::optional<std::array<int, 3>> paneHeights_;  // kept heights still to set
};

}  // namespace wb::tmwindow
