/*
 * Shows web search pages for a document, either in a shaded overlay above the editor grid or in
 * the shared palette, as a preference decides. A search goes from showSearchResult through the
 * address built from engine and keyword to the page's load. In the overlay, the page's load
 * callbacks and the translation worker's calls come back to paired will and did methods, which
 * switch the progress widgets and buttons. Translating fetches the shown address again and hands
 * the bytes to a worker that is made on first use and then kept.
 */
#include "wb/webaids/web/trwebsearchcontroller.h"
#include "wb/webaids/web/trwebsearchpalettecontroller.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <algorithm>

#include "wb/document_engine_adapters.h"
#include "wb/edition.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/plist_xml.h"
#include "wb/settings_resources.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trtranmanager.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/webaids/web/trwebsearchbuttoncell.h"

namespace wb::webaids::web {
namespace {

constexpr int kMargin = 10;
constexpr int kButtonRow = 34;
constexpr int kMaxWebViewHeight = 1024;

QString webString(const char* key) {
    return wb::localizedString(QStringLiteral("WebSearch"), QLatin1String(key));
}

// Read afresh at each call, so a changed preference counts at the next search: 0 is the overlay, 1
// the palette, and for another value showSearchResult does nothing.
int userInterfaceType() {
    return TUDocumentContext::instance().appPref().intForSection(QStringLiteral("TRWebSearch"),
                                                                 QStringLiteral("TRUserInterfaceType"));
}

// The overlay's background: a translucent shade; a click on it (not on a control) closes the
// overlay.
class TRWebSearchView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.8f));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A child that ignores a press, as a QLabel does, lets it travel up to this view, so the
        // position is looked up again here. The gaps between the buttons belong to the row widget
        // and do not close the overlay either.
        QWidget* child = childAt(event->position().toPoint());
        if (child && child->isVisible()) return;
        QWidget::mousePressEvent(event);
        // The view names itself as sender, so only its own controller reacts. The handler hides
        // and detaches the view without deleting it, so the view outlives its own event.
        wb::NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kTRWebSearchClickCloseNotification), this);
    }
};

// The document's engine translation manager as the sentence callback uses it.
class DocumentTranslator : public TRCorvelTranslator {
public:
    explicit DocumentTranslator(TRTranManager& manager) : manager_(manager) {}
    int tmTranslateOrigText(const char* orig, char* tran, char* pttn, TRPhrase* origPhrase,
                            TRPhrase* tranPhrase, uint16_t* status) override {
        return manager_.tmTranslateOrigText(orig, tran, pttn, origPhrase, tranPhrase, status);
    }
    int translateSimple(const char* orig, const char* pttn, int hint, char* tran,
                        TRPhrase* origPhrase, TRPhrase* tranPhrase) override {
        return manager_.translateSimple(orig, pttn, hint, tran, origPhrase, tranPhrase);
    }

private:
    // Borrowed from the document's adapter, not owned: a translation using this wrapper must have
    // stopped before the document's managers go.
    TRTranManager& manager_;
};

}  // namespace

// Keeps the order of the resource, which matters because the selected engine is stored as an index
// into this list. A missing resource gives an empty list.
QList<TRWebSearchEngine> TRReadWebSearchEngines() {
    bool found = false;
    const QByteArray xml = wb::readResource(QStringLiteral("WebSearch"), QStringLiteral("plist"), &found);
    QList<TRWebSearchEngine> engines;
    if (!found) return engines;
    for (const wb::PlistValue& value : wb::readPlistXml(xml).toArray()) {
        const wb::PlistDict entry = value.toDict();
        engines.append({entry.value(QStringLiteral("SearchEngineName")).toString(),
                        entry.value(QStringLiteral("SearchEngineHomeURL")).toString(),
                        entry.value(QStringLiteral("SearchURLTemplate")).toString()});
    }
    return engines;
}

