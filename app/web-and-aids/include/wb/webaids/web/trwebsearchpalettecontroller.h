#pragma once
// The web search palette: one floating tool window, shared by every document, that shows web
// search results when the preferences ask for it ("TRWebSearch" / "TRUserInterfaceType" 1),
// with a toolbar of drawn buttons, a spinner, a description line and the page translation's
// progress. It translates the shown page for the current document.
//
//   TRWebSearchPaletteController& palette = TRWebSearchPaletteController::sharedController();
//   palette.showWindow();
//   palette.navigateWithURLStr(url);
//
// Thread safety: main thread only.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "wb/notification_center.h"
#include "wb/webaids/web/trpagefetcher.h"
#include "wb/webaids/web/trwebsearchtrancontroller.h"
#include "wb/webaids/web/webpage.h"

class QLabel;
class QProgressBar;
class QToolButton;
class TUDocument;

namespace wb::webaids::web {

class TRWebSearchPaletteController : public QObject, public TRWebSearchControllerProtocol {
public:
    // The program's palette (made on first use with the program's web pages).
    static TRWebSearchPaletteController& sharedController();
    // The program's palette when it has been made; null before.
    static TRWebSearchPaletteController* existingController();

    explicit TRWebSearchPaletteController(WebPageFactory makePage);
    ~TRWebSearchPaletteController() override;

    QWidget* window() const { return window_; }
    void showWindow();
    void navigateWithURLStr(const QString& url);

    // The frame of a palette `palette` placed to the right of `mainWindow`, tops aligned,
    // kept inside `visible` (the screen's visible frame).
    static QRect placeBeside(const QRect& mainWindow, const QRect& visible, const QRect& palette);

    // --- toolbar actions ---
    void goBack();
    void goForward();
    void reload();
    void translate();
    void stopLoading();
    void makeTextSmaller();
    void makeTextLarger();

    // --- the worker's owner ---
    std::shared_ptr<TRCorvelTranslator> tranManager() override;
    void willTranslation() override;
    void didTranslation() override;
    void updateTranProgress(double percent) override;
    void showTranslatedPage(const QString& path) override;
    void translationFailed(const QString& message) override;
    bool nowTranslating() const;
    // Stops a translation made for `document` (it is closing).
    void forceStopForDocument(const TUDocument* document);

    // --- for tests ---
    // "GoBack", "GoForward", "Reload", "Translate", "StopLoading", "TextSmall", "TextLarge".
    QToolButton* toolbarItem(const QString& identifier) const { return items_.value(identifier); }
    QLabel* descText() const { return descText_; }
    QProgressBar* progressBar() const { return tranProgress_; }
    WebPage* page() const { return page_.get(); }
    TRWebSearchTranController* worker() const { return webTran_.get(); }

protected:
    virtual std::unique_ptr<TRWebSearchTranController> makeWorker() {
        return std::make_unique<TRWebSearchTranController>(*this);
    }

private:
    void willNavigation();
    void didNavigation();
    void updateToolbarButtonState();
    void pageFetched(const TRFetchedPage& fetched);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> window_;
    std::unique_ptr<WebPage> page_;
    QHash<QString, QToolButton*> items_;
    QProgressBar* spin_ = nullptr;
    QLabel* descText_ = nullptr;
    QProgressBar* tranProgress_ = nullptr;
    bool nowLoading_ = false;
    std::unique_ptr<TRWebSearchTranController> webTran_;
    TRPageFetcher fetcher_;
    const TUDocument* translatingFor_ = nullptr;
    wb::ObserverToken prefChanged_;
};

}  // namespace wb::webaids::web
