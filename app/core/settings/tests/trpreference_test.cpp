/*
 * Tests the preference store by itself: current values laid over default values, both addressed by
 * section, entry and sub-entry. Most tests build a store with makeStore() and then check how reads
 * fall back, when writes replace or keep a dictionary, and which dictionaries are shared between
 * holders. Others check the conversions of colours, Shift-JIS text and fonts, and the helpers for
 * numbered entries. The font test alone needs a QGuiApplication, which a global test environment
 * creates on demand and destroys after the last test.
 */
#include "wb/trpreference.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>

#include "wb/sjis_convert.h"

using wb::PlistDict;
using wb::PlistValue;

namespace {

// A store over the given dictionaries (TRPreference has no loading of its own).
std::unique_ptr<TRPreference> makeStore(const PlistDict& values, const PlistDict& defaults) {
    auto store = std::make_unique<TRPreference>();
    // Both slots are filled even when the dictionaries are empty, because a store without
    // dictionaries ignores writes. An empty slot takes a copy, so later writes to the store do not
    // reach the caller's values.
    store->setValues(values);
    store->setDefaultValues(defaults);
    return store;
}

// The font tests need a QGuiApplication; it is made on first use and destroyed when the test
// program ends, so that the font libraries release what they hold.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    // Google Test calls this after the last test and before static objects are destroyed, while
    // the libraries Qt relies on are still usable.
    void TearDown() override { app_.reset(); }
    void ensure() {
        // Qt allows one application object per process, so an existing one is used and a second
        // call creates nothing.
        if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

private:
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives. These
    // members are therefore declared before app_, which makes them outlive it.
    int argc_ = 1;
    // Qt takes non-const argument strings, hence a writable array. The name and its terminating
    // zero take 15 of the 16 bytes.
    char name_[16] = "settings_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

// Registration happens during static initialisation, before the tests run. Google Test owns the
// environment and deletes it, so this pointer must not be deleted.
GuiApplicationEnvironment* const gGui = static_cast<GuiApplicationEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment));

void ensureGuiApplication() { gGui->ensure(); }

}  // namespace

TEST(TRPreference, ReadsFallBackToDefaultsPerAddress) {
    const PlistDict values{{"TRSearchMode", PlistDict{{"TRAgreeChkBtn", true}}}};
    const PlistDict defaults{
        {"TRSearchMode", PlistDict{{"TRAgreeChkBtn", false}, {"TRDisplayCountEdit", 10}}},
        {"TRSystem", PlistDict{{"TRTimeout", 30}, {"TRHostName", "host"}}}};
    auto store = makeStore(values, defaults);

    EXPECT_EQ(store->intForSection("TRSearchMode", "TRDisplayCountEdit"), 10)
        << "default entry beside current entries of the same section";
    EXPECT_TRUE(store->boolForSection("TRSearchMode", "TRAgreeChkBtn")) << "current value wins";
    // Reading a whole section does not merge the two levels: the default TRDisplayCountEdit is
    // absent here, although reading it by its own address gives 10.
    const PlistValue section = store->objectForSection("TRSearchMode");
    ASSERT_TRUE(section.isDict());
    EXPECT_EQ(section.toDict().keys(), QStringList{"TRAgreeChkBtn"})
        << "the current section as soon as one exists";
    // With no current section, the default dictionary itself is returned and not a copy, so
    // changing the result in place would change the defaults.
    EXPECT_TRUE(store->objectForSection("TRSystem")
                    .toDict()
                    .isSameAs(store->defaultValues()->value("TRSystem").toDict()));

    // Fallbacks of the typed reads.
    EXPECT_EQ(store->intForSection("TRNone", "TRNone"), 0);
    EXPECT_FALSE(store->boolForSection("TRNone", "TRNone"));
    EXPECT_EQ(store->stringForSection("TRNone", "TRNone"), QString());
    EXPECT_TRUE(store->objectForSection("TRSystem", "TRTimeout", "TRSub").isNull())
        << "a sub-entry below a scalar";

    // Removing the current entry uncovers the default; removing an absent section does nothing.
    store->setInt(45, "TRSystem", "TRTimeout");
    EXPECT_EQ(store->intForSection("TRSystem", "TRTimeout"), 45);
    store->removeObjectForSection("TRSystem", "TRTimeout");
    EXPECT_EQ(store->intForSection("TRSystem", "TRTimeout"), 30);
    // values() gives a handle to the live dictionary. Without the deep copy, the comparison below
    // would compare the dictionary with itself and could not fail.
    const PlistDict before = store->values()->deepCopy();
    store->removeObjectForSection("TRAbsent");
    EXPECT_EQ(*store->values(), before);
}

