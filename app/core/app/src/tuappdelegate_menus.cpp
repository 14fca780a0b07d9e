// TUAppDelegate: the application's menus in every window's bar (one description, found by
// tag), their adaptation at launch (setupMenus) and their validation.
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "wb/app/main_window.h"
#include "wb/app/tuappdelegate.h"
#include "wb/edition.h"
#include "wb/editor/tumenus.h"
#include "wb/plist.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trprogress.h"
#include "wb/trdocpreference.h"
#include "wb/tudocument.h"

namespace wb {

namespace {

using editor::TUMenuItemSpec;
using editor::TUMenuSpec;

// Marks what the delegate answers: the window's own validation pass leaves these alone.
constexpr char kAppItem[] = "wbApplicationItem";
// The tag sits in a dynamic property because QAction::data() already carries the selector. Lookups
// test isValid() first: an action without the property would otherwise read as 0, which is the
// application menu's own tag.
constexpr char kTag[] = "tag";

QString tr(const char* text) { return QObject::tr(text); }

// The application's menus. Items of the Edit (2) and Translate (3) menus are submenus, added
// below; the others are whole menus, merged into a menu of the same tag when the bar has one.
QList<TUMenuSpec> applicationMenuSpecs() {
    // An entry gives title, tag and items; an item gives title, selector, tag and shortcut. An
    // empty selector becomes a separator in installMenus. Tags need not be unique: both commands
    // that register pairs in bulk carry 612, so the selector tells them apart.
    return {
        {Edition::programName(), 0,
         {
             {tr("About"), QStringLiteral("showAboutPanel:"), 1, {}},
             {QString(), QString(), 0, {}},
             {tr("Preferences..."), QStringLiteral("showAppPreference:"), 2, QKeySequence::Preferences},
             {tr("Network Setup..."), QStringLiteral("showRelayne:"), 3, {}},
             {tr("Check for Updates..."), QStringLiteral("checkVersionUpdate:"), 4, {}},
             {QString(), QString(), 0, {}},
             {tr("Hide"), QStringLiteral("hide:"), 5, {}},
             {tr("Quit"), QStringLiteral("terminate:"), 6, QKeySequence::Quit},
         }},
        {tr("&Translation Memory"), 6,
         {
             {tr("Show Translation Memory"), QStringLiteral("tmShowTransMem:"), 601, {}},
             {QString(), QString(), 0, {}},
             {tr("Similar Search"), QStringLiteral("tmLikeSearch:"), 602, {}},
             {tr("Keyword Search"), QStringLiteral("tmKeywordSearch:"), 603, {}},
             {tr("Pattern Search"), QStringLiteral("tmSentenceAgreeSearch:"), 604, {}},
             {tr("Exact Search"), QStringLiteral("tmPerfectAgreeSearch:"), 605, {}},
             {tr("Stop Search"), QStringLiteral("tmStop:"), 606, {}},
             {QString(), QString(), 0, {}},
             {tr("Apply"), QStringLiteral("tmDecision:"), 607, {}},
             {tr("Machine Translation"), QStringLiteral("tmTranslate:"), 608, {}},
             {tr("Set Tag"), QStringLiteral("tmTagSet:"), 609, {}},
             {tr("Remove Tag"), QStringLiteral("tmTagDelete:"), 610, {}},
             {tr("Register"), QStringLiteral("tmRegist:"), 611, {}},
             {tr("Delete"), QStringLiteral("tmDelete:"), 615, {}},
             {QString(), QString(), 0, {}},
             {tr("Register Locked Pairs"), QStringLiteral("tmAllLockRegist:"), 612, {}},
             {tr("Register Bookmarked Pairs"), QStringLiteral("tmAllBookmarkRegist:"), 612, {}},
             {tr("Export..."), QStringLiteral("tmShowExportWindow:"), 613, {}},
             {tr("Import..."), QStringLiteral("tmShowImportWindow:"), 614, {}},
         }},
        {tr("T&ool"), 7,
         {
             {tr("Lexbench"), QStringLiteral("showLexbench:"), 701, {}},
             {tr("Dictionary Reference"), QStringLiteral("showDicReference:"), 704, {}},
             {tr("Batch Translation"), QStringLiteral("showSerialTransWindow:"), 702, {}},
             {tr("Add Files to Batch Translation..."), QStringLiteral("addSerialTransFile:"), 703, {}},
             {tr("Multi-file Search"), QStringLiteral("showSweepfindWindow:"), 709, {}},
         }},
        {tr("&View"), 10,
         {
             {tr("Show BookmarkPalette"), QStringLiteral("showHideBookmarkPalette:"), 1001, {}},
         }},
    };
}

// Looks at the bar's direct menus and not inside them; submenuWithTag searches deeper. The first
// match wins, and null means the bar has no such menu.
QMenu* topMenuWithTag(QMenuBar& bar, int tag) {
    for (QAction* a : bar.actions())
        if (a->menu() && a->property(kTag).isValid() && a->property(kTag).toInt() == tag)
            return a->menu();
    return nullptr;
}

// The bar's menu with the tag, or a new one (the application menu first, others last).
QMenu* ensureMenu(QMenuBar& bar, int tag, const QString& title) {
    // A menu the window already has is reused with its own title, and the title argument is
    // ignored. That is how the delegate's Edit items end up in the window's Edit menu instead of a
    // second one.
    if (QMenu* menu = topMenuWithTag(bar, tag)) return menu;
    auto* menu = new QMenu(title, &bar);
    // The properties go on the menu's action, not on the QMenu, because bar.actions() yields that
    // action and topMenuWithTag reads the tag from it.
    menu->menuAction()->setProperty(kTag, tag);
    menu->menuAction()->setProperty(kAppItem, true);
    const QList<QAction*> actions = bar.actions();
    // On an empty bar there is no first action to insert before, so even the application menu
    // takes the addMenu branch.
    if (tag == 0 && !actions.isEmpty()) {
        bar.insertMenu(actions.first(), menu);
    } else {
        bar.addMenu(menu);
    }
    return menu;
}

QMenu* addSubmenu(QMenu& parent, int tag, const QString& title) {
    QMenu* menu = parent.addMenu(title);
    menu->menuAction()->setProperty(kTag, tag);
    menu->menuAction()->setProperty(kAppItem, true);
    return menu;
}

bool barHasRole(QMenuBar& bar, QAction::MenuRole role) {
    // findChildren goes by parentage at any depth, so actions inside the window's own menus count
    // too. Actions marked kAppItem are skipped: the delegate's items must not pass for something
    // the window offers itself.
    for (QAction* a : bar.findChildren<QAction*>())
        if (a->menuRole() == role && !a->property(kAppItem).toBool()) return true;
    return false;
}

// Every action of the menu and its submenus.
void collectActions(QMenu& menu, QList<QAction*>& out) {
    // A submenu's own action is listed just before its contents. submenuWithTag relies on these
    // entries to find nested menus, while validateMenus has to skip them.
    for (QAction* a : menu.actions()) {
        out.append(a);
        if (a->menu()) collectActions(*a->menu(), out);
    }
}

// The string tables use %@ as placeholder and QString::arg needs %1, so the format is converted
// first. A format such as "About %@" becomes "About %1", then "About " followed by the program
// name.
QString formatWithName(const QString& key) {
    QString format = localizedString(QStringLiteral("Localizable"), key);
    return format.replace(QStringLiteral("%@"), QStringLiteral("%1")).arg(Edition::programName());
}

// Selectors of the menus that belong to the key editor (the web search, the translation
// options): the editor answers them.
bool isEditorSelector(const QString& selector) {
    return selector == QLatin1String("doWebSearch:") || selector == QLatin1String("doTranslate:");
}

// Yields null both when there is no editor and when the editor does not implement the responder
// interface, so each caller tests the result before use.
editor::TUMenuResponder* editorResponder(::TUPairCon* editor) {
    return dynamic_cast<editor::TUMenuResponder*>(editor);
}

}  // namespace

// Searches the whole tree below one top menu, so a nested submenu needs only its top menu's tag:
// (3, 303) finds Subject although it lies inside submenu 302.
QMenu* TUAppDelegate::submenuWithTag(QMenuBar& bar, int menuTag, int tag) {
    QMenu* menu = topMenuWithTag(bar, menuTag);
    if (!menu) return nullptr;
    QList<QAction*> actions;
    collectActions(*menu, actions);
    for (QAction* a : actions)
        if (a->menu() && a->property(kTag).isValid() && a->property(kTag).toInt() == tag)
            return a->menu();
    return nullptr;
}

// Deletes the matching actions rather than just detaching them. The loop runs over the list
// returned by actions(), a copy, so removing entries from the menu does not disturb it.
void TUAppDelegate::removeMenuItemWithAction(QMenu& menu, const QString& action) {
    for (QAction* a : menu.actions())
        if (a->data().toString() == action) {
            menu.removeAction(a);
            delete a;
        }
}

// Items are matched by the selector in their data, not by their text, so this still finds them
// after an earlier call has changed the title. No match leaves the menu as it is.
void TUAppDelegate::replaceMenuItemTitleWithAction(QMenu& menu, const QString& action,
                                                   const QString& title) {
    for (QAction* a : menu.actions())
        if (a->data().toString() == action) a->setText(title);
}

// Runs for each window's bar. Order matters: menus are merged and submenus created first,
// setupMenus then fills those submenus, and validateMenus comes last so that the items just added
// get their enabled state too.
void TUAppDelegate::installMenus(QMenuBar& bar) {
    // Bars destroyed with their windows leave null QPointers behind; they are dropped here so the
    // list does not grow with each window opened.
    menuBars_.removeIf([](const QPointer<QMenuBar>& b) { return !b; });
    menuBars_.append(&bar);
    QPointer<QMenuBar> barPointer(&bar);
    auto hookValidation = [this, barPointer](QMenu* menu) {
        // The mark on the menu keeps it from being connected twice, which would validate the whole
        // bar twice at each opening.
        if (menu->property("wbAppValidates").toBool()) return;
        menu->setProperty("wbAppValidates", true);
        connect(menu, &QMenu::aboutToShow, this, [this, barPointer] {
            if (barPointer) validateMenus(*barPointer);
        });
    };
    auto addItem = [this, barPointer](QMenu& menu, const TUMenuItemSpec& item) {
        if (item.selector.isEmpty()) {
            menu.addSeparator()->setProperty(kAppItem, true);
            return;
        }
        if (item.selector == QLatin1String("terminate:")) {
            menu.addAction(quitAction());
            return;
        }
        QAction* a = menu.addAction(item.title);
        // The selector in the data is what validateMenus and the retitling helpers use to
        // recognise the item later.
        a->setData(item.selector);
        a->setProperty(kTag, item.tag);
        a->setProperty(kAppItem, true);
        if (!item.shortcut.isEmpty()) {
            // Each bar has its own action with the same key. The window context lets the focused
            // window's action answer; with an application-wide context the duplicates would make
            // the key ambiguous.
            a->setShortcut(item.shortcut);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        if (item.selector == QLatin1String("terminate:")) a->setMenuRole(QAction::QuitRole);
        if (item.selector == QLatin1String("showAboutPanel:")) a->setMenuRole(QAction::AboutRole);
        if (item.selector == QLatin1String("showAppPreference:")) a->setMenuRole(QAction::PreferencesRole);
        const QString selector = item.selector;
        const int tag = item.tag;
        // Validation is repeated at the trigger because a shortcut fires without the menu being
        // opened, so the enabled state may be stale. The command may change what other items
        // allow, hence the second pass over the bar, and it may close the window, hence the check
        // of barPointer.
        connect(a, &QAction::triggered, this, [this, barPointer, selector, tag] {
            if (validateMenuItem(selector, tag)) performMenuItem(selector, tag);
            if (barPointer) validateMenus(*barPointer);
        });
    };

    // What a window's bar already offers is not offered twice (the main window's About and
    // Quit).
    const bool hasAbout = barHasRole(bar, QAction::AboutRole);
    const bool hasQuit = barHasRole(bar, QAction::QuitRole);
    for (const TUMenuSpec& spec : applicationMenuSpecs()) {
        QMenu* menu = ensureMenu(bar, spec.tag, spec.title);
        hookValidation(menu);
        for (const TUMenuItemSpec& item : spec.items) {
            if (item.selector == QLatin1String("showAboutPanel:") && hasAbout) continue;
            if (item.selector == QLatin1String("terminate:") && hasQuit) continue;
            // The multi-file search bundle is not delivered: its command is absent.
            if (item.selector == QLatin1String("showSweepfindWindow:") && !subsystems_->sweepfindPresent())
                continue;
            addItem(*menu, item);
        }
    }
    // Edit: the web-search submenu (filled by setupEditMenu).
    QMenu* edit = ensureMenu(bar, 2, tr("&Edit"));
    hookValidation(edit);
    edit->addSeparator()->setProperty(kAppItem, true);
    addSubmenu(*edit, 101, tr("Web Search"));
    // Translate (Japanese-to-English edition): the translation options (setupTranOptionMenu).
    if (!isModeEJ()) {
        QMenu* translate = ensureMenu(bar, 3, tr("T&ranslate"));
        hookValidation(translate);
        // These submenus start empty. setupTranOptionMenu finds them later by the tags 303 and
        // 305, so the numbers must agree in both places.
        QMenu* options = addSubmenu(*translate, 302, tr("Translation Options"));
        addSubmenu(*options, 303, tr("Subject"));
        addSubmenu(*options, 305, tr("Omitted Subject"));
    }
    // File > Open Recent of the document windows.
    if (QMenu* recent = editor::TUSubmenuWithTag(bar, 13, 3)) {
        connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillOpenRecentMenu(*recent); });
        // The list is rebuilt at each opening; this first call also sets whether the entry itself
        // is enabled.
        fillOpenRecentMenu(*recent);
    }
    // A bar installed after launch is adapted here at once. For an earlier one the Web Search and
    // translation option submenus stay empty until setupMenus is run on it.
    if (launched_) setupMenus(bar);
    validateMenus(bar);
}

