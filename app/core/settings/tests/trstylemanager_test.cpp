/*
 * Runs the style manager against documents and app preferences kept in a temporary home, and reads
 * the results back out of the plists. Plist dictionaries and arrays are shared handles: a template
 * built here is passed in, the manager edits it in place, and the same variable then shows the
 * outcome even though it is const. Where independence matters, the code takes a deepCopy. The
 * tests cover template order and selection, completion from the default style, dictionary and
 * translation memory lists, applying and syncing templates, and type classification.
 */
#include "wb/trstylemanager.h"

#include <gtest/gtest.h>

#include <QFile>

#include "settings_test_env.h"
#include "wb/edition.h"
#include "wb/settings_resources.h"
#include "wb/trdocpreference.h"

using wb::PlistArray;
using wb::PlistDict;
using wb::PlistValue;

namespace {

const QString kBusiness = "com.quintaris.workbench.style.Business";
const QString kTechnical = "com.quintaris.workbench.style.Technical";
const QString kCasual = "com.quintaris.workbench.style.Casual";

// Stands in for the installed dictionaries. A test fills records and the manager receives a deep
// copy, so whatever it does to the returned entries cannot alter the list the test set up.
class FakeDictionaries : public TRInitDicsProvider {
public:
    PlistArray allSortedInitDics() override { return records.deepCopy(); }
    PlistArray records;
};

// ASSERT_TRUE needs a void function and returns from this helper only. A failed open is reported
// as fatal, but the calling test carries on.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// The signature is derived from the name, so "Mine" gives "user-Mine", which the order and
// selection checks look for. The data dictionary is stored as passed, and the manager's edits are
// read back through StyleData.
PlistDict userTemplate(const QString& name, const PlistDict& data = PlistDict()) {
    return PlistDict{{"StyleName", name},
                     {"StyleType", "User"},
                     {"Signature", "user-" + name},
                     {"StyleData", data}};
}

// Copies deeply because callers change nested data, and a shared handle would carry that change
// into the preset itself. An unknown signature gives an empty dictionary.
PlistDict presetCopy(const QString& signature) {
    for (const PlistDict& p : TRStyleManager::systemStyleTemplates())
        if (p.value("Signature").toString() == signature) return p.deepCopy();
    return PlistDict();
}

// Keeps the array's order, so a position in this list is also the template's index in the
// document. A document without a template array gives an empty list.
QStringList signatures(const TRDocPreference& doc) {
    QStringList out;
    const PlistArray templates = doc.styleTemplateArray().value_or(PlistArray());
    for (const PlistValue& t : templates) out.append(t.toDict().value("Signature").toString());
    return out;
}

// Member order matters. The home has to exist before the app preferences open their file in it,
// the document refers to the app, and the manager takes the document and the provider's address.
// Destruction runs in reverse, so the home goes last.
struct Fixture {
    FreshHome home;
    TRAppPreference app{home.userDefaults()};
    TRDocPreference doc{nullptr, app};
    FakeDictionaries dictionaries;
    TRStyleManager manager{doc, &dictionaries};
};

}  // namespace

TEST(TRStyleManager, PresetsGoFirstAndTheSelectionIsKept) {
    // The index must follow its template through the reordering. "Mine" moves from 0 to 4, the
    // no-style template from 1 to 0, the foreign preset from 3 to 5, while Technical happens to
    // stay at 2.
    const struct {
        const char* name;
        int selectedBefore;  // in [user, NoStyle, Technical, foreign preset]
        QString selectedSignature;
    } cases[] = {
        {"user template selected", 0, "user-Mine"},
        {"no-style template selected", 1, "NoStyle"},
        {"preset selected", 2, kTechnical},
        {"foreign preset selected", 3, "elsewhere.preset"},
    };
    for (const auto& c : cases) {
        Fixture f;
        PlistDict technical = presetCopy(kTechnical);
        // Marks the stored preset with a value of its own, so that swapping in the shipped copy
        // would be noticed.
        technical.value("StyleData").toDict().ensureDict("TRTranslateEJ").set("TRSeparate", true);
        // Typed "System" like a preset, but its signature is not a shipped one. It therefore has
        // to stay among the remaining templates instead of joining the presets in front.
        const PlistDict foreign{{"StyleName", "Other"},
                                {"StyleType", "System"},
                                {"Signature", "elsewhere.preset"},
                                {"StyleData", PlistDict()}};
        f.doc.setStyleTemplateDatabase(
            PlistDict{{"TRTemplateArray",
                       PlistArray{userTemplate("Mine"), TRStyleManager::createNoStyleTemplate(),
                                  technical, foreign}},
                      {"TRSelectedTemplateIndex", c.selectedBefore}});
        f.manager.complementStyleTemplateDatabase();

        // Business and Casual were absent and get added. Templates that are neither no-style nor
        // shipped presets follow in their earlier relative order.
        EXPECT_EQ(signatures(f.doc), (QStringList{"NoStyle", kBusiness, kTechnical, kCasual,
                                                  "user-Mine", "elsewhere.preset"}))
            << c.name;
        // Compared by signature, since the index itself may change.
        EXPECT_EQ(f.doc.selectedStyleTemplate()->value("Signature").toString(), c.selectedSignature)
            << c.name;
        // Index 2 is Technical in the order checked above.
        EXPECT_TRUE(
            f.doc.styleDataAtIndex(2)->value("TRTranslateEJ").toDict().value("TRSeparate").toBool())
            << c.name << ": a preset in the document keeps its stored data";
    }
}

