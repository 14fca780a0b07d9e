#pragma once
// JEVerifyTranManagerEJ: the verify bundle's English-to-Japanese translation manager. It puts
// the English translation of a Japanese-to-English pair back into Japanese through the separate
// translation server (its holder), writes the result as the pair's verify text (tail edit) and,
// when asked, colours each word with the colour of the dictionary that gave it. Every other
// engine operation (mode, per-word choices, cache, dictionaries) is the inherited one, sent to
// the same holder.
//
//   JEVerifyTranManagerEJ manager(JEVerifyTranSrvController::sharedTranSrvController());
//   manager.renewClientID();                    // after each (re)connection
//   manager.setPref(&docPref);
//   manager.setTranMode();
//   int code = manager.verifyTranslatePair(pair, &dicManager, true, false);  // 0: done
//
// Thread safety: main thread only; every operation holds the holder's (the bundle's) lock.

#include <QList>

#include "wb/trtranmanager.h"

class TRDicManager;
class TUPair;

class JEVerifyTranManagerEJ : public TRTranManagerEJ {
public:
    explicit JEVerifyTranManagerEJ(TRTranSrvController& holder);

    TRTranSrvController* tranSrvController() const override { return holder_; }
    // Takes the client ID the server gave this connection.
    void renewClientID();

    // Back-translates the pair's translation into its tail edit: 0 (or the colouring's engine
    // code) on success; -1000 for a translation over 2,048 Shift-JIS bytes (nothing sent); a
    // negative engine code otherwise, the pair's verify text unchanged.
    int verifyTranslatePair(TUPair& pair, TRDicManager* dicManager, bool useDicColor,
                            bool forceMT);
    // The same for several pairs, one code each, in order. Through the server the pairs'
    // sentences go out together and are translated in one turn of the server; the results are
    // those of verifyTranslatePair one pair after the other. After a lost server the pairs not
    // answered answer kTSErrNoServer and keep their verify texts.
    QList<int> verifyTranslatePairs(const QList<TUPair*>& pairs, TRDicManager* dicManager,
                                    bool useDicColor, bool forceMT);

private:
    // Each dictionary word of the result's analysis data in its dictionary's colour, over the
    // pair's tail edit; nothing when the data has no words.
    void colourTailEdit(TUPair& pair, const char* result, const TRInfo* info,
                        TRDicManager* dicManager) const;
    // Whether a translation-memory method is switched on in the preferences.
    bool memoryMethodOn() const;

    TRTranSrvController* holder_;
};