// Created at first use and owned by the delegate, so it outlives the bars it is added to. Its keys
// come from quitKeySequences(), not from the shortcut in the menu description.
QAction* TUAppDelegate::quitAction() {
    if (quitAction_) return quitAction_;
    quitAction_ = new QAction(tr("Quit"), this);
    quitAction_->setData(QStringLiteral("terminate:"));
    quitAction_->setProperty(kTag, 6);
    quitAction_->setProperty(kAppItem, true);
    quitAction_->setMenuRole(QAction::QuitRole);
    quitAction_->setShortcuts(quitKeySequences());
    // One action for every bar: one shortcut, in whichever window the focus is.
    quitAction_->setShortcutContext(Qt::ApplicationShortcut);
    // validateMenus leaves Quit enabled, so this check at the trigger is where a refusal takes
    // effect.
    connect(quitAction_, &QAction::triggered, this, [this] {
        if (validateMenuItem(QStringLiteral("terminate:"), 6)) performMenuItem(QStringLiteral("terminate:"), 6);
    });
    return quitAction_;
}

void TUAppDelegate::fillOpenRecentMenu(QMenu& menu) {
    menu.clear();
    const QStringList recent = subsystems_->recentDocuments();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        QAction* a = menu.addAction(QFileInfo(recent.at(i)).fileName());
        a->setToolTip(recent.at(i));
        // Performed by the window's menus (through the command chain to this delegate).
        a->setProperty("action", QStringLiteral("openRecentDocument:"));
        // The item carries its position in recentDocuments(), not the path: the third file has 2.
        // The number is valid only while that list keeps its order, which is why the menu is
        // refilled before it is shown.
        a->setData(int(i));
    }
    menu.menuAction()->setEnabled(!recent.isEmpty());
}

