#pragma once
// TRDocumentController: the application's document controller. It owns the open documents,
// makes new untitled ones, opens files (bringing an open one to the front, loading into the
// untouched untitled document instead of opening a second window), saves with the save and
// save-as panels, asks the save review (Save, Don't Save, Cancel) when an edited document
// closes or the application quits, keeps the recent-documents list, and runs the open panel
// with its accessory of three pop-ups (file format, edit mode, text encoding) whose choices
// the next load takes (TUOpenChoices). isValidFile is the filter of the open panel, the batch
// window and drops.
//
// Thread safety: main thread only.

#include <QComboBox>
#include <QFileDialog>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TUDocument;

class TRDocumentController {
public:
    TRDocumentController();
    ~TRDocumentController();
    TRDocumentController(const TRDocumentController&) = delete;
    TRDocumentController& operator=(const TRDocumentController&) = delete;

    // The one the application made (null before); installs itself as the documents' maker of
    // new untitled documents, writer and save-as command.
    static TRDocumentController* sharedDocumentController();

    // The open panel's choices (kept in TUOpenChoices::shared()).
    int fileFormat() const;
    void setFileFormat(int format);
    int editMode() const;
    void setEditMode(int mode);
    int textEncoding() const;
    // A value outside 0 to 14 is stored as 0.
    void setTextEncoding(int encoding);
    int openDocumentActionType() const;
    void setOpenDocumentActionType(int type);
    bool displayErrorDialog() const;

    // Whether the open panel, the batch window and drops accept the file for the format
    // index (0 automatic, 1 text, 2 side-by-side, 3 PDF, 4 Word, 5 RTF, other: everything).
    static bool isValidFile(const QString& path, int fileFormatIndex);
    // Whether the file's content type is plain text (NO when it cannot be examined).
    static bool isTextFileType(const QString& path);

    // ---- Documents ----
    const std::vector<std::unique_ptr<TUDocument>>& documents() const { return documents_; }
    TUDocument* makeUntitledDocument(bool display = true);
    // The open document of that file, or null.
    TUDocument* documentForFileName(const QString& path) const;
    // Opens the file: an open document of it comes to the front; otherwise it is read into
    // the untouched untitled document (not for a batch run) or a new document. Null with
    // *error when it cannot be read (a reused untitled document stays as it was); *error is
    // the reason (see readFromFile), empty when the reader already told the user.
    TUDocument* openDocumentWithContentsOfFile(const QString& path, bool display,
                                               QString* error = nullptr);
    // Opens the file for the user, shown: every way of opening a file (the open panel, the
    // command line, drops, the recent documents) comes here, and a failure is reported in an
    // alert naming the file with its reason (unless a reader's own alert said it already).
    TUDocument* openDocument(const QString& path, QString* error = nullptr);
    static void reportOpenFailure(const QString& path, const QString& reason);
    // Closes the document; an edited one asks the save review first. NO when the user
    // cancelled or the save failed.
    bool closeDocument(TUDocument* document);
    // Closes without the save review (a batch run's hidden document).
    void closeDocumentWithoutReview(TUDocument* document);
    // Whether the document is one of the open documents (a guard for holders that do not
    // own it).
    bool isOpenDocument(const TUDocument* document) const;
    // The save review of every edited document at quit; NO when the user cancelled.
    bool reviewUnsavedDocumentsForQuit();
    // Saves in place, or through the save panel when the document has no file.
    bool saveDocument(TUDocument& document);
    // Through the save panel; NO when cancelled or the write failed (the alert said why).
    bool saveDocumentAs(TUDocument& document);
    // Writes the document to the path; first removes what an interrupted earlier save of
    // that file left beside it (removeStaleSaveFiles).
    bool saveDocumentToPath(TUDocument& document, const QString& path);
    // What the save panel proposes: the document's own folder and name with the translation
    // document's one extension (<folder>/a.etf for a.txt or a.etf); for an untitled document,
    // its name in the home folder.
    static QString saveAsProposal(const TUDocument& document);
    // Removes the temporary files ".<name>.XXXXXX" an interrupted atomic write of the path
    // left in its folder (regular files of this user only).
    static void removeStaleSaveFiles(const QString& path);
    // The save-all rule: saveAllDocuments: is disabled while a document's translation loop
    // runs; every other action is enabled. Nothing is enabled while the modal session runs.
    bool validateMenuItem(const QString& action) const;

    // ---- Recent documents (most recent first, at most 10) ----
    QStringList recentDocuments() const { return recent_; }
    void noteNewRecentDocument(const QString& path);
    void clearRecentDocuments() { recent_.clear(); }

    // ---- Panels ----
    // The open panel with its accessory and filter; the caller runs it (exec) and then
    // calls takeOpenPanelChoices.
    std::unique_ptr<QFileDialog> makeOpenPanel(QWidget* parent = nullptr);
    void takeOpenPanelChoices(QFileDialog& panel);
    // Runs the open panel and opens what was chosen; the documents opened.
    QList<TUDocument*> runOpenPanel(QWidget* parent = nullptr);
    // The save panel's answer: a path, or empty when cancelled. Tests replace it. The panel
    // proposes saveAsProposal.
    std::function<QString(TUDocument&)> savePanel;

private:
    TUDocument* adopt(std::unique_ptr<TUDocument> document, bool display);
    std::vector<std::unique_ptr<TUDocument>> documents_;
    QStringList recent_;
};

// The open panel's file filter: a proxy over the panel's file model that lists what
// isValidFile accepts for the format pop-up's current choice.
class TROpenPanelFilter : public QSortFilterProxyModel {
public:
    explicit TROpenPanelFilter(QComboBox* formatPopUp, QObject* parent = nullptr);
    bool acceptsPath(const QString& path) const;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QComboBox* formatPopUp_;
};
