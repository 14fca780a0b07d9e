#include "wb/tudocument_file.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "wb/alert.h"
#include "wb/atomic_file.h"
#include "wb/edition.h"
#include "wb/large_page_slots.h"
#include "wb/parallel_for.h"
#include "wb/plist_xml.h"
#include "wb/server_services.h"
#include "wb/string_tables.h"
#include "wb/trdocpreference.h"
#include "wb/trprogress.h"
#include "wb/trsentence.h"
#include "wb/trstylemanager.h"
#include "wb/tudocument_context.h"

#include "translation_text_reader.h"

namespace {

QString key(const char* k) { return QLatin1String(k); }

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

QByteArray swapPhraseBlock(const QByteArray& block, bool toBigEndian) {
    const qsizetype n = block.size() / 2;
    QByteArray out(n * 2, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const uchar*>(block.constData());
    auto* o = reinterpret_cast<uchar*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (toBigEndian) {
            qToBigEndian(qFromUnaligned<quint16>(in + 2 * i), o + 2 * i);
        } else {
            qToUnaligned(qFromBigEndian<quint16>(in + 2 * i), o + 2 * i);
        }
    }
    return out;
}

// A boolean setting read from the file: booleans and numbers only.
bool flagValue(const wb::PlistValue& v) { return (v.isBoolean() || v.isNumber()) && v.toBool(); }

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), checked without
// building a string: a document file is large.
bool isValidUtf8(const QByteArray& data) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
        // ASCII eight bytes at a time.
        if (n - i >= 8) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t min;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            const uchar t = p[i + k];
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The text of a file: UTF-8 first; UTF-16 with its byte-order mark. Strict: a byte sequence
// that is not valid text is refused, never repaired.
std::optional<QByteArray> utf8Text(const QByteArray& data) {
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(
            data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::Stateless);
        const QString text = decoder(data.mid(2));
        if (decoder.hasError()) return std::nullopt;
        return text.toUtf8();
    }
    if (!isValidUtf8(data)) return std::nullopt;
    return data;
}

// One pair's record as the file stores it, its stored record brought in step with its texts
// beforehand (syncSentence). With `borrow`, the record refers to the pair's buffers (see
// TRSentence::makePropertyListRep): only for a record written out at once.
wb::PlistDict pairRecordOnSave(TUDocument& document, TUPair& pair, bool borrow) {
    static const QString origPhraseKey = key(kTRSentOrigPhrase);
    static const QString tranPhraseKey = key(kTRSentTranPhrase);
    static const QString bookmarkKey = key(kTRSentBookmarkFlag);
    wb::PlistDict record = pair.makePropertyListRepEx(&document, borrow);
    for (const QString* phraseKey : {&origPhraseKey, &tranPhraseKey}) {
        const wb::PlistValue block = record.value(*phraseKey);
        if (block.isData()) record.set(*phraseKey, phraseBlockToBigEndian(block.toData()));
    }
    record.set(bookmarkKey, pair.hasBookmark());
    return record;
}

// The pair records as the file stores them.
wb::PlistArray pairRecordsOnSave(TUDocument& document) {
    wb::PlistArray records;
    for (const TUDocument::PairPtr& pair : document.pairs()) {
        pair->syncSentence();
        records.append(pairRecordOnSave(document, *pair, false));
    }
    return records;
}

// Room for the text of a document file: a generous guess from the pairs' texts and analysis
// data (base64 with its line ends and indentation, about 1.5 bytes a byte).
qsizetype expectedFileSize(TUDocument& document) {
    qsizetype n = 64 * 1024;
    for (const TUDocument::PairPtr& pair : document.pairs()) {
        n += 1024 + 3 * (pair->originalString().length() + pair->translatedString().length() +
                         pair->headEditString().length() + pair->tailEditString().length());
        n += qsizetype(pair->sentence().sData()._infoBufferLength) * 3 / 2;
    }
    return n;
}

QString loadError(const QString& reason) {
    return QCoreApplication::translate("TUDocument", "The file is not a translation document: %1")
        .arg(reason);
}

class ProgressHostNone : public TRProgressViewHost {
public:
    void setProgressAnimeImages(const QList<QImage>&, double) override {}
    void startProgress(int, int, const QString&, int) override {}
    bool continueProgress() override { return true; }
    void endProgress() override {}
};

}  // namespace

