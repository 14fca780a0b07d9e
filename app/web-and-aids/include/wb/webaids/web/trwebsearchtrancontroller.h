#pragma once
// The web-page translation worker: a page's bytes become Shift-JIS text, the page translator
// (TranslateHTML) translates it sentence by sentence on a thread of its own through the
// owner's translation manager, and the translated page goes back to the owner as a file.
//
//   worker.setAvailable(true);
//   worker.translateHTMLData(bytes, url, charset);   // owner.willTranslation() at once; later,
//                                                    // on the main thread: showTranslatedPage,
//                                                    // didTranslation
//
// Each worker owns its parser (from the segmentation plug-in), its page translator, one
// thread (8 MiB stack) that translates its pages one after the other, and a private folder
// (0700, files 0600) for the translations, made at its first page and removed with the worker;
// the page itself stays in memory, and each translation is written once, over the one before
// the last (the one shown stays whole). Everything reaches the
// owner as queued calls on the main thread (progress at most one call on its way at a time):
// the thread never waits for the main thread, so stopping and waiting for a page cannot
// deadlock. A stop is a flag the translator reads before each line.
//
// Thread safety: the public members belong to the main thread, except the flags' accessors.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "wb/webaids/web/trcorvelcore.h"
#include "wb/webaids/web/trpagefetcher.h"

class QThread;
class QTemporaryDir;
class TRPlaneTextRepInterface;

namespace wb::webaids::web {

// The web search overlay and the palette, as the worker sees them.
class TRWebSearchControllerProtocol {
public:
    virtual ~TRWebSearchControllerProtocol() = default;
    // The translation manager of the document to translate for, taken for each page; null:
    // nothing can be translated.
    virtual std::shared_ptr<TRCorvelTranslator> tranManager() = 0;
    // Before the thread starts (the owner sets the worker's continue flag).
    virtual void willTranslation() = 0;
    // After every request that willTranslation announced, however it ended.
    virtual void didTranslation() = 0;
    // Progress of the running page, 0 to 100.
    virtual void updateTranProgress(double percent) = 0;
    // The translated page (a file in the worker's folder, Shift-JIS); valid until the next
    // request or the worker's end.
    virtual void showTranslatedPage(const QString& path) = 0;
    // Why a page came back untranslated (not for a stop).
    virtual void translationFailed(const QString& message) = 0;
};

// What a page is translated with, read from the preferences when a page starts.
struct TRWebTranSettings {
    int displayType = 0;  // "TRWebTranDisplayType": 0 bilingual, else replacing
    int red = 0, green = 0, blue = 0;  // "TRWebTranColor" × 255, truncated
    bool useTranslationMemory = false;  // "TRWebTranUseTMDB"
    int language = 0;  // the parser's language: 0 English (1 in the JE edition)
};

class TRWebSearchTranController : public QObject {
    Q_OBJECT
public:
    using ParserFactory = std::function<std::unique_ptr<TRPlaneTextRepInterface>()>;
    // Sets the extra and filter files of a new parser (the workspace's by default).
    using ParserSetup = std::function<void(TRSgmlIntfProtocol&)>;

    // The parser comes from the segmentation plug-in unless a factory is given.
    explicit TRWebSearchTranController(TRWebSearchControllerProtocol& owner,
                                       ParserFactory factory = {}, ParserSetup setup = {});
    // Stops a running page (waiting at most one sentence), ends the thread, removes the folder.
    ~TRWebSearchTranController() override;

    // Starts translating a page: a running one is stopped first. owner.willTranslation() runs
    // before this returns (unless the worker is not available). charset: the HTTP answer's.
    void translateHTMLData(const QByteArray& bytes, const QString& url,
                           const QString& charset = {}, const TRWebTranSettings& settings = {});
    // A page fetched again for its translation: translated with the preferences' settings
    // (available set), or its failure told to the owner; nothing for a cancelled fetch.
    void translateFetchedPage(const TRFetchedPage& fetched);

    bool isContinue() const;
    void setContinue(bool value);
    bool isAvailable() const;
    void setAvailable(bool value);
    // Clears both flags and waits for a running page (at most one sentence).
    void forceStop();
    // Whether a page is being translated (until its end has reached the owner).
    bool isRunning() const;
    // The folder of the current page (empty when none): for tests.
    QString folderPath() const;

    // The settings of the preferences, with the edition's language.
    static TRWebTranSettings settingsFromPreferences();

private:
    struct Run;
    class Progress;
    void threadLoop();
    void translateCore(Run& run);
    // Waits until the thread holds no page (a page not yet taken up is dropped).
    void waitIdle();
    void finishRun();

    TRWebSearchControllerProtocol& owner_;
    ParserFactory factory_;
    ParserSetup setup_;
    std::unique_ptr<TRPlaneTextRepInterface> parser_;
    TRCorvelCore translator_;
    std::unique_ptr<QTemporaryDir> folder_;
    int outputSlot_ = 0;  // which of the two output files the next page writes
    QThread* thread_ = nullptr;
    std::shared_ptr<Run> run_;  // the page being translated, until its end is told
    bool announced_ = false;  // willTranslation sent, didTranslation not yet

    mutable std::mutex mutex_;
    bool continue_ = false;   // protected by mutex_
    bool available_ = false;  // protected by mutex_

    // The hand-over of pages to the thread.
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::shared_ptr<Run> pending_;  // protected by queueMutex_: the page not yet taken up
    bool busy_ = false;             // protected by queueMutex_: the thread translates a page
    bool quit_ = false;             // protected by queueMutex_

    // Progress: the newest percentage and whether a call to the owner is on its way.
    std::atomic<double> progressPercent_{0};
    std::atomic<bool> progressQueued_{false};
    double toldPercent_ = 0;  // main thread: the last percentage the owner heard
};

}  // namespace wb::webaids::web