TEST(TRPreference, BareStoreReadsFallbacksAndIgnoresWrites) {
    TRPreference store;
    // With no dictionary to write into, each of these three writes is dropped and none creates
    // one; values() still has no value afterwards.
    store.setInt(5, "TRSystem", "TRTimeout");
    store.setObject(PlistDict(), "TRSystem");
    store.setDefaultObjectForSection("TRSystem", "TRTimeout");
    EXPECT_FALSE(store.values().has_value());
    EXPECT_EQ(store.intForSection("TRSystem", "TRTimeout"), 0);
    EXPECT_EQ(store.colorForSection("TRColor", "TRMatch"), QColor(0, 0, 0));
    EXPECT_FALSE(store.synchronize());
}

TEST(TRPreference, WritesCreateLevelsAndKeepEqualValues) {
    auto store = makeStore(PlistDict(), PlistDict());
    // Neither the section nor the entry exists yet, so the write has to create both levels above
    // the sub-entry.
    store->setBool(true, "TRFont", "TROriginal", "TRBold");
    EXPECT_TRUE(store->boolForSection("TRFont", "TROriginal", "TRBold"));

    // An equal section keeps its old dictionary; a container at an entry is always replaced.
    const PlistDict first{{"a", 1}};
    store->setObject(first, "TRSection");
    store->setObject(PlistDict{{"a", 1}}, "TRSection");
    // The comparison is by identity. The second dictionary has equal content, so the section keeps
    // the first one, and handles taken earlier stay connected to the store.
    EXPECT_TRUE(store->objectForSection("TRSection").toDict().isSameAs(first));
    const PlistDict entry{{"x", 1}};
    store->setObject(entry, "TRSection", "TREntry");
    const PlistDict equalEntry{{"x", 1}};
    store->setObject(equalEntry, "TRSection", "TREntry");
    // One level down the rule differs: the newer dictionary takes the place of the older one even
    // though their contents are equal.
    EXPECT_TRUE(store->objectForSection("TRSection", "TREntry").toDict().isSameAs(equalEntry));

    // Defaults copied into the current values are independent of the defaults.
    auto withDefaults = makeStore(
        PlistDict(), PlistDict{{"TRColor", PlistDict{{"TRList", PlistDict{{"k", "v"}}}}}});
    withDefaults->setDefaultObjectForSection("TRColor", "TRList");
    // Writes through the handle into the current values. The default still reads "v" afterwards,
    // so the default entry was copied and not shared.
    withDefaults->currentObjectForSection("TRColor", "TRList").toDict().set("k", "changed");
    EXPECT_EQ(withDefaults->defaultObjectForSection("TRColor", "TRList", "k").toString(), "v");
    withDefaults->setDefaultObjectForSection("TRColor", "TRAbsent");
    // currentObjectForSection() does not look in the defaults, so null here means that a missing
    // default left no current entry behind.
    EXPECT_TRUE(withDefaults->currentObjectForSection("TRColor", "TRAbsent").isNull());
}

TEST(TRPreference, SetValuesKeepsTheSharedDictionary) {
    PlistDict shared{{"TRSystem", PlistDict{{"TRTimeout", 1}}}};
    auto store = makeStore(PlistDict(), PlistDict());
    TRPreference bare;
    bare.setValues(shared);  // an empty slot takes a copy
    EXPECT_FALSE(bare.values()->isSameAs(shared));

    // A holder of the store's dictionary sees what setValues puts there.
    const PlistDict holder = *store->values();
    store->setValues(shared);
    EXPECT_EQ(holder.value("TRSystem").toDict().value("TRTimeout").toInt(), 1);
    // Changes the nested section in the caller's dictionary. The store still reads 1, so its copy
    // goes below the top level.
    shared.value("TRSystem").toDict().set("TRTimeout", 2);
    EXPECT_EQ(store->intForSection("TRSystem", "TRTimeout"), 1) << "a deep copy was stored";
    store->setValues(std::nullopt);
    // Setting no values empties the existing dictionary in place, which is why the holder sees it
    // become empty.
    EXPECT_TRUE(holder.isEmpty());

    // Copies share sections until one side replaces its dictionaries.
    store->setValues(PlistDict{{"TRSystem", PlistDict{{"TRTimeout", 3}}}});
    auto copy = store->copy();
    // The copy has the same TRSystem dictionary as the store, so it reads 4 as well.
    store->setInt(4, "TRSystem", "TRTimeout");
    EXPECT_EQ(copy->intForSection("TRSystem", "TRTimeout"), 4);
    // Setting a store's values to themselves replaces the shared sections with deep copies. The
    // source is the dictionary being refilled, so its content has to be copied before it is
    // cleared. The copy then stays at 4 when the store changes to 5.
    copy->setValues(*copy->values());
    store->setInt(5, "TRSystem", "TRTimeout");
    EXPECT_EQ(copy->intForSection("TRSystem", "TRTimeout"), 4);
}

