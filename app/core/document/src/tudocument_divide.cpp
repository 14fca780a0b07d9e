/*
 * Turns text into document pairs, either with the local sentence divider plug-in or through the
 * translation server. The local route filters the text, encodes it as bytes and has it cut into
 * records, which become pairs and are then freed. The server route cuts the text into pieces,
 * sends them in batches and merges the answers with the separators. loadString and loadFromString
 * choose the route, append the pairs and then rebuild the grid list, in that order. The divider
 * object is made once and shared by later calls, while a busy guard keeps two divisions of one
 * document apart.
 */
#include "wb/tudocument_divide.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/install_paths.h"
#include "wb/plugin_loader.h"
#include "wb/segmenter/fendrel_plugin.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/textconv.h"
#include "wb/textfilters.h"
#include "wb/trdocpreference.h"
#include "wb/trprogress.h"
#include "wb/trsdata.h"
#include "wb/trsentence.h"
#include "wb/trworkspace.h"

namespace {

// Counted in UTF-16 units; it limits both one batch and one piece, since a piece is not split
// across batches.
constexpr int kServerBatchLimit = 50000;

// Not owned here: whoever sets it keeps it alive and sets null again before destroying it.
TRPlaneTextRepInterface* g_testRep = nullptr;

std::unique_ptr<TRPlaneTextRepInterface>& sharedRep() {
    static std::unique_ptr<TRPlaneTextRepInterface> rep;
    return rep;
}

// Why the plug-in could not be loaded the last time it was tried.
QString& fendrelLoadError() {
    static QString error;
    return error;
}

// A loaded plug-in is kept for the life of the process. A failed load leaves the pointer null, so
// the next call tries again and stores the newest reason.
FendrelInterface* fendrelBundle() {
    static FendrelInterface* bundle = nullptr;
    if (!bundle) {
        QString error;
        bundle = wb::PluginLoader::load<FendrelInterface>(QStringLiteral("Fendrel"), &error);
        if (!bundle) {
            wb::systemLog(QStringLiteral("[TRTranManager]: Failed to load Fendrel."));
            fendrelLoadError() =
                QStringLiteral("The sentence divider cannot be loaded: %1")
                    .arg(error.isEmpty() ? QStringLiteral("unknown reason") : error);
        }
    }
    return bundle;
}

// Why there is no divider to use.
QString noDividerMessage() {
    // An empty load error means that the plug-in did load but gave no divider object.
    return fendrelLoadError().isEmpty()
               ? QStringLiteral("The sentence divider could not be started.")
               : fendrelLoadError();
}

QString message(const QString& key) { return wb::localizedString(QStringLiteral("Message"), key); }

// The editor's progress view of the document, for process type 1.
class PairConProgressHost : public TRProgressViewHost {
public:
    explicit PairConProgressHost(TUPairCon* con) : con_(con) {}
    void setProgressAnimeImages(const QList<QImage>& images, double interval) override {
        if (con_) con_->setProgressAnimeImages(images, interval);
    }
    void startProgress(int total, int step, const QString& title, int effective) override {
        if (con_) con_->startProgress(total, step, title, effective);
    }
    // Without an editor there is nobody to cancel, so the work goes on.
    bool continueProgress() override { return con_ ? con_->continueProgress() : true; }
    void endProgress() override {
        if (con_) con_->endProgress();
    }

private:
    TUPairCon* con_;
};

// A document progress of the type the process type asks for.
struct Progress {
    // The order matters: progress is given the address of host, so host must be constructed before
    // it and destroyed after it. A copied Progress would still point to the first one's host.
    PairConProgressHost host;
    TRDocumentProgress progress;
    Progress(TUDocument& document, int processType)
        : host(document.pairCon()), progress(processType == 0 ? 0 : 1, &host) {}

