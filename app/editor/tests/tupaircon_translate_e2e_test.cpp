// The translation driver on our own engine: a run over every row translates each pair through
// the real translation manager and the translation memory without databases.
#include <QTest>

#include "pair_con_fixture.h"
#include "wb/apptest/real_engine.h"
#include "wb/document_engine_adapters.h"
#include "wb/editor/tupaircon_translate.h"

namespace wb::editor {
namespace {

// One real engine serves every test of the suite, while the dictionary manager is a fake built
// afresh for each request and logging to dicLog_.
class TranslateDriverEngineTest : public PairDocTest {
protected:
    static void SetUpTestSuite() {
        engine_ = std::make_unique<wb::apptest::RealEngineEJ>(WB_TEST_ENGINE_HOME);
    }
    static void TearDownTestSuite() {
        // The engine object must go before td_end_ej() runs; both happen once, after the last test
        // of the suite.
        engine_.reset();
        td_end_ej();
    }
    void SetUp() override {
        PairDocTest::SetUp();
        ASSERT_TRUE(engine_->started());
        // The context keeps a plain pointer to this fixture's member, so the setting is good only
        // while the fixture lives.
        TUDocumentContext::instance().managerFactory = &factory_;
    }

    static inline std::unique_ptr<wb::apptest::RealEngineEJ> engine_;
    wb::apptest::CallLog dicLog_;
    TRDocumentEngineFactory factory_{
        [this] { return std::make_unique<wb::apptest::FakeDicManager>(dicLog_); }};
};

TEST_F(TranslateDriverEngineTest, TheWholeDocumentIsTranslatedPairByPair) {
    const QStringList sentences = {
        QStringLiteral("This is a pen."),
        QStringLiteral("The program reads the file and writes a report."),
        QStringLiteral("Please save your work before you close the window."),
    };
    setPairs(sentences);
    CurrentDocumentSaver current(&doc());
    TUPairCon& c = con(doc());
    c.doTranslate(kTUTranslateAllTag);
    ASSERT_TRUE(c.isLoop());
    // The end of the loop is not enough to wait for: the end step, which writes the message and
    // restores editing, comes later and leaves the range empty.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.isLoop() && c.translateDriver().tranRange().length == 0; }, 30000));
    for (int row = 0; row < sentences.size(); ++row) {
        const TUPair& p = *doc().pair(row);
        EXPECT_TRUE(p.translated()) << row;
        EXPECT_FALSE(p.tranString().isEmpty()) << row;
        EXPECT_NE(p.tranString(), p.origString()) << row;
        EXPECT_EQ(p.status() & kTUStatusOriginMask, 0x100) << row;  // the engine's own translation
    }
    EXPECT_EQ(c.translateDriver().failures(), 0);
    // The message counts rows from 1, so rows 0 to 2 read "1 to 3".
    EXPECT_TRUE(c.messageText().contains(QStringLiteral("1 to 3")))
        << c.messageText().toStdString();
    // A run that reaches its last row puts editing back on its first.
    EXPECT_TRUE(TUEqualGrids(view().editGrid(), TUMakeGrid(kTUColumnOriginal, 0)));
}

}  // namespace
}  // namespace wb::editor
