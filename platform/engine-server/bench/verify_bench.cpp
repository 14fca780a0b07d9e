// The translation server against the engine in this process, on the same 2,000 sentences of
// English prose found on the machine, in the same run, this process and the server pinned to
// one processor: TS_translateSimple then TS_getInfo, each block of 500 sentences from an empty
// engine cache, three ways in turn:
// - local: the engine in this process;
// - server: one sentence a round trip (translateSimpleWithInfo, the lock and unlock sent ahead);
// - batch: as a verify run sends a document's pairs, 16 sentences sent together
//   (translateBatch, each with its own unlock and lock between them), then their answers.
// Counters: local_sps, server_sps, batch_sps; ratio and batch_ratio (against local; the target
// is at least 0.75 for the verify run); start_ms (from starting the server program to TS_init
// answered; target under 1,000); server_rss_kb (its resident memory after loading, from /proc);
// and per sentence the processor time of this process and of the server, and their run-queue
// wait (from /proc's schedstat). Run it three times and take the medians.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <memory>
#include <sched.h>
#include <string>
#include <vector>

#include "wb/engine/tran_engine_ej.h"
#include "wb/engine_server/remote_transrv.h"
#include "wb/testsupport/prose_corpus.h"

namespace {

constexpr std::size_t kWanted = 2000;
constexpr std::size_t kBlock = 500;
constexpr std::size_t kBatch = 16;
using Clock = std::chrono::steady_clock;

// Through the server, as the verify bundle does it: both in one answer.
int translateRemote(wb::engine_server::RemoteTranSrv& e, int client, const std::string& sentence,
                    TRInfo* info) {
    TRText tran;
    uint32_t length = kTRTextSize, infoLength = kTRInfoSize;
    TRPhrase op{}, tp{}, a{}, b{};
    int infoResult = 0;
    info->length = kTRInfoSize;
    if (e.TS_lock(client) < 0) return -1;
    const int r = e.translateSimpleWithInfo(client, 0, sentence.c_str(), "", &length, tran, &op,
                                            &tp, &infoResult, &infoLength, info, &a, &b);
    e.TS_unlock();
    return r < 0 ? r : infoResult;
}

// Through the server, the next sentences sent together, as the verify bundle sends a run of
// pairs.
int translateRemoteBatch(wb::engine_server::RemoteTranSrv& e, int client,
                         const std::vector<std::string>& all, std::size_t first, std::size_t end,
                         std::vector<std::unique_ptr<TRInfo>>& infos) {
    std::vector<wb::engine_server::RemoteTranSrv::BatchSentence> batch(end - first);
    for (std::size_t i = first; i < end; ++i) {
        auto& s = batch[i - first];
        s.orig = all[i].c_str();
        s.pattern = "";
        s.info = infos[i - first].get();
    }
    if (e.TS_lock(client) < 0) return int(batch.size());
    e.translateBatch(client, batch);
    e.TS_unlock();
    int failures = 0;
    for (const auto& s : batch) failures += s.result < 0 || s.infoResult < 0;
    return failures;
}

int translate(TRTranSrv& e, int client, const std::string& sentence, TRInfo* info) {
    TRText tran;
    uint32_t length = kTRTextSize;
    TRPhrase op{}, tp{};
    if (e.TS_lock(client) < 0) return -1;
    int r = e.TS_translateSimple(client, 0, sentence.c_str(), "", &length, tran, &op, &tp);
    if (r >= 0) {
        uint32_t infoLength = kTRInfoSize;
        info->length = kTRInfoSize;
        r = e.TS_getInfo(client, &infoLength, info, &op, &tp);
    }
    e.TS_unlock();
    return r;
}

// Nanoseconds a task has run on a processor and waited in a run queue, from /proc.
struct Sched {
    double run = 0, wait = 0;
};
Sched schedOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> v = f.readAll().trimmed().split(' ');
    if (v.size() < 2) return {};
    return {v[0].toDouble(), v[1].toDouble()};
}

double residentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble();
    return 0;
}