QByteArray phraseBlockToBigEndian(const QByteArray& block) { return swapPhraseBlock(block, true); }
QByteArray phraseBlockFromBigEndian(const QByteArray& block) {
    return swapPhraseBlock(block, false);
}

wb::PlistDict documentInfo() {
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty()) name = wb::Edition::programName();
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) version = QStringLiteral(WB_VERSION);
    return wb::PlistDict{{QStringLiteral("TRApplicationName"), name},
                         {QStringLiteral("TRVersion"), version}};
}

wb::PlistDict propertyListForPairsOnSave(TUDocument& document) {
    return wb::PlistDict{{key(TRMultiSidePboardType), pairRecordsOnSave(document)},
                         {key(TRSideBitKey), 15}};
}

namespace {

QString dictionarySection() { return QStringLiteral("TRDictionary") + wb::Edition::suffix(); }
const QString kTemplateArrayKey = QStringLiteral("TRTemplateArray");
const QString kStyleDataKey = QStringLiteral("StyleData");

// The system dictionary is the installation's own: a saved list names it by its file name
// alone, not by this installation's folder, and each machine that opens the document finds
// its own (the list is corrected on reading). Changes `list` in place (a copy).
void nameSystemDictionaryNeutrally(wb::PlistDict list) {
    for (int n = 0;; ++n) {
        const wb::PlistValue entry =
            list.value(QStringLiteral("TRDic%1").arg(n, 2, 10, QLatin1Char('0')));
        if (!entry.isDict()) break;
        wb::PlistDict record = entry.toDict();
        if (record.value(QStringLiteral("TRKind")).toInt() != 1) continue;
        const QString path = record.value(QStringLiteral("TRPath")).toString();
        record.set(QStringLiteral("TRPath"), path.section(QLatin1Char('/'), -1));
    }
}

}  // namespace

std::pair<std::optional<wb::PlistDict>, std::optional<wb::PlistDict>> TUStyleOnSave(
    TUDocument& document) {
    const QString section = dictionarySection();
    std::optional<wb::PlistDict> values;
    wb::PlistValue list;
    if (const auto& v = document.pref().values()) {
        values = v->deepCopy();
        list = values->value(section);
        if (list.isDict()) nameSystemDictionaryNeutrally(list.toDict());
    }
    std::optional<wb::PlistDict> database;
    if (const auto& d = document.pref().styleTemplateDatabase()) {
        database = d->deepCopy();
        const wb::PlistValue templates = database->value(kTemplateArrayKey);
        if (templates.isArray()) {
            for (const wb::PlistValue& t : templates.toArray()) {
                if (!t.isDict()) continue;
                const wb::PlistValue data = t.toDict().value(kStyleDataKey);
                if (!data.isDict()) continue;
                wb::PlistDict styleData = data.toDict();
                const wb::PlistValue own = styleData.value(section);
                if (!own.isDict()) continue;
                nameSystemDictionaryNeutrally(own.toDict());
                if (list.isDict() && own == list) styleData.remove(section);
            }
        }
    }
    return {values, database};
}

namespace {

// The templates saved without a dictionary list take the document's.
void giveTemplatesTheDocumentsList(TUDocument& document) {
    const QString section = dictionarySection();
    const auto& values = document.pref().values();
    const auto& database = document.pref().styleTemplateDatabase();
    if (!values || !database) return;
    const wb::PlistValue list = values->value(section);
    const wb::PlistValue templates = database->value(kTemplateArrayKey);
    if (!list.isDict() || !templates.isArray()) return;
    for (const wb::PlistValue& t : templates.toArray()) {
        if (!t.isDict()) continue;
        const wb::PlistValue data = t.toDict().value(kStyleDataKey);
        if (data.isDict() && !data.toDict().contains(section))
            data.toDict().set(section, list.toDict().deepCopy());
    }
}

}  // namespace

