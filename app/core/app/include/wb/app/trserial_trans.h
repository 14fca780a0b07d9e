#pragma once
// TRSerialTrans: the batch translation window ("TRSerialTrans") and its run. A list of file
// records; each file is opened hidden through the document controller, translated pair by
// pair on main-thread single-shot timers (0.1 s between files, 0.01 s between pairs, 3 s
// before the status line clears), and written as a translation document, a translation text
// or both beside its source.
//
// Writing is checked: a write that fails marks the file failed with the reason; a file is
// never written over its source or over a file this run did not write (a free name is taken
// instead), and every write goes through a temporary file and a rename. Pair failures keep
// the run going and are counted in the file's status message. The list is not pruned while a
// run lasts; the document of the running file is not owned and is checked before each use.
//
// Thread safety: main thread only.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QWidget>
#include <optional>

#include "wb/plist.h"

class TRDocumentController;
class TUDocument;

// File record keys and statuses.
inline constexpr char kTRSourceFilePath[] = "TRSourceFilePath";
inline constexpr char kTRStatus[] = "TRStatus";
inline constexpr char kTRTranslateFilePath[] = "TRTranslateFilePath";
inline constexpr char kTRTranslateTextFilePath[] = "TRTranslateTextFilePath";
enum TRSerialTransStatus {
    kTRSTWaiting = 0,
    kTRSTFinished = 1,
    kTRSTFailed = 2,
    kTRSTTranslating = 3
};

struct TRSerialTransRecord {
    QString source;
    int status = kTRSTWaiting;
    QString translateFilePath;
    QString translateTextFilePath;
    // Why the file failed, or the count of pairs that failed; shown as the row's tool tip.
    QString message;
    wb::PlistDict propertyList() const;
};

class TRSerialTrans : public QObject {
    Q_OBJECT
public:
    // REQUIRES: the controller outlives this object.
    explicit TRSerialTrans(TRDocumentController& documents, QObject* parent = nullptr);
    ~TRSerialTrans() override;

    // ---- The list ----
    const QList<TRSerialTransRecord>& files() const { return files_; }
    // NO (and nothing changes) when a record with the same path string exists.
    bool addFilePath(const QString& path);
    void removeRows(QList<int> rows);
    // Drops records whose source is gone and empties output paths whose file is gone; nothing
    // while a run lasts. Called whenever a window becomes main.
    void windowDidBecomeMain();

    // ---- Output kind: 0 document, 1 text, 2 both; tags 717, 727, 737 ----
    int generateFileType() const { return generateFileType_; }
    void setGenerateFileTypeByTag(int tag);
    // The application's File menu submenu under tag 707 (kept in step when given).
    void setMainMenuOutputSubmenu(QMenu* submenu);

    // ---- The run ----
    void translateAll();
    void translateRows(QList<int> rows);
    void stopTranslate() { stopTranslate_ = true; }
    bool isRunning() const { return nowTranslating_; }
    bool isStopTranslation() const { return stopTranslate_; }
    QString statusMessage() const { return statusText_->text(); }
    // Tests: delays are multiplied by this (1 by default).
    void setDelayScale(double scale) { delayScale_ = scale; }

    // ---- Validation (menu tags 704 to 708; toolbar identifiers) ----
    bool validateMenuItem(int tag) const;
    bool validateToolbarItem(const QString& identifier) const;

    // ---- Drag and drop ----
    // Adds the files the automatic filter accepts; whether one was added.
    bool acceptDroppedFiles(const QStringList& paths);
    // The drag data of rows: the records as an XML property list.
    QByteArray dragDataForRows(const QList<int>& rows) const;
    // Records of drag data, checked (nullopt for anything else).
    static std::optional<QList<TRSerialTransRecord>> recordsFromDragData(const QByteArray& data);

    // ---- The window ----
    QWidget* window() const { return window_.get(); }
    QTableView* tableView() const { return table_; }
    QComboBox* generateFileTypePopup() const { return popUp_; }
    QMenu* contextMenu() const { return contextMenu_; }
    QMenu* toolbarOutputMenu() const { return toolbarOutputMenu_; }
    QAction* toolbarItem(const QString& identifier) const;
    void showWindow();
    void windowWillClose();
    // Opens the translation document of the row (double click).
    void openResult(int row);

signals:
    void runFinished();

private:
    void reload();
    void schedule(double seconds, void (TRSerialTrans::*step)());
    void begin();
    void trstTranslateLoopBegin();
    void oneTranslateLoopBegin();
    void translateDocumentLoop();
    void oneTrstTranslateLoopEnd();
    void trstTranslateLoopEnd();
    void showStatusMessage(int kind, const QString& name = QString());
    TUDocument* document() const;
    int recordIndexOfRun() const;
    void syncOutputMenus();
    // A path beside the source that is free to write (not the source, not a file this run did
    // not write).
    QString freeOutputPath(const QString& wanted, const QString& source) const;

    TRDocumentController& documents_;
    QList<TRSerialTransRecord> files_;
    QList<QString> runList_;  // source paths in run order
    int loopCount_ = 0;
    bool nowTranslating_ = false;
    bool stopTranslate_ = false;
    int generateFileType_ = 0;
    QString openDirectory_;
    TUDocument* tuDocument_ = nullptr;  // not owned; checked with the controller
    int pairIndex_ = 0;
    int pairFailures_ = 0;
    QStringList writtenThisRun_;
    double delayScale_ = 1.0;
    int runGeneration_ = 0;

    std::unique_ptr<QWidget> window_;
    QTableView* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QComboBox* popUp_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* spin_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QMenu* contextOutputMenu_ = nullptr;
    QMenu* toolbarOutputMenu_ = nullptr;
    QPointer<QMenu> mainMenuOutputMenu_;
};
