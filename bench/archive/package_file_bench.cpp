// A package of 1 GB written from member files, as a full backup writes its pictures and records:
// the time beside copying the same bytes file to file, and the growth of the peak memory, which
// must stay under 64 MB (the run fails otherwise).
#include "application/archive/archive_package_codec.h"
#include "support/peak_memory.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr qint64 kMemberBytes = 64LL * 1024 * 1024;
constexpr int kMembers = 16;  // 1 GiB in all
constexpr qint64 kMaxPeakGrowth = 64LL * 1024 * 1024;


// Member files of pictures' worth of bytes: a quarter random, the rest repeated, as photos and
// JSON mix in a backup.
struct MemberFiles {
    QTemporaryDir folder;
    std::vector<sk::ArchivePackageMember> members;

    MemberFiles() {
        QByteArray piece(1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (int m = 0; m < kMembers; ++m) {
            const QString path = folder.filePath(QStringLiteral("member-%1.bin").arg(m));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return;
            for (qint64 written = 0; written < kMemberBytes; written += piece.size()) {
                for (qsizetype i = 0; i < piece.size(); i += 4) {
                    const quint32 word = (i % 16 == 0) ? random.generate() : 0x20202020u;
                    std::memcpy(piece.data() + i, &word, 4);
                }
                file.write(piece);
            }
            members.push_back({QStringLiteral("assets/blobs/%1.bin").arg(m), {}, path});
        }
    }
};

MemberFiles& memberFiles() {
    static MemberFiles files;
    return files;
}

void BM_PackageOfOneGigabyteFromFiles(benchmark::State& state) {
    MemberFiles& files = memberFiles();
    const QString target = files.folder.filePath(QStringLiteral("backup.kall"));
    const sk::Json manifest = sk::Json{{"packageKind", "master"}};
    qint64 growth = 0;
    for (auto _ : state) {
        sk::bench::resetPeakResident();
        const qint64 before = sk::bench::peakResidentBytes();
        const auto written = sk::ArchivePackageCodec::encodeToFile(files.members, manifest, target);
        growth = std::max(growth, sk::bench::peakResidentBytes() - before);
        if (written.isFailure()) state.SkipWithError(written.error().message.toStdString().c_str());
    }
    state.counters["peak_growth_MB"] = double(growth) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * kMembers * kMemberBytes);
    if (growth > kMaxPeakGrowth) state.SkipWithError("peak memory grew by more than 64 MB");
    QFile::remove(target);
}

// The yardstick: the same bytes copied file to file in pieces of 64 KiB.
void BM_CopyingTheSameBytes(benchmark::State& state) {
    MemberFiles& files = memberFiles();
    const QString target = files.folder.filePath(QStringLiteral("copy.bin"));
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (auto _ : state) {
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly)) state.SkipWithError("no target");
        for (const sk::ArchivePackageMember& member : files.members) {
            QFile in(member.filePath);
            if (!in.open(QIODevice::ReadOnly)) state.SkipWithError("no member");
            for (qint64 got; (got = in.read(piece.data(), piece.size())) > 0;) out.write(piece.constData(), got);
        }
    }
    state.SetBytesProcessed(state.iterations() * kMembers * kMemberBytes);
    QFile::remove(target);
}

BENCHMARK(BM_PackageOfOneGigabyteFromFiles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopyingTheSameBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
