/*
 * Runs a document's translation paths against fake managers and checks return codes, pair texts
 * and the order of the logged calls. A test loads pairs, picks the edition and edit mode, scripts
 * the fakes and then calls translate() or one of its bulk forms. The mode decides the route:
 * engine alone, server before or instead of the engine, or a server or verify step after it. The
 * codes met here are 0 for success, -1 for a missing row, -2 for a server failure and -3 for a
 * verify failure; other negative codes come from the engine manager. The tran, tm, soap and verify
 * fakes write to one shared log, so tests clear it before they compare whole sequences.
 */
#include <QEventLoop>
#include <QTimer>

#include "document_fixture.h"
#include "wb/textconv.h"
#include "wb/trsentence.h"

namespace {

using wb::apptest::FakeSoapTranManager;
using wb::apptest::FakeVerifyExecutor;

// Fixture that adds a scriptable server client to the document fixture. The server fields are read
// when the factory runs, not when it is installed, so a test may still change them after
// installServer(), up to the moment the document asks for its client.
class TranslateTest : public DocumentTest {
protected:
    // The cast is unchecked: it relies on the document holding a FakeTranManager, which is how the
    // tests script the engine and count its calls.
    static wb::apptest::FakeTranManager& fake(TUDocument& doc) {
        return static_cast<wb::apptest::FakeTranManager&>(*doc.tranManager());
    }
    // Installs a server client whose answers the test fills; documents get it on request.
    FakeSoapTranManager& installServer() {
        // The lambda keeps the fixture's this pointer to read the current fields, so it must not
        // run once the fixture is gone. Fields are copied into each client as it is made; changing
        // them later does not reach a client that already exists.
        SoapTranManager::setFactory([this](TRDocPreference&) {
            auto soap = std::make_unique<FakeSoapTranManager>(managerLog());
            soap->answers = serverAnswers;
            soap->engines = serverEngines;
            ++serversMade;
            return soap;
        });
        // No client exists at this point, so the reference is to dummy_, which no document
        // receives. The tests ignore the result and script the server through the fields.
        return dummy_;
    }
    // Maps a source text to the server's reply. A text that is not in the map makes the server
    // step fail, which translate() reports as -2.
    QHash<QString, QString> serverAnswers;
    // When false, the document turns the new client down and soapTranManager() returns null.
    bool serverEngines = true;
    // Counts factory runs, including those whose client is then turned down.
    int serversMade = 0;

private:
    FakeSoapTranManager dummy_{managerLog()};
};

// An empty original counts as translated without an engine call. The old translation has to be
// cleared too, otherwise it would stay beside an original that has no text, and the document
// becomes edited because the pair changed.
TEST_F(TranslateTest, EmptyOriginalIsTranslatedWithoutTheEngine) {
    TUDocument& doc = newDocument();
    load(doc, {makePair(QString())});
    doc.pair(0)->setTranslate(QStringLiteral("old"), false);
    EXPECT_EQ(doc.translate(0, 0xFFFF), 0);
    EXPECT_TRUE(doc.pair(0)->translated());
    EXPECT_TRUE(doc.pair(0)->tranString().isEmpty());
    EXPECT_EQ(fake(doc).translations, 0);
    EXPECT_TRUE(doc.isDocumentEdited());
}

TEST_F(TranslateTest, ShiftHeldForcesMachineTranslation) {
    bool shift = false;
    // The hook replaces the real keyboard state. It captures the flag by reference, so setting
    // shift to true between the two translate() calls acts like pressing the key; the modifiers
    // are therefore read again on each call.
    TUDocumentContext::instance().keyboardModifiers = [&] {
        return shift ? Qt::ShiftModifier : Qt::NoModifier;
    };
    TUDocument& doc = newDocument();
    load(doc, {makePair(QStringLiteral("a pen"))});
    // The fake memory has an exact hit unless machine translation is forced.
    fake(doc).translator = [](TRSentence& s, int, bool forceMT) {
        s.setTranString(forceMT ? QStringLiteral("機械") : QStringLiteral("メモリ"));
        s.setTranStatus(forceMT ? 0x100 : 0x200);
        return 0;
    };
    EXPECT_EQ(doc.translate(0, 0xFFFF), 0);
    EXPECT_EQ(doc.pair(0)->tranString(), QStringLiteral("メモリ"));
    shift = true;
    EXPECT_EQ(doc.translate(0, 0xFFFF), 0);
    EXPECT_EQ(doc.pair(0)->tranString(), QStringLiteral("機械"));
    // The log line holds the original, the number given to translate() (0xFFFF is 65535) and the
    // force flag, here 1 because shift is down.
    EXPECT_EQ(managerLog().matching(QStringLiteral("tran.translateSentence")).last(),
              QStringLiteral("tran.translateSentence a pen 65535 1"));
}

// Status bit 0x2 is the lock. syncSentence() stores "ペン" in the record, and the later
// setTranslate() changes the pair only. Translating a locked pair takes the text back from the
// record, so an edit that was not synced is lost.
TEST_F(TranslateTest, LockedPairIsMarkedTranslatedAndRebuiltFromTheRecord) {
    TUDocument& doc = newDocument();
    load(doc, {makePair(QStringLiteral("a pen"), 0x2)});
    TUPair& p = *doc.pair(0);
    p.setTranslate(QStringLiteral("ペン"), false);
    p.syncSentence();
    p.setTranslate(QStringLiteral("edited but not stored"), false);
    EXPECT_EQ(doc.translate(0, 0xFFFF), 0);
    EXPECT_TRUE(p.translated());
    EXPECT_EQ(p.tranString(), QStringLiteral("ペン"));
}

TEST_F(TranslateTest, AFailingManagerLeavesThePairAlone) {
    TUDocument& doc = newDocument();
    load(doc, {makePair(QStringLiteral("x"))});
    doc.pair(0)->setTranslate(QStringLiteral("before"), false);
    // The manager's code must come back unchanged, and the pair must keep both its old text and
    // its untranslated state.
    fake(doc).translator = [](TRSentence&, int, bool) { return -7; };
    EXPECT_EQ(doc.translate(0, 3), -7);
    EXPECT_EQ(doc.pair(0)->tranString(), QStringLiteral("before"));
    EXPECT_FALSE(doc.pair(0)->translated());
    // The document has one pair, so row 5 is out of range and gives -1 before the failing
    // translator could give -7.
    EXPECT_EQ(doc.translate(5, 3), -1) << "no such row";
}

TEST_F(TranslateTest, TemplateTagMismatchEmptiesTheRecordTranslationFirst) {
    TUDocument& doc = newDocument();
    load(doc, {makePair(QStringLiteral("x"))});
    TUPair& p = *doc.pair(0);
    p.sentence().setTranString(QStringLiteral("stale"));
    // A template tag answer of -1 makes translate() empty the record's translation before the
    // manager sees the sentence. The translator below copies the text on entry, since that is the
    // only moment that shows the order.
    fake(doc).templateTagAnswer = -1;
    QString seen;
    fake(doc).translator = [&](TRSentence& s, int, bool) {
        seen = s.tranString();
        return 0;
    };
    doc.translate(0, 0xFFFF);
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(TranslateTest, TranslateAllSkipsTooLongAndStopsAtTheLastDisplayedPair) {
    TUDocument& doc = newDocument();
    // Five pairs "s0" to "s4", with index 4 ignored. Pair 2 is then replaced by 2049 characters,
    // one more than the 2048 bytes the fake accepts.
    TUDocument::PairList pairs = makePairs(5, {4});
    pairs[2] = makePair(QString(2049, QLatin1Char('a')));
    load(doc, pairs);
    fake(doc).translator = [](TRSentence& s, int, bool) {
        // translateAll() treats -1000 as "skip this pair": it leaves the pair untranslated, goes
        // on, and still returns 0.
        if (std::strlen(s.origTextBuffer()) > 2048) return -1000;
        s.setTranString(s.origString() + QStringLiteral("-tr"));
        return 0;
    };
    managerLog().clear();
    EXPECT_EQ(doc.translateAll(), 0);
    // The memory search settings must be made before the first sentence is translated, so they
    // have to be the first two calls in the log.
    EXPECT_EQ(managerLog().calls.mid(0, 2), (QStringList{QStringLiteral("tm.doSearchKindSetting 0"),
                                                         QStringLiteral("tm.doSearchSetting")}));
    // Pairs 0 to 3 reach the engine; the rejected long pair counts as a call as well.
    EXPECT_EQ(fake(doc).translations, 4) << "the ignored pair is not reached";
    EXPECT_EQ(doc.pair(3)->tranString(), QStringLiteral("s3-tr"));
    EXPECT_FALSE(doc.pair(2)->translated());

    // Any other code ends the run.
    fake(doc).translator = [](TRSentence&, int, bool) { return -5; };
    EXPECT_EQ(doc.translateAll(), -5);
}

TEST_F(TranslateTest, TranslateLoopStepsThroughTheEventLoop) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(3));
    // One call translates one pair and leaves the next step to the event loop. That is why the
    // count is 1 here, although three pairs are loaded.
    EXPECT_EQ(doc.translateLoop(), 0);
    EXPECT_EQ(doc.loopCount(), 1);
    EXPECT_EQ(fake(doc).translations, 1);
    // The next steps come from the event loop.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Quits once three steps are done; the count is read from a timer because the steps run
        // between the loop's other events.
        if (doc.loopCount() >= 3) loop.quit();
    });
    poll.start(1);
    // Upper limit of five seconds: if the steps stop coming, the test fails on the count below
    // instead of hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(doc.loopCount(), 3);
    EXPECT_EQ(doc.pair(2)->tranString(), QStringLiteral("s2-tr"));
}

