// The multi-language modes of a document: which extra area its pairs use, its server
// translation client and the server steps around the engine translation, and the bulk
// operations of an edit-mode change.

#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"

namespace {

// The position in this list is the language index: langString() looks up __indexOfLang here and
// engineSignature() uses the same number in the engines' signature list, so the two orders have to
// agree. Index 2, for example, gives "Spanish" here and the third signature there.
const QStringList& languageKeys() {
    static const QStringList keys = {QStringLiteral("French"),  QStringLiteral("German"),
                                     QStringLiteral("Spanish"), QStringLiteral("Portuguese"),
                                     QStringLiteral("Italian"), QStringLiteral("Korean"),
                                     QStringLiteral("Chinese"), QStringLiteral("ChineseHK")};
    return keys;
}

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

}  // namespace

// The Asian flag overrides the European one: with both set, no head area is used. Because this
// needs an edition other than JE and useTailEditArea() needs JE, the two are never true together.
bool TUDocument::useHeadEditArea() const {
    return !isJE() && __useMultiLangEuro && !__useMultiLangAsia;
}

// Verification alone is enough to bring up the tail area, without the European mode, but the Asian
// mode still turns it off.
bool TUDocument::useTailEditArea() const {
    return isJE() && !__useMultiLangAsia && (__useMultiLangEuro || __useVerifyTranslation);
}

QString TUDocument::langString() const {
    // The eight keys allow indexes 0 to 7; anything else yields a null string.
    if (__indexOfLang < 0 || __indexOfLang >= languageKeys().size()) return QString();
    return wb::localizedString(QStringLiteral("Localizable"), languageKeys().at(__indexOfLang));
}

std::optional<QString> TUDocument::engineSignature() const {
    const std::optional<QStringList>& signatures = SoapTranManager::engineSignatureArray();
    // The bound is the signature list's own length, not the number of language names, so an index
    // that langString() accepts can still have no signature here.
    if (!signatures || __indexOfLang < 0 || __indexOfLang >= signatures->size()) {
        return std::nullopt;
    }
    return signatures->at(__indexOfLang);
}

// Creates the client on first use and may return null, so callers test the result. The methods
// below that read __soapTranManager directly never create it and do nothing useful until a call
// here has succeeded.
SoapTranManager* TUDocument::soapTranManager() {
    if (!__soapTranManager) {
        std::unique_ptr<SoapTranManager> manager = SoapTranManager::initWithPref(*_pref);
        // A manager without a usable engine is dropped; the next request tries again.
        if (manager && manager->createAvailableEngineInfoList()) {
            __soapTranManager = std::move(manager);
        }
    }
    return __soapTranManager.get();
}

bool TUDocument::isValidSoapTranManager() {
    return __soapTranManager && __soapTranManager->testEcho();
}

bool TUDocument::updateSoapEngine() {
    if (!__soapTranManager) return false;
    // With no signature for the current index the client is still called, with an empty string,
    // and its answer is returned.
    return __soapTranManager->setupEngineWithSignature(engineSignature().value_or(QString()));
}

void TUDocument::setupSoapDictionaryPreference() {
    if (!__soapTranManager) return;
    // A missing preference section settles the matter first; the client is asked to validate only
    // a section that exists.
    if (_pref->objectForSection(QStringLiteral("TRMultiLangDictionary")).isNull() ||
        !__soapTranManager->isValidDictionaryPreference()) {
        __soapTranManager->setupDefaultDictionaryPreference();
    }
}

wb::PlistValue TUDocument::defaultSoapDictionaryPreference() {
    if (!__soapTranManager) return wb::PlistValue();
    return __soapTranManager->defaultDictionaryPreference();
}

std::optional<QStringList> TUDocument::allSoapEnginePrefKey() const {
    if (!__soapTranManager) return std::nullopt;
    return __soapTranManager->allEngineSignature();
}

// False means the original was left as it was. The client is obtained before the empty check, so
// even a pair with an empty head text fails without one.
bool TUDocument::translateFromHeadEdit(TUPair& pair) {
    SoapTranManager* manager = soapTranManager();
    if (!manager) return false;
    if (pair.headEditString().isEmpty()) {
        pair.setOrigin(QString(), false);
        return true;
    }
    const std::optional<QString> answer = manager->translateText(pair.stringHeadEdit());
    if (!answer) return false;
    // The original goes to the engine as Shift-JIS: it keeps what survives that conversion.
    const QByteArray sjis = unicode2sjis(*answer);
    // The converted bytes count a closing terminator: three ASCII letters give size 4, and 3 is
    // passed on below. A size of 1 or less from a non-empty answer means nothing survived, so the
    // call fails rather than blank the original.
    if (sjis.size() <= 1 && !answer->isEmpty()) return false;
    pair.setOrigin(stringWithShiftJISString(sjis.constData(), sjis.size() - 1), true);
    return true;
}

// Sends the translated text to the server and stores the answer in the tail area. An empty
// translation clears the tail without a server request.
bool TUDocument::translateToTailEdit(TUPair& pair) {
    SoapTranManager* manager = soapTranManager();
    if (!manager) return false;
    if (pair.translatedString().isEmpty()) {
        pair.setTailEdit(QString(), true);
        return true;
    }
    const std::optional<QString> answer = manager->translateText(pair.tranString());
    if (!answer) return false;
    pair.setTailEdit(*answer, true);
    return true;
}

// Here the server's answer becomes the translation itself, stored without the Shift-JIS round trip
// that translateFromHeadEdit() applies.
bool TUDocument::translateToTranslate(TUPair& pair) {
    SoapTranManager* manager = soapTranManager();
    if (!manager) return false;
    if (pair.originalString().isEmpty()) {
        pair.setTranslate(QString(), true);
        return true;
    }
    const std::optional<QString> answer = manager->translateText(pair.origString());
    if (!answer) return false;
    pair.setTranslate(*answer, true);
    return true;
}

void TUDocument::deleteAllEditArea() {
    if (TUPairView* view = pairView()) view->endEditing();
    clearDocument();
    // This has to follow clearDocument(), which would otherwise remove the new pair as well.
    makeDummySent();
}

void TUDocument::deleteAllTranslateArea() {
    if (TUPairView* view = pairView()) view->endEditing();
    // Only pairs in the grid list are cleared; a pair of the document that is not in the grid
    // keeps its text.
    for (const PairPtr& p : _pairsOfGrid) p->setTranslate(QString(), false);
}

void TUDocument::deleteAllHeadEditArea() {
    if (TUPairView* view = pairView()) view->endEditing();
    for (const PairPtr& p : _pairsOfGrid) p->setHeadEdit(QString(), false);
}

void TUDocument::deleteAllTailEditArea() {
    if (TUPairView* view = pairView()) view->endEditing();
    for (const PairPtr& p : _pairsOfGrid) p->setTailEdit(QString(), false);
}

// lockClass selects which pairs change and lockType is what they are given: convertAllLock(2, 1)
// calls setLockWithType(1) on the grid pairs for which isEnglishTrnsLock() holds.
void TUDocument::convertAllLock(int lockClass, int lockType) {
    for (const PairPtr& p : _pairsOfGrid) {
        bool inClass = false;
        switch (lockClass) {
            case 1:
                inClass = p->isLock();
                break;
            case 2:
                inClass = p->isEnglishTrnsLock();
                break;
            default:
                // Every class other than 1 and 2 selects the pairs that carry neither lock.
                inClass = !p->isLock() && !p->isEnglishTrnsLock();
                break;
        }
        if (inClass) p->setLockWithType(lockType);
    }
}
