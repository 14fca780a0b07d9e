/*
 * Runs one palette window with a web page and toolbar, shared by the documents and made at the
 * first request. Page loads and translations report through paired will and did methods, which set
 * nowLoading_ or the worker's continue flag and then have the button states worked out again from
 * both. The worker borrows the current document's engine, and translatingFor_ remembers which
 * document that was, so that a document going away can stop a translation that depends on it.
 */
#include "wb/webaids/web/trwebsearchpalettecontroller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "wb/document_engine_adapters.h"
#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trtranmanager.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/webaids/web/trwebsearchbuttoncell.h"
#include "wb/webaids/web/trwebsearchcontroller.h"

namespace wb::webaids::web {
namespace {

// Set by sharedController and cleared by the destructor. existingController returns it as it is,
// so a closing document can ask for the palette without creating one.
TRWebSearchPaletteController* gShared = nullptr;

QString webString(const QString& key) { return wb::localizedString(QStringLiteral("WebSearch"), key); }

}  // namespace

TRWebSearchPaletteController& TRWebSearchPaletteController::sharedController() {
    if (!gShared) gShared = new TRWebSearchPaletteController(TRMakeWebPage);
    return *gShared;
}

TRWebSearchPaletteController* TRWebSearchPaletteController::existingController() { return gShared; }

TRWebSearchPaletteController::TRWebSearchPaletteController(WebPageFactory makePage) {
    auto* window = new QWidget(nullptr, Qt::Tool);
    window_ = window;
    window->setObjectName(QStringLiteral("TRWebSearchPalette"));
    window->setWindowTitle(webString(QStringLiteral("Web Search")));
    window->resize(480, 640);
    window->installEventFilter(this);
    auto* box = new QVBoxLayout(window);
    box->setContentsMargins(4, 4, 4, 4);
    auto* toolbar = new QHBoxLayout;
    struct Item {
        // Serves as object name, key in items_ and key of the accessible name; with a prefix it is
        // also the tooltip's key, so GoBack looks up ToolTipGoBack.
        const char* identifier;
        void (TRWebSearchPaletteController::*action)();
        std::unique_ptr<TRWebSearchButtonCell> (*cell)();
    };
    const Item rows[] = {
        {"GoBack", &TRWebSearchPaletteController::goBack, [] { return std::unique_ptr<TRWebSearchButtonCell>(new TRWebSearchGoBackButtonCell); }},
        {"GoForward", &TRWebSearchPaletteController::goForward, [] { return std::unique_ptr<TRWebSearchButtonCell>(new TRWebSearchGoForwardButtonCell); }},
        {"Reload", &TRWebSearchPaletteController::reload, [] { return std::unique_ptr<TRWebSearchButtonCell>(new TRWebSearchReloadButtonCell); }},
        {"Translate", &TRWebSearchPaletteController::translate, [] { return std::unique_ptr<TRWebSearchButtonCell>(new TRWebSearchTranslateButtonCell); }},
        {"StopLoading", &TRWebSearchPaletteController::stopLoading, [] { return std::unique_ptr<TRWebSearchButtonCell>(new TRWebSearchStopButtonCell); }},
        {"TextSmall", &TRWebSearchPaletteController::makeTextSmaller, [] { return std::unique_ptr<TRWebSearchButtonCell>(new TRWebSearchTextSmallerButtonCell); }},
        {"TextLarge", &TRWebSearchPaletteController::makeTextLarger, [] { return std::unique_ptr<TRWebSearchButtonCell>(new TRWebSearchTextLargerButtonCell); }},
    };
    for (const Item& row : rows) {
        const QString id = QLatin1String(row.identifier);
        auto cell = row.cell();
        // Has to happen before the cell is moved into the button, after which this pointer is
        // empty.
        cell->setButtonShapeType(TRWebSearchButtonCell::kToolbar);
        auto* button = new TRWebSearchCellButton(std::move(cell), window);
        button->setObjectName(id);
        button->setFixedSize(24, 24);
        button->setToolTip(webString(QStringLiteral("ToolTip%1").arg(id)));
        button->setAccessibleName(webString(id));
        connect(button, &QToolButton::clicked, this, row.action);
        items_.insert(id, button);
        toolbar->addWidget(button);
        if (id == u"GoForward") toolbar->addSpacing(12);
        if (id == u"StopLoading") toolbar->addStretch(1);
    }
    spin_ = new QProgressBar(window);
    spin_->setRange(0, 0);  // busy
    spin_->setFixedWidth(40);
    spin_->setTextVisible(false);
    spin_->hide();
    toolbar->addWidget(spin_);
    box->addLayout(toolbar);
    descText_ = new QLabel(window);
    descText_->hide();
    box->addWidget(descText_);
    tranProgress_ = new QProgressBar(window);
    tranProgress_->setRange(0, 100);
    tranProgress_->hide();
    box->addWidget(tranProgress_);
    page_ = makePage ? makePage(window) : nullptr;
    // The page comes after the bars and the label because its callbacks use them without a null
    // check.
    if (page_) {
        if (page_->view()) box->addWidget(page_->view(), 1);
        page_->loadStarted = [this] { willNavigation(); };
        page_->loadFinished = [this](bool) { didNavigation(); };
        page_->acceptNavigation = [](const QUrl& url, WebPage::NavigationType, bool) {
            return url.scheme() != u"file";
        };
    }
    prefChanged_ = wb::NotificationCenter::defaultCenter().observe(
        QString::fromLatin1(kAppPrefChangedNotification), nullptr, [this](const wb::Notification&) {
            // Not the palette any more: it goes.
            const int type = TUDocumentContext::instance().appPref().intForSection(
                QStringLiteral("TRWebSearch"), QStringLiteral("TRUserInterfaceType"));
            if (type != 1 && window_) window_->hide();
        });
    updateToolbarButtonState();
}

TRWebSearchPaletteController::~TRWebSearchPaletteController() {
    // Cleared first, so that existingController no longer hands out a palette that is being taken
    // apart. The worker then goes before the page it reports to, and the window, which has no
    // parent to delete it, goes last.
    if (gShared == this) gShared = nullptr;
    fetcher_.abort();
    webTran_.reset();
    page_.reset();
    delete window_.data();
}

QRect TRWebSearchPaletteController::placeBeside(const QRect& mainWindow, const QRect& visible,
                                                const QRect& palette) {
    QRect frame = palette;
    const int width = std::min(palette.width(), visible.width());
    // The palette starts at the main window's right edge and is pushed left if it would leave the
    // screen. With a main window at x 100, 1000 wide, on a screen 1440 wide, a palette 480 wide
    // would span 1100 to 1580, so x becomes 960. As the width is cut to the screen's first, the
    // push cannot go past the screen's left edge.
    int x = mainWindow.x() + mainWindow.width();
    if (x + width > visible.x() + visible.width()) x -= x + width - (visible.x() + visible.width());
    frame.setRect(x, mainWindow.y(), width, palette.height());
    return frame;
}

void TRWebSearchPaletteController::showWindow() {
    if (!window_) return;
    // Only a hidden palette is placed and emptied; a visible one keeps its position and its
    // history, so repeated searches can be stepped through. Without an active main window the old
    // geometry stays.
    if (!window_->isVisible()) {
        QWidget* main = QApplication::activeWindow();
        if (main && main != window_ && main->inherits("QMainWindow")) {
            const QScreen* screen = main->screen();
            const QRect visible = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
            window_->setGeometry(placeBeside(main->frameGeometry(), visible, window_->geometry()));
        }
        didTranslation();
        if (page_) {
            page_->load(QUrl(QStringLiteral("about:blank")));
            page_->clearHistory();
        }
    }
    window_->show();
    window_->raise();
}

void TRWebSearchPaletteController::navigateWithURLStr(const QString& url) {
    if (!url.isEmpty() && page_) page_->load(QUrl(url));
}

bool TRWebSearchPaletteController::nowTranslating() const { return webTran_ && webTran_->isContinue(); }

// Must run after each change of nowLoading_, the continue flag or the zoom. Loading turns Reload
// and Translate off and Stop on; translating also turns GoBack and GoForward off.
void TRWebSearchPaletteController::updateToolbarButtonState() {
    const bool translating = nowTranslating();
    // Each id used below needs a row in the constructor's table: a missing key gives a null
    // button, which is used here unchecked.
    auto set = [this](const char* id, bool enabled) { items_.value(QLatin1String(id))->setEnabled(enabled); };
    set("GoBack", page_ && page_->canGoBack() && !translating);
    set("GoForward", page_ && page_->canGoForward() && !translating);
    set("Reload", !nowLoading_ && !translating);
    set("Translate", !nowLoading_ && !translating && page_);
    set("StopLoading", nowLoading_ || translating);
    set("TextSmall", page_ && page_->zoomFactor() > 0.25);
    set("TextLarge", page_ && page_->zoomFactor() < 5.0);
    if (window_) window_->update();
}

void TRWebSearchPaletteController::willNavigation() {
    nowLoading_ = true;
    spin_->show();
    descText_->setText(webString(QStringLiteral("Now Loading")));
    descText_->show();
    updateToolbarButtonState();
}

void TRWebSearchPaletteController::didNavigation() {
    nowLoading_ = false;
    spin_->hide();
    descText_->hide();
    updateToolbarButtonState();
}

void TRWebSearchPaletteController::goBack() {
    if (page_) page_->back();
}
void TRWebSearchPaletteController::goForward() {
    if (page_) page_->forward();
}
void TRWebSearchPaletteController::reload() {
    if (page_) page_->reload();
}

void TRWebSearchPaletteController::stopLoading() {
    if (nowTranslating()) {
        webTran_->setContinue(false);
    } else {
        // nowLoading_ covers both a page load and a fetch for translation, so both are stopped
        // without asking which one is under way.
        fetcher_.abort();
        if (page_) page_->stop();
        didNavigation();
    }
}

void TRWebSearchPaletteController::makeTextSmaller() {
    if (page_) page_->setZoomFactor(std::max(page_->zoomFactor() / 1.2, 0.25));
    updateToolbarButtonState();
}

void TRWebSearchPaletteController::makeTextLarger() {
    if (page_) page_->setZoomFactor(std::min(page_->zoomFactor() * 1.2, 5.0));
    updateToolbarButtonState();
}

void TRWebSearchPaletteController::translate() {
    if (!page_ || nowTranslating() || fetcher_.isRunning()) return;
    if (!fetcher_.fetch(page_->url(), [this](const TRFetchedPage& fetched) { pageFetched(fetched); })) {
        translationFailed(QStringLiteral("Only pages from the web (http or https) can be translated."));
        return;
    }
    // The fetch counts as loading, which enables Stop and blocks a second Translate until
    // pageFetched ends that state.
    willNavigation();
}

void TRWebSearchPaletteController::pageFetched(const TRFetchedPage& fetched) {
    didNavigation();
    if (!webTran_) webTran_ = makeWorker();
    webTran_->translateFetchedPage(fetched);
}

std::shared_ptr<TRCorvelTranslator> TRWebSearchPaletteController::tranManager() {
    // The current document's, for this page only; none without a document with an engine.
    TUDocument& document = TUDocument::currentDocument();
    std::shared_ptr<TRCorvelTranslator> translator = TRCorvelTranslatorOfDocument(document);
    // Kept only for comparison in forceStopForDocument. It stays set after a normal end, until a
    // forced stop or the closing of the palette clears it.
    if (translator) translatingFor_ = &document;
    return translator;
}

void TRWebSearchPaletteController::forceStopForDocument(const TUDocument* document) {
    if (!document || document != translatingFor_) return;
    // Returns only when the worker's thread has let go of its page, so no further sentence reaches
    // this document's engine. As forceStop tells the owner nothing, didTranslation is called here
    // to reset the window.
    if (webTran_) webTran_->forceStop();
    translatingFor_ = nullptr;
    didTranslation();
}

void TRWebSearchPaletteController::willTranslation() {
    TUDocument::currentDocument().setModeAndDict();
    nowLoading_ = false;
    // Set before the buttons are updated, so that nowTranslating is already true and Stop is
    // enabled.
    if (webTran_) webTran_->setContinue(true);
    tranProgress_->setValue(0);
    tranProgress_->show();
    spin_->show();
    descText_->setText(webString(wb::Edition::current() == wb::EditionKind::EJ
                                     ? QStringLiteral("EJ Translate")
                                     : QStringLiteral("JE Translate")));
    descText_->show();
    updateToolbarButtonState();
}

void TRWebSearchPaletteController::didTranslation() {
    nowLoading_ = false;
    // Besides the normal end, this also resets the window on opening, closing and a forced stop,
    // so it must work with no worker and no translation running.
    if (webTran_) webTran_->setContinue(false);
    tranProgress_->hide();
    spin_->hide();
    descText_->hide();
    updateToolbarButtonState();
}

void TRWebSearchPaletteController::updateTranProgress(double percent) {
    tranProgress_->setValue(int(percent));
}

void TRWebSearchPaletteController::showTranslatedPage(const QString& path) {
    if (page_) page_->loadTranslatedPage(path);
}

void TRWebSearchPaletteController::translationFailed(const QString& message) {
    wb::systemLog(QStringLiteral("TRWebSearchPaletteController : ") + message);
    // When translate refuses a page, this message stays up until the next load or translation
    // changes or hides the label.
    descText_->setText(message);
    descText_->show();
}

bool TRWebSearchPaletteController::eventFilter(QObject* watched, QEvent* event) {
    // Closing the palette stops its translation.
    if (watched == window_ && event->type() == QEvent::Close) {
        // A fetch finishing after the stop would make the worker available again and start
        // translating for a closed window, so it is aborted too.
        fetcher_.abort();
        if (webTran_) webTran_->forceStop();
        translatingFor_ = nullptr;
        didTranslation();
    }
    // Returns false, so the window still handles the close itself.
    return QObject::eventFilter(watched, event);
}

}  // namespace wb::webaids::web
