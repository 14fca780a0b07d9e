/*
 * Translates through a separate server that is connected only when first needed. Translation and
 * settings calls start in connectIfNeeded, which registers with the server and sends the mode and
 * dictionaries once; later calls pass straight through. Once set, terminated_ is never cleared, so
 * a terminated manager cannot connect again. When a translation answers kTSErrNoServer, asking the
 * holder for its proxy gives it the chance to reach a server, and reconnected, the holder's
 * handler, restores the settings before the single retry.
 */
#include "jeverify_trans_manager.h"

#include <QFile>

#include "wb/tdecoder.h"
#include "wb/trtranmanager_dict.h"
#include "wb/trworkspace.h"
#include "wb/tupair.h"

JEVerifyTransManager& JEVerifyTransManager::sharedVerifyTransManager() {
    // Never deleted, so the destructor does not end this instance; its user has to call terminate.
    static JEVerifyTransManager* shared =
        new JEVerifyTransManager(JEVerifyTranSrvController::sharedTranSrvController());
    return *shared;
}

JEVerifyTransManager::JEVerifyTransManager(TRTranSrvController& holder,
                                           JEVerifyTransAppPreference& application)
    : holder_(holder),
      __pref(std::make_unique<JEVerifyTransDocPreference>(application)),
      __tranManager(std::make_unique<JEVerifyTranManagerEJ>(holder)),
      __dicManager(std::make_unique<JEVerifyDicManagerEJ>()) {
    const QString system = QStringLiteral("TRSystem");
    holder_.setHostName(application.stringForSection(system, QStringLiteral("TRHostName")));
    holder_.setHomePath(application.stringForSection(system, QStringLiteral("TRHomePath")));
    holder_.setTimeout(application.intForSection(system, QStringLiteral("TRTimeout")));
    // __tranManager is declared before __dicManager and so destroyed after it, which keeps this
    // plain pointer valid for the dictionary manager's whole life.
    __dicManager->setTranManager(__tranManager.get());
}

// Terminating at destruction too: a second terminate does nothing.
JEVerifyTransManager::~JEVerifyTransManager() { terminate(); }

bool JEVerifyTransManager::connectIfNeeded() {
    if (terminated_) return false;
    if (connected_) return true;
    // A failure leaves connected_ false, so the next call tries again.
    if (holder_.connect() < 0) return false;
    connected_ = true;
    __tranManager->renewClientID();
    // The handler captures this, and the holder can outlive the manager; terminate has to remove
    // it.
    holder_.setReconnectionHandler([this] { reconnected(); });
    __tranManager->setPref(__pref.get());
    __tranManager->setTranMode();
    __dicManager->setPref(__pref.get());  // builds the list
    __dicManager->createWritableLearnDicIfNeed();
    __dicManager->setDictName();
    __dicManager->updateDicColors();
    td_init_ej(QFile::encodeName(TRWorkspaceEJ::sharedWorkspace().homePath()).constData());
    return true;
}

void JEVerifyTransManager::reconnected() {
    __tranManager->renewClientID();
    // The whole mode: a new server knows neither the letters nor the per-word choices.
    __tranManager->setTranMode();
    __dicManager->setRestoredDictName();
}

int JEVerifyTransManager::verifyTranslate(TUPair& pair, bool useDicColor, bool forceMT) {
    if (!connectIfNeeded()) return -1;
    int code = __tranManager->verifyTranslatePair(pair, __dicManager.get(), useDicColor, forceMT);
    if (code == kTSErrNoServer) {
        // The server went away during this pair: once more when it can be reached again.
        holder_.tranSrvProxy();
        // Without a positive client ID there is no retry, and the caller gets kTSErrNoServer.
        if (holder_.clientIDPublisher() > 0)
            code = __tranManager->verifyTranslatePair(pair, __dicManager.get(), useDicColor,
                                                      forceMT);
    }
    return code;
}

QList<int> JEVerifyTransManager::verifyTranslatePairs(const QList<TUPair*>& pairs,
                                                     bool useDicColor, bool forceMT) {
    // One -1 for each pair, so callers can still match codes to pairs by index.
    if (!connectIfNeeded()) return QList<int>(pairs.size(), -1);
    QList<int> codes =
        __tranManager->verifyTranslatePairs(pairs, __dicManager.get(), useDicColor, forceMT);
    QList<TUPair*> again;
    QList<qsizetype> where;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (codes[i] != kTSErrNoServer) continue;
        again << pairs[i];
        where << i;
    }
    if (again.isEmpty()) return codes;
    // The server went away during these pairs: once more when it can be reached again.
    holder_.tranSrvProxy();
    if (holder_.clientIDPublisher() <= 0) return codes;
    const QList<int> retried =
        __tranManager->verifyTranslatePairs(again, __dicManager.get(), useDicColor, forceMT);
    // With codes {0, kTSErrNoServer, 0, kTSErrNoServer}, where is {1, 3}: retried[0] replaces
    // codes[1] and retried[1] replaces codes[3].
    for (qsizetype k = 0; k < where.size(); ++k) codes[where[k]] = retried[k];
    return codes;
}

void JEVerifyTransManager::setModeAndDict() {
    if (!connectIfNeeded()) return;
    // Reloaded first, because the list and mode below are built from these values.
    __pref->loadValues();
    __dicManager->setupPrefDictionaryEJ();
    __tranManager->setTranMode();
    __dicManager->setDictName();
    __dicManager->updateDicColors();
}

void JEVerifyTransManager::terminate() {
    if (terminated_) return;
    terminated_ = true;
    if (!connected_) return;  // never used: nothing to tell a server
    // Removed before the last calls, so that a server lost during them does not bring the settings
    // back through reconnected.
    holder_.setReconnectionHandler({});
    // The standard dictionary list, so that the server keeps nothing of ours.
    TRTranManagerDict(*__tranManager).setDictName(QStringLiteral("\tS01"));
    holder_.disconnect();
    connected_ = false;
}