// Can be repeated on the same bar: titles are found by selector and the submenus are cleared
// before they are filled.
void TUAppDelegate::setupMenus(QMenuBar& bar) {
    setupAppMenu(bar);
    setupEditMenu(bar);
    // The Translate, Phrase, Word, translation-memory, View and Tool menus stay as described.
    if (!isModeEJ()) setupTranOptionMenu(bar);
}

void TUAppDelegate::setupAppMenu(QMenuBar& bar) {
    QMenu* menu = topMenuWithTag(bar, 0);
    if (!menu) return;
    replaceMenuItemTitleWithAction(*menu, QStringLiteral("showAboutPanel:"),
                                   formatWithName(QStringLiteral("AppAboutFormat")));
    replaceMenuItemTitleWithAction(*menu, QStringLiteral("hide:"),
                                   formatWithName(QStringLiteral("AppHideFormat")));
    // Quit is a single action shared by the bars, so this renames it in each menu that shows it,
    // not just in this bar.
    replaceMenuItemTitleWithAction(*menu, QStringLiteral("terminate:"),
                                   formatWithName(QStringLiteral("AppQuitFormat")));
}

void TUAppDelegate::setupEditMenu(QMenuBar& bar) {
    // Every system here is 10.4 or later: the find submenu keeps all its items.
    QMenu* web = submenuWithTag(bar, 2, 101);
    if (!web) return;
    // Cleared before the resource is read, so a missing list or one that is not an array leaves an
    // empty submenu rather than old engines.
    web->clear();
    bool found = false;
    const PlistValue list = readPlistXml(readResource(QStringLiteral("WebSearch"), QStringLiteral("plist"), &found));
    if (!found || !list.isArray()) return;
    const int selected = pref_->intForSection(QStringLiteral("TRWebSearch"), QStringLiteral("TRSelectedEngineIndex"));
    const PlistArray engines = list.toArray();
    for (qsizetype i = 0; i < engines.size(); ++i) {
        const QString name = engines.at(i).toDict().value(QStringLiteral("SearchEngineName")).toString();
        QAction* a = web->addAction(name);
        a->setData(QStringLiteral("doWebSearch:"));
        // The tag is the engine's zero-based position in the WebSearch list and is what the editor
        // receives: the second engine sends 1. Reordering the list therefore also changes which
        // engine a stored TRSelectedEngineIndex means.
        a->setProperty(kTag, int(i));
        a->setProperty(kAppItem, true);
        a->setCheckable(true);
        // A stored index outside the list matches no position, and then no engine is checked.
        a->setChecked(i == selected);
        const int tag = int(i);
        // The editor is looked up when the item is chosen, not captured now, because the current
        // document may be another one by then.
        connect(a, &QAction::triggered, this, [this, tag] {
            if (editor::TUMenuResponder* r = editorResponder(currentTUPairCon()))
                if (r->validateMenuItem(QStringLiteral("doWebSearch:"), tag))
                    r->performMenuItem(QStringLiteral("doWebSearch:"), tag);
        });
    }
}

