#include "wb/webaids/web/trwebsearchtrancontroller.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <cerrno>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

#include "wb/edition.h"
#include "wb/plugin_loader.h"
#include "wb/segmenter/fendrel.h"
#include "wb/segmenter/fendrel_plugin.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/trworkspace.h"
#include "wb/document_managers.h"
#include "wb/notification_center.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/webaids/web/trpageencoding.h"

namespace wb::webaids::web {
namespace {

constexpr uint kTranThreadStackSize = 0x800000;  // 8 MiB: the engine's buffers live on it

std::unique_ptr<TRPlaneTextRepInterface> pluginParser() {
    QString error;
    auto* bundle = wb::PluginLoader::load<FendrelInterface>(QStringLiteral("Fendrel"), &error);
    if (!bundle) {
        wb::systemLog(QStringLiteral("TRWebSearchTranController : cannot load Fendrel: ") + error);
        return nullptr;
    }
    return bundle->createPlaneTextRep();
}

void workspaceParserSetup(TRSgmlIntfProtocol& intf, int language, const QString& errorFile) {
    const TRWorkspace& workspace = language == 0
                                       ? static_cast<const TRWorkspace&>(TRWorkspaceEJ::sharedWorkspace())
                                       : static_cast<const TRWorkspace&>(TRWorkspaceJE::sharedWorkspace());
    const QString data = workspace.dataFolderPath();
    const QString dtd = workspace.commonDTDFolderPath();
    auto name = [](const QString& folder, const char* file) {
        return QFile::encodeName(QDir(folder).filePath(QLatin1String(file)));
    };
    intf.SetExtraFiles(name(data, "non_end_abbrev.tbl").constData(),
                       name(data, "gen_abbrev.tbl").constData(),
                       QFile::encodeName(errorFile).constData(),
                       name(dtd, "qx_html.dtd").constData());
    intf.SetFilterFiles(name(dtd, "corvel.tbl").constData(), name(dtd, "htmlrmv.tbl").constData(),
                        name(dtd, "htmlignr.tbl").constData());
}

// Where the worker's private folder goes: the session's runtime folder or the shared memory
// folder (both in memory: on a disk every page's files cost more than its translation), else
// the temporary folder.
QString privateFolderParent() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString& candidate : {runtime, QStringLiteral("/dev/shm")}) {
        if (candidate.isEmpty()) continue;
        const QFileInfo info(candidate);
        if (info.isDir() && info.isWritable()) return info.absoluteFilePath();
    }
    return QDir::tempPath();
}

// The file holds bytes and nothing more, for its owner alone: false when any step fails.
bool writeWhole(const QByteArray& path, const std::string& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += std::size_t(n);
    }
    ok = ok && ::ftruncate(fd, off_t(bytes.size())) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

struct TRWebSearchTranController::Run {
    QByteArray bytes;
    QString url;
    QString charset;
    TRWebTranSettings settings;
    QString output;  // the page's translation
    QString errorLog;
    // Written by the thread, read on the main thread once the thread has given the page back.
    QString resultPath;
    QString failure;
    bool ended = false;  // the page reached its end: the owner hears 100 % with its end
};

TRWebSearchTranController::TRWebSearchTranController(TRWebSearchControllerProtocol& owner,
                                                     ParserFactory factory, ParserSetup setup)
    : owner_(owner), factory_(std::move(factory)), setup_(std::move(setup)) {
    if (!factory_) factory_ = pluginParser;
}

TRWebSearchTranController::~TRWebSearchTranController() {
    forceStop();
    if (thread_) {
        {
            std::lock_guard lock(queueMutex_);
            quit_ = true;
        }
        queueChanged_.notify_all();
        thread_->wait();
        delete thread_;
    }
}

void TRWebSearchTranController::threadLoop() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueChanged_.wait(lock, [this] { return quit_ || pending_; });
        if (quit_) return;
        const std::shared_ptr<Run> run = std::move(pending_);
        busy_ = true;
        lock.unlock();
        translateCore(*run);
        lock.lock();
        busy_ = false;
        queueChanged_.notify_all();
        // The end reaches the owner on the main thread; a page already replaced or stopped
        // has been finished there.
        QMetaObject::invokeMethod(
            this, [this, run] {
                if (run_ == run) finishRun();
            },
            Qt::QueuedConnection);
    }
}

void TRWebSearchTranController::waitIdle() {
    std::unique_lock lock(queueMutex_);
    pending_.reset();
    // The thread never waits for this one: it gives the page back within one line.
    queueChanged_.wait(lock, [this] { return !busy_; });
}

bool TRWebSearchTranController::isContinue() const {
    std::lock_guard lock(mutex_);
    return continue_;
}

