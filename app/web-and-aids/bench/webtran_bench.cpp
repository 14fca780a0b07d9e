// Web-page translation end to end: pages of /usr/share/doc served on loopback are fetched
// again, decoded to Shift-JIS, cut by the real page reader, translated sentence by sentence by
// the real engine through the page worker, and written back. Sentences per second beside the
// bare engine's translateSimple on the very sentences the pages gave, in the same run; the
// ratio is the pipeline's share of the bare engine's speed (the aim: 70 % or more).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QHash>
#include <QTcpSocket>
#include <chrono>
#include <functional>
#include <utility>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "web/doc_pages.h"
#include "wb/testsupport/bench_main.h"
#include "wb/webaids/web/trpagefetcher.h"
#include "wb/webaids/web/trwebsearchtrancontroller.h"

using namespace wb::webaids::web;

namespace {

// CPU time of every thread of the process: on a shared machine the wall clock also counts the
// time other programs hold the processor.
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

const std::string kHome = WB_ENGINE_HOME;
const std::string kDtdDir = WB_DTD_DIR;
const std::string kAbbrevDir = WB_ABBREV_DIR;
constexpr std::size_t kPages = 20;

// Serves files by their path on 127.0.0.1, keeping each connection open and the files read
// once in memory, as web servers do: what is timed is the client's side of the fetch.
class FileServer : public QTcpServer {
public:
    FileServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    QByteArray& pending = requests_[socket];
                    pending += socket->readAll();
                    for (qsizetype end; (end = pending.indexOf("\r\n\r\n")) >= 0;) {
                        const QByteArray request = pending.left(end);
                        pending.remove(0, end + 4);
                        const QString path = QString::fromUtf8(request.split(' ').value(1));
                        auto cached = bodies_.find(path);
                        if (cached == bodies_.end()) {
                            QFile file(path);
                            cached = bodies_.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
                        }
                        const QByteArray& body = *cached;
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    }
                });
                connect(socket, &QTcpSocket::disconnected, socket, [socket] {
                    requests_.remove(socket);
                    socket->deleteLater();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }

private:
    static inline QHash<QTcpSocket*, QByteArray> requests_;
    static inline QHash<QString, QByteArray> bodies_;
};

// The bare engine behind the sentence callback; remembers what it was given.
class EngineTranslator : public TRCorvelTranslator {
public:
    explicit EngineTranslator(wb::engine::TRTranEngineEJ& engine) : engine_(engine) {}
    int tmTranslateOrigText(const char*, char*, char*, TRPhrase*, TRPhrase*, uint16_t*) override { return -1; }
    int translateSimple(const char* orig, const char* pttn, int hint, char* tran, TRPhrase* o,
                        TRPhrase* t) override {
        if (onWorker) std::exchange(onWorker, nullptr)();
        std::lock_guard lock(mutex_);
        if (!recording) return -1;
        sentences.emplace_back(orig);
        hints.push_back(uint16_t(hint));
        uint32_t length = kTRTextSize;
        QElapsedTimer clock;
        clock.start();
        const int result = engine_.TS_translateSimple(0, uint16_t(hint), orig, pttn, &length, tran, o, t);
        engineSeconds += clock.nsecsElapsed() / 1e9;
        return result;
    }
    std::mutex mutex_;
    std::vector<std::string> sentences;
    std::vector<uint16_t> hints;
    double engineSeconds = 0;  // inside the pipeline
    bool recording = true;  // false: sentences are refused, unrecorded
    std::function<void()> onWorker;  // run once, on the worker's thread, before the next sentence

private:
    wb::engine::TRTranEngineEJ& engine_;
};

class Owner : public TRWebSearchControllerProtocol {
public:
    std::shared_ptr<TRCorvelTranslator> manager;
    TRWebSearchTranController* worker = nullptr;
    int done = 0;
    int shown = 0;
    std::shared_ptr<TRCorvelTranslator> tranManager() override { return manager; }
    void willTranslation() override { worker->setContinue(true); }
    void didTranslation() override {
        worker->setContinue(false);
        ++done;
    }
    void updateTranProgress(double) override {}
    void showTranslatedPage(const QString&) override { ++shown; }
    void translationFailed(const QString&) override {}
};

