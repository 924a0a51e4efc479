/*
 * Checks the restore of the bundled example class from its package to the stored class and its
 * students. The asset is read on a worker thread, and the answer comes back through the event
 * loop, so the tests have to drive both. Cases cover a first restore, a repeated one, one after a
 * delete, unreadable assets, and a restore abandoned while the asset is still loading. Stored
 * classes are read from the data layer directly, so provider caches cannot hide what was written.
 */
#include "state/providers/example_class_providers.h"

#include "application/archive/archive_package_reading.h"
#include "application/archive/section_archive_service.h"
#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "state/providers/export_providers.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"

#include <QFile>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace sk {
namespace example_class_providers_test {
namespace {

// A plain EXPECT is used because the function returns a value, and the ASSERT forms only work in
// functions that return void. If the file does not open, the result is empty.
QByteArray builtAsset() {
    QFile file(ExampleClassAsset::kResourcePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the example class is among the program's resources";
    return file.readAll();
}

// The provider graph with the desktop's dialogs answered by the test and, when a test gives one,
// another example class asset.
class ExampleClassProvidersTest : public test::ProviderGraphFixture {
protected:
    void useAsset(std::function<std::optional<QByteArray>()> load) {
        // Only the container is replaced. The data layer belongs to the fixture, so classes stored
        // earlier remain, but references read from the old container must not be used after this.
        container = std::make_unique<ProviderContainer>(overrides(std::make_shared<ExampleClassAsset>(ExampleClassAsset{std::move(load)})));
    }
    std::vector<ProviderOverride> overrides(std::shared_ptr<ExampleClassAsset> asset = nullptr) {
        std::vector<ProviderOverride> list{dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
                                           uuidSourceProvider.overrideWith(ids), exportSaveDialogProvider.overrideWith(saveDialog),
                                           exportShareSheetProvider.overrideWith(shareSheet)};
        // Without an asset the provider keeps its own default, so the tests then use the package
        // built into the program.
        if (asset) list.push_back(exampleClassAssetProvider.overrideWith(asset));
        return list;
    }
    std::optional<QString> restore() {
        // The outer optional is empty until the restore has finished. The inner one is the result
        // itself: nothing means success, a text is the reason for failure.
        std::optional<std::optional<QString>> outcome;
        // The coroutine takes its references as parameters and captures nothing. The lambda object
        // is gone at the end of this statement, while parameters live on in the coroutine's frame
        // across the co_await.
        [](ProviderContainer& providers, std::optional<std::optional<QString>>& into) -> QCoro::Task<> {
            into = co_await restoreBundledExampleClass(providers);
        }(*container, outcome);
        // The asset is read by a worker: its answer comes through the event loop once it is done.
        for (int round = 0; round < 10 && !outcome; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            spinUntil([&] { return outcome.has_value(); });
        }
        EXPECT_TRUE(outcome.has_value());
        // An unfinished restore must not look like success, which is an empty optional, so it
        // gives a text that fails every comparison in these tests.
        return outcome.value_or(QStringLiteral("did not settle"));
    }
    std::vector<ClassGroup> liveClasses() { return layer->classGroups().getAll().value(); }

    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;

    // The container is built in the constructor body, when the two scripted dialogs above already
    // exist and can be handed over as overrides.
    ExampleClassProvidersTest() { container = std::make_unique<ProviderContainer>(overrides()); }
};

TEST_F(ExampleClassProvidersTest, TheBuiltAssetIsAClassesPackageOfOneClassWithoutAvatars) {
    const QByteArray bytes = builtAsset();
    // The archive service has to accept the package as one of classes, without errors. The codec
    // then opens the same bytes so that the content can be checked directly.
    const ArchiveImportPreview checked = test::awaitTask(container->read(sectionArchiveServiceProvider)
                                                            .validateArchive(bytes, ExampleClassAsset::kFileName, {},
                                                                             ArchivePackageKind::classes));
    EXPECT_TRUE(checked.errors.isEmpty()) << checked.errors.join('\n').toStdString();
    EXPECT_EQ(checked.expectedKind, ArchivePackageKind::classes);
    const auto decoded = ArchivePackageCodec::decode(bytes);
    ASSERT_TRUE(decoded.isSuccess());
    const auto section = readJsonList(decoded.value(), "sections/classes.json");
    ASSERT_TRUE(section);
    ASSERT_EQ(section->size(), 1u);
    // The name and the minimum of eight students are relied on by the restore test below as well,
    // so a rebuilt package has to keep to both.
    EXPECT_EQ((*section)[0]["name"], "Example Class");
    EXPECT_GE((*section)[0]["students"].size(), 8u);
    // Pictures would be stored under assets/, so no such path means that no student has an avatar.
    for (const auto& [path, member] : decoded.value().files) EXPECT_FALSE(path.startsWith("assets/")) << path.toStdString();
    EXPECT_EQ(decoded.value().manifest["entityCounts"]["classes"], 1);
}

TEST_F(ExampleClassProvidersTest, TheRestoreInstallsTheClassOnceAndBringsItBackAfterADelete) {
    EXPECT_EQ(restore(), std::nullopt);
    ASSERT_EQ(liveClasses().size(), 1u);
    // This is a copy, since liveClasses returns a temporary list. The id stays usable after the
    // class has been deleted.
    const ClassGroup example = liveClasses()[0];
    EXPECT_EQ(example.name, "Example Class");
    const std::size_t students = layer->students().getByClassGroup(example.id).value().size();
    EXPECT_GE(students, 8u);

    // The restore can be repeated: it reports success and leaves one class, not a second copy.
    EXPECT_EQ(restore(), std::nullopt) << "a class already there is a success";
    EXPECT_EQ(liveClasses().size(), 1u);

    ASSERT_TRUE(container->read(classGroupServiceProvider).deleteClassGroup(example.id).isSuccess());
    ASSERT_TRUE(liveClasses().empty());
    EXPECT_EQ(restore(), std::nullopt);
    ASSERT_EQ(liveClasses().size(), 1u);
    // Looking the students up by the old id shows that the class comes back under the same id and
    // with as many students as before.
    EXPECT_EQ(layer->students().getByClassGroup(example.id).value().size(), students);
    EXPECT_TRUE(container->read(classGroupsProvider).value().hasData());
    EXPECT_EQ(container->read(classGroupsProvider).value().data().size(), 1u) << "the class lists read again";
}

TEST_F(ExampleClassProvidersTest, ADamagedAssetFailsWithTheReasonAndWritesNothing) {
    // These bytes can be read but are no package, so the reason comes from the package check. Its
    // wording is left open, and only its presence is tested.
    useAsset([] { return std::optional<QByteArray>("not a package"); });
    const std::optional<QString> failure = restore();
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty()) << "the package check's reason";
    EXPECT_TRUE(liveClasses().empty());

    // Here the loader has no bytes at all, which is a different failure with a fixed message of
    // its own.
    useAsset([] { return std::optional<QByteArray>(); });
    EXPECT_EQ(restore(), "Unable to read the example class.");
}

TEST_F(ExampleClassProvidersTest, AfterEverythingIsDeletedTheRestoreBringsTheClassBackOrSaysWhyNot) {
    ASSERT_EQ(restore(), std::nullopt);
    const auto deleted = test::awaitTask(container->read(dataManagementServiceProvider).deleteAll());
    ASSERT_TRUE(deleted.isSuccess());
    // A delete can return a success that still carries blocking errors, so both are checked before
    // the empty state is relied on.
    ASSERT_FALSE(deleted.value().hasBlockingErrors());
    ASSERT_TRUE(liveClasses().empty());

    EXPECT_EQ(restore(), std::nullopt);
    EXPECT_EQ(liveClasses().size(), 1u);

    ASSERT_TRUE(test::awaitTask(container->read(dataManagementServiceProvider).deleteAll()).isSuccess());
    // The same empty state is now met by an asset that cannot be read. The empty list alone could
    // pass for a finished restore, so the message has to come back.
    useAsset([] { return std::optional<QByteArray>(); });
    EXPECT_EQ(restore(), "Unable to read the example class.") << "an error for the screen, not a quiet success";
    EXPECT_TRUE(liveClasses().empty());
}

TEST_F(ExampleClassProvidersTest, ARestoreDroppedBeforeTheAssetArrivesChangesNothing) {
    // The semaphore starts at zero, so the worker waits in acquire until the test releases it. The
    // loader shares ownership, which keeps the gate alive as long as the loader itself.
    auto gate = std::make_shared<QSemaphore>();
    useAsset([gate] {
        gate->acquire();
        return std::optional<QByteArray>(builtAsset());
    });
    {
        // Listening starts the restore, and the subscription ends with this block while the worker
        // is still held at the gate.
        const ProviderSubscription held = container->listen(restoreBundledExampleClassProvider, [] {});
    }
    // The provider is let go through the event loop, so the loop runs once before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(container->holds(restoreBundledExampleClassProvider)) << "dropped once nothing held it";
    // The release has to come before waitForDone, which would otherwise wait for ever on the
    // blocked worker.
    gate->release();
    QThreadPool::globalInstance()->waitForDone();
    // The condition is never true, so the event loop runs until spinUntil gives up. A late answer
    // from the worker gets its chance to write something before the list is checked.
    spinUntil([] { return false; });
    EXPECT_TRUE(liveClasses().empty());
}

}  // namespace
}  // namespace example_class_providers_test
}  // namespace sk