TEST(TRStyleManager, CompletionMergesOverTheDefaultStyle) {
    Fixture f;
    // One section overlaps the default style and one is unknown to it, which separates merging
    // from plain copying in either direction.
    const PlistDict mine =
        userTemplate("Mine", PlistDict{{"TRTranslateEJ", PlistDict{{"TRUpperCase", true}}},
                                       {"TRUnknownSection", PlistDict{{"x", 1}}}});
    f.manager.complementStyleDataWithTemplate(mine, false);
    const PlistDict data = mine.value("StyleData").toDict();
    const PlistDict defaults = f.app.defaultObjectForSection("TRStyle", "TRDefault").toDict();
    for (const QString& section : defaults.keys())
        EXPECT_TRUE(data.contains(section)) << section.toStdString();
    // The default style decides which sections exist, so a section it does not have is removed.
    EXPECT_FALSE(data.contains("TRUnknownSection"));
    // Merging goes down to single entries: the template's TRUpperCase survives while TRCanTran,
    // which it never set, comes from the default.
    const PlistDict translate = data.value("TRTranslateEJ").toDict();
    EXPECT_TRUE(translate.value("TRUpperCase").toBool()) << "own entry wins";
    EXPECT_EQ(translate.value("TRCanTran"), PlistValue(0)) << "default entry filled in";

    // Without a default style the template is left as it was rather than emptied.
    f.app.defaultValues()->value("TRStyle").toDict().remove("TRDefault");
    // A second template is needed because the first was already completed in place.
    const PlistDict other =
        userTemplate("Other", PlistDict{{"TRTranslateEJ", PlistDict{{"TRUpperCase", true}}},
                                        {"TRUnknownSection", PlistDict{{"x", 1}}}});
    f.manager.complementStyleDataWithTemplate(other, false);
    const PlistDict kept = other.value("StyleData").toDict();
    EXPECT_TRUE(kept.contains("TRUnknownSection"));
    // The exact key list shows that nothing was filled in from elsewhere.
    EXPECT_EQ(kept.value("TRTranslateEJ").toDict().keys(), QStringList{"TRUpperCase"});
}

