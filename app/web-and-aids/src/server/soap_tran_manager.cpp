/*
 * Gives the application translation, sentence division and engine selection on top of the blocking
 * SoapTrnBase client, turning its numeric codes into alerts and its bytes into QString.
 * createAvailableEngineInfoList fills usable_, which the index, signature and engine set-up
 * methods read, so it has to succeed before an engine can be chosen. setupEngineWithSignature then
 * selects an engine on the server, and the translation and division methods go through
 * callWithRetry. Absent results come back as nullopt. Dictionary choices are kept in pref_ under
 * one section, keyed by signature.
 */
#include "wb/webaids/server/soap_tran_manager.h"

#include <algorithm>

#include "wb/alert.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trdocpreference.h"
#include "wb/trprogress.h"

namespace wb::webaids {

namespace {

constexpr char kDictionarySection[] = "TRMultiLangDictionary";
constexpr char kSystemDictionaries[] = "SYSTEM";

QByteArray toUtf8(const QString& text) {
    // A text with broken surrogates cannot be converted: it goes as an empty string.
    QByteArray bytes = text.toUtf8();
    // A lone surrogate does not survive the way to UTF-8 and back, so the decoded bytes differ
    // from the text and reveal it.
    return QString::fromUtf8(bytes) == text ? bytes : QByteArray();
}

// Validity is checked first because QString::fromUtf8 puts replacement characters in place of bad
// bytes and reports nothing. Empty input is valid and gives an empty string, not nullopt.
std::optional<QString> fromUtf8(const QByteArray& bytes) {
    if (!QUtf8StringView(bytes).isValidUtf8()) return std::nullopt;
    return QString::fromUtf8(bytes);
}

// "en" and "ja" give "en-ja". Both parts go into one arg() call, which fills the places in a
// single pass, so a percent sequence inside the first part is not taken for a place marker.
QString joinSignature(const QString& from, const QString& to) {
    return QStringLiteral("%1-%2").arg(from, to);
}

// The signature is stored next to the languages it is made of. indexOfSignature compares the
// stored one, while signatureOf joins the languages again, so both have to keep using
// joinSignature.
wb::PlistDict engineRecord(const SoapEngineInfo& info) {
    wb::PlistArray dictionaries;
    for (const SoapDicInfo& dic : info.dictionaries) {
        dictionaries.append(wb::PlistDict{{STMEngineDicIDKey, QString::fromUtf8(dic.id)},
                                          {STMEngineDicTypeKey, dic.type},
                                          {STMEngineDicDisplayKey, QString::fromUtf8(dic.name)}});
    }
    const QString from = QString::fromUtf8(info.from);
    const QString to = QString::fromUtf8(info.to);
    return wb::PlistDict{{STMEngineIDKey, QString::fromUtf8(info.id)},
                         {STMEngineTitleKey, QString::fromUtf8(info.title)},
                         {STMEngineFromKey, from},
                         {STMEngineToKey, to},
                         {STMEngineFlagsKey, info.flags},
                         {STMEngineSignatureKey, joinSignature(from, to)},
                         {STMEngineDicInfoKey, dictionaries}};
}

QString signatureOf(const wb::PlistDict& engine) {
    return joinSignature(engine.value(STMEngineFromKey).toString(),
                         engine.value(STMEngineToKey).toString());
}

// One field of every dictionary of the engine; nullopt when the engine has no dictionary list.
std::optional<QStringList> dicField(const wb::PlistDict& engine, const char* key) {
    const wb::PlistValue dics = engine.value(STMEngineDicInfoKey);
    if (!dics.isArray()) return std::nullopt;
    QStringList list;
    for (const wb::PlistValue& dic : dics.toArray())
        list.append(dic.toDict().value(key).toString());
    return list;
}

// The engine's dictionaries as the preference stores them.
wb::PlistArray preferenceRecords(const wb::PlistDict& engine) {
    wb::PlistArray records;
    for (const wb::PlistValue& dic : engine.value(STMEngineDicInfoKey).toArray())
        records.append(makeDicInfoForPreference(dic));
    return records;
}

// The text's sentences at the server's ranges (UTF-16 offsets); a range past the end is skipped.
QStringList sentencesInRanges(const QString& text, const QList<SoapSentenceRange>& ranges) {
    QStringList sentences;
    for (const SoapSentenceRange& r : ranges) {
        // The sum is made in 64 bits, as location 4294967295 plus length 2 would wrap to 1 in
        // 32-bit unsigned arithmetic and pass the test. For a text of 10 units, 8 plus 2 is kept
        // and 8 plus 3 is skipped; a skipped range leaves no gap in the result.
        if (qint64(r.location) + r.length <= text.size())
            sentences.append(text.mid(r.location, r.length));
    }
    return sentences;
}

// Runs a call, once more after -1 (logging the second result), and shows the alert for any
// other failure. True when the call succeeded.
template <typename Call>
bool callWithRetry(const char* operation, Call&& call) {
    int result = call();
    if (result == -1) {
        // The callable runs again with the same captured arguments. The log line is written even
        // if this try succeeds, and a second -1 is shown to the user like other failures.
        result = call();
        wb::systemLog(QStringLiteral("--- %1 Soap Error Retry!! result=%2")
                          .arg(QLatin1String(operation))
                          .arg(result));
    }
    if (result != 0) {
        TRSoapTranManager::showSoapAlert(result);
        return false;
    }
    return true;
}

bool sAlertShowing = false;

}  // namespace

// The use flag starts as true for type 1 and as false for other types. Input that is not a
// dictionary gives a null value.
wb::PlistValue makeDicInfoForPreference(const wb::PlistValue& serverRecord) {
    if (!serverRecord.isDict()) return wb::PlistValue();
    const wb::PlistDict record = serverRecord.toDict();
    const qint64 type = record.value(STMEngineDicTypeKey).toInt();
    return wb::PlistDict{{STMEngineDicIDKey, record.value(STMEngineDicIDKey)},
                         {STMEngineDicTypeKey, record.value(STMEngineDicTypeKey)},
                         {STMEngineDicDisplayKey, record.value(STMEngineDicDisplayKey)},
                         {STMEngineDicUseKey, type == 1}};
}

// The lists are taken by value so that sorting leaves the caller's order alone: ["b","a"] and
// ["a","b"] count as equal.
bool isSameStringElementArray(QStringList a, QStringList b) {
    // Compared sorted: ["a","a"] and ["a","b"] are not the same strings.
    if (a.size() != b.size()) return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

TRSoapTranManager::TRSoapTranManager(TRDocPreference* pref, std::optional<QStringList> signatures)
    : signatures_(std::move(signatures)), pref_(pref), client_(std::make_unique<SoapTrnBase>()) {}

TRSoapTranManager::~TRSoapTranManager() = default;

// Asks the server anew and leaves usable_ alone. A failed call shows an alert, an empty server
// list gives nullopt silently, and a list in which no engine carries the usable flag gives an
// empty list rather than nullopt.
std::optional<QList<wb::PlistDict>> TRSoapTranManager::allEngineInfoList() {
    if (!client_) return std::nullopt;
    QList<SoapEngineInfo> engines;
    const int result = client_->GetEngineInfoList(engines, kUsableEngineFlag);
    if (result != 0) {
        showSoapAlert(result);
        return std::nullopt;
    }
    if (engines.isEmpty()) return std::nullopt;
    QList<wb::PlistDict> records;
    for (const SoapEngineInfo& info : engines) {
        if (info.flags & kUsableEngineFlag) records.append(engineRecord(info));
    }
    return records;
}

// Goes through the wanted signatures in their own order, which fixes the order of usable_ and
// thereby the indexes that the other methods accept. On failure usable_ keeps what it held before,
// so a failed refresh does not empty it.
bool TRSoapTranManager::createAvailableEngineInfoList() {
    // The server's list as it came, the unusable engines too: an engine without the usable
    // flag still hides a later engine of its signature.
    if (!client_) return false;
    QList<SoapEngineInfo> engines;
    const int result = client_->GetEngineInfoList(engines, kUsableEngineFlag);
    if (result != 0) {
        showSoapAlert(result);
        return false;
    }
    if (engines.isEmpty()) return false;
    QList<wb::PlistDict> found;
    const QStringList signatures = signatures_.value_or(QStringList());
    for (const QString& signature : signatures) {
        for (const SoapEngineInfo& info : engines) {
            if (joinSignature(QString::fromUtf8(info.from), QString::fromUtf8(info.to)) !=
                signature) {
                continue;
            }
            if (info.flags & kUsableEngineFlag) found.append(engineRecord(info));
            // Ends the search at the first match, usable or not. With engine A (en-ja, flag not
            // set) before engine B (en-ja, flag set), nothing is added for en-ja.
            break;
        }
    }
    if (found.isEmpty()) {
        wb::systemLog(QStringLiteral("createAvailableEngineInfoList [usableEngineInfoArray "
                                     "count]=%1, engineSignatureCount=%2")
                          .arg(0)
                          .arg(signatures.size()));
        return false;
    }
    usable_ = found;
    return true;
}

QList<wb::PlistDict> TRSoapTranManager::usableEngineInfoList() const {
    return usable_.value_or(QList<wb::PlistDict>());
}

QStringList TRSoapTranManager::allEngineSignature() {
    if (!usable_) return {};
    QStringList list;
    for (const wb::PlistDict& engine : *usable_) list.append(signatureOf(engine));
    return list;
}

// Gives the first match or -1. A null signature is turned away, while an empty one is searched for
// like other text.
int TRSoapTranManager::indexOfSignature(const QString& signature) const {
    if (!usable_ || signature.isNull()) return -1;
    for (qsizetype i = 0; i < usable_->size(); ++i) {
        if (usable_->at(i).value(STMEngineSignatureKey).toString() == signature)
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<QString> TRSoapTranManager::signatureAtIndex(int index) const {
    if (!usable_ || index < 0 || index >= usable_->size()) return std::nullopt;
    return signatureOf(usable_->at(index));
}

// nullopt covers three cases: no usable list, an index out of range, and an engine record without
// a dictionary list. An engine whose dictionary list is empty gives an empty list instead.
std::optional<QStringList> TRSoapTranManager::allDicIDListAtIndex(int index) const {
    if (!usable_ || index < 0 || index >= usable_->size()) return std::nullopt;
    return dicField(usable_->at(index), STMEngineDicIDKey);
}

std::optional<QStringList> TRSoapTranManager::allDicNameListAtIndex(int index) const {
    if (!usable_ || index < 0 || index >= usable_->size()) return std::nullopt;
    return dicField(usable_->at(index), STMEngineDicDisplayKey);
}

std::optional<QStringList> TRSoapTranManager::allDicIDListWithSignature(
    const QString& signature) const {
    const int index = indexOfSignature(signature);
    if (index < 0) return std::nullopt;
    return allDicIDListAtIndex(index);
}

// The null test on pref_ comes first. isValidDictionaryPreference relies on it and uses pref_
// without a test of its own.
bool TRSoapTranManager::hasDictionaryPreference() const {
    return pref_ && !pref_->objectForSection(QLatin1String(kDictionarySection)).isNull();
}

// The stored section is valid when its keys are exactly the usable signatures and the dictionary
// IDs under each key are those of the engine, order aside. Names, types and use flags are not
// compared. A signature left over from an earlier set-up makes the counts differ and the result
// false. Without a usable list, nothing but an empty section passes.
bool TRSoapTranManager::isValidDictionaryPreference() {
    if (!hasDictionaryPreference()) return false;
    const wb::PlistValue section = pref_->objectForSection(QLatin1String(kDictionarySection));
    if (!section.isDict()) return false;
    const wb::PlistDict entries = section.toDict();
    if (!isSameStringElementArray(entries.keys(), allEngineSignature())) return false;
    for (const QString& signature : entries.keys()) {
        QStringList ids;
        for (const wb::PlistValue& record : entries.value(signature).toArray())
            ids.append(record.toDict().value(STMEngineDicIDKey).toString());
        if (!isSameStringElementArray(ids,
                                      allDicIDListWithSignature(signature).value_or(QStringList())))
            return false;
    }
    return true;
}

wb::PlistValue TRSoapTranManager::defaultDictionaryPreference() {
    wb::PlistArray all;
    for (const wb::PlistDict& engine : usableEngineInfoList()) all.append(preferenceRecords(engine));
    return all;
}

// Writes the layout that isValidDictionaryPreference reads: one list of dictionary records per
// usable engine, under its signature.
void TRSoapTranManager::setupDefaultDictionaryPreference() {
    if (!pref_) return;
    // Entries of signatures no longer usable stay in the section.
    for (const wb::PlistDict& engine : usableEngineInfoList())
        pref_->setObject(preferenceRecords(engine), QLatin1String(kDictionarySection),
                         signatureOf(engine));
}

QString TRSoapTranManager::stringPrefDictionariesAtIndex(int) const {
    return QLatin1String(kSystemDictionaries);
}

// Selects an engine on the server by its ID and target language. It looks the signature up in
// usable_, so it returns false while that list has not been made. Failures give false without an
// alert, unlike in the translation methods.
bool TRSoapTranManager::setupEngineWithSignature(const QString& signature) {
    if (signature.isEmpty() || !client_) return false;
    const int index = indexOfSignature(signature);
    if (index < 0) return false;
    const wb::PlistDict& engine = usable_->at(index);
    const QString id = engine.value(STMEngineIDKey).toString();
    if (id.isEmpty()) {
        wb::systemLog(
            QStringLiteral("setupEngineWithSignature() eid Empty!! signatre = %1").arg(signature));
    }
    // The server's refusal makes the selection fail here rather than at the next call.
    return client_->SetupEngine(toUtf8(id), toUtf8(engine.value(STMEngineToKey).toString()),
                                kSystemDictionaries) == 0;
}

// A single try: a lost connection (-1) shows the alert at once here, where callWithRetry would
// repeat the call.
bool TRSoapTranManager::testEcho() {
    if (!client_) return false;
    const int result = client_->TestEcho();
    if (result == 0) return true;
    showSoapAlert(result);
    return false;
}

// A null text is refused, but an empty one is sent. The text is converted once, outside the
// callable, so a retry sends the same bytes. An answer that is not valid UTF-8 gives nullopt
// without an alert, since the call itself succeeded.
std::optional<QString> TRSoapTranManager::translateText(const QString& text) {
    if (text.isNull() || !client_) return std::nullopt;
    QByteArray result;
    const QByteArray bytes = toUtf8(text);
    if (!callWithRetry("translateText", [&] { return client_->TranslateText(bytes, result); }))
        return std::nullopt;
    return fromUtf8(result);
}

// Shared end of translateHTMLString and translateHTMLData; a retry of either is logged under the
// first name. The page is handed on as the bytes it came in, and just the URL is converted.
std::optional<QString> TRSoapTranManager::translateHTMLBytes(const QByteArray& html,
                                                             const QString& url, bool displayBoth) {
    if (!client_) return std::nullopt;
    QByteArray result;
    const QByteArray urlBytes = toUtf8(url);
    if (!callWithRetry("translateHTMLString", [&] {
            return client_->TranslateHTML(urlBytes, html, result, displayBoth ? 1 : 0);
        })) {
        return std::nullopt;
    }
    return fromUtf8(result);
}

std::optional<QString> TRSoapTranManager::translateHTMLString(const std::optional<QString>& html,
                                                              const std::optional<QString>& url,
                                                              bool displayBoth) {
    if (!html || !url) return std::nullopt;
    return translateHTMLBytes(toUtf8(*html), *url, displayBoth);
}

std::optional<QString> TRSoapTranManager::translateHTMLData(const std::optional<QByteArray>& html,
                                                            const std::optional<QString>& url,
                                                            bool displayBoth) {
    if (!html || !url) return std::nullopt;
    return translateHTMLBytes(*html, *url, displayBoth);
}

std::optional<QStringList> TRSoapTranManager::translateTextArray(const QStringList& texts) {
    if (!client_) return std::nullopt;
    QList<QByteArray> sent;
    for (const QString& text : texts) sent.append(toUtf8(text));
    QList<QByteArray> results;
    if (!callWithRetry("translateTextArray",
                       [&] { return client_->TranslateTextArray(sent, results); })) {
        return std::nullopt;
    }
    if (results.isEmpty()) return std::nullopt;
    QStringList translations;
    for (const QByteArray& r : results) {
        std::optional<QString> t = fromUtf8(r);
        // One translation that is not valid UTF-8 discards the whole list, since leaving it out
        // would shift the later ones to other positions.
        if (!t) return std::nullopt;
        translations.append(*t);
    }
    return translations;
}

// The ranges count UTF-16 units, so the sentences are cut from text itself and not from the bytes
// that were sent. An answer without ranges gives nullopt; ranges that lie past the end give an
// empty list.
std::optional<QStringList> TRSoapTranManager::divideSentence(const QString& text) {
    if (text.isNull() || !client_) return std::nullopt;
    QList<SoapSentenceRange> ranges;
    const QByteArray bytes = toUtf8(text);
    if (!callWithRetry("divideSentence", [&] { return client_->DivideSentence(bytes, ranges); }))
        return std::nullopt;
    if (ranges.isEmpty()) return std::nullopt;
    return sentencesInRanges(text, ranges);
}

// A text that is empty or made of spaces is held back, and a marker takes its place so that
// positions still match. For ["Hi. Yo.", "  "], with ranges 0+3 and 4+3 for the first text, the
// result is [["Hi.", "Yo."], ["  "]].
std::optional<QList<QStringList>> TRSoapTranManager::divideSentenceArray(const QStringList& texts) {
    if (!client_) return std::nullopt;
    QList<QByteArray> sent;
    QList<bool> held;
    for (const QString& text : texts) {
        QString compact = text;
        // Just the plain space is removed, so a text of tabs or line breaks is sent to the server.
        compact.remove(QLatin1Char(' '));
        held.append(compact.isEmpty());
        sent.append(compact.isEmpty() ? QByteArray(kNonTranslationMarker) : toUtf8(text));
    }
    QList<QList<SoapSentenceRange>> lists;
    if (!callWithRetry("divideSentenceArray",
                       [&] { return client_->DivideSentenceArray(sent, lists); })) {
        return std::nullopt;
    }
    if (lists.isEmpty()) return std::nullopt;
    // Answers are matched to texts by position: any other count would move sentences (and the
    // held-back texts) into other pairs.
    if (lists.size() != texts.size()) {
        showSoapAlert(6);
        return std::nullopt;
    }
    QList<QStringList> result;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        // The held-back text is its own one sentence, however many ranges came for it.
        result.append(held.at(i) ? QStringList{texts.at(i)}
                                 : sentencesInRanges(texts.at(i), lists.at(i)));
    }
    return result;
}

// Codes from 201 to 505 are taken as HTTP statuses and share one message; they and 21 to 23 are
// followed by the common message. Other listed codes give their own text alone, and codes without
// an entry, such as 17 or -1, give the common message.
QString TRSoapTranManager::soapErrorDetail(int code) {
    static const QHash<int, const char*> keys = {
        {1, "SOAP_CLI_FAULT"},
        {2, "SOAP_SVR_FAULT"},
        {3, "SOAP_TAG_MISMATCH"},
        {4, "SOAP_TYPE"},
        {5, "SOAP_SYNTAX_ERROR"},
        {6, "SOAP_NO_TAG"},
        {7, "SOAP_IOB"},
        {8, "SOAP_MUSTUNDERSTAND"},
        {9, "SOAP_NAMESPACE"},
        {10, "SOAP_USER_ERROR"},
        {11, "SOAP_FATAL_ERROR"},
        {12, "SOAP_FAULT"},
        {13, "SOAP_NO_METHOD"},
        {14, "SOAP_GET_METHOD"},
        {15, "SOAP_EOM"},
        {16, "SOAP_NULL"},
        {18, "SOAP_MISSING_ID"},
        {19, "SOAP_HREF"},
        {20, "SOAP_UDP_ERROR"},
        {21, "SOAP_TCP_ERROR"},
        {22, "SOAP_HTTP_ERROR"},
        {23, "SOAP_SSL_ERROR"},
        {24, "SOAP_ZLIB_ERROR"},
        {25, "SOAP_DIME_ERROR"},
        {26, "SOAP_DIME_HREF"},
        {27, "SOAP_DIME_MISMATCH"},
        {28, "SOAP_DIME_END"},
        {29, "SOAP_MIME_ERROR"},
        {30, "SOAP_MIME_HREF"},
        {31, "SOAP_MIME_END"},
        {32, "SOAP_VERSIONMISMATCH"},
        {33, "SOAP_PLUGIN_ERROR"},
        {34, "SOAP_DATAENCODINGUNKNOWN"},
        {35, "SOAP_REQUIRED"},
        {36, "SOAP_PROHIBITED"},
        {37, "SOAP_OCCURS"},
        {38, "SOAP_LENGTH"},
        {100, "SOAP_ECHO_ERROR"},
    };
    const QString table = QStringLiteral("SoapError");
    const QString common = wb::localizedString(table, QStringLiteral("SOAP_COMMON_ERROR_MESSAGE"));
    const bool http = code >= 201 && code <= 505;
    if (http || code == 21 || code == 22 || code == 23) {
        // A status such as 404 has no entry in keys, so the HTTP range names its key directly; 21
        // to 23 do have entries.
        const char* key = http ? "SOAP_HTTP_ERROR" : keys.value(code);
        return wb::localizedString(table, QLatin1String(key)) + QStringLiteral("\n\n  ") + common;
    }
    if (const char* key = keys.value(code, nullptr))
        return wb::localizedString(table, QLatin1String(key));
    return common;
}

// Ends a running modal session before the warning goes up. A call made while an alert is showing
// returns without effect, so failures do not stack alerts on one another.
void TRSoapTranManager::showSoapAlert(int code) {
    if (sAlertShowing) return;
    sAlertShowing = true;
    const QString table = QStringLiteral("SoapError");
    if (TRModalSession::sharedModalSession().session()) TRModalSession::sharedModalSession().end();
    wb::Alert alert;
    alert.style = wb::Alert::Style::Warning;
    alert.message =
        wb::localizedString(table, QStringLiteral("Translation Server Communication Error"));
    // Both %d and %1 are replaced, so a localized text may use either: with code 22, "Error %d"
    // becomes "Error 22".
    alert.informativeText =
        wb::localizedString(table,
                            QStringLiteral("Translation Server Communication Error happened.\n")) +
        wb::localizedString(table, QStringLiteral("Error %d"))
            .replace(QLatin1String("%d"), QString::number(code))
            .replace(QLatin1String("%1"), QString::number(code)) +
        soapErrorDetail(code);
    alert.buttons = {wb::localizedString(table, QStringLiteral("confirm"))};
    wb::showAlert(alert);
    sAlertShowing = false;
}

}  // namespace wb::webaids
