// The translation manager on the real engine and the generated system dictionary, every
// message checked by the checking wrapper; and two worker threads against the main thread.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>
#include <vector>

#include "wb/apptest/checking_transrv.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/engine_session.h"
#include "wb/system_log.h"
#include "wb/tdecoder.h"
#include "wb/transmem_controller.h"
#include "wb/trdicmanager.h"
#include "wb/trpreference.h"
#include "wb/trsentence.h"
#include "wb/trtranmanager.h"
#include "wb/trtransrvcontroller.h"

namespace {

using wb::apptest::CheckingTranSrv;
using Strings = std::vector<std::string>;

class RealEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(td_init_ej(WB_TEST_ENGINE_HOME), 0); }
    static void TearDownTestSuite() { td_end_ej(); }

    void SetUp() override {
        holder().setTranSrvProxyForTesting(&checked);
        holder().setHomePath(QString());  // the workspace's own home: the installed files
        ASSERT_EQ(QDir::cleanPath(holder().homePath()),
                  QDir::cleanPath(QStringLiteral(WB_TEST_ENGINE_HOME)));
        ASSERT_EQ(holder().connect(), 0);
        pref.setValues(wb::PlistDict{});
        manager.setPref(&pref);
        manager.setTranMode();
    }
    void TearDown() override {
        holder().setTranSrvProxyForTesting(nullptr);
        holder().setHomePath(QString());
        EXPECT_EQ(checked.violations(), Strings{});
        EXPECT_FALSE(wb::engineAccessHeldByCurrentThread());
    }
    static TRTranSrvController& holder() {
        return TRTranSrvControllerEJ::sharedTranSrvController();
    }
    static TRSentence english(const QString& text) {
        TRSentence s;
        s.setOrigString(text);
        return s;
    }

    wb::engine::TRTranEngineEJ engine;
    CheckingTranSrv checked{engine};
    TRPreference pref;
    TRTranManagerEJ manager;
};

TEST_F(RealEngineTest, SentencesTranslateWithTheirDictionaryWords) {
    TRSentence s = english(QStringLiteral("This is a pen."));
    ASSERT_EQ(manager.translateSentence(s, 0), 0);
    EXPECT_EQ(s.tranStatus(), 256);
    const QString japanese = s.tranString();
    EXPECT_TRUE(japanese.contains(QStringLiteral("ペン"))) << japanese.toStdString();
    ASSERT_FALSE(s.tranAttributes().isEmpty());
    bool systemWord = false;
    for (const TRTranAttribute& a : s.tranAttributes()) {
        EXPECT_LE(a.range.end(), japanese.size());
        systemWord = systemWord || a.dicID == 1;
    }
    EXPECT_TRUE(systemWord);

    // A lone number or symbol translates too.
    for (const char* lone : {"42", "%"}) {
        TRSentence n = english(QString::fromLatin1(lone));
        EXPECT_EQ(manager.translateSentence(n, 0), 0) << lone;
    }
}

// A long line of a copyright file (a list of files) translates, but its analysis has more
// word records than the decoder's table holds: the translation is kept without dictionary
// attributes, the decoder's code is logged, and the step succeeds.
TEST_F(RealEngineTest, ALineTooLongForTheWordTableKeepsItsTranslation) {
    QStringList files;
    for (int i = 0; i < 150; ++i) files << QStringLiteral("file%1.c").arg(i);
    const QString line = QStringLiteral("Files: ") + files.join(QStringLiteral(", "));
    QStringList log;
    wb::setSystemLogSinkForTesting([&log](const QString& l) { log << l; });
    TRSentence s = english(line);
    s.setTranAttributes({{1, {0, 2}}});
    const int result = manager.translateSentence(s, 0);
    wb::setSystemLogSinkForTesting({});

    // The case: the analysis data the engine gave does not fit the word table.
    TRInfo info{};
    s.getInfo(&info);
    std::vector<unsigned char> table(kTDTableSize);
    ASSERT_EQ(td_get_data_ej(&info, table.data()), kTDErrTableFull);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(s.tranStatus(), 256);
    EXPECT_FALSE(s.tranString().isEmpty());
    EXPECT_TRUE(s.tranAttributes().isEmpty());
    EXPECT_EQ(log, QStringList{QStringLiteral(
                       "TranManager : setTranAttributeWithSentence error! -1002")});
}

// A long list of words (still under the 2,048 bytes the engine takes) whose translation is
// longer than the English makes an analysis larger than a TRInfo holds: the translation is
// kept without analysis or dictionary attributes, and the step succeeds.
TEST_F(RealEngineTest, ALineTooLongForItsAnalysisKeepsItsTranslation) {
    QStringList words;
    for (int i = 0; i < 160; ++i) words << QStringLiteral("computer");
    TRSentence s = english(QStringLiteral("Keywords: ") + words.join(QStringLiteral(", ")));
    s.setTranAttributes({{1, {0, 2}}});
    QStringList log;
    wb::setSystemLogSinkForTesting([&log](const QString& l) { log << l; });
    const int result = manager.translateSentence(s, 0);
    wb::setSystemLogSinkForTesting({});
    // The case: the engine refuses the analysis as too long.
    ASSERT_TRUE(log.contains(QStringLiteral("TranManager : getInfo error! -16")))
        << result << " " << log.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(s.tranString().isEmpty());
    EXPECT_TRUE(s.infoData().isEmpty());
    EXPECT_TRUE(s.tranAttributes().isEmpty());
}

