// Hits adapted to the query before they are shown.
#include "wb/tmwindow/tm_result_adapt.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>

#include "transmem/manager/tm_mgr.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trtranmanager.h"

using namespace wb::tmwindow;

namespace {

// Hits and queries are Shift-JIS bytes while the tests are written in Unicode; sj and un convert
// between the two.
std::string sj(const QString& s) { return String2SJIS(s).toStdString(); }
QString un(const std::string& s) { return sjis2unicode(s.data(), qsizetype(s.size())); }

// A hit as a search stores it: a similar hit's original table marks the words that differ
// from the query.
TaiyakuInfo hitOf(unsigned short kind, const QString& org, const QString& tra,
                  const QString& query = {}) {
    TaiyakuInfo hit;
    hit.kind = kind;
    hit.orgSent = sj(org);
    hit.traSent = sj(tra);
    // Only a similar hit gets a table of differing words; for the other kinds the query is ignored
    // and the table stays as TaiyakuInfo sets it up.
    if (kind == 0x400) {
        NTMMgr m;
        m.GetPhrasesOfDiffWords(hit.orgSent, sj(query), hit.orgPhrs);
    }
    return hit;
}

// A translator that records what it was asked and answers `result` with `text` and tables of
// `count` entries.
struct FakeEngine {
    FakeEngine(int r, const char* t, int c) : result(r), text(QString::fromUtf8(t)), count(c) {}
    int result;
    QString text;
    int count;
    int calls = 0;
    QString original, pattern;
    HitTranslator translator() {
        // The returned function keeps a pointer to this engine, so the engine must outlive it, and
        // a copy of the engine would not see the recorded calls.
        return [this](const std::string& o, const std::string& p, std::string& out, TRPhrase& op,
                      TRPhrase& tp) {
            ++calls;
            original = un(o);
            pattern = un(p);
            // The request is recorded before a refusal, so refused calls count too; the output
            // text and tables are then left untouched.
            if (result != 0) return result;
            out = sj(text);
            // The tables are filled to order and need not match the text, which lets a test ask
            // for more phrases than a hit can show.
            op.count = tp.count = int16_t(count);
            for (int i = 0; i < count; ++i)
                op.entries[i] = tp.entries[i] = {1, int16_t(i), int16_t(i)};
            return 0;
        };
    }
};

}  // namespace