    // Shows the loading progress over `total` steps.
    void startLoading(int total) {
        progress.setTotalValue(total);
        progress.setTitle(message(QStringLiteral("Title of Data Loading")));
        progress.setMessage(message(QStringLiteral("Message of Data Loading")));
        progress.setStepValue(1);
        progress.setEffectiveValue(200);
        progress.startProgress();
    }
};

// The folder of the abbreviation lists: the English-to-Japanese workspace's data folder, or
// the installation's copy when the workspace has none.
QString abbreviationFolder() {
    const QString workspace = TRWorkspaceEJ::sharedWorkspace().dataFolderPath();
    // The one list file stands for the whole folder: if it is missing, the installation's folder
    // is used even when the workspace folder exists.
    if (QFileInfo::exists(QDir(workspace).filePath(QStringLiteral("gen_abbrev.tbl"))))
        return workspace;
    return QDir(wb::dataFolder()).filePath(QStringLiteral("segmenter"));
}

bool isJE() { return wb::Edition::current() == wb::EditionKind::JE; }

void showDividerError(const TUDivisionError& error) {
    wb::Alert alert;
    alert.style = wb::Alert::Style::Critical;
    alert.message = wb::localizedString(QStringLiteral("Error"), QStringLiteral("File Read Error"));
    // A divider code takes precedence; the message is used for failures without one, such as an
    // exception or a missing plug-in.
    alert.informativeText = error.dividerResult != 0
                                ? QString::fromLatin1(fendrelResultText(error.dividerResult))
                                : error.message;
    wb::showAlert(alert);
}

// The records of one division: freed as they are used and, on leaving, the rest.
struct Records {
    // Holds raw records that must be freed exactly once. take() hands one over to the caller, who
    // frees it, and the destructor frees those from next onwards, so an early return or a stop
    // leaks nothing. A copy would free the same records twice. Callers check next against the size
    // before take().
    std::vector<TRSData*> list;
    size_t next = 0;
    ~Records() {
        for (size_t i = next; i < list.size(); ++i) freeSDataSub(list[i]);
    }
    TRSData* take() { return list[next++]; }
};

// Divides bytes of the filtered text; the divider's result. Exceptions become an error.
int divide(TRPlaneTextRepInterface& rep, const QString& filtered, TUDocument& document,
           Records& records, TUDivisionError* error) {
    QByteArray bytes;
    int language = 0;
    try {
        if (isJE()) {
            bytes = unicode2sjis(filtered);
            language = 1;
        } else {
            // Set before each division, because the workspace may have gained or lost its own
            // lists since the last one.
            rep.setAbbLibPaths(abbreviationFolder().toStdString());
            // True when each character fits in one byte. "é" (0xE9) passes, while a single "あ"
            // (0x3042) sends the whole text to the Shift JIS branch.
            const bool latin1 = [&] {
                for (QChar c : filtered)
                    if (c.unicode() > 0xFF) return false;
                return true;
            }();
            // A yen mark lies within Latin-1 (0xA5) but is still sent through the Shift JIS
            // conversion.
            if (latin1 && !yenMarkExist(filtered)) {
                bytes = filtered.toLatin1();
                const bool hasJapanese = document.pref().boolForSection(
                    QStringLiteral("TROthers"), QStringLiteral("TRHasJapanese"));
                if (!hasJapanese) rep.setNeedEightBitConversion(1);
            } else {
                bytes = unicode2sjis(filtered);
            }
        }
        // The length is passed along, so a zero byte does not cut the text short. The view points
        // into bytes, which outlives the call.
        const int result = rep.getSDatas(
            records.list, std::string_view(bytes.constData(), bytes.size()), language);
        if (result < 0 && error) error->dividerResult = result;
        return result;
    } catch (const std::exception& e) {
        if (error) error->message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        if (error) error->message = QStringLiteral("the sentence divider failed");
    }
    // Reached after an exception, which is not allowed to leave this function. dividerResult is
    // left alone, so the alert shows the message set above.
    return kFendrelScanError;
}

bool isSeparator(const QString& piece) {
    return piece == QLatin1String("\n") || piece == QLatin1String("\r") ||
           piece == QString(QChar(0x0C)) || piece == QLatin1String("\t");
}

// The separator goes into all four sides, so it appears whichever side is read, and the ignore
// status keeps it out of the sentence counts.
TUDocument::PairPtr separatorPair(const QString& separator) {
    auto pair = std::make_shared<TUPair>(
        TUPair::pairWithStrings(separator, separator, separator, separator));
    pair->setStatus(kTUStatusIgnore);
    return pair;
}

// The lines of a text as the platform cuts them: each with its terminator ("\n", "\r",
// "\r\n", U+2028, U+2029).
QStringList linesWithTerminators(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    // "a\r\nb" gives "a\r\n" and "b": the "\r" looks one character ahead so that the two count as
    // one terminator. Joining the lines gives back the text unchanged.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)) {
            lines.append(text.mid(start, i + 1 - start));
            start = i + 1;
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            lines.append(text.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

// Makes a pair of a record as local division does (steps b and c); the record is freed.
TUDocument::PairPtr pairOfRecord(TRSData* record) {
    // The sentence has to be built before the record is freed. Taking a record and passing it here
    // therefore completes its ownership.
    TRSentence sentence = TRSentence::sentenceWithSData(record);
    freeSDataSub(record);
    auto pair = std::make_shared<TUPair>(std::move(sentence));
    // Text that is not translated is shown alike in the edit areas, so it is copied there at once.
    if (pair->isIgnore()) {
        const QString orig = pair->origString();
        pair->setHeadEdit(orig, false);
        pair->setTailEdit(orig, false);
    }
    return pair;
}

}  // namespace

// Asking this may load the plug-in. It does not create the divider object, so TUPlaneTextRep() can
// still return null after a true answer.
bool TUPlaneTextRepClass() { return g_testRep || fendrelBundle() != nullptr; }

// The test object wins over the real one. The pointer returned is borrowed, and if creation gave
// null, the next call tries again.
TRPlaneTextRepInterface* TUPlaneTextRep() {
    if (g_testRep) return g_testRep;
    if (!sharedRep()) {
        FendrelInterface* bundle = fendrelBundle();
        if (!bundle) return nullptr;
        sharedRep() = bundle->createPlaneTextRep();
    }
    return sharedRep().get();
}

void TUSetPlaneTextRepForTesting(TRPlaneTextRepInterface* rep) { g_testRep = rep; }

void freeSDataSub(TRSData* record) {
    // freeSData releases the three texts, the phrase tables and the analysis data with it.
    if (record) freeSData(record);
}

QStringList makeTabSeparatedStringArray(const QString& text) {
    QStringList pieces;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last piece is flushed there. "a\t\tb" gives
    // "a", tab, tab, "b": tabs are kept as pieces of their own and empty pieces are left out.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == QLatin1Char('\t')) {
            if (i > start) pieces.append(text.mid(start, i - start));
            if (i < text.size()) pieces.append(QStringLiteral("\t"));
            start = i + 1;
        }
    }
    return pieces;
}

