// The translation-memory database over the dictionary engine: opening and creating, the user
// header, registration with tag forms, the searches, removal and the walk, and damaged files.
#include "transmem/database/taiyaku_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sjis.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace ntaiyaku;

// Builds an English to Japanese pair with fixed person, file name and comment, which later tests
// look for in the records they read back. Both texts must already be in the database's encoding,
// so Japanese goes through sjis().
TaiyakuInput pair(const std::string& en, const std::string& ja, int date = 0) {
    TaiyakuInput in;
    in.original = Sentence(en.c_str(), kEnglish, 1);
    in.translated = Sentence(ja.c_str(), kJapanese, 1);
    in.person = "me";
    in.filename = "doc.txt";
    in.comment = "note";
    in.date = date;
    in.info = 1;
    return in;
}

// Returns the originals in the order of the walk. SetUpForEachTaiyaku starts the walk, a null
// pointer ends it, and each group handed out must be disposed of by the caller. The check is an
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<std::string> walkOriginals(NTaiyakuDB& db) {
    std::vector<std::string> out;
    EXPECT_EQ(db.SetUpForEachTaiyaku(), 0);
    while (NTaiyakuDB::Taiyaku* g = db.GetEachTaiyaku()) {
        out.push_back(g->GetOriginal());
        Taiyaku::Dispose(g);
    }
    return out;
}

TEST(TaiyakuDB, CreatesNamesAndRefusesWhatItShould) {
    const fs::path dir = scratchDir();
    NTaiyakuDB db;
    const std::string missing = (dir / "missing").string();
    // Mode 3 opens an existing database and must not create one; the next line checks that no file
    // was left behind. Mode 1, used below, creates it.
    EXPECT_EQ(db.Open(missing.c_str(), 3), -2000);
    EXPECT_FALSE(fs::exists(missing + ".ty2"));
    // Mode 2 is refused as an argument (-1001), which is a different answer from a file that
    // cannot be found (-2000).
    EXPECT_EQ(db.Open(missing.c_str(), 2), -1001);

    const std::string user = (dir / "user").string();
    ASSERT_EQ(db.Open(user.c_str(), 1), 0);
    HeaderInfo h;
    ASSERT_EQ(db.GetHeaderInfo(&h), 0);
    // A base called "user" does not get its own file name as its title but this fixed text of
    // sixteen bytes.
    EXPECT_EQ(hexBytes(h.name), "83 86 81 5B 83 55 96 7C 96 F3 83 81 83 82 83 8A");
    EXPECT_EQ(h.nEntry, 0);
    // A refused value leaves the setting as it was, so the next line still reads the default of
    // 90.
    EXPECT_EQ(db.SetCutOffPoint(101), -1001);
    EXPECT_EQ(db.GetCutOffPoint(), 90);
    EXPECT_EQ(db.SetMaximumResults(-1), -1001);
    EXPECT_EQ(db.GetMaximumResults(), 5);
    db.Close();

    // The file name has 18 characters, 36 bytes in CP932. The title keeps the first 16, 32 bytes,
    // and so ends on a whole character.
    const std::string kana = (dir / "メモリ翻訳メモリ翻訳メモリ翻訳メモリ").string();
    ASSERT_EQ(db.Open(kana.c_str(), 1), 0);
    ASSERT_EQ(db.GetHeaderInfo(&h), 0);
    EXPECT_EQ(std::string(h.name), sjis("メモリ翻訳メモリ翻訳メモリ翻訳メ")) << "16 characters fit 32 bytes";
    db.Close();

    ASSERT_EQ(db.Open(user.c_str(), 3), 0);
    EXPECT_EQ(db.Enter(pair("a", "b")), -4052);
    // The database is empty, so this ID names no record. The answer is still the read-only code,
    // not the -1001 of an unknown ID: the mode is checked before the record.
    EXPECT_EQ(db.Remove(kRecordIdBase), -4052);
}

