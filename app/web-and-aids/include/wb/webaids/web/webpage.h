#pragma once
// WebPage: what the web search and the page translation ask of a web view, so their logic
// runs and is tested without a browser engine. The program's pages are Qt WebEngine views
// (wb_webaids_webengine); tests use a scriptable fake.
//
//   std::unique_ptr<WebPage> page = TRMakeWebPage(parentWidget);   // null: no web view here
//   page->loadFinished = [&](bool ok) { ... };
//   page->load(QUrl(QStringLiteral("https://example.org/")));
//
// Thread safety: main thread only.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace wb::webaids::web {

inline constexpr char kTRLocalFolderScheme[] = "wbdict";

class WebPage {
public:
    enum class NavigationType { Link, Typed, Form, BackForward, Reload, Redirect, Other };

    virtual ~WebPage() = default;

    // The widget that shows the page (null for a page without a view).
    virtual QWidget* view() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseUrl = {}) = 0;
    // Shows a translated page, a Shift-JIS file the caller keeps until the next page; served
    // through a private scheme that gives out that one file and nothing else.
    virtual void loadTranslatedPage(const QString& path) = 0;
    virtual QUrl url() const = 0;
    // Serves the regular files inside `folder` (resolved paths inside it only, size-capped) as
    // "wbdict:/<path relative to the folder>", for pages whose base is "wbdict:/".
    virtual void setLocalFolder(const QString& folder) = 0;
    // Whether the view offers its context menu (on by default).
    virtual void setContextMenuEnabled(bool enabled) = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // Forgets the back and forward list.
    virtual void clearHistory() = 0;
    virtual qreal zoomFactor() const = 0;
    virtual void setZoomFactor(qreal factor) = 0;
    // Finds text (wrapping around); `done` gets whether it was found, later.
    virtual void findText(const QString& text, bool backward, bool caseSensitive,
                          std::function<void(bool found)> done) = 0;
    // The selected text of the page, inner frames included; empty when none.
    virtual QString selectedText() const = 0;
    virtual void runJavaScript(const QString& script,
                               std::function<void(const QVariant&)> done = {}) = 0;

    // Hooks, set by the controller of the page. A navigation the hook refuses is no load.
    std::function<bool(const QUrl& url, NavigationType type, bool mainFrame)> acceptNavigation;
    std::function<void()> loadStarted;
    std::function<void(bool ok)> loadFinished;
};

using WebPageFactory = std::function<std::unique_ptr<WebPage>(QWidget* parent)>;

// The factory the program installs at start-up; none by default.
void TRSetWebPageFactory(WebPageFactory factory);
bool TRHasWebPageFactory();
// A new page through the installed factory; null without one.
std::unique_ptr<WebPage> TRMakeWebPage(QWidget* parent);

}  // namespace wb::webaids::web
