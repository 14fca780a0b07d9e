// Dividing text into pairs: local division with the real segmentation plug-in and with a
// scripted divider for limits and failures; server division with a scripted server.

#include "wb/tudocument_divide.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "document_fixture.h"
#include "wb/install_paths.h"
#include "wb/segmenter/fendrel.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"
#include "wb/trprogress.h"
#include "wb/trsdata.h"

namespace {

// A divider that answers from a script: n records "sN." (status from `status`), or an error
// code, or an exception. Records what it was given.
class ScriptedDivider : public TRPlaneTextRepInterface {
public:
    int records = 0;
    // A negative value is returned as the divider's error before any record is made; zero or above
    // lets the records through.
    int result = 0;
    bool throwing = false;
    QList<uint16_t> statuses;  // per record; 0 when absent
    QByteArray lastText;
    int lastLanguage = -1;
    // Holds only until a successful getSDatas clears it, so reading it after a division gives 0
    // whatever was set.
    char eightBit = 0;
    std::string abbFolder;

    void setLanguage(int) override {}
    int language() const override { return 0; }
    void setNeedEightBitConversion(char flag) override { eightBit = flag; }
    void setAbbLibPaths(const std::string& folder) override { abbFolder = folder; }
    TRSgmlIntfProtocol* sgmlIntf() override { return nullptr; }
    int getSDatas(std::vector<TRSData*>& sdatas, std::string_view text, int language) override {
        lastText = QByteArray(text.data(), qsizetype(text.size()));
        lastLanguage = language;
        // The exception comes before the result code, so throwing wins when both are set. The text
        // and language are recorded even for a call that fails.
        if (throwing) throw std::runtime_error("abbreviation list unreadable");
        if (result < 0) return result;
        for (int i = 0; i < records; ++i) {
            TRSData* r = newSData();
            const QByteArray orig = QByteArray("s") + QByteArray::number(i) + ".";
            setSData(r, orig.constData(), nullptr, statuses.value(i), 0, 0, nullptr);
            // The records are handed over through the list; this divider keeps no pointer to them.
            sdatas.push_back(r);
        }
        eightBit = 0;
        return 0;
    }
};

class DivideTest : public DocumentTest {
protected:
    void TearDown() override {
        // The installed divider is a member of this fixture and would be a dangling pointer in the
        // next test. The cancel flag also outlives the test, and if left set it could stop a later
        // load.
        TUSetPlaneTextRepForTesting(nullptr);
        sg_bCancel = false;
        DocumentTest::TearDown();
    }
    // The scripted divider takes effect only from this call on. A test that never calls it divides
    // with the real plug-in.
    ScriptedDivider& scripted() {
        TUSetPlaneTextRepForTesting(&divider_);
        return divider_;
    }
    ScriptedDivider divider_;
};

TEST_F(DivideTest, RealSegmenterDividesSentencesAndKeepsBlankLinesAsIgnoredPairs) {
    ASSERT_TRUE(TUPlaneTextRepClass()) << "the Fendrel plug-in is built beside the tests";
    TUDocument& doc = newDocument();
    EXPECT_TRUE(pairsFromString(doc, QString(), 0).isEmpty());

    const TUDocument::PairList two =
        pairsFromString(doc, QStringLiteral("The cat sat. The dog ran."), 0);
    QStringList shown;
    // Separators between sentences may come back as ignored pairs, and a sentence may keep the
    // space beside it. Both are removed so that only the sentences are compared.
    for (const auto& p : two)
        if (!p->isIgnore()) shown << p->origString().trimmed();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("The cat sat."), QStringLiteral("The dog ran.")}));

    const TUDocument::PairList paragraphs =
        pairsFromString(doc, QStringLiteral("First paragraph.\n\nSecond paragraph.\n"), 0);
    int ignored = 0;
    for (const auto& p : paragraphs) {
        if (!p->isIgnore()) continue;
        ++ignored;
        // An ignored pair carries its source text in both edit columns too, so the blank line is
        // kept on the translated sides.
        EXPECT_EQ(p->stringHeadEdit(), p->origString());
        EXPECT_EQ(p->stringTailEdit(), p->origString());
    }
    EXPECT_GE(ignored, 1);

    EXPECT_TRUE(loadString(doc, QStringLiteral("One. Two. Three.")));
    EXPECT_EQ(doc.numOfPairs(), 3);
}

