#include "wb/webaids/web/trwebsearchtrancontroller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <exception>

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

// An empty file only its owner may read and write.
bool createPrivateFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

struct TRWebSearchTranController::Run {
    QByteArray bytes;
    QString url;
    QString charset;
    TRWebTranSettings settings;
    QString folder;
    // Written by the thread, read on the main thread after it has been joined.
    QString resultPath;
    QString failure;
    double progress = 0;  // the thread's own
};

TRWebSearchTranController::TRWebSearchTranController(TRWebSearchControllerProtocol& owner,
                                                     ParserFactory factory, ParserSetup setup)
    : owner_(owner), factory_(std::move(factory)), setup_(std::move(setup)) {
    if (!factory_) factory_ = pluginParser;
}

TRWebSearchTranController::~TRWebSearchTranController() {
    forceStop();
    delete thread_;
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

bool TRWebSearchTranController::isRunning() const { return thread_ != nullptr; }

QString TRWebSearchTranController::folderPath() const {
    return folder_ ? folder_->path() : QString();
}

void TRWebSearchTranController::forceStop() {
    {
        std::lock_guard lock(mutex_);
        continue_ = false;
        available_ = false;
    }
    // The thread never waits for this one: it ends within one line of the page.
    if (thread_) thread_->wait();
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
    if (thread_) {
        // The page shown is replaced: the running one stops at its next line.
        setContinue(false);
        thread_->wait();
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
    // The folder of the last page (and the translation shown from it) goes now.
    folder_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("wb-webtran-XXXXXX")));
    if (!folder_->isValid()) {
        folder_.reset();
        return fail(QStringLiteral("No private folder can be made for the page."));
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
    run->folder = folder_->path();
    run_ = run;
    thread_ = QThread::create([this, run] { translateCore(*run); });
    thread_->setStackSize(kTranThreadStackSize);
    connect(thread_, &QThread::finished, this, [this, run] {
        if (run_ == run) finishRun();
    });
    thread_->start();
}

void TRWebSearchTranController::finishRun() {
    if (!thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    const std::shared_ptr<Run> run = std::move(run_);
    // The thread was joined: its result is ours to read.
    if (!announced_) return;
    announced_ = false;
    if (!isAvailable()) return;
    if (run && !run->failure.isEmpty()) owner_.translationFailed(run->failure);
    if (run && !run->resultPath.isEmpty()) owner_.showTranslatedPage(run->resultPath);
    setContinue(false);
    owner_.didTranslation();
}

void TRWebSearchTranController::translateCore(Run& run) {
    if (!isAvailable()) return;

    // The progress object of the page translator: the stop flag and the progress bar.
    class Progress : public CorvelGUIProtocol {
    public:
        Progress(TRWebSearchTranController& worker, Run& run) : worker_(worker), run_(run) {}
        bool isContinue() override { return worker_.isContinue(); }
        void updateProgress(int done, int total) override {
            if (!worker_.isContinue()) return;
            const double percent = done * 100.0 / (total == 0 ? 1 : total);
            if (percent <= run_.progress) return;
            run_.progress = percent;
            TRWebSearchTranController* worker = &worker_;
            QMetaObject::invokeMethod(
                worker, [worker, percent] { worker->owner_.updateTranProgress(percent); },
                Qt::QueuedConnection);
        }

    private:
        TRWebSearchTranController& worker_;
        Run& run_;
    } progress(*this, run);

    const QString input = QDir(run.folder).filePath(QStringLiteral("page.html"));
    const QString output = QDir(run.folder).filePath(QStringLiteral("translated.html"));
    const QString errorLog = QDir(run.folder).filePath(QStringLiteral("parse.err"));
    const TRPageText page = TRDecodePage(run.bytes, run.charset);
    {
        QFile file(input);
        if (!createPrivateFile(input) || !file.open(QIODevice::WriteOnly) ||
            file.write(TRPageAsShiftJIS(page.text, page.japanese)) < 0) {
            run.failure = QStringLiteral("The page could not be written to %1.").arg(input);
            return;
        }
    }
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
    try {
        if (setup_)
            setup_(*parser);
        else
            workspaceParserSetup(*parser, run.settings.language, errorLog);
        html.SetInputFile(QFile::encodeName(input).constData(), base.constData(), flags);
        if (!createPrivateFile(output)) throw std::runtime_error("output file");
        html.SetOutputFile(QFile::encodeName(output).constData());
        html.red = run.settings.red;
        html.green = run.settings.green;
        html.blue = run.settings.blue;
        parser->SetLanguage(run.settings.language);
        result = html.Translate();
    } catch (const std::exception& e) {
        run.failure = QStringLiteral("The page could not be translated (%1).")
                          .arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        run.failure = QStringLiteral("The page could not be translated.");
    }
    QFile::remove(input);
    if (!run.failure.isEmpty()) {
        wb::systemLog(QStringLiteral("TRWebSearchTranController : ") + run.failure);
        QFile::remove(output);
        return;
    }
    if (result == 1)
        run.resultPath = output;
    else
        QFile::remove(output);
}

}  // namespace wb::webaids::web
