/*
 * Tests the application preferences and the document preferences that sit on top of them, using
 * the shipped defaults. Each test first makes a FreshHome, then an application store over a
 * user-defaults store, then any documents over that application store. A document hands its style
 * to the application store in synchronize(), and later documents start from it there. Plist
 * dictionaries and arrays behave as shared handles, so many checks are about whether two holders
 * see the same data or separate copies.
 */
#include "wb/trdocpreference.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "settings_test_env.h"
#include "wb/settings_resources.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

namespace {

// The order of the array is kept, so a comparison checks the positions of the templates as well as
// which ones exist.
QStringList signatures(const PlistValue& database) {
    QStringList out;
    for (const PlistValue& t : database.toDict().value("TRTemplateArray").toArray())
        out.append(t.toDict().value("Signature").toString());
    return out;
}

}  // namespace

TEST(TRAppPreference, FirstLaunchSelectsTheNoStyleTemplate) {
    FreshHome home;
    TRAppPreference app(home.userDefaults());
    // Nothing is stored yet, so the reads that follow are answered by the defaults.
    EXPECT_TRUE(app.values()->isEmpty());
    const PlistValue database = app.objectForSection("TRStyleTemplateDatabase");
    ASSERT_TRUE(database.isDict());
    EXPECT_EQ(signatures(database),
              (QStringList{"NoStyle", "com.quintaris.workbench.style.Business",
                           "com.quintaris.workbench.style.Technical",
                           "com.quintaris.workbench.style.Casual"}));
    EXPECT_EQ(database.toDict().value("TRSelectedTemplateIndex").toInt(), 0);
    // A few defaults the rest of the program relies on.
    EXPECT_EQ(app.intForSection("TRSystem", "TRTimeout"), 30);
    EXPECT_TRUE(app.objectForSection("TRStyle", "TRDefault", "TRDictionaryEJ").isDict());
    // Colours are stored as "0x" and eight hexadecimal digits, ten characters in all; text of
    // another length reads as black.
    EXPECT_EQ(app.stringForSection("TRColor", "TRUserDicColor").size(), 10);
}

TEST(TRDocPreference, EveryUserTextOfTheOptionsHasAnEmptyShippedDefault) {
    // Default in the options pane puts each entry back from these defaults; a missing one would
    // be removed from the style instead.
    FreshHome home;
    TRAppPreference app(home.userDefaults());
    TRDocPreference doc(nullptr, app);
    const PlistDict shipped = doc.defaultObjectForSection("TRTranslateEJ").toDict();
    // The totals here and at the end are exact, so adding or removing an option in the shipped
    // defaults means adjusting them.
    EXPECT_EQ(shipped.size(), 82);
    int texts = 0;
    for (const QString& key : shipped.keys()) {
        if (!key.endsWith("_Text")) continue;
        ++texts;
        // Chopping the five characters of "_Text" leaves the key of the option the text belongs
        // to, which must have a default as well.
        EXPECT_TRUE(shipped.contains(key.chopped(5))) << key.toStdString();
        EXPECT_EQ(shipped.value(key), PlistValue(QString())) << key.toStdString();
    }
    EXPECT_EQ(texts, 28);
}

TEST(TRAppPreference, ValuesWrittenByOneRunAreReadByTheNext) {
    FreshHome home;
    const QString path = wb::UserDefaults::defaultPath(wb::EditionKind::EJ);
    EXPECT_TRUE(path.startsWith(home.path() + "/.config/")) << path.toStdString();
    // FreshHome has already built a store on this same path, so this also shows that constructing
    // one does not write the file.
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        // The scope ends the first store before the second one opens the file, as if the program
        // had been closed and started again.
        wb::UserDefaults defaults(path);
        TRAppPreference first(defaults);
        first.setInt(77, "TRSystem", "TRTimeout");
        first.setObject("engine.local", "TRSystem", "TRHostName");
        // An opaque colour has 00 as its first pair, followed by red, green and blue, so this one
        // is stored as 0x00010203.
        first.setColor(QColor(1, 2, 3), "TRColor", "TRMatch");
        ASSERT_TRUE(first.synchronize());
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "preferences are private to the user";

    wb::UserDefaults defaults(path);
    TRAppPreference second(defaults);
    EXPECT_EQ(second.intForSection("TRSystem", "TRTimeout"), 77);
    EXPECT_EQ(second.stringForSection("TRSystem", "TRHostName"), "engine.local");
    EXPECT_EQ(second.stringForSection("TRColor", "TRMatch"), "0x00010203");
    // TRSystem now has current entries of its own, yet an entry missing among them is still found
    // in the defaults.
    EXPECT_TRUE(second.boolForSection("TRSystem", "TRShowSplashWindow")) << "defaults still there";
}