namespace {

// The document's text written into `w`: the dictionary entry by entry, and each pair's record
// as it is made, so that the records of a large document are never held all at once. After
// each pair `drain` (when given) may take what is written so far; false from it stops.
bool writeTranslationText(TUDocument& document, wb::PlistXmlWriter& w,
                          const std::function<bool()>& drain) {
    auto set = [&w](const char* k, const wb::PlistValue& value) {
        w.key(key(k));
        w.value(value);
    };
    w.beginDict();
    set(TRDocumentInfoKey, documentInfo());
    set(TRDocumentTypeKey, QString::fromLatin1(TRTranslationDocumentType));
    const auto [values, database] = TUStyleOnSave(document);
    if (values) set(TRPreferenceKey, *values);
    if (database) set(TRStyleTemplateDatabaseKey, *database);
    set(TRUseMultiLanguageKey, document.useMultiLang());
    set(TRUseMultiLanguageEuroKey, document.useMultiLangEuro());
    set(TRUseMultiLanguageAsiaKey, document.useMultiLangAsia());
    if (const auto& signatures = SoapTranManager::engineSignatureArray();
        signatures && !signatures->isEmpty()) {
        const int index = document.indexOfLang();
        set(TRMultiLanguageSignatureKey,
            signatures->value(index >= 0 && index < signatures->size() ? index : 0));
    }
    set(TRUseVerifyTranslationKey, document.useVerifyTranslation());
    // Each pair's stored record is brought in step with its texts first. The pairs are
    // independent of each other, so this is shared out over the processors.
    const TUDocument::PairList& pairs = document.pairs();
    wb::parallelFor(pairs.size(), 128, [&pairs](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) pairs.at(i)->syncSentence();
    });
    w.key(key(TRMultiSidePboardType));
    w.beginArray();
    // Each record borrows its pair's buffers: it is written out before the next is made.
    for (const TUDocument::PairPtr& pair : pairs) {
        w.value(pairRecordOnSave(document, *pair, true));
        if (drain && !drain()) return false;
    }
    w.end();
    set(TRSideBitKey, 15);
    set(TRSideKey, 4);
    // Written also when no cell is being edited (the nil grid): readers drop a cell that
    // names no displayed pair.
    TUGrid grid = document.restorePositionGrid();
    wb::TextRange range = document.restorePositionRange();
    if (TUPairView* view = document.pairView()) {
        grid = view->editGrid();
        range = view->selectedRange();
    }
    set(TRRestorePositonGridXKey, qint64(grid.x));
    set(TRRestorePositonGridYKey, qint64(grid.y));
    set(TRRestorePositonRangeLocKey, qint64(range.location));
    set(TRRestorePositonRangeLenKey, qint64(range.length));
    w.end();
    return true;
}

}  // namespace

QByteArray translationFileDataForPairs(TUDocument& document) {
    wb::PlistXmlWriter w(expectedFileSize(document));
    writeTranslationText(document, w, {});
    return w.finish();
}

QByteArray dataRepresentationOfType(TUDocument& document, const QString& type) {
    if (type != QLatin1String(TRTranslationDocumentType)) return {};
    return translationFileDataForPairs(document);
}

namespace {

// A pair read from a file before the document takes it: all that does not depend on the
// document's settings, and the text the Asian modes keep beside the record.
struct LoadedPair {
    std::shared_ptr<TUPair> pair;
    QString asianText;  // null: none
};

// What a document file holds, read and checked before the document changes: the outer
// dictionary's entries and the pairs made from the records as they were read, so that the
// records of a large file are never held all at once.
struct LoadedFile {
    wb::PlistDict outer;  // every entry but the pairs' list
    bool hasPairs = false;
    std::vector<LoadedPair> pairs;
    qsizetype records = 0;
    int displayed = 0;
    // Records came after the maximum of displayed pairs (they are not read).
    bool beyondMax = false;
    // The Asian mode the pairs were read with.
    bool asian = false;

    void beginPairs() {
        hasPairs = true;
        pairs.clear();
        records = 0;
        displayed = 0;
        beyondMax = false;
    }

