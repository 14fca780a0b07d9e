/*
 * Pins down how PlistValue, PlistDict and PlistArray convert, compare, share and order their
 * contents. Dictionaries and arrays behave as handles: copying one, or storing it in a value,
 * shares the contents, and deepCopy is what separates them. Several tests therefore write through
 * one handle and read through another. Reads with a missing key, a bad index or an unsuitable type
 * are expected to give null or the caller's fallback.
 */
#include "wb/plist.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>
#include <limits>

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

TEST(PlistValue, HoldsEachScalarType) {
    EXPECT_TRUE(PlistValue().isNull());
    EXPECT_EQ(PlistValue("日本語").toString(), QStringLiteral("日本語"));
    EXPECT_EQ(PlistValue(QStringLiteral("x")).type(), PlistValue::Type::String);
    EXPECT_EQ(PlistValue(42).type(), PlistValue::Type::Integer);
    // 2^40 does not fit in 32 bits, so a detour through int would show here.
    EXPECT_EQ(PlistValue(qint64(1) << 40).toInt(), qint64(1) << 40);
    EXPECT_EQ(PlistValue(std::numeric_limits<qint64>::min()).toInt(),
              std::numeric_limits<qint64>::min());
    EXPECT_EQ(PlistValue(2.5).type(), PlistValue::Type::Real);
    EXPECT_EQ(PlistValue(true).type(), PlistValue::Type::Boolean);
    // The length is given because the data starts with a zero byte and would be empty if read as a
    // C string.
    EXPECT_EQ(PlistValue(QByteArray("\0\1", 2)).toData(), QByteArray("\0\1", 2));
    const QDateTime when(QDate(2024, 2, 29), QTime(12, 0, 0), Qt::UTC);
    EXPECT_EQ(PlistValue(when).toDate(), when);
    EXPECT_TRUE(PlistValue(QDateTime()).isNull());
}

