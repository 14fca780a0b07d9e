// The document window with the pane plug-ins as built, over the shipped resources: each pane
// round-trips its own sections through OK, Cancel and Default, in both editions; the database
// pane its list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <optional>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/panes/colorwell.h"
#include "wb/panes/trprefpane.h"
#include "wb/plist_xml.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trapppreference.h"
#include "wb/trdocpreference.h"
#include "wb/user_defaults.h"

namespace {

// The shipped defaults of a document's style, read from the resource file itself.
wb::PlistDict shippedStyle() {
    const wb::PlistValue root = wb::readPlistFile(qEnvironmentVariable("WB_SOURCE_DIR") +
                                                  QStringLiteral("/resources/PrefDefaultValues.plist"));
    return root.toDict().value("TRStyle").toDict().value("TRDefault").toDict();
}

// Every check box toggled, every slider moved, every unchosen radio cell chosen, every pop-up
// moved to another item, every colour well given a colour of its own.
void changeEveryControl(QWidget* view) {
    for (QCheckBox* box : view->findChildren<QCheckBox*>()) box->click();
    for (QComboBox* popup : view->findChildren<QComboBox*>()) {
        if (popup->count() > 1) popup->setCurrentIndex(popup->currentIndex() == 1 ? 0 : 1);
    }
    int shade = 0;
    for (ColorWell* well : view->findChildren<ColorWell*>()) well->takeColor(QColor(1, 2, ++shade));
    for (QSlider* slider : view->findChildren<QSlider*>()) {
        slider->setValue(slider->value() == slider->maximum() ? slider->minimum() : slider->maximum());
    }
    for (QRadioButton* cell : view->findChildren<QRadioButton*>()) {
        if (!cell->isChecked()) {
            cell->click();
            break;
        }
    }
}

// The top-level keys whose values differ. The registration date is left out: with its box on it
// is the time the window was shown, which each OK stores.
QStringList changedSections(wb::PlistDict a, wb::PlistDict b) {
    a = a.deepCopy();
    b = b.deepCopy();
    for (wb::PlistDict* d : {&a, &b}) {
        if (d->value("TRRegistInfo").isDict()) d->value("TRRegistInfo").toDict().remove("TRDateEdit");
    }
    QStringList keys = a.keys();
    for (const QString& k : b.keys())
        if (!keys.contains(k)) keys.append(k);
    QStringList changed;
    for (const QString& k : keys)
        if (!(a.value(k) == b.value(k))) changed.append(k);
    return changed;
}

struct PaneCase {
    const char* label;
    QString section;
    QStringList keptByDefault;  // entries Default leaves as they are
    std::optional<wb::EditionKind> only = std::nullopt;  // the edition whose window has the pane
};

}  // namespace

TEST(RealPanes, EachPaneRoundTripsItsSection) {
    const PaneCase cases[] = {
        {"PageOutputMethod", "TRTranslateGenerateMethod", {}},
        {"PageLookupMode", "TRSearchMode", {}},
        {"PageEntryMeta", "TRRegistInfo", {"TRMakePersonEdit", "TRDateEdit", "TRDocNameEdit"}},
        {"PageRenderEJ", "TRTranslateEJ", {}, wb::EditionKind::EJ},
        {"PageRenderJE", "TRTranslateJE", {}, wb::EditionKind::JE},
        // Without a dictionary manager (a document of no engine) the list itself is left alone.
        {"PageLexiconEJ", "TRDictionaryEJ", {}, wb::EditionKind::EJ},
        {"PageLexiconJE", "TRDictionaryJE", {}, wb::EditionKind::JE},
    };
    const wb::PlistDict shipped = shippedStyle();
    for (wb::EditionKind edition : {wb::EditionKind::EJ, wb::EditionKind::JE}) {
        wb::Edition::set(edition);
        QTemporaryDir dir;
        wb::UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
        TRAppPreference app(defaults);
        TRDocPreference pref(nullptr, app);
        wb::prefs::TRDocPrefController controller(pref);
        wb::ScriptedAlerts alerts;
        // The registration pane stores what it shows in place of its boxes' values (the user's
        // name, the window's title) at every OK: settled once before the comparisons.
        controller.showWindow(nullptr, QString());
        controller.okButton()->click();
        for (const PaneCase& c : cases) {
            const QString label = QString::fromLatin1(c.label);
            SCOPED_TRACE(label.toStdString() + " " + wb::Edition::suffix().toStdString());
            TRPrefPane* pane =
                static_cast<wb::prefs::TRPreferenceController&>(controller).prefPaneWithDescription("TR" + label);
            if (c.only && *c.only != edition) {
                EXPECT_EQ(pane, nullptr);
                continue;
            }
            ASSERT_NE(pane, nullptr);

            // OK stores the changes, in the pane's section only; shown again, they stay.
            controller.showWindow(nullptr, label);
            ASSERT_EQ(controller.paneAt(controller.tabView()->currentIndex()), pane);
            const wb::PlistDict atOpen = pref.values()->deepCopy();
            changeEveryControl(pane->view());
            controller.okButton()->click();
            const wb::PlistDict afterOK = pref.values()->deepCopy();
            EXPECT_EQ(changedSections(atOpen, afterOK), QStringList{c.section});
            controller.showWindow(nullptr, label);
            controller.okButton()->click();
            EXPECT_TRUE(changedSections(afterOK, *pref.values()).isEmpty());

            // Cancel after changes: the values at open.
            controller.showWindow(nullptr, label);
            const wb::PlistDict atSecondOpen = pref.values()->deepCopy();
            changeEveryControl(pane->view());
            pane->ok();
            controller.cancelButton()->click();
            EXPECT_EQ(*pref.values(), atSecondOpen);

            // Default and Cancel: nothing changes; Default and OK: the shipped section.
            controller.showWindow(nullptr, label);
            const wb::PlistDict atThirdOpen = pref.values()->deepCopy();
            controller.initButton()->click();
            controller.cancelButton()->click();
            EXPECT_EQ(*pref.values(), atThirdOpen);
            controller.showWindow(nullptr, label);
            controller.initButton()->click();
            controller.okButton()->click();
            EXPECT_EQ(changedSections(atThirdOpen, *pref.values()), QStringList{c.section});
            const wb::PlistDict stored = pref.objectForSection(c.section).toDict();
            const wb::PlistDict expected = shipped.value(c.section).toDict();
            for (const QString& entry : expected.keys()) {
                if (c.keptByDefault.contains(entry)) continue;
                EXPECT_EQ(stored.value(entry), expected.value(entry)) << entry.toStdString();
            }
        }
    }
    wb::Edition::set(wb::EditionKind::EJ);
}

