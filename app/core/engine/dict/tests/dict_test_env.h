#pragma once
// A fixture folder tree for the dictionary manager's tests: a temporary folder whose "root" is
// the installation's data root and whose "data" is $XDG_DATA_HOME, restored afterwards; and a
// recording engine that answers a file's kind and description by path.

#include <QByteArray>
#include <QStringList>
#include <ostream>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "wb/testsupport/recording_transrv.h"
#include "wb/trdicmanager.h"
#include "wb/trworkspace.h"

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}

class FixtureTree {
public:
    FixtureTree() : hadData_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), oldData_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", (dir_.path() + QStringLiteral("/data")).toUtf8());
        TRWorkspace::setDataRoot(dir_.path() + QStringLiteral("/root"));
        TRDicManager::resetFolderCaches();
    }
    ~FixtureTree() {
        TRWorkspace::setDataRoot(QString());
        if (hadData_)
            qputenv("XDG_DATA_HOME", oldData_);
        else
            qunsetenv("XDG_DATA_HOME");
        TRDicManager::resetFolderCaches();
    }
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    QString path() const { return dir_.path(); }
    // Makes a file (and its folders) with some bytes; returns its path.
    static QString touch(const QString& path) {
        QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("dic");
        return path;
    }

private:
    QTemporaryDir dir_;
    bool hadData_;
    QByteArray oldData_;
};

// Answers TS_getDicKind and TS_getDictDesc by path.
class DictionaryEngine : public wb::testsupport::RecordingTranSrv {
public:
    std::map<std::string, int> kinds;
    std::map<std::string, std::string> descriptions;

    int TS_getDicKind(int client, const char* path) override {
        const int r = RecordingTranSrv::TS_getDicKind(client, path);
        if (r < 0) return r;
        const auto it = kinds.find(path);
        return it == kinds.end() ? 0 : it->second;
    }
    int TS_getDictDesc(const char* path, uint32_t* length, char* description) override {
        const auto it = descriptions.find(path);
        script.dictDescription = it == descriptions.end() ? "" : it->second;
        return RecordingTranSrv::TS_getDictDesc(path, length, description);
    }
};