void TRWebSearchTranController::setContinue(bool value) {
    std::lock_guard lock(mutex_);
    continue_ = value;
}

bool TRWebSearchTranController::isAvailable() const {
    std::lock_guard lock(mutex_);
    return available_;
}

void TRWebSearchTranController::setAvailable(bool value) {
    std::lock_guard lock(mutex_);
    available_ = value;
}

bool TRWebSearchTranController::isRunning() const { return run_ != nullptr; }

QString TRWebSearchTranController::folderPath() const {
    return folder_ ? folder_->path() : QString();
}

void TRWebSearchTranController::forceStop() {
    {
        std::lock_guard lock(mutex_);
        continue_ = false;
        available_ = false;
    }
    if (!run_) return;
    waitIdle();
    finishRun();  // tells nothing: the worker is no longer available
}

TRWebTranSettings TRWebSearchTranController::settingsFromPreferences() {
    const TRAppPreference& pref = TUDocumentContext::instance().appPref();
    const QString section = QStringLiteral("TRWebSearch");
    TRWebTranSettings settings;
    settings.displayType = pref.intForSection(section, QStringLiteral("TRWebTranDisplayType"));
    settings.useTranslationMemory =
        pref.boolForSection(section, QStringLiteral("TRWebTranUseTMDB"));
    const QColor color = pref.colorForSection(section, QStringLiteral("TRWebTranColor"));
    settings.red = int(color.redF() * 255);
    settings.green = int(color.greenF() * 255);
    settings.blue = int(color.blueF() * 255);
    settings.language = wb::Edition::current() == wb::EditionKind::EJ ? 0 : 1;
    return settings;
}

void TRWebSearchTranController::translateFetchedPage(const TRFetchedPage& fetched) {
    if (fetched.cancelled) return;
    if (!fetched.error.isEmpty() || fetched.bytes.isEmpty()) {
        owner_.translationFailed(
            QStringLiteral("The page could not be fetched again: %1").arg(fetched.error));
        return;
    }
    setAvailable(true);
    translateHTMLData(fetched.bytes, fetched.url, fetched.charset, settingsFromPreferences());
}

void TRWebSearchTranController::translateHTMLData(const QByteArray& bytes, const QString& url,
                                                  const QString& charset,
                                                  const TRWebTranSettings& settings) {
    if (run_) {
        // The page shown is replaced: the running one stops at its next line.
        setContinue(false);
        waitIdle();
        finishRun();
    }
    if (!isAvailable()) return;

    owner_.willTranslation();
    announced_ = true;
    setContinue(true);

    auto fail = [this](const QString& message) {
        wb::systemLog(QStringLiteral("TRWebSearchTranController : ") + message);
        owner_.translationFailed(message);
        setContinue(false);
        announced_ = false;
        owner_.didTranslation();
    };
    std::shared_ptr<TRCorvelTranslator> manager = owner_.tranManager();
    if (!manager) return fail(QStringLiteral("There is no document to translate the page with."));
    if (!parser_) parser_ = factory_();
    if (!parser_ || !parser_->sgmlIntf())
        return fail(QStringLiteral("The page reader could not be started."));
    // One folder for all the worker's pages: making and removing one per page costs more than
    // a short page's translation.
    if (!folder_) {
        folder_ = std::make_unique<QTemporaryDir>(
            QDir(privateFolderParent()).filePath(QStringLiteral("wb-webtran-XXXXXX")));
        if (!folder_->isValid()) {
            folder_.reset();
            return fail(QStringLiteral("No private folder can be made for the page."));
        }
    }

    translator_.setTranManager(std::move(manager));
    translator_.setUseTranslationMemory(settings.useTranslationMemory);
    // The shared translation memory takes its search settings before the page's sentences
    // ask it (here, on the main thread).
    TUDocumentContext& context = TUDocumentContext::instance();
    if (settings.useTranslationMemory && context.managerFactory) {
        if (TRDocumentTransMem* memory = context.managerFactory->transMemController()) {
            wb::NotificationCenter::defaultCenter().post(
                QString::fromLatin1(kTRSetTransMemControllerNotification), memory->notificationObject());
            memory->doSearchKindSetting(false);
            memory->doSearchSetting();
        }
    }

    auto run = std::make_shared<Run>();
    run->bytes = bytes;
    run->url = url;
    run->charset = charset;
    run->settings = settings;
    const QDir folder(folder_->path());
    // The translation shown last stays whole while the next one is written beside it.
    run->output = folder.filePath(outputSlot_ == 0 ? QStringLiteral("translated-a.html")
                                                   : QStringLiteral("translated-b.html"));
    run->errorLog = folder.filePath(QStringLiteral("parse.err"));
    run_ = run;
    progressPercent_ = 0;
    toldPercent_ = 0;
    if (!thread_) {
        thread_ = QThread::create([this] { threadLoop(); });
        thread_->setStackSize(kTranThreadStackSize);
        thread_->start();
    }
    {
        std::lock_guard lock(queueMutex_);
        pending_ = run;
    }
    queueChanged_.notify_all();
}

