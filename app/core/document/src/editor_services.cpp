/*
 * Small services around the editor: a process-wide flag that marks data reloading as locked, a
 * guard that hides a pair view's editor for one scope, and user messages sent as notifications.
 */
#include "wb/editor_services.h"

#include "wb/notification_center.h"
#include "wb/string_tables.h"

namespace {
bool sReloadDataTaskLocked = false;
}  // namespace

// A plain flag, not a count: one unlock undoes any number of locks.
void TRBookmarkManager::lockReloadDataTask() { sReloadDataTaskLocked = true; }
void TRBookmarkManager::unlockReloadDataTask() { sReloadDataTaskLocked = false; }
bool TRBookmarkManager::isLockedReloadDataTask() { return sReloadDataTaskLocked; }

EditorHideOnStack::EditorHideOnStack(TUPairView* view)
    : view_(view && view->hasEditor() ? view : nullptr) {
    if (view_) view_->hideEditor();
}

EditorHideOnStack::~EditorHideOnStack() {
    if (view_) view_->showEditor();
}

void TUMessage(QObject* window, const QString& text, const QString& table) {
    const QString shown =
        text.isEmpty() || table.isEmpty() ? text : wb::localizedString(table, text);
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kShowMessageNotification),
                                                 window,
                                                 {{QString::fromLatin1(kMessageKey), shown}});
}
