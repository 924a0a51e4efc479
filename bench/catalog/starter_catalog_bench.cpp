// The starter catalog built from 20 forms packages of 40 fields each, with the settings box it
// keeps the manifest in, beside the same 20 packages decoded by ArchivePackageCodec alone on one
// thread in the same run. Goals: the build at most 1.3 times the decoding, and the main thread's
// longest stall during a build at most 5 % of the build's time (medians over the rounds: the
// stall in wall time, which the machine's other load lengthens, and in the main thread's CPU
// time, with its share of the build and the share of the slowest tenth of rounds). The packages
// read on one thread show the build's work apart from its hand-overs. The rounds alternate between
// the packages and the same packages with one form's title changed (of the same length), so that
// every round's manifest differs from the one the box keeps: it is read and compared in the worker,
// then written, as in a load after the starter pack changed. A second build figure shows the
// loads of an unchanged pack, whose manifest the box already keeps and which write nothing.

#include "application/archive/archive_package_codec.h"
#include "application/archive/forms_archive_writer.h"
#include "application/assets/image_asset_store.h"
#include "application/await_task.h"
#include "application/catalog/memory_asset_bundle.h"
#include "application/catalog/template_catalog_runtime_parser.h"
#include "borvstore/borv.h"
#include "core/time/system_time_zone.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "domain/entities/custom_header_settings_json.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <cstdlib>
#include <memory>

namespace sk {
namespace {

constexpr int kPackages = 20;
constexpr int kFieldsPerForm = 40;

void ok(bool success) {
    if (!success) std::abort();
}

FormField benchField(int form, int index) {
    static constexpr FormFieldType kTypes[] = {FormFieldType::textInput, FormFieldType::number, FormFieldType::dropdown,
                                               FormFieldType::date,      FormFieldType::checkbox, FormFieldType::rating};
    FormField field;
    field.id = QStringLiteral("form-%1-field-%2").arg(form).arg(index);
    field.type = kTypes[index % std::size(kTypes)];
    field.label = QStringLiteral("Question %1 about the week's reading").arg(index + 1);
    field.description = QStringLiteral("Answer for every student in the class.");
    field.order = index;
    if (field.type == FormFieldType::dropdown)
        field.options = Json{{"choices", Json::array({"Never", "Sometimes", "Often", "Always"})}};
    return field;
}

// One forms package of the program's own forms writer: a form of 40 fields with a described
// catalog text.
QByteArray starterPackage(int form, const FormsArchiveImageStores& stores,
                          const QString& edition = QStringLiteral("log")) {
    FormTemplate t;
    t.id = QStringLiteral("starter-%1").arg(form);
    t.title = QStringLiteral("Weekly reading %1 %2").arg(edition).arg(form);
    t.description = QStringLiteral(
        "[Reading] [Primary]\n\nTrack the pages each pupil reads every week #reading.\n"
        "[/] - Quick to fill\n[/] - Works for any class\n- Print it for the wall");
    t.authorName = QStringLiteral("Quennet");
    t.customHeaderSettings = sanitizeCustomHeaderSettings({});
    t.customFooterSettings = sanitizeCustomFooterSettings({});
    t.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000 + form * 1'000'000);
    t.updatedAt = t.createdAt;
    for (int index = 0; index < kFieldsPerForm; ++index) t.fields.append(benchField(form, index));
    ArchivePackageEntries entries;
    QStringList warnings;
    const Json section = Json::array({serializeFormsArchiveTemplate(t, stores, entries, warnings)});
    entries.emplace_back(QStringLiteral("sections/forms.json"), ArchivePackageCodec::encodeJson(section));
    const auto bytes = ArchivePackageCodec::encode(entries, Json{{"packageKind", "forms"}, {"schemaVersion", 1}});
    ok(bytes.isSuccess() && warnings.isEmpty());
    return bytes.value();
}

// The time of a round: moved on one second between rounds, as time passes between the program's
// loads, so that every round's manifest ("generatedAt" included) is new and written to the box as
// the program writes it. Read by the workers too, so it is atomic.
class RoundClock final : public Clock {
public:
    Timestamp now() const override { return Timestamp::fromMicrosecondsSinceEpoch(micros_.load()); }
    void nextRound() { micros_ += 1'000'000; }

private:
    std::atomic<std::int64_t> micros_ = 1'717'243'200'123'000;
};

struct StarterCatalogFixture {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    RoundClock clock;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
    test::MemoryAssetBundle assets;
    // The same packages but the first form's title ("Weekly reading tab 0").
    test::MemoryAssetBundle changedAssets;
    std::vector<QByteArray> packages;

    StarterCatalogFixture() {
        const ImageAssetStore notes(home.filePath(QStringLiteral("form_note_assets")));
        const ImageAssetStore headers(home.filePath(QStringLiteral("custom_header_assets")));
        for (int form = 0; form < kPackages; ++form) {
            packages.push_back(starterPackage(form, {notes, headers}));
            assets.put(QStringLiteral("assets/templates/reading_%1.kfrm").arg(form), packages.back());
            changedAssets.put(
                QStringLiteral("assets/templates/reading_%1.kfrm").arg(form),
                form == 0 ? starterPackage(form, {notes, headers}, QStringLiteral("tab")) : packages.back());
        }
    }
};

StarterCatalogFixture& fixture() {
    static StarterCatalogFixture made;
    return made;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(fraction * double(values.size() - 1))];
}
double median(const std::vector<double>& values) { return percentile(values, 0.5); }

