/*
 * Tests text whose stretches carry attribute maps, addressed by ranges of a location and a length.
 * The helper runs collects the whole layout, so a test can compare attributes and ranges together.
 * Neighbouring runs with equal attributes must be merged, so the number of runs shows whether an
 * edit split or joined them. The hand-made cases come first; the last test makes random edits and
 * compares the result with a simple model that keeps one map for each unit.
 */
#include "wb/attributed_text.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using wb::AttributedText;
using wb::TextRange;

namespace {

const QString kLevel1 = QStringLiteral("TRPhraseLevel1Key");
const QString kLevel2 = QStringLiteral("TRPhraseLevel2Key");

// The runs as (attributes, range) pairs, for comparing whole layouts.
std::vector<std::pair<QVariantMap, TextRange>> runs(const AttributedText& t) {
    std::vector<std::pair<QVariantMap, TextRange>> out;
    t.enumerateAttributes([&](const QVariantMap& a, TextRange r) { out.emplace_back(a, r); });
    return out;
}

QVariantMap level(int n) { return {{kLevel1, n}}; }

}  // namespace

TEST(AttributedText, PlainTextIsOneRunWithoutAttributes) {
    AttributedText t(QStringLiteral("これはペンです。"));
    EXPECT_EQ(t.length(), 8);
    TextRange r;
    EXPECT_TRUE(t.attributesAt(3, &r).isEmpty());
    EXPECT_EQ(r, (TextRange{0, 8}));
    EXPECT_EQ(runs(t).size(), 1u);
    // Empty text has no run at all, rather than one of length 0.
    EXPECT_TRUE(runs(AttributedText()).empty());
}

TEST(AttributedText, SettingARangeSplitsRunsAndEqualNeighboursMerge) {
    AttributedText t(QStringLiteral("abcdefghij"));
    // Covers units 2 to 4, which leaves plain runs of two units before and five after.
    t.addAttribute(kLevel1, 1, {2, 3});
    auto r = runs(t);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].second, (TextRange{0, 2}));
    EXPECT_EQ(r[1], std::make_pair(level(1), TextRange{2, 3}));
    EXPECT_EQ(r[2].second, (TextRange{5, 5}));

    t.addAttribute(kLevel1, 1, {5, 2});  // touches the run: one longer run
    r = runs(t);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], std::make_pair(level(1), TextRange{2, 5}));

    // Unit 3 now differs from both sides, giving the runs 0-1, 2, 3, 4-6 and 7-9.
    t.addAttribute(kLevel1, 2, {3, 1});  // splits it in three
    EXPECT_EQ(runs(t).size(), 5u);
    t.addAttribute(kLevel1, 1, {3, 1});  // and back to one
    EXPECT_EQ(runs(t).size(), 3u);

    t.removeAttribute(kLevel1, {0, 10});
    EXPECT_EQ(runs(t).size(), 1u);
    EXPECT_TRUE(t.attributesAt(4).isEmpty());
}

TEST(AttributedText, AttributesAtGivesTheLongestEffectiveRange) {
    AttributedText t(QStringLiteral("0123456789"));
    t.addAttribute(kLevel1, 7, {0, 6});
    // The two stretches overlap on units 4 and 5, so the runs are {0, 4}, {4, 2} and {6, 4}.
    t.addAttribute(kLevel2, 9, {4, 6});
    TextRange r;
    EXPECT_EQ(t.attributesAt(1, &r), level(7));
    EXPECT_EQ(r, (TextRange{0, 4}));
    EXPECT_EQ(t.attributesAt(5, &r), (QVariantMap{{kLevel1, 7}, {kLevel2, 9}}));
    EXPECT_EQ(r, (TextRange{4, 2}));
    // One attribute: its own longest stretch, across runs that differ in others.
    EXPECT_EQ(t.attributeAt(kLevel1, 5, &r).toInt(), 7);
    EXPECT_EQ(r, (TextRange{0, 6}));
    // An absent attribute has a longest stretch too: units 6 to 9 lack this one, so the range is
    // {6, 4} though the value is invalid.
    EXPECT_FALSE(t.attributeAt(kLevel1, 8, &r).isValid());
    EXPECT_EQ(r, (TextRange{6, 4}));
    EXPECT_EQ(t.attributeAt(kLevel2, 9, &r).toInt(), 9);
    EXPECT_EQ(r, (TextRange{4, 6}));
    // Outside the text: nothing.
    EXPECT_TRUE(t.attributesAt(10, &r).isEmpty());
    // The range is empty and sits at the nearer end of the text: 10 stays 10, while -3 becomes 0.
    EXPECT_EQ(r, (TextRange{10, 0}));
    EXPECT_TRUE(t.attributesAt(-3, &r).isEmpty());
    EXPECT_EQ(r, (TextRange{0, 0}));
}

