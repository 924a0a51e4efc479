#include "application/connections/connections_module.h"
#include "application/connections/network_reachability.h"

#include <gtest/gtest.h>

namespace sk {
namespace connections_module_test {
namespace {

TEST(ConnectionsModuleTest, ItHandsOutTheSystemsNetworkReachability) {
    const auto* reachability = connectionsModule().object<NetworkReachability>("sk_network_reachability");
    ASSERT_NE(reachability, nullptr);
    // Whatever this machine's backend says, asking twice gives the same answer and never throws.
    EXPECT_EQ(reachability->reachable(), reachability->reachable());
}

TEST(ConnectionsModuleTest, AnEntryTheModuleDoesNotHaveIsNull) {
    EXPECT_EQ(connectionsModule().entry("sk_no_such_entry"), nullptr);
    EXPECT_EQ(connectionsModule().object<NetworkReachability>("sk_no_such_entry"), nullptr);
}

}  // namespace
}  // namespace connections_module_test
}  // namespace sk
