#pragma once
// JEVerifyTransManager: the verify bundle's one translation manager, behind the plug-in's
// interface. Nothing talks to the translation server until the first setModeAndDict or
// verifyTranslate, so a bundle loaded only to be terminated at quit starts no server and shows
// no alert.
//
// Thread safety: the main thread calls every member.

#include "jeverify_transrv_controller.h"
#include "wb/verify/ostrel_plugin.h"

class JEVerifyTransManager : public JEVerifyTransManagerInterface {
public:
    // The bundle's one manager (the plug-in's), over the shared holder.
    static JEVerifyTransManager& sharedVerifyTransManager();
    // A manager over another holder (tests).
    explicit JEVerifyTransManager(TRTranSrvController& holder);
    ~JEVerifyTransManager() override;

    int verifyTranslate(TUPair& pair, bool useDicColor, bool forceMT) override;
    void setModeAndDict() override;
    void terminate() override;

    bool connected() const { return connected_; }
    bool terminated() const { return terminated_; }

private:
    // Connects at first use; false when the server could not be reached or initialised.
    bool connectIfNeeded();

    TRTranSrvController& holder_;
    bool connected_ = false;
    bool terminated_ = false;
};
