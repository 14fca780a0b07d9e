#pragma once
// JEVerifyTransManager: the verify bundle's principal object, behind the plug-in's interface.
// It owns the English-to-Japanese edition's current style (JEVerifyTransDocPreference), the
// translation manager (JEVerifyTranManagerEJ) and the dictionary manager
// (JEVerifyDicManagerEJ), all on the holder of the separate translation server.
//
// Made, it reads the edition's preference file and sets the holder's host, home folder and
// time-out from "TRSystem"; it does not connect. The first setModeAndDict or verifyTranslate
// connects, takes the client ID and sends the mode, the dictionary list and colours, and loads
// the decoder's rules from the English-to-Japanese home folder. So a bundle loaded only to be
// terminated at quit starts no server and shows no alert.
//
// When the server is lost and reached again, the manager takes its new client ID and sends the
// mode and the dictionary list again; the pair that met the loss is tried once more (of pairs
// sent together, those the server had not answered).
//
// Thread safety: the main thread calls every member.

#include <memory>

#include "jeverify_dicmanager.h"
#include "jeverify_preferences.h"
#include "jeverify_tranmanager.h"
#include "jeverify_transrv_controller.h"
#include "wb/verify/ostrel_plugin.h"

class JEVerifyTransManager : public JEVerifyTransManagerInterface {
public:
    // The bundle's one manager (the plug-in's), over the shared holder.
    static JEVerifyTransManager& sharedVerifyTransManager();
    // A manager over another holder and preference file (tests).
    explicit JEVerifyTransManager(
        TRTranSrvController& holder,
        JEVerifyTransAppPreference& application = JEVerifyTransAppPreference::sharedInstance());
    ~JEVerifyTransManager() override;

    int verifyTranslate(TUPair& pair, bool useDicColor, bool forceMT) override;
    QList<int> verifyTranslatePairs(const QList<TUPair*>& pairs, bool useDicColor,
                                    bool forceMT) override;
    // Before each verify run: reloads the preference file, rebuilds the dictionary list, sends
    // the mode, the dictionary list and takes the colours, in that order.
    void setModeAndDict() override;
    void terminate() override;

    bool connected() const { return connected_; }
    bool terminated() const { return terminated_; }
    JEVerifyTransDocPreference& pref() { return *__pref; }
    JEVerifyTranManagerEJ& tranManager() { return *__tranManager; }
    JEVerifyDicManagerEJ& dicManager() { return *__dicManager; }

private:
    // Connects and prepares at first use; false when the server could not be reached or
    // initialised, or after terminate.
    bool connectIfNeeded();
    // The server was reached again: its new client ID, the mode and the list once more.
    void reconnected();

    TRTranSrvController& holder_;
    std::unique_ptr<JEVerifyTransDocPreference> __pref;
    std::unique_ptr<JEVerifyTranManagerEJ> __tranManager;
    std::unique_ptr<JEVerifyDicManagerEJ> __dicManager;
    bool connected_ = false;
    bool terminated_ = false;
};
