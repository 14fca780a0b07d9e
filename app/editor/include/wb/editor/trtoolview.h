#pragma once
// TRToolView: the tool strip above the grid: the style pop-up and its set-up button, the search
// field with its recent searches and forward/backward buttons, and the bookmark controls (the
// list pull-down refilled each time it opens, add, remove, the action pull-down for every
// bookmarked pair, next, previous). Its commands go to the window's controller.
//
// Thread safety: main thread only.

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include "wb/notification_center.h"

class QMenu;

namespace wb::editor {

class TUPairCon;

// Where the web search over the editor says it is shown or hidden (sender: the controller).
inline constexpr char kTRWebSearchShowOnEditorNotification[] = "TRWebSearchShowOnEditorNotification";
inline constexpr char kTRWebSearchHideOnEditorNotification[] = "TRWebSearchHideOnEditorNotification";

class TRToolView : public QWidget {
    Q_OBJECT
public:
    // The tag of the search menu's recents place.
    static constexpr int kRecentsTag = 1001;
    TRToolView(TUPairCon& con, QWidget* parent = nullptr);
    ~TRToolView() override;

    QComboBox* stylePopupButton() const { return stylePopup_; }
    QToolButton* styleSetupButton() const { return styleSetup_; }
    QLineEdit* searchField() const { return searchField_; }
    QToolButton* bookmarkPulldownButton() const { return bookmarkPulldown_; }
    QMenu* bookmarkMenu() const { return bookmarkMenu_; }
    QMenu* bookmarkActionMenu() const { return actionMenu_; }
    QToolButton* bookmarkAddButton() const { return add_; }
    QToolButton* bookmarkRemoveButton() const { return remove_; }
    QToolButton* bookmarkActionPulldownButton() const { return actionPulldown_; }
    QToolButton* nextBookmarkButton() const { return next_; }
    QToolButton* previousBookmarkButton() const { return previous_; }
    QToolButton* searchForwardButton() const { return forward_; }
    QToolButton* searchBackwardButton() const { return backward_; }

    // The style names with the selected one (no set-up item: the button stands beside it).
    void fillStylePopup(const QStringList& names, int selected);
    // One search from the field: forward unless `backward`; the text heads the recents and
    // becomes the find string. Nothing for an empty field.
    bool searchWithBackwardFlag(bool backward);
    QStringList recentSearches() const { return recents_; }
    // The cell's maximum of recents; negative means 10.
    void setMaximumRecents(int max) { maxRecents_ = max; }
    // Refills the bookmark list: its title item, then one item per bookmark.
    void bookmarkPulldownWillOpen();
    // Jumps to the bookmark of the list's item (item i is bookmark i - 1).
    void jumpToBookmark(int item);
    // Adds ("RegisterTM BookmarkAction" at 4 when 4 items) or removes the registration item.
    void updateBookmarkPopupPulldown(bool on);
    void setEnabledStyleItems(bool enabled);
    void setEnabledBookmarkItems(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* smallButton(const QString& name, const QString& toolTip);
    void fillRecentsMenu();

    TUPairCon& con_;
    QComboBox* stylePopup_;
    QToolButton* styleSetup_;
    QLineEdit* searchField_;
    QMenu* searchMenu_;
    QToolButton* forward_;
    QToolButton* backward_;
    QToolButton* bookmarkPulldown_;
    QMenu* bookmarkMenu_;
    QToolButton* add_;
    QToolButton* remove_;
    QToolButton* actionPulldown_;
    QMenu* actionMenu_;
    QToolButton* next_;
    QToolButton* previous_;
    QStringList recents_;
    int maxRecents_ = -1;
    bool fillingStyles_ = false;
    wb::ObserverToken webShown_;
    wb::ObserverToken webHidden_;
};

}  // namespace wb::editor
