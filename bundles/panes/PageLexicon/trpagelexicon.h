#pragma once
// TRPageLexicon: the dictionary list of a document's style, one pane per direction from this
// source (TRPageLexiconEJ, section "TRDictionaryEJ"; TRPageLexiconJE, "TRDictionaryJE"). The user
// chooses the dictionaries the engine uses and their order, the user dictionary that receives
// new words (kind 2, at most one row), each dictionary's colour and the learning; creates,
// renames and deletes user dictionaries (deleting moves their files to the user's Trash).
//
// The pane knows dictionaries only through the document's dictionary manager. Its rows are the
// manager's dictionary records ("TRPath", "TRKind", "TRName", "TRDicID", "TRColor", "TRUse"),
// written back as "TRDic%02d". Reading the stored list rebases user dictionaries onto the
// current user folder, drops rows whose file is missing and writes the cleaned list back.
//
// Deleting moves every listed file of the dictionary that exists, all or none: a file that will
// not move brings back the ones already moved. A rename the dictionary refuses keeps the old
// name and is reported.

#include <QCheckBox>
#include <functional>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "wb/panes/colorwell.h"
#include "wb/panes/trprefpane.h"

class TRDicManager;

class TRPageLexicon : public TRPrefPane {
public:
    // What differs between the two directions.
    struct Direction {
        QString label;                 // "PageLexiconEJ" / "PageLexiconJE"
        QString section;               // "TRDictionaryEJ" / "TRDictionaryJE"
        QStringList trashExtensions;   // the files of a user dictionary
        QStringList medicalNames;      // option dictionaries put in use with "__ALT__", in order
        QStringList jeSuffixedNames;   // option dictionaries whose name key ends in "_je"
        bool renameThroughDescPath;    // the rename passes pathForDictDesc of the path
    };
    static const Direction& ej();
    static const Direction& je();

    TRPageLexicon(TRPreference* pref, const Direction& direction);
    QString description() const override { return QStringLiteral("TR") + direction_.label; }
    QString section() const { return direction_.section; }

    bool setDicManager(TRDocumentDicManager* manager) override;
    // The manager itself (tests, and the adapter's).
    void setDicManager(TRDicManager* manager);

    void updateUI() override;
    void commitDisplayedValues() override;
    void ok() override;
    void cancel(const wb::PlistDict& valuesAtOpen) override;
    void revertToDefault() override;

    // The rows, in list order.
    const QList<wb::PlistDict>& dics() const { return _dics; }
    int maxDictNum() const { return _maxDictNum; }
    int usedDicNum() const;
    int selectedRow() const { return selected_; }
    void selectRow(int row);
    bool learnShown() const { return learn_; }
    void setLearnShown(bool on) { learn_ = on; }

    // The user's edits of a row: "use" (false when refused), the name (false when refused) and
    // the colour.
    bool setUse(int row, bool on);
    bool renameDic(int row, const QString& name);
    void setDicColor(int row, const QColor& color);
    bool isRowEditable(int row) const;
    // A drop of the dictionary whose path without extension is `draggedPath` above row `row`.
    bool dropDic(const QString& draggedPath, int row);

    // The buttons.
    void newDic();
    void writeDic();
    void deleteDic();
    bool canWrite() const { return canWrite_; }
    bool canDelete() const { return canDelete_; }

    // Moves one file into the user's Trash (with its ".trashinfo" record); the name it has
    // there, or a null string when it could not be moved.
    static QString moveToTrash(const QString& path);
    // Takes a file back out of the Trash (undoing moveToTrash).
    static bool restoreFromTrash(const QString& trashedName, const QString& path);
    static QString trashFolder();
    // Replaces moveToTrash for the pane's deletes (tests); an empty function restores it.
    static void setMoveToTrashForTesting(std::function<QString(const QString&)> mover);

    // Whether a record of the list has the path (both without extension).
    static bool containsPath(const QList<wb::PlistDict>& dics, const QString& path);
    static bool containsDic(const QList<wb::PlistDict>& dics, const wb::PlistDict& dic);

    QTableWidget* tableView() const { return _tableView; }
    ColorWell* colorWellAt(int row) const;
    QPushButton* newButton() const { return _newDic; }
    QPushButton* writeButton() const { return _writeDic; }
    QPushButton* deleteButton() const { return _deleteDic; }
    QCheckBox* learnBox() const { return _learn; }

protected:
    QWidget* makeView() override;

private:
    wb::PlistValue prefObjectFromEntry(const QString& entry) const;
    void initDics();
    void initDicsMain();
    void forceInitDics();
    void readDics();
    void writeDics();
    void writeRows(const QList<wb::PlistDict>& rows);
    void clearDics();
    void sortDics();
    bool addMedicalDics(QList<wb::PlistDict>& list);
    bool addOtherDics(QList<wb::PlistDict>& list);
    void setLearnDicColor();
    void clearWriteDicKindOfDics();
    void checkWriteUserDic();
    void updateItemStateOnSelectionChange();
    void sendDictName();
    QString optionName(const QString& path) const;
    QString kindText(int kind) const;
    QString userDicColor() const;
    void reload();

    Direction direction_;
    TRDicManager* _dicManager = nullptr;  // not owned
    QList<wb::PlistDict> _dics;
    int _maxDictNum = 10;
    bool _deleteDicButton = false;
    bool learn_ = false;
    QColor learnColor_;
    int selected_ = -1;
    bool canWrite_ = false;
    bool canDelete_ = false;
    bool paletteDone_ = false;
    bool reloading_ = false;

    QPointer<QTableWidget> _tableView;
    QPointer<QCheckBox> _learn;
    QPointer<ColorWell> _learnDicColor;
    QPointer<QLabel> _learnDicColorTitle;
    QPointer<QPushButton> _newDic, _writeDic, _deleteDic;
};
