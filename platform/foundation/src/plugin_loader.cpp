/*
 * Turns a plug-in name into a shared-library path and returns the plug-in's root object. load
 * checks the name first, then looks in a locked map of earlier loads, and goes to the disk when
 * that misses. A failure returns null and leaves nothing in the map, so a later call tries again.
 */
#include "wb/plugin_loader.h"

#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>
#include <QRegularExpression>
#include <mutex>

#include "wb/install_paths.h"

namespace wb {
namespace {

std::mutex gMutex;
// Loaded plug-ins by file path; never unloaded. Protected by gMutex.
QHash<QString, QPluginLoader*>& loaders() {
    static auto* map = new QHash<QString, QPluginLoader*>();
    return *map;
}

bool validName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]*$"));
    // The pattern allows inner dots, so "a.b" passes; "a..b" matches it too and is refused by the
    // second test.
    return re.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

}  // namespace

QString PluginLoader::pathFor(const QString& name) {
    return pluginFolder() + QLatin1Char('/') + name + QStringLiteral(".so");
}

QObject* PluginLoader::load(const QString& name, QString* error) {
    if (!validName(name)) {
        if (error) *error = QStringLiteral("\"%1\" is not a plug-in name").arg(name);
        return nullptr;
    }
    const QString path = pathFor(name);
    std::lock_guard lock(gMutex);
    if (QPluginLoader* loaded = loaders().value(path)) {
        if (error) error->clear();
        return loaded->instance();
    }
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("no plug-in \"%1\" (looked for %2)").arg(name, path);
        return nullptr;
    }
    // An absolute path: QPluginLoader searches nowhere else.
    auto loader = std::make_unique<QPluginLoader>(path);
    // Plug-in start-up code runs here with gMutex held, so it must not call load itself.
    QObject* root = loader->instance();
    if (!root) {
        if (error)
            *error =
                QStringLiteral("cannot load plug-in \"%1\": %2").arg(name, loader->errorString());
        return nullptr;
    }
    loaders().insert(path, loader.release());
    if (error) error->clear();
    return root;
}

}  // namespace wb
