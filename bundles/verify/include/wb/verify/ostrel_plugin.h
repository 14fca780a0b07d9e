#pragma once
// The Qt plug-in interface of the verify bundle "Ostrel", which back-translates the English
// translation of a Japanese-to-English pair into Japanese through the English-to-Japanese
// engine, for the JE edition's verify mode. The application loads the plug-in by name and asks
// its root object for the bundle's one translation manager:
//
//     QString error;
//     auto* bundle = wb::PluginLoader::load<OstrelInterface>(QStringLiteral("Ostrel"), &error);
//     if (bundle && bundle->principalClassName() == QLatin1String("JEVerifyTransManager")) {
//         JEVerifyTransManagerInterface* manager = bundle->sharedVerifyTransManager();
//         int result = manager->verifyTranslate(pair, useDicColor, forceMT);
//     }
//
// Thread safety: the main thread calls every member; the bundle serialises its own engine work
// under a lock of its own.

#include <QList>
#include <QString>
#include <QtPlugin>

class TUPair;

// The bundle's translation manager (one per process, owned by the plug-in).
class JEVerifyTransManagerInterface {
public:
    virtual ~JEVerifyTransManagerInterface() = default;

    // Back-translates the pair's translation into its tail edit, coloured per dictionary when
    // useDicColor is set; forceMT skips the translation memory. 0 on success; any other value
    // is a failure and leaves the pair's verify text as it was.
    virtual int verifyTranslate(TUPair& pair, bool useDicColor, bool forceMT) = 0;
    // The same for the pairs of a run, one code per pair in order: their sentences go to the
    // engine together, which is several times faster through the server than one by one.
    virtual QList<int> verifyTranslatePairs(const QList<TUPair*>& pairs, bool useDicColor,
                                            bool forceMT) = 0;
    // Sends the EJ edition's current translation options and dictionaries to the engine.
    virtual void setModeAndDict() = 0;
    // Ends the bundle's use of the engine (at quit). Safe to call more than once; later calls
    // to verifyTranslate answer -1.
    virtual void terminate() = 0;
};

// The root object of the plug-in.
class OstrelInterface {
public:
    virtual ~OstrelInterface() = default;

    // The name of the bundle's principal class: "JEVerifyTransManager".
    virtual QString principalClassName() const = 0;
    // The bundle's one translation manager, made on first use and owned by the plug-in.
    virtual JEVerifyTransManagerInterface* sharedVerifyTransManager() = 0;
};

#define OstrelInterface_iid "org.workbench.Ostrel/1.1"
Q_DECLARE_INTERFACE(OstrelInterface, OstrelInterface_iid)
