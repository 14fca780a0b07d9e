/*
 * Runs the dictionary engine on scratch files: creating, adding, searching, removing, reopening
 * and damaging them. Text goes from add through the engine to a record appended to the dictionary
 * file and to an entry in two index files, one per language; search reads serialized hits back
 * through a buffer proxy. Many tests depend on what is on disk between two opens, so the order of
 * close, mode change and reopen matters. Other tests drive the index classes directly and compare
 * their quick scan with a plain rating of every entry.
 */
#include "transmem/engine/trans_mem_dict.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "alloc_probe.h"
#include "sjis.h"
#include "test_files.h"
#include "transmem/regexp/regexp.h"
#include "transmem/support/quint_exception.h"

namespace {

using namespace quintaris::engine::tm;
namespace fs = std::filesystem;

// An engine object that is terminated, not deleted.
struct Engine {
    TransMemDictionary* e = createTranslationMemoryEngine();
    ~Engine() { e->terminate(); }
    TransMemDictionary* operator->() const { return e; }
};

// Searches from source into the other of the two languages. The engine fills the proxy with
// serialized hits, which are unpacked here.
std::vector<MatchingResult> search(TransMemDictionary* e, int source, const std::string& text,
                                   int method, int minRate = 0, uint32_t maxResults = 0) {
    quintaris::BufferProxy proxy;
    std::vector<MatchingResult> hits;
    const int rc = e->searchEntries(source, source == 1 ? 2 : 1, text.c_str(), method, minRate,
                                    maxResults, proxy.handleSlot());
    // An error becomes one hit carrying the code, so a test that expects no hits fails on it
    // instead of passing.
    if (rc < 0) return {{0, "error", std::to_string(rc), rc, false, {}}};
    proxy.getSerializer().loadCompoundContainer(hits);
    return hits;
}

// Adds an English to Japanese pair and returns the new entry's index, counted from 0, or a
// negative code.
int add(TransMemDictionary* e, const std::string& en, const std::string& ja,
        const std::string& data = "") {
    return e->addEntry(1, 2, en.c_str(), ja.c_str(), data.data(), static_cast<uint32_t>(data.size()));
}

std::string hex(const std::string& s) { return hexBytes(s); }

TEST(DictionaryFileTest, GoldenBytesOfANewFileAndOfARecord) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "new.ty2").string();
    {
        Engine e;
        ASSERT_EQ(e->createDictionary(path.c_str()), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    const std::string bytes = readFile(path);
    // A new file is the header alone, so records begin at offset 1024.
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(bytes.substr(0, 14), "QUINTARISTMDB1");
    EXPECT_EQ(bytes.substr(14, 50), std::string(50, '\0'));
    EXPECT_EQ(hex(bytes.substr(64, 12)), "84 00 00 80 C8 00 00 00 00 0A FF 00");
    EXPECT_EQ(bytes.substr(76), std::string(1024 - 76, '\0'));

    // The substitution table is frozen: part of the file format.
    EXPECT_EQ(Cryptographer_template::s_encryptionTable[0], 0x59);
    EXPECT_EQ(Cryptographer_template::s_encryptionTable[1], 0x00);
    EXPECT_EQ(Cryptographer_template::s_encryptionTable[0xFF], 0xB2);
    // The two tables must be inverse for all 256 byte values, or some stored byte could not be
    // read back.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(Cryptographer_template::s_decryptionTable[Cryptographer_template::s_encryptionTable[i]], i);

    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), true, true), 0);
        ASSERT_EQ(add(e.e, "Hi.", sjis("やあ"), "D"), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    const std::string record = readFile(path).substr(1024);
    EXPECT_EQ(hex(record),
              "53 59 59 59 59 4E 51 D8 5B 91 E7 59 59 59 59 59 59 59 59 59 91 59 59 59 59 59 C7 59 "
              "59 59 59 59 A7 A7 51 D8 11 59 00 5B 1C 59 F5 55 15 55 07 F5 27 C7 27 B9 59 91 59 59 "
              "59 59 59 59 59 DE C9 59 59 59 91 59 59 59 59 59 C9 59 59 00 F5 55 15 55 07 00 00 B5");
    // Adding a record leaves the first header field alone and changes the count after it, which
    // still fits one byte here.
    EXPECT_EQ(hex(readFile(path).substr(64, 2)), "84 00");
    EXPECT_EQ(static_cast<unsigned char>(readFile(path)[66]), 1);  // one record
}

