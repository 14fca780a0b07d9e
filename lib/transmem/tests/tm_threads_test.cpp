// One manager used from three threads at once, as the TM window uses it: a worker searching, the
// main thread translating, registering and changing settings, and a third thread asking the
// worker's searches to stop. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sjis.h"
#include "test_files.h"
#include "transmem/manager/tm_mgr.h"

namespace {

namespace fs = std::filesystem;
using namespace ntaiyaku;

// Written by the stopper thread while the worker's searches read it through the callback, so it
// has to be atomic.
std::atomic<bool> stopWorker{false};
// A default-constructed id equals that of no running thread, so until the worker stores its own id
// the callback asks nobody to stop.
std::atomic<std::thread::id> workerId{};
// The callback is installed on the whole manager, so the thread check is what keeps the main
// thread's calls from being cut short and answering differently from the baseline.
int stopOnlyTheWorker() {
    return stopWorker.load() && std::this_thread::get_id() == workerId.load();
}

// The subject changes with each i and the verb with every fifth, so the wording repeats after 25;
// the number at the end keeps each sentence distinct. For i = 7 it is subjects[2] and verbs[1]:
// "My friend writes book number 7".
std::string english(int i) {
    static const char* const subjects[] = {"The cat", "A dog", "My friend", "The teacher", "Our team"};
    static const char* const verbs[] = {"reads", "writes", "likes", "finds", "keeps"};
    return std::string(subjects[i % 5]) + " " + verbs[(i / 5) % 5] + " book number " + std::to_string(i);
}

// Enters n numbered pairs, from up to from + n - 1, and then one pattern pair, so a database
// filled once holds n + 1 entries. It returns void because ASSERT needs that; a failed ASSERT
// leaves only this helper, and the calling test runs on.
void fill(const std::string& base, int from, int n) {
    NTaiyakuDB db;
    ASSERT_EQ(db.Open(base.c_str(), 1), 0);
    ASSERT_EQ(db.SetUpForContinuousEnter(), 0);
    for (int i = from; i < from + n; ++i) {
        TaiyakuInput in;
        const std::string en = english(i);
        const std::string ja = sjis("本") + std::to_string(i);
        in.original = Sentence(en.c_str(), kEnglish, 1);
        in.translated = Sentence(ja.c_str(), kJapanese, 1);
        ASSERT_EQ(db.Enter(in), 0);
    }
    TaiyakuInput pattern;
    pattern.original = Sentence("I have <$n=3> apples", kEnglish, 1);
    const std::string ja = sjis("<$n=3>個のりんご");
    pattern.translated = Sentence(ja.c_str(), kJapanese, 1);
    ASSERT_EQ(db.Enter(pattern), 0);
    ASSERT_EQ(db.EndOfContinuousEnter(), 0);
}

TEST(TMThreads, AWorkerSearchesWhileTheMainThreadTranslatesAndRegisters) {
    const fs::path dir = scratchDir();
    const std::string a = (dir / "a").string(), b = (dir / "b").string();
    constexpr int kPairs = 1500;
    // The two databases get separate number ranges, 0 to 1499 and 1500 to 2999, so a numbered
    // sentence is stored in just one of them, while the pattern is in both.
    fill(a, 0, kPairs);
    fill(b, kPairs, kPairs);

    NTMMgr mgr;
    const char* paths[] = {a.c_str(), b.c_str()};
    ASSERT_EQ(mgr.SetSearchDB(paths, 2), 2);
    ASSERT_EQ(mgr.SetRegistDB(0), 0);
    mgr.SetSentLang(1);
    mgr.SetCutOffPoint(60);
    mgr.SetStopCallBack(stopOnlyTheWorker);
    mgr.SetTMTranKind(0x700);

    // What one thread alone answers.
    const std::vector<std::string> queries = {english(7), english(kPairs + 9), "I have 12 apples",
                                              "The cat reads book number 1234567"};
    struct Answer {
        int result;
        unsigned short status;
        std::string text;
    };
    // Every call has its own output buffers. The text is read only when the result is not
    // negative, so a failed call is compared by result and status with an empty text.
    auto translate = [&](const std::string& q) {
        char buffer[4096];
        short op[31], tp[31];
        unsigned short status = 0;
        const int r = mgr.TMTran(q.c_str(), 1, buffer, sizeof buffer, op, tp, &status);
        return Answer{r, status, r >= 0 ? buffer : ""};
    };
    // The baseline is taken before the other threads start. The queries cover a sentence from each
    // database, a number to fit the pattern, and a book number that is not stored and can only
    // match approximately.
    std::vector<Answer> expected;
    for (const auto& q : queries) expected.push_back(translate(q));

    std::atomic<bool> done{false};
    std::atomic<int> badHits{0}, searches{0};
    std::thread worker([&] {
        // Stored before the first search; until then the callback could not recognise this thread
        // and no search of it would be stopped.
        workerId = std::this_thread::get_id();
        const unsigned short kinds[] = {0x500, 0x10, 0x200};
        for (int i = 0; !done.load(); ++i) {
            // Every third turn pairs the apples query with kind 0x200, where the stored pattern
            // can answer it. The other turns step through the numbers by 37 and wrap at 3000, so
            // both databases get asked: i = 60 gives 2220, which is in the second.
            const std::string q = i % 3 == 2 ? "I have 5 apples" : english((i * 37) % (2 * kPairs));
            const int n = mgr.TMSearch(q.c_str(), kinds[i % 3]);
            for (const TaiyakuInfo& hit : mgr.GetAllTaiyaku()) {
                // Every hit is a stored pair: its translation names its number or is a pattern's.
                if (hit.traSent.empty() || hit.orgSent.empty()) ++badHits;
            }
            if (n >= 0) ++searches;
        }
    });
    std::thread stopper([&] {
        // The fixed seed repeats the same sequence of flags in each run; how they fall between the
        // searches still varies.
        std::mt19937 random(42);
        while (!done.load()) {
            stopWorker = random() % 2 == 0;
            std::this_thread::yield();
        }
        // The flag is a global that outlives this test, so it is left cleared.
        stopWorker = false;
    });

    // Checks from here to the joins are EXPECT, not ASSERT: an ASSERT would return while both
    // threads are still joinable, and destroying a joinable std::thread terminates the program.
    for (int round = 0; round < 40; ++round) {
        for (std::size_t q = 0; q < queries.size(); ++q) {
            const Answer got = translate(queries[q]);
            EXPECT_EQ(got.result, expected[q].result) << queries[q];
            EXPECT_EQ(got.status, expected[q].status) << queries[q];
            EXPECT_EQ(got.text, expected[q].text) << queries[q];
        }
        std::string org = "I have <$n=3> apples", tra = sjis("<$n=3>個のりんご");
        short op[31], tp[31];
        std::vector<std::string> names;
        EXPECT_EQ(mgr.GetPhraseInfo(org, tra, op, tp, names), 1);
        TaiyakuInput in;
        // The round number makes each registered original new, and its wording is far from the
        // four queries, so the baseline answers must still hold after forty registrations.
        const std::string en = "A new pair number " + std::to_string(round);
        in.original = Sentence(en.c_str(), kEnglish, 1);
        in.translated = Sentence(sjis("新しい対").c_str(), kJapanese, 1);
        EXPECT_EQ(mgr.RegistTaiyaku(in, true), 1);
        // The settings flip every round, 8 with 0x80 on even rounds and 10 with 0x1 on odd ones,
        // while the worker may be in mid-search. The expected translations do not depend on them.
        EXPECT_EQ(mgr.SetMaximumResults(round % 2 ? 10 : 8), 0);
        EXPECT_EQ(mgr.SetSearchMode(round % 2 ? 0x1 : 0x80, 3), 0);
    }
    // Both loops end only on this flag, so it must be set before the joins or they would wait for
    // ever.
    done = true;
    worker.join();
    stopper.join();
    EXPECT_EQ(badHits.load(), 0);
    // Without this, a worker that never completed a search would pass the check on bad hits.
    EXPECT_GT(searches.load(), 0);
    mgr.SetStopCallBack(nullptr);
}

// A memory with English originals (those of fill) and Japanese ones ("本<n>です" → "Book <n>").
void fillBothLanguages(const std::string& base, int n) {
    // fill's own database object is gone when it returns, so the same base can be opened again
    // below to add the Japanese originals to the English ones.
    fill(base, 0, n);
    NTaiyakuDB db;
    ASSERT_EQ(db.Open(base.c_str(), 1), 0);
    ASSERT_EQ(db.SetUpForContinuousEnter(), 0);
    for (int i = 0; i < n; ++i) {
        TaiyakuInput in;
        const std::string ja = sjis("本") + std::to_string(i) + sjis("です");
        const std::string en = "Book " + std::to_string(i);
        in.original = Sentence(ja.c_str(), kJapanese, 1);
        in.translated = Sentence(en.c_str(), kEnglish, 1);
        ASSERT_EQ(db.Enter(in), 0);
    }
    ASSERT_EQ(db.EndOfContinuousEnter(), 0);
}

int alwaysStop() { return 1; }

// The defaulted comparison covers all three fields, so one EXPECT_EQ checks the result, the status
// and the text together.
struct Lookup {
    int result;
    unsigned short status;
    std::string text;
    bool operator==(const Lookup&) const = default;
};

// The language goes in with the call, which lets a test translate in one language while another
// thread searches in the other.
Lookup translateIn(NTMMgr& mgr, const std::string& q, long lang) {
    char buffer[4096];
    short op[31], tp[31];
    unsigned short status = 0;
    const int r = mgr.TMTran(q.c_str(), lang, buffer, sizeof buffer, op, tp, &status);
    return Lookup{r, status, r >= 0 ? buffer : ""};
}

std::vector<std::string> originalsOf(NTMMgr& mgr) {
    std::vector<std::string> out;
    for (const TaiyakuInfo& hit : mgr.GetAllTaiyaku()) out.push_back(hit.orgSent);
    return out;
}

TEST(TMThreads, ASearchsLanguageAndStopCheckBelongToItsCallOnly) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "both").string();
    fillBothLanguages(base, 300);
    NTMMgr mgr;
    const char* paths[] = {base.c_str()};
    ASSERT_EQ(mgr.SetSearchDB(paths, 1), 1);
    mgr.SetSentLang(2);
    mgr.SetTMTranKind(0x500);
    mgr.SetCutOffPoint(60);

    const std::string japanese = sjis("本12です");
    const std::string inEnglish = english(12);
    // One thread alone.
    const Lookup translated = translateIn(mgr, japanese, 2);
    ASSERT_GE(translated.result, 0);
    // The manager's language is 2 here, yet this call passes 1 and finds the English sentence.
    ASSERT_EQ(mgr.TMSearch(inEnglish.c_str(), 0x500, 1, nullptr), 1);
    const std::vector<std::string> searched = originalsOf(mgr);
    ASSERT_EQ(searched, std::vector<std::string>{inEnglish});
    EXPECT_EQ(mgr.GetSentLang(), 2) << "the search's language was for its call only";
    // Kind 0x400 finds several hits when nothing stops it, so the 0 expected from the same search
    // below can only come from the stop check.
    ASSERT_GT(mgr.TMSearch(inEnglish.c_str(), 0x400, 1, nullptr), 1);

    // A stop check answering 1 ends its own search at once, and no other call.
    EXPECT_EQ(mgr.TMSearch(inEnglish.c_str(), 0x400, 1, alwaysStop), 0);
    EXPECT_EQ(translateIn(mgr, japanese, 2), translated);

    // Side by side: a worker searches English with a stop check that always stops, then
    // without one, while this thread translates Japanese.
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0}, searches{0};
    std::thread worker([&] {
        for (int i = 0; !done.load(); ++i) {
            if (i % 2) {
                if (mgr.TMSearch(inEnglish.c_str(), 0x400, 1, alwaysStop) != 0) ++wrong;
            } else {
                if (mgr.TMSearch(inEnglish.c_str(), 0x100, 1, nullptr) != 1) ++wrong;
                if (originalsOf(mgr).size() > 1) ++wrong;  // only this worker searches
            }
            ++searches;
        }
    });
    // At least 200 translations, and on until the worker has searched both ways a few times
    // (on a busy machine it may not have started before 200 are done).
    for (int round = 0; round < 200 || (searches.load() < 4 && round < 100000); ++round)
        EXPECT_EQ(translateIn(mgr, japanese, 2), translated);
    done = true;
    worker.join();
    EXPECT_EQ(wrong.load(), 0);
    // The loop above gives up after 100000 rounds even if the worker hardly ran; this makes a run
    // without any search fail.
    EXPECT_GT(searches.load(), 0);
    EXPECT_EQ(mgr.GetSentLang(), 2);
}