TEST_F(TranslateTest, ADocumentClosedMidLoopIsSafe) {
    auto doc = std::make_unique<TUDocument>();
    load(*doc, makePairs(3));
    EXPECT_EQ(doc->translateLoop(), 0);
    // The first step has left another one pending. Destroying the document must cancel it, or it
    // would run on a deleted object.
    doc.reset();
    // The pending step would run here; it must have gone with the document.
    QEventLoop loop;
    // Fifty milliseconds of event loop give a leftover step the time to fire; the test passes by
    // getting through them.
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    SUCCEED();
}

// Of the modes tried here, the head edit area is used only in EJ with mode 2, and the tail edit
// area only in JE with modes 2 and 11.
TEST_F(TranslateTest, AreaRulesPerEditionAndMode) {
    struct Case {
        wb::EditionKind edition;
        int mode;
        bool head, tail;
    };
    const Case cases[] = {
        {wb::EditionKind::EJ, 2, true, false},   {wb::EditionKind::EJ, 7, false, false},
        {wb::EditionKind::EJ, 11, false, false}, {wb::EditionKind::EJ, 0, false, false},
        {wb::EditionKind::JE, 2, false, true},   {wb::EditionKind::JE, 7, false, false},
        {wb::EditionKind::JE, 11, false, true},  {wb::EditionKind::JE, 0, false, false},
    };
    // One document goes through all eight cases, so each applyEditMode() must fully replace the
    // areas chosen by the one before.
    TUDocument& doc = newDocument();
    for (const Case& c : cases) {
        wb::Edition::set(c.edition);
        doc.applyEditMode(c.mode);
        EXPECT_EQ(doc.useHeadEditArea(), c.head) << int(c.edition) << " mode " << c.mode;
        EXPECT_EQ(doc.useTailEditArea(), c.tail) << int(c.edition) << " mode " << c.mode;
    }
    // Index 8 has no language and gives an empty name, while 0 and 7 are accepted.
    doc.setIndexOfLang(8);
    EXPECT_EQ(doc.langString(), QString());
    doc.setIndexOfLang(0);
    EXPECT_EQ(doc.langString(), QStringLiteral("French"));
    EXPECT_EQ(doc.engineSignature(), QStringLiteral("EN-FR"));
    doc.setIndexOfLang(7);
    EXPECT_EQ(doc.engineSignature(), QStringLiteral("ZHHK-JA"));
}