std::optional<QStringList> separatedStringFromString(const QString& text, bool* isWord) {
    if (!isWord) return std::nullopt;
    // Short text without a space, tab or line break counts as one word and needs no division. An
    // empty text meets this test too and comes back as one empty piece.
    if (text.size() < 64 && !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\t'))) {
        *isWord = true;
        return QStringList{text};
    }
    *isWord = false;
    QStringList pieces;
    for (const QString& line : linesWithTerminators(text)) {
        // One character is either a bare terminator or a single letter, and neither can be cut
        // further.
        if (line.size() < 2) {
            pieces.append(line);
            continue;
        }
        const QChar last = line.back();
        if (last == QLatin1Char('\n') || last == QLatin1Char('\r')) {
            // "\r\n" ends in "\n": the "\r" stays with the line's text, as the platform's
            // line ranges give it.
            pieces.append(makeTabSeparatedStringArray(line.left(line.size() - 1)));
            pieces.append(QString(last));
        } else {
            pieces.append(makeTabSeparatedStringArray(line));
        }
    }
    return pieces;
}

// Divides locally. A busy document gives an empty list without an error, while a divider failure
// is shown here and also reported in errorOut, so callers tell the two apart by the error and not
// by the list. A stop by the user keeps the pairs made so far.
TUDocument::PairList pairsFromString(TUDocument& document, const QString& text, int processType,
                                     TUDivisionError* errorOut) {
    TUDocument::PairList result;
    TUDivisionError localError;
    // The checks below need an error object even when the caller passes none.
    TUDivisionError& error = errorOut ? *errorOut : localError;
    TRBusyGuard busy(&document);
    if (!busy.acquired()) return result;
    EditorHideOnStack hide(document.pairView());

    QString filtered =
        removeLineHeadSpaceFilter(ignoredControlTextFilter(apostropheFilter(dotFilter(text))));
    TRPlaneTextRepInterface* rep = TUPlaneTextRep();
    if (!rep) {
        // No divider is a failure the caller must see, not a text without sentences.
        error.message = noDividerMessage();
        showDividerError(error);
        return result;
    }
    Records records;
    if (divide(*rep, filtered, document, records, &error) < 0 || error.failed()) {
        showDividerError(error);
        return result;
    }

    Progress progress(document, processType);
    // The count is capped because the progress takes an int.
    progress.startLoading(int(std::min<size_t>(records.list.size(), INT_MAX)));

    const bool tailLock = document.useTailEditArea() && !document.useVerifyTranslation();
    const bool headPaste = processType == 1 && document.useHeadEditArea();
    int counted = 0;
    bool reachedMax = false;
    while (records.next < records.list.size()) {
        // Tested before the next record is taken, so the alert appears only if something is really
        // left over; ignored pairs do not count. The remaining records are freed by Records.
        if (counted >= kTUMaxSentenceCount) {
            reachedMax = true;
            break;
        }
        TUDocument::PairPtr pair = pairOfRecord(records.take());
        if (!pair->isIgnore()) {
            if ((pair->isLock() && tailLock) || headPaste) pair->setLockWithType(2);
            ++counted;
        }
        result.append(pair);
        if (!progress.progress.continueProgress()) break;
    }
    progress.progress.endProgress();
    if (reachedMax) alertMaxSentence();
    return result;
}

