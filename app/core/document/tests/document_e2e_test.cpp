// A document of real English sentences translated by the real engine through the translation
// manager, its pairs coloured from the dictionary manager's colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "document_fixture.h"
#include "wb/document_engine_adapters.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/tdecoder.h"
#include "wb/testsupport/recording_transrv.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"

namespace {

class DocumentEngineTest : public DocumentTest {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0); }
    static void TearDownTestSuite() { td_end_ej(); }

    void SetUp() override {
        DocumentTest::SetUp();
        holder().setTranSrvProxyForTesting(&engine_);
        holder().setHomePath(QStringLiteral(WB_TEST_ENGINE_HOME));
        ASSERT_EQ(holder().connect(), 0);
        TUDocumentContext::instance().managerFactory = &factory_;
    }
    void TearDown() override {
        DocumentTest::TearDown();
        holder().setTranSrvProxyForTesting(nullptr);
        holder().setHomePath(QString());
    }
    static TRTranSrvController& holder() {
        return TRTranSrvControllerEJ::sharedTranSrvController();
    }

    wb::apptest::CallLog dicLog_;
    TRDocumentEngineFactory factory_{[this] {
        auto dic = std::make_unique<wb::apptest::FakeDicManager>(dicLog_);
        dic->colors = {{1, QColor(0x12, 0x34, 0x56)}, {2, QColor(0x65, 0x43, 0x21)}};
        return dic;
    }};

private:
    wb::engine::TRTranEngineEJ engine_;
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

}  // namespace

namespace {

// The document's set-up against the recording engine: its style's options reach the engine
// (mode string first, the cache cleared after it) when the document is made, under the lock.
TEST_F(DocumentTest, NewDocumentSendsItsModeToTheEngine) {
    wb::testsupport::RecordingTranSrv fake;
    auto& holder = TRTranSrvControllerEJ::sharedTranSrvController();
    holder.setTranSrvProxyForTesting(&fake);
    TRDocumentEngineFactory factory;
    TUDocumentContext::instance().managerFactory = &factory;
    {
        TUDocument doc;
        const std::vector<std::string> messages = fake.messages();
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages[0], "TS_setmode");
        EXPECT_NE(std::find(messages.begin(), messages.end(), "TS_clearCache"), messages.end());
        const auto& manager =
            static_cast<TRTranManagerDocumentAdapter&>(*doc.tranManager()).manager();
        const QString mode = static_cast<const TRTranManagerEJ&>(manager).modeString();
        ASSERT_NE(fake.last("TS_setmode"), nullptr);
        bool sent = false;
        for (const std::string& arg : fake.last("TS_setmode")->args) {
            sent = sent || arg == mode.toStdString();
        }
        EXPECT_TRUE(sent) << mode.toStdString();
        EXPECT_EQ(fake.lockViolations(), 0);
    }
    holder.setTranSrvProxyForTesting(nullptr);
}

}  // namespace
