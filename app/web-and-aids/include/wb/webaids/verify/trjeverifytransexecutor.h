#pragma once
// The JE edition's bridge to verify translation: starts the English-to-Japanese translation
// server program at launch, loads the verify plug-in "Ostrel" on first use, forwards a run's
// preparation and each pair's back-translation to the plug-in's translation manager, and ends
// the plug-in's use of the server at quit. Without the plug-in every back-translation answers
// -1 and the rest does nothing.
//
//   JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(&TRJEVerifyTransExecutor::programExecutor());
//   TRJEVerifyTransExecutor::launchEJServer();
//
// Thread safety: main thread only.

#include <QString>
#include <QStringList>
#include <functional>

#include "wb/server_services.h"

class JEVerifyTransManagerInterface;

namespace wb::webaids::verify {

class TRJEVerifyTransExecutor : public JEVerifyTransExecutor {
public:
    // pluginName: the plug-in loaded on first use. useDicColor: the colour flag of each
    // back-translation (by default "TRAppearance"/"TRVerifyTransUseEJDicColor" of the
    // application preference).
    explicit TRJEVerifyTransExecutor(QString pluginName = QStringLiteral("Ostrel"),
                                     std::function<bool()> useDicColor = {});

    // The program's executor (made on first call; the plug-in is loaded on first use).
    static TRJEVerifyTransExecutor& programExecutor();

    // -1 without the plug-in; else the plug-in's result (0 on success).
    int translatePair(TUPair& pair, bool forceMT) override;
    // The pairs sent to the plug-in together; -1 each without the plug-in.
    QList<int> translatePairs(const QList<TUPair*>& pairs, bool forceMT) override;
    void sendModeAndDict() override;
    // The program's launch and quit steps: launchEJServer() and terminate().
    void startEJServer() override { launchEJServer(); }
    void endEJServerUse() override { terminate(); }
    // Ends the plug-in's use of the server (loading it first when it never was).
    void terminate();
    // Whether the plug-in's translation manager is there (loads it).
    bool hasBundle() { return manager() != nullptr; }

    // Starts the EJ workspace's bin folder + "TRNameVerifyTranSrv" (table "Product") the way
    // the verify bundle's holder does (TRTranSrvController::launchServer): detached, no shell,
    // serving the channel "TRPortNameTranSrvEJ", and not at all when that server already
    // answers; the outcome is logged. False when there is no server or it did not start.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
    static bool launchEJServer(const Launcher& launcher = {});
    static QString ejServerPath();
    // The same for the program at this path; a missing one is logged.
    static bool launchServerProgram(const QString& program, const Launcher& launcher = {});
    // Terminates the program's executor.
    static void quitEJServerIfNeed();

private:
    JEVerifyTransManagerInterface* manager();

    QString pluginName_;
    std::function<bool()> useDicColor_;
    bool loaded_ = false;
    JEVerifyTransManagerInterface* manager_ = nullptr;  // owned by the plug-in
};

}  // namespace wb::webaids::verify