QString TRMakeNavigateURLStr(const QList<TRWebSearchEngine>& engines, int index,
                             const QString& keyword) {
    // The index comes from the preferences unchecked, so a stale or negative one ends here as an
    // empty string, which the callers take as nothing to load.
    if (index < 0 || index >= engines.size()) return {};
    const TRWebSearchEngine& engine = engines[index];
    if (keyword.isEmpty()) return engine.homeURL;
    QString encoded;
    // Each UTF-8 byte is encoded, letters included: "a é" becomes %61%20%c3%a9. Where char is
    // signed, the cast keeps a byte such as 0xC3 from turning negative and printing as eight
    // digits.
    for (char byte : keyword.toUtf8())
        encoded += QStringLiteral("%%1").arg(uint(static_cast<unsigned char>(byte)), 2, 16, QLatin1Char('0'));
    QString url = engine.urlTemplate;
    // Only the first %@ is replaced: for "cat", a template ending in q=%@ ends in q=%63%61%74. A
    // template without the mark gets the keyword at its end.
    const qsizetype place = url.indexOf(QStringLiteral("%@"));
    if (place >= 0) return url.replace(place, 2, encoded);
    return url + encoded;
}

TRWebSearchController::TRWebSearchController(editor::TUPairCon& con, WebPageFactory makePage,
                                             QList<TRWebSearchEngine> engines)
    : con_(con), makePage_(std::move(makePage)), engines_(std::move(engines)) {
    engineIndex_ = TUDocumentContext::instance().appPref().intForSection(
        QStringLiteral("TRWebSearch"), QStringLiteral("TRSelectedEngineIndex"));
    prefChanged_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kAppPrefChangedNotification), nullptr, [this](const wb::Notification&) {
            if (shown_ && userInterfaceType() == 1) showOnEditor(false);
        });
}

TRWebSearchController::~TRWebSearchController() {
    // A palette translation for this document ends before the document's managers go.
    if (auto* palette = TRWebSearchPaletteController::existingController())
        palette->forceStopForDocument(&con_.document());
    // The fetch goes first so that no page reaches the worker, then the worker, whose destructor
    // waits for its thread, and only then the page. A hidden overlay has no parent that would
    // delete it, so that is done here.
    fetcher_.abort();
    webTran_.reset();
    page_.reset();
    delete base_.data();
}

void TRWebSearchController::buildOverlay() {
    if (base_) return;
    auto* base = new TRWebSearchView();
    base_ = base;
    base_->hide();
    clickClose_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kTRWebSearchClickCloseNotification), base,
        [this](const wb::Notification&) { closeWebSearch(); });
    auto* row = new QHBoxLayout();
    auto makeButton = [&](const char* name, std::unique_ptr<TRWebSearchButtonCell> cell,
                          void (TRWebSearchController::*action)()) {
        auto* button = new TRWebSearchCellButton(std::move(cell), base);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(28, 24);
        button->setToolTip(webString(name));
        connect(button, &QToolButton::clicked, this, action);
        row->addWidget(button);
        return button;
    };
    back_ = makeButton("GoBack", std::make_unique<TRWebSearchGoBackButtonCell>(), &TRWebSearchController::goBack);
    forward_ = makeButton("GoForward", std::make_unique<TRWebSearchGoForwardButtonCell>(),
                          &TRWebSearchController::goForward);
    reload_ = makeButton("Reload", std::make_unique<TRWebSearchReloadButtonCell>(), &TRWebSearchController::reload);
    translate_ = makeButton("Translate", std::make_unique<TRWebSearchTranslateButtonCell>(),
                            &TRWebSearchController::translate);
    stop_ = makeButton("StopLoading", std::make_unique<TRWebSearchStopButtonCell>(),
                       &TRWebSearchController::stopLoading);
    smaller_ = makeButton("TextSmall", std::make_unique<TRWebSearchTextSmallerButtonCell>(),
                          &TRWebSearchController::makeTextSmaller);
    larger_ = makeButton("TextLarge", std::make_unique<TRWebSearchTextLargerButtonCell>(),
                         &TRWebSearchController::makeTextLarger);
    loading_ = new QLabel(webString("Now Loading"), base);
    loading_->setStyleSheet(QStringLiteral("color: white"));
    row->addWidget(loading_);
    progressTitle_ = new QLabel(
        webString(wb::Edition::current() == wb::EditionKind::EJ ? "EJ Translate" : "JE Translate"), base);
    progressTitle_->setStyleSheet(QStringLiteral("color: white"));
    row->addWidget(progressTitle_);
    progress_ = new QProgressBar(base);
    progress_->setRange(0, 100);
    row->addWidget(progress_);
    row->addStretch(1);
    close_ = makeButton("Close", std::make_unique<TRWebSearchCloseButtonCell>(), &TRWebSearchController::closeWebSearch);
    auto* rowWidget = new QWidget(base);
    rowWidget->setObjectName(QStringLiteral("TRWebSearchButtons"));
    rowWidget->setLayout(row);
    for (QToolButton* b : {back_, forward_, reload_, translate_, stop_, smaller_, larger_, close_})
        b->setParent(rowWidget);
    loading_->setParent(rowWidget);
    progressTitle_->setParent(rowWidget);
    progress_->setParent(rowWidget);
    loading_->hide();
    progress_->hide();
    progressTitle_->hide();

    page_ = makePage_ ? makePage_(base) : nullptr;
    if (page_) {
        page_->loadStarted = [this] { willNavigation(); };
        // The success flag is ignored because a failed load must also take the loading label down
        // and give the buttons back.
        page_->loadFinished = [this](bool) { didNavigation(); };
        page_->acceptNavigation = [](const QUrl& url, WebPage::NavigationType, bool) {
            // Pages may lead to web pages only; local files stay out of reach.
            const QString scheme = url.scheme();
            // A scheme not listed, such as file or mailto, is refused. QUrl keeps schemes in lower
            // case, so plain comparison is enough; about covers the blank page that emptyHistory
            // loads.
            return scheme == u"http" || scheme == u"https" || scheme == u"about" ||
                   scheme == u"data" || scheme == u"wbtranslated";
        };
    }
    updateButtons(false);
}