TEST_F(RealEngineTest, PoliteModeReachesTheEngine) {
    TRSentence plain = english(QStringLiteral("I read the book."));
    ASSERT_EQ(manager.translateSentence(plain, 0), 0);
    pref.setBool(true, "TRTranslateEJ", "TRDesumasu");
    manager.setTranMode();
    EXPECT_EQ(manager.restoreMode(), "D");
    TRSentence polite = english(QStringLiteral("I read the book."));
    ASSERT_EQ(manager.translateSentence(polite, 0), 0);
    EXPECT_NE(plain.tranString(), polite.tranString());
    EXPECT_TRUE(polite.tranString().contains(QStringLiteral("ました")) ||
                polite.tranString().contains(QStringLiteral("ます")))
        << polite.tranString().toStdString();
}

TEST_F(RealEngineTest, PerWordChoicesOfTheAuthoredListReachTheEngine) {
    struct Choice {
        const char* entry;
        int index;
        const char* english;
        const char* expected;
    };
    const Choice choices[] = {
        {"TRWeTran", 2, "We read the book.", "我々"},  // item 1 is the user's own rendering
        {"TRNumberTran", 1, "I have 3 books.", "３"},
        {"TRPeriodTran", 1, "I read the book.", "．"},
        {"TRMustTran", 1, "You must read the book.", "必要が"},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.entry);
        pref.setValues(wb::PlistDict{});
        pref.setInt(c.index, "TRTranslateEJ", c.entry);
        manager.setTranMode();
        TRSentence s = english(QString::fromLatin1(c.english));
        ASSERT_EQ(manager.translateSentence(s, 0), 0);
        EXPECT_TRUE(s.tranString().contains(QString::fromUtf8(c.expected)))
            << s.tranString().toStdString();
    }
}

TEST_F(RealEngineTest, SolutionsAndWordChoicesChangeTheRecord) {
    TRSentence s =
        english(QStringLiteral("The company will release a new version of the program."));
    ASSERT_EQ(manager.translateSentence(s, 0), 0);
    const QString first = s.tranString();

    QStringList solutions;
    ASSERT_GE(manager.otherSolutions(solutions, s), 0);
    ASSERT_GE(solutions.size(), 2) << first.toStdString();
    int other = -1;
    for (int i = 0; i < solutions.size(); ++i)
        if (solutions[i] != first) other = i;
    ASSERT_GE(other, 0);
    ASSERT_GE(manager.selectSolution(other, s), 0);
    EXPECT_EQ(s.tranString(), solutions[other]);

    // Restore the record and change one word's translation, in one hold.
    TRSentence w =
        english(QStringLiteral("The company will release a new version of the program."));
    ASSERT_EQ(manager.translateSentence(w, 0), 0);
    const QString before = w.tranString();
    bool changed = false;
    auto session = manager.session();
    ASSERT_EQ(manager.setInfoWithSentence(session, w), 0);
    for (int word = 0; word < 12 && !changed; ++word) {
        const QStringList candidates = manager.yakugoListOfWordNum(session, word, true);
        if (candidates.size() < 2) continue;
        ASSERT_GE(manager.setWordOfWordNum(session, word, 1), 0);
        ASSERT_GE(manager.getSentenceAfterTranslate(session, w), 0);
        changed = w.tranString() != before;
    }
    EXPECT_TRUE(changed) << before.toStdString();
}

// Two workers translate and ask word questions while the main thread sends the same modes
// and dictionary list again and again: no
// message outside the lock, and each answer equals the one-thread answer.
TEST_F(RealEngineTest, TwoWorkersAndTheMainThread) {
    const QStringList texts = {
        QStringLiteral("This is a pen."),
        QStringLiteral("The program saves the file to the disk."),
        QStringLiteral("Restart the computer after the installation."),
        QStringLiteral("She gave him a book yesterday."),
        QStringLiteral("We will meet at the station in the morning."),
        QStringLiteral("The results of the test are shown in the table."),
    };
    struct Answer {
        QString translation;
        QStringList words;
    };
    auto work = [&](const QString& text) {
        Answer a;
        TRSentence s = english(text);
        manager.translateSentence(s, 0);
        a.translation = s.tranString();
        auto session = manager.session();
        manager.setInfoWithSentence(session, s);
        a.words = manager.yakugoListOfWordNum(session, 1, true);
        return a;
    };
    TRDicManagerEJ dics;
    dics.setTranManager(&manager);
    ASSERT_EQ(dics.setDictName(QStringLiteral("\tS01")), 0);
    std::vector<Answer> expected;
    for (const QString& t : texts) expected.push_back(work(t));

    std::atomic<int> mismatches{0};
    std::atomic<bool> done{false};
    auto worker = [&](int offset) {
        for (int round = 0; round < 4; ++round)
            for (int i = 0; i < texts.size(); ++i) {
                const int k = (i + offset) % int(texts.size());
                const Answer a = work(texts[k]);
                if (a.translation != expected[k].translation || a.words != expected[k].words)
                    ++mismatches;
            }
    };
    std::thread one(worker, 0), two(worker, 3);
    std::thread watcher([&] {
        one.join();
        two.join();
        done = true;
    });
    while (!done) {
        manager.setTranMode();
        manager.setRestoredMode();
        dics.setDictName(QStringLiteral("\tS01"));
        std::this_thread::yield();
    }
    watcher.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