// Adds an item that the current editor answers, not validateMenuItem of this delegate. The item's
// text goes along with selector and tag when the editor validates it.
QAction* TUAppDelegate::addEditorItem(QMenu& menu, const QString& selector, int tag, const QString& title) {
    QAction* a = menu.addAction(title);
    a->setData(selector);
    a->setProperty(kTag, tag);
    a->setProperty(kAppItem, true);
    connect(a, &QAction::triggered, this, [this, a, selector, tag] {
        if (editor::TUMenuResponder* r = editorResponder(currentTUPairCon()))
            if (r->validateMenuItem(selector, tag, a->text())) r->performMenuItem(selector, tag);
    });
    return a;
}

void TUAppDelegate::setupTranOptionMenu(QMenuBar& bar) {
    // The titles come from the preferences of the document current at this moment; a later change
    // of document does not refill the submenus by itself.
    const TRPreference& style = TUDocument::currentDocument().pref();
    const QString section = QStringLiteral("TRTranslateJE");
    // An item's tag is the translation option it asks for, so only as many items as there are
    // options of that kind: a tenth subject or a fifth omitted-subject form would ask for
    // another option under its title.
    auto fill = [this, &style, &section](QMenu* menu, const QString& entry, int firstTag, int most) {
        if (!menu) return;
        menu->clear();
        const PlistArray strings = style.objectForSection(section, entry).toArray();
        if (strings.size() > most)
            systemLog(QStringLiteral("TUAppDelegate : setupTranOptionMenu %1 has %2 elements, the menu shows %3")
                          .arg(entry)
                          .arg(strings.size())
                          .arg(most));
        for (qsizetype i = 0; i < std::min<qsizetype>(strings.size(), most); ++i) {
            QString title = strings.at(i).toString();
            // An empty string in the array still takes a place and a tag; it is shown under the
            // TRNotSubjectString text so that the item does not appear blank.
            if (title.isEmpty())
                title = style.stringForSection(section, QStringLiteral("TRNotSubjectString"));
            // Tags count up from firstTag. Subjects start at 1 with at most 9 items, giving 1 to
            // 9; omitted subjects start at 12 with at most 4, giving 12 to 15. The two ranges must
            // not meet, since both kinds send the same selector.
            addEditorItem(*menu, QStringLiteral("doTranslate:"), firstTag + int(i), title);
        }
    };
    fill(submenuWithTag(bar, 3, 303), QStringLiteral("TRNotSubjectArray"), 1, 9);
    fill(submenuWithTag(bar, 3, 305), QStringLiteral("TROmitSubjectArray"), 12, 4);
}

