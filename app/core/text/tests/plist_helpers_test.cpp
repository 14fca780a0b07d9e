/*
 * Checks that deep copies share no nested container with their original, and in which order
 * localizedStringForClass asks the plug-in's and the application's tables. The second test writes
 * real property lists to temporary folders and points the process-wide StringTables at one of
 * them, so it has to put the folder setting back at its end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "wb/localized.h"
#include "wb/plist_xml.h"
#include "wb/plistcopy.h"
#include "wb/string_tables.h"

TEST(PlistCopy, CopiesAreIndependentAtEveryLevel) {
    wb::PlistDict inner{{"k", 1}};
    wb::PlistArray list{inner, "text"};
    wb::PlistDict root{{"list", list}, {"n", 2}};

    wb::PlistDict copy = MakeMutableDictionaryCopy(root);
    EXPECT_EQ(copy, root);
    // value, toArray and toDict hand out shared handles, so these calls change the copy in place.
    // If the copy still shared inner, its "k" would now read 5, and list would hold 3 items.
    copy.value("list").toArray().at(0).toDict().set("k", 5);
    copy.value("list").toArray().append(3);
    EXPECT_EQ(inner.value("k").toInt(), 1);
    EXPECT_EQ(list.size(), 2);

    wb::PlistArray arrayCopy = MakeMutableArrayCopy(list);
    arrayCopy.at(0).toDict().set("k", 9);
    EXPECT_EQ(inner.value("k").toInt(), 1);

    const wb::PlistValue viaValue = MakeMutablePlistCopy(root);
    ASSERT_TRUE(viaValue.isDict());
    // Equality would not show a copy; isSameAs asks whether both are the same object.
    EXPECT_FALSE(viaValue.toDict().isSameAs(root));
    EXPECT_EQ(MakeMutablePlistCopy(wb::PlistValue("s")), wb::PlistValue("s"));
}

TEST(LocalizedStringForClass, PluginTableFirstThenTheApplications) {
    QTemporaryDir app;
    // Tables are cached by path, so a fresh folder keeps earlier reads from answering.
    QTemporaryDir plugin;
    ASSERT_TRUE(app.isValid() && plugin.isValid());
    ASSERT_TRUE(wb::writePlistFile(app.filePath("Message.plist"),
                                   wb::PlistDict{{"Hello", "Hello from the application"}}));
    ASSERT_TRUE(
        wb::writePlistFile(plugin.filePath("Pane.plist"), wb::PlistDict{{"Title", "Pane title"}}));
    wb::StringTables::setFolder(app.path());
    wb::StringTables::setLanguages({});

    struct Case {
        const char* name;
        QString bundle;
        QString key;
        QString table;
        QString expected;
    };
    // The two misses differ: a plug-in table without the key gives the key back, the application's
    // gives an empty string.
    const Case cases[] = {
        {"plug-in table has the key", plugin.path(), "Title", "Pane", "Pane title"},
        {"plug-in table lacks the key", plugin.path(), "Other", "Pane", "Other"},
        {"plug-in has no such table", plugin.path(), "Hello", "Message",
         "Hello from the application"},
        {"application code", QString(), "Hello", "Message", "Hello from the application"},
        {"application table lacks the key", QString(), "Missing", "Message", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizedStringForClass(c.bundle, c.key, c.table), c.expected) << c.name;
    }
    wb::StringTables::setFolder(QString());
}