TEST(TaiyakuDB, TagFormsAreStoredOnceAndFoundByEitherSide) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "tm").string();
    NTaiyakuDB db;
    ASSERT_EQ(db.Open(base.c_str(), 1), 0);
    long g1 = -1, r1 = -1, g2 = -1, r2 = -1;
    // A pair with tag values is stored as two records: first the tag form "<$n> apples", then the
    // value form "3 apples". The IDs r1 and r2 follow that order.
    ASSERT_EQ(db.Enter(pair("<$n=3> apples", sjis("<$n=3>個のりんご"), 10), &g1, &r1, &g2, &r2), 0);
    EXPECT_EQ(r1, kRecordIdBase + 0);
    EXPECT_EQ(r2, kRecordIdBase + 1);
    ASSERT_EQ(db.Enter(pair("<$n=3> apples", sjis("<$n=3>個のりんご"), 20), &g1, &r1, &g2, &r2), 0);
    // An ID of 0 means that no second record was written. The tag form was stored again, with its
    // new date.
    EXPECT_EQ(r2, 0) << "the value form is there already";
    ASSERT_EQ(db.Enter(pair("plain pair", sjis("普通の対")), &g1, &r1, &g2, &r2), 0);
    // Without tags the two forms would be equal, so one record is enough.
    EXPECT_EQ(r2, 0);
    HeaderInfo h;
    ASSERT_EQ(db.GetHeaderInfo(&h), 0);
    // Two records from the first call, one from the second and one from the plain pair.
    EXPECT_EQ(h.nEntry, 4);
    EXPECT_EQ(walkOriginals(db),
              (std::vector<std::string>{"<$n> apples", "3 apples", "<$n> apples", "plain pair"}));

    ASSERT_EQ(db.ExactSearch(Sentence("<$n> apples", kEnglish, 1)), 1);
    Taiyaku* g = db.GetOneTaiyaku();
    ASSERT_NE(g, nullptr);
    // The tag form was entered with dates 10 and 20. Both records share an original, so they come
    // back as one group with two translations.
    ASSERT_EQ(g->GetNTranslateds(), 2);
    EXPECT_EQ(g->GetTranslated(0)->GetDate(), 20) << "newest first";
    EXPECT_STREQ(g->GetTranslated(0)->GetPerson(), "me");
    EXPECT_STREQ(g->GetTranslated(0)->GetFilename(), "doc.txt");
    Taiyaku::Dispose(g);
    // From the Japanese side: the sides come back exchanged.
    ASSERT_EQ(db.ExactSearch(Sentence(sjis("普通の対").c_str(), kJapanese, 1)), 1);
    g = db.GetOneTaiyaku();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetOriginal(), sjis("普通の対"));
    EXPECT_EQ(g->GetTranslated(0)->WasOriginal(), 1);
    Taiyaku::Dispose(g);
    EXPECT_EQ(db.HasSameData(Sentence("3 apples", 1, 1), Sentence(sjis("3個のりんご").c_str(), 2, 1)), 1);
    // Both sides must match: the original is known here, but not with this translation.
    EXPECT_EQ(db.HasSameData(Sentence("3 apples", 1, 1), Sentence("x", 2, 1)), 0);
}