TEST(TRAppPreference, DamagedOrMissingFilesStartEmpty) {
    FreshHome home;
    const QString path = wb::UserDefaults::defaultPath(wb::EditionKind::EJ);
    // Opening a file for writing does not create its folder, and in a fresh home that folder may
    // not exist.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text breaks off after a key, with no value and no closing tags, so it is not well-formed
    // XML.
    file.write("<?xml version=\"1.0\"?><plist><dict><key>TRPreference</key>");
    file.close();
    {
        wb::UserDefaults defaults(path);
        TRAppPreference app(defaults);
        EXPECT_TRUE(app.values()->isEmpty()) << "damaged user defaults";
    }

    QTemporaryDir noResources;
    // The override has to be in place while the store is constructed, because that is when the
    // defaults are loaded. It is cleared straight afterwards so that later tests find the shipped
    // resources again; the checks below still see no defaults.
    wb::setResourceOverrideDirectory(noResources.path());
    wb::UserDefaults defaults(path);
    TRAppPreference bare(defaults);
    wb::setResourceOverrideDirectory(QString());
    EXPECT_TRUE(bare.defaultValues()->isEmpty()) << "no defaults resource";
    EXPECT_TRUE(bare.objectForSection("TRStyleTemplateDatabase").isNull());
    EXPECT_EQ(bare.intForSection("TRSystem", "TRTimeout"), 0);
}

TEST(TRAppPreference, SnapshotIsIndependentOfTheStore) {
    FreshHome home;
    TRAppPreference app(home.userDefaults());
    app.setInt(1, "TRWebSearch", "TRUserInterfaceType");
    const std::unique_ptr<TRPreference> snapshot = app.snapshot();
    app.setInt(2, "TRWebSearch", "TRUserInterfaceType");
    // value() hands out the nested dictionary itself, so this changes the application's defaults
    // in place. The snapshot still reads true below, which requires its own copy of the defaults
    // as well as of the current values.
    app.defaultValues()->value("TRWebSearch").toDict().set("TRWebTranUseTMDB", false);
    EXPECT_EQ(snapshot->intForSection("TRWebSearch", "TRUserInterfaceType"), 1);
    EXPECT_TRUE(snapshot->boolForSection("TRWebSearch", "TRWebTranUseTMDB"));
    // The independence holds in the other direction too: a write to the snapshot does not reach
    // the application store.
    snapshot->setInt(3, "TRWebSearch", "TRUserInterfaceType");
    EXPECT_EQ(app.intForSection("TRWebSearch", "TRUserInterfaceType"), 2);
}

TEST(TRDocPreference, NewDocumentsStartFromTheLastStoredStyle) {
    FreshHome home;
    TRAppPreference app(home.userDefaults());
    const PlistValue defaultStyle = app.objectForSection("TRStyle", "TRDefault");

    TRDocPreference first(nullptr, app);
    EXPECT_EQ(*first.values(), defaultStyle.toDict()) << "before any document stored its style";
    EXPECT_EQ(*first.defaultValues(), defaultStyle.toDict());
    EXPECT_EQ(first.styleTemplateCount(), 4);

    first.setBool(false, "TRTranslateEJ", "TRDesumasu");
    first.changeStyleTemplateIndex(2);
    ASSERT_TRUE(first.synchronize());
    // TRCurrentStyle holds the name of the entry under TRStyle that new documents load, here
    // TRCustom.
    EXPECT_EQ(app.stringForSection("TRStyle", "TRCurrentStyle"), "TRCustom");
    // isSameAs tests identity, not equal content. Because the dictionary is shared, the later
    // setInt on the first document shows in the store without another synchronize().
    EXPECT_TRUE(app.objectForSection("TRStyle", "TRCustom").toDict().isSameAs(*first.values()))
        << "the document's own dictionary is stored";

    TRDocPreference second(nullptr, app);
    EXPECT_FALSE(second.boolForSection("TRTranslateEJ", "TRDesumasu")) << "loads TRCustom";
    EXPECT_EQ(second.selectedStyleTemplateIndex(), 2) << "same template database";
    // Only the current values come from the stored style; the document's defaults remain the
    // shipped style.
    EXPECT_EQ(*second.defaultValues(), defaultStyle.toDict());

    // Until another document stores its own, later changes of the first show in the store.
    first.setInt(3, "TRTranslateEJ", "TRCanTran");
    EXPECT_EQ(app.objectForSection("TRStyle", "TRCustom")
                  .toDict()
                  .value("TRTranslateEJ")
                  .toDict()
                  .value("TRCanTran")
                  .toInt(),
              3);
}

TEST(TRDocPreference, EmptyStyleDoesNotHideTheDefaultStyle) {
    FreshHome home;
    TRAppPreference app(home.userDefaults());
    TRDocPreference empty(nullptr, app);
    empty.setValues(PlistDict());
    ASSERT_TRUE(empty.synchronize());
    // synchronize() succeeds but records no current style for an empty dictionary, so the next
    // document falls back to TRDefault.
    EXPECT_TRUE(app.objectForSection("TRStyle", "TRCurrentStyle").isNull());
    EXPECT_TRUE(app.objectForSection("TRStyle", "TRDefault").toDict().contains("TRTranslateEJ"))
        << "default style data untouched";
    TRDocPreference next(nullptr, app);
    ASSERT_TRUE(next.values().has_value());
    EXPECT_TRUE(next.values()->contains("TRTranslateEJ"));
}

