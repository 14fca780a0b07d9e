#pragma once
// The menus of a document window, built from one description: each item names its selector
// (the command's name, "undo:", "copy:" ...) and tag, and is found by tag. The items reach a
// responder by selector; the responder answers whether it can perform one (validation, run
// over every item when its menu opens and after each command) and performs it. A selector no
// responder answers is disabled.
//
// Thread safety: main thread only.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace wb::editor {

struct TUMenuItemSpec {
    QString title;     // the item's title (translatable text of ours)
    QString selector;  // empty: a separator, or a submenu when `submenu` is set
    int tag = 0;
    QKeySequence shortcut;
    // A submenu (its menu action carries the tag both as property "tag" and as data, the way
    // the document finds its File submenus). Empty items: a submenu that another part fills
    // (its items carry their selector as property "action" and their tag as data).
    std::vector<TUMenuItemSpec> submenu = {};
    bool isSubmenu = false;
};

struct TUMenuSpec {
    QString title;
    int tag = 0;
    QList<TUMenuItemSpec> items;
};

// What answers the menus' selectors.
class TUMenuResponder {
public:
    virtual ~TUMenuResponder() = default;
    // Whether the selector (of the item with the tag and title) is enabled now (false for one
    // the responder does not know). Some items are told apart by their localized title alone.
    virtual bool validateMenuItem(const QString& selector, int tag = 0, const QString& title = {}) const = 0;
    // Performs it; false when the responder does not know it.
    virtual bool performMenuItem(const QString& selector, int tag = 0) = 0;
    // Window and toolbar: the item's title and check mark after it was enabled.
    virtual void decorateMenuItem(QAction& /*item*/) const {}
};

// The document window's menus: File 13 (with the submenus Save Text 9 and Mail 10, which the
// document fills for its edit mode), Edit 2 (Undo 99, Redo 100, Cut 101 ..., the Find submenu
// 99), Translate 3 (the translation driver's tags), Phrase 4 (mark a phrase of kind 1..8: tags
// 100..107), Word 5, Lock 8, View 10.
QList<TUMenuSpec> TUDocumentMenuSpecs();

// Fills the bar from the description; every action carries its selector (QAction::data) and
// tag (property "tag"). Opening a menu validates its items; a triggered item is performed and
// the whole bar validated again.
void TUBuildMenus(QMenuBar& bar, const QList<TUMenuSpec>& specs, TUMenuResponder& responder);
// Runs the validation pass over every item of the bar.
void TUValidateMenus(QMenuBar& bar, const TUMenuResponder& responder);
// The item with the tag in the menu with the tag; null when none.
QAction* TUMenuItemWithTag(QMenuBar& bar, int menuTag, int itemTag);
// The bar's menu with the tag; null when none.
QMenu* TUMenuWithTag(QMenuBar& bar, int menuTag);
// The submenu with the tag in the menu with the tag; null when none.
QMenu* TUSubmenuWithTag(QMenuBar& bar, int menuTag, int submenuTag);
// An item's selector and tag: those of the description, or, for the items another part fills
// in (property "action"), that property and the data.
QString TUMenuItemSelector(const QAction& item);
int TUMenuItemTag(const QAction& item);

// ---- Application shell: the application's menus in every window ----
// TUBuildMenus hands each bar to the installer once the window's own menus are built; the
// application adds its menus and items (marked with the property "wbApplicationItem", which
// the window's validation pass leaves to the application). Empty: nothing is added.
void TUSetApplicationMenuInstaller(std::function<void(QMenuBar&)> installer);
void TUInstallApplicationMenus(QMenuBar& bar);

}  // namespace wb::editor
