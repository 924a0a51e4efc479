// Start-up to the first painted window with the shell, offscreen: the program with an empty store
// and with a store of saved records (each of a class of 40, saved through the program's own
// services), beside an empty Qt Widgets window started the same way (to its first frame). Each
// start is a new process with its own home folder; the times are those at which the program's log lines arrive, so they split
// into loading the program, the window toolkit, the configuration and backend client, opening
// the boxes (the saved-record box and the app settings box apart from the rest), building the
// providers and views, showing the window (the start-up gate) and handing over to the shell. The
// same empty window linked also with the libraries that only some screens use (Qt PDF, Qt Charts,
// Qt Print Support) shows what the program pays for loading those at start.
//
//     startup_bench [starts] [records[,records...]] [--keep]   (defaults: 10 starts, 10000 records)
//
// Several record counts ("2000,50000") fill a store each and start over each in the same rounds,
// and the time each fill took is given per record. --keep leaves the temporary folder with the
// filled homes ("filled-<records>") in place and names them, for a look at the program over
// such a store (HOME=<folder>/filled-<records>).

#include "borvstore/borv.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "data/locations/app_directories.h"
#include "data/locations/platform_directories.h"
#include "startup/launch_timeline.h"
#include "state/providers/infrastructure_providers.h"
#include "support/bench_seams.h"
#include "support/saved_class_records.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

