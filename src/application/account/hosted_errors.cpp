/*
 * Composes the what() text of the request and transport errors.
 */
#include "application/account/hosted_errors.h"

namespace sk {

// The base is initialised before the members, so the text is built before `code` and `message` are
// moved from.
HostedRequestError::HostedRequestError(int status, QString code, QString message)
    : std::runtime_error(QStringLiteral("%1 (status %2, code %3)").arg(message).arg(status).arg(code).toStdString()),
      status_(status),
      code_(std::move(code)),
      message_(std::move(message)) {}

HostedTransportError::HostedTransportError(const QString& detail)
    : std::runtime_error((QStringLiteral("ClientException: ") + detail).toStdString()) {}

}  // namespace sk