    // One pair record (this reader's own: it is changed in place).
    void addRecord(wb::PlistDict record) {
        static const QString origPhraseKey = key(kTRSentOrigPhrase);
        static const QString tranPhraseKey = key(kTRSentTranPhrase);
        static const QString origKey = key(kTRSentOrig);
        static const QString tranKey = key(kTRSentTran);
        ++records;
        if (displayed >= kTUMaxSentenceCount) {
            beyondMax = true;
            return;
        }
        for (const QString* phraseKey : {&origPhraseKey, &tranPhraseKey}) {
            const wb::PlistValue block = record.value(*phraseKey);
            if (block.isData()) record.set(*phraseKey, phraseBlockFromBigEndian(block.toData()));
        }
        // The pairs of a large file take tens of megabytes at once: from large pages.
        LoadedPair loaded{std::allocate_shared<TUPair>(wb::LargePageAllocator<TUPair>()),
                          QString()};
        loaded.pair->loadPropertyListRepEx(record, nullptr);
        if (asian) {
            const wb::PlistValue text = record.value(isJE() ? tranKey : origKey);
            if (text.isString()) loaded.asianText = text.toString();
        }
        if (!loaded.pair->isIgnore()) ++displayed;
        pairs.push_back(std::move(loaded));
    }
};

bool asianFlag(const wb::PlistDict& outer) {
    return flagValue(outer.value(key(TRUseMultiLanguageAsiaKey)));
}

// Reads a file in the layout this program writes record by record into *file; false (with
// *file unusable) for anything else.
bool readInOurLayout(TranslationTextReader& reader, LoadedFile* file) {
    const bool read = reader.read(
        &file->outer,
        [file] {
            // The records are read in the Asian mode the settings before them give (this
            // program writes the settings first); a file that turns it afterwards is read
            // the general way.
            file->asian = asianFlag(file->outer);
            file->beginPairs();
        },
        [file](wb::PlistDict&& record) { file->addRecord(std::move(record)); });
    return read && (!file->hasPairs || file->asian == asianFlag(file->outer));
}

// The checks every file passes before anything changes; false with *error.
bool checkOuter(const wb::PlistDict& d, QString* error) {
    const wb::PlistValue type = d.value(key(TRDocumentTypeKey));
    if (!type.isString() || type.toString() != QLatin1String(TRTranslationDocumentType)) {
        if (error) *error = loadError(QStringLiteral("no \"Translation Format\" type."));
        return false;
    }
    if (d.contains(key(TRMultiSidePboardType))) {
        if (error) *error = loadError(QStringLiteral("the pairs are not a list."));
        return false;
    }
    return true;
}

// Any file, read whole as a tree and checked; false with *error.
bool readGenerally(const QByteArray& data, LoadedFile* file, QString* error) {
    wb::PlistValue root;
    QString parseError;
    const std::optional<QByteArray> text = utf8Text(data);
    if (!text) {
        if (error) *error = loadError(QStringLiteral("the text is not UTF-8."));
        return false;
    }
    root = wb::readPlistXml(*text, &parseError);
    if (!root.isDict()) {
        if (error)
            *error = loadError(root.isNull() ? parseError : QStringLiteral("no dictionary."));
        return false;
    }
    file->outer = root.toDict();
    const wb::PlistValue contents = file->outer.value(key(TRMultiSidePboardType));
    if (contents.isArray()) file->outer.remove(key(TRMultiSidePboardType));
    if (!checkOuter(file->outer, error)) return false;
    if (!contents.isArray()) return true;
    wb::PlistArray records = contents.toArray();
    for (const wb::PlistValue& record : records) {
        if (!record.isDict()) {
            if (error) *error = loadError(QStringLiteral("a pair is not a dictionary."));
            return false;
        }
    }
    file->asian = asianFlag(file->outer);
    file->beginPairs();
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Each record is let go once its pair is made, so that the pairs take the memory
        // the records held instead of as much again.
        wb::PlistDict record = records.at(i).toDict();
        records.set(i, wb::PlistValue());
        file->addRecord(std::move(record));
    }
    return true;
}

