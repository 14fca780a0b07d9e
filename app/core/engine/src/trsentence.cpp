/*
 * Wraps one TRSData record as an object that owns its buffers: a sentence's texts in Shift JIS,
 * phrase tables, analysis data and four numbers. Setters and getters go through the buffer
 * functions of trsdata, converting to and from QString where asked. For storage, the record is
 * turned into a property-list dictionary holding just the fields that are set, and loading fills
 * in the fields it finds there, so a round trip through a new sentence keeps absent fields absent.
 */
#include "wb/trsentence.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "wb/plist_xml.h"
#include "wb/textconv.h"

namespace {

// Null removes the text, while an empty string is stored as an empty text; the property list keeps
// the two apart.
void storeText(char** field, const char* text) {
    if (text) {
        setTextBuffer(field, text, std::strlen(text));
    } else {
        freeTextBuffer(field);
    }
}

void storeString(char** field, const QString& text) {
    const QByteArray bytes = unicode2sjis(text);
    // The converted bytes end with a NUL that is not part of the text, hence size() - 1;
    // setTextBuffer adds its own.
    setTextBuffer(field, bytes.constData(), static_cast<std::size_t>(bytes.size() - 1));
}

QString textString(const char* field) {
    return field ? sjis2unicode(field, static_cast<qsizetype>(std::strlen(field))) : QString("");
}

// The phrase positions are copied as stored, even when the text had to be cut, so they can lie
// beyond the returned byte count.
int getTextAndPhrase(TRText text, TRPhrase* phrase, const char* field, const int16_t* table) {
    const int n = getTextBuffer(text, field);
    if (phrase) getPhraseBuffer(phrase, table);
    return n;
}

void storeStoredPhrase(int16_t** field, const int16_t* stored) {
    if (!stored) {
        freePhraseBuffer(field);
        return;
    }
    // Goes through a local table, which caps the count at kTRPhraseMax and lets `stored` be the
    // field's own buffer: it is read in full before setPhraseBuffer frees it.
    TRPhrase phrase{};
    getPhraseBuffer(&phrase, stored);
    setPhraseBuffer(field, &phrase);
}

// The bytes are the int16_t values as they lie in memory, so the data has the machine's byte
// order.
QByteArray phraseBytes(const int16_t* field) {
    const std::size_t n = phraseDataLength(field);
    return n ? QByteArray(reinterpret_cast<const char*>(field), static_cast<qsizetype>(n))
             : QByteArray();
}

// The record's keys as strings made once: records are made and read by the tens of
// thousands, and each set or look-up would otherwise build its key anew.
const QString& sentKey(const char* key) {
    static const std::array<std::pair<const char*, QString>, 11> keys{{
        {kTRSentKind, QLatin1String(kTRSentKind)},
        {kTRSentStatus, QLatin1String(kTRSentStatus)},
        {kTRSentType, QLatin1String(kTRSentType)},
        {kTRSentForm, QLatin1String(kTRSentForm)},
        {kTRSentOrig, QLatin1String(kTRSentOrig)},
        {kTRSentTran, QLatin1String(kTRSentTran)},
        {kTRSentPrim, QLatin1String(kTRSentPrim)},
        {kTRSentOrigPhrase, QLatin1String(kTRSentOrigPhrase)},
        {kTRSentTranPhrase, QLatin1String(kTRSentTranPhrase)},
        {kTRSentInfo, QLatin1String(kTRSentInfo)},
        {kTRSentInfoLength, QLatin1String(kTRSentInfoLength)},
    }};
    // Compares contents, not addresses, so a key from another copy of the constant is found as
    // well.
    for (const auto& [k, s] : keys) {
        if (std::strcmp(k, key) == 0) return s;
    }
    // A key outside the table shares one string per thread: the reference holds only until the
    // next such key on that thread.
    thread_local QString other;
    other = QLatin1String(key);
    return other;
}

// The bytes of a buffer, copied or (when borrowing) referred to in place.
QByteArray bufferBytes(const void* bytes, std::size_t length, bool borrow) {
    if (!length) return QByteArray();
    const auto* p = static_cast<const char*>(bytes);
    // fromRawData copies nothing, so a borrowed array is valid only while the record keeps that
    // buffer unchanged.
    return borrow ? QByteArray::fromRawData(p, static_cast<qsizetype>(length))
                  : QByteArray(p, static_cast<qsizetype>(length));
}

void storeNumber(wb::PlistDict& plist, const char* key, uint16_t value) {
    // Zero is left out; loadNumber then finds no number and leaves the field alone, which in a new
    // sentence is zero already.
    if (value) plist.set(sentKey(key), static_cast<qint64>(value));
}

void loadNumber(const wb::PlistDict& plist, const char* key, uint16_t* field) {
    const wb::PlistValue v = plist.value(sentKey(key));
    // Keeps the low 16 bits: 65537 would be read as 1.
    if (v.isNumber()) *field = static_cast<uint16_t>(v.toInt());
}

}  // namespace

