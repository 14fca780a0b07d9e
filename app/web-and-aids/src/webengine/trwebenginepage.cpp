/*
 * Implements WebPage on Qt WebEngine. Two URL scheme handlers, shared by all pages through the
 * default profile, serve content from disk: one gives out translated pages by random name, the
 * other files below a single folder. Each WebEnginePage owns a view with a hooked page inside, and
 * passes navigation requests and load signals on to the callbacks of its WebPage base.
 * TRPrepareWebEngine has to run before the application object is made, and TRWebEngineUsable tells
 * whether pages can run at all.
 */
#include "wb/webaids/web/trwebenginepage.h"

#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace wb::webaids::web {
namespace {

// Caps both handlers: a file is read into memory whole before it is served, so a larger one fails
// the request instead.
constexpr qint64 kMaxTranslatedPageBytes = 64 * 1024 * 1024;

// Serves the translated pages handed over, each under a random name; nothing else.
class TranslatedPageHandler : public QWebEngineUrlSchemeHandler {
public:
    QString add(const QString& path) {
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
        files_.insert(name, path);
        return name;
    }
    void remove(const QString& name) { files_.remove(name); }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        // Only the part after the last slash counts, so "/abc" looks up "abc". The name is a key
        // into the table and never becomes part of a file path.
        const QString name = job->requestUrl().path().section(QLatin1Char('/'), -1);
        const auto it = files_.constFind(name);
        if (it == files_.constEnd()) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        QFile file(*it);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTranslatedPageBytes)
            return job->fail(QWebEngineUrlRequestJob::RequestFailed);
        // The reply is read after this method has returned, when the local QFile is already
        // closed. The data is therefore copied into a buffer, and the job as parent deletes that
        // buffer with itself.
        auto* buffer = new QBuffer(job);
        buffer->setData(file.read(kMaxTranslatedPageBytes));
        buffer->open(QIODevice::ReadOnly);
        // The encoding is fixed, so files given to add() have to be Shift_JIS for their text to
        // show properly.
        job->reply("text/html;charset=Shift_JIS", buffer);
    }

private:
    QHash<QString, QString> files_;
};

// Serves regular files inside one folder (the dictionary server's); nothing outside it.
class LocalFolderHandler : public QWebEngineUrlSchemeHandler {
public:
    // The canonical form is needed because requestStarted compares it with canonical file paths. A
    // folder that does not exist gives an empty string, and every request is then refused.
    void setFolder(const QString& folder) { folder_ = QFileInfo(folder).canonicalFilePath(); }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (folder_.isEmpty()) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        const QString relative = job->requestUrl().path();
        // The leading slash has to go, because QDir::filePath returns an absolute path unchanged
        // instead of joining it: "/img/a.png" becomes "img/a.png" below the folder.
        const QFileInfo info(QDir(folder_).filePath(relative.mid(relative.startsWith(u'/') ? 1 : 0)));
        const QString resolved = info.canonicalFilePath();
        // The canonical path has links and ".." resolved and is empty for a missing file. With the
        // folder /a/dict, a request for "../x.html" resolves to /a/x.html and is refused; the
        // added slash also keeps out a neighbour such as /a/dict2/x.html.
        if (resolved.isEmpty() || !resolved.startsWith(folder_ + u'/') || !QFileInfo(resolved).isFile())
            return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        QFile file(resolved);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTranslatedPageBytes)
            return job->fail(QWebEngineUrlRequestJob::RequestFailed);
        auto* buffer = new QBuffer(job);
        buffer->setData(file.read(kMaxTranslatedPageBytes));
        buffer->open(QIODevice::ReadOnly);
        job->reply(QMimeDatabase().mimeTypeForFile(resolved).name().toLatin1(), buffer);
    }

private:
    QString folder_;
};

LocalFolderHandler& localFolder() {
    // Made and installed on the first call, which needs the application object to exist. That
    // object owns the handler and deletes it, so the reference must not be used after the
    // application is gone.
    static LocalFolderHandler* handler = [] {
        auto* h = new LocalFolderHandler();
        h->setParent(QCoreApplication::instance());
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(kTRLocalFolderScheme, h);
        return h;
    }();
    return *handler;
}

TranslatedPageHandler& translatedPages() {
    static TranslatedPageHandler* handler = [] {
        auto* h = new TranslatedPageHandler();
        h->setParent(QCoreApplication::instance());
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(kTRTranslatedPageScheme, h);
        return h;
    }();
    return *handler;
}

WebPage::NavigationType navigationType(QWebEnginePage::NavigationType type) {
    switch (type) {
        case QWebEnginePage::NavigationTypeLinkClicked: return WebPage::NavigationType::Link;
        case QWebEnginePage::NavigationTypeTyped: return WebPage::NavigationType::Typed;
        case QWebEnginePage::NavigationTypeFormSubmitted: return WebPage::NavigationType::Form;
        case QWebEnginePage::NavigationTypeBackForward: return WebPage::NavigationType::BackForward;
        case QWebEnginePage::NavigationTypeReload: return WebPage::NavigationType::Reload;
        case QWebEnginePage::NavigationTypeRedirect: return WebPage::NavigationType::Redirect;
        default: break;
    }
    return WebPage::NavigationType::Other;
}

