// A second process for the usage kill test: records usage actions one after another into the
// statistics in the given folder, and prints each action's number once its call has returned.
//
//     usage_recording_helper <folder> <first number>

#include "application/usage/usage_stats_service.h"
#include "borvstore/borv.h"
#include "core/ids/uuid_source.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class Quiet final : public sk::LogSink {
public:
    void write(const sk::LogRecord&) override {}
};

class CountingIds final : public sk::UuidSource {
public:
    QString next() override { return QStringLiteral("id-%1").arg(++issued_); }

private:
    qint64 issued_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    Quiet quiet;
    const sk::ScopedLogSink silence(&quiet);
    borv::BorvImpl store;
    store.init(argv[1], [](std::function<void()>) {});
    auto settings = store.openBox<borv::Value>("app_settings");
    if (!settings) return 3;
    sk::AppSettingsUsageStatsRepository repository(store, *settings);
    CountingIds ids;
    const sk::SystemClock clock;
    sk::UsageStatsService usage(repository, ids, clock);
    for (long number = std::atol(argv[2]);; ++number) {
        usage.recordSavedRecordCreated(QStringLiteral("r%1").arg(number), QStringLiteral("Spelling - 5 Amanah"));
        std::printf("%ld\n", number);
        std::fflush(stdout);
    }
}
