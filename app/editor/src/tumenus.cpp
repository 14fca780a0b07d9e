/*
 * Describes a document window's menus as plain data, builds Qt menus from that data, and routes
 * what the user picks to a responder. A spec carries a title, a selector string, a number called
 * the tag and an optional shortcut. The selector and tag travel on the QAction, so validation and
 * dispatch need no table of their own. TUBuildMenus runs first for a bar, and the tag lookups find
 * nothing of these menus before that. The bar's connections keep references to the bar and the
 * responder, so the responder has to stay alive for as long as the bar can emit signals. One
 * process-wide installer adds the application's menus to each bar built here.
 */
#include "wb/editor/tumenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>

#include "wb/edition.h"
#include "wb/string_tables.h"

namespace wb::editor {

namespace {

// The kind becomes part of the key in the Message string table, so kind 3 is looked up as
// "PhraseType3".
QString phraseKindName(int kind) {
    return wb::localizedString(QStringLiteral("Message"), QStringLiteral("PhraseType%1").arg(kind));
}

}  // namespace

// Builds the specs afresh on each call, with the current edition and translations, so a translator
// must be installed before the call. Nothing here touches a widget; the result has to go through
// TUBuildMenus. A tag need only be distinct among the plain items, or among the submenus, of one
// menu, because the lookups also ask for the menu's tag.
QList<TUMenuSpec> TUDocumentMenuSpecs() {
    auto tr = [](const char* text) { return QObject::tr(text); };
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    // A default spec has an empty selector, and addItems turns that into a separator line. A
    // command item must therefore have a selector, or it would appear as a line.
    const TUMenuItemSpec separator;
    auto submenu = [](const QString& title, int tag, std::vector<TUMenuItemSpec> items) {
        TUMenuItemSpec s{title, QString(), tag, {}, std::move(items)};
        // The flag is set explicitly because a submenu may start empty, as Open Recent does. With
        // no selector and no items, it would otherwise be taken for a separator.
        s.isSubmenu = true;
        return s;
    };
    // The phrase kinds 1..8 (tags 100..107) under their names.
    QList<TUMenuItemSpec> phrase;
    for (int kind = 1; kind <= 8; ++kind)
        phrase.append({phraseKindName(kind), QStringLiteral("setPhrase:"), 99 + kind, {}});
    phrase.append(separator);
    phrase.append({tr("Remove Phrase"), QStringLiteral("resetPhrase:"), 110, {}});
    phrase.append({tr("Batch Phrase Marking..."), QStringLiteral("doBatchPhrase:"), 111, {}});

    // Translate: the translation driver's tags (JE: 304 passive; its options submenu 302 is
    // the application's). The option items carry the localized titles the Asian modes' rule
    // knows them by.
    auto option = [](const char* key) {
        return wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
    };
    // These entries share the selector doTranslate: except for the bookmark one, so the responder
    // can tell them apart only by tag: 301, 309 or 300. Changing a tag here changes which command
    // is asked for.
    QList<TUMenuItemSpec> translate = {
        {tr("&Translate"), QStringLiteral("doTranslate:"), 301, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {tr("Translate from Here to the End"), QStringLiteral("doTranslate:"), 309, {}},
        {tr("Translate &All"), QStringLiteral("doTranslate:"), 300, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
        {tr("Translate Bookmarked Pairs"), QStringLiteral("translateAtBookMark:"), 308, {}},
        separator,
    };
    // The editions get different option items, not disabled ones. A lookup of tag 304 therefore
    // yields null in an EJ window, and 302 or 303 does so in the other edition, so callers must
    // check the result.
    if (ej) {
        translate.append({option("Option Trans Title"), QStringLiteral("doTranslate:"), 302, {}});
        translate.append({option("Option Trans Kajo"), QStringLiteral("doTranslate:"), 303, {}});
    } else {
        translate.append({option("Option Trans Ukemi"), QStringLiteral("doTranslate:"), 304, {}});
    }
    translate.append({option("Option Trans Normal"), QStringLiteral("doTranslate:"), 310, {}});
    translate.append(separator);
    translate.append({tr("Stop Translation"), QStringLiteral("stopTranslate:"), 311,
                      QKeySequence(Qt::CTRL | Qt::Key_Period)});

    QList<TUMenuItemSpec> word = {
        {tr("Word Correspondence"), QStringLiteral("doYakugoTaiou:"), 501, {}},
        {tr("Other Translation Words..."), QStringLiteral("doChooseYakugo:"), 502, {}},
        {tr("Part of Speech..."), QStringLiteral("doChooseHinshi:"), 503, {}},
    };
    // Tag 504 exists only in EJ. The later items keep their numbers, so the tags do not depend on
    // the edition.
    if (ej) word.append({tr("Other Solution..."), QStringLiteral("doSolution:"), 504, {}});
    word.append(separator);
    word.append({tr("Look Up in Dictionary"), QStringLiteral("doReffer:"), 505, {}});
    word.append({tr("Register Word..."), QStringLiteral("doRegister:"), 506, {}});
    word.append({tr("Dictionary Look-up Window"), QStringLiteral("doEiwa:"), 507, {}});
    word.append(separator);
    word.append({tr("Unknown Words..."), QStringLiteral("showUnknownPanel:"), 508, {}});
    word.append({tr("Find All Unknown Words..."), QStringLiteral("showUnknownBatchSearchPanel:"), 509, {}});

    // Edit modes (the header's pop-up sends the same commands).
    std::vector<TUMenuItemSpec> modes = {
        {tr("Normal"), QStringLiteral("goToNormalEditMode:"), 0, {}},
        {tr("French"), QStringLiteral("goToFrenchEditMode:"), 2, {}},
        {tr("German"), QStringLiteral("goToGermanEditMode:"), 3, {}},
        {tr("Spanish"), QStringLiteral("goToSpanishEditMode:"), 4, {}},
        {tr("Portuguese"), QStringLiteral("goToPortugueseEditMode:"), 5, {}},
        {tr("Italian"), QStringLiteral("goToItalianEditMode:"), 6, {}},
        {tr("Korean"), QStringLiteral("goToKoreanEditMode:"), 7, {}},
        {tr("Chinese"), QStringLiteral("goToChineseEditMode:"), 8, {}},
        {tr("Chinese (Hong Kong)"), QStringLiteral("goToChineseHKEditMode:"), 9, {}},
        {tr("Verify Translation"), QStringLiteral("goToVerifyEditMode:"), 11, {}},
    };

    // Save Text and Mail carry tags 9 and 10, the same numbers as Close and Save in this menu.
    // That works because submenus and plain items are looked up by separate functions.
    return {
        {tr("&File"), 13,
         {
             {tr("&New"), QStringLiteral("newDocument:"), 1, QKeySequence::New},
             {tr("&Open..."), QStringLiteral("openDocument:"), 2, QKeySequence::Open},
             // Filled by the application with the recent documents.
             submenu(tr("Open &Recent"), 3, {}),
             separator,
             {tr("&Close"), QStringLiteral("performClose:"), 9, QKeySequence::Close},
             {tr("&Save"), QStringLiteral("saveDocument:"), 10, QKeySequence::Save},
             // QKeySequence::SaveAs has no key on X11 desktops.
             {tr("Save &As..."), QStringLiteral("saveDocumentAs:"), 11, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
             // Filled by the document for its edit mode.
             submenu(tr("Save Text"), 9, {}),
             submenu(tr("Mail"), 10, {}),
             // Printing
             separator,
             {tr("&Print Side-by-Side Translated Text..."), QStringLiteral("printDocument:"), 20,
              QKeySequence::Print},
             {tr("Print Translated Text..."), QStringLiteral("doPrintTranslate:"), 21, {}},
             {tr("Print Original Text..."), QStringLiteral("doPrintOriginal:"), 22, {}},
             {tr("Print English Translated Text..."), QStringLiteral("doPrintEnglishTranslate:"), 23, {}},
             {tr("Print Verified Translated Text..."), QStringLiteral("doPrintVerifyTranslate:"), 24, {}},
         }},
        {tr("&Edit"), 2,
         {
             {tr("&Undo"), QStringLiteral("undo:"), 99, QKeySequence::Undo},
             {tr("&Redo"), QStringLiteral("redo:"), 100, QKeySequence::Redo},
             separator,
             {tr("Cu&t"), QStringLiteral("cut:"), 101, QKeySequence::Cut},
             {tr("&Copy"), QStringLiteral("copy:"), 102, QKeySequence::Copy},
             {tr("&Paste"), QStringLiteral("paste:"), 103, QKeySequence::Paste},
             {tr("&Delete"), QStringLiteral("delete:"), 104, {}},
             {tr("Select &All"), QStringLiteral("selectAll:"), 105, QKeySequence::SelectAll},
             {tr("Select Both Columns"), QStringLiteral("selectBothAll:"), 110, {}},
             separator,
             submenu(tr("&Find"), 99,
                     {
                         {tr("&Find..."), QStringLiteral("orderFrontFindPanel:"), 1, QKeySequence::Find},
                         {tr("Find &Next"), QStringLiteral("findNext:"), 2, QKeySequence::FindNext},
                         {tr("Find &Previous"), QStringLiteral("findPrevious:"), 3, QKeySequence::FindPrevious},
                         {tr("&Use Selection for Find"), QStringLiteral("loadFindText:"), 7, {}},
                         {tr("&Replace"), QStringLiteral("replace:"), 5, QKeySequence::Replace},
                         {tr("Replace &All"), QStringLiteral("replaceAll:"), 4, {}},
                         {},
                         {tr("&Jump..."), QStringLiteral("doJump:"), 8, QKeySequence(Qt::CTRL | Qt::Key_J)},
                     }),
             separator,
             {tr("Check &Spelling"), QStringLiteral("checkSpelling:"), 106,
              QKeySequence(Qt::CTRL | Qt::Key_Semicolon)},
             // Guess panel.
             {tr("Show Spelling..."), QStringLiteral("showGuessPanel:"), 109, {}},
             {tr("Start Speaking"), QStringLiteral("startSpeaking:"), 107, {}},
             {tr("Stop Speaking"), QStringLiteral("stopSpeaking:"), 108, {}},
         }},
        {tr("T&ranslate"), 3, translate},
        {tr("&Phrase"), 4, phrase},
        {tr("&Word"), 5, word},
        {tr("&Lock"), 8,
         {
             {tr("&Lock"), QStringLiteral("doLock:"), 801, QKeySequence(Qt::CTRL | Qt::Key_L)},
             {tr("&Unlock"), QStringLiteral("doUnlock:"), 802, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
             {tr("Lock English Translation"), QStringLiteral("doEnglishTrnsLock:"), 803, {}},
             {tr("Next Lock"), QStringLiteral("doNextLock:"), 804, {}},
         }},
        {tr("&View"), 10,
         {
             {tr("Side Panel"), QStringLiteral("toggleSidePanel:"), 1010, {}},
             {tr("Translation Words Pane"), QStringLiteral("toggleYakugoPane:"), 1011, {}},
             {tr("Dictionary Pane"), QStringLiteral("toggleDictPane:"), 1012, {}},
             {tr("Work Space"), QStringLiteral("toggleWorkSpace:"), 1013, {}},
             {tr("Reading Aid"), QStringLiteral("toggleRodevura:"), 1014, {}},
             {tr("Other Interpretation"), QStringLiteral("toggleAnotherInterpret:"), 1015, {}},
             separator,
             submenu(tr("Edit Mode"), 1016, modes),
             {tr("Style Setup..."), QStringLiteral("showStyleSetup:"), 1017, {}},
             {tr("Document Preferences..."), QStringLiteral("showDocPreference:"), 1018, {}},
         }},
    };
}

// Items come in two layouts. Those built by addItems hold the selector in data and the tag in the
// property "tag". Those put in from elsewhere hold the selector in the property "action" and the
// tag in data. The presence of "action" decides the layout, here and in TUMenuItemTag, so the two
// functions must change together.
QString TUMenuItemSelector(const QAction& item) {
    const QVariant action = item.property("action");
    return action.isValid() ? action.toString() : item.data().toString();
}

// For an item whose "action" is "mail:" and whose data is 2, this gives 2. For a built Save item
// it reads the property and gives 10. A missing or non-numeric value reads as 0.
int TUMenuItemTag(const QAction& item) {
    return item.property("action").isValid() ? item.data().toInt() : item.property("tag").toInt();
}

namespace {

// Walks the menu depth first and asks the responder about each remaining command.
void validateMenu(QMenu& menu, const TUMenuResponder& responder) {
    for (QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;
        // The application's own items are validated by the application.
        if (a->property("wbApplicationItem").toBool()) continue;
        // A submenu's own entry is not put to the responder, so its enabled state stays as it was;
        // only its contents are checked.
        if (a->menu()) {
            validateMenu(*a->menu(), responder);
            continue;
        }
        // The text goes along as shown in the menu, with any "&" mnemonic mark still in it.
        // Decoration comes after setEnabled, so this step does not overwrite what the responder
        // sets on the item.
        a->setEnabled(responder.validateMenuItem(TUMenuItemSelector(*a), TUMenuItemTag(*a), a->text()));
        responder.decorateMenuItem(*a);
    }
}

// Common path for a click or a shortcut.
void perform(QMenuBar& bar, TUMenuResponder& responder, const QAction& item) {
    // Selector and tag are copied out before the command runs. The item is not read afterwards, so
    // a command may refill the menu that held it.
    const QString selector = TUMenuItemSelector(item);
    const int tag = TUMenuItemTag(item);
    // The command is validated again at this moment, because a shortcut can fire without a menu
    // having opened and the enabled state may be out of date.
    if (responder.validateMenuItem(selector, tag, item.text())) responder.performMenuItem(selector, tag);
    // The command may have changed what is possible, and shortcuts obey the enabled state, so the
    // whole bar is brought up to date even when the command was refused.
    TUValidateMenus(bar, responder);
}

// Appends the specs to the menu in order and calls itself for submenus. The bar is passed down
// unchanged as the context object of the connections, which Qt drops when the bar is destroyed.
void addItems(QMenuBar& bar, QMenu& menu, const std::vector<TUMenuItemSpec>& items, TUMenuResponder& responder) {
    for (const TUMenuItemSpec& item : items) {
        // This test must come before the one for an empty selector, since submenu specs have no
        // selector either.
        if (item.isSubmenu) {
            QMenu* sub = menu.addMenu(item.title);
            sub->menuAction()->setProperty("tag", item.tag);
            sub->menuAction()->setData(item.tag);
            addItems(bar, *sub, item.submenu, responder);
            // Items another part puts in (the document's save-text and mail items) name their
            // selector in the property "action".
            QObject::connect(sub, &QMenu::triggered, &bar, [&bar, &responder, sub](QAction* a) {
                // QMenu::triggered also reaches the parent menus of the one clicked, so only the
                // menu that directly holds the action responds. Items built below have no "action"
                // property and are skipped, because their own connection already performs them;
                // without this check they would run twice.
                if (!a || a->menu() || !a->property("action").isValid() || !sub->actions().contains(a)) return;
                perform(bar, responder, *a);
            });
            // Items put in after the bar was built get their state here, when the submenu opens.
            QObject::connect(sub, &QMenu::aboutToShow, &bar,
                             [sub, &responder] { validateMenu(*sub, responder); });
            continue;
        }
        if (item.selector.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(item.title);
        a->setData(item.selector);
        a->setProperty("tag", item.tag);
        // A standard key may have no binding on a platform, which gives an empty sequence; the
        // action then simply has no shortcut.
        if (!item.shortcut.isEmpty()) a->setShortcut(item.shortcut);
        // Keys reach the action wherever the focus is in the window (the editor too).
        a->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(a, &QAction::triggered, &bar, [&bar, &responder, a] { perform(bar, responder, *a); });
    }
}

}  // namespace

// Visits the top-level menus and, through validateMenu, everything nested in them. Safe to repeat:
// it adds no items and makes no connections.
void TUValidateMenus(QMenuBar& bar, const TUMenuResponder& responder) {
    for (QAction* menuAction : bar.actions()) {
        if (QMenu* menu = menuAction->menu()) validateMenu(*menu, responder);
    }
}

// Appends to the bar without clearing it, so a second call on the same bar would add the menus
// twice.
void TUBuildMenus(QMenuBar& bar, const QList<TUMenuSpec>& specs, TUMenuResponder& responder) {
    for (const TUMenuSpec& spec : specs) {
        QMenu* menu = bar.addMenu(spec.title);
        // The lookups below read this property from the menu's action; the title plays no part, so
        // it can be translated freely.
        menu->menuAction()->setProperty("tag", spec.tag);
        addItems(bar, *menu, std::vector<TUMenuItemSpec>(spec.items.begin(), spec.items.end()), responder);
        QObject::connect(menu, &QMenu::aboutToShow, &bar,
                         [&bar, &responder] { TUValidateMenus(bar, responder); });
    }
    // Installed before the first validation, so that pass also covers these menus. Their items
    // marked "wbApplicationItem" are passed over.
    TUInstallApplicationMenus(bar);
    TUValidateMenus(bar, responder);
}

// Finds a plain item directly inside a top-level menu and does not descend into submenus. Both
// tags are needed: 110 is Select Both Columns in menu 2 but Remove Phrase in menu 4. Returns null
// when nothing matches.
QAction* TUMenuItemWithTag(QMenuBar& bar, int menuTag, int itemTag) {
    for (QAction* menuAction : bar.actions()) {
        // An unset property reads as 0, so asking for menu tag 0 would match menus that were never
        // given a tag.
        if (menuAction->property("tag").toInt() != menuTag || !menuAction->menu()) continue;
        for (QAction* a : menuAction->menu()->actions())
            if (!a->isSeparator() && !a->menu() && a->property("tag").toInt() == itemTag) return a;
    }
    return nullptr;
}

// Looks at top-level menus only and returns the first match, or null. The bar keeps ownership of
// the menu.
QMenu* TUMenuWithTag(QMenuBar& bar, int menuTag) {
    for (QAction* menuAction : bar.actions())
        if (menuAction->menu() && menuAction->property("tag").toInt() == menuTag) return menuAction->menu();
    return nullptr;
}

// Counterpart of TUMenuItemWithTag for submenus one level down. With menu 13 and tag 9 this
// returns Save Text, while TUMenuItemWithTag returns Close.
QMenu* TUSubmenuWithTag(QMenuBar& bar, int menuTag, int submenuTag) {
    for (QAction* menuAction : bar.actions()) {
        if (menuAction->property("tag").toInt() != menuTag || !menuAction->menu()) continue;
        for (QAction* a : menuAction->menu()->actions())
            if (a->menu() && a->property("tag").toInt() == submenuTag) return a->menu();
    }
    return nullptr;
}

// ---- Application shell: the application's menus in every window ----

namespace {
// A function-local static is created at first use, so it does not depend on the initialization
// order of other files. It is empty until an installer is set.
std::function<void(QMenuBar&)>& applicationMenuInstaller() {
    static std::function<void(QMenuBar&)> installer;
    return installer;
}
}  // namespace

// Replaces any earlier installer, and an empty function removes it. Bars already built are not
// changed, so it should be set before the first window is made.
void TUSetApplicationMenuInstaller(std::function<void(QMenuBar&)> installer) {
    applicationMenuInstaller() = std::move(installer);
}

void TUInstallApplicationMenus(QMenuBar& bar) {
    // Calling an empty std::function throws, hence the test; without an installer the bar just
    // keeps the document's menus.
    if (applicationMenuInstaller()) applicationMenuInstaller()(bar);
}

}  // namespace wb::editor
