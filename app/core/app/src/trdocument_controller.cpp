/*
 * Owns the documents and carries out opening, saving, closing and the check before quitting. A
 * path, from the open panel or given directly, reaches openDocumentWithContentsOfFile, which finds
 * a document already open, fills the current empty one or creates a new one. documents_ holds
 * ownership, while the shared TUDocumentContext holds plain pointers that must be removed before a
 * document is destroyed. The format, encoding and edit mode chosen in the panel are passed on
 * through the shared TUOpenChoices, and have to be set again for each file.
 */
#include "wb/app/trdocument_controller.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QMimeDatabase>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/trprogress.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_file.h"
#include "wb/tudocument_read.h"

namespace {

TRDocumentController* g_shared = nullptr;
constexpr int kMaxRecent = 10;

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

// Resolves symbolic links so that two names of one file compare equal. canonicalFilePath is empty
// for a file that does not exist, and the absolute path then has to do.
QString canonical(const QString& path) {
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

void showError(const QString& message, const QString& detail) {
    wb::Alert alert;
    alert.style = wb::Alert::Style::Warning;
    alert.message = message;
    alert.informativeText = detail;
    wb::showAlert(alert);
}

}  // namespace

TRDocumentController::TRDocumentController() {
    g_shared = this;
    TUDocumentContext& c = TUDocumentContext::instance();
    // The hooks capture this controller, so the destructor has to clear them.
    c.newDocument = [this] { return makeUntitledDocument(true); };
    c.saveDocumentAs = [this](TUDocument& document) { return saveDocumentAs(document); };
    TUInstallDocumentFileWriter();
    savePanel = [](TUDocument& document) {
        const QString extension =
            TUFileExtensionsFromType(QString::fromLatin1(TRTranslationDocumentType)).value(0);
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                            saveAsProposal(document),
                                            QStringLiteral("(*.%1)").arg(extension));
    };
}

TRDocumentController::~TRDocumentController() {
    if (g_shared == this) g_shared = nullptr;
    TUDocumentContext& c = TUDocumentContext::instance();
    c.newDocument = nullptr;
    c.saveDocumentAs = nullptr;
    // documents_ is destroyed after this body, so the context must drop its pointers first.
    for (auto& d : documents_) c.openDocuments.removeAll(d.get());
}

TRDocumentController* TRDocumentController::sharedDocumentController() { return g_shared; }

int TRDocumentController::fileFormat() const { return TUOpenChoices::shared().fileFormat; }
void TRDocumentController::setFileFormat(int format) {
    TUOpenChoices::shared().fileFormat = format;
}
int TRDocumentController::editMode() const { return TUOpenChoices::shared().editMode; }
void TRDocumentController::setEditMode(int mode) { TUOpenChoices::shared().editMode = mode; }
int TRDocumentController::textEncoding() const { return TUOpenChoices::shared().textEncoding; }
void TRDocumentController::setTextEncoding(int encoding) {
    // The range matches the fifteen entries of the encoding pop-up; 15 or -1 becomes 0, the
    // automatic choice.
    TUOpenChoices::shared().textEncoding = encoding >= 0 && encoding <= 14 ? encoding : 0;
}
int TRDocumentController::openDocumentActionType() const {
    return TUOpenChoices::shared().openDocumentActionType;
}
void TRDocumentController::setOpenDocumentActionType(int type) {
    TUOpenChoices::shared().openDocumentActionType = type;
}
bool TRDocumentController::displayErrorDialog() const {
    return TUOpenChoices::shared().displayErrorDialog();
}

bool TRDocumentController::isTextFileType(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return false;
    // The workbench's own documents are XML, which counts as text by content; they are not
    // plain text files.
    const QString ext = info.suffix().toLower();
    if (ext == QLatin1String("etf") || ext == QLatin1String("jtf")) return false;
    return QMimeDatabase().mimeTypeForFile(info).inherits(QStringLiteral("text/plain"));
}