TEST(TRPreference, ColourText) {
    // The stored text is "0x", then inverted alpha, red, green and blue as two digits each.
    // Fractions are cut off, not rounded: 0.5 times 255 is 127.5 and gives 7f. Full opacity gives
    // 00 and full transparency gives ff.
    const struct {
        const char* name;
        QColor color;
        const char* text;
        QColor readBack;
    } writes[] = {
        {"opaque red", QColor::fromRgbF(1, 0, 0, 1), "0x00ff0000", QColor(255, 0, 0)},
        {"half-alpha grey", QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.5f), "0x7f7f7f7f",
         QColor(127, 127, 127)},
        {"transparent white", QColor::fromRgbF(1, 1, 1, 0), "0xffffffff", QColor(255, 255, 255)},
        {"hsv green", QColor::fromHsv(120, 255, 255), "0x0000ff00", QColor(0, 255, 0)},
    };
    auto store = makeStore(PlistDict(), PlistDict());
    for (const auto& w : writes) {
        store->setColor(w.color, "TRColor", "TRMatch");
        EXPECT_EQ(store->stringForSection("TRColor", "TRMatch"), w.text) << w.name;
        const QColor back = store->colorForSection("TRColor", "TRMatch");
        // The alpha of the original colour is not restored: even the half-alpha and the
        // transparent colour read back opaque.
        EXPECT_EQ(back.alpha(), 255) << w.name;
        EXPECT_EQ(back.rgb(), w.readBack.rgb()) << w.name;
    }

    const QColor black(0, 0, 0);
    // Readable text has exactly ten characters with hexadecimal digits in its colour pairs; other
    // input gives black. The sign case matters because common number parsers accept "+f" as 15. In
    // "0x00ff8000" the pairs ff, 80 and 00 give 255, 128 and 0, while the first pair is ignored.
    const struct {
        const char* name;
        PlistValue text;
        QColor expected;
    } reads[] = {
        {"nothing", PlistValue(), black},
        {"empty", "", black},
        {"too short", "0x12", black},
        {"nine characters", "0x00ff000", black},
        {"not hexadecimal", "0x00gg0000", black},
        {"sign inside a pair", "0x00+f0000", black},
        {"a number", 255, black},
        {"orange", "0x00ff8000", QColor(255, 128, 0)},
        {"upper case", "0x00FF8000", QColor(255, 128, 0)},
        {"transparency ignored", "0xff0000ff", QColor(0, 0, 255)},
    };
    for (const auto& r : reads) {
        const QColor c = TRPreference::colorWithObject(r.text);
        EXPECT_EQ(c.rgba(), r.expected.rgba()) << r.name;
    }
}

TEST(TRPreference, ShiftJisStrings) {
    auto store = makeStore(PlistDict(), PlistDict());
    // The converted text counts its terminating zero in its size, as the comparison over
    // sjis.size() bytes and the check of the last byte below show.
    const std::string sjis = wb::text::unicode2sjis(u"日本語 text");
    store->setCString(sjis.c_str(), "TRRegistInfo", "TRCommentEdit");
    EXPECT_EQ(store->stringForSection("TRRegistInfo", "TRCommentEdit"),
              QStringLiteral(u"日本語 text"));
    const QByteArray back = store->cStringForSection("TRRegistInfo", "TRCommentEdit");
    EXPECT_EQ(back, QByteArray(sjis.data(), qsizetype(sjis.size())));
    EXPECT_EQ(back.back(), '\0');
    // A missing entry gives one zero byte, not an empty array, so the result can still be used as
    // a C string.
    EXPECT_EQ(store->cStringForSection("TRNone", "TRNone"), QByteArray(1, '\0'));
    store->setCString(nullptr, "TRRegistInfo", "TRCommentEdit");
    EXPECT_EQ(store->stringForSection("TRRegistInfo", "TRCommentEdit"), QString());
}

