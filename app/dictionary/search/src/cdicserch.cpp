#include "wb/dictionary/cdicserch.h"

#include <cstring>

#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace {
CDicSerch::Maker& installedMaker() {
    static CDicSerch::Maker maker;
    return maker;
}
}  // namespace

void CDicSerch::Init(char* buffer) {
    if (buffer) std::memset(buffer, 0, kBufferSize);
}

namespace {
// No look-up exists: every search explains so.
class CDicSerchUnavailable : public CDicSerch {
public:
    void DicSerch(char* buffer, const char*) override { explainUnsupported(buffer); }
};
}  // namespace

std::unique_ptr<CDicSerch> CDicSerch::make(TRDocumentTranManager* manager) {
    if (installedMaker()) return installedMaker()(manager);
    return std::make_unique<CDicSerchUnavailable>();
}

void CDicSerch::setMaker(Maker maker) { installedMaker() = std::move(maker); }

void CDicSerch::explainUnsupported(char* buffer) {
    if (!buffer) return;
    std::memset(buffer, 0, kBufferSize);
    const QByteArray text = unicode2sjis(
        wb::localizedString(QStringLiteral("DicSearch"), QStringLiteral("DicSearchUnsupported")));
    std::strncpy(buffer, text.constData(), kBufferSize - 1);
}
