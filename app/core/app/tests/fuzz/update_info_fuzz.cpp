// The update offer fetched from the network: read, compared with the installed components, and
// its download page chosen, from any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "wb/app/trversionchecker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(wb::kTRUpdateInfoMaxBytes) + 1) return 0;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariantMap> info = wb::TRVersionChecker::parseUpdateInfo(body);
    if (!info) return 0;
    const QList<wb::TRInstalledComponent> installed{
        {QStringLiteral("WorkbenchEJ"), QStringLiteral("WorkbenchEJ"), QStringLiteral("1.2.9")},
        {QStringLiteral("Fendrel"), QStringLiteral("Fendrel"), QStringLiteral("0.1")}};
    for (const wb::TRUpdateEntry& entry : wb::TRVersionChecker::compare(*info, installed))
        if (entry.latestVersion.isEmpty()) std::abort();  // only offers that name a version
    const QUrl fallback(QStringLiteral("https://fallback.invalid/"));
    const QUrl page = wb::TRVersionChecker::acceptedPage(*info, fallback);
    // Only a web address is ever opened.
    const QString scheme = page.scheme().toLower();
    if (page != fallback && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        std::abort();
    return 0;
}
