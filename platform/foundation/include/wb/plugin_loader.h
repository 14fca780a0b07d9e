#pragma once
// Loading plug-ins by name: the program's optional parts (`Fendrel`, `Ostrel`, preference panes)
// are Qt plug-ins, built with wb_add_plugin() into the installation's plug-in folder
// (pluginFolder(), see install_paths.h) and loaded from there only.
//
//   QString error;
//   auto* fendrel = wb::PluginLoader::load<SegmenterInterface>(QStringLiteral("Fendrel"), &error);
//   if (!fendrel) wb::systemLog(QStringLiteral("TRApp : cannot load Fendrel: ") + error);
//
// A name is a plain file stem ([A-Za-z0-9_.-], no path, not starting with a dot): "Fendrel"
// loads <plugin folder>/Fendrel.so. Nothing else is searched: no QT_PLUGIN_PATH, no library
// path, no current folder.
//
// A plug-in is loaded once; later loads of the same name return the same root object, which
// lives until the process ends (plug-ins are never unloaded).
//
// Thread safety: load() may be called from any thread; the root object is made on the first
// caller's thread.

#include <QObject>
#include <QString>

namespace wb {

class PluginLoader {
public:
    // The root object of the plug-in `name` (its Q_PLUGIN_METADATA class), owned by the loader.
    // On failure (bad name, no such file, not a Qt plug-in, built for another Qt) returns
    // nullptr and sets *error.
    static QObject* load(const QString& name, QString* error = nullptr);

    // The root object cast to an interface declared with Q_DECLARE_INTERFACE. Fails (nullptr,
    // *error) when the plug-in does not implement it.
    template <class Interface>
    static Interface* load(const QString& name, QString* error = nullptr) {
        QObject* root = load(name, error);
        if (!root) return nullptr;
        auto* iface = qobject_cast<Interface*>(root);
        if (!iface && error) {
            *error = QStringLiteral("plug-in \"%1\" does not implement %2")
                         .arg(name, QLatin1String(qobject_interface_iid<Interface*>()));
        }
        return iface;
    }

    // The file load(name) would use.
    static QString pathFor(const QString& name);
};

}  // namespace wb