TEST(DictionaryFileTest, HeaderRevisionsAndSettings) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "h.ty2").string();
    {
        Engine e;
        ASSERT_EQ(e->createDictionary(path.c_str()), 0);
        e->setMinMatchingRate(0);
        e->setMaxResultsNum(0);
        std::string block(513, 'u');
        // 512 bytes is the largest block taken; a null pointer with a nonzero length is refused
        // too.
        EXPECT_EQ(e->saveUserHeaderInfo(block.data(), 513), -1001);
        EXPECT_EQ(e->saveUserHeaderInfo(nullptr, 1), -1001);
        EXPECT_EQ(e->saveUserHeaderInfo(block.data(), 512), 0);
        char small[10];
        // A buffer smaller than the stored block is refused; the one of 600 bytes below receives
        // 512.
        EXPECT_EQ(e->loadUserHeaderInfo(small, sizeof small), -1001);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    std::string bytes = readFile(path);
    // Default settings, a count below 128 and a 512-byte user block: 525 bytes of header.
    EXPECT_EQ(hex(bytes.substr(64, 12)), "84 00 00 80 C8 00 00 00 00 0A FF 82");
    // The length of this block takes two bytes where the empty one took one, so the block starts
    // 13 bytes after the fields begin, and 13 + 512 = 525.
    EXPECT_EQ(bytes.substr(64 + 13, 512), std::string(512, 'u'));
    EXPECT_EQ(bytes[64 + 525], '\0');
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        std::string block(600, '\0');
        EXPECT_EQ(e->loadUserHeaderInfo(block.data(), 600), 512);
        EXPECT_EQ(block.substr(0, 512), std::string(512, 'u'));
    }
    // Revision 99 is refused; 150 opens with the defaults of the later fields.
    std::string old = bytes.substr(0, 1024);
    // Explicit lengths, because the bytes contain zeros at which a plain literal would end. 7 + 5
    // = 12 bytes replace 12, so what follows keeps its place.
    old.replace(64, 12, std::string("\x84\x00\x00\x63\x00\x00\x00", 7) + std::string(5, '\0'));
    writeFile(path, old);
    {
        Engine e;
        EXPECT_EQ(e->openDictionary(path.c_str(), false, true), -4051);
    }
    old.replace(64, 12, std::string("\x84\x00\x00\x80\x96\x00\x00\x00\x01", 9) + std::string(3, '\0'));
    writeFile(path, old);
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), false, true), 0);
        EXPECT_TRUE(e->isReadOnly());
        char block[8];
        EXPECT_EQ(e->loadUserHeaderInfo(block, sizeof block), 0);
        EXPECT_EQ(add(e.e, "a", "b"), -4052);
    }
}

TEST(DictionaryEngineTest, AddSearchRemove) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "d.ty2").string();
    Engine e;
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    EXPECT_EQ(add(e.e, "The cat sat on the mat.", sjis("猫がマットに座った。"), "x"), 0);
    // The target language passed here equals the source, yet the pair is stored as English and
    // Japanese: the removal below finds it with 1 and 2.
    EXPECT_EQ(e->addEntry(1, 1, "I like apples", sjis("りんごが好き").c_str(), "", 0), 1);
    EXPECT_EQ(e->addEntry(2, 2, sjis("東京都").c_str(), "Tokyo", "", 0), 2);
    EXPECT_EQ(e->size(), 3u);
    EXPECT_EQ(e->begin(), 0u);
    EXPECT_EQ(e->end(), 3u);

    auto hits = search(e.e, 1, "The cats sat on a mat.", kSimilar, 50);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 0u);
    EXPECT_EQ(hits[0].matchingRate, 90);
    EXPECT_EQ(hits[0].targetSentence, sjis("猫がマットに座った。"));
    EXPECT_TRUE(search(e.e, 1, "The cats sat on a mat.", kExact).empty());
    hits = search(e.e, 1, "The cat sat on the mat.", kExact);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].matchingRate, 100);
    hits = search(e.e, 2, sjis("東京都"), kExact);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].targetSentence, "Tokyo");
    hits = search(e.e, 1, "apples", kKeyword);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 1u);

    DictionaryData d;
    e->readDictionaryData(2, d);
    EXPECT_EQ(d.sourceSentence, "Tokyo");  // English first, whatever the direction of the add
    EXPECT_EQ(d.targetSentence, sjis("東京都"));
    TransMemDictWrapper w(e.e);
    DictionaryData d0;
    w.makeIterator(0).readDictionaryData(d0);
    EXPECT_EQ(d0.data, std::vector<uint8_t>{'x'});

    // Removal by text is exact, byte for byte.
    EXPECT_EQ(e->removeEntry(1, 2, "I like apples", sjis("リンゴが好き").c_str()), 0);
    EXPECT_EQ(e->size(), 3u);
    const auto length = fs::file_size(path);
    EXPECT_EQ(e->removeEntry(1, 2, "I like apples", sjis("りんごが好き").c_str()), 0);
    EXPECT_EQ(e->size(), 2u);
    // Removal marks the record in place and cuts nothing out, so the offsets of later records stay
    // valid.
    EXPECT_EQ(fs::file_size(path), length);
    EXPECT_TRUE(search(e.e, 1, "apples", kKeyword).empty());
    EXPECT_EQ(e->begin(), 0u);
    // Entry 1 is deleted, so the walk from 0 goes to 2; from the last live entry it gives 3, which
    // is end().
    EXPECT_EQ(e->getNextValidEntryIndex(0), 2u);
    EXPECT_EQ(e->getNextValidEntryIndex(2), 3u);

    // Indexes from callers are checked; a deleted entry reads as -1001 and removing it again
    // changes nothing.
    quintaris::BufferProxy proxy;
    EXPECT_EQ(e->readDictionaryData(1, proxy.handleSlot()), -1001);
    EXPECT_EQ(e->readDictionaryData(99, proxy.handleSlot()), -1001);
    EXPECT_EQ(e->removeEntry(99u), -1001);
    EXPECT_EQ(e->removeEntry(1u), 0);
    EXPECT_EQ(e->size(), 2u);
    EXPECT_THROW(w.makeIterator(1).readDictionaryData(d0), quintaris::exception::QuintException);
    // Entry indexes keep counting after removals.
    EXPECT_EQ(add(e.e, "New one", sjis("新")), 3);
    ASSERT_EQ(e->closeDictionary(), 0);

    // A dictionary opened read-only refuses changes and stays byte-identical.
    const std::string before = readFile(path);
    ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
    EXPECT_EQ(add(e.e, "x", "y"), -4052);
    EXPECT_EQ(e->removeEntry(0u), -4052);
    EXPECT_EQ(e->removeEntry(1, 2, "New one", sjis("新").c_str()), -4052);
    EXPECT_EQ(search(e.e, 1, "New one", kExact).size(), 1u);
    ASSERT_EQ(e->closeDictionary(), 0);
    EXPECT_EQ(readFile(path), before);
}