TEST(TaiyakuDB, LooseSearchScoresGroupsAndMarksNearMisses) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "tm").string();
    NTaiyakuDB db;
    ASSERT_EQ(db.Open(base.c_str(), 1), 0);
    ASSERT_EQ(db.Enter(pair("The cat sat on the mat", sjis("猫がマットに座った"))), 0);
    ASSERT_EQ(db.Enter(pair("the cat sat on the mat", sjis("猫はマットに座った"))), 0);
    ASSERT_EQ(db.Enter(pair("Dogs bark loudly at night", sjis("犬は夜に吠える"))), 0);
    // The mode has to be set before the search. It lets "The" and "the" match, while the points
    // below still tell the two apart.
    Mode ignoreCase;
    ignoreCase.Set(Mode::kIgnoreCase);
    db.SetSearchMode(ignoreCase);
    ASSERT_EQ(db.SetCutOffPoint(50), 0);
    const int n = db.LooseSearch(Sentence("The cat sat on the mat", kEnglish, 1));
    // The two cat sentences make two groups, as their originals differ in case; the sentence about
    // dogs stays under the cut-off of 50.
    ASSERT_EQ(n, 2);
    Taiyaku* first = db.GetOneTaiyaku();
    Taiyaku* second = db.GetOneTaiyaku();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPoint(), 100);
    EXPECT_STREQ(first->GetOriginal(), "The cat sat on the mat");
    EXPECT_EQ(second->GetPoint(), 99) << "equal but for case";
    Taiyaku::Dispose(first);
    Taiyaku::Dispose(second);

    // Japanese: the percentage meets the cut-off, not the combined value.
    ASSERT_EQ(db.SetCutOffPoint(95), 0);
    EXPECT_EQ(db.LooseSearch(Sentence(sjis("犬は朝に吠えない").c_str(), kJapanese, 1)), 0);
    // The same query as above now finds its neighbour, so the earlier 0 came from the cut-off and
    // not from a missing index entry.
    ASSERT_EQ(db.SetCutOffPoint(10), 0);
    ASSERT_GE(db.LooseSearch(Sentence(sjis("犬は朝に吠えない").c_str(), kJapanese, 1)), 1);
    Taiyaku* ja = db.GetOneTaiyaku();
    ASSERT_NE(ja, nullptr);
    // For Japanese the points hold the percentage in the hundreds, unlike the plain 100 and 99 of
    // the English search. A value of 6000 would mean 60 percent, and comparing it directly with 95
    // would let nearly everything through.
    EXPECT_LT(ja->GetPoint() / 100, 95);
    EXPECT_EQ(ja->GetOriginal(), sjis("犬は夜に吠える"));
    Taiyaku::Dispose(ja);
}

