// The record file base, the old database's record file and its fuzzy index, and the value types
// and byte layouts they share with the current database.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sjis.h"
#include "test_files.h"
#include "transmem/database/database_name.h"
#include "transmem/database/fuzzy_matcher.h"
#include "transmem/database/taiyaku_db1.h"
#include "transmem/database/taiyaku_types.h"
#include "transmem/manager/file_io_base.h"

namespace {

namespace fs = std::filesystem;
using namespace ntaiyaku;

// A derived file with a 6-byte header, counting its header calls.
class CountingFile : public NFileIOBase {
public:
    // Close has to run here, while this class is still alive: in the base destructor a virtual
    // call no longer reaches the overrides below, so the closing header write would miss
    // WriteHeader.
    ~CountingFile() override { Close(); }
    // Counts the call before trying it, so a failed write is counted as well. The seek is needed
    // because the file position may be anywhere when the base asks for the header.
    int WriteHeader() override {
        ++writes;
        std::fseek(file, 0, SEEK_SET);
        return std::fwrite("HEADER", 1, 6, file) == 6 ? 0 : -2004;
    }
    // Tells two faults apart: fewer than six bytes gives -2002, six bytes that are not the
    // expected ones give -2017.
    int ReadHeader() override {
        ++reads;
        char b[6];
        std::fseek(file, 0, SEEK_SET);
        if (std::fread(b, 1, 6, file) != 6) return -2002;
        return std::memcmp(b, "HEADER", 6) == 0 ? 0 : -2017;
    }
    // Must equal the number of bytes WriteHeader puts out; a newly created file ends at this
    // position.
    int GetHeaderSize() override { return 6; }
    int writes = 0;
    int reads = 0;
};

// Runs one object through missing, created, existing and read-only files in turn. The counters add
// up over the whole test, so each expected number depends on the steps before it.
TEST(FileIOBase, ModesCreateReadAndWriteHeadersAsTheTableSays) {
    const fs::path dir = scratchDir();
    const std::string a = (dir / "a").string(), b = (dir / "b").string();
    CountingFile f;
    EXPECT_EQ(f.Close(), 0);
    // Modes 2 and 3 need an existing file and give -2000 without one, and the failed open leaves
    // no path behind. Mode 4 is refused as an argument, with -1001.
    EXPECT_EQ(f.Open(a.c_str(), 2), -2000);
    EXPECT_EQ(f.GetPath(), nullptr);
    EXPECT_EQ(f.Open(a.c_str(), 3), -2000);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(f.Open(a.c_str(), 4), -1001);
    EXPECT_FALSE(f.IsOpen());

    // Mode 1 creates the file when it is missing and opens it when it is there; WasCreated tells
    // which of the two happened, 1 here and 0 at the second open of the same path below.
    ASSERT_EQ(f.Open(a.c_str(), 1), 0);
    EXPECT_EQ(f.WasCreated(), 1);
    EXPECT_EQ(f.writes, 1);
    long end = 0;
    EXPECT_EQ(f.GetFileEndPosition(&end), 0);
    EXPECT_EQ(end, 6);
    // Opening another file closes the first, writing its header.
    ASSERT_EQ(f.Open(b.c_str(), 0), 0);
    // Three writes so far: one on creating the first file, one on closing it, one on creating the
    // second.
    EXPECT_EQ(f.writes, 3);
    ASSERT_EQ(f.Open(a.c_str(), 1), 0);
    EXPECT_EQ(f.WasCreated(), 0);
    // Creating a file reads no header, so this open of the existing file is the first read.
    EXPECT_EQ(f.reads, 1);
    ASSERT_EQ(f.Reopen(3), 0);
    // Taken after the reopen, because leaving the writable mode may itself write the header; only
    // what the read-only close does is to be measured.
    const int writes = f.writes;
    EXPECT_EQ(f.Close(), 0);
    EXPECT_EQ(f.writes, writes) << "a read-only file is never written";
}

// Modes 1 and 2 are the ones that could write. If the failed open still wrote its header on
// closing, the first six bytes would become a valid identifier and the fault would be hidden.
TEST(FileIOBase, AHeaderThatFailedToReadIsNeverWrittenBack) {
    const fs::path dir = scratchDir();
    const fs::path p = dir / "bad";
    // Thirteen bytes are enough for the six-byte read, so the comparison fails with -2017 and not
    // the length check with -2002.
    writeFile(p, "GARBAGE-BYTES");
    for (int mode : {1, 2}) {
        CountingFile f;
        EXPECT_EQ(f.Open(p.string().c_str(), mode), -2017) << mode;
        EXPECT_EQ(f.writes, 0) << mode;
        EXPECT_FALSE(f.IsOpen());
        EXPECT_EQ(readFile(p), "GARBAGE-BYTES") << mode;
    }
}

TEST(TaiyakuTypes, HeaderRoundTripsAndItsChecksIdentifyTheFault) {
    for (std::size_t size : {std::size_t{512}, std::size_t{1024}}) {
        HeaderInfo h("name", "comment", 1, 1);
        // Four different bytes, so a swapped byte order in packing or unpacking would show.
        h.nEntry = 0x01020304;
        // A comment of high bytes makes the sum pass 65535; the check works modulo 65536.
        std::memset(h.comment, 0xFE, 256);
        // Ends the comment right behind the 256 filled bytes, which is the length checked after
        // unpacking.
        h.comment[256] = 0;
        std::vector<unsigned char> block(size);
        PackHeader(h, block.data(), size);
        EXPECT_EQ(std::memcmp(block.data() + 128, "name", 4), 0) << "name stays plain";
        // Unpacking works on a copy, so the packed block stays as the reference from which each
        // damaged case below starts.
        std::vector<unsigned char> copy = block;
        HeaderInfo back;
        ASSERT_EQ(UnpackHeader(copy.data(), size, &back), 0) << size;
        EXPECT_STREQ(back.name, "name");
        EXPECT_EQ(std::strlen(back.comment), 256u);
        EXPECT_EQ(back.nEntry, 0x01020304);
        EXPECT_EQ(back.isEncrypted, 1);
        EXPECT_EQ(back.version, 1);

        // One damaged byte per case. Only a wrong identifier gives -2017; damage elsewhere is
        // reported as -3002. The last offset is taken modulo the block size to stay inside both
        // blocks: 600 in the large one, 600 - 512 = 88 in the small one.
        struct Case {
            const char* name;
            std::size_t offset;
            int code;
        } cases[] = {{"identifier", 0, -2017}, {"scrambled flag", 20, -3002},
                     {"name byte", 130, -3002}, {"zero area", 600 % size, -3002}};
        for (const Case& c : cases) {
            copy = block;
            // Exclusive-or with a nonzero value changes the byte whatever it held, so no case can
            // leave the block as it was.
            copy[c.offset] ^= 0x40;
            EXPECT_EQ(UnpackHeader(copy.data(), size, &back), c.code) << c.name << " " << size;
        }
    }
}

TEST(TaiyakuTypes, PackedRecordsRoundTripAndMalformedOnesAreRefused) {
    Sentence o("apples", kEnglish, 1);
    SentenceCommonInfo t;
    // Assigns the Sentence part only; the person, file name, comment, date and info of the larger
    // type are set one by one below, except the file name, which stays empty.
    static_cast<Sentence&>(t) = Sentence(sjis("りんご").c_str(), kJapanese, 1);
    t.person = "me";
    t.comment = "c";
    // A negative date checks that the sign survives packing.
    t.date = -5;
    // Wider than 16 bits on purpose: only the low 16 bits are stored, so 0x12345 comes back as
    // 0x2345.
    t.info = 0x12345;
    std::vector<unsigned char> bytes;
    std::size_t flag = 0;
    ASSERT_EQ(PackRecord(o, t, bytes, &flag), 0);
    // Ten fixed bytes, then each string with its NUL: "apples" 7, three kana of two bytes 7, "me"
    // 3, the empty file name 1 and "c" 2, together 30.
    EXPECT_EQ(bytes.size(), 10u + 7 + 7 + 3 + 1 + 2);
    EXPECT_EQ(flag, 16u);
    OneTaiyaku r;
    ASSERT_EQ(UnpackRecord(bytes.data(), bytes.size(), &r), 0);
    EXPECT_EQ(r.original.text, "apples");
    EXPECT_EQ(r.translated.text, sjis("りんご"));
    EXPECT_EQ(r.translated.lang, kJapanese);
    EXPECT_EQ(r.translated.person, "me");
    EXPECT_EQ(r.translated.filename, "");
    EXPECT_EQ(r.translated.date, -5);
    EXPECT_EQ(r.translated.info, 0x2345);
    // The unpacker has to find the flag at the same offset the packer reported, since both
    // describe the same byte of the record.
    EXPECT_EQ(r.translationFlagOffset, 16u);

    // Every cut and every lying length is refused, never read past.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(UnpackRecord(bytes.data(), n, &r), -2002) << "cut at " << n;
    std::vector<unsigned char> noNul = bytes;
    // The last byte is the NUL of the comment, so this text would run on past the record.
    noNul.back() = 'x';
    EXPECT_EQ(UnpackRecord(noNul.data(), noNul.size(), &r), -2002);
    // The length in the first two bytes agrees with the size passed, 9, but a record has ten bytes
    // besides its strings.
    std::vector<unsigned char> tiny = {0, 9, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(UnpackRecord(tiny.data(), 9, &r), -2002);

    SentenceCommonInfo huge = t;
    // With this comment the record would take 10 + 7 + 7 + 3 + 1 + 65531 = 65559 bytes, more than
    // a 16-bit length can state, so packing refuses it.
    huge.comment.assign(65530, 'x');
    EXPECT_EQ(PackRecord(o, huge, bytes, &flag), -1001);
}

TEST(TaiyakuTypes, ListsOrderByPointAndDateAndFindAndCutGroups) {
    // Builds a record whose translation is "t" unless the caller replaces it; the index identifies
    // it in the order checks below.
    auto record = [](const char* original, long index, int date) {
        OneTaiyaku r;
        r.original = SentenceAndWords(original, kEnglish, 1);
        static_cast<Sentence&>(r.translated) = Sentence("t", kJapanese, 1);
        r.translated.date = date;
        r.entryIndex = index;
        // Record IDs are shifted by the base so that they do not meet the group IDs, which follow
        // the entry index. FindByID can therefore take either kind.
        r.id = index + kRecordIdBase;
        return r;
    };
    OneTaiyakuList chain;
    chain.SortingAdd(record("a", 1, 10));
    chain.SortingAdd(record("a", 2, 30));
    chain.SortingAdd(record("a", 3, 10));
    ASSERT_EQ(chain.GetNData(), 3);
    EXPECT_EQ(chain.GetList()[0].entryIndex, 2);
    EXPECT_EQ(chain.GetList()[1].entryIndex, 1);
    EXPECT_EQ(chain.GetList()[2].entryIndex, 3) << "behind records of the same date";

    TaiyakuList list;
    // Worked through: 0 enters; 1 goes in front with 95; 2 ties with 0 and goes before it; 3 is
    // last with 70; 4 ties with 1 and goes before it. The order is 4, 1, 2, 0, 3.
    const int points[] = {80, 95, 80, 70, 95};
    for (int i = 0; i < 5; ++i) {
        Taiyaku* g = Taiyaku::Make(record("x", i, 0), points[i]);
        list.Add(g);
    }
    // Equal points: the later one goes in front.
    std::vector<long> order;
    while (Taiyaku* g = list.GetCurrent()) order.push_back(g->GetID());
    EXPECT_EQ(order, (std::vector<long>{4, 1, 2, 0, 3}));
    // Added at once, after groups already held: the order of adding them in turn.
    for (const auto& held : std::vector<std::vector<int>>{{}, {95, 80}, {100, 70, 60}}) {
        // The same groups go into one list singly and into the other in one call, and both must
        // then give the same order.
        TaiyakuList oneByOne, atOnce;
        std::vector<Taiyaku*> added;
        for (std::size_t i = 0; i < held.size(); ++i) {
            // Held groups are numbered from 10, so they cannot be mistaken for the added ones, 0
            // to 4. Each list gets groups of its own.
            oneByOne.Add(Taiyaku::Make(record("h", long(10 + i), 0), held[i]));
            atOnce.Add(Taiyaku::Make(record("h", long(10 + i), 0), held[i]));
        }
        for (int i = 0; i < 5; ++i) {
            oneByOne.Add(Taiyaku::Make(record("x", i, 0), points[i]));
            added.push_back(Taiyaku::Make(record("x", i, 0), points[i]));
        }
        // The call must keep the rule for ties, in which a later group goes in front. With 95 and
        // 80 already held as 10 and 11, the order is 4, 1, 10, 2, 0, 11, 3.
        ASSERT_TRUE(atOnce.Add(added));
        std::vector<long> expected, got;
        while (Taiyaku* g = oneByOne.GetCurrent()) expected.push_back(g->GetID());
        while (Taiyaku* g = atOnce.GetCurrent()) got.push_back(g->GetID());
        EXPECT_EQ(got, expected) << held.size() << " held";
    }
    int translation = 0;
    // A record ID yields the position of that translation in its group, while a group ID yields
    // -1, meaning the group as a whole. The pointer alone does not say which kind matched.
    EXPECT_NE(list.FindByID(2 + kRecordIdBase, &translation), nullptr);
    EXPECT_EQ(translation, 0);
    EXPECT_NE(list.FindByID(2, &translation), nullptr);
    EXPECT_EQ(translation, -1);
    // The points are 95, 95, 80, 80, 70. The third place has 80, so the cut falls after the second
    // 80 and only the group with 70 goes.
    list.CutFromTop(3);
    EXPECT_EQ(list.GetNTaiyaku(), 4) << "the group tied with the third stays";

    // The record joins a group with the same original. Its translation "t" equals the one already
    // there and is still kept as a second entry.
    Taiyaku* merged = list.Merge(record("x", 9, 0));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetNTranslateds(), 2);
    OneTaiyaku reversed = record("t", 10, 0);
    // Now the translation side holds the text and language of the group's original. Merge has to
    // turn the record round, which it marks with WasOriginal, and "t" becomes the translation.
    static_cast<Sentence&>(reversed.translated) = Sentence("x", kEnglish, 1);
    merged = list.Merge(reversed);
    EXPECT_EQ(merged->GetNTranslateds(), 3);
    EXPECT_EQ(merged->GetTranslated(2)->WasOriginal(), 1);
    EXPECT_STREQ(merged->GetTranslated(2)->GetTranslated(), "t");
    // The clone holds only the translation at that position. It is separate from the list, so the
    // caller disposes of it.
    Taiyaku* part = merged->PartialClone(2);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetNTranslateds(), 1);
    Taiyaku::Dispose(part);
    // Three translations have positions 0 to 2, so 3 is outside and gives null.
    EXPECT_EQ(merged->PartialClone(3), nullptr);
}