// Divides through the server. No value means that nothing usable came back: no server, a busy
// document, an oversized piece, a failed request or a stop. Unlike the local route, a stop here
// discards the partial result.
std::optional<TUDocument::PairList> pairsFromStringOnHeadEdit(TUDocument& document,
                                                              const QString& text,
                                                              int processType) {
    SoapTranManager* server = document.soapTranManager();
    if (!server) return std::nullopt;
    TRBusyGuard busy(&document);
    if (!busy.acquired()) return std::nullopt;
    EditorHideOnStack hide(document.pairView());

    bool isWord = false;
    const std::optional<QStringList> pieces = separatedStringFromString(text, &isWord);
    if (!pieces || pieces->isEmpty()) return std::nullopt;

    QStringList items;
    if (isWord) {
        // A single word skips the server and becomes one item as it stands.
        items = {text};
    } else {
        QStringList textPieces;
        // Separators stay behind and go back into place during the merge, which relies on pieces
        // keeping its order.
        for (const QString& piece : *pieces)
            if (!isSeparator(piece)) textPieces.append(piece);
        if (!textPieces.isEmpty()) {
            QList<QStringList> batches;
            QStringList batch;
            qsizetype count = 0;
            for (const QString& piece : textPieces) {
                // The whole division is refused, as an oversized piece fits no batch and cutting
                // it could split a sentence.
                if (piece.size() > kServerBatchLimit) {
                    wb::Alert alert;
                    alert.message = wb::localizedString(QStringLiteral("Error"),
                                                        QStringLiteral("Division sentence Error"));
                    alert.informativeText =
                        wb::localizedString(
                            QStringLiteral("Error"),
                            QStringLiteral("There is letters which contain no line break and "
                                           "have %d character, so division of sentences could "
                                           "not be proceeded."))
                            .replace(QStringLiteral("%d"), QString::number(kServerBatchLimit));
                    alert.buttons = {
                        wb::localizedString(QStringLiteral("Error"), QStringLiteral("confirm"))};
                    wb::showAlert(alert);
                    return std::nullopt;
                }
                count += piece.size();
                // Pieces of 30000, 15000 and 10000 add up to 55000 at the third, so the first two
                // form a batch and the count restarts at 10000. The batch is not empty here, since
                // one piece alone cannot pass the limit.
                if (count > kServerBatchLimit) {
                    batches.append(batch);
                    batch.clear();
                    count = piece.size();
                }
                batch.append(piece);
            }
            if (!batch.isEmpty()) batches.append(batch);

            const std::optional<QString> signature = document.engineSignature();
            // The engine must be set up before divideSentenceArray is called; the signature is an
            // optional value and is tested first.
            if (signature && server->setupEngineWithSignature(*signature)) {
                Progress progress(document, processType);
                auto& p = progress.progress;
                p.setTotalValue(int(batches.size()));
                p.setTitle(message(QStringLiteral("Title of Sentence Dividing")));
                p.setMessage(
                    message(QStringLiteral("Message of Division Sentence by Translation Server")));
                p.setStepValue(1);
                p.setAnimeInterval(0.5);
                p.setAnimeImageArray(processType == 0
                                         ? TRCommServerImageProvider::commServerImageArray()
                                         : TRCommServerImageProvider::smallCommServerImageArray());
                p.setEffectiveValue(processType == 0 ? 0 : 1);
                p.startProgress();
                QList<QStringList> lists;
                bool failed = false;
                // Leaving by break and not by return lets endProgress() run after a stop or a
                // failed request.
                for (const QStringList& b : batches) {
                    if (!p.continueProgress()) {
                        failed = true;
                        break;
                    }
                    const std::optional<QList<QStringList>> answer = server->divideSentenceArray(b);
                    if (!answer) {
                        failed = true;
                        break;
                    }
                    lists.append(*answer);
                }
                p.endProgress();
                if (failed) return std::nullopt;
                // Merge: separators stay, each text piece becomes its sentences.
                qsizetype listIndex = 0;
                int counted = 0;
                bool reachedMax = false;
                for (const QString& piece : *pieces) {
                    if (isSeparator(piece)) {
                        items.append(piece);
                        continue;
                    }
                    // The n-th text piece matches the n-th answer, counted across the batches.
                    // value() gives an empty list when there are fewer answers than pieces, so
                    // that piece then adds nothing.
                    const QStringList sentences = lists.value(listIndex++);
                    for (const QString& s : sentences) {
                        if (counted >= kTUMaxSentenceCount) {
                            reachedMax = true;
                            break;
                        }
                        items.append(s);
                        ++counted;
                    }
                    // The inner break leaves just the sentence loop; this one ends the merge, so
                    // no separators trail after the cut.
                    if (reachedMax) break;
                }
                if (reachedMax) alertMaxSentence();
            }
        }
    }

    Progress progress(document, processType);
    auto& p = progress.progress;
    progress.startLoading(int(items.size()));
    // Must be paired with the end call below, which is why a stop leaves the loop by break and
    // returns after both end calls.
    TUPair::beginHeadEditOverflowMessage();
    TUDocument::PairList result;
    bool cancelled = false;
    const bool asian = document.useMultiLangAsia();
    for (const QString& item : items) {
        if (isSeparator(item)) {
            result.append(separatorPair(item));
        } else if (asian) {
            result.append(std::make_shared<TUPair>(
                TUPair::pairWithStrings(item, QString(), QString(), QString())));
        } else {
            result.append(std::make_shared<TUPair>(
                TUPair::pairWithStrings(QString(), QString(), item, QString())));
        }
        if (!p.continueProgress()) {
            cancelled = true;
            break;
        }
    }
    p.endProgress();
    TUPair::endHeadEditOverflowMessage();
    if (cancelled) return std::nullopt;
    return result;
}

