/*
 * Checks how the local sync code sorts addresses into routable LAN, link-local and unusable ones,
 * and what it builds on that. A table pins the classification of single addresses, including the
 * edges of each range and badly formed text. The later tests cover the steps that use it: choosing
 * the addresses to offer, merging discovery endpoints, and reducing a list of network interfaces
 * to the useful ones. One rule recurs through them: link-local addresses count only when no
 * routable address is available.
 */
#include "application/localsync/local_network_sync_service.h"
#include "application/localsync/local_sync_lan_addresses.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace local_sync_lan_addresses_test {
namespace {

// One address and what each test says of it.
struct AddressCase {
    const char* text;
    bool routable;
    bool linkLocal;
    bool supportedHost;
};

class LocalSyncAddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LocalSyncAddressTable, CountsAsTheRangesSay) {
    const AddressCase& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    EXPECT_EQ(isLocalSyncRoutableLanIpv4(text), row.routable);
    EXPECT_EQ(isLocalSyncLinkLocalIpv4(text), row.linkLocal);
    // Derived from two columns, so a change to either range must show up in the combined check as
    // well.
    EXPECT_EQ(isLocalSyncPrivateLanIpv4(text), row.routable || row.linkLocal);
    EXPECT_EQ(isLocalSyncSupportedLanHost(text), row.supportedHost);
}

// The valid rows sit at the range edges: 172.16 and 172.31 are in while 172.15 and 172.32 are out,
// and 192.169 and 169.253 are next to accepted prefixes. Malformed rows must fail all four checks,
// including the leading space, because these functions do not trim. The .local suffix matches in
// any letter case.
INSTANTIATE_TEST_SUITE_P(
    Addresses, LocalSyncAddressTable,
    ::testing::Values(AddressCase{"10.0.0.7", true, false, true}, AddressCase{"10.255.255.255", true, false, true},
                      AddressCase{"172.15.0.1", false, false, false}, AddressCase{"172.16.0.1", true, false, true},
                      AddressCase{"172.31.255.1", true, false, true}, AddressCase{"172.32.0.1", false, false, false},
                      AddressCase{"192.168.1.20", true, false, true}, AddressCase{"192.169.1.20", false, false, false},
                      AddressCase{"169.254.3.4", false, true, true}, AddressCase{"169.253.3.4", false, false, false},
                      AddressCase{"8.8.4.4", false, false, false}, AddressCase{"127.0.0.1", false, false, false},
                      // each part one to three digits within 0 to 255
                      AddressCase{"10.999.0.1", false, false, false}, AddressCase{"10.256.0.1", false, false, false},
                      AddressCase{"10.0001.0.1", false, false, false}, AddressCase{"10.-1.0.1", false, false, false},
                      AddressCase{"10.+1.0.1", false, false, false}, AddressCase{"10..0.1", false, false, false},
                      AddressCase{"10.0.0", false, false, false}, AddressCase{"10.0.0.1.5", false, false, false},
                      AddressCase{" 10.0.0.1", false, false, false},
                      // names and IPv6
                      AddressCase{"printer.local", false, false, true}, AddressCase{"Desk.LOCAL", false, false, true},
                      AddressCase{"printer.lan", false, false, false}, AddressCase{"fe80::1", false, false, false},
                      AddressCase{"::ffff:192.168.1.20", false, false, false}, AddressCase{"fd00::5", false, false, false}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return test::paramName(row.index, row.param.text); });

