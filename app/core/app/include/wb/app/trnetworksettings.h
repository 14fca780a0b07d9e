#pragma once
// TRNetworkSettings: the network set-up of server translation (proxy, time-outs), kept in the
// file "NetworkSettings" (an XML property list, mode 0600) under $XDG_CONFIG_HOME/workbench/.
// The application watches the file (QFileSystemWatcher) and hands every change to the server
// client's class-wide settings.
//
// The proxy password is never written to the file or to a log: it is held for the session
// only (setSessionProxyPassword, asked when the proxy requires it), and a password found in
// the file is ignored and dropped at the next save.
//
// Thread safety: main thread only.

#include <QString>

namespace wb {

class TRNetworkSettings {
public:
    // The file's path; empty: the default path.
    explicit TRNetworkSettings(QString path = {});

    static QString defaultPath();
    QString path() const { return path_; }

    // Reads the file again; a missing or unreadable file gives zeros and empty texts (the
    // session password stays). False when the file exists but cannot be read as settings.
    bool reloadSetupFile();
    // Writes the file atomically with mode 0600 (the password left out); false on failure.
    bool synchronize() const;

    // Whether to suggest the proxy set-up at launch: this program has no set-up panel, NO.
    bool isEncourageProxySetup() const { return false; }

    int connectionTimeOut = 0;
    int receiveTimeOut = 0;
    int sendTimeOut = 0;
    bool useProxy = false;
    QString proxyHost;
    QString proxyPort;
    bool usePassword = false;
    QString proxyAccount;

    QString proxyPassword() const { return sessionPassword_; }
    void setSessionProxyPassword(const QString& password) { sessionPassword_ = password; }

private:
    QString path_;
    QString sessionPassword_;
};

}  // namespace wb