TEST(TRStyleManager, DictionaryListsFollowTheInstallation) {
    wb::Edition::set(wb::EditionKind::EJ);
    Fixture f;
    // Fetched after the fixture, so that the folders are resolved while its temporary home is in
    // place.
    const TRWorkspace& ws = TRWorkspaceEJ::sharedWorkspace();
    const QString ownUser = ws.userFolderPath() + "/user.udc";
    const QString option = ws.optionDicFolderPath() + "/extra.key";
    const QString system = ws.sysFolderPath() + "/sys.dbs";
    // No file is made for this path and no installed record names it, so the entry has nothing to
    // match.
    const QString otherUsers = "/home/other/.local/share/Quintaris/Workbench/EJ/theirs.udc";
    touch(ownUser);
    touch(option);
    touch(system);
    auto record = [](const QString& path, int kind, bool use, const QString& color) {
        return PlistDict{{"TRPath", path}, {"TRKind", kind}, {"TRUse", use}, {"TRColor", color}};
    };
    // The colours and the use flags differ from those in the template below, so the result tells
    // which side each value came from.
    f.dictionaries.records =
        PlistArray{record(ownUser, 2, true, "0x000000c0"), record(option, 4, true, "0x00000000"),
                   record(system, 1, true, "0x00000000")};
    const PlistDict mine = userTemplate(
        "Mine", PlistDict{{"TRDictionaryEJ",
                           PlistDict{{"TRDic00", record(otherUsers, 3, true, "0x00aaaaaa")},
                                     {"TRDic01", record(ownUser, 2, false, "0x00112233")},
                                     {"TRDic02", record(system, 1, true, "0x0000ff00")},
                                     {"TRLearn", true}}}});
    // Edits the template held in the array, which is the same dictionary that mine refers to.
    f.manager.rebuildDictWithTemplateArray(PlistArray{mine}, false);

    const PlistDict list = mine.value("StyleData").toDict().value("TRDictionaryEJ").toDict();
    // The foreign entry at 00 goes, so the user's own dictionary moves from 01 to 00. The option
    // dictionary is inserted at 01, and the system dictionary ends at 02. The option record says
    // it is in use, yet a newly found dictionary is entered switched off.
    const struct {
        const char* key;
        QString path;
        bool use;
        QString color;
    } expected[] = {
        {"TRDic00", ownUser, false, "0x00112233"},  // the template's own choice, kept
        {"TRDic01", option, false, "0x00000000"},   // installed, never listed: added, not in use
        {"TRDic02", system, true, "0x0000ff00"},    // last, in use, in the template's colour
    };
    for (const auto& e : expected) {
        const PlistDict r = list.value(e.key).toDict();
        EXPECT_EQ(r.value("TRPath").toString(), e.path) << e.key;
        EXPECT_EQ(r.value("TRUse").toBool(), e.use) << e.key;
        EXPECT_EQ(r.value("TRColor").toString(), e.color) << e.key;
    }
    EXPECT_FALSE(list.contains("TRDic03")) << "another user's dictionary is dropped";
    EXPECT_TRUE(list.value("TRLearn").toBool()) << "other entries untouched";
}

TEST(TRStyleManager, TranslationMemoryListsMoveToTheCurrentFolders) {
    Fixture f;
    const TRWorkspace ws;
    const QString userCommon = ws.userCommonFolderPath();
    const QString commonDic = ws.commonDicFolderPath();
    // Only these two databases exist on disk. Whether an old entry can be moved or has to be
    // dropped depends on that.
    touch(userCommon + "/user.ty2");
    touch(commonDic + "/system.ty2");
    // Builds a section whose items carry two-digit suffixes, such as TRDataBaseItemPath00. Names
    // and comments contain the index, so a check can tell which original item ended up where.
    // TRStale is a key the rebuild should discard, unlike the open directory.
    auto section = [](const QList<std::pair<int, QString>>& items) {
        PlistDict s{{"TRDataBaseOpenDirectory", "/docs"}, {"TRStale", 1}};
        for (int i = 0; i < items.size(); ++i) {
            s.set(TRPreference::numberedEntry("TRDataBaseItemKind", i), items[i].first);
            s.set(TRPreference::numberedEntry("TRDataBaseItemName", i), QString("n%1").arg(i));
            s.set(TRPreference::numberedEntry("TRDataBaseItemComment", i), QString("c%1").arg(i));
            s.set(TRPreference::numberedEntry("TRDataBaseItemPath", i), items[i].second);
        }
        return s;
    };
    // Item 0 belongs to another user and an older folder, and maps to the current user's file.
    // Item 1 maps to the common dictionary folder. Both also change from .tyd to .ty2. Item 2 has
    // no counterpart under its file name, so the list ends after two items.
    const PlistDict moved = userTemplate(
        "Moved",
        PlistDict{
            {"TRDataBase",
             section({{2, "/home/other/.local/share/Quintaris/Old Line/Common/user.tyd"},
                      {0, "/old/place/system.tyd"},
                      {1, "/home/other/.local/share/Quintaris/Workbench/Common/gone.ty2"}})}});
    // Its single item cannot be found, which leaves the list empty and brings in the default
    // template's list.
    const PlistDict gone =
        userTemplate("Gone", PlistDict{{"TRDataBase", section({{1, "/nowhere/missing.ty2"}})}});
    f.manager.rebuildTransMemDBWithTemplateArray(PlistArray{moved, gone});

    const PlistDict m = moved.value("StyleData").toDict().value("TRDataBase").toDict();
    EXPECT_EQ(m.value("TRDataBaseItemPath00").toString(), userCommon + "/user.ty2")
        << "\"user.tyd\" of another user becomes the current user's \"user.ty2\"";
    EXPECT_EQ(m.value("TRDataBaseItemKind00").toInt(), 2);
    EXPECT_EQ(m.value("TRDataBaseItemName00").toString(), "n0");
    EXPECT_EQ(m.value("TRDataBaseItemPath01").toString(), commonDic + "/system.ty2");
    EXPECT_EQ(m.value("TRDataBaseItemComment01").toString(), "c1");
    EXPECT_FALSE(m.contains("TRDataBaseItemPath02")) << "a missing database is dropped";
    EXPECT_FALSE(m.contains("TRStale"));
    EXPECT_EQ(m.value("TRDataBaseOpenDirectory").toString(), "/docs");

    const PlistDict g = gone.value("StyleData").toDict().value("TRDataBase").toDict();
    EXPECT_EQ(g.value("TRDataBaseItemPath00").toString(),
              f.home.path() + "/.local/share/Quintaris/Workbench/Common/user.ty2")
        << "the default template's list";
    // Kind 2 comes with the default entry; the lost item had kind 1.
    EXPECT_EQ(g.value("TRDataBaseItemKind00").toInt(), 2);
    EXPECT_FALSE(g.contains("TRDataBaseItemPath01"));
}

