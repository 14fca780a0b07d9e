// A document of real English sentences translated by the real engine through the translation
// manager, its pairs coloured from the dictionary manager's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document_engine_fixture.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/trdicmanager.h"
#include "wb/trdocpreference.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"
#include "wb/tudocument_file.h"

namespace {

class DocumentEngineTest : public RealEngineDocumentTest {
protected:
    std::unique_ptr<wb::apptest::FakeDicManager> makeDicManager() override {
        auto dic = RealEngineDocumentTest::makeDicManager();
        dic->colors = {{1, QColor(0x12, 0x34, 0x56)}, {2, QColor(0x65, 0x43, 0x21)}};
        return dic;
    }
};

TEST_F(DocumentEngineTest, TranslateAllStoresAndColoursTranslations) {
    TUDocument& doc = newDocument();
    const QStringList sentences = {
        QStringLiteral("This is a pen."),
        QStringLiteral("The program reads the file and writes a report."),
        QString(),
        QStringLiteral("Please save your work before you close the window."),
    };
    TUDocument::PairList pairs;
    for (const QString& s : sentences) pairs.append(makePair(s));
    ASSERT_EQ(doc.insertPairs(pairs, 0), 4);
    CurrentDocumentSaver current(&doc);

    ASSERT_EQ(doc.translateAll(), 0);
    int coloured = 0;
    for (int g = 0; g < doc.numOfPairs(); ++g) {
        TUPair& p = *doc.pair(g);
        EXPECT_TRUE(p.translated()) << g;
        if (p.origString().isEmpty()) {
            EXPECT_TRUE(p.tranString().isEmpty());
            continue;
        }
        EXPECT_FALSE(p.tranString().isEmpty()) << p.origString().toStdString();
        EXPECT_EQ(p.status() & 0x0F00, 0x100);
        EXPECT_EQ(p.sentence().tranString(), p.tranString()) << "stored in the record";
        for (const TRTranAttribute& a : p.sentence().tranAttributes()) {
            if (a.dicID != 1 || a.range.length == 0) continue;
            const QColor c = p.translatedString()
                                 .attributeAt(QString::fromLatin1(kTUForegroundColorAttributeName),
                                              a.range.location)
                                 .value<QColor>();
            EXPECT_EQ(c, QColor(0x12, 0x34, 0x56)) << p.tranString().toStdString();
            ++coloured;
        }
    }
    EXPECT_GT(coloured, 0) << "words of the system dictionary in its colour";
    EXPECT_TRUE(doc.pair(0)->tranString().contains(QStringLiteral("ペン")))
        << doc.pair(0)->tranString().toStdString();
}

// A line of a copyright file listing many files translates, but its analysis overflows the
// decoder's word table: the pair keeps its translation without dictionary colours and the run
// goes on to the pairs after it.
TEST_F(DocumentEngineTest, TranslateAllGoesOnPastALineTooLongForTheWordTable) {
    TUDocument& doc = newDocument();
    QStringList files;
    for (int i = 0; i < 150; ++i) files << QStringLiteral("file%1.c").arg(i);
    const QStringList sentences = {
        QStringLiteral("This is a pen."),
        QStringLiteral("Files: ") + files.join(QStringLiteral(", ")),
        QStringLiteral("Please save your work before you close the window."),
    };
    TUDocument::PairList pairs;
    for (const QString& s : sentences) pairs.append(makePair(s));
    ASSERT_EQ(doc.insertPairs(pairs, 0), 3);
    CurrentDocumentSaver current(&doc);

    EXPECT_EQ(doc.translateAll(), 0);
    for (int g = 0; g < doc.numOfPairs(); ++g) {
        EXPECT_TRUE(doc.pair(g)->translated()) << g;
        EXPECT_FALSE(doc.pair(g)->tranString().isEmpty()) << g;
    }
    // The case: the analysis data of the long line does not fit the word table.
    TRInfo info{};
    doc.pair(1)->sentence().getInfo(&info);
    std::vector<unsigned char> table(kTDTableSize);
    EXPECT_EQ(td_get_data_ej(&info, table.data()), kTDErrTableFull);
    EXPECT_TRUE(doc.pair(1)->sentence().tranAttributes().isEmpty());
    EXPECT_FALSE(doc.pair(2)->sentence().tranAttributes().isEmpty());
}

// A document being opened rebuilds the attributes of all its pairs at once, shared out over
// the processors: each pair gets what the one-pair call gives it.
TEST_F(DocumentEngineTest, AttributesOfManyPairsAtOnceAreThoseOfEachPairAlone) {
    TUDocument& doc = newDocument();
    const QStringList shapes = {
        QStringLiteral("The program reads file %1 and writes a report."),
        QStringLiteral("Please save your work before you close window %1."),
        QStringLiteral("This is pen number %1."),
    };
    TUDocument::PairList pairs;
    for (int i = 0; i < 900; ++i) pairs.append(makePair(shapes[i % 3].arg(i)));
    ASSERT_EQ(doc.insertPairs(pairs, 0), 900);
    CurrentDocumentSaver current(&doc);
    ASSERT_EQ(doc.translateAll(), 0);

    QList<QList<TRTranAttribute>> alone;
    QList<TRSentence*> sentences;
    for (int g = 0; g < doc.numOfPairs(); ++g) {
        TRSentence& s = doc.pair(g)->sentence();
        s.setTranAttributes({});
        ASSERT_EQ(doc.tranManager()->setTranAttributeWithSentence(s), 0) << g;
        alone.append(s.tranAttributes());
        s.setTranAttributes({});
        sentences.append(&s);
    }
    doc.tranManager()->setTranAttributesWithSentences(sentences);
    for (int g = 0; g < doc.numOfPairs(); ++g) {
        EXPECT_FALSE(alone[g].isEmpty()) << g;
        EXPECT_EQ(doc.pair(g)->sentence().tranAttributes(), alone[g]) << g;
    }
}

}  // namespace