void BM_PagesThroughThePipelineBesideTheBareEngine(benchmark::State& state) {
    const std::vector<QString> pages = TRDocPages(kPages);
    if (pages.size() < kPages) {
        state.SkipWithError("fewer than 20 documentation pages (libxml2-doc, libxslt1-dev)");
        return;
    }
    wb::engine::TRTranEngineEJ engine;
    if (engine.TS_init(kHome) != 0) {
        state.SkipWithError("the engine does not start (is the system dictionary built?)");
        return;
    }
    FileServer server;
    TRPageFetcher fetcher;
    auto translator = std::make_shared<EngineTranslator>(engine);
    Owner owner;
    owner.manager = translator;
    TRWebSearchTranController worker(owner, {}, [](TRSgmlIntfProtocol& intf) {
        const std::string log = "/dev/null";
        intf.SetExtraFiles((kAbbrevDir + "/non_end_abbrev.tbl").c_str(), (kAbbrevDir + "/gen_abbrev.tbl").c_str(),
                           log.c_str(), (kDtdDir + "/qx_html.dtd").c_str());
        intf.SetFilterFiles((kDtdDir + "/corvel.tbl").c_str(), (kDtdDir + "/htmlrmv.tbl").c_str(), (kDtdDir + "/htmlignr.tbl").c_str());
    });
    owner.worker = &worker;
    double pipelineSeconds = 0, bareSeconds = 0, fetchSeconds = 0;
    double pipelineCpuSeconds = 0, bareCpuSeconds = 0;
    QByteArray firstPage;
    // The worker's first page reads the DTD and warms the engine: once per worker (the program
    // keeps its worker from page to page), so it is timed apart.
    {
        QFile first(pages.front());
        first.open(QIODevice::ReadOnly);
        firstPage = first.readAll();
        QElapsedTimer clock;
        clock.start();
        worker.setAvailable(true);
        worker.translateHTMLData(firstPage, QStringLiteral("http://127.0.0.1/first.html"), {}, {});
        while (owner.done == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.counters["first_page_ms"] = clock.nsecsElapsed() / 1e6;
    }
    auto translatePage = [&](const QByteArray& bytes, const QString& url, const QString& charset) {
        const int before = owner.done;
        worker.setAvailable(true);
        worker.translateHTMLData(bytes, url, charset, {});
        while (owner.done == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    auto translatePages = [&](double& fetchTotal) {
        for (const QString& path : pages) {
            QElapsedTimer fetchClock;
            fetchClock.start();
            TRFetchedPage fetched;
            bool got = false;
            fetcher.fetch(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path)),
                          [&](const TRFetchedPage& page) {
                              fetched = page;
                              got = true;
                          });
            while (!got) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            fetchTotal += fetchClock.nsecsElapsed() / 1e9;
            translatePage(fetched.bytes, fetched.url, fetched.charset);
        }
    };
    // Every page once, untimed: the engine keeps the words it looked up across TS_clearCache,
    // and the server keeps the files it read. Left to the first timed pass, both were paid by
    // the pipeline alone and enjoyed by the bare engine's pass after it.
    {
        double untimed = 0;
        translatePages(untimed);
        translator->engineSeconds = 0;
    }
    std::size_t pipelineSentences = 0, bareSentences = 0;
    for (auto _ : state) {
        translator->sentences.clear();
        translator->hints.clear();
        // Neither side profits from translations the engine keeps from the other's pass.
        engine.TS_clearCache(0);
        QElapsedTimer clock;
        clock.start();
        double cpuStart = processCpuSeconds();
        translatePages(fetchSeconds);
        pipelineSeconds += clock.nsecsElapsed() / 1e9;
        pipelineCpuSeconds += processCpuSeconds() - cpuStart;
        pipelineSentences += translator->sentences.size();

        // The same sentences, with the same hints, straight to the engine, on the worker's
        // thread as in the pipeline: on another thread the engine's memory comes from another
        // of the allocator's arenas than the look-ups it keeps, which alone slowed it by up to
        // a quarter. The pass runs before the first sentence of one more page, left untimed.
        translator->onWorker = [&] {
            engine.TS_clearCache(0);
            QElapsedTimer bareClock;
            bareClock.start();
            const double bareCpuStart = processCpuSeconds();
            TRText out;
            for (std::size_t i = 0; i < translator->sentences.size(); ++i) {
                uint32_t length = sizeof out;
                TRPhrase a{}, b{};
                engine.TS_translateSimple(0, translator->hints[i], translator->sentences[i].c_str(),
                                          "", &length, out, &a, &b);
                benchmark::DoNotOptimize(out);
            }
            bareSeconds += bareClock.nsecsElapsed() / 1e9;
            bareCpuSeconds += processCpuSeconds() - bareCpuStart;
        };
        translator->recording = false;
        translatePage(firstPage, QStringLiteral("http://127.0.0.1/first.html"), {});
        translator->recording = true;
        bareSentences += translator->sentences.size();
    }
    if (owner.shown == 0) {
        state.SkipWithError("no page came back translated");
        return;
    }
    const double pipelineRate = pipelineSentences / pipelineSeconds;
    const double bareRate = bareSentences / bareSeconds;
    state.counters["pages"] = double(pages.size());
    state.counters["sentences"] = double(pipelineSentences) / double(state.iterations());
    state.counters["pipeline_sentences_per_s"] = pipelineRate;
    state.counters["bare_engine_sentences_per_s"] = bareRate;
    state.counters["pipeline_share_of_bare"] = pipelineRate / bareRate;
    state.counters["pipeline_cpu_share_of_bare"] = bareCpuSeconds / pipelineCpuSeconds;
    state.counters["engine_share_of_pipeline"] = translator->engineSeconds / pipelineSeconds;
    state.counters["fetch_share_of_pipeline"] = fetchSeconds / pipelineSeconds;
    std::printf("web-page translation: %.1f sentences/s, bare engine %.1f sentences/s, %.0f %% of it "
                "(aim: at least 70 %%), %.0f %% by processor time; the engine takes %.0f %% of the pipeline's time, "
                "fetching %.0f %%\n",
                pipelineRate, bareRate, 100.0 * pipelineRate / bareRate, 100.0 * bareCpuSeconds / pipelineCpuSeconds,
                100.0 * translator->engineSeconds / pipelineSeconds, 100.0 * fetchSeconds / pipelineSeconds);
}
BENCHMARK(BM_PagesThroughThePipelineBesideTheBareEngine)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return wb::testsupport::runBenchmarks(argc, argv);
}
