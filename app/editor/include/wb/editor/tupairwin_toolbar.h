#pragma once
// The editor window's toolbar: the item table (identifier, label keys of table "Toolbar",
// artwork, action selector, tag), the default and allowed lists of each edition, the item list
// shared by every editor window (kept in the application preferences, section "tran"), the
// pull-down buttons of the mail and web-search items (a short click sends the checked item's
// action, a press held 0.4 s opens the menu) and TUPairWinToolbar, which builds the toolbar of
// one window, keeps its items validated and rebuilds the two pull-down menus.
//
// Thread safety: main thread only.

#include <QAction>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "wb/edition.h"
#include "wb/notification_center.h"

class QMainWindow;
class QToolBar;

namespace wb::editor {

class TUPairCon;

struct TUToolbarItemSpec {
    QString identifier;
    QString labelKey;         // table "Toolbar"
    QString paletteLabelKey;  // table "Toolbar"
    QString image;            // artwork name; empty for the view items
    QString action;           // selector; empty for a pull-down item
    int tag = 0;
};

// Every item in the order of preparation (the three view items between "Speech" and
// "Side Panel"); "EJ " keys read "JE " in the Japanese-to-English edition.
QList<TUToolbarItemSpec> TUToolbarItemTable(wb::EditionKind edition);
QStringList TUToolbarDefaultItemIdentifiers(wb::EditionKind edition);
QStringList TUToolbarAllowedItemIdentifiers(wb::EditionKind edition);
// Our artwork for an item image name (a drawn badge when the resources hold no picture).
QIcon TUToolbarImage(const QString& name);

// The item list every editor window shows, in the application preferences (section "tran":
// "TB Item Identifiers", "TB Is Shown"); the default list while nothing is stored.
inline constexpr char kTUToolbarSection[] = "tran";
inline constexpr char kTUToolbarItemsEntry[] = "TB Item Identifiers";
inline constexpr char kTUToolbarShownEntry[] = "TB Is Shown";
// Posted (no sender) after the shared configuration changed, so every window follows it.
inline constexpr char kTUToolbarConfigurationChangedNotification[] =
    "TUToolbarConfigurationChangedNotification";
QStringList TUToolbarSavedItemIdentifiers(wb::EditionKind edition);
bool TUToolbarSavedVisible();
void TUToolbarSaveConfiguration(const QStringList& identifiers, bool visible);

// The mail pull-down's state: 13 in a European multi-language mode, else 21 in verify mode,
// else 5.
int TUMailToolbarState(bool multiLangEuro, bool verify);
// The tag of the checked mail kind for the button's tag: 3 outside a European mode and 4
// outside verify mode count as 0.
int TUMailToolbarCheckedTag(int buttonTag, bool multiLangEuro, bool verify);

// A toolbar button with a pull-down menu. With marks, a substitute menu carries the check
// mark and routes a choice through substituteAction(); the checked item (the first when none)
// is the button's click action. A press held 0.4 s pops the menu up (no nested event loop).
class TRPullDownToolbarButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 400;
    explicit TRPullDownToolbarButton(const QString& iconName, QWidget* parent = nullptr);
    ~TRPullDownToolbarButton() override;

    // A null menu changes nothing. The button does not own `menu`.
    void setPullDownMenu(QMenu* menu, bool useMark);
    // The substitute when there is one, else the menu.
    QMenu* pullDownMenu() const;
    QMenu* originalMenu() const { return menu_; }
    int documentState() const { return documentState_; }
    void setDocumentState(int state) { documentState_ = state; }
    QString imageIconName() const { return iconName_; }
    int tag() const { return tag_; }
    // The item a click sends.
    QAction* currentAction() const { return current_; }
    // A substitute item was chosen: its original item acts and becomes the click action.
    void substituteAction(QAction* substituteItem);
    // The hold time ran out: the menu pops up under the pointer.
    void holdElapsed();
    bool isHoldPending() const { return hold_.isActive(); }
    // Whether the last press ended by popping the menu up.
    bool menuShownByHold() const { return menuShown_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void sendCurrent();
    void takeItem(QAction* original);

    QString iconName_;
    int documentState_ = -1;
    int tag_ = 0;
    QPointer<QMenu> menu_;
    QPointer<QMenu> substitute_;
    QPointer<QAction> current_;
    QTimer hold_;
    bool menuShown_ = false;
    bool pressed_ = false;
};

// The toolbar of one editor window. Items reach the controller by selector (the toolbar's
// actions have no target: the responder chain takes them); the pull-down items act through
// their menus.
class TUPairWinToolbar : public QObject {
    Q_OBJECT
public:
    TUPairWinToolbar(TUPairCon& con, QMainWindow& window);
    ~TUPairWinToolbar() override;

    QToolBar* toolbar() const { return toolbar_; }
    // The prepared item of an identifier (null for none or a standard item).
    QAction* item(const QString& identifier) const { return barItems_.value(identifier); }
    int count() const { return int(barItems_.size()); }
    QStringList itemIdentifiers() const { return shown_; }
    TRPullDownToolbarButton* mailButton() const { return mailButton_; }
    TRPullDownToolbarButton* webSearchButton() const { return webButton_; }
    QMenu* mailMenu() const { return mailMenu_; }
    QMenu* webSearchMenu() const { return webMenu_; }

    // Shows the items of the list (standard items included), in order; unknown ones skipped.
    void setItemIdentifiers(const QStringList& identifiers);
    void changeToolbarItem(const QString& identifier, const QString& action, const QString& labelKey,
                           const QString& imageName);
    void updateMailToolbarPullDownMenu();
    void updateWebSearchToolbarPullDownMenu();
    // Enables every shown item by the toolbar rules and the controller.
    void validateVisibleItems();
    bool validateItem(const QString& identifier) const;
    // Toggles the toolbar's visibility (shared by every window).
    void showhide();
    // The customisation dialog: the allowed items, the shown ones, add/remove/up/down, default.
    QDialog* customize();

private:
    void prepareItems();
    void rebuild();
    QAction* makeStandard(const QString& identifier);

    TUPairCon& con_;
    QPointer<QMainWindow> window_;
    QToolBar* toolbar_ = nullptr;
    QHash<QString, QAction*> barItems_;
    QStringList shown_;
    TRPullDownToolbarButton* mailButton_ = nullptr;
    TRPullDownToolbarButton* webButton_ = nullptr;
    QMenu* mailMenu_ = nullptr;
    QMenu* webMenu_ = nullptr;
    wb::ObserverToken configObserver_;
};

}  // namespace wb::editor