TEST(TaiyakuTypes, ModeOptionsAndNewDatabaseNames) {
    Mode m;
    EXPECT_EQ(m.Set(Mode::kIgnoreCase), 0);
    // Option 3 is the one that kIgnoreCase turned on in the line before.
    EXPECT_EQ(m.IsSet(3), 1);
    // An option out of range gives a code when set, but simply reads as not set when asked for.
    EXPECT_EQ(m.Set(6), -1001);
    EXPECT_EQ(m.IsSet(6), 0);
    EXPECT_EQ(m.nDifference, 3);

    // The name is the last part of the path, or the user name passed in when that part is "user".
    // The path is UTF-8 and the name Shift-JIS, so the limit of 32 bytes is counted after
    // conversion.
    struct Case {
        const char* name;
        std::string path;
        std::string expected;
    } cases[] = {
        {"plain", "/a/b/memory", "memory"},
        {"no slash", "memory", "memory"},
        {"user", "/a/user", "USER-NAME"},
        {"cut at 32", "/a/" + std::string(40, 'x'), std::string(32, 'x')},
        // 16 kana are 32 Shift-JIS bytes (48 in UTF-8); one more would split a character.
        {"kana", "/a/" + std::string(17, '\0'), ""},
        {"unmappable", "/a/\xF0\x9F\x98\x80z", "?z"},
    };
    std::string kana17;
    for (int i = 0; i < 17; ++i) kana17 += "あ";
    // Fills in the case left open in the table. The leading "x" makes the count odd: 1 + 15 * 2 =
    // 31 bytes fit, and a sixteenth kana would need 33, so the name ends one byte short of the
    // limit.
    cases[4].path = "/a/x" + kana17;
    std::string kana15;
    for (int i = 0; i < 15; ++i) kana15 += "あ";
    cases[4].expected = sjis("x" + kana15);
    for (const Case& c : cases) {
        // Room for 32 bytes and the NUL; the size passed along includes the NUL.
        char out[33];
        DatabaseNameFromPath(c.path, "USER-NAME", out, sizeof out);
        EXPECT_EQ(std::string(out), c.expected) << c.name;
    }
}