TEST_F(DivideTest, SentenceMaximumStopsWithOneAlert) {
    ScriptedDivider& d = scripted();
    TUDocument& doc = newDocument();
    // Exactly the maximum is still accepted in full and without an alert. One record more gives
    // the same number of pairs, but with an alert.
    d.records = kTUMaxSentenceCount;
    EXPECT_EQ(pairsFromString(doc, QStringLiteral("x"), 1).size(), kTUMaxSentenceCount);
    EXPECT_TRUE(alerts().shown().isEmpty());

    d.records = kTUMaxSentenceCount + 1;
    d.statuses = QList<uint16_t>(kTUMaxSentenceCount + 1, 0);
    d.statuses.back() = kTRStatusIgnored;  // even a separator after the maximum stops it
    EXPECT_EQ(pairsFromString(doc, QStringLiteral("x"), 1).size(), kTUMaxSentenceCount);
    EXPECT_EQ(alerts().shown().size(), 1);
}

TEST_F(DivideTest, PastedTextInAHeadEditDocumentGetsTheEnglishLock) {
    ScriptedDivider& d = scripted();
    d.records = 2;
    // The first record arrives locked from the divider, to show what becomes of that lock under
    // each type.
    d.statuses = {kTRStatusLocked, 0};
    TUDocument& doc = newDocument();
    doc.setUseMultiLangEuro(true);
    ASSERT_TRUE(doc.useHeadEditArea());
    for (int type : {0, 1}) {
        const TUDocument::PairList pairs = pairsFromString(doc, QStringLiteral("x"), type);
        ASSERT_EQ(pairs.size(), 2);
        for (const auto& p : pairs) {
            EXPECT_EQ(p->isEnglishTrnsLock(), type == 1) << type;
            // For type 1 the English lock replaces the ordinary one, so even the record that came
            // in locked must not report isLock.
            if (type == 1) {
                EXPECT_FALSE(p->isLock());
            }
        }
    }
}

TEST_F(DivideTest, BytesAreLatin1UnlessAYenSignOrWiderCharacterAsksForShiftJIS) {
    ScriptedDivider& d = scripted();
    TUDocument& doc = newDocument();
    // U+00E9 fits in Latin-1 and goes to the divider as the single byte E9. The edition is EJ
    // here, which gives language 0.
    pairsFromString(doc, QStringLiteral("caf\u00e9"), 0);
    EXPECT_EQ(d.lastText, QByteArray("caf\xe9"));
    EXPECT_EQ(d.lastLanguage, 0);
    EXPECT_FALSE(d.abbFolder.empty());

    // The yen sign has a Latin-1 code as well, yet its presence sends the whole text through the
    // Shift JIS conversion.
    pairsFromString(doc, QStringLiteral("\u00a5100"), 0);
    EXPECT_EQ(d.lastText, unicode2sjis(QStringLiteral("\u00a5100")));

    // The edition alone chooses the language passed to the divider: 1 for JE. The base fixture
    // sets EJ again after the test.
    wb::Edition::set(wb::EditionKind::JE);
    pairsFromString(doc, QStringLiteral("abc"), 0);
    EXPECT_EQ(d.lastLanguage, 1);
}

