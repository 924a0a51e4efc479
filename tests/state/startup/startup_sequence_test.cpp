/*
 * Checks the whole start-up sequence: read the configuration, register the sign-in redirect,
 * initialize the backend, open the data layer and build the provider container. The steps are
 * passed in as callbacks and references, so each test swaps a single one and watches the log
 * lines, the fake backend and the returned program. A failed redirect registration or an
 * unreadable named file is only logged, whereas a backend failure ends the sequence.
 */
#include "state/startup/startup_sequence.h"

#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "state/providers/backup_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "support/fake_platform_directories.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace startup_sequence_test {
namespace {

// A backend client that counts its initialisations, or fails them.
class CountingBackend final : public NotConfiguredHostedBackendClient {
public:
    // Throws before anything is recorded, so a failed call leaves the count at 0 and isConfigured
    // false.
    void initialize(const HostedBackendSettings& settings) override {
        if (fail) throw std::runtime_error("backend unreachable");
        initializedWith = settings;
        ++initializations;
    }
    bool isConfigured() const override { return initializations > 0; }

    bool fail = false;
    int initializations = 0;
    HostedBackendSettings initializedWith;
};

class StartupSequenceTest : public ::testing::Test {
protected:
    StartupSteps steps(std::function<void()> registerAuthRedirect = [] {}) {
        return {.readRuntimeConfig = [] { return std::optional<QByteArray>(R"({"onlineSyncWorkerUrl":" https://sync "})"); },
                .buildKeys = {"", "", "https://backend.example", "publishable", ""},
                .registerAuthRedirect = std::move(registerAuthRedirect),
                .backend = backend,
                .openDataLayer = [this] { return DataLayer::initialize(store, directories, clock, qtEventDispatcher()); }};
    }

    QStringList mainLines() const {
        QStringList lines;
        for (const LogRecord& record : logs.records())
            if (record.component == "Main") lines << record.message;
        return lines;
    }

    // The order of these members matters: platform is built from home's path and directories from
    // platform. Destruction runs the other way round, so the store is gone before its folder is
    // removed.
    test::LogCapture logs;
    test::TempDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path());
    AppDirectories directories{platform};
    test::ManualClock clock;
    borv::BorvImpl store;
    CountingBackend backend;
};

TEST_F(StartupSequenceTest, RunsItsStepsInOrderAndHandsTheOpenedDataToTheOneContainer) {
    const StartedProgram program = runStartupSequence(steps());

    EXPECT_EQ(mainLines(), QStringList({"RuntimeAppConfig initialized", "Supabase initialized successfully",
                                        "Initializing DataLayer...", "DataLayer initialized successfully"}));
    // The sync address comes from the bundled JSON, the backend address and key from the build
    // keys; fields set in neither stay empty.
    EXPECT_EQ(program.config, (RuntimeAppConfig{"", "https://sync", "https://backend.example", "publishable", ""}));
    EXPECT_EQ(backend.initializations, 1);
    EXPECT_EQ(backend.initializedWith.publishableKey, "publishable");
    ASSERT_NE(program.container, nullptr);
    // Compares addresses: the container must serve the very data layer and backend that start-up
    // used, not second instances.
    EXPECT_EQ(&program.container->read(dataLayerProvider), program.dataLayer.get());
    EXPECT_EQ(&program.container->read(supabaseClientProvider), &backend);
}

TEST_F(StartupSequenceTest, TheContainerMeasuresAndCleansTheFoldersTheDataWasOpenedIn) {
    StartupSteps withFolders = steps();
    // Hands the sequence the same directories that openDataLayer uses, so the container's storage
    // services look where the store really is.
    withFolders.directories = &directories;
    const StartedProgram program = runStartupSequence(withFolders);
    ASSERT_NE(program.container, nullptr);
    EXPECT_EQ(&program.container->read(appDirectoriesProvider), &directories);
    // The storage measurement walks the folder the store was opened in, so it finds the store.
    const StorageInfo measured = program.container->read(storageCalculatorProvider).calculate().result();
    EXPECT_GT(measured.totalBytes, 0);
    EXPECT_EQ(program.container->read(appDirectoriesProvider).getAppDataDirectory().value(),
              directories.getAppDataDirectory().value());
}

TEST_F(StartupSequenceTest, ANamedConfigurationFileGivesTheBackendOverTheBuildKeys) {
    StartupSteps withFile = steps();
    withFile.readRuntimeConfigFile = [] {
        // The two adjacent literals join into a single JSON object.
        return std::optional<QByteArray>(R"({"hostedBackendUrl":"http://127.0.0.1:5400","hostedBackendPublishableKey":"sb_publishable_local",)"
                                         R"("onlineSyncWorkerUrl":"http://sync.example.org","accountWebsiteOrigin":"https://account.example"})");
    };
    const StartedProgram program = runStartupSequence(withFile);

    EXPECT_EQ(backend.initializedWith, (HostedBackendSettings{"http://127.0.0.1:5400", "sb_publishable_local"}));
    // Plain http to another computer is left out: the sync address stays the bundled file's.
    EXPECT_EQ(program.config.onlineSyncWorkerUrl, "https://sync");
    EXPECT_EQ(program.config.accountWebsiteOrigin, "https://account.example");
}

TEST_F(StartupSequenceTest, ANamedFileThatCannotBeReadIsLoggedAndStartUpGoesOn) {
    StartupSteps withFile = steps();
    withFile.readRuntimeConfigFile = []() -> std::optional<QByteArray> { throw std::runtime_error("Could not read /nowhere.json"); };
    const StartedProgram program = runStartupSequence(withFile);

    EXPECT_TRUE(logs.contains("Unable to read the runtime configuration file."));
    // The endpoint is the build key's again, so the failed read left the other sources in use.
    EXPECT_EQ(backend.initializedWith.endpoint, "https://backend.example");
    EXPECT_NE(program.container, nullptr);
}

TEST_F(StartupSequenceTest, AFailedRedirectRegistrationIsLoggedAndStartUpGoesOn) {
    const StartedProgram program =
        runStartupSequence(steps([] { throw std::runtime_error("applications folder is read-only"); }));

    const QStringList lines = mainLines();
    // Four lines of a normal start plus the warning, which sits between the configuration and the
    // backend and so shows where the registration takes place. Stops the test here if the count is
    // off, since the lines are then read by index.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], "Unable to register the auth redirect handler.");
    EXPECT_EQ(lines[2], "Supabase initialized successfully");
    const auto failure = logs.withPrefix("Unable to register");
    ASSERT_EQ(failure.size(), 1);
    EXPECT_EQ(failure[0].level, LogLevel::warning);
    // The exception's text travels in the record's error field, apart from the fixed message.
    EXPECT_TRUE(failure[0].error.contains("applications folder is read-only")) << failure[0].error.toStdString();
    EXPECT_NE(program.container, nullptr);
}

// The exception leaves runStartupSequence, and the log ends after the configuration line: not even
// the line announcing the data layer is written, so the store was not touched.
TEST_F(StartupSequenceTest, AFailingBackendEndsStartUpBeforeTheDataIsOpened) {
    backend.fail = true;
    EXPECT_THROW(runStartupSequence(steps()), std::runtime_error);
    EXPECT_EQ(mainLines(), QStringList({"RuntimeAppConfig initialized"}));
    EXPECT_FALSE(logs.contains("DataLayer initialized successfully"));
}

}  // namespace
}  // namespace startup_sequence_test
}  // namespace sk