TEST(TRDocPreference, TemplateIndexes) {
    FreshHome home;
    TRAppPreference app(home.userDefaults());
    TRDocPreference doc(nullptr, app);
    const int count = doc.styleTemplateCount();
    ASSERT_EQ(count, 4);

    // Index 1 is set first so that a refused call can be told from one that resets the selection
    // to 0. With four templates the valid indexes are 0 to 3, so 4 and -1 are both refused.
    doc.changeStyleTemplateIndex(1);
    doc.changeStyleTemplateIndex(count);
    doc.selectStyleTemplateAtIndex(count);
    doc.selectStyleTemplateAtIndex(-1);
    EXPECT_EQ(doc.selectedStyleTemplateIndex(), 1) << "index equal to the count changes nothing";

    doc.selectStyleTemplateAtIndex(2);
    EXPECT_EQ(doc.selectedStyleTemplateIndex(), 2);
    // Selecting a template also puts its style data into the document's values.
    EXPECT_EQ(*doc.values(), *doc.styleDataAtIndex(2));
    // The template is a shared handle, so removing the entry here changes the document's own
    // database.
    doc.styleTemplateAtIndex(1)->remove("StyleData");
    doc.selectStyleTemplateAtIndex(1);
    EXPECT_EQ(doc.selectedStyleTemplateIndex(), 1);
    ASSERT_TRUE(doc.values().has_value());
    EXPECT_TRUE(doc.values()->isEmpty()) << "a template without style data leaves no values";
    // Selects a template that still has style data before the database is copied as the base for
    // the cases below.
    doc.selectStyleTemplateAtIndex(2);

    // Stored indexes that name no template fall back to the no-style template, moved to the
    // end here to tell it from index 0. Values read as numbers the usual way ("x" and absent
    // read as 0, a valid index).
    const PlistDict base = doc.styleTemplateDatabase()->deepCopy();
    {
        // The array is shared with base, so these edits change base directly. The no-style
        // template moves from index 0 to index 3 and the count stays 4.
        PlistArray templates = base.value("TRTemplateArray").toArray();
        const PlistValue noStyle = templates.at(0);
        templates.removeAt(0);
        templates.append(noStyle);
    }
    // The value 1 shifted left by 40 has 32 low bits of zero. Narrowing it to int before the range
    // check would turn it into the valid index 0, whereas the expected result is the fallback, 3.
    const struct {
        const char* name;
        PlistValue stored;
        int expected;
    } stored[] = {
        {"past the end", 99, 3},      {"equal to the count", 4, 3},
        {"negative", -5, 3},          {"not-found value", qint64(-1), 3},
        {"huge", qint64(1) << 40, 3}, {"a string", "x", 0},
        {"absent", PlistValue(), 0},  {"valid", 2, 2},
    };
    for (const auto& s : stored) {
        // Each case gets its own deep copy, so that neither the stored index nor the document's
        // use of the database carries over into base.
        PlistDict database = base.deepCopy();
        database.set("TRSelectedTemplateIndex", s.stored);
        doc.setStyleTemplateDatabase(database);
        EXPECT_EQ(doc.selectedStyleTemplateIndex(), s.expected) << s.name;
        EXPECT_TRUE(doc.selectedStyleTemplate().has_value()) << s.name;
    }

    // Without a template array the name list is empty and the selection has no value, although the
    // stored index is 0.
    doc.setStyleTemplateDatabase(PlistDict{{"TRSelectedTemplateIndex", 0}});
    EXPECT_TRUE(doc.styleTemplateNameArray().isEmpty());
    EXPECT_FALSE(doc.styleTemplateArray().has_value());
    EXPECT_FALSE(doc.selectedStyleTemplate().has_value());
}

TEST(TRDocPreference, Copies) {
    FreshHome home;
    TRAppPreference app(home.userDefaults());
    TRDocPreference doc(nullptr, app);
    auto shallow = doc.copy();
    auto deep = doc.mutableCopy();
    // copy() and mutableCopy() are used through the base type; the casts check that the objects
    // made are still document preferences.
    auto* shallowDoc = dynamic_cast<TRDocPreference*>(shallow.get());
    auto* deepDoc = dynamic_cast<TRDocPreference*>(deep.get());
    ASSERT_TRUE(shallowDoc && deepDoc);
    // The copy refers to the same application store rather than to one of its own, so that store
    // must outlive the copy.
    EXPECT_EQ(&shallowDoc->application(), &app);
    // Renames a template in place through the original. The shallow copy shares the nested
    // template and shows the new name; the deep copy keeps the old one.
    doc.styleTemplateArray()->at(0).toDict().set("StyleName", "Renamed");
    EXPECT_EQ(shallowDoc->styleTemplateNameArray().first(), "Renamed");
    EXPECT_NE(deepDoc->styleTemplateNameArray().first(), "Renamed");
}