// ---- the fuzzy index ----------------------------------------------------------------------

TEST(FuzzyMatcher, NormalisesAndCountsAsTheIndexNeeds) {
    // Texts that differ only in case, spacing or punctuation have to give the same key. A complete
    // tag is dropped and reported through the flag, while an opening without its end is ordinary
    // text.
    struct Case {
        const char* name;
        std::string text;
        std::string normalised;
        bool tag;
    } cases[] = {
        {"case and spaces", "Hello,  world.", "HELLO WORLD", false},
        {"digits with commas", "1,000 apples", "1000 APPLES", false},
        {"tag dropped", "<$n=3> apples", "APPLES", true},
        {"open tag kept", "a <$ b", "A<$B", false},
        {"double-byte", sjis("りんご、3個"), sjis("りんご") + "3" + sjis("個"), false},
    };
    for (const Case& c : cases) {
        bool tag = false;
        EXPECT_EQ(NFuzzyMatcher::RemoveTagAndToUpper(c.text.c_str(), &tag), c.normalised) << c.name;
        EXPECT_EQ(tag, c.tag) << c.name;
    }
    // A counter stops at 3.
    NFuzzyMatcher::Vector v = NFuzzyMatcher::GetVector(std::string(50, '#'));
    // The slot is the character code modulo 61. Fifty equal characters all fall into one slot,
    // which holds no more than 3.
    EXPECT_EQ(v.Get('#' % 61), 3);
    EXPECT_EQ(NFuzzyMatcher::GetDistance(v, v, 0), 0);
    NFuzzyMatcher::Vector empty;
    // The distance is the difference of the counters, 3 against 0.
    EXPECT_EQ(NFuzzyMatcher::GetDistance(v, empty, 0), 3);
    EXPECT_EQ(NFuzzyMatcher::GetDistance(v, empty, 1), 0) << "a pattern needs no more than the query";
    // With the last argument 1 the second vector is a pattern that the first must contain. The
    // empty query lacks the counters this pattern needs, so there is no match at any distance.
    EXPECT_EQ(NFuzzyMatcher::GetDistance(empty, v, 1), NFuzzyMatcher::kNoMatch);
    // A hash must lie between 0 and 510, whatever the counters hold.
    int h = NFuzzyMatcher::HashFunction(v);
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 511);
}