// Every translation of an original comes back in its group, newest first, however the records
// lie in the file, and a scrambled file gives the same texts as a plain one.
TEST(TaiyakuDB, SimilarAndExactSearchesGroupEveryTranslationInPlainAndScrambledFiles) {
    for (const int scrambled : {0, 1}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        // The second round gets the same folder, emptied again, because the name comes from the
        // test. The first round's database must be closed by then.
        const fs::path dir = scratchDir();
        const std::string base = (dir / "tm").string();
        NTaiyakuDB db;
        ASSERT_EQ(db.Open(base.c_str(), 1), 0);
        // The flag has to be set while the database is empty; one that already holds entries keeps
        // the flag it has.
        ASSERT_EQ(db.SetHeaderInfo(HeaderInfo("tm", "", 1, scrambled)), 0);
        const std::string mat = "The cat sat on the mat", aMat = "The cat sat on a mat";
        // The records of the two cat originals are interleaved, and their dates follow neither the
        // order of entry nor its reverse. Grouping only neighbours, or keeping file order, would
        // therefore fail the expectations below.
        const struct {
            std::string en, ja;
            int date;
        } pairs[] = {
            {mat, sjis("猫がマットに座った"), 100}, {aMat, sjis("猫が敷物に座った"), 50},
            {mat, sjis("猫はマットに座った"), 300}, {"Dogs bark loudly at night", sjis("犬は夜に吠える"), 10},
            {mat, sjis("マットに猫が座った"), 200}, {aMat, sjis("猫は敷物に座った"), 400},
        };
        for (const auto& p : pairs) ASSERT_EQ(db.Enter(pair(p.en, p.ja, p.date)), 0) << p.ja;
        ASSERT_EQ(db.SetCutOffPoint(50), 0);
        auto translations = [](const Taiyaku* g) {
            std::vector<std::string> out;
            for (int i = 0; i < g->GetNTranslateds(); ++i) out.push_back(g->GetTranslated(i)->GetTranslated());
            return out;
        };
        ASSERT_EQ(db.LooseSearch(Sentence(mat.c_str(), kEnglish, 1)), 2);
        Taiyaku* first = db.GetOneTaiyaku();
        Taiyaku* second = db.GetOneTaiyaku();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Two groups were counted, so the third call finds the list used up.
        EXPECT_EQ(db.GetOneTaiyaku(), nullptr);
        EXPECT_EQ(first->GetOriginal(), mat);
        EXPECT_EQ(first->GetPoint(), 100);
        EXPECT_EQ(translations(first), (std::vector<std::string>{sjis("猫はマットに座った"), sjis("マットに猫が座った"),
                                                                  sjis("猫がマットに座った")}));
        EXPECT_EQ(first->GetTranslated(0)->GetPerson(), std::string("me"));
        // This group holds the newest record of them all, date 400, and still comes second: points
        // order the groups, dates only the translations inside one.
        EXPECT_EQ(second->GetOriginal(), aMat);
        EXPECT_LT(second->GetPoint(), 100);
        EXPECT_EQ(translations(second), (std::vector<std::string>{sjis("猫は敷物に座った"), sjis("猫が敷物に座った")}));
        Taiyaku::Dispose(first);
        Taiyaku::Dispose(second);

        ASSERT_EQ(db.ExactSearch(Sentence(aMat.c_str(), kEnglish, 1)), 1);
        Taiyaku* exact = db.GetOneTaiyaku();
        ASSERT_NE(exact, nullptr);
        EXPECT_EQ(translations(exact), (std::vector<std::string>{sjis("猫は敷物に座った"), sjis("猫が敷物に座った")}));
        Taiyaku::Dispose(exact);
        db.Close();
    }
}

TEST(TaiyakuDB, RemovesRecordsAndGroupsOnce) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "tm").string();
    NTaiyakuDB db;
    ASSERT_EQ(db.Open(base.c_str(), 1), 0);
    ASSERT_EQ(db.Enter(pair("apples", sjis("りんご"), 1)), 0);
    ASSERT_EQ(db.Enter(pair("apples", sjis("リンゴ"), 2)), 0);
    ASSERT_EQ(db.Enter(pair("pears", sjis("なし"), 3)), 0);
    ASSERT_EQ(db.ExactSearch(Sentence("apples", kEnglish, 1)), 1);
    Taiyaku* g = db.GetOneTaiyaku();
    ASSERT_NE(g, nullptr);
    // Both IDs are copied out before the group is disposed of. The translation's ID names a single
    // record, the group's ID names the records under one original.
    const long one = g->GetTranslated(0)->GetID();
    const long group = g->GetID();
    Taiyaku::Dispose(g);
    EXPECT_EQ(db.Remove(one), 0);
    EXPECT_EQ(db.Remove(one), -1001) << "a removed translation is no longer found";
    EXPECT_EQ(db.Remove(group), 0) << "skips the one already removed";
    HeaderInfo h;
    ASSERT_EQ(db.GetHeaderInfo(&h), 0);
    // Three records were entered; one went by its own ID and one with the group. Counting the
    // removed one a second time would give 0.
    EXPECT_EQ(h.nEntry, 1);
    EXPECT_EQ(walkOriginals(db), (std::vector<std::string>{"pears"}));
    EXPECT_EQ(db.ExactSearch(Sentence("apples", kEnglish, 1)), 0);

    // Records written plain stay readable: a database with entries keeps its scrambling flag.
    ASSERT_EQ(db.SetHeaderInfo(HeaderInfo("renamed", "", 1, 1)), 0);
    ASSERT_EQ(db.GetHeaderInfo(&h), 0);
    EXPECT_STREQ(h.name, "renamed");
    // The call succeeds and the new name is stored, but the request to scramble is passed over
    // without an error.
    EXPECT_EQ(h.isEncrypted, 0);
    EXPECT_EQ(walkOriginals(db), (std::vector<std::string>{"pears"}));
}