// Divides line by line, so a sentence cannot run across a line feed. Each line is divided on its
// own before any pair is made, and a failure in one line therefore returns an empty list.
TUDocument::PairList pairsFromString2(TUDocument& document, const QString& text, int processType,
                                      TUDivisionError* errorOut) {
    TUDivisionError localError;
    TUDivisionError& error = errorOut ? *errorOut : localError;
    TUDocument::PairList result;
    TRBusyGuard busy(&document);
    if (!busy.acquired()) return result;
    const QString filtered = apostropheFilter(dotFilter(text));
    QStringList entries;
    for (const QString& line : linesWithTerminators(filtered)) {
        if (line.isEmpty()) continue;
        // The line feed becomes an entry of its own: "a\n" gives "a" and "\n", and an empty line
        // gives just "\n". A line ending in another terminator keeps it for the divider.
        if (line.endsWith(QLatin1Char('\n'))) {
            if (line.size() > 1) entries.append(line.left(line.size() - 1));
            entries.append(QStringLiteral("\n"));
        } else {
            entries.append(line);
        }
    }
    while (!entries.isEmpty() && entries.first() == QLatin1String("\n")) entries.removeFirst();

    TRPlaneTextRepInterface* rep = TUPlaneTextRep();
    if (!rep) {
        error.message = noDividerMessage();
        showDividerError(error);
        return result;
    }
    // An item: a line break (empty records) or the records of one line.
    std::vector<std::unique_ptr<Records>> items;
    // Runs parallel to items; both must grow together, because a true value marks the places where
    // the pointer is null and must not be followed.
    std::vector<bool> isBreak;
    for (const QString& entry : entries) {
        if (entry == QLatin1String("\n")) {
            items.push_back(nullptr);
            isBreak.push_back(true);
            continue;
        }
        auto records = std::make_unique<Records>();
        if (divide(*rep, entry, document, *records, &error) < 0 || error.failed()) {
            // Records of the lines already divided are freed with items when the function returns.
            showDividerError(error);
            return result;
        }
        // A line without records takes no place, so it does not count as a progress step.
        if (!records->list.empty()) {
            items.push_back(std::move(records));
            isBreak.push_back(false);
        }
    }
    if (items.empty()) return result;

    Progress progress(document, processType);
    auto& p = progress.progress;
    progress.startLoading(int(items.size()));
    const bool tailLock = document.useTailEditArea();
    int count = 1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (isBreak[i]) {
            result.append(separatorPair(QStringLiteral("\n")));
        } else {
            Records& records = *items[i];
            // The limit is tested after the whole line, so a line is not cut in the middle and the
            // result may run past the limit by part of a line.
            while (records.next < records.list.size()) {
                TUDocument::PairPtr pair = pairOfRecord(records.take());
                if (!pair->isIgnore()) {
                    if (pair->isLock() && tailLock) pair->setLockWithType(2);
                    ++count;
                }
                result.append(pair);
            }
        }
        if (count > kTUMaxSentenceCount) break;
        if (!p.continueProgress()) break;
    }
    p.endProgress();
    if (count > kTUMaxSentenceCount) alertMaxSentence();
    return result;
}