void TRWebSearchController::layoutOverlay() {
    QWidget* pairView = con_.gridView();
    if (!base_ || !pairView) return;
    const QRect frame(0, -1, pairView->width(), pairView->height() + 1);
    base_->setGeometry(frame);
    if (QWidget* row = base_->findChild<QWidget*>(QStringLiteral("TRWebSearchButtons")))
        row->setGeometry(kMargin, kMargin / 2, frame.width() - 2 * kMargin, kButtonRow);
    if (page_ && page_->view()) {
        // For a grid of 800 by 600 the frame is 601 high, the top 44 and the height 601 - 44 - 10
        // = 547. A grid 1200 high gives 1147, cut to 1024; one lower than 53 gives a negative
        // height, held at 0.
        const int top = kMargin + kButtonRow;
        const int height = std::min(frame.height() - top - kMargin, kMaxWebViewHeight);
        page_->view()->setGeometry(kMargin, top, frame.width() - 2 * kMargin, std::max(0, height));
    }
}

bool TRWebSearchController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == con_.gridView() && event->type() == QEvent::Resize) layoutOverlay();
    return QObject::eventFilter(watched, event);
}

QString TRWebSearchController::makeNavigateURLStr() const {
    return TRMakeNavigateURLStr(engines_, engineIndex_, keyword_);
}

void TRWebSearchController::showSearchResult() {
    const int type = userInterfaceType();
    if (type == 1)
        showOnPalette();
    else if (type == 0)
        showOnEditor(true);
}

void TRWebSearchController::showOnPalette() {
    TRWebSearchPaletteController& palette = TRWebSearchPaletteController::sharedController();
    // This must come before the navigation: it loads a blank page into a palette that was hidden,
    // and in the other order that page would replace the search.
    palette.showWindow();
    palette.navigateWithURLStr(makeNavigateURLStr());
}

void TRWebSearchController::emptyHistory() {
    if (!page_) return;
    page_->load(QUrl(QStringLiteral("about:blank")));
    page_->clearHistory();
}