TRSentence::TRSentence() = default;

TRSentence::TRSentence(const char* orig, const char* tran, const char* prim,
                       const TRPhrase* origPhrase, const TRPhrase* tranPhrase) {
    setOrigText(orig);
    setTranText(tran);
    setPrimText(prim);
    setOrigPhrase(origPhrase);
    setTranPhrase(tranPhrase);
}

TRSentence::TRSentence(const char* orig, const char* tran, const char* prim,
                       const TRPhrase* origPhrase, const TRPhrase* tranPhrase, uint16_t kind,
                       uint16_t status, uint16_t type, uint16_t form)
    : TRSentence(orig, tran, prim, origPhrase, tranPhrase) {
    data_._kind = kind;
    data_._status = status;
    data_._type = type;
    data_._form = form;
}

// Copies by way of a TRText, so texts longer than kTRTextCut are shortened at a character
// boundary. The analysis data and the attributes are not taken over.
TRSentence::TRSentence(const TRSentence* other) {
    if (!other) return;
    TRText text;
    other->getOrigText(text);
    // getOrigText gives "" for a missing text too; without this test the copy would hold an empty
    // text where the other has none.
    if (other->origTextBuffer()) setOrigText(text);
    other->getTranText(text);
    if (other->tranTextBuffer()) setTranText(text);
    other->getPrimText(text);
    if (other->primTextBuffer()) setPrimText(text);
    setOrigPhraseBuffer(other->data_._origPhraseBuffer);
    setTranPhraseBuffer(other->data_._tranPhraseBuffer);
    data_._kind = other->data_._kind;
    data_._status = other->data_._status;
    data_._type = other->data_._type;
    data_._form = other->data_._form;
}

TRSentence::TRSentence(const TRSData* data) { setSData(data); }

TRSentence::~TRSentence() { reset(); }

// The source is left with an empty record, so its destructor frees nothing that now belongs to
// this one.
TRSentence::TRSentence(TRSentence&& other) noexcept
    : data_(std::exchange(other.data_, TRSData{})), attributes_(std::move(other.attributes_)) {}

TRSentence& TRSentence::operator=(TRSentence&& other) noexcept {
    // Without this test a self-move would free the buffers it is about to take.
    if (this != &other) {
        reset();
        data_ = std::exchange(other.data_, TRSData{});
        attributes_ = std::move(other.attributes_);
    }
    return *this;
}

// Frees the buffers and zeroes the numbers, leaving a record that can be filled again or
// destroyed. The attributes stay; move assignment replaces them itself.
void TRSentence::reset() {
    freeTextBuffer(&data_._origTextBuffer);
    freeTextBuffer(&data_._tranTextBuffer);
    freeTextBuffer(&data_._primTextBuffer);
    freePhraseBuffer(&data_._origPhraseBuffer);
    freePhraseBuffer(&data_._tranPhraseBuffer);
    freeInfoBuffer(&data_._infoBuffer, &data_._infoBufferLength);
    data_ = TRSData{};
}

// Merges by the rules of the global setSData: empty texts and zero numbers in `data` leave this
// sentence's values. The form, the phrase tables and the analysis data are not passed on.
void TRSentence::setSData(const TRSData* data) {
    if (!data) return;
    ::setSData(&data_, data->_origTextBuffer, data->_tranTextBuffer, data->_status, data->_kind,
               data->_type, data->_primTextBuffer);
}

TRSentence TRSentence::sentenceWithPropertyList(const wb::PlistDict& plist) {
    TRSentence s;
    s.loadPropertyListRep(plist);
    return s;
}

// ---- Texts ----

void TRSentence::setOrigText(const char* text) { storeText(&data_._origTextBuffer, text); }
void TRSentence::setTranText(const char* text) { storeText(&data_._tranTextBuffer, text); }
void TRSentence::setPrimText(const char* text) { storeText(&data_._primTextBuffer, text); }

