/*
 * Lets a state change through at once or hands it to the scheduler, depending on how many build
 * scopes are open.
 */
#include "state/frame/safe_provider_mutation.h"

#include <QCoreApplication>

namespace sk {
namespace {

// A count rather than a flag: closing the inner of two nested scopes leaves 1, so changes stay
// deferred.
int openFrameBuildScopes = 0;

}  // namespace

FrameBuildScope::FrameBuildScope() { ++openFrameBuildScopes; }

FrameBuildScope::~FrameBuildScope() { --openFrameBuildScopes; }

bool FrameBuildScope::isOpen() { return openFrameBuildScopes > 0; }

void runProviderMutationSafely(std::function<void()> change, const ProviderMutationOptions& options) {
    QObject* context = options.context ? options.context : QCoreApplication::instance();
    if (!context || !FrameBuildScope::isOpen()) {
        change();
        return;
    }
    options.scheduler->afterFrame(context, std::move(change));
}

}  // namespace sk
