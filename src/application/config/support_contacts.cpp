/*
 * Assembles a mail link as percent-encoded bytes and parses it strictly, so that QUrl takes the
 * escapes as already encoded.
 */
#include "application/config/support_contacts.h"

namespace sk {

QUrl supportMailLink(const QString& address, const QString& subject, const QString& body) {
    QByteArray link = "mailto:" + QUrl::toPercentEncoding(address, "@") + "?subject=" + QUrl::toPercentEncoding(subject);
    if (!body.trimmed().isEmpty()) link += "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

}  // namespace sk
