/*
 * Runs whole starts of the data layer over a real store in a temporary folder and checks what each
 * start leaves on disk, in the log and in the repositories. start() replaces both the store root
 * and the layer but keeps the folders, so a second call in a test stands for closing the program
 * and opening it again. Tests write through one layer, start again and read through the next, so
 * what they read has to come from the files. Box file sizes and captured log lines show the
 * effects that the repositories do not.
 */
#include "data/data_layer.h"

#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/form_template_sample.h"
#include "data/models/school_logo_model.h"
#include "data/transit_samples.h"
#include "support/fake_platform_directories.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace sk {
namespace data_layer_test {
namespace {

namespace fs = std::filesystem;

// File names without their endings; the first test adds ".borv" and ".lock" to each. That loop
// checks only that the files exist, while the order of the repositories is checked from the log
// lines. "usage_stats" is left out because that box opens at its first use.
const QStringList kBoxFilesInOpeningOrder = {
    "classgroups",           "groups",        "students",        "formtemplates",   "formdrafts",
    "recordentries",         "savedrecords",  "attachmentblobs", "attachmentlinks", "school_logo",
    "account_profile_photo", "transittables", "transitsheets",   "app_settings",    "page_view_settings",
    "list_orders",           "item_overrides",
};

class DataLayerTest : public ::testing::Test {
protected:
    // One start of the program: a fresh store root over the same folders.
    void start() {
        // The layer was initialized over the old store, so it goes first; replacing the store
        // before it would leave the old layer referring to a destroyed root.
        layer.reset();
        store = std::make_unique<borv::BorvImpl>();
        layer = DataLayer::initialize(*store, directories, clock, qtEventDispatcher());
    }

    fs::path dataFolder() const { return directories.getAppDataDirectory().value().toStdString(); }

    // Sizes by bare file name, for the regular files directly in the data folder; subfolders such
    // as the trash are skipped. Callers read the map with at(), which throws for an absent name,
    // so a missing box file fails the test as well.
    std::map<std::string, std::uintmax_t> fileSizes() const {
        std::map<std::string, std::uintmax_t> sizes;
        for (const auto& entry : fs::directory_iterator(dataFolder()))
            if (entry.is_regular_file()) sizes[entry.path().filename().string()] = entry.file_size();
        return sizes;
    }