// The index is the row of the format pop-up in the open panel: with 3 only a .pdf file passes,
// with 0 all the kinds listed there do. Folders pass under every format, or the user could not
// enter them.
bool TRDocumentController::isValidFile(const QString& path, int index) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    if (info.isDir()) return true;  // browsing into folders (no packages on this platform)
    const QString ext = info.suffix().toLower();
    const bool text = ext == QLatin1String("txt") || ext == QLatin1String("text");
    const QString own = isJE() ? QStringLiteral("jtf") : QStringLiteral("etf");
    switch (index) {
        case 0:
            return text || ext == QLatin1String("pdf") || ext == QLatin1String("doc") ||
                   ext == QLatin1String("rtf") || ext == own || isTextFileType(path);
        case 1:
            return text || isTextFileType(path);
        case 2:
            // Side-by-side text is known by its name alone: the base name must end in the
            // localized export suffix.
            return ext == QLatin1String("txt") &&
                   info.completeBaseName().endsWith(wb::localizedString(
                       QStringLiteral("Localizable"), QStringLiteral("ExportNameAddTranslate")));
        case 3:
            return ext == QLatin1String("pdf");
        case 4:
            return ext == QLatin1String("doc");
        case 5:
            return ext == QLatin1String("rtf");
        default:
            return true;
    }
}

// Takes over ownership, so the returned pointer is valid until the controller erases the document
// or is itself destroyed. Only a displayed document enters the context's list of open documents.
TUDocument* TRDocumentController::adopt(std::unique_ptr<TUDocument> document, bool display) {
    TUDocument* d = document.get();
    documents_.push_back(std::move(document));
    d->makeWindowControllers();
    if (display) {
        TUDocumentContext::instance().openDocuments.prepend(d);
        d->showWindows();
    }
    return d;
}

TUDocument* TRDocumentController::makeUntitledDocument(bool display) {
    return adopt(std::make_unique<TUDocument>(), display);
}

// New documents without a file name never match. Both sides are resolved, so a symbolic link finds
// the document opened through its target.
TUDocument* TRDocumentController::documentForFileName(const QString& path) const {
    const QString wanted = canonical(path);
    for (const auto& d : documents_)
        if (!d->fileName().isEmpty() && canonical(d->fileName()) == wanted) return d.get();
    return nullptr;
}

TUDocument* TRDocumentController::openDocumentWithContentsOfFile(const QString& path, bool display,
                                                                 QString* error) {
    if (TUDocument* open = documentForFileName(path)) {
        // The panel's choices served this open, though nothing was read.
        TUOpenChoices& choices = TUOpenChoices::shared();
        choices.fileFormat = choices.textEncoding = choices.editMode = 0;
        if (display) {
            open->showWindows();
            TUDocument::documentWindowDidBecomeMain(open);
        }
        return open;
    }
    const QString type = TUTypeForPath(path);
    TUDocument& current = TUDocument::currentDocument();
    // With even one pair in it, the current document is left alone and a new one is made.
    const bool reuse = openDocumentActionType() == 0 && !current.isGhost() &&
                       current.isVisibleNewDocument() && current.pairs().isEmpty();
    if (reuse) {
        // The flag is shared by all documents, so its old value is put back before the result is
        // checked and a failed load leaves it unchanged.
        const bool clear = TUDocument::isClearDocumentOnLoadingData();
        if (TUPairView* view = current.pairView()) {
            view->endEditing();
            view->startEditing(TUGrid{1, 0});
        }
        TUDocument::setClearDocumentFlagOnLoadingData(true);
        const bool ok = readFromFile(current, path, type, error);
        TUDocument::setClearDocumentFlagOnLoadingData(clear);
        if (!ok) return nullptr;
        current.setFileName(path);
        current.setFileType(type);
        if (TUPairCon* con = current.pairCon()) con->adjustItemPosition();
        noteNewRecentDocument(path);
        return &current;
    }
    auto document = std::make_unique<TUDocument>();
    document->initWithContentsOfFile(path, type, openDocumentActionType());
    // On failure the unique_ptr destroys the document, which documents_ has not taken yet.
    if (!readFromFile(*document, path, type, error)) return nullptr;
    if (openDocumentActionType() == 0) noteNewRecentDocument(path);
    return adopt(std::move(document), display);
}

TUDocument* TRDocumentController::openDocument(const QString& path, QString* errorOut) {
    QString error;
    TUDocument* d = openDocumentWithContentsOfFile(path, true, &error);
    // A failure without a reason shows no alert; callers see it by the null result alone.
    if (!d && !error.isEmpty()) reportOpenFailure(path, error);
    if (errorOut) *errorOut = error;
    return d;
}

