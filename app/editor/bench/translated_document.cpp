#include "translated_document.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wb/apptest/checking_transrv.h"
#include "wb/document_engine_adapters.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/tdecoder.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_file.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"

namespace wb::editor::bench {

namespace {

using Clock = std::chrono::steady_clock;

// What the engine answered for one sentence: the translation and its analysis, as the
// translation manager asks them (TS_translateSimple, then TS_getInfo with the phrase tables
// swapped, English to Japanese).
struct Answer {
    bool ok = false;
    QByteArray tran;
    QByteArray info;  // empty when the analysis did not fit
    TRPhrase tranPhrase{};
};

// The settings the translation manager sends the engine (translation mode, per-word choices,
// dictionary list), kept to be sent again to each worker's engine.
class SettingsRecorder : public wb::apptest::CheckingTranSrv {
public:
    using Setting = std::function<void(TRTranSrv&)>;
    explicit SettingsRecorder(TRTranSrv& inner) : CheckingTranSrv(inner) {}
    int TS_setmode(int client, const char* modeLetters) override {
        settings.push_back([letters = std::string(modeLetters)](TRTranSrv& e) {
            e.TS_setmode(0, letters.c_str());
        });
        return CheckingTranSrv::TS_setmode(client, modeLetters);
    }
    int TS_setYakuMode(const char* word, const char* partOfSpeech, const char* comment,
                       const char* translation) override {
        settings.push_back([w = std::string(word), p = std::string(partOfSpeech),
                            c = std::string(comment), t = std::string(translation)](TRTranSrv& e) {
            e.TS_setYakuMode(w.c_str(), p.c_str(), c.c_str(), t.c_str());
        });
        return CheckingTranSrv::TS_setYakuMode(word, partOfSpeech, comment, translation);
    }
    int TS_setDictName(int client, const char* dictionaryList) override {
        settings.push_back([list = std::string(dictionaryList)](TRTranSrv& e) {
            e.TS_setDictName(0, list.c_str());
        });
        return CheckingTranSrv::TS_setDictName(client, dictionaryList);
    }
    std::vector<Setting> settings;
};

// Worker threads get the stack the program's own threads get.
constexpr uint kStackBytes = 8u << 20;

int workerCount() { return std::clamp(QThread::idealThreadCount() / 2, 1, 4); }

// Translates every sentence of `origs` (Shift-JIS) with one engine object per thread.
std::vector<Answer> translate(const std::vector<QByteArray>& origs, const char* engineHome,
                              const std::vector<SettingsRecorder::Setting>& settings, int threads,
                              bool& started) {
    std::vector<Answer> answers(origs.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> failedStarts{0};
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        std::unique_ptr<QThread> worker(QThread::create([&] {
            wb::engine::TRTranEngineEJ engine;
            if (engine.TS_init(engineHome) < 0) {
                ++failedStarts;
                return;
            }
            for (const auto& setting : settings) setting(engine);
            std::vector<char> tran(kTRTextSize);
            auto info = std::make_unique<TRInfo>();
            for (std::size_t i = next++; i < origs.size(); i = next++) {
                TRPhrase origPhrase{}, tranPhrase{};
                uint32_t length = kTRTextSize;
                if (engine.TS_translateSimple(0, 0, origs[i].constData(), "", &length, tran.data(),
                                              &origPhrase, &tranPhrase) < 0) {
                    continue;
                }
                tran[kTRTextSize - 1] = '\0';
                std::swap(origPhrase, tranPhrase);
                Answer& a = answers[i];
                a.tran = QByteArray(tran.data());
                uint32_t infoLength = kTRInfoSize;
                const int got = engine.TS_getInfo(0, &infoLength, info.get(), &origPhrase, &tranPhrase);
                if (got >= 0) {
                    a.info = QByteArray(reinterpret_cast<const char*>(info->data),
                                        qsizetype(std::min<uint32_t>(infoLength, kTRInfoSize)));
                    a.tranPhrase = tranPhrase;
                } else if (got != kTSErrTooLong) {
                    continue;
                }
                a.ok = true;
            }
        }));
        worker->setStackSize(kStackBytes);
        worker->start();
        workers.push_back(std::move(worker));
    }
    for (auto& w : workers) w->wait();
    started = failedStarts == 0;
    return answers;
}

// The pair the document's translate-all makes of a sentence and the engine's answer.
std::shared_ptr<TUPair> translatedPair(const QString& orig, const Answer& a) {
    TRSentence s;
    s.setOrigString(orig);
    if (!a.ok) return std::make_shared<TUPair>(std::move(s));
    s.setTranStatus(uint16_t(TRTranOrigin::Machine));
    s.setTranKind(0);
    s.setTranText(a.tran.constData());
    if (!a.info.isEmpty()) {
        auto info = std::make_unique<TRInfo>();
        std::memcpy(info->data, a.info.constData(), std::size_t(a.info.size()));
        info->length = uint32_t(a.info.size());
        s.setInfo(info.get());
    }
    s.setTranPhrase(&a.tranPhrase);
    auto pair = std::make_shared<TUPair>(std::move(s));
    pair->setTranslated(true);
    pair->syncPairTran(true);
    return pair;
}

// Saves a document holding `pairs` (made in a document of its own) to `path`, as the save
// command writes it; false with `error`.
bool saveFileOfPairs(const TUDocument::PairList& pairs, const QString& path, QString& error) {
    TUDocument doc;
    CurrentDocumentSaver current(&doc);
    doc.insertPairs(pairs, 0);
    return writeTranslationFile(doc, path, &error);
}

// The pair records a file of `pairs` holds.
wb::PlistDict recordsOfPairs(const TUDocument::PairList& pairs) {
    TUDocument doc;
    CurrentDocumentSaver current(&doc);
    doc.insertPairs(pairs, 0);
    return propertyListForPairsOnSave(doc);
}

// The pair records the document's translate-all makes of the first sentences with the real
// translation manager; the settings it sends the engine on the way are recorded. The workers'
// pairs must give the same file: the cache must hold what the program makes.
std::optional<wb::PlistDict> translateAllSample(const QStringList& origs, const char* engineHome,
                                               std::vector<SettingsRecorder::Setting>& settings) {
    TUDocumentContext& c = TUDocumentContext::instance();
    TRDocumentManagerFactory* kept = c.managerFactory;
    TRDocumentEngineFactory managers;
    c.managerFactory = &managers;
    td_init_ej(engineHome);
    wb::engine::TRTranEngineEJ engine;
    SettingsRecorder recorder(engine);
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    holder.setTranSrvProxyForTesting(&recorder);
    holder.setHomePath(QString::fromUtf8(engineHome));
    std::optional<wb::PlistDict> records;
    if (holder.connect() >= 0) {
        TUDocument doc;
        CurrentDocumentSaver current(&doc);
        TUDocument::PairList pairs;
        for (const QString& o : origs) {
            TRSentence s;
            s.setOrigString(o);
            pairs.append(std::make_shared<TUPair>(std::move(s)));
        }
        doc.insertPairs(pairs, 0);
        if (doc.translateAll() == 0) records = propertyListForPairsOnSave(doc);
    }
    holder.setTranSrvProxyForTesting(nullptr);
    c.managerFactory = kept;
    settings = recorder.settings;
    return records;
}

// What the cached file must have been made from: the sentences and the system dictionary.
QByteArray stampOf(const QStringList& sentences, const char* engineHome) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& s : sentences) {
        hash.addData(s.toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    const QFileInfo dictionary(QString::fromUtf8(engineHome) + QStringLiteral("/sys/sys.dbs"));
    return "pairs " + QByteArray::number(sentences.size()) + " sentences " + hash.result().toHex() +
           " dictionary " + QByteArray::number(dictionary.size()) + " " +
           QByteArray::number(dictionary.lastModified().toSecsSinceEpoch()) + "\n";
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

bool loadCached(TUDocument& doc, const QString& cacheFile, qsizetype expected) {
    // Read in pieces as the open command reads it: the file's text is never held whole.
    QFile f(cacheFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    const std::optional<bool> read = loadTranslationFileFrom(doc, f, f.size());
    if (!read) return false;  // not in this program's layout: the document is unchanged
    if (*read && doc.pairs().size() == expected) return true;
    doc.clearDocument();
    return false;
}

}  // namespace

bool fillWithTranslatedPairs(TUDocument& doc, const QStringList& sentences,
                             const QString& cacheFile, const char* engineHome, QString& how) {
    const QString howFile = cacheFile + QStringLiteral(".how");
    const QByteArray stamp = stampOf(sentences, engineHome);
    {
        QFile f(howFile);
        if (f.open(QIODevice::ReadOnly) && f.readLine() == stamp) {
            const QString made = QString::fromUtf8(f.readAll()).trimmed();
            const auto t0 = Clock::now();
            if (loadCached(doc, cacheFile, sentences.size())) {
                how = QStringLiteral("opened %1 in %2 s; %3")
                          .arg(cacheFile)
                          .arg(std::chrono::duration<double>(Clock::now() - t0).count(), 0, 'f', 1)
                          .arg(made);
                return true;
            }
        }
    }

    // Each distinct sentence is translated once.
    QHash<QString, std::size_t> indexOf;
    QStringList distinct;
    std::vector<QByteArray> origs;
    for (const QString& s : sentences) {
        if (indexOf.contains(s)) continue;
        TRSentence probe;
        probe.setOrigString(s);
        indexOf.insert(s, origs.size());
        distinct.append(s);
        origs.emplace_back(probe.origTextBuffer() ? probe.origTextBuffer() : "");
    }
    constexpr qsizetype kChecked = 12;
    const QStringList sample = distinct.mid(0, kChecked);
    std::vector<SettingsRecorder::Setting> settings;
    const std::optional<wb::PlistDict> expected = translateAllSample(sample, engineHome, settings);
    if (!expected) {
        how = QStringLiteral("the engine does not start from %1").arg(QString::fromUtf8(engineHome));
        return false;
    }
    const int threads = workerCount();
    const auto t0 = Clock::now();
    bool started = false;
    std::vector<Answer> answers = translate(origs, engineHome, settings, threads, started);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!started) {
        how = QStringLiteral("the engine does not start from %1").arg(QString::fromUtf8(engineHome));
        return false;
    }
    {
        TUDocument::PairList mine;
        for (qsizetype i = 0; i < sample.size(); ++i) mine.append(translatedPair(sample[i], answers[std::size_t(i)]));
        if (!(recordsOfPairs(mine) == *expected)) {
            how = QStringLiteral("the workers' translations differ from the document's translate-all");
            return false;
        }
    }
    const auto failed = std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return !a.ok; });

