#pragma once
// TRSelectUserDicWinController: the sheet of the dictionary tool that picks one of the user's
// dictionaries from a list (description and path); OK, or a double click on a row, keeps the
// chosen dictionary's path with its dictionary extension.

#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;
class QTableWidget;

class TRSelectUserDicWinController : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        QString desc;
        QString path;  // without extension
    };
    // extension: of the dictionary files ("udc", or "jdc" for Japanese-to-English ones).
    explicit TRSelectUserDicWinController(const QString& extension, QWidget* parent = nullptr);

    virtual void setUserDicInfos(const std::vector<Entry>& entries);
    // The path chosen by the last OK (empty before).
    const QString& selectedDicPath() const { return selectedDicPath_; }
    // Runs the sheet: 1 after OK, 0 after Cancel.
    int run();
    virtual void okAction();
    virtual void cancelAction();

    QTableWidget* dicTableView() const { return table_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

protected:
    QString extension_;
    std::vector<Entry> dicArray_;
    QString selectedDicPath_;
    QTableWidget* table_ = nullptr;
    QPushButton* ok_ = nullptr;
};