TEST(FuzzyMatcher, EntersSearchesRemovesAndReloads) {
    const fs::path dir = scratchDir();
    const std::string path = (dir / "i.tyx").string();
    {
        NFuzzyMatcher m;
        ASSERT_EQ(m.Open(path.c_str(), 1), 0);
        // Same language, identical vectors: only the original side is hashed.
        ASSERT_EQ(m.Enter(1, 1, "same text", 1, 1, "Same, text.", 2000), 0);
        ASSERT_EQ(m.Enter(1, 1, "apples are red", 1, 2, sjis("りんごは赤い").c_str(), 1024), 0);
        ASSERT_EQ(m.Enter(1, 1, "<$n> apples", 1, 2, sjis("<$n>個のりんご").c_str(), 1500), 0);
        ASSERT_EQ(m.Enter(1, 1, "pears are green", 1, 2, "x", 3000), 0);
        // With the flag 0 on both sides the call succeeds but stores nothing, so five calls leave
        // four elements.
        EXPECT_EQ(m.Enter(0, 1, "a", 0, 2, "b", 4000), 0);
        EXPECT_EQ(m.GetNElements(), 4);
        EXPECT_EQ(m.ExactSearch(1, "same text"), 1);
        // The translation side is hashed as well, so the same element is found from either
        // language.
        EXPECT_EQ(m.ExactSearch(2, sjis("りんごは赤い").c_str()), 1);
        std::uint32_t pos = 0;
        // Gives 1 for a position that holds a result and 0 behind the last one. Outputs that are
        // not wanted may be null.
        EXPECT_EQ(m.GetResult(0, nullptr, nullptr, &pos), 1);
        EXPECT_EQ(pos, 1024u);
        EXPECT_EQ(m.GetResult(1, nullptr, nullptr, &pos), 0);
        EXPECT_EQ(m.Remove(1, 1, "pears are green", 1, 2, "x", 3000), 0);
        // The element is already gone, so the same call now finds nothing to remove.
        EXPECT_EQ(m.Remove(1, 1, "pears are green", 1, 2, "x", 3000), -1001);
        EXPECT_EQ(m.ExactSearch(1, "pears are green"), 0);
        // This element has only its original side in the hash, so removing it must not expect an
        // entry for the other side.
        EXPECT_EQ(m.Remove(1, 1, "same text", 1, 1, "Same, text.", 2000), 0);
        ASSERT_EQ(m.Enter(1, 1, "plums", 1, 2, "y", 5000), 0);
    }
    // On file: removed elements stand between live ones; the load skips them.
    NFuzzyMatcher m;
    ASSERT_EQ(m.Open(path.c_str(), 3), 0);
    // Four stored, two removed and one added leave three.
    EXPECT_EQ(m.GetNElements(), 3);
    EXPECT_EQ(m.ExactSearch(1, "plums"), 1);
    EXPECT_EQ(m.ExactSearch(1, "apples are red"), 1);
    EXPECT_EQ(m.ExactSearch(1, "same text"), 0);
    // A pattern element matches a query holding all its counters, whatever the lengths.
    int n = m.LooseSearch(1, "7 apples in a big basket today", 90);
    bool patternHit = false;
    for (int i = 0; i < n; ++i) {
        int pattern = 0, swapped = 0;
        std::uint32_t pos = 0;
        m.GetResult(i, &pattern, &swapped, &pos);
        // Results are looked up by their stored position, 1500 for the tagged element, so the
        // check does not depend on the order of the hits.
        if (pos == 1500) patternHit = pattern == 1;
    }
    EXPECT_TRUE(patternHit);
    // The translation side matches and says so.
    n = m.LooseSearch(2, sjis("りんごは赤い").c_str(), 100);
    // Only the plain element matches. The tagged one shares りんご with the query but also needs
    // counters for 個の, which the query does not hold.
    ASSERT_EQ(n, 1);
    int pattern = 0, swapped = 0;
    std::uint32_t pos = 0;
    m.GetResult(0, &pattern, &swapped, &pos);
    EXPECT_EQ(swapped, 1);
    EXPECT_EQ(pos, 1024u);
    // Cut-off 100: the length window is exactly the query's length (the pattern element
    // "<$n> apples" matches whatever the length).
    auto plainHits = [&](const char* q) {
        std::vector<std::uint32_t> hits;
        int count = m.LooseSearch(1, q, 100);
        for (int i = 0; i < count; ++i) {
            int isPattern = 0;
            std::uint32_t at = 0;
            m.GetResult(i, &isPattern, nullptr, &at);
            // Pattern hits are left out, because the length window under test does not apply to
            // them.
            if (!isPattern) hits.push_back(at);
        }
        return hits;
    };
    // One letter longer than the stored text, and at cut-off 100 that is already outside the
    // window.
    EXPECT_TRUE(plainHits("apples are reds").empty());
    EXPECT_EQ(plainHits("apples are red"), (std::vector<std::uint32_t>{1024}));
    EXPECT_EQ(m.Enter(1, 1, "z", 1, 2, "z", 1), -4052) << "read-only";
}