TEST(TMThreads, ASearchSeesWhatAnotherManagerRegistered) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "shared").string();
    fill(base, 0, 200);
    NTMMgr reader, writer;
    const char* paths[] = {base.c_str()};
    ASSERT_EQ(reader.SetSearchDB(paths, 1), 1);
    const std::string fresh = "A pair registered elsewhere";
    // Shows that the sentence is not there yet, and has the reader search once before the other
    // manager writes.
    ASSERT_EQ(reader.TMSearch(fresh.c_str(), 0x100, 1, nullptr), 0);

    ASSERT_EQ(writer.SetSearchDB(paths, 1), 1);
    ASSERT_EQ(writer.SetRegistDB(0), 0);
    TaiyakuInput in;
    in.original = Sentence(fresh.c_str(), kEnglish, 1);
    in.translated = Sentence(sjis("よそで登録した対").c_str(), kJapanese, 1);
    ASSERT_EQ(writer.RegistTaiyaku(in, true), 1);
    // The writer is closed before the index files are overwritten and before the reader searches
    // again.
    ASSERT_EQ(writer.CloseAll(), 0);

    // The reader's index is caught up from the records: index files on disk that no longer
    // say anything useful are not read again.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".idx") writeFile(entry.path(), "garbage");
    ASSERT_EQ(reader.TMSearch(fresh.c_str(), 0x100, 1, nullptr), 1);
    EXPECT_EQ(originalsOf(reader), std::vector<std::string>{fresh});
    const std::string old = english(5);
    ASSERT_EQ(reader.TMSearch(old.c_str(), 0x100, 1, nullptr), 1) << "the old pairs stay found";
}

