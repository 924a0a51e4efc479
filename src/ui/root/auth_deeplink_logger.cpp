/*
 * Logs the links that reach the program, in shortened form. watch() keeps the source and queues
 * bootstrap(), which passes the initial link to handleUri() and then connects the same method to
 * later ones.
 */
#include "ui/root/auth_deeplink_logger.h"

#include "application/account/auth_redirect_registration.h"
#include "core/logging/log.h"

#include <QTimer>

namespace sk {
namespace {

const QString kDeeplinkLog = QStringLiteral("AuthDeeplinkLogger");

}  // namespace

AuthDeeplinkLogger::AuthDeeplinkLogger(QWidget* parent) : PassThroughHost(kDeeplinkLog, parent) {}

void AuthDeeplinkLogger::watch(SignInLinkSource& source) {
    source_ = &source;
    QTimer::singleShot(0, this, &AuthDeeplinkLogger::bootstrap);
}

void AuthDeeplinkLogger::bootstrap() {
    if (!source_) return;
    if (const std::optional<QUrl> initial = source_->initialLink()) handleUri(*initial);
    // Drops the connection of an earlier watch(), which would otherwise log a link twice.
    disconnect(subscription_);
    subscription_ = connect(source_.data(), &SignInLinkSource::linkArrived, this, &AuthDeeplinkLogger::handleUri);
}

QString AuthDeeplinkLogger::shortened(const QUrl& link) {
    return link.scheme() + QStringLiteral("://") + link.host() + link.path();
}

void AuthDeeplinkLogger::handleUri(const QUrl& link) {
    const QString shown = shortened(link);
    log(QStringLiteral("AuthDeeplinkLogger received URI: ") + shown, kDeeplinkLog);
    // One match of the three is enough: a path such as /app/login-callback counts whatever the
    // scheme and host.
    if (link.scheme() == kAuthRedirectScheme || link.host() == u"login-callback" ||
        link.path().contains(QStringLiteral("login-callback")))
        log(QStringLiteral("AuthDeeplinkLogger: matched auth redirect (") + shown + u')', kDeeplinkLog);
}

}  // namespace sk
