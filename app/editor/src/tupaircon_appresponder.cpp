// The end of the window's command chain (the application's responder) and the Edit menu's
// Bookmark submenu with the bookmark commands by selector.
#include "wb/editor/tuappresponder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/trbookmarkmenu.h"
#include "wb/editor/tupaircon.h"
#include "wb/tudocument.h"
#include "wb/trdocpreference.h"

namespace wb::editor {

namespace {
TUApplicationResponder* installedResponder = nullptr;

// The bookmark commands the controller performs by selector (translateAtBookMark: is the
// translation driver's).
bool isBookmarkSelector(const QString& s) {
    return TUSelectorIsOneOf(s, {"addBookmark:", "removeBookmark:", "removeAllBookmark:", "jumpNextBookmark:",
                       "jumpPreviousBookmark:", "lockAtBookMark:", "unlockAtBookMark:",
                       "registerTransMemAtBookMark:"});
}
}  // namespace

void TUSetApplicationResponder(TUApplicationResponder* responder) { installedResponder = responder; }

TUApplicationResponder* TUApplicationResponderInstance() { return installedResponder; }

TUApplicationResponder* TUApplicationResponderFor(const QString& selector) {
    if (!installedResponder || selector.isEmpty()) return nullptr;
    return installedResponder->respondsToSelector(selector) ? installedResponder : nullptr;
}

// ---- TUPairCon ----

void TUPairCon::prepareBookmarkMenu() {
    bookmarkMenu_ = std::make_unique<BookmarkMenu>(*this);
    if (!window_) return;
    QMenu* edit = nullptr;
    for (QAction* a : window_->menuBar()->actions())
        if (a->menu() && a->property("tag").toInt() == 2) edit = a->menu();
    if (!edit) return;
    edit->addSeparator();
    QMenu* menu = edit->addMenu(QObject::tr("Bookmark"));
    menu->setObjectName(QStringLiteral("BookmarkMenu"));
    // Its items are validated here when it opens (the window's pass sees only the top level).
    menu->menuAction()->setProperty("wbApplicationItem", true);
    const struct {
        const char* title;
        const char* selector;
    } fixed[] = {{"Add Bookmark", "addBookmark:"},
                 {"Remove Bookmark", "removeBookmark:"},
                 {"Remove All Bookmarks", "removeAllBookmark:"},
                 {"Next Bookmark", "jumpNextBookmark:"},
                 {"Previous Bookmark", "jumpPreviousBookmark:"},
                 {"Show BookmarkPalette", "showHideBookmarkPalette:"}};
    static_assert(std::size(fixed) == TRBookmarkMenuManager::kFixedItems);
    for (const auto& item : fixed) {
        QAction* a = menu->addAction(QObject::tr(item.title));
        const QString selector = QString::fromLatin1(item.selector);
        a->setData(selector);
        QObject::connect(a, &QAction::triggered, menu, [this, selector] {
            if (validateMenuItem(selector, 0)) performMenuItem(selector, 0);
        });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        const QList<QAction*> items = menu->actions();
        for (qsizetype i = 0; i < items.size() && i < TRBookmarkMenuManager::kFixedItems; ++i) {
            items[i]->setEnabled(validateMenuItem(items[i]->data().toString(), 0));
            decorateMenuItem(*items[i]);
        }
    });
    bookmarkMenu_->manager.setBookmarkMenu(menu);
    // A rebuilt list gives the menu its entries; their titles come when it is validated.
    bookmarkMenu_->updates = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRBookmarkManagerUpdateUINotification), static_cast<::TUPairCon*>(this),
        [this](const wb::Notification&) { bookmarkMenu_->manager.rebuild(); });
}


std::optional<bool> TUPairCon::validateBookmarkMenuItem(const QString& selector) const {
    if (!isBookmarkSelector(selector)) return std::nullopt;
    // The window's rules have spoken (enabled unless the web search is shown).
    if (selector == QLatin1String("registerTransMemAtBookMark:"))
        return TUApplicationResponderFor(QStringLiteral("tmAllBookmarkRegist:")) != nullptr;
    return true;
}

bool TUPairCon::performBookmarkMenuItem(const QString& selector) {
    if (selector == QLatin1String("addBookmark:")) {
        addBookmark();
    } else if (selector == QLatin1String("removeBookmark:")) {
        removeBookmark();
    } else if (selector == QLatin1String("removeAllBookmark:")) {
        removeAllBookmark();
    } else if (selector == QLatin1String("jumpNextBookmark:")) {
        jumpNextBookmark();
    } else if (selector == QLatin1String("jumpPreviousBookmark:")) {
        jumpPreviousBookmark();
    } else if (selector == QLatin1String("lockAtBookMark:")) {
        lockAtBookMark();
    } else if (selector == QLatin1String("unlockAtBookMark:")) {
        unlockAtBookMark();
    } else if (selector == QLatin1String("registerTransMemAtBookMark:")) {
        // The application registers the front editor's bookmarked pairs.
        if (TUApplicationResponder* app = TUApplicationResponderFor(QStringLiteral("tmAllBookmarkRegist:")))
            app->performMenuItem(QStringLiteral("tmAllBookmarkRegist:"), 0);
    } else {
        return false;
    }
    return true;
}

void TUPairCon::windowShouldClose() {
    stopSpeaking();
    // This window's own editor becomes the application's current one, so that what is registered
    // is this document's, also when another window is the front one.
    wb::NotificationCenter::defaultCenter().post(QStringLiteral("TMKeyWindowChangeNotification"),
                                                 static_cast<::TUPairCon*>(this));
    if (!document_->pref().boolForSection(QStringLiteral("TRRegistInfo"), QStringLiteral("TRAutoCloseDocRegistChkBtn")))
        return;
    if (TUApplicationResponder* app = TUApplicationResponderFor(QStringLiteral("tmAllLockRegist:")))
        app->performMenuItem(QStringLiteral("tmAllLockRegist:"), 0);
}

}  // namespace wb::editor
