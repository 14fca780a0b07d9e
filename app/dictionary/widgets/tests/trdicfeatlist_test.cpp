// The feature list window: the outline over the taxonomy and how a run ends.
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "test_app.h"

#include <functional>

#include "wb/dicsource/feat_tables.h"
#include "wb/dictionary/trdicfeatlist.h"
#include "wb/string_tables.h"

namespace {

// Searches depth first from the first top-level row and stops at one exact hit, so of several rows
// with the same label the first is returned. No hit gives an invalid index, which callers have to
// check.
QModelIndex find(QAbstractItemModel* model, const char* label) {
    const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, QString::fromUtf8(label), 1,
                                              Qt::MatchExactly | Qt::MatchRecursive);
    return hits.isEmpty() ? QModelIndex() : hits.first();
}

// Counts the rows below parent, not parent itself: a root row with three leaves gives 1 + 3 = 4
// when counted from the invalid index, and 3 when counted from the root row.
int countRows(QAbstractItemModel* model, const QModelIndex& parent) {
    int n = 0;
    for (int r = 0; r < model->rowCount(parent); ++r) n += 1 + countRows(model, model->index(r, 0, parent));
    return n;
}

TEST(FeatList, TheOutlineShowsTheWholeTaxonomyUnderOneRootRow) {
    app();
    TRFeatListModel model;
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex root = model.index(0, 0);
    EXPECT_EQ(model.data(root).toString(), wb::localizedString(QStringLiteral("DicReg"), QStringLiteral("Feat List")));
    EXPECT_EQ(model.rowCount(root), 3);
    EXPECT_EQ(countRows(&model, {}), featListNodeCount());
    const QModelIndex human = find(&model, "人間");
    ASSERT_TRUE(human.isValid());
    EXPECT_EQ(model.data(human.parent()).toString(), QString::fromUtf8("動物"));
    EXPECT_FALSE(model.hasChildren(human));
    EXPECT_FALSE(model.flags(human) & Qt::ItemIsEditable);
    EXPECT_EQ(model.parent(root), QModelIndex());
}

// Each way of ending a run, with what the list then answers.
TEST(FeatList, ARunEndsByOkDoubleClickCancelEscapeOrClosing) {
    app();
    TRDicFeatList& list = TRDicFeatList::sharedInstanse();
    ASSERT_NE(list.window(), nullptr);
    QTreeView* outline = list.outlineView();
    auto* buttons = list.window()->findChild<QDialogButtonBox*>();
    // A null label means the root row. The index is returned so that the double-click case can
    // emit the signal for the row it has just selected.
    auto select = [&](const char* label) {
        const QModelIndex at = label ? find(outline->model(), label) : outline->model()->index(0, 0);
        outline->setCurrentIndex(at);
        return at;
    };
    auto ok = [&] { buttons->button(QDialogButtonBox::Ok)->click(); };
    // The order of the cases matters. Escape and closing select nothing themselves and expect the
    // feature left by the cancel case, because the selection outlives a run.
    struct Case {
        const char* name;
        std::function<void()> act;
        int code;
        QString selected;
    } cases[] = {
        {"OK on a feature", [&] { select("人間"); ok(); }, TRDicFeatList::kOK, QString::fromUtf8("人間")},
        {"double click", [&] { emit outline->doubleClicked(select("乗り物")); }, TRDicFeatList::kOK,
         QString::fromUtf8("乗り物")},
        // OK on the root row does nothing; the run goes on to Cancel.
        {"root refused", [&] { select(nullptr); ok(); buttons->button(QDialogButtonBox::Cancel)->click(); },
         TRDicFeatList::kCancel, QString()},
        {"cancel", [&] { select("時刻"); buttons->button(QDialogButtonBox::Cancel)->click(); },
         TRDicFeatList::kCancel, QString::fromUtf8("時刻")},
        {"escape", [&] {
             // The key goes straight to the window, so the case does not depend on which widget
             // has the keyboard focus.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(list.window(), &key);
         }, TRDicFeatList::kCancel, QString::fromUtf8("時刻")},
        {"closed", [&] { list.window()->close(); }, TRDicFeatList::kAborted, QString::fromUtf8("時刻")},
    };
    for (const Case& c : cases) {
        bool expanded = false;
        // showDialog blocks until the run ends, so the action is queued first and fires inside the
        // dialog's event loop. An action that left the dialog open would hang the test, which is
        // why the refused root case also clicks Cancel. The captured locals stay alive because
        // showDialog returns before they go out of scope.
        QTimer::singleShot(0, list.window(), [&] {
            expanded = outline->isExpanded(find(outline->model(), "動物"));
            c.act();
        });
        EXPECT_EQ(list.showDialog(), c.code) << c.name;
        EXPECT_TRUE(expanded) << c.name;
        EXPECT_FALSE(list.window()->isVisible()) << c.name;
        // Read after the run has ended: the selection is answered whatever the end code was, and
        // the root row counts as no feature, giving an empty string.
        EXPECT_EQ(list.selectedFeatString(), c.selected) << c.name;
    }
}

}  // namespace
