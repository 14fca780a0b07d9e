#pragma once
// The dictionary tool window: the user dictionaries of the user's dictionary folder, the
// translations of the chosen one in a sortable table with a prefix search, and the buttons that
// register a word, edit a translation (both in the registration dialog, on the chosen
// dictionary) and delete one. While the window is open, and during each deletion and
// registration, the engine looks words up in the system dictionary alone (DicNameSaver).
//
//   TRLexbenchWindowController::sharedWindowController()->showWindow();   // application-modal
//
// Main thread only.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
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

    const std::vector<UserDic>& userDicInfo() const { return userDics_; }
    QComboBox* dicNamePopup() const { return dicNamePopup_; }
    QLineEdit* searchField() const { return searchField_; }
    QTableView* dicTableView() const { return table_; }
    QLabel* recordCountText() const { return count_; }
    QLabel* shadeMessageView() const { return shade_; }
    QPushButton* registerUserDicButton() const { return register_; }
    QPushButton* editRecordButton() const { return edit_; }
    QPushButton* deleteRecordButton() const { return delete_; }

private:
    explicit TRLexbenchWindowController(EGDicController* controller);
    const UserDic* selectedDic() const;
    const Record* selectedRecord() const;
    void fillTable();
    void updateRecordCountText();
    void updateButtons();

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
};
