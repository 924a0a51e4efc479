/*
 * Builds the addresses of the account website's pages and opens them through a launcher passed in
 * by the caller. Opening first checks that there is an origin and a launcher, then builds the
 * address, and hands it over only if it is valid.
 */
#include "application/account/quennet_account_website.h"

#include <QUrlQuery>

namespace sk {
namespace {

QString websitePath(QuennetAccountWebsitePage page) {
    switch (page) {
        case QuennetAccountWebsitePage::login: return QStringLiteral("/apps/quennet/login.html");
        case QuennetAccountWebsitePage::signup: return QStringLiteral("/apps/quennet/signup.html");
        case QuennetAccountWebsitePage::resetPassword: return QStringLiteral("/apps/quennet/reset-password.html");
        case QuennetAccountWebsitePage::account: return QStringLiteral("/apps/quennet/account.html");
        case QuennetAccountWebsitePage::profile: return QStringLiteral("/apps/quennet/profile.html");
    }
    // Reached only by a value outside the enumeration; the address built from it is then the bare
    // origin.
    return {};
}

}  // namespace

QString toText(QuennetAccountWebsitePage page) {
    switch (page) {
        case QuennetAccountWebsitePage::login: return QStringLiteral("QuennetAccountWebsitePage.login");
        case QuennetAccountWebsitePage::signup: return QStringLiteral("QuennetAccountWebsitePage.signup");
        case QuennetAccountWebsitePage::resetPassword: return QStringLiteral("QuennetAccountWebsitePage.resetPassword");
        case QuennetAccountWebsitePage::account: return QStringLiteral("QuennetAccountWebsitePage.account");
        case QuennetAccountWebsitePage::profile: return QStringLiteral("QuennetAccountWebsitePage.profile");
    }
    return {};
}

QUrl buildQuennetAccountWebsiteUri(const QString& origin, QuennetAccountWebsitePage page,
                                   const std::optional<QString>& next) {
    // The page paths begin with a slash, so trailing ones are cut from the origin: one ending in
    // "//" still gives a single slash before "apps".
    QString base = origin.trimmed();
    while (base.endsWith(u'/')) base.chop(1);
    QUrl url(base + websitePath(page));
    if (next && !next->trimmed().isEmpty()) {
        QUrlQuery query(url);
        // Clearing the parameter first leaves exactly one "next" in the query.
        query.removeAllQueryItems(QStringLiteral("next"));
        query.addQueryItem(QStringLiteral("next"), next->trimmed());
        url.setQuery(query);
    }
    return url;
}

bool openQuennetAccountWebsite(const UrlLauncher& openInBrowser, const QString& origin, QuennetAccountWebsitePage page,
                               const std::optional<QString>& next) {
    // A blank origin has to be caught here: the path alone would form a relative address, which
    // QUrl can still count as valid.
    if (origin.trimmed().isEmpty() || !openInBrowser) return false;
    const QUrl url = buildQuennetAccountWebsiteUri(origin, page, next);
    return url.isValid() && openInBrowser(url);
}

}  // namespace sk
