/*
 * Exercises the in-memory record of a Japanese headword: its pools, lists, text area, default
 * entries and the storing of translations. Records refer to each other by pool index, with 0
 * meaning none, and texts by slot number in the record's area. The helpers build pieces in the
 * pools and leave them in curPattern or curTranslation, from where the ud_store_ calls attach them
 * to an entry. Failures show as a 0 or -1 result together with a number in the global UijdErr, so
 * some tests clear it before provoking one. Japanese text passes through sj, as the record holds
 * Shift-JIS.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_util.h"
#include "wb/dicje/code.h"
#include "wb/dicje/ud.h"

using wb::dicje::test::sj;

namespace {

struct RecFree {
    // unique_ptr would call delete by default; a record from ud_alloc has to go back through
    // ud_free.
    void operator()(UdRecord* r) const { ud_free(r); }
};
using Rec = std::unique_ptr<UdRecord, RecFree>;

// Gives a record that holds the headword but no entry yet; the caller owns it.
Rec fresh(const std::string& head) {
    Rec r(ud_alloc());
    ud_new_entry(r.get(), head.c_str());
    return r;
}

// A translation of the given elements: words (text) and slots ("#n").
int translation(UdRecord* r, std::initializer_list<const char*> parts) {
    // The new translation is not linked to an entry here. The elements are appended in the order
    // given, since position 9999 lies beyond any list built in these tests.
    const int t = ud_new_one(r->translations, sizeof(UdTranslation));
    for (const char* p : parts) {
        const int e = ud_new_one(r->elements, sizeof(UdElement));
        // Only one digit is read, so "#2" becomes case 2 and slots above 9 cannot be written this
        // way.
        if (p[0] == '#') r->elements[e].caseNo = int16_t(p[1] - '0');
        else r->elements[e].word = int16_t(ud_set_text(r, p));
        ud_put_one(r->elements, sizeof(UdElement), &r->translations[t].elements, 9999, e);
    }
    // ud_store_yaku gets no translation index as an argument; it takes the one left here, so this
    // helper has to run before each store.
    r->curTranslation = int16_t(t);
    return t;
}

// The elements of a stored translation as text ("#1 be big").
std::string elements(UdRecord* r, int t) {
    std::string s;
    const UdList& l = r->translations[t].elements;
    int k = 0;
    // The walk stops at link 0 or after count elements, whichever comes first, so a wrong link
    // cannot make the test loop forever.
    for (int e = l.head; e > 0 && k < l.count; e = r->elements[e].link, ++k) {
        if (!s.empty()) s += ' ';
        const UdElement& x = r->elements[e];
        // Text slot 0 is never a stored text, so a word of 0 marks the element as a case slot.
        s += x.word ? std::string(ud_text(r, x.word)) : "#" + std::to_string(x.caseNo);
    }
    return s;
}

// A verb entry with a pattern of n cases.
int verbWithCases(UdRecord* r, int n) {
    const int entry = ud_default_pos(r, VAL_V);
    // An EXPECT is needed here because the ASSERT macros return without a value and do not compile
    // in a function returning int.
    EXPECT_EQ(entry, 0);
    const int p = ud_new_one(r->patterns, sizeof(UdPattern));
    r->patterns[p].pos = VAL_V;
    // The cases are numbered from 1 to n; a slot "#c" in a translation refers to these numbers.
    for (int c = 1; c <= n; ++c) {
        const int ci = ud_new_one(r->cases, sizeof(UdCase));
        r->cases[ci].no = int16_t(c);
        ud_put_one(r->cases, sizeof(UdCase), &r->patterns[p].cases, 9999, ci);
    }
    // ud_store_patt finds the pattern through curPattern, as ud_store_yaku finds its translation.
    r->curPattern = int16_t(p);
    EXPECT_EQ(ud_store_patt(r, entry, 0), 0);
    return entry;
}

// Index 0 is reserved, so a pool of UD_PATTERNS items yields 1 to UD_PATTERNS - 1. The next
// request returns 0 and sets error 1. With the pool exhausted, a released item is the only free
// one and must come back next.
TEST(UdRecord, PoolsHandOutAllButTheHead) {
    Rec r = fresh("x");
    UijdErr = 0;
    for (int i = 1; i < UD_PATTERNS; ++i) ASSERT_EQ(ud_new_one(r->patterns, sizeof(UdPattern)), i);
    EXPECT_EQ(ud_new_one(r->patterns, sizeof(UdPattern)), 0);
    EXPECT_EQ(UijdErr, 1);
    ud_release_one(r->patterns, sizeof(UdPattern), 42);
    EXPECT_EQ(ud_new_one(r->patterns, sizeof(UdPattern)), 42);
    ud_release_one(r->patterns, sizeof(UdPattern), 0);  // ignored
}

// Positions count from 0 and name the item to insert after: -1 puts in front, and a position past
// the end appends. ud_put_one answers with the index where the item landed.
TEST(UdRecord, ListsInsertAndGet) {
    Rec r = fresh("x");
    UdList list{};
    const int a = ud_new_one(r->cases, sizeof(UdCase)), b = ud_new_one(r->cases, sizeof(UdCase)),
              c = ud_new_one(r->cases, sizeof(UdCase)), d = ud_new_one(r->cases, sizeof(UdCase));
    EXPECT_EQ(ud_put_one(r->cases, sizeof(UdCase), &list, 5, a), 0);   // empty list
    EXPECT_EQ(ud_put_one(r->cases, sizeof(UdCase), &list, 0, b), 1);   // after the head
    EXPECT_EQ(ud_put_one(r->cases, sizeof(UdCase), &list, 99, c), 2);  // appended
    EXPECT_EQ(ud_put_one(r->cases, sizeof(UdCase), &list, -1, d), 0);  // front
    EXPECT_EQ(list.count, 4);
    // The list grows as a, then a b, then a b c, and the insertion at -1 puts d in front.
    const int want[] = {d, a, b, c};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ud_get_one(r->cases, sizeof(UdCase), list.head, i), want[i]);
    EXPECT_EQ(ud_get_one(r->cases, sizeof(UdCase), list.head, 4), 0);

    UdList codes{};
    // Unlike ud_put_one, ud_set_short answers 1 for success and 0 for failure, not a position.
    // After the insertion at -1 the list reads 5, 10, 20, 30.
    for (int v : {10, 20, 30}) ASSERT_EQ(ud_set_short(r.get(), &codes, 9999, v), 1);
    ASSERT_EQ(ud_set_short(r.get(), &codes, -1, 5), 1);
    EXPECT_EQ(ud_get_short(r.get(), &codes, 0), 5);
    EXPECT_EQ(ud_get_short(r.get(), &codes, 3), 30);
    EXPECT_EQ(ud_get_short(r.get(), &codes, 5), 30);  // beyond the end: the last
    UdList three{};
    for (int v : {1, 2, 3}) ud_set_short(r.get(), &three, 9999, v);
    EXPECT_EQ(ud_get_short(r.get(), &three, 5), 3);
    // The four cells go back to the shared pool, which the count below depends on.
    ud_dispose_short(r.get(), &codes);
    EXPECT_EQ(ud_get_short(r.get(), &codes, 0), 0);
    // 999 cells in all.
    UdList many{};
    int stored = 0;
    while (ud_set_short(r.get(), &many, 9999, 1)) ++stored;
    // Only the three cells of the list "three" are still in use. Had the dispose call kept its
    // four, the loop would stop at 992.
    EXPECT_EQ(stored, 999 - 3);
    EXPECT_EQ(UijdErr, 5);
}

// Slot numbers are the lasting handles of texts: they must still lead to the right text after
// others are removed or grow. Put answers 0 when a text does not fit, and 3998 characters is the
// longest that an empty area takes.
TEST(UdRecord, TextArea) {
    UdTextArea* a = new_iarea(UD_TEXT_BYTES, UD_TEXT_SLOTS);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(ia_put_text(a, std::string(3998, 'a').c_str()), 0);
    init_iarea(a);
    EXPECT_EQ(ia_put_text(a, std::string(3999, 'a').c_str()), 0);
    const int x = ia_put_text(a, "first"), y = ia_put_text(a, "second"), z = ia_put_text(a, "third");
    ia_remove_text(a, y);
    // The text is looked up through slot[] again after the removal, because a slot's offset may
    // change while its number does not.
    EXPECT_STREQ(a->text + a->slot[x], "first");
    EXPECT_STREQ(a->text + a->slot[z], "third");
    EXPECT_EQ(ia_put_text(a, "again"), y);  // the freed slot is reused
    EXPECT_EQ(ia_renew_text(a, x, "first, longer"), x);
    EXPECT_STREQ(a->text + a->slot[x], "first, longer");
    EXPECT_STREQ(a->text + a->slot[z], "third");
    ia_remove_text(a, 999);  // ignored
    init_iarea(a);
    int n = 0;
    while (ia_put_text(a, "") != 0) ++n;
    // Empty texts take so few bytes that the slots run out before the text area does.
    EXPECT_EQ(n, UD_TEXT_SLOTS);
    free_iarea(a);
}

TEST(UdRecord, DefaultEntriesAndPatterns) {
    Rec r = fresh(sj("食べる"));
    // With part of speech 0 the headword's form decides: 食べる becomes a verb of the class VAL_UL.
    const int e = ud_default_pos(r.get(), 0);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(r->entries[0].pos, VAL_V);
    EXPECT_EQ(r->entries[0].it, VAL_UL);
    ASSERT_EQ(ud_default_patt(r.get(), e, 0), 0);
    const int p = ud_get_one(r->patterns, sizeof(UdPattern), r->entries[0].patterns.head, 0);
    ASSERT_EQ(r->patterns[p].cases.count, 1);
    const UdCase& c = r->cases[r->patterns[p].cases.head];
    EXPECT_EQ(c.no, 1);
    // The default pattern of a verb has a single case, number 1, marked by the particle が.
    EXPECT_EQ(std::string(ud_text(r.get(), c.particle)), sj("が"));
    Rec s = fresh(sj("本"));
    UijdErr = 0;
    // Asking for a verb is refused when the headword has no verb form, as with 本.
    EXPECT_EQ(ud_default_pos(s.get(), VAL_V), -1);
    EXPECT_EQ(UijdErr, 15);
    for (int i = 0; i < 7; ++i) ud_store_pos(s.get());
    // An entry beyond the record's capacity is refused with -1 and error 2.
    EXPECT_EQ(ud_store_pos(s.get()), -1);
    EXPECT_EQ(UijdErr, 2);
}

// Storing completes the translation to fit the part of speech: a missing subject slot is put in
// front, an adjective also gets "be", and a noun stays as it is. Each element also gets its
// English part of speech.
TEST(UdRecord, StoreTranslations) {
    {
        Rec r = fresh(sj("食べる"));
        const int e = verbWithCases(r.get(), 2);
        const int t = translation(r.get(), {"eat", "#2"});
        ASSERT_EQ(ud_store_yaku(r.get(), e, 0, 0), 0);
        // The pattern has cases 1 and 2 but only #2 was written; the missing #1 is supplied.
        EXPECT_EQ(elements(r.get(), t), "#1 eat #2");
        EXPECT_EQ(r->elements[r->translations[t].elements.head].caseNo, 1);
    }
    {
        Rec r = fresh(sj("食べる"));
        const int e = verbWithCases(r.get(), 3);
        // Of cases 1 to 3 only #2 is used. Case 1 could be supplied, but case 3 would still be
        // without a slot, so the store fails with error 18.
        translation(r.get(), {"eat", "#2"});
        UijdErr = 0;
        EXPECT_EQ(ud_store_yaku(r.get(), e, 0, 0), -1);
        EXPECT_EQ(UijdErr, 18);
        // The pattern ends at case 3, so #4 names a case that does not exist, which is error 14.
        translation(r.get(), {"eat", "#4"});
        EXPECT_EQ(ud_store_yaku(r.get(), e, 0, 0), -1);
        EXPECT_EQ(UijdErr, 14);
    }
    {
        Rec r = fresh(sj("大きい"));
        const int e = ud_default_pos(r.get(), VAL_A);
        ASSERT_EQ(e, 0);
        const int t = translation(r.get(), {"big"});
        ASSERT_EQ(ud_store_yaku(r.get(), e, 0, 0), 0);  // a default pattern is made first
        EXPECT_EQ(elements(r.get(), t), "#1 be big");
        const UdList& l = r->translations[t].elements;
        // Index 0 is the slot #1, so the supplied "be" is at 1 and "big" at 2.
        EXPECT_EQ(r->elements[ud_get_one(r->elements, sizeof(UdElement), l.head, 1)].epos, VAL_E_V);
        EXPECT_EQ(r->elements[ud_get_one(r->elements, sizeof(UdElement), l.head, 2)].epos, VAL_E_A);
    }
    {
        Rec r = fresh(sj("本"));
        const int e = ud_default_pos(r.get(), VAL_N);
        const int t = translation(r.get(), {"book"});
        ASSERT_EQ(ud_store_yaku(r.get(), e, 0, 0), 0);
        EXPECT_EQ(elements(r.get(), t), "book");
        EXPECT_EQ(r->elements[r->translations[t].elements.head].epos, VAL_E_N);
    }
}

TEST(UdRecord, DisposeGivesEverythingBack) {
    Rec r = fresh(sj("食べる"));
    // Taken before anything but the headword is stored, so it is the level the text area must fall
    // back to.
    const int used = r->area->used;
    const int e = verbWithCases(r.get(), 2);
    translation(r.get(), {"eat", "#2"});
    ASSERT_EQ(ud_store_yaku(r.get(), e, 0, 0), 0);
    ASSERT_EQ(ud_set_short(r.get(), &r->entries[0].info.feat, 9999, VAL_HUM), 1);
    // Disposing of the entry has to release its patterns, cases, translations, elements and their
    // texts along with it.
    ASSERT_EQ(ud_dispose_pos(r.get(), e, nullptr), 0);
    EXPECT_EQ(r->nEntries, 0);
    EXPECT_EQ(r->area->used, used);  // only the headword is left
    // Draining the pool counts its free elements; a single one left allocated would make the
    // result smaller than UD_ELEMENTS - 1.
    int free = 0;
    while (ud_new_one(r->elements, sizeof(UdElement))) ++free;
    EXPECT_EQ(free, UD_ELEMENTS - 1);
}

TEST(UdRecord, CodesKindsAndInformation) {
    Rec r = fresh("x");
    int code = 0;
    // The result is the kind of the name and the code itself goes to the second argument. An
    // unknown name gives 0 and error 6.
    EXPECT_EQ(ud_convert_code("HUM", &code), IDX_FEAT);
    EXPECT_EQ(code, VAL_HUM);
    EXPECT_EQ(ud_convert_code("M_V", &code), UD_KIND_MOD);
    EXPECT_EQ(ud_convert_code("PREP", &code), UD_KIND_PREPPOST);
    EXPECT_EQ(ud_convert_code("sentend", &code), UD_KIND_GEN);
    EXPECT_EQ(ud_convert_code("AX", &code), IDX_IT);
    UijdErr = 0;
    EXPECT_EQ(ud_convert_code("NOSUCH", &code), 0);
    EXPECT_EQ(UijdErr, 6);
    EXPECT_EQ(ud_convert_kind("FEAT"), IDX_FEAT);
    // A kind is found by its keyword or by its Japanese label in Shift-JIS.
    EXPECT_EQ(ud_convert_kind(sj("品詞").c_str()), IDX_POS);

    UdInfoBlock info{};
    EXPECT_EQ(set_jinfo(r.get(), VAL_N, &info, IDX_FEAT, VAL_HUM), 1);
    // IDX_SEX holds one value: setting the same one again succeeds, while a different one is
    // refused with error 12 instead of replacing it.
    EXPECT_EQ(set_jinfo(r.get(), VAL_N, &info, IDX_SEX, VAL_MAS), 1);
    EXPECT_EQ(set_jinfo(r.get(), VAL_N, &info, IDX_SEX, VAL_MAS), 1);  // the same again
    EXPECT_EQ(set_jinfo(r.get(), VAL_N, &info, IDX_SEX, VAL_FEM), 0);
    EXPECT_EQ(UijdErr, 12);
    // Which kinds are allowed depends on the part of speech; IDX_FEAT suits a noun but gives error
    // 8 for a verb.
    EXPECT_EQ(set_jinfo(r.get(), VAL_V, &info, IDX_FEAT, VAL_HUM), 0);
    EXPECT_EQ(UijdErr, 8);
    EXPECT_EQ(set_jinfo(r.get(), VAL_D, &info, IDX_TENSE, VAL_TENSE_PAST), 1);

    EXPECT_EQ(ud_error_msg(0), nullptr);
    // Numbers without a message, here 0 and 19, give null, so a caller has to check before
    // printing.
    EXPECT_EQ(ud_error_msg(19), nullptr);
    EXPECT_EQ(std::string(ud_error_msg(14)), sj("日本語パターンにない格番号を記述しています"));
}

}  // namespace
