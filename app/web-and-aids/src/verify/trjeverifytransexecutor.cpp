/*
 * Passes sentence pairs to a verify-translation manager taken from a plug-in, and separately
 * locates and starts the EJ server program. The translating, mode and terminate methods obtain the
 * manager through manager(), which loads the plug-in on first need. Without a manager,
 * translations answer -1 and the other calls do nothing. Launching does not use the plug-in:
 * ejServerPath builds the path and launchServerProgram turns the launch outcome into a bool.
 */
#include "wb/webaids/verify/trjeverifytransexecutor.h"

#include <QDir>

#include "wb/plugin_loader.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"
#include "wb/verify/ostrel_plugin.h"

namespace wb::webaids::verify {

TRJEVerifyTransExecutor::TRJEVerifyTransExecutor(QString pluginName,
                                                 std::function<bool()> useDicColor)
    : pluginName_(std::move(pluginName)), useDicColor_(std::move(useDicColor)) {
    // An empty function falls back to the stored preference. It is called for every translation,
    // so a changed preference takes effect without a new executor.
    if (!useDicColor_) {
        useDicColor_ = [] {
            return TRAppPreference::sharedInstance().boolForSection(
                QStringLiteral("TRAppearance"), QStringLiteral("TRVerifyTransUseEJDicColor"));
        };
    }
}

TRJEVerifyTransExecutor& TRJEVerifyTransExecutor::programExecutor() {
    static TRJEVerifyTransExecutor* executor = new TRJEVerifyTransExecutor;
    return *executor;
}

JEVerifyTransManagerInterface* TRJEVerifyTransExecutor::manager() {
    if (!loaded_) {
        // Set before the attempt, so a failed load is logged once and not retried: this executor
        // then keeps answering null.
        loaded_ = true;
        QString error;
        auto* bundle = wb::PluginLoader::load<OstrelInterface>(pluginName_, &error);
        if (!bundle) {
            wb::systemLog(QStringLiteral("JEVerifyTransExecutor : cannot load %1: %2")
                              .arg(pluginName_, error));
        } else if (bundle->principalClassName() == QLatin1String("JEVerifyTransManager")) {
            manager_ = bundle->sharedVerifyTransManager();
        }
    }
    return manager_;
}

int TRJEVerifyTransExecutor::translatePair(TUPair& pair, bool forceMT) {
    JEVerifyTransManagerInterface* m = manager();
    if (!m) return -1;
    return m->verifyTranslate(pair, useDicColor_(), forceMT);
}

QList<int> TRJEVerifyTransExecutor::translatePairs(const QList<TUPair*>& pairs, bool forceMT) {
    JEVerifyTransManagerInterface* m = manager();
    // One -1 per pair keeps the results aligned with the input: three pairs give three entries.
    if (!m) return QList<int>(pairs.size(), -1);
    return m->verifyTranslatePairs(pairs, useDicColor_(), forceMT);
}

void TRJEVerifyTransExecutor::sendModeAndDict() {
    if (JEVerifyTransManagerInterface* m = manager()) m->setModeAndDict();
}

// Goes through manager() like the others, so the plug-in is loaded here if nothing has needed it
// yet.
void TRJEVerifyTransExecutor::terminate() {
    // The plug-in ends only what it opened: one that never connected sends nothing.
    if (JEVerifyTransManagerInterface* m = manager()) m->terminate();
}

QString TRJEVerifyTransExecutor::ejServerPath() {
    const QString name =
        wb::localizedString(QStringLiteral("Product"), QStringLiteral("TRNameVerifyTranSrv"));
    return QDir(TRWorkspaceEJ::sharedWorkspace().binFolderPath()).filePath(name);
}

bool TRJEVerifyTransExecutor::launchEJServer(const Launcher& launcher) {
    return launchServerProgram(ejServerPath(), launcher);
}

bool TRJEVerifyTransExecutor::launchServerProgram(const QString& program, const Launcher& launcher) {
    // The holder's road: a server that already answers is left alone; otherwise the program is
    // started serving the channel the verify bundle connects to.
    const QString channel =
        wb::localizedString(QStringLiteral("Product"), QStringLiteral("TRPortNameTranSrvEJ"));
    using Launch = TRTranSrvController::Launch;
    const Launch outcome = TRTranSrvController::launchServer(program, channel, {}, launcher);
    // A missing program gets its own log line and returns early, which leaves three outcomes to be
    // named below.
    if (outcome == Launch::NoProgram) {
        wb::systemLog(
            QStringLiteral("JEVerifyTransExecutor : launchEJServer no program %1").arg(program));
        return false;
    }
    const QString what = outcome == Launch::Running   ? QStringLiteral("already running")
                         : outcome == Launch::Started ? QStringLiteral("started")
                                                      : QStringLiteral("failed to start");
    wb::systemLog(QStringLiteral("JEVerifyTransExecutor : launchEJServer %1 %2").arg(program, what));
    // True for a server that was already running as well as for one just started.
    return outcome != Launch::Failed;
}

// Acts on the shared executor only; one constructed separately has to be terminated by its owner.
void TRJEVerifyTransExecutor::quitEJServerIfNeed() { programExecutor().terminate(); }

}  // namespace wb::webaids::verify