TEST(FuzzyMatcher, SearchResultKeepsTheBestWithinItsCapacity) {
    NFuzzyMatcher::SearchResult r;
    r.Reset(3);
    // Capacity 3, worked through: 5, 1, 5 fill it; 9 is worse than all held and is not taken; 0
    // pushes out one 5 and 3 the other. Left are 0, 1 and 3, entered as numbers 4, 1 and 5.
    const int distances[] = {5, 1, 5, 9, 0, 3};
    for (int i = 0; i < 6; ++i) r.Add(distances[i], 0, static_cast<std::uint32_t>(i));
    ASSERT_EQ(r.GetNData(), 3);
    std::uint32_t pos = 0;
    std::vector<std::uint32_t> got;
    for (int i = 0; i < 3; ++i) {
        r.GetResult(i, nullptr, nullptr, &pos);
        got.push_back(pos);
    }
    EXPECT_EQ(got, (std::vector<std::uint32_t>{4, 1, 5}));
}

TEST(FuzzyMatcher, DamagedIndexFilesGiveCodesAndStayUntouched) {
    const fs::path dir = scratchDir();
    const fs::path p = dir / "i.tyx";
    {
        NFuzzyMatcher m;
        ASSERT_EQ(m.Open(p.string().c_str(), 1), 0);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(m.Enter(1, 1, ("text " + std::to_string(i)).c_str(), 0, 2, "", 1024u * i), 0);
    }
    const std::string good = readFile(p);
    // A 256-byte header and 44 bytes for each element, 388 in all. The cuts below rely on these
    // sizes.
    ASSERT_EQ(good.size(), 256u + 3 * 44);
    std::string lying = good;
    lying[16] = 0x7F;  // a count of two billion elements in a 388-byte file
    std::string badId = good;
    badId[0] = 'X';
    // In turn: cut inside the header, cut ten bytes into the third element, a lying count, a wrong
    // identifier, and a file long enough for a header but with no valid identifier.
    const std::string cases[] = {good.substr(0, 100), good.substr(0, 256 + 44 * 2 + 10), lying,
                                 badId, std::string(300, '\xFF')};
    const int codes[] = {-2002, -2002, -2002, -2017, -2017};
    for (int i = 0; i < 5; ++i) {
        writeFile(p, cases[i]);
        // Modes 2 and 1 could write, so they show that a failed load does not lead to a header
        // being written over the file.
        for (int mode : {3, 2, 1}) {
            NFuzzyMatcher m;
            EXPECT_EQ(m.Open(p.string().c_str(), mode), codes[i]) << "case " << i << " mode " << mode;
            // Closed before the comparison, so that anything written on closing would be seen.
            m.Close();
            EXPECT_EQ(readFile(p), cases[i]) << "case " << i << " mode " << mode;
        }
    }
}