TEST(DictionaryEngineTest, LimitsRatesAndTheStopCallback) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "l.ty2").string();
    Engine e;
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    for (int k = 0; k < 5; ++k) ASSERT_EQ(add(e.e, "Same sentence here.", sjis("同じ")), k);
    auto hits = search(e.e, 1, "Same sentence here.", kExact, 50, 3);
    ASSERT_EQ(hits.size(), 3u);
    // Exact hits come newest first, so a limit of 3 keeps entries 4, 3 and 2. The similar search
    // with the same limit still returns all five.
    EXPECT_EQ(hits[0].index, 4u);
    EXPECT_EQ(hits[2].index, 2u);
    EXPECT_EQ(search(e.e, 1, "Same sentence here.", kSimilar, 80, 3).size(), 5u);
    e->setMaxResultsNum(2);
    // The dictionary's own limit of 2 wins over the caller's 3; 0 lifts it.
    EXPECT_EQ(search(e.e, 1, "Same sentence here.", kExact, 50, 3).size(), 2u);
    e->setMaxResultsNum(0);

    // The file's minimum rate raises a similar search's.
    ASSERT_EQ(add(e.e, "alpha beta gamma delta epsilon zeta eta theta iota kappa", "x"), 5);
    // Four words in common, four in the query and ten stored: 800 / 14 = 57. That is under the
    // file's 60 though above the caller's 5, and passes once the file asks for 10.
    e->setMinMatchingRate(60);
    EXPECT_TRUE(search(e.e, 1, "alpha beta gamma delta", kSimilar, 5).empty());
    e->setMinMatchingRate(10);
    EXPECT_EQ(search(e.e, 1, "alpha beta gamma delta", kSimilar, 5).size(), 1u);

    for (int k = 6; k < 250; ++k) ASSERT_EQ(add(e.e, "w" + std::to_string(k), "x"), k);
    // The callback is a plain function pointer, so the lambda cannot capture and counts in a
    // static. It is set to 0 separately because a static keeps its value if the test is repeated
    // in one process.
    static int calls;
    calls = 0;
    e->setUserStopCallbackFunc([]() -> int {
        ++calls;
        return 1;
    });
    hits = search(e.e, 1, "anything", kWildcard);
    // The scan runs from position 249 downwards and first asks the callback at 200. The returned 1
    // stops it, and the 49 hits found so far are returned as a success.
    EXPECT_EQ(hits.size(), 49u);  // positions 249 to 201
    EXPECT_EQ(hits.front().index, 249u);
    EXPECT_EQ(hits.back().index, 201u);
    EXPECT_EQ(calls, 1);
    e->setUserStopCallbackFunc(nullptr);
    EXPECT_EQ(search(e.e, 1, "anything", kWildcard).size(), 250u);
}

// Whatever an operation of the flat interface meets becomes a code; nothing escapes. The stop
// callback throws each kind of exception in turn, then a real allocation fails.
TEST(DictionaryEngineTest, NothingEscapesTheFlatInterface) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "n.ty2").string();
    Engine e;
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    ASSERT_EQ(add(e.e, "kept", sjis("残る")), 0);

    static int kind;
    e->setUserStopCallbackFunc([]() -> int {
        switch (kind) {
        case 0: throw quintaris::exception::QuintException(-2017);
        case 1: throw std::bad_alloc();
        case 2: throw std::out_of_range("reader");
        case 3: throw std::runtime_error("other");
        default: throw 42;
        }
    });
    const struct {
        int kind;
        int code;
    } cases[] = {{0, -2017}, {1, -1000}, {2, -2002}, {3, -9999}, {4, -9999}};
    // The engine's own exception keeps its code, exhausted memory and an out-of-range read have
    // theirs, and the other two, even the thrown int, end as -9999.
    for (const auto& c : cases) {
        kind = c.kind;
        quintaris::BufferProxy proxy;
        int rc = 0;
        EXPECT_NO_THROW(rc = e->searchEntries(1, 2, "kept", kExact, 100, 0, proxy.handleSlot()));
        EXPECT_EQ(rc, c.code) << "thrown kind " << c.kind;
    }
    e->setUserStopCallbackFunc(nullptr);
    EXPECT_EQ(search(e.e, 1, "kept", kExact).size(), 1u);

    // Memory running out inside an operation: -1000, nothing written, the engine still usable.
    const auto length = fs::file_size(path);
    // Built before the limit is set, since at 2 MiB its own allocation would be refused under the
    // 1 MiB limit. The inner scope ends the limit before the checks that follow.
    const std::string block(std::size_t(2) << 20, 'd');
    {
        alloc_probe::FailAbove limit(std::size_t(1) << 20);
        int rc = 0;
        EXPECT_NO_THROW(rc = add(e.e, "big", "x", block));
        EXPECT_EQ(rc, -1000);
    }
    EXPECT_EQ(e->size(), 1u);
    EXPECT_EQ(fs::file_size(path), length);
    EXPECT_EQ(add(e.e, "small", "x"), 1);
}

