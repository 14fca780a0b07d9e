#pragma once
// CYToolbar: builds a window's toolbar from a row of button descriptions, read left to right
// by their x position. A button's alternate title is the item's identifier (special ones make
// the standard items), its title the label; an enabled button's item is in the default set,
// every item is allowed. CYToolbarTRST is the same builder under another identifier, so the
// two toolbars keep their configurations apart.
//
// Thread safety: main thread only.

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace wb::editor {

// One button of the description.
struct CYToolbarButton {
    double x = 0;
    QString alternateTitle;  // the identifier, or "+Separator", "+Space", ... "+Print"
    QString title;
    bool enabled = true;
    QIcon image;
    std::function<void()> action;  // none: an item without action
    QString toolTip;
    QWidget* nextKeyView = nullptr;  // shown as the item instead of the image
    QMenu* menu = nullptr;
};

// The standard identifiers the special alternate titles stand for.
inline constexpr char kCYSeparatorItem[] = "NSToolbarSeparatorItem";
inline constexpr char kCYSpaceItem[] = "NSToolbarSpaceItem";
inline constexpr char kCYFlexibleSpaceItem[] = "NSToolbarFlexibleSpaceItem";
inline constexpr char kCYShowColorsItem[] = "NSToolbarShowColorsItem";
inline constexpr char kCYShowFontsItem[] = "NSToolbarShowFontsItem";
inline constexpr char kCYCustomizeItem[] = "NSToolbarCustomizeToolbarItem";
inline constexpr char kCYPrintItem[] = "NSToolbarPrintItem";

// The ordering of two buttons: their x cut to whole numbers; -1, 0 or 1.
int CYCompareX(const CYToolbarButton& a, const CYToolbarButton& b);

class CYToolbar {
public:
    CYToolbar() : CYToolbar(QStringLiteral("CYToolbar")) {}
    virtual ~CYToolbar();
    CYToolbar(const CYToolbar&) = delete;
    CYToolbar& operator=(const CYToolbar&) = delete;

    QString identifier() const { return identifier_; }
    // Builds the toolbar from the buttons and installs it in the window (when given) with the
    // default items.
    QToolBar* setupToolbar(QMainWindow* targetWindow, const QList<CYToolbarButton>& buttons);
    // A standard item for a special alternate title; false for any other.
    bool addStandardItem(const CYToolbarButton& button);
    void addToolbarItem(const CYToolbarButton& button);
    // Of every identifier listed more than once, only the last occurrence stays.
    void removeMultipleAllowedItem();

    QStringList toolbarAllowedItemIdentifiers() const { return allowedItems_; }
    QStringList toolbarDefaultItemIdentifiers() const { return defaultItems_; }
    // A new action for the identifier, from the prepared item (a separator for the separator
    // item); null for an unknown identifier.
    QAction* itemForItemIdentifier(const QString& identifier, QObject* parent);
    // The standard print item takes the print button's action.
    void toolbarWillAddItem(QAction* item, const QString& identifier);
    const QList<CYToolbarButton>& views() const { return views_; }

protected:
    explicit CYToolbar(const QString& identifier) : identifier_(identifier) {}

private:
    QString identifier_;
    QList<CYToolbarButton> views_;
    QHash<QString, CYToolbarButton> toolbarItems_;
    QStringList allowedItems_;
    QStringList defaultItems_;
    QPointer<QToolBar> toolbar_;
};

class CYToolbarTRST : public CYToolbar {
public:
    CYToolbarTRST() : CYToolbar(QStringLiteral("CYToolbarTRST")) {}
};

}  // namespace wb::editor