// The main thread's own CPU time: a turn of work that the machine's other load interrupts counts
// only what it ran.
qint64 mainThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Builds of the pack, each round's parser given by `parserOf(round)`.
template <class ParserOf>
void measureStarterCatalogBuilds(benchmark::State& state, ParserOf parserOf) {
    StarterCatalogFixture& f = fixture();
    std::vector<double> wallStallsMs;
    std::vector<double> cpuStallsMs;
    std::vector<double> cpuShares;
    // Counted across the library's runs of a benchmark, so that none starts with the pack kept last.
    static std::size_t round = 0;
    for (auto _ : state) {
        f.clock.nextRound();
        const TemplateCatalogRuntimeParser& parser = parserOf(round++);
        // A timer that fires whenever the main thread's event loop is free: the longest time
        // between two of its turns (and from the start to the first, and from the last to the
        // end) is the longest stall, in wall time and in the main thread's CPU time.
        QElapsedTimer build;
        qint64 lastWallNs = 0;
        qint64 longestWallNs = 0;
        const qint64 startCpuNs = mainThreadCpuNs();
        qint64 lastCpuNs = startCpuNs;
        qint64 longestCpuNs = 0;
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 wall = build.nsecsElapsed();
            const qint64 cpu = mainThreadCpuNs();
            longestWallNs = std::max(longestWallNs, wall - lastWallNs);
            longestCpuNs = std::max(longestCpuNs, cpu - lastCpuNs);
            lastWallNs = wall;
            lastCpuNs = cpu;
        });
        build.start();
        ticks.start();
        const auto manifest = test::awaitTask(parser.loadCatalog());
        const qint64 totalNs = build.nsecsElapsed();
        longestWallNs = std::max(longestWallNs, totalNs - lastWallNs);
        longestCpuNs = std::max(longestCpuNs, mainThreadCpuNs() - lastCpuNs);
        ticks.stop();
        ok(manifest.isSuccess() && manifest.value().entries.size() == kPackages);
        wallStallsMs.push_back(double(longestWallNs) / 1e6);
        cpuStallsMs.push_back(double(longestCpuNs) / 1e6);
        cpuShares.push_back(double(longestCpuNs) / double(totalNs));
    }
    state.counters["stall_wall_ms_median"] = median(wallStallsMs);
    state.counters["stall_cpu_ms_median"] = median(cpuStallsMs);
    state.counters["stall_cpu_share_median"] = median(cpuShares);
    state.counters["stall_cpu_share_p90"] = percentile(cpuShares, 0.9);
    state.SetItemsProcessed(state.iterations() * kPackages);
}

// Every round's manifest differs from the kept one and is written.
void BM_StarterCatalogBuild(benchmark::State& state) {
    StarterCatalogFixture& f = fixture();
    const TemplateCatalogRuntimeParser parser(f.assets, &f.layer->appSettings(), f.clock);
    const TemplateCatalogRuntimeParser changed(f.changedAssets, &f.layer->appSettings(), f.clock);
    measureStarterCatalogBuilds(state, [&](std::size_t round) -> const TemplateCatalogRuntimeParser& {
        return round % 2 == 0 ? parser : changed;
    });
}

// Every round's manifest is the kept one but for its time: nothing is written.
void BM_StarterCatalogBuildAlreadyKept(benchmark::State& state) {
    StarterCatalogFixture& f = fixture();
    const TemplateCatalogRuntimeParser parser(f.assets, &f.layer->appSettings(), f.clock);
    ok(test::awaitTask(parser.loadCatalog()).isSuccess());
    measureStarterCatalogBuilds(state,
                                [&](std::size_t) -> const TemplateCatalogRuntimeParser& { return parser; });
}

void BM_YardstickDecodeAlone(benchmark::State& state) {
    StarterCatalogFixture& f = fixture();
    for (auto _ : state) {
        for (const QByteArray& package : f.packages) {
            const auto decoded = ArchivePackageCodec::decode(package);
            ok(decoded.isSuccess());
            benchmark::DoNotOptimize(decoded.value().files.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPackages);
}

// The build's work on one thread: the same 20 packages read into their entries one after the
// other, without the workers, the joining or the settings box (where the build's CPU time goes).
void BM_StarterPackagesReadOnOneThread(benchmark::State& state) {
    StarterCatalogFixture& f = fixture();
    for (auto _ : state) {
        for (int form = 0; form < kPackages; ++form) {
            const StarterPackageReading reading = readStarterCatalogPackage(
                {QStringLiteral("assets/templates/reading_%1.kfrm").arg(form), f.packages[std::size_t(form)]}, f.clock);
            ok(reading.entry != nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPackages);
}

BENCHMARK(BM_StarterCatalogBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_StarterCatalogBuildAlreadyKept)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_StarterPackagesReadOnOneThread)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_YardstickDecodeAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // As the program's main does: the system's zone read once for the process (libzip converts
    // every member's date to local time).
    sk::readSystemTimeZoneOnce();
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
