/*
 * Builds a tool strip with a style pop-up, a search field and bookmark controls, and passes what
 * the user does there to the pair controller or its window part. Searches from the Return key, the
 * arrow buttons and the recent entries meet in searchWithBackwardFlag, which keeps the recents and
 * the find pasteboard in step with the field. The recents and bookmark menus are refilled as they
 * open, so they need no updating in between. Two notification observers switch the style and
 * bookmark controls off and on around a web search.
 */
#include "wb/editor/trtoolview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/trtoolsearch.h"
#include "wb/editor/trtoolviewbutton.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"
#include "wb/editor/tupairpainter.h"
#include "wb/string_tables.h"

namespace wb::editor {

namespace {

// Our arrow, plus and minus marks, 11 by 11.
QIcon markIcon(const QString& name) {
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0.25f, 0.25f, 0.25f));
    if (name == QLatin1String("searchDownArrow") || name == QLatin1String("searchUpArrow")) {
        const bool down = name == QLatin1String("searchDownArrow");
        QPainterPath t;
        // The down arrow has its flat edge at y 3 and its tip at y 9; the up arrow is turned over,
        // with the edge at 8 and the tip at 2.
        t.moveTo(1, down ? 3 : 8);
        t.lineTo(10, down ? 3 : 8);
        t.lineTo(5.5, down ? 9 : 2);
        t.closeSubpath();
        p.drawPath(t);
    } else {
        // Any name that is not an arrow gets the horizontal bar, and bookmarkPlus adds the upright
        // one that makes it a plus. An unknown name therefore shows as a minus.
        p.drawRect(QRectF(1, 4.5, 9, 2));
        if (name == QLatin1String("bookmarkPlus")) p.drawRect(QRectF(4.5, 1, 2, 9));
    }
    return QIcon(pixmap);
}

QString bookmarkText(const char* key) {
    return wb::localizedString(QStringLiteral("Bookmark"), QString::fromLatin1(key));
}

}  // namespace

