#pragma once
// The import and export dialogs of the translation memory (application-modal, run by the
// application delegate's menu): the memories the preferences list, a file chosen through an
// injectable chooser (file dialogs in the program), and the work done by wb/tmwindow/tm_port.h.

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

#include "wb/tmwindow/tm_port.h"
#include "wb/transmem_port_window.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TRPreference;

namespace wb::tmwindow {

// The question for a pair the target memory holds already (the stored original and
// translation shown): Overwrite (3), Overwrite All (1), Skip (2), Skip All (0). Made on first
// use and kept; closing it without a button skips the pair.
class ImportOverwriteMessageWindowController : public QDialog {
    Q_OBJECT
public:
    enum Answer { kSkipAll = 0, kOverwriteAll = 1, kSkip = 2, kOverwrite = 3 };
    static ImportOverwriteMessageWindowController& sharedWindowController();
    explicit ImportOverwriteMessageWindowController(QWidget* parent = nullptr);
    void setMessage(const QString& message);
    QLabel* messageText() const { return messageText_; }
    QPushButton* button(Answer answer) const;
    // Shows the message and waits for an answer.
    int ask(const QString& message);

private:
    QLabel* iconImage_;
    QLabel* messageText_;
    QPushButton* buttons_[4];
    int answer_ = -1;
};

// What the two dialogs share: the list of memories (system memories grey and not selectable)
// and the preferences of the client editor's document, else the current document's.
class TMPortDialog : public QDialog, public TRTransMemPortWindow {
    Q_OBJECT
public:
    explicit TMPortDialog(bool withComment, QWidget* parent = nullptr);

    void setClientTUPairConObj(::TUPairCon* editor) override { client_ = editor; }
    void setDatabaseListfromPrefernce() override;
    void runModal() override { exec(); }
    bool isVisible() const override { return QDialog::isVisible(); }

    TRPreference* getPreferenceObj() const;
    QTableWidget* dbTableView() const { return table_; }
    QLineEdit* filePathEdFld() const { return path_; }
    QPushButton* execBtn() const { return exec_; }
    const QList<ImportExportDBItem>& rows() const { return rows_; }
    // The selected row, or nullptr.
    const ImportExportDBItem* selectedRow() const;
    // Enables the button: a file and a row chosen.
    void validateExecBtn();

protected:
    void showRows();
    QList<ImportExportDBItem> rows_;
    QTableWidget* table_;
    QLineEdit* path_;
    QPushButton* exec_;
    QPushButton* choose_;
    QHBoxLayout* buttons_;
    ::TUPairCon* client_ = nullptr;
    bool withComment_;
};

class TMExportWindow : public TMPortDialog {
    Q_OBJECT
public:
    // The file and format (0 ".ntm", 1 flagged pairs, 2 ".txt") the user chose, from the folder
    // and the proposed name; nullopt: cancelled.
    using Chooser = std::function<std::optional<std::pair<QString, int>>(
        QWidget* parent, const QString& folder, const QString& name)>;

    explicit TMExportWindow(QWidget* parent = nullptr);
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    // Chooses the file; its name becomes the format's (tm_port.h).
    void createBtn();
    // Exports, then closes.
    void execBtnAction();
    QString selectFilePath() const { return selectFilePath_; }

private:
    Chooser chooser_;
    QString selectFilePath_;
    int format_ = 0;
};

class TMImportWindow : public TMPortDialog {
    Q_OBJECT
public:
    using Chooser = std::function<QString(QWidget* parent, const QString& folder)>;
    // The new memory's file (its extension becomes ".ty2"); empty: cancelled.
    using NewDatabaseChooser = std::function<QString(QWidget* parent, const QString& folder)>;
    // The new memory's name and comment (filled with the file's name); nullopt: cancelled.
    using NameAsker = std::function<std::optional<std::pair<QString, QString>>(
        QWidget* parent, const QString& name)>;

    explicit TMImportWindow(QWidget* parent = nullptr);
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
    void setNewDatabaseChooser(NewDatabaseChooser c) { newDatabaseChooser_ = std::move(c); }
    void setNameAsker(NameAsker asker) { nameAsker_ = std::move(asker); }
    void setOverwriteAsker(OverwriteAsker asker) { asker_ = std::move(asker); }

    void openBtn();
    // Makes a new memory (at most ten listed), first in the list and the preferences.
    void newDBBtn();
    // Imports; closes unless the source was refused.
    void execBtnAction();

private:
    Chooser chooser_;
    NewDatabaseChooser newDatabaseChooser_;
    NameAsker nameAsker_;
    OverwriteAsker asker_;
};

}  // namespace wb::tmwindow