// Steps 1 and 4 to 11 of a load: the document takes what was read.
bool takeLoadedFile(TUDocument& document, LoadedFile& file, QString* error) {
    // 1. The cancel flag; a second load of this document from the progress window's event
    // pass is refused.
    TRBusyGuard busy(&document);
    if (!busy.acquired()) {
        if (error) *error = QCoreApplication::translate("TUDocument", "The document is busy.");
        return false;
    }
    sg_bCancel = false;
    if (!checkOuter(file.outer, error)) return false;
    const wb::PlistDict& d = file.outer;

    // 4. Style values, then the dictionary settings they carry are checked before any
    // dictionary is opened.
    const wb::PlistValue preference = d.value(key(TRPreferenceKey));
    if (preference.isDict()) {
        document.pref().setValues(preference.toDict());
        if (TRDocumentDicManager* dic = document.dicManager()) {
            const wb::PlistValue info = d.value(key(TRDocumentInfoKey));
            dic->versionCheck(info.isDict() ? info.toDict() : wb::PlistDict());
            dic->dicCorrect();
        }
    }

    // 5. Templates.
    TRStyleManager& styles = document.styleManager();
    const wb::PlistValue database = d.value(key(TRStyleTemplateDatabaseKey));
    if (database.isDict()) {
        document.pref().setStyleTemplateDatabase(database.toDict());
        giveTemplatesTheDocumentsList(document);
        styles.complementStyleTemplateDatabase();
    } else {
        styles.changeStyleTemplateIndex(0);
        styles.syncWorkStyleDataToCurTemplate();
        styles.complementCurrentStyleData();
    }
    styles.applyCurrentStyleTemplate();

    // 6.-7. Multi-language and verify settings.
    document.setUseMultiLang(flagValue(d.value(key(TRUseMultiLanguageKey))));
    document.setUseMultiLangEuro(flagValue(d.value(key(TRUseMultiLanguageEuroKey))));
    document.setUseMultiLangAsia(flagValue(d.value(key(TRUseMultiLanguageAsiaKey))));
    int indexOfLang = 0;
    const wb::PlistValue signature = d.value(key(TRMultiLanguageSignatureKey));
    if (signature.isString()) {
        if (const auto& signatures = SoapTranManager::engineSignatureArray())
            indexOfLang = std::max<qsizetype>(0, signatures->indexOf(signature.toString()));
    }
    document.setIndexOfLang(indexOfLang);
    document.setUseVerifyTranslation(flagValue(d.value(key(TRUseVerifyTranslationKey))));

    // 8. Pairs.
    TUDocument::PairList read;
    if (file.hasPairs) {
        ProgressHostNone none;
        TRDocumentProgress progress(0, &none);
        progress.setTotalValue(int(std::min<qsizetype>(file.records, INT_MAX)));
        progress.setTitle(wb::localizedString(QStringLiteral("Message"),
                                              QStringLiteral("Title of Data Loading")));
        progress.setMessage(wb::localizedString(QStringLiteral("Message"),
                                                QStringLiteral("Message of Data Loading")));
        progress.setStepValue(1);
        progress.setEffectiveValue(200);
        progress.startProgress();
        const bool asian = document.useMultiLangAsia();
        bool stopped = false;
        // The attributes come from each pair's own analysis data. With several processors
        // they are decoded for all the pairs read at once, shared out over them; with one,
        // each pair's as it is read, while its data is still in the processor's caches.
        QList<TRSentence*> analysed;
        const qsizetype attributeBatch =
            wb::usableProcessorCount() > 1 ? std::numeric_limits<qsizetype>::max() : 1;
        TRDocumentTranManager* const tran = document.tranManager();
        auto decodeAttributes = [&] {
            if (tran && !analysed.isEmpty()) tran->setTranAttributesWithSentences(analysed);
            analysed.clear();
        };
        read.reserve(qsizetype(file.pairs.size()));
        for (LoadedPair& loaded : file.pairs) {
            const std::shared_ptr<TUPair>& pair = loaded.pair;
            if (asian) {
                if (isJE()) {
                    if (!loaded.asianText.isNull()) pair->setTranslate(loaded.asianText, false);
                    pair->syncPairOrig(false);
                } else {
                    if (!loaded.asianText.isNull()) pair->setOrigin(loaded.asianText, false);
                    pair->syncPairTran(false);
                }
            } else {
                pair->syncPair(false);
            }
            if (pair->sentence().sData()._infoBufferLength > 0) {
                pair->setTranslated(true);
                analysed.append(&pair->sentence());
                if (analysed.size() >= attributeBatch) decodeAttributes();
            }
            read.append(pair);
            if (!progress.continueProgress()) {
                stopped = true;
                break;
            }
        }
        file.pairs.clear();
        decodeAttributes();
        document.markNumOfPairsStale();
        progress.endProgress();
        if (!stopped && file.beyondMax) alertMaxSentence();
    }

    // 9. Undo cleared; appended (or replacing when the clear flag is set); grid rebuilt.
    document.undoManager().clear();
    if (TUDocument::isClearDocumentOnLoadingData()) document.clearDocument();
    document.pairs().append(read);
    document.updatePairsOfGrid();
    document.markNumOfPairsStale();

    // 10. The restore cell: only a column of the grid (0-6) and a displayed row; the range
    // only with the cell.
    const wb::PlistValue gx = d.value(key(TRRestorePositonGridXKey));
    const wb::PlistValue gy = d.value(key(TRRestorePositonGridYKey));
    if (gx.isInteger() && gy.isInteger()) {
        const qint64 x = gx.toInt();
        const qint64 y = gy.toInt();
        if (x >= 0 && x <= 6 && y >= 0 && y < document.pairsOfGrid().size()) {
            const wb::PlistValue loc = d.value(key(TRRestorePositonRangeLocKey));
            const wb::PlistValue len = d.value(key(TRRestorePositonRangeLenKey));
            const qint64 l = loc.isInteger() ? std::clamp<qint64>(loc.toInt(), 0, INT_MAX) : 0;
            const qint64 n = len.isInteger() ? std::clamp<qint64>(len.toInt(), 0, INT_MAX) : 0;
            document.setRestorePosition(TUGrid{int(x), int(y)}, wb::TextRange{l, n});
        }
    }

    // 11.
    if (sg_bCancel) {
        sg_bCancel = false;
        return false;
    }
    return true;
}

}  // namespace

