#pragma once
// The dictionary tool window: the user dictionaries of the user's dictionary folder, the
// translations of the chosen one in a sortable table with a prefix search, and the buttons that
// register a word, edit a translation (both in the registration dialog, on the chosen
// dictionary) and delete one. While the window is open, and during each deletion and
// registration, the engine looks words up in the system dictionary alone (DicNameSaver).
// Its toolbar switches between four panes: the Browser; Register, which fills a dictionary
// from source files (formal, tab- or comma-separated), adding to it or replacing its contents
// (a replacement is compiled into a new dictionary first and taken over in one commit only when
// the run ended whole, so a stopped or failed run leaves the old one as it was); Source export,
// which writes a whole dictionary out as a source file; and Converter, which turns an
// English-to-Japanese source into a Japanese-to-English one or back. Jobs run on a worker
// thread; the window's controls are disabled until the job has ended, and the stop key
// (Ctrl+period or Escape) stops it. Registration and conversion end in a result panel with the
// job's log, kept meanwhile in a private temporary file.
//
//   TRLexbenchWindowController::sharedWindowController()->showWindow();   // application-modal
//
// Main thread only.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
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
class QPlainTextEdit;
class EGDicController;
class TRSelectUserDicWinController;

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
        std::vector<int> displayed;  // the places in records of those the search shows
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

    // The pane of a toolbar item's identifier ("LexbenchBrowser", "LexbenchRegister",
    // "LexbenchSrcExport", "LexbenchConverter").
    void changeToolbarSelection(const QString& identifier);
    QString selectedPaneIdentifier() const;

    // ---- Register ----
    // Input files by an open panel, or given: a file already listed is refused with an alert,
    // the others are appended in order.
    void addInputDic();
    void addInputFiles(const QStringList& paths);
    // Removes the selected input files.
    void removeInputDic();
    const QStringList& inputDics() const { return inputDics_; }
    // The target by an open panel, from the user dictionaries, or set.
    void specfyOutputDic();
    void specfyOutputUserDic();
    void setOutputDicPathForRegister(const QString& path);
    const QString& outputDicPathForRegister() const { return outputDicPath_; }
    // Checks the input files (a file that is not Shift-JIS may be skipped), opens the target and
    // starts the compile on the worker; NO when nothing was started.
    bool execRegister();
    // How a source file is read: by its extension ("tsv" 1, "csv" 2, "opt" or "dic" 0), else 2
    // when its first comma comes before its first TAB (or it has a comma and no TAB), else 1.
    static int sourceTypeOf(const QString& path);

    // ---- Converter ----
    void specifyInputSrc();
    void setInputSrcPathForConvert(const QString& path);
    const QString& inputSrcPathForConvert() const { return inputSrcPath_; }
    // Item 0: an English-to-Japanese source ("opt") to Japanese-to-English, item 1 the reverse
    // ("dic"); a chosen source of the other kind is refused and cleared.
    void changeConvertType(int item);
    // The save panel, then convertSourceTo with the chosen file.
    void execConvert();
    bool convertSourceTo(const QString& target);

    // ---- The result panel of a registration or conversion (application-modal) ----
    // log: the job's log; nullopt when there is none to show.
    void openResultAlert(const QString& title, const QString& message, const std::optional<QString>& log);
    void closeResultAlert();
    void toggleResultLog();
    QDialog* resultAlertPanel() const { return resultPanel_; }
    QLabel* resultAlertTitle() const { return resultTitle_; }
    QLabel* resultAlertMessage() const { return resultMessage_; }
    QPushButton* resultAlertLogButton() const { return resultLogButton_; }
    QPlainTextEdit* resultLogTextView() const { return resultLog_; }
    bool resultLogShown() const { return resultLogShown_; }

    // ---- Source export ----
    // The dictionary to export chosen in an open panel, from the user dictionaries, or set.
    void specifyInputDic();
    void specifyInputUserDic();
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
    QTableView* inputDicTableView() const { return inputTable_; }
    QLineEdit* outputDicTextField() const { return outputDic_; }
    QButtonGroup* outputDicMethodMatrix() const { return registerMethod_; }
    QPushButton* registerButton() const { return registerRun_; }
    QPushButton* removePathButton() const { return removePath_; }
    QLabel* registerMessage() const { return registerMessage_; }
    QLineEdit* inputSrcTextField() const { return inputSrc_; }
    QComboBox* convertTypePopup() const { return convertType_; }
    QPushButton* convertButton() const { return convertRun_; }
    QLabel* convertMessage() const { return convertMessage_; }
    QLabel* convertTitle() const { return convertTitle_; }
    TRSelectUserDicWinController* selectUserDicWindowController() const { return selectUserDic_; }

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
    QWidget* makeRegisterPane();
    QWidget* makeSrcExportPane();
    QWidget* makeConverterPane();
    void makeResultPanel();
    void updateExecButtonsStatus();
    void setJobRunning(bool running, Job* job = nullptr);
    // Runs the job's work on the worker; done runs on the main thread when it has ended.
    void startJob(const std::shared_ptr<Job>& job, void (TRLexbenchWindowController::*done)(Job&));
    static void* runJob(void* job);
    void jobEnded();
    void finishSrcExport(Job& job);
    void finishRegister(Job& job);
    void finishConvert(Job& job);
    // The chosen user dictionary's path from the selection sheet (empty on Cancel).
    QString chooseUserDic();
    void fillInputTable();
    void refreshAfterJob();
    EGDicController* controller_;
    std::vector<UserDic> userDics_;
    QComboBox* dicNamePopup_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QTableView* table_ = nullptr;
    class RecordTable;
    RecordTable* model_ = nullptr;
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
    // Register
    QStringList inputDics_;
    QString outputDicPath_;
    QTableView* inputTable_ = nullptr;
    QStandardItemModel* inputModel_ = nullptr;
    QLineEdit* outputDic_ = nullptr;
    QButtonGroup* registerMethod_ = nullptr;
    QPushButton* addInput_ = nullptr;
    QPushButton* removePath_ = nullptr;
    QPushButton* specfyOutputDic_ = nullptr;
    QPushButton* specfyOutputUserDic_ = nullptr;
    QPushButton* registerRun_ = nullptr;
    QProgressBar* registerSpin_ = nullptr;
    QLabel* registerMessage_ = nullptr;
    // Source export from the user dictionaries
    QPushButton* specifyInputUserDic_ = nullptr;
    // Converter
    QString inputSrcPath_;
    QLabel* convertTitle_ = nullptr;
    QLineEdit* inputSrc_ = nullptr;
    QComboBox* convertType_ = nullptr;
    QPushButton* specifyInputSrc_ = nullptr;
    QPushButton* convertRun_ = nullptr;
    QProgressBar* convertSpin_ = nullptr;
    QLabel* convertMessage_ = nullptr;
    // The result panel
    QDialog* resultPanel_ = nullptr;
    QLabel* resultTitle_ = nullptr;
    QLabel* resultMessage_ = nullptr;
    QPushButton* resultLogButton_ = nullptr;
    QPlainTextEdit* resultLog_ = nullptr;
    bool resultLogShown_ = false;
    TRSelectUserDicWinController* selectUserDic_ = nullptr;
    std::shared_ptr<Job> job_;
};
