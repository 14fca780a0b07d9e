#include "wb/tudocument_read.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <limits>

#include "wb/alert.h"
#include "wb/app/trpagelift.h"
#include "wb/child_process.h"
#include "wb/edition.h"
#include "wb/rtf_reader.h"
#include "wb/string_tables.h"
#include "wb/text_decoding.h"
#include "wb/tudocument_divide.h"
#include "wb/tudocument_file.h"
#include "wb/tudocument_sidebyside.h"

namespace {

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

QString errorString(const char* key) {
    return wb::localizedString(QStringLiteral("Error"), QLatin1String(key));
}

void showReadAlert(const QString& title, const QString& message) {
    wb::Alert alert;
    alert.style = wb::Alert::Style::Warning;
    alert.message = title;
    alert.informativeText = message;
    alert.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("OK"))};
    wb::showAlert(alert);
}

// Why a file cannot be read at all, or empty when it can: checked before anything is read, so
// a file far beyond what a document can hold is refused at once instead of being read whole.
QString refusalOfFile(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("No such file: %1").arg(path);
    if (info.isDir()) return QStringLiteral("It is a folder, not a file: %1").arg(path);
    if (!info.isReadable()) return QStringLiteral("You are not allowed to read it: %1").arg(path);
    if (info.size() > limit) {
        return QStringLiteral(
                   "The file is too large to open (%1 MiB): a document holds at most %2 "
                   "sentences, and files of up to %3 MiB of this kind are read.")
            .arg(QString::number(double(info.size()) / (1 << 20), 'f', 1))
            .arg(kTUMaxSentenceCount)
            .arg(limit >> 20);
    }
    return QString();
}

// The pages of a large buffer about to be filled, made present in one call: taking them one
// fault at a time, as the first write to each reaches it, costs several times more (most on a
// virtual machine). Only an optimization: where the system does not offer it, nothing is done.
void prefault(QByteArray& buffer) {
    constexpr qsizetype kFrom = 4 << 20;
    if (buffer.capacity() < kFrom) return;
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr begin = (quintptr(buffer.data()) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(buffer.data()) + quintptr(buffer.capacity())) & ~(page - 1);
#ifdef MADV_HUGEPAGE
    // Large pages where the system gives them on request: one fault (and, on a virtual
    // machine, one mapping of the host's) for 2 MiB instead of one for each 4 KiB.
    constexpr quintptr kLarge = quintptr(2) << 20;
    const quintptr largeBegin = (begin + kLarge - 1) & ~(kLarge - 1);
    const quintptr largeEnd = end & ~(kLarge - 1);
    if (largeEnd > largeBegin)
        ::madvise(reinterpret_cast<void*>(largeBegin), largeEnd - largeBegin, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

// The file's bytes, refused (nullopt, *error) when it is missing, unreadable or over `limit`.
std::optional<QByteArray> readBytes(const QString& path, qint64 limit, QString* error = nullptr) {
    QString refusal = refusalOfFile(path, limit);
    QFile file(path);
    if (refusal.isEmpty() && !file.open(QIODevice::ReadOnly)) refusal = file.errorString();
    if (refusal.isEmpty()) {
        // Read in pieces up to the limit: a file that grew since it was measured (or a device
        // that reports no size) is still refused without being read whole.
        // Each piece is read straight into its place (a document file may be over 100 MiB).
        QByteArray bytes;
        if (!file.isSequential()) {
            // One byte more than the file, for the read that finds its end.
            bytes.reserve(qsizetype(std::min(file.size(), limit)) + 1);
            prefault(bytes);
        }
        constexpr qint64 kPiece = 1 << 16;
        qint64 n = 0;
        for (;;) {
            const qsizetype at = bytes.size();
            // One byte past the limit is asked for, to tell a file of exactly `limit` bytes
            // from a longer one.
            // What is reserved is filled first (the one byte beyond the file included), so
            // that the read finding the end needs no larger buffer and copies nothing.
            const qint64 reserved = bytes.capacity() - at;
            const qint64 room = std::min<qint64>(reserved > 0 ? reserved : kPiece, limit - at + 1);
            bytes.resize(at + qsizetype(room));
            n = file.read(bytes.data() + at, room);
            bytes.resize(at + qsizetype(std::max<qint64>(n, 0)));
            if (n <= 0 || bytes.size() > limit) break;
        }
        if (n == 0) return bytes;
        refusal = n < 0 ? file.errorString()
                        : QStringLiteral(
                              "The file is too large to open: files of up to %1 MiB "
                              "of this kind are read.")
                              .arg(limit >> 20);
    }
    if (error) *error = refusal;
    return std::nullopt;
}

// BOM-less UTF-16, as some tools write it: every NUL byte on one side of the byte pairs and a
// good share of them (mostly Latin text). Decoded strictly; nullopt when it is not that.
std::optional<QString> bomlessUtf16(const QByteArray& bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++(i % 2 ? odd : even);
    if ((even == 0) == (odd == 0)) return std::nullopt;
    if (std::max(even, odd) * 4 < bytes.size() / 2) return std::nullopt;
    return decodeStrict(bytes, odd ? "UTF-16LE" : "UTF-16BE");
}

// Whether a decoded text holds NUL characters, that is, the file is not text. One NUL as the
// very last line (the side-by-side text's end mark) is text.
bool holdsNul(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == QLatin1Char('\n') || text[end - 1] == QLatin1Char('\r')))
        --end;
    const qsizetype first = text.indexOf(QChar(0));
    if (first < 0) return false;
    const bool lastLine = first == end - 1 && (first == 0 || text[first - 1] == QLatin1Char('\n') ||
                                               text[first - 1] == QLatin1Char('\r'));
    return !lastLine;
}