    // The order of these members matters: each one is built from those above it, and destruction
    // runs the other way, so the layer goes before the store and the folder outlives everything
    // that uses it.
    test::TempDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path());
    AppDirectories directories{platform};
    test::ManualClock clock{test::sampleTime(1'750'000'000'000)};
    std::unique_ptr<borv::BorvImpl> store;
    std::unique_ptr<DataLayer> layer;
};

TEST_F(DataLayerTest, AFirstStartOpensEveryBoxInCatalogueOrderWithItsLogLines) {
    // Capturing begins before start(), so that the very first line of the start is recorded too.
    test::LogCapture logs;
    start();

    QStringList opened;
    QStringList messages;
    // Lines of other components are dropped, so the checks on the first and last messages below
    // speak of the DataLayer lines alone.
    for (const LogRecord& record : logs.records()) {
        if (record.component != "DataLayer") continue;
        messages << record.message;
        // Keeps the word before the first space: "ClassGroup repository opened" gives
        // "ClassGroup".
        if (record.message.endsWith(" repository opened")) opened << record.message.section(' ', 0, 0);
    }
    EXPECT_EQ(opened, (QStringList{"ClassGroup", "Group", "Student", "FormTemplate", "FormDraft",
                                   "RecordEntry", "SavedRecord", "AttachmentBlob", "AttachmentLink",
                                   "SchoolLogo", "AccountProfilePhoto", "TransitTable", "TransitSheet"}));
    EXPECT_EQ(messages.first(), "DataLayer.initialize() starting...");
    EXPECT_TRUE(messages.contains("Borv initialized at " + QString::fromStdString(dataFolder().string())));
    EXPECT_TRUE(messages.contains("Borv adapters registered"));
    // The last three lines are compared as a whole, so a DataLayer line added between or after
    // them fails here.
    EXPECT_EQ(messages.mid(messages.size() - 3),
              (QStringList{"Opening app settings box...", "App settings box opened",
                           "DataLayer.initialize() completed successfully"}));
    // In a new folder there is nothing to migrate or revive, and a start that finds no such work
    // must not log it.
    EXPECT_FALSE(logs.contains("Migrating retired school branding data..."));
    for (const QString& message : messages)
        EXPECT_FALSE(message.startsWith("Revived")) << message.toStdString();

    for (const QString& box : kBoxFilesInOpeningOrder) {
        EXPECT_TRUE(fs::exists(dataFolder() / (box + ".borv").toStdString())) << box.toStdString();
        EXPECT_TRUE(fs::exists(dataFolder() / (box + ".lock").toStdString())) << box.toStdString();
    }
    EXPECT_TRUE(layer->formTemplates().getAll().value().empty());
    // An opened box without records is a file of 0 bytes, so growth after one write shows which
    // box the settings went into.
    EXPECT_EQ(fileSizes().at("app_settings.borv"), 0u);
    ASSERT_TRUE(layer->appSettings().write("app_locale", SettingValue::ofText("english")).isSuccess());
    EXPECT_GT(fileSizes().at("app_settings.borv"), 0u) << "the settings store writes into the app settings box";
}

TEST_F(DataLayerTest, ASecondStartChangesNothing) {
    start();
    ASSERT_TRUE(layer->formTemplates().create(test::sampleFormTemplate()).isSuccess());
    // This extra start comes before the sizes are taken, so whatever a first start over existing
    // data may write is already counted; the start after it must then leave every size as it was.
    start();
    const auto before = fileSizes();
    start();
    EXPECT_EQ(fileSizes(), before);
    EXPECT_EQ(layer->formTemplates().getAll().value(), std::vector{test::sampleFormTemplate()});
}

// A process that ended while its deleted files were being removed left them in the trash.
TEST_F(DataLayerTest, AStartRemovesWhatAnEarlierProcessLeftInTheTrash) {
    start();
    // Laid out as an interrupted removal leaves it: a place folder inside the trash with a file
    // still in it.
    const fs::path leftOver = dataFolder() / "trash" / "Ab12Cd" / "ffee";
    fs::create_directories(leftOver.parent_path());
    std::ofstream(leftOver) << "deleted";
    start();
    // The trash is emptied on a pool thread after start() has returned, so the test has to wait
    // before it looks.
    QThreadPool::globalInstance()->waitForDone();
    // is_empty() throws for a path that does not exist, so the trash folder itself has to survive
    // the emptying.
    EXPECT_TRUE(fs::is_empty(dataFolder() / "trash"));
    EXPECT_TRUE(fs::exists(dataFolder() / "app_settings.borv"));
}

TEST_F(DataLayerTest, TheSettingsDocumentsAreKeptInTheAppSettingsBoxAcrossAStart) {
    start();
    HomeDashboardState dashboard = HomeDashboardState::empty(clock.now());
    dashboard.todoNotes.push_back({"note-1", "Mark the essays", false, clock.now(), clock.now()});
    ASSERT_TRUE(layer->homeDashboard().save(dashboard).isSuccess());
    start();
    EXPECT_GT(fileSizes().at("app_settings.borv"), 0u);
    // The layer that saved the note is gone by now, so the note is read back from the box.
    EXPECT_EQ(layer->homeDashboard().get().value().todoNotes, dashboard.todoNotes);
}

// A start reads none of the usage statistics, so their box, which grows with every action, is
// opened at their first use and not at start-up.
TEST_F(DataLayerTest, TheUsageStatisticsBoxOpensAtTheirFirstUseAndNotAtAStart) {
    start();
    EXPECT_FALSE(store->isBoxOpen("usage_stats"));
    UsageRecentEvent event;
    event.id = "event-1";
    event.timestamp = clock.now();
    event.kind = UsageEventKind::created;
    event.subject = UsageSubjectKind::savedRecord;
    ASSERT_TRUE(layer->usageStats().recordAction(event, {{"records_saved", 1}}, clock.now()).isSuccess());
    EXPECT_GT(fileSizes().at("usage_stats.borv"), 0u);

    start();
    // The box now holds data on disk, and a start must still leave it closed; the get() below is
    // what opens it.
    EXPECT_FALSE(store->isBoxOpen("usage_stats"));
    const UsageStatsState stored = layer->usageStats().get().value();
    EXPECT_EQ(stored.counter("records_saved"), 1);
    EXPECT_EQ(stored.recentEvents.size(), 1u);
}

TEST_F(DataLayerTest, StartUpMovesTheRetiredBrandingAndRevivesTablesThatStillHaveSheets) {
    start();
    ASSERT_TRUE(layer->transitTables().create(test::sampleTransitTable()).isSuccess());
    ASSERT_TRUE(layer->transitSheets().save(test::sampleTransitSheet()).isSuccess());
    // The table is deleted while its sheet stays, which is the state the next start has to repair.
    ASSERT_TRUE(layer->transitTables().deleteById("table-1").isSuccess());
    {
        // The block releases the box handle and the record before start() destroys the store they
        // came from.
        auto branding = store->openBox<RetiredSchoolBrandingModel>("backgroundInfo").value();
        auto record = std::make_shared<RetiredSchoolBrandingModel>();
        // 64 characters, the length of a SHA-256 digest in hex.
        record->logoSha256 = QString(64, QLatin1Char('d'));
        record->createdAt = test::sampleTime(1000);
        record->updatedAt = test::sampleTime(2000);
        ASSERT_TRUE(branding->put(borv::Key("singleton"), record).isOk());
    }

    test::LogCapture logs;
    start();
    EXPECT_TRUE(logs.contains("Migrating retired school branding data..."));
    // The box was opened as "backgroundInfo", but its file name is in lower case. The file has to
    // be gone, so that a later start finds nothing to migrate.
    EXPECT_FALSE(fs::exists(dataFolder() / "backgroundinfo.borv"));
    EXPECT_EQ(layer->schoolLogo().get().value()->imageSha256, QString(64, QLatin1Char('d')));
    EXPECT_TRUE(logs.contains("Revived 1 soft-deleted transit tables that still had sheets"));
    EXPECT_TRUE(layer->transitTables().getById("table-1").isSuccess());
}

TEST_F(DataLayerTest, AStoreThatCannotOpenStopsStartUpWithAClearError) {
    start();
    layer.reset();
    store.reset();
    // A folder under the box's file name cannot be opened as a file, whatever rights the test runs
    // with. The layer and store were released first, so nothing holds the old file when it is
    // replaced.
    fs::remove(dataFolder() / "students.borv");
    fs::create_directory(dataFolder() / "students.borv");
    store = std::make_unique<borv::BorvImpl>();
    try {
        DataLayer::initialize(*store, directories, clock, qtEventDispatcher());
        FAIL() << "started over a store that cannot open";
    } catch (const DataLayerError& error) {
        // Only the beginning is compared, since the store's own reason follows it. The ClassGroup
        // and Group boxes come earlier in the order, so the error has to name the one that failed.
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("Could not open the Student repository: "))
            << error.what();
    }
}

}  // namespace
}  // namespace data_layer_test
}  // namespace sk
