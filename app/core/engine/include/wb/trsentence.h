#pragma once
// TRSentence: the stored translation record of one sentence. It holds a TRSData (the
// Shift-JIS original, translation and primary texts, the two phrase tables, the engine's
// analysis data, kind, status, type and form) and the dictionary attributes of the
// translation. Every pair owns one; the translation manager rewrites it on each
// translation; the document file stores its property-list form.
//
// Texts handed out in a TRText are cut to 2,048 bytes at a character boundary; analysis data
// is at most 64,000 bytes. A record may be moved but not copied (a copy that drops the
// analysis data is made explicitly with the TRSentence(const TRSentence*) constructor).
// Not thread-safe: one thread at a time (the engine lock serialises the translation
// manager's use).

#include <QByteArray>
#include <QList>
#include <QString>

#include "wb/attributed_text.h"
#include "wb/plist.h"
#include "wb/trbuffers.h"
#include "wb/trsdata.h"

// One dictionary-coloured stretch of the translation: the dictionary ID number of the words
// there and their character range. Not stored; rebuilt from the analysis data.
struct TRTranAttribute {
    int16_t dicID = 0;
    wb::TextRange range;
    friend bool operator==(const TRTranAttribute&, const TRTranAttribute&) = default;
};

class TRSentence {
public:
    // An empty record: all numbers 0, nothing present.
    TRSentence();
    // Three NUL-terminated Shift-JIS texts (null: absent) and two phrase tables (null:
    // absent), optionally with kind, status, type and form.
    TRSentence(const char* orig, const char* tran, const char* prim, const TRPhrase* origPhrase,
               const TRPhrase* tranPhrase);
    TRSentence(const char* orig, const char* tran, const char* prim, const TRPhrase* origPhrase,
               const TRPhrase* tranPhrase, uint16_t kind, uint16_t status, uint16_t type,
               uint16_t form);
    // Copies another record's three texts (each cut to 2,048 bytes), phrase tables, kind,
    // status, type and form; not its analysis data nor its attributes.
    explicit TRSentence(const TRSentence* other);
    // From a segmenter record: its three texts, status, kind and type (through setSData).
    explicit TRSentence(const TRSData* data);
    ~TRSentence();
    TRSentence(TRSentence&& other) noexcept;
    TRSentence& operator=(TRSentence&& other) noexcept;
    TRSentence(const TRSentence&) = delete;
    TRSentence& operator=(const TRSentence&) = delete;

    static TRSentence sentence() { return TRSentence(); }
    static TRSentence sentenceWithOrigText(const char* orig, const char* tran, const char* prim,
                                           const TRPhrase* origPhrase, const TRPhrase* tranPhrase) {
        return TRSentence(orig, tran, prim, origPhrase, tranPhrase);
    }
    static TRSentence sentenceWithSData(const TRSData* data) { return TRSentence(data); }
    // An empty record with the property-list form loaded into it.
    static TRSentence sentenceWithPropertyList(const wb::PlistDict& plist);

    // The record itself, for code that hands it on (read-only).
    const TRSData& sData() const { return data_; }

    // Numbers.
    void setTranKind(uint16_t kind) { data_._kind = kind; }
    uint16_t tranKind() const { return data_._kind; }
    void setTranStatus(uint16_t status) { data_._status = status; }
    uint16_t tranStatus() const { return data_._status; }
    void setTranType(uint16_t type) { data_._type = type; }
    uint16_t tranType() const { return data_._type; }
    void setTranForm(uint16_t form) { data_._form = form; }
    uint16_t tranForm() const { return data_._form; }

    // Texts. setXText: a NUL-terminated text (null makes it absent). setXTextBuffer: bytes and
    // their length (a NUL is appended). getXText: copies at most 2,048 bytes, cut at a
    // character boundary, and a NUL; returns the count (0 and "" when absent). xTextBuffer:
    // the stored bytes or null. setXString / xString: the text as Unicode (unicode2sjis /
    // sjis2unicode; "" when absent).
    void setOrigText(const char* text);
    void setOrigTextBuffer(const char* bytes, std::size_t length);
    int getOrigText(TRText text) const;
    int getOrigText(TRText text, TRPhrase* phrase) const;
    const char* origTextBuffer() const { return data_._origTextBuffer; }
    void setOrigString(const QString& text);
    QString origString() const;

