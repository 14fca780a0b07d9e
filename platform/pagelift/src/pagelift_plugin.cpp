// The plug-in "Pagelift": the text of PDF files through poppler-cpp.
#include <poppler-document.h>
#include <poppler-page.h>

#include <QFile>
#include <QObject>
#include <memory>

#include "wb/pagelift.h"

namespace {

// Pages beyond this are not read: a text document of more pages is not a translation job,
// and a crafted file must not run away.
constexpr int kMaxPages = 20000;
// 1,073,741,824 bytes, which still fits an int, as the cast for poppler's length parameter needs.
constexpr qint64 kMaxFileSize = qint64(1) << 30;

// Replaces poppler's default handler, which prints its messages to stderr.
void silence(const std::string&, void*) {}

}  // namespace

// stringWithPath does the extraction; stringDataWithPath only re-encodes its result, so both share
// the same limits and error texts.
class PageliftPlugin : public QObject, public PageliftInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PageliftInterface_iid)
    Q_INTERFACES(PageliftInterface)

public:
    // The handler is global to poppler, so one call covers every document loaded afterwards.
    PageliftPlugin() { poppler::set_debug_error_function(silence, nullptr); }

    std::optional<QString> stringWithPath(const QString& path, QString* errorMsg) override {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return failure(errorMsg, file.errorString());
        if (file.size() > kMaxFileSize)
            return failure(errorMsg, QStringLiteral("The file is too large."));
        // Must stay alive and unchanged while doc exists, because poppler does not copy the
        // buffer; being declared first, it is destroyed last.
        QByteArray bytes = file.readAll();
        if (!bytes.startsWith("%PDF") && !bytes.left(1024).contains("%PDF"))
            return failure(errorMsg, QStringLiteral("The file is not a PDF document."));
        std::unique_ptr<poppler::document> doc(
            poppler::document::load_from_raw_data(bytes.constData(), int(bytes.size())));
        if (!doc) return failure(errorMsg, QStringLiteral("The PDF document cannot be read."));
        // Poppler returns a document object for a password-protected file too, so the null check
        // above does not catch this case.
        if (doc->is_locked())
            return failure(errorMsg,
                           QStringLiteral("The PDF document is protected by a password."));
        QString text;
        const int pages = std::min(doc->pages(), kMaxPages);
        for (int i = 0; i < pages; ++i) {
            std::unique_ptr<poppler::page> page(doc->create_page(i));
            // A page that cannot be created is left out, and the remaining ones are still read.
            if (!page) continue;
            const poppler::byte_array utf8 = page->text().to_utf8();
            if (i > 0) text += QChar(0x0C);
            text += QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                                      qsizetype(utf8.size()));
        }
        return text;
    }

    std::optional<QByteArray> stringDataWithPath(const QString& path, QString* errorMsg) override {
        std::optional<QString> text = stringWithPath(path, errorMsg);
        if (!text) return std::nullopt;
        return text->toUtf8();
    }

private:
    // Returns nullopt so that a caller can set the message and leave in one statement; errorMsg
    // may be null.
    static std::nullopt_t failure(QString* errorMsg, const QString& message) {
        if (errorMsg) *errorMsg = message;
        return std::nullopt;
    }
};

#include "pagelift_plugin.moc"