void TRDocumentController::reportOpenFailure(const QString& path, const QString& reason) {
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    showError(QStringLiteral("The document \u201c%1\u201d could not be opened.").arg(name), reason);
}

// Builds the full path offered in the save panel. If the extension is etf, "/docs/a.txt" gives
// "/docs/a.etf", and an unsaved document named "Draft" gives "Draft.etf" in the home folder.
QString TRDocumentController::saveAsProposal(const TUDocument& document) {
    const QString extension =
        TUFileExtensionsFromType(QString::fromLatin1(TRTranslationDocumentType)).value(0);
    const QString suffix = QLatin1Char('.') + extension;
    QString folder = QDir::homePath();
    QString base = document.displayName();
    if (!document.fileName().isEmpty()) {
        const QFileInfo info(document.fileName());
        folder = info.absolutePath();
        base = info.fileName();
        // The name without its extension, whatever the file was (a.txt, mpl.etf).
        if (const qsizetype dot = base.lastIndexOf(QLatin1Char('.')); dot > 0) base.truncate(dot);
    }
    if (base.endsWith(suffix, Qt::CaseInsensitive)) base.chop(suffix.size());
    if (base.isEmpty()) base = QStringLiteral("Untitled");
    return QDir(folder).filePath(base + suffix);
}

void TRDocumentController::removeStaleSaveFiles(const QString& path) {
    // What an interrupted atomic write of this file leaves: ".<name>.XXXXXX" beside it, ours.
    const QFileInfo target(path);
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    const QDir folder = target.absoluteDir();
    const QFileInfoList entries =
        folder.entryInfoList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QString tail = entry.fileName().mid(prefix.size());
        // The pattern lets any six characters through, so the tail is checked for ASCII letters
        // and digits: for a.etf, ".a.etf.k3Xp9Q" qualifies and ".a.etf.my-doc" does not.
        const bool random = std::all_of(tail.begin(), tail.end(), [](QChar c) {
            return c.isLetterOrNumber() && c.unicode() < 0x80;
        });
        // Links and files of other users are left alone, since the name by itself does not prove
        // that this user's save left them.
        if (random && !entry.isSymLink() && entry.ownerId() == ::getuid())
            QFile::remove(entry.absoluteFilePath());
    }
}

// Name, type and change state are updated only after the write has succeeded, so a failed save
// leaves the document edited and tied to its old file.
bool TRDocumentController::saveDocumentToPath(TUDocument& document, const QString& path) {
    const QString type = QString::fromLatin1(TRTranslationDocumentType);
    QString error;
    removeStaleSaveFiles(path);
    if (!writeTranslationFile(document, path, &error)) {
        showError(QStringLiteral("The document \u201c%1\u201d could not be saved.")
                      .arg(document.displayName()),
                  error);
        return false;
    }
    document.setFileName(path);
    document.setFileType(type);
    document.updateChangeCount(wb::DocumentBase::ChangeType::Cleared);
    noteNewRecentDocument(path);
    return true;
}

bool TRDocumentController::saveDocumentAs(TUDocument& document) {
    const QString path = savePanel ? savePanel(document) : QString();
    if (path.isEmpty()) return false;
    return saveDocumentToPath(document, path);
}

// Writes in place only if the file still exists and the document has the translation type. One
// opened from a.txt as text goes to the save panel, so its source is not overwritten.
bool TRDocumentController::saveDocument(TUDocument& document) {
    const QFileInfo info(document.fileName());
    if (document.fileName().isEmpty() || !info.exists() || info.isDir() ||
        document.fileType() != QLatin1String(TRTranslationDocumentType))
        return saveDocumentAs(document);
    return saveDocumentToPath(document, document.fileName());
}