TEST(RealPanes, TheDatabasePaneRoundTripsItsList) {
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    wb::UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    TRAppPreference app(defaults);
    TRDocPreference pref(nullptr, app);
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("m%1.ty2").arg(i));
        ASSERT_EQ(wb::tmwindow::createNewDataBase(path, QStringLiteral("m%1").arg(i), QString()), 0);
        pref.setObject(wb::PlistValue(path), "TRDataBase", QStringLiteral("TRDataBaseItemPath0%1").arg(i));
        pref.setInt(2 - i, "TRDataBase", QStringLiteral("TRDataBaseItemKind0%1").arg(i));
    }
    wb::prefs::TRDocPrefController controller(pref);
    wb::ScriptedAlerts alerts;
    const QString label = QStringLiteral("PageMemoryStore");
    TRPrefPane* pane =
        static_cast<wb::prefs::TRPreferenceController&>(controller).prefPaneWithDescription("TR" + label);
    ASSERT_NE(pane, nullptr);
    // The registration pane stores what it shows at every OK: settled once first.
    controller.showWindow(nullptr, QString());
    controller.okButton()->click();
    const auto clickDown = [&] {
        auto* table = pane->view()->findChild<QTableWidget*>(QStringLiteral("dbTableView"));
        ASSERT_NE(table, nullptr);
        table->setCurrentCell(0, 0);
        auto* down = pane->view()->findChild<QPushButton*>(QStringLiteral("downBtn"));
        ASSERT_NE(down, nullptr);
        down->click();
    };
    // Moved down, then Cancel: the store as it was. Moved down, then OK: only the list changed.
    for (bool ok : {false, true}) {
        controller.showWindow(nullptr, label);
        const wb::PlistDict atOpen = pref.values()->deepCopy();
        clickDown();
        (ok ? controller.okButton() : controller.cancelButton())->click();
        if (!ok) {
            EXPECT_EQ(*pref.values(), atOpen);
            continue;
        }
        EXPECT_EQ(changedSections(atOpen, *pref.values()), QStringList{"TRDataBase"});
        EXPECT_EQ(pref.stringForSection("TRDataBase", "TRDataBaseItemPath00"), dir.filePath("m1.ty2"));
        EXPECT_EQ(pref.intForSection("TRDataBase", "TRDataBaseItemKind01"), 2);
    }
    EXPECT_TRUE(alerts.shown().isEmpty());
    qunsetenv("XDG_DATA_HOME");
}

