#pragma once
// TransMemWindow: the translation-memory window "TransMem": the original editor, the
// translation editor and the hit table in a vertical splitter, with the search toolbar. It
// only shows and forwards: the controller runs the commands.

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;

namespace wb::tmwindow {

struct TMSearchOutcome;

class TransMemWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TransMemWindow(QWidget* parent = nullptr);

    QPlainTextEdit* originalEditor() const { return original_; }
    QPlainTextEdit* translationEditor() const { return translation_; }
    QTableWidget* table() const { return table_; }
    QAction* agreeAction() const { return agree_; }
    QAction* likeAction() const { return like_; }
    QAction* keywordAction() const { return keyword_; }
    QAction* stopAction() const { return stop_; }

    // Fills the table with the outcome's hits (the first selected).
    void showHits(const TMSearchOutcome& outcome);
    void clearHits();
    // Enables the toolbar: searches while idle with a text, stop while a search runs.
    void updateToolbar(bool running);

    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* original_;
    QPlainTextEdit* translation_;
    QTableWidget* table_;
    QSplitter* splitter_;
    QAction* agree_;
    QAction* like_;
    QAction* keyword_;
    QAction* stop_;
};

}  // namespace wb::tmwindow
