#pragma once
// The dictionary tool window: the user dictionaries of the user's dictionary folder, the
// translations of the chosen one in a sortable table with a prefix search, and the buttons that
// register a word, edit a translation (both in the registration dialog, on the chosen
// dictionary) and delete one. While the window is open, and during each deletion and
// registration, the engine looks words up in the system dictionary alone (DicNameSaver).
// Its toolbar switches between the Browser and the Source export pane, which writes a whole
// user dictionary out as a source file (formal, tab- or comma-separated) on a worker thread;
// the window's controls are disabled until the job has ended, and the stop key (Ctrl+period
// or Escape) stops it.
//
//   TRLexbenchWindowController::sharedWindowController()->showWindow();   // application-modal
//
// Main thread only.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QComboBox;
class QProgressBar;
class QStackedWidget;
class QToolBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class EGDicController;

class TRLexbenchWindowController : public QDialog {
    Q_OBJECT
public:
    struct Record {
        int number = 0;  // 1-based place in the dictionary's listing
        QString midashi, hinshi, yakugo, yakuID;
        bool fourFields = false;
    };
    struct UserDic {
        QString path;  // without extension
        QString desc;
        std::vector<Record> records;
        std::vector<Record> displayed;
    };

    // Null when the running edition has no dictionary controller.
    static TRLexbenchWindowController* sharedWindowController();

    // Under a DicNameSaver: reads the dictionaries (refreshBrowser) and runs the window.
    void showWindow();
    // The dictionaries read again, the pop-up filled, the cover and the controls set.
    void refreshBrowser();
    void closeWindow();
    void updateUserDicInfo();
    void rebuildDisplayRecords();
    void changeUserDic();
    void registerWord();
    void editEntryWord();
    void deleteEntryWord();
    void openDicRegWindowWithWord(const QString& word, int hinshi);

    // The pane of a toolbar item's identifier ("LexbenchBrowser", "LexbenchSrcExport").
    void changeToolbarSelection(const QString& identifier);
    QString selectedPaneIdentifier() const;

    // Source export: the dictionary to export chosen in an open panel, or set.
    void specifyInputDic();
    void setInputDicPathForSrcExport(const QString& path);
    const QString& inputDicPathForSrcExport() const { return inputDicPathForSrcExport_; }
    // The save panel, then exportSourceTo with the chosen file.
    void execSrcExport();
    // Asks about a missing or different extension, opens the dictionary and starts the export
    // on the worker; NO when nothing was started.
    bool exportSourceTo(QString target);
    bool isJobRunning() const { return job_ != nullptr; }
    // Asks the running job to stop inside the file it is writing.
    void stopJob();

    const std::vector<UserDic>& userDicInfo() const { return userDics_; }
    QComboBox* dicNamePopup() const { return dicNamePopup_; }
    QLineEdit* searchField() const { return searchField_; }
    QTableView* dicTableView() const { return table_; }
    QLabel* recordCountText() const { return count_; }
    QLabel* shadeMessageView() const { return shade_; }
    QPushButton* registerUserDicButton() const { return register_; }
    QPushButton* editRecordButton() const { return edit_; }
    QPushButton* deleteRecordButton() const { return delete_; }
    QToolBar* toolbar() const { return toolbar_; }
    QAction* toolbarItem(const QString& identifier) const;
    QLineEdit* inputSrcDicTextField() const { return inputSrcDic_; }
    QButtonGroup* srcExportMethodMatrix() const { return exportMethod_; }
    QPushButton* srcExportButton() const { return srcExport_; }
    QLabel* exportMessage() const { return exportMessage_; }

    struct Job;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    explicit TRLexbenchWindowController(EGDicController* controller);
    const UserDic* selectedDic() const;
    const Record* selectedRecord() const;
    void fillTable();
    void updateRecordCountText();
    void updateButtons();
    QWidget* makeSrcExportPane();
    void updateExecButtonsStatus();
    void setJobRunning(bool running);
    void finishSrcExport();

    EGDicController* controller_;
    std::vector<UserDic> userDics_;
    QComboBox* dicNamePopup_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QTableView* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* shade_ = nullptr;
    QPushButton* register_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QStackedWidget* panes_ = nullptr;
    QString inputDicPathForSrcExport_;
    QLineEdit* inputSrcDic_ = nullptr;
    QButtonGroup* exportMethod_ = nullptr;
    QPushButton* specifyInputDic_ = nullptr;
    QPushButton* srcExport_ = nullptr;
    QProgressBar* exportSpin_ = nullptr;
    QLabel* exportMessage_ = nullptr;
    std::shared_ptr<Job> job_;
};