// Returns false if the document stays open, be it by Cancel, a failed save or a cancelled save
// panel; the pointer must not be used after true.
bool TRDocumentController::closeDocument(TUDocument* document) {
    if (!document) return true;
    if (document->isDocumentEdited()) {
        wb::Alert alert;
        alert.message = QStringLiteral(
                            "Do you want to save the changes you made in the document "
                            "\u201c%1\u201d?")
                            .arg(document->displayName());
        alert.informativeText = QStringLiteral("Your changes will be lost if you don't save them.");
        alert.buttons = {QStringLiteral("Save"), QStringLiteral("Cancel"),
                         QStringLiteral("Don't Save")};
        // The answer is the button's index: 0 is Save, 1 is Cancel, and 2, Don't Save, falls
        // through to the closing.
        const int answer = wb::showAlert(alert);
        if (answer == 1) return false;
        if (answer == 0 && !saveDocument(*document)) return false;
    }
    closeDocumentWithoutReview(document);
    return true;
}

// Compares addresses and never looks into the document, so it can be asked about a pointer whose
// document may already be gone.
bool TRDocumentController::isOpenDocument(const TUDocument* document) const {
    for (const auto& d : documents_)
        if (d.get() == document) return true;
    return false;
}

// Discards unsaved changes without asking. The context's pointers go first, because erasing from
// documents_ destroys the document.
void TRDocumentController::closeDocumentWithoutReview(TUDocument* document) {
    TUDocumentContext& c = TUDocumentContext::instance();
    c.openDocuments.removeAll(document);
    if (c.currentDocument == document) c.currentDocument = nullptr;
    for (auto it = documents_.begin(); it != documents_.end(); ++it) {
        if (it->get() == document) {
            // The erase invalidates the iterator, so the loop must stop here.
            documents_.erase(it);
            break;
        }
    }
}

// The edited documents are collected first, since closeDocument erases from documents_ and would
// break a loop over it. Cancel stops the review with false, but documents answered before it are
// already closed; unedited ones stay open.
bool TRDocumentController::reviewUnsavedDocumentsForQuit() {
    std::vector<TUDocument*> edited;
    for (const auto& d : documents_)
        if (d->isDocumentEdited()) edited.push_back(d.get());
    for (TUDocument* d : edited)
        if (!closeDocument(d)) return false;
    return true;
}

// Nothing is enabled during a modal session. Otherwise only saving all has a condition: it is
// refused while the pair controller of some document reports isLoop.
bool TRDocumentController::validateMenuItem(const QString& action) const {
    if (TRModalSession::sharedModalSession().isRunning()) return false;
    if (action == QLatin1String("saveAllDocuments:")) {
        for (const auto& d : documents_)
            if (TUPairCon* con = d->pairCon(); con && con->isLoop()) return false;
    }
    return true;
}

// Moves a path that is already listed to the front, so there are no duplicates, and an eleventh
// entry pushes out the oldest.
void TRDocumentController::noteNewRecentDocument(const QString& path) {
    const QString p = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(p);
    recent_.prepend(p);
    while (recent_.size() > kMaxRecent) recent_.removeLast();
}

// ---- The open panel ----

TROpenPanelFilter::TROpenPanelFilter(QComboBox* formatPopUp, QObject* parent)
    : QSortFilterProxyModel(parent), formatPopUp_(formatPopUp) {
    // Without this the file list would keep the rows of the previous format until something else
    // refreshed it.
    QObject::connect(formatPopUp_, &QComboBox::currentIndexChanged, this,
                     [this] { invalidateFilter(); });
}

bool TROpenPanelFilter::acceptsPath(const QString& path) const {
    return TRDocumentController::isValidFile(path, formatPopUp_->currentIndex());
}

bool TROpenPanelFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files) return true;
    return acceptsPath(files->filePath(files->index(row, 0, parent)));
}

