/*
 * Lets browser code run without a web engine. Requests that change the page go to a log in call
 * order, while plain settings are kept in fields that a test can read or preset. Nothing completes
 * by itself: a load ends when the test calls finishLoad(), and a search when it calls the stored
 * pendingFind. FakeWebPages supplies the factory through which the code under test creates its
 * page, and gives the test a pointer to it.
 */
#pragma once
// A scriptable WebPage: records what it is asked, answers what the test sets, and fires its
// hooks when the test says so. Its view is a plain widget.

#include <QWidget>
#include <functional>
#include <memory>

#include "wb/webaids/web/webpage.h"

namespace wb::webaids::web {

class FakeWebPage : public WebPage {
public:
    explicit FakeWebPage(QWidget* parent) : view_(new QWidget(parent)) {}
    // The page deletes its view, so it has to go before the parent widget, which would otherwise
    // delete its child first.
    ~FakeWebPage() override { delete view_; }

    QWidget* view() override { return view_; }
    void load(const QUrl& url) override {
        log << QStringLiteral("load ") + url.toString(QUrl::FullyEncoded);
        url_ = url;
    }
    // Leaves url_ alone, so url() still answers the address of the last load().
    void setHtml(const QString& html, const QUrl& base) override {
        log << QStringLiteral("html ") + base.toString();
        lastHtml = html;
    }
    void setLocalFolder(const QString& folder) override { localFolder = folder; }
    void setContextMenuEnabled(bool enabled) override { contextMenu = enabled; }
    void loadTranslatedPage(const QString& path) override {
        log << QStringLiteral("translated");
        translatedPath = path;
    }
    QUrl url() const override { return url_; }
    void stop() override { log << QStringLiteral("stop"); }
    void reload() override { log << QStringLiteral("reload"); }
    void back() override { log << QStringLiteral("back"); }
    void forward() override { log << QStringLiteral("forward"); }
    bool canGoBack() const override { return backAllowed; }
    bool canGoForward() const override { return forwardAllowed; }
    void clearHistory() override { log << QStringLiteral("clearHistory"); }
    qreal zoomFactor() const override { return zoom; }
    void setZoomFactor(qreal factor) override { zoom = factor; }
    void findText(const QString& text, bool backward, bool caseSensitive,
                  std::function<void(bool)> done) override {
        // The flags are written as numbers: a backward search for "a" that ignores case logs "find
        // a 1 0".
        log << QStringLiteral("find %1 %2 %3").arg(text).arg(backward).arg(caseSensitive);
        // A later search replaces a callback that has not been called yet.
        pendingFind = std::move(done);
    }
    QString selectedText() const override { return selection; }
    // Only the script is logged; its callback is dropped, so code waiting for a result gets none.
    void runJavaScript(const QString& script, std::function<void(const QVariant&)>) override {
        log << QStringLiteral("script ") + script;
    }

    // What the page's engine would do.
    void finishLoad(bool ok = true) {
        // Started comes before finished, as in a real load. Either hook may be unset, and calling
        // an empty std::function would throw.
        if (loadStarted) loadStarted();
        if (loadFinished) loadFinished(ok);
    }

    QStringList log;
    QString lastHtml;
    QString localFolder;
    bool contextMenu = true;
    QString translatedPath;
    QString selection;
    bool backAllowed = false;
    bool forwardAllowed = false;
    qreal zoom = 1.0;
    std::function<void(bool)> pendingFind;

private:
    QWidget* view_;
    QUrl url_;
};

// A factory that makes fake pages and remembers the last one.
struct FakeWebPages {
    // Not an owner: the page belongs to whoever called the factory, and this pointer dangles once
    // that page is destroyed.
    FakeWebPage* last = nullptr;
    WebPageFactory factory() {
        // The lambda holds this object's address, so FakeWebPages must outlive every use of the
        // factory.
        return [this](QWidget* parent) {
            auto page = std::make_unique<FakeWebPage>(parent);
            last = page.get();
            return page;
        };
    }
};

}  // namespace wb::webaids::web