    // The answers go once the pairs hold them, and the pairs once saved: the document is then
    // opened from the file as on later runs, without them beside it.
    TUDocument::PairList pairs;
    pairs.reserve(sentences.size());
    for (const QString& s : sentences) pairs.append(translatedPair(s, answers[indexOf.value(s)]));
    std::vector<Answer>().swap(answers);
    QDir().mkpath(QFileInfo(cacheFile).absolutePath());
    QString error;
    const bool saved = saveFileOfPairs(pairs, cacheFile, error);
    pairs = TUDocument::PairList();
    if (!saved) {
        how = QStringLiteral("%1 cannot be written: %2").arg(cacheFile, error);
        return false;
    }
    const QString made =
        QStringLiteral("made from %1 English sentences (%2 distinct) of the machine's manual pages, "
                       "licences and copyright files, translated by the EJ engine on %3 threads in "
                       "%4 s (%5 not translated), %6 MiB")
            .arg(sentences.size())
            .arg(distinct.size())
            .arg(threads)
            .arg(seconds, 0, 'f', 1)
            .arg(failed)
            .arg(double(QFileInfo(cacheFile).size()) / 1048576.0, 0, 'f', 1);
    if (!writeWhole(howFile, stamp + made.toUtf8() + "\n")) {
        how = QStringLiteral("%1 cannot be written").arg(howFile);
        return false;
    }
    if (!loadCached(doc, cacheFile, sentences.size())) {
        how = QStringLiteral("the document made cannot be read back");
        return false;
    }
    how = QStringLiteral("saved to %1; %2").arg(cacheFile, made);
    return true;
}

}  // namespace wb::editor::bench
