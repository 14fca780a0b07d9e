/*
 * Holds the network time-outs and proxy choices and moves them between memory and a property list
 * file. reloadSetupFile replaces the fields with what the file says, and synchronize writes the
 * current fields back to the same path. The key constants are shared by both directions, so a
 * renamed key would orphan values already saved.
 */
#include "wb/app/trnetworksettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "wb/plist.h"
#include "wb/plist_xml.h"

namespace wb {

namespace {
// Persistent format: the keys of the file. The password has no key on purpose.
constexpr auto kConnectionTimeOut = "ConnectionTimeOut";
constexpr auto kReceiveTimeOut = "ReceiveTimeOut";
constexpr auto kSendTimeOut = "SendTimeOut";
constexpr auto kUseProxy = "UseProxy";
constexpr auto kProxyHost = "ProxyHost";
constexpr auto kProxyPort = "ProxyPort";
constexpr auto kUsePassword = "UsePassword";
constexpr auto kProxyAccount = "ProxyAccount";
}  // namespace

TRNetworkSettings::TRNetworkSettings(QString path)
    : path_(path.isEmpty() ? defaultPath() : std::move(path)) {}

QString TRNetworkSettings::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/workbench/NetworkSettings");
}

// Fields are reset before the file is looked at, so old values do not survive a reload. A missing
// file counts as success with these defaults; a root that is not a dictionary gives false, with
// the fields already reset.
bool TRNetworkSettings::reloadSetupFile() {
    connectionTimeOut = receiveTimeOut = sendTimeOut = 0;
    useProxy = usePassword = false;
    proxyHost.clear();
    proxyPort.clear();
    proxyAccount.clear();
    if (!QFileInfo::exists(path_)) return true;
    const PlistValue root = readPlistFile(path_);
    if (!root.isDict()) return false;
    const PlistDict d = root.toDict();
    auto text = [&d](const char* key) { return d.value(QString::fromLatin1(key)).toString(); };
    auto number = [&d](const char* key) {
        // The clamp works on 64 bits before the narrowing to int: -5 becomes 0 and 5000000000
        // becomes 1073741824 instead of wrapping.
        return int(std::clamp<qint64>(d.value(QString::fromLatin1(key)).toInt(), 0, qint64(1) << 30));
    };
    connectionTimeOut = number(kConnectionTimeOut);
    receiveTimeOut = number(kReceiveTimeOut);
    sendTimeOut = number(kSendTimeOut);
    useProxy = d.value(QString::fromLatin1(kUseProxy)).toBool();
    proxyHost = text(kProxyHost);
    proxyPort = text(kProxyPort);
    usePassword = d.value(QString::fromLatin1(kUsePassword)).toBool();
    proxyAccount = text(kProxyAccount);
    return true;
}

bool TRNetworkSettings::synchronize() const {
    PlistDict d;
    d.set(QString::fromLatin1(kConnectionTimeOut), qint64(connectionTimeOut));
    d.set(QString::fromLatin1(kReceiveTimeOut), qint64(receiveTimeOut));
    d.set(QString::fromLatin1(kSendTimeOut), qint64(sendTimeOut));
    d.set(QString::fromLatin1(kUseProxy), PlistValue(useProxy));
    d.set(QString::fromLatin1(kProxyHost), proxyHost);
    d.set(QString::fromLatin1(kProxyPort), proxyPort);
    d.set(QString::fromLatin1(kUsePassword), PlistValue(usePassword));
    d.set(QString::fromLatin1(kProxyAccount), proxyAccount);
    // The folder may not exist at the first save, so it is made before the write.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Octal 0600 means read and write for the owner alone.
    return writePlistFile(path_, PlistValue(d), nullptr, 0600u);
}

}  // namespace wb