// The application window with its two pane plug-ins, in both editions: OK stores the shown values
// in the panes' sections only and writes the user defaults; Cancel gives back the values at open
// and writes nothing; Default then OK the shipped values of the panes' entries.
TEST(RealPanes, TheApplicationPanesRoundTripTheirSections) {
    const wb::PlistDict shipped =
        wb::readPlistFile(qEnvironmentVariable("WB_SOURCE_DIR") + QStringLiteral("/resources/PrefDefaultValues.plist"))
            .toDict();
    struct AppCase {
        const char* label;
        QStringList sections;
    };
    for (wb::EditionKind edition : {wb::EditionKind::EJ, wb::EditionKind::JE}) {
        wb::Edition::set(edition);
        const AppCase cases[] = {
            {"PageFontsColors", {"TRFont", "TRColor"}},
            {"PageLookFeel", edition == wb::EditionKind::JE
                                 ? QStringList{"TRAppearance", "TRSystem", "TRWorkSpace", "TRRodevura", "TRWebSearch"}
                                 : QStringList{"TRAppearance", "TRSystem", "TRWorkSpace", "TRWebSearch"}},
        };
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("defaults.plist"));
        wb::UserDefaults defaults(file);
        TRAppPreference app(defaults);
        wb::prefs::TRAppPrefController controller(&app);
        ASSERT_EQ(controller.paneCount(), 2);
        for (const AppCase& c : cases) {
            const QString label = QString::fromLatin1(c.label);
            SCOPED_TRACE(label.toStdString() + " " + wb::Edition::suffix().toStdString());
            TRPrefPane* pane = controller.prefPaneWithDescription("TR" + label);
            ASSERT_NE(pane, nullptr);
            // The effective values (stored, else the defaults) of some sections.
            const auto effective = [&](const QStringList& names) {
                QMap<QString, wb::PlistValue> values;
                for (const QString& section : names) {
                    for (const QString& entry : shipped.value(section).toDict().keys())
                        values.insert(section + "/" + entry, deepCopyValue(app.objectForSection(section, entry)));
                }
                return values;
            };
            const auto sections = [&] { return effective(c.sections); };
            QStringList otherSections = shipped.keys();
            for (const QString& section : c.sections) otherSections.removeAll(section);
            const auto others = [&] { return effective(otherSections); };

            controller.showWindow(label);
            ASSERT_EQ(controller.paneAt(controller.tabView()->currentIndex()), pane);
            const QMap<QString, wb::PlistValue> atOpen = sections();
            const QMap<QString, wb::PlistValue> othersAtOpen = others();
            changeEveryControl(pane->view());
            controller.okButton()->click();
            EXPECT_NE(sections(), atOpen);
            EXPECT_EQ(others(), othersAtOpen);
            EXPECT_TRUE(QFile::exists(file));
            const QMap<QString, wb::PlistValue> afterOK = sections();
            controller.showWindow(label);
            controller.okButton()->click();
            EXPECT_EQ(sections(), afterOK);

            // Cancel after changes: the values at open, and the file as it was.
            controller.showWindow(label);
            const wb::PlistDict atSecondOpen = app.values()->deepCopy();
            QFile::remove(file);
            changeEveryControl(pane->view());
            pane->ok();
            controller.cancelButton()->click();
            EXPECT_EQ(*app.values(), atSecondOpen);
            EXPECT_FALSE(QFile::exists(file));

            // Default and OK: every entry of the sections at its shipped value.
            controller.showWindow(label);
            controller.initButton()->click();
            controller.okButton()->click();
            for (const QString& section : c.sections) {
                const wb::PlistDict expected = shipped.value(section).toDict();
                for (const QString& entry : expected.keys()) {
                    EXPECT_EQ(app.objectForSection(section, entry), expected.value(entry))
                        << section.toStdString() << " " << entry.toStdString();
                }
            }
        }
    }
    wb::Edition::set(wb::EditionKind::EJ);
}

// The shared font panel's changes reach the pane whose font button was pressed, through the
// window that hosts it.
TEST(RealPanes, TheFontPanelReachesTheFontsPaneThroughItsWindow) {
    QTemporaryDir dir;
    wb::UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    TRAppPreference app(defaults);
    wb::prefs::TRAppPrefController controller(&app);
    controller.showWindow(QStringLiteral("PageFontsColors"));
    TRPrefPane* pane = controller.prefPaneWithDescription(QStringLiteral("TRPageFontsColors"));
    ASSERT_NE(pane, nullptr);
    auto* translationButton = pane->view()->findChild<QPushButton*>(QStringLiteral("fontButton1"));
    ASSERT_NE(translationButton, nullptr);
    translationButton->click();
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(23);
    TRPrefPane::sharedFontPanel()->setCurrentFont(font);
    controller.okButton()->click();
    EXPECT_EQ(app.objectForSection("TRFont", "TRTranslate", "TRSize"), wb::PlistValue(23.0));
    EXPECT_NE(app.objectForSection("TRFont", "TROriginal", "TRSize"), wb::PlistValue(23.0));
}