TEST(DictionaryEngineTest, IndexesAreRebuiltCaughtUpAndSavedSafely) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "i.ty2").string();
    const std::string en = path + ".en.idx";
    const std::string ja = path + ".ja.idx";
    {
        Engine e;
        ASSERT_EQ(e->createDictionary(path.c_str()), 0);
        ASSERT_EQ(add(e.e, "one", sjis("一")), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    EXPECT_TRUE(fs::exists(en) && fs::exists(ja));
    // Records appended while the index was unsaved (the object went away without closing).
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        ASSERT_EQ(add(e.e, "two", sjis("二")), 1);
        ASSERT_EQ(add(e.e, "three", sjis("三")), 2);
        ASSERT_EQ(e->removeEntry(0u), 0);
        // The switch to read-only leaves the index files as they were after the first close, so
        // they cover one record of three. The next open has to read the other two from the
        // dictionary file.
        ASSERT_EQ(e->changeOpenMode(false), 0);  // few entries: the index files wait
    }
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        EXPECT_EQ(e->end(), 3u);
        EXPECT_EQ(search(e.e, 1, "three", kExact).size(), 1u);
        // The saved index still lists this entry; it is the mark in the record that keeps it out.
        EXPECT_EQ(search(e.e, 1, "one", kExact).size(), 0u);  // deleted on disk
    }
    // Missing index files: -2000 without rebuilding (and closed), rebuilt with it.
    fs::remove(ja);
    {
        Engine e;
        EXPECT_EQ(e->openDictionary(path.c_str(), false, false), -2000);
        EXPECT_EQ(e->closeDictionary(), 0);
        ASSERT_EQ(e->openDictionary(path.c_str(), false, true), 0);
        // A rebuild therefore numbers the entries anew: two of three records live, so "four" below
        // becomes 2.
        EXPECT_EQ(e->end(), 2u);  // a rebuilt index holds the live records only
        EXPECT_TRUE(fs::exists(ja));
    }
    // A failed index write keeps the old file and the changes in memory.
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        ASSERT_EQ(add(e.e, "four", sjis("四")), 2);
        const std::string old = readFile(en);
        // A directory under the temporary name makes the write of the new index fail before the
        // old file is replaced.
        fs::create_directory(en + ".tmp");
        EXPECT_EQ(e->flushIndexes(), -2004);
        EXPECT_EQ(readFile(en), old);
        fs::remove(en + ".tmp");
        // Has something to write because the failed flush did not mark the entries as saved;
        // otherwise the file would stay as it was.
        EXPECT_EQ(e->flushIndexes(), 0);
        EXPECT_NE(readFile(en), old);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        EXPECT_EQ(search(e.e, 1, "four", kExact).size(), 1u);
    }
}

// Going back to read-only writes the index files once more than kIndexFlushThreshold entries
// wait in memory; up to that they wait for close or a flush.
TEST(DictionaryEngineTest, ManyUnsavedEntriesAreSavedOnGoingReadOnly) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "many.ty2").string();
    const std::string en = path + ".en.idx", ja = path + ".ja.idx";
    Engine e;
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    const std::string emptyEn = readFile(en), emptyJa = readFile(ja);
    ASSERT_FALSE(emptyEn.empty() || emptyJa.empty());
    const int threshold = static_cast<int>(kIndexFlushThreshold);
    // Exactly the threshold, which is not yet enough. The waiting entries are kept over the change
    // back to writing, so one more add tips the count.
    for (int k = 0; k < threshold; ++k) ASSERT_EQ(add(e.e, "w" + std::to_string(k), "x"), k);
    ASSERT_EQ(e->changeOpenMode(false), 0);
    EXPECT_EQ(readFile(en), emptyEn);
    EXPECT_EQ(readFile(ja), emptyJa);

    ASSERT_EQ(e->changeOpenMode(true), 0);
    ASSERT_EQ(add(e.e, "one more", "x"), threshold);
    ASSERT_EQ(e->changeOpenMode(false), 0);
    // The files alone now hold every entry and cover the whole dictionary.
    DatabaseIndexSet saved;
    // A separate index set reads the files without the engine, whose memory would hold the entries
    // in any case.
    saved.setupIndexes({"en", "ja"}, path);
    saved.loadIndexFiles(fs::file_size(path));
    EXPECT_EQ(saved.getSize(), kIndexFlushThreshold + 1);
    EXPECT_EQ(saved.coveredLength(), fs::file_size(path));
}

