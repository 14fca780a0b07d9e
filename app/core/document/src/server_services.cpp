/*
 * Holds the process-wide connection points between the document code and services supplied from
 * elsewhere: factories for the server client, the preference controller and the style sheet, the
 * shared verify executor, and the connection settings. Whoever supplies a service registers it
 * first; the creating calls then use it, and without a registration they return null or a plain
 * default. The signature list is read from a resource and kept for the life of the process.
 */
#include "wb/server_services.h"

#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/system_log.h"

namespace {

// A static inside a function is built at first use, so a factory may be registered during the
// start-up of another source file. The other accessors here rely on the same rule.
SoapTranManager::Factory& soapFactory() {
    static SoapTranManager::Factory factory;
    return factory;
}

TRDocPrefController::Factory& prefControllerFactory() {
    static TRDocPrefController::Factory factory;
    return factory;
}

// Stands in for the verify executor until the verify bundle is installed.
class NoVerifyExecutor : public JEVerifyTransExecutor {
public:
    // Answers -1 for any pair, as there is no translation to give.
    int translatePair(TUPair&, bool) override { return -1; }
    void sendModeAndDict() override {}
};

NoVerifyExecutor sNoVerifyExecutor;
// Not owned: the installer must keep the executor alive until it sets another one or null.
JEVerifyTransExecutor* sVerifyExecutor = nullptr;
bool sTransReadyOK = false;

}  // namespace

const std::optional<QStringList>& SoapTranManager::engineSignatureArray() {
    // The lambda runs once and its result is kept, a failure included, so a resource that appears
    // later is not noticed. A missing resource and a plist that is not an array give no value,
    // which differs from an empty list.
    static const std::optional<QStringList> signatures = []() -> std::optional<QStringList> {
        bool found = false;
        const QByteArray xml = wb::readResource(QStringLiteral("SoapEngineSignature"),
                                                QStringLiteral("plist"), &found);
        if (!found) return std::nullopt;
        const wb::PlistValue value = wb::readPlistXml(xml);
        if (!value.isArray()) return std::nullopt;
        QStringList list;
        const wb::PlistArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) list.append(array.at(i).toString());
        return list;
    }();
    return signatures;
}

void SoapTranManager::setFactory(Factory factory) { soapFactory() = std::move(factory); }

std::unique_ptr<SoapTranManager> SoapTranManager::initWithPref(TRDocPreference& pref) {
    // An empty std::function throws when called, so the missing factory is tested first; callers
    // must expect null.
    if (!soapFactory()) return nullptr;
    return soapFactory()(pref);
}

JEVerifyTransExecutor& JEVerifyTransExecutor::sharedJEVerifyTransExecutor() {
    // The fallback object lets callers use the reference without a test for null.
    return sVerifyExecutor ? *sVerifyExecutor : sNoVerifyExecutor;
}

// Passing null brings the fallback executor back.
void JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(JEVerifyTransExecutor* executor) {
    sVerifyExecutor = executor;
}

bool JEVerifyTransExecutor::isTransReadyOK() { return sTransReadyOK; }
void JEVerifyTransExecutor::setTransReadyOK(bool ready) { sTransReadyOK = ready; }
// This and the two below are static shortcuts that reach whichever executor is installed at the
// time of the call.
void JEVerifyTransExecutor::setModeAndDict() { sharedJEVerifyTransExecutor().sendModeAndDict(); }
void JEVerifyTransExecutor::launchEJServer() { sharedJEVerifyTransExecutor().startEJServer(); }
void JEVerifyTransExecutor::quitEJServerIfNeed() { sharedJEVerifyTransExecutor().endEJServerUse(); }

void TRDocPrefController::setFactory(Factory factory) {
    prefControllerFactory() = std::move(factory);
}

namespace {
TRStyleSetupSheet::Factory& styleSheetFactory() {
    static TRStyleSetupSheet::Factory factory;
    return factory;
}
}  // namespace

void TRStyleSetupSheet::setFactory(Factory factory) { styleSheetFactory() = std::move(factory); }

std::unique_ptr<TRStyleSetupSheet> TRStyleSetupSheet::make(TUDocument& document) {
    return styleSheetFactory() ? styleSheetFactory()(document) : nullptr;
}

std::unique_ptr<TRDocPrefController> TRDocPrefController::make(TRDocPreference& pref) {
    if (prefControllerFactory()) {
        // The factory may decline by returning null; the plain controller below then serves, so
        // the result is not null in either case.
        if (auto controller = prefControllerFactory()(pref)) return controller;
    }
    return std::make_unique<TRDocPrefController>(pref);
}

// ---- Class-wide settings of the server client ----

namespace {
SoapTranManager::Settings& soapSettings() {
    static SoapTranManager::Settings settings;
    return settings;
}
}  // namespace

// A reference to the live settings, not a snapshot: later calls of the setters show through it.
const SoapTranManager::Settings& SoapTranManager::settings() { return soapSettings(); }
void SoapTranManager::setEntryPoint(const QString& address) { soapSettings().entryPoint = address; }
void SoapTranManager::setConnectionTimeOut(int seconds) { soapSettings().connectionTimeOut = seconds; }
void SoapTranManager::setReceiveTimeOut(int seconds) { soapSettings().receiveTimeOut = seconds; }
void SoapTranManager::setSendTimeOut(int seconds) { soapSettings().sendTimeOut = seconds; }
void SoapTranManager::setProxyHost(const QString& host) { soapSettings().proxyHost = host; }
void SoapTranManager::setProxyPort(int port) { soapSettings().proxyPort = port; }
void SoapTranManager::setProxyAccount(const QString& account) { soapSettings().proxyAccount = account; }
void SoapTranManager::setProxyPassword(const QString& password) {
    soapSettings().proxyPassword = password;
}