// The bytes need no terminator. A NUL among them is stored, but the getters measure with strlen
// and stop there.
void TRSentence::setOrigTextBuffer(const char* bytes, std::size_t length) {
    setTextBuffer(&data_._origTextBuffer, bytes, length);
}
void TRSentence::setTranTextBuffer(const char* bytes, std::size_t length) {
    setTextBuffer(&data_._tranTextBuffer, bytes, length);
}
void TRSentence::setPrimTextBuffer(const char* bytes, std::size_t length) {
    setTextBuffer(&data_._primTextBuffer, bytes, length);
}

// Answers the bytes written without the terminator, after the cut at kTRTextCut; 0 for a missing
// or an empty text.
int TRSentence::getOrigText(TRText text) const {
    return getTextBuffer(text, data_._origTextBuffer);
}
int TRSentence::getTranText(TRText text) const {
    return getTextBuffer(text, data_._tranTextBuffer);
}
int TRSentence::getPrimText(TRText text) const {
    return getTextBuffer(text, data_._primTextBuffer);
}

int TRSentence::getOrigText(TRText text, TRPhrase* phrase) const {
    return getTextAndPhrase(text, phrase, data_._origTextBuffer, data_._origPhraseBuffer);
}
int TRSentence::getTranText(TRText text, TRPhrase* phrase) const {
    return getTextAndPhrase(text, phrase, data_._tranTextBuffer, data_._tranPhraseBuffer);
}

void TRSentence::setOrigString(const QString& text) { storeString(&data_._origTextBuffer, text); }
void TRSentence::setTranString(const QString& text) { storeString(&data_._tranTextBuffer, text); }
void TRSentence::setPrimString(const QString& text) { storeString(&data_._primTextBuffer, text); }
// Converts the whole stored text, without the cut that getOrigText makes.
QString TRSentence::origString() const { return textString(data_._origTextBuffer); }
QString TRSentence::tranString() const { return textString(data_._tranTextBuffer); }
QString TRSentence::primString() const { return textString(data_._primTextBuffer); }

// ---- Phrase tables ----

void TRSentence::setOrigPhrase(const TRPhrase* phrase) {
    setPhraseBuffer(&data_._origPhraseBuffer, phrase);
}
void TRSentence::setTranPhrase(const TRPhrase* phrase) {
    setPhraseBuffer(&data_._tranPhraseBuffer, phrase);
}
// Takes the packed form (count, then triples) and stores a copy; null removes the table.
void TRSentence::setOrigPhraseBuffer(const int16_t* stored) {
    storeStoredPhrase(&data_._origPhraseBuffer, stored);
}
void TRSentence::setTranPhraseBuffer(const int16_t* stored) {
    storeStoredPhrase(&data_._tranPhraseBuffer, stored);
}
void TRSentence::getOrigPhrase(TRPhrase* phrase) const {
    getPhraseBuffer(phrase, data_._origPhraseBuffer);
}
void TRSentence::getTranPhrase(TRPhrase* phrase) const {
    getPhraseBuffer(phrase, data_._tranPhraseBuffer);
}
void TRSentence::setOrigPhraseData(const QByteArray& data) {
    setPhraseData(&data_._origPhraseBuffer, data.constData(),
                  static_cast<std::size_t>(data.size()));
}
void TRSentence::setTranPhraseData(const QByteArray& data) {
    setPhraseData(&data_._tranPhraseBuffer, data.constData(),
                  static_cast<std::size_t>(data.size()));
}
QByteArray TRSentence::origPhraseData() const { return phraseBytes(data_._origPhraseBuffer); }
QByteArray TRSentence::tranPhraseData() const { return phraseBytes(data_._tranPhraseBuffer); }

// ---- Analysis data ----

void TRSentence::setInfo(const TRInfo* info) {
    if (!info) {
        freeInfoBuffer(&data_._infoBuffer, &data_._infoBufferLength);
        return;
    }
    // Capped here because info->data is read for that many bytes, and a larger length would run
    // past the array.
    setInfoBuffer(info->data, std::min<uint32_t>(info->length, kTRInfoSize));
}

// Without stored data only the length is set, to 0; info->data keeps its old content.
int TRSentence::getInfo(TRInfo* info) const {
    getInfoBuffer(info, data_._infoBuffer, data_._infoBufferLength);
    return static_cast<int>(info->length);
}

void TRSentence::setInfoData(const QByteArray& data, uint32_t length) {
    // The smallest of the three wins: length 10 with 4 bytes of data stores 4. A result of 0
    // removes the stored data.
    const auto n = std::min<std::size_t>(
        {static_cast<std::size_t>(length), static_cast<std::size_t>(data.size()), kTRInfoSize});
    setInfoBuffer(reinterpret_cast<const unsigned char*>(data.constData()),
                  static_cast<uint32_t>(n));
}

