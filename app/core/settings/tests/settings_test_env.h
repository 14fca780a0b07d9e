#pragma once
// A private HOME for one test: $HOME is a fresh temporary folder and $XDG_DATA_HOME and
// $XDG_CONFIG_HOME are unset, so ~/.local/share and ~/.config inside it are used; the
// installation's data root is the folder "root" inside it, and userDefaults() is a user-defaults
// store there. Everything is restored afterwards.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "wb/trworkspace.h"
#include "wb/user_defaults.h"

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    QByteArray old_;
};

class FreshHome {
public:
    FreshHome()
        : home_(dir_.path().toUtf8()),
          dataHome_("XDG_DATA_HOME", QByteArray()),
          configHome_("XDG_CONFIG_HOME", QByteArray()) {
        TRWorkspace::setDataRoot(root());
        userDefaults_ =
            std::make_unique<wb::UserDefaults>(wb::UserDefaults::defaultPath(wb::EditionKind::EJ));
    }
    ~FreshHome() { TRWorkspace::setDataRoot(QString()); }

    QString path() const { return dir_.path(); }
    QString root() const { return dir_.path() + QStringLiteral("/root"); }
    QString userData() const { return dir_.path() + QStringLiteral("/.local/share"); }
    // A user-defaults store in this HOME (the process-wide one would outlive it).
    wb::UserDefaults& userDefaults() { return *userDefaults_; }

private:
    QTemporaryDir dir_;
    struct Home {
        explicit Home(const QByteArray& p) : env("HOME", p) {}
        ScopedEnv env;
    } home_;
    ScopedEnv dataHome_;
    ScopedEnv configHome_;
    std::unique_ptr<wb::UserDefaults> userDefaults_;
};