// A refused client is not remembered, so the next request runs the factory again; an accepted one
// is kept. One refusal and one success make serversMade 2, and the later requests leave it there.
TEST_F(TranslateTest, ServerClientIsMadeOnDemandAndRetriedAfterNo) {
    TUDocument& doc = newDocument();
    EXPECT_EQ(doc.soapTranManager(), nullptr) << "no server installed";
    EXPECT_FALSE(doc.isValidSoapTranManager());
    EXPECT_FALSE(doc.updateSoapEngine());
    installServer();
    serverEngines = false;
    EXPECT_EQ(doc.soapTranManager(), nullptr);
    serverEngines = true;
    EXPECT_NE(doc.soapTranManager(), nullptr);
    EXPECT_EQ(serversMade, 2);
    EXPECT_EQ(doc.soapTranManager(), doc.soapTranManager());
    EXPECT_EQ(serversMade, 2);
    EXPECT_TRUE(doc.isValidSoapTranManager());
    doc.setIndexOfLang(1);
    // The engine is set up from the current language index: index 1 gives the signature EN-DE.
    EXPECT_TRUE(doc.updateSoapEngine());
    EXPECT_EQ(managerLog().matching(QStringLiteral("soap.setupEngine")).last(),
              QStringLiteral("soap.setupEngineWithSignature EN-DE"));
    doc.setupSoapDictionaryPreference();  // the style has no server section yet
    EXPECT_EQ(managerLog().count(QStringLiteral("soap.setupDefaultDictionaryPreference")), 1);
    EXPECT_EQ(doc.allSoapEnginePrefKey(), QStringList{QStringLiteral("EN-FR")});
}