QByteArray TRSentence::infoData() const {
    if (!data_._infoBuffer) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(data_._infoBuffer),
                      static_cast<qsizetype>(data_._infoBufferLength));
}

// Replaces the data with a copy of at most kTRInfoSize bytes; null bytes or length 0 leave none.
void TRSentence::setInfoBuffer(const unsigned char* bytes, uint32_t length) {
    ::setInfoBuffer(&data_._infoBuffer, &data_._infoBufferLength, bytes,
                    std::min<uint32_t>(length, kTRInfoSize));
}

// ---- Property-list form ----

wb::PlistDict TRSentence::makePropertyListRep(bool borrowBuffers) const {
    // With borrowBuffers the phrase and analysis entries point into this record, so the dictionary
    // must be used up before the sentence is changed, moved from or destroyed. The texts are
    // converted strings and do not depend on it.
    wb::PlistDict plist;
    storeNumber(plist, kTRSentKind, data_._kind);
    storeNumber(plist, kTRSentStatus, data_._status);
    storeNumber(plist, kTRSentType, data_._type);
    storeNumber(plist, kTRSentForm, data_._form);
    if (data_._origTextBuffer) plist.set(sentKey(kTRSentOrig), origString());
    if (data_._tranTextBuffer) plist.set(sentKey(kTRSentTran), tranString());
    if (data_._primTextBuffer) plist.set(sentKey(kTRSentPrim), primString());
    if (data_._origPhraseBuffer) {
        plist.set(sentKey(kTRSentOrigPhrase),
                  bufferBytes(data_._origPhraseBuffer, phraseDataLength(data_._origPhraseBuffer),
                              borrowBuffers));
    }
    if (data_._tranPhraseBuffer) {
        plist.set(sentKey(kTRSentTranPhrase),
                  bufferBytes(data_._tranPhraseBuffer, phraseDataLength(data_._tranPhraseBuffer),
                              borrowBuffers));
    }
    if (data_._infoBuffer) {
        plist.set(sentKey(kTRSentInfo),
                  bufferBytes(data_._infoBuffer, data_._infoBufferLength, borrowBuffers));
        // Written beside the data, as loading limits the bytes it takes by this number.
        plist.set(sentKey(kTRSentInfoLength), static_cast<qint64>(data_._infoBufferLength));
    }
    return plist;
}

// Only entries of the expected type are taken; a missing or mistyped one leaves its field as it
// was. Loading into a used sentence therefore mixes old and new values, which is why
// sentenceWithPropertyList starts from a new one.
void TRSentence::loadPropertyListRep(const wb::PlistDict& plist) {
    loadNumber(plist, kTRSentKind, &data_._kind);
    loadNumber(plist, kTRSentStatus, &data_._status);
    loadNumber(plist, kTRSentType, &data_._type);
    loadNumber(plist, kTRSentForm, &data_._form);
    const auto text = [&](const char* key) { return plist.value(sentKey(key)); };
    if (text(kTRSentOrig).isString()) setOrigString(text(kTRSentOrig).toString());
    if (text(kTRSentTran).isString()) setTranString(text(kTRSentTran).toString());
    if (text(kTRSentPrim).isString()) setPrimString(text(kTRSentPrim).toString());
    if (text(kTRSentOrigPhrase).isData()) setOrigPhraseData(text(kTRSentOrigPhrase).toData());
    if (text(kTRSentTranPhrase).isData()) setTranPhraseData(text(kTRSentTranPhrase).toData());
    const wb::PlistValue info = text(kTRSentInfo);
    if (info.isData()) {
        // The length beside the data is not trusted beyond the bytes actually there.
        const QByteArray bytes = info.toData();
        const wb::PlistValue length = text(kTRSentInfoLength);
        // With 8 bytes present, a length of 20 gives 8 and one of -1 gives 0, which stores
        // nothing; without a length all 8 are taken.
        const qint64 n =
            length.isNumber() ? std::clamp<qint64>(length.toInt(), 0, bytes.size()) : bytes.size();
        setInfoData(bytes, static_cast<uint32_t>(n));
    }
}

// The text is a copy of its own, so a dictionary with borrowed buffers may be passed as long as
// its sentence is unchanged during the call.
QString xmlDescription(const wb::PlistDict& dict) {
    return QString::fromUtf8(wb::writePlistXml(wb::PlistValue(dict)));
}

wb::PlistValue xmlPropertyList(const QString& xml) { return wb::readPlistXml(xml.toUtf8()); }