QString binaryRefusal() {
    return QStringLiteral(
        "The file holds binary data (NUL bytes), not text: it cannot be opened as a document.");
}

// The text of a plain-text file with automatic settings: BOM-less UTF-16 first, then the
// edition's chain. nullopt with *error for a binary file.
std::optional<QString> detectedText(const QByteArray& bytes, QString* error) {
    std::optional<QString> text = bomlessUtf16(bytes);
    if (!text) text = stringFromData(bytes);
    if (!text) {
        *error = QStringLiteral("The text's encoding cannot be recognised.");
        return std::nullopt;
    }
    if (holdsNul(*text)) {
        *error = binaryRefusal();
        return std::nullopt;
    }
    return text;
}

// The text of a file with the chosen encoding; on failure the encoding alert, then detection.
std::optional<QString> textWithEncoding(const QString& path, int encoding, QString* error) {
    const std::optional<QByteArray> bytes = readBytes(path, kTUMaxTextFileBytes, error);
    if (!bytes) return std::nullopt;
    if (std::optional<QString> s = decodeWithEncodingTag(*bytes, encoding)) {
        if (!holdsNul(*s)) return s;
        *error = binaryRefusal();
        return std::nullopt;
    }
    showReadAlert(errorString("File Read Error"), errorString("Text Encoding Error Message"));
    return detectedText(*bytes, error);
}

// The document's language flags, put back when a read fails.
struct LanguageFlags {
    explicit LanguageFlags(const TUDocument& d)
        : multi(d.useMultiLang()),
          euro(d.useMultiLangEuro()),
          asia(d.useMultiLangAsia()),
          verify(d.useVerifyTranslation()),
          index(d.indexOfLang()) {}
    void restore(TUDocument& d) const {
        d.setUseMultiLang(multi);
        d.setUseMultiLangEuro(euro);
        d.setUseMultiLangAsia(asia);
        d.setUseVerifyTranslation(verify);
        d.setIndexOfLang(index);
    }
    bool multi, euro, asia, verify;
    int index;
};

}  // namespace

TUOpenChoices& TUOpenChoices::shared() {
    static TUOpenChoices choices;
    return choices;
}

TUWordConverter& TUWordConverter::shared() {
    static TUWordConverter converter;
    return converter;
}

QString TUTypeForPath(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == (isJE() ? QLatin1String("jtf") : QLatin1String("etf")))
        return QString::fromLatin1(TRTranslationDocumentType);
    if (ext == QLatin1String("pdf")) return QString::fromLatin1(TRPDFDocumentType);
    if (ext == QLatin1String("doc")) return QString::fromLatin1(TRWordDocumentType);
    if (ext == QLatin1String("rtf")) return QString::fromLatin1(TRRTFDocumentType);
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return QString::fromLatin1(TRHtmlDocumentType);
    return QString::fromLatin1(TRPlainTextDocumentType);
}

std::optional<QString> stringFromFile(const QString& path, int encodingTag) {
    if (encodingTag < 1 || encodingTag > 14) return std::nullopt;
    const std::optional<QByteArray> bytes = readBytes(path, kTUMaxTextFileBytes);
    if (!bytes) return std::nullopt;
    return decodeWithEncodingTag(*bytes, encodingTag);
}