// ---- the old database ---------------------------------------------------------------------

TaiyakuInput input(const std::string& o, const std::string& t, int date = 0) {
    TaiyakuInput in;
    in.original = Sentence(o.c_str(), kEnglish, 1);
    in.translated = Sentence(t.c_str(), kJapanese, 1);
    in.person = "p";
    in.filename = "f.txt";
    in.comment = "c";
    in.date = date;
    in.info = 7;
    return in;
}

// Walks the record file from its start and returns the pair of every group it is given, disposing
// of each. The walk ends with null both at the end of the file and on a fault, so callers that
// care must ask GetWalkError afterwards.
std::vector<std::pair<std::string, std::string>> walk(NTaiyakuDB1& db) {
    std::vector<std::pair<std::string, std::string>> pairs;
    EXPECT_EQ(db.SetUpForEachTaiyaku(), 0);
    while (Taiyaku* g = db.GetEachTaiyaku()) {
        pairs.emplace_back(g->GetOriginal(), g->GetTranslated(0)->GetTranslated());
        Taiyaku::Dispose(g);
    }
    return pairs;
}

TEST(OldDatabase, CreatesWalksAndSearchesItsOwnFiles) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "user").string();
    NTaiyakuDB1 db;
    // The database takes fewer modes than the record file base: mode 2 is refused here as an
    // argument, like 4.
    EXPECT_EQ(db.Open(base.c_str(), 2), -1001);
    EXPECT_EQ(db.Open(base.c_str(), 4), -1001);
    EXPECT_EQ(db.Open(base.c_str(), 3), -2000);
    EXPECT_FALSE(fs::exists(base + ".tyd"));
    ASSERT_EQ(db.Open(base.c_str(), 1), 0);
    HeaderInfo h;
    ASSERT_EQ(db.GetHeaderInfo(&h), 0);
    EXPECT_EQ(hexBytes(h.name), "D5 B0 BB DE 96 7C 96 F3 D2 D3 D8");
    ASSERT_EQ(db.Enter(input("apples are red", sjis("りんごは赤い"), 100)), 0);
    ASSERT_EQ(db.Enter(input("apples are red", sjis("りんごは赤いです"), 200)), 0);
    long g1 = 0, r1 = 0, g2 = 0, r2 = 0;
    // A tagged pair is stored as two records, the pattern "<$n> apples" and the value form "3
    // apples". The first two IDs belong to the pattern, the last two to the value form.
    ASSERT_EQ(db.Enter(input("<$n=3> apples", sjis("<$n=3>個のりんご")), &g1, &r1, &g2, &r2), 0);
    EXPECT_GT(g2, g1) << "the value form is stored too";
    // Repeating the call stores the pattern again but not the value form, whose group ID comes
    // back as 0. The file then holds 2 + 2 + 1 = 5 records.
    ASSERT_EQ(db.Enter(input("<$n=3> apples", sjis("<$n=3>個のりんご")), &g1, &r1, &g2, &r2), 0);
    EXPECT_EQ(g2, 0) << "the value form is not stored twice";
    // One group, though two records share this original; their translations are gathered in it.
    EXPECT_EQ(db.ExactSearch(Sentence("apples are red", kEnglish, 1)), 1);
    Taiyaku* g = db.GetOneTaiyaku();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetNTranslateds(), 2);
    EXPECT_EQ(g->GetTranslated(0)->GetDate(), 200) << "newest first";
    Taiyaku::Dispose(g);
    // Finds the value form, which was never entered as such but came from the tagged pair.
    EXPECT_EQ(db.HasSameData(Sentence("3 apples", kEnglish, 1),
                             Sentence(sjis("3個のりんご").c_str(), kJapanese, 1)),
              1);
    EXPECT_GE(db.LooseSearch(Sentence("apples are reds", kEnglish, 1)), 1);
    EXPECT_EQ(db.Close(), 0);

    NTaiyakuDB1 reader;
    ASSERT_EQ(reader.Open(base.c_str(), 3), 0);
    ASSERT_EQ(reader.GetHeaderInfo(&h), 0);
    EXPECT_EQ(h.nEntry, 5);
    auto pairs = walk(reader);
    // The walk gives each record as its own group, unlike the search: both "apples are red"
    // records appear, followed by the pattern and its value form.
    ASSERT_EQ(pairs.size(), 5u);
    EXPECT_EQ(pairs[2].first, "<$n> apples");
    EXPECT_EQ(pairs[3].first, "3 apples");
    EXPECT_EQ(reader.GetWalkError(), 0);
    EXPECT_EQ(reader.Enter(input("a", "b")), -4052);
    HeaderInfo stat;
    EXPECT_EQ(NTaiyakuDB1::GetHeaderInfo(base.c_str(), &stat), 0);
    EXPECT_EQ(stat.nEntry, 5);
}

