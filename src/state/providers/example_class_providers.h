#pragma once

#include "domain/common/result.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

// Where the example class package comes from: the program's own resource, unless a test hands in
// other bytes. `load` runs on a worker thread; none when the package cannot be read.
struct ExampleClassAsset {
    static inline const QString kResourcePath = QStringLiteral(":/assets/examples/Example Class.kcls");
    static inline const QString kFileName = QStringLiteral("Example Class.kcls");

    std::function<std::optional<QByteArray>()> load;
};
extern const Provider<ExampleClassAsset> exampleClassAssetProvider;

// Puts the example class back (auto-dispose; each read after it was dropped runs again): reads
// the package service without following it, loads the asset, checks it as a classes package named
// "Example Class.kcls" and imports it in mode skip, so an example class already here stays as it is
// and one the teacher deleted comes back. Then every class list reads the classes again. Each step
// runs only while the provider is still held: dropped before the import, it changes nothing. It
// fails with the first error of the check or the import, or "Unable to read the example class."
// when the asset cannot be read.
extern const FutureProvider<Unit> restoreBundledExampleClassProvider;

// Runs that restore and waits for it: none when the example class is in place, else the error it
// failed with. A restore already under way is waited for instead of starting another.
QCoro::Task<std::optional<QString>> restoreBundledExampleClass(ProviderContainer& container);

}  // namespace sk
