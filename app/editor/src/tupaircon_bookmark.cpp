// The bookmark commands: set and clear bookmarks, lock or unlock every bookmarked pair, and
// step from bookmark to bookmark.

#include <QSet>
#include <algorithm>

#include "wb/alert.h"
#include "wb/editor/trbookmarkmanager.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {

// Callers set the pairs' flags first and post afterwards, with the document as sender, so that
// whoever rebuilds a list from the flags sees the new state.
void postReload(TUDocument* document) {
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRBookmarkManagerReloadDataNotification), document);
}

}  // namespace

// Null when the document's manager is missing or of another class, so callers test the result. A
// pending reload is flushed first; otherwise a command run right after a change could work from
// the old list.
TRBookmarkManager* TUPairCon::bookmarkList() const {
    auto* manager = dynamic_cast<TRBookmarkManager*>(document_->bookmarkManager());
    if (manager) manager->flushPendingReload();
    return manager;
}

// Whether the cell editor holds the window's focus (it receives the typed keys and commands).
static bool editorIsFocus(TUPairWin* window, TUPairView* view) {
    // An existing editor is not enough: a cell must be under edit and the editor must hold the
    // window's focus, or a command would act on a cell the user has left.
    return window && view && view->editor() && view->editGrid().x != kTUNilGridValue &&
           window->focusWidget() == view->editor();
}

// Selected rows take precedence over the edited cell. With neither, it returns before the reload
// and the change count, so the document is not marked as changed.
void TUPairCon::setBookmarkOnSelection(bool on) {
    TUPairView* view = gridView();
    if (!view) return;
    if (view->isAnySelected()) {
        const wb::TextRange rows = view->getSelectedSent();
        for (qsizetype r = rows.location; r < rows.location + rows.length; ++r) {
            TUPair* pair = getPair(int(r));
            if (pair && !pair->isIgnore()) pair->setBookmark(on);
        }
    } else if (editorIsFocus(window_, view)) {
        TUPair* pair = getPair(view->editGrid().y);
        if (!pair) return;
        pair->setBookmark(on);
    } else {
        return;
    }
    postReload(document_);
    display();
    document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
}

// The limit is checked before any flag is set, so an overflow shows the message and leaves the
// existing bookmarks as they were.
void TUPairCon::addBookmark() {
    TUPairView* view = gridView();
    if (!view) return;
    TRBookmarkManager* list = bookmarkList();
    const QList<std::shared_ptr<TUPair>> marked = list ? list->pairs() : QList<std::shared_ptr<TUPair>>{};
    if (!view->isAnySelected()) {
        // Without a selection at most the edited pair is added, so one free place is enough.
        if (marked.size() < kTUMaxSentenceCount) setBookmarkOnSelection(true);
        else showBookmarkOverflowMessage();
        return;
    }
    const wb::TextRange rows = view->getSelectedSent();
    // A set counts a pair once even if it is both marked and selected: 5 marked pairs and 3
    // selected rows, 2 of them marked already, give 6.
    QSet<const TUPair*> all;
    for (const auto& p : marked) all.insert(p.get());
    for (qsizetype r = rows.location; r < rows.location + rows.length; ++r) {
        const TUPair* pair = getPair(int(r));
        if (!pair || pair->isIgnore()) continue;
        all.insert(pair);
        // Exactly kTUMaxSentenceCount bookmarks are still allowed; the first pair beyond that
        // stops the command.
        if (all.size() > kTUMaxSentenceCount) {
            showBookmarkOverflowMessage();
            return;
        }
    }
    setBookmarkOnSelection(true);
}

void TUPairCon::removeBookmark() { setBookmarkOnSelection(false); }

void TUPairCon::removeAllBookmark() {
    TRBookmarkManager* list = bookmarkList();
    if (!list) return;
    for (const auto& pair : list->pairs()) pair->setBookmark(false);
    postReload(document_);
    display();
    document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
}