namespace {

// The document's set-up against the recording engine, with the real managers: the style's
// options reach the engine first (mode string), then the dictionary list, which holds the
// installed system dictionary as "S01"; all under the lock.
class SystemDictionaryEngine : public wb::testsupport::RecordingTranSrv {
public:
    std::string systemDictionary;
    int TS_getDicKind(int client, const char* path) override {
        const int r = RecordingTranSrv::TS_getDicKind(client, path);
        if (r < 0) return r;
        return path == systemDictionary ? 1 : 0;
    }
};

TEST_F(DocumentTest, NewDocumentSendsItsModeThenItsDictionariesToTheEngine) {
    SystemDictionaryEngine fake;
    fake.systemDictionary =
        (TRWorkspaceEJ::sharedWorkspace().sysFolderPath() + QStringLiteral("/sys.dbs"))
            .toStdString();
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    holder.setTranSrvProxyForTesting(&fake);
    {
        TRDocumentEngineFactory factory;
        TUDocumentContext::instance().managerFactory = &factory;
        TUDocument doc;
        const std::vector<std::string> messages = fake.messages();
        const auto mode = std::find(messages.begin(), messages.end(), "TS_setmode");
        const auto list = std::find(messages.begin(), messages.end(), "TS_setDictName");
        ASSERT_NE(mode, messages.end());
        ASSERT_NE(list, messages.end());
        EXPECT_LT(mode, list);
        const auto& manager =
            static_cast<TRTranManagerDocumentAdapter&>(*doc.tranManager()).manager();
        const std::string modeString =
            static_cast<const TRTranManagerEJ&>(manager).modeString().toStdString();
        const auto& modeArgs = fake.last("TS_setmode")->args;
        EXPECT_NE(std::find(modeArgs.begin(), modeArgs.end(), modeString), modeArgs.end());
        const std::string dictList = fake.last("TS_setDictName")->args.at(1);
        EXPECT_NE(dictList.find("\tS01"), std::string::npos) << dictList;
        EXPECT_EQ(fake.lockViolations(), 0);

        // Code without a document at hand reaches the current document's manager.
        CurrentDocumentSaver current(&doc);
        EXPECT_EQ(TRDicManager::currentDicManager(),
                  &static_cast<TRDicManagerDocumentAdapter&>(*doc.dicManager()).manager());
        TUDocumentContext::instance().managerFactory = nullptr;
    }
    EXPECT_EQ(TRDicManager::currentDicManager(), nullptr) << "the hook goes with the factory";
    holder.setTranSrvProxyForTesting(nullptr);
}

// The real managers on the real engine: translations coloured in the dictionary manager's own
// colour of the system dictionary.
TEST_F(DocumentTest, RealManagersColourTranslationsFromTheStyle) {
    ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0);
    wb::engine::TRTranEngineEJ engine;
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    holder.setTranSrvProxyForTesting(&engine);
    holder.setHomePath(QString());
    ASSERT_EQ(holder.connect(), 0);
    {
        TRDocumentEngineFactory factory;
        TUDocumentContext::instance().managerFactory = &factory;
        TUDocument doc;
        CurrentDocumentSaver current(&doc);
        // The system dictionary's record in the style, given a colour ("0x00000000" is none).
        // A user dictionary made earlier in the same home can come first in the list.
        QString systemRecord;
        for (int i = 0; i < 10 && systemRecord.isEmpty(); ++i) {
            const QString record = QStringLiteral("TRDic%1").arg(i, 2, 10, QLatin1Char('0'));
            if (doc.pref()
                    .objectForSection(QStringLiteral("TRDictionaryEJ"), record, QStringLiteral("TRKind"))
                    .toInt() == 1)
                systemRecord = record;
        }
        ASSERT_FALSE(systemRecord.isEmpty());
        doc.pref().setObject(QStringLiteral("0x00123456"), QStringLiteral("TRDictionaryEJ"),
                             systemRecord, QStringLiteral("TRColor"));
        doc.dicManager()->updateDicColors();
        doc.insertPairs({makePair(QStringLiteral("The program reads the file."))}, 0);
        ASSERT_EQ(doc.translateAll(), 0);
        const auto& colours =
            static_cast<TRDicManagerDocumentAdapter&>(*doc.dicManager()).manager().dicColors();
        ASSERT_TRUE(colours.contains(1));
        EXPECT_EQ(colours.value(1), QColor(0x12, 0x34, 0x56));
        const TUPair& p = *doc.pair(0);
        int coloured = 0;
        for (const TRTranAttribute& a : p.sentence().tranAttributes()) {
            if (a.dicID != 1 || a.range.length == 0) continue;
            EXPECT_EQ(p.translatedString()
                          .attributeAt(QString::fromLatin1(kTUForegroundColorAttributeName),
                                       a.range.location)
                          .value<QColor>(),
                      colours.value(1));
            ++coloured;
        }
        EXPECT_GT(coloured, 0) << p.tranString().toStdString();
        TUDocumentContext::instance().managerFactory = nullptr;
    }
    td_end_ej();
    holder.setTranSrvProxyForTesting(nullptr);
}

}  // namespace

