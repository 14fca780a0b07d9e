#pragma once
// TRPageMemoryStore: the translation-memory databases of a document's style, section
// "TRDataBase": which database files the memory uses and in which order, which one receives
// new registrations (kind 2) and each one's name and comment. Creating, renaming and the
// default database write to disk at once; the list reaches the store only at the commit.
//
// The file panels and the name dialog run through replaceable functions (tests script them).

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "wb/panes/trprefpane.h"

// One row of the list.
class TRPrePaneDBItem {
public:
    QString dbItemPath() const { return dbItemPath_; }
    QString dbItemName() const { return dbItemName_; }
    QString dbItemComment() const { return dbItemComment_; }
    QString dbItemKind() const { return dbItemKind_; }
    int dbItemKindId() const { return dbItemKindId_; }
    void setDbItemPath(const QString& path) { dbItemPath_ = path; }
    void setDbItemName(const QString& name) { dbItemName_ = name; }
    void setDbItemComment(const QString& comment) { dbItemComment_ = comment; }
    // Also the kind's display text ("DbKindSystem", "DbKindUser", "DbKindUserWrite").
    void setDbItemKindId(int kind);

private:
    QString dbItemPath_;
    QString dbItemName_;
    QString dbItemComment_;
    QString dbItemKind_;
    int dbItemKindId_ = 1;
};

class TRPageMemoryStore : public TRPrefPane {
public:
    static constexpr int kMaxDataBases = 10;
    // The name dialog's fields take at most what the database header holds (Shift-JIS bytes).
    static constexpr int kNameBytes = 32;
    static constexpr int kCommentBytes = 256;

    // The path, name and comment cells of the name dialog; answers YES for OK.
    struct DialogFields {
        QString path;
        QString name;
        QString comment;
    };
    struct Panels {
        // The open panel in a folder for ".ty2" files: the chosen file, empty when cancelled.
        std::function<QString(const QString& folder)> open;
        // The save panel in a folder with a proposed name: the chosen path, empty when cancelled.
        std::function<QString(const QString& folder, const QString& name)> save;
        // The name dialog, run modally: YES for OK (the fields as edited).
        std::function<bool(DialogFields& fields)> nameDialog;
    };

    explicit TRPageMemoryStore(TRPreference* pref);
    QString description() const override { return QStringLiteral("TRPageMemoryStore"); }
    bool initDB() override;
    void updateUI() override;
    void commitDisplayedValues() override;
    void revertToDefault() override;

    void setPanels(const Panels& panels) { panels_ = panels; }
    const QList<TRPrePaneDBItem>& rows() const { return rows_; }
    int selectedRow() const { return selected_; }
    void selectRow(int row);
    QString openDirectory() const { return openDirectorystring_; }

    // The list buttons.
    void newBtn();
    void openBtn();
    void registBtn();
    void releaseBtn();
    void renameBtn();
    void upBtn();
    void downBtn();
    void displayDataBaseDialog(const QString& path);
    bool appendDBItem(const QString& path, bool atTheHead);
    void setDBFileToTableView(const QString& path);
    // The name "newBtn" proposes in a folder.
    static QString proposedName(const QString& folder);

    // Button states for the selected row.
    bool registEnabled() const;
    bool renameEnabled() const;
    bool releaseEnabled() const;
    bool upEnabled() const;
    bool downEnabled() const;

    QTableWidget* dbTableView() const { return dbTableView_; }

protected:
    QWidget* makeView() override;

private:
    void reload();
    void validateAllBtn();
    bool hasWriteTarget() const;
    static void alert(const QString& key);
    bool runNameDialog(DialogFields& fields) const;
    QString userCommonFolder() const;

    QList<TRPrePaneDBItem> rows_;
    QString openDirectorystring_;
    int selected_ = -1;
    Panels panels_;
    QPointer<QTableWidget> dbTableView_;
    QPointer<QPushButton> registBtn_, releaseBtn_, renameBtn_, upBtn_, downBtn_;
};
