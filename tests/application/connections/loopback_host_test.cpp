/*
 * Checks isLoopbackHost against QHostAddress over a list of hosts, each passed through QUrl first,
 * so the two judge the same text.
 */
#include "application/connections/loopback_host.h"

#include <QUrl>
#include <QtNetwork/QHostAddress>

#include <gtest/gtest.h>

namespace sk {
namespace loopback_host_test {
namespace {

// Each host as a URL gives it, told loopback or not as Qt Network's own address parser tells it.
TEST(LoopbackHostTest, AnswersAsQtNetworkDoesForEveryFormAUrlGives) {
    const char* const hosts[] = {"127.0.0.1", "127.1", "127.255.255.254", "126.255.255.255", "128.0.0.1",
                                 "10.0.0.1", "0.0.0.0", "0x7f.1", "2130706433", "[::1]", "[0:0:0:0:0:0:0:1]",
                                 "[::ffff:127.0.0.1]", "[::ffff:7f00:1]", "[::FFFF:7F12:3456]",
                                 "[::ffff:10.0.0.1]", "[::ffff:a00:1]", "[fe80::1]", "[::]", "[::2]",
                                 "localhost", "LOCALHOST", "example.com", "127.0.0.1.example.com", "127.0.0.01"};
    for (const char* written : hosts) {
        const QUrl url(QStringLiteral("http://%1:8080/path").arg(QString::fromLatin1(written)));
        ASSERT_TRUE(url.isValid()) << written;
        // QUrl may change what was written: brackets around an IPv6 address are gone and LOCALHOST
        // comes in lower case.
        const QString host = url.host();
        const QHostAddress address(host);
        // A name does not parse as an address and leaves it null, so localhost is expected to be
        // told as not loopback.
        const bool expected = !address.isNull() && address.isLoopback();
        EXPECT_EQ(isLoopbackHost(host), expected) << written << " as " << host.toStdString();
    }
}

}  // namespace
}  // namespace loopback_host_test
}  // namespace sk