TEST(AttributedText, EnumeratesOneAttributeByValue) {
    AttributedText t(QStringLiteral("0123456789"));
    t.addAttribute(kLevel1, 1, {0, 6});
    t.addAttribute(kLevel2, 2, {3, 2});  // splits level-1 runs; enumeration joins them again
    t.addAttribute(kLevel1, 3, {8, 2});
    std::vector<std::pair<QVariant, TextRange>> seen;
    t.enumerateAttribute(kLevel1, [&](const QVariant& v, TextRange r) { seen.emplace_back(v, r); });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(QVariant(1), TextRange{0, 6}));
    // The gap between two values is reported as well, with an invalid QVariant.
    EXPECT_EQ(seen[1], std::make_pair(QVariant(), TextRange{6, 2}));
    EXPECT_EQ(seen[2], std::make_pair(QVariant(3), TextRange{8, 2}));

    seen.clear();
    // Units 4 to 8 only: the first stretch is cut to {4, 2}, the gap {6, 2} stays whole, and the
    // last is cut to {8, 1}.
    t.enumerateAttribute(kLevel1, {4, 5},
                         [&](const QVariant& v, TextRange r) { seen.emplace_back(v, r); });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, (TextRange{4, 2}));
    EXPECT_EQ(seen[2].second, (TextRange{8, 1}));
}

TEST(AttributedText, ReplacingTextShiftsRuns) {
    AttributedText t(QStringLiteral("aaabbbccc"));
    t.addAttribute(kLevel1, 1, {3, 3});
    t.insert(0, QStringLiteral("XY"));  // at the start: takes the first unit's attributes (none)
    EXPECT_EQ(t.text(), "XYaaabbbccc");
    TextRange r;
    // Two units went in before the run, so it moved from 3 to 5 and kept its length.
    EXPECT_EQ(t.attributeAt(kLevel1, 5, &r).toInt(), 1);
    EXPECT_EQ(r, (TextRange{5, 3}));

    t.insert(8, QStringLiteral("++"));  // right after the run: takes the unit before's
    EXPECT_EQ(t.attributeAt(kLevel1, 5, &r).toInt(), 1);
    EXPECT_EQ(r, (TextRange{5, 5}));

    // Takes out "bb+", three of the run's five units, and puts in one that inherits: 5 - 3 + 1
    // leaves a length of 3.
    t.replaceCharacters({6, 3}, QStringLiteral("Z"));  // first replaced unit's attributes
    EXPECT_EQ(t.text(), "XYaaabZ+ccc");
    EXPECT_EQ(t.attributeAt(kLevel1, 6, &r).toInt(), 1);
    EXPECT_EQ(r, (TextRange{5, 3}));

    // Removes "XYaaab", including the first unit of the run; the "Z+" that is left now starts the
    // text.
    t.deleteCharacters({0, 6});
    EXPECT_EQ(t.text(), "Z+ccc");
    EXPECT_EQ(t.attributeAt(kLevel1, 0, &r).toInt(), 1);
    EXPECT_EQ(r, (TextRange{0, 2}));

    t.deleteCharacters({0, 2});  // the attributed run disappears entirely
    EXPECT_EQ(runs(t).size(), 1u);
    // A length past the end is clipped to the text.
    t.deleteCharacters({0, 99});
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(runs(t).empty());
}

TEST(AttributedText, InsertingAttributedTextKeepsItsAttributes) {
    AttributedText t(QStringLiteral("head tail"), level(1));
    AttributedText middle(QStringLiteral("[mid]"), level(2));
    // Position 5 is just after the space, so the level-1 run is split into "head " and "tail"
    // around the new one.
    t.insert(5, middle);
    EXPECT_EQ(t.text(), "head [mid]tail");
    auto r = runs(t);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], std::make_pair(level(2), TextRange{5, 5}));
    EXPECT_EQ(t.substring({5, 5}), middle);
    t.append(AttributedText(QStringLiteral("!"), level(1)));
    EXPECT_EQ(runs(t).size(), 3u);   // merged with the last run
    // The text is source and target at once, so the edit must not read from what it is already
    // changing. The two copies have three runs each, but "tail!" and "head " meet with equal
    // attributes and merge, which leaves five.
    t.replaceCharacters({0, 0}, t);  // itself, doubled
    EXPECT_EQ(t.text(), "head [mid]tail!head [mid]tail!");
    EXPECT_EQ(runs(t).size(), 5u);
}

TEST(AttributedText, SubstringCutsRuns) {
    AttributedText t(QStringLiteral("0123456789"));
    t.addAttribute(kLevel1, 1, {2, 4});
    // Units 4 to 7 hold the last two units of the run at 2 to 5. Ranges in the result count from
    // its own start, so that piece is {0, 2}.
    const AttributedText sub = t.substring({4, 4});
    EXPECT_EQ(sub.text(), "4567");
    auto r = runs(sub);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], std::make_pair(level(1), TextRange{0, 2}));
    EXPECT_EQ(r[1].second, (TextRange{2, 2}));
    EXPECT_EQ(t.substring({8, 100}).text(), "89");
}