TEST(TaiyakuDB, ScrambledRecordsReadBackAndHideTheirText) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "tm").string();
    {
        // The inner block closes the database before the file is read, so the bytes examined are
        // those finally written.
        NTaiyakuDB db;
        ASSERT_EQ(db.Open(base.c_str(), 1), 0);
        ASSERT_EQ(db.SetHeaderInfo(HeaderInfo("secret", "", 1, 1)), 0);
        ASSERT_EQ(db.Enter(pair("hidden words", sjis("秘密"))), 0);
    }
    const std::string bytes = readFile(base + ".ty2");
    // The engine keeps the sentence texts for its indexes; the packed record's person is only
    // in the scrambled data block.
    EXPECT_EQ(bytes.find("doc.txt"), std::string::npos);
    NTaiyakuDB db;
    // This object is not told about scrambling. It has to learn it from the header in the file.
    ASSERT_EQ(db.Open(base.c_str(), 3), 0);
    ASSERT_EQ(db.ExactSearch(Sentence("hidden words", kEnglish, 1)), 1);
    Taiyaku* g = db.GetOneTaiyaku();
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->GetTranslated(0)->GetFilename(), "doc.txt");
    Taiyaku::Dispose(g);
}

TEST(TaiyakuDB, MissingIndexFilesAreRebuilt) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "tm").string();
    {
        NTaiyakuDB db;
        ASSERT_EQ(db.Open(base.c_str(), 1), 0);
        ASSERT_EQ(db.Enter(pair("apples", sjis("りんご"))), 0);
    }
    // The database is closed here. Only the index files go; the .ty2 file keeps the records from
    // which they can be built again.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".idx") fs::remove(entry.path());
    NTaiyakuDB db;
    // Rebuilding has to work in mode 3 too, although that mode refuses changes to the records.
    ASSERT_EQ(db.Open(base.c_str(), 3), 0);
    EXPECT_EQ(db.ExactSearch(Sentence("apples", kEnglish, 1)), 1);
}

TEST(TaiyakuDB, ADamagedHeaderGivesItsCodeAndTheFileStaysUntouched) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "tm").string();
    {
        NTaiyakuDB db;
        ASSERT_EQ(db.Open(base.c_str(), 1), 0);
        ASSERT_EQ(db.Enter(pair("apples", sjis("りんご"))), 0);
    }
    const std::string good = readFile(base + ".ty2");
    // The length of 8 is given because the identifier includes a NUL, where a plain literal would
    // stop. The offsets in the table count from this place, not from the start of the file.
    const std::size_t at = good.find(std::string("VTKDBRC\0", 8));
    ASSERT_NE(at, std::string::npos);
    struct Case {
        const char* name;
        std::size_t offset;
        int code;
    } cases[] = {{"identifier", 0, -2017}, {"name byte", 130, -3002}, {"comment byte", 300, -3002}};
    for (const Case& c : cases) {
        std::string bad = good;
        // XOR with a value other than zero changes the byte whatever it held, so the damage is
        // certain. Each round starts from the good copy and so carries one fault.
        bad[at + c.offset] ^= 0x21;
        writeFile(base + ".ty2", bad);
        // Mode 1 may create a database, so it is the one that could overwrite a damaged file with
        // a fresh header.
        for (int mode : {3, 1}) {
            NTaiyakuDB db;
            EXPECT_EQ(db.Open(base.c_str(), mode), c.code) << c.name << " mode " << mode;
            db.Close();
            // Read after Close, so that anything written while closing would show as well.
            EXPECT_EQ(readFile(base + ".ty2"), bad) << c.name << " mode " << mode;
        }
    }
}

}  // namespace