bool loadTranslationFileData(TUDocument& document, const QByteArray& data, QString* error) {
    // 2.-3. The text, its values and their types: everything the reader relies on is checked
    // before anything changes. A file in the layout this program writes is read record by
    // record; anything else is checked as text first, then read whole.
    LoadedFile file;
    TranslationTextReader reader{QByteArrayView(data)};
    if (!readInOurLayout(reader, &file)) {
        file = LoadedFile();
        if (!readGenerally(data, &file, error)) return false;
    }
    return takeLoadedFile(document, file, error);
}

std::optional<bool> loadTranslationFileFrom(TUDocument& document, QIODevice& device,
                                            qint64 limit, QString* error) {
    LoadedFile file;
    TranslationTextReader reader(&device, limit);
    if (!readInOurLayout(reader, &file)) return std::nullopt;
    return takeLoadedFile(document, file, error);
}

bool writeTranslationFile(TUDocument& document, const QString& path, QString* error) {
    // Written to the file in pieces as it is made: the text of a large document (over 100 MiB)
    // is never held whole, and each piece is handed over while it is still in the caches.
    constexpr qsizetype kPiece = 1 << 20;
    wb::AtomicFileWriter file(path);
    wb::PlistXmlWriter w(2 * kPiece);
    const bool written = writeTranslationText(document, w, [&] {
        const QByteArrayView piece = w.pending();
        if (piece.size() < kPiece) return true;
        const bool ok = file.write(piece.data(), piece.size());
        w.clearPending();
        return ok;
    });
    if (file.failed()) {
        if (error) *error = file.error();
        return false;
    }
    const QByteArray tail = written ? w.finish() : QByteArray();
    if (tail.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("TUDocument",
                                                 "The document could not be written as text.");
        return false;
    }
    if (!file.write(tail.constData(), tail.size()) || !file.commit()) {
        if (error) *error = file.error();
        return false;
    }
    return true;
}

void TUInstallDocumentFileWriter() {
    TUDocumentContext::instance().documentWriter = [](TUDocument& document, const QString& path,
                                                      const QString& type) {
        if (type != QLatin1String(TRTranslationDocumentType)) return false;
        QString error;
        if (writeTranslationFile(document, path, &error)) return true;
        wb::Alert alert;
        alert.style = wb::Alert::Style::Critical;
        alert.message =
            QCoreApplication::translate("TUDocument", "The document could not be saved.");
        alert.informativeText = error;
        wb::showAlert(alert);
        return false;
    };
}
