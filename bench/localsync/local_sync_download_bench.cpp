// A 1 GB backup file downloaded over loopback from a Local Sync sharing session, beside a plain
// QTcpServer loop that writes the same file in 1 MiB blocks paced by bytesWritten to the same
// client, in the same run. The client reads on a thread of its own with blocking calls, so that it
// shares the event loop with neither server. Goals: the session at most 1.2 times the plain loop;
// the host's peak memory growth during a download below 64 MB.
#include "application/await_task.h"
#include "application/localsync/local_network_sync_service.h"
#include "application/localsync/local_sync_http_server.h"
#include "application/localsync/local_sync_test_network.h"
#include "localsync/local_sync_bench_backup.h"
#include "support/peak_memory.h"

#include "core/time/clock.h"
#include "core/time/timer_source.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace sk {
namespace {

using bench::kBackupBytes;
using bench::must;

// One POST to 127.0.0.1:port, read to the end; the bytes after the head, or -1 on failure.
qint64 downloadOnce(std::uint16_t port, const QByteArray& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    qint64 written = 0;
    while (written < request.size()) {
        const auto n = ::write(fd, request.constData() + written, static_cast<size_t>(request.size() - written));
        if (n <= 0) break;
        written += n;
    }
    std::vector<char> buffer(1 << 20);
    qint64 total = 0;
    qint64 headEnd = -1;
    QByteArray head;
    for (;;) {
        const auto n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        if (headEnd < 0) {
            head.append(buffer.data(), n);
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end >= 0) {
                headEnd = end + 4;
                total = head.size() - headEnd;
                head.clear();
            }
        } else {
            total += n;
        }
    }
    ::close(fd);
    return headEnd < 0 ? -1 : total;
}

// Runs the download on a thread of its own and this thread's event loop until it is done.
qint64 downloadWhileServing(std::uint16_t port, const QByteArray& request) {
    std::atomic<qint64> received{-2};
    std::thread client([&] { received = downloadOnce(port, request); });
    while (received == -2) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    client.join();
    return received;
}

void BM_SessionDownload(benchmark::State& state) {
    SystemClock clock;
    EventLoopTimerSource timers;
    test::SeededSecureRandom random;
    test::ListedLanInterfaces interfaces;
    test::LoopbackLanHostPolicy policy;
    test::DatagramBus bus;  // announcements stay in the process
    NoOpLocalSyncDiscoverySupport support;
    LocalNetworkSyncService service(
        LocalNetworkSyncServiceParts{bench::linkedBackup, clock, timers, random, interfaces, policy, bus, support, {}, nullptr});
    const auto started = test::awaitTask(service.startHostSession(QStringLiteral("u1"), Json("bench"), QStringLiteral("Bench")));
    must(started.isSuccess(), "session");
    Json body = Json::object();
    body["requesterUserId"] = "u1";
    body["pairingCode"] = started.value().pairingCode.toStdString();
    const QByteArray payload = dumpJson(body).toUtf8();
    const QByteArray request = "POST /download HTTP/1.1\r\ncontent-length: " + QByteArray::number(payload.size()) +
                               "\r\n\r\n" + payload;
    qint64 growth = 0;
    for (auto _ : state) {
        bench::resetPeakResident();
        const qint64 base = bench::peakResidentBytes();
        must(downloadWhileServing(static_cast<std::uint16_t>(started.value().port), request) == kBackupBytes, "download");
        growth = std::max(growth, bench::peakResidentBytes() - base);
    }
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(kBackupBytes) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
    QCoro::waitFor(service.dispose());
}

// The yardstick: the same file in 1 MiB blocks, the next written once the socket has sent the last.
void BM_PlainTcpServerLoop(benchmark::State& state) {
    const QString path = bench::files().master;
    QTcpServer server;
    must(server.listen(QHostAddress::LocalHost, 0), "plain server");
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        auto file = std::make_shared<QFile>(path);
        must(file->open(QIODevice::ReadOnly), "open");
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, file] {
            socket->readAll();
            if (socket->property("started").toBool()) return;
            socket->setProperty("started", true);
            socket->write("HTTP/1.1 200 OK\r\ncontent-length: " + QByteArray::number(file->size()) +
                          "\r\nconnection: close\r\n\r\n");
            auto more = [socket, file] {
                while (!file->atEnd() && socket->bytesToWrite() < (1 << 20)) socket->write(file->read(1 << 20));
                if (file->atEnd() && socket->bytesToWrite() == 0) socket->disconnectFromHost();
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });
    const QByteArray request = "POST /download HTTP/1.1\r\ncontent-length: 0\r\n\r\n";
    qint64 growth = 0;
    for (auto _ : state) {
        bench::resetPeakResident();
        const qint64 base = bench::peakResidentBytes();
        must(downloadWhileServing(server.serverPort(), request) == kBackupBytes, "plain download");
        growth = std::max(growth, bench::peakResidentBytes() - base);
    }
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1e6;
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(kBackupBytes) / 1e6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_PlainTcpServerLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SessionDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PlainTcpServerLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Name("BM_PlainTcpServerLoop_again");

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    sk::bench::files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
