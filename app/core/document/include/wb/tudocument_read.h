#pragma once
// Opening files as documents: the type table, the open panel's choices (kept by the document
// controller until the next load takes them), and the readers of plain text, side-by-side
// text, the workbench's own documents, rich text, Word files (through an outside converter,
// run with an argument vector, a time limit and an output cap) and PDF (the filter
// "Pagelift"; without it PDF files answer NO and no alert).
//
// Thread safety: main thread only.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "wb/tudocument.h"

// Document type names.
inline constexpr char TRPlainTextDocumentType[] = "NSStringPboardType";
inline constexpr char TRSideBySideDocumentType[] = "Side-by-Side Translation Format";
inline constexpr char TRHtmlDocumentType[] = "HTML Format";
inline constexpr char TRPDFDocumentType[] = "NSPDFPboardType";
inline constexpr char TRWordDocumentType[] = "Microsoft Word Format";
inline constexpr char TRRTFDocumentType[] = "NSRTFPboardType";

// The largest files read: a document holds at most kTUMaxSentenceCount sentences, which no
// plain or side-by-side text near 64 MiB stays under; translation documents (XML with the
// analysis of every pair) and rich-text or Word files (markup) get more room. A bigger file is
// refused, by its size, before it is read.
inline constexpr qint64 kTUMaxTextFileBytes = qint64(64) << 20;
inline constexpr qint64 kTUMaxRichFileBytes = qint64(256) << 20;
inline constexpr qint64 kTUMaxDocumentFileBytes = qint64(512) << 20;

// The open panel's choices, as the document controller keeps them for the next load.
struct TUOpenChoices {
    int fileFormat = 0;              // 0 automatic, 1 text, 2 side-by-side, 3 PDF, 4 Word, 5 RTF
    int editMode = 0;                // the foreign language: 0 none, 1-5 European, 6-8 Asian
    int textEncoding = 0;            // 0 automatic, 1-14 the encoding tags
    int openDocumentActionType = 0;  // 1 while a batch run opens a file
    // Alerts of the rich-text, Word and PDF readers: only when opening normally.
    bool displayErrorDialog() const { return openDocumentActionType == 0; }
    static TUOpenChoices& shared();
};

// The type of a file from its extension (etf/jtf, txt/text, pdf, doc, rtf, htm/html); plain
// text for anything else.
QString TUTypeForPath(const QString& path);

// The file read into the document by type, with the open panel's choices, which serve this
// load only (they are reset whatever the result). YES when read. On failure the document keeps
// its pairs and language mode, and *error holds the reason to show the user ("No such file: …",
// too large, binary data, an HTML page, not side-by-side text, …), or is empty when the user
// was already told (the divider's alert, the rich-text, Word or PDF reader's own alert) or
// stopped the load.
bool readFromFile(TUDocument& document, const QString& path, const QString& type,
                  QString* error = nullptr);

std::optional<QString> stringFromFile(const QString& path, int encodingTag);
bool loadStringData(TUDocument& document, const QByteArray& data);
bool loadSideBySideFileData(TUDocument& document, const QByteArray& data, bool onlyCheck = false);
bool loadHTMLData(TUDocument& document, const QByteArray& data);
// Alerts when it fails and the controller shows error dialogs; otherwise (a batch run) the
// reason goes to *error.
bool readTextFromRTF(TUDocument& document, const QString& path, QString* error = nullptr);
bool readTextFromPDF(TUDocument& document, const QString& path);

// The Word converter: a program and its arguments before the file's path ("catdoc" with
// "-d utf-8 -w" by default), the time it may take and the most output it may give.
struct TUWordConverter {
    QString program = QStringLiteral("catdoc");
    QStringList arguments{QStringLiteral("-d"), QStringLiteral("utf-8"), QStringLiteral("-w")};
    int timeoutMs = 20000;
    qint64 maxOutput = qint64(64) << 20;
    static TUWordConverter& shared();
};
// The UTF-8 text of a Word file through the converter; nullopt and *error on failure (no
// converter, a non-zero exit, too slow, too much output, output that is not UTF-8).
std::optional<QString> wordFileText(const QString& path, QString* error);