TEST(TRPreference, Fonts) {
    // This has to come first, because the font database needs a QGuiApplication.
    ensureGuiApplication();
    const QStringList families = QFontDatabase::families();
    // Taking the first family of an empty list would be invalid, so the test stops here if no font
    // is installed. Using whatever family comes first avoids depending on a particular font.
    ASSERT_FALSE(families.isEmpty());
    auto store = makeStore(PlistDict(), PlistDict());
    QFont font(families.first());
    // A fractional size shows that it is not stored as a whole number, and 17.5 is exact in
    // binary, so the comparison below holds.
    font.setPointSizeF(17.5);
    store->setFont(font, "TRFont", "TROriginal");
    const QFont back = store->fontForSection("TRFont", "TROriginal");
    EXPECT_EQ(back.family(), families.first());
    EXPECT_DOUBLE_EQ(back.pointSizeF(), 17.5);
    EXPECT_EQ(TRPreference::stringWithFont(font), families.first() + ", 17.5");

    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A font is kept as sub-entries, among them TRName and TRSize. Without a size the stored name
    // is not used either, and the system's general font is returned.
    store->removeObjectForSection("TRFont", "TROriginal", "TRSize");
    EXPECT_EQ(store->fontForSection("TRFont", "TROriginal"), general) << "size removed";
    // Stores the complete font again so that the next fallback is caused by the name alone.
    store->setFont(font, "TRFont", "TROriginal");
    store->setObject("No Such Font Family", "TRFont", "TROriginal", "TRName");
    EXPECT_EQ(store->fontForSection("TRFont", "TROriginal"), general) << "font not installed";

    // The boundary lies between 0x1049 and 0x1050. Below it the N before the weight is dropped, so
    // HiraMinProN-W3 becomes HiraMinPro-W3; from it on, or with no version, the name stays as
    // stored. Osaka is unchanged even on the older system.
    const struct {
        const char* name;
        std::optional<int> version;
        const char* stored;
        const char* used;
    } names[] = {
        {"older system", 0x1040, "HiraMinProN-W3", "HiraMinPro-W3"},
        {"older system", 0x1049, "HiraKakuStdN-W8", "HiraKakuStd-W8"},
        {"older system, other name", 0x1040, "Osaka", "Osaka"},
        {"10.5", 0x1050, "HiraMinProN-W3", "HiraMinProN-W3"},
        {"no version", std::nullopt, "HiraMinProN-W3", "HiraMinProN-W3"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(TRPreference::convertProNFontNameIfNeed(n.stored, n.version), n.used) << n.name;
    }
}

TEST(TRPreference, NumberedRecords) {
    // Number 02 is left out on purpose, to show how counting and removal treat a gap.
    PlistDict section{{"TRDic00", PlistDict()},
                      {"TRDic01", PlistDict()},
                      {"TRDic03", PlistDict()},
                      {"TRLearn", true}};
    // Numbers are padded to two digits, so 7 becomes 07 and 12 stays as it is.
    EXPECT_EQ(TRPreference::numberedEntry("TRDic", 7), "TRDic07");
    EXPECT_EQ(TRPreference::numberedEntry("TRDataBaseItemKind", 12), "TRDataBaseItemKind12");
    // Counting starts at 00 and ends at the first missing number: 00 and 01 are found, 02 is not,
    // so TRDic03 is not counted.
    EXPECT_EQ(TRPreference::countNumberedEntries(section, "TRDic"), 2) << "stops at the gap";
    EXPECT_EQ(TRPreference::countNumberedEntries(PlistValue("x"), "TRDic"), 0);
    // Removal ends at the same gap. TRDic00 and TRDic01 go, while TRDic03 and the unnumbered
    // TRLearn stay.
    TRPreference::removeNumberedEntries(section, "TRDic");
    EXPECT_EQ(section.keys(), (QStringList{"TRDic03", "TRLearn"}));
}
