#pragma once
// What the document core asks of the server translation client (SoapTranManager), of the
// verify-translation executor (JEVerifyTransExecutor) and of the document preference sheet
// (TRDocPrefController). The web/server client and the verify bundle implement theirs
// elsewhere; until then the program runs without a server (every server step answers NO) and
// without the verify bundle (translatePair answers -1). The preference sheet with its panes is
// wb::prefs::TRDocPrefController (app/core/prefwindow), which the program installs.
//
// Thread safety: main thread only.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "wb/plist.h"

class TRDocPreference;
class QWidget;
class TRDocumentDicManager;
class TUDocument;
class TUPair;

// The server translation client of one document.
class SoapTranManager {
public:
    virtual ~SoapTranManager() = default;

    // The signature of each language's server engine, by language index, read once from the
    // resource "SoapEngineSignature" and kept; nullopt when the resource is missing.
    static const std::optional<QStringList>& engineSignatureArray();

    // initWithPref: a new client for the document's style through the installed factory;
    // null when none is installed (no server).
    using Factory = std::function<std::unique_ptr<SoapTranManager>(TRDocPreference&)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<SoapTranManager> initWithPref(TRDocPreference& pref);

    // NO when the server offers no usable engine for any signature.
    virtual bool createAvailableEngineInfoList() = 0;
    virtual bool testEcho() = 0;
    virtual bool isValidDictionaryPreference() = 0;
    virtual void setupDefaultDictionaryPreference() = 0;
    virtual wb::PlistValue defaultDictionaryPreference() = 0;
    virtual QStringList allEngineSignature() = 0;
    // The server's translation; nullopt on failure (the client has shown its alert).
    virtual std::optional<QString> translateText(const QString& text) = 0;
    virtual std::optional<QList<QStringList>> divideSentenceArray(const QStringList& texts) = 0;
    virtual bool setupEngineWithSignature(const QString& signature) = 0;

    // ---- Class-wide settings of every client (the application's network set-up) ----
    // The password is held in memory only, for the session.
    struct Settings {
        QString entryPoint;
        int connectionTimeOut = 0;
        int receiveTimeOut = 0;
        int sendTimeOut = 0;
        QString proxyHost;
        int proxyPort = 0;
        QString proxyAccount;
        QString proxyPassword;
    };
    static const Settings& settings();
    static void setEntryPoint(const QString& address);
    static void setConnectionTimeOut(int seconds);
    static void setReceiveTimeOut(int seconds);
    static void setSendTimeOut(int seconds);
    static void setProxyHost(const QString& host);
    static void setProxyPort(int port);
    static void setProxyAccount(const QString& account);
    static void setProxyPassword(const QString& password);
};

// The verify-translation executor of the Japanese-to-English edition.
class JEVerifyTransExecutor {
public:
    virtual ~JEVerifyTransExecutor() = default;

    // The installed executor; without one, a stand-in that answers -1 (no bundle).
    static JEVerifyTransExecutor& sharedJEVerifyTransExecutor();
    // Installs the executor (not owned; null restores the stand-in).
    static void setSharedJEVerifyTransExecutor(JEVerifyTransExecutor* executor);

    // Whether the verify translator was prepared for the current run.
    static bool isTransReadyOK();
    static void setTransReadyOK(bool ready);
    // Sends the translation options and dictionaries to the verify bundle.
    static void setModeAndDict();
    // At launch: starts the translation server the verify step uses. At quit: ends the
    // executor's use of it. Both go to the installed executor (the stand-in does nothing).
    static void launchEJServer();
    static void quitEJServerIfNeed();

    // 0 when the pair's translation was back-translated into its tail edit; -1 without bundle.
    virtual int translatePair(TUPair& pair, bool forceMT) = 0;
    // The pairs of a run, one code each in order (by default one pair after the other).
    virtual QList<int> translatePairs(const QList<TUPair*>& pairs, bool forceMT) {
        QList<int> codes;
        for (TUPair* pair : pairs) codes << translatePair(*pair, forceMT);
        return codes;
    }
    virtual void sendModeAndDict() = 0;
    virtual void startEJServer() {}
    virtual void endEJServerUse() {}
};

// The document's style sheet: its style templates listed, made, copied, removed and edited.
class TRStyleSetupSheet {
public:
    virtual ~TRStyleSetupSheet() = default;
    using Factory = std::function<std::unique_ptr<TRStyleSetupSheet>(TUDocument&)>;
    static void setFactory(Factory factory);
    // Through the installed factory; null when none is installed.
    static std::unique_ptr<TRStyleSetupSheet> make(TUDocument& document);
    // Opens the sheet on the document's pair window.
    virtual void showWindow() = 0;
};

// A pane of the document preference sheet, as the document set-up uses it.
class TRDocPrefPane {
public:
    virtual ~TRDocPrefPane() = default;
    virtual void setOption(const QString& key, const QString& value) = 0;
    // YES when the pane answers setDicManager: (and took the manager).
    virtual bool setDicManager(TRDocumentDicManager* manager) = 0;
    // YES when the pane answers initDB (and ran it).
    virtual bool initDB() = 0;
};

// The document preference sheet (initWithPreference:).
class TRDocPrefController {
public:
    explicit TRDocPrefController(TRDocPreference& pref) : pref_(&pref) {}
    virtual ~TRDocPrefController() = default;

    using Factory = std::function<std::unique_ptr<TRDocPrefController>(TRDocPreference&)>;
    // Makes the sheet through the installed factory, else this base sheet without panes.
    static void setFactory(Factory factory);
    static std::unique_ptr<TRDocPrefController> make(TRDocPreference& pref);

    TRDocPreference& preference() const { return *pref_; }
    // The pane with this description, loading it; null when there is none.
    virtual TRDocPrefPane* prefPaneWithDescription(const QString& description) {
        (void)description;
        return nullptr;
    }
    // showWindow:label: and showWindow:tabIndex:: the sheet on parentWindow (the pair window;
    // none for a window of its own) at the label's tab (the stored tab for an empty label), or
    // at a tab index. The base shows nothing.
    virtual void showWindow(QWidget* parentWindow, const QString& label) {
        (void)parentWindow;
        (void)label;
    }
    virtual void showWindow(QWidget* parentWindow, int tabIndex) {
        (void)parentWindow;
        (void)tabIndex;
    }
    // How the last modal run ended: 1 for OK, 0 for Cancel.
    virtual int lastModalResult() const { return 0; }

private:
    TRDocPreference* pref_;
};