// The route is head edit, server, Shift-JIS round trip, original, engine, translation. "Bonjour"
// becomes "Hello ～ world" as the original, and the engine's "-tr" is added to that.
TEST_F(TranslateTest, EuropeanModeTranslatesTheHeadEditThroughShiftJis) {
    installServer();
    serverAnswers = {{QStringLiteral("Bonjour"), QStringLiteral("Hello ～ world")}};
    TUDocument& doc = newDocument();
    doc.applyEditMode(2);
    load(doc, {makePair(QString()), makePair(QString()), makePair(QString())});
    doc.pair(0)->setHeadEdit(QStringLiteral("Bonjour"), false);
    EXPECT_EQ(doc.translate(0, 0xFFFF), 0);
    // The full-width tilde is mapped differently by different Shift-JIS converters, so the
    // expected original is computed through the same conversion instead of being written out.
    const QByteArray sjis = unicode2sjis(QStringLiteral("Hello ～ world"));
    EXPECT_EQ(doc.pair(0)->origString(),
              stringWithShiftJISString(sjis.constData(), sjis.size() - 1));
    // The engine got it (the fake appends "-tr" to the record's original).
    EXPECT_EQ(doc.pair(0)->tranString(),
              doc.pair(0)->sentence().origString() + QStringLiteral("-tr"));
    // The row is redrawn once for the whole translate() call, although both the original and the
    // translation change.
    EXPECT_EQ(editorLog().count(QStringLiteral("forceDisplayPairAtIndex 0")), 1);

    // An empty head edit empties the original without asking the server.
    managerLog().clear();
    doc.pair(1)->setOrigin(QStringLiteral("stale"), false);
    EXPECT_EQ(doc.translate(1, 0xFFFF), 0);
    EXPECT_TRUE(doc.pair(1)->origString().isEmpty());
    // The log was cleared after pair 0, so this count covers pair 1 alone.
    EXPECT_EQ(managerLog().count(QStringLiteral("soap.translateText")), 0);

    // A server failure: -2 and the pair as it was.
    doc.pair(2)->setHeadEdit(QStringLiteral("inconnu"), false);
    doc.pair(2)->setOrigin(QStringLiteral("kept"), false);
    // "inconnu" is not in serverAnswers, so the server step fails before the original is replaced.
    EXPECT_EQ(doc.translate(2, 0xFFFF), -2);
    EXPECT_EQ(doc.pair(2)->origString(), QStringLiteral("kept"));

    // An English-locked pair keeps its original and goes straight to the engine.
    doc.pair(2)->setEnglishTrnsLock(true);
    // The head edit still holds "inconnu", which the server cannot answer, so the 0 shows that the
    // lock skips the server step.
    EXPECT_EQ(doc.translate(2, 0xFFFF), 0);
    EXPECT_EQ(doc.pair(2)->origString(), QStringLiteral("kept"));
    EXPECT_EQ(doc.pair(2)->tranString(), QStringLiteral("kept-tr"));
}

// Here the server translates the original straight into the translation, and the engine is not
// called. The second text is not in the map and so gives -2.
TEST_F(TranslateTest, AsianModeTranslatesTheOriginalOnTheServer) {
    installServer();
    serverAnswers = {{QStringLiteral("안녕"), QStringLiteral("こんにちは")}};
    TUDocument& doc = newDocument();
    doc.applyEditMode(7);
    load(doc, {makePair(QStringLiteral("안녕")), makePair(QStringLiteral("모름"))});
    EXPECT_EQ(doc.translate(0, 0xFFFF), 0);
    EXPECT_EQ(doc.pair(0)->tranString(), QStringLiteral("こんにちは"));
    EXPECT_EQ(fake(doc).translations, 0);
    EXPECT_EQ(doc.translate(1, 0xFFFF), -2);
}