namespace sk::bench {
namespace {

const QString kFirstFrame = QStringLiteral("First window shown");
const QString kFirstShellFrame = QStringLiteral("First shell frame shown");

// The program's lines in the order it writes them, each with the step it ends.
struct Step {
    QString mark;
    const char* label;
};
const std::vector<Step> kSteps = {
    {QStringLiteral("App starting..."), "loading the program"},
    {QStringLiteral("Qt Widgets initialized"), "window toolkit and video"},
    {QStringLiteral("Initializing DataLayer..."), "configuration, redirect, backend client"},
    {QStringLiteral("Opening SavedRecord repository..."), "boxes: the six before the saved records"},
    {QStringLiteral("SavedRecord repository opened"), "boxes: the saved records"},
    {QStringLiteral("Opening app settings box..."), "boxes: the six after them"},
    {QStringLiteral("App settings box opened"), "boxes: the app settings"},
    {QStringLiteral("DataLayer initialized successfully"), "boxes: the four preference boxes"},
    {QStringLiteral("Showing the first window..."), "building the providers and views"},
    {kFirstFrame, "showing the window (first frame)"},
    {kFirstShellFrame, "handing over to the shell (its first frame)"},
};

// Where the yardsticks stand among the subjects.
constexpr std::size_t kEmptyWindow = 0;
constexpr std::size_t kWindowWithText = 2;

struct Subject {
    QString name;
    QString program;
    QString home;
    QString last;  // the line that ends a start: the program's shell, the empty window's first frame
    std::vector<LaunchTimeline> starts;
};

QProcessEnvironment offscreenIn(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Opens the data folder of `home` as the program does, saves the records into it and closes it.
bool seedHome(const QString& home, int records) {
    qputenv("HOME", home.toUtf8());
    qunsetenv("XDG_DATA_HOME");
    const SystemPlatformDirectories platform;
    const AppDirectories directories(platform);
    const SystemClock clock;
    borv::BorvImpl store;
    const auto layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
    ProviderContainer container({dataLayerProvider.overrideWith(*layer)});
    return saveClassRecords(container, records);
}

// What loading libmpv costs a process that has not loaded it yet: part of the program's window
// toolkit and video step.
double libmpvLoadMilliseconds() {
    QElapsedTimer clock;
    clock.start();
    QLibrary mpv(QStringLiteral("mpv"), 2);
    if (!mpv.load()) return 0;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double folderMegabytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) bytes += QFileInfo(files.next()).size();
    return static_cast<double>(bytes) / 1e6;
}

std::optional<double> median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// When the start wrote the line at or before steps[index]: the latest of those lines.
std::optional<double> lastLineUpTo(const LaunchTimeline& start, std::size_t index) {
    for (std::size_t line = index + 1; line-- > 0;) {
        if (const auto at = start.at(kSteps[line].mark)) return at;
    }
    return std::nullopt;
}

// The median time of the step that ends at steps[index], from the line before it (or the start).
// A line the start did not write is passed over: the program's window is first painted with the
// shell in it, so the shell's first frame also ends the showing of the window.
std::optional<double> stepMedian(const Subject& subject, std::size_t index) {
    std::vector<double> spans;
    for (const LaunchTimeline& start : subject.starts) {
        const auto end = start.at(kSteps[index].mark);
        const auto begin = index == 0 ? std::optional<double>(0.0) : lastLineUpTo(start, index - 1);
        if (end && begin) spans.push_back(*end - *begin);
    }
    return median(spans);
}

std::optional<double> totalMedian(const Subject& subject) {
    std::vector<double> totals;
    for (const LaunchTimeline& start : subject.starts) totals.push_back(*start.at(subject.last));
    return median(totals);
}

void printRow(const char* label, const std::vector<std::optional<double>>& cells) {
    std::printf("  %-42s", label);
    for (const auto& cell : cells) {
        if (cell) std::printf(" %14.1f", *cell);
        else std::printf(" %14s", "-");
    }
    std::printf("\n");
}

void printReport(const std::vector<Subject>& subjects, int starts) {
    std::printf("\nStart-up to the first painted window, offscreen; milliseconds, median of %d starts\n", starts);
    std::printf("  %-42s", "");
    for (const Subject& subject : subjects) std::printf(" %14s", qPrintable(subject.name));
    std::printf("\n");
    for (std::size_t index = 0; index < kSteps.size(); ++index) {
        std::vector<std::optional<double>> cells;
        for (const Subject& subject : subjects) cells.push_back(stepMedian(subject, index));
        printRow(kSteps[index].label, cells);
    }
    std::vector<std::optional<double>> totals;
    for (const Subject& subject : subjects) totals.push_back(totalMedian(subject));
    printRow("total, to the first window with the shell", totals);
    const auto printRatios = [&totals](const char* label, double yardstick) {
        std::printf("  %-42s", label);
        for (const auto& total : totals) std::printf(" %14.2f", *total / yardstick);
        std::printf("\n");
    };
    printRatios("ratio to the empty window", *totals[kEmptyWindow]);
    // What the start-up goals are set against: any window that paints text pays for the fonts.
    printRatios("ratio to the window with one line of text", *totals[kWindowWithText]);
}

struct FilledHome {
    int records = 0;
    QString home;
    double fillSeconds = 0;
};

int run(int starts, const std::vector<int>& recordCounts, bool keepFolder) {
    QTemporaryDir folder;
    folder.setAutoRemove(!keepFolder);
    const QString emptyHome = folder.filePath(QStringLiteral("empty"));
    std::vector<FilledHome> filled;
    {
        SilentLog silent;
        const ScopedLogSink quiet(&silent);
        bool seeded = seedHome(emptyHome, 0);
        for (const int records : recordCounts) {
            std::fprintf(stderr, "Saving %d records into a fresh store...\n", records);
            const QString home = folder.filePath(QStringLiteral("filled-%1").arg(records));
            QElapsedTimer filling;
            filling.start();
            seeded = seeded && seedHome(home, records);
            filled.push_back({records, home, static_cast<double>(filling.elapsed()) / 1000.0});
            std::fprintf(stderr, "Data folder with %d records: %.1f MB, filled in %.1f s\n", records,
                         folderMegabytes(home), filled.back().fillSeconds);
        }
        if (!seeded) {
            std::fprintf(stderr, "Could not fill the stores\n");
            return 1;
        }
    }

    // The yardsticks stand where kEmptyWindow and kWindowWithText say.
    std::vector<Subject> subjects = {
        {QStringLiteral("empty window"), QStringLiteral(SK_EMPTY_WINDOW_PROGRAM), folder.filePath("window"), kFirstFrame,
         {}},
        {QStringLiteral("window + libs"), QStringLiteral(SK_EMPTY_WINDOW_WITH_SCREEN_LIBRARIES_PROGRAM),
         folder.filePath("window"), kFirstFrame, {}},
        {QStringLiteral("window + text"), QStringLiteral(SK_EMPTY_WINDOW_WITH_TEXT_PROGRAM), folder.filePath("window"),
         kFirstFrame, {}},
        {QStringLiteral("empty store"), QStringLiteral(SK_PROGRAM), emptyHome, kFirstShellFrame, {}},
    };
    for (const FilledHome& home : filled) {
        subjects.push_back({QLocale::c().toString(home.records) + QStringLiteral(" recs"), QStringLiteral(SK_PROGRAM),
                            home.home, kFirstShellFrame, {}});
    }
    QStringList marks;
    for (const Step& step : kSteps) marks << step.mark;
    // The first round warms the file cache and is not counted.
    for (int round = 0; round <= starts; ++round) {
        for (Subject& subject : subjects) {
            auto timeline = launchUntil(subject.program, offscreenIn(subject.home), marks, subject.last, 300'000);
            if (!timeline) {
                std::fprintf(stderr, "%s showed no window\n", qPrintable(subject.name));
                return 1;
            }
            if (round > 0) subject.starts.push_back(std::move(*timeline));
        }
        std::fprintf(stderr, "round %d of %d done\n", round, starts);
    }
    printReport(subjects, starts);
    for (const FilledHome& home : filled) {
        if (keepFolder) std::printf("  the filled home is kept: %s\n", qPrintable(home.home));
        std::printf("  filling the store with %d records through the services took %.1f s (%.3f ms a record)\n",
                    home.records, home.fillSeconds, home.records > 0 ? home.fillSeconds * 1000.0 / home.records : 0.0);
    }
    std::printf("  of the window toolkit and video: loading libmpv alone (in this process, first load) %.1f\n",
                libmpvLoadMilliseconds());
    return 0;
}

}  // namespace
}  // namespace sk::bench

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The names the program's data folder is found by.
    QCoreApplication::setOrganizationName(QStringLiteral("Quennet"));
    QCoreApplication::setApplicationName(QStringLiteral("SheetKeeper"));
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<int> recordCounts;
    for (const QString& count : QString::fromLocal8Bit(argc > 2 ? argv[2] : "10000").split(QLatin1Char(',')))
        recordCounts.push_back(std::max(0, count.toInt()));
    const bool keepFolder = argc > 3 && std::string_view(argv[3]) == "--keep";
    try {
        return sk::bench::run(starts, recordCounts, keepFolder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
