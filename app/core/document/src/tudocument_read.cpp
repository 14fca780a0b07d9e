#include "wb/tudocument_read.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

std::optional<QByteArray> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// The text of a file with the chosen encoding; on failure the encoding alert, then detection.
std::optional<QString> textWithEncoding(const QString& path, int encoding) {
    if (std::optional<QString> s = stringFromFile(path, encoding)) return s;
    showReadAlert(errorString("File Read Error"), errorString("Text Encoding Error Message"));
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return stringFromData(*bytes);
}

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
    const std::optional<QByteArray> bytes = readBytes(path);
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

bool readTextFromRTF(TUDocument& document, const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    std::optional<QString> text;
    QString error;
    if (const std::optional<QByteArray> bytes = readBytes(path)) {
        // Rich text by its signature or its name (a .doc that is rich text inside reads as
        // such); anything else goes to the Word converter.
        if (bytes->startsWith("{\\rtf") || ext != QLatin1String("doc"))
            text = rtfPlainText(*bytes, &error);
        else
            text = wordFileText(path, &error);
    } else {
        error = QStringLiteral("The file cannot be read.");
    }
    if (!text) {
        if (TUOpenChoices::shared().displayErrorDialog()) {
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
    // encoding anew could read it as another language.
    return loadString(document, *text);
}

bool readTextFromPDF(TUDocument& document, const QString& path) {
    QString message;
    const std::optional<QString> text = TRPagelift::stringWithPath(path, &message);
    if (!message.isEmpty() && TUOpenChoices::shared().displayErrorDialog())
        showReadAlert(errorString("PDF Read Error"), message);
    if (!text) return false;
    return loadString(document, *text);
}

bool readFromFile(TUDocument& document, const QString& path, const QString& typeName) {
    TUOpenChoices& choices = TUOpenChoices::shared();
    const int f = choices.fileFormat;
    const int e = choices.textEncoding;
    int language = choices.editMode;
    QString type = typeName;

    document.setUseMultiLang(false);
    document.setUseMultiLangEuro(false);
    document.setUseMultiLangAsia(false);
    if (!isJE()) {
        if (const int l = languageOfEncodingTag(e)) language = l;
        if (TUPairCon* con = document.pairCon()) con->setEditMode(language + 1);
    }
    if (language != 0) {
        document.setUseMultiLang(true);
        if (language >= 1 && language <= 5) document.setUseMultiLangEuro(true);
        if (language >= 6 && language <= 8) document.setUseMultiLangAsia(true);
        document.setIndexOfLang(language - 1);
        choices.editMode = 0;
    }
    if (f != 0) {
        static const char* const kTypes[] = {TRPlainTextDocumentType, TRSideBySideDocumentType,
                                             TRPDFDocumentType, TRWordDocumentType,
                                             TRRTFDocumentType};
        if (f >= 1 && f <= 5) type = QString::fromLatin1(kTypes[f - 1]);
        choices.fileFormat = 0;
        choices.textEncoding = 0;
    }

    if (type == QLatin1String(TRTranslationDocumentType)) {
        const std::optional<QByteArray> bytes = readBytes(path);
        if (!bytes) return false;
        QString error;
        const bool ok = loadTranslationFileData(document, *bytes, &error);
        if (!ok && !error.isEmpty() && choices.displayErrorDialog())
            showReadAlert(errorString("File Read Error"), error);
        return ok;
    }
    if (type == QLatin1String(TRPlainTextDocumentType)) {
        if (e == 0) {
            const std::optional<QByteArray> bytes = readBytes(path);
            if (!bytes) return false;
            if (f == 0 && loadSideBySideFileData(document, *bytes, true))
                return loadSideBySideFileData(document, *bytes);
            return loadStringData(document, *bytes);
        }
        const std::optional<QString> s = textWithEncoding(path, e);
        if (!s) return false;
        if (f == 0 && loadSideBySideFileString(document, *s, true))
            return loadSideBySideFileString(document, *s, false);
        return loadString(document, *s);
    }
    if (type == QLatin1String(TRHtmlDocumentType)) return loadHTMLData(document, {});
    if (type == QLatin1String(TRSideBySideDocumentType)) {
        if (e == 0) {
            const std::optional<QByteArray> bytes = readBytes(path);
            return bytes && loadSideBySideFileData(document, *bytes);
        }
        const std::optional<QString> s = textWithEncoding(path, e);
        return s && loadSideBySideFileString(document, *s, false);
    }
    if (type == QLatin1String(TRPDFDocumentType)) return readTextFromPDF(document, path);
    if (type == QLatin1String(TRWordDocumentType) || type == QLatin1String(TRRTFDocumentType))
        return readTextFromRTF(document, path);
    return false;
}
