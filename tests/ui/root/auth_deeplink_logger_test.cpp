/*
 * Checks that the logger writes a line for each link without its query and fragment, and a second
 * line when the link is a sign-in redirect. The source holds one link before it is watched and
 * delivers the others later; a log capture collects what is written. The first link is logged only
 * once events are processed.
 */
#include "ui/root/auth_deeplink_logger.h"

#include "support/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace auth_deeplink_logger_test {
namespace {

// Keeps the order of logging and drops records of other components, which would upset the
// comparison with the exact list.
QStringList loggerLines(const test::LogCapture& logs) {
    QStringList lines;
    for (const LogRecord& record : logs.records())
        if (record.component == "AuthDeeplinkLogger") lines << record.message;
    return lines;
}

TEST(AuthDeeplinkLoggerTest, LogsEveryLinkWithoutItsQueryAndMarksTheSignInRedirects) {
    test::LogCapture logs;
    SignInLinkSource source;
    source.setInitialLink(QUrl("com.halvorix.quennet.sheetkeeper://login-callback?code=secret-code&state=s#frag"));
    AuthDeeplinkLogger logger;
    logger.watch(source);
    EXPECT_TRUE(loggerLines(logs).isEmpty());  // after the first frame

    QCoreApplication::processEvents();
    // With the app's own scheme another host still counts as a redirect. For https the path
    // decides: /auth/login-callback is matched and /help is not.
    source.deliver(QUrl("com.halvorix.quennet.sheetkeeper://other-host/x"));
    source.deliver(QUrl("https://web.example/auth/login-callback?code=c2"));
    source.deliver(QUrl("https://web.example/help"));

    EXPECT_EQ(loggerLines(logs),
              QStringList({"AuthDeeplinkLogger received URI: com.halvorix.quennet.sheetkeeper://login-callback",
                           "AuthDeeplinkLogger: matched auth redirect (com.halvorix.quennet.sheetkeeper://login-callback)",
                           "AuthDeeplinkLogger received URI: com.halvorix.quennet.sheetkeeper://other-host/x",
                           "AuthDeeplinkLogger: matched auth redirect (com.halvorix.quennet.sheetkeeper://other-host/x)",
                           "AuthDeeplinkLogger received URI: https://web.example/auth/login-callback",
                           "AuthDeeplinkLogger: matched auth redirect (https://web.example/auth/login-callback)",
                           "AuthDeeplinkLogger received URI: https://web.example/help"}));
    // Looks at the records of all components, so the query may not slip out through another one
    // either.
    for (const LogRecord& record : logs.records()) EXPECT_FALSE(record.message.contains("code"));
}

}  // namespace
}  // namespace auth_deeplink_logger_test
}  // namespace sk
