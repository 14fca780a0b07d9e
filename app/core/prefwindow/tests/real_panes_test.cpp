// The document window with the pane plug-ins as built, over the shipped resources: each pane
// round-trips its own sections through OK, Cancel and Default, in both editions; the database
// pane its list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "wb/alert.h"
#include "wb/edition.h"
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

// Every check box toggled, every slider moved, every unchosen radio cell chosen.
void changeEveryControl(QWidget* view) {
    for (QCheckBox* box : view->findChildren<QCheckBox*>()) box->click();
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
};

}  // namespace

TEST(RealPanes, EachPaneRoundTripsItsSection) {
    const PaneCase cases[] = {
        {"PageOutputMethod", "TRTranslateGenerateMethod", {}},
        {"PageLookupMode", "TRSearchMode", {}},
        {"PageEntryMeta", "TRRegistInfo", {"TRMakePersonEdit", "TRDateEdit", "TRDocNameEdit"}},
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