namespace {

// A new document on the real managers, saved: its dictionary list is written once, and the
// system dictionary by its name, not by this installation's folder; reading it back finds
// this installation's one.
TEST_F(DocumentTest, ASavedDocumentNamesTheSystemDictionaryOnceAndByName) {
    SystemDictionaryEngine fake;
    const QString sysFolder = TRWorkspaceEJ::sharedWorkspace().sysFolderPath();
    fake.systemDictionary = (sysFolder + QStringLiteral("/sys.dbs")).toStdString();
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    holder.setTranSrvProxyForTesting(&fake);
    {
        TRDocumentEngineFactory factory;
        TUDocumentContext::instance().managerFactory = &factory;
        TUDocument doc;
        load(doc, makePairs(1));
        const QByteArray file = translationFileDataForPairs(doc);
        EXPECT_EQ(file.count("<key>TRDictionaryEJ</key>"), 1);
        EXPECT_FALSE(file.contains(sysFolder.toUtf8())) << file.constData();

        TUDocument back;
        ASSERT_TRUE(loadTranslationFileData(back, file));
        const wb::PlistDict list =
            back.pref().values()->value(QStringLiteral("TRDictionaryEJ")).toDict();
        QStringList systemPaths;
        for (const QString& k : list.keys()) {
            const wb::PlistDict r = list.value(k).toDict();
            if (r.value(QStringLiteral("TRKind")).toInt() == 1)
                systemPaths << r.value(QStringLiteral("TRPath")).toString();
        }
        EXPECT_EQ(systemPaths, QStringList{sysFolder + QStringLiteral("/sys.dbs")});
        TUDocumentContext::instance().managerFactory = nullptr;
    }
    holder.setTranSrvProxyForTesting(nullptr);
}

}  // namespace