TEST(OldDatabase, RemovesRecordsFromBothFilesAndSetsHeadersByPath) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "old").string();
    NTaiyakuDB1 db;
    ASSERT_EQ(db.Open(base.c_str(), 1), 0);
    ASSERT_EQ(db.Enter(input("apples", sjis("りんご"), 1)), 0);
    ASSERT_EQ(db.Enter(input("apples", sjis("リンゴ"), 2)), 0);
    ASSERT_EQ(db.Enter(input("pears", sjis("なし"), 3)), 0);
    // Searching by the translation turns the group round, so what it offers as translation is the
    // stored original, marked by WasOriginal.
    ASSERT_EQ(db.ExactSearch(Sentence(sjis("なし").c_str(), kJapanese, 1)), 1);
    Taiyaku* g = db.GetOneTaiyaku();
    ASSERT_NE(g, nullptr);
    const long pears = g->GetTranslated(0)->GetID();
    EXPECT_EQ(g->GetTranslated(0)->WasOriginal(), 1);
    Taiyaku::Dispose(g);
    EXPECT_EQ(db.Remove(pears), 0) << "found from its translation side";
    EXPECT_EQ(db.Remove(pears), -1001);
    ASSERT_EQ(db.ExactSearch(Sentence("apples", kEnglish, 1)), 1);
    g = db.GetOneTaiyaku();
    ASSERT_NE(g, nullptr);
    const long group = g->GetID();
    // Given a record ID, this returns the group with that one translation, where a search returns
    // both.
    Taiyaku* part = db.GetOneTaiyakuByID(g->GetTranslated(1)->GetID());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetNTranslateds(), 1);
    Taiyaku::Dispose(part);
    Taiyaku::Dispose(g);
    // A group ID removes every translation of the group, so both "apples" records go in one call.
    EXPECT_EQ(db.Remove(group), 0);
    EXPECT_EQ(db.ExactSearch(Sentence("apples", kEnglish, 1)), 0);
    EXPECT_TRUE(walk(db).empty());
    ASSERT_EQ(db.Close(), 0);
    NTaiyakuDB1 reader;
    ASSERT_EQ(reader.Open(base.c_str(), 3), 0);
    EXPECT_TRUE(walk(reader).empty()) << "removed on file too";
    HeaderInfo h;
    ASSERT_EQ(reader.GetHeaderInfo(&h), 0);
    EXPECT_EQ(h.nEntry, 0);
    // The calls by path below open the files themselves and write to them, so the reader lets go
    // of them first.
    reader.Close();

    // The last argument says whether a missing database may be created: with 0 the call fails with
    // -2000, with 1 it makes one that has the given header.
    EXPECT_EQ(NTaiyakuDB1::SetHeaderInfo(base.c_str(), HeaderInfo("named", "c", 1, 0), 0), 0);
    ASSERT_EQ(NTaiyakuDB1::GetHeaderInfo(base.c_str(), &h), 0);
    EXPECT_STREQ(h.name, "named");
    const std::string fresh = (dir / "fresh").string();
    EXPECT_EQ(NTaiyakuDB1::SetHeaderInfo(fresh.c_str(), HeaderInfo("n", "", 1, 0), 0), -2000);
    EXPECT_EQ(NTaiyakuDB1::SetHeaderInfo(fresh.c_str(), HeaderInfo("n", "", 1, 0), 1), 0);
    ASSERT_EQ(NTaiyakuDB1::GetHeaderInfo(fresh.c_str(), &h), 0);
    EXPECT_STREQ(h.name, "n");
}