TEST_F(DivideTest, DividerFailuresAreShownAndLeaveTheDocumentAlone) {
    ScriptedDivider& d = scripted();
    TUDocument& doc = newDocument();
    load(doc, makePairs(2));
    struct Case {
        const char* name;
        int result;
        bool throwing;
        const char* text;
    };
    // The first three rows return a negative code. The last leaves the code at 0, so only the
    // exception can make that load fail.
    const Case cases[] = {
        {"no memory", kFendrelNoMemory, false, "not enough memory"},
        {"JIS", kFendrelJISEncoded, false, "JIS code"},
        {"scanner", kFendrelScanError, false, "could not be divided"},
        {"exception", 0, true, "abbreviation list unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.result = c.result;
        d.throwing = c.throwing;
        // The alerts of earlier cases stay in the list, so each case checks that exactly one was
        // added.
        const qsizetype before = alerts().shown().size();
        EXPECT_FALSE(loadString(doc, QStringLiteral("text")));
        ASSERT_EQ(alerts().shown().size(), before + 1);
        EXPECT_TRUE(alerts().shown().back().informativeText.contains(QLatin1String(c.text)));
        // Both the pairs and the grid made from them must still have the two entries loaded at the
        // start; a failed division appends nothing.
        EXPECT_EQ(doc.pairs().size(), 2);
        EXPECT_EQ(doc.pairsOfGrid().size(), 2);
    }
}

TEST_F(DivideTest, StoppedLoadKeepsThePairsReadAndRebuildsTheGrid) {
    ScriptedDivider& d = scripted();
    d.records = 500;  // above the effective value: the progress window and its session
    TUDocument& doc = newDocument();
    // The test runs no event loop of its own, so this stop can only fire while loadString handles
    // events for its progress window. It has to be queued before the load starts.
    QTimer::singleShot(
        0, [] { TRProgressWindowController::sharedProgressWindowController().progressStop(); });
    EXPECT_FALSE(loadString(doc, QStringLiteral("x")));
    // The load clears the cancel flag itself, so the next operation does not begin as cancelled.
    EXPECT_FALSE(sg_bCancel);
    // How many pairs are read before the stop depends on timing, so only the limits are checked:
    // at least one and fewer than 500.
    ASSERT_GE(doc.pairs().size(), 1);
    EXPECT_LT(doc.pairs().size(), 500);
    // Pairs read before the stop must also be in the grid, or the document would hold rows that it
    // does not show.
    EXPECT_EQ(doc.pairsOfGrid().size(), doc.pairs().size());
    EXPECT_FALSE(TRModalSession::sharedModalSession().isRunning());
}

TEST(DivideText, TabsAndLinesCutIntoPieces) {
    EXPECT_TRUE(makeTabSeparatedStringArray(QString()).isEmpty());
    // Each tab is a piece of its own and no empty string stands between two tabs, so joining the
    // pieces gives the text back.
    EXPECT_EQ(makeTabSeparatedStringArray(QStringLiteral("a\t\tb")),
              (QStringList{QStringLiteral("a"), QStringLiteral("\t"), QStringLiteral("\t"),
                           QStringLiteral("b")}));
    bool word = false;
    // Without a place for the one-word answer, no list is returned at all, even for valid text.
    EXPECT_FALSE(separatedStringFromString(QStringLiteral("x"), nullptr));
    EXPECT_EQ(*separatedStringFromString(QStringLiteral("Bonjour"), &word),
              QStringList{QStringLiteral("Bonjour")});
    EXPECT_TRUE(word);
    // Tabs and line ends are both kept as pieces: three texts and two separators make five, and
    // the flag set by the previous call is turned off.
    EXPECT_EQ(*separatedStringFromString(QStringLiteral("a\tb\nc"), &word),
              (QStringList{QStringLiteral("a"), QStringLiteral("\t"), QStringLiteral("b"),
                           QStringLiteral("\n"), QStringLiteral("c")}));
    EXPECT_FALSE(word);
}

// A server that divides each piece into itself and records its batches.
class DividingServer : public wb::apptest::FakeSoapTranManager {
public:
    using FakeSoapTranManager::FakeSoapTranManager;
    // One entry for each request, holding the texts sent in it, so a test can count the requests
    // as well as read them.
    QList<QStringList> batches;
    std::optional<QList<QStringList>> divideSentenceArray(const QStringList& texts) override {
        batches.append(texts);
        QList<QStringList> lists;
        // One list per text, in the order received, so that the caller can match the answers to
        // its pieces.
        for (const QString& t : texts) lists.append(QStringList{t});
        return lists;
    }
    bool setupEngineWithSignature(const QString&) override { return true; }
};

class ServerDivideTest : public DivideTest {
protected:
    // The factory is installed before the document is created, so the document gets this server
    // when it first asks for one. The document side owns the server; server_ only points to it and
    // stays null until the factory has run.
    TUDocument& euroDocument() {
        SoapTranManager::setFactory([this](TRDocPreference&) {
            auto server = std::make_unique<DividingServer>(managerLog());
            server_ = server.get();
            return server;
        });
        TUDocument& doc = newDocument();
        doc.setUseMultiLang(true);
        doc.setUseMultiLangEuro(true);
        return doc;
    }
    DividingServer* server_ = nullptr;
};

TEST_F(ServerDivideTest, OneWordIsNotSentAndSeparatorsAreIgnoredPairs) {
    TUDocument& doc = euroDocument();
    auto word = pairsFromStringOnHeadEdit(doc, QStringLiteral("Bonjour"), 0);
    ASSERT_TRUE(word);
    ASSERT_EQ(word->size(), 1);
    EXPECT_EQ(word->front()->stringHeadEdit(), QStringLiteral("Bonjour"));
    // The server has been made although nothing was sent to it, so the empty batch list is a real
    // answer and not a missing server.
    ASSERT_NE(server_, nullptr);
    EXPECT_TRUE(server_->batches.isEmpty());

    auto pieces = pairsFromStringOnHeadEdit(doc, QStringLiteral("a\tb\nc"), 0);
    // The single word above needs no signature because it is not sent. From here on the pieces go
    // to the server, which needs one.
    if (!doc.engineSignature()) GTEST_SKIP() << "no engine signature list in this build";
    ASSERT_TRUE(pieces);
    // Three texts and two separators give five pairs in their original order, while the request
    // holds only the three texts.
    ASSERT_EQ(pieces->size(), 5);
    EXPECT_EQ(
        server_->batches,
        (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}));
    EXPECT_TRUE((*pieces)[1]->isIgnore());
    EXPECT_EQ((*pieces)[1]->stringTailEdit(), QStringLiteral("\t"));
    EXPECT_EQ((*pieces)[3]->origString(), QStringLiteral("\n"));
    EXPECT_EQ((*pieces)[4]->stringHeadEdit(), QStringLiteral("c"));
}

