#pragma once
// The Bookmark menu of an editor window and the bookmark palette.
//
// TRBookmarkMenuManager serves a menu whose first six items are fixed; behind them, when the
// document has bookmarks, come a separator and one item per bookmark (item 7 + i is bookmark
// i). TRBookmarkPaletteController is one floating tool window for the application listing the
// current document's bookmarks while its editor window is visible; a double click jumps.
//
// Thread safety: main thread only.

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "wb/notification_center.h"

class QAction;
class QLabel;
class QTableWidget;
class TUDocument;

namespace wb::editor {

class TUPairCon;

class TRBookmarkMenuManager {
public:
    static constexpr int kFixedItems = 6;
    // Items before the first bookmark: the fixed ones and the separator.
    static constexpr int kFirstBookmarkItem = 7;

    explicit TRBookmarkMenuManager(TUPairCon& owner) : owner_(&owner) {}
    QMenu* bookmarkMenu() const { return menu_; }
    void setBookmarkMenu(QMenu* menu) { menu_ = menu; }
    // Removes the items after the fixed ones; with bookmarks, adds a separator and an item per
    // bookmark (titled " " until updateTitles).
    void rebuild();
    // Retitles the bookmark items, only when they are exactly as many as the titles.
    void updateTitles();
    // Jumps to the bookmark of the item (its position - 7).
    void jumpToBookmark(QAction* item);

private:
    TUPairCon* owner_;
    QPointer<QMenu> menu_;
};

class TRBookmarkPaletteController : public QWidget {
    Q_OBJECT

public:
    // The application's palette, made on first use.
    static TRBookmarkPaletteController& sharedPaletteController();
    // Reloads the shared palette when there is one.
    static void updateBookmarkList();

    // The name field and the table from the current document (empty without a visible editor
    // window).
    void reloadData();
    // Right of the current document's visible editor window, tops level, kept on the screen;
    // centred without one. Then reloads and shows.
    void showWindow();
    // Edits the row of the bookmark at the table row, flashing.
    void jumpToBookmark(int tableRow);

    int numberOfRows() const;
    QString objectValue(const QString& columnIdentifier, int row) const;
    QTableWidget* tableView() const { return table_; }
    QLabel* docNameText() const { return docName_; }

private:
    TRBookmarkPaletteController();
    TUDocument* visibleDocument() const;

    QTableWidget* table_;
    QLabel* docName_;
    wb::ObserverToken updates_;
};

}  // namespace wb::editor
