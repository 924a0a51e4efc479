/*
 * Bridges the account service's watch to a stream provider: the returned source hands the
 * provider's handlers straight to watchAccount.
 */
#include "state/providers/account_providers.h"

#include "state/providers/service_providers.h"

namespace sk {

const StreamProvider<AuthAccount> authAccountProvider("authAccountProvider", [](Ref& ref) -> StreamSource<AuthAccount> {
    AccountService& accounts = ref.watch(accountServiceProvider);
    // The service is captured by reference and so must outlive the source.
    return [&accounts](WatchHandlers<AuthAccount> handlers) { return accounts.watchAccount(std::move(handlers)); };
});

}  // namespace sk