TEST(TMThreads, APatternAnotherManagerRegisteredIsFoundAsAPattern) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "shared").string();
    fill(base, 0, 20);
    NTMMgr reader, writer;
    const char* paths[] = {base.c_str()};
    ASSERT_EQ(reader.SetSearchDB(paths, 1), 1);
    // The only pattern so far is the one about apples, so this finds nothing.
    ASSERT_EQ(reader.TMSearch("5 pears.", 0x200, 1, nullptr), 0);

    ASSERT_EQ(writer.SetSearchDB(paths, 1), 1);
    ASSERT_EQ(writer.SetRegistDB(0), 0);
    TaiyakuInput in;
    // The sample number is 3 and the query has 5, so a hit needs the tag to be treated as a
    // variable and not as literal text.
    in.original = Sentence("<$1=3> pears.", kEnglish, 1);
    in.translated = Sentence(sjis("梨<$1=3>個。").c_str(), kJapanese, 1);
    ASSERT_EQ(writer.RegistTaiyaku(in, true), 1);
    ASSERT_EQ(writer.CloseAll(), 0);

    // Taken in from the records, the English side is a pattern as when it was entered.
    EXPECT_EQ(reader.TMSearch("5 pears.", 0x200, 1, nullptr), 1);
}

}  // namespace