void TRWebSearchController::showOnEditor(bool show) {
    shown_ = show;
    editor::TUPairView* pairView = con_.gridView();
    if (!pairView) return;
    // Noted before editing ends, so that the same cell can be reopened once the overlay is in
    // place or gone; for a nil grid nothing is reopened.
    const TUGrid lastCell = pairView->lastEditGrid();
    pairView->endEditing();
    if (show) {
        buildOverlay();
        base_->setParent(pairView);
        // A second search with the overlay still up passes here again. Qt then moves the existing
        // filter instead of adding another, so one removal when hiding is enough.
        pairView->installEventFilter(this);
        layoutOverlay();
        base_->show();
        base_->raise();
        emptyHistory();
        // A translation ended by forceStop tells its owner nothing, so the progress bar and title
        // of the last showing may still be up; this takes them down.
        didTranslation();
        const QString url = makeNavigateURLStr();
        if (page_ && !url.isEmpty()) page_->load(QUrl(url));
    } else {
        if (page_ && page_->view()) {
            // The view stays hidden until the next load ends and didNavigation shows it, so a
            // reopened overlay does not show the old page first.
            page_->view()->hide();
            webViewHidden_ = true;
        }
        if (webTran_) webTran_->forceStop();
        // A page arriving after forceStop would make the worker available again and start a
        // translation for a hidden overlay, so the fetch has to end as well.
        fetcher_.abort();
        if (base_) {
            base_->hide();
            // As a child the overlay would be deleted together with the grid view; detached, it
            // stays with the controller for the next showing.
            base_->setParent(nullptr);
        }
        pairView->removeEventFilter(this);
        // Unless a new keyword is set, the next showing finds an empty one and opens the engine's
        // home page.
        keyword_.clear();
    }
    if (!TUIsNilGrid(lastCell)) pairView->startEditing(lastCell);
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(show ? "TRWebSearchShowOnEditorNotification"
                                 : "TRWebSearchHideOnEditorNotification"),
        static_cast<::TUPairCon*>(&con_));
}

void TRWebSearchController::closeWebSearch() {
    if (shown_) showOnEditor(false);
}

QString TRWebSearchController::selectedString() const {
    if (!page_) return {};
    const QString text = page_->selectedText();
    return text.isEmpty() ? QString() : text;
}

bool TRWebSearchController::searchFor(const QString& text, bool forward, bool caseSensitive) {
    if (!page_ || !shown_ || text.isEmpty()) return false;
    // The result comes through a callback, so true from this method means that a search was
    // started, not that the text was found. findText takes a backward flag, hence !forward.
    page_->findText(text, !forward, caseSensitive, [](bool found) {
        if (!found) QApplication::beep();
    });
    return true;
}

bool TRWebSearchController::nowTranslating() const { return webTran_ && webTran_->isContinue(); }

void TRWebSearchController::forceStopCurrentTask() {
    if (auto* palette = TRWebSearchPaletteController::existingController())
        palette->forceStopForDocument(&con_.document());
    fetcher_.abort();
    if (webTran_) webTran_->forceStop();
}

QToolButton* TRWebSearchController::button(const QString& name) const {
    return base_ ? base_->findChild<QToolButton*>(name) : nullptr;
}

void TRWebSearchController::goBack() {
    if (page_) page_->back();
}

void TRWebSearchController::goForward() {
    if (page_) page_->forward();
}

void TRWebSearchController::reload() {
    if (page_) page_->reload();
}

void TRWebSearchController::stopLoading() {
    // A translation is only asked to stop: the worker notices at its next line, and its finishRun
    // then calls didTranslation, which resets the buttons.
    if (nowTranslating()) {
        webTran_->setContinue(false);
    } else if (fetcher_.isRunning()) {
        fetcher_.abort();
    } else {
        if (page_) page_->stop();
        didNavigation();
    }
}

void TRWebSearchController::makeTextLarger() {
    // From 1.0, eight steps reach about 4.3 and the ninth is held at 5.0, where updateButtons
    // turns the larger button off. makeTextSmaller mirrors this down to 0.25.
    if (page_) page_->setZoomFactor(std::min(page_->zoomFactor() * 1.2, 5.0));
    updateButtons(false);
}