// In JE the server comes after the engine: "a" becomes "a-tr", and that goes to the server, whose
// "a-fr" lands in the tail edit. A server failure therefore comes too late to undo the
// translation.
TEST_F(TranslateTest, JapaneseToEnglishTailEditSteps) {
    wb::Edition::set(wb::EditionKind::JE);
    installServer();
    serverAnswers = {{QStringLiteral("a-tr"), QStringLiteral("a-fr")},
                     {QStringLiteral("locked"), QStringLiteral("locked-fr")}};
    TUDocument& doc = newDocument();
    doc.applyEditMode(2);
    load(doc, {makePair(QStringLiteral("a")), makePair(QStringLiteral("b"))});
    EXPECT_EQ(doc.translate(0, 0xFFFF), 0);
    EXPECT_EQ(doc.pair(0)->stringTailEdit(), QStringLiteral("a-fr"));
    // The server fails on "b-tr": the translation stays, the code says -2.
    EXPECT_EQ(doc.translate(1, 0xFFFF), -2);
    EXPECT_EQ(doc.pair(1)->tranString(), QStringLiteral("b-tr"));
    // An English-locked pair only gets its tail edit.
    doc.pair(1)->setTranslate(QStringLiteral("locked"), false);
    doc.pair(1)->setEnglishTrnsLock(true);
    // Had the engine run again, the translation would be "b-tr" once more and the server would
    // fail; with the lock, "locked" is sent as it stands.
    EXPECT_EQ(doc.translate(1, 0xFFFF), 0);
    EXPECT_EQ(doc.pair(1)->stringTailEdit(), QStringLiteral("locked-fr"));
    EXPECT_EQ(doc.pair(1)->tranString(), QStringLiteral("locked"));
}

TEST_F(TranslateTest, VerifyModeFailuresGiveMinus3) {
    wb::Edition::set(wb::EditionKind::JE);
    TUDocument& doc = newDocument();
    doc.applyEditMode(11);
    load(doc, {makePair(QStringLiteral("a")), makePair(QStringLiteral("b"), 0x2)});
    // No verify bundle: the translation is made, the verify step fails.
    EXPECT_EQ(doc.translate(0, 0xFFFF), -3);
    EXPECT_EQ(doc.pair(0)->tranString(), QStringLiteral("a-tr"));
    EXPECT_TRUE(JEVerifyTransExecutor::isTransReadyOK());

    FakeVerifyExecutor verify(managerLog());
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(&verify);
    // With the flag false, a locked pair first has to warm up the engine, which it does with an
    // empty, forced sentence. This is the first line expected in the log.
    JEVerifyTransExecutor::setTransReadyOK(false);
    managerLog().clear();
    // A locked pair only gets its verify text, after the engine warm-up.
    doc.pair(1)->setTranslate(QStringLiteral("B"), false);
    EXPECT_EQ(doc.translate(1, 0xFFFF), 0);
    EXPECT_EQ(doc.pair(1)->stringTailEdit(), QStringLiteral("B-back"));
    EXPECT_EQ(managerLog().calls, (QStringList{QStringLiteral("tran.translateSentence  0 1"),
                                               QStringLiteral("verify.setModeAndDict"),
                                               QStringLiteral("verify.translatePair B 0")}));
    // A negative answer from the executor becomes -3 for the locked and the unlocked pair alike.
    verify.answer = -1;
    EXPECT_EQ(doc.translate(1, 0xFFFF), -3);
    EXPECT_EQ(doc.translate(0, 0xFFFF), -3);
}