// Gathers the actions of all menus, then sets the state of the delegate's commands. Opening one
// menu refreshes the whole bar, which also keeps shortcuts of unopened menus up to date.
void TUAppDelegate::validateMenus(QMenuBar& bar) {
    QList<QAction*> actions;
    for (QAction* top : bar.actions())
        if (top->menu()) collectActions(*top->menu(), actions);
    editor::TUMenuResponder* editorSide = editorResponder(currentTUPairCon());
    for (QAction* a : actions) {
        // Items without the mark belong to the window's own validation. Separators and submenu
        // entries carry the mark too but have no command to validate.
        if (!a->property(kAppItem).toBool() || a->isSeparator() || a->menu()) continue;
        const QString selector = a->data().toString();
        const int tag = a->property(kTag).toInt();
        if (isEditorSelector(selector)) {
            // Editor commands are off during a modal session and when no editor can answer. The
            // null test must stay before the call through editorSide.
            a->setEnabled(!TRModalSession::sharedModalSession().isRunning() && editorSide &&
                          editorSide->validateMenuItem(selector, tag, a->text()));
            continue;
        }
        // Quit stays enabled: its key must work whatever state the menus were validated in.
        if (selector == QLatin1String("terminate:")) continue;
        if (selector == QLatin1String("showHideBookmarkPalette:")) a->setText(bookmarkPaletteItemTitle());
        a->setEnabled(validateMenuItem(selector, tag));
    }
}

}  // namespace wb
