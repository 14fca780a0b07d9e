#pragma once
// The translation server's manager of one document (or the process-wide one): the engines
// of this installation's language pairs that the server offers, the server dictionaries of
// each in the document's settings, engine selection, and the server calls with their one
// retry and their one alert.
//
//   SoapTranManager::setFactory([](TRDocPreference& p) {
//       return std::make_unique<wb::webaids::TRSoapTranManager>(&p);
//   });
//
// Engine records are dictionaries keyed by the STM…Key constants below; the dictionary
// preference is the section "TRMultiLangDictionary": per usable signature, the array of that
// engine's dictionary records with their use flags.
//
// Thread safety: main thread only (every call blocks it for the length of the server call,
// bounded by the time-outs).

#include <QStringList>
#include <memory>
#include <optional>

#include "wb/plist.h"
#include "wb/server_services.h"
#include "wb/webaids/server/soap_trn_base.h"

namespace wb::webaids {

inline constexpr char STMEngineIDKey[] = "STMEngineIDKey";
inline constexpr char STMEngineTitleKey[] = "STMEngineTitleKey";
inline constexpr char STMEngineFromKey[] = "STMEngineFromKey";
inline constexpr char STMEngineToKey[] = "STMEngineToKey";
inline constexpr char STMEngineFlagsKey[] = "STMEngineFlagsKey";
inline constexpr char STMEngineSignatureKey[] = "STMEngineSignatureKey";
inline constexpr char STMEngineDicInfoKey[] = "STMEngineDicInfoKey";
inline constexpr char STMEngineDicIDKey[] = "STMEngineDicIDKey";
inline constexpr char STMEngineDicTypeKey[] = "STMEngineDicTypeKey";
inline constexpr char STMEngineDicDisplayKey[] = "STMEngineDicDisplayKey";
inline constexpr char STMEngineDicUseKey[] = "STMEngineDicUseKey";

// The engine flag that marks an engine this client may use.
inline constexpr int kUsableEngineFlag = 0x400;
// Sent in place of a text that holds nothing but spaces.
inline constexpr char kNonTranslationMarker[] = "QX_SOAP_NON_TRANSLATION_TEXT";

// A preference dictionary record made from a server dictionary record: id, type and display
// name copied, the use flag YES exactly when the type is 1. Null for null.
wb::PlistValue makeDicInfoForPreference(const wb::PlistValue& serverRecord);
// Whether the two lists hold the same strings, each as often (compared sorted).
bool isSameStringElementArray(QStringList a, QStringList b);

class TRSoapTranManager : public SoapTranManager {
public:
    // pref: the owning document's preference, not owned (may be null: no preference to keep).
    // signatures: the list of this installation's engine signatures (defaults to the resource).
    explicit TRSoapTranManager(TRDocPreference* pref,
                               std::optional<QStringList> signatures = engineSignatureArray());
    ~TRSoapTranManager() override;

    // The client, for settings such as the answer cap.
    SoapTrnBase& client() { return *client_; }

    bool createAvailableEngineInfoList() override;
    QList<wb::PlistDict> usableEngineInfoList() const;
    // The server's engines with the usable flag, as engine records; nullopt on failure (after
    // the alert) or when the server offers none.
    std::optional<QList<wb::PlistDict>> allEngineInfoList();
    // The usable engines' signatures in order; empty while there is no usable list.
    QStringList allEngineSignature() override;
    int indexOfSignature(const QString& signature) const;
    std::optional<QString> signatureAtIndex(int index) const;
    std::optional<QStringList> allDicIDListAtIndex(int index) const;
    std::optional<QStringList> allDicNameListAtIndex(int index) const;
    std::optional<QStringList> allDicIDListWithSignature(const QString& signature) const;

    bool hasDictionaryPreference() const;
    bool isValidDictionaryPreference() override;
    void setupDefaultDictionaryPreference() override;
    wb::PlistValue defaultDictionaryPreference() override;
    QString stringPrefDictionariesAtIndex(int index) const;

    // NO for an unknown signature, and when the server refuses the selection.
    bool setupEngineWithSignature(const QString& signature) override;
    bool testEcho() override;

    std::optional<QString> translateText(const QString& text) override;
    std::optional<QString> translateHTMLString(const std::optional<QString>& html,
                                               const std::optional<QString>& url, bool displayBoth);
    std::optional<QString> translateHTMLData(const std::optional<QByteArray>& html,
                                             const std::optional<QString>& url, bool displayBoth);
    std::optional<QStringList> translateTextArray(const QStringList& texts);
    std::optional<QStringList> divideSentence(const QString& text);
    // One list of sentences per text; nullopt (after the alert) when the server's answer does
    // not hold one list of ranges per text.
    std::optional<QList<QStringList>> divideSentenceArray(const QStringList& texts) override;

    // Shows the one alert of a failed call (at most one on screen at a time).
    static void showSoapAlert(int code);
    // The alert's detail text for a code (after "Error %d").
    static QString soapErrorDetail(int code);

private:
    std::optional<QString> translateHTMLBytes(const QByteArray& html, const QString& url,
                                              bool displayBoth);
    std::optional<QList<wb::PlistDict>> usable_;
    std::optional<QStringList> signatures_;
    TRDocPreference* pref_;
    std::unique_ptr<SoapTrnBase> client_;
};

}  // namespace wb::webaids