void TRWebSearchController::makeTextSmaller() {
    if (page_) page_->setZoomFactor(std::max(page_->zoomFactor() / 1.2, 0.25));
    updateButtons(false);
}

void TRWebSearchController::updateButtons(bool busy) {
    if (!base_) return;
    const bool canBack = !busy && page_ && page_->canGoBack();
    const bool canForward = !busy && page_ && page_->canGoForward();
    back_->setEnabled(canBack);
    forward_->setEnabled(canForward);
    reload_->setEnabled(!busy);
    stop_->setEnabled(busy);
    translate_->setEnabled(!busy && page_ != nullptr);
    larger_->setEnabled(page_ && page_->zoomFactor() < 5.0);
    smaller_->setEnabled(page_ && page_->zoomFactor() > 0.25);
    stop_->setToolTip(webString(nowTranslating() ? "HelpStopTranslating" : "HelpStopLoading"));
}

void TRWebSearchController::willNavigation() {
    if (!base_) return;
    loading_->show();
    updateButtons(true);
}

void TRWebSearchController::didNavigation() {
    if (!base_) return;
    loading_->hide();
    updateButtons(false);
    if (webViewHidden_ && page_ && page_->view()) {
        page_->view()->show();
        webViewHidden_ = false;
    }
}

void TRWebSearchController::navigateWithURLStr(const QString& url) {
    if (!url.isEmpty() && page_) page_->load(QUrl(url));
}

// --- page translation ---------------------------------------------------------------------

void TRWebSearchController::translate() {
    if (!page_ || nowTranslating() || fetcher_.isRunning()) return;
    // The source is fetched again because the worker translates bytes, not what the view holds.
    // When fetch returns false the method ends before willNavigation, so no loading state is left
    // waiting for pageFetched.
    if (!fetcher_.fetch(page_->url(), [this](const TRFetchedPage& fetched) { pageFetched(fetched); })) {
        translationFailed(QStringLiteral("Only pages from the web (http or https) can be translated."));
        return;
    }
    willNavigation();
}

void TRWebSearchController::pageFetched(const TRFetchedPage& fetched) {
    didNavigation();
    if (!webTran_) webTran_ = makeWorker();
    webTran_->translateFetchedPage(fetched);
}

// Gives null when the document's manager is not this adapter, which the worker reports as a failed
// translation. The shared pointer owns the wrapper, not the manager behind it.
std::shared_ptr<TRCorvelTranslator> TRCorvelTranslatorOfDocument(TUDocument& document) {
    auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(document.tranManager());
    if (!adapter) return nullptr;
    return std::make_shared<DocumentTranslator>(adapter->manager());
}

std::shared_ptr<TRCorvelTranslator> TRWebSearchController::tranManager() {
    return TRCorvelTranslatorOfDocument(con_.document());
}

void TRWebSearchController::willTranslation() {
    con_.document().setModeAndDict();
    // The worker sets this flag itself only after this method returns. Set here, it lets
    // updateButtons see a running translation and choose the matching stop tooltip.
    if (webTran_) webTran_->setContinue(true);
    if (!base_) return;
    loading_->show();
    progress_->setValue(0);
    progress_->show();
    progressTitle_->show();
    updateButtons(true);
}

void TRWebSearchController::didTranslation() {
    if (webTran_) webTran_->setContinue(false);
    if (!base_) return;
    loading_->hide();
    progress_->hide();
    progressTitle_->hide();
    updateButtons(false);
}

void TRWebSearchController::updateTranProgress(double percent) {
    // The fraction is cut off, so 99.9 shows as 99; the worker sends the full 100 once the page
    // has reached its end.
    if (progress_) progress_->setValue(int(percent));
}

void TRWebSearchController::showTranslatedPage(const QString& path) {
    if (page_) page_->loadTranslatedPage(path);
}

void TRWebSearchController::translationFailed(const QString& message) {
    wb::systemLog(QStringLiteral("TRWebSearchController : ") + message);
    if (progressTitle_) {
        progressTitle_->setText(message);
        progressTitle_->show();
    }
}

}  // namespace wb::webaids::web