TEST(DictionaryEngineTest, ATornTailIsCutOff) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "t.ty2").string();
    {
        Engine e;
        ASSERT_EQ(e->createDictionary(path.c_str()), 0);
        ASSERT_EQ(add(e.e, "kept", sjis("残る")), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    // The length of this copy is where the writable open must cut the file, so that the next
    // record directly follows the last whole one.
    const std::string whole = readFile(path);
    // An append cut short: a record promising 100 bytes, holding 7.
    writeFile(path, whole + std::string("\x64" "abcdefg", 8));
    // The literal above is in two parts because a hex escape takes in the hex digits after it:
    // written as one, the letters a to f would join the escape.
    const std::string torn = readFile(path);
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), false, false), 0);
        EXPECT_EQ(search(e.e, 1, "kept", kExact).size(), 1u);
    }
    EXPECT_EQ(readFile(path), torn);  // read-only: untouched
    {
        Engine e;
        // The index covers the whole records; the rest is caught up, found torn and cut.
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        EXPECT_EQ(fs::file_size(path), whole.size());
        ASSERT_EQ(add(e.e, "next", sjis("次")), 1);
        ASSERT_EQ(e->closeDictionary(), 0);
        ASSERT_EQ(e->openDictionary(path.c_str(), false, true), 0);
        EXPECT_EQ(search(e.e, 1, "next", kExact).size(), 1u);
    }
}

TEST(DictionaryEngineTest, DamagedFilesGiveCodes) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "x.ty2").string();
    {
        Engine e;
        ASSERT_EQ(e->createDictionary(path.c_str()), 0);
        ASSERT_EQ(add(e.e, "The first sentence.", sjis("最初の文。"), "data1"), 0);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    // The Japanese index from when the file had one record, kept to be paired later with an
    // English index of two.
    const std::string oneJa = readFile(path + ".ja.idx");
    {
        Engine e;
        ASSERT_EQ(e->openDictionary(path.c_str(), true, false), 0);
        ASSERT_EQ(add(e.e, "The second <$tag> one.", sjis("二番目") + "<$x>", "data2"), 1);
        ASSERT_EQ(e->closeDictionary(), 0);
    }
    const std::string good = readFile(path);
    const std::string goodEn = readFile(path + ".en.idx");
    const std::string goodJa = readFile(path + ".ja.idx");
    // Clears what earlier code allocated, so the bound at the end speaks of the damaged files.
    alloc_probe::reset();
    // Opens read-only, and if that succeeds runs three kinds of search and reads entries 0 to 2,
    // the last of which the undamaged file does not have. Codes from these calls are ignored: the
    // point is that they return.
    const auto exercise = [&](bool rebuild) {
        Engine e;
        const int rc = e->openDictionary(path.c_str(), false, rebuild);
        if (rc == 0) {
            search(e.e, 1, "The first sentence.", kExact);
            search(e.e, 1, "second one", kSimilar, 10);
            search(e.e, 2, sjis("二番目"), kKeyword);
            quintaris::BufferProxy proxy;
            for (uint32_t i = 0; i < 3; ++i) e->readDictionaryData(i, proxy.handleSlot());
        }
        return rc;
    };
    // Cut at every byte: the index covers more than the file, so every cut is refused.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        const std::string part = good.substr(0, cut);
        writeFile(path, part);
        // The index files are put back each round because a rebuild replaces them.
        writeFile(path + ".en.idx", goodEn);
        writeFile(path + ".ja.idx", goodJa);
        EXPECT_LT(exercise(false), 0) << cut;
        // A rebuild works from the records themselves, so its result depends on where the cut
        // falls and is not checked.
        if (cut % 16 == 0 || cut > good.size() - 40) exercise(true);
        EXPECT_EQ(readFile(path), part) << cut;
    }
    // Every record byte flipped: no crash, and the read-only file stays as it was.
    for (std::size_t i = 1024; i < good.size(); ++i) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x5A);
        writeFile(path, bad);
        writeFile(path + ".en.idx", goodEn);
        writeFile(path + ".ja.idx", goodJa);
        exercise(false);
        if (i % 8 == 0) exercise(true);
        EXPECT_EQ(readFile(path), bad) << i;
    }
    // Lying counts: in the header, in a record's length and in a morph list.
    const struct {
        const char* name;
        std::size_t at;
        std::string bytes;
    } lies[] = {
        {"header count", 66, "\xF3\x7F\xFF\xFF\xFF"},
        {"header data position", 64, "\xF3\x7F\xFF\xFF\xFF"},
        {"record length", 1024, "\xF3\x7F\xFF\xFF\xFF"},
    };
    for (const auto& lie : lies) {
        std::string bad = good;
        // Replaces as many bytes as it writes, so the file length and the other offsets stay.
        bad.replace(lie.at, lie.bytes.size(), lie.bytes);
        writeFile(path, bad);
        exercise(false);
        exercise(true);
        EXPECT_EQ(readFile(path), bad) << lie.name;
    }
    writeFile(path, good);
    // Indexes that are short, disagree or point past the end.
    const struct {
        const char* name;
        std::string en;
        std::string ja;
    } indexes[] = {
        {"short", goodEn.substr(0, 1030), goodJa},
        {"empty", "", goodJa},
        {"disagree", goodEn, oneJa},
        {"header only", goodEn.substr(0, 1024), goodJa.substr(0, 1024)},
    };
    // Without a rebuild an index that does not fit is an error even though the dictionary is
    // whole; with one it is made again from the records. The pair marked as disagreeing holds two
    // English entries and one Japanese.
    for (const auto& ix : indexes) {
        writeFile(path + ".en.idx", ix.en);
        writeFile(path + ".ja.idx", ix.ja);
        EXPECT_EQ(exercise(false), -2000) << ix.name;
        EXPECT_EQ(exercise(true), 0) << ix.name;
    }
    // Random bytes.
    std::mt19937 rng(17);
    for (int k = 0; k < 50; ++k) {
        std::string noise(1024 + rng() % 300, '\0');
        for (char& c : noise) c = static_cast<char>(rng());
        // Odd rounds carry the right signature, so the reader gets past that check and meets
        // random header fields.
        if (k % 2) noise.replace(0, 14, "QUINTARISTMDB1");
        writeFile(path, noise);
        writeFile(path + ".en.idx", noise.substr(k));
        EXPECT_LT(exercise(false), 0);
        exercise(true);
    }
    // The files are a few kilobytes at most, so a request of 16 MiB could come only from a damaged
    // length or count believed as it stands.
    EXPECT_LT(alloc_probe::largest(), std::size_t(16) << 20);
}