namespace {
// The head edit area and the multi-language modes are filled by the server route; the remaining
// modes are divided locally.
bool usesServerDivision(TUDocument& document) {
    return document.useHeadEditArea() || document.useMultiLang();
}

void appendPairs(TUDocument& document, const TUDocument::PairList& pairs) {
    document.pairs().append(pairs);
}
}  // namespace

bool loadString(TUDocument& document, const QString& text, bool lineBreaksEndSentences) {
    // A stop left over from an earlier run must not be taken for one of this run; the flag is read
    // again at the end.
    sg_bCancel = false;
    // Asks without taking the guard, because the division functions take it themselves.
    if (TRBusyGuard::isBusy(&document)) return false;
    TUDocument::PairList pairs;
    if (usesServerDivision(document)) {
        std::optional<TUDocument::PairList> result = pairsFromStringOnHeadEdit(document, text, 0);
        if (result) pairs = std::move(*result);
    } else {
        TUDivisionError error;
        pairs = lineBreaksEndSentences ? pairsFromString2(document, text, 0, &error)
                                       : pairsFromString(document, text, 0, &error);
        if (error.failed()) return false;  // shown; the document stays as it was
    }
    // Clearing waits until the division is over, so the early return on a divider error leaves the
    // old pairs in place.
    if (TUDocument::isClearDocumentOnLoadingData()) document.clearDocument();
    appendPairs(document, pairs);
    // The grid list is rebuilt also after a stop: pairs appended without it would not be
    // displayed, and the displayed list would no longer be the non-ignored pairs.
    document.updatePairsOfGrid();
    document.markNumOfPairsStale();
    // Undo steps recorded before the load refer to the earlier pairs, so they are dropped.
    document.undoManager().clear();
    // A stop gives false although the pairs divided up to then may have been appended.
    if (sg_bCancel) {
        sg_bCancel = false;
        return false;
    }
    return true;
}

// Chooses the route by the forced edit mode and not by the document's own areas. New pairs are
// appended to those present, without clearing the document or its undo steps, and false means that
// none were appended.
bool loadFromString(TUDocument& document, const QString& text) {
    std::optional<TUDocument::PairList> pairs;
    const int forced = TUDocument::forceEditMode();
    // The forced modes 2 to 9 go to the server, except in the JE edition; -1, the value after a
    // reset, is divided locally.
    if (!isJE() && forced >= 2 && forced <= 9) {
        pairs = pairsFromStringOnHeadEdit(document, text, 0);
    } else {
        TUDivisionError error;
        TUDocument::PairList local = pairsFromString(document, text, 0, &error);
        if (!error.failed()) pairs = std::move(local);
    }
    // A value with an empty list still counts as success; a failed division leaves both lists
    // alone.
    if (pairs) {
        appendPairs(document, *pairs);
        document.updatePairsOfGrid();
    }
    document.markNumOfPairsStale();
    return pairs.has_value();
}
