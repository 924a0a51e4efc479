#pragma once

#include "application/account/url_launcher.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace sk {

// The pages of the product's account website, in this order.
enum class QuennetAccountWebsitePage { login, signup, resetPassword, account, profile };

// "QuennetAccountWebsitePage." and the value's name.
QString toText(QuennetAccountWebsitePage page);

// The page's address under the website's origin (the runtime configuration's
// "accountWebsiteOrigin"): "/apps/quennet/login.html" and so on. A return path that is not blank
// after trimming goes into the query parameter "next", beside the page's other parameters.
QUrl buildQuennetAccountWebsiteUri(const QString& origin, QuennetAccountWebsitePage page,
                                   const std::optional<QString>& next = std::nullopt);

// Opens that address in the external browser; answers whether it could be opened (false also
// without an origin).
bool openQuennetAccountWebsite(const UrlLauncher& openInBrowser, const QString& origin, QuennetAccountWebsitePage page,
                               const std::optional<QString>& next = std::nullopt);

// openQuennetAccountWebsite with the launcher and the origin bound, as the account screens get it:
// the page and its return path in, whether the browser opened it out. It may throw.
using QuennetAccountWebsiteOpener =
    std::function<bool(QuennetAccountWebsitePage page, const std::optional<QString>& next)>;

}  // namespace sk