TEST(OldDatabase, EncryptedRecordsWalkUnscrambledAndRemovedOnesAreSkipped) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "old").string();
    {
        NTaiyakuDB1 db;
        ASSERT_EQ(db.Open(base.c_str(), 1), 0);
        HeaderInfo h("Old memory", "a comment", 1, 1);
        // Set before the first pair is entered, so that both records are written scrambled.
        ASSERT_EQ(db.SetHeaderInfo(h), 0);
        ASSERT_EQ(db.Enter(input("secret words", sjis("秘密"))), 0);
        ASSERT_EQ(db.Enter(input("more words", sjis("もっと"))), 0);
    }
    std::string bytes = readFile(base + ".tyd");
    EXPECT_EQ(bytes.find("secret"), std::string::npos) << "records are scrambled";
    EXPECT_NE(bytes.find("Old memory"), std::string::npos) << "the name is plain";
    // Remove the first record the way the format does: length moved to bytes 2-3.
    bytes[1024 + 2] = bytes[1024];
    bytes[1024 + 3] = bytes[1024 + 1];
    // A length of zero marks the record as removed, and the copy in bytes 2-3 still tells the walk
    // how far to skip. The length bytes can be moved as they are, although the record's text is
    // scrambled.
    bytes[1024] = bytes[1024 + 1] = 0;
    // Only the record file is changed. The index still lists the removed record, so the walk must
    // go by the record file.
    writeFile(base + ".tyd", bytes);
    NTaiyakuDB1 db;
    ASSERT_EQ(db.Open(base.c_str(), 3), 0);
    auto pairs = walk(db);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, "more words");
    EXPECT_EQ(pairs[0].second, sjis("もっと"));
}

TEST(OldDatabase, DamagedFilesGiveCodesWithoutChangingAByte) {
    const fs::path dir = scratchDir();
    const std::string base = (dir / "db").string();
    {
        NTaiyakuDB1 db;
        ASSERT_EQ(db.Open(base.c_str(), 1), 0);
        ASSERT_EQ(db.Enter(input("first pair", "x")), 0);
        ASSERT_EQ(db.Enter(input("second pair", "y")), 0);
    }
    const std::string tyd = readFile(base + ".tyd");
    const std::string tyx = readFile(base + ".tyx");
    // Every cut of the record file: the open or the walk fails with a code, never a crash, and
    // neither file changes, even in register mode.
    for (std::size_t n = 0; n <= tyd.size(); n += (n < 1100 ? 1 : 7)) {
        // Cut byte by byte through the 1024-byte header and the start of the first record, then in
        // steps of seven.
        const std::string cut = tyd.substr(0, n);
        writeFile(base + ".tyd", cut);
        for (int mode : {3, 1}) {
            NTaiyakuDB1 db;
            int opened = db.Open(base.c_str(), mode);
            // Opening may succeed on a file cut behind the header, since damage in the records is
            // found only when the walk reaches them.
            if (opened == 0) {
                auto pairs = walk(db);
                // A cut exactly between records is a shorter, sound file.
                const std::size_t boundary =
                    1024 + ((static_cast<unsigned char>(tyd[1024]) << 8) |
                            static_cast<unsigned char>(tyd[1025]));
                // Three lengths are complete files: the whole one, the header alone, and the
                // header with the first record. The boundary comes from that record's length, high
                // byte first, read as unsigned so that a byte above 127 does not turn negative.
                if (n < tyd.size() && n != 1024 && n != boundary) {
                    EXPECT_LT(db.GetWalkError(), 0) << "cut at " << n;
                }
                // Closed before the bytes are compared, so a header written on closing in register
                // mode would show.
                db.Close();
            } else {
                EXPECT_LT(opened, 0);
            }
            EXPECT_EQ(readFile(base + ".tyd"), cut) << "cut at " << n << " mode " << mode;
            EXPECT_EQ(readFile(base + ".tyx"), tyx) << "cut at " << n << " mode " << mode;
        }
    }
    // A lying record length runs past the end: -2002.
    std::string lying = tyd;
    // As the high byte of the length this states at least 0x7F00 = 32512 bytes, far more than the
    // file holds.
    lying[1024] = '\x7F';
    writeFile(base + ".tyd", lying);
    NTaiyakuDB1 db;
    ASSERT_EQ(db.Open(base.c_str(), 3), 0);
    walk(db);
    EXPECT_EQ(db.GetWalkError(), -2002);
    db.Close();
    // A missing index fails the open as a missing record file does.
    writeFile(base + ".tyd", tyd);
    // The record file is whole again, so the missing index is the only cause of the failures
    // below.
    fs::remove(base + ".tyx");
    EXPECT_EQ(db.Open(base.c_str(), 3), -2000);
    // Mode 1 creates a database only when there is none. With the record file present it must
    // fail, or the new empty file would take the place of the stored pairs.
    EXPECT_EQ(db.Open(base.c_str(), 1), -2000) << "an existing database is never replaced";
    EXPECT_EQ(readFile(base + ".tyd"), tyd);
}

}  // namespace