TEST(AttributedText, OffsetsAreUtf16Units) {
    AttributedText t(QStringLiteral("a😀b"));  // the emoji is two units
    EXPECT_EQ(t.length(), 4);
    // Units 1 and 2 are the emoji's surrogate pair; "b" is unit 3 and stays plain.
    t.addAttribute(kLevel1, 1, {1, 2});
    EXPECT_EQ(t.attributeAt(kLevel1, 2).toInt(), 1);
    EXPECT_FALSE(t.attributeAt(kLevel1, 3).isValid());
}

TEST(AttributedText, InvalidValuesAreAbsent) {
    // An invalid QVariant stands for no attribute, so the key must not show up in the map.
    AttributedText t(QStringLiteral("abc"), {{kLevel1, QVariant()}});
    EXPECT_TRUE(t.attributesAt(0).isEmpty());
    t.addAttribute(kLevel1, 1, {0, 3});
    // Adding an invalid value therefore takes the attribute away from unit 1.
    t.addAttribute(kLevel1, QVariant(), {1, 1});
    EXPECT_FALSE(t.attributeAt(kLevel1, 1).isValid());
    // Replaces the whole map, so the level 1 still on units 0 and 2 goes as well.
    t.setAttributes({{kLevel2, 5}, {kLevel1, QVariant()}}, {0, 3});
    EXPECT_EQ(t.attributesAt(0), (QVariantMap{{kLevel2, 5}}));
    t.clearAttributes();
    EXPECT_EQ(runs(t).size(), 1u);
}

// Random edits checked against a plain per-unit model: every unit's attributes agree and the
// runs are maximal.
TEST(AttributedText, AgreesWithAPerUnitModel) {
    // The fixed seed gives the same edits on each run, so a failing step number can be reproduced.
    std::mt19937 rng(7);
    AttributedText t;
    std::vector<QVariantMap> model;
    QString text;
    // Gives 0 to n - 1; n must be above zero, which is why the calls for a and b add 1.
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 2000; ++step) {
        const int len = static_cast<int>(text.size());
        const int a = rnd(len + 1);
        // b runs from a to len, so empty ranges and the very end of the text come up too. With len
        // 5 and a 3, b is 3, 4 or 5.
        const int b = a + rnd(len - a + 1);
        const TextRange r{a, b - a};
        const QString name = rnd(2) ? kLevel1 : kLevel2;
        const int v = rnd(3);
        switch (rnd(5)) {
            case 0:
                t.addAttribute(name, v, r);
                for (int i = a; i < b; ++i) model[i].insert(name, v);
                break;
            case 1:
                t.removeAttribute(name, r);
                for (int i = a; i < b; ++i) model[i].remove(name);
                break;
            case 2: {
                // Zero to three copies of one letter; with zero the edit is a plain deletion.
                const QString ins = QString(rnd(4), QChar(u'a' + rnd(26)));
                // The rule for plain text put in: it takes the first replaced unit's attributes,
                // else those of the unit before, else the first unit's, and none in an empty text.
                // Inserting at 0 therefore looks to the right.
                QVariantMap inherited;
                if (b > a)
                    inherited = model[a];
                else if (a > 0)
                    inherited = model[a - 1];
                else if (len > 0)
                    inherited = model[0];
                t.replaceCharacters(r, ins);
                model.erase(model.begin() + a, model.begin() + b);
                model.insert(model.begin() + a, ins.size(), inherited);
                text.replace(a, b - a, ins);
                break;
            }
            case 3: {
                // One to four units that bring their own attributes, so nothing is inherited here.
                const QString ins = QString(rnd(4) + 1, u'x');
                const QVariantMap attrs = rnd(2) ? QVariantMap{{name, v}} : QVariantMap{};
                t.replaceCharacters(r, AttributedText(ins, attrs));
                model.erase(model.begin() + a, model.begin() + b);
                model.insert(model.begin() + a, ins.size(), attrs);
                text.replace(a, b - a, ins);
                break;
            }
            default:
                // Here a v of 0 means an empty map, whereas addAttribute above stores 0 as a
                // value.
                t.setAttributes(v ? QVariantMap{{name, v}} : QVariantMap{}, r);
                for (int i = a; i < b; ++i) model[i] = v ? QVariantMap{{name, v}} : QVariantMap{};
                break;
        }
        ASSERT_EQ(t.text(), text) << "step " << step;
        for (int i = 0; i < text.size(); ++i)
            ASSERT_EQ(t.attributesAt(i), model[i]) << "step " << step;
        const auto rs = runs(t);
        // The runs must cover the text without gaps or overlaps: each starts where the last one
        // ended, and the lengths add up to the text's size. Neighbours must differ, or a merge was
        // missed.
        qsizetype covered = 0;
        for (size_t k = 0; k < rs.size(); ++k) {
            ASSERT_EQ(rs[k].second.location, covered);
            covered += rs[k].second.length;
            if (k > 0) {
                ASSERT_NE(rs[k].first, rs[k - 1].first) << "unmerged runs at step " << step;
            }
        }
        ASSERT_EQ(covered, text.size());
    }
}