// The first selected row decides for the whole selection: if it is bookmarked, every selected row
// loses its mark, otherwise all get one. The selection is reset last because both commands read
// it.
void TUPairCon::setBookmarkOnDraggSelect() {
    TUPairView* view = gridView();
    if (!view) return;
    const wb::TextRange rows = view->getSelectedSent();
    const TUPair* first = rows.length > 0 ? pairAtRow(int(rows.location)) : nullptr;
    if (first && first->hasBookmark()) removeBookmark();
    else addBookmark();
    view->resetPairSelection();
    display();
}

// Only the locks change, not the bookmarks, so no reload is posted. An empty list returns before
// the document counts as changed.
void TUPairCon::lockAtBookMark() {
    TRBookmarkManager* list = bookmarkList();
    if (!list || list->bookmarkInfoArray().isEmpty()) return;
    for (const auto& pair : list->pairs()) pair->setLockWithType(1);
    display();
    document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
}

void TUPairCon::unlockAtBookMark() {
    TRBookmarkManager* list = bookmarkList();
    if (!list || list->bookmarkInfoArray().isEmpty()) return;
    for (const auto& pair : list->pairs()) pair->setLockWithType(0);
    display();
    document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
}

// The index is a place in the bookmark list, not a grid row; the manager translates it and reports
// kTRBookmarkNotFound when there is no such row.
void TUPairCon::jumpToBookmarkWithIndex(int index) {
    TRBookmarkManager* list = bookmarkList();
    if (!list) return;
    const int row = list->gridIndexFromBookmarkIndex(index);
    if (row == kTRBookmarkNotFound) return;
    jumpFlashing(TUMakeGrid(useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal, row));
}

void TUPairCon::searchAndJumpBookmark(bool forward) {
    TRBookmarkManager* list = bookmarkList();
    TUPairView* view = gridView();
    if (!list || !view) return;
    const QList<TRBookmarkInfo>& infos = list->bookmarkInfoArray();
    const int count = int(infos.size());
    if (count == 0) return;
    int r = -1;
    if (view->isAnySelected()) {
        const wb::TextRange rows = view->getSelectedSent();
        if (rows.length <= 0) return;
        // The search starts at the edge facing its direction: with rows 4 to 6 selected, forward
        // starts from 6 and backward from 4.
        r = int(forward ? rows.location + rows.length - 1 : rows.location);
    } else if (editorIsFocus(window_, view)) {
        r = view->editGrid().y;
    } else {
        jumpToBookmarkWithIndex(0);
        return;
    }
    const TUPair* pair = pairAtRow(r);
    int at = -1;
    for (int i = 0; pair && i < count; ++i) {
        if (infos[i].pair.get() == pair) {
            at = i;
            break;
        }
    }
    int target;
    if (at >= 0) {
        // Steps wrap around: with 3 bookmarks, forward from index 2 goes to 0 and backward from 0
        // goes to 2.
        target = forward ? (at + 1 < count ? at + 1 : 0) : (at > 0 ? at - 1 : count - 1);
    } else if (forward) {
        target = 0;
        for (int i = 0; i < count; ++i) {
            if (infos[i].gridIndex >= r) {
                target = i;
                break;
            }
        }
    } else {
        // From a row without a bookmark the nearest one in the direction is taken, which relies on
        // the list being in row order. With bookmarks on rows 2, 5 and 9, row 6 leads backward to
        // 5 and forward to 9; if none lies that way, the preset target wraps to the other end.
        target = count - 1;
        for (int i = count - 1; i >= 0; --i) {
            if (infos[i].gridIndex <= r) {
                target = i;
                break;
            }
        }
    }
    jumpToBookmarkWithIndex(target);
}

void TUPairCon::showBookmarkOverflowMessage() {
    wb::Alert alert;
    alert.message = wb::localizedString(QStringLiteral("Message"), QStringLiteral("Bookmark cannot be add."));
    alert.informativeText = wb::localizedString(QStringLiteral("Message"), QStringLiteral("Max bookmark count is %d."))
                                .arg(kTUMaxSentenceCount);
    alert.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("confirm"))};
    alert.window = window_.data();
    wb::showAlert(alert);
}

}  // namespace wb::editor