bool loadStringData(TUDocument& document, const QByteArray& data) {
    const std::optional<QString> text = stringFromData(data);
    if (!text) return false;
    return loadString(document, *text);
}

bool loadSideBySideFileData(TUDocument& document, const QByteArray& data, bool onlyCheck) {
    const std::optional<QString> text = stringFromData(data);
    if (!text) return false;
    return loadSideBySideFileString(document, *text, onlyCheck);
}

bool loadHTMLData(TUDocument&, const QByteArray&) { return false; }

std::optional<QString> wordFileText(const QString& path, QString* error) {
    const TUWordConverter& converter = TUWordConverter::shared();
    const QString program = QStandardPaths::findExecutable(converter.program).isEmpty()
                                ? QString()
                                : QStandardPaths::findExecutable(converter.program);
    if (program.isEmpty() && !QFileInfo(converter.program).isExecutable()) {
        if (error)
            *error =
                QStringLiteral("The Word converter %1 is not installed.").arg(converter.program);
        return std::nullopt;
    }
    const wb::ChildRun run =
        wb::runChild(program.isEmpty() ? converter.program : program,
                     converter.arguments + QStringList{path}, converter.timeoutMs,
                     converter.maxOutput);
    QString reason;
    switch (run.outcome) {
    case wb::ChildRun::Outcome::NotStarted: reason = run.error; break;
    case wb::ChildRun::Outcome::TimedOut:
        reason = QStringLiteral("The Word converter took too long.");
        break;
    case wb::ChildRun::Outcome::TooMuchOutput:
        reason = QStringLiteral("The Word converter gave too much output.");
        break;
    case wb::ChildRun::Outcome::Crashed:
    case wb::ChildRun::Outcome::Exited:
        if (!run.exitedWith(0))
            reason = QStringLiteral("The Word converter could not read the file.");
        break;
    }
    if (!reason.isEmpty()) {
        if (error) *error = reason;
        return std::nullopt;
    }
    std::optional<QString> text = decodeStrict(run.output, "UTF-8");
    if (!text && error) *error = QStringLiteral("The Word converter's output is not UTF-8.");
    return text;
}

bool readTextFromRTF(TUDocument& document, const QString& path, QString* errorOut) {
    const QString ext = QFileInfo(path).suffix().toLower();
    std::optional<QString> text;
    QString error;
    if (const std::optional<QByteArray> bytes = readBytes(path, kTUMaxRichFileBytes, &error)) {
        // Rich text by its signature or its name (a .doc that is rich text inside reads as
        // such); anything else goes to the Word converter.
        if (bytes->startsWith("{\\rtf") || ext != QLatin1String("doc"))
            text = rtfPlainText(*bytes, &error);
        else
            text = wordFileText(path, &error);
    }
    if (!text) {
        if (!TUOpenChoices::shared().displayErrorDialog()) {
            if (errorOut)
                *errorOut = error.isEmpty() ? errorString("File Read Error Message") : error;
        } else {
            const char* title = ext == QLatin1String("rtf")   ? "RTF Read Error"
                                : ext == QLatin1String("doc") ? "Word File Read Error"
                                                              : "File Read Error";
            wb::Alert alert;
            alert.message = errorString(title);
            alert.informativeText = errorString("File Read Error Message");
            if (!error.isEmpty()) alert.informativeText += QStringLiteral("\n") + error;
            alert.buttons = {
                wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("OK"))};
            wb::showAlert(alert);
        }
        return false;
    }
    // The decoded text goes to the divider as it is: encoding it again and detecting its
    // encoding anew could read it as another language. Its line breaks are paragraph ends
    // (a heading is not the start of the next sentence).
    return loadString(document, *text, true);
}

bool readTextFromPDF(TUDocument& document, const QString& path) {
    QString message;
    const std::optional<QString> text = TRPagelift::stringWithPath(path, &message);
    if (!message.isEmpty() && TUOpenChoices::shared().displayErrorDialog())
        showReadAlert(errorString("PDF Read Error"), message);
    if (!text) return false;
    return loadString(document, *text);
}