TEST(DictionaryEngineTest, OneWriterAtATime) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "w.ty2").string();
    Engine a, b;
    ASSERT_EQ(a->createDictionary(path.c_str()), 0);
    ASSERT_EQ(add(a.e, "from a", sjis("甲")), 0);
    // The failed open leaves b closed, so the read-only open on the next line works on the same
    // object.
    EXPECT_EQ(b->openDictionary(path.c_str(), true, true), -2000);  // a holds the lock
    ASSERT_EQ(b->openDictionary(path.c_str(), false, true), 0);
    ASSERT_EQ(a->changeOpenMode(false), 0);
    ASSERT_EQ(b->changeOpenMode(true), 0);  // reads what a wrote
    EXPECT_EQ(b->size(), 1u);
    ASSERT_EQ(add(b.e, "from b", sjis("乙")), 1);
    EXPECT_EQ(a->changeOpenMode(true), -2000);
    ASSERT_EQ(b->changeOpenMode(false), 0);
    ASSERT_EQ(a->changeOpenMode(true), 0);
    // On becoming the writer again a has caught up with b's record, so its next add gets index 2
    // and not 1.
    EXPECT_EQ(a->size(), 2u);
    EXPECT_EQ(search(a.e, 1, "from b", kExact).size(), 1u);
    ASSERT_EQ(add(a.e, "again a", sjis("丙")), 2);
    ASSERT_EQ(a->closeDictionary(), 0);
    // b has not gone back to writing since "again a" was added. Its close must leave index files
    // that serve c, which opens without a rebuild and still finds all three.
    ASSERT_EQ(b->closeDictionary(), 0);
    Engine c;
    ASSERT_EQ(c->openDictionary(path.c_str(), false, false), 0);
    EXPECT_EQ(c->size(), 3u);
    EXPECT_EQ(c->end(), 3u);
    for (const char* text : {"from a", "from b", "again a"})
        EXPECT_EQ(search(c.e, 1, text, kExact).size(), 1u) << text;
}

// Two engines driven from two threads at once give the results of one thread.
TEST(DictionaryEngineTest, TwoEnginesInTwoThreads) {
    const fs::path dir = scratchDir();
    const auto work = [](const std::string& path, std::vector<std::string>& out) {
        Engine e;
        // A failure leaves out empty; the check after the threads keeps three empty lists from
        // passing as equal.
        if (e->createDictionary(path.c_str()) != 0) return;
        for (int k = 0; k < 60; ++k)
            add(e.e, "Sentence number " + std::to_string(k) + " about cats.", sjis("文") + std::to_string(k));
        for (const auto& h : search(e.e, 1, "Sentence number 7 about a cat.", kSimilar, 50))
            out.push_back(std::to_string(h.index) + ":" + std::to_string(h.matchingRate));
        tallvane::regexp::Regexp re("(c)at", 0);
        if (re.regexec("the cat")) out.push_back(std::to_string(re.getMatchedRange(1).start));
        e->closeDictionary();
    };
    std::vector<std::string> alone, first, second;
    work((dir / "alone.ty2").string(), alone);
    std::thread t1([&] { work((dir / "one.ty2").string(), first); });
    std::thread t2([&] { work((dir / "two.ty2").string(), second); });
    t1.join();
    t2.join();
    EXPECT_FALSE(alone.empty());
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

}  // namespace