// A run returns one code per row. Row 1 is locked: the engine does not get it, but its existing
// "B" is verified with the others.
TEST_F(TranslateTest, VerifyModeSendsARunsBackTranslationsTogether) {
    wb::Edition::set(wb::EditionKind::JE);
    TUDocument& doc = newDocument();
    doc.applyEditMode(11);
    load(doc, {makePair(QStringLiteral("a")), makePair(QStringLiteral("b"), 0x2),
               makePair(QStringLiteral("c"))});
    doc.pair(1)->setTranslate(QStringLiteral("B"), false);
    FakeVerifyExecutor verify(managerLog());
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(&verify);
    struct Case {
        int answer;
        QList<int> codes;
        QStringList tailEdits;
    };
    // When the executor fails, every row of the run gets -3 and the tail edits stay empty.
    const Case cases[] = {
        {0, {0, 0, 0}, {"a-tr-back", "B-back", "c-tr-back"}},
        {-1, {-3, -3, -3}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Tail edits from the first case would otherwise survive into the second, which expects
        // them empty.
        for (qsizetype i = 0; i < 3; ++i) doc.pair(i)->setTailEdit(QString(), false);
        // The flag is shared by all documents and must be false again, so that both cases log the
        // same warm-up line.
        JEVerifyTransExecutor::setTransReadyOK(false);
        verify.answer = c.answer;
        managerLog().clear();
        // The pairs' own translations first, then their back-translations in one run, after
        // the engine warm-up a locked pair asks for.
        EXPECT_EQ(doc.translatePairs(0, 3, 0xFFFF), c.codes);
        // A single batch call carries all three texts, in row order.
        EXPECT_EQ(managerLog().calls,
                  (QStringList{QStringLiteral("tran.translateSentence a 65535 0"),
                               QStringLiteral("tran.translateSentence c 65535 0"),
                               QStringLiteral("tran.translateSentence  0 1"),
                               QStringLiteral("verify.setModeAndDict"),
                               QStringLiteral("verify.translatePairs 3"),
                               QStringLiteral("verify.translatePair a-tr 0"),
                               QStringLiteral("verify.translatePair B 0"),
                               QStringLiteral("verify.translatePair c-tr 0")}));
        QStringList tails;
        for (qsizetype i = 0; i < 3; ++i) tails << doc.pair(i)->stringTailEdit();
        EXPECT_EQ(tails, c.tailEdits);
    }
    // The shared pointer refers to a local of this test, so it is cleared before that object goes
    // out of scope.
    JEVerifyTransExecutor::setSharedJEVerifyTransExecutor(nullptr);
}

TEST_F(TranslateTest, BulkAreaOperationsAndLockConversion) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(4, {3}));
    doc.pair(0)->setLock(true);
    doc.pair(1)->setEnglishTrnsLock(true);
    // The arguments are the lock state to replace and the new one: 0 is unlocked, 1 locked, 2
    // English-locked. From 0 to 1 changes pair 2 but leaves pair 1, which is in state 2.
    doc.convertAllLock(0, 1);
    EXPECT_TRUE(doc.pair(0)->isLock());
    EXPECT_FALSE(doc.pair(0)->isEnglishTrnsLock());
    EXPECT_FALSE(doc.pair(1)->isLock());
    EXPECT_TRUE(doc.pair(1)->isEnglishTrnsLock());
    EXPECT_TRUE(doc.pair(2)->isLock());
    EXPECT_FALSE(doc.pairs()[3]->isLock()) << "ignored pairs are not converted";
    doc.convertAllLock(1, 2);
    EXPECT_TRUE(doc.pair(0)->isEnglishTrnsLock());
    EXPECT_FALSE(doc.pair(0)->isLock());

    doc.pair(0)->setTranslate(QStringLiteral("t"), false);
    doc.pair(0)->setTailEdit(QStringLiteral("t"), false);
    doc.deleteAllTranslateArea();
    doc.deleteAllTailEditArea();
    // The side bits select text areas: 2 is the original, 4 and 8 are the two areas just cleared,
    // and 15 covers all four.
    EXPECT_FALSE(doc.hasStringWithEditSideBit(4 | 8));
    EXPECT_TRUE(doc.hasStringWithEditSideBit(2));
    doc.deleteAllEditArea();
    // Deleting everything leaves one empty pair, not an empty list.
    EXPECT_EQ(doc.pairs().size(), 1);
    EXPECT_FALSE(doc.hasStringWithEditSideBit(15));
}

// An ignored pair's original is copied only when the mode uses an edit area; mode 3 uses the head
// edit. Displayed pairs are left alone.
TEST_F(TranslateTest, IgnoredPairsCopyTheirOriginalIntoTheUsedArea) {
    TUDocument& doc = newDocument();
    load(doc, makePairs(2, {1}));
    doc.syncIgnorePairs();
    EXPECT_TRUE(doc.pairs()[1]->stringHeadEdit().isEmpty()) << "normal mode: nothing";
    doc.applyEditMode(3);
    doc.syncIgnorePairs();
    EXPECT_EQ(doc.pairs()[1]->stringHeadEdit(), QStringLiteral("s1"));
    EXPECT_TRUE(doc.pairs()[0]->stringHeadEdit().isEmpty());
}

}  // namespace