namespace {

bool readFileOfType(TUDocument& document, const QString& path, const QString& type, int f, int e,
                    QString* error) {
    TUOpenChoices& choices = TUOpenChoices::shared();
    if (type == QLatin1String(TRTranslationDocumentType)) {
        // A file in the layout this program writes is read in pieces, record by record;
        // anything else (or a file refused by its size) is read whole, which decides.
        std::optional<bool> ok;
        if (refusalOfFile(path, kTUMaxDocumentFileBytes).isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                ok = loadTranslationFileFrom(document, file, kTUMaxDocumentFileBytes, error);
        }
        if (!ok) {
            const std::optional<QByteArray> bytes = readBytes(path, kTUMaxDocumentFileBytes, error);
            if (!bytes) return false;
            ok = loadTranslationFileData(document, *bytes, error);
        }
        if (!*ok && error->isEmpty())
            *error = QStringLiteral("The file is not a translation document.");
        return *ok;
    }
    const bool plain = type == QLatin1String(TRPlainTextDocumentType);
    if (plain || type == QLatin1String(TRSideBySideDocumentType)) {
        std::optional<QString> s;
        if (e == 0) {
            const std::optional<QByteArray> bytes = readBytes(path, kTUMaxTextFileBytes, error);
            if (bytes) s = detectedText(*bytes, error);
        } else {
            s = textWithEncoding(path, e, error);
        }
        if (!s) return false;
        if (plain && !(f == 0 && loadSideBySideFileString(document, *s, true)))
            return loadString(document, *s);  // a failure was shown by the divider
        if (loadSideBySideFileString(document, *s, false)) return true;
        *error = QStringLiteral("The file is not side-by-side text.");
        return false;
    }
    if (type == QLatin1String(TRHtmlDocumentType)) {
        *error = QStringLiteral(
            "This kind of file cannot be opened as a document: HTML pages are translated "
            "through web-page translation.");
        return loadHTMLData(document, {});
    }
    if (type == QLatin1String(TRPDFDocumentType)) {
        if (readTextFromPDF(document, path)) return true;
        // The reader showed the filter's message; without a filter nothing was said.
        if (!TRPagelift::isAvailable())
            *error = QStringLiteral("PDF files cannot be opened: the PDF reader is not installed.");
        else if (!choices.displayErrorDialog())
            *error = QStringLiteral("The PDF file could not be read.");
        return false;
    }
    if (type == QLatin1String(TRWordDocumentType) || type == QLatin1String(TRRTFDocumentType))
        return readTextFromRTF(document, path, error);
    *error = QStringLiteral("This kind of file cannot be opened as a document.");
    return false;
}

}  // namespace

bool readFromFile(TUDocument& document, const QString& path, const QString& typeName,
                  QString* errorOut) {
    QString localError;
    QString& error = errorOut ? *errorOut : localError;
    error.clear();
    TUOpenChoices& choices = TUOpenChoices::shared();
    const int f = choices.fileFormat;
    const int e = choices.textEncoding;
    int language = choices.editMode;
    QString type = typeName;
    // The panel's choices serve this one load, whatever becomes of it: a later open by drag,
    // the recent list or a batch run starts from automatic again.
    choices.fileFormat = 0;
    choices.textEncoding = 0;
    choices.editMode = 0;
    if (f >= 1 && f <= 5) {
        static const char* const kTypes[] = {TRPlainTextDocumentType, TRSideBySideDocumentType,
                                             TRPDFDocumentType, TRWordDocumentType,
                                             TRRTFDocumentType};
        type = QString::fromLatin1(kTypes[f - 1]);
    }
    // Nothing changes for a file that cannot be read at all.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir() || !info.isReadable()) {
        error = refusalOfFile(path, std::numeric_limits<qint64>::max());
        return false;
    }

    const LanguageFlags before(document);
    document.setUseMultiLang(false);
    document.setUseMultiLangEuro(false);
    document.setUseMultiLangAsia(false);
    if (!isJE()) {
        if (const int l = languageOfEncodingTag(e)) language = l;
    }
    if (language != 0) {
        document.setUseMultiLang(true);
        if (language >= 1 && language <= 5) document.setUseMultiLangEuro(true);
        if (language >= 6 && language <= 8) document.setUseMultiLangAsia(true);
        document.setIndexOfLang(language - 1);
    }
    const bool ok = readFileOfType(document, path, type, f, e, &error);
    if (!ok) {
        before.restore(document);
        return false;
    }
    if (!isJE()) {
        if (TUPairCon* con = document.pairCon()) con->setEditMode(language + 1);
    }
    return true;
}