// The widgets and menus are children of the strip and go away with it. The controller is held by
// reference and used by the click handlers, so it must outlive the strip.
TRToolView::TRToolView(TUPairCon& con, QWidget* parent) : QWidget(parent), con_(con) {
    setObjectName(QStringLiteral("TRToolView"));
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(6, 2, 6, 2);
    box->setSpacing(4);

    stylePopup_ = new QComboBox(this);
    stylePopup_->setObjectName(QStringLiteral("stylePopupButton"));
    stylePopup_->setMinimumWidth(120);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the list does not apply a style template.
    connect(stylePopup_, &QComboBox::activated, this, [this](int index) {
        if (!fillingStyles_) con_.windowPart().selectStyleTemplate(index);
    });
    styleSetup_ = new QToolButton(this);
    styleSetup_->setObjectName(QStringLiteral("styleSetupButton"));
    styleSetup_->setText(wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("Style Setup...")));
    styleSetup_->setAutoRaise(true);
    connect(styleSetup_, &QToolButton::clicked, this,
            [this] { con_.windowPart().performMenuItem(QStringLiteral("showStyleSetup:"), 0); });
    box->addWidget(stylePopup_);
    box->addWidget(styleSetup_);
    box->addStretch(1);

    searchField_ = new QLineEdit(this);
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->setClearButtonEnabled(true);
    searchField_->setMinimumWidth(160);
    // The search menu: "Recents" (tag 1001) is the place of the recent searches.
    searchMenu_ = new QMenu(QStringLiteral("Search Menu"), this);
    // This disabled heading must stay the first entry, because fillRecentsMenu keeps index 0 and
    // removes whatever follows.
    QAction* recentsPlace = searchMenu_->addAction(QStringLiteral("Recents"));
    recentsPlace->setProperty("tag", kRecentsTag);
    recentsPlace->setEnabled(false);
    QAction* menuAction = searchField_->addAction(markIcon(QStringLiteral("searchDownArrow")), QLineEdit::LeadingPosition);
    // The menu is filled right before it pops up, so it shows the searches made since it was last
    // open.
    connect(menuAction, &QAction::triggered, this, [this] {
        fillRecentsMenu();
        searchMenu_->popup(searchField_->mapToGlobal(QPoint(0, searchField_->height())));
    });
    // Return searches forward, Shift with Return backward. The modifier is read at the moment of
    // the key press.
    connect(searchField_, &QLineEdit::returnPressed, this, [this] {
        searchWithBackwardFlag(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    forward_ = smallButton(QStringLiteral("searchDownArrow"), QStringLiteral("Search Forward"));
    backward_ = smallButton(QStringLiteral("searchUpArrow"), QStringLiteral("Search Backward"));
    connect(forward_, &QToolButton::clicked, this, [this] { searchWithBackwardFlag(false); });
    connect(backward_, &QToolButton::clicked, this, [this] { searchWithBackwardFlag(true); });
    box->addWidget(searchField_);
    box->addWidget(forward_);
    box->addWidget(backward_);
    box->addSpacing(12);

    bookmarkPulldown_ = new QToolButton(this);
    bookmarkPulldown_->setObjectName(QStringLiteral("bookmarkPulldownButton"));
    bookmarkPulldown_->setPopupMode(QToolButton::InstantPopup);
    bookmarkPulldown_->setIcon(QIcon(QPixmap::fromImage(TUPairImage(QStringLiteral("bookmark")))
                                         .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    bookmarkMenu_ = new QMenu(this);
    bookmarkPulldown_->setMenu(bookmarkMenu_);
    // Refilling on aboutToShow means that bookmarks added or removed by any route are in the list
    // when it appears.
    connect(bookmarkMenu_, &QMenu::aboutToShow, this, &TRToolView::bookmarkPulldownWillOpen);
    add_ = smallButton(QStringLiteral("bookmarkPlus"), QStringLiteral("Add Bookmark"));
    remove_ = smallButton(QStringLiteral("bookmarkMinus"), QStringLiteral("Remove Bookmark"));
    connect(add_, &QToolButton::clicked, this, [this] { con_.addBookmark(); });
    connect(remove_, &QToolButton::clicked, this, [this] { con_.removeBookmark(); });
    actionPulldown_ = new QToolButton(this);
    actionPulldown_->setObjectName(QStringLiteral("bookmarkActionPulldownButton"));
    actionPulldown_->setPopupMode(QToolButton::InstantPopup);
    actionPulldown_->setText(bookmarkText("BookmarkAction"));
    actionMenu_ = new QMenu(this);
    // It counts as an entry: together with lock, unlock and translate it makes the four that
    // updateBookmarkPopupPulldown tests for.
    actionMenu_->addAction(bookmarkText("BookmarkAction"))->setEnabled(false);  // the title item
    connect(actionMenu_->addAction(bookmarkText("Lock BookmarkAction")), &QAction::triggered, this,
            [this] { con_.lockAtBookMark(); });
    connect(actionMenu_->addAction(bookmarkText("Unlock BookmarkAction")), &QAction::triggered, this,
            [this] { con_.unlockAtBookMark(); });
    connect(actionMenu_->addAction(bookmarkText("Translate BookmarkAction")), &QAction::triggered, this,
            [this] { con_.performMenuItem(QStringLiteral("translateAtBookMark:"), 0); });
    actionPulldown_->setMenu(actionMenu_);
    next_ = smallButton(QStringLiteral("searchDownArrow"), QStringLiteral("Next Bookmark"));
    previous_ = smallButton(QStringLiteral("searchUpArrow"), QStringLiteral("Previous Bookmark"));
    connect(next_, &QToolButton::clicked, this, [this] { con_.jumpNextBookmark(); });
    connect(previous_, &QToolButton::clicked, this, [this] { con_.jumpPreviousBookmark(); });
    for (QWidget* w : std::initializer_list<QWidget*>{bookmarkPulldown_, add_, remove_, actionPulldown_, next_, previous_})
        box->addWidget(w);

    // The web search over the editor takes the style and bookmark controls away meanwhile.
    auto* sender = static_cast<::TUPairCon*>(&con_);
    // Passing this controller as the sender ties both observers to its own editor. The pointer
    // type is spelled out because the sender travels as a plain address, which has to be the same
    // one the posting side uses.
    webShown_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRWebSearchShowOnEditorNotification), sender, [this](const wb::Notification&) {
            setEnabledStyleItems(false);
            setEnabledBookmarkItems(false);
        });
    webHidden_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRWebSearchHideOnEditorNotification), sender, [this](const wb::Notification&) {
            setEnabledStyleItems(true);
            setEnabledBookmarkItems(true);
        });
}

TRToolView::~TRToolView() {
    // The observers call back into this strip, so they are dropped before its members go.
    webShown_.reset();
    webHidden_.reset();
}

QToolButton* TRToolView::smallButton(const QString& name, const QString& toolTip) {
    // Our own cell drawing: the mark alone, composed by the button's state.
    auto* b = new TRToolViewButton(markIcon(name), this);
    // One string does two jobs: unchanged it is the object name, which stays the same in every
    // language, and it is also the key of the localized tool tip.
    b->setObjectName(toolTip);
    b->setToolTip(wb::localizedString(QStringLiteral("Localizable"), toolTip));
    return b;
}

