/*
 * Builds a window's toolbar from a list of button descriptions. Setup sorts the buttons by x, then
 * splits them by alternate title into standard items and custom ones, filling a list of allowed
 * identifiers and a list of default ones. Each default identifier is then turned into an action
 * and added to the toolbar from left to right. The lists and the custom-item table must be filled
 * before any action is made, because the lookup of custom identifiers reads that table.
 */
#include "wb/editor/cytoolbar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QSizePolicy>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>

namespace wb::editor {

namespace {

// An empty result means the title is not a standard one; addStandardItem relies on this to pass
// the button on to addToolbarItem.
QString standardIdentifier(const QString& alternateTitle) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("+Separator"), QLatin1String(kCYSeparatorItem)},
        {QStringLiteral("+Space"), QLatin1String(kCYSpaceItem)},
        {QStringLiteral("+FlexSpace"), QLatin1String(kCYFlexibleSpaceItem)},
        {QStringLiteral("+Color"), QLatin1String(kCYShowColorsItem)},
        {QStringLiteral("+Font"), QLatin1String(kCYShowFontsItem)},
        {QStringLiteral("+Custom"), QLatin1String(kCYCustomizeItem)},
        {QStringLiteral("+Print"), QLatin1String(kCYPrintItem)},
    };
    return table.value(alternateTitle);
}

}  // namespace

// Compares whole units only: x values 10.2 and 10.9 both truncate to 10 and count as equal.
int CYCompareX(const CYToolbarButton& a, const CYToolbarButton& b) {
    const long long xa = static_cast<long long>(std::trunc(a.x));
    const long long xb = static_cast<long long>(std::trunc(b.x));
    return xa == xb ? 0 : (xa < xb ? -1 : 1);
}

CYToolbar::~CYToolbar() = default;

QToolBar* CYToolbar::setupToolbar(QMainWindow* targetWindow, const QList<CYToolbarButton>& buttons) {
    allowedItems_.clear();
    defaultItems_.clear();
    toolbarItems_.clear();
    views_ = buttons;
    // The sort must be stable so that buttons whose truncated x is equal keep the order they were
    // given in.
    std::stable_sort(views_.begin(), views_.end(),
                     [](const CYToolbarButton& a, const CYToolbarButton& b) { return CYCompareX(a, b) < 0; });
    for (const CYToolbarButton& b : views_) {
        if (!addStandardItem(b)) addToolbarItem(b);
    }
    removeMultipleAllowedItem();
    // Without a window the identifier lists are still filled, but no toolbar is made.
    if (!targetWindow) return nullptr;
    toolbar_ = new QToolBar(targetWindow);
    toolbar_->setObjectName(identifier_);
    for (const QString& id : defaultItems_) {
        QAction* item = itemForItemIdentifier(id, toolbar_);
        if (!item) continue;
        toolbarWillAddItem(item, id);
        toolbar_->addAction(item);
    }
    targetWindow->addToolBar(toolbar_);
    return toolbar_;
}

bool CYToolbar::addStandardItem(const CYToolbarButton& button) {
    const QString id = standardIdentifier(button.alternateTitle);
    if (id.isEmpty()) return false;
    // A disabled button is allowed but not placed by default. Repeats stay in the default list, so
    // two separators both appear.
    if (button.enabled) defaultItems_.append(id);
    allowedItems_.append(id);
    return true;
}

void CYToolbar::addToolbarItem(const CYToolbarButton& button) {
    toolbarItems_.insert(button.alternateTitle, button);
    if (button.enabled) defaultItems_.append(button.alternateTitle);
    allowedItems_.append(button.alternateTitle);
}

// Keeps the last occurrence of each identifier: A, S, B, S becomes A, B, S.
void CYToolbar::removeMultipleAllowedItem() {
    QStringList kept;
    for (qsizetype i = 0; i < allowedItems_.size(); ++i) {
        if (allowedItems_.indexOf(allowedItems_[i], i + 1) < 0) kept.append(allowedItems_[i]);
    }
    allowedItems_ = kept;
}

// Makes a new action owned by the parent on each call. An identifier that is neither standard nor
// in the custom table gives null, which setupToolbar skips.
QAction* CYToolbar::itemForItemIdentifier(const QString& identifier, QObject* parent) {
    if (identifier == QLatin1String(kCYSeparatorItem)) {
        auto* sep = new QAction(parent);
        sep->setSeparator(true);
        sep->setObjectName(identifier);
        return sep;
    }
    if (identifier == QLatin1String(kCYSpaceItem) || identifier == QLatin1String(kCYFlexibleSpaceItem)) {
        auto* space = new QWidgetAction(parent);
        auto* w = new QWidget;
        if (identifier == QLatin1String(kCYFlexibleSpaceItem)) {
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        } else {
            w->setFixedWidth(16);
        }
        // The widget action takes ownership of the spacer, so it needs no parent of its own.
        space->setDefaultWidget(w);
        space->setObjectName(identifier);
        return space;
    }
    // These actions are made without a handler; the print one gets its handler in
    // toolbarWillAddItem.
    if (identifier == QLatin1String(kCYPrintItem) || identifier == QLatin1String(kCYShowColorsItem) ||
        identifier == QLatin1String(kCYShowFontsItem) || identifier == QLatin1String(kCYCustomizeItem)) {
        auto* item = new QAction(parent);
        item->setObjectName(identifier);
        return item;
    }
    const auto it = toolbarItems_.constFind(identifier);
    if (it == toolbarItems_.constEnd()) return nullptr;
    const CYToolbarButton& b = *it;
    QAction* item;
    if (b.nextKeyView) {
        auto* wa = new QWidgetAction(parent);
        // From here the action owns the view and deletes it along with itself.
        wa->setDefaultWidget(b.nextKeyView);
        // A view item keeps the view's size.
        b.nextKeyView->setFixedSize(b.nextKeyView->size());
        item = wa;
    } else {
        item = new QAction(parent);
        item->setIcon(b.image);
    }
    item->setObjectName(identifier);
    item->setText(b.title);
    item->setIconText(b.title);
    item->setToolTip(b.toolTip);
    if (b.menu) {
        b.menu->setTitle(b.title);
        item->setMenu(b.menu);
    }
    // The callback is copied into the connection, so it does not depend on the button entry
    // staying in the table. With the item as context, the connection ends when the item is
    // destroyed.
    if (b.action) QObject::connect(item, &QAction::triggered, item, [action = b.action] { action(); });
    return item;
}

// Connects the print item to the callbacks of the "+Print" buttons, which are found in views_
// because standard buttons are never put in the custom table.
void CYToolbar::toolbarWillAddItem(QAction* item, const QString& identifier) {
    if (!item || identifier != QLatin1String(kCYPrintItem)) return;
    for (const CYToolbarButton& b : views_) {
        if (b.alternateTitle == QLatin1String("+Print") && b.action) {
            QObject::connect(item, &QAction::triggered, item, [action = b.action] { action(); });
        }
    }
}

}  // namespace wb::editor