namespace {

TEST(DatabaseIndexTest, SaveLoadWalkAndRebuild) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "ix.ty2").string();
    DatabaseIndexSet set;
    // The order of languages differs from the second set's below: entries are addressed by
    // language name, not by position.
    set.setupIndexes({"ja", "en"}, path);
    CookedSentenceE e;
    e.setSentence("word");
    for (uint32_t k = 0; k < 5; ++k) {
        // Offsets are made up, 10 apart from 1024, so entry 4 lies at 1064 as checked after
        // loading. No dictionary file is needed.
        const TMDictIndexEntry entry{e.getFeatureVector(), 1024 + k * 10, false};
        EXPECT_EQ(set.addEntry("en", entry, "ja", entry), k);
    }
    set.deleteEntry(3);
    // Deleted entries still count in the size, since they keep their index.
    EXPECT_EQ(set.getSize(), 5u);
    EXPECT_EQ(set.getValidIndex(3), 4u);
    EXPECT_EQ(set.getValidIndex(5), 5u);
    EXPECT_EQ(set.getDataOffset(3), kDeletedOffset);
    // Must not exceed the length later given to loadIndexFiles: 2000 loads, 1500 is refused.
    set.setCoveredLength(2000);
    set.saveIndexFiles();
    const std::string en = readFile(path + ".en.idx");
    EXPECT_EQ(en.size() > 1024, true);
    // Saving an index that was not changed writes nothing.
    fs::remove(path + ".en.idx");
    set.saveIndexFiles();
    EXPECT_FALSE(fs::exists(path + ".en.idx"));
    writeFile(path + ".en.idx", en);

    // A second set loads them; the deleted entry's offset is the single byte FF.
    DatabaseIndexSet other;
    other.setupIndexes({"en", "ja"}, path);
    other.loadIndexFiles(2000);
    EXPECT_EQ(other.getSize(), 5u);
    EXPECT_EQ(other.getDataOffset(3), kDeletedOffset);
    EXPECT_EQ(other.getDataOffset(4), 1064u);
    EXPECT_EQ(other.coveredLength(), 2000u);
    EXPECT_NE(en.find('\xFF', 1024), std::string::npos);
    // An index covering more than the dictionary is refused.
    DatabaseIndexSet longer;
    longer.setupIndexes({"en", "ja"}, path);
    EXPECT_THROW(longer.loadIndexFiles(1500), quintaris::exception::QuintException);

    // The exact search finds equal vectors, in entry order, skipping deleted entries.
    const auto hits = other.getMatchingEntries("en", e.getFeatureVector(), 0, 100, 10000);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[3].index, 4u);
    EXPECT_TRUE(other.getMatchingEntries("xx", e.getFeatureVector(), 0, 100, 0).empty());
}

// The similar scan turns entries away on cheap bounds before rating them; what it keeps must be
// what rating every entry keeps. Vectors are random, some with their bits crowded onto few
// positions of each 64-bit stripe (so folding merges many of them), some sparse, some dense;
// pattern and deleted entries are mixed in.
TEST(DatabaseIndexTest, SimilarScanKeepsWhatRatingEveryEntryKeeps) {
    std::mt19937 random(7);
    const auto makeVector = [&](int bits, int spread) {
        FeatureVector v;
        for (int k = 0; k < bits; ++k) {
            const int stripe = static_cast<int>(random() % 4), at = static_cast<int>(random() % spread);
            // A vector has 255 bits, so the last position is 254, while four stripes of 64 could
            // reach 255. A and B share the place within the stripe.
            const int a = std::min(254, stripe * 64 + at), b = std::min(254, static_cast<int>(random() % 4) * 64 + at);
            v.bitsA().set(a);
            v.bitsB().set(b);
        }
        v.recount();
        return v;
    };
    DatabaseIndex index;
    index.setupIndex((scratchDir() / "scan.ty2").string(), "en");
    std::vector<FeatureVector> stored;
    for (uint32_t i = 0; i < 3000; ++i) {
        // From 0 to 59 draws, so empty vectors occur too; a spread of 6 crowds a third of them
        // onto few places.
        const int bits = static_cast<int>(random() % 60), spread = i % 3 == 0 ? 6 : 64;
        stored.push_back(makeVector(bits, spread));
        index.addEntry({stored.back(), 1024 + i, i % 50 == 0});
        if (i % 40 == 1) index.deleteEntry(i);
    }
    for (int query = 0; query < 40; ++query) {
        // Every fourth query copies a stored vector, so that high minimum rates have something to
        // find.
        const FeatureVector q = query % 4 == 0 ? stored[random() % stored.size()]
                                               : makeVector(static_cast<int>(random() % 50), query % 2 ? 6 : 64);
        for (int minRate : {1, 30, 64, 80, 100}) {
            std::vector<uint32_t> expected;
            for (uint32_t i = 0; i < stored.size(); ++i) {
                // The plain way: rate each live entry against the lowered bound, 64 for a wanted
                // 80. The index lowers the rate itself, so it is given minRate as it is.
                IndexEntryWithMatchingRate c{i, 100, false};
                if (index.offset(i) != kDeletedOffset &&
                    FeatVecFuzzyMatcherByThis(q, stored[i], index.pattern(i), 4, candidateMinRate(4, minRate), c))
                    expected.push_back(i);
            }
            std::vector<uint32_t> found;
            for (const auto& c : index.getMatchingEntries(q, 4, minRate, 0)) found.push_back(c.index);
            // Compares lists, not sets, so the entry order has to agree as well.
            EXPECT_EQ(found, expected) << "query " << query << ", rate " << minRate;
        }
    }
}

TEST(DatabaseIndexTest, RebuildTakesLiveRecordsInFileOrder) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "rb.ty2").string();
    Engine e;
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    ASSERT_EQ(add(e.e, "first", "a"), 0);
    ASSERT_EQ(add(e.e, "second", "b"), 1);
    ASSERT_EQ(add(e.e, "third", "c"), 2);
    ASSERT_EQ(e->removeEntry(1u), 0);
    ASSERT_EQ(e->closeDictionary(), 0);
    // One missing index is enough to have the set rebuilt. The record of "second" is skipped, so
    // "third" moves from index 2 to 1.
    fs::remove(path + ".en.idx");
    ASSERT_EQ(e->openDictionary(path.c_str(), false, true), 0);
    EXPECT_EQ(e->end(), 2u);
    DictionaryData d;
    e->readDictionaryData(1, d);
    EXPECT_EQ(d.sourceSentence, "third");
}

}  // namespace