TEST(LocalSyncAddressesTest, OctetsParseOnlyFromFourDecimalParts) {
    EXPECT_EQ(tryParseLocalSyncIpv4Octets("192.168.1.9"), (std::array<int, 4>{192, 168, 1, 9}));
    EXPECT_EQ(tryParseLocalSyncIpv4Octets("0.0.0.0"), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(tryParseLocalSyncIpv4Octets("1.2.3.4x"));
    EXPECT_FALSE(tryParseLocalSyncIpv4Octets(""));
}

TEST(LocalSyncAddressesTest, PrioritisationOffersRoutableAddressesSortedAsText) {
    // The link-local address is dropped because a routable one is present; on its own, in the next
    // line, it is kept.
    EXPECT_EQ(prioritizeLocalSyncLanAddresses({"192.168.1.20", "169.254.3.4"}), QStringList{"192.168.1.20"});
    EXPECT_EQ(prioritizeLocalSyncLanAddresses({"169.254.3.4"}), QStringList{"169.254.3.4"});
    EXPECT_EQ(prioritizeLocalSyncLanAddresses({" 192.168.1.20 ", "10.0.0.7", "", "8.8.8.8", "10.0.0.7"}),
              (QStringList{"10.0.0.7", "192.168.1.20"}));
    // Sorting goes by characters, not numbers: in the last part '1' comes before '9', so .10
    // precedes .9.
    EXPECT_EQ(prioritizeLocalSyncLanAddresses({"192.168.1.9", "192.168.1.10"}), (QStringList{"192.168.1.10", "192.168.1.9"}));
    EXPECT_TRUE(prioritizeLocalSyncLanAddresses({"8.8.4.4", "fe80::1", "127.0.0.1"}).isEmpty());
}

TEST(LocalSyncAddressesTest, EndpointMergeTriesTheSourceFirstAndKeepsLanHostsOnly) {
    // The source address with the given port 5000 goes first, and the same endpoint in the list is
    // not repeated. Entries without a port get 45877, not the source's 5000, and the public
    // address is dropped.
    EXPECT_EQ(mergeLocalSyncDiscoveryEndpoints({"192.168.1.30:5000", "10.0.0.4", "8.8.8.8:80", "printer.local"}, 5000,
                                               "192.168.1.30"),
              (QStringList{"192.168.1.30:5000", "10.0.0.4:45877", "printer.local:45877"}));
    // Each entry fails for its own reason: blank, a port that is no number, a path, user info, and
    // an IPv6 host. The source is public too, so nothing is left.
    EXPECT_EQ(mergeLocalSyncDiscoveryEndpoints({" ", "10.0.0.4:x", "10.0.0.4/path", "u@10.0.0.5:1", "[fe80::1]:80"}, 5000,
                                               "8.8.8.8"),
              QStringList());
    // Twelve addresses and the source make thirteen candidates, which are cut to eight. The source
    // must survive the cut because it is placed first.
    QStringList many;
    for (int i = 1; i <= 12; ++i) many << QStringLiteral("10.0.0.%1").arg(i);
    const QStringList capped = mergeLocalSyncDiscoveryEndpoints(many, 45877, "10.0.0.99");
    ASSERT_EQ(capped.size(), 8);
    EXPECT_EQ(capped.first(), "10.0.0.99:45877");
}

TEST(LocalSyncAddressesTest, InterfacesResolveToTheirLanAddressesSortedByNameThenIndex) {
    const LanHostPolicy policy;
    const QList<LanInterface> listed = {{"wlan0", 4, {"192.168.1.20", "fe80::1"}},
                                        {"eth1", 7, {"169.254.3.4"}},
                                        {"eth0", 9, {"10.0.0.7", "169.254.9.9"}},
                                        {"eth0", 2, {" 10.0.0.7 "}},
                                        {"docker0", 3, {"8.8.4.4"}}};
    const LocalSyncLanInterfaceState state = resolveLocalSyncLanInterfaces(listed, policy);
    EXPECT_EQ(state.addresses, (QStringList{"10.0.0.7", "192.168.1.20"}));
    QStringList names;
    for (const LanInterface& entry : state.interfaces) names << entry.name + QLatin1Char('#') + QString::number(entry.index);
    EXPECT_EQ(names, (QStringList{"eth0#2", "eth0#9", "wlan0#4"}));

    // The same eth1 that was dropped above is kept here, since no interface offers a routable
    // address.
    const LocalSyncLanInterfaceState linkLocalOnly = resolveLocalSyncLanInterfaces({{"eth1", 7, {"169.254.3.4"}}}, policy);
    EXPECT_EQ(linkLocalOnly.addresses, QStringList{"169.254.3.4"});
    ASSERT_EQ(linkLocalOnly.interfaces.size(), 1);
    EXPECT_EQ(linkLocalOnly.interfaces.first().name, "eth1");

    const LocalSyncLanInterfaceState none = resolveLocalSyncLanInterfaces({{"eth0", 1, {"8.8.4.4", "2001:db8::1"}}}, policy);
    EXPECT_TRUE(none.addresses.isEmpty());
    EXPECT_TRUE(none.interfaces.isEmpty());
}

}  // namespace
}  // namespace local_sync_lan_addresses_test
}  // namespace sk