// Builds the panel and its pop-ups but does not run it; the object names set here are how
// takeOpenPanelChoices finds the pop-ups again.
std::unique_ptr<QFileDialog> TRDocumentController::makeOpenPanel(QWidget* parent) {
    auto panel = std::make_unique<QFileDialog>(parent);
    panel->setObjectName(QStringLiteral("TROpenPanel"));
    // A native dialog has no Qt layout to extend and does not use the proxy model, so both
    // additions below need Qt's own.
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    panel->setFileMode(QFileDialog::ExistingFiles);
    panel->setAcceptMode(QFileDialog::AcceptOpen);

    // The accessory: format, edit mode (not in the Japanese-to-English edition), encoding.
    auto* format = new QComboBox(panel.get());
    format->setObjectName(QStringLiteral("TRFileFormatPopUp"));
    for (const char* item : {"Automatic", "Text", "Side-by-Side Text", "PDF", "Word", "RTF"})
        format->addItem(QObject::tr(item));
    format->setCurrentIndex(std::clamp(fileFormat(), 0, 5));

    QComboBox* mode = nullptr;
    if (!isJE()) {
        mode = new QComboBox(panel.get());
        mode->setObjectName(QStringLiteral("TREditModePopUp"));
        const char* const modes[] = {"English", "French",     "German",
                                     "Spanish", "Portuguese", "Italian",
                                     "Korean",  "Chinese",    "Chinese (Hong Kong)"};
        // The tag is stored as item data and read back as the edit mode, so the order of the names
        // fixes the numbers: 0 for English, 8 for Chinese (Hong Kong).
        for (int tag = 0; tag < 9; ++tag) mode->addItem(QObject::tr(modes[tag]), tag);
        mode->setCurrentIndex(0);
    }
    auto* encoding = new QComboBox(panel.get());
    encoding->setObjectName(QStringLiteral("TRTextEncodingPopUp"));
    const char* const encodings[] = {"Automatic",
                                     "Unicode (UTF-16)",
                                     "Unicode (UTF-8)",
                                     "Japanese (Mac OS)",
                                     "Japanese (Shift JIS)",
                                     "Japanese (EUC)",
                                     "Japanese (ISO 2022-JP)",
                                     "Western (ASCII)",
                                     "Western (Mac OS Roman)",
                                     "Korean (Windows)",
                                     "Korean (EUC)",
                                     "Chinese (GBK)",
                                     "Chinese (GB 2312)",
                                     "Traditional Chinese (Big 5)",
                                     "Traditional Chinese (Big 5 HKSCS)"};
    for (int tag = 0; tag < 15; ++tag) encoding->addItem(QObject::tr(encodings[tag]), tag);
    encoding->setCurrentIndex(std::clamp(textEncoding(), 0, 14));

    // The rows go below those the dialog already has. The row number advances only when a line is
    // added, so no gap remains where the edit mode is left out.
    if (auto* grid = qobject_cast<QGridLayout*>(panel->layout())) {
        int row = grid->rowCount();
        grid->addWidget(new QLabel(QObject::tr("Format:"), panel.get()), row, 0);
        grid->addWidget(format, row++, 1);
        if (mode) {
            grid->addWidget(new QLabel(QObject::tr("Edit Mode:"), panel.get()), row, 0);
            grid->addWidget(mode, row++, 1);
        }
        grid->addWidget(new QLabel(QObject::tr("Encoding:"), panel.get()), row, 0);
        grid->addWidget(encoding, row, 1);
    }
    // The panel is the parent and deletes the filter; the filter keeps a pointer to the format
    // pop-up, which has the same parent.
    panel->setProxyModel(new TROpenPanelFilter(format, panel.get()));
    return panel;
}

// A pop-up that is not found leaves its choice as it was, as with the edit mode in the
// Japanese-to-English edition.
void TRDocumentController::takeOpenPanelChoices(QFileDialog& panel) {
    if (auto* format = panel.findChild<QComboBox*>(QStringLiteral("TRFileFormatPopUp")))
        setFileFormat(format->currentIndex());
    if (auto* encoding = panel.findChild<QComboBox*>(QStringLiteral("TRTextEncodingPopUp")))
        setTextEncoding(encoding->currentData().toInt());
    if (auto* mode = panel.findChild<QComboBox*>(QStringLiteral("TREditModePopUp")))
        setEditMode(mode->currentData().toInt());
}

QList<TUDocument*> TRDocumentController::runOpenPanel(QWidget* parent) {
    QList<TUDocument*> opened;
    std::unique_ptr<QFileDialog> panel = makeOpenPanel(parent);
    if (panel->exec() != QDialog::Accepted) return opened;
    const QStringList files = panel->selectedFiles();
    for (const QString& path : files) {
        takeOpenPanelChoices(*panel);  // each load takes and resets them
        // A file that fails is left out of the result and the rest are still tried.
        if (TUDocument* d = openDocument(path)) opened.append(d);
    }
    return opened;
}
