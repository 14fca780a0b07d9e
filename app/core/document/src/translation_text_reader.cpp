#include "translation_text_reader.h"

#include <cstring>

#include "wb/tudocument_file.h"

namespace {

// Pieces read from a file: large enough that the calls cost nothing, small enough to stay in
// the processor's caches and to be the same memory for the whole file.
constexpr qsizetype kPiece = qsizetype(1) << 20;
// No value of a document file but the pairs' list (which is read record by record) comes
// near this; a longer one is some other file, left to the general reader.
constexpr qsizetype kLargestValue = qsizetype(64) << 20;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

TranslationTextReader::TranslationTextReader(QByteArrayView whole)
    : p_(whole.data()), end_(whole.data() + whole.size()) {}

TranslationTextReader::TranslationTextReader(QIODevice* device, qint64 limit)
    : device_(device), limit_(limit), atEnd_(false) {}

bool TranslationTextReader::fill() {
    if (atEnd_) return false;
    const qsizetype kept = end_ - p_;
    if (kept > kLargestValue) return false;
    if (kept && p_ != buffer_.constData()) std::memmove(buffer_.data(), p_, size_t(kept));
    if (buffer_.size() < kept + kPiece) buffer_.resize(std::max(2 * buffer_.size(), kept + kPiece));
    const qint64 n = device_->read(buffer_.data() + kept, buffer_.size() - kept);
    p_ = buffer_.constData();
    end_ = p_ + kept + std::max<qint64>(n, 0);
    total_ += std::max<qint64>(n, 0);
    if (n < 0 || total_ > limit_) {
        atEnd_ = true;
        return false;
    }
    if (n == 0) atEnd_ = true;
    return n > 0;
}

bool TranslationTextReader::skipBlanks() {
    for (;;) {
        while (p_ != end_ && isBlank(*p_)) ++p_;
        if (p_ != end_) return true;
        if (!fill()) return false;
    }
}

template <size_t N>
bool TranslationTextReader::take(const char (&tag)[N]) {
    constexpr qsizetype n = N - 1;
    while (end_ - p_ < n && fill()) {
    }
    if (end_ - p_ < n || std::memcmp(p_, tag, size_t(n)) != 0) return false;
    p_ += n;
    return true;
}

bool TranslationTextReader::key(QString* out) {
    const char* close = nullptr;
    for (;;) {
        close = static_cast<const char*>(std::memchr(p_, '<', size_t(end_ - p_)));
        if (close) break;
        if (end_ - p_ > 4096 || !fill()) return false;
    }
    const qsizetype n = close - p_;
    if (n == 0) return false;
    for (const char* c = p_; c != close; ++c) {
        const auto u = uchar(*c);
        if (u < 0x20 || u > 0x7E || u == '&' || u == '>') return false;
    }
    *out = QString::fromLatin1(p_, n);
    p_ = close;
    return take("</key>");
}

std::optional<wb::PlistValue> TranslationTextReader::value(int depth) {
    for (;;) {
        qsizetype used = 0;
        if (std::optional<wb::PlistValue> v = values_.read({p_, end_ - p_}, depth, &used)) {
            p_ += used;
            return v;
        }
        // Cut short at the end of what is read so far, or not a value at all: only more text
        // can tell.
        if (!fill()) return std::nullopt;
    }
}

bool TranslationTextReader::read(wb::PlistDict* outer, const std::function<void()>& pairsBegin,
                                 const std::function<void(wb::PlistDict&&)>& record) {
    static constexpr char prolog[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">";
    // A UTF-8 byte-order mark is skipped, as the general reader skips it.
    take("\xEF\xBB\xBF");
    if (!take(prolog) || !skipBlanks() || !take("<dict>")) return false;
    const QString pairsKey = QLatin1String(TRMultiSidePboardType);
    for (;;) {
        if (!skipBlanks()) return false;
        if (take("</dict>")) break;
        QString k;
        if (!take("<key>") || !key(&k) || !skipBlanks()) return false;
        if (k == pairsKey) {
            if (take("<array/>")) {
                outer->remove(k);
                pairsBegin();
                continue;
            }
            if (take("<array>")) {
                outer->remove(k);
                pairsBegin();
                for (;;) {
                    if (!skipBlanks()) return false;
                    if (take("</array>")) break;
                    std::optional<wb::PlistValue> item = value(3);
                    if (!item || !item->isDict()) return false;
                    record(item->toDict());
                }
                continue;
            }
        }
        std::optional<wb::PlistValue> v = value(2);
        if (!v) return false;
        outer->set(k, *v);
    }
    if (!skipBlanks() || !take("</plist>")) return false;
    return !skipBlanks();
}