    void setTranText(const char* text);
    void setTranTextBuffer(const char* bytes, std::size_t length);
    int getTranText(TRText text) const;
    int getTranText(TRText text, TRPhrase* phrase) const;
    const char* tranTextBuffer() const { return data_._tranTextBuffer; }
    void setTranString(const QString& text);
    QString tranString() const;

    void setPrimText(const char* text);
    void setPrimTextBuffer(const char* bytes, std::size_t length);
    int getPrimText(TRText text) const;
    const char* primTextBuffer() const { return data_._primTextBuffer; }
    void setPrimString(const QString& text);
    QString primString() const;

    // Phrase tables. setXPhrase: a TRPhrase (null, or a count of 0 or less, makes it absent).
    // setXPhraseBuffer: the stored form (count, then count entries; null makes it absent).
    // getXPhrase: copies the table out (count 0 when absent). setXPhraseData / xPhraseData:
    // the stored form as bytes in memory order (empty when absent); data from outside is
    // clamped to the entries present and to 32.
    void setOrigPhrase(const TRPhrase* phrase);
    void setOrigPhraseBuffer(const int16_t* stored);
    void getOrigPhrase(TRPhrase* phrase) const;
    void setOrigPhraseData(const QByteArray& data);
    QByteArray origPhraseData() const;

    void setTranPhrase(const TRPhrase* phrase);
    void setTranPhraseBuffer(const int16_t* stored);
    void getTranPhrase(TRPhrase* phrase) const;
    void setTranPhraseData(const QByteArray& data);
    QByteArray tranPhraseData() const;

    // Analysis data. setInfo: copies info->length bytes (at most 64,000; null makes it
    // absent). getInfo: copies at most 64,000 bytes into info and sets its length (0 when
    // absent); returns the length. setInfoData: the first length bytes of data (no more than
    // it holds). infoData: the stored bytes (empty when absent). setInfoBuffer: bytes and
    // length.
    void setInfo(const TRInfo* info);
    int getInfo(TRInfo* info) const;
    void setInfoData(const QByteArray& data, uint32_t length);
    QByteArray infoData() const;
    void setInfoBuffer(const unsigned char* bytes, uint32_t length);

    void setTranAttributes(const QList<TRTranAttribute>& attributes) { attributes_ = attributes; }
    const QList<TRTranAttribute>& tranAttributes() const { return attributes_; }

    // The property-list form: numbers that are not 0, texts and tables that are present.
    // With `borrowBuffers`, the phrase tables and analysis data refer to this sentence's
    // buffers instead of copies: only for a record used (written out) before the sentence
    // changes or goes.
    wb::PlistDict makePropertyListRep(bool borrowBuffers = false) const;
    // Sets each item whose key is present and leaves the others. Values of the wrong type are
    // ignored; phrase blocks and analysis data are clamped to the bytes present.
    void loadPropertyListRep(const wb::PlistDict& plist);

private:
    void setSData(const TRSData* data);
    void reset();

    TRSData data_{};
    QList<TRTranAttribute> attributes_;
};

// Property-list keys of a record (persistent format: do not change).
inline constexpr char kTRSentKind[] = "TRSentKind";
inline constexpr char kTRSentStatus[] = "TRSentStatus";
inline constexpr char kTRSentType[] = "TRSentType";
inline constexpr char kTRSentForm[] = "TRSentForm";
inline constexpr char kTRSentOrig[] = "TRSentOrig";
inline constexpr char kTRSentTran[] = "TRSentTran";
inline constexpr char kTRSentPrim[] = "TRSentPrim";
inline constexpr char kTRSentOrigPhrase[] = "TRSentOrigPhrase";
inline constexpr char kTRSentTranPhrase[] = "TRSentTranPhrase";
inline constexpr char kTRSentInfo[] = "TRSentInfo";
inline constexpr char kTRSentInfoLength[] = "TRSentInfoLength";

// XML property-list text (UTF-8) of a dictionary, as the document file stores records.
QString xmlDescription(const wb::PlistDict& dict);
// The property list parsed from XML text; a null value when malformed.
wb::PlistValue xmlPropertyList(const QString& xml);
