/*
 * Loads the bundled class package on a worker thread, has the archive service check and import it,
 * then makes the class lists read again. The provider carries the run, so that callers who come
 * while it is under way can wait for the same one. A flag shared with the provider's dispose hook
 * is looked at after each wait, which is how a dropped run stops before the import.
 */
#include "state/providers/example_class_providers.h"

#include "application/archive/section_archive_service.h"
#include "application/images/background_work.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/kit/settled_value.h"
#include "state/providers/package_providers.h"
#include "state/providers/teaching_data_providers.h"

#include <QFile>

#include <memory>
#include <stdexcept>

namespace sk {

const Provider<ExampleClassAsset> exampleClassAssetProvider("exampleClassAssetProvider", [](Ref&) {
    return std::make_shared<ExampleClassAsset>(ExampleClassAsset{[]() -> std::optional<QByteArray> {
        QFile file(ExampleClassAsset::kResourcePath);
        // None here becomes the "Unable to read the example class." error in the restore below.
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    }});
});

const FutureProvider<Unit> restoreBundledExampleClassProvider(
    "restoreBundledExampleClassProvider",
    [](Ref& ref) -> QCoro::Task<Unit> {
        // Everything the steps need is taken before the first wait: `ref` lives only as long as
        // the build.
        SectionArchiveService& packages = ref.read(sectionArchiveServiceProvider);
        // A copy of the function, so the worker thread does not reach into the asset object that
        // the container owns.
        const auto load = ref.read(exampleClassAssetProvider).load;
        const auto invalidate = ref.invalidator();
        // Shared by the coroutine and the dispose hook, since either may outlast the other; a
        // plain local would be gone if the hook ran after the coroutine had ended.
        const auto alive = std::make_shared<bool>(true);
        ref.onDispose([alive] { *alive = false; });

        const std::optional<QByteArray> bytes = co_await runInBackground<QByteArray>("Reading the example class", load);
        // Comes before the test of the bytes, so a dropped run ends quietly even when the read
        // failed.
        if (!*alive) co_return Unit{};
        if (!bytes) throw std::runtime_error("Unable to read the example class.");
        auto validating = packages.validateArchive(*bytes, QString(ExampleClassAsset::kFileName), {},
                                                   ArchivePackageKind::classes);
        const ArchiveImportPreview preview = co_await validating;
        if (!*alive) co_return Unit{};
        // No wait lies between the last look at the flag and this call, so the import starts only
        // for a provider that is still held.
        const ArchiveImportStats stats = packages.importBundledClassesArchive(preview);
        if (*alive) {
            invalidate(classGroupsProvider);
            invalidate(classGroupsStreamProvider);
        }
        // Thrown after the lists were invalidated, so they read again even when the import reports
        // errors. Only the first error is passed on.
        if (!stats.errors.isEmpty()) throw std::runtime_error(stats.errors.constFirst().toStdString());
        co_return Unit{};
    },
    ProviderOptions{.autoDispose = true});

QCoro::Task<std::optional<QString>> restoreBundledExampleClass(ProviderContainer& container) {
    // A restore that finished and is not dropped yet (that happens in a queued call) runs again:
    // each call restores, one that is under way is joined.
    if (container.holds(restoreBundledExampleClassProvider) &&
        !container.read(restoreBundledExampleClassProvider).value().isLoading())
        container.invalidate(restoreBundledExampleClassProvider);
    const AsyncValue<Unit> settled = co_await settledValue(container, restoreBundledExampleClassProvider);
    // Three endings: data means success and gives none, a value still loading after the wait is
    // reported as the program closing, and otherwise the error's text is given.
    if (settled.hasData()) co_return std::nullopt;
    co_return settled.isLoading() ? QStringLiteral("The program is closing.") : settled.errorMessage();
}

}  // namespace sk