void TRToolView::fillStylePopup(const QStringList& names, int selected) {
    // Clearing and adding items move the current index. The flag tells the activated handler that
    // such a change is filling and not a choice.
    fillingStyles_ = true;
    stylePopup_->clear();
    stylePopup_->addItems(names);
    // An index outside the list, such as -1 for no selection, is not applied, and the combo box
    // keeps the entry it took by itself when the items were added.
    if (selected >= 0 && selected < names.size()) stylePopup_->setCurrentIndex(selected);
    fillingStyles_ = false;
}

void TRToolView::fillRecentsMenu() {
    // The loop walks a copy of the action list, so removing entries does not shift the ones still
    // to come. It starts at 1 to keep the heading.
    const QList<QAction*> actions = searchMenu_->actions();
    for (qsizetype i = 1; i < actions.size(); ++i) {
        searchMenu_->removeAction(actions[i]);
        // removeAction just detaches the entry from the menu. Without the deletion the old entries
        // would pile up as children of the menu with each opening.
        actions[i]->deleteLater();
    }
    for (const QString& text : recents_) {
        // The text is captured by value, since the search that it starts replaces recents_, the
        // list it was read from.
        connect(searchMenu_->addAction(text), &QAction::triggered, this, [this, text] {
            searchField_->setText(text);
            searchWithBackwardFlag(false);
        });
    }
}

bool TRToolView::searchWithBackwardFlag(bool backward) {
    const QString text = searchField_->text();
    if (text.isEmpty()) return false;
    // searchFor takes a forward flag, so the backward flag is turned round here.
    const bool found = con_.windowPart().searchFor(text, !backward, true);
    // The text joins the recents and the pasteboard even when nothing was found, so a failed
    // search can be repeated in the other direction or changed.
    recents_ = TRUpdateRecentSearches(recents_, text, maxRecents_);
    // The pasteboard is written first because the find controller then reloads its own find string
    // from it; the other way round it would pick up the previous text.
    TRSetFindPasteboardString(text);
    TRFindCtlr::sharedInstance().loadFindStringFromPasteboard();
    return found;
}

void TRToolView::bookmarkPulldownWillOpen() {
    // Item 0 is the title item (the pull-down's face); the rest are the bookmarks.
    bookmarkMenu_->clear();
    // Without a manager the list is empty and the menu shows its title item alone.
    TRBookmarkManager* manager = con_.bookmarkList();
    const QStringList titles = manager ? manager->arrayOfBookmarkTitle() : QStringList();
    QAction* title = bookmarkMenu_->addAction(bookmarkPulldown_->icon(), QString());
    title->setEnabled(false);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // Items are numbered as they stand in the menu, after the title: the first bookmark is
        // item 1, and jumpToBookmark turns that back into index 0. The number stays valid because
        // the menu is rebuilt at the next opening.
        const int item = int(i + 1);
        connect(bookmarkMenu_->addAction(titles[i]), &QAction::triggered, this, [this, item] { jumpToBookmark(item); });
    }
}

void TRToolView::jumpToBookmark(int item) { con_.jumpToBookmarkWithIndex(item - 1); }

// The entry count serves as the state: four entries mean that the register command is absent, five
// that it is there. A repeated call with the same value matches neither branch and adds no second
// copy. Another fixed entry in the constructor would need both numbers and the index 4 changed.
void TRToolView::updateBookmarkPopupPulldown(bool on) {
    const QList<QAction*> items = actionMenu_->actions();
    if (on && items.size() == 4) {
        QAction* reg = new QAction(bookmarkText("RegisterTM BookmarkAction"), actionMenu_);
        connect(reg, &QAction::triggered, this,
                [this] { con_.performMenuItem(QStringLiteral("registerTransMemAtBookMark:"), 0); });
        actionMenu_->addAction(reg);
    } else if (!on && items.size() == 5) {
        actionMenu_->removeAction(items[4]);
        // The menu is the action's parent, so taking it out of the list alone would leave it alive
        // until the menu dies.
        items[4]->deleteLater();
    }
}

void TRToolView::setEnabledStyleItems(bool enabled) {
    stylePopup_->setEnabled(enabled);
    styleSetup_->setEnabled(enabled);
}

void TRToolView::setEnabledBookmarkItems(bool enabled) {
    // The bookmark list button is not part of this list, so its state does not change here.
    for (QWidget* w : std::initializer_list<QWidget*>{add_, remove_, actionPulldown_, next_, previous_})
        w->setEnabled(enabled);
}

void TRToolView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor::fromRgbF(0.93f, 0.93f, 0.93f));
    g.setColorAt(1, QColor::fromRgbF(0.82f, 0.82f, 0.82f));
    p.fillRect(rect(), g);
}

}  // namespace wb::editor