TEST_F(ServerDivideTest, BatchesStayWithinTheCharacterLimit) {
    TUDocument& doc = euroDocument();
    if (!doc.engineSignature()) GTEST_SKIP() << "no engine signature list in this build";
    struct Case {
        int pieceLength;
        int batches;
    };
    // The limit is 50000 characters. Two pieces of 30000 make 60000, so each travels alone: 3
    // batches. Two of 20000 make 40000 and fit, but a third would make 60000, so it starts a
    // second batch.
    for (const Case c : {Case{30000, 3}, Case{20000, 2}}) {
        SCOPED_TRACE(c.pieceLength);
        const QString piece(c.pieceLength, QLatin1Char('x'));
        ASSERT_TRUE(pairsFromStringOnHeadEdit(doc, piece + "\n" + piece + "\n" + piece, 0));
        EXPECT_EQ(server_->batches.size(), c.batches);
        // The same server goes on to the next case, so its batches are cleared to count afresh.
        server_->batches.clear();
    }
    // (Long head edits are cut with their own notice; only the division error counts here.)
    auto divisionErrors = [this] {
        QList<wb::Alert> found;
        for (const wb::Alert& a : alerts().shown())
            if (a.message == wb::localizedString(QStringLiteral("Error"),
                                                 QStringLiteral("Division sentence Error")))
                found.append(a);
        return found;
    };
    // The line end keeps the long run from counting as a single word, which would not be sent. A
    // piece of exactly 50000 characters passes; one of 50001 cannot be put in any batch and fails
    // the whole division.
    EXPECT_TRUE(pairsFromStringOnHeadEdit(doc, QString(50000, QLatin1Char('x')) + "\n", 0));
    EXPECT_TRUE(divisionErrors().isEmpty());
    EXPECT_FALSE(pairsFromStringOnHeadEdit(doc, QString(50001, QLatin1Char('x')) + "\n", 0));
    ASSERT_EQ(divisionErrors().size(), 1);
    EXPECT_TRUE(divisionErrors().front().informativeText.contains(QLatin1String("50000")));
}

}  // namespace

namespace {

TEST_F(DivideTest, NothingIsEnabledWhileTheModalSessionRuns) {
    TUDocument& doc = newDocument();
    EXPECT_TRUE(doc.validateMenuItem(QStringLiteral("revertDocumentToSaved:")));
    QWidget progressWindow;
    // The item is enabled before the session and again after it, so the refusal in between comes
    // from the session and not from the document's state.
    TRModalSession::sharedModalSession().beginWithWindow(&progressWindow);
    EXPECT_FALSE(doc.validateMenuItem(QStringLiteral("revertDocumentToSaved:")));
    TRModalSession::sharedModalSession().end();
    EXPECT_TRUE(doc.validateMenuItem(QStringLiteral("revertDocumentToSaved:")));
}

}  // namespace

namespace {

TEST_F(DivideTest, ADividerThatCannotBeLoadedIsAnErrorWithItsReason) {
    // The plug-in is looked for in an empty folder. Once loaded in this process it stays, so
    // this case needs a process of its own (as CTest runs each case).
    QTemporaryDir empty;
    wb::setPluginFolderForTesting(empty.path());
    // Asking for the class is what loads the plug-in, so a non-null answer here means that it was
    // already in the process and the failure cannot be produced.
    if (TUPlaneTextRepClass()) {
        // The folder setting outlives the test, and the skip returns at once, so it must be put
        // back first.
        wb::setPluginFolderForTesting(QString());
        GTEST_SKIP() << "the divider was loaded earlier in this process";
    }
    TUDocument& doc = newDocument();
    load(doc, makePairs(2));
    TUDivisionError error;
    // An empty list alone could also mean empty text; the error object is what tells a failed
    // division from one with nothing to divide.
    EXPECT_TRUE(pairsFromString(doc, QStringLiteral("The cat sat."), 0, &error).isEmpty());
    EXPECT_TRUE(error.failed());
    EXPECT_TRUE(error.message.contains(QLatin1String("cannot be loaded")))
        << error.message.toStdString();
    EXPECT_FALSE(loadString(doc, QStringLiteral("The cat sat.")));
    EXPECT_EQ(doc.pairs().size(), 2);
    // Two alerts stand after the two calls, and the last gives the user the same reason as the
    // error object gave the caller.
    ASSERT_EQ(alerts().shown().size(), 2);
    EXPECT_EQ(alerts().shown().back().informativeText, error.message);
    wb::setPluginFolderForTesting(QString());
}

}  // namespace