TEST(TRStyleManager, TheDefaultTemplatesUserFileFollowsXdgDataHome) {
    Fixture f;
    const QString elsewhere = f.home.path() + "/elsewhere";
    // Declared after the fixture, so it overrides the data folder while the manager works and is
    // undone before the temporary home goes away.
    ScopedEnv dataHome("XDG_DATA_HOME", elsewhere.toUtf8());
    const PlistDict gone = userTemplate(
        "Gone",
        PlistDict{{"TRDataBase", PlistDict{{"TRDataBaseItemKind00", 1},
                                           {"TRDataBaseItemPath00", "/nowhere/missing.ty2"}}}});
    f.manager.rebuildTransMemDBWithTemplateArray(PlistArray{gone});
    const PlistDict g = gone.value("StyleData").toDict().value("TRDataBase").toDict();
    EXPECT_EQ(g.value("TRDataBaseItemPath00").toString(),
              elsewhere + "/Quintaris/Workbench/Common/user.ty2");
    // The manager's default list and the workspace must arrive at the same path, or the style
    // would point at a different file from the one in use.
    EXPECT_EQ(g.value("TRDataBaseItemPath00").toString(),
              TRWorkspace().userCommonFolderPath() + "/user.ty2")
        << "the user memory the translation-memory window creates at start-up";
}

TEST(TRStyleManager, DefaultsFollowTheTemplateKind) {
    Fixture f;
    f.manager.complementStyleTemplateDatabase();
    // Looked up by signature so the test does not depend on the preset's position. indexOf gives
    // -1 when it is missing, and the assertion stops before that could be applied.
    const int business = int(signatures(f.doc).indexOf(kBusiness));
    ASSERT_GE(business, 0);
    f.manager.applyStyleTemplateAtIndex(business);
    EXPECT_EQ(f.doc.selectedStyleTemplateIndex(), business);
    EXPECT_EQ(f.doc.stringForSection("TRTranslateJE", "TRDigitTranType"), "legal");

    // A pane's Default puts the preset's shipped value back, not the default template's.
    f.doc.setObject("spellout", "TRTranslateJE", "TRDigitTranType");
    f.doc.setDefaultObjectForSection("TRTranslateJE", "TRDigitTranType");
    EXPECT_EQ(f.doc.stringForSection("TRTranslateJE", "TRDigitTranType"), "legal");

    // A user template has no shipped values of its own, so its defaults give "auto" where the
    // Business preset gave "legal".
    const auto user = f.manager.makeDefaultValuesWithStyleTemplate(userTemplate("Mine"));
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->value("TRTranslateJE").toDict().value("TRDigitTranType").toString(), "auto");
    EXPECT_FALSE(f.manager.makeDefaultValuesWithStyleTemplate(std::nullopt).has_value());

    // An index that names no template changes nothing.
    const PlistDict before = f.doc.values()->deepCopy();
    // The count is one past the last valid index. The snapshot above is a deep copy because a
    // shared handle would change along with the working values and the comparison would then prove
    // nothing.
    f.manager.applyStyleTemplateAtIndex(f.doc.styleTemplateCount());
    EXPECT_EQ(f.doc.selectedStyleTemplateIndex(), business);
    EXPECT_EQ(*f.doc.values(), before);

    // The working values go back into the selected template.
    f.doc.setBool(true, "TRTranslateEJ", "TRNakaguro");
    f.manager.syncWorkStyleDataToCurTemplate();
    EXPECT_TRUE(
        f.doc.selectedStyleData()->value("TRTranslateEJ").toDict().value("TRNakaguro").toBool());
    // Changing the working value after the sync must leave the template at true. Had the sync
    // stored the working dictionary itself, this line would turn both to false.
    f.doc.setBool(false, "TRTranslateEJ", "TRNakaguro");
    EXPECT_TRUE(
        f.doc.selectedStyleData()->value("TRTranslateEJ").toDict().value("TRNakaguro").toBool())
        << "a copy was stored";
}

