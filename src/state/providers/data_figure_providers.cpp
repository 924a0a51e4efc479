#include "state/providers/data_figure_providers.h"

#include "state/providers/backup_providers.h"
#include "state/providers/service_providers.h"

#include <qcoro/qcorofuture.h>

namespace sk {

const FutureProvider<StorageInfo> storageInfoProvider("storageInfoProvider", [](Ref& ref) -> QCoro::Task<StorageInfo> {
    // Started before the first wait: `ref` lives only as long as the build.
    QFuture<StorageInfo> measured = ref.watch(storageCalculatorProvider).calculate();
    co_return co_await measured;
});

const FutureProvider<AppProfilePackageStats> appProfilePackageStatsProvider(
    "appProfilePackageStatsProvider",
    [](Ref& ref) { return ref.watch(appProfileServiceProvider).getPackageStats(); });

}  // namespace sk
