#include "wb/app/trpagelift.h"

#include "wb/pagelift.h"
#include "wb/plugin_loader.h"

namespace {
QString& pluginName() {
    static QString name = QStringLiteral("Pagelift");
    return name;
}
}  // namespace

PageliftInterface* TRPagelift::filter() {
    return wb::PluginLoader::load<PageliftInterface>(pluginName());
}

std::optional<QString> TRPagelift::stringWithPath(const QString& path, QString* errorMsg) {
    PageliftInterface* f = filter();
    if (!f) return std::nullopt;
    return f->stringWithPath(path, errorMsg);
}

std::optional<QByteArray> TRPagelift::stringDataWithPath(const QString& path, QString* errorMsg) {
    PageliftInterface* f = filter();
    if (!f) return std::nullopt;
    return f->stringDataWithPath(path, errorMsg);
}

void TRPagelift::setPluginNameForTesting(const QString& name) {
    pluginName() = name.isEmpty() ? QStringLiteral("Pagelift") : name;
}

bool TRSweepfind::isAvailable() {
    return wb::PluginLoader::load(QStringLiteral("Sweepfind")) != nullptr;
}
