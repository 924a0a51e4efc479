#pragma once

#include <QString>
#include <QUrl>

namespace sk {

// Where teachers reach the people behind the program, fixed in the build, and whom the product
// idea is credited to. The app information page and the account pages show and open them.
struct SupportContacts {
    QString emailAddress;
    QString telegramHandle;
    QString telegramUrl;
    QString communityTelegramGroupUrl;
    QString helpCenterUrl;
    QString ideaContributorName;
};

inline const SupportContacts kSupportContacts{
    .emailAddress = QStringLiteral("support@quennet.app"),
    .telegramHandle = QStringLiteral("@QuennetSupport"),
    .telegramUrl = QStringLiteral("https://t.me/QuennetSupport"),
    .communityTelegramGroupUrl = QStringLiteral("https://t.me/QuennetTeachers"),
    .helpCenterUrl = QStringLiteral("https://quennet.app/help"),
    .ideaContributorName = QStringLiteral("Cikgu Halimah Rahman"),
};

// A mail to `address` as a "mailto:" link: "subject" always, then "body" when it is not blank
// after trimming, each percent-encoded as a query value (spaces, "&", "+" and line breaks too), so
// every mail program reads back exactly the texts given.
QUrl supportMailLink(const QString& address, const QString& subject, const QString& body = {});

}  // namespace sk