namespace {

// Records longer than a first read of the file come back whole, through every kind of read.
TEST(DictionaryEngineTest, LongRecordsAreReadWhole) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "long.ty2").string();
    std::string en, ja;
    // The words come to 10 x 6 + 90 x 7 + 300 x 8 = 3090 bytes and the Japanese text to 3190, so
    // this record alone exceeds 3 x 2048 = 6144.
    for (int i = 0; i < 400; ++i) en += "word" + std::to_string(i) + " ";
    for (int i = 0; i < 300; ++i) ja += sjis("長い文の") + std::to_string(i);
    Engine e;
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    ASSERT_EQ(add(e.e, "short one", sjis("短い")), 0);
    ASSERT_EQ(add(e.e, en, ja), 1);
    // A short record on either side shows that reading the long one does not shift or spoil its
    // neighbours.
    ASSERT_EQ(add(e.e, "short two", sjis("短い二")), 2);
    ASSERT_GT(fs::file_size(path), 1024u + 3 * 2048u);
    for (const auto& [source, text] : {std::pair{1, en}, std::pair{2, ja}}) {
        for (int method : {kExact, kSimilar}) {
            const auto hits = search(e.e, source, text, method, 80);
            ASSERT_EQ(hits.size(), 1u) << source << " " << method;
            EXPECT_EQ(hits[0].index, 1u);
            EXPECT_EQ(hits[0].sourceSentence, text);
            EXPECT_EQ(hits[0].targetSentence, source == 1 ? ja : en);
        }
    }
    DictionaryData d;
    ASSERT_NO_THROW(e->readDictionaryData(2, d));
    EXPECT_EQ(d.sourceSentence, "short two");
}

// Japanese candidates are first rated on their bigrams straight from the record: the hits must
// be exactly those the full rating gives.
TEST(DictionaryEngineTest, JapaneseQuickRatingAgreesWithTheFullRating) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "jq.ty2").string();
    const std::vector<std::string> stored = {
        "東京都の天気は晴れです。", "東京都の天気は雨です。", "大阪府の天気は晴れです。",
        "京都の天気は曇りです。",   "東京都の天気は晴れ",     "天気",
        "東京",                     "晴れの日は東京都へ行く。", "<$x=1>東京都の天気",
        // A record longer than one first read of the file.
        [] {
            std::string text;
            for (int i = 0; i < 120; ++i) text += "東京都の天気は晴れです。";
            return text;
        }()};
    Engine e;
    ASSERT_EQ(e->createDictionary(path.c_str()), 0);
    // Added in order, so the position in stored is the entry index, which the loop below relies on
    // when it skips 1.
    for (const auto& s : stored) ASSERT_GE(e->addEntry(2, 1, sjis(s).c_str(), "en", "", 0), 0);
    ASSERT_EQ(e->removeEntry(1u), 0);
    const auto factory = ILangFactory::createLangFactory(2);
    // The last query is a single character and has no bigram, so the quick rating has to deal with
    // that case as well.
    for (const char* q : {"東京都の天気は晴れです。", "東京都の天気", "天気は晴れ", "東"}) {
        const auto query = factory->createCookedSentence(sjis(q), true, false);
        const auto diff = factory->createSentenceDiff(*query, 0);
        for (int method : {kExact, kKeyword, kPattern, kSimilar}) {
            for (int minRate : {10, 50, 80}) {
                std::set<uint32_t> expected;
                // Works out the expected hits the long way, from the text: first the vector check
                // with the lowered bound, then the full rating.
                for (uint32_t i = 0; i < stored.size(); ++i) {
                    if (i == 1) continue;  // removed
                    const auto s = factory->createCookedSentence(sjis(stored[i]), false, false);
                    IndexEntryWithMatchingRate c{i, 100, false};
                    // Methods other than similar demand 100 whatever minRate says; a similar
                    // search goes no lower than 10.
                    const int effective = method > 3 ? std::max(minRate, 10) : 100;
                    if (!FeatVecFuzzyMatcherByThis(query->getFeatureVector(), s->getFeatureVector(),
                                                   s->isPattern(), method,
                                                   candidateMinRate(method, effective), c))
                        continue;
                    // A pattern entry let through by a similar search is rated as a pattern, which
                    // asks how much of the pattern the query covers.
                    const int m = method > 3 && c.patternMatch ? kPattern : method;
                    if (diff->diffMatch(*s, nullptr, m, nullptr, nullptr, true) >= std::min(effective, 100))
                        expected.insert(i);
                }
                // Sets, because search may return its hits in another order than this loop.
                std::set<uint32_t> found;
                for (const auto& h : search(e.e, 2, sjis(q), method, minRate)) found.insert(h.index);
                EXPECT_EQ(found, expected) << q << " method " << method << " rate " << minRate;
            }
        }
    }
}

}  // namespace
