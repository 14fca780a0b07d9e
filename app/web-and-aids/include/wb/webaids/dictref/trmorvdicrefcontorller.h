#pragma once
// The outside dictionary's pages in the editor's dictionary pane: searches one or all of the
// server's dictionaries, shows the entry pages it returns in a web page inside the pane's
// container, keeps the history of pages shown, steps to neighbouring entries, plays sounds and
// follows the pages' "app" links.
//
//   auto ref = std::make_unique<TRMorvDicRefContorller>(container, server, TRMakeWebPage);
//   if (ref->setup()) ref->searchKeyword(QStringLiteral("cat"));
//
// "app" links (clicked or opened by a script) do only four things, with checked arguments:
// jump to an entry (two hexadecimal ids), search a word, show an image that lies inside the
// server's folder, play a sound. Pages never reach local files: entry pages' references are
// served from the server's folder only.
//
// Thread safety: main thread only.

#include <QCborValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "wb/webaids/web/webpage.h"
#include "wb/webaids/webaids_services.h"

namespace wb::webaids::dictref {

class TRMorvSrvController;

class TRMorvDicRefContorller : public wb::webaids::TRMorvDicRefContorller {
public:
    // One page of the history: an entry (both ids) or an image.
    struct Entry {
        std::optional<int> dicID;
        std::optional<int> keyID;
        QCborValue index;
        QCborValue title;
        QString imagePath;
    };

    // The page's view is put inside `container` (the pane's, may be null in tests).
    TRMorvDicRefContorller(QWidget* container, TRMorvSrvController& server,
                           web::WebPageFactory makePage);
    ~TRMorvDicRefContorller() override;

    bool setup() override;
    QStringList dicNames() const override;
    void setDictAtIndex(int index) override { curDictIndex_ = index - 1; }
    void searchKeyword(const QString& word) override;
    void searchNext(bool backward);
    void goNextWord(bool previous) override;
    void goBackHistory() override { moveHistory(true); }
    void goForwardHistory() override { moveHistory(false); }
    void playSound() override;
    bool canSearchNext(bool previous) const override;
    bool canGoNextWord(bool previous) const { return canSearchNext(previous); }
    bool hasHistory() const;
    bool canGoBackHistory() const override;
    bool canGoForwardHistory() const override;
    bool canPlaySound() const override;
    QString curHeaderText() const override;

    void registerHistory(const Entry& entry);
    void moveHistory(bool back);
    void showHtml(const QString& html);
    void showImage(const QString& path);
    void showNotFound();
    // An "app" link's resource specifier (after "app:"); false when refused.
    bool handleAppLink(const QString& specifier);

    // --- for tests ---
    const QList<Entry>& pageHistory() const { return history_; }
    int pageIndex() const { return pageIndex_; }
    web::WebPage* page() const { return page_.get(); }

private:
    bool connected() const;
    void recordResultAndShow();
    void pageLoaded();
    // The resolved path of a regular file inside the server's folder; empty otherwise.
    QString imageInsideServerFolder(const QString& path) const;

    QPointer<QWidget> container_;
    TRMorvSrvController& server_;
    web::WebPageFactory makePage_;
    std::unique_ptr<web::WebPage> page_;
    int curDictIndex_ = 0;
    QList<Entry> history_;
    int pageIndex_ = -1;
    bool needCallJavaScript_ = false;
};

}  // namespace wb::webaids::dictref