void TRWebSearchTranController::finishRun() {
    if (!run_) return;
    // The thread has given the page back (or never took it up): its result is ours to read.
    const std::shared_ptr<Run> run = std::move(run_);
    if (!announced_) return;
    announced_ = false;
    if (!isAvailable()) return;
    if (run->ended && toldPercent_ < 100) {
        toldPercent_ = 100;
        owner_.updateTranProgress(100);
    }
    if (!run->failure.isEmpty()) owner_.translationFailed(run->failure);
    if (!run->resultPath.isEmpty()) {
        outputSlot_ = 1 - outputSlot_;
        owner_.showTranslatedPage(run->resultPath);
    }
    setContinue(false);
    owner_.didTranslation();
}

// The page translator's progress object: the stop flag and the progress bar. The owner hears
// the newest percentage, with at most one call on its way and not more often than every
// kProgressIntervalMs from the page's start, so a long page does not flood the main thread;
// the end's 100 % comes with the page's end, so a short page wakes it once.
class TRWebSearchTranController::Progress : public CorvelGUIProtocol {
public:
    Progress(TRWebSearchTranController& worker, Run& run) : worker_(worker), run_(run) {
        sent_.start();
    }
    bool isContinue() override { return worker_.isContinue(); }
    void updateProgress(int done, int total) override {
        if (!worker_.isContinue()) return;
        const double percent = done * 100.0 / (total == 0 ? 1 : total);
        if (percent <= last_) return;
        last_ = percent;
        worker_.progressPercent_ = percent;
        if (percent >= 100) {
            run_.ended = true;
            return;
        }
        if (sent_.elapsed() < kProgressIntervalMs) return;
        if (worker_.progressQueued_.exchange(true)) return;  // the call on its way reads the newest
        sent_.start();
        TRWebSearchTranController* worker = &worker_;
        QMetaObject::invokeMethod(
            worker,
            [worker] {
                worker->progressQueued_ = false;
                worker->toldPercent_ = worker->progressPercent_;
                worker->owner_.updateTranProgress(worker->toldPercent_);
            },
            Qt::QueuedConnection);
    }

private:
    static constexpr qint64 kProgressIntervalMs = 50;
    TRWebSearchTranController& worker_;
    Run& run_;
    double last_ = 0;
    QElapsedTimer sent_;
};

void TRWebSearchTranController::translateCore(Run& run) {
    if (!isAvailable()) return;
    Progress progress(*this, run);
    const QString& output = run.output;
    const QString& errorLog = run.errorLog;
    // The page goes to the reader in memory: only its translation is written, once.
    const QByteArray shiftJIS = TRPageBytesAsShiftJIS(run.bytes, run.charset);
    // Percent-encoded: ASCII, so always Shift-JIS.
    const QByteArray base = QUrl(run.url).toEncoded();
    int32_t flags = run.settings.displayType == 0 ? TranslateHTML::kBilingual : 0;
    if (base.isEmpty()) flags |= TranslateHTML::kNoBase;

    TRSgmlIntfProtocol* parser = parser_->sgmlIntf();
    TranslateHTML html;
    html.sgmlParser = parser;
    html.translator = &translator_;
    html.progress = &progress;
    int result = 0;
    std::string translated;
    try {
        if (setup_)
            setup_(*parser);
        else
            workspaceParserSetup(*parser, run.settings.language, errorLog);
        html.SetInputData(std::string(shiftJIS.constData(), std::size_t(shiftJIS.size())),
                          base.constData(), flags);
        html.red = run.settings.red;
        html.green = run.settings.green;
        html.blue = run.settings.blue;
        parser->SetLanguage(run.settings.language);
        result = html.TranslateToText(translated);
    } catch (const std::exception& e) {
        run.failure = QStringLiteral("The page could not be translated (%1).")
                          .arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        run.failure = QStringLiteral("The page could not be translated.");
    }
    if (run.failure.isEmpty() && result == 1) {
        // Made for its owner alone; an earlier page's file in this slot is written over and cut
        // to the new length (its memory reused rather than given back and taken again).
        if (!writeWhole(QFile::encodeName(output), translated))
            run.failure = QStringLiteral("The translated page could not be written to %1.").arg(output);
    }
    if (!run.failure.isEmpty()) {
        wb::systemLog(QStringLiteral("TRWebSearchTranController : ") + run.failure);
        return;
    }
    if (result == 1) run.resultPath = output;
}

}  // namespace wb::webaids::web