void BM_ServerAgainstLocalEngine(benchmark::State& state) {
    const auto all = wb::testsupport::proseSentences({.wanted = kWanted, .minWords = 10, .maxWords = 30});
    if (all.size() < kWanted) {
        state.SkipWithError("fewer than 2,000 sentences of English prose on this machine");
        return;
    }
    wb::engine::TRTranEngineEJ local;
    if (local.TS_init(WB_ENGINE_HOME) < 0) {
        state.SkipWithError("the engine does not start");
        return;
    }
    const QString channel = QStringLiteral("verify-bench");
    const auto s0 = Clock::now();
    QProcess server;
    server.start(QStringLiteral(WB_TRANSRV_PROGRAM), {QStringLiteral("--channel"), channel});
    if (!server.waitForStarted()) {
        state.SkipWithError("the server program does not start");
        return;
    }
    wb::engine_server::RemoteTranSrv remote(60000);
    while (!remote.connectToServer(channel)) {
        if (Clock::now() - s0 > std::chrono::seconds(20)) {
            state.SkipWithError("no connection to the server");
            return;
        }
        QThread::msleep(5);
    }
    remote.registerClient();
    remote.setPipelined(true);  // as the programs' holders use it
    const int client = remote.clientIDPublisher();
    if (remote.TS_init(WB_ENGINE_HOME) < 0) {
        state.SkipWithError("the server's engine does not start");
        return;
    }
    const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - s0).count();

    auto info = std::make_unique<TRInfo>();
    double localSeconds = 0, serverSeconds = 0, batchSeconds = 0;
    std::vector<std::unique_ptr<TRInfo>> infos;
    for (std::size_t i = 0; i < kBatch; ++i) infos.push_back(std::make_unique<TRInfo>());
    const QString selfPath = QStringLiteral("/proc/thread-self/schedstat");
    const QString serverPath = QStringLiteral("/proc/%1/schedstat").arg(server.processId());
    double bRun = 0, bsRun = 0;
    double lRun = 0, lWait = 0, cRun = 0, cWait = 0, sRun = 0, sWait = 0;
    std::size_t failures = 0;
    for (auto _ : state) {
        for (std::size_t start = 0; start < all.size(); start += kBlock) {
            const std::size_t end = std::min(all.size(), start + kBlock);
            local.TS_clearCache(0);
            const Sched a0 = schedOf(selfPath);
            const auto t0 = Clock::now();
            for (std::size_t i = start; i < end; ++i)
                if (translate(local, 0, all[i], info.get()) < 0) ++failures;
            const auto t1 = Clock::now();
            const Sched a1 = schedOf(selfPath);
            remote.TS_lock(client);
            remote.TS_clearCache(client);
            remote.TS_unlock();
            const Sched c0 = schedOf(selfPath), s0 = schedOf(serverPath);
            const auto t1b = Clock::now();
            for (std::size_t i = start; i < end; ++i)
                if (translateRemote(remote, client, all[i], info.get()) < 0) ++failures;
            const auto t2 = Clock::now();
            const Sched c1 = schedOf(selfPath), s1 = schedOf(serverPath);
            remote.TS_lock(client);
            remote.TS_clearCache(client);
            remote.TS_unlock();
            const Sched b0 = schedOf(selfPath), bs0 = schedOf(serverPath);
            const auto t3 = Clock::now();
            for (std::size_t i = start; i < end; i += kBatch)
                failures += std::size_t(translateRemoteBatch(remote, client, all, i,
                                                             std::min(end, i + kBatch), infos));
            const auto t4 = Clock::now();
            const Sched b1 = schedOf(selfPath), bs1 = schedOf(serverPath);
            bRun += b1.run - b0.run; bsRun += bs1.run - bs0.run;
            batchSeconds += std::chrono::duration<double>(t4 - t3).count();
            lRun += a1.run - a0.run; lWait += a1.wait - a0.wait;
            cRun += c1.run - c0.run; cWait += c1.wait - c0.wait;
            sRun += s1.run - s0.run; sWait += s1.wait - s0.wait;
            localSeconds += std::chrono::duration<double>(t1 - t0).count();
            serverSeconds += std::chrono::duration<double>(t2 - t1b).count();
        }
    }
    const double n = double(all.size()) * double(state.iterations());
    state.counters["local_sps"] = n / localSeconds;
    state.counters["server_sps"] = n / serverSeconds;
    state.counters["ratio"] = localSeconds / serverSeconds;
    state.counters["batch_sps"] = n / batchSeconds;
    state.counters["batch_ratio"] = localSeconds / batchSeconds;
    state.counters["batch_client_run_us"] = bRun / n / 1000;
    state.counters["batch_server_run_us"] = bsRun / n / 1000;
    state.counters["start_ms"] = startMs;
    // Where a sentence's time goes, in microseconds of processor (run) and of waiting for one
    // (queue): this process translating itself; this process, then the server, through it.
    state.counters["local_run_us"] = lRun / n / 1000;
    state.counters["local_queue_us"] = lWait / n / 1000;
    state.counters["client_run_us"] = cRun / n / 1000;
    state.counters["client_queue_us"] = cWait / n / 1000;
    state.counters["server_run_us"] = sRun / n / 1000;
    state.counters["server_queue_us"] = sWait / n / 1000;
    state.counters["server_rss_kb"] = residentKb(server.processId());
    state.counters["failures"] = double(failures);
    remote.unregisterClient();
    remote.close();
    server.terminate();
    server.waitForFinished(30000);
}
BENCHMARK(BM_ServerAgainstLocalEngine)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // One processor for this process and the server it starts (which inherits the mask): the
    // first of those it may run on.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &allowed)) continue;
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            break;
        }
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