TEST(TMResultAdapt, EmptyTagsAreClosedByTheAngle) {
    // Only the "=" of an empty tag goes: "<$1=>" becomes "<$1>", a tag with a value keeps it, and
    // a "=>" with no "<$" before it is ordinary text.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"A <$1=> b.", "A <$1> b."},
        {"<$1=3> a <$2=> b <$x=>", "<$1=3> a <$2> b <$x>"},
        {"a => b", "a => b"},  // no tag opened
        {"<$1=3> apples.", "<$1=3> apples."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(closeEmptyTags(c.in), c.out) << c.in;
}

TEST(TMResultAdapt, PatternHitsAreTranslatedForTheQuery) {
    FakeEngine engine{0, "5個のりんご。", 1};
    std::vector<TaiyakuInfo> hits{hitOf(0x200, "<$1=3> apples.", "りんご<$1=3>個。"),
                                  hitOf(0x100, "I have a pen.", "私はペンを持っています。")};
    // Mode 0 is enough here: a pattern hit goes to the engine without the alignment bit that
    // similar hits need.
    fixResultData(hits, sj("5 apples."), 0, engine.translator());
    EXPECT_EQ(engine.calls, 1) << "the exact hit is shown as stored";
    // The tag goes together with its stored value 3, so the old figure cannot reappear in the new
    // translation.
    EXPECT_EQ(engine.pattern, "りんご個。") << "the phrase's slot left to the engine";
    EXPECT_EQ(un(hits[0].orgSearchResult), engine.original);
    EXPECT_EQ(un(hits[0].traSearchResult), "5個のりんご。");
    // Element 0 of a phrase table is the number of phrases, and the entries follow from element 1,
    // which here holds the first entry's level, set to 1 by the fake engine.
    EXPECT_EQ(hits[0].traSearchResultPhrs[0], 1);
    EXPECT_EQ(hits[0].orgSearchResultPhrs[1], 1);
    EXPECT_EQ(un(hits[1].orgSearchResult), "I have a pen.");
    EXPECT_EQ(un(hits[1].traSearchResult), "私はペンを持っています。");
}

TEST(TMResultAdapt, HitsLeftAsStored) {
    // A tagged query keeps its pattern hits (only the empty tags closed); a refused or
    // oversized translation, a similar hit without tags, a keyword hit: the stored pair.
    const struct {
        const char* name;
        unsigned short kind;
        QString org, tra, query;
        // 0x80 switches on the alignment of similar hits. The same sentences with mode 0 never
        // reach the engine.
        unsigned short mode;
        FakeEngine engine;
        QString shownOrg;
        // Separates rows where the engine was asked and its answer dropped from rows where it was
        // not asked at all; the text shown alone would look the same.
        bool engineAsked;
    } cases[] = {
        {"tagged query",
         0x200,
         "<$1=> apples.",
         "りんご<$1=>個。",
         "<$1=5> apples.",
         0,
         {0, "x", 1},
         "<$1> apples.",
         false},
        {"refused similar",
         0x400,
         "Sales were 1,200 units.",
         "売上は1200個。",
         "Sales were 1500 units.",
         0x80,
         {-1, "", 1},
         "Sales were 1,200 units.",
         true},
        {"eleven phrases",
         0x400,
         "Sales were 1,200 units.",
         "売上は1200個。",
         "Sales were 1500 units.",
         0x80,
         {0, "x", 11},
         "Sales were 1,200 units.",
         true},
        {"words not figures",
         0x400,
         "A big cat.",
         "大きな猫。",
         "A big dog.",
         0x80,
         {0, "x", 1},
         "A big cat.",
         false},
        {"similar, alignment off",
         0x400,
         "Sales were 1,200 units.",
         "売上は1200個。",
         "Sales were 1500 units.",
         0,
         {0, "x", 1},
         "Sales were 1,200 units.",
         false},
        {"keyword",
         0x10,
         "A big cat.",
         "大きな猫。",
         "cat",
         0x80,
         {0, "x", 1},
         "A big cat.",
         false},
    };
    // The row is copied because the engine changes as it records, and the rows are const. The
    // translator must come from this copy, whose call count is read below.
    for (auto c : cases) {
        std::vector<TaiyakuInfo> hits{hitOf(c.kind, c.org, c.tra, c.query)};
        // Hits are changed in place, so the stored state has to be saved before the call.
        const TaiyakuInfo stored = hits[0];
        fixResultData(hits, sj(c.query), c.mode, c.engine.translator());
        EXPECT_EQ(c.engine.calls > 0, c.engineAsked) << c.name;
        EXPECT_EQ(un(hits[0].orgSearchResult), c.shownOrg) << c.name;
        // This holds for the tagged query too: the empty tag is closed in the original shown,
        // while the translation keeps its "<$1=>".
        EXPECT_EQ(hits[0].traSearchResult, stored.traSent) << c.name;
        EXPECT_TRUE(std::equal(stored.orgPhrs, stored.orgPhrs + kTMPhraseTableSize,
                               hits[0].orgSearchResultPhrs))
            << c.name;
        EXPECT_EQ(hits[0].orgSent, stored.orgSent) << c.name << ": the stored pair is kept";
    }
}

TEST(TMResultAdapt, SimilarHitsAlignFiguresBeforeTheEngine) {
    FakeEngine engine{0, "売上は1500個。", 1};
    // The figures are paired although they are written differently: "1,200" in the original
    // belongs to "1200" in the translation.
    std::vector<TaiyakuInfo> hits{
        hitOf(0x400, "Sales were 1,200 units.", "売上は1200個。", "Sales were 1500 units.")};
    fixResultData(hits, sj("Sales were 1500 units."), 0x80, engine.translator());
    ASSERT_EQ(engine.calls, 1);
    EXPECT_EQ(engine.pattern, "売上は個。") << "the figure tagged and left to the engine";
    // The engine is given the query's figure, not the stored one, and that same original is then
    // shown beside its translation.
    EXPECT_TRUE(engine.original.contains("1500")) << engine.original.toStdString();
    EXPECT_EQ(un(hits[0].orgSearchResult), engine.original);
    EXPECT_EQ(un(hits[0].traSearchResult), "売上は1500個。");
}

TEST(TMResultAdapt, WithoutAnEnginePatternHitsTakeTheOriginalsTags) {
    std::vector<TaiyakuInfo> hits{hitOf(0x200, "<$1=3> apples.", "りんご<$1=3>個。")};
    // The empty braces mean no translator, so the hit has to be adapted from its own tags without
    // any call.
    fixResultData(hits, sj("5 apples."), 0, {});
    EXPECT_FALSE(hits[0].orgSearchResult.empty());
    EXPECT_TRUE(un(hits[0].traSearchResult).contains("りんご")) << hits[0].traSearchResult;
    EXPECT_LE(hits[0].traSearchResultPhrs[0], kTMPhraseMax);
}

TEST(TMResultAdapt, TheEngineFindsEachPhraseOfTheOriginalInItsSlot) {
    // Offsets are bytes; "|" shows where the pattern's empty slots stand.
    const struct {
        const char* name;
        const char* orig;
        // An entry is level, first byte, last byte, both ends included: "1500" at 11 to 14. An end
        // one below the start marks an empty slot.
        std::vector<TRPhraseEntry> origEntries;
        const char* pattern;
        std::vector<TRPhraseEntry> tranEntries;
        const char* filled;
        std::vector<TRPhraseEntry> filledEntries;
    } cases[] = {
        {"a figure", "Sales were 1500 units.", {{0, 11, 14}}, "ab.", {{0, 2, -1}}, "ab1500.",
         {{0, 2, 5}}},
        {"two slots, the later first in the pattern", "x 12 y 345", {{0, 2, 3}, {0, 7, 9}},
         "A_B_", {{0, 4, -1}, {0, 2, -1}}, "A_345B_12", {{0, 7, 8}, {0, 2, 4}}},
        {"a slot with text and one after it", "x 12 y 345", {{0, 2, 3}, {0, 7, 9}}, "AB.CD",
         {{0, 0, 1}, {0, 3, -1}}, "AB.345CD", {{0, 0, 1}, {0, 3, 5}}},
        {"an unpaired entry moves", "x 12", {{0, 2, 3}, {0, -1, -1}}, "A.B", {{0, 1, -1}, {5, 2, 2}},
         "A12.B", {{0, 1, 2}, {5, 4, 4}}},
        {"a phrase outside the original", "x 12", {{0, 2, 9}}, "A.", {{0, 1, -1}}, "A.",
         {{0, 1, -1}}},
        {"no phrases", "x", {}, "A.", {}, "A.", {}},
    };
    for (const auto& c : cases) {
        // tp is both input and output: it goes in with the pattern's slots and comes back with the
        // positions in the filled text.
        TRPhrase op{}, tp{};
        op.count = int16_t(c.origEntries.size());
        std::copy(c.origEntries.begin(), c.origEntries.end(), op.entries);
        tp.count = int16_t(c.tranEntries.size());
        std::copy(c.tranEntries.begin(), c.tranEntries.end(), tp.entries);
        // Entries are paired by index, not by place. In the second row "345" goes in at 2 and
        // becomes 2 to 4, which pushes the other slot from 4 to 7, where "12" becomes 7 to 8. An
        // entry without a partner only shifts, and a phrase running past the original leaves its
        // slot empty.
        EXPECT_EQ(fillMemoryPatternSlots(c.orig, op, c.pattern, tp), c.filled) << c.name;
        ASSERT_EQ(tp.count, int16_t(c.filledEntries.size())) << c.name;
        for (std::size_t i = 0; i < c.filledEntries.size(); ++i) {
            EXPECT_EQ(tp.entries[i].start, c.filledEntries[i].start) << c.name << " " << i;
            EXPECT_EQ(tp.entries[i].end, c.filledEntries[i].end) << c.name << " " << i;
            EXPECT_EQ(tp.entries[i].level, c.filledEntries[i].level) << c.name << " " << i;
        }
    }
    // A pattern that would no longer fit the engine's text stays as it is.
    const std::string longOrig = "x " + std::string(kTRTextSize / 2, '1');
    // The phrase is half of kTRTextSize and the pattern half plus ten, so each fits alone but the
    // filled text would not.
    const std::string longPattern(kTRTextSize / 2 + 10, 'A');
    TRPhrase op{1, {{0, 2, int16_t(longOrig.size() - 1)}}}, tp{1, {{0, 0, -1}}};
    EXPECT_EQ(fillMemoryPatternSlots(longOrig.c_str(), op, longPattern.c_str(), tp), longPattern);
    // The table must stay as it was along with the text: the slot is still marked empty.
    EXPECT_EQ(tp.entries[0].end, -1);
}