TEST(TRStyleManager, StyleTypes) {
    FreshHome home;
    const PlistDict foreign{{"StyleType", "System"}, {"Signature", "elsewhere.preset"}};
    // "System" splits in two by signature: one found in the preset list is a preset, any other is
    // foreign. A missing template and an unrecognised type both count as none.
    const struct {
        const char* name;
        std::optional<PlistDict> styleTemplate;
        int expected;
    } cases[] = {
        {"none", std::nullopt, TRStyleManager::kStyleTypeNone},
        {"no style", TRStyleManager::createNoStyleTemplate(), TRStyleManager::kStyleTypeNoStyle},
        {"shipped preset", presetCopy(kCasual), TRStyleManager::kStyleTypePreset},
        {"user", userTemplate("Mine"), TRStyleManager::kStyleTypeUser},
        {"foreign preset", foreign, TRStyleManager::kStyleTypeForeign},
        {"unknown type", PlistDict{{"StyleType", "Odd"}}, TRStyleManager::kStyleTypeNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRStyleManager::styleTypeWithStyleTemplate(c.styleTemplate), c.expected)
            << c.name;

    // Without the preset list every "System" template is foreign, and the no-style template
    // is still made.
    const PlistDict casual = presetCopy(kCasual);
    // An empty folder hides the shipped resources. The Casual copy is taken first, because
    // presetCopy would find nothing while the override is active.
    QTemporaryDir empty;
    wb::setResourceOverrideDirectory(empty.path());
    const int withoutList = TRStyleManager::styleTypeWithStyleTemplate(casual);
    const PlistDict database = TRStyleManager::createPresetStyleTemplateDatabase();
    // The override is global, so it is lifted as soon as both results are captured and before they
    // are judged.
    wb::setResourceOverrideDirectory(QString());
    EXPECT_EQ(withoutList, TRStyleManager::kStyleTypeForeign);
    // The one remaining entry is the no-style template, which does not come from the preset list.
    EXPECT_EQ(database.value("TRTemplateArray").toArray().size(), 1);
    EXPECT_EQ(TRStyleManager::systemStyleTemplates().size(), 3) << "read again afterwards";
}

TEST(TRStyleManager, ANewStyleWithoutAListOfItsOwnGetsTheInstalledDictionaries) {
    Fixture f;
    const QString sys = f.home.path() + "/sys.dbs";
    QFile file(sys);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The record is marked as not in use, so the true found below must have been set while the new
    // style was made.
    f.dictionaries.records = PlistArray{PlistDict{{"TRPath", sys}, {"TRKind", 1}, {"TRDicID", "01"},
                                                  {"TRColor", "0x00000000"}, {"TRUse", false}}};
    const PlistDict made = f.manager.makeNewStyleTemplate(false);
    const PlistDict first = made.value("StyleData").toDict().value("TRDictionaryEJ").toDict()
                                .value("TRDic00").toDict();
    EXPECT_EQ(first.value("TRPath").toString(), sys);
    EXPECT_TRUE(first.value("TRUse").toBool());
    // Nothing installed: the template is left without a list.
    f.dictionaries.records = PlistArray{};
    // Made separately after the provider is emptied; the earlier template keeps the list it was
    // given.
    const PlistDict bare = f.manager.makeNewStyleTemplate(false);
    EXPECT_FALSE(bare.value("StyleData").toDict().value("TRDictionaryEJ").toDict().contains("TRDic00"));
}
