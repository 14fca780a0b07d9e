#pragma once
// The web search of one editor window: builds the search URL of the chosen engine and shows
// the result over the pair view (the overlay: a translucent background, a row of buttons and
// the web page), where the page can be browsed, searched, zoomed and translated as a whole.
//
//   auto web = std::make_unique<TRWebSearchController>(pairCon, TRMakeWebPage);
//   web->setSearchEngineIndex(0);
//   web->setSearchKeyword(QStringLiteral("a b"));
//   web->showSearchResult();
//
// Translating: the page shown is fetched again (http and https only, a size cap, a time-out,
// few redirects), and the worker (TRWebSearchTranController) translates it with the
// document's translation manager; the translation is shown through the page's private scheme.
//
// Thread safety: main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QList>
#include <memory>

#include "wb/notification_center.h"
#include "wb/webaids/web/trpagefetcher.h"
#include "wb/webaids/web/trwebsearchtrancontroller.h"
#include "wb/webaids/web/webpage.h"
#include "wb/webaids/webaids_services.h"

class QLabel;
class QProgressBar;
class QToolButton;

class TUDocument;

namespace wb::editor {
class TUPairCon;
}

namespace wb::webaids::web {

inline constexpr char kTRWebSearchClickCloseNotification[] = "TRWebSearchClickCloseNotification";

// One engine of "WebSearch.plist".
struct TRWebSearchEngine {
    QString name;       // "SearchEngineName"
    QString homeURL;    // "SearchEngineHomeURL"
    QString urlTemplate;  // "SearchURLTemplate"
};

// The engines of the program's "WebSearch.plist" (empty when it is missing).
QList<TRWebSearchEngine> TRReadWebSearchEngines();

// The search URL: empty for an index outside the list; the home URL without a keyword; else
// the template followed by every UTF-8 byte of the keyword as "%xx" (lower-case hex), put in
// place of a "%@" when the template holds one.
QString TRMakeNavigateURLStr(const QList<TRWebSearchEngine>& engines, int index,
                             const QString& keyword);

// The engine translation manager of a document as the page translator's callback uses it
// (null for a document without an engine). REQUIRES: the document outlives the pages
// translated with it (its windows' controllers stop them when it closes).
std::shared_ptr<TRCorvelTranslator> TRCorvelTranslatorOfDocument(TUDocument& document);

class TRWebSearchController : public QObject,
                              public wb::webaids::TRWebSearchController,
                              public TRWebSearchControllerProtocol {
    Q_OBJECT
public:
    // The page is made with `makePage` when the overlay is first shown; the engines are those
    // of "WebSearch.plist" unless given.
    TRWebSearchController(editor::TUPairCon& con, WebPageFactory makePage,
                          QList<TRWebSearchEngine> engines = TRReadWebSearchEngines());
    ~TRWebSearchController() override;

    // --- what the editor calls ---
    bool isShowOnEditor() const override { return shown_; }
    void showOnEditor(bool show) override;
    int indexOfSearchEngine() const override { return engineIndex_; }
    void setSearchEngineIndex(int index) override { engineIndex_ = index; }
    void setSearchKeyword(const QString& keyword) override { keyword_ = keyword; }
    QString searchKeyword() const { return keyword_; }
    void clearSearchKeyword() { keyword_.clear(); }
    // The overlay (interface type 0) or the palette (1); nothing for other values.
    void showSearchResult() override;
    void showOnPalette();
    QString selectedString() const override;
    // The answer comes later from the page: true means the search was started; not found
    // beeps.
    bool searchFor(const QString& text, bool forward, bool caseSensitive) override;
    bool nowTranslating() const override;
    void forceStopCurrentTask() override;
    void forceStopTranslating() { forceStopCurrentTask(); }
    QString makeNavigateURLStr() const;

    // --- the overlay's buttons ---
    void goBack();
    void goForward();
    void reload();
    void stopLoading();
    void translate();
    void makeTextLarger();
    void makeTextSmaller();
    void closeWebSearch();

    // --- the worker's owner ---
    std::shared_ptr<TRCorvelTranslator> tranManager() override;
    void willTranslation() override;
    void didTranslation() override;
    void updateTranProgress(double percent) override;
    void showTranslatedPage(const QString& path) override;
    void translationFailed(const QString& message) override;
    void navigateWithURLStr(const QString& url);

    // --- for tests ---
    QWidget* baseView() const { return base_; }
    WebPage* page() const { return page_.get(); }
    QToolButton* button(const QString& name) const;
    QProgressBar* progressBar() const { return progress_; }
    QLabel* progressTitle() const { return progressTitle_; }
    TRWebSearchTranController* worker() const { return webTran_.get(); }

protected:
    // The page worker, made on the first translation.
    virtual std::unique_ptr<TRWebSearchTranController> makeWorker() {
        return std::make_unique<TRWebSearchTranController>(*this);
    }

private:
    void buildOverlay();
    void layoutOverlay();
    void emptyHistory();
    void willNavigation();
    void didNavigation();
    void updateButtons(bool busy);
    void pageFetched(const TRFetchedPage& fetched);
    bool eventFilter(QObject* watched, QEvent* event) override;

    editor::TUPairCon& con_;
    WebPageFactory makePage_;
    QList<TRWebSearchEngine> engines_;
    int engineIndex_ = 0;
    QString keyword_;
    bool shown_ = false;
    bool webViewHidden_ = false;

    QPointer<QWidget> base_;
    std::unique_ptr<WebPage> page_;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* reload_ = nullptr;
    QToolButton* stop_ = nullptr;
    QToolButton* larger_ = nullptr;
    QToolButton* smaller_ = nullptr;
    QToolButton* close_ = nullptr;
    QToolButton* translate_ = nullptr;
    QLabel* loading_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* progressTitle_ = nullptr;
    std::unique_ptr<TRWebSearchTranController> webTran_;
    TRPageFetcher fetcher_;
    wb::ObserverToken prefChanged_;
    wb::ObserverToken clickClose_;
};

}  // namespace wb::webaids::web