// Routes WebEngine's navigation question to the owner's callback. The owner is held by reference
// and must outlive this page, which it does because its destructor deletes the view and the page
// with it.
class HookedPage : public QWebEnginePage {
public:
    HookedPage(WebPage& owner, QObject* parent) : QWebEnginePage(parent), owner_(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // With no callback set, every navigation goes ahead.
        if (!owner_.acceptNavigation) return true;
        return owner_.acceptNavigation(url, navigationType(type), isMainFrame);
    }

private:
    WebPage& owner_;
};

class WebEnginePage : public WebPage {
public:
    explicit WebEnginePage(QWidget* parent) : view_(new QWebEngineView(parent)) {
        // The view is the page's parent, so deleting the view deletes the page too.
        page_ = new HookedPage(*this, view_);
        view_->setPage(page_);
        QWebEngineSettings* settings = page_->settings();
        // Qt leaves file access for local content on by default, so it has to be switched off
        // explicitly.
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // The callbacks are looked up when the signal arrives, so they may be set or changed after
        // construction. Using the view as context ends the connections when it is destroyed.
        QObject::connect(page_, &QWebEnginePage::loadStarted, view_, [this] {
            if (loadStarted) loadStarted();
        });
        QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool ok) {
            if (loadFinished) loadFinished(ok);
        });
    }
    ~WebEnginePage() override {
        // Takes this page's entry out of the shared table, which would otherwise keep it until the
        // program ends.
        if (!translatedName_.isEmpty()) translatedPages().remove(translatedName_);
        // A parent widget may have deleted the view already; the QPointer is then null and the
        // delete does nothing.
        delete view_.data();
    }

    QWidget* view() override { return view_; }
    void load(const QUrl& url) override { page_->load(url); }
    void setHtml(const QString& html, const QUrl& baseUrl) override { page_->setHtml(html, baseUrl); }
    void loadTranslatedPage(const QString& path) override {
        // A page keeps at most one entry in the table. Once the old name is removed, a new request
        // for its address gets UrlNotFound. The file is opened when the request comes in, not
        // here, so it must still exist then and for a later reload.
        if (!translatedName_.isEmpty()) translatedPages().remove(translatedName_);
        translatedName_ = translatedPages().add(path);
        QUrl url;
        url.setScheme(QString::fromLatin1(kTRTranslatedPageScheme));
        url.setPath(QStringLiteral("/") + translatedName_);
        page_->load(url);
    }
    QUrl url() const override { return page_->url(); }
    // The folder belongs to the shared handler, not to this page: the last call from any page
    // decides what all of them see.
    void setLocalFolder(const QString& folder) override { localFolder().setFolder(folder); }
    void setContextMenuEnabled(bool enabled) override {
        view_->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    }
    void stop() override { page_->triggerAction(QWebEnginePage::Stop); }
    void reload() override { page_->triggerAction(QWebEnginePage::Reload); }
    void back() override { page_->triggerAction(QWebEnginePage::Back); }
    void forward() override { page_->triggerAction(QWebEnginePage::Forward); }
    bool canGoBack() const override { return page_->history()->canGoBack(); }
    bool canGoForward() const override { return page_->history()->canGoForward(); }
    void clearHistory() override { page_->history()->clear(); }
    qreal zoomFactor() const override { return page_->zoomFactor(); }
    void setZoomFactor(qreal factor) override { page_->setZoomFactor(factor); }
    void findText(const QString& text, bool backward, bool caseSensitive,
                  std::function<void(bool)> done) override {
        QWebEnginePage::FindFlags flags;
        if (backward) flags |= QWebEnginePage::FindBackward;
        if (caseSensitive) flags |= QWebEnginePage::FindCaseSensitively;
        page_->findText(text, flags, [done](const QWebEngineFindTextResult& result) {
            if (done) done(result.numberOfMatches() > 0);
        });
    }
    QString selectedText() const override { return page_->selectedText(); }
    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override {
        if (done)
            page_->runJavaScript(script, [done](const QVariant& v) { done(v); });
        else
            page_->runJavaScript(script);
    }

private:
    QPointer<QWebEngineView> view_;
    HookedPage* page_ = nullptr;
    QString translatedName_;
};

}  // namespace

// Has to run before the QApplication is constructed, since Qt takes neither new URL schemes nor
// the context sharing attribute properly after that.
void TRPrepareWebEngine() {
    for (const char* name : {kTRTranslatedPageScheme, kTRLocalFolderScheme}) {
        QWebEngineUrlScheme scheme(name);
        // Path syntax means the URL has no host, only a scheme and a path, which matches how
        // loadTranslatedPage builds its address and how both handlers read theirs.
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool TRWebEngineUsable(QString* why) {
    // Only root is affected. The sandbox counts as off when the first variable is exactly "1" or
    // the flags contain --no-sandbox; as root with the variable set to "true", for example, the
    // answer is still false. The reason is written only if the caller passed a string for it.
    if (geteuid() == 0 && qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX") != u"1" &&
        !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"))) {
        if (why)
            *why = QStringLiteral("Web pages are off: the web view refuses to run as root with its "
                                  "sandbox, and this program does not switch the sandbox off.");
        return false;
    }
    return true;
}

std::unique_ptr<WebPage> TRMakeWebEnginePage(QWidget* parent) {
    return std::make_unique<WebEnginePage>(parent);
}

}  // namespace wb::webaids::web