TEST(PlistValue, ConvertsLikeTheDesignsNumberAndStringAccessors) {
    EXPECT_EQ(PlistValue(3.9).toInt(), 3);
    EXPECT_EQ(PlistValue(-3.9).toInt(), -3);
    // Out-of-range reals clamp to the nearest limit; the plain C++ conversion would be undefined.
    // In range, the fraction is dropped towards zero, so -3.9 gives -3 and not -4.
    EXPECT_EQ(PlistValue(1e300).toInt(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(PlistValue(true).toInt(), 1);
    // Text is read as a leading number: blanks are skipped and reading stops at the "p". Too many
    // digits clamp as large reals do.
    EXPECT_EQ(PlistValue("  -12px").toInt(), -12);
    EXPECT_EQ(PlistValue("x").toInt(), 0);
    EXPECT_EQ(PlistValue("99999999999999999999").toInt(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(PlistValue(PlistDict()).toInt(7), 7);
    EXPECT_DOUBLE_EQ(PlistValue("1.5e2abc").toReal(), 150.0);
    EXPECT_DOUBLE_EQ(PlistValue(4).toReal(), 4.0);
    EXPECT_TRUE(PlistValue("YES").toBool());
    EXPECT_TRUE(PlistValue(" +007").toBool());
    EXPECT_FALSE(PlistValue("NO").toBool());
    EXPECT_FALSE(PlistValue("0").toBool());
    EXPECT_TRUE(PlistValue(2).toBool());
    EXPECT_EQ(PlistValue(12).toString(), "12");
    // Compared after converting back, so the text must carry enough digits to restore the same
    // double, whatever its exact form.
    EXPECT_EQ(PlistValue(0.1).toString().toDouble(), 0.1);
    EXPECT_EQ(PlistValue(PlistArray()).toString("none"), "none");
}

TEST(PlistValue, EqualityIsByTypeAndValue) {
    EXPECT_EQ(PlistValue(1), PlistValue(qint64(1)));
    // The types must agree as well: 1, 1.0 and true convert to the same number but stay different
    // values.
    EXPECT_FALSE(PlistValue(1) == PlistValue(1.0));
    EXPECT_FALSE(PlistValue(1) == PlistValue(true));
    EXPECT_FALSE(PlistValue("1") == PlistValue(1));
    EXPECT_FALSE(PlistValue(std::nan("")) == PlistValue(std::nan("")));
    EXPECT_EQ(PlistValue(PlistArray{1, "a"}), PlistValue(PlistArray{1, "a"}));
    EXPECT_FALSE(PlistValue(PlistArray{1, "a"}) == PlistValue(PlistArray{"a", 1}));
}

TEST(PlistDict, TwoHoldersSeeOneDictionary) {
    PlistDict a;
    PlistDict b = a;
    PlistValue held = a;
    b.set("k", 1);
    EXPECT_EQ(a.value("k").toInt(), 1);
    held.toDict().set("m", "x");
    EXPECT_EQ(b.value("m").toString(), "x");
    EXPECT_TRUE(held.toDict().isSameAs(a));

    PlistDict outer;
    // Stores a new dictionary under the missing key and returns a handle to the stored one, so
    // later edits through inner show in outer.
    PlistDict inner = outer.ensureDict("Section");
    inner.set("Size", 12);
    EXPECT_EQ(outer.value("Section").toDict().value("Size").toInt(), 12);
    EXPECT_TRUE(outer.ensureDict("Section").isSameAs(inner));
}

TEST(PlistDict, DeepCopyIsIndependent) {
    PlistDict original{{"inner", PlistDict{{"n", 1}}}, {"list", PlistArray{1, 2}}};
    PlistDict copy = original.deepCopy();
    EXPECT_EQ(copy, original);
    EXPECT_FALSE(copy.isSameAs(original));
    // Changes the nested containers and not just the top level, so a copy that still shared them
    // would fail below.
    copy.value("inner").toDict().set("n", 2);
    copy.value("list").toArray().append(3);
    EXPECT_EQ(original.value("inner").toDict().value("n").toInt(), 1);
    EXPECT_EQ(original.value("list").toArray().size(), 2);
    EXPECT_FALSE(copy == original);
}

TEST(PlistDict, KeepsKeysInInsertionOrder) {
    PlistDict d;
    d.set("b", 1);
    d.set("a", 2);
    d.set("c", 3);
    d.set("b", 4);  // keeps its place
    EXPECT_EQ(d.keys(), (QStringList{"b", "a", "c"}));
    EXPECT_TRUE(d.remove("a"));
    EXPECT_FALSE(d.remove("a"));
    EXPECT_EQ(d.keys(), (QStringList{"b", "c"}));
    // Removing "a" moved "c" from the third place to the second; a lookup by a remembered position
    // would now miss it.
    EXPECT_EQ(d.value("c").toInt(), 3);
    d.set("d", 5);
    EXPECT_EQ(d.keys(), (QStringList{"b", "c", "d"}));
    EXPECT_EQ(d.value("d").toInt(), 5);
    EXPECT_EQ(d.size(), 3);
    QStringList seen;
    d.forEach([&](const QString& k, const PlistValue&) { seen << k; });
    EXPECT_EQ(seen, d.keys());
    d.set("c", PlistValue());  // setting null removes
    EXPECT_FALSE(d.contains("c"));
    EXPECT_EQ(d.value("zz", 9).toInt(), 9);
    d.clear();
    EXPECT_TRUE(d.isEmpty());
}

// Small dictionaries are searched in order, larger ones through an index: growing past the
// switch and shrinking back keeps every key, its place and its value.
TEST(PlistDict, LookUpsHoldAcrossSizes) {
    PlistDict d;
    QStringList order;
    for (int i = 0; i < 40; ++i) {
        const QString k = QStringLiteral("k%1").arg(i);
        d.set(k, i);
        order << k;
        // Looks up every key after each insertion, so the change of search method is crossed
        // whatever size it happens at. The expected value comes from the key: "k12" gives 12.
        for (int j = 0; j <= i; ++j) ASSERT_EQ(d.value(order[j]).toInt(), order[j].mid(1).toInt());
        ASSERT_FALSE(d.contains("missing"));
    }
    d.set("k3", 300);  // keeps its place
    EXPECT_EQ(d.keys(), order);
    while (d.size() > 2) {
        // Takes from the middle ("k20" first), so later keys must shift each time. With three or
        // more keys the middle is neither first nor last, which is why "k0" and "k39" remain.
        const QString k = order.takeAt(order.size() / 2);
        ASSERT_TRUE(d.remove(k));
        ASSERT_FALSE(d.contains(k));
        ASSERT_EQ(d.keys(), order);
        for (const QString& left : order) ASSERT_TRUE(d.contains(left)) << left.toStdString();
    }
    EXPECT_EQ(d.keys(), (QStringList{"k0", "k39"}));
    EXPECT_EQ(d.value("k39").toInt(), 39);
    PlistDict big;
    for (int i = 39; i >= 0; --i) big.set(QStringLiteral("k%1").arg(i), i);
    PlistDict same = big.deepCopy();
    EXPECT_EQ(big, same);
    same.set("k7", -1);
    EXPECT_FALSE(big == same);
}

TEST(PlistDict, EqualityIgnoresKeyOrder) {
    EXPECT_EQ((PlistDict{{"a", 1}, {"b", 2}}), (PlistDict{{"b", 2}, {"a", 1}}));
    EXPECT_FALSE((PlistDict{{"a", 1}}) == (PlistDict{{"a", 2}}));
    EXPECT_FALSE((PlistDict{{"a", 1}}) == (PlistDict{{"b", 1}}));
}

TEST(PlistArray, EditsByIndex) {
    PlistArray a{1, 2, 3};
    PlistArray alias = a;
    a.insert(0, "zero");
    a.insert(99, "end");  // clamped
    EXPECT_EQ(alias.size(), 5);
    EXPECT_EQ(alias.at(0).toString(), "zero");
    EXPECT_EQ(alias.at(4).toString(), "end");
    // Reading outside the array gives null, while set and removeAt report a bad index by returning
    // false.
    EXPECT_TRUE(alias.at(5).isNull());
    EXPECT_TRUE(alias.at(-1).isNull());
    EXPECT_TRUE(a.set(1, 10));
    EXPECT_FALSE(a.set(5, 10));
    EXPECT_TRUE(a.removeAt(0));
    EXPECT_FALSE(a.removeAt(9));
    EXPECT_EQ(alias[0].toInt(), 10);
    qint64 sum = 0;
    for (const PlistValue& v : a) sum += v.toInt();
    // The array is now 10, 2, 3, "end", and "end" counts as 0 because it has no leading number.
    EXPECT_EQ(sum, 10 + 2 + 3);
}

TEST(PlistValue, VariantRoundTrip) {
    PlistDict d{{"s", "x"},
                {"i", 3},
                {"r", 1.5},
                {"b", true},
                {"a", PlistArray{1, "two"}},
                {"d", QByteArray("abc")}};
    const QVariant v = PlistValue(d).toVariant();
    EXPECT_EQ(v.toMap().value("i").toLongLong(), 3);
    // A QVariantMap keeps its keys sorted and not in insertion order; the comparison still holds
    // because dictionary equality ignores order.
    EXPECT_EQ(PlistValue::fromVariant(v), PlistValue(d));
    EXPECT_TRUE(PlistValue::fromVariant(QVariant()).isNull());
    EXPECT_EQ(PlistValue::fromVariant(QVariant(7)), PlistValue(7));
}
